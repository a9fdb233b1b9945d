package com.quorin.zelvaro2;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertDoesNotThrow;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.util.ArrayList;
import java.util.List;
import java.util.Random;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;

/**
 * Instances as values: several at once, each drawing what the static
 * methods draw for its own calls, at its own rate and capacity.
 */
class KurvixGraphValuesTest {
    // Two instances with different grids, each given its own random history
    // with the calls interleaved, and the static graph used in between: each
    // draws, bit for bit, what the static methods draw for its calls alone.
    @Test
    void twoInstancesDrawIndependentlyAsTheStaticMethods() {
        Random random = new Random(20);
        KurvixGraph left = new KurvixGraph(-18.0f, 18.0f, 20, 20000);
        KurvixGraph right = new KurvixGraph(-30.0f, 12.0f, 30, 18000, 640, 480.0f);
        List<GraphCall> leftCalls = new ArrayList<>();
        List<GraphCall> rightCalls = new ArrayList<>();
        for (int round = 0; round < 6; round++) {
            for (int i = 0; i < 20; i++) {
                boolean toLeft = random.nextBoolean();
                GraphCall call = GraphCall.random(random, KurvixGraph.MAX_FREQUENCY_HZ);
                call.on(toLeft ? left : right);
                (toLeft ? leftCalls : rightCalls).add(call);
            }
            short[] leftYs = left.ys();
            short[] rightYs = right.ys();
            assertArrayEquals(GraphCall.staticCurve(left, leftCalls), leftYs, "left, round " + round);
            assertArrayEquals(GraphCall.staticCurve(right, rightCalls), rightYs, "right, round " + round);
            // the static graph, just redrawn, changed neither
            assertArrayEquals(leftYs, left.ys());
            assertArrayEquals(rightYs, right.ys());
            for (int k = 0; k < rightYs.length; k += 37) {
                assertEquals(rightYs[k], right.y(k));
            }
        }
    }

    // A graph's capacity is its memory, not its curve.
    @Test
    void aSmallCapacityDrawsTheSameCurve() {
        List<GraphCall> calls = GraphCall.randomHistory(new Random(21), 60, KurvixGraph.MAX_FREQUENCY_HZ);
        KurvixGraph full = new KurvixGraph(-18.0f, 18.0f, 20, 20000, 100, 1000.0f);
        KurvixGraph small = new KurvixGraph(100, 44100, -18.0f, 18.0f, 20, 20000, 100, 1000.0f);
        KurvixGraph one = new KurvixGraph(1, 44100, -18.0f, 18.0f, 20, 20000, 1, 1000.0f);
        calls.forEach(call -> call.on(full));
        calls.forEach(call -> call.on(small));
        calls.forEach(call -> call.on(one));
        assertEquals(100, small.capacity());
        assertArrayEquals(full.ys(), small.ys());
        assertArrayEquals(GraphCall.staticCurve(one, calls), one.ys());
        for (int band = 0; band < KurvixGraph.BANDS; band++) {
            assertSectionEquals(full.section(band), small.section(band), "band " + band);
        }
    }

