package android.os;

/** Stand-in of the Android class (see standin/README.md). */
public final class Bundle {} // API 1
