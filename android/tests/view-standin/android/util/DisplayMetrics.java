package android.util;

/** Stand-in of the Android class, for compiling the README's view only. */
public class DisplayMetrics {
    public float density = 1.0f;
}
