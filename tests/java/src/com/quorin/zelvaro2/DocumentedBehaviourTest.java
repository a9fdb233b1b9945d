package com.quorin.zelvaro2;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;

import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.ValueSource;

/**
 * What the description of ZelvaroKurvix promises for values outside the
 * valid ranges, on GraphInit's graph: -18 to +18 dB over 1000.0, where 0 dB
 * reads 499, -50 dB -888 and -100 dB -2277.
 */
class DocumentedBehaviourTest {
    static final int POINTS = 100;
    static final int FLAT = 499;
    static final int AT_MINUS_50 = -888;
    static final int AT_MINUS_100 = -2277;
    static final int BAND3_POINT = 29; // the point nearest x 288, band 3's default

    @BeforeEach
    void init() {
        assertEquals(0, ZelvaroKurvix.GraphInit(-18.0f, 18.0f, 20, 20000));
    }

    static short[] curve() {
        short[] ys = new short[POINTS];
        ZelvaroKurvix.GraphGetEQYArray(ys);
        return ys;
    }

    // The curve of one band on, of the given settings, after a fresh start.
    static short[] band(int band, int type, double hz, double gain, double q) {
        assertEquals(0, ZelvaroKurvix.GraphInit(-18.0f, 18.0f, 20, 20000));
        ZelvaroKurvix.GraphSetEQType(band, type);
        ZelvaroKurvix.GraphSetEQFreq(band, hz);
        ZelvaroKurvix.GraphSetEQQ(band, q);
        ZelvaroKurvix.GraphSetEQGain(band, gain);
        ZelvaroKurvix.GraphSetEQState(band, 1);
        return curve();
    }

    @ParameterizedTest(name = "NaN {0}")
    @ValueSource(strings = {"gain", "frequency", "q"})
    void nanOnABandThatIsOnPutsTheCurveAtTheFloorUntilReplaced(String field) {
        ZelvaroKurvix.GraphSetEQState(3, 1);
        ZelvaroKurvix.GraphSetEQGain(3, 6.0);
        short[] good = curve();
        set(field, Double.NaN);
        short[] ys = curve();
        int anchor = field.equals("frequency") ? 0 : BAND3_POINT; // a NaN frequency has no x: point 0
        for (int k = 0; k < POINTS; k++) {
            assertEquals(k == anchor ? AT_MINUS_50 : AT_MINUS_100, ys[k], "point " + k);
        }
        set(field, field.equals("gain") ? 6.0 : field.equals("q") ? 2.0 : 256.0);
        if (field.equals("frequency")) {
            good = band(3, ZelvaroKurvix.TYPE_BELL, 256.0, 6.0, 2.0); // now at its own x
            ZelvaroKurvix.GraphInit(-18.0f, 18.0f, 20, 20000);
            ZelvaroKurvix.GraphSetEQState(3, 1);
            ZelvaroKurvix.GraphSetEQGain(3, 6.0);
            ZelvaroKurvix.GraphSetEQFreq(3, Double.NaN);
            ZelvaroKurvix.GraphSetEQFreq(3, 256.0);
        }
        assertArrayEquals(good, curve());
    }

    static void set(String field, double value) {
        switch (field) {
        case "gain":
            ZelvaroKurvix.GraphSetEQGain(3, value);
            break;
        case "frequency":
            ZelvaroKurvix.GraphSetEQFreq(3, value);
            break;
        default:
            ZelvaroKurvix.GraphSetEQQ(3, value);
        }
    }

    @ParameterizedTest(name = "type {0}")
    @ValueSource(ints = {ZelvaroKurvix.TYPE_LOW_PASS, ZelvaroKurvix.TYPE_HIGH_PASS})
    void lowAndHighPassIgnoreGainAndQEvenNaN(int type) {
        short[] plain = band(4, type, 1000.0, 0.0, 2.0);
        assertFalse(plain[0] == FLAT && plain[POINTS - 1] == FLAT, "the filter shows");
        assertArrayEquals(plain, band(4, type, 1000.0, 12.0, 0.3));
        assertArrayEquals(plain, band(4, type, 1000.0, Double.NaN, Double.NaN));
    }

