// Inputs for checking BandDecibels against NarrowToFloat(10 * Log10(m)) of
// the library's own Log10, shared by the suite and the long sweep: the same sets,
// from the same seeds, on every target.
#ifndef KURVIX_BAND_DECIBELS_CHECK_H
#define KURVIX_BAND_DECIBELS_CHECK_H

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "band_decibels.h"

namespace kurvix_band_decibels {

enum InputSet {
    kLogUniform,  // 1e-10 to 1e12, uniform in log m
    kNearOne,     // 1 + d, |d| < 1e-6
    kOneUlps,     // 1, then 1 + j ulp and 1 - j ulp for j = 1, 2, ...
    kMidpoints,   // m whose 10 log10(m) lies within 128 double ulps of a float midpoint
    kGuardEdges,  // ... or about kGuard ulps from one, where the fast path starts
    kBitPatterns, // any 64 bits
    kSetCount,
};

inline const char *SetName(InputSet set) {
    static const char *const names[] = {"log-uniform", "near-one",    "one-ulps",
                                        "midpoints",   "guard-edges", "bit-patterns"};
    return names[set];
}

using kurvix::elementary::BitsOf;
using kurvix::elementary::FromBits;

// Value i of a counter-based generator (splitmix64): any index, any order.
inline uint64_t Random(uint64_t seed, uint64_t i) {
    uint64_t z = seed + (i + 1) * 0x9e3779b97f4a7c15u;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
}

// In [0, 1), 53 random bits.
inline double Uniform(uint64_t seed, uint64_t i) { return static_cast<double>(Random(seed, i) >> 11) * 0x1p-53; }

// Input i of a set.
inline double InputOf(InputSet set, uint64_t seed, uint64_t i) {
    switch (set) {
    case kLogUniform: {
        const double lo = -33.219280948873624; // log2(1e-10)
        const double hi = 39.863137138648348;  // log2(1e12)
        return std::exp2(lo + (hi - lo) * Uniform(seed, i));
    }
    case kNearOne:
        return 1.0 + (2.0 * Uniform(seed, i) - 1.0) * 1e-6;
    case kOneUlps: {
        const uint64_t j = (i + 1) / 2;
        return FromBits(i % 2 ? BitsOf(1.0) + j : BitsOf(1.0) - j);
    }
    case kMidpoints:
    case kGuardEdges: {
        // a float between -100 and +120 dB, the midpoint to the next one up,
        // nudged by -128 to +128 double ulps (or by kGuard - 2048 to
        // kGuard + 2048 either way), then m = 10^(w / 10)
        const float f = NarrowToFloat(-100.0 + 220.0 * Uniform(seed, i));
        const double mid =
            (static_cast<double>(f) + static_cast<double>(std::nextafter(f, std::numeric_limits<float>::infinity()))) *
            0.5;
        const uint64_t bits = Random(seed ^ 0x5bd1e995u, i);
        int64_t nudge = static_cast<int64_t>(bits % 257) - 128;
        if (set == kGuardEdges) {
            nudge = static_cast<int64_t>(kurvix::band_decibels::kGuard) + static_cast<int64_t>(bits % 4097) - 2048;
            nudge = (bits >> 32) % 2 ? nudge : -nudge;
        }
        const double w = FromBits(BitsOf(mid) + static_cast<uint64_t>(nudge));
        return std::pow(10.0, w / 10);
    }
    default:
        return FromBits(Random(seed, i));
    }
}

// Every edge value: 1, the two floors, powers of 2 and 10, the interval
// edges of the table, the ends of the double range, subnormals, zeros,
// negatives, NaNs and infinities, most with their neighbours. Interval edges
// are taken for a few exponents, or for every exponent.
template <class F> void ForEachEdge(bool everyExponent, F f) {
    const auto around = [&f](double m, int64_t ulps) {
        for (int64_t j = -ulps; j <= ulps; ++j) {
            f(FromBits(BitsOf(m) + static_cast<uint64_t>(j)));
        }
    };
    around(1.0, 64);
    around(1e-10, 64);
    around(1e-05, 64);
    for (int e = -1074; e <= 1023; ++e) {
        around(std::ldexp(1.0, e), e == -1074 ? 0 : 8);
    }
    for (int e = -323; e <= 308; ++e) {
        around(std::pow(10.0, e), 8);
    }
    const int someExponents[] = {-1022, -1021, -35, -2, -1, 0, 1, 2, 34, 1023, 1024};
    const auto edgesAt = [&around](int k) {
        for (uint64_t i = 0; i <= kurvix::band_decibels::kIntervalMask; ++i) {
            const uint64_t z = kurvix::band_decibels::kOffset + (i << kurvix::band_decibels::kIntervalShift);
            const int64_t biased = static_cast<int64_t>(z >> 52) + k;
            if (biased >= 1 && biased <= 2046) {
                around(FromBits(z + (static_cast<uint64_t>(k) << 52)), 4);
            }
        }
    };
    if (everyExponent) {
        for (int k = -1022; k <= 1024; ++k) {
            edgesAt(k);
        }
    } else {
        for (int k : someExponents) {
            edgesAt(k);
        }
    }
    using limits = std::numeric_limits<double>;
    const double specials[] = {limits::max(),
                               std::nextafter(limits::max(), 0.0),
                               limits::min(),
                               std::nextafter(limits::min(), 0.0),
                               limits::denorm_min(),
                               0.0,
                               -0.0,
                               -1.0,
                               -1e-10,
                               -limits::max(),
                               -limits::denorm_min(),
                               limits::infinity(),
                               -limits::infinity(),
                               limits::quiet_NaN(),
                               -limits::quiet_NaN(),
                               FromBits(0x7ff0000000000001u), // signalling
                               FromBits(0x7ff8dead0000beefu), // with a payload
                               FromBits(0xfff0000000000001u)};
    for (double m : specials) {
        f(m);
    }
}

// What the checks count over a set.
struct Tally {
    uint64_t values = 0;
    uint64_t differences = 0;
    uint64_t fallbacks = 0; // values the fast path left to Log10
    double firstDifferent = 0.0;
};

// One value: the band value with the given guard (with the shipped guard
// it is BandDecibels itself) against Log10's float, bit for bit.
inline void Check(double m, uint32_t guard, Tally &t) {
    const float expected = NarrowToFloat(10 * kurvix::Log10(m));
    float fast = 0.0f;
    const bool decided = kurvix::FastBandDecibels(m, guard, &fast);
    float got = decided ? fast : expected;
    if (guard == kurvix::band_decibels::kGuard) {
        got = kurvix::BandDecibels(m);
    }
    ++t.values;
    t.fallbacks += decided ? 0 : 1;
    if (std::memcmp(&got, &expected, sizeof got) != 0) {
        if (t.differences == 0) {
            t.firstDifferent = m;
        }
        ++t.differences;
    }
}

inline Tally CheckSet(InputSet set, uint64_t seed, uint64_t first, uint64_t count, uint32_t guard) {
    Tally t;
    for (uint64_t i = first; i < first + count; ++i) {
        Check(InputOf(set, seed, i), guard, t);
    }
    return t;
}

inline Tally CheckEdges(bool everyExponent, uint32_t guard) {
    Tally t;
    ForEachEdge(everyExponent, [&t, guard](double m) { Check(m, guard, t); });
    return t;
}

} // namespace kurvix_band_decibels

#endif // KURVIX_BAND_DECIBELS_CHECK_H
