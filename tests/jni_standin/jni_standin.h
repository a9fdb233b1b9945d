// A small stand-in for the JVM's side of JNI, enough to call the native
// methods from C++: an environment whose array functions work on
// ShortArray records. The real jni.h gives the types and the function
// table; every entry this bridge does not use stays null.
#ifndef KURVIX_JNI_STANDIN_H
#define KURVIX_JNI_STANDIN_H

#include <jni.h>

namespace kurvix_jni_standin {

// A Java short[] as the stand-in hands it out: GetShortArrayElements returns
// `data` (or null when `refuseElements` is set), Release records its mode.
struct ShortArray {
    jsize length;
    jshort *data;
    bool refuseElements;
    int elementsTaken;
    int releases;
    jint lastReleaseMode;
};

// The environment, shared by all threads; it keeps no state of its own.
JNIEnv *Env();

// The array as the native methods receive it.
inline jshortArray AsJava(ShortArray &array) { return reinterpret_cast<jshortArray>(&array); }

} // namespace kurvix_jni_standin

#endif // KURVIX_JNI_STANDIN_H
