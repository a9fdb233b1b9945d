import com.quorin.zelvaro2.KurvixGraph;
import com.quorin.zelvaro2.ZelvaroKurvix;
import java.awt.BasicStroke;
import java.awt.Color;
import java.awt.Font;
import java.awt.FontMetrics;
import java.awt.Graphics2D;
import java.awt.RenderingHints;
import java.awt.geom.Path2D;
import java.awt.image.BufferedImage;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.AccessDeniedException;
import java.nio.file.FileAlreadyExistsException;
import java.nio.file.FileSystemException;
import java.nio.file.Files;
import java.nio.file.InvalidPathException;
import java.nio.file.NoSuchFileException;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.Locale;
import javax.imageio.ImageIO;

/**
 * Draws an equaliser curve the way the app does: set up the graph, set a few
 * bands, read the y coordinates back and plot them, here into a PNG and an
 * SVG with labelled dB and Hz grid lines.
 *
 * <p>Arguments, all optional, as key=value: shelf=HZ:DB (low shelf, band 0),
 * hp=HZ (high-pass, band 1), bell1=HZ:DB:Q (band 5), bell2=HZ:DB:Q (band 7),
 * range=MINDB:MAXDB, points=N, out=DIR. Values it cannot draw (not finite,
 * a range the 16-bit y cannot hold, points outside 1 to 1000) are refused
 * with the usage line and exit status 2; band values outside the documented
 * ranges are drawn with a warning; an output that cannot be written ends
 * with one line and exit status 1.
 */
public final class CurveDemo {
    static final int MIN_HZ = 20;
    static final int MAX_HZ = 20000;
    static final float SPAN = 1000.0f;

    static final int WIDTH = 960;
    static final int HEIGHT = 540;
    static final int LEFT = 64;
    static final int RIGHT = 24;
    static final int TOP = 40;
    static final int BOTTOM = 48;

    static final double[] HZ_LABELS = {20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000};

    // The settings of the demo, defaults first.
    static double shelfHz = 120, shelfDb = 4;
    static double hpHz = 30;
    static double[] bell1 = {350, -4, 1.4}; // HZ, DB, Q
    static double[] bell2 = {3000, 5, 2};
    static float minDb = -18, maxDb = 18;
    static int points = 500;
    static Path out = Paths.get("out");
    static KurvixGraph graph; // the axes, the points' frequencies and the levels of y values

    private CurveDemo() {}

    // The largest dB range drawn: wider, the whole curve falls on a few y steps.
    static final double MAX_RANGE_DB = 2000;
    // Each band's level lies at -100 dB or above; the axis must give the
    // levels from -100 to +100 dB a 16-bit y, or off-axis parts of the curve
    // would wrap into the picture.
    static final double HELD_DB = 100;

    public static void main(String[] args) {
        for (String arg : args) {
            parse(arg);
        }
        graph = new KurvixGraph(minDb, maxDb, MIN_HZ, MAX_HZ, points, SPAN);
        // The curve is drawn by the native methods themselves, the bands
        // unchecked, so that a value outside the documented ranges is drawn
        // (after its warning) as an app that passed it would see it.
        if (ZelvaroKurvix.GraphInitEx(minDb, maxDb, MIN_HZ, MAX_HZ, points, SPAN) != 0) {
            throw new IllegalStateException("the library refused the grid the graph accepted");
        }
        setBand(0, ZelvaroKurvix.TYPE_LOW_SHELF, shelfHz, shelfDb, Math.sqrt(0.5)); // the gentlest shelf
        setBand(1, ZelvaroKurvix.TYPE_HIGH_PASS, hpHz, 0, 0.7071); // a high-pass uses only its frequency
        setBand(5, ZelvaroKurvix.TYPE_BELL, bell1[0], bell1[1], bell1[2]);
        setBand(7, ZelvaroKurvix.TYPE_BELL, bell2[0], bell2[1], bell2[2]);

        short[] ys = new short[points];
        ZelvaroKurvix.GraphGetEQYArray(ys);
        double[] db = new double[points];
        for (int k = 0; k < points; k++) {
            db[k] = graph.levelOf(ys[k]);
        }

        Path png = out.resolve("curve.png");
        Path svg = out.resolve("curve.svg");
        try {
            Files.createDirectories(out);
            if (!ImageIO.write(drawPng(db), "png", png.toFile())) {
                throw new IOException("no PNG writer");
            }
            Files.write(svg, drawSvg(db).getBytes(StandardCharsets.UTF_8));
        } catch (IOException | RuntimeException e) {
            System.err.println("cannot write " + png + " and " + svg + ": " + reason(e));
            System.exit(1);
        }
        System.out.println(summary(db) + "; wrote " + png + " and " + svg);
    }


