package android.graphics;

/** Stand-in of the Android class (see standin/README.md); the checks record its calls in a subclass. */
public class Canvas { // API 1
    public void drawColor(int color) {} // API 1

    public void drawPath(Path path, Paint paint) {} // API 1

    public void drawCircle(float cx, float cy, float radius, Paint paint) {} // API 1
}
