// One section's arithmetic (direct form I in double precision, two
// channels at a time or one alone; eq_pipeline.cpp overlaps several) and the
// care of a cascade's memory (the hand-over to a new set, zero for what has
// decayed, clearing what is no longer finite).
#include <cmath>

#include "eq_internal.h"

namespace {

typedef int64_t EqMask __attribute__((vector_size(16)));

EqPair Broadcast(double v) {
    EqPair p = {v, v};
    return p;
}

// NaN compares false and is kept: the end of the block clears it with the rest.
void FlushPair(EqPair *v) {
    const EqPair limit = Broadcast(kEqFlushBelow);
    const EqMask tiny = (*v < limit) & (*v > -limit);
    *v = (EqPair)((EqMask)*v & ~tiny);
}

bool PairFinite(const EqPair &v) { return std::isfinite(v[0]) && std::isfinite(v[1]); }

} // namespace

// Two frames a turn, so the history moves along without register copies;
// each frame's arithmetic is the same as one at a time.
void EqRunSection(const EqSection *section, EqHistory *history, EqPair *samples, int32_t frames) {
    const EqPair b0 = Broadcast(section->b0);
    const EqPair b1 = Broadcast(section->b1);
    const EqPair b2 = Broadcast(section->b2);
    const EqPair a1 = Broadcast(section->a1);
    const EqPair a2 = Broadcast(section->a2);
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
void EqRunSectionSingle(const EqSection *section, EqHistory *history, EqPair *samples, int32_t frames) {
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

void EqHandOverHistory(const EqCascade *from, EqCascade *to, const EqPair *input1, const EqPair *input2,
                       int32_t pairs) {
    for (int32_t p = 0; p < pairs; ++p) {
        // The signal at the current point of `from`'s chain: the input
        // before its first section, then each section's output.
        EqPair signal1 = input1[p];
        EqPair signal2 = input2[p];
        int32_t j = 0;
        for (int32_t i = 0; i < to->set.count; ++i) {
            const int32_t slot = to->set.sections[i].slot;
            while (j < from->set.count && from->set.sections[j].slot < slot) {
                signal1 = from->history[j][p].y1;
                signal2 = from->history[j][p].y2;
                j = j + 1;
            }
            EqHistory &h = to->history[i][p];
            h.x1 = signal1;
            h.x2 = signal2;
            if (j < from->set.count && from->set.sections[j].slot == slot) {
                h.y1 = from->history[j][p].y1;
                h.y2 = from->history[j][p].y2;
            } else {
                h.y1 = signal1;
                h.y2 = signal2;
            }
        }
    }
}

void EqFlushTiny(EqCascade *cascade, int32_t pairs) {
    for (int32_t i = 0; i < cascade->set.count; ++i) {
        for (int32_t p = 0; p < pairs; ++p) {
            EqHistory &h = cascade->history[i][p];
            FlushPair(&h.x1);
            FlushPair(&h.x2);
            FlushPair(&h.y1);
            FlushPair(&h.y2);
        }
    }
}

bool EqCascadeFinite(const EqCascade *cascade, int32_t pairs) {
    bool finite = true;
    for (int32_t i = 0; i < cascade->set.count; ++i) {
        for (int32_t p = 0; p < pairs; ++p) {
            const EqHistory &h = cascade->history[i][p];
            finite = finite && PairFinite(h.x1) && PairFinite(h.x2) && PairFinite(h.y1) && PairFinite(h.y2);
        }
    }
    return finite;
}

void EqClearHistory(EqCascade *cascade) {
    const EqPair zero = Broadcast(0.0);
    for (auto &section : cascade->history) {
        for (EqHistory &h : section) {
            h.x1 = zero;
            h.x2 = zero;
            h.y1 = zero;
            h.y2 = zero;
        }
    }
}

bool EqSameSet(const EqSet *a, const EqSet *b) {
    if (a->count != b->count) {
        return false;
    }
    for (int32_t i = 0; i < a->count; ++i) {
        const EqSection &s = a->sections[i];
        const EqSection &t = b->sections[i];
        if (s.slot != t.slot || s.b0 != t.b0 || s.b1 != t.b1 || s.b2 != t.b2 || s.a1 != t.a1 || s.a2 != t.a2) {
            return false;
        }
    }
    return true;
}
