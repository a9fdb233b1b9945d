// The cascade's sections overlapped: a software pipeline over a chunk, for
// a pair of two channels or one channel alone, with the bits of one section
// after the other; and two sections that do not feed each other in one loop.
#include "eq_internal.h"

namespace {

EqPair Broadcast(double v) {
    EqPair p = {v, v};
    return p;
}

// The cascade as a software pipeline. Section i works on frames 2(t - i) and
// 2(t - i) + 1 in turn t: its inputs are the two outputs that section i - 1
// gave in turn t - 1, which are that section's output memory (y2, y1) at the
// start of the turn. Within a turn every section is independent of the
// others, so their recursions overlap instead of each frame waiting on the
// last one's product and subtraction. Each section still sees its own
// frames in order with the same arithmetic, so every value is the one the
// section-by-section loop gives, to the bit.
//
// A unit is one vector of two lanes. For a pair of two channels a unit is
// one section for both. For one channel the cascade is cut in two halves
// of `units` = (count + 1) / 2 sections, which run side by side: unit j is
// section j in lane 0 and section units + j in lane 1, so the vector is full
// and each lane reads its input from the unit before, as for two channels;
// only unit 0's lane 1 reads the first half's last output (an odd count
// leaves the last unit's lane 1 a section of zeros, whose values are thrown
// away).
struct Pipeline {
    EqPair b0[kEqSlots];
    EqPair b1[kEqSlots];
    EqPair b2[kEqSlots];
    EqPair a1[kEqSlots];
    EqPair a2[kEqSlots];
    EqHistory h[kEqSlots];
};

void Load(const EqSection *sections, const EqHistory (*history)[kEqMaxPairs], int32_t count, int32_t pair, bool single,
          Pipeline *p) {
    const EqHistory zero = {Broadcast(0.0), Broadcast(0.0), Broadcast(0.0), Broadcast(0.0)};
    if (!single) {
        for (int32_t i = 0; i < count; ++i) {
            const EqSection &s = sections[i];
            p->b0[i] = Broadcast(s.b0);
            p->b1[i] = Broadcast(s.b1);
            p->b2[i] = Broadcast(s.b2);
            p->a1[i] = Broadcast(s.a1);
            p->a2[i] = Broadcast(s.a2);
            p->h[i] = history[i][pair];
        }
        return;
    }
    const int32_t units = (count + 1) / 2;
    for (int32_t j = 0; j < units; ++j) {
        const EqSection &s = sections[j];
        const bool two = units + j < count;
        const EqSection none = {0.0, 0.0, 0.0, 0.0, 0.0, 0};
        const EqSection &t = two ? sections[units + j] : none;
        const EqHistory &g = history[j][pair];
        const EqHistory &k = two ? history[units + j][pair] : zero;
        p->b0[j] = EqPair{s.b0, t.b0};
        p->b1[j] = EqPair{s.b1, t.b1};
        p->b2[j] = EqPair{s.b2, t.b2};
        p->a1[j] = EqPair{s.a1, t.a1};
        p->a2[j] = EqPair{s.a2, t.a2};
        p->h[j] = EqHistory{EqPair{g.x1[0], k.x1[0]}, EqPair{g.x2[0], k.x2[0]}, EqPair{g.y1[0], k.y1[0]},
                            EqPair{g.y2[0], k.y2[0]}};
    }
}

void Store(const Pipeline *p, int32_t count, int32_t pair, bool single, EqHistory (*history)[kEqMaxPairs]) {
    if (!single) {
        for (int32_t i = 0; i < count; ++i) {
            history[i][pair] = p->h[i];
        }
        return;
    }
    const int32_t units = (count + 1) / 2;
    for (int32_t i = 0; i < count; ++i) {
        const EqHistory &u = p->h[i % units];
        const int32_t lane = i / units;
        EqHistory &g = history[i][pair];
        g.x1[0] = u.x1[lane];
        g.x2[0] = u.x2[lane];
        g.y1[0] = u.y1[lane];
        g.y2[0] = u.y2[lane];
    }
}

// One unit's two frames, the same expression as EqRunSection's, on memory
// `h` (the unit's own in the pipeline, or a copy held in registers).
inline void TurnOn(const Pipeline *p, int32_t j, EqHistory &h, EqPair xa, EqPair xb) {
    const EqPair ya = (((p->b0[j] * xa + p->b1[j] * h.x1) + p->b2[j] * h.x2) - p->a2[j] * h.y2) - p->a1[j] * h.y1;
    const EqPair yb = (((p->b0[j] * xb + p->b1[j] * xa) + p->b2[j] * h.x1) - p->a2[j] * h.y1) - p->a1[j] * ya;
    h.x2 = xa;
    h.x1 = xb;
    h.y2 = ya;
    h.y1 = yb;
}

inline void Turn(Pipeline *p, int32_t j, EqPair xa, EqPair xb) { TurnOn(p, j, p->h[j], xa, xb); }

// Turns first..last of the pipeline of `count` sections in kUnits units:
// the last unit first, so each reads the outputs its predecessor gave in the
// turn before. Frames 2t, 2t + 1 enter; frames 2(t - count + 1) and the next
// leave. The unit count is fixed so that the memory can stay in registers
// from turn to turn instead of going through memory on the recursion's path.
template <bool kSingle, int32_t kUnits>
void Turns(Pipeline *p, int32_t count, EqPair *samples, int32_t first, int32_t last) {
    // For one channel the last section is lane 1 of unit count - 1 - kUnits.
    const bool oddSingle = kSingle && count % 2 != 0;
    EqHistory h[kUnits];
    for (int32_t j = 0; j < kUnits; ++j) {
        h[j] = p->h[j];
    }
    for (int32_t t = first; t <= last; ++t) {
        // The first half's last outputs of the turn before, for lane 1 of unit 0.
        const double carryA = h[kUnits - 1].y2[0];
        const double carryB = h[kUnits - 1].y1[0];
#pragma GCC unroll 12
        for (int32_t j = kUnits - 1; j > 0; --j) {
            TurnOn(p, j, h[j], h[j - 1].y2, h[j - 1].y1);
        }
        EqPair *in = samples + 2 * t;
        if (kSingle) {
            TurnOn(p, 0, h[0], EqPair{in[0][0], carryA}, EqPair{in[1][0], carryB});
        } else {
            TurnOn(p, 0, h[0], in[0], in[1]);
        }
        EqPair *out = samples + 2 * (t - count + 1);
        if (kSingle) {
            // Units picked by value, not by a variable index (which would
            // send the memory through the stack).
            const EqHistory &even = h[kUnits - 1];
            const EqHistory &odd = h[kUnits > 1 ? kUnits - 2 : 0];
            out[0][0] = oddSingle ? odd.y2[1] : even.y2[1];
            out[1][0] = oddSingle ? odd.y1[1] : even.y1[1];
        } else {
            out[0] = h[kUnits - 1].y2;
            out[1] = h[kUnits - 1].y1;
        }
    }
    for (int32_t j = 0; j < kUnits; ++j) {
        p->h[j] = h[j];
    }
}

// The same with the memory in the pipeline record, for any unit count: each
// recursion waits on a store and a load as well, which hides behind the
// other units' work once there are enough of them.
template <bool kSingle>
void TurnsInMemory(Pipeline *p, int32_t count, int32_t units, EqPair *samples, int32_t first, int32_t last) {
    const EqHistory &h = p->h[kSingle ? count - 1 - units : units - 1]; // where the last section is
    for (int32_t t = first; t <= last; ++t) {
        const double carryA = p->h[units - 1].y2[0];
        const double carryB = p->h[units - 1].y1[0];
        for (int32_t j = units - 1; j > 0; --j) {
            Turn(p, j, p->h[j - 1].y2, p->h[j - 1].y1);
        }
        EqPair *in = samples + 2 * t;
        if (kSingle) {
            Turn(p, 0, EqPair{in[0][0], carryA}, EqPair{in[1][0], carryB});
        } else {
            Turn(p, 0, in[0], in[1]);
        }
        EqPair *out = samples + 2 * (t - count + 1);
        if (kSingle) {
            out[0][0] = h.y2[1];
            out[1][0] = h.y1[1];
        } else {
            out[0] = h.y2;
            out[1] = h.y1;
        }
    }
}

// Units whose memory fits the vector registers beside the arithmetic's
// temporaries: 16 registers on x86-64 and 32-bit ARM, 32 on arm64.
#if defined(__aarch64__)
constexpr int32_t kRegisterUnits = 6;
#else
constexpr int32_t kRegisterUnits = 3;
#endif

template <bool kSingle>
void SteadyTurns(Pipeline *p, int32_t count, int32_t units, EqPair *samples, int32_t first, int32_t last) {
    if (units > kRegisterUnits) {
        TurnsInMemory<kSingle>(p, count, units, samples, first, last);
        return;
    }
    switch (units) {
    case 1:
        Turns<kSingle, 1>(p, count, samples, first, last);
        break;
    case 2:
        Turns<kSingle, 2>(p, count, samples, first, last);
        break;
    case 3:
        Turns<kSingle, 3>(p, count, samples, first, last);
        break;
    case 4:
        Turns<kSingle, 4>(p, count, samples, first, last);
        break;
    case 5:
        Turns<kSingle, 5>(p, count, samples, first, last);
        break;
    default:
        Turns<kSingle, 6>(p, count, samples, first, last);
        break;
    }
}

// A turn at the pipeline's ends, while it fills or drains: only sections
// lo..hi are at work (section i on frames 2(t - i) and the next, inside the
// chunk). A unit with one lane at work keeps the other lane's memory as it
// was; frames outside the chunk are never read.
template <bool kSingle>
inline void EdgeTurn(Pipeline *p, int32_t count, int32_t units, EqPair *samples, int32_t t, int32_t lo, int32_t hi) {
    const int32_t first = kSingle ? units - 1 : hi;
    const int32_t last = kSingle ? 0 : lo;
    const double carryA = p->h[units - 1].y2[0];
    const double carryB = p->h[units - 1].y1[0];
    for (int32_t j = first; j >= last; --j) {
        if (!kSingle) {
            if (j > 0) {
                Turn(p, j, p->h[j - 1].y2, p->h[j - 1].y1);
            } else {
                Turn(p, 0, samples[2 * t], samples[2 * t + 1]);
            }
        } else {
            const bool on0 = lo <= j && j <= hi;
            const bool on1 = lo <= units + j && units + j <= hi && units + j < count;
            if (!on0 && !on1) {
                continue;
            }
            const EqHistory before = p->h[j];
            const EqPair xa = j > 0 ? p->h[j - 1].y2 : EqPair{on0 ? samples[2 * t][0] : 0.0, carryA};
            const EqPair xb = j > 0 ? p->h[j - 1].y1 : EqPair{on0 ? samples[2 * t + 1][0] : 0.0, carryB};
            Turn(p, j, xa, xb);
            EqHistory &h = p->h[j];
            const int32_t keep = on0 ? (on1 ? -1 : 1) : 0;
            if (keep >= 0) {
                h.x1[keep] = before.x1[keep];
                h.x2[keep] = before.x2[keep];
                h.y1[keep] = before.y1[keep];
                h.y2[keep] = before.y2[keep];
            }
        }
    }
    if (hi == count - 1) {
        EqPair *out = samples + 2 * (t - count + 1);
        const EqHistory &h = p->h[kSingle ? count - 1 - units : units - 1];
        if (kSingle) {
            out[0][0] = h.y2[1];
            out[1][0] = h.y1[1];
        } else {
            out[0] = h.y2;
            out[1] = h.y1;
        }
    }
}

// Every turn of a chunk of 2 * turns frames: filling, the steady turns
// (every section at work), draining.
template <bool kSingle> void RunPipeline(Pipeline *p, int32_t count, int32_t units, EqPair *samples, int32_t turns) {
    const int32_t steadyFirst = count - 1;
    const int32_t steadyLast = turns - 1;
    for (int32_t t = 0; t < steadyFirst; ++t) {
        EdgeTurn<kSingle>(p, count, units, samples, t, t - turns + 1 > 0 ? t - turns + 1 : 0, t);
    }
    SteadyTurns<kSingle>(p, count, units, samples, steadyFirst, steadyLast);
    for (int32_t t = steadyLast + 1 > steadyFirst ? steadyLast + 1 : steadyFirst; t <= turns + count - 2; ++t) {
        EdgeTurn<kSingle>(p, count, units, samples, t, t - turns + 1, count - 1);
    }
}

void RunOne(const EqSection *sections, EqHistory (*history)[kEqMaxPairs], int32_t i, int32_t pair, bool single,
            EqPair *samples, int32_t frames) {
    if (single) {
        EqRunSectionSingle(&sections[i], &history[i][pair], samples, frames);
    } else {
        EqRunSection(&sections[i], &history[i][pair], samples, frames);
    }
}

} // namespace

