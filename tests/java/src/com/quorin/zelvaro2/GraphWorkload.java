package com.quorin.zelvaro2;

/**
 * The calls of the concurrent JVM test: the grids the initialiser switches
 * between and each writer's cycle of setters. The writers cut bands by
 * {@link #DEEP_CUT}, far below the floors at every point, or set them back
 * to 0 dB, so every band curve is whole decibels (0, or -100 with -50 at its
 * anchor point) and the running total stays exact in any order of the calls.
 */
final class GraphWorkload {
    static final double DEEP_CUT = -600.0;

    private GraphWorkload() {}

    /**
     * A grid. Its dB range puts the half-span y, which an initialisation
     * writes before it renders, at a total no band combination reaches.
     */
    record Grid(float minDb, float maxDb, int minHz, int maxHz, int points, float span, boolean viaInitEx) {
        int init() {
            if (!viaInitEx) {
                return ZelvaroKurvix.GraphInit(minDb, maxDb, minHz, maxHz);
            }
            return ZelvaroKurvix.GraphInitEx(minDb, maxDb, minHz, maxHz, points, span);
        }

        /** A GraphInitEx the grid test rejects: more points than the graph holds. */
        int initRejected() {
            return ZelvaroKurvix.GraphInitEx(minDb, maxDb, minHz, maxHz, 1001, span);
        }
    }

    static final Grid[] GRIDS = {
        new Grid(-1030.0f, 70.0f, 20, 20000, 100, 1000.0f, false),
        new Grid(-1080.0f, 120.0f, 30, 18000, 250, 2000.0f, true),
    };

    enum Setter { TYPE, FREQUENCY, Q, GAIN, STATE }

    /** One setter call; a type or state is passed as the value's long. */
    record Step(Setter setter, int band, double value) {
        void apply() {
            switch (setter) {
                case TYPE -> ZelvaroKurvix.GraphSetEQType(band, (long) value);
                case FREQUENCY -> ZelvaroKurvix.GraphSetEQFreq(band, value);
                case Q -> ZelvaroKurvix.GraphSetEQQ(band, value);
                case GAIN -> ZelvaroKurvix.GraphSetEQGain(band, value);
                case STATE -> ZelvaroKurvix.GraphSetEQState(band, (long) value);
            }
        }
    }

    private static Step step(Setter setter, int band, double value) {
        return new Step(setter, band, value);
    }

    /** Each writer's cycle: a band of its own, and bands 0 and 9, which several writers change. */
    static final Step[][] CYCLES = {
        { // band 2: gain, Q and state
            step(Setter.STATE, 2, 1), step(Setter.GAIN, 2, DEEP_CUT), step(Setter.GAIN, 0, DEEP_CUT),
            step(Setter.Q, 2, 0.5), step(Setter.STATE, 0, 1), step(Setter.GAIN, 2, 0), step(Setter.Q, 2, 2.0),
            step(Setter.STATE, 0, 0), step(Setter.STATE, 2, 0), step(Setter.GAIN, 0, 0),
        },
        { // band 3: between bell and low shelf
            step(Setter.TYPE, 3, ZelvaroKurvix.TYPE_LOW_SHELF), step(Setter.STATE, 3, 5),
            step(Setter.GAIN, 3, DEEP_CUT), step(Setter.GAIN, 9, DEEP_CUT), step(Setter.STATE, 0, 11),
            step(Setter.TYPE, 3, ZelvaroKurvix.TYPE_BELL), step(Setter.STATE, 9, 21), step(Setter.GAIN, 3, 0),
            step(Setter.STATE, 3, 0), step(Setter.GAIN, 0, DEEP_CUT),
        },
        { // band 6: its frequency, which moves the bell's anchor point
            step(Setter.GAIN, 6, DEEP_CUT), step(Setter.STATE, 6, 1), step(Setter.FREQUENCY, 6, 1000),
            step(Setter.STATE, 9, 22), step(Setter.FREQUENCY, 6, 5000), step(Setter.Q, 9, 0.8),
            step(Setter.STATE, 6, 0), step(Setter.GAIN, 6, 0), step(Setter.GAIN, 9, 0),
        },
        { // band 7: states whose long has a high word
            step(Setter.GAIN, 7, DEEP_CUT), step(Setter.STATE, 7, 0x1_0000_0007L), step(Setter.Q, 9, 1.2),
            step(Setter.GAIN, 9, DEEP_CUT), step(Setter.STATE, 0, 13), step(Setter.STATE, 7, 0x1_0000_0000L),
            step(Setter.GAIN, 0, 0), step(Setter.GAIN, 7, 0), step(Setter.STATE, 9, 0),
        },
    };
}
