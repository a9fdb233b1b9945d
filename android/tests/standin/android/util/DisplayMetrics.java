package android.util;

/** Stand-in of the Android class (see standin/README.md): a phone's density, 2.75 pixels a dp. */
public class DisplayMetrics { // API 1
    public float density = 2.75f; // API 1
}
