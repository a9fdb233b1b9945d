package com.quorin.zelvaro2;

import java.nio.ByteBuffer;

/**
 * An equaliser curve of its own, drawn by the native library as
 * {@link ZelvaroKurvix} draws its one graph, with checked arguments and the
 * settings read back.
 *
 * <p>Each instance is a graph of its own, at its own sample rate: any number
 * of them draw independently of each other and of {@link ZelvaroKurvix}'s
 * static methods, whose graph no instance touches. At 44100 Hz an instance
 * draws, bit for bit, what the static methods draw after the same calls
 * (starting with {@link ZelvaroKurvix#GraphInitEx} and the frequency of every
 * band set again, as below). At another rate every band is designed at that
 * rate, and the highest frequency is {@code 0.4999} times it
 * ({@link #maxFrequencyHz()}).
 *
 * <p>Constructing a {@code KurvixGraph} initialises its graph with the
 * library's default bands, whose frequencies it then sets again so that each
 * band lies at its own frequency's x coordinate (the library's defaults lie
 * at x {@code 96 * j}, whatever the axis). It then remembers every setting it
 * sent, and the limits the library applies to them, so that its getters
 * return what the library holds. Setters throw an
 * {@link IllegalArgumentException}, and nothing changes, for a band outside
 * 0..9 and for every value the library's C interface refuses (its header,
 * {@code kurvix_graph.h}, states the same ranges): NaN, infinite and
 * out-of-range values, gains outside {@link #MIN_GAIN_DB} to
 * {@link #MAX_GAIN_DB}, frequencies outside {@link #MIN_FREQUENCY_HZ} to
 * {@link #maxFrequencyHz()}, Q outside {@link #MIN_Q} to {@link #MAX_Q} and
 * types outside 0..4. Every value a setter accepts draws a curve that
 * {@link KurvixEqualizer#update} takes and plays: the limits of frequency
 * and Q are where a bell's section would stop being runnable.
 *
 * <p>Memory: the graph lives in a direct {@link ByteBuffer} of the instance
 * (about 92 bytes a point of capacity and a fixed part; see the README), which
 * the garbage collector frees with the instance. There is nothing to close.
 *
 * <p>Threads: the methods may be called from any thread. Each one holds the
 * instance's monitor ({@code synchronized} on the instance) for its whole
 * call, so calls on one instance are atomic with respect to each other, and
 * a caller may make a sequence of them atomic by synchronising on the
 * instance itself. Calls on different instances take no common lock and do
 * not wait for each other.
 */
public final class KurvixGraph {
    /** Bands the app sets, 0 to {@code BANDS - 1}. */
    public static final int BANDS = 10;
    /** The largest number of points. */
    public static final int MAX_POINTS = 1000;
    /** The largest span. */
    public static final float MAX_SPAN = 16383.5f;
    /** The sample rate of the constructors that take none, and of {@link ZelvaroKurvix}, Hz. */
    public static final int SAMPLE_RATE = 44100;
    /** The lowest sample rate, Hz. */
    public static final int MIN_SAMPLE_RATE = 8000;
    /** The highest sample rate, Hz. */
    public static final int MAX_SAMPLE_RATE = 384000;
    /** The highest band frequency at {@link #SAMPLE_RATE}, Hz: see {@link #maxFrequencyHz()}. */
    public static final double MAX_FREQUENCY_HZ = SAMPLE_RATE * 0.4999;
    /** The lowest gain accepted, dB: the floor at a band's own point. */
    public static final double MIN_GAIN_DB = -50.0;
    /** The highest gain accepted, dB. */
    public static final double MAX_GAIN_DB = 50.0;
    /** The lowest band frequency accepted, Hz. */
    public static final double MIN_FREQUENCY_HZ = 1.0;
    /** The lowest Q accepted: below it a bell's pole could round onto the unit circle. */
    public static final double MIN_Q = 1e-9;
    /** The highest Q accepted: above it a bell's pole could round onto the unit circle. */
    public static final double MAX_Q = 1e9;
    /** The lowest Q of a shelf; a lower one is stored as this. */
    public static final double SHELF_Q_MIN = 0.7071067811865476;
    /** The highest Q of a shelf; a higher one is stored as this. */
    public static final double SHELF_Q_MAX = 1.4142135623730951;

