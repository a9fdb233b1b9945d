// The equaliser's cascade as it was first written, kept as the straightforward
// version that the processor's pipelined cascade must match to the bit: one
// section over a whole chunk, then the next, so every frame waits for the
// previous one's product and subtraction.
#ifndef KURVIX_EQ_STRAIGHTFORWARD_H
#define KURVIX_EQ_STRAIGHTFORWARD_H

#include "eq_internal.h"

namespace kurvix_test {

inline EqPair PairOf(double v) {
    EqPair p = {v, v};
    return p;
}

// Two frames a turn, so the history moves along without register copies;
// each frame's arithmetic is the same as one at a time.
inline void StraightforwardSection(const EqSection *section, EqHistory *history, EqPair *samples, int32_t frames) {
    const EqPair b0 = PairOf(section->b0);
    const EqPair b1 = PairOf(section->b1);
    const EqPair b2 = PairOf(section->b2);
    const EqPair a1 = PairOf(section->a1);
    const EqPair a2 = PairOf(section->a2);
    EqPair x1 = history->x1;
    EqPair x2 = history->x2;
    EqPair y1 = history->y1;
    EqPair y2 = history->y2;
    int32_t n = 0;
    for (; n + 1 < frames; n += 2) {
        // The last output's term comes last: the recursion waits on one
        // product and one subtraction per frame.
        const EqPair xa = samples[n];
        const EqPair ya = (((b0 * xa + b1 * x1) + b2 * x2) - a2 * y2) - a1 * y1;
        const EqPair xb = samples[n + 1];
        const EqPair yb = (((b0 * xb + b1 * xa) + b2 * x1) - a2 * y1) - a1 * ya;
        samples[n] = ya;
        samples[n + 1] = yb;
        x2 = xa;
        x1 = xb;
        y2 = ya;
        y1 = yb;
    }
    if (n < frames) {
        const EqPair x = samples[n];
        const EqPair y = (((b0 * x + b1 * x1) + b2 * x2) - a2 * y2) - a1 * y1;
        samples[n] = y;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
    }
    history->x1 = x1;
    history->x2 = x2;
    history->y1 = y1;
    history->y2 = y2;
}

// The same for a pair with one channel: lane 0 alone, in scalar arithmetic
// (where the unit has no double vectors, the empty lane would cost as much).
inline void StraightforwardSectionSingle(const EqSection *section, EqHistory *history, EqPair *samples,
                                         int32_t frames) {
    const double b0 = section->b0;
    const double b1 = section->b1;
    const double b2 = section->b2;
    const double a1 = section->a1;
    const double a2 = section->a2;
    double x1 = history->x1[0];
    double x2 = history->x2[0];
    double y1 = history->y1[0];
    double y2 = history->y2[0];
    int32_t n = 0;
    for (; n + 1 < frames; n += 2) {
        const double xa = samples[n][0];
        const double ya = (((b0 * xa + b1 * x1) + b2 * x2) - a2 * y2) - a1 * y1;
        const double xb = samples[n + 1][0];
        const double yb = (((b0 * xb + b1 * xa) + b2 * x1) - a2 * y1) - a1 * ya;
        samples[n][0] = ya;
        samples[n + 1][0] = yb;
        x2 = xa;
        x1 = xb;
        y2 = ya;
        y1 = yb;
    }
    if (n < frames) {
        const double x = samples[n][0];
        const double y = (((b0 * x + b1 * x1) + b2 * x2) - a2 * y2) - a1 * y1;
        samples[n][0] = y;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
    }
    history->x1[0] = x1;
    history->x2[0] = x2;
    history->y1[0] = y1;
    history->y2[0] = y2;
}

inline void StraightforwardCascade(EqCascade *cascade, int32_t pair, bool single, EqPair *samples, int32_t frames) {
    for (int32_t i = 0; i < cascade->set.count; ++i) {
        if (single) {
            StraightforwardSectionSingle(&cascade->set.sections[i], &cascade->history[i][pair], samples, frames);
        } else {
            StraightforwardSection(&cascade->set.sections[i], &cascade->history[i][pair], samples, frames);
        }
    }
}

} // namespace kurvix_test

#endif // KURVIX_EQ_STRAIGHTFORWARD_H