    @Test
    void shelfBelow101HzUsesAtMostQ1019AndReplacesNaN() {
        short[] q1019 = band(0, ZelvaroKurvix.TYPE_LOW_SHELF, 80.0, 6.0, 1.019);
        assertArrayEquals(q1019, band(0, ZelvaroKurvix.TYPE_LOW_SHELF, 80.0, 6.0, Math.sqrt(2.0)));
        assertArrayEquals(q1019, band(0, ZelvaroKurvix.TYPE_LOW_SHELF, 80.0, 6.0, Double.NaN));
        assertFalse(java.util.Arrays.equals(q1019, band(0, ZelvaroKurvix.TYPE_LOW_SHELF, 80.0, 6.0, 0.8)));
    }

    @Test
    void shelfStoresItsLimitedQAndAnotherTypeKeepsIt() {
        short[] limited = band(3, ZelvaroKurvix.TYPE_BELL, 1000.0, 6.0, Math.sqrt(2.0));
        band(3, ZelvaroKurvix.TYPE_LOW_SHELF, 1000.0, 6.0, 3.0);
        ZelvaroKurvix.GraphSetEQType(3, ZelvaroKurvix.TYPE_BELL);
        assertArrayEquals(limited, curve());
    }

    @Test
    void frequencyAboveTheLimitIsDrawnAtTheLimit() {
        short[] atLimit = band(3, ZelvaroKurvix.TYPE_BELL, 44100 * 0.4999, 6.0, 2.0);
        assertArrayEquals(atLimit, band(3, ZelvaroKurvix.TYPE_BELL, 30000.0, 6.0, 2.0));
    }

    @Test
    void bellQZeroRaisesTheWholeCurveAndANegativeQDrawsAsItsMagnitude() {
        for (short y : band(3, ZelvaroKurvix.TYPE_BELL, 1000.0, 6.0, 0.0)) {
            assertEquals(666, y); // +6 dB everywhere
        }
        assertArrayEquals(band(3, ZelvaroKurvix.TYPE_BELL, 1000.0, 6.0, 2.0),
                band(3, ZelvaroKurvix.TYPE_BELL, 1000.0, 6.0, -2.0));
    }

    @Test
    void cutBelowMinus50DbShowsMinus50AtTheCentrePoint() {
        ZelvaroKurvix.GraphSetEQState(3, 1);
        ZelvaroKurvix.GraphSetEQGain(3, -60.0);
        assertEquals(AT_MINUS_50, ZelvaroKurvix.GraphGetEQY(BAND3_POINT));
    }

    @Test
    void bellAtZeroHzShowsMinus50DbAtPointZero() {
        short[] ys = band(3, ZelvaroKurvix.TYPE_BELL, 0.0, 6.0, 2.0);
        assertEquals(AT_MINUS_50, ys[0]);
    }

    @Test
    void band10IsStoredButNeverChangesTheCurve() {
        short[] flat = curve();
        ZelvaroKurvix.GraphSetEQType(10, ZelvaroKurvix.TYPE_LOW_SHELF);
        ZelvaroKurvix.GraphSetEQFreq(10, 1000.0);
        ZelvaroKurvix.GraphSetEQGain(10, 12.0);
        ZelvaroKurvix.GraphSetEQQ(10, 1.0);
        ZelvaroKurvix.GraphSetEQState(10, 1);
        assertEquals(1, ZelvaroKurvix.GraphGetEQState(10));
        assertArrayEquals(flat, curve());
    }

    @Test
    void typeOutsideTheTableLeavesTheSectionAsItWas() {
        short[] bell = band(3, ZelvaroKurvix.TYPE_BELL, 1000.0, 6.0, 2.0);
        ZelvaroKurvix.GraphSetEQType(3, 7);
        assertArrayEquals(bell, curve());
    }

    @Test
    void pointsBeyondASmallerGraphKeepWhatTheLargerOneLeft() {
        assertEquals(0, ZelvaroKurvix.GraphInitEx(-18.0f, 18.0f, 20, 20000, 1000, 1000.0f));
        ZelvaroKurvix.GraphSetEQState(8, 1);
        ZelvaroKurvix.GraphSetEQGain(8, -9.0);
        int y = ZelvaroKurvix.GraphGetEQY(768);
        assertFalse(y == FLAT);
        assertEquals(0, ZelvaroKurvix.GraphInit(-18.0f, 18.0f, 20, 20000));
        assertEquals(y, ZelvaroKurvix.GraphGetEQY(768));
    }
}
