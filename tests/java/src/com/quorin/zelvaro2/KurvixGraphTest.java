package com.quorin.zelvaro2;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotSame;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.util.List;
import java.util.Random;
import java.util.function.Consumer;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.CsvSource;
import org.junit.jupiter.params.provider.MethodSource;

/** The companion class over the real library, one instance at a time. */
class KurvixGraphTest {
    static final double SQRT2 = Math.sqrt(2.0);

    static short[] nativeCurve(int points) {
        short[] ys = new short[points];
        ZelvaroKurvix.GraphGetEQYArray(ys);
        return ys;
    }

    @Test
    void startsWithTheLibrarysDefaults() {
        KurvixGraph g = new KurvixGraph(-18.0f, 18.0f, 20, 20000);
        assertEquals(100, g.pointCount());
        assertEquals(1000.0f, g.span());
        assertEquals(-18.0f, g.minDb());
        assertEquals(20000, g.maxHz());
        for (int band = 0; band < KurvixGraph.BANDS; band++) {
            boolean shelf = band == 0 || band == 9;
            assertEquals(shelf ? ZelvaroKurvix.TYPE_HIGH_SHELF : ZelvaroKurvix.TYPE_BELL, g.type(band));
            assertEquals(false, g.isOn(band));
            assertEquals(32.0 * Math.pow(2, band), g.frequency(band));
            assertEquals(0.0, g.gain(band));
            assertEquals(shelf ? SQRT2 : 2.0, g.q(band), "band " + band);
        }
        short[] ys = g.ys();
        for (short y : ys) {
            assertEquals(499, y);
        }
        assertNotSame(ys, g.ys());
        assertEquals(0, ZelvaroKurvix.GraphInit(-18.0f, 18.0f, 20, 20000)); // the same curve
        assertArrayEquals(nativeCurve(100), ys);
        assertEquals(KurvixGraph.SAMPLE_RATE, g.sampleRate());
        assertEquals(KurvixGraph.MAX_POINTS, g.capacity());
        assertEquals(KurvixGraph.MAX_FREQUENCY_HZ, g.maxFrequencyHz());
    }

    @Test
    void gettersReturnWhatWasSetAndTheCurveIsTheLibrarys() {
        KurvixGraph g = new KurvixGraph(-24.0f, 12.0f, 30, 18000, 640, 480.0f);
        List<GraphCall> calls = List.of(GraphCall.type(5, ZelvaroKurvix.TYPE_LOW_SHELF), GraphCall.frequency(5, 300.0),
                GraphCall.gain(5, -7.5), GraphCall.q(5, 0.9), GraphCall.on(5, true));
        calls.forEach(call -> call.on(g));
        assertEquals(ZelvaroKurvix.TYPE_LOW_SHELF, g.type(5));
        assertEquals(300.0, g.frequency(5));
        assertEquals(-7.5, g.gain(5));
        assertEquals(0.9, g.q(5));
        assertTrue(g.isOn(5));
        short[] ys = g.ys();
        assertEquals(640, ys.length);
        assertArrayEquals(GraphCall.staticCurve(g, calls), ys);
        for (int k = 0; k < ys.length; k += 71) {
            assertEquals(ys[k], g.y(k));
        }
        g.setOn(5, false);
        assertEquals(false, g.isOn(5));
    }

    // A shelf limits the Q the library stores, also while off, and a later
    // bell keeps the limited value: the getters follow.
    @Test
    void shelfQIsLimitedAsTheLibraryLimitsIt() {
        KurvixGraph g = new KurvixGraph(-18.0f, 18.0f, 20, 20000);
        g.setQ(3, 3.0);
        assertEquals(3.0, g.q(3));
        g.setType(3, ZelvaroKurvix.TYPE_HIGH_SHELF);
        assertEquals(SQRT2, g.q(3));
        g.setType(3, ZelvaroKurvix.TYPE_BELL);
        assertEquals(SQRT2, g.q(3));
        g.setType(3, ZelvaroKurvix.TYPE_LOW_SHELF);
        g.setQ(3, 0.1);
        assertEquals(KurvixGraph.SHELF_Q_MIN, g.q(3));
        g.setQ(0, 5.0); // band 0 is a shelf from the start
        assertEquals(SQRT2, g.q(0));
    }

