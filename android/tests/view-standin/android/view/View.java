package android.view;

import android.content.Context;
import android.content.res.Resources;
import android.graphics.Canvas;

/** Stand-in of the Android class, for compiling the README's view only. */
public class View {
    public View(Context context) {}

    public final int getWidth() { return 0; }

    public final int getHeight() { return 0; }

    public Resources getResources() { return new Resources(); }

    public void invalidate() {}

    protected void onDraw(Canvas canvas) {}
}
