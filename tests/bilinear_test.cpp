// Bilinear mapping and Butterworth: BiquadBilinear,
// BiquadBilinearPreWarp, O2Butterworth.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kurvix_dsp.h"
#include "test_support.h"

namespace {

using namespace kurvix_test;

// The rate exists twice because the response helpers take a double and the design routines take a
// long. Both must hold the same number.
constexpr double kFs = 44100.0;
constexpr long kRate = 44100;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kHalfPowerDb = -3.0102999566398120; // 10 log10(0.5)

// A prototype with no special structure (stable: poles inside the circle).
BIQUAD SomePrototype() { return MakeSection(0.8, -0.3, 0.25, -0.4, 0.3); }

// Compares the five coefficients within a tolerance. Omega is left out, so callers that care about
// it check it separately.
void ExpectSameCoefficients(const BIQUAD &a, const BIQUAD &b, double tol) {
    EXPECT_NEAR(a.b0, b.b0, tol);
    EXPECT_NEAR(a.b1, b.b1, tol);
    EXPECT_NEAR(a.b2, b.b2, tol);
    EXPECT_NEAR(a.a1, b.a1, tol);
    EXPECT_NEAR(a.a2, b.a2, tol);
}

::testing::AssertionResult BitIdenticalCoefficients(const BIQUAD &a, const BIQUAD &b) {
    // Includes omega, and compares bit patterns, so even a sign change of zero or a difference in
    // the last digit counts.
    if (SameBits(a.b0, b.b0) && SameBits(a.b1, b.b1) && SameBits(a.b2, b.b2) && SameBits(a.a1, b.a1) &&
        SameBits(a.a2, b.a2) && SameBits(a.omega, b.omega)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "coefficients or omega differ";
}

// ------------------------------------------------------------ BiquadBilinear

TEST(BiquadBilinear, WritesCoefficientsAndOmegaOnly) {
    const BIQUAD before = SentinelSection();
    BIQUAD out = before;
    BiquadBilinear(SomePrototype(), &out, 2500.0, kRate);
    // The sentinels prove both halves of the claim: coefficients and omega are replaced, and the
    // other fields come through unchanged.
    EXPECT_TRUE(WroteExactly(before, out, kFieldCoefs | kFieldOmega));
    EXPECT_EQ(out.omega, Translate_Frequency(2500.0, kRate));
}

TEST(BiquadBilinear, PrototypeFieldsOtherThanCoefficientsPlayNoPart) {
    BIQUAD plain = SomePrototype();
    // This prototype has the same five coefficients but sentinels elsewhere. If the mapping read
    // shift or omega from it, the two results would differ.
    BIQUAD odd = SentinelSection();
    odd.b0 = plain.b0;
    odd.b1 = plain.b1;
    odd.b2 = plain.b2;
    odd.a1 = plain.a1;
    odd.a2 = plain.a2; // shift, omega, anchorX... all sentinels
    BIQUAD o1 = SentinelSection(), o2 = SentinelSection();
    BiquadBilinear(plain, &o1, 700.0, kRate);
    BiquadBilinear(odd, &o2, 700.0, kRate);
    EXPECT_TRUE(BitIdenticalCoefficients(o1, o2));
}

TEST(BiquadBilinear, IdentityPrototypeMapsToAMatchedPair) {
    for (double f : {30.0, 1000.0, 11025.0, 17000.0}) {
        BIQUAD out = SentinelSection();
        BiquadBilinear(IdentitySection(), &out, f, kRate);
        const double k = O1_Allp_90deg(Translate_Frequency(f, kRate));
        // Identity means numerator equals denominator, and the mapping turns both into the square
        // of 1 + k z^-1. That gives 1, 2k and k * k on both sides, without any rounding
        // difference.
        EXPECT_EQ(out.b0, 1.0) << f;
        EXPECT_EQ(out.b1, 2 * k) << f;
        EXPECT_EQ(out.a1, 2 * k) << f;
        EXPECT_EQ(out.b2, k * k) << f;
        EXPECT_EQ(out.a2, k * k) << f;
        // The mapping leaves shift at its sentinel, which would scale the response. Clearing it is
        // needed before each evaluation in these tests.
        out.shift = 0;
        for (double g = 0.0; g <= 22050.0; g += 1234.5)
            EXPECT_NEAR(SectionSqMag(out, g, kFs), 1.0, 1e-12);
    }
}

TEST(BiquadBilinear, QuarterRatePointMovesToTheTarget) {
    // physics: |H_out(f)| equals |H_proto(fs/4)|, and DC and Nyquist stay put
    const BIQUAD proto = SomePrototype();
    // 11025 Hz is exactly a quarter of the rate, where the mapping should move nothing. The other
    // targets stretch the response one way or the other.
    for (double f : {50.0, 440.0, 3000.0, 11025.0, 19000.0}) {
        BIQUAD out = SentinelSection();
        BiquadBilinear(proto, &out, f, kRate);
        out.shift = 0;
        // The value the prototype has at 11025 Hz must now appear at f. For f = 440 the whole
        // lower half of the response is squeezed below 440 Hz.
        EXPECT_NEAR(SectionSqMag(out, f, kFs), SectionSqMag(proto, kFs / 4, kFs), 1e-10) << f;
        EXPECT_NEAR(SectionSqMag(out, 0.0, kFs), SectionSqMag(proto, 0.0, kFs), 1e-10) << f;
        // The tolerance is wider at the upper end of the spectrum than for the two checks before
        // it.
        EXPECT_NEAR(SectionSqMagAtOmega(out, kPi), SectionSqMagAtOmega(proto, kPi), 1e-8) << f;
    }
}

TEST(BiquadBilinear, MappingIsTheAllpassSubstitution) {
    // at every w, H_out(w) = H_proto(theta) with theta the phase lag of
    // the all-pass (k + z^-1) / (1 + k z^-1) at w
    const BIQUAD proto = SomePrototype();
    BIQUAD out = SentinelSection();
    BiquadBilinear(proto, &out, 5000.0, kRate);
    out.shift = 0;
    const double k = O1_Allp_90deg(Translate_Frequency(5000.0, kRate));
    // The first-order all-pass as a section: numerator k + z^-1, denominator 1 + k z^-1, with the
    // second-order terms zero.
    const BIQUAD ap = MakeSection(k, 1.0, 0.0, k, 0.0);
    for (double w = 0.05; w < kPi; w += 0.1) {
        // Theta is the frequency at which the prototype has to be read to get the mapped response
        // at w. The phase helper returns lag as a positive angle, so it can be used directly.
        const double theta = SectionPhaseAtOmega(ap, w);
        EXPECT_NEAR(SectionSqMagAtOmega(out, w), SectionSqMagAtOmega(proto, theta), 1e-10) << w;
    }
}

TEST(BiquadBilinear, OutMayBeTheRecordThePrototypeCameFrom) {
    BIQUAD separate = SentinelSection();
    BiquadBilinear(SomePrototype(), &separate, 1234.0, kRate);
    BIQUAD inPlace = SentinelSection();
    // These are the coefficients of SomePrototype written out, while the rest of the record keeps
    // its sentinels.
    inPlace.b0 = 0.8;
    inPlace.b1 = -0.3;
    inPlace.b2 = 0.25;
    inPlace.a1 = -0.4;
    inPlace.a2 = 0.3;
    // Input and output are the same object, so a coefficient written early must not feed into one
    // computed later. Identical bits with the separate run show that it does not.
    BiquadBilinear(inPlace, &inPlace, 1234.0, kRate);
    EXPECT_TRUE(BitIdenticalCoefficients(separate, inPlace));
}

TEST(BiquadBilinear, TargetAtOrAboveNyquistIsLimited) {
    BIQUAD a = SentinelSection(), b = SentinelSection();
    // 22050 is exactly half the rate and 40000 lies well above it. Both are pulled back to just
    // under one half of the rate, so they give identical sections.
    BiquadBilinear(SomePrototype(), &a, 22050.0, kRate);
    BiquadBilinear(SomePrototype(), &b, 40000.0, kRate);
    EXPECT_EQ(a.omega, 0.49999999 * 6.283185307179586);
    EXPECT_TRUE(BitIdenticalCoefficients(a, b));
}

// ----------------------------------------------------- BiquadBilinearPreWarp

TEST(BiquadBilinearPreWarp, WritesCoefficientsAndOmegaOnly) {
    const BIQUAD before = SentinelSection();
    BIQUAD out = before;
    // The last argument is the prototype's frequency as a fraction of the sample rate: 0.1 stands
    // for 4410 Hz at this rate.
    BiquadBilinearPreWarp(SomePrototype(), &out, 2500.0, kRate, 0.1);
    EXPECT_TRUE(WroteExactly(before, out, kFieldCoefs | kFieldOmega));
    EXPECT_EQ(out.omega, Translate_Frequency(2500.0, kRate));
}

TEST(BiquadBilinearPreWarp, QuarterEqualsBiquadBilinear) {
    for (double f : {20.0, 300.0, 4000.0, 15000.0}) {
        BIQUAD a = SentinelSection(), b = SentinelSection();
        BiquadBilinear(SomePrototype(), &a, f, kRate);
        // A fraction of 0.25 is the quarter-rate point that BiquadBilinear uses implicitly. The
        // coefficients may differ by rounding, hence the tolerance, while omega must be identical.
        BiquadBilinearPreWarp(SomePrototype(), &b, f, kRate, 0.25);
        ExpectSameCoefficients(a, b, 1e-12);
        EXPECT_EQ(a.omega, b.omega);
    }
}

TEST(BiquadBilinearPreWarp, PrototypeFrequencyAboveTheLimitOrNaNUsesTheLimit) {
    BIQUAD limit = SentinelSection();
    BiquadBilinearPreWarp(SomePrototype(), &limit, 3000.0, kRate, 0.49999999);
    // 0.5 is the first round value beyond the limit. NaN fails every ordered comparison, so the
    // limit has to be applied in such a way that a failed comparison also selects it.
    for (double pf : {0.5, 0.7, 1e9, std::numeric_limits<double>::infinity(), kNaN}) {
        BIQUAD out = SentinelSection();
        BiquadBilinearPreWarp(SomePrototype(), &out, 3000.0, kRate, pf);
        EXPECT_TRUE(BitIdenticalCoefficients(limit, out)) << pf;
    }
    // just below the limit is kept
    BIQUAD below = SentinelSection();
    BiquadBilinearPreWarp(SomePrototype(), &below, 3000.0, kRate, 0.4);
    EXPECT_FALSE(BitIdenticalCoefficients(limit, below));
}

TEST(BiquadBilinearPreWarp, NoLowerLimit) {
    // a negative protoFreq gives theta < 0: k = Ord1Ph2(w, theta), mapped as is
    BIQUAD neg = SentinelSection();
    BiquadBilinearPreWarp(IdentitySection(), &neg, 3000.0, kRate, -0.1);
    // The expected k comes from the same helper with a negative angle of about -0.628. Exact
    // equality below shows that the fraction was passed through without a lower bound.
    const double k = Ord1Ph2(Translate_Frequency(3000.0, kRate), -0.1 * 6.283185307179586);
    EXPECT_EQ(neg.b1, 2 * k);
    EXPECT_EQ(neg.a2, k * k);
    EXPECT_LT(k, O1_Allp_90deg(Translate_Frequency(3000.0, kRate))); // not clamped up to 0
}

TEST(BiquadBilinearPreWarp, PrototypeFrequencyMovesToTheTarget) {
    const BIQUAD proto = SomePrototype();
    // The fractions run from 882 Hz to about 19.8 kHz, so the test moves points both down and up
    // the spectrum.
    for (double pf : {0.02, 0.1, 0.3, 0.45}) {
        for (double f : {100.0, 2000.0, 12000.0}) {
            BIQUAD out = SentinelSection();
            BiquadBilinearPreWarp(proto, &out, f, kRate, pf);
            out.shift = 0;
            // What the prototype does at pf times the rate must now happen at f. With pf = 0.1 and
            // f = 2000, the value from 4410 Hz appears at 2000 Hz.
            EXPECT_NEAR(SectionSqMag(out, f, kFs), SectionSqMag(proto, pf * kFs, kFs), 1e-9) << pf << " " << f;
            EXPECT_NEAR(SectionSqMag(out, 0.0, kFs), SectionSqMag(proto, 0.0, kFs), 1e-10);
        }
    }
}

TEST(BiquadBilinearPreWarp, SameFrequencyIsTheIdentityMapping) {
    // protoFreq equal to the target: k = 0, the prototype comes back
    BIQUAD out = SentinelSection();
    // The fraction is about 0.068. Source and target are the same frequency, so there is nothing
    // to move.
    const double pf = 3000.0 / kFs;
    BiquadBilinearPreWarp(SomePrototype(), &out, 3000.0, kRate, pf);
    ExpectSameCoefficients(out, SomePrototype(), 1e-12);
}

// ------------------------------------------------------------ O2Butterworth

TEST(O2Butterworth, WritesCoefficientsAndOmegaOnly) {
    // The zero selects the low-pass and the one the high-pass. Both paths have to keep to the same
    // set of fields.
    for (long hp : {0L, 1L}) {
        const BIQUAD before = SentinelSection();
        BIQUAD out = before;
        O2Butterworth(hp, 1000.0, &out, kRate);
        EXPECT_TRUE(WroteExactly(before, out, kFieldCoefs | kFieldOmega)) << hp;
        EXPECT_EQ(out.omega, Translate_Frequency(1000.0, kRate));
    }
}

TEST(O2Butterworth, LowPassFiguresAt1000Hz) {
    BIQUAD s = SentinelSection();
    O2Butterworth(0, 1000.0, &s, kRate);
    // The figures can be checked by hand: the numerator sums to 0.018416 and 1 + a1 + a2 to about
    // 0.01841, so the gain at zero frequency is 1.
    EXPECT_NEAR(s.a1, -1.79910, 5e-6);
    EXPECT_NEAR(s.a2, 0.81751, 5e-6);
    EXPECT_NEAR(s.b0, 0.0046040, 5e-8);
    EXPECT_NEAR(s.b1, 0.0092080, 5e-8);
    EXPECT_NEAR(s.b2, s.b0, 1e-15); // formed by differently ordered sums
}

TEST(O2Butterworth, HighPassFiguresAt1000Hz) {
    BIQUAD lp = SentinelSection(), hp = SentinelSection();
    O2Butterworth(0, 1000.0, &lp, kRate);
    O2Butterworth(1, 1000.0, &hp, kRate);
    EXPECT_NEAR(hp.b0, 0.904152, 5e-7);
    EXPECT_NEAR(hp.b1, -1.808304, 5e-7);
    EXPECT_NEAR(hp.b2, hp.b0, 1e-15);
    // Both filters share one denominator, since their poles depend on the corner alone. Only the
    // numerator tells them apart.
    EXPECT_NEAR(hp.a1, lp.a1, 1e-14);
    EXPECT_NEAR(hp.a2, lp.a2, 1e-14);
}

TEST(O2Butterworth, AnyNonzeroSelectsHighPass) {
    BIQUAD one = SentinelSection(), other = SentinelSection();
    O2Butterworth(1, 2000.0, &one, kRate);
    // The selector is a plain zero test, so negative numbers and the largest 32-bit value act like
    // 1. Reusing the output record is fine because each call rewrites all compared fields.
    for (long sel : {-1L, 2L, 0x7FFFFFFFL}) {
        O2Butterworth(sel, 2000.0, &other, kRate);
        EXPECT_TRUE(BitIdenticalCoefficients(one, other)) << sel;
    }
}

TEST(O2Butterworth, HalfPowerAtTheCorner) {
    for (double f : {20.0, 100.0, 1000.0, 5000.0, 12000.0, 20000.0}) {
        for (long hp : {0L, 1L}) {
            BIQUAD s = SentinelSection();
            O2Butterworth(hp, f, &s, kRate);
            s.shift = 0;
            // The first check pins the exact half-power value; the one after it states the
            // familiar rounded figure of -3.01 dB.
            EXPECT_NEAR(SectionDb(s, f, kFs), kHalfPowerDb, 1e-6) << f << " hp " << hp;
            EXPECT_NEAR(SectionDb(s, f, kFs), -3.01, 0.005);
        }
    }
}

TEST(O2Butterworth, LowPassIsOneAtDcAndZeroAtNyquist) {
    BIQUAD s = SentinelSection();
    O2Butterworth(0, 1000.0, &s, kRate);
    s.shift = 0;
    EXPECT_NEAR(SectionSqMag(s, 0.0, kFs), 1.0, 1e-9);
    // The numerator is a double zero at half the sample rate, so the squared magnitude falls with
    // the fourth power of the rounding error. That is why so small a bound can be met.
    EXPECT_NEAR(SectionSqMagAtOmega(s, kPi), 0.0, 1e-20);
}

TEST(O2Butterworth, HighPassIsZeroAtDcAndOneAtNyquist) {
    BIQUAD s = SentinelSection();
    O2Butterworth(1, 1000.0, &s, kRate);
    s.shift = 0;
    // Here the double zero sits at zero frequency, the mirror image of the low-pass.
    EXPECT_NEAR(SectionSqMag(s, 0.0, kFs), 0.0, 1e-20);
    EXPECT_NEAR(SectionSqMagAtOmega(s, kPi), 1.0, 1e-9);
}

TEST(O2Butterworth, MaximallyFlatMagnitude) {
    // the bilinear Butterworth: |H|^2 = 1 / (1 + (tan(w/2) / tan(wc/2))^4)
    // for the low-pass, the ratio inverted for the high-pass
    for (double fc : {200.0, 1000.0, 8000.0}) {
        BIQUAD lp = SentinelSection(), hp = SentinelSection();
        O2Butterworth(0, fc, &lp, kRate);
        O2Butterworth(1, fc, &hp, kRate);
        lp.shift = 0;
        hp.shift = 0;
        // The bilinear mapping bends the frequency axis by a tangent, so the ratio is formed from
        // tangents and not from the frequencies.
        const double tc = std::tan(OmegaOf(fc, kFs) / 2);
        for (double f = 10.0; f < 22000.0; f *= 1.3) {
            const double r = std::tan(OmegaOf(f, kFs) / 2) / tc;
            // At the corner r is 1 and the result one half. At r = 2 it is 1/17, about -12.3 dB,
            // the slope of a second-order filter.
            const double lpExpected = 1.0 / (1.0 + r * r * r * r);
            const double hpExpected = 1.0 / (1.0 + 1.0 / (r * r * r * r));
            // The tolerance combines an absolute and a relative part, so it stays meaningful where
            // the expected power is tiny.
            EXPECT_NEAR(SectionSqMag(lp, f, kFs), lpExpected, 1e-9 + 1e-9 * lpExpected) << fc << " " << f;
            EXPECT_NEAR(SectionSqMag(hp, f, kFs), hpExpected, 1e-9 + 1e-9 * hpExpected) << fc << " " << f;
        }
    }
}

TEST(O2Butterworth, LowAndHighPassArePowerComplementary) {
    BIQUAD lp = SentinelSection(), hp = SentinelSection();
    O2Butterworth(0, 3000.0, &lp, kRate);
    O2Butterworth(1, 3000.0, &hp, kRate);
    lp.shift = 0;
    hp.shift = 0;
    for (double f = 0.0; f <= 22050.0; f += 321.0) {
        // With r as the tangent ratio, one power is 1 / (1 + r^4) and the other r^4 / (1 + r^4),
        // so they sum to 1 at each frequency.
        EXPECT_NEAR(SectionSqMag(lp, f, kFs) + SectionSqMag(hp, f, kFs), 1.0, 1e-9) << f;
    }
}

TEST(O2Butterworth, IsBiquadBilinearOfThePrototype) {
    // This prototype is the low-pass with its corner at a quarter of the rate. There z^-1 is -j,
    // the numerator has magnitude 0.5858 and the denominator 0.8284, and the quotient is 0.7071,
    // which is half power.
    BIQUAD proto = MakeSection(0.292893218813452, 2 * 0.292893218813452, 0.292893218813452, 0.0, 0.17157287525381);
    BIQUAD viaBilinear = SentinelSection(), direct = SentinelSection();
    BiquadBilinear(proto, &viaBilinear, 777.0, kRate);
    O2Butterworth(0, 777.0, &direct, kRate);
    // Bit equality requires the same prototype digits and the same order of operations, so
    // changing a constant in either place breaks it.
    EXPECT_TRUE(BitIdenticalCoefficients(viaBilinear, direct));
}

} // namespace
