import com.quorin.zelvaro2.KurvixGraph;

/** Graphs as values: each instance a curve of its own, at its own rate and capacity, with checked arguments. */
public final class GraphValues {
    public static void main(String[] args) {
        KurvixGraph left = new KurvixGraph(48000, -18f, 18f, 20, 20000, 500, 1000f);       // rate, axes, points, span
        KurvixGraph thumb = new KurvixGraph(64, 48000, -18f, 18f, 20, 20000, 64, 1000f);   // capacity first: about 7 KB
        left.setFrequency(8, 16000.0);
        left.setGain(8, 6.0);
        left.setOn(8, true);

        short[] ys = left.ys(); // a new array, one y per point
        KurvixGraph.Section s = left.section(8); // what an audio path runs for band 8, designed at 48 kHz
        System.out.printf("band 8: 2^%d * (%.6f %.6f %.6f) / (1 %.6f %.6f)%n", s.shift, s.b0, s.b1, s.b2, s.a1, s.a2);
        int top = 0;
        for (int k = 0; k < ys.length; k++) top = ys[k] > ys[top] ? k : top;
        System.out.printf("%d points; the peak at x %d, %.0f Hz, y %d (%.2f dB)%n", ys.length, left.pointX(top),
                left.pointFrequency(top), ys[top], left.levelOf(ys[top]));

        boolean refused = false;
        try {
            left.setGain(8, Double.NaN); // refused with nothing sent: the curve stays as drawn
        } catch (IllegalArgumentException expected) {
            refused = true;
        }
        boolean ok = refused && left.gain(8) == 6.0 && !thumb.isOn(8) && left.maxFrequencyHz() == 48000 * 0.4999
                && Math.abs(left.levelOf(ys[top]) - 6.0) < 0.1;
        if (!ok) System.exit(1);
    }
}
