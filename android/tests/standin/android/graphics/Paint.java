package android.graphics;

/** Stand-in of the Android class (see standin/README.md); it keeps its settings. */
public class Paint { // API 1
    public static final int ANTI_ALIAS_FLAG = 1; // API 1

    /** How a shape is painted. */
    public enum Style { FILL, STROKE, FILL_AND_STROKE } // API 1

    public final int flags; // checks only
    public Style style = Style.FILL; // checks only
    public float strokeWidth; // checks only
    public int color = 0xff000000; // checks only

    public Paint(int flags) { this.flags = flags; } // API 1

    public void setStyle(Style style) { this.style = style; } // API 1

    public void setStrokeWidth(float width) { strokeWidth = width; } // API 1

    public void setColor(int color) { this.color = color; } // API 1
}
