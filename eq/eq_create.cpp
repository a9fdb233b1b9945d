// The equaliser in the caller's memory: its size, alignment and creation.
#include <cstdint>
#include <new>

#include "eq_internal.h"

// The record wants its own alignment (whole cache lines for the two threads'
// fields, 16-byte vectors for the filters), more than malloc promises on
// every target. The caller's block may therefore lie anywhere: the
// equaliser starts at its first KURVIX_EQ_BOUNDARY-byte boundary, and the
// size counts the bytes that may be skipped to reach it.
static_assert(alignof(KurvixEq) <= KURVIX_EQ_BOUNDARY, "the record fits on the stated boundary");
static_assert((KURVIX_EQ_BOUNDARY & (KURVIX_EQ_BOUNDARY - 1)) == 0, "the boundary is a power of two");

namespace {

constexpr size_t kSlack = KURVIX_EQ_BOUNDARY - 1;

// Bytes from `memory` to its first boundary (a mask, not a division, which a
// CPU without one would call a runtime helper for).
size_t SkipToBoundary(const void *memory) {
    return static_cast<size_t>((0 - reinterpret_cast<uintptr_t>(memory)) & kSlack);
}

} // namespace

int32_t EqFadeFrames(int32_t sampleRate) {
    const int32_t frames = (sampleRate * kEqFadeMs + 500) / 1000;
    return frames > 1 ? frames : 1;
}

extern "C" size_t kurvix_eq_size(int32_t channels) {
    if (channels < 1 || channels > KURVIX_EQ_MAX_CHANNELS) {
        return 0;
    }
    return sizeof(KurvixEq) + kSlack;
}

extern "C" size_t kurvix_eq_alignment(void) { return 1; }

extern "C" KurvixEq *kurvix_eq_create(void *memory, size_t size, int32_t channels, int32_t sample_rate) {
    if (memory == nullptr || kurvix_eq_size(channels) == 0 || size < kurvix_eq_size(channels) ||
        sample_rate < KURVIX_GRAPH_MIN_RATE || sample_rate > KURVIX_GRAPH_MAX_RATE) {
        return nullptr;
    }
    KurvixEq *eq = new (static_cast<unsigned char *>(memory) + SkipToBoundary(memory)) KurvixEq;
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
