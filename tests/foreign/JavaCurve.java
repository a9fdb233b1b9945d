import com.quorin.zelvaro2.ZelvaroKurvix;

import java.io.IOException;
import java.io.PrintWriter;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;

/**
 * Draws the calls of a curve file with the Java class's static methods and
 * writes the y value of every point, one a line: what the foreign callers
 * compare their graphs at 44100 Hz with.
 */
public final class JavaCurve {
    private JavaCurve() {}

    public static void main(String[] args) throws IOException {
        if (args.length != 2) {
            System.err.println("usage: JavaCurve CALLS OUT");
            System.exit(2);
        }
        int points = 0;
        for (String line : Files.readAllLines(Paths.get(args[0]), StandardCharsets.UTF_8)) {
            String[] w = line.trim().split("\\s+");
            if (w[0].isEmpty() || w[0].startsWith("#")) {
                continue;
            }
            switch (w[0]) {
                case "GraphInitEx":
                    if (ZelvaroKurvix.GraphInitEx(Float.parseFloat(w[1]), Float.parseFloat(w[2]), Integer.parseInt(w[3]),
                            Integer.parseInt(w[4]), Integer.parseInt(w[5]), Float.parseFloat(w[6])) == 0) {
                        points = Integer.parseInt(w[5]);
                    }
                    break;
                case "GraphSetEQGain":
                    ZelvaroKurvix.GraphSetEQGain(Integer.parseInt(w[1]), Double.parseDouble(w[2]));
                    break;
                case "GraphSetEQFreq":
                    ZelvaroKurvix.GraphSetEQFreq(Integer.parseInt(w[1]), Double.parseDouble(w[2]));
                    break;
                case "GraphSetEQQ":
                    ZelvaroKurvix.GraphSetEQQ(Integer.parseInt(w[1]), Double.parseDouble(w[2]));
                    break;
                case "GraphSetEQState":
                    ZelvaroKurvix.GraphSetEQState(Integer.parseInt(w[1]), Long.parseLong(w[2]));
                    break;
                case "GraphSetEQType":
                    ZelvaroKurvix.GraphSetEQType(Integer.parseInt(w[1]), Long.parseLong(w[2]));
                    break;
                default:
                    throw new IllegalArgumentException("unknown call: " + line);
            }
        }
        short[] ys = new short[points];
        ZelvaroKurvix.GraphGetEQYArray(ys);
        try (PrintWriter out = new PrintWriter(Files.newBufferedWriter(Paths.get(args[1]), StandardCharsets.UTF_8))) {
            for (short y : ys) {
                out.println(y);
            }
        }
    }
}
