// The band value's fast path against NarrowToFloat(10 * Log10(m)) of the
// library's own Log10, bit for bit, on sets that aim at its weak places: near
// 0 dB, near the float midpoints, at the table's interval edges, and off the
// normal doubles. The long sweep (bench/band_decibels_sweep.cpp) runs the
// same sets at a thousand times the size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "band_decibels/band_decibels_check.h"

namespace {

using namespace kurvix_band_decibels;
using kurvix::FastBandDecibels;
using kurvix::band_decibels::kGuard;

constexpr uint64_t kSeed = 20261231;

TEST(BandDecibels, EqualsLog10OnEverySet) {
    struct Case {
        InputSet set;
        uint64_t count;
    };
    const Case cases[] = {{kLogUniform, 400000}, {kNearOne, 100000},    {kOneUlps, 200000},
                          {kMidpoints, 200000},  {kGuardEdges, 200000}, {kBitPatterns, 200000}};
    for (const Case &c : cases) {
        SCOPED_TRACE(SetName(c.set));
        const Tally t = CheckSet(c.set, kSeed, 0, c.count, kGuard);
        EXPECT_EQ(t.differences, 0u) << "first at m = " << std::hexfloat << t.firstDifferent;
        if (c.set == kLogUniform) {
            // about 2 * kGuard / 2^29 = 6.1e-5 of the values reach Log10
            EXPECT_LT(static_cast<double>(t.fallbacks) / static_cast<double>(t.values), 2e-4);
        }
    }
}

TEST(BandDecibels, EqualsLog10OnEdges) {
    const Tally t = CheckEdges(false, kGuard);
    EXPECT_GT(t.values, 50000u);
    EXPECT_EQ(t.differences, 0u) << "first at m = " << std::hexfloat << t.firstDifferent;
}

TEST(BandDecibels, ZeroDecibelsAtOneAndNonNormalsToLog10) {
    float v = -1.0f;
    ASSERT_TRUE(FastBandDecibels(1.0, kGuard, &v));
    EXPECT_EQ(BitsOf(static_cast<double>(v)), BitsOf(0.0)); // +0, as log10(1) gives

    const double nonNormal[] = {0.0,
                                -0.0,
                                0x1p-1074,
                                0x0.fffffffffffffp-1022,
                                -1.0,
                                std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN()};
    for (double m : nonNormal) {
        SCOPED_TRACE(m);
        EXPECT_FALSE(FastBandDecibels(m, kGuard, &v));
    }
    // the smallest and largest normal m take the fast path
    EXPECT_TRUE(FastBandDecibels(0x1p-1022, kGuard, &v));
    EXPECT_TRUE(FastBandDecibels(std::numeric_limits<double>::max(), kGuard, &v));
}

// The checks above would see a guard that is too small: near the midpoints
// they find floats that differ.
TEST(BandDecibels, ChecksFailWithTheGuardTooSmall) {
    const uint32_t guards[] = {0, 64};
    for (uint32_t guard : guards) {
        SCOPED_TRACE(guard);
        const Tally t = CheckSet(kMidpoints, kSeed, 0, 200000, guard);
        EXPECT_GT(t.differences, 0u);
    }
}

#if defined(__x86_64__) && defined(__GLIBC__)
// glibc picks the code behind log10 for the CPU: a variant built with fused
// multiply-add where the CPU has FMA and AVX2, else one without, whose
// results are the generic code's. GLIBC_TUNABLES=glibc.cpu.hwcaps=-AVX2,-FMA
// turns the first off, and the suite runs these tests once more so. The last
// bit of log10 at this m tells the two apart: each run knows what it checked.
TEST(BandDecibels, RunsTheLog10VariantTheCpuAndTunablesSelect) {
    volatile double m = 0x1.2dce28b3f0a25p-2; // not folded at compile time
    const uint64_t withFma = 0xbfe0fa74667f1e39u;
    const uint64_t generic = 0xbfe0fa74667f1e38u;
    const char *tunables = std::getenv("GLIBC_TUNABLES");
    const bool fmaOff = tunables != nullptr && std::strstr(tunables, "-FMA") != nullptr;
    const bool fma = !fmaOff && __builtin_cpu_supports("fma") && __builtin_cpu_supports("avx2");
    EXPECT_EQ(BitsOf(std::log10(m)), fma ? withFma : generic) << (tunables ? tunables : "no tunables");
}
#endif

} // namespace

// The points' loop decides two values at a time: each float is the one
// BandDecibels gives for that value alone, whatever its neighbour (one the
// fast path takes beside one it leaves to Log10, at an odd end).
TEST(BandDecibels, ArrayTwoAtATimeEqualsOneAtATime) {
    constexpr int32_t kPoints = 1000;
    const InputSet sets[] = {kLogUniform, kNearOne, kOneUlps, kMidpoints, kGuardEdges, kBitPatterns};
    std::vector<double> edges;
    ForEachEdge(false, [&](double m) { edges.push_back(m); });
    static double m[kPoints];
    static float out[kPoints];
    uint64_t compared = 0;
    for (uint64_t round = 0; round < 600; ++round) {
        const int32_t n = static_cast<int32_t>(1 + Random(kSeed, round) % kPoints);
        for (int32_t k = 0; k < n; ++k) {
            // mostly one set a round, with values of every other set and the edges mixed in
            const uint64_t pick = Random(kSeed + 1, round * kPoints + static_cast<uint64_t>(k));
            const InputSet set = pick % 4 == 0 ? sets[pick / 4 % 6] : sets[round % 6];
            m[k] = pick % 16 == 1 ? edges[pick / 16 % edges.size()]
                                  : InputOf(set, kSeed + round, static_cast<uint64_t>(k));
        }
        kurvix::BandDecibelsOfArray(m, out, n);
        for (int32_t k = 0; k < n; ++k) {
            const float one = kurvix::BandDecibels(m[k]);
            ASSERT_EQ(std::memcmp(&one, &out[k], sizeof one), 0)
                << "n = " << n << ", k = " << k << ", m = " << std::hexfloat << m[k];
            ++compared;
        }
    }
    EXPECT_GT(compared, 200000u);
}
