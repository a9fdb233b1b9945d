package android.content.res;

import android.util.DisplayMetrics;

/** Stand-in of the Android class (see standin/README.md). */
public class Resources { // API 1
    public DisplayMetrics getDisplayMetrics() { return new DisplayMetrics(); } // API 1
}