    // After any sequence of setters, a fresh graph given the settings the
    // getters report draws the same curve: the getters say what the library
    // holds, its limits included. Bells and shelves only: a low- or high-pass
    // keeps the anchor of the band's earlier type, which no setting names.
    // The totals are kept incrementally in single precision, so a y may lie
    // one step off after another history.
    @Test
    void gettersDescribeTheLibrarysStateAfterAnySequence() {
        Random random = new Random(15);
        for (int round = 0; round < 20; round++) {
            KurvixGraph g = new KurvixGraph(-30.0f, 30.0f, 20, 20000, 200, 1000.0f);
            for (int call = 0; call < 40; call++) {
                int band = random.nextInt(KurvixGraph.BANDS);
                switch (random.nextInt(5)) {
                case 0:
                    g.setType(band, random.nextInt(3));
                    break;
                case 1:
                    g.setOn(band, random.nextBoolean());
                    break;
                case 2:
                    g.setFrequency(band, 20.0 * Math.pow(1000.0, random.nextDouble()));
                    break;
                case 3:
                    g.setGain(band, -20.0 + 40.0 * random.nextDouble());
                    break;
                default:
                    g.setQ(band, 0.1 + 4.0 * random.nextDouble());
                }
            }
            short[] ys = g.ys();
            KurvixGraph replay = new KurvixGraph(-30.0f, 30.0f, 20, 20000, 200, 1000.0f);
            for (int band = 0; band < KurvixGraph.BANDS; band++) {
                replay.setType(band, g.type(band));
                replay.setFrequency(band, g.frequency(band));
                replay.setGain(band, g.gain(band));
                replay.setQ(band, g.q(band));
                replay.setOn(band, g.isOn(band));
            }
            short[] again = replay.ys();
            for (int k = 0; k < ys.length; k++) {
                assertEquals(ys[k], again[k], 1, "round " + round + ", point " + k);
            }
        }
    }

