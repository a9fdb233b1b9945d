package android.graphics;

/** Stand-in of the Android class, for compiling the README's view only. */
public class Paint {
    public static final int ANTI_ALIAS_FLAG = 1;

    public enum Style { FILL, STROKE, FILL_AND_STROKE }

    public Paint(int flags) {}

    public void setStyle(Style style) {}

    public void setStrokeWidth(float width) {}
}
