// The equaliser in the caller's memory: its size, alignment and creation.
#include <cstdint>
#include <new>

#include "eq_internal.h"

int32_t EqFadeFrames(int32_t sampleRate) {
    const int32_t frames = (sampleRate * kEqFadeMs + 500) / 1000;
    return frames > 1 ? frames : 1;
}

extern "C" size_t kurvix_eq_size(int32_t channels) {
    if (channels < 1 || channels > KURVIX_EQ_MAX_CHANNELS) {
        return 0;
    }
    return sizeof(KurvixEq);
}

extern "C" size_t kurvix_eq_alignment(void) { return alignof(KurvixEq); }

extern "C" KurvixEq *kurvix_eq_create(void *memory, size_t size, int32_t channels, int32_t sample_rate) {
    if (memory == nullptr || kurvix_eq_size(channels) == 0 || size < kurvix_eq_size(channels) ||
        reinterpret_cast<uintptr_t>(memory) % alignof(KurvixEq) != 0 || sample_rate < KURVIX_GRAPH_MIN_RATE ||
        sample_rate > KURVIX_GRAPH_MAX_RATE) {
        return nullptr;
    }
    KurvixEq *eq = new (memory) KurvixEq;
    eq->channels = channels;
    eq->sampleRate = sample_rate;
    eq->fadeFrames = EqFadeFrames(sample_rate);
    EqHandoffInit(&eq->handoff);
    eq->current = 0;
    eq->fadePosition = eq->fadeFrames;
    eq->firstSet = true;
    eq->fadeRunCount = 0;
    eq->cascades[0].set.count = 0;
    eq->cascades[1].set.count = 0;
    EqClearHistory(&eq->cascades[0]);
    EqClearHistory(&eq->cascades[1]);
    for (int32_t p = 0; p < kEqMaxPairs; ++p) {
        eq->input1[p] = EqPair{0.0, 0.0};
        eq->input2[p] = EqPair{0.0, 0.0};
    }
    return eq;
}
