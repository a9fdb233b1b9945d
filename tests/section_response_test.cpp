// Response of one section and the section utilities.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "kurvix_dsp.h"
#include "test_support.h"

namespace {

using kurvix_test::IdentitySection;
using kurvix_test::MakeSection;
using kurvix_test::PhasorZ1AtOmega;
using kurvix_test::PhasorZ2AtOmega;
using kurvix_test::SentinelSection;

// Radians per sample, from DC to just below pi.
const double kAngles[] = {0.0, 0.01, 0.5, 1.0, 2.0, 3.1};

TEST(BiquadSqMag, IdentityIsOneAndPhaseZeroEverywhere) {
    BIQUAD s = IdentitySection();
    for (double w : kAngles) {
        SCOPED_TRACE(w);
        QuorinComplex z1 = PhasorZ1AtOmega(w), z2 = PhasorZ2AtOmega(w);
        // Exact equality is meant: with b0 at 1 and the other coefficients 0, nothing is rounded.
        EXPECT_EQ(BiquadSqMag(&z1, &z2, &s), 1.0);
        EXPECT_EQ(BiquadPhase(&z1, &z2, &s), 0.0);
    }
}

TEST(BiquadSqMag, MatchesDirectEvaluationWithShiftApplied) {
    BIQUAD s = MakeSection(0.5, -0.25, 0.125, -0.9, 0.4);
    // A shift of 3 scales the numerator by 8, the factor in the reference below. At w = 0 that
    // gives 8 * 0.375 / 0.5 = 6, a squared magnitude of 36.
    s.shift = 3;
    for (double w : kAngles) {
        SCOPED_TRACE(w);
        QuorinComplex z1 = PhasorZ1AtOmega(w), z2 = PhasorZ2AtOmega(w);
        // H(e^jw) with complex<double> as an independent reference
        const std::complex<double> zi = std::polar(1.0, -w);
        const std::complex<double> h = 8.0 * (0.5 - 0.25 * zi + 0.125 * zi * zi) / (1.0 - 0.9 * zi + 0.4 * zi * zi);
        // The tolerance is relative to the expected value, so it is equally strict where the
        // response is small.
        EXPECT_NEAR(BiquadSqMag(&z1, &z2, &s), std::norm(h), 1e-12 * std::norm(h));
        // phase lag: -arg H
        EXPECT_NEAR(std::remainder(BiquadPhase(&z1, &z2, &s) + std::arg(h), 2 * 3.141592653589793), 0.0, 1e-12);
    }
}

TEST(BiquadSqMag, VanishingDenominatorFollowsIeee) {
    // 1 / (1 - z^-1) at DC: infinite; (1 - z^-1) / (1 - z^-1): 0/0
    BIQUAD pole = MakeSection(1.0, 0.0, 0.0, -1.0, 0.0);
    BIQUAD both = MakeSection(1.0, -1.0, 0.0, -1.0, 0.0);
    QuorinComplex z1 = PhasorZ1AtOmega(0.0), z2 = PhasorZ2AtOmega(0.0);
    EXPECT_EQ(BiquadSqMag(&z1, &z2, &pole), INFINITY);
    // NaN compares unequal even to itself, so EXPECT_EQ could not check this.
    EXPECT_TRUE(std::isnan(BiquadSqMag(&z1, &z2, &both)));
}

TEST(NormaliseEqSec, HalvesUntilWithinTwoAndKeepsTheResponse) {
    struct Case {
        double b0, b1, b2;
        int expectedShift;
    };
    // The count is the number of halvings until the largest magnitude is at most 2: 1e6 is still
    // 3.81 after 18 and 1.91 after 19.
    const Case cases[] = {
        {1.0, -2.0, 2.0, 0}, // exactly 2.0 is not scaled
        {5.0, 1.0, -0.5, 2}, // 5 -> 2.5 -> 1.25
        {0.1, -5.0, 3.0, 2}, // largest taken over all three
        {0.5, 1.0, 2.000001, 1}, {1e6, 0.0, 0.0, 19},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.b0);
        BIQUAD s = MakeSection(c.b0, c.b1, c.b2, -0.5, 0.25);
        s.shift = 7; // replaced, not added to
        BIQUAD before = s;
        // The copy keeps the unscaled coefficients with no shift, so both describe one response: 5
        // with shift 0 equals 1.25 with shift 2.
        before.shift = 0;
        EXPECT_EQ(Normalise_EqSec(&s), c.expectedShift);
        EXPECT_EQ(s.shift, c.expectedShift);
        // Only the numerator is scaled; the shift could not make up for a change to a1 or a2.
        EXPECT_EQ(s.a1, -0.5);
        EXPECT_EQ(s.a2, 0.25);
        EXPECT_EQ(s.b0, std::ldexp(c.b0, -c.expectedShift));
        for (double w : kAngles) {
            QuorinComplex z1 = PhasorZ1AtOmega(w), z2 = PhasorZ2AtOmega(w);
            // Bit equality holds because halving a double is exact, barring underflow.
            EXPECT_EQ(BiquadSqMag(&z1, &z2, &s), BiquadSqMag(&z1, &z2, &before));
        }
    }
}

