package com.quorin.zelvaro2;

/**
 * The equaliser curve of the app's UI, drawn by the native library
 * {@code libKurvixLib.so} (loaded by this class as {@code KurvixLib}).
 *
 * <h2>The graph</h2>
 * <p>There is one graph per process, of {@code n} points (1 to 1000). Both
 * axes run in coordinates from 0 to the graph's <em>span</em> (above 0, at
 * most 16383.5; 1000.0 for {@link #GraphInit}): x is logarithmic in hertz from
 * {@code minHz} at 0 to {@code maxHz} at the span, y linear in decibels from
 * {@code minDb} at 0 to {@code maxDb} at the span. Either range may be
 * inverted (min above max) to flip its axis.
 *
 * <p><b>Point k</b> (0 to n - 1) lies at {@code x[k] = (int) c[k]}, where
 * {@code c[0] = 0.0} and {@code c[k] = c[k-1] + span / (n - 1)} is a running
 * sum in double precision, close to {@code k * span / (n - 1)}, so the last
 * point lies at the span or one below it (over 1000.0: 999 for 100 or 1000
 * points, 1000 for 500). With one point, point 0 lies at x 0. Its frequency is
 * {@code minHz * pow(step, x[k])} Hz with {@code step = pow((double) maxHz /
 * minHz, (double) (1.0f / span))}: the frequency of the truncated coordinate.
 *
 * <p><b>The y of point k</b>, which {@link #GraphGetEQY} and
 * {@link #GraphGetEQYArray} return, is
 * {@code (short) (int) ((T[k] - minDb) / ((maxDb - minDb) * (1.0f / span)))}
 * in double precision, with {@code 1.0f / span} a float quotient: the
 * coordinate truncated toward zero and not clamped, so a curve outside the
 * dB range reads below 0 or above the span, and far outside it wraps in 16
 * bits (on the axis 100 to 101 dB over 1000.0, a flat 0 dB curve reads
 * 31073, the low 16 bits of -99999). Coordinates beyond the 32-bit range
 * saturate first (+infinity reads -1, -infinity 0). {@code T[k]}, a float,
 * is the sum of every band's level at point k, each
 * {@code 10 * log10(max(|H|^2, 1e-10))} dB: never below -100 dB. Each band is
 * evaluated at the grid frequency of each point except one, its <em>anchor
 * point</em>, where it is evaluated at its own frequency (so the point at a
 * bell's centre shows its full gain) and floored at 1e-5 (-50 dB) instead:
 * for a bell the point nearest its x coordinate (see below); for a shelf in
 * bands 0 to 4 point 0, evaluated at 15.625 Hz; for a shelf in bands 5 to 9
 * point n - 1, evaluated at 21357.44 Hz (those two frequencies are fixed,
 * whatever the axis); a low- or high-pass keeps the anchor of the band's
 * last bell or shelf that was on, or else point 0 at 15.625 Hz.
 *
 * <h2>Bands</h2>
 * <p>Bands 0 to 9 are the app's. Band 10 is the internal edge slot: its
 * setters are accepted and stored, but its section is always rebuilt from
 * bands 0 and 9, so they never change the curve. Each band is a second-order
 * section at the sample rate of 44100 Hz, of one of the types
 * {@link #TYPE_BELL}, {@link #TYPE_LOW_SHELF}, {@link #TYPE_HIGH_SHELF},
 * {@link #TYPE_LOW_PASS} or {@link #TYPE_HIGH_PASS}. A band that is off adds
 * 0 dB, whatever its settings.
 *
 * <p>After an initialisation every band is off, with gain 0 dB and Q 2.0;
 * band j lies at {@code 32 * 2^j} Hz (32 Hz to 16384 Hz for bands 0 to 9);
 * bands 0 and 9 are high shelves, the rest bells. As shelves, bands 0 and 9
 * hold Q {@code sqrt(2)} at once (see {@link #GraphSetEQQ}), and band 10's
 * frequency is limited to 22045.59 Hz. The curve is flat at 0 dB. Until a
 * band's frequency is set, its x coordinate is {@code 96 * j}, not derived
 * from the axis (it matches only the axis from 15.625 to 21357.44 Hz over
 * 1000.0): a default bell switched on shows its full gain at the point
 * nearest x {@code 96 * j} (point 29 for band 3 of {@link #GraphInit}'s
 * graph), wherever its frequency lies on the app's axis.
 *
 * <p>Valid values, and what others do:
 * <ul>
 * <li>Frequency: above 0 Hz, at most {@code 0.4999 * 44100} = 22045.59 Hz.
 * A higher frequency is stored as 22045.59 and drawn there (a bell's centre
 * point then moves to that frequency's x). 0 Hz and below draw no useful
 * curve (a bell at 0 Hz shows -50 dB at point 0).
 * <li>Gain: -50 to +50 dB for bells and shelves; low- and high-pass bands
 * ignore it. A deeper cut shows -50 dB at the bell's centre point (the
 * anchor floor); larger boosts are drawn, with y far above the axis.
 * <li>Q: above 0. Bells use it as given: Q 0 raises the whole curve by the
 * gain, and a negative Q draws the same curve as its magnitude. Shelves keep
 * it within {@code 1/sqrt(2)} to {@code sqrt(2)}, storing the limited value,
 * and below 101.594 Hz use at most 1.019. Low- and high-pass bands ignore it:
 * they are Butterworth sections (Q {@code 1/sqrt(2)}), -3 dB at their
 * frequency.
 * <li>NaN: a NaN gain, frequency or Q on a band that is on makes its section
 * NaN, so the band adds -100 dB at every point (-50 dB at its anchor point,
 * which for a NaN frequency is point 0) and the whole curve lies at that
 * floor until a finite value replaces it.
 * The exceptions follow from the rules above: low- and high-pass bands
 * ignore gain and Q, and a shelf below 101.594 Hz replaces a NaN Q by 1.019.
 * <li>Type: 0 to 4. Any other value is stored but designs nothing: the
 * band's section stays as it was.
 * </ul>
 *
 * <h2>Calls</h2>
 * <p>Call {@link #GraphInit} or {@link #GraphInitEx} first: until one has
 * been accepted the setters do nothing and every y reads 0. Each setter
 * stores its value, redesigns its band and redraws the curve before it
 * returns. An accepted initialisation may be repeated at any time and starts
 * afresh; a rejected one changes nothing.
 *
 * <p>Thread safety: every method may be called from any thread. Each holds
 * one lock for its whole call, so every call is atomic, as if the calls of
 * all threads ran one at a time in some order (a reader sees the whole curve
 * before or after a change, never part of it). A sequence of calls is not
 * atomic: another thread's calls may come between.
 *
 * <p>Nothing is thrown, and the library allocates nothing. Out-of-range
 * band or point indices and null or short arrays are tolerated: nothing is
 * read or written outside. The only log output is a rejected initialisation's, through
 * Android's log (tag {@code "libzelvaro"}, priority INFO; on a desktop JVM,
 * the process's stderr): {@code "jni/zelvaro_kurvix_jni.cpp:32, "}, then
 * {@code "parameters out of range. max_graph_x = N out of 1000, max_graph_y
 * = S out of 32768.0"} with the grid asked for (the span's real limit is
 * 16383.5), and, when an axis was the reason, a third entry naming its bad
 * value, such as {@code "axis out of range. minHz = 0, the Hz limits must be
 * above 0"}.
 *
 * <p>{@link KurvixGraph} offers the same graph with checked arguments,
 * getters for every setting and the position of every point.
 */
