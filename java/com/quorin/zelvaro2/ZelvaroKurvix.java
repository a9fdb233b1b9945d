package com.quorin.zelvaro2;

/**
 * The equaliser curve of the app's UI, drawn by the native library
 * {@code libKurvixLib.so}.
 *
 * <p>The graph has up to 1000 points. Both axes run in coordinates from 0 to
 * the graph's span: x is logarithmic in hertz, y linear in decibels, with y 0
 * at the lowest level. Bands are numbered 0 to 9 (10 is an internal edge
 * slot); band types are {@link #TYPE_BELL}, {@link #TYPE_LOW_SHELF},
 * {@link #TYPE_HIGH_SHELF}, {@link #TYPE_LOW_PASS} and {@link #TYPE_HIGH_PASS}.
 *
 * <p>Call {@link #GraphInit} or {@link #GraphInitEx} first. All methods work
 * on one graph per process. They may be called from any thread: each call is
 * atomic, as if the calls of all threads ran one at a time in some order (a
 * reader sees the whole curve before or after a change, never part of it).
 * A sequence of calls is not atomic: another thread's calls may come between.
 * Out-of-range band or point indices and null or short arrays are tolerated:
 * nothing is read or written outside, and nothing is thrown.
 */
public final class ZelvaroKurvix {
    public static final int TYPE_BELL = 0;
    public static final int TYPE_LOW_SHELF = 1;
    public static final int TYPE_HIGH_SHELF = 2;
    public static final int TYPE_LOW_PASS = 3;
    public static final int TYPE_HIGH_PASS = 4;

    static {
        System.loadLibrary("KurvixLib");
    }

    private ZelvaroKurvix() {}

    /**
     * Starts a graph of 100 points over the span 1000.0, every band off.
     *
     * @param minDb level at the bottom of the y axis, dB
     * @param maxDb level at the top of the y axis, dB
     * @param minHz frequency at the left of the x axis, Hz
     * @param maxHz frequency at the right of the x axis, Hz
     * @return 0 (this grid is always accepted)
     */
    public static native int GraphInit(float minDb, float maxDb, int minHz, int maxHz);

    /**
     * Starts a graph of {@code max_graph_x} points over the span
     * {@code max_graph_y}, every band off.
     *
     * @param max_graph_x number of points, 1 to 1000
     * @param max_graph_y largest coordinate of both axes, above 0 and at most
     *     16383.5
     * @return 0 when accepted; -1 when rejected, which logs the values and
     *     leaves the earlier graph as it was
     */
    public static native int GraphInitEx(float minDb, float maxDb, int minHz, int maxHz, int max_graph_x,
                                         float max_graph_y);

    /** Sets a band's gain, dB, and redraws the curve. */
    public static native void GraphSetEQGain(int band, double gain);

    /** Sets a band's centre or corner frequency, Hz, and redraws the curve. */
    public static native void GraphSetEQFreq(int band, double frequency);

    /** Sets a band's quality factor and redraws the curve; shelves keep it within 1/sqrt 2 to sqrt 2. */
    public static native void GraphSetEQQ(int band, double q);

    /** Switches a band off (0) or on (any other value); only the low 32 bits count. */
    public static native void GraphSetEQState(int band, long state);

    /** @return the band's state as last set, 0 when off (and for a band outside 0..10) */
    public static native int GraphGetEQState(int band);

    /** Sets a band's type, one of the {@code TYPE_} constants; only the low 32 bits count. */
    public static native void GraphSetEQType(int band, long type);

    /** @return the y coordinate of a point, a signed 16-bit value (0 for an index outside 0..999) */
    public static native int GraphGetEQY(int index);

    /**
     * Copies the y coordinates of the graph's points into {@code ys}: as many
     * as the graph has points, at most {@code ys.length}; the rest of the
     * array is left as it was.
     */
    public static native void GraphGetEQYArray(short[] ys);
}