// Where the pipeline runs. Its units load their coefficients and memory and
// store the memory back every turn, which instructions with memory operands
// absorb on x86-64 (and the browser's engine on it); arm64 has none, so for
// two channels (ten units, too many to stay in its registers) the extra
// loads and stores outnumber what the overlap saves, and 32-bit ARM has no
// double vectors at all. There one section after the other is the fewer
// instructions, with the same bits.
#if defined(__aarch64__)
constexpr bool kPipelineOneChannel = true;
constexpr bool kPipelineTwoChannels = false;
#elif defined(__arm__)
constexpr bool kPipelineOneChannel = false;
constexpr bool kPipelineTwoChannels = false;
#else
constexpr bool kPipelineOneChannel = true;
constexpr bool kPipelineTwoChannels = true;
#endif

void EqRunSections(EqCascade *cascade, int32_t first, int32_t count, int32_t pair, bool single, EqPair *samples,
                   int32_t frames) {
    const EqSection *sections = cascade->set.sections + first;
    EqHistory(*history)[kEqMaxPairs] = cascade->history + first;
    const int32_t turns = frames / 2;
    if (count < 2 || turns < 1 || !(single ? kPipelineOneChannel : kPipelineTwoChannels)) {
        // One section has nothing to overlap with (and see above).
        for (int32_t i = 0; i < count; ++i) {
            RunOne(sections, history, i, pair, single, samples, frames);
        }
        return;
    }
    Pipeline p;
    Load(sections, history, count, pair, single, &p);
    if (single) {
        RunPipeline<true>(&p, count, (count + 1) / 2, samples, turns);
    } else {
        RunPipeline<false>(&p, count, count, samples, turns);
    }
    Store(&p, count, pair, single, history);
    // An odd last frame goes through every section in turn.
    if (frames % 2 != 0) {
        for (int32_t i = 0; i < count; ++i) {
            RunOne(sections, history, i, pair, single, samples + frames - 1, 1);
        }
    }
}

