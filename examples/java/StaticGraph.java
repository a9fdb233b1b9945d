import com.quorin.zelvaro2.ZelvaroKurvix;

/** The one graph of the Java class's static methods, as an app's UI draws it (1000 points at 44100 Hz). */
public final class StaticGraph {
    private static final double[] BAND_HZ = {31, 62, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};

    public static void main(String[] args) {
        // -24 dB at y 0 and +24 dB at y 1000; 20 Hz at x 0 and 20 kHz at x 1000; 200 points.
        if (ZelvaroKurvix.GraphInitEx(-24f, 24f, 20, 20000, 200, 1000f) != 0) throw new IllegalStateException("refused");
        for (int band = 0; band < BAND_HZ.length; band++) {
            ZelvaroKurvix.GraphSetEQFreq(band, BAND_HZ[band]); // every band, before any is drawn
        }
        ZelvaroKurvix.GraphSetEQGain(3, 6.0); // band 3, a bell: +6 dB at 250 Hz
        ZelvaroKurvix.GraphSetEQQ(3, 1.4);
        ZelvaroKurvix.GraphSetEQState(3, 1);
        ZelvaroKurvix.GraphSetEQType(9, ZelvaroKurvix.TYPE_LOW_PASS); // band 9: a low-pass at 16 kHz
        ZelvaroKurvix.GraphSetEQState(9, 1);

        short[] ys = new short[200];
        ZelvaroKurvix.GraphGetEQYArray(ys); // y 0 is the bottom: flip it for a canvas that grows downwards
        int top = 0;
        for (int k = 0; k < ys.length; k++) top = ys[k] > ys[top] ? k : top;
        System.out.printf("peak y %d at point %d; band 3 is %s%n", ys[top], top,
                ZelvaroKurvix.GraphGetEQState(3) == 1 ? "on" : "off");

        // A grid it cannot draw is refused (-1, logged) and the curve kept.
        boolean kept = ZelvaroKurvix.GraphInitEx(-24f, 24f, 20, 20000, 1001, 1000f) == -1
                && ZelvaroKurvix.GraphGetEQY(top) == ys[top];
        if (Math.abs(ys[top] - 625) > 5 || ys[199] >= ys[100] || !kept) System.exit(1); // +6 dB of 48 is y 625
    }
}
