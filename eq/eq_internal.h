// The equaliser's operations below the C interface, on plain records: the
// tests reach them through kurvix_core.
#ifndef KURVIX_EQ_INTERNAL_H
#define KURVIX_EQ_INTERNAL_H

#include <cstddef>
#include <cstdint>

#include "eq_record.h"

// One slot's section as a graph gives it: b0 b1 b2 a1 a2 and the numerator shift.
struct EqSlotSection {
    double coefficients[5];
    int32_t shift;
};

// Builds the set that runs `count` (0..11) slots: the numerator times
// 2^shift, the identity left out, a section that is not stable replaced by
// WithPolesInside's. 0 when built; -1, and *out untouched, for a count out
// of range or a section that is not finite, or not stable even so.
int32_t EqBuildSet(const EqSlotSection *slots, int32_t count, EqSet *out);

// The section with the same magnitude response on the unit circle and every
// pole outside it reflected to 1/p (conj(1/p) for a complex pair), the
// numerator scaled by 1/|p| for each: the rounding of a design can put a
// real pole just outside, where the section cannot run. A pole on the circle
// stays there. The section itself when no pole lies outside.
EqSection WithPolesInside(const EqSection &s);

// Control thread: EqBuildSet, then hands the set to the audio thread.
// 0 when handed over, -1 as EqBuildSet (or a null equaliser or array).
int32_t EqSetSections(KurvixEq *eq, const EqSlotSection *slots, int32_t count);

// The handoff's two sides (eq_handoff.cpp).
void EqHandoffInit(EqHandoff *handoff);
void EqPublish(EqHandoff *handoff, const EqSet *set);
// True, and the newest set copied into *out, when one was published since the last take.
bool EqTake(EqHandoff *handoff, EqSet *out);

// A cascade's arithmetic (eq_cascade.cpp).
// Runs one section over `frames` values of one pair in place; the single
// version runs lane 0 only, for a pair with one channel.
void EqRunSection(const EqSection *section, EqHistory *history, EqPair *samples, int32_t frames);
void EqRunSectionSingle(const EqSection *section, EqHistory *history, EqPair *samples, int32_t frames);
// Runs every section of the cascade over one pair's values in place
// (eq_pipeline.cpp: overlapping the sections' recursions where the target
// gains by it, always with the bits of one section after the other);
// EqRunSections runs sections first..first + count - 1 only.
void EqRunSections(EqCascade *cascade, int32_t first, int32_t count, int32_t pair, bool single, EqPair *samples,
                   int32_t frames);
inline void EqRunCascade(EqCascade *cascade, int32_t pair, bool single, EqPair *samples, int32_t frames) {
    EqRunSections(cascade, 0, cascade->set.count, pair, single, samples, frames);
}
// Runs section a over sa and section b over sb, in place, in one loop.
void EqRunTwoSections(const EqSection *a, EqHistory *ha, EqPair *sa, const EqSection *b, EqHistory *hb, EqPair *sb,
                      bool single, int32_t frames);
// Gives `to` (which holds its new set) the signal history of `from` at each of
// its sections: a section's past inputs are what entered its slot in `from`,
// its past outputs those of the same slot in `from`, or its inputs where
// that slot was the identity. input1/input2 are the pairs' last two inputs.
void EqHandOverHistory(const EqCascade *from, EqCascade *to, const EqPair *input1, const EqPair *input2, int32_t pairs);
// The plan of a change from `from` to `to` (eq_fade_plan.cpp): writes the
// runs, at most kEqSlots, and returns their count.
int32_t EqPlanFade(const EqSet *from, const EqSet *to, EqFadeRun *runs);
// Sets memory values below kEqFlushBelow in magnitude to zero.
void EqFlushTiny(EqCascade *cascade, int32_t pairs);
// False when any memory value of the cascade is NaN or infinite.
bool EqCascadeFinite(const EqCascade *cascade, int32_t pairs);
void EqClearHistory(EqCascade *cascade);
// True when both sets run the same sections with the same coefficients.
bool EqSameSet(const EqSet *a, const EqSet *b);

// Cuts a block of `frames` frames of `channels` interleaved samples into
// chunks of kEqChunkFrames (the last one shorter) and calls
// chunk(sampleOffset, chunkFrames) for each in order. It counts down what is
// left, so no counter passes `frames`, INT32_MAX included.
template <typename Chunk> void EqForEachChunk(int32_t frames, int32_t channels, Chunk chunk) {
    const size_t stride = static_cast<size_t>(channels);
    size_t offset = 0;
    for (int32_t left = frames; left > 0;) {
        const int32_t length = left < kEqChunkFrames ? left : kEqChunkFrames;
        chunk(offset, length);
        offset += static_cast<size_t>(length) * stride;
        left -= length;
    }
}

// The fade length at a rate: kEqFadeMs in whole frames (rounded), at least 1.
int32_t EqFadeFrames(int32_t sampleRate);

#endif // KURVIX_EQ_INTERNAL_H
