package com.quorin.zelvaro2;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;

import com.quorin.zelvaro2.GraphWorkload.Grid;
import com.quorin.zelvaro2.GraphWorkload.Setter;
import com.quorin.zelvaro2.GraphWorkload.Step;
import java.nio.ShortBuffer;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashSet;
import java.util.List;
import java.util.Set;

/**
 * The curves, point values and band states that any order of the
 * {@link GraphWorkload} calls can leave, found single-threaded: each band
 * alone in every configuration its fields can hold, then every combination
 * of the band curves found, on every grid.
 */
final class ReachableCurves {
    static final int CAPACITY = 300; // more than any grid's points
    static final short SENTINEL = (short) 0x7A5A; // never a y of these grids
    static final int CHECKED_POINTS = 100; // GraphGetEQY reads the points every grid has
    static final int BANDS = 11;

    final Set<ShortBuffer> curves = new HashSet<>();
    final List<Set<Short>> pointValues = new ArrayList<>();
    final List<Set<Integer>> states = new ArrayList<>();

    ReachableCurves() {
        for (int i = 0; i < CHECKED_POINTS; i++) {
            pointValues.add(new HashSet<>());
        }
        for (int b = 0; b < BANDS; b++) {
            states.add(new HashSet<>(List.of(0))); // every band is off after an initialisation
        }
        for (Grid grid : GraphWorkload.GRIDS) {
            addGrid(grid);
        }
    }

    /** GraphGetEQYArray into a fresh array of sentinels. */
    static short[] read() {
        short[] ys = new short[CAPACITY];
        Arrays.fill(ys, SENTINEL);
        ZelvaroKurvix.GraphGetEQYArray(ys);
        return ys;
    }

    boolean hasCurve(short[] ys) {
        return curves.contains(ShortBuffer.wrap(ys));
    }

    private void addGrid(Grid grid) {
        List<List<List<Step>>> options = new ArrayList<>(); // per band: setups of distinct curves
        for (int band = 0; band < BANDS; band++) {
            List<List<Step>> configurations = configurations(band);
            if (!configurations.isEmpty()) {
                options.add(bandOptions(grid, band, configurations));
            }
        }
        int[] pick = new int[options.size()];
        for (boolean more = true; more; ) {
            short[] forward = setUp(grid, options, pick, false);
            short[] backward = setUp(grid, options, pick, true);
            assertArrayEquals(forward, backward, "the curve of one combination depends on the order of its bands");
            curves.add(ShortBuffer.wrap(forward));
            for (int i = 0; i < CHECKED_POINTS; i++) {
                pointValues.get(i).add(forward[i]);
            }
            int b = 0; // the next combination, as a mixed-radix count
            while (b < pick.length && ++pick[b] == options.get(b).size()) {
                pick[b++] = 0;
            }
            more = b < pick.length;
        }
    }

    private static short[] setUp(Grid grid, List<List<List<Step>>> options, int[] pick, boolean backward) {
        grid.init();
        for (int i = 0; i < pick.length; i++) {
            int b = backward ? pick.length - 1 - i : i;
            options.get(b).get(pick[b]).forEach(Step::apply);
        }
        return read();
    }

    // The setups of band's configurations that give distinct curves; every
    // configuration's state joins the band's reachable states.
    private List<List<Step>> bandOptions(Grid grid, int band, List<List<Step>> configurations) {
        Set<ShortBuffer> seen = new HashSet<>();
        List<List<Step>> options = new ArrayList<>();
        for (List<Step> setup : configurations) {
            grid.init();
            setup.forEach(Step::apply);
            states.get(band).add(ZelvaroKurvix.GraphGetEQState(band));
            if (seen.add(ShortBuffer.wrap(read()))) {
                options.add(setup);
            }
        }
        return options;
    }

    // Every configuration of a band the writers touch: each field at its
    // default or at one of the values they store into it. Q may also hold
    // either shelf limit, which a shelf design writes back into the band.
    private static List<List<Step>> configurations(int band) {
        List<Set<Double>> values = new ArrayList<>();
        boolean touched = false;
        for (Setter setter : Setter.values()) {
            Set<Double> field = new HashSet<>();
            for (Step[] cycle : GraphWorkload.CYCLES) {
                for (Step s : cycle) {
                    if (s.band() == band && s.setter() == setter) {
                        field.add(s.value());
                    }
                }
            }
            touched |= !field.isEmpty();
            values.add(field);
        }
        if (!touched) {
            return List.of(); // stays off at 0 dB
        }
        values.get(Setter.Q.ordinal()).addAll(List.of(Math.sqrt(2.0), Math.sqrt(0.5)));
        List<List<Step>> setups = List.of(List.of());
        for (Setter setter : Setter.values()) {
            List<List<Step>> next = new ArrayList<>();
            for (List<Step> s : setups) {
                next.add(s); // the field left at its default
                for (double value : values.get(setter.ordinal())) {
                    List<Step> extended = new ArrayList<>(s);
                    extended.add(new Step(setter, band, value));
                    next.add(extended);
                }
            }
            setups = next;
        }
        return setups;
    }
}
