package com.quorin.zelvaro2;

import java.nio.ByteBuffer;

/**
 * The native methods behind {@link KurvixGraph}: each graph lives in a direct
 * buffer its instance owns, which the garbage collector frees with the
 * instance. Every method but {@link #bufferBytes} takes that buffer, after a
 * {@link #create} that returned true on it. Calls on one buffer must not
 * overlap (the caller serialises them); different buffers share nothing.
 * Arguments are not checked here beyond what the library refuses itself.
 */
final class KurvixNative {
    static {
        System.loadLibrary("KurvixLib");
    }

    private KurvixNative() {}

    /**
     * @param capacity points the graph holds, 1 to 1000
     * @return the bytes of a buffer that holds such a graph wherever it lies
     *     in memory; 0 for another capacity
     */
    static native int bufferBytes(int capacity);

    /**
     * Formats the buffer as a graph in the state of a freshly loaded library,
     * not yet initialised.
     *
     * @param buffer a direct buffer of at least {@code bufferBytes(capacity)} bytes
     * @param capacity 1 to 1000
     * @param sampleRate 8000 to 384000 Hz
     * @return false, and the buffer untouched, for a buffer that is not direct
     *     or too small, or a capacity or rate outside those ranges
     */
    static native boolean create(ByteBuffer buffer, int capacity, int sampleRate);

    /** As {@link ZelvaroKurvix#GraphInitEx}, on this graph; points above its capacity are refused (-1). */
    static native int init(ByteBuffer graph, float minDb, float maxDb, int minHz, int maxHz, int points, float span);

    // The setters: as the ZelvaroKurvix methods, on this graph, under the C
    // interface's rules (kurvix_graph.h): 0 when stored; -1, and nothing
    // changed, for a band outside 0..9 or a value outside its stated range.

    /** As {@link ZelvaroKurvix#GraphSetEQGain}: 0 when stored, -1 when refused. */
    static native int setGain(ByteBuffer graph, int band, double db);

    /** As {@link ZelvaroKurvix#GraphSetEQFreq}: 0 when stored, -1 when refused. */
    static native int setFrequency(ByteBuffer graph, int band, double hz);

    /** As {@link ZelvaroKurvix#GraphSetEQQ}: 0 when stored, -1 when refused. */
    static native int setQ(ByteBuffer graph, int band, double q);

    /** As {@link ZelvaroKurvix#GraphSetEQState} with 0 or 1: 0 when stored, -1 when refused. */
    static native int setState(ByteBuffer graph, int band, long state);

    /** As {@link ZelvaroKurvix#GraphSetEQType}: 0 when stored, -1 when refused. */
    static native int setType(ByteBuffer graph, int band, long type);

    /** As {@link ZelvaroKurvix#GraphGetEQY}, on this graph. */
    static native int y(ByteBuffer graph, int point);

    /**
     * As {@link ZelvaroKurvix#GraphGetEQYArray}, on this graph.
     *
     * @return the number of values written
     */
    static native int ys(ByteBuffer graph, short[] ys);

    /**
     * Slot 0..10's section as the graph designed it.
     *
     * @param coefficients receives b0 b1 b2 a1 a2 (at least 5 elements)
     * @param shift receives the numerator shift (at least 1 element)
     * @return 0 when written; -1, nothing written, for another slot or short arrays
     */
    static native int section(ByteBuffer graph, int slot, double[] coefficients, int[] shift);
}