    private final ByteBuffer graph; // the native graph, at an aligned address inside
    private final int capacity;
    private final int sampleRate;
    private final double maxFrequencyHz;
    private final float minDb;
    private final float maxDb;
    private final int minHz;
    private final int maxHz;
    private final float span;
    private final short[] xs; // the x coordinate of every point
    private final int[] types = new int[BANDS];
    private final boolean[] on = new boolean[BANDS];
    private final double[] frequencies = new double[BANDS];
    private final double[] gains = new double[BANDS];
    private final double[] qs = new double[BANDS];

    /**
     * Starts a graph of 100 points over the span 1000.0, as
     * {@link ZelvaroKurvix#GraphInit} does, at 44100 Hz, with room for
     * {@link #MAX_POINTS}.
     *
     * @param minDb level at y 0, dB; finite
     * @param maxDb level at y 1000, dB; finite, not {@code minDb}
     * @param minHz frequency at x 0, Hz; above 0
     * @param maxHz frequency at x 1000, Hz; above 0, not {@code minHz}
     * @throws IllegalArgumentException for an axis that cannot be drawn
     */
    public KurvixGraph(float minDb, float maxDb, int minHz, int maxHz) {
        this(minDb, maxDb, minHz, maxHz, 100, 1000.0f);
    }

    /**
     * Starts a graph of {@code points} points over {@code span}, every band
     * at its default, at 44100 Hz, with room for {@link #MAX_POINTS}.
     *
     * @param minDb level at y 0, dB; finite
     * @param maxDb level at y = span, dB; finite, not {@code minDb}
     * @param minHz frequency at x 0, Hz; above 0
     * @param maxHz frequency at x = span, Hz; above 0, not {@code minHz}
     * @param points 1 to {@link #MAX_POINTS}
     * @param span above 0, at most {@link #MAX_SPAN}
     * @throws IllegalArgumentException for a grid or an axis out of range
     */
    public KurvixGraph(float minDb, float maxDb, int minHz, int maxHz, int points, float span) {
        this(MAX_POINTS, SAMPLE_RATE, minDb, maxDb, minHz, maxHz, points, span);
    }

    /**
     * Starts a graph of {@code points} points over {@code span}, every band
     * at its default, designed at {@code sampleRate}, with room for
     * {@link #MAX_POINTS}.
     *
     * @param sampleRate {@link #MIN_SAMPLE_RATE} to {@link #MAX_SAMPLE_RATE}, Hz
     * @param minDb level at y 0, dB; finite
     * @param maxDb level at y = span, dB; finite, not {@code minDb}
     * @param minHz frequency at x 0, Hz; above 0
     * @param maxHz frequency at x = span, Hz; above 0, not {@code minHz}
     * @param points 1 to {@link #MAX_POINTS}
     * @param span above 0, at most {@link #MAX_SPAN}
     * @throws IllegalArgumentException for a rate, a grid or an axis out of range
     */
    public KurvixGraph(int sampleRate, float minDb, float maxDb, int minHz, int maxHz, int points, float span) {
        this(MAX_POINTS, sampleRate, minDb, maxDb, minHz, maxHz, points, span);
    }

