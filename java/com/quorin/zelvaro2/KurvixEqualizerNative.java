package com.quorin.zelvaro2;

import java.nio.ByteBuffer;
import java.nio.FloatBuffer;

/**
 * The native methods behind {@link KurvixEqualizer}: each equaliser lives in a
 * direct buffer its instance owns, which the garbage collector frees with the
 * instance. Every method but {@link #bufferBytes} takes that buffer, after a
 * {@link #create} that returned true on it. The caller checks every index and
 * count; the library refuses nothing more here than its C interface does.
 */
final class KurvixEqualizerNative {
    static {
        System.loadLibrary("KurvixLib");
    }

    private KurvixEqualizerNative() {}

    /**
     * @param channels 1 to 8
     * @return the bytes of a buffer that holds such an equaliser wherever it
     *     lies in memory; 0 for another channel count
     */
    static native int bufferBytes(int channels);

    /**
     * Formats the buffer as an equaliser that passes samples through.
     *
     * @param buffer a direct buffer of at least {@code bufferBytes(channels)} bytes
     * @return false, and the buffer untouched, for a buffer that is not direct
     *     or too small, or a channel count or rate the library refuses
     */
    static native boolean create(ByteBuffer buffer, int channels, int sampleRate);

    /**
     * Hands the graph's sections to the audio thread.
     *
     * @param graph the buffer of a {@link KurvixGraph}
     * @return 0 when taken; -1, the running sections kept, when refused
     */
    static native int set(ByteBuffer equalizer, ByteBuffer graph);

    /** Filters {@code frames} interleaved frames of {@code samples} from {@code offset} on, in place. */
    static native void processArray(ByteBuffer equalizer, float[] samples, int offset, int frames);

    /**
     * Filters {@code frames} interleaved frames of a direct buffer from its
     * element {@code position} on, in place.
     *
     * @return 0 when done; -1, nothing done, when the buffer's memory is not
     *     aligned for floats
     */
    static native int processDirect(ByteBuffer equalizer, FloatBuffer samples, int position, int frames);

    /** Clears the filters' memory. */
    static native void reset(ByteBuffer equalizer);
}