TEST(NormaliseEqSec, EndsForNonFiniteCoefficients) {
    BIQUAD nan = MakeSection(NAN, 1.0, 1.0, 0.0, 0.0);
    EXPECT_EQ(Normalise_EqSec(&nan), 0);
    BIQUAD nanLater = MakeSection(5.0, NAN, 1.0, 0.0, 0.0);
    // The NaN in b1 must not hide the 5 in b0, which still takes two halvings.
    EXPECT_EQ(Normalise_EqSec(&nanLater), 2);
    BIQUAD inf = MakeSection(INFINITY, 1.0, 1.0, 0.0, 0.0);
    // The smallest positive double is 2^-1074, so the 1075th halving of the scale rounds to 0.
    EXPECT_EQ(Normalise_EqSec(&inf), 1075); // scale underflows to 0, then inf * 0 fails the test
    EXPECT_EQ(inf.shift, 1075);
    EXPECT_EQ(inf.b1, 0.0);
}

TEST(TotalShifts, SumCappedFromAbove) {
    BIQUAD s[3] = {IdentitySection(), IdentitySection(), IdentitySection()};
    s[0].shift = 2;
    s[1].shift = 3;
    s[2].shift = 4;
    struct Case {
        long count, cap, expected;
    };
    // The shifts add up to 9. The cap applies even to an empty sum, so count 0 with cap -2 gives
    // -2, and a negative count adds nothing.
    const Case cases[] = {{3, 6, 6}, {3, 10, 9}, {0, 5, 0}, {0, -2, -2}, {-4, 5, 0}, {2, 100, 5}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " cap " << c.cap);
        EXPECT_EQ(TotalShifts(c.count, c.cap, s), c.expected);
    }
    s[0].shift = -5; // negative sums pass unchanged
    EXPECT_EQ(TotalShifts(3, 6, s), 2);
}

TEST(DoubleOrd1, ProductOfFirstOrderSectionsWritesOnlyCoefficients) {
    // In powers of z^-1, (1 + 0.5z)(2 + z) = 2 + 2z + 0.5z^2 and (1 - 0.25z)(1 + 0.5z) = 1 + 0.25z
    // - 0.125z^2. The 99s would show up in the results if they were read.
    BIQUAD a = MakeSection(1.0, 0.5, 99.0, -0.25, 99.0); // b2 and a2 are ignored
    BIQUAD b = MakeSection(2.0, 1.0, -99.0, 0.5, -99.0);
    BIQUAD out = SentinelSection();
    const BIQUAD before = out;
    DoubleOrd1(a, b, &out);
    EXPECT_EQ(out.b0, 2.0);
    EXPECT_EQ(out.b1, 2.0);
    EXPECT_EQ(out.b2, 0.5);
    EXPECT_EQ(out.a1, 0.25);
    EXPECT_EQ(out.a2, -0.125);
    EXPECT_TRUE(kurvix_test::FieldsUnchangedExcept(before, out, kurvix_test::kFieldCoefs));

    BIQUAD id = IdentitySection();
    DoubleOrd1(id, id, &id); // the output may alias an input's source
    EXPECT_EQ(id.b0, 1.0);
    EXPECT_EQ(id.b1, 0.0);
    EXPECT_EQ(id.b2, 0.0);
    EXPECT_EQ(id.a1, 0.0);
    EXPECT_EQ(id.a2, 0.0);

    // Identity sections can't reveal an input overwritten too early, but these can: reading b0
    // after it became 2 would give b1 = 2 * 1 + 0.5 * 2 = 3.
    DoubleOrd1(a, b, &a);
    EXPECT_EQ(a.b1, 2.0);
    EXPECT_EQ(a.a2, -0.125);
}

} // namespace