    /**
     * Starts a graph of {@code points} points over {@code span}, every band
     * at its default, designed at {@code sampleRate}, in memory for no more
     * than {@code capacity} points: a small curve takes a small part of the
     * memory of a full one.
     *
     * @param capacity the most points the graph holds, 1 to {@link #MAX_POINTS}
     * @param sampleRate {@link #MIN_SAMPLE_RATE} to {@link #MAX_SAMPLE_RATE}, Hz
     * @param minDb level at y 0, dB; finite
     * @param maxDb level at y = span, dB; finite, not {@code minDb}
     * @param minHz frequency at x 0, Hz; above 0
     * @param maxHz frequency at x = span, Hz; above 0, not {@code minHz}
     * @param points 1 to {@code capacity}
     * @param span above 0, at most {@link #MAX_SPAN}
     * @throws IllegalArgumentException for a capacity, a rate, a grid or an
     *     axis out of range
     * @throws UnsupportedOperationException on a JVM that gives native code no
     *     access to a direct buffer's memory
     */
    public KurvixGraph(int capacity, int sampleRate, float minDb, float maxDb, int minHz, int maxHz, int points,
                       float span) {
        require(capacity >= 1 && capacity <= MAX_POINTS, "capacity must be 1 to " + MAX_POINTS + ": " + capacity);
        require(sampleRate >= MIN_SAMPLE_RATE && sampleRate <= MAX_SAMPLE_RATE,
                "sampleRate must be " + MIN_SAMPLE_RATE + " to " + MAX_SAMPLE_RATE + " Hz: " + sampleRate);
        requireFinite("minDb", minDb);
        requireFinite("maxDb", maxDb);
        require(minDb != maxDb, "minDb equals maxDb: " + minDb);
        require(minHz > 0, "minHz must be above 0: " + minHz);
        require(maxHz > 0, "maxHz must be above 0: " + maxHz);
        require(minHz != maxHz, "minHz equals maxHz: " + minHz);
        require(points >= 1 && points <= capacity, "points must be 1 to " + capacity + ": " + points);
        require(span > 0.0f && span <= MAX_SPAN, "span must be above 0 and at most " + MAX_SPAN + ": " + span);
        this.capacity = capacity;
        this.sampleRate = sampleRate;
        this.maxFrequencyHz = maxFrequencyAt(sampleRate);
        this.minDb = minDb;
        this.maxDb = maxDb;
        this.minHz = minHz;
        this.maxHz = maxHz;
        this.span = span;
        this.xs = gridXs(points, span);
        for (int band = 0; band < BANDS; band++) {
            types[band] = band == 0 || band == BANDS - 1 ? ZelvaroKurvix.TYPE_HIGH_SHELF : ZelvaroKurvix.TYPE_BELL;
            // the library limits the higher defaults at low rates
            frequencies[band] = Math.min(32.0 * (1 << band), maxFrequencyHz);
            qs[band] = 2.0;
            limitShelfQ(band);
        }
        graph = ByteBuffer.allocateDirect(KurvixNative.bufferBytes(capacity));
        // Held here too, so that a thread given the instance without
        // synchronisation sees the graph's memory written once it calls.
        synchronized (this) {
            // Every argument is checked above: a refusal means that the JVM
            // gives native code no access to the buffer's memory.
            if (!KurvixNative.create(graph, capacity, sampleRate)
                    || KurvixNative.init(graph, minDb, maxDb, minHz, maxHz, points, span) != 0) {
                throw new UnsupportedOperationException("the library could not start a graph in a direct buffer");
            }
            // The library's default bands lie at x 96 * j, whatever the axis:
            // setting their frequencies puts each at its own x.
            for (int band = 0; band < BANDS; band++) {
                if (KurvixNative.setFrequency(graph, band, frequencies[band]) != 0) {
                    throw new IllegalStateException("the library refused band " + band + "'s default frequency");
                }
            }
        }
    }

    // The frequency limit of the library's band design at a rate, as
    // MAX_FREQUENCY_HZ is at 44100 Hz.
    private static double maxFrequencyAt(int sampleRate) { return sampleRate * 0.4999; }

    // The x of every point: the truncated running sum the library computes.
    private static short[] gridXs(int points, float span) {
        short[] xs = new short[points];
        double d = (double) span / (double) (points - 1);
        double c = 0.0;
        for (int k = 0; k < points; k++) {
            xs[k] = (short) (int) c;
            c = c + d;
        }
        return xs;
    }

    /** @return the sample rate at which every band is designed, Hz */
    public int sampleRate() { return sampleRate; }

    /** @return the most points the graph holds */
    public int capacity() { return capacity; }

    /**
     * The highest band frequency, {@code 0.4999 * sampleRate()}: a setter
     * refuses a higher one.
     *
     * @return Hz; {@link #MAX_FREQUENCY_HZ} at 44100 Hz
     */
    public double maxFrequencyHz() { return maxFrequencyHz; }

    /** @return the level at y 0, dB */
    public float minDb() { return minDb; }

    /** @return the level at y = the span, dB */
    public float maxDb() { return maxDb; }

    /** @return the frequency at x 0, Hz */
    public int minHz() { return minHz; }

    /** @return the frequency at x = the span, Hz */
    public int maxHz() { return maxHz; }

    /** @return the span, the largest coordinate of both axes */
    public float span() { return span; }

    /** @return the number of points */
    public int pointCount() { return xs.length; }

    /**
     * The x coordinate of point k: the running sum of {@code span / (n - 1)},
     * truncated.
     *
     * @param k 0 to {@code pointCount() - 1}
     * @return the coordinate, 0 to the span
     */
    public int pointX(int k) {
        checkPoint(k);
        return xs[k];
    }

