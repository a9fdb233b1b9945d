// The pipelined cascade against the section-by-section loop it replaced
// (eq_straightforward.h), to the bit: outputs and memory, for both kinds of
// pair, every section count, every chunk length, with normal, tiny, huge,
// NaN and infinite values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "eq_straightforward.h"
#include "eq_support.h"

using namespace kurvix_test;

namespace {

// `count` stable sections with random coefficients (poles of radius up to
// 0.999, any angle; numerators of any sign and size up to 8).
EqSet RandomSet(Rng &rng, int32_t count) {
    EqSet set;
    set.count = count;
    for (int32_t i = 0; i < count; ++i) {
        const double r = rng.In(0.0, 0.999);
        const double angle = rng.In(0.0, 3.14159265358979323846);
        EqSection &s = set.sections[i];
        s.b0 = rng.In(-8.0, 8.0);
        s.b1 = rng.In(-8.0, 8.0);
        s.b2 = rng.In(-8.0, 8.0);
        s.a1 = -2.0 * r * std::cos(angle);
        s.a2 = r * r;
        s.slot = i;
    }
    return set;
}

// Mostly ordinary values, some tiny, some huge, and where `bad` also NaN
// and infinities.
double Value(Rng &rng, bool bad) {
    const int32_t kind = rng.Below(bad ? 10 : 8);
    switch (kind) {
    case 6:
        return rng.In(-1e-300, 1e-300);
    case 7:
        return rng.In(-1e150, 1e150);
    case 8:
        return std::numeric_limits<double>::quiet_NaN();
    case 9:
        return rng.Percent(50) ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    default:
        return rng.In(-1.0, 1.0);
    }
}

EqPair PairValue(Rng &rng, bool single, bool bad) { return EqPair{Value(rng, bad), single ? 0.0 : Value(rng, bad)}; }

// Equal to the bit in the lanes used, or NaN in both: which NaN an operation
// on two NaNs gives depends on the order of its operands, which a compiler
// may swap in a sum or a product (the block's memory is cleared after a NaN
// anyway).
bool Same(const EqPair &a, const EqPair &b, bool single) {
    bool same = true;
    for (int32_t lane = 0; lane < (single ? 1 : 2); ++lane) {
        // Copied out: a vector's lanes have no address under every compiler.
        const double x = a[lane];
        const double y = b[lane];
        same = same && (std::memcmp(&x, &y, sizeof(double)) == 0 || (std::isnan(x) && std::isnan(y)));
    }
    return same;
}

} // namespace

TEST(EqCascade, ThePipelineEqualsTheSectionBySectionLoopToTheBit) {
    Rng rng{2027};
    int32_t cases = 0;
    for (int32_t count = 0; count <= kEqSlots; ++count) {
        for (int32_t frames = 1; frames <= kEqChunkFrames; frames += kEmulatedStride) {
            for (int32_t pair = 0; pair < kEqMaxPairs; ++pair) {
                for (const bool single : {false, true}) {
                    // Every fourth case has NaN and infinite values in its
                    // input and memory.
                    const bool bad = cases % 4 == 3;
                    cases += 1;
                    EqCascade fast;
                    std::memset(&fast, 0, sizeof fast);
                    fast.set = RandomSet(rng, count);
                    for (int32_t i = 0; i < count; ++i) {
                        EqHistory &h = fast.history[i][pair];
                        h = EqHistory{PairValue(rng, single, bad && i == 3), PairValue(rng, single, false),
                                      PairValue(rng, single, false), PairValue(rng, single, false)};
                    }
                    EqCascade plain = fast;
                    EqPair in[kEqChunkFrames];
                    for (int32_t n = 0; n < frames; ++n) {
                        in[n] = PairValue(rng, single, bad && rng.Percent(5));
                    }
                    EqPair a[kEqChunkFrames];
                    EqPair b[kEqChunkFrames];
                    std::memcpy(a, in, sizeof in);
                    std::memcpy(b, in, sizeof in);
                    EqRunCascade(&fast, pair, single, a, frames);
                    StraightforwardCascade(&plain, pair, single, b, frames);
                    SCOPED_TRACE(testing::Message() << count << " sections, " << frames << " frames, pair " << pair
                                                    << (single ? " of one channel" : " of two"));
                    // Lane 1 of a pair of one channel is neither read nor written out.
                    bool same = true;
                    for (int32_t n = 0; n < frames; ++n) {
                        same = same && Same(a[n], b[n], single);
                    }
                    for (int32_t i = 0; i < count; ++i) {
                        const EqHistory &f = fast.history[i][pair];
                        const EqHistory &g = plain.history[i][pair];
                        for (const auto member : {&EqHistory::x1, &EqHistory::x2, &EqHistory::y1, &EqHistory::y2}) {
                            same = same && Same(f.*member, g.*member, single);
                        }
                    }
                    ASSERT_TRUE(same);
                }
            }
        }
    }
}
