package com.quorin.zelvaro2;

import static org.junit.jupiter.api.Assertions.assertEquals;

import java.util.ArrayList;
import java.util.List;
import java.util.Random;

/**
 * One setter call, made on a {@link KurvixGraph} or, the same call, through
 * {@link ZelvaroKurvix}'s static methods: the tests draw a history both ways
 * and compare. A type is passed as the value's int, a state as on (1) or off.
 */
record GraphCall(Setter setter, int band, double value) {
    enum Setter { TYPE, STATE, FREQUENCY, GAIN, Q }

    static GraphCall type(int band, int type) { return new GraphCall(Setter.TYPE, band, type); }

    static GraphCall on(int band, boolean on) { return new GraphCall(Setter.STATE, band, on ? 1 : 0); }

    static GraphCall frequency(int band, double hz) { return new GraphCall(Setter.FREQUENCY, band, hz); }

    static GraphCall gain(int band, double db) { return new GraphCall(Setter.GAIN, band, db); }

    static GraphCall q(int band, double q) { return new GraphCall(Setter.Q, band, q); }

    void on(KurvixGraph g) {
        switch (setter) {
            case TYPE -> g.setType(band, (int) value);
            case STATE -> g.setOn(band, value != 0);
            case FREQUENCY -> g.setFrequency(band, value);
            case GAIN -> g.setGain(band, value);
            case Q -> g.setQ(band, value);
        }
    }

    void onStaticGraph() {
        switch (setter) {
            case TYPE -> ZelvaroKurvix.GraphSetEQType(band, (long) value);
            case STATE -> ZelvaroKurvix.GraphSetEQState(band, (long) value);
            case FREQUENCY -> ZelvaroKurvix.GraphSetEQFreq(band, value);
            case GAIN -> ZelvaroKurvix.GraphSetEQGain(band, value);
            case Q -> ZelvaroKurvix.GraphSetEQQ(band, value);
        }
    }

    /**
     * What the static methods draw on g's grid after what g's constructor
     * does (an initialisation, then every band's frequency set again) and
     * the calls.
     */
    static short[] staticCurve(KurvixGraph g, List<GraphCall> calls) {
        startStaticGraph(g);
        calls.forEach(GraphCall::onStaticGraph);
        short[] ys = new short[g.pointCount()];
        ZelvaroKurvix.GraphGetEQYArray(ys);
        return ys;
    }

    /** The static graph as g's constructor starts its own. */
    static void startStaticGraph(KurvixGraph g) {
        int accepted = ZelvaroKurvix.GraphInitEx(g.minDb(), g.maxDb(), g.minHz(), g.maxHz(), g.pointCount(), g.span());
        assertEquals(0, accepted);
        for (int band = 0; band < KurvixGraph.BANDS; band++) {
            ZelvaroKurvix.GraphSetEQFreq(band, 32.0 * (1 << band));
        }
    }

    /** A call with values in the checked ranges, frequencies up to maxHz. */
    static GraphCall random(Random random, double maxHz) {
        int band = random.nextInt(KurvixGraph.BANDS);
        switch (random.nextInt(5)) {
            case 0:
                return type(band, random.nextInt(5));
            case 1:
                return on(band, random.nextBoolean());
            case 2:
                return frequency(band, 20.0 * Math.pow(maxHz / 20.0, random.nextDouble()));
            case 3:
                return gain(band, -20.0 + 40.0 * random.nextDouble());
            default:
                return q(band, 0.1 + 4.0 * random.nextDouble());
        }
    }

    /** A history of count random calls. */
    static List<GraphCall> randomHistory(Random random, int count, double maxHz) {
        List<GraphCall> calls = new ArrayList<>();
        for (int i = 0; i < count; i++) {
            calls.add(random(random, maxHz));
        }
        return calls;
    }
}