    /**
     * The frequency at which point k is drawn: that of its x coordinate,
     * {@code minHz * pow(step, pointX(k))} with {@code step = pow((double) maxHz /
     * minHz, (double) (1.0f / span))} (a band's own point shows the band at
     * its own frequency instead; see {@link ZelvaroKurvix}).
     *
     * @param k 0 to {@code pointCount() - 1}
     * @return Hz
     */
    public double pointFrequency(int k) {
        checkPoint(k);
        double step = Math.pow((double) maxHz / minHz, (double) (1.0f / span));
        return minHz * Math.pow(step, xs[k]);
    }

    /**
     * The y coordinates of every point.
     *
     * @return a new array of {@code pointCount()} elements
     */
    public short[] ys() {
        short[] ys = new short[xs.length];
        synchronized (this) {
            KurvixNative.ys(graph, ys);
        }
        return ys;
    }

    /**
     * The y coordinate of one point.
     *
     * @param k 0 to {@code pointCount() - 1}
     * @return the signed 16-bit coordinate
     */
    public short y(int k) {
        checkPoint(k);
        synchronized (this) {
            return (short) KurvixNative.y(graph, k);
        }
    }

    /**
     * A y coordinate as the level it stands for, the inverse of the y
     * formula before truncation: {@code minDb + y * (maxDb - minDb) / span}.
     *
     * @param y a coordinate
     * @return dB
     */
    public double levelOf(int y) { return minDb + y * ((double) maxDb - minDb) / span; }

    /**
     * @param band 0 to 9
     * @return one of the {@code ZelvaroKurvix.TYPE_} constants
     */
    public int type(int band) {
        checkBand(band);
        synchronized (this) {
            return types[band];
        }
    }

    /**
     * @param band 0 to 9
     * @return whether the band is on
     */
    public boolean isOn(int band) {
        checkBand(band);
        synchronized (this) {
            return on[band];
        }
    }

    /**
     * @param band 0 to 9
     * @return the band's frequency, Hz; {@code 32 * 2^band} at the start, or
     *     {@link #maxFrequencyHz()} where that is lower
     */
    public double frequency(int band) {
        checkBand(band);
        synchronized (this) {
            return frequencies[band];
        }
    }

    /**
     * @param band 0 to 9
     * @return the band's gain, dB; 0 at the start
     */
    public double gain(int band) {
        checkBand(band);
        synchronized (this) {
            return gains[band];
        }
    }

    /**
     * @param band 0 to 9
     * @return the band's Q as the library holds it: for a band that is or
     *     was a shelf, limited to {@link #SHELF_Q_MIN} to {@link #SHELF_Q_MAX};
     *     2.0 at the start ({@code sqrt(2)} for the shelves of bands 0 and 9)
     */
    public double q(int band) {
        checkBand(band);
        synchronized (this) {
            return qs[band];
        }
    }

    /**
     * A band's section as the library designed it at this instance's rate:
     * the filter whose level the curve draws for the band, to run on audio
     * at that rate.
     *
     * @param band 0 to 9
     * @return the coefficients; the identity for a band that is off
     */
    public Section section(int band) {
        checkBand(band);
        double[] coefficients = new double[5];
        int[] shift = new int[1];
        synchronized (this) {
            KurvixNative.section(graph, band, coefficients, shift);
        }
        return new Section(coefficients, shift[0]);
    }

    /**
     * A second-order section,
     * {@code H(z) = 2^shift * (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2)}:
     * the identity is 1, 0, 0, 0, 0 with shift 0.
     */
    public static final class Section {
        /** The numerator's constant coefficient. */
        public final double b0;
        /** The numerator's coefficient of {@code z^-1}. */
        public final double b1;
        /** The numerator's coefficient of {@code z^-2}. */
        public final double b2;
        /** The denominator's coefficient of {@code z^-1}. */
        public final double a1;
        /** The denominator's coefficient of {@code z^-2}. */
        public final double a2;
        /** The numerator is scaled by {@code 2^shift}. */
        public final int shift;

        Section(double[] coefficients, int shift) {
            this.b0 = coefficients[0];
            this.b1 = coefficients[1];
            this.b2 = coefficients[2];
            this.a1 = coefficients[3];
            this.a2 = coefficients[4];
            this.shift = shift;
        }

