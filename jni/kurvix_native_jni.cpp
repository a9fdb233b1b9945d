// The native methods of com.quorin.zelvaro2.KurvixNative: the graphs of
// KurvixGraph instances, each in a direct ByteBuffer the instance owns. Each
// method finds the graph in its buffer, converts its arguments and forwards to
// one function of the C interface; null graphs and bad arguments are the C
// interface's to refuse.
//
// No lock here: the Java class serialises the calls on each instance, and
// different instances share nothing.
#include <jni.h>

#include <cstddef>
#include <cstdint>

#include "direct_buffer.h"
#include "kurvix_graph.h"

using kurvix_jni::AlignedStart;
using kurvix_jni::GraphIn;

namespace {

// The bytes of a graph's buffer, its slack counted.
size_t BufferBytes(int32_t capacity) {
    return kurvix_jni::BufferBytes(kurvix_graph_size(capacity), kurvix_graph_alignment());
}

} // namespace

extern "C" {

JNIEXPORT jint JNICALL Java_com_quorin_zelvaro2_KurvixNative_bufferBytes(JNIEnv *, jclass, jint capacity) {
    const size_t bytes = BufferBytes(capacity);
    return bytes <= INT32_MAX ? static_cast<jint>(bytes) : 0;
}

JNIEXPORT jboolean JNICALL Java_com_quorin_zelvaro2_KurvixNative_create(JNIEnv *env, jclass, jobject buffer,
                                                                        jint capacity, jint sampleRate) {
    size_t bytes = 0;
    void *memory = AlignedStart(env, buffer, kurvix_graph_alignment(), &bytes);
    return memory != nullptr && kurvix_graph_create(memory, bytes, capacity, sampleRate) != nullptr ? JNI_TRUE
                                                                                                    : JNI_FALSE;
}

JNIEXPORT jint JNICALL Java_com_quorin_zelvaro2_KurvixNative_init(JNIEnv *env, jclass, jobject graph, jfloat minDb,
                                                                  jfloat maxDb, jint minHz, jint maxHz, jint points,
                                                                  jfloat span) {
    return kurvix_graph_init(GraphIn(env, graph), minDb, maxDb, minHz, maxHz, points, span);
}

JNIEXPORT jint JNICALL Java_com_quorin_zelvaro2_KurvixNative_setGain(JNIEnv *env, jclass, jobject graph, jint band,
                                                                     jdouble db) {
    return kurvix_graph_set_gain(GraphIn(env, graph), band, db);
}

JNIEXPORT jint JNICALL Java_com_quorin_zelvaro2_KurvixNative_setFrequency(JNIEnv *env, jclass, jobject graph, jint band,
                                                                          jdouble hz) {
    return kurvix_graph_set_freq(GraphIn(env, graph), band, hz);
}

JNIEXPORT jint JNICALL Java_com_quorin_zelvaro2_KurvixNative_setQ(JNIEnv *env, jclass, jobject graph, jint band,
                                                                  jdouble q) {
    return kurvix_graph_set_q(GraphIn(env, graph), band, q);
}

JNIEXPORT jint JNICALL Java_com_quorin_zelvaro2_KurvixNative_setState(JNIEnv *env, jclass, jobject graph, jint band,
                                                                      jlong state) {
    return kurvix_graph_set_state(GraphIn(env, graph), band, state);
}

JNIEXPORT jint JNICALL Java_com_quorin_zelvaro2_KurvixNative_setType(JNIEnv *env, jclass, jobject graph, jint band,
                                                                     jlong type) {
    return kurvix_graph_set_type(GraphIn(env, graph), band, type);
}

JNIEXPORT jint JNICALL Java_com_quorin_zelvaro2_KurvixNative_y(JNIEnv *env, jclass, jobject graph, jint point) {
    return kurvix_graph_y(GraphIn(env, graph), point);
}

JNIEXPORT jint JNICALL Java_com_quorin_zelvaro2_KurvixNative_ys(JNIEnv *env, jclass, jobject graph, jshortArray ys) {
    // A null array, or one the JVM cannot hand out, is left alone; otherwise
    // the graph writes at most the array's length.
    if (ys == nullptr) {
        return 0;
    }
    const int32_t capacity = env->GetArrayLength(ys);
    jshort *elements = env->GetShortArrayElements(ys, nullptr);
    if (elements == nullptr) {
        return 0;
    }
    const int32_t count = kurvix_graph_ys(GraphIn(env, graph), elements, capacity);
    env->ReleaseShortArrayElements(ys, elements, 0);
    return count;
}

JNIEXPORT jint JNICALL Java_com_quorin_zelvaro2_KurvixNative_section(JNIEnv *env, jclass, jobject graph, jint slot,
                                                                     jdoubleArray coefficients, jintArray shift) {
    // Both arrays are written only in full: five coefficients and one shift.
    if (coefficients == nullptr || shift == nullptr || env->GetArrayLength(coefficients) < 5 ||
        env->GetArrayLength(shift) < 1) {
        return -1;
    }
    double values[5];
    int32_t numeratorShift = 0;
    const int32_t result = kurvix_graph_section(GraphIn(env, graph), slot, values, &numeratorShift);
    if (result == 0) {
        const jint shiftValue = numeratorShift;
        env->SetDoubleArrayRegion(coefficients, 0, 5, values);
        env->SetIntArrayRegion(shift, 0, 1, &shiftValue);
    }
    return result;
}

} // extern "C"
