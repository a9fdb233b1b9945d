// The native methods of com.quorin.zelvaro2.KurvixSpectrumNative: the
// analysers of KurvixSpectrum instances, each in a direct ByteBuffer the
// instance owns. Each method finds the analyser (and the graph) in its buffer
// and forwards to one function of the C interface; null handles are the C
// interface's to refuse, indices and counts the Java class's to check.
//
// No lock here: the pushes hand blocks over without waiting, and the Java
// class keeps each side's calls from overlapping.
#include <jni.h>

#include <cstddef>
#include <cstdint>

#include "direct_buffer.h"
#include "kurvix_graph.h"
#include "kurvix_spectrum.h"

using kurvix_jni::AlignedStart;
using kurvix_jni::DirectFloats;
using kurvix_jni::GraphIn;

namespace {

// kurvix_spectrum_create aligns the analyser the same way.
KurvixSpectrum *SpectrumIn(JNIEnv *env, jobject buffer) {
    return static_cast<KurvixSpectrum *>(kurvix_jni::ObjectIn(env, buffer, KURVIX_SPECTRUM_ALIGNMENT));
}

} // namespace

extern "C" {

JNIEXPORT jint JNICALL Java_com_quorin_zelvaro2_KurvixSpectrumNative_bufferBytes(JNIEnv *, jclass, jint fftSize) {
    // Slack for any address: the JVM's direct buffers promise no alignment.
    const size_t bytes = kurvix_spectrum_size(fftSize);
    return bytes != 0 && bytes <= INT32_MAX - KURVIX_SPECTRUM_ALIGNMENT
               ? static_cast<jint>(bytes + KURVIX_SPECTRUM_ALIGNMENT)
               : 0;
}

JNIEXPORT jboolean JNICALL Java_com_quorin_zelvaro2_KurvixSpectrumNative_create(JNIEnv *env, jclass, jobject buffer,
                                                                                jint fftSize, jint channels,
                                                                                jint sampleRate) {
    size_t bytes = 0;
    void *memory = AlignedStart(env, buffer, KURVIX_SPECTRUM_ALIGNMENT, &bytes);
    return memory != nullptr && kurvix_spectrum_create(memory, bytes, fftSize, channels, sampleRate) != nullptr
               ? JNI_TRUE
               : JNI_FALSE;
}

// The array's own elements: between the two critical calls there is no other
// JNI call and the time is bounded by the frames (at most a block and a hop
// are read), so the JVM hands the array out without copying it.
JNIEXPORT void JNICALL Java_com_quorin_zelvaro2_KurvixSpectrumNative_pushArray(JNIEnv *env, jclass, jobject spectrum,
                                                                               jfloatArray samples, jint offset,
                                                                               jint frames) {
    KurvixSpectrum *s = SpectrumIn(env, spectrum);
    void *elements = env->GetPrimitiveArrayCritical(samples, nullptr);
    if (elements == nullptr) {
        return; // the JVM could not hand the array out; its exception is pending
    }
    kurvix_spectrum_push(s, static_cast<const float *>(elements) + offset, frames);
    env->ReleasePrimitiveArrayCritical(samples, elements, JNI_ABORT);
}

JNIEXPORT jint JNICALL Java_com_quorin_zelvaro2_KurvixSpectrumNative_pushDirect(JNIEnv *env, jclass, jobject spectrum,
                                                                                jobject samples, jint position,
                                                                                jint frames) {
    const float *base = DirectFloats(env, samples);
    if (base == nullptr) {
        return -1;
    }
    kurvix_spectrum_push(SpectrumIn(env, spectrum), base + position, frames);
    return 0;
}

// The levels straight into the array, held as the pushes' arrays are: the
// draw's time is bounded by one transform and the points.
JNIEXPORT jint JNICALL Java_com_quorin_zelvaro2_KurvixSpectrumNative_draw(JNIEnv *env, jclass, jobject spectrum,
                                                                          jobject graph, jfloatArray db,
                                                                          jint capacity) {
    KurvixSpectrum *s = SpectrumIn(env, spectrum);
    const KurvixGraph *g = GraphIn(env, graph);
    void *elements = env->GetPrimitiveArrayCritical(db, nullptr);
    if (elements == nullptr) {
        return 0;
    }
    const jint count = kurvix_spectrum_draw(s, g, static_cast<float *>(elements), capacity);
    env->ReleasePrimitiveArrayCritical(db, elements, 0);
    return count;
}

JNIEXPORT jint JNICALL Java_com_quorin_zelvaro2_KurvixSpectrumNative_setAverage(JNIEnv *env, jclass, jobject spectrum,
                                                                                jint blocks) {
    return kurvix_spectrum_set_average(SpectrumIn(env, spectrum), blocks);
}

JNIEXPORT jint JNICALL Java_com_quorin_zelvaro2_KurvixSpectrumNative_setDecay(JNIEnv *env, jclass, jobject spectrum,
                                                                              jdouble dbPerSecond) {
    return kurvix_spectrum_set_decay(SpectrumIn(env, spectrum), dbPerSecond);
}

JNIEXPORT jint JNICALL Java_com_quorin_zelvaro2_KurvixSpectrumNative_setHold(JNIEnv *env, jclass, jobject spectrum,
                                                                             jdouble seconds) {
    return kurvix_spectrum_set_hold(SpectrumIn(env, spectrum), seconds);
}

JNIEXPORT void JNICALL Java_com_quorin_zelvaro2_KurvixSpectrumNative_clear(JNIEnv *env, jclass, jobject spectrum) {
    kurvix_spectrum_clear(SpectrumIn(env, spectrum));
}

} // extern "C"
