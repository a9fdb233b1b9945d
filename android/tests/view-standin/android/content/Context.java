package android.content;

/** Stand-in of the Android class, for compiling the README's view only. */
public class Context {}
