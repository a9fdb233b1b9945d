package android.media;

import java.util.Arrays;

/**
 * Stand-in of the Android class (see standin/README.md). It records what is
 * written, up to the first {@link #CHECKS_RECORDED} samples, and counts the rest;
 * a write never blocks.
 */
public class AudioTrack { // API 3
    public static final int MODE_STREAM = 1; // API 3
    public static final int STATE_INITIALIZED = 1; // API 3
    public static final int ERROR_BAD_VALUE = -2; // API 3

    public static final int CHECKS_RECORDED = 1 << 20; // checks only
    public static int checksNativeRate = 44100; // checks only
    public static volatile AudioTrack checksLastCreated; // checks only

    public final int[] checksArguments; // checks only: stream, rate, channels, format, bytes, mode
    private final short[] recorded = new short[CHECKS_RECORDED];
    private volatile long written;
    private volatile boolean playing;
    private volatile boolean released;

    @Deprecated // from API 26 on, for AudioTrack.Builder
    public AudioTrack(int streamType, int sampleRateInHz, int channelConfig, int audioFormat, // API 3
                      int bufferSizeInBytes, int mode) {
        checksArguments = new int[] {streamType, sampleRateInHz, channelConfig, audioFormat, bufferSizeInBytes, mode};
        checksLastCreated = this;
    }

    // 1 ms of 16-bit stereo: what the checks' devices ask for at least.
    public static int getMinBufferSize(int sampleRateInHz, int channelConfig, int audioFormat) { // API 3
        return channelConfig == AudioFormat.CHANNEL_OUT_STEREO && audioFormat == AudioFormat.ENCODING_PCM_16BIT
                ? sampleRateInHz / 1000 * 4 : ERROR_BAD_VALUE;
    }

    public static int getNativeOutputSampleRate(int streamType) { return checksNativeRate; } // API 3

    public int getState() { return STATE_INITIALIZED; } // API 3

    public void play() { playing = true; } // API 3

    public void stop() { playing = false; } // API 3

    public void release() { released = true; } // API 3

    public int write(short[] audioData, int offsetInShorts, int sizeInShorts) { // API 3
        if (released) {
            return -3; // ERROR_INVALID_OPERATION, as a released track answers
        }
        long first = written;
        int kept = (int) Math.max(0, Math.min(sizeInShorts, CHECKS_RECORDED - first));
        System.arraycopy(audioData, offsetInShorts, recorded, (int) Math.min(first, CHECKS_RECORDED), kept);
        written = first + sizeInShorts;
        return sizeInShorts;
    }

    public long checksWritten() { return written; } // checks only

    public short[] checksRecorded() { // checks only
        return Arrays.copyOf(recorded, (int) Math.min(written, CHECKS_RECORDED));
    }

    public boolean checksPlaying() { return playing; } // checks only

    public boolean checksReleased() { return released; } // checks only
}