    // The figures of a 16 kHz bell, Q 2, +6 dB: at 48000 Hz the bilinear
    // transform warps less, so the bell is wider up there than at 44100 Hz
    // (2.15 against 1.45 dB at 18 kHz, 2.59 against 2.09 dB at 14 kHz, from
    // the same formulas evaluated independently). Far below it, the two
    // curves lie within a y of each other; the peak is the gain at both rates.
    @Test
    void at48000HzAHighBellIsDrawnAsThatRateRunsIt() {
        KurvixGraph at44100 = new KurvixGraph(-15.0f, 15.0f, 20, 20000, 1000, 1000.0f);
        KurvixGraph at48000 = new KurvixGraph(48000, -15.0f, 15.0f, 20, 20000, 1000, 1000.0f);
        for (KurvixGraph g : new KurvixGraph[] {at44100, at48000}) {
            g.setFrequency(8, 16000.0);
            g.setQ(8, 2.0);
            g.setGain(8, 6.0);
            g.setOn(8, true);
        }
        assertEquals(48000, at48000.sampleRate());
        short[] low = at44100.ys();
        short[] high = at48000.ys();
        int at18k = nearestPoint(at44100, 18000.0);
        int at14k = nearestPoint(at44100, 14000.0);
        int at16k = nearestPoint(at44100, 16000.0);
        double step = 0.03; // dB per y; a y truncates, so a level may read up to a step low
        assertEquals(1.45, at44100.levelOf(low[at18k]), 0.05 + step);
        assertEquals(2.15, at48000.levelOf(high[at18k]), 0.05 + step);
        assertEquals(2.09, at44100.levelOf(low[at14k]), 0.05 + step);
        assertEquals(2.59, at48000.levelOf(high[at14k]), 0.05 + step);
        assertEquals(6.0, at44100.levelOf(low[at16k]), 1.5 * step);
        assertEquals(6.0, at48000.levelOf(high[at16k]), 1.5 * step);
        for (int k = 0; at44100.pointFrequency(k) < 2000.0; k++) { // 0 dB lies on a y boundary: one either side
            assertEquals(low[k], high[k], 1, "point " + k + " at " + at44100.pointFrequency(k) + " Hz");
        }
        assertTrue(high[at18k] - low[at18k] > 15, "0.7 dB apart at 18 kHz");
        assertArrayEquals(GraphCall.staticCurve(at44100, List.of(GraphCall.frequency(8, 16000.0),
                GraphCall.q(8, 2.0), GraphCall.gain(8, 6.0), GraphCall.on(8, true))), low);
        // Each rate has a section of its own; an off band is the identity at both.
        assertNotEquals(at44100.section(8).b0, at48000.section(8).b0);
        assertNotEquals(at44100.section(8).a1, at48000.section(8).a1);
        assertSectionEquals(at44100.section(7), at48000.section(7), "band 7, off");
    }

    static int nearestPoint(KurvixGraph g, double hz) {
        int nearest = 0;
        for (int k = 1; k < g.pointCount(); k++) {
            if (Math.abs(Math.log(g.pointFrequency(k) / hz)) < Math.abs(Math.log(g.pointFrequency(nearest) / hz))) {
                nearest = k;
            }
        }
        return nearest;
    }

    @ParameterizedTest(name = "{0} Hz: highest frequency {1}")
    @CsvSource({"8000, 3999.2", "44100, 22045.59", "48000, 23995.2", "96000, 47990.4", "384000, 191961.6"})
    void theHighestFrequencyFollowsTheRate(int rate, double limit) {
        KurvixGraph g = new KurvixGraph(rate, -18.0f, 18.0f, 20, 20000, 100, 1000.0f);
        assertEquals(rate * 0.4999, g.maxFrequencyHz());
        assertEquals(limit, g.maxFrequencyHz(), 1e-9);
        g.setFrequency(3, g.maxFrequencyHz());
        assertEquals(g.maxFrequencyHz(), g.frequency(3));
        assertThrows(IllegalArgumentException.class, () -> g.setFrequency(3, Math.nextUp(g.maxFrequencyHz())));
        assertEquals(g.maxFrequencyHz(), g.frequency(3));
    }

    @ParameterizedTest(name = "capacity {0}, {1} Hz, {2} points")
    @CsvSource({"0, 44100, 1", "1001, 44100, 100", "-1, 44100, 1", "100, 7999, 100", "100, 384001, 100",
        "100, 0, 100", "100, 44100, 101", "1, 44100, 2", "1000, 44100, 1001"})
    void refusesACapacityRateOrGridOutOfRange(int capacity, int rate, int points) {
        assertThrows(IllegalArgumentException.class,
                () -> new KurvixGraph(capacity, rate, -18.0f, 18.0f, 20, 20000, points, 1000.0f));
    }

    @ParameterizedTest(name = "capacity {0}, {1} Hz, {2} points")
    @CsvSource({"1, 8000, 1", "1000, 384000, 1000", "100, 44100, 100", "7, 22050, 3"})
    void acceptsTheLimitsThemselves(int capacity, int rate, int points) {
        KurvixGraph g = assertDoesNotThrow(
                () -> new KurvixGraph(capacity, rate, -18.0f, 18.0f, 20, 20000, points, 1000.0f));
        assertEquals(capacity, g.capacity());
        assertEquals(rate, g.sampleRate());
        assertEquals(points, g.ys().length);
    }

