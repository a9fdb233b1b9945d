package com.quorin.zelvaro2;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertDoesNotThrow;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.util.Arrays;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;
import org.junit.jupiter.params.provider.ValueSource;

/** The native methods driven from Java, in the JVM that runs the tests. */
class ZelvaroKurvixTest {
    static final int POINTS = 100; // the grid of GraphInit
    static final float SPAN = 1000.0f;
    static final short SENTINEL = (short) 0x7A5A; // never a y of these graphs

    @BeforeEach
    void init() {
        assertEquals(0, ZelvaroKurvix.GraphInit(-18.0f, 18.0f, 20, 20000));
    }

    // The y of a flat 0 dB curve: the dB axis maps its lower limit to 0 and
    // its upper limit to the span, the scale a single-precision 1/span; the
    // coordinate is truncated and stored as 16 bits.
    static int flatY(float minDb, float maxDb, float span) {
        double step = ((double) maxDb - (double) minDb) * (double) (1.0f / span);
        return (short) (int) ((0.0 - minDb) / step);
    }

    static short[] curve(int length) {
        short[] ys = new short[length];
        Arrays.fill(ys, SENTINEL);
        ZelvaroKurvix.GraphGetEQYArray(ys);
        return ys;
    }

    static void bell3At6Db() {
        ZelvaroKurvix.GraphSetEQState(3, 1);
        ZelvaroKurvix.GraphSetEQGain(3, 6.0);
    }

    @ParameterizedTest(name = "{0} to {1} dB: y {2}")
    @CsvSource({
        "-18.0, 18.0, 499", // 499.99997..., truncated
        "-12.0, 24.0, 333",
        "10.0, 20.0, -999", // below the axis: a negative y, widened with its sign
        "100.0, 101.0, 31073", // -99999 keeps its low 16 bits
    })
    void initDrawsAFlatCurveAtZeroDb(float minDb, float maxDb, int expected) {
        assertEquals(expected, flatY(minDb, maxDb, SPAN));
        assertEquals(0, ZelvaroKurvix.GraphInit(minDb, maxDb, 20, 20000));
        short[] ys = curve(POINTS);
        for (int i = 0; i < POINTS; i++) {
            assertEquals(expected, ZelvaroKurvix.GraphGetEQY(i), "point " + i);
            assertEquals((short) expected, ys[i], "element " + i);
        }
    }

    @Test
    void arrayGetsExactlyTheGraphsPointsAndKeepsTheRest() {
        bell3At6Db();
        short[] ys = curve(POINTS + 50);
        for (int i = 0; i < POINTS; i++) {
            assertEquals(ZelvaroKurvix.GraphGetEQY(i), ys[i], "element " + i);
        }
        for (int i = POINTS; i < ys.length; i++) {
            assertEquals(SENTINEL, ys[i], "element " + i + " lies past the graph");
        }
    }

    @Test
    void arrayOfAThousandPointGraph() {
        assertEquals(0, ZelvaroKurvix.GraphInitEx(-18.0f, 18.0f, 20, 20000, 1000, SPAN));
        bell3At6Db();
        short[] ys = curve(1200);
        for (int i = 0; i < 1000; i++) {
            assertEquals(ZelvaroKurvix.GraphGetEQY(i), ys[i], "element " + i);
        }
        for (int i = 1000; i < ys.length; i++) {
            assertEquals(SENTINEL, ys[i], "element " + i);
        }
    }

    @ParameterizedTest(name = "length {0}")
    @ValueSource(ints = {1, 37, 99})
    void shortArrayGetsOnlyItsLength(int length) {
        bell3At6Db();
        short[] ys = curve(length); // -Xcheck:jni guards the copy's ends
        for (int i = 0; i < length; i++) {
            assertEquals(ZelvaroKurvix.GraphGetEQY(i), ys[i], "element " + i);
        }
    }

    @Test
    void emptyAndNullArraysAreLeftAlone() {
        bell3At6Db();
        short[] before = curve(POINTS);
        assertDoesNotThrow(() -> ZelvaroKurvix.GraphGetEQYArray(new short[0]));
        assertDoesNotThrow(() -> ZelvaroKurvix.GraphGetEQYArray(null));
        assertArrayEquals(before, curve(POINTS));
    }

    @ParameterizedTest(name = "index {0}")
    @ValueSource(ints = {-1, -1000, 1000, 1001, 65536, Integer.MIN_VALUE, Integer.MAX_VALUE})
    void pointOutsideTheTableReadsZero(int index) {
        bell3At6Db();
        assertEquals(0, ZelvaroKurvix.GraphGetEQY(index));
    }

