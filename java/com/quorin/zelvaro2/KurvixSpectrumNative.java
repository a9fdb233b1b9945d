package com.quorin.zelvaro2;

import java.nio.ByteBuffer;
import java.nio.FloatBuffer;

/**
 * The native methods behind {@link KurvixSpectrum}: each analyser lives in a
 * direct buffer its instance owns, which the garbage collector frees with the
 * instance. Every method but {@link #bufferBytes} takes that buffer, after a
 * {@link #create} that returned true on it. The caller checks every index and
 * count; the library refuses nothing more here than its C interface does.
 */
final class KurvixSpectrumNative {
    static {
        System.loadLibrary("KurvixLib");
    }

    private KurvixSpectrumNative() {}

    /**
     * @param fftSize a power of two, 256 to 16384
     * @return the bytes of a buffer that holds such an analyser wherever it
     *     lies in memory; 0 for another size
     */
    static native int bufferBytes(int fftSize);

    /**
     * Formats the buffer as an analyser with nothing pushed.
     *
     * @return false, and the buffer untouched, for a buffer that is not direct
     *     or too small, or an argument the library refuses
     */
    static native boolean create(ByteBuffer buffer, int fftSize, int channels, int sampleRate);

    /** Takes {@code frames} interleaved frames of {@code samples} from {@code offset} on. */
    static native void pushArray(ByteBuffer spectrum, float[] samples, int offset, int frames);

    /**
     * Takes {@code frames} interleaved frames of a direct buffer from its
     * element {@code position} on.
     *
     * @return 0 when done; -1, nothing done, when the buffer's memory is not
     *     aligned for floats
     */
    static native int pushDirect(ByteBuffer spectrum, FloatBuffer samples, int position, int frames);

    /**
     * Writes the levels at the graph's points into db.
     *
     * @param graph the buffer of a {@link KurvixGraph}
     * @return the count written, min(points, capacity)
     */
    static native int draw(ByteBuffer spectrum, ByteBuffer graph, float[] db, int capacity);

    /** @return 0 when set, -1 when refused */
    static native int setAverage(ByteBuffer spectrum, int blocks);

    /** @return 0 when set, -1 when refused */
    static native int setDecay(ByteBuffer spectrum, double dbPerSecond);

    /** @return 0 when set, -1 when refused */
    static native int setHold(ByteBuffer spectrum, double seconds);

    /** Forgets the average, the held peaks and the levels. */
    static native void clear(ByteBuffer spectrum);
}