    // What went wrong with a write, in a few words.
    static String reason(Exception e) {
        if (e instanceof AccessDeniedException) {
            return ((FileSystemException) e).getFile() + ": permission denied";
        }
        if (e instanceof NoSuchFileException) {
            return ((FileSystemException) e).getFile() + ": cannot be created there";
        }
        if (e instanceof FileAlreadyExistsException) {
            return ((FileSystemException) e).getFile() + ": not a folder";
        }
        if (e instanceof FileSystemException && ((FileSystemException) e).getReason() != null) {
            return ((FileSystemException) e).getFile() + ": " + ((FileSystemException) e).getReason();
        }
        Throwable cause = e.getCause() != null ? e.getCause() : e;
        return cause.getMessage() != null ? cause.getMessage() : cause.getClass().getSimpleName();
    }

    static void parse(String arg) {
        String[] kv = arg.split("=", 2);
        if (kv.length != 2) {
            usage(arg, "not key=value");
        }
        String[] v = kv[1].split(":", -1);
        try {
            switch (kv[0]) {
            case "shelf":
                double[] shelf = numbers(arg, v, 2);
                shelfHz = shelf[0];
                shelfDb = shelf[1];
                checkFrequency(arg, shelfHz);
                checkGain(arg, shelfDb);
                break;
            case "hp":
                hpHz = numbers(arg, v, 1)[0];
                checkFrequency(arg, hpHz);
                break;
            case "bell1":
                bell1 = bell(arg, v);
                break;
            case "bell2":
                bell2 = bell(arg, v);
                break;
            case "range":
                double[] range = numbers(arg, v, 2);
                minDb = (float) range[0];
                maxDb = (float) range[1];
                checkRange(arg);
                break;
            case "points":
                points = Integer.parseInt(kv[1]);
                if (points < 1 || points > KurvixGraph.MAX_POINTS) {
                    usage(arg, "points must be 1 to " + KurvixGraph.MAX_POINTS);
                }
                break;
            case "out":
                out = Paths.get(kv[1]);
                break;
            default:
                usage(arg, "unknown key " + kv[0]);
            }
        } catch (NumberFormatException e) {
            usage(arg, "not a number");
        } catch (InvalidPathException e) {
            usage(arg, "not a path");
        }
    }

    // count finite numbers: NaN and infinities cannot be drawn, and neither
    // can a level beyond the float range of the axis.
    static double[] numbers(String arg, String[] v, int count) {
        if (v.length != count) {
            usage(arg, count + (count == 1 ? " value" : " values separated by ':'") + " expected");
        }
        double[] n = new double[count];
        for (int i = 0; i < count; i++) {
            n[i] = Double.parseDouble(v[i]);
            if (Double.isNaN(n[i]) || Double.isInfinite(n[i]) || Float.isInfinite((float) n[i])) {
                usage(arg, "'" + v[i] + "' is not a finite number");
            }
        }
        return n;
    }

