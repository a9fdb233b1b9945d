package android.graphics;

/** Stand-in of the Android class, for compiling the README's view only. */
public class Path {
    public void rewind() {}

    public void moveTo(float x, float y) {}

    public void lineTo(float x, float y) {}
}