        /** @return a new array of b0, b1, b2, a1 and a2 */
        public double[] coefficients() { return new double[] {b0, b1, b2, a1, a2}; }
    }

    /**
     * Sets a band's type and redraws the curve. A shelf limits the band's Q.
     *
     * @param band 0 to 9
     * @param type one of the {@code ZelvaroKurvix.TYPE_} constants, 0 to 4
     */
    public void setType(int band, int type) {
        checkBand(band);
        synchronized (this) {
            if (KurvixNative.setType(graph, band, type) != 0) {
                throw new IllegalArgumentException("type must be 0 to 4: " + type);
            }
            types[band] = type;
            limitShelfQ(band);
        }
    }

    /**
     * Switches a band on or off and redraws the curve.
     *
     * @param band 0 to 9
     * @param on whether the band is drawn
     */
    public void setOn(int band, boolean on) {
        checkBand(band);
        synchronized (this) {
            if (KurvixNative.setState(graph, band, on ? 1 : 0) != 0) {
                throw new IllegalStateException("the library refused band " + band + "'s state");
            }
            this.on[band] = on;
            limitShelfQ(band);
        }
    }

    /**
     * Sets a band's centre or corner frequency and redraws the curve.
     *
     * @param band 0 to 9
     * @param hz {@link #MIN_FREQUENCY_HZ} to {@link #maxFrequencyHz()}
     */
    public void setFrequency(int band, double hz) {
        checkBand(band);
        synchronized (this) {
            if (KurvixNative.setFrequency(graph, band, hz) != 0) {
                throw new IllegalArgumentException("frequency must be " + MIN_FREQUENCY_HZ + " to " + maxFrequencyHz
                        + " Hz: " + hz);
            }
            frequencies[band] = hz;
            limitShelfQ(band);
        }
    }

    /**
     * Sets a band's gain and redraws the curve (low- and high-pass bands
     * ignore it).
     *
     * @param band 0 to 9
     * @param db {@link #MIN_GAIN_DB} to {@link #MAX_GAIN_DB}
     */
    public void setGain(int band, double db) {
        checkBand(band);
        synchronized (this) {
            if (KurvixNative.setGain(graph, band, db) != 0) {
                throw new IllegalArgumentException("gain must be " + MIN_GAIN_DB + " to " + MAX_GAIN_DB + " dB: " + db);
            }
            gains[band] = db;
            limitShelfQ(band);
        }
    }

    /**
     * Sets a band's Q and redraws the curve. A shelf stores it limited to
     * {@link #SHELF_Q_MIN} to {@link #SHELF_Q_MAX}; low- and high-pass bands
     * ignore it.
     *
     * @param band 0 to 9
     * @param q {@link #MIN_Q} to {@link #MAX_Q}
     */
    public void setQ(int band, double q) {
        checkBand(band);
        synchronized (this) {
            if (KurvixNative.setQ(graph, band, q) != 0) {
                throw new IllegalArgumentException("Q must be " + MIN_Q + " to " + MAX_Q + ": " + q);
            }
            qs[band] = q;
            limitShelfQ(band);
        }
    }

    // The library limits a shelf's Q, and stores the limit, whenever it
    // designs the band: after every setter.
    private void limitShelfQ(int band) {
        if (types[band] == ZelvaroKurvix.TYPE_LOW_SHELF || types[band] == ZelvaroKurvix.TYPE_HIGH_SHELF) {
            if (qs[band] > SHELF_Q_MAX) {
                qs[band] = SHELF_Q_MAX;
            } else if (qs[band] < SHELF_Q_MIN) {
                qs[band] = SHELF_Q_MIN;
            }
        }
    }

    private void checkPoint(int k) {
        if (k < 0 || k >= xs.length) {
            throw new IndexOutOfBoundsException("point " + k + " of " + xs.length);
        }
    }

    private static void checkBand(int band) {
        require(band >= 0 && band < BANDS, "band must be 0 to " + (BANDS - 1) + ": " + band);
    }

    private static void requireFinite(String name, float value) {
        require(!Float.isNaN(value) && !Float.isInfinite(value), name + " must be finite: " + value);
    }

    private static void require(boolean condition, String message) {
        if (!condition) {
            throw new IllegalArgumentException(message);
        }
    }

    // The buffer of the native graph, for KurvixEqualizer, which reads the
    // graph's sections while it holds this instance's monitor.
    ByteBuffer nativeGraph() { return graph; }
}
