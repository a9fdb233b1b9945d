// All-pass sections: O1_Allp_90deg, Ord1Ph2, Ord1_AP, Ord2_AP.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "elementary/elementary.h"
#include "kurvix_dsp.h"
#include "test_support.h"

namespace {

using namespace kurvix_test;

// The same rate twice: as a double for the test helpers that measure a section, and below as a
// long for the library's own routines.
constexpr double kFs = 44100.0;
constexpr long kRate = 44100;
constexpr double kHalfPi = kPi / 2;

// The first-order all-pass (k + z^-1) / (1 + k z^-1) as a section.
BIQUAD FirstOrderAllpass(double k) { return MakeSection(k, 1.0, 0.0, k, 0.0); }

// -------------------------------------------------------------- O1_Allp_90deg

TEST(O1Allp90deg, AtDcIsMinusOne) { EXPECT_EQ(O1_Allp_90deg(0.0), -1.0); }

// At pi/2 the half-angle tangent is 1, so the coefficient passes through zero and the section
// becomes a plain one-sample delay, which lags 90 degrees there.
TEST(O1Allp90deg, QuarterRateIsAlmostZero) { EXPECT_NEAR(O1_Allp_90deg(kHalfPi), 0.0, 1e-15); }

// With t = tan(w/2), (sin w - 1) / cos w reduces to (t - 1) / (t + 1), a form with no 0/0 at pi/2
// and so an independent check there.
TEST(O1Allp90deg, MatchesTheHalfAngleTangentForm) {
    for (double w = 0.01; w < kPi; w += 0.0731) {
        const double t = std::tan(w / 2);
        EXPECT_NEAR(O1_Allp_90deg(w), (t - 1) / (t + 1), 1e-12) << w;
    }
}

// The pole lies at -k, so a magnitude below 1 means stable. The bound admits 1 itself because w =
// 0 gives exactly -1.
TEST(O1Allp90deg, StableCoefficientOnZeroToPi) {
    for (double w = 0.0; w < kPi; w += 0.01) {
        EXPECT_LE(std::fabs(O1_Allp_90deg(w)), 1.0) << w;
    }
}

// For -w the raw quotient is the reciprocal of the one for w: at w = 1 about -3.41 against -0.293.
// The routine has to return the root inside the unit circle for both signs.
TEST(O1Allp90deg, NegativeAngleGivesTheSameValueAsPositive) {
    for (double w = 0.013; w < kPi; w += 0.0517) {
        EXPECT_NEAR(O1_Allp_90deg(-w), O1_Allp_90deg(w), 1e-12) << w;
    }
}

// Found by the DSP routines fuzz target: just below 0, (sin - 1) / cos rounds
// to exactly -1, which is not above 1 in magnitude, so it is kept, while the
// positive angle gives the quotient one step above -1.
TEST(O1Allp90deg, TinyNegativeAngleKeepsTheQuotientThatRoundsToMinusOne) {
    // Doubles lie 2.2e-16 apart just beyond -1 but 1.1e-16 apart on the side towards zero, so -1 -
    // 1e-16 rounds back to -1 while -1 + 1e-16 moves one step.
    EXPECT_EQ(O1_Allp_90deg(-1e-16), -1.0);
    EXPECT_EQ(O1_Allp_90deg(1e-16), std::nextafter(-1.0, 0.0));
}

TEST(O1Allp90deg, PhaseIsMinus90DegreesAtOmega) {
    // BiquadPhase returns the lag, -arg H: -90 degrees of phase is +pi/2 lag
    for (double w = 0.005; w < kPi; w += 0.0611) {
        const BIQUAD s = FirstOrderAllpass(O1_Allp_90deg(w));
        EXPECT_NEAR(WrapPhase(SectionPhaseAtOmega(s, w)), kHalfPi, 1e-9) << w;
        EXPECT_NEAR(SectionSqMagAtOmega(s, w), 1.0, 1e-12) << w;
    }
}

// NaN compares unequal to itself, so the result is tested with isnan rather than EXPECT_EQ.
TEST(O1Allp90deg, NaNPassesThrough) {
    EXPECT_TRUE(std::isnan(O1_Allp_90deg(std::numeric_limits<double>::quiet_NaN())));
}

// ---------------------------------------------------------------- Ord1Ph2

TEST(Ord1Ph2, GuardedZeroDenominator) {
    // Both calls make the angles sum to zero, so numerator and denominator vanish together; the
    // result must be 0, not the NaN of 0/0.
    EXPECT_EQ(Ord1Ph2(0.0, 0.0), 0.0);
    EXPECT_EQ(Ord1Ph2(1.0, -1.0), 0.0); // cos(0) = 1, d = 0
}

TEST(Ord1Ph2, Figures) {
    EXPECT_NEAR(Ord1Ph2(1.0, 0.3), 0.5666, 1e-4);
    EXPECT_NEAR(Ord1Ph2(0.3, 1.0), -0.5666, 1e-4);
    // The cosine quotient equals sin((w - th) / 2) / sin((w + th) / 2): half of 0.7 over half of
    // 1.3. The exact comparison below pins the cosine form itself, down to its last bit.
    EXPECT_NEAR(Ord1Ph2(1.0, 0.3), std::sin(0.35) / std::sin(0.65), 1e-14);
    EXPECT_EQ(Ord1Ph2(1.0, 0.3), (kurvix::Cos(0.3) - kurvix::Cos(1.0)) / (1 - kurvix::Cos(1.3)));
}

TEST(Ord1Ph2, SwappingTheAnglesNegates) {
    for (double w : {0.2, 0.9, 1.7, 2.9}) {
        for (double th : {0.1, 0.6, 1.4, 2.5}) {
            EXPECT_NEAR(Ord1Ph2(w, th), -Ord1Ph2(th, w), 1e-12) << w << " " << th;
        }
    }
}

// A zero coefficient leaves a one-sample delay, whose lag at w is w itself, so equal angles need
// no correction. The two cosines cancel exactly, hence EXPECT_EQ.
TEST(Ord1Ph2, EqualAnglesGiveZero) {
    for (double w : {0.2, 1.0, 2.5})
        EXPECT_EQ(Ord1Ph2(w, w), 0.0);
}

TEST(Ord1Ph2, AllpassHasPhaseMinusThetaAtOmega) {
    for (double w = 0.05; w < kPi; w += 0.173) {
        for (double th = 0.05; th < kPi; th += 0.211) {
            const double k = Ord1Ph2(w, th);
            const BIQUAD s = FirstOrderAllpass(k);
            EXPECT_NEAR(WrapPhase(SectionPhaseAtOmega(s, w)), th, 1e-9) << w << " " << th;
        }
    }
}

TEST(Ord1Ph2, QuarterPiThetaMatchesO1Allp90deg) {
    for (double w = 0.01; w < kPi; w += 0.0913) {
        // The angle passed is pi/2: the quotient becomes -cos w / (1 + sin w), which equals (sin w
        // - 1) / cos w.
        EXPECT_NEAR(Ord1Ph2(w, kHalfPi), O1_Allp_90deg(w), 1e-12) << w;
    }
}

// ---------------------------------------------------------------- Ord1_AP

TEST(Ord1AP, WritesCoefficientsAndOmegaOnly) {
    const BIQUAD before = SentinelSection();
    BIQUAD s = before;
    Ord1_AP(1000.0, &s, kRate);
    EXPECT_TRUE(WroteExactly(before, s, kFieldCoefs | kFieldOmega));
    EXPECT_EQ(s.omega, Translate_Frequency(1000.0, kRate));
}

TEST(Ord1AP, StructureIsFirstOrderAllpass) {
    BIQUAD s = SentinelSection();
    Ord1_AP(2500.0, &s, kRate);
    const double w = Translate_Frequency(2500.0, kRate);
    // Exact equality holds only if the routine uses the library's sine and cosine in this same
    // order of operations; std::sin could differ in the last bit.
    EXPECT_EQ(s.a1, (kurvix::Sin(w) - 1) / kurvix::Cos(w));
    EXPECT_EQ(s.b0, s.a1);
    EXPECT_EQ(s.b1, 1.0);
    EXPECT_EQ(s.b2, 0.0);
    EXPECT_EQ(s.a2, 0.0);
}

TEST(Ord1AP, UnitMagnitudeEverywhere) {
    for (double f0 : {30.0, 440.0, 5000.0, 18000.0}) {
        BIQUAD s = SentinelSection();
        Ord1_AP(f0, &s, kRate);
        // Ord1_AP leaves shift as SentinelSection set it, so it is cleared before the response is
        // measured.
        s.shift = 0;
        for (double f = 0.0; f <= 22050.0; f += 137.0) {
            EXPECT_NEAR(SectionSqMag(s, f, kFs), 1.0, 1e-10) << f0 << " " << f;
        }
    }
}

TEST(Ord1AP, MinusNinetyDegreesAtTheFrequency) {
    for (double f0 : {20.0, 100.0, 1000.0, 11025.0, 20000.0}) {
        BIQUAD s = SentinelSection();
        Ord1_AP(f0, &s, kRate);
        s.shift = 0;
        EXPECT_NEAR(Degrees(WrapPhase(SectionPhase(s, f0, kFs))), 90.0, 1e-7) << f0;
        // lag 0 at DC, rising towards 180 degrees at Nyquist
        EXPECT_NEAR(SectionPhase(s, 0.0, kFs), 0.0, 1e-12);
        // At half the frequency the lag must still be short of 90 degrees, which fixes the
        // direction in which the phase runs.
        EXPECT_LT(SectionPhase(s, f0 * 0.5, kFs), kHalfPi);
    }
}

TEST(Ord1AP, OmegaOverwrittenAndLimited) {
    BIQUAD s = SentinelSection();
    Ord1_AP(30000.0, &s, kRate);
    // 30000 Hz is above half the rate, so omega is held just under pi radians per sample.
    EXPECT_EQ(s.omega, 0.49999999 * 6.283185307179586);
}

TEST(Ord1AP, NegativeFrequencyKeepsTheUnstableCoefficient) {
    BIQUAD s = SentinelSection();
    Ord1_AP(-1000.0, &s, kRate);
    const double w = Translate_Frequency(-1000.0, kRate);
    EXPECT_LT(w, 0.0);
    EXPECT_EQ(s.omega, w);
    // Ord1_AP stores the raw quotient, here about -1.154, whereas O1_Allp_90deg returns its
    // reciprocal, about -0.867. Replacing one calculation with the other would change the results
    // for negative frequencies.
    EXPECT_GT(std::fabs(s.a1), 1.0);
    EXPECT_LT(std::fabs(O1_Allp_90deg(w)), 1.0);
}

// ---------------------------------------------------------------- Ord2_AP

TEST(Ord2AP, WritesCoefficientsButNotOmega) {
    const BIQUAD before = SentinelSection();
    BIQUAD s = before;
    Ord2_AP(1000.0, 0.707, &s, kRate);
    EXPECT_TRUE(WroteExactly(before, s, kFieldCoefs));
    // Unlike Ord1_AP, this routine leaves omega alone, so a caller cannot read the section's
    // frequency from it afterwards.
    EXPECT_EQ(s.omega, kSentinelOmega);
}

TEST(Ord2AP, StructureIsMirroredAllpass) {
    BIQUAD s = SentinelSection();
    Ord2_AP(3000.0, 2.0, &s, kRate);
    // The numerator (a2, a1, 1) is the denominator (1, a1, a2) reversed, which is what gives unit
    // magnitude at every frequency.
    EXPECT_EQ(s.b2, 1.0);
    EXPECT_EQ(s.b1, s.a1);
    EXPECT_EQ(s.b0, s.a2);
}

TEST(Ord2AP, QOfOneAtQuarterRate) {
    // q = 1: t = 0.5, c = 1/3; at a quarter of the rate k ~ 0, so the
    // section is close to the prototype (c + z^-2) / (1 + c z^-2)
    BIQUAD s = SentinelSection();
    Ord2_AP(11025.0, 1.0, &s, kRate);
    // (1 - 0.5) / (1 + 0.5) = 1/3.
    EXPECT_NEAR(s.a2, 1.0 / 3.0, 1e-12);
    EXPECT_NEAR(s.a1, 0.0, 1e-12);
}

TEST(Ord2AP, UnitMagnitudeEverywhere) {
    for (double q : {0.3, 0.707, 1.0, 4.0, 20.0}) {
        for (double f0 : {50.0, 1000.0, 8000.0, 19000.0}) {
            BIQUAD s = SentinelSection();
            Ord2_AP(f0, q, &s, kRate);
            s.shift = 0;
            for (double f = 0.0; f <= 22050.0; f += 211.0) {
                // The tolerance is wider than for the first order: a high q at a low frequency
                // puts the poles close to the unit circle, where numerator and denominator both
                // become small and lose digits.
                EXPECT_NEAR(SectionSqMag(s, f, kFs), 1.0, 1e-9) << q << " " << f0 << " " << f;
            }
        }
    }
}

TEST(Ord2AP, Minus180DegreesAtTheFrequency) {
    for (double q : {0.5, 1.0, 3.0}) {
        for (double f0 : {40.0, 500.0, 5000.0, 15000.0}) {
            BIQUAD s = SentinelSection();
            Ord2_AP(f0, q, &s, kRate);
            s.shift = 0;
            const double lag = SectionPhase(s, f0, kFs);
            // Lags of +pi and -pi are the same phase, and rounding may land on either side, so the
            // magnitude is compared.
            EXPECT_NEAR(std::fabs(WrapPhase(lag)), kPi, 1e-7) << q << " " << f0;
            // lag 0 at DC, 90 degrees or less well below f0
            EXPECT_NEAR(WrapPhase(SectionPhase(s, 0.0, kFs)), 0.0, 1e-12);
        }
    }
}

TEST(Ord2AP, LargerQGivesSteeperTransition) {
    // lag just below f0 (unwrapped into [0, 2pi)) is nearer to pi for low q
    auto lagAt = [](double q, double f) {
        BIQUAD s = SentinelSection();
        Ord2_AP(2000.0, q, &s, kRate);
        s.shift = 0;
        double p = SectionPhase(s, f, kFs);
        // Above 2000 Hz the lag exceeds pi and may come back negative; adding a full turn keeps
        // the differences below meaningful.
        if (p < 0)
            p += 2 * kPi;
        return p;
    };
    const double lowQ = lagAt(0.5, 1500.0);
    const double highQ = lagAt(8.0, 1500.0);
    // At 1500 Hz, below the centre, a high q has hardly begun to turn the phase, while a low q is
    // already well on its way to pi.
    EXPECT_LT(highQ, lowQ);
    // A second-order all-pass turns by 2 pi in total from DC to half the rate, so a smaller span
    // must stay below that.
    EXPECT_LT(lagAt(8.0, 2500.0) - lagAt(8.0, 1500.0), 2 * kPi);
    EXPECT_GT(lagAt(8.0, 2500.0) - lagAt(8.0, 1500.0), lagAt(0.5, 2500.0) - lagAt(0.5, 1500.0));
}

} // namespace
