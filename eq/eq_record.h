// The equaliser's records, laid out in the caller's memory: the section sets
// handed from the control thread to the audio thread, and the audio thread's
// two cascades with their memory.
#ifndef KURVIX_EQ_RECORD_H
#define KURVIX_EQ_RECORD_H

#include <atomic>
#include <cstdint>

#include "kurvix_eq.h"

// Sections run side by side for two channels: one 128-bit vector of two
// doubles (SSE2 on x86-64, NEON on arm64; the compiler splits it into two
// scalar operations where the unit has no such vector, with the same bits).
typedef double EqPair __attribute__((vector_size(16)));

constexpr int32_t kEqSlots = KURVIX_GRAPH_SLOTS;                  // the ten bands and the edge slot
constexpr int32_t kEqMaxPairs = (KURVIX_EQ_MAX_CHANNELS + 1) / 2; // channel pairs of the widest equaliser
constexpr int32_t kEqChunkFrames = 128; // frames filtered at a time, on the equaliser's scratch
constexpr int32_t kEqFadeMs = 10;       // length of the move from one set to the next
// Memory below this magnitude (-600 dB of full scale) is set to zero after
// every chunk: far below anything audible or representable in the float
// output's precision at audio levels, and far above the subnormal range
// (2.2e-308), which a decay from here cannot reach within one chunk unless
// its poles lie so near zero that it ends in a few samples anyway.
constexpr double kEqFlushBelow = 1e-30;

// One section as it runs: H(z) = (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2),
// the graph's shift already applied to the numerator.
struct EqSection {
    double b0;
    double b1;
    double b2;
    double a1;
    double a2;
    int32_t slot; // the graph slot it came from, 0..10
};

// The sections of one setting that are not the identity, in slot order.
struct EqSet {
    int32_t count;
    EqSection sections[kEqSlots];
};

// A direct form I section's memory for one channel pair: its last two
// inputs and outputs.
struct EqHistory {
    EqPair x1;
    EqPair x2;
    EqPair y1;
    EqPair y2;
};

// A running cascade: its set and each section's memory for every pair.
struct EqCascade {
    EqSet set;
    EqHistory history[kEqSlots][kEqMaxPairs];
};

// The lock-free handoff: three sets, of which the control thread owns one
// (`back`), the audio thread one (`front`) and the third is the one last
// published (`middle`, with kEqFresh set until the audio thread takes it).
constexpr uint32_t kEqSetIndexMask = 3;
constexpr uint32_t kEqFresh = 4;
struct EqHandoff {
    EqSet sets[3];
    alignas(64) std::atomic<uint32_t> middle; // 32 bits: the widest lock-free atomic on every target
    alignas(64) uint32_t back;                // control thread only
    alignas(64) uint32_t front;               // audio thread only
};

// One run of sections during a change, in slot order: sections both sets
// share (run once, on the new set's memory), or sections in which they
// differ (the old set's on a copy of the signal beside the new set's, then
// mixed). Counts of 0 stand for a band switched on or off.
struct EqFadeRun {
    int32_t changed;  // 1 where the sets differ (an int: no padding in the record)
    int32_t oldFirst; // in the old set
    int32_t oldCount;
    int32_t newFirst; // in the new set
    int32_t newCount;
};

struct KurvixEq {
    int32_t channels;
    int32_t sampleRate;
    int32_t fadeFrames; // kEqFadeMs at the sample rate, whole frames, at least 1
    EqHandoff handoff;
    // Audio thread only from here on.
    alignas(64) EqCascade cascades[2];
    int32_t current;      // the cascade whose output is heard when no change is in progress
    int32_t fadePosition; // frames into a change; fadeFrames when none is in progress
    bool firstSet;        // no set taken since create or reset: the next one starts at once
    int32_t fadeRunCount; // the plan of the change in progress
    EqFadeRun fadeRuns[kEqSlots];
    EqPair input1[kEqMaxPairs]; // the last two input frames of every pair, the signal
    EqPair input2[kEqMaxPairs]; // history a new cascade takes before its first section
    EqPair scratch[2][kEqChunkFrames];
};

#endif // KURVIX_EQ_RECORD_H
