package com.example.kurvixcurve;

import android.content.Context;
import android.graphics.Canvas;
import android.graphics.Paint;
import android.graphics.Path;
import android.view.MotionEvent;
import android.view.View;
import com.quorin.zelvaro2.KurvixEqualizer;
import com.quorin.zelvaro2.KurvixGraph;

/**
 * A graph's curve with a handle on every band that is on: a finger drags a
 * handle to move its band's frequency (across) and gain (up and down), and
 * the equaliser takes the new curve at once.
 */
final class CurveView extends View {
    private static final int BACKGROUND = 0xff101820;
    private static final int CURVE = 0xff40a0ff;
    private static final int HANDLE = 0xffffb020;
    private static final float HANDLE_RADIUS_DP = 8f;
    private static final float TOUCH_RADIUS_DP = 32f; // a fingertip's reach

    private final KurvixGraph graph;
    private final KurvixEqualizer equalizer;
    private final float density;
    private final Paint curvePaint = new Paint(Paint.ANTI_ALIAS_FLAG);
    private final Paint handlePaint = new Paint(Paint.ANTI_ALIAS_FLAG);
    private final Path path = new Path();
    private int dragged = -1; // the band under the finger, or -1

    CurveView(Context context, KurvixGraph graph, KurvixEqualizer equalizer) {
        super(context);
        this.graph = graph;
        this.equalizer = equalizer;
        density = getResources().getDisplayMetrics().density;
        curvePaint.setStyle(Paint.Style.STROKE);
        curvePaint.setStrokeWidth(2 * density);
        curvePaint.setColor(CURVE);
        handlePaint.setColor(HANDLE);
    }

    @Override
    protected void onDraw(Canvas canvas) {
        canvas.drawColor(BACKGROUND);
        short[] ys = graph.ys();
        path.rewind();
        for (int k = 0; k < ys.length; k++) {
            float x = graph.pointX(k) * getWidth() / graph.span();
            float y = yOfLevel(graph.levelOf(ys[k]));
            if (k == 0) {
                path.moveTo(x, y);
            } else {
                path.lineTo(x, y);
            }
        }
        canvas.drawPath(path, curvePaint);
        for (int band = 0; band < KurvixGraph.BANDS; band++) {
            if (graph.isOn(band)) {
                canvas.drawCircle(handleX(band), handleY(band), HANDLE_RADIUS_DP * density, handlePaint);
            }
        }
    }

    @Override
    public boolean onTouchEvent(MotionEvent event) {
        if (getWidth() == 0 || getHeight() == 0) {
            return false; // not laid out yet: no axes to map a touch through
        }
        switch (event.getActionMasked()) {
        case MotionEvent.ACTION_DOWN:
            dragged = bandNear(event.getX(), event.getY());
            return dragged >= 0; // false: the rest of the gesture goes elsewhere
        case MotionEvent.ACTION_MOVE:
            if (dragged >= 0) {
                moveBand(dragged, event.getX(), event.getY());
            }
            return dragged >= 0;
        case MotionEvent.ACTION_UP:
        case MotionEvent.ACTION_CANCEL:
            dragged = -1;
            return true;
        default:
            return false;
        }
    }

    // The band that is on whose handle is nearest, within a fingertip, or -1.
    private int bandNear(float x, float y) {
        int nearest = -1;
        float reach = TOUCH_RADIUS_DP * density;
        float best = reach * reach;
        for (int band = 0; band < KurvixGraph.BANDS; band++) {
            float dx = handleX(band) - x;
            float dy = handleY(band) - y;
            if (graph.isOn(band) && dx * dx + dy * dy <= best) {
                best = dx * dx + dy * dy;
                nearest = band;
            }
        }
        return nearest;
    }

    // The band to the frequency and gain under the finger, kept on the axes
    // (and below the graph's highest frequency), then heard and redrawn.
    private void moveBand(int band, float x, float y) {
        double highest = Math.min(graph.maxHz(), graph.maxFrequencyHz());
        graph.setFrequency(band, Math.max(graph.minHz(), Math.min(highest, frequencyOfX(x))));
        graph.setGain(band, Math.max(graph.minDb(), Math.min(graph.maxDb(), levelOfY(y))));
        equalizer.update(graph); // the audio thread moves to the new curve over the next 10 ms
        invalidate();
    }

    private float handleX(int band) { return xOfFrequency(graph.frequency(band)); }

    private float handleY(int band) { return yOfLevel(graph.gain(band)); }

    // The axes, each map beside its inverse: x runs logarithmically from
    // minHz at the left edge to maxHz at the right, y linearly from maxDb at
    // the top to minDb at the bottom (a graph's y grows upwards, a Canvas's
    // downwards).
    private float xOfFrequency(double hz) {
        return (float) (getWidth() * Math.log(hz / graph.minHz()) / Math.log((double) graph.maxHz() / graph.minHz()));
    }

    private double frequencyOfX(float x) {
        return graph.minHz() * Math.pow((double) graph.maxHz() / graph.minHz(), x / getWidth());
    }

    private float yOfLevel(double db) {
        return (float) (getHeight() * (graph.maxDb() - db) / ((double) graph.maxDb() - graph.minDb()));
    }

    private double levelOfY(float y) {
        return graph.maxDb() - y * ((double) graph.maxDb() - graph.minDb()) / getHeight();
    }
}