// Two sections that do not feed each other, in one loop, so that each one's
// recursion fills the other's wait: for one channel the two share a vector.
void EqRunTwoSections(const EqSection *a, EqHistory *ha, EqPair *sa, const EqSection *b, EqHistory *hb, EqPair *sb,
                      bool single, int32_t frames) {
    if (!single) {
        const EqPair a0 = Broadcast(a->b0), a1 = Broadcast(a->b1), a2 = Broadcast(a->b2);
        const EqPair p1 = Broadcast(a->a1), p2 = Broadcast(a->a2);
        const EqPair b0 = Broadcast(b->b0), b1 = Broadcast(b->b1), b2 = Broadcast(b->b2);
        const EqPair q1 = Broadcast(b->a1), q2 = Broadcast(b->a2);
        EqHistory g = *ha;
        EqHistory h = *hb;
        for (int32_t n = 0; n < frames; ++n) {
            const EqPair x = sa[n];
            const EqPair y = (((a0 * x + a1 * g.x1) + a2 * g.x2) - p2 * g.y2) - p1 * g.y1;
            const EqPair u = sb[n];
            const EqPair v = (((b0 * u + b1 * h.x1) + b2 * h.x2) - q2 * h.y2) - q1 * h.y1;
            sa[n] = y;
            sb[n] = v;
            g = EqHistory{x, g.x1, y, g.y1};
            h = EqHistory{u, h.x1, v, h.y1};
        }
        *ha = g;
        *hb = h;
        return;
    }
    const EqPair c0 = {a->b0, b->b0}, c1 = {a->b1, b->b1}, c2 = {a->b2, b->b2};
    const EqPair d1 = {a->a1, b->a1}, d2 = {a->a2, b->a2};
    EqPair x1 = {ha->x1[0], hb->x1[0]}, x2 = {ha->x2[0], hb->x2[0]};
    EqPair y1 = {ha->y1[0], hb->y1[0]}, y2 = {ha->y2[0], hb->y2[0]};
    for (int32_t n = 0; n < frames; ++n) {
        const EqPair x = {sa[n][0], sb[n][0]};
        const EqPair y = (((c0 * x + c1 * x1) + c2 * x2) - d2 * y2) - d1 * y1;
        sa[n][0] = y[0];
        sb[n][0] = y[1];
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
    }
    ha->x1[0] = x1[0];
    ha->x2[0] = x2[0];
    ha->y1[0] = y1[0];
    ha->y2[0] = y2[0];
    hb->x1[0] = x1[1];
    hb->x2[0] = x2[1];
    hb->y1[0] = y1[1];
    hb->y2[0] = y2[1];
}
