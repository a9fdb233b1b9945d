package com.example.kurvixcurve;

import android.graphics.Canvas;
import android.graphics.Paint;
import android.graphics.Path;
import java.util.ArrayList;
import java.util.List;

/** A canvas that keeps what was drawn on it, in order. */
final class RecordingCanvas extends Canvas {
    final List<Integer> colors = new ArrayList<>();
    final List<List<float[]>> paths = new ArrayList<>();
    final List<Paint> pathPaints = new ArrayList<>();
    final List<float[]> circles = new ArrayList<>(); // x, y, radius

    @Override
    public void drawColor(int color) { colors.add(color); }

    @Override
    public void drawPath(Path path, Paint paint) {
        paths.add(path.checksPoints());
        pathPaints.add(paint);
    }

    @Override
    public void drawCircle(float cx, float cy, float radius, Paint paint) { circles.add(new float[] {cx, cy, radius}); }
}
