// The native methods of com.quorin.zelvaro2.ZelvaroKurvix. Each one converts
// its Java arguments, forwards to one engine operation and converts the
// result back; the engine owns all state and all arithmetic.
//
// The app may call them from any thread. Each holds the one graph lock for
// its whole call, so every call is atomic to the others; the engine itself
// takes no lock.
//
// The methods are found by the JVM through their exported names: there is no
// load hook and nothing is registered.
#include <jni.h>

#include <android/log.h>
#include <pthread.h>

#include <cstdint>

#include "engine.h"
#include "float_convert.h"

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

// The methods draw the engine's default graph, and a setter rewrites a band,
// its curves and every point. A pthread mutex with its static initialiser is
// ready before the library's first call, with no constructor to run, no
// destructor at unload, no allocation and no path that throws.
pthread_mutex_t gGraphLock = PTHREAD_MUTEX_INITIALIZER;

// Holds the graph lock from its construction to the end of the scope.
struct GraphLockHold {
    GraphLockHold() { pthread_mutex_lock(&gGraphLock); }
    ~GraphLockHold() { pthread_mutex_unlock(&gGraphLock); }
    GraphLockHold(const GraphLockHold &) = delete;
    GraphLockHold &operator=(const GraphLockHold &) = delete;
};

// Every rejected initialisation logs the grid it was given, and, when the
// axes were the reason, the axis value that cannot be drawn.
void LogRejectedInit(jfloat minDb, jfloat maxDb, jint minHz, jint maxHz, jint max_graph_x, jfloat max_graph_y) {
    __android_log_print(ANDROID_LOG_INFO, kLogTag, "%s:%d, ", KURVIX_JNI_SOURCE_PATH, kRejectLogLine);
    __android_log_print(ANDROID_LOG_INFO, kLogTag,
                        "parameters out of range. max_graph_x = %d out of 1000, max_graph_y = %f out of 32768.0",
                        max_graph_x, static_cast<double>(max_graph_y));
    switch (kurvix::CheckAxes(minDb, maxDb, minHz, maxHz)) {
    case kurvix::kAxesDrawable:
        break;
    case kurvix::kMinDbNotFinite:
        __android_log_print(ANDROID_LOG_INFO, kLogTag, "axis out of range. minDb = %f, the dB limits must be finite",
                            static_cast<double>(minDb));
        break;
    case kurvix::kMaxDbNotFinite:
        __android_log_print(ANDROID_LOG_INFO, kLogTag, "axis out of range. maxDb = %f, the dB limits must be finite",
                            static_cast<double>(maxDb));
        break;
    case kurvix::kDbLimitsEqual:
        __android_log_print(ANDROID_LOG_INFO, kLogTag,
                            "axis out of range. minDb = maxDb = %f, the dB limits must differ",
                            static_cast<double>(minDb));
        break;
    case kurvix::kMinHzNotPositive:
        __android_log_print(ANDROID_LOG_INFO, kLogTag, "axis out of range. minHz = %d, the Hz limits must be above 0",
                            minHz);
        break;
    case kurvix::kMaxHzNotPositive:
        __android_log_print(ANDROID_LOG_INFO, kLogTag, "axis out of range. maxHz = %d, the Hz limits must be above 0",
                            maxHz);
        break;
    case kurvix::kHzLimitsEqual:
        __android_log_print(ANDROID_LOG_INFO, kLogTag,
                            "axis out of range. minHz = maxHz = %d, the Hz limits must differ", minHz);
        break;
    }
}

} // namespace

extern "C" {

JNIEXPORT jint JNICALL Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphInit(JNIEnv *, jclass, jfloat minDb, jfloat maxDb,
                                                                        jint minHz, jint maxHz) {
    const GraphLockHold hold;
    const int32_t result = kurvix::InitEngine(kurvix::DefaultGraph(), minDb, maxDb, minHz, maxHz,
                                              kurvix::kDefaultGridPoints, kurvix::kDefaultGridSpan);
    if (result != 0) { // only axes that cannot be drawn: the grid is always accepted
        LogRejectedInit(minDb, maxDb, minHz, maxHz, kurvix::kDefaultGridPoints, kurvix::kDefaultGridSpan);
    }
    return result;
}

JNIEXPORT jint JNICALL Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphInitEx(JNIEnv *, jclass, jfloat minDb, jfloat maxDb,
                                                                          jint minHz, jint maxHz, jint max_graph_x,
                                                                          jfloat max_graph_y) {
    const GraphLockHold hold; // held while logging too: one rejection's two entries stay together
    const int32_t result =
        kurvix::InitEngine(kurvix::DefaultGraph(), minDb, maxDb, minHz, maxHz, max_graph_x, max_graph_y);
    if (result != 0) {
        LogRejectedInit(minDb, maxDb, minHz, maxHz, max_graph_x, max_graph_y);
    }
    return result;
}

JNIEXPORT void JNICALL Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphSetEQGain(JNIEnv *, jclass, jint band,
                                                                             jdouble gain) {
    const GraphLockHold hold;
    kurvix::SetBandGain(kurvix::DefaultGraph(), band, gain);
}

JNIEXPORT void JNICALL Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphSetEQFreq(JNIEnv *, jclass, jint band,
                                                                             jdouble frequency) {
    const GraphLockHold hold;
    kurvix::SetBandFrequency(kurvix::DefaultGraph(), band, frequency);
}

JNIEXPORT void JNICALL Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphSetEQQ(JNIEnv *, jclass, jint band, jdouble q) {
    const GraphLockHold hold;
    kurvix::SetBandQ(kurvix::DefaultGraph(), band, q);
}

JNIEXPORT void JNICALL Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphSetEQState(JNIEnv *, jclass, jint band,
                                                                              jlong state) {
    const GraphLockHold hold;
    kurvix::SetBandState(kurvix::DefaultGraph(), band, LowWord(state));
}

JNIEXPORT jint JNICALL Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphGetEQState(JNIEnv *, jclass, jint band) {
    const GraphLockHold hold;
    return kurvix::GetBandState(kurvix::DefaultGraph(), band);
}

JNIEXPORT void JNICALL Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphSetEQType(JNIEnv *, jclass, jint band, jlong type) {
    const GraphLockHold hold;
    kurvix::SetBandType(kurvix::DefaultGraph(), band, LowWord(type));
}

JNIEXPORT jint JNICALL Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphGetEQY(JNIEnv *, jclass, jint index) {
    const GraphLockHold hold;
    return static_cast<jint>(kurvix::GetPointY(kurvix::DefaultGraph(), index));
}

JNIEXPORT void JNICALL Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphGetEQYArray(JNIEnv *env, jclass, jshortArray ys) {
    const GraphLockHold hold;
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
    kurvix::CopyPointYs(kurvix::DefaultGraph(), elements, capacity);
    env->ReleaseShortArrayElements(ys, elements, 0);
}

} // extern "C"
