package android.os;

/** Stand-in of the Android class (see standin/README.md). */
public class Build { // API 1
    /** The running system's version. */
    public static class VERSION { // API 1
        // Final in the SDK, a value the system gives at run time (so never
        // compiled into an app); settable here, for the checks.
        public static int SDK_INT = 16; // API 4
    }

    /** The API levels by name. */
    public static class VERSION_CODES { // API 4
        public static final int JELLY_BEAN_MR1 = 17; // API 17
    }
}
