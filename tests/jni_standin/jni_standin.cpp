// The stand-in environment's function table.
#include "jni_standin.h"

namespace kurvix_jni_standin {

namespace {

// Lets a ShortArray travel through JNI as an array handle: AsJava casts its address one way and
// this casts it back, so a handle must come from a ShortArray.
ShortArray &Array(jarray array) { return *reinterpret_cast<ShortArray *>(array); }

jsize JNICALL GetArrayLength(JNIEnv *, jarray array) { return Array(array).length; }

jshort *JNICALL GetShortArrayElements(JNIEnv *, jshortArray array, jboolean *isCopy) {
    ShortArray &a = Array(array);
    if (isCopy != nullptr) {
        *isCopy = JNI_FALSE;
    }
    if (a.refuseElements) {
        return nullptr;
    }
    ++a.elementsTaken;
    return a.data;
}

// Elements are handed out as the record's own storage, not a copy, so there is nothing to write
// back in whatever mode.
void JNICALL ReleaseShortArrayElements(JNIEnv *, jshortArray array, jshort *, jint mode) {
    ShortArray &a = Array(array);
    ++a.releases;
    a.lastReleaseMode = mode;
}

JNINativeInterface_ MakeTable() {
    JNINativeInterface_ table = {};
    table.GetArrayLength = GetArrayLength;
    table.GetShortArrayElements = GetShortArrayElements;
    table.ReleaseShortArrayElements = ReleaseShortArrayElements;
    return table;
}

const JNINativeInterface_ kTable = MakeTable();
JNIEnv gEnv = {&kTable};

} // namespace

JNIEnv *Env() { return &gEnv; }

} // namespace kurvix_jni_standin