public final class ZelvaroKurvix {
    /** A peaking bell: the gain at the frequency, Q its width. */
    public static final int TYPE_BELL = 0;
    /** A low shelf: the gain below the frequency, 0 dB above. */
    public static final int TYPE_LOW_SHELF = 1;
    /** A high shelf: the gain above the frequency, 0 dB below. */
    public static final int TYPE_HIGH_SHELF = 2;
    /** A second-order Butterworth low-pass, -3 dB at the frequency. */
    public static final int TYPE_LOW_PASS = 3;
    /** A second-order Butterworth high-pass, -3 dB at the frequency. */
    public static final int TYPE_HIGH_PASS = 4;

    static {
        System.loadLibrary("KurvixLib");
    }

    private ZelvaroKurvix() {}

    /**
     * Starts a graph of 100 points over the span 1000.0 (the same as
     * {@code GraphInitEx(minDb, maxDb, minHz, maxHz, 100, 1000.0f)}), every
     * band at its default.
     *
     * @param minDb level at y 0, dB; finite
     * @param maxDb level at y 1000, dB; finite and not equal to {@code minDb}
     * @param minHz frequency at x 0, Hz; above 0
     * @param maxHz frequency at x 1000, Hz; above 0 and not equal to
     *     {@code minHz}
     * @return 0 when accepted; -1 when an axis cannot be drawn, which logs
     *     the three entries described above and leaves the earlier graph as
     *     it was
     */
    public static native int GraphInit(float minDb, float maxDb, int minHz, int maxHz);

