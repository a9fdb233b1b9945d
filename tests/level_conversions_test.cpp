// Level and time conversions: GainTodb, dbToGain, dbToGainStage,
// msToDspCoef, msToSamples.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "elementary/elementary.h"
#include "kurvix_dsp.h"
#include "test_support.h"

namespace {

// Pins how gains, decibels, halving stages, decay factors and sample counts are computed, at
// ordinary values and at the edges. Where the order of operations matters, tests rebuild the
// expression with the library's own Log10 and Pow and demand equality to the last bit; elsewhere a
// tolerance is enough. StageOf passes a level to dbToGainStage and returns both outputs, which the
// stage tests check against dbToGain.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// ---------------------------------------------------------------- GainTodb

TEST(GainTodb, UnityIsZeroDb) { EXPECT_EQ(GainTodb(1.0), 0.0); }

TEST(GainTodb, DecadesAreTwentyDb) {
    EXPECT_NEAR(GainTodb(10.0), 20.0, 1e-12);
    EXPECT_NEAR(GainTodb(0.1), -20.0, 1e-12);
    EXPECT_NEAR(GainTodb(2.0), 6.020599913279624, 1e-12);
}

TEST(GainTodb, ZeroAndNegativeGainsGiveTheFloor) {
    EXPECT_EQ(GainTodb(0.0), -144.0);
    EXPECT_EQ(GainTodb(-0.0), -144.0);
    EXPECT_EQ(GainTodb(-1.0), -144.0);
    EXPECT_EQ(GainTodb(-kInf), -144.0);
    // The floor of -144 dB is a gain of about 6.3096e-08. This gain, at about -144.013 dB, lies
    // just below it and is raised to the floor.
    EXPECT_EQ(GainTodb(6.3e-08), -144.0);
}

TEST(GainTodb, FloorGainItselfTakesTheLogarithm) {
    // strict less-than: 6.31e-08 is not floored
    const double db = GainTodb(6.31e-08);
    EXPECT_NE(db, -144.0);
    EXPECT_NEAR(db, -143.9994, 1e-4);
    EXPECT_EQ(db, kurvix::Log10(6.31e-08) * 20.0);
}

TEST(GainTodb, NaNGivesNaN) { EXPECT_TRUE(std::isnan(GainTodb(kNaN))); }

// ---------------------------------------------------------------- dbToGain

TEST(DbToGain, Figures) {
    EXPECT_EQ(dbToGain(0.0), 1.0);
    EXPECT_NEAR(dbToGain(20.0), 10.0, 1e-12);
    EXPECT_NEAR(dbToGain(-20.0), 0.1, 1e-15);
    EXPECT_NEAR(dbToGain(6.020599913279624), 2.0, 1e-12);
}

// Multiplying by 0.05 and dividing by 20 can differ in the last bit, because 0.05 has no exact
// binary form. Exact equality therefore holds the library to the multiplication.
TEST(DbToGain, ExponentFormedByMultiplyingByPointZeroFive) {
    for (double db : {-97.3, -12.0, 0.7, 3.0, 17.1, 55.55}) {
        EXPECT_EQ(dbToGain(db), kurvix::Pow(10.0, db * 0.05)) << db;
    }
}

TEST(DbToGain, RoundTripsWithGainTodb) {
    for (double db : {-120.0, -40.0, -6.0, 0.0, 6.0, 12.5, 40.0}) {
        EXPECT_NEAR(GainTodb(dbToGain(db)), db, 1e-10) << db;
    }
}

// ----------------------------------------------------------- dbToGainStage

struct Stage {
    // Holds the level in decibels on the way in and the scaled gain on the way out.
    double mantissa;
    short count;
};

Stage StageOf(double db) {
    // The count starts at an impossible value, so a call that failed to write it would show.
    Stage s{db, -777};
    dbToGainStage(&s.mantissa, &s.count);
    return s;
}

// A gain of exactly 1.0 stops the halving (the test is strict): the levels
// of gains 2 and 4 end at mantissa 1.0.
TEST(DbToGainStage, HalvesWhileTheGainExceedsOne) {
    struct Case {
        double db;
        double mantissa;
        short count;
    };
    // At 20 dB the gain goes 10, 5, 2.5, 1.25, 0.625, so four halvings. At 0 dB nothing exceeds
    // one, yet the result is still half the gain with count 1. A level whose gain rounded just
    // above 2 would need a second halving, so the digits of these levels matter.
    const Case cases[] = {
        {0.0, 0.5, 1}, {6.020599913279623, 1.0, 1}, {12.041199826559247, 1.0, 2}, {20.0, 0.625, 4}, {40.0, 0.78125, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.db);
        const Stage s = StageOf(c.db);
        EXPECT_EQ(s.mantissa, c.mantissa);
        EXPECT_EQ(s.count, c.count);
    }
}

// Small gains are not scaled up towards one: -60 dB gives about 0.0005 with count 1, so the count
// never reaches zero or below.
TEST(DbToGainStage, NegativeLevelGivesHalfTheGainCountOne) {
    for (double db : {-0.001, -6.0, -60.0, -300.0}) {
        const Stage s = StageOf(db);
        EXPECT_EQ(s.mantissa, dbToGain(db) * 0.5) << db;
        EXPECT_EQ(s.count, 1) << db;
    }
}

TEST(DbToGainStage, StageReproducesTheGainExactly) {
    for (double db = -200.0; db <= 6000.0; db += 37.3) {
        const Stage s = StageOf(db);
        const double gain = dbToGain(db);
        ASSERT_GE(s.count, 1) << db;
        // Halving a double in this range changes only its exponent, so scaling back by the count
        // must restore every bit.
        EXPECT_EQ(std::ldexp(s.mantissa, s.count), gain) << db;
        // At or below unity the mantissa is simply half the gain and may be tiny, so the range
        // from 0.5 to 1 holds only above it.
        if (gain > 1.0) {
            EXPECT_GT(s.mantissa, 0.5) << db;
            EXPECT_LE(s.mantissa, 1.0) << db;
        }
    }
}

TEST(DbToGainStage, JustAboveUnityHalvesOnce) {
    // gain slightly above 1: one halving to just above 0.5
    const Stage s = StageOf(0.001);
    EXPECT_EQ(s.count, 1);
    EXPECT_EQ(s.mantissa, dbToGain(0.001) * 0.5);
    EXPECT_GT(s.mantissa, 0.5);
}

TEST(DbToGainStage, LargestFiniteGain) {
    // 6165 dB is about 1.1e308, still finite: about 1023 halvings
    const Stage s = StageOf(6165.0);
    EXPECT_TRUE(std::isfinite(dbToGain(6165.0)));
    // 10 to the power 308.25 is about 1.78e308, just under 2 to the power 1024, so 1024 halvings
    // leave about 0.99.
    EXPECT_EQ(s.count, 1024);
    EXPECT_GT(s.mantissa, 0.5);
    EXPECT_LE(s.mantissa, 1.0);
}

// 6166 dB asks for about 2.0e308, above the largest double. Halving infinity leaves infinity, so a
// loop that waited for it to reach one would never end.
TEST(DbToGainStage, OverflowingLevelGivesInfiniteMantissaCountOne) {
    // decided open case: the gain overflows to +inf; returns (inf, 1)
    for (double db : {6166.0, 7000.0, 1e300, kInf}) {
        const Stage s = StageOf(db);
        EXPECT_EQ(s.mantissa, kInf) << db;
        EXPECT_EQ(s.count, 1) << db;
    }
}

// A NaN gain fails the comparison with one, so it takes the same path as a gain below unity.
TEST(DbToGainStage, NaNGivesNaNCountOne) {
    const Stage s = StageOf(kNaN);
    EXPECT_TRUE(std::isnan(s.mantissa));
    EXPECT_EQ(s.count, 1);
}

TEST(DbToGainStage, MinusInfinityGivesZeroCountOne) {
    const Stage s = StageOf(-kInf);
    EXPECT_EQ(s.mantissa, 0.0);
    EXPECT_EQ(s.count, 1);
}

// ------------------------------------------------------------- msToDspCoef

TEST(MsToDspCoef, OneMsAt44100) {
    const double c = msToDspCoef(1.0, 44100.0);
    EXPECT_NEAR(c, 0.97758, 5e-6);
    // One millisecond is 44.1 samples, and the base is 1/e to eleven decimals. The product is
    // formed before the scaling by 0.001, and the exact comparison depends on that order.
    EXPECT_EQ(c, kurvix::Pow(0.36787944117, 1.0 / ((1.0 * 44100.0) * 0.001)));
}

TEST(MsToDspCoef, DecaysToOneOverEAfterTheTimeConstant) {
    // physics: the t-th power of the per-sample factor is 1/e (of the base)
    for (double ms : {0.1, 1.0, 10.0, 250.0}) {
        for (double rate : {8000.0, 44100.0, 96000.0}) {
            const double t = (ms * rate) * 0.001;
            const double c = msToDspCoef(ms, rate);
            EXPECT_GT(c, 0.0);
            EXPECT_LT(c, 1.0);
            EXPECT_NEAR(std::pow(c, t), 0.36787944117, 1e-9) << ms << " " << rate;
        }
    }
}

TEST(MsToDspCoef, LongerTimeConstantDecaysSlower) {
    EXPECT_LT(msToDspCoef(1.0, 44100.0), msToDspCoef(2.0, 44100.0));
    EXPECT_LT(msToDspCoef(2.0, 44100.0), msToDspCoef(200.0, 44100.0));
}

// Without a positive number of samples there is no decay to spread out, so the factor is 0 rather
// than the result of a division by zero or a NaN.
TEST(MsToDspCoef, NonPositiveOrNaNTimeConstantGivesZero) {
    EXPECT_EQ(msToDspCoef(0.0, 44100.0), 0.0);
    EXPECT_EQ(msToDspCoef(1.0, 0.0), 0.0);
    EXPECT_EQ(msToDspCoef(-1.0, 44100.0), 0.0);
    EXPECT_EQ(msToDspCoef(1.0, -44100.0), 0.0);
    EXPECT_EQ(msToDspCoef(kNaN, 44100.0), 0.0);
    EXPECT_EQ(msToDspCoef(1.0, kNaN), 0.0);
}

// The sign is judged on the product, not on each argument.
TEST(MsToDspCoef, NegativeTimesNegativeRateIsPositive) {
    EXPECT_EQ(msToDspCoef(-1.0, -44100.0), msToDspCoef(1.0, 44100.0));
}

TEST(MsToDspCoef, ArgumentsCommute) { EXPECT_EQ(msToDspCoef(3.7, 48000.0), msToDspCoef(48000.0, 3.7)); }

// ------------------------------------------------------------- msToSamples

TEST(MsToSamples, Figures) {
    EXPECT_EQ(msToSamples(1.0, 44100.0), 44);
    EXPECT_EQ(msToSamples(10.0, 48000.0), 480);
    EXPECT_EQ(msToSamples(0.0, 44100.0), 0);
}

// Each product is first shown to be an exact tie; otherwise the rounding checks could pass without
// meeting one.
TEST(MsToSamples, HalvesRoundAwayFromZero) {
    // 0.5 ms at 3000 Hz is 1.5 samples
    EXPECT_EQ((0.5 * 3000.0) * 0.001, 1.5);
    EXPECT_EQ(msToSamples(0.5, 3000.0), 2);
    EXPECT_EQ(msToSamples(-0.5, 3000.0), -2);
    EXPECT_EQ((2.5 * 1000.0) * 0.001, 2.5);
    EXPECT_EQ(msToSamples(2.5, 1000.0), 3);
    EXPECT_EQ(msToSamples(-2.5, 1000.0), -3);
    EXPECT_EQ(msToSamples(0.25, 2000.0), 1);   // 0.5 -> 1
    EXPECT_EQ(msToSamples(-0.25, 2000.0), -1); // -0.5 -> -1
}

TEST(MsToSamples, BelowHalfRoundsTowardZero) {
    EXPECT_EQ(msToSamples(1.4, 1000.0), 1);
    EXPECT_EQ(msToSamples(-1.4, 1000.0), -1);
    EXPECT_EQ(msToSamples(0.4, 1000.0), 0);
}

TEST(MsToSamples, ArgumentsCommute) { EXPECT_EQ(msToSamples(44100.0, 1.0), 44); }

TEST(MsToSamples, Int32RangeEdges) {
    // These products lie a fraction outside the range, but their nearest integers are still the
    // limits themselves.
    EXPECT_EQ(msToSamples(2147483647.2, 1000.0), INT32_MAX);
    EXPECT_EQ(msToSamples(-2147483648.2, 1000.0), INT32_MIN);
    EXPECT_EQ(msToSamples(2147483646.0, 1000.0), 2147483646);
}

TEST(MsToSamples, OutOfRangeSaturates) {
    // decided open case: saturation to INT32_MIN / INT32_MAX
    EXPECT_EQ(msToSamples(2147483648.7, 1000.0), INT32_MAX);
    EXPECT_EQ(msToSamples(-2147483649.7, 1000.0), INT32_MIN);
    EXPECT_EQ(msToSamples(1e12, 44100.0), INT32_MAX);
    EXPECT_EQ(msToSamples(-1e12, 44100.0), INT32_MIN);
    EXPECT_EQ(msToSamples(kInf, 44100.0), INT32_MAX);
    EXPECT_EQ(msToSamples(-kInf, 44100.0), INT32_MIN);
    // Here the product overflows to infinity before the scaling by 0.001, and still saturates.
    EXPECT_EQ(msToSamples(1e300, 1e300), INT32_MAX);
}

TEST(MsToSamples, NaNGivesZero) {
    EXPECT_EQ(msToSamples(kNaN, 44100.0), 0);
    EXPECT_EQ(msToSamples(1.0, kNaN), 0);
    EXPECT_EQ(msToSamples(kInf, 0.0), 0); // inf * 0 is NaN
}

} // namespace