    static Stream<Arguments> badSetters() {
        return Stream.of(
                Arguments.of("band -1", (Consumer<KurvixGraph>) g -> g.setGain(-1, 1.0)),
                Arguments.of("band 10", (Consumer<KurvixGraph>) g -> g.setOn(10, true)),
                Arguments.of("type 5", (Consumer<KurvixGraph>) g -> g.setType(3, 5)),
                Arguments.of("type -1", (Consumer<KurvixGraph>) g -> g.setType(3, -1)),
                Arguments.of("NaN gain", (Consumer<KurvixGraph>) g -> g.setGain(3, Double.NaN)),
                Arguments.of("gain 50.5", (Consumer<KurvixGraph>) g -> g.setGain(3, 50.5)),
                Arguments.of("gain -51", (Consumer<KurvixGraph>) g -> g.setGain(3, -51.0)),
                Arguments.of("NaN frequency", (Consumer<KurvixGraph>) g -> g.setFrequency(3, Double.NaN)),
                Arguments.of("frequency 0", (Consumer<KurvixGraph>) g -> g.setFrequency(3, 0.0)),
                Arguments.of("frequency -100", (Consumer<KurvixGraph>) g -> g.setFrequency(3, -100.0)),
                Arguments.of("frequency above the limit", (Consumer<KurvixGraph>) g -> g.setFrequency(3, 22045.6)),
                Arguments.of("infinite frequency",
                        (Consumer<KurvixGraph>) g -> g.setFrequency(3, Double.POSITIVE_INFINITY)),
                Arguments.of("NaN Q", (Consumer<KurvixGraph>) g -> g.setQ(3, Double.NaN)),
                Arguments.of("Q 0", (Consumer<KurvixGraph>) g -> g.setQ(3, 0.0)),
                Arguments.of("Q -2", (Consumer<KurvixGraph>) g -> g.setQ(3, -2.0)),
                Arguments.of("infinite Q", (Consumer<KurvixGraph>) g -> g.setQ(3, Double.POSITIVE_INFINITY)),
                Arguments.of("frequency just below the lowest",
                        (Consumer<KurvixGraph>) g -> g.setFrequency(3, Math.nextDown(KurvixGraph.MIN_FREQUENCY_HZ))),
                Arguments.of("Q just below the lowest",
                        (Consumer<KurvixGraph>) g -> g.setQ(3, Math.nextDown(KurvixGraph.MIN_Q))),
                Arguments.of("Q just above the highest",
                        (Consumer<KurvixGraph>) g -> g.setQ(3, Math.nextUp(KurvixGraph.MAX_Q))),
                Arguments.of("Q 1e15", (Consumer<KurvixGraph>) g -> g.setQ(3, 1e15)),
                Arguments.of("gain just above the highest",
                        (Consumer<KurvixGraph>) g -> g.setGain(3, Math.nextUp(KurvixGraph.MAX_GAIN_DB))),
                Arguments.of("frequency just above the limit",
                        (Consumer<KurvixGraph>) g -> g.setFrequency(3, Math.nextUp(KurvixGraph.MAX_FREQUENCY_HZ))));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("badSetters")
    void checkedSettersRefuseAndSendNothing(String what, Consumer<KurvixGraph> setter) {
        KurvixGraph g = new KurvixGraph(-18.0f, 18.0f, 20, 20000);
        g.setOn(3, true);
        g.setGain(3, 6.0);
        short[] before = g.ys();
        assertThrows(IllegalArgumentException.class, () -> setter.accept(g));
        assertArrayEquals(before, g.ys());
        assertEquals(6.0, g.gain(3));
        assertEquals(256.0, g.frequency(3));
        assertEquals(2.0, g.q(3));
        assertEquals(ZelvaroKurvix.TYPE_BELL, g.type(3));
    }

    @Test
    void limitsThemselvesAreAccepted() {
        KurvixGraph g = new KurvixGraph(-18.0f, 18.0f, 20, 20000);
        g.setFrequency(3, KurvixGraph.MAX_FREQUENCY_HZ);
        g.setGain(3, KurvixGraph.MIN_GAIN_DB);
        g.setGain(4, KurvixGraph.MAX_GAIN_DB);
        assertEquals(22045.59, g.frequency(3), 1e-9);
        g.setFrequency(5, KurvixGraph.MIN_FREQUENCY_HZ);
        g.setQ(5, KurvixGraph.MIN_Q);
        g.setQ(6, KurvixGraph.MAX_Q);
        assertEquals(KurvixGraph.MIN_FREQUENCY_HZ, g.frequency(5));
        assertEquals(KurvixGraph.MIN_Q, g.q(5));
        assertEquals(KurvixGraph.MAX_Q, g.q(6));
    }

    @ParameterizedTest(name = "{0} to {1} dB, {2} to {3} Hz, {4} points over {5}")
    @CsvSource({"NaN, 18, 20, 20000, 100, 1000", "-18, Infinity, 20, 20000, 100, 1000", "6, 6, 20, 20000, 100, 1000",
        "-18, 18, 0, 20000, 100, 1000", "-18, 18, 20, -1, 100, 1000", "-18, 18, 50, 50, 100, 1000",
        "-18, 18, 20, 20000, 0, 1000", "-18, 18, 20, 20000, 1001, 1000", "-18, 18, 20, 20000, 100, 0",
        "-18, 18, 20, 20000, 100, 16384", "-18, 18, 20, 20000, 100, NaN"})
    void refusesGraphsTheLibraryRefusesAndKeepsTheOldOne(float minDb, float maxDb, int minHz, int maxHz, int points,
                                                        float span) {
        KurvixGraph g = new KurvixGraph(-18.0f, 18.0f, 20, 20000);
        g.setOn(3, true);
        short[] before = g.ys();
        assertThrows(IllegalArgumentException.class,
                () -> new KurvixGraph(minDb, maxDb, minHz, maxHz, points, span));
        g.setGain(3, 6.0); // the earlier instance draws on
        assertTrue(g.isOn(3));
        assertEquals(before.length, g.ys().length);
    }

    @Test
    void invertedRangesAreAGraphToo() {
        KurvixGraph g = new KurvixGraph(18.0f, -18.0f, 20000, 20);
        assertEquals(20000.0, g.pointFrequency(0), 1e-9);
        assertEquals(20.0 * Math.pow(1000.0, 1.0 / 1000.0), g.pointFrequency(99), 1e-4); // x 999
    }

    // Each instance is a graph of its own: a newer one changes nothing of an
    // older one, which goes on drawing.
    @Test
    void anOlderGraphDrawsOnBesideANewerOne() {
        KurvixGraph old = new KurvixGraph(-18.0f, 18.0f, 20, 20000);
        old.setOn(3, true);
        old.setGain(3, 6.0);
        short[] before = old.ys();
        KurvixGraph fresh = new KurvixGraph(-12.0f, 12.0f, 20, 20000);
        fresh.setOn(3, true);
        fresh.setGain(3, -6.0);
        assertArrayEquals(before, old.ys());
        old.setGain(3, 1.0);
        assertEquals(1.0, old.gain(3));
        assertEquals(-6.0, fresh.gain(3));
        List<GraphCall> oldCalls = List.of(GraphCall.on(3, true), GraphCall.gain(3, 6.0), GraphCall.gain(3, 1.0));
        List<GraphCall> freshCalls = List.of(GraphCall.on(3, true), GraphCall.gain(3, -6.0));
        assertArrayEquals(GraphCall.staticCurve(old, oldCalls), old.ys());
        assertArrayEquals(GraphCall.staticCurve(fresh, freshCalls), fresh.ys());
    }

    @ParameterizedTest(name = "{0} points over {1}")
    @CsvSource({"100, 1000, 0, 0", "100, 1000, 9, 90", "100, 1000, 10, 101", "100, 1000, 99, 999",
        "1000, 1000, 999, 999", "500, 1000, 499, 1000", "1, 1000, 0, 0", "3, 1000, 2, 1000"})
    void pointXIsTheTruncatedRunningSum(int points, float span, int k, int x) {
        KurvixGraph g = new KurvixGraph(-18.0f, 18.0f, 20, 20000, points, span);
        assertEquals(x, g.pointX(k));
        assertThrows(IndexOutOfBoundsException.class, () -> g.pointX(points));
        assertThrows(IndexOutOfBoundsException.class, () -> g.pointFrequency(-1));
    }

    // A high-pass is -3.01 dB at its corner: put the corner at the frequency
    // the class gives for point k, and the library draws -3.01 dB there. On
    // the fine axis (6 dB over 16383.5) one x step off would be 0.0037 dB.
    @Test
    void pointFrequencyIsWhereTheLibraryDrawsPointK() {
        KurvixGraph g = new KurvixGraph(-6.0f, 0.0f, 20, 20000, 1000, 16383.5f);
        g.setType(4, ZelvaroKurvix.TYPE_HIGH_PASS);
        g.setOn(4, true);
        for (int k : new int[] {400, 500, 777, 999}) { // the single-precision design is coarse far below
            g.setFrequency(4, g.pointFrequency(k));
            double level = g.levelOf(g.y(k));
            assertEquals(-3.0103, level, 0.001, "point " + k + " at " + g.pointFrequency(k) + " Hz");
        }
        assertEquals(20.0, g.pointFrequency(0));
        assertEquals(20.0 * Math.pow(1000.0, 16.0 / 16383.5), g.pointFrequency(1), 1e-9); // x 16
    }
}
