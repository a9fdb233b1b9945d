package android.media;

/** Stand-in of the Android class (see standin/README.md). */
public final class AudioFormat { // API 3
    public static final int ENCODING_PCM_16BIT = 2; // API 3
    public static final int CHANNEL_OUT_STEREO = 12; // API 5
}
