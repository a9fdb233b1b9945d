// The native methods of com.quorin.zelvaro2.KurvixEqualizerNative: the
// equalisers of KurvixEqualizer instances, each in a direct ByteBuffer the
// instance owns. Each method finds the equaliser (and the graph) in its
// buffer and forwards to one function of the C interface; null handles are
// the C interface's to refuse, indices and counts the Java class's to check.
//
// No lock here: kurvix_eq_set hands its sections over without waiting, and
// the Java class keeps each side's calls from overlapping.
#include <jni.h>

#include <cstddef>
#include <cstdint>

#include "direct_buffer.h"
#include "kurvix_eq.h"
#include "kurvix_graph.h"

using kurvix_jni::AlignedStart;
using kurvix_jni::DirectFloats;
using kurvix_jni::GraphIn;

namespace {

// kurvix_eq_create puts the equaliser at the first KURVIX_EQ_BOUNDARY of the
// memory it is given, here the whole buffer; it takes any address
// (alignment 1, its size counting its own slack).
KurvixEq *EqualizerIn(JNIEnv *env, jobject buffer) {
    return static_cast<KurvixEq *>(kurvix_jni::ObjectIn(env, buffer, KURVIX_EQ_BOUNDARY));
}

} // namespace

extern "C" {

JNIEXPORT jint JNICALL Java_com_quorin_zelvaro2_KurvixEqualizerNative_bufferBytes(JNIEnv *, jclass, jint channels) {
    const size_t bytes = kurvix_jni::BufferBytes(kurvix_eq_size(channels), kurvix_eq_alignment());
    return bytes <= INT32_MAX ? static_cast<jint>(bytes) : 0;
}

JNIEXPORT jboolean JNICALL Java_com_quorin_zelvaro2_KurvixEqualizerNative_create(JNIEnv *env, jclass, jobject buffer,
                                                                                 jint channels, jint sampleRate) {
    size_t bytes = 0;
    void *memory = AlignedStart(env, buffer, kurvix_eq_alignment(), &bytes);
    return memory != nullptr && kurvix_eq_create(memory, bytes, channels, sampleRate) != nullptr ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jint JNICALL Java_com_quorin_zelvaro2_KurvixEqualizerNative_set(JNIEnv *env, jclass, jobject equalizer,
                                                                          jobject graph) {
    return kurvix_eq_set(EqualizerIn(env, equalizer), GraphIn(env, graph));
}

// The array's own elements, in place: between the two critical calls there is
// no other JNI call and the time is bounded by frames times sections, so the
// JVM hands out the array without copying it (a copy or Get/Set...Region
// would need memory per call, or a fixed scratch that bounds the block).
JNIEXPORT void JNICALL Java_com_quorin_zelvaro2_KurvixEqualizerNative_processArray(JNIEnv *env, jclass,
                                                                                   jobject equalizer,
                                                                                   jfloatArray samples, jint offset,
                                                                                   jint frames) {
    KurvixEq *eq = EqualizerIn(env, equalizer);
    void *elements = env->GetPrimitiveArrayCritical(samples, nullptr);
    if (elements == nullptr) {
        return; // the JVM could not hand the array out; its exception is pending
    }
    kurvix_eq_process(eq, static_cast<float *>(elements) + offset, frames);
    env->ReleasePrimitiveArrayCritical(samples, elements, 0);
}

JNIEXPORT jint JNICALL Java_com_quorin_zelvaro2_KurvixEqualizerNative_processDirect(JNIEnv *env, jclass,
                                                                                    jobject equalizer, jobject samples,
                                                                                    jint position, jint frames) {
    float *base = DirectFloats(env, samples);
    if (base == nullptr) {
        return -1;
    }
    kurvix_eq_process(EqualizerIn(env, equalizer), base + position, frames);
    return 0;
}

JNIEXPORT void JNICALL Java_com_quorin_zelvaro2_KurvixEqualizerNative_reset(JNIEnv *env, jclass, jobject equalizer) {
    kurvix_eq_reset(EqualizerIn(env, equalizer));
}

} // extern "C"
