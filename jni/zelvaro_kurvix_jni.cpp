// The native methods of com.quorin.zelvaro2.ZelvaroKurvix. Each one converts
// its Java arguments, forwards to one engine operation and converts the
// result back; the engine owns all state and all arithmetic.
//
// The methods are found by the JVM through their exported names: there is no
// load hook and nothing is registered.
#include <jni.h>

#include <android/log.h>

#include <cstdint>

#include "engine.h"

// Project-relative path of this file, set by the build so that the log text
// does not depend on where the tree was checked out.
#ifndef KURVIX_JNI_SOURCE_PATH
#error "KURVIX_JNI_SOURCE_PATH must name this file relative to the project root"
#endif

namespace {

constexpr const char *kLogTag = "libzelvaro";
// The line the rejection entry names. Fixed, so that the log text stays the
// same however this file is edited.
constexpr int kRejectLogLine = 32;

// GraphInit always asks for this grid, which the engine always accepts.
constexpr int32_t kDefaultPoints = 100;
constexpr float kDefaultSpan = 1000.0f;

// The engine takes states and types as 32-bit values: keep the low 32 bits
// of the Java long (through uint32_t, so the narrowing is well defined).
int32_t LowWord(jlong value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

void LogRejectedInit(jint max_graph_x, jfloat max_graph_y) {
    __android_log_print(ANDROID_LOG_INFO, kLogTag, "%s:%d, ", KURVIX_JNI_SOURCE_PATH, kRejectLogLine);
    __android_log_print(ANDROID_LOG_INFO, kLogTag,
                        "parameters out of range. max_graph_x = %d out of 1000, max_graph_y = %f out of 32768.0",
                        max_graph_x, static_cast<double>(max_graph_y));
}

} // namespace

extern "C" {

JNIEXPORT jint JNICALL Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphInit(JNIEnv *, jclass, jfloat minDb, jfloat maxDb,
                                                                        jint minHz, jint maxHz) {
    return kurvix::InitEngine(minDb, maxDb, minHz, maxHz, kDefaultPoints, kDefaultSpan);
}

JNIEXPORT jint JNICALL Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphInitEx(JNIEnv *, jclass, jfloat minDb, jfloat maxDb,
                                                                          jint minHz, jint maxHz, jint max_graph_x,
                                                                          jfloat max_graph_y) {
    const int32_t result = kurvix::InitEngine(minDb, maxDb, minHz, maxHz, max_graph_x, max_graph_y);
    if (result != 0) {
        LogRejectedInit(max_graph_x, max_graph_y);
    }
    return result;
}

JNIEXPORT void JNICALL Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphSetEQGain(JNIEnv *, jclass, jint band,
                                                                             jdouble gain) {
    kurvix::SetBandGain(band, gain);
}

JNIEXPORT void JNICALL Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphSetEQFreq(JNIEnv *, jclass, jint band,
                                                                             jdouble frequency) {
    kurvix::SetBandFrequency(band, frequency);
}

JNIEXPORT void JNICALL Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphSetEQQ(JNIEnv *, jclass, jint band, jdouble q) {
    kurvix::SetBandQ(band, q);
}

JNIEXPORT void JNICALL Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphSetEQState(JNIEnv *, jclass, jint band,
                                                                              jlong state) {
    kurvix::SetBandState(band, LowWord(state));
}

JNIEXPORT jint JNICALL Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphGetEQState(JNIEnv *, jclass, jint band) {
    return kurvix::GetBandState(band);
}

JNIEXPORT void JNICALL Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphSetEQType(JNIEnv *, jclass, jint band, jlong type) {
    kurvix::SetBandType(band, LowWord(type));
}

JNIEXPORT jint JNICALL Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphGetEQY(JNIEnv *, jclass, jint index) {
    return static_cast<jint>(kurvix::GetPointY(index));
}

JNIEXPORT void JNICALL Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphGetEQYArray(JNIEnv *env, jclass, jshortArray ys) {
    // A null array, or one the JVM cannot hand out, is left alone; otherwise
    // the engine writes at most the array's length.
    if (ys == nullptr) {
        return;
    }
    const int32_t capacity = env->GetArrayLength(ys);
    jshort *elements = env->GetShortArrayElements(ys, nullptr);
    if (elements == nullptr) {
        return;
    }
    kurvix::CopyPointYs(elements, capacity);
    env->ReleaseShortArrayElements(ys, elements, 0);
}

} // extern "C"
