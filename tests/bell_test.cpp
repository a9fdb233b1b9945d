// Phase-matched all-pass and the bell built on it: fields written, the
// all-pass's phase conditions, and the bell's gains at centre and edge.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>

#include "kurvix_dsp.h"
#include "test_support.h"

namespace {

using namespace kurvix_test;
using Cx = std::complex<double>;

constexpr long kFs = 44100;
constexpr double kDbTol = 1e-9;  // response checks, dB
constexpr double kCxTol = 1e-10; // complex response checks

// H(e^(j w)) of the section, straight from its coefficients (shift 0).
Cx Response(const BIQUAD &s, double w) {
    // z1 stands for z to the power -1 on the unit circle, a delay of one sample, which is why the
    // angle is negative.
    const Cx z1 = std::polar(1.0, -w);
    const Cx z2 = z1 * z1;
    return (s.b0 + s.b1 * z1 + s.b2 * z2) / (1.0 + s.a1 * z1 + s.a2 * z2);
}

// Starts from sentinel values so that a field the design forgets shows up as nonsense in the
// response. The design does not write shift, and the response helpers apply it, so it has to be
// cleared here.
BIQUAD DesignAllPass(double freqHz, double edgeHz, double edgeCos) {
    BIQUAD s = SentinelSection();
    Ord2APPh(freqHz, edgeHz, edgeCos, &s, kFs);
    s.shift = 0;
    return s;
}

// Works like DesignAllPass. With a gain of 0 the design leaves omega at its sentinel, so tests
// that evaluate at s.omega must pass a nonzero gain.
BIQUAD DesignBell(double freqHz, double gainDb, double q) {
    BIQUAD s = SentinelSection();
    SGBell(freqHz, gainDb, q, &s, kFs);
    s.shift = 0;
    return s;
}

// Lower band edge factor of SGBell: freqHz / F.
double EdgeFactor(double q) {
    // For q = 2 the reciprocal is 0.5, the root of 4.25 is 2.0616, and half their sum is 1.2808.
    // The lower edge of a 1000 Hz bell is then about 781 Hz.
    const double iq = 1.0 / q;
    return (std::sqrt(iq * iq + 4.0) + iq) * 0.5;
}

// One all-pass design: a centre where the phase has turned by half a circle, and an edge where the
// cosine of the phase is prescribed.
struct AllPassCase {
    double freqHz;
    double edgeHz;
    double edgeCos;
    bool edgeBelow; // the stable domain
};

// The rows mix edges below the centre with edges above it, which give unstable sections. The
// cosines of plus and minus 0.999999 come close to the marginal cases without reaching them.
const AllPassCase kAllPassCases[] = {
    {1000.0, 800.0, 0.0, true},      {1000.0, 500.0, 0.5, true},       {1000.0, 900.0, -0.5, true},
    {100.0, 60.0, 0.9, true},        {5000.0, 4000.0, 0.3, true},      {12000.0, 9000.0, -0.9, true},
    {1000.0, 780.0, 0.999999, true}, {1000.0, 780.0, -0.999999, true}, {1000.0, 1250.0, 0.0, false},
    {1000.0, 2000.0, 0.5, false},    {5000.0, 8000.0, -0.3, false},
};

::testing::Message Trace(const AllPassCase &c) {
    return ::testing::Message() << "centre " << c.freqHz << " edge " << c.edgeHz << " cos " << c.edgeCos;
}

// ---------------------------------------------------------------------------
// Ord2APPh

TEST(Ord2APPh, WritesEveryCoefficientAndOmegaAndNothingElse) {
    for (const AllPassCase &c : kAllPassCases) {
        SCOPED_TRACE(Trace(c));
        const BIQUAD before = SentinelSection();
        BIQUAD after = before;
        Ord2APPh(c.freqHz, c.edgeHz, c.edgeCos, &after, kFs);
        // Checks both directions: the coefficients and omega must have changed from their
        // sentinels, and all remaining fields must still hold theirs.
        EXPECT_TRUE(WroteExactly(before, after, kFieldCoefs | kFieldOmega));
        EXPECT_EQ(after.omega, Translate_Frequency(c.freqHz, kFs));
    }
}

TEST(Ord2APPh, NumeratorIsTheMirroredDenominator) {
    for (const AllPassCase &c : kAllPassCases) {
        SCOPED_TRACE(Trace(c));
        const BIQUAD s = DesignAllPass(c.freqHz, c.edgeHz, c.edgeCos);
        // Exact equality is intended. A numerator that is the denominator in reverse order has the
        // same magnitude at each frequency, so this mirror is what makes the section an all-pass.
        EXPECT_EQ(s.b0, s.a2);
        EXPECT_EQ(s.b1, s.a1);
        EXPECT_EQ(s.b2, 1.0);
    }
}

TEST(Ord2APPh, MagnitudeIsOneAtEveryFrequency) {
    for (const AllPassCase &c : kAllPassCases) {
        const BIQUAD s = DesignAllPass(c.freqHz, c.edgeHz, c.edgeCos);
        // The factor 1.37 gives 25 probes evenly spread on a logarithmic scale, from 10 Hz to
        // about 19 kHz, all below half the sample rate.
        for (double p = 10.0; p < 22050.0; p *= 1.37) {
            SCOPED_TRACE(Trace(c) << " probe " << p);
            EXPECT_NEAR(SectionDb(s, p, kFs), 0.0, kDbTol);
        }
    }
}

TEST(Ord2APPh, IsMinusOneAtTheCentreAndTheWantedValueAtTheEdge) {
    for (const AllPassCase &c : kAllPassCases) {
        SCOPED_TRACE(Trace(c));
        const BIQUAD s = DesignAllPass(c.freqHz, c.edgeHz, c.edgeCos);
        // The response is taken at the omega the design stored, not at one computed again, so this
        // also ties omega to the coefficients.
        const Cx centre = Response(s, s.omega);
        EXPECT_NEAR(centre.real(), -1.0, kCxTol);
        EXPECT_NEAR(centre.imag(), 0.0, kCxTol);
        const Cx edge = Response(s, Translate_Frequency(c.edgeHz, kFs));
        EXPECT_NEAR(edge.real(), c.edgeCos, kCxTol);
        // The cosine alone leaves the sign of the angle open. The negative imaginary part fixes it
        // as a lag: a cosine of 0.5 requires about -0.866 here.
        EXPECT_NEAR(edge.imag(), -std::sqrt(1.0 - c.edgeCos * c.edgeCos), kCxTol);
    }
}

TEST(Ord2APPh, ZeroEdgeCosineGivesAQuarterTurnLagAtTheEdge) {
    const BIQUAD s = DesignAllPass(1000.0, 800.0, 0.0);
    // SectionPhaseAtOmega counts a lag as positive, so a response of -j reads as plus a quarter
    // turn.
    EXPECT_NEAR(WrapPhase(SectionPhaseAtOmega(s, Translate_Frequency(800.0, kFs))), kPi / 2, 1e-9);
    // Half a turn forwards and half a turn backwards are the same angle, and rounding decides
    // which one comes out. Hence the absolute value.
    EXPECT_NEAR(std::fabs(WrapPhase(SectionPhaseAtOmega(s, s.omega))), kPi, 1e-9);
}

TEST(Ord2APPh, IsStableExactlyWhenTheEdgeLiesBelowTheCentre) {
    for (const AllPassCase &c : kAllPassCases) {
        SCOPED_TRACE(Trace(c));
        // a2 is the product of the two poles. Above 1 in magnitude, at least one pole must lie
        // outside the unit circle; a stable section needs it below 1.
        const double a2 = DesignAllPass(c.freqHz, c.edgeHz, c.edgeCos).a2;
        if (c.edgeBelow) {
            EXPECT_LT(std::fabs(a2), 1.0);
        } else {
            EXPECT_GT(std::fabs(a2), 1.0);
        }
    }
}

TEST(Ord2APPh, EndCosinesGiveTheMarginalAllPasses) {
    // No lag (cosine 1) below the centre is only met by x = 1, where the
    // numerator equals the denominator; a half-turn lag (cosine -1) by x = -1,
    // a1 = 0, the constant -1. Both sit on the stability boundary.
    const BIQUAD none = DesignAllPass(1000.0, 780.0, 1.0);
    EXPECT_NEAR(none.a2, 1.0, 1e-12);
    const BIQUAD half = DesignAllPass(1000.0, 780.0, -1.0);
    EXPECT_NEAR(half.a2, -1.0, 1e-12);
    EXPECT_NEAR(half.a1, 0.0, 1e-12);
}

// ---------------------------------------------------------------------------
// SGBell

TEST(SGBell, ZeroGainWritesTheIdentityAndLeavesOmega) {
    // Negative zero equals zero in a comparison but carries a different sign bit. Both must take
    // the shortcut for zero gain.
    for (double g : {0.0, -0.0}) {
        SCOPED_TRACE(::testing::Message() << "gain " << g << " signbit " << std::signbit(g));
        const BIQUAD before = SentinelSection();
        BIQUAD after = before;
        SGBell(1000.0, g, 2.0, &after, kFs);
        // Omega is missing from the expected set on purpose: the shortcut writes the identity and
        // leaves the old omega in place, unlike a design with nonzero gain.
        EXPECT_TRUE(WroteExactly(before, after, kFieldCoefs));
        EXPECT_EQ(after.b0, 1.0);
        EXPECT_EQ(after.b1, 0.0);
        EXPECT_EQ(after.b2, 0.0);
        EXPECT_EQ(after.a1, 0.0);
        EXPECT_EQ(after.a2, 0.0);
    }
}

TEST(SGBell, NonzeroGainWritesCoefficientsAndOmegaAndNothingElse) {
    // The gains of 1e-300 are nonzero, so they go through the full design and must set omega, even
    // though they change nothing audible.
    for (double g : {6.0, -6.0, 0.1, -40.0, 1e-300, -1e-300}) {
        SCOPED_TRACE(::testing::Message() << "gain " << g);
        const BIQUAD before = SentinelSection();
        BIQUAD after = before;
        SGBell(1000.0, g, 2.0, &after, kFs);
        EXPECT_TRUE(WroteExactly(before, after, kFieldCoefs | kFieldOmega));
        EXPECT_EQ(after.omega, Translate_Frequency(1000.0, kFs));
    }
}

TEST(SGBell, GainTooSmallToMoveTheLinearGainOffOneGivesAUnitSection) {
    // dbToGain(1e-300) is exactly 1: the design takes the limit r = 0
    // instead of 0/0, so the numerator equals the all-pass denominator.
    for (double g : {1e-300, -1e-300, 1e-17}) {
        SCOPED_TRACE(::testing::Message() << "gain " << g);
        // This confirms the premise of the test. If the linear gain were not exactly 1, the
        // special case under test would not be reached.
        ASSERT_EQ(dbToGain(g), 1.0);
        const BIQUAD s = DesignBell(1000.0, g, 2.0);
        EXPECT_EQ(s.b0, 1.0);
        // With numerator and denominator equal bit for bit, the quotient is exactly 1 at any
        // frequency, so the probes below can use plain equality.
        EXPECT_EQ(s.b1, s.a1);
        EXPECT_EQ(s.b2, s.a2);
        EXPECT_TRUE(std::isfinite(s.a1));
        EXPECT_LT(std::fabs(s.a2), 1.0);
        for (double p = 10.0; p < 22050.0; p *= 1.37) {
            SCOPED_TRACE(::testing::Message() << "probe " << p);
            EXPECT_EQ(SectionSqMag(s, p, kFs), 1.0);
        }
    }
}

TEST(SGBell, SixDbAtQTwoMeetsItsFigures) {
    const BIQUAD s = DesignBell(1000.0, 6.0, 2.0);
    const double F = EdgeFactor(2.0);
    EXPECT_NEAR(F, 1.2808, 1e-4);
    EXPECT_NEAR(SectionDbAtOmega(s, s.omega), 6.0, kDbTol);
    // At the lower edge, 1000 / 1.2808 or about 781 Hz, the bell has half its gain in dB: 3 of the
    // 6.
    EXPECT_NEAR(SectionDbAtOmega(s, Translate_Frequency(1000.0 / F, kFs)), 3.0, kDbTol);
    // A bell leaves both ends of the spectrum alone, so the gain is 0 dB at zero frequency and at
    // half the sample rate.
    EXPECT_NEAR(SectionDbAtOmega(s, 0.0), 0.0, kDbTol);
    EXPECT_NEAR(SectionDbAtOmega(s, kPi), 0.0, kDbTol);
    // the upper edge is near, but not at, half the gain
    const double upper = SectionDbAtOmega(s, Translate_Frequency(1000.0 * F, kFs));
    EXPECT_NEAR(upper, 3.0, 0.1);
    // The lower bound keeps the asymmetry visible. The design matches the lower edge exactly, and
    // the upper one follows from the frequency mapping, so an exact 3 dB there would mean a
    // different design.
    EXPECT_GT(std::fabs(upper - 3.0), 1e-4);
}

TEST(SGBell, ReachesItsGainAtTheCentreAndHalfOfItAtTheLowerEdge) {
    // The grid runs from 50 Hz to 12 kHz and from very wide to narrow bells. At 12 kHz with q =
    // 0.3 the edge factor is about 3.6, which puts the upper edge beyond half the sample rate, so
    // only the lower one is checked.
    for (double f : {50.0, 256.0, 1000.0, 4000.0, 12000.0}) {
        for (double q : {0.3, 0.7, 1.0, 2.0, 8.0}) {
            for (double g : {0.5, 3.0, 6.0, 15.0, -0.5, -3.0, -6.0, -15.0}) {
                SCOPED_TRACE(::testing::Message() << "freq " << f << " q " << q << " gain " << g);
                const BIQUAD s = DesignBell(f, g, q);
                EXPECT_NEAR(SectionDbAtOmega(s, s.omega), g, kDbTol);
                EXPECT_NEAR(SectionDbAtOmega(s, Translate_Frequency(f / EdgeFactor(q), kFs)), g * 0.5, 1e-8);
                EXPECT_NEAR(SectionDbAtOmega(s, 0.0), 0.0, kDbTol);
                EXPECT_NEAR(SectionDbAtOmega(s, kPi), 0.0, 1e-8);
                // Boost and cut alike must give a section that does not blow up, whatever the
                // width.
                EXPECT_LT(std::fabs(s.a2), 1.0);
            }
        }
    }
}

TEST(SGBell, BoostAndCutAreMirrorImagesEverywhere) {
    for (double q : {0.5, 2.0, 6.0}) {
        for (double g : {1.0, 6.0, 18.0}) {
            const BIQUAD boost = DesignBell(1000.0, g, q);
            const BIQUAD cut = DesignBell(1000.0, -g, q);
            for (double p = 10.0; p < 22050.0; p *= 1.37) {
                SCOPED_TRACE(::testing::Message() << "q " << q << " gain " << g << " probe " << p);
                // Opposite levels in dB mean that the two magnitudes multiply to 1, so a cut
                // undoes the boost of the same size at each probe.
                EXPECT_NEAR(SectionDb(boost, p, kFs) + SectionDb(cut, p, kFs), 0.0, 1e-8);
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Inputs outside the domain: the routines still return and keep to their
// fields (run under the sanitizers this also shows there is no undefined
// behaviour).

using kurvix_test::kOddRates;
using kurvix_test::kOddValues;

TEST(SGBell, OutOfDomainInputsKeepTheUntouchedFields) {
    for (double v : kOddValues) {
        for (long fs : kOddRates) {
            SCOPED_TRACE(::testing::Message() << "value " << v << " rate " << fs);
            const BIQUAD before = SentinelSection();
            BIQUAD s = before;
            // All four calls write to the same record without resetting it, so a stray write by
            // any of them survives until the check at the end.
            Ord2APPh(v, v, v, &s, fs);
            // Centre and edge coincide here, so the two phase conditions contradict each other
            // unless the cosine is -1. The routine must still return.
            Ord2APPh(1000.0, 1000.0, v, &s, fs);
            SGBell(v, v, v, &s, fs);
            SGBell(1000.0, 6.0, v, &s, fs);
            // This check is looser than WroteExactly: the coefficients and omega may hold
            // anything, including their old values, while the other fields must be unchanged.
            EXPECT_TRUE(FieldsUnchangedExcept(before, s, kFieldCoefs | kFieldOmega));
        }
    }
}

} // namespace