    // A bell's HZ:DB:Q.
    static double[] bell(String arg, String[] v) {
        double[] b = numbers(arg, v, 3);
        checkFrequency(arg, b[0]);
        checkGain(arg, b[1]);
        if (!(b[2] > 0)) {
            warn(arg, "Q " + trim(b[2]) + " is not above 0");
        }
        return b;
    }

    static void checkRange(String arg) {
        if (!(maxDb > minDb)) {
            usage(arg, "MINDB must lie below MAXDB");
        }
        if ((double) maxDb - minDb > MAX_RANGE_DB) {
            usage(arg, "the range may be at most " + fmt("%.0f", MAX_RANGE_DB) + " dB wide");
        }
        double step = ((double) maxDb - minDb) * (double) (1.0f / SPAN); // the library's y step
        double low = (-HELD_DB - minDb) / step;
        double high = (HELD_DB - minDb) / step;
        if (low < Short.MIN_VALUE || high > Short.MAX_VALUE) {
            usage(arg, fmt("-%.0f to +%.0f dB must fit the 16-bit y of the axis (here %.6g to %.6g)", HELD_DB,
                    HELD_DB, low, high));
        }
    }

    // Values the library draws but the documentation calls out of range:
    // drawn, with a warning.
    static void checkFrequency(String arg, double hz) {
        if (!(hz > 0 && hz <= KurvixGraph.MAX_FREQUENCY_HZ)) {
            warn(arg, fmt("frequency %s Hz lies outside 0 < Hz <= %.2f", trim(hz), KurvixGraph.MAX_FREQUENCY_HZ));
        }
    }

    static void checkGain(String arg, double db) {
        if (!(db >= KurvixGraph.MIN_GAIN_DB && db <= KurvixGraph.MAX_GAIN_DB)) {
            warn(arg, fmt("gain %s dB lies outside %.0f to +%.0f dB", trim(db), KurvixGraph.MIN_GAIN_DB,
                    KurvixGraph.MAX_GAIN_DB));
        }
    }

    static void warn(String arg, String why) {
        System.err.println("warning: " + arg + ": " + why + "; drawn as the library draws it");
    }

    static void usage(String arg, String why) {
        System.err.println("bad argument: " + arg + " (" + why + ")");
        System.err.println("usage: CurveDemo [shelf=HZ:DB] [hp=HZ] [bell1=HZ:DB:Q] [bell2=HZ:DB:Q]"
                + " [range=MINDB:MAXDB] [points=N] [out=DIR]");
        System.exit(2);
    }

    static void setBand(int band, int type, double hz, double gain, double q) {
        ZelvaroKurvix.GraphSetEQType(band, type);
        ZelvaroKurvix.GraphSetEQFreq(band, hz);
        ZelvaroKurvix.GraphSetEQQ(band, q);
        ZelvaroKurvix.GraphSetEQGain(band, gain);
        ZelvaroKurvix.GraphSetEQState(band, 1);
    }

    // The frequency at which point k is drawn: that of its truncated x.
    static double hzOf(int k) { return graph.pointFrequency(k); }

    static double px(double hz) {
        return LEFT + Math.log(hz / MIN_HZ) / Math.log((double) MAX_HZ / MIN_HZ) * (WIDTH - LEFT - RIGHT);
    }

    static double py(double db) { return TOP + (maxDb - db) / ((double) maxDb - minDb) * (HEIGHT - TOP - BOTTOM); }

    // Grid lines every 1, 3, 6 or 12 dB, and beyond 96 dB every power of
    // ten that gives at most ten lines, so that the label loops stay short.
    static double dbStep() {
        double range = (double) maxDb - minDb;
        if (range > 96) {
            return Math.pow(10, Math.ceil(Math.log10(range / 10)));
        }
        return range > 48 ? 12 : range > 24 ? 6 : range > 12 ? 3 : 1;
    }