    /**
     * Starts a graph of {@code max_graph_x} points over the span
     * {@code max_graph_y}, every band at its default.
     *
     * @param minDb level at y 0, dB; finite
     * @param maxDb level at y = the span, dB; finite and not equal to
     *     {@code minDb}
     * @param minHz frequency at x 0, Hz; above 0
     * @param maxHz frequency at x = the span, Hz; above 0 and not equal to
     *     {@code minHz}
     * @param max_graph_x number of points, 1 to 1000
     * @param max_graph_y the span, the largest coordinate of both axes: above
     *     0 and at most 16383.5 (as a float; NaN is rejected)
     * @return 0 when accepted; -1 when the grid or an axis is out of range,
     *     which logs two entries (three when an axis was the reason) and
     *     leaves the earlier graph as it was
     */
    public static native int GraphInitEx(float minDb, float maxDb, int minHz, int maxHz, int max_graph_x,
                                         float max_graph_y);

    /**
     * Sets a band's gain and redraws the curve. Low- and high-pass bands
     * ignore it; a band that is off keeps it for when it is switched on.
     *
     * @param band 0 to 9 (10 is stored without effect; others are ignored)
     * @param gain dB, -50 to +50; 0 at initialisation
     */
    public static native void GraphSetEQGain(int band, double gain);

    /**
     * Sets a band's centre (bell) or corner (shelf, low- and high-pass)
     * frequency and redraws the curve. A bell's centre point is the point
     * nearest this frequency's x coordinate on the current axis.
     *
     * @param band 0 to 9 (10 is stored without effect; others are ignored)
     * @param frequency Hz, above 0 and at most 22045.59, where a higher value
     *     is stored as 22045.59; {@code 32 * 2^band} at initialisation
     */
    public static native void GraphSetEQFreq(int band, double frequency);

    /**
     * Sets a band's quality factor and redraws the curve. Bells use it as
     * given; shelves store it limited to {@code 1/sqrt(2)} to {@code sqrt(2)},
     * also while off, and a later change of type keeps the limited value;
     * low- and high-pass bands ignore it.
     *
     * @param band 0 to 9 (10 is stored without effect; others are ignored)
     * @param q above 0; 2.0 at initialisation ({@code sqrt(2)} for the
     *     shelves of bands 0 and 9)
     */
    public static native void GraphSetEQQ(int band, double q);

    /**
     * Switches a band off or on and redraws the curve.
     *
     * @param band 0 to 9 (10 is stored without effect; others are ignored)
     * @param state 0 off, any other value on; only the low 32 bits count, so
     *     {@code 1L << 32} is off; off at initialisation
     */
    public static native void GraphSetEQState(int band, long state);

    /**
     * Returns a band's state.
     *
     * @param band 0 to 10
     * @return the low 32 bits of the state last set (0 off, any other value
     *     on), 0 after an initialisation, and 0 for a band outside 0..10
     */
    public static native int GraphGetEQState(int band);

    /**
     * Sets a band's type and redraws the curve.
     *
     * @param band 0 to 9 (10 is stored without effect; others are ignored)
     * @param type one of the {@code TYPE_} constants; only the low 32 bits
     *     count, and a value outside 0..4 leaves the band's section as it
     *     was; high shelf for bands 0 and 9 and bell for the rest at
     *     initialisation
     */
    public static native void GraphSetEQType(int band, long type);

    /**
     * Returns the y coordinate of one point, as the class description gives
     * it.
     *
     * @param index the point, 0 to n - 1; an index from n to 999 returns what
     *     an earlier, larger graph left there (0 if none ever reached it)
     * @return a signed 16-bit value; 0 for an index outside 0..999
     */
    public static native int GraphGetEQY(int index);

    /**
     * Copies the y coordinates of the graph's points into {@code ys}, as
     * {@link #GraphGetEQY} returns them: elements 0 to n - 1, at most
     * {@code ys.length}; the rest of the array is left as it was, and a null
     * array is ignored.
     *
     * @param ys the destination, normally n elements long
     */
    public static native void GraphGetEQYArray(short[] ys);
}
