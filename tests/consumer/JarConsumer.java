import com.quorin.zelvaro2.ZelvaroKurvix;

/**
 * A JVM program outside the project that uses the installed jar and
 * library: it draws a flat curve, raises one band and checks both curves.
 */
public final class JarConsumer {
    private static int failures = 0;

    private JarConsumer() {}

    private static void check(boolean ok, String what) {
        if (!ok) {
            failures++;
            System.out.println("FAILED: " + what);
        }
    }

    public static void main(String[] args) {
        check(ZelvaroKurvix.GraphInit(-18.0f, 18.0f, 20, 20000) == 0, "GraphInit accepts its grid");
        short[] flat = new short[100];
        ZelvaroKurvix.GraphGetEQYArray(flat);
        for (int i = 0; i < flat.length; i++) {
            check(flat[i] == 499, "point " + i + " of the flat curve lies at 0 dB, y 499");
            check(ZelvaroKurvix.GraphGetEQY(i) == flat[i], "point " + i + " reads the same one by one");
        }

        ZelvaroKurvix.GraphSetEQState(3, 1);
        ZelvaroKurvix.GraphSetEQGain(3, 6.0);
        check(ZelvaroKurvix.GraphGetEQState(3) == 1, "band 3 is on");
        short[] raised = new short[100];
        ZelvaroKurvix.GraphGetEQYArray(raised);
        int highest = 0;
        for (short y : raised) {
            highest = Math.max(highest, y);
        }
        check(highest > 499, "a +6 dB bell raises the curve");

        // A rejected grid writes its entries through the Android log library.
        check(ZelvaroKurvix.GraphInitEx(-18.0f, 18.0f, 20, 20000, 1001, 1000.0f) == -1,
                "GraphInitEx rejects 1001 points");

        System.out.println("jar consumer: " + (failures == 0 ? "passed" : failures + " failed"));
        System.exit(failures == 0 ? 0 : 1);
    }
}
