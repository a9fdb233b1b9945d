package com.example.kurvixcurve;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import android.content.Context;
import android.graphics.Paint;
import android.view.MotionEvent;
import com.quorin.zelvaro2.KurvixEqualizer;
import com.quorin.zelvaro2.KurvixGraph;
import java.util.Arrays;
import java.util.List;
import org.junit.jupiter.api.Test;

/**
 * The view draws its graph's own points and a handle on each band that is
 * on, and a drag moves a band to the frequency and gain under the finger,
 * which the equaliser then plays.
 */
class CurveViewTest {
    private static final int RATE = 48000;
    private static final int WIDTH = 1080;
    private static final int HEIGHT = 600;
    private static final float DENSITY = 2.75f; // the stand-in's display
    private static final float PIXELS = 1e-3f;  // floats of a few hundred pixels agree to this

    // The axes of CurveActivity.startingCurve, written out: x logarithmic
    // from 20 Hz to 20 kHz, y linear from +18 dB at the top to -18 dB.
    private static float x(double hz) { return (float) (WIDTH * Math.log(hz / 20.0) / Math.log(1000.0)); }

    private static float y(double db) { return (float) (HEIGHT * (18.0 - db) / 36.0); }

    private static double hz(float x) { return 20.0 * Math.pow(1000.0, x / WIDTH); }

    private final KurvixGraph graph = CurveActivity.startingCurve(RATE);
    private final KurvixEqualizer equalizer = new KurvixEqualizer(EqualizerPlayer.CHANNELS, RATE);
    private final CurveView view = new CurveView(new Context(), graph, equalizer);

    CurveViewTest() { view.layout(0, 0, WIDTH, HEIGHT); }

    @Test
    void drawsTheGraphsPointsAndAHandleOnEveryBandThatIsOn() {
        graph.setOn(5, false);
        RecordingCanvas canvas = new RecordingCanvas();
        view.onDraw(canvas);

        assertEquals(1, canvas.colors.size(), "one background");
        assertEquals(1, canvas.paths.size(), "one curve");
        List<float[]> points = canvas.paths.get(0);
        short[] ys = graph.ys();
        assertEquals(graph.pointCount(), points.size());
        for (int k = 0; k < points.size(); k++) {
            double level = -18.0 + ys[k] * 36.0 / 1000.0;
            assertEquals(graph.pointX(k) * WIDTH / 1000f, points.get(k)[0], PIXELS, "x of point " + k);
            assertEquals(y(level), points.get(k)[1], PIXELS, "y of point " + k);
        }
        Paint stroke = canvas.pathPaints.get(0);
        assertEquals(Paint.Style.STROKE, stroke.checksStyle);
        assertEquals(2 * DENSITY, stroke.checksStrokeWidth);

        assertEquals(KurvixGraph.BANDS - 1, canvas.circles.size(), "band 5 is off");
        int circle = 0;
        for (int band = 0; band < KurvixGraph.BANDS; band++) {
            if (band == 5) {
                continue;
            }
            float[] drawn = canvas.circles.get(circle++);
            assertEquals(x(graph.frequency(band)), drawn[0], PIXELS, "x of band " + band);
            assertEquals(y(graph.gain(band)), drawn[1], PIXELS, "y of band " + band);
            assertEquals(8 * DENSITY, drawn[2]);
        }
    }

    // A gesture, and where it leaves one band: {action, x, y} events.
    private static final class Drag {
        final String name;
        final int band;
        final boolean caught; // whether the view takes the gesture
        final float[][] events;
        final double hz;
        final double db;

        Drag(String name, int band, boolean caught, float[][] events, double hz, double db) {
            this.name = name;
            this.band = band;
            this.caught = caught;
            this.events = events;
            this.hz = hz;
            this.db = db;
        }
    }

    private static final int DOWN = MotionEvent.ACTION_DOWN;
    private static final int MOVE = MotionEvent.ACTION_MOVE;
    private static final int UP = MotionEvent.ACTION_UP;
    private static final int CANCEL = MotionEvent.ACTION_CANCEL;

    private static float[] event(int action, float x, float y) { return new float[] {action, x, y}; }

