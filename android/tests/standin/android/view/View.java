package android.view;

import android.content.Context;
import android.content.res.Resources;
import android.graphics.Canvas;

/** Stand-in of the Android class (see standin/README.md); it counts its invalidations. */
public class View { // API 1
    private final Context context;
    private int width;
    private int height;
    private int invalidations;

    public View(Context context) { this.context = context; } // API 1

    public final int getWidth() { return width; } // API 1

    public final int getHeight() { return height; } // API 1

    public Resources getResources() { return context.getResources(); } // API 1

    public void invalidate() { invalidations++; } // API 1

    public final void layout(int l, int t, int r, int b) { // API 1
        int oldWidth = width;
        int oldHeight = height;
        width = r - l;
        height = b - t;
        if (width != oldWidth || height != oldHeight) {
            onSizeChanged(width, height, oldWidth, oldHeight);
        }
    }

    protected void onSizeChanged(int w, int h, int oldw, int oldh) {} // API 1

    protected void onDraw(Canvas canvas) {} // API 1

    public boolean onTouchEvent(MotionEvent event) { return false; } // API 1

    public int checksInvalidations() { return invalidations; } // checks only
}
