package com.quorin.zelvaro2;

/**
 * The graph of {@link ZelvaroKurvix} with checked arguments and the settings
 * read back: plain Java over the native methods, for apps that want it.
 *
 * <p>Constructing a {@code KurvixGraph} starts the process's one graph (an
 * accepted {@link ZelvaroKurvix#GraphInitEx}) with the library's default
 * bands, whose frequencies it then sets again so that each band lies at its
 * own frequency's x coordinate (the library's defaults lie at x
 * {@code 96 * j}, whatever the axis). It then remembers every
 * setting it sent, and the limits the library applies to them, so that its
 * getters return what the library holds. Setters refuse what the library
 * would store but not draw usefully, with an {@link IllegalArgumentException}
 * and nothing sent: NaN, infinite and out-of-range values (the ranges are
 * those of the {@link ZelvaroKurvix} description), a band outside 0..9 and a
 * type outside 0..4.
 *
 * <p>Only the newest graph is drawn: once another {@code KurvixGraph} is
 * constructed, every setter and every read of the curve on an older one
 * throws {@link IllegalStateException} (its getters still return what it
 * sent). Calls of {@link ZelvaroKurvix}'s own methods
 * are not seen here; an app uses one or the other. The methods may be called
 * from any thread: each one is atomic with respect to the others.
 */
public final class KurvixGraph {
    /** Bands the app sets, 0 to {@code BANDS - 1}. */
    public static final int BANDS = 10;
    /** The largest number of points. */
    public static final int MAX_POINTS = 1000;
    /** The largest span. */
    public static final float MAX_SPAN = 16383.5f;
    /** The sample rate at which every band is designed, Hz. */
    public static final int SAMPLE_RATE = 44100;
    /** The highest band frequency, 0.4999 times the sample rate, Hz. */
    public static final double MAX_FREQUENCY_HZ = SAMPLE_RATE * 0.4999;
    /** The lowest gain drawn faithfully, dB: the floor at a band's own point. */
    public static final double MIN_GAIN_DB = -50.0;
    /** The highest gain accepted, dB. */
    public static final double MAX_GAIN_DB = 50.0;
    /** The lowest Q of a shelf; a lower one is stored as this. */
    public static final double SHELF_Q_MIN = 0.7071067811865476;
    /** The highest Q of a shelf; a higher one is stored as this. */
    public static final double SHELF_Q_MAX = 1.4142135623730951;

    private static final Object LOCK = new Object();
    private static long newest; // the generation of the graph being drawn

