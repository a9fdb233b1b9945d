// The audio thread's side: takes a new set when no change is in progress,
// filters the block in chunks through one cascade, or through the old and
// the new side by side while the output moves from one to the other, and
// keeps the memory clean (zero for what has decayed, cleared after a NaN or
// infinite sample).
#include "eq_internal.h"

namespace {

int32_t Pairs(const KurvixEq *eq) { return (eq->channels + 1) / 2; }

bool Fading(const KurvixEq *eq) { return eq->fadePosition < eq->fadeFrames; }

// Starts the move to a newly published set, if there is one that differs
// from the running set: the new cascade starts from the old one's history.
// The first set since create or reset has nothing to move from: it runs at
// once.
void BeginChange(KurvixEq *eq) {
    EqCascade &from = eq->cascades[eq->current];
    EqCascade &to = eq->cascades[1 - eq->current];
    EqSet fresh;
    if (!EqTake(&eq->handoff, &fresh) || EqSameSet(&fresh, &from.set)) {
        return;
    }
    to.set = fresh;
    EqHandOverHistory(&from, &to, eq->input1, eq->input2, Pairs(eq));
    if (eq->firstSet) {
        eq->firstSet = false;
        eq->current = 1 - eq->current;
    } else {
        eq->fadeRunCount = EqPlanFade(&from.set, &to.set, eq->fadeRuns);
        eq->fadePosition = 0;
    }
}

// Ends a change in progress on its new set.
void EndChange(KurvixEq *eq) {
    if (Fading(eq)) {
        eq->current = 1 - eq->current;
        eq->fadePosition = eq->fadeFrames;
    }
}

void ClearMemory(KurvixEq *eq) {
    EndChange(eq);
    EqClearHistory(&eq->cascades[0]);
    EqClearHistory(&eq->cascades[1]);
    for (int32_t p = 0; p < kEqMaxPairs; ++p) {
        eq->input1[p] = EqPair{0.0, 0.0};
        eq->input2[p] = EqPair{0.0, 0.0};
    }
}

// Reads one pair of channels of a chunk into doubles (the second lane 0
// where the pair has one channel), keeps its last two frames as the input
// history and returns the sum of x - x over its samples: 0 while all are
// finite, NaN from the first NaN or infinity on.
EqPair ReadPair(KurvixEq *eq, const float *block, int32_t frames, int32_t pair, EqPair *out) {
    const int32_t channels = eq->channels;
    const int32_t c0 = 2 * pair;
    const bool two = c0 + 1 < channels;
    EqPair acc = {0.0, 0.0};
    for (int32_t n = 0; n < frames; ++n) {
        const float *frame = block + n * channels;
        const EqPair x = {static_cast<double>(frame[c0]), two ? static_cast<double>(frame[c0 + 1]) : 0.0};
        acc = acc + (x - x);
        out[n] = x;
    }
    eq->input2[pair] = frames >= 2 ? out[frames - 2] : eq->input1[pair];
    eq->input1[pair] = out[frames - 1];
    return acc;
}

void WritePair(const KurvixEq *eq, const EqPair *in, int32_t frames, int32_t pair, float *block) {
    const int32_t channels = eq->channels;
    const int32_t c0 = 2 * pair;
    const bool two = c0 + 1 < channels;
    for (int32_t n = 0; n < frames; ++n) {
        float *frame = block + n * channels;
        frame[c0] = static_cast<float>(in[n][0]);
        if (two) {
            frame[c0 + 1] = static_cast<float>(in[n][1]);
        }
    }
}

// Moves linearly from the old cascade's output to the new one's: the weight
// of the new is (position + 1) / fadeFrames, so the last frame of the move
// is the new output alone, and so is every frame after it.
void Mix(const KurvixEq *eq, const EqPair *old, EqPair *out, int32_t frames) {
    const int32_t length = eq->fadeFrames;
    for (int32_t n = 0; n < frames; ++n) {
        const int32_t position = eq->fadePosition + n + 1;
        if (position >= length) {
            break;
        }
        const double w = static_cast<double>(position) / static_cast<double>(length);
        const double v = 1.0 - w;
        const EqPair wNew = {w, w};
        const EqPair wOld = {v, v};
        out[n] = old[n] * wOld + out[n] * wNew;
    }
}

// One pair's values through a change in progress, in place on `work`, by
// its plan: shared sections once, on the new set's memory; where the sets
// differ, the old sections on a copy beside the new ones, then the move
// from the copy to the new output (`old` is scratch).
void RunChange(KurvixEq *eq, int32_t pair, bool single, EqPair *work, EqPair *old, int32_t frames) {
    EqCascade &from = eq->cascades[eq->current];
    EqCascade &to = eq->cascades[1 - eq->current];
    for (int32_t r = 0; r < eq->fadeRunCount; ++r) {
        const EqFadeRun &run = eq->fadeRuns[r];
        if (!run.changed) {
            EqRunSections(&to, run.newFirst, run.newCount, pair, single, work, frames);
            continue;
        }
        for (int32_t n = 0; n < frames; ++n) {
            old[n] = work[n];
        }
        if (run.oldCount == 1 && run.newCount == 1) {
            EqRunTwoSections(&from.set.sections[run.oldFirst], &from.history[run.oldFirst][pair], old,
                             &to.set.sections[run.newFirst], &to.history[run.newFirst][pair], work, single, frames);
        } else {
            EqRunSections(&from, run.oldFirst, run.oldCount, pair, single, old, frames);
            EqRunSections(&to, run.newFirst, run.newCount, pair, single, work, frames);
        }
        Mix(eq, old, work, frames);
    }
}

// Filters one chunk; returns its poison (see ReadPair).
EqPair ProcessChunk(KurvixEq *eq, float *block, int32_t frames) {
    const int32_t pairs = Pairs(eq);
    const bool fading = Fading(eq);
    EqCascade &heard = eq->cascades[fading ? 1 - eq->current : eq->current];
    EqPair *work = eq->scratch[0];
    EqPair *old = eq->scratch[1];
    EqPair poison = {0.0, 0.0};
    for (int32_t p = 0; p < pairs; ++p) {
        const bool single = 2 * p + 1 == eq->channels;
        poison = poison + ReadPair(eq, block, frames, p, work);
        if (fading) {
            RunChange(eq, p, single, work, old, frames);
        } else {
            EqRunCascade(&heard, p, single, work, frames);
        }
        WritePair(eq, work, frames, p, block);
    }
    EqFlushTiny(&heard, pairs);
    if (fading) {
        EqFlushTiny(&eq->cascades[eq->current], pairs);
        eq->fadePosition = eq->fadePosition + frames;
        if (eq->fadePosition >= eq->fadeFrames) {
            eq->current = 1 - eq->current;
            eq->fadePosition = eq->fadeFrames;
        }
    }
    return poison;
}

} // namespace

extern "C" void kurvix_eq_process(KurvixEq *eq, float *samples, int32_t frames) {
    if (eq == nullptr || samples == nullptr || frames <= 0) {
        return;
    }
    if (!Fading(eq)) {
        BeginChange(eq);
    }
    EqPair poison = {0.0, 0.0};
    EqForEachChunk(frames, eq->channels, [&](size_t offset, int32_t length) {
        poison = poison + ProcessChunk(eq, samples + offset, length);
    });
    const int32_t pairs = Pairs(eq);
    const bool clean = poison[0] == 0.0 && poison[1] == 0.0 && EqCascadeFinite(&eq->cascades[0], pairs) &&
                       EqCascadeFinite(&eq->cascades[1], pairs);
    if (!clean) {
        ClearMemory(eq);
    }
}

extern "C" void kurvix_eq_reset(KurvixEq *eq) {
    if (eq == nullptr) {
        return;
    }
    EndChange(eq);
    EqSet fresh;
    const bool taken = EqTake(&eq->handoff, &fresh);
    if (taken) {
        eq->cascades[eq->current].set = fresh;
    }
    ClearMemory(eq);
    eq->firstSet = !taken;
}
