// Regalia-Mitra designs: fields written, the bell's gains and symmetry in
// both modes, the band-pass and band-stop responses, and the bandwidth limits.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "elementary/elementary.h"
#include "kurvix_dsp.h"
#include "test_support.h"

namespace {

using namespace kurvix_test;

// Checks the bell, band-pass and band-stop sections partly by measuring their frequency response
// and partly by comparing coefficients bit for bit. DesignBell and DesignBandPS run a design on a
// sentinel section and return it ready to measure. CoefForHalfBand works out the all-pass
// coefficient separately; the band designs and the bell without fixed prototype store that
// coefficient as a2, so the bandwidth tests can read the half-bandwidth in effect from it. Inputs
// outside the domain are checked only for the fields that must stay untouched.
constexpr long kFs = 44100;
constexpr double kDbTol = 1e-9; // response checks, dB

// Half-bandwidth limits of the two designs, radians per sample.
constexpr double kBellLimit = 1.5;
// Just under pi/2, where the tangent in the coefficient formula has its pole.
constexpr double kBandPSLimit = 1.5676547341413052;

const double kFreqsHz[] = {40.0, 256.0, 1000.0, 4000.0, 15000.0};
const double kQs[] = {0.5, 0.7071, 1.0, 3.0, 10.0};
// Zero is absent because it gives a plain pass-through section, which the test of the written
// fields covers.
const double kGainsDb[] = {0.5, 3.0, 6.0, 12.0, 20.0, 30.0, -0.5, -3.0, -6.0, -12.0, -20.0, -30.0};

// c of the all-pass for a half-bandwidth beta.
double CoefForHalfBand(double beta) {
    // As beta nears pi/2 the tangent grows without bound and c approaches -1, which would put
    // poles on the unit circle. At 1.5 the tangent is about 14.1 and c about -0.868, still inside.
    const double t = std::tan(beta);
    // Results are compared with the library's by exact equality, so rearranging this arithmetic
    // could break tests by a last bit.
    return (1.0 - t) / (t + 1.0);
}

BIQUAD DesignBell(long fixedPrototype, double freqHz, double q, double gainDb) {
    BIQUAD s = SentinelSection();
    ComputeMitraBiquad(fixedPrototype, freqHz, q, gainDb, &s, kFs);
    // The design leaves shift at its sentinel value, so it is given a definite one before the
    // section is measured.
    s.shift = 0;
    return s;
}

// Omega keeps its sentinel value here, unlike in a bell, so callers must get the centre from
// Translate_Frequency and not from the section.
BIQUAD DesignBandPS(bool bandPass, double freqHz, double q) {
    BIQUAD s = SentinelSection();
    ComputeMitraBandPS(bandPass, freqHz, q, &s, kFs);
    s.shift = 0;
    return s;
}

// ---------------------------------------------------------------------------
// Fields written

TEST(ComputeMitraBiquad, WritesCoefficientsAndOmegaOnEveryPath) {
    for (long fixedPrototype : {0L, 1L, -3L}) {
        // Negative zero compares equal to zero, so it must take the pass-through path too; the
        // trace prints the sign bit to tell the two apart.
        for (double g : {0.0, -0.0, 6.0, -6.0}) {
            SCOPED_TRACE(::testing::Message()
                         << "fixed " << fixedPrototype << " gain " << g << " signbit " << std::signbit(g));
            const BIQUAD before = SentinelSection();
            BIQUAD after = before;
            ComputeMitraBiquad(fixedPrototype, 1000.0, 2.0, g, &after, kFs);
            EXPECT_TRUE(WroteExactly(before, after, kFieldCoefs | kFieldOmega));
            // Omega is written even when the gain is zero and the coefficients merely pass the
            // signal through.
            EXPECT_EQ(after.omega, Translate_Frequency(1000.0, kFs));
            if (g == 0) {
                EXPECT_EQ(after.b0, 1.0);
                EXPECT_EQ(after.b1, 0.0);
                EXPECT_EQ(after.b2, 0.0);
                EXPECT_EQ(after.a1, 0.0);
                EXPECT_EQ(after.a2, 0.0);
            }
        }
    }
}

TEST(ComputeMitraBandPS, WritesCoefficientsButNotOmega) {
    for (bool bandPass : {true, false}) {
        for (double q : {0.1, 1.0, 10.0}) {
            SCOPED_TRACE(::testing::Message() << "pass " << bandPass << " q " << q);
            const BIQUAD before = SentinelSection();
            BIQUAD after = before;
            ComputeMitraBandPS(bandPass, 1000.0, q, &after, kFs);
            EXPECT_TRUE(WroteExactly(before, after, kFieldCoefs));
        }
    }
}

// ---------------------------------------------------------------------------
// Bell

TEST(ComputeMitraBiquad, ReachesItsGainAtTheCentreAndUnityAtTheEndsInBothModes) {
    for (long fixedPrototype : {0L, 1L}) {
        for (double f : kFreqsHz) {
            for (double q : kQs) {
                for (double g : kGainsDb) {
                    SCOPED_TRACE(::testing::Message()
                                 << "fixed " << fixedPrototype << " freq " << f << " q " << q << " gain " << g);
                    const BIQUAD s = DesignBell(fixedPrototype, f, q, g);
                    EXPECT_NEAR(SectionDbAtOmega(s, s.omega), g, kDbTol);
                    // near DC a narrow 30 dB bell loses a few more bits
                    EXPECT_NEAR(SectionDbAtOmega(s, 0.0), 0.0, 1e-8);
                    EXPECT_NEAR(SectionDbAtOmega(s, kPi), 0.0, 1e-8);
                    // The product of the poles is a2, so a magnitude below one is necessary for
                    // stability, though not sufficient by itself.
                    EXPECT_LT(std::fabs(s.a2), 1.0);
                }
            }
        }
    }
}

TEST(ComputeMitraBiquad, WithFixedPrototypeBoostAndCutAreMirrorImagesEverywhere) {
    for (double q : kQs) {
        for (double g : {0.5, 6.0, 12.0, 30.0}) {
            const BIQUAD boost = DesignBell(1, 1000.0, q, g);
            const BIQUAD cut = DesignBell(1, 1000.0, q, -g);
            // The steps are geometric, giving 25 probes from 10 Hz to about 19.1 kHz, all below
            // half the sample rate.
            for (double p = 10.0; p < 22050.0; p *= 1.37) {
                SCOPED_TRACE(::testing::Message() << "q " << q << " gain " << g << " probe " << p);
                // Decibels that add to zero mean gains that multiply to one, so the cut undoes the
                // boost at that frequency.
                EXPECT_NEAR(SectionDb(boost, p, kFs) + SectionDb(cut, p, kFs), 0.0, kDbTol);
            }
        }
    }
}

TEST(ComputeMitraBiquad, WithoutFixedPrototypeBoostAndCutAreNotMirrorImages) {
    // Both reach +-g at the centre, but the cut is narrower than the boost.
    const BIQUAD boost = DesignBell(0, 1000.0, 1.0, 12.0);
    const BIQUAD cut = DesignBell(0, 1000.0, 1.0, -12.0);
    EXPECT_NEAR(SectionDbAtOmega(boost, boost.omega) + SectionDbAtOmega(cut, cut.omega), 0.0, kDbTol);
    for (double p : {500.0, 700.0, 1500.0, 2000.0}) {
        SCOPED_TRACE(::testing::Message() << "probe " << p);
        // Away from the centre the wider boost still lifts where the narrower cut has mostly let
        // go, so the sum is clearly positive.
        EXPECT_GT(SectionDb(boost, p, kFs) + SectionDb(cut, p, kFs), 1.0);
    }
}

TEST(ComputeMitraBiquad, AtTwentyDbBothModesGiveTheSameSection) {
    // m = 1: the remap of the gain-10 prototype to a gain of 10 is the identity map
    for (double f : kFreqsHz) {
        for (double q : kQs) {
            SCOPED_TRACE(::testing::Message() << "freq " << f << " q " << q);
            const BIQUAD fixed = DesignBell(1, f, q, 20.0);
            const BIQUAD plain = DesignBell(0, f, q, 20.0);
            EXPECT_EQ(fixed.b0, plain.b0);
            EXPECT_EQ(fixed.b1, plain.b1);
            EXPECT_EQ(fixed.b2, plain.b2);
            EXPECT_EQ(fixed.a1, plain.a1);
            EXPECT_EQ(fixed.a2, plain.a2);
        }
    }
}

TEST(ComputeMitraBiquad, WithoutFixedPrototypeTheDenominatorIsTheAllPasses) {
    for (double f : kFreqsHz) {
        for (double q : kQs) {
            SCOPED_TRACE(::testing::Message() << "freq " << f << " q " << q);
            const double w = Translate_Frequency(f, kFs);
            // The cap is reached within this grid: at 15 kHz omega is about 2.137, so q 0.5 gives
            // 2.137 and q 0.7071 gives 1.511, both cut to 1.5, while q 1 gives 1.069 and passes.
            const double c = CoefForHalfBand(std::fmin((w / q) * 0.5, kBellLimit));
            const BIQUAD s = DesignBell(0, f, q, 6.0);
            EXPECT_EQ(s.a2, c);
            EXPECT_EQ(s.a1, (c + 1) * -kurvix::Cos(w));
            // The all-pass has the same middle coefficient above and below, so mixing it with the
            // direct signal leaves that coefficient unchanged at any gain.
            EXPECT_EQ(s.b1, s.a1);
        }
    }
}

// ---------------------------------------------------------------------------
// Band-pass and band-stop

TEST(ComputeMitraBandPS, BandPassPassesTheCentreAndStopsTheEnds) {
    for (double f : kFreqsHz) {
        for (double q : kQs) {
            SCOPED_TRACE(::testing::Message() << "freq " << f << " q " << q);
            const BIQUAD s = DesignBandPS(true, f, q);
            // Subtracting the all-pass from the direct signal cancels the shared middle
            // coefficient and leaves outer ones of opposite sign, which puts zeros at DC and at
            // half the sample rate.
            EXPECT_EQ(s.b1, 0.0);
            EXPECT_EQ(s.b2, -s.b0);
            EXPECT_NEAR(SectionDbAtOmega(s, Translate_Frequency(f, kFs)), 0.0, kDbTol);
            // A perfect zero has no finite decibel value, so the squared magnitude is tested;
            // 1e-24 is an amplitude of 1e-12.
            EXPECT_NEAR(SectionSqMagAtOmega(s, 0.0), 0.0, 1e-24);
            EXPECT_NEAR(SectionSqMagAtOmega(s, kPi), 0.0, 1e-24);
        }
    }
}

TEST(ComputeMitraBandPS, BandStopStopsTheCentreAndPassesTheEnds) {
    for (double f : kFreqsHz) {
        for (double q : kQs) {
            SCOPED_TRACE(::testing::Message() << "freq " << f << " q " << q);
            const BIQUAD s = DesignBandPS(false, f, q);
            EXPECT_EQ(s.b0, s.b2);
            // With c as a2, adding the all-pass to the direct signal and halving gives (1 + c)/2
            // at both outer coefficients.
            EXPECT_EQ(s.b0, (1 + s.a2) * 0.5);
            EXPECT_EQ(s.b1, s.a1);
            EXPECT_NEAR(SectionSqMagAtOmega(s, Translate_Frequency(f, kFs)), 0.0, 1e-20);
            EXPECT_NEAR(SectionDbAtOmega(s, 0.0), 0.0, kDbTol);
            EXPECT_NEAR(SectionDbAtOmega(s, kPi), 0.0, 1e-8);
        }
    }
}

TEST(ComputeMitraBandPS, PassAndStopAreComplementary) {
    // (1 - A2)/2 + (1 + A2)/2 = 1, and |A2| = 1 makes the powers add to 1 too
    for (double q : kQs) {
        const BIQUAD pass = DesignBandPS(true, 1000.0, q);
        const BIQUAD stop = DesignBandPS(false, 1000.0, q);
        for (double p = 10.0; p < 22050.0; p *= 1.37) {
            SCOPED_TRACE(::testing::Message() << "q " << q << " probe " << p);
            EXPECT_NEAR(SectionSqMag(pass, p, kFs) + SectionSqMag(stop, p, kFs), 1.0, 1e-12);
        }
    }
}

// ---------------------------------------------------------------------------
// Bandwidth limits

TEST(MitraBandwidth, EachDesignStopsWideningAtItsOwnLimit) {
    // 10 kHz: omega ~ 1.4248, so beta = omega/(2q) passes 1.5 near q = 0.475
    // and 1.5677 near q = 0.454.
    const double w = Translate_Frequency(10000.0, kFs);
    struct Case {
        double q;
        // Half-bandwidth expected for this q, in radians per sample, after the design's own limit.
        double bellHalfBand;
        double bandPSHalfBand;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Traced for q 0.46: 1.4248 / 0.92 is about 1.549, above the bell's 1.5 but below the band
    // designs' 1.5677, so only the bell is capped. At q 0.4 it is about 1.781 and both are. NaN
    // must end at the limit instead of spreading into the coefficients.
    const Case kCases[] = {
        {1.0, (w / 1.0) * 0.5, (w / 1.0) * 0.5}, // below both limits
        {0.46, kBellLimit, (w / 0.46) * 0.5},    // between the limits
        {0.4, kBellLimit, kBandPSLimit},         // beyond both
        {1e-6, kBellLimit, kBandPSLimit},        // very small q
        {0.0, kBellLimit, kBandPSLimit},         // omega/q infinite
        {nan, kBellLimit, kBandPSLimit},         // beta not a number
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(::testing::Message() << "q " << c.q);
        // The mode without fixed prototype is used because the remap of the other would change a2.
        EXPECT_EQ(DesignBell(0, 10000.0, c.q, 6.0).a2, CoefForHalfBand(c.bellHalfBand));
        EXPECT_EQ(DesignBandPS(true, 10000.0, c.q).a2, CoefForHalfBand(c.bandPSHalfBand));
        EXPECT_EQ(DesignBandPS(false, 10000.0, c.q).a2, CoefForHalfBand(c.bandPSHalfBand));
    }
}

// A q of zero forces each design to its limit. The limits are written out as numbers here, so a
// changed constant above cannot hide a changed design.
TEST(MitraBandwidth, LimitsAreThoseOfTheDesigns) {
    EXPECT_EQ(DesignBell(0, 1000.0, 0.0, 6.0).a2, CoefForHalfBand(1.5));
    EXPECT_EQ(DesignBandPS(true, 1000.0, 0.0).a2, CoefForHalfBand(0.499 * 3.14159265358979));
    EXPECT_EQ(kBandPSLimit, 0.499 * 3.14159265358979);
}

TEST(MitraBandwidth, SectionsAtTheLimitStayStable) {
    // The last frequency is half the sample rate, where omega is pi, so the bell's centre falls on
    // the end of the band.
    for (double f : {1000.0, 10000.0, 22050.0}) {
        SCOPED_TRACE(::testing::Message() << "freq " << f);
        for (long fixedPrototype : {0L, 1L}) {
            const BIQUAD bell = DesignBell(fixedPrototype, f, 0.0, 12.0);
            EXPECT_LT(std::fabs(bell.a2), 1.0);
            EXPECT_NEAR(SectionDbAtOmega(bell, bell.omega), 12.0, 1e-8);
        }
        const BIQUAD pass = DesignBandPS(true, f, 0.0);
        EXPECT_LT(std::fabs(pass.a2), 1.0);
    }
}

// ---------------------------------------------------------------------------
// Inputs outside the domain: the routines still return and keep to their
// fields (run under the sanitizers this also shows there is no undefined
// behaviour).

using kurvix_test::kOddRates;
using kurvix_test::kOddValues;

TEST(MitraBandwidth, OutOfDomainInputsKeepTheUntouchedFields) {
    for (double v : kOddValues) {
        for (long fs : kOddRates) {
            SCOPED_TRACE(::testing::Message() << "value " << v << " rate " << fs);
            const BIQUAD before = SentinelSection();
            BIQUAD s = before;
            ComputeMitraBiquad(0, v, v, v, &s, fs);
            ComputeMitraBiquad(1, v, v, v, &s, fs);
            ComputeMitraBiquad(1, 1000.0, -v, 6.0, &s, fs);
            ComputeMitraBandPS(true, v, v, &s, fs);
            ComputeMitraBandPS(false, v, -v, &s, fs);
            // Five calls have shared this section, so the mask must allow for omega, which the
            // bells write.
            EXPECT_TRUE(FieldsUnchangedExcept(before, s, kFieldCoefs | kFieldOmega));
            // A fresh section is needed because the bells' omega would hide a wrong write by the
            // band design.
            BIQUAD bandOnly = before;
            ComputeMitraBandPS(false, v, v, &bandOnly, fs);
            EXPECT_TRUE(FieldsUnchangedExcept(before, bandOnly, kFieldCoefs));
        }
    }
}

} // namespace
