package android.view;

/** Stand-in of the Android class (see standin/README.md). */
public final class MotionEvent { // API 1
    public static final int ACTION_DOWN = 0; // API 1
    public static final int ACTION_UP = 1; // API 1
    public static final int ACTION_MOVE = 2; // API 1
    public static final int ACTION_CANCEL = 3; // API 1

    private final int action;
    private final float x;
    private final float y;

    private MotionEvent(int action, float x, float y) {
        this.action = action;
        this.x = x;
        this.y = y;
    }

    public static MotionEvent obtain(long downTime, long eventTime, int action, float x, float y, // API 1
                                     int metaState) {
        return new MotionEvent(action, x, y);
    }

    public final int getActionMasked() { return action; } // API 8

    public final float getX() { return x; } // API 1

    public final float getY() { return y; } // API 1

    public final void recycle() {} // API 1
}