    private final long generation;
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
     * {@link ZelvaroKurvix#GraphInit} does.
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
     * at its default.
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
        requireFinite("minDb", minDb);
        requireFinite("maxDb", maxDb);
        require(minDb != maxDb, "minDb equals maxDb: " + minDb);
        require(minHz > 0, "minHz must be above 0: " + minHz);
        require(maxHz > 0, "maxHz must be above 0: " + maxHz);
        require(minHz != maxHz, "minHz equals maxHz: " + minHz);
        require(points >= 1 && points <= MAX_POINTS, "points must be 1 to " + MAX_POINTS + ": " + points);
        require(span > 0.0f && span <= MAX_SPAN, "span must be above 0 and at most " + MAX_SPAN + ": " + span);
        this.minDb = minDb;
        this.maxDb = maxDb;
        this.minHz = minHz;
        this.maxHz = maxHz;
        this.span = span;
        this.xs = gridXs(points, span);
        for (int band = 0; band < BANDS; band++) {
            types[band] = band == 0 || band == BANDS - 1 ? ZelvaroKurvix.TYPE_HIGH_SHELF : ZelvaroKurvix.TYPE_BELL;
            frequencies[band] = 32.0 * (1 << band);
            qs[band] = 2.0;
            limitShelfQ(band);
        }
        synchronized (LOCK) {
            if (ZelvaroKurvix.GraphInitEx(minDb, maxDb, minHz, maxHz, points, span) != 0) {
                throw new IllegalArgumentException("the library refused the graph"); // checked above: not expected
            }
            generation = ++newest;
            // The library's default bands lie at x 96 * j, whatever the axis:
            // setting their frequencies puts each at its own x.
            for (int band = 0; band < BANDS; band++) {
                ZelvaroKurvix.GraphSetEQFreq(band, frequencies[band]);
            }
        }
    }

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
        synchronized (LOCK) {
            checkNewest();
            ZelvaroKurvix.GraphGetEQYArray(ys);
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
        synchronized (LOCK) {
            checkNewest();
            return (short) ZelvaroKurvix.GraphGetEQY(k);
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
        synchronized (LOCK) {
            return types[band];
        }
    }

    /**
     * @param band 0 to 9
     * @return whether the band is on
     */
    public boolean isOn(int band) {
        checkBand(band);
        synchronized (LOCK) {
            return on[band];
        }
    }

    /**
     * @param band 0 to 9
     * @return the band's frequency, Hz; {@code 32 * 2^band} at the start
     */
    public double frequency(int band) {
        checkBand(band);
        synchronized (LOCK) {
            return frequencies[band];
        }
    }

    /**
     * @param band 0 to 9
     * @return the band's gain, dB; 0 at the start
     */
    public double gain(int band) {
        checkBand(band);
        synchronized (LOCK) {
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
        synchronized (LOCK) {
            return qs[band];
        }
    }

    /**
     * Sets a band's type and redraws the curve. A shelf limits the band's Q.
     *
     * @param band 0 to 9
     * @param type one of the {@code ZelvaroKurvix.TYPE_} constants, 0 to 4
     */
    public void setType(int band, int type) {
        checkBand(band);
        require(type >= ZelvaroKurvix.TYPE_BELL && type <= ZelvaroKurvix.TYPE_HIGH_PASS,
                "type must be 0 to 4: " + type);
        synchronized (LOCK) {
            checkNewest();
            types[band] = type;
            ZelvaroKurvix.GraphSetEQType(band, type);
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
        synchronized (LOCK) {
            checkNewest();
            this.on[band] = on;
            ZelvaroKurvix.GraphSetEQState(band, on ? 1 : 0);
            limitShelfQ(band);
        }
    }

    /**
     * Sets a band's centre or corner frequency and redraws the curve.
     *
     * @param band 0 to 9
     * @param hz above 0, at most {@link #MAX_FREQUENCY_HZ}
     */
    public void setFrequency(int band, double hz) {
        checkBand(band);
        require(hz > 0.0 && hz <= MAX_FREQUENCY_HZ, "frequency must be above 0 and at most " + MAX_FREQUENCY_HZ
                + " Hz: " + hz);
        synchronized (LOCK) {
            checkNewest();
            frequencies[band] = hz;
            ZelvaroKurvix.GraphSetEQFreq(band, hz);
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
        require(db >= MIN_GAIN_DB && db <= MAX_GAIN_DB, "gain must be " + MIN_GAIN_DB + " to " + MAX_GAIN_DB
                + " dB: " + db);
        synchronized (LOCK) {
            checkNewest();
            gains[band] = db;
            ZelvaroKurvix.GraphSetEQGain(band, db);
            limitShelfQ(band);
        }
    }

    /**
     * Sets a band's Q and redraws the curve. A shelf stores it limited to
     * {@link #SHELF_Q_MIN} to {@link #SHELF_Q_MAX}; low- and high-pass bands
     * ignore it.
     *
     * @param band 0 to 9
     * @param q finite and above 0
     */
    public void setQ(int band, double q) {
        checkBand(band);
        require(q > 0.0 && q <= Double.MAX_VALUE, "Q must be finite and above 0: " + q);
        synchronized (LOCK) {
            checkNewest();
            qs[band] = q;
            ZelvaroKurvix.GraphSetEQQ(band, q);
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

    private void checkNewest() {
        if (generation != newest) {
            throw new IllegalStateException("a newer KurvixGraph has replaced this one");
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
}