    // The dB levels of the grid lines within the range.
    static double[] dbLines() {
        double step = dbStep();
        double first = Math.ceil(minDb / step) * step;
        int count = (int) Math.floor((maxDb - first) / step + 1e-9) + 1;
        double[] lines = new double[Math.max(count, 0)];
        for (int i = 0; i < lines.length; i++) {
            lines[i] = first + i * step;
        }
        return lines;
    }

    static String hzLabel(double hz) { return hz >= 1000 ? fmt("%sk", trim(hz / 1000)) : trim(hz); }

    static String trim(double v) { return v == Math.rint(v) ? fmt("%.0f", v) : fmt("%s", v); }

    static String dbLabel(double db) { return fmt("%+.0f", db).replace("+0", "0"); }

    static String title() {
        return fmt("low shelf %s Hz %+.1f dB, high-pass %s Hz, bells %s Hz %+.1f dB Q %.1f and %s Hz %+.1f dB Q %.1f",
                hzLabel(shelfHz), shelfDb, hzLabel(hpHz), hzLabel(bell1[0]), bell1[1], bell1[2], hzLabel(bell2[0]),
                bell2[1], bell2[2]);
    }

    static String fmt(String f, Object... a) { return String.format(Locale.ROOT, f, a); }

    static String summary(double[] db) {
        int hi = 0;
        int lo = 0;
        for (int k = 1; k < db.length; k++) {
            hi = db[k] > db[hi] ? k : hi;
            lo = db[k] < db[lo] ? k : lo;
        }
        int kHz = nearest(1000);
        return fmt("curve of %d points, %d-%d Hz: max %+.1f dB at %.0f Hz, min %+.1f dB at %.0f Hz,"
                + " %+.1f dB at %.0f Hz (the point nearest 1 kHz)", points, MIN_HZ, MAX_HZ, db[hi], hzOf(hi), db[lo],
                hzOf(lo), db[kHz], hzOf(kHz));
    }

    static int nearest(double hz) {
        int best = 0;
        for (int k = 1; k < points; k++) {
            best = Math.abs(Math.log(hzOf(k) / hz)) < Math.abs(Math.log(hzOf(best) / hz)) ? k : best;
        }
        return best;
    }

    static BufferedImage drawPng(double[] db) {
        BufferedImage image = new BufferedImage(WIDTH, HEIGHT, BufferedImage.TYPE_INT_RGB);
        Graphics2D g = image.createGraphics();
        g.setRenderingHint(RenderingHints.KEY_ANTIALIASING, RenderingHints.VALUE_ANTIALIAS_ON);
        g.setRenderingHint(RenderingHints.KEY_TEXT_ANTIALIASING, RenderingHints.VALUE_TEXT_ANTIALIAS_ON);
        g.setColor(new Color(0x1c2230));
        g.fillRect(0, 0, WIDTH, HEIGHT);
        g.setFont(new Font(Font.SANS_SERIF, Font.PLAIN, 12));
        FontMetrics fm = g.getFontMetrics();

        for (int decade = 10; decade < MAX_HZ; decade *= 10) {
            for (int m = 1; m < 10; m++) {
                double hz = (double) decade * m;
                if (hz > MIN_HZ && hz < MAX_HZ) {
                    g.setColor(new Color(0x2a3244));
                    g.drawLine((int) px(hz), TOP, (int) px(hz), HEIGHT - BOTTOM);
                }
            }
        }
        for (double hz : HZ_LABELS) {
            int x = (int) Math.round(px(hz));
            g.setColor(new Color(0x3c4760));
            g.drawLine(x, TOP, x, HEIGHT - BOTTOM);
            g.setColor(new Color(0xb8c2d8));
            String s = hzLabel(hz);
            g.drawString(s, x - fm.stringWidth(s) / 2, HEIGHT - BOTTOM + 18);
        }
        for (double d : dbLines()) {
            int y = (int) Math.round(py(d));
            g.setColor(d == 0 ? new Color(0x6a7894) : new Color(0x3c4760));
            g.drawLine(LEFT, y, WIDTH - RIGHT, y);
            g.setColor(new Color(0xb8c2d8));
            String s = dbLabel(d);
            g.drawString(s, LEFT - 8 - fm.stringWidth(s), y + fm.getAscent() / 2 - 1);
        }
        g.setColor(new Color(0xb8c2d8));
        g.drawString("Hz", WIDTH - RIGHT - fm.stringWidth("Hz"), HEIGHT - 10);
        g.drawString("dB", 12, TOP - 14);
        g.drawString(title(), LEFT, TOP - 14);

        Path2D.Double line = new Path2D.Double();
        for (int k = 0; k < db.length; k++) {
            if (k == 0) {
                line.moveTo(px(hzOf(k)), py(db[k]));
            } else {
                line.lineTo(px(hzOf(k)), py(db[k]));
            }
        }
        g.setClip(LEFT, TOP, WIDTH - LEFT - RIGHT, HEIGHT - TOP - BOTTOM);
        g.setColor(new Color(0x4fc3f7));
        g.setStroke(new BasicStroke(2.5f, BasicStroke.CAP_ROUND, BasicStroke.JOIN_ROUND));
        g.draw(line);
        g.dispose();
        return image;
    }

