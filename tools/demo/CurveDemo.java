import com.quorin.zelvaro2.ZelvaroKurvix;
import java.awt.BasicStroke;
import java.awt.Color;
import java.awt.Font;
import java.awt.FontMetrics;
import java.awt.Graphics2D;
import java.awt.RenderingHints;
import java.awt.geom.Path2D;
import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Locale;
import javax.imageio.ImageIO;

/**
 * Draws an equaliser curve the way the app does: set up the graph, set a few
 * bands, read the y coordinates back and plot them, here into a PNG and an
 * SVG with labelled dB and Hz grid lines.
 *
 * <p>Arguments, all optional, as key=value: shelf=HZ:DB (low shelf, band 0),
 * hp=HZ (high-pass, band 1), bell1=HZ:DB:Q (band 5), bell2=HZ:DB:Q (band 7),
 * range=MINDB:MAXDB, points=N, out=DIR.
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
    static double bell1Hz = 350, bell1Db = -4, bell1Q = 1.4;
    static double bell2Hz = 3000, bell2Db = 5, bell2Q = 2;
    static float minDb = -18, maxDb = 18;
    static int points = 500;
    static Path out = Path.of("out");

    private CurveDemo() {}

    public static void main(String[] args) throws IOException {
        for (String arg : args) {
            parse(arg);
        }
        if (ZelvaroKurvix.GraphInitEx(minDb, maxDb, MIN_HZ, MAX_HZ, points, SPAN) != 0) {
            System.err.println("the graph was rejected: points must be 1 to 1000");
            System.exit(1);
        }
        setBand(0, ZelvaroKurvix.TYPE_LOW_SHELF, shelfHz, shelfDb, Math.sqrt(0.5)); // the gentlest shelf
        setBand(1, ZelvaroKurvix.TYPE_HIGH_PASS, hpHz, 0, 0.7071);
        setBand(5, ZelvaroKurvix.TYPE_BELL, bell1Hz, bell1Db, bell1Q);
        setBand(7, ZelvaroKurvix.TYPE_BELL, bell2Hz, bell2Db, bell2Q);

        short[] ys = new short[points];
        ZelvaroKurvix.GraphGetEQYArray(ys);
        double[] db = new double[points];
        for (int k = 0; k < points; k++) {
            db[k] = dbOf(ys[k]);
        }

        Files.createDirectories(out);
        Path png = out.resolve("curve.png");
        Path svg = out.resolve("curve.svg");
        ImageIO.write(drawPng(db), "png", png.toFile());
        Files.writeString(svg, drawSvg(db), StandardCharsets.UTF_8);
        System.out.println(summary(db) + "; wrote " + png + " and " + svg);
    }

    static void parse(String arg) {
        String[] kv = arg.split("=", 2);
        if (kv.length != 2) {
            usage(arg);
        }
        String[] v = kv[1].split(":");
        try {
            switch (kv[0]) {
            case "shelf" -> { shelfHz = num(v, 0); shelfDb = num(v, 1); }
            case "hp" -> hpHz = num(v, 0);
            case "bell1" -> { bell1Hz = num(v, 0); bell1Db = num(v, 1); bell1Q = num(v, 2); }
            case "bell2" -> { bell2Hz = num(v, 0); bell2Db = num(v, 1); bell2Q = num(v, 2); }
            case "range" -> { minDb = (float) num(v, 0); maxDb = (float) num(v, 1); }
            case "points" -> points = Integer.parseInt(kv[1]);
            case "out" -> out = Path.of(kv[1]);
            default -> usage(arg);
            }
        } catch (NumberFormatException | ArrayIndexOutOfBoundsException e) {
            usage(arg);
        }
        if (!(maxDb > minDb)) {
            usage(arg);
        }
    }

    static double num(String[] v, int i) { return Double.parseDouble(v[i]); }

    static void usage(String arg) {
        System.err.println("bad argument: " + arg);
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

    // A y coordinate back in dB: the y axis runs linearly from minDb at 0 to
    // maxDb at the span.
    static double dbOf(short y) { return minDb + y * ((double) maxDb - minDb) / SPAN; }

    // The frequency of point k: the x axis is logarithmic from MIN_HZ at 0 to
    // MAX_HZ at the span, and the points are spread evenly over it.
    static double hzOf(int k) {
        double fraction = points == 1 ? 0.0 : (double) k / (points - 1);
        return MIN_HZ * Math.pow((double) MAX_HZ / MIN_HZ, fraction);
    }

    static double px(double hz) {
        return LEFT + Math.log(hz / MIN_HZ) / Math.log((double) MAX_HZ / MIN_HZ) * (WIDTH - LEFT - RIGHT);
    }

    static double py(double db) { return TOP + (maxDb - db) / ((double) maxDb - minDb) * (HEIGHT - TOP - BOTTOM); }

    static double dbStep() {
        double range = (double) maxDb - minDb;
        return range > 48 ? 12 : range > 24 ? 6 : range > 12 ? 3 : 1;
    }

    static String hzLabel(double hz) { return hz >= 1000 ? fmt("%sk", trim(hz / 1000)) : trim(hz); }

    static String trim(double v) { return v == Math.rint(v) ? fmt("%.0f", v) : fmt("%s", v); }

    static String dbLabel(double db) { return fmt("%+.0f", db).replace("+0", "0"); }

    static String title() {
        return fmt("low shelf %s Hz %+.1f dB, high-pass %s Hz, bells %s Hz %+.1f dB Q %.1f and %s Hz %+.1f dB Q %.1f",
                hzLabel(shelfHz), shelfDb, hzLabel(hpHz), hzLabel(bell1Hz), bell1Db, bell1Q, hzLabel(bell2Hz),
                bell2Db, bell2Q);
    }

    static String fmt(String f, Object... a) { return String.format(Locale.ROOT, f, a); }

    static String summary(double[] db) {
        int hi = 0;
        int lo = 0;
        for (int k = 1; k < db.length; k++) {
            hi = db[k] > db[hi] ? k : hi;
            lo = db[k] < db[lo] ? k : lo;
        }
        return fmt("curve of %d points, %d-%d Hz: max %+.1f dB at %.0f Hz, min %+.1f dB at %.0f Hz, %+.1f dB at 1 kHz",
                points, MIN_HZ, MAX_HZ, db[hi], hzOf(hi), db[lo], hzOf(lo), db[nearest(1000)]);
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
        double step = dbStep();
        for (double d = Math.ceil(minDb / step) * step; d <= maxDb + 1e-9; d += step) {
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
        double step = dbStep();
        for (double d = Math.ceil(minDb / step) * step; d <= maxDb + 1e-9; d += step) {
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
