package android.graphics;

/** Stand-in of the Android class, for compiling the README's view only. */
public class Canvas {
    public void drawPath(Path path, Paint paint) {}
}
