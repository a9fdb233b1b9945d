package android.os;

/** Stand-in of the Android class (see standin/README.md). */
public class Process { // API 1
    public static final int THREAD_PRIORITY_AUDIO = -16; // API 1

    public static final void setThreadPriority(int priority) {} // API 1
}
