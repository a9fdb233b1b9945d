// What the design routines give outside their domain, as the public header
// states it: SGBell with q of 0 or below, a sample rate of 0, and frequencies
// at or above half the sample rate.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kurvix_dsp.h"
#include "test_support.h"

namespace {

using namespace kurvix_test;

constexpr long kFs = 44100;
constexpr double kLimitAngle = 0.49999999 * 2 * kPi; // Translate_Frequency's bound

BIQUAD Bell(double freqHz, double gainDb, double q, long fs = kFs) {
    BIQUAD s = SentinelSection();
    SGBell(freqHz, gainDb, q, &s, fs);
    s.shift = 0;
    return s;
}

// Largest magnitude of the roots of z^2 + a1 z + a2.
double PoleRadius(const BIQUAD &s) {
    const double disc = s.a1 * s.a1 - 4 * s.a2;
    if (disc < 0) {
        return std::sqrt(s.a2);
    }
    return (std::fabs(s.a1) + std::sqrt(disc)) / 2;
}

TEST(OutsideTheDomain, BellWithQZeroHasCancelledPolesOnTheUnitCircle) {
    const BIQUAD s = Bell(1000, 6, 0.0);
    const double G = dbToGain(6);
    EXPECT_EQ(s.a1, 0.0);
    EXPECT_EQ(s.a2, -1.0); // poles at z = 1 and -1
    EXPECT_EQ(s.b0, G);
    EXPECT_EQ(s.b1, 0.0);
    EXPECT_EQ(s.b2, -G);
    for (double hz : {20.0, 1000.0, 15000.0}) {
        EXPECT_NEAR(SectionSqMag(s, hz, kFs), G * G, 1e-12) << hz;
    }
    QuorinComplex dc;
    dc.re = 1.0;
    BIQUAD copy = s;
    EXPECT_TRUE(std::isnan(BiquadSqMag(&dc, &dc, &copy))); // 0/0 at 0 Hz
}

TEST(OutsideTheDomain, BellWithQBelowZeroIsUnstableButKeepsItsCentreGain) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double q : {-0.0, -0.5, -1.0, -100.0, nan}) {
        for (double gainDb : {6.0, -6.0}) {
            SCOPED_TRACE(testing::Message() << "q " << q << ", " << gainDb << " dB");
            const BIQUAD s = Bell(1000, gainDb, q);
            EXPECT_GT(PoleRadius(s), 1.0);
            EXPECT_NEAR(SectionSqMag(s, 1000, kFs), dbToGain(gainDb) * dbToGain(gainDb), 1e-9);
        }
    }
}

TEST(OutsideTheDomain, FrequenciesFromHalfTheSampleRateUpAreDesignedAtTheLimit) {
    for (double hz : {22050.0, 30000.0, 1e9, std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(hz);
        EXPECT_EQ(Translate_Frequency(hz, kFs), kLimitAngle);
        BIQUAD a = SentinelSection(), b = SentinelSection();
        O2Butterworth(0, hz, &a, kFs);
        O2Butterworth(0, 1e12, &b, kFs);
        EXPECT_TRUE(WroteExactly(b, a, 0)) << "the same section as far beyond the limit";
    }
    EXPECT_EQ(Translate_Frequency(std::numeric_limits<double>::quiet_NaN(), kFs), kLimitAngle);
    // The bell's centre is limited, its lower edge freqHz / F on its own: the
    // section stays stable while the edge lies below the limit, and its
    // poles move just outside the unit circle once the edge reaches it.
    EXPECT_LT(PoleRadius(Bell(30000, 6, 1)), 1.0);
    EXPECT_LT(PoleRadius(Bell(35000, 6, 1)), 1.0);
    EXPECT_GT(PoleRadius(Bell(36000, 6, 1)), 1.0);
    EXPECT_LT(PoleRadius(Bell(36000, 6, 1)), 1.0 + 1e-9);
}

TEST(OutsideTheDomain, SampleRateZeroPutsEveryFrequencyAtTheLimit) {
    for (double hz : {0.0, 1.0, 1000.0, 1e9}) {
        EXPECT_EQ(Translate_Frequency(hz, 0), kLimitAngle) << hz;
    }
    EXPECT_EQ(Translate_Frequency(-5.0, 0), -std::numeric_limits<double>::infinity());

    BIQUAD atZero = SentinelSection(), atLimit = SentinelSection();
    O2Butterworth(1, 1000, &atZero, 0);
    O2Butterworth(1, 1e12, &atLimit, kFs);
    EXPECT_TRUE(WroteExactly(atLimit, atZero, 0)) << "a finite section at the limit";

    O2Butterworth(1, -5, &atZero, 0);
    EXPECT_TRUE(std::isnan(atZero.b0) && std::isnan(atZero.a2)) << "a negative frequency gives NaN";

    const double radius = PoleRadius(Bell(1000, 6, 1, 0)); // centre and edge both at the limit
    EXPECT_GT(radius, 1.0);
    EXPECT_LT(radius, 1.0 + 1e-9);
}

} // namespace