    @ParameterizedTest(name = "band {0}")
    @ValueSource(ints = {-1, 11, 12, 1000, Integer.MIN_VALUE, Integer.MAX_VALUE})
    void bandOutsideTheTableIsIgnored(int band) {
        bell3At6Db();
        short[] before = curve(POINTS);
        int[] states = new int[11];
        for (int b = 0; b < states.length; b++) {
            states[b] = ZelvaroKurvix.GraphGetEQState(b);
        }

        ZelvaroKurvix.GraphSetEQState(band, 1);
        ZelvaroKurvix.GraphSetEQType(band, ZelvaroKurvix.TYPE_LOW_SHELF);
        ZelvaroKurvix.GraphSetEQFreq(band, 1000.0);
        ZelvaroKurvix.GraphSetEQGain(band, 12.0);
        ZelvaroKurvix.GraphSetEQQ(band, 0.5);

        assertEquals(0, ZelvaroKurvix.GraphGetEQState(band));
        for (int b = 0; b < states.length; b++) {
            assertEquals(states[b], ZelvaroKurvix.GraphGetEQState(b), "band " + b);
        }
        assertArrayEquals(before, curve(POINTS));
    }

    @ParameterizedTest(name = "state {0}")
    @CsvSource({
        "1, 1",
        "0, 0",
        "5, 5",
        "4294967296, 0", // 2^32: low word 0, so off
        "4294967297, 1",
        "4294967295, -1",
        "-1, -1",
        "-4294967296, 0",
        "-9223372036854775808, 0",
        "9223372034707292160, -2147483648", // 0x7FFFFFFF80000000
    })
    void stateKeepsTheLowWordOfTheLong(long state, int expected) {
        ZelvaroKurvix.GraphSetEQGain(3, 6.0);
        ZelvaroKurvix.GraphSetEQState(3, state);
        assertEquals(expected, ZelvaroKurvix.GraphGetEQState(3));
        boolean flat = ZelvaroKurvix.GraphGetEQY(29) == flatY(-18.0f, 18.0f, SPAN);
        assertEquals(expected == 0, flat, "the curve shows the band exactly when it is on");
    }

    @Test
    void twoToTheThirtySecondSwitchesEveryBandOffAndOneMoreOn() {
        short[] flat = curve(POINTS);
        for (int band = 0; band < 10; band++) {
            ZelvaroKurvix.GraphSetEQGain(band, 6.0);
            ZelvaroKurvix.GraphSetEQState(band, 4294967297L);
            assertEquals(1, ZelvaroKurvix.GraphGetEQState(band), "band " + band);
            assertFalse(Arrays.equals(flat, curve(POINTS)), "band " + band + " on");
            ZelvaroKurvix.GraphSetEQState(band, 4294967296L);
            assertEquals(0, ZelvaroKurvix.GraphGetEQState(band), "band " + band);
            assertArrayEquals(flat, curve(POINTS), "band " + band + " off");
        }
    }

    // The curve of band 3 on at +6 dB after GraphSetEQType(3, type).
    static short[] curveWithType(long type) {
        assertEquals(0, ZelvaroKurvix.GraphInit(-18.0f, 18.0f, 20, 20000));
        bell3At6Db();
        ZelvaroKurvix.GraphSetEQType(3, type);
        return curve(POINTS);
    }

    @ParameterizedTest(name = "type {0} acts as {1}")
    @CsvSource({
        "4294967299, 3", // 2^32 + low-pass
        "4294967300, 4", // 2^32 + high-pass
        "30064771073, 1", // 7 * 2^32 + low shelf
        "-4294967294, 2", // -2^32 + high shelf
        "4294967296, 0", // 2^32 + bell
    })
    void typeKeepsTheLowWordOfTheLong(long type, int lowWord) {
        short[] expected = curveWithType(lowWord);
        if (lowWord != ZelvaroKurvix.TYPE_BELL) {
            assertFalse(Arrays.equals(curveWithType(ZelvaroKurvix.TYPE_BELL), expected), "the type changes the curve");
        }
        assertArrayEquals(expected, curveWithType(type));
    }

