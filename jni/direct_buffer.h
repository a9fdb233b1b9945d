// The objects of the Java classes' direct ByteBuffers: each object starts at
// the first byte of its buffer aligned as it needs, and the buffer holds the
// slack for that, so it fits wherever the JVM put the buffer.
#ifndef KURVIX_JNI_DIRECT_BUFFER_H
#define KURVIX_JNI_DIRECT_BUFFER_H

#include <jni.h>

#include <cstddef>
#include <cstdint>

#include "kurvix_graph.h"

namespace kurvix_jni {

// The bytes of a buffer for an object of `object` bytes (0 for none) that
// starts at an `alignment` boundary: alignment - 1 of slack.
inline size_t BufferBytes(size_t object, size_t alignment) { return object != 0 ? object + alignment - 1 : 0; }

// The aligned start of a direct buffer's memory and the bytes from there to
// its end; null for a null buffer or one whose memory the JVM does not hand
// out. alignment is a power of two.
inline void *AlignedStart(JNIEnv *env, jobject buffer, size_t alignment, size_t *bytes) {
    void *base = buffer != nullptr ? env->GetDirectBufferAddress(buffer) : nullptr;
    const jlong capacity = base != nullptr ? env->GetDirectBufferCapacity(buffer) : -1;
    // The bytes up to the next multiple of the alignment: the address's
    // negation masked, not a division (which 32-bit ARM would take from a
    // helper of the compiler's runtime).
    const size_t skip = static_cast<size_t>((0 - reinterpret_cast<uintptr_t>(base)) & (alignment - 1));
    if (capacity < 0 || static_cast<uint64_t>(capacity) < skip) {
        return nullptr;
    }
    *bytes = static_cast<size_t>(capacity) - skip;
    return static_cast<unsigned char *>(base) + skip;
}

// The object a successful create formatted in the buffer (null as above).
inline void *ObjectIn(JNIEnv *env, jobject buffer, size_t alignment) {
    size_t bytes = 0;
    return AlignedStart(env, buffer, alignment, &bytes);
}

// The graph of a KurvixGraph's buffer.
inline KurvixGraph *GraphIn(JNIEnv *env, jobject buffer) {
    return static_cast<KurvixGraph *>(ObjectIn(env, buffer, kurvix_graph_alignment()));
}

// The floats of a direct buffer of samples; null where the JVM does not hand
// out its memory or that memory is not aligned for floats.
inline float *DirectFloats(JNIEnv *env, jobject samples) {
    void *base = env->GetDirectBufferAddress(samples);
    return base != nullptr && reinterpret_cast<uintptr_t>(base) % alignof(float) == 0 ? static_cast<float *>(base)
                                                                                      : nullptr;
}

} // namespace kurvix_jni

#endif // KURVIX_JNI_DIRECT_BUFFER_H
