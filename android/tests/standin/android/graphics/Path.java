package android.graphics;

import java.util.ArrayList;
import java.util.List;

/** Stand-in of the Android class (see standin/README.md); it keeps its points. */
public class Path { // API 1
    private final List<float[]> points = new ArrayList<>();

    public void rewind() { points.clear(); } // API 1

    public void moveTo(float x, float y) { // API 1
        points.clear();
        points.add(new float[] {x, y});
    }

    public void lineTo(float x, float y) { points.add(new float[] {x, y}); } // API 1

    public List<float[]> checksPoints() { return new ArrayList<>(points); } // checks only: x, y of each
}
