package android.media;

/** Stand-in of the Android class (see standin/README.md); its output rate is set by the checks. */
public class AudioManager { // API 1
    public static final int STREAM_MUSIC = 3; // API 1
    public static final String PROPERTY_OUTPUT_SAMPLE_RATE = "android.media.property.OUTPUT_SAMPLE_RATE"; // API 17

    public static String checksOutputRate = "48000"; // checks only

    public String getProperty(String key) { // API 17
        return PROPERTY_OUTPUT_SAMPLE_RATE.equals(key) ? checksOutputRate : null;
    }
}