    // An off band is the identity, at every rate and of every type.
    @Test
    void anOffBandsSectionIsTheIdentity() {
        KurvixGraph g = new KurvixGraph(96000, -18.0f, 18.0f, 20, 20000, 100, 1000.0f);
        for (int type = 0; type <= ZelvaroKurvix.TYPE_HIGH_PASS; type++) {
            g.setType(4, type);
            g.setGain(4, 9.0);
            assertArrayEquals(new double[] {1, 0, 0, 0, 0}, g.section(4).coefficients(), "type " + type);
            assertEquals(0, g.section(4).shift);
            g.setOn(4, true);
            assertNotEquals(1.0, g.section(4).a1 + 1.0, "type " + type + " on");
            g.setOn(4, false);
        }
    }

    // The curve is the level of the sections the getter gives: a bell of
    // the section reaches its gain at its frequency, a low-pass -3.01 dB at
    // its corner, and every y of a one-band curve is that section's level
    // at the point's frequency, at the instance's rate, to within a y step.
    @ParameterizedTest(name = "{0} Hz")
    @CsvSource({"44100", "48000", "96000"})
    void theSectionIsWhatTheCurveDraws(int rate) {
        KurvixGraph g = new KurvixGraph(rate, -18.0f, 18.0f, 20, 20000, 1000, 1000.0f);
        g.setFrequency(6, 12000.0);
        g.setQ(6, 1.5);
        g.setGain(6, 7.5);
        g.setOn(6, true);
        KurvixGraph.Section bell = g.section(6);
        assertEquals(0, bell.shift);
        assertEquals(7.5, levelDb(bell, 12000.0, rate), 1e-9);
        short[] ys = g.ys();
        for (int k = 0; k < ys.length; k++) {
            float level = (float) levelDb(bell, g.pointFrequency(k), rate);
            int y = (short) (int) ((level - g.minDb()) / (((double) g.maxDb() - g.minDb()) * (1.0f / g.span())));
            assertEquals(y, ys[k], 1, "point " + k);
        }
        g.setType(2, ZelvaroKurvix.TYPE_LOW_PASS);
        g.setFrequency(2, 5000.0);
        g.setOn(2, true);
        assertEquals(-3.0103, levelDb(g.section(2), 5000.0, rate), 1e-3); // a single-precision design
    }

    // The level of a section at a frequency, 10 log10 |H|^2 in dB.
    static double levelDb(KurvixGraph.Section s, double hz, int rate) {
        double w = 2.0 * Math.PI * hz / rate;
        double c1 = Math.cos(w);
        double s1 = -Math.sin(w);
        double c2 = Math.cos(2.0 * w);
        double s2 = -Math.sin(2.0 * w);
        double scale = Math.pow(2.0, s.shift);
        double nRe = scale * (s.b0 + s.b1 * c1 + s.b2 * c2);
        double nIm = scale * (s.b1 * s1 + s.b2 * s2);
        double dRe = 1.0 + s.a1 * c1 + s.a2 * c2;
        double dIm = s.a1 * s1 + s.a2 * s2;
        return 10.0 * Math.log10((nRe * nRe + nIm * nIm) / (dRe * dRe + dIm * dIm));
    }

    static void assertSectionEquals(KurvixGraph.Section expected, KurvixGraph.Section actual, String what) {
        assertArrayEquals(expected.coefficients(), actual.coefficients(), what);
        assertEquals(expected.shift, actual.shift, what);
    }

    // The getter returns a copy each time: a caller's change to one does not
    // reach the graph or the next.
    @Test
    void sectionsAreCopies() {
        KurvixGraph g = new KurvixGraph(-18.0f, 18.0f, 20, 20000);
        g.setOn(3, true);
        g.setGain(3, 4.0);
        double[] first = g.section(3).coefficients();
        first[0] = 99.0;
        assertNotEquals(99.0, g.section(3).b0);
        assertTrue(g.section(3).b0 > 1.0, "a boost's b0 is above 1");
    }
}
