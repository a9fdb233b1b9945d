package android.content.res;

import android.util.DisplayMetrics;

/** Stand-in of the Android class, for compiling the README's view only. */
public class Resources {
    public DisplayMetrics getDisplayMetrics() { return new DisplayMetrics(); }
}