    // Band 2 starts at 128 Hz and +6 dB, band 4 at 512 Hz and 0 dB, band 7 at
    // 4096 Hz and -6 dB; a fingertip reaches 32 dp, 88 pixels.
    private static final Drag[] DRAGS = {
        new Drag("a handle dragged across and up", 2, true,
                 new float[][] {event(DOWN, x(128), y(6)), event(MOVE, 540, 150)}, hz(540), 9.0),
        new Drag("a handle caught 72 pixels away", 7, true,
                 new float[][] {event(DOWN, x(4096) - 40, y(-6) + 60), event(MOVE, 900, 450)}, hz(900), -9.0),
        new Drag("a touch 90 pixels from the nearest handle moves none", 2, false,
                 new float[][] {event(DOWN, x(128), y(6) - 90), event(MOVE, 540, 150)}, 128, 6.0),
        new Drag("a finger beyond the top left keeps to the axes' ends", 4, true,
                 new float[][] {event(DOWN, x(512), y(0)), event(MOVE, -100, -100)}, 20, 18.0),
        new Drag("a finger beyond the bottom right keeps to the axes' ends", 4, true,
                 new float[][] {event(DOWN, x(512), y(0)), event(MOVE, WIDTH + 500, HEIGHT + 500)}, 20000, -18.0),
        new Drag("lifting the finger ends the drag", 4, true,
                 new float[][] {event(DOWN, x(512), y(0)), event(MOVE, 540, 150), event(UP, 540, 150),
                                event(MOVE, 100, 500)}, hz(540), 9.0),
        new Drag("a cancelled gesture ends the drag", 4, true,
                 new float[][] {event(DOWN, x(512), y(0)), event(CANCEL, x(512), y(0)), event(MOVE, 100, 500)},
                 512, 0.0),
    };

    @Test
    void aDragMovesTheBandUnderTheFinger() {
        for (Drag drag : DRAGS) {
            KurvixGraph graph = CurveActivity.startingCurve(RATE);
            CurveView view = new CurveView(new Context(), graph, equalizer);
            view.layout(0, 0, WIDTH, HEIGHT);
            double[] before = settings(graph);
            int invalidations = view.checksInvalidations();
            int moves = 0;
            for (float[] e : drag.events) {
                MotionEvent event = MotionEvent.obtain(0, 0, (int) e[0], e[1], e[2], 0);
                boolean taken = view.onTouchEvent(event);
                event.recycle();
                if ((int) e[0] == DOWN) {
                    assertEquals(drag.caught, taken, drag.name + ": the view takes the gesture");
                }
                moves += (int) e[0] == MOVE && taken ? 1 : 0;
            }
            assertEquals(drag.hz, graph.frequency(drag.band), drag.hz * 1e-12, drag.name + ": frequency");
            assertEquals(drag.db, graph.gain(drag.band), 1e-12, drag.name + ": gain");
            double[] after = settings(graph);
            for (int band = 0; band < KurvixGraph.BANDS; band++) {
                if (band != drag.band) {
                    assertEquals(before[band], after[band], drag.name + ": band " + band + " untouched");
                    assertEquals(before[band + KurvixGraph.BANDS], after[band + KurvixGraph.BANDS],
                                 drag.name + ": band " + band + " untouched");
                }
            }
            assertEquals(invalidations + moves, view.checksInvalidations(), drag.name + ": one redraw a move");
        }
    }

    private static double[] settings(KurvixGraph graph) {
        double[] settings = new double[2 * KurvixGraph.BANDS];
        for (int band = 0; band < KurvixGraph.BANDS; band++) {
            settings[band] = graph.frequency(band);
            settings[band + KurvixGraph.BANDS] = graph.gain(band);
        }
        return settings;
    }

    @Test
    void theEqualiserPlaysTheDraggedCurve() {
        KurvixEqualizer before = new KurvixEqualizer(EqualizerPlayer.CHANNELS, RATE);
        before.update(graph);
        MotionEvent down = MotionEvent.obtain(0, 0, DOWN, x(128), y(6), 0);
        MotionEvent move = MotionEvent.obtain(0, 0, MOVE, 700, 60, 0);
        assertTrue(view.onTouchEvent(down));
        assertTrue(view.onTouchEvent(move));
        KurvixEqualizer after = new KurvixEqualizer(EqualizerPlayer.CHANNELS, RATE);
        after.update(graph);
        // Each ends any change in progress on its newest sections.
        for (KurvixEqualizer eq : Arrays.asList(equalizer, before, after)) {
            eq.reset();
        }
        float[] heard = noise();
        float[] expected = noise();
        float[] control = noise();
        equalizer.process(heard, 0, heard.length / EqualizerPlayer.CHANNELS);
        after.process(expected, 0, expected.length / EqualizerPlayer.CHANNELS);
        before.process(control, 0, control.length / EqualizerPlayer.CHANNELS);
        assertArrayEquals(expected, heard, "the view's equaliser plays the graph as dragged");
        assertFalse(Arrays.equals(control, heard), "and no longer the curve before the drag");
    }

    private static float[] noise() {
        float[] block = new float[4800 * EqualizerPlayer.CHANNELS];
        new NoiseSource(7).fill(block);
        return block;
    }
}
