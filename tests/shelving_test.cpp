// Shelving designs: which fields each routine writes, and the responses the
// sections have (end gains, corner gain, boost/cut symmetry).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kurvix_dsp.h"
#include "test_support.h"

namespace {

using namespace kurvix_test;

constexpr long kFs = 44100;
constexpr double kDbTol = 1e-9;             // response checks, dB
constexpr double kNyquistHz = 22050.0;      // DC and Nyquist are evaluated at angles 0 and pi
// About 22049.99956 Hz, so kNyquistHz itself already lies above the cap and exercises the clamp.
constexpr double kCapHz = 0.49999999 * kFs; // Translate_Frequency's largest ratio

// Each boost has its cut. Zero is left out because a 0 dB design is the identity, and ShelvCf and
// ResShelv then leave omega unwritten, so DbAtCorner would read the sentinel's omega.
const double kGainsDb[] = {0.5, 3.0, 6.0, 12.0, 20.0, 40.0, -0.5, -3.0, -6.0, -12.0, -20.0, -40.0};
const double kFreqsHz[] = {30.0, 250.0, 1000.0, 5000.0, 15000.0};

double DbAtDc(const BIQUAD &s) { return SectionDbAtOmega(s, 0.0); }
double DbAtNyquist(const BIQUAD &s) { return SectionDbAtOmega(s, kPi); }
// Reads the corner from the section itself, so it needs a design path that wrote omega; any other
// path leaves the sentinel's value there.
double DbAtCorner(const BIQUAD &s) { return SectionDbAtOmega(s, s.omega); }

// A nonzero highShelf puts the gain at Nyquist. The flag runs opposite to the one in ShelvCf and
// ResShelv, where nonzero selects the low shelf, so arguments can't be carried over between the
// helpers.
BIQUAD DesignShelv(long fixedPrototype, long highShelf, double freqHz, double gainDb) {
    BIQUAD s = SentinelSection();
    Shelv(fixedPrototype, highShelf, freqHz, gainDb, &s, kFs);
    // Shelv writes only coefficients and omega, so shift would otherwise still hold what
    // SentinelSection put there.
    s.shift = 0;
    return s;
}

// Nonzero lowShelf puts the gain at DC, zero puts it at Nyquist. As in DesignShelv, shift is
// cleared because the routine leaves it alone.
BIQUAD DesignShelvCf(long lowShelf, double freqHz, double gainDb) {
    BIQUAD s = SentinelSection();
    ShelvCf(lowShelf, freqHz, gainDb, &s, kFs);
    s.shift = 0;
    return s;
}

// Same flag sense as DesignShelvCf, with q passed through as a fourth design parameter.
BIQUAD DesignResShelv(long lowShelf, double freqHz, double gainDb, double q) {
    BIQUAD s = SentinelSection();
    ResShelv(lowShelf, freqHz, gainDb, q, &s, kFs);
    s.shift = 0;
    return s;
}

// Output equals input: b0 = 1 and the rest zero. The comparison is exact but accepts -0.0 for 0.0,
// since the two compare equal.
void ExpectIdentityCoefs(const BIQUAD &s) {
    EXPECT_EQ(s.b0, 1.0);
    EXPECT_EQ(s.b1, 0.0);
    EXPECT_EQ(s.b2, 0.0);
    EXPECT_EQ(s.a1, 0.0);
    EXPECT_EQ(s.a2, 0.0);
}

// Exact comparison, for designs that should come out with equal numbers and not merely similar
// responses. Omega is not compared; a test that cares about it must check it separately.
void ExpectSameCoefs(const BIQUAD &x, const BIQUAD &y) {
    EXPECT_EQ(x.b0, y.b0);
    EXPECT_EQ(x.b1, y.b1);
    EXPECT_EQ(x.b2, y.b2);
    EXPECT_EQ(x.a1, y.a1);
    EXPECT_EQ(x.a2, y.a2);
}

// ---------------------------------------------------------------------------
// Fields written

enum class Routine { kShelv, kShelvFixed, kShelvCf, kResShelv };

// With no default case, compilers that warn about unhandled enumerators point here when a Routine
// is added. The final return covers values outside the enum.
const char *Name(Routine r) {
    switch (r) {
    case Routine::kShelv:
        return "Shelv";
    case Routine::kShelvFixed:
        return "Shelv fixedPrototype";
    case Routine::kShelvCf:
        return "ShelvCf";
    case Routine::kResShelv:
        return "ResShelv";
    }
    return "?";
}

// Passes sense on unchanged, so the same value means high shelf for Shelv and low shelf for the
// other two. That suits a test of which fields are written, not of which shelf results. Unlike the
// Design helpers it leaves shift alone, so a stray write to it stays visible.
void RunRoutine(Routine r, long sense, double gainDb, BIQUAD *s) {
    switch (r) {
    case Routine::kShelv:
        Shelv(0, sense, 1000.0, gainDb, s, kFs);
        break;
    case Routine::kShelvFixed:
        Shelv(1, sense, 1000.0, gainDb, s, kFs);
        break;
    case Routine::kShelvCf:
        ShelvCf(sense, 1000.0, gainDb, s, kFs);
        break;
    case Routine::kResShelv:
        ResShelv(sense, 1000.0, gainDb, 0.8, s, kFs);
        break;
    }
}

// Runs each routine on a copy of a sentinel section and compares the copy with the original field
// by field. Callers can then rely on the remaining fields surviving a redesign.
TEST(Shelving, WritesExactlyTheCoefficientsAndOmegaOfItsPath) {
    struct Case {
        Routine routine;
        double gainDb;
        // The gain is zero of either sign, so the section must pass the signal through unchanged.
        bool identity;
        // False only for ShelvCf and ResShelv at 0 dB: those paths set the identity coefficients
        // and leave omega as it was, while Shelv stores omega even then.
        bool writesOmega;
    };
    static const Case kCases[] = {
        {Routine::kShelv, 0.0, true, true},       {Routine::kShelv, -0.0, true, true},
        {Routine::kShelv, 6.0, false, true},      {Routine::kShelv, -6.0, false, true},
        {Routine::kShelvFixed, 0.0, true, true},  {Routine::kShelvFixed, -0.0, true, true},
        {Routine::kShelvFixed, 6.0, false, true}, {Routine::kShelvFixed, -6.0, false, true},
        {Routine::kShelvCf, 0.0, true, false},    {Routine::kShelvCf, -0.0, true, false},
        {Routine::kShelvCf, 6.0, false, true},    {Routine::kShelvCf, -6.0, false, true},
        {Routine::kResShelv, 0.0, true, false},   {Routine::kResShelv, -0.0, true, false},
        {Routine::kResShelv, 6.0, false, true},   {Routine::kResShelv, -6.0, false, true},
    };
    for (const Case &c : kCases) {
        // Covers zero, one and a negative nonzero flag. Only the fields and, at 0 dB, the identity
        // are checked, not which shelf -7 selects.
        for (long sense : {0L, 1L, -7L}) {
            SCOPED_TRACE(::testing::Message() << Name(c.routine) << " gain " << c.gainDb << " (signbit "
                                              << std::signbit(c.gainDb) << ") sense " << sense);
            const BIQUAD before = SentinelSection();
            BIQUAD after = before;
            RunRoutine(c.routine, sense, c.gainDb, &after);
            EXPECT_TRUE(WroteExactly(before, after, kFieldCoefs | (c.writesOmega ? kFieldOmega : 0u)));
            if (c.writesOmega) {
                // Exact, because the stored omega must be the very value Translate_Frequency
                // returns for this frequency and rate.
                EXPECT_EQ(after.omega, Translate_Frequency(1000.0, kFs));
            }
            if (c.identity) {
                ExpectIdentityCoefs(after);
            }
        }
    }
}

// Exact zeros, not small residues. The stability checks on a1 alone depend on this, since one
// coefficient describes the pole only while a2 is zero.
TEST(Shelving, FirstOrderShelvesHaveNoSecondOrderTerms) {
    for (double g : kGainsDb) {
        SCOPED_TRACE(::testing::Message() << "gain " << g);
        for (long fixedPrototype : {0L, 1L}) {
            const BIQUAD s = DesignShelv(fixedPrototype, 0, 1000.0, g);
            EXPECT_EQ(s.b2, 0.0);
            EXPECT_EQ(s.a2, 0.0);
        }
        const BIQUAD cf = DesignShelvCf(1, 1000.0, g);
        EXPECT_EQ(cf.b2, 0.0);
        EXPECT_EQ(cf.a2, 0.0);
    }
}

TEST(Shelving, FrequencyAtOrAboveTheCapDesignsTheCappedSection) {
    // The first value exceeds the cap by only about 0.00044 Hz, the last by orders of magnitude;
    // both must land on the same section.
    for (double f : {kNyquistHz, 30000.0, 1e9}) {
        SCOPED_TRACE(::testing::Message() << "freq " << f);
        // Equality is exact: once the frequency is clamped, nothing in the design may still depend
        // on the requested value.
        ExpectSameCoefs(DesignShelv(0, 0, f, 6.0), DesignShelv(0, 0, kCapHz, 6.0));
        ExpectSameCoefs(DesignShelv(1, 1, f, -6.0), DesignShelv(1, 1, kCapHz, -6.0));
        ExpectSameCoefs(DesignShelvCf(1, f, 6.0), DesignShelvCf(1, kCapHz, 6.0));
        ExpectSameCoefs(DesignResShelv(0, f, 6.0, 0.7), DesignResShelv(0, kCapHz, 6.0, 0.7));
        // ExpectSameCoefs skips omega, so the capped angle is compared here.
        EXPECT_EQ(DesignResShelv(0, f, 6.0, 0.7).omega, DesignResShelv(0, kCapHz, 6.0, 0.7).omega);
    }
}

// ---------------------------------------------------------------------------
// Shelv

TEST(Shelv, EndGainsAreGainAndUnityForEitherSenseAndMode) {
    for (long fixedPrototype : {0L, 1L}) {
        for (double f : kFreqsHz) {
            for (double g : kGainsDb) {
                SCOPED_TRACE(::testing::Message() << "fixed " << fixedPrototype << " freq " << f << " gain " << g);
                // highShelf 0 is the low shelf: gain g at DC and unity at Nyquist. The flag 1
                // below swaps the two ends.
                const BIQUAD low = DesignShelv(fixedPrototype, 0, f, g);
                EXPECT_NEAR(DbAtDc(low), g, kDbTol);
                EXPECT_NEAR(DbAtNyquist(low), 0.0, kDbTol);
                const BIQUAD high = DesignShelv(fixedPrototype, 1, f, g);
                EXPECT_NEAR(DbAtDc(high), 0.0, kDbTol);
                EXPECT_NEAR(DbAtNyquist(high), g, kDbTol);
            }
        }
    }
}

TEST(Shelv, WithoutFixedPrototypeTheCornerGainIsRmsOfTheEndGains) {
    for (double f : kFreqsHz) {
        for (double g : kGainsDb) {
            SCOPED_TRACE(::testing::Message() << "freq " << f << " gain " << g);
            const double G = dbToGain(g);
            // The corner's power is the mean of the end powers 1 and G squared. At +20 dB, G = 10
            // gives 50.5, or 17.03 dB; at -20 dB, G = 0.1 gives 0.505, or -2.97 dB. Swapping the
            // ends leaves the mean alone, so one value serves both shelves.
            const double expected = 10.0 * std::log10((1.0 + G * G) / 2.0);
            EXPECT_NEAR(DbAtCorner(DesignShelv(0, 0, f, g)), expected, kDbTol);
            EXPECT_NEAR(DbAtCorner(DesignShelv(0, 1, f, g)), expected, kDbTol);
        }
    }
}

TEST(Shelv, WithoutFixedPrototypeBoostAndCutAreNotMirrorImages) {
    // +6 dB reaches about +3.96 dB at the corner, -6 dB only about -2.04 dB
    const BIQUAD boost = DesignShelv(0, 0, 1000.0, 6.0);
    const BIQUAD cut = DesignShelv(0, 0, 1000.0, -6.0);
    EXPECT_NEAR(DbAtCorner(boost), 3.96, 0.005);
    EXPECT_NEAR(DbAtCorner(cut), -2.04, 0.005);
    // Mirror images would sum to 0 dB; here the sum is about 3.96 - 2.04 = 1.92 dB.
    EXPECT_GT(DbAtCorner(boost) + DbAtCorner(cut), 1.9);
}

// If the cut is the inverse of the boost, their magnitudes multiply to 1 and their dB values
// cancel at every frequency. The probes run from DC to Nyquist, so an error on either slope shows
// as well as one at the ends.
TEST(Shelv, WithFixedPrototypeBoostAndCutAreMirrorImagesEverywhere) {
    const double probesHz[] = {0.0, 20.0, 100.0, 500.0, 1000.0, 2000.0, 8000.0, 20000.0, kNyquistHz};
    for (long highShelf : {0L, 1L}) {
        for (double f : kFreqsHz) {
            for (double g : {0.5, 3.0, 6.0, 12.0, 20.0, 40.0}) {
                const BIQUAD boost = DesignShelv(1, highShelf, f, g);
                const BIQUAD cut = DesignShelv(1, highShelf, f, -g);
                for (double p : probesHz) {
                    SCOPED_TRACE(::testing::Message()
                                 << "high " << highShelf << " freq " << f << " gain " << g << " probe " << p);
                    EXPECT_NEAR(SectionDb(boost, p, kFs) + SectionDb(cut, p, kFs), 0.0, kDbTol);
                }
            }
        }
    }
}

TEST(Shelv, WithFixedPrototypeTheCornerIsNotTheRmsOfTheEndGains) {
    // The remap keeps the end gains but moves the corner: at +6 dB it is the
    // mirror of the cut, so boost and cut share half the corner's dB offset.
    const BIQUAD boost = DesignShelv(1, 0, 1000.0, 6.0);
    const BIQUAD cut = DesignShelv(1, 0, 1000.0, -6.0);
    EXPECT_NEAR(DbAtCorner(boost), -DbAtCorner(cut), kDbTol);
    // 3.96 dB is the corner of the same boost without the fixed prototype; the margin shows that
    // the flag really changes the curve.
    EXPECT_GT(std::fabs(DbAtCorner(boost) - 3.96), 0.05);
}

// Holds for the boost only. Both modes have a 17.03 dB corner at +20 dB, but at -20 dB the fixed
// prototype mirrors it to -17.03 dB while the plain mode gives -2.97 dB.
TEST(Shelv, AtTwentyDbBothModesGiveTheSameSection) {
    // m = 1: the remap of the gain-10 prototype to a gain of 10 is the identity map
    for (long highShelf : {0L, 1L}) {
        for (double f : kFreqsHz) {
            SCOPED_TRACE(::testing::Message() << "high " << highShelf << " freq " << f);
            ExpectSameCoefs(DesignShelv(1, highShelf, f, 20.0), DesignShelv(0, highShelf, f, 20.0));
        }
    }
}

// A quarter turn at the corner fits the RMS rule: parts (1 + G)/2 and (1 - G)/2 at right angles
// have a squared length of (1 + G * G)/2.
TEST(Shelv, WithoutFixedPrototypeThePoleIsTheQuarterTurnAllPassCoefficient) {
    for (double f : kFreqsHz) {
        SCOPED_TRACE(::testing::Message() << "freq " << f);
        const BIQUAD s = DesignShelv(0, 0, f, 6.0);
        EXPECT_EQ(s.a1, O1_Allp_90deg(Translate_Frequency(f, kFs)));
        // With a2 zero there is a single pole of magnitude |a1|, so this is the whole stability
        // condition.
        EXPECT_LT(std::fabs(s.a1), 1.0);
    }
}

// ---------------------------------------------------------------------------
// ShelvCf

TEST(ShelvCf, EndGainsFollowTheSelectedSense) {
    for (double f : kFreqsHz) {
        for (double g : kGainsDb) {
            SCOPED_TRACE(::testing::Message() << "freq " << f << " gain " << g);
            // Here 1 selects the low shelf, the reverse of Shelv's flag.
            const BIQUAD low = DesignShelvCf(1, f, g);
            EXPECT_NEAR(DbAtDc(low), g, kDbTol);
            EXPECT_NEAR(DbAtNyquist(low), 0.0, kDbTol);
            const BIQUAD high = DesignShelvCf(0, f, g);
            EXPECT_NEAR(DbAtDc(high), 0.0, kDbTol);
            EXPECT_NEAR(DbAtNyquist(high), g, kDbTol);
        }
    }
}

// The corner magnitude is the square root of the gain, for boosts and cuts alike: 12 dB gives 6
// dB, -40 dB gives -20 dB. Plain Shelv would reach about 9.26 dB at the corner for the same 12 dB.
TEST(ShelvCf, CornerGainIsHalfTheDbGain) {
    for (long lowShelf : {0L, 1L}) {
        for (double f : kFreqsHz) {
            for (double g : kGainsDb) {
                SCOPED_TRACE(::testing::Message() << "low " << lowShelf << " freq " << f << " gain " << g);
                EXPECT_NEAR(DbAtCorner(DesignShelvCf(lowShelf, f, g)), g * 0.5, kDbTol);
            }
        }
    }
}

// Extends the corner's symmetry, g/2 against -g/2, to the whole curve, which is checked by summing
// the two responses in dB.
TEST(ShelvCf, BoostAndCutAreMirrorImagesEverywhere) {
    const double probesHz[] = {0.0, 20.0, 100.0, 500.0, 1000.0, 2000.0, 8000.0, 20000.0, kNyquistHz};
    for (long lowShelf : {0L, 1L}) {
        for (double f : kFreqsHz) {
            for (double g : {0.5, 6.0, 20.0, 40.0}) {
                const BIQUAD boost = DesignShelvCf(lowShelf, f, g);
                const BIQUAD cut = DesignShelvCf(lowShelf, f, -g);
                for (double p : probesHz) {
                    SCOPED_TRACE(::testing::Message()
                                 << "low " << lowShelf << " freq " << f << " gain " << g << " probe " << p);
                    EXPECT_NEAR(SectionDb(boost, p, kFs) + SectionDb(cut, p, kFs), 0.0, kDbTol);
                }
            }
        }
    }
}

// First order again, so |a1| below 1 is enough; it is checked for both shelves because each has
// its own design.
TEST(ShelvCf, PoleIsStable) {
    for (long lowShelf : {0L, 1L}) {
        for (double f : kFreqsHz) {
            for (double g : kGainsDb) {
                SCOPED_TRACE(::testing::Message() << "low " << lowShelf << " freq " << f << " gain " << g);
                EXPECT_LT(std::fabs(DesignShelvCf(lowShelf, f, g).a1), 1.0);
            }
        }
    }
}

// ---------------------------------------------------------------------------
// ResShelv

const double kQs[] = {0.3, 0.5, 0.7071, 1.0, 2.0, 5.0};

// The tolerance is wider than kDbTol. With a 30 Hz corner both poles sit close to z = 1, so the
// denominator at DC is a tiny remainder of terms near 1 and 2, and rounding weighs more.
TEST(ResShelv, EndGainsFollowTheSelectedSense) {
    for (double q : kQs) {
        for (double f : kFreqsHz) {
            for (double g : kGainsDb) {
                SCOPED_TRACE(::testing::Message() << "q " << q << " freq " << f << " gain " << g);
                const BIQUAD low = DesignResShelv(1, f, g, q);
                EXPECT_NEAR(DbAtDc(low), g, 1e-7);
                EXPECT_NEAR(DbAtNyquist(low), 0.0, 1e-7);
                const BIQUAD high = DesignResShelv(0, f, g, q);
                EXPECT_NEAR(DbAtDc(high), 0.0, 1e-7);
                EXPECT_NEAR(DbAtNyquist(high), g, 1e-7);
            }
        }
    }
}

// Q may reshape the curve around the corner but must not move the corner itself, so the tighter
// kDbTol applies from Q 0.3 to 5.
TEST(ResShelv, CornerGainIsHalfTheDbGainWhateverTheQ) {
    for (double q : kQs) {
        for (long lowShelf : {0L, 1L}) {
            for (double f : kFreqsHz) {
                for (double g : kGainsDb) {
                    SCOPED_TRACE(::testing::Message()
                                 << "q " << q << " low " << lowShelf << " freq " << f << " gain " << g);
                    EXPECT_NEAR(DbAtCorner(DesignResShelv(lowShelf, f, g, q)), g * 0.5, kDbTol);
                }
            }
        }
    }
}

// Boost and cut share the same q: changing only the sign of the gain must invert the section,
// resonance included.
TEST(ResShelv, BoostAndCutAreMirrorImagesEverywhere) {
    const double probesHz[] = {0.0, 20.0, 100.0, 500.0, 1000.0, 2000.0, 8000.0, 20000.0, kNyquistHz};
    for (double q : kQs) {
        for (long lowShelf : {0L, 1L}) {
            for (double g : {0.5, 6.0, 20.0}) {
                const BIQUAD boost = DesignResShelv(lowShelf, 1000.0, g, q);
                const BIQUAD cut = DesignResShelv(lowShelf, 1000.0, -g, q);
                for (double p : probesHz) {
                    SCOPED_TRACE(::testing::Message()
                                 << "q " << q << " low " << lowShelf << " gain " << g << " probe " << p);
                    EXPECT_NEAR(SectionDb(boost, p, kFs) + SectionDb(cut, p, kFs), 0.0, 1e-7);
                }
            }
        }
    }
}

TEST(ResShelv, HigherQOvershootsNearTheCorner) {
    // The resonance of a high-Q shelf shows as a bump beyond the boost on
    // the shelf side and a dip below 0 dB on the other.
    const BIQUAD flat = DesignResShelv(1, 1000.0, 12.0, 0.5);
    const BIQUAD peaky = DesignResShelv(1, 1000.0, 12.0, 4.0);
    // Starting values lie far outside the expected dB range, so the first probe replaces them.
    double flatMax = -1e9, peakyMax = -1e9, flatMin = 1e9, peakyMin = 1e9;
    // Steps of 1 percent give 463 probes, evenly spaced in pitch over a decade on each side of the
    // 1000 Hz corner, fine enough not to step over the bump or the dip.
    for (double p = 100.0; p < 10000.0; p *= 1.01) {
        flatMax = std::fmax(flatMax, SectionDb(flat, p, kFs));
        peakyMax = std::fmax(peakyMax, SectionDb(peaky, p, kFs));
        flatMin = std::fmin(flatMin, SectionDb(flat, p, kFs));
        peakyMin = std::fmin(peakyMin, SectionDb(peaky, p, kFs));
    }
    // At Q 0.5 the curve must stay between 0 and 12 dB, give or take 0.01 dB; at Q 4 it must leave
    // that range by more than 1 dB at both ends.
    EXPECT_LT(flatMax, 12.0 + 0.01);
    EXPECT_GT(flatMin, -0.01);
    EXPECT_GT(peakyMax, 12.0 + 1.0);
    EXPECT_LT(peakyMin, -1.0);
}

TEST(ResShelv, PolesAreStable) {
    for (double q : kQs) {
        for (double f : kFreqsHz) {
            for (double g : kGainsDb) {
                SCOPED_TRACE(::testing::Message() << "q " << q << " freq " << f << " gain " << g);
                const BIQUAD s = DesignResShelv(1, f, g, q);
                // second-order stability triangle
                EXPECT_LT(std::fabs(s.a2), 1.0);
                // Needed together with the bound on a2, which limits only the product of the
                // poles. This one keeps the denominator positive at z = 1 and z = -1; with a2 =
                // 0.9, for instance, |a1| must stay below 1.9.
                EXPECT_LT(std::fabs(s.a1), 1.0 + s.a2);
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

// The coefficients and omega may take on any value here, so nothing is asserted about them; only
// the other fields must match the sentinel.
TEST(Shelving, OutOfDomainInputsKeepTheUntouchedFields) {
    for (double v : kOddValues) {
        for (long fs : kOddRates) {
            SCOPED_TRACE(::testing::Message() << "value " << v << " rate " << fs);
            const BIQUAD before = SentinelSection();
            // One section goes through all five calls and is compared once at the end, so a stray
            // write by an earlier call still shows unless a later one restores it.
            BIQUAD s = before;
            Shelv(0, 0, v, v, &s, fs);
            Shelv(1, 1, v, v, &s, fs);
            ShelvCf(1, v, v, &s, fs);
            ResShelv(0, v, v, v, &s, fs);
            // Frequency and gain are ordinary here, so the odd value reaches the design through Q
            // alone instead of together with the other two.
            ResShelv(1, 1000.0, 6.0, v, &s, fs);
            EXPECT_TRUE(FieldsUnchangedExcept(before, s, kFieldCoefs | kFieldOmega));
        }
    }
}

} // namespace
