package android.graphics;

/** Stand-in of the Android class (see standin/README.md); it keeps its settings. */
public class Paint { // API 1
    public static final int ANTI_ALIAS_FLAG = 1; // API 1

    /** How a shape is painted. */
    public enum Style { FILL, STROKE, FILL_AND_STROKE } // API 1

    public final int checksFlags; // checks only
    public Style checksStyle = Style.FILL; // checks only
    public float checksStrokeWidth; // checks only
    public int checksColor = 0xff000000; // checks only

    public Paint(int flags) { checksFlags = flags; } // API 1

    public void setStyle(Style style) { checksStyle = style; } // API 1

    public void setStrokeWidth(float width) { checksStrokeWidth = width; } // API 1

    public void setColor(int color) { checksColor = color; } // API 1
}