    @Test
    void bellOnBand3RaisesTheCurveAround256Hz() {
        int flat = flatY(-18.0f, 18.0f, SPAN);
        short[] before = curve(POINTS);
        for (short y : before) {
            assertEquals(flat, y);
        }

        bell3At6Db();
        short[] ys = curve(POINTS);
        int peak = 0;
        for (int i = 1; i < POINTS; i++) {
            if (ys[i] > ys[peak]) {
                peak = i;
            }
        }
        // Band 3's default anchor is x 288, point 29 of the 100-point grid,
        // where the bell shows its full 6 dB: 6 / 36 of the span is 166.7.
        assertTrue(peak >= 28 && peak <= 30, "peak at point " + peak);
        assertTrue(ys[peak] - flat >= 160 && ys[peak] - flat <= 170, "peak rise " + (ys[peak] - flat));
        // The grid frequencies near 256 Hz (points 36 and 37) rise almost as much.
        assertTrue(ys[36] - flat > 150 && ys[37] - flat > 150, "rise at 245 and 263 Hz");
        // Decades away the curve is back at 0 dB.
        assertTrue(Math.abs(ys[0] - flat) <= 1 && Math.abs(ys[99] - flat) <= 1, "ends of the curve");
    }

    @ParameterizedTest(name = "{0} points over {1}")
    @CsvSource({"1001, 1000.0", "0, 1000.0", "-5, 1000.0", "1000, 20000.0", "1000, 0.0", "1000, NaN"})
    void rejectedReinitLeavesTheGraphAsItWas(int points, float span) {
        assertEquals(0, ZelvaroKurvix.GraphInitEx(-18.0f, 18.0f, 20, 20000, 1000, SPAN));
        bell3At6Db();
        short[] before = curve(1000);

        assertEquals(-1, ZelvaroKurvix.GraphInitEx(-12.0f, 24.0f, 50, 10000, points, span));

        assertArrayEquals(before, curve(1000), "still 1000 points, still the same curve");
        assertEquals(1, ZelvaroKurvix.GraphGetEQState(3));
        ZelvaroKurvix.GraphSetEQGain(3, 6.0); // redrawn on the old axes
        assertArrayEquals(before, curve(1000));
    }

    @ParameterizedTest(name = "{0} to {1} dB, {2} to {3} Hz")
    @CsvSource({"NaN, 18.0, 20, 20000", "-Infinity, 18.0, 20, 20000", "-18.0, Infinity, 20, 20000",
        "3.0, 3.0, 20, 20000", "-18.0, 18.0, 0, 20000", "-18.0, 18.0, -1, 20000", "-18.0, 18.0, 20, 0",
        "-18.0, 18.0, 1000, 1000"})
    void axesThatCannotBeDrawnAreRefusedAndLeaveTheGraphAsItWas(float minDb, float maxDb, int minHz, int maxHz) {
        assertEquals(0, ZelvaroKurvix.GraphInitEx(-18.0f, 18.0f, 20, 20000, 1000, SPAN));
        bell3At6Db();
        short[] before = curve(1000);

        assertEquals(-1, ZelvaroKurvix.GraphInit(minDb, maxDb, minHz, maxHz));
        assertEquals(-1, ZelvaroKurvix.GraphInitEx(minDb, maxDb, minHz, maxHz, 100, SPAN));

        assertArrayEquals(before, curve(1000), "still 1000 points, still the same curve");
        assertEquals(1, ZelvaroKurvix.GraphGetEQState(3));
        ZelvaroKurvix.GraphSetEQGain(3, 6.0); // redrawn on the old axes
        assertArrayEquals(before, curve(1000));
    }

    @Test
    void invertedRangesAreAccepted() {
        assertEquals(0, ZelvaroKurvix.GraphInit(18.0f, -18.0f, 20000, 20));
        bell3At6Db();
        short[] ys = curve(POINTS);
        // point 62 lies at about 266 Hz, where the bell at 256 Hz lifts the
        // curve: +6 dB lies below 0 dB on a flipped dB axis
        assertTrue(ys[62] < flatY(18.0f, -18.0f, SPAN), "y " + ys[62]);
    }

    @Test
    void acceptedReinitStartsAfresh() {
        bell3At6Db();
        ZelvaroKurvix.GraphSetEQState(7, 1);
        assertEquals(0, ZelvaroKurvix.GraphInit(-18.0f, 18.0f, 20, 20000));
        for (int band = 0; band <= 10; band++) {
            assertEquals(0, ZelvaroKurvix.GraphGetEQState(band), "band " + band);
        }
        for (short y : curve(POINTS)) {
            assertEquals(flatY(-18.0f, 18.0f, SPAN), y);
        }
    }
}