    static String drawSvg(double[] db) {
        StringBuilder s = new StringBuilder();
        s.append(fmt("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\""
                + " font-family=\"sans-serif\" font-size=\"12\">%n", WIDTH, HEIGHT, WIDTH, HEIGHT));
        s.append(fmt("<clipPath id=\"plot\"><rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\"/></clipPath>%n", LEFT,
                TOP, WIDTH - LEFT - RIGHT, HEIGHT - TOP - BOTTOM));
        s.append(fmt("<rect width=\"%d\" height=\"%d\" fill=\"#1c2230\"/>%n", WIDTH, HEIGHT));
        for (double hz : HZ_LABELS) {
            double x = px(hz);
            s.append(fmt("<line x1=\"%.1f\" y1=\"%d\" x2=\"%.1f\" y2=\"%d\" stroke=\"#3c4760\"/>%n", x, TOP, x,
                    HEIGHT - BOTTOM));
            s.append(fmt("<text x=\"%.1f\" y=\"%d\" fill=\"#b8c2d8\" text-anchor=\"middle\">%s</text>%n", x,
                    HEIGHT - BOTTOM + 18, hzLabel(hz)));
        }
        for (double d : dbLines()) {
            double y = py(d);
            s.append(fmt("<line x1=\"%d\" y1=\"%.1f\" x2=\"%d\" y2=\"%.1f\" stroke=\"%s\"/>%n", LEFT, y,
                    WIDTH - RIGHT, y, d == 0 ? "#6a7894" : "#3c4760"));
            s.append(fmt("<text x=\"%d\" y=\"%.1f\" fill=\"#b8c2d8\" text-anchor=\"end\">%s</text>%n", LEFT - 8,
                    y + 4, dbLabel(d)));
        }
        s.append(fmt("<text x=\"%d\" y=\"%d\" fill=\"#b8c2d8\" text-anchor=\"end\">Hz</text>%n", WIDTH - RIGHT,
                HEIGHT - 10));
        s.append(fmt("<text x=\"12\" y=\"%d\" fill=\"#b8c2d8\">dB</text>%n", TOP - 14));
        s.append(fmt("<text x=\"%d\" y=\"%d\" fill=\"#b8c2d8\">%s</text>%n", LEFT, TOP - 14, title()));
        s.append("<polyline clip-path=\"url(#plot)\" fill=\"none\" stroke=\"#4fc3f7\" stroke-width=\"2.5\""
                + " stroke-linejoin=\"round\" points=\"");
        for (int k = 0; k < db.length; k++) {
            s.append(fmt(k == 0 ? "%.2f,%.2f" : " %.2f,%.2f", px(hzOf(k)), py(db[k])));
        }
        s.append("\"/>\n</svg>\n");
        return s.toString();
    }
}
