// Band section design: the five types, the limits that are written back,
// the anchors and the combined edge slot.
#include <gtest/gtest.h>

#include <cmath>

#include "axis_map.h"
#include "band_design.h"
#include "complex_ops.h"
#include "engine_fixture.h"
#include "test_support.h"

namespace {

using kurvix::DesignBand;
using kurvix_test::EngineTest;
using kurvix_test::SectionDb;

// Designs one band at a time and checks the section that comes out: its response in decibels, its
// coefficients, its anchor, and the limits written back into the band. Most tests fill Band(i)
// directly, call DesignBand on the default graph and read Section(i). Those that use the setters
// never call DesignBand, so they also check that a setter redesigns the band. Slot 10 is shared:
// designing another band recomputes it from the edge sections, so a value a test puts there does
// not last. The rate here has to match the 44100 Hz the sections are designed for.
constexpr double kFs = 44100.0;
// The largest Q a shelf may keep; the smallest is its reciprocal, 0.7071.
constexpr double kSqrt2 = 1.4142135623730951;

// |H| in dB at the section's own anchor frequency.
double AnchorDb(BIQUAD s) {
    // z1 and z2 are z^-1 and z^-2 on the unit circle at the anchor, hence the angles -omega and -2
    // omega.
    QuorinComplex z1 = CxPolar(1.0, -s.omega);
    QuorinComplex z2 = CxPolar(1.0, s.omega * -2.0);
    // The magnitude is already squared, so the factor is 10 and not 20.
    return 10 * std::log10(BiquadSqMag(&z1, &z2, &s));
}

TEST_F(EngineTest, OffBandsAreTheIdentityWhateverTheirGain) {
    for (int type = 0; type <= 4; ++type) {
        SCOPED_TRACE(type);
        Band(4).type = type;
        Band(4).gain = 12.0;
        Band(4).state = 0;
        // Stale values, so that the test fails if an off band merely leaves its section alone.
        Section(4).b1 = 0.7;
        Section(4).shift = 2;
        DesignBand(kurvix::DefaultGraph(), 4);
        // With b0 = 1 and the other coefficients 0 the section passes its input unchanged, at 0
        // dB.
        EXPECT_EQ(Section(4).b0, 1.0);
        EXPECT_EQ(Section(4).b1, 0.0);
        EXPECT_EQ(Section(4).a2, 0.0);
        EXPECT_EQ(Section(4).shift, 0);
    }
}

TEST_F(EngineTest, BellReachesItsGainAtTheAnchor) {
    for (double gain : {6.0, -6.0, 15.0, 0.0}) {
        for (double q : {0.3, 2.0, 10.0}) {
            SCOPED_TRACE(testing::Message() << gain << " dB, q " << q);
            // The fields in order: type, state, frequency, gain, q and xPos.
            Band(5) = {kurvix::kBell, 1, 1000.0, gain, q, 566.3};
            DesignBand(kurvix::DefaultGraph(), 5);
            EXPECT_NEAR(AnchorDb(Section(5)), gain, 1e-9);
            EXPECT_EQ(Section(5).omega, Translate_Frequency(1000.0, 44100));
            EXPECT_EQ(Section(5).anchorX, 566);
            // 1 Hz is far below the bell's centre, so even the widest one, q 0.3, must be back at
            // 0 dB there.
            EXPECT_NEAR(SectionDb(Section(5), 1.0, kFs), 0.0, 1e-3);
        }
    }
}

// A shelf reaches its gain at one end, 0 dB at the other, and half its gain
// (in dB) at its own frequency, where |H|^2 is exactly A in the prototype.
TEST_F(EngineTest, ShelvesReachTheirGainAtTheirEndsAndHalfItBetween) {
    struct Case {
        int band, type;
        double frequency, gain;
    };
    // Each shelf type appears on bands below and above index 5, with boosts and cuts, since the
    // band index picks the anchor but must not change the response.
    const Case cases[] = {{3, kurvix::kLowShelf, 1000.0, 9.0},   {6, kurvix::kLowShelf, 300.0, -12.0},
                          {3, kurvix::kHighShelf, 1000.0, 9.0},  {6, kurvix::kHighShelf, 4000.0, -12.0},
                          {8, kurvix::kHighShelf, 12000.0, 6.0}, {1, kurvix::kLowShelf, 150.0, 15.0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "band " << c.band << " type " << c.type << " at " << c.frequency);
        Band(c.band) = {c.type, 1, c.frequency, c.gain, 1.0, 0.0};
        DesignBand(kurvix::DefaultGraph(), c.band);
        const bool low = c.type == kurvix::kLowShelf;
        EXPECT_NEAR(SectionDb(Section(c.band), 0.0, kFs), low ? c.gain : 0.0, 1e-9);
        // 22050 Hz is half the sample rate, the top end of the response. The first case, a low
        // shelf of 9 dB at 1000 Hz, gives 9 dB at 0 Hz, 4.5 dB at 1000 Hz and 0 dB here.
        EXPECT_NEAR(SectionDb(Section(c.band), 22050.0, kFs), low ? 0.0 : c.gain, 1e-6);
        EXPECT_NEAR(SectionDb(Section(c.band), c.frequency, kFs), c.gain / 2, 1e-9);
    }
}

// Shelves of bands 0 to 4 anchor at the bottom of the axis, 5 and above at
// the top, for both shelf types.
TEST_F(EngineTest, ShelfAnchorDependsOnTheBandIndex) {
    const double low = Translate_Frequency(15.625, 44100);
    const double high = Translate_Frequency(21357.4366798, 44100);
    struct Case {
        int band;
        double omega;
        int anchorX;
    };
    // Bands 4 and 5 sit on either side of the switch from the low to the high anchor.
    const Case cases[] = {{0, low, 0}, {3, low, 0}, {4, low, 0}, {5, high, 1000}, {6, high, 1000}, {10, high, 1000}};
    for (int type : {kurvix::kLowShelf, kurvix::kHighShelf}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << "type " << type << " band " << c.band);
            // Frequency 200 and xPos 300 match neither expected anchor, so an anchor taken from
            // the band's own fields would show up.
            Band(c.band) = {type, 1, 200.0, 6.0, 1.0, 300.0};
            DesignBand(kurvix::DefaultGraph(), c.band);
            EXPECT_EQ(Section(c.band).omega, c.omega);
            EXPECT_EQ(Section(c.band).anchorX, c.anchorX);
        }
    }
}

// A bell's anchor x is its xPos truncated toward zero, not rounded.
TEST_F(EngineTest, BellAnchorXIsTruncated) {
    const double xPos[] = {566.3, 566.7, 566.99, 0.7, -0.7, -3.5};
    // The negative positions tell truncation from flooring: -0.7 gives 0 and -3.5 gives -3, where
    // flooring would give -1 and -4.
    const int anchorX[] = {566, 566, 566, 0, 0, -3};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(xPos[i]);
        Band(5) = {kurvix::kBell, 1, 1000.0, 6.0, 2.0, xPos[i]};
        DesignBand(kurvix::DefaultGraph(), 5);
        EXPECT_EQ(Section(5).anchorX, anchorX[i]);
    }
    // through the setter: 1003 Hz lies at x 566.757 on the default axis
    kurvix::SetBandState(kurvix::DefaultGraph(), 3, 1);
    kurvix::SetBandFrequency(kurvix::DefaultGraph(), 3, 1003.0);
    EXPECT_EQ(Section(3).anchorX, 566);
}

// Every non-zero state switches a band on, a negative one included, and
// reads back as given.
TEST_F(EngineTest, AnyNonZeroStateSwitchesABandOn) {
    // The negative values catch a test for state > 0. INT32_MIN also has its low 16 bits clear, so
    // a state narrowed to 16 bits would read as off.
    for (int state : {1, 5, -1, INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(state);
        kurvix::SetBandState(kurvix::DefaultGraph(), 4, 0);
        // The gain is set while the band is off, so switching it on has to bring that gain into
        // the section.
        kurvix::SetBandGain(kurvix::DefaultGraph(), 4, 6.0);
        kurvix::SetBandState(kurvix::DefaultGraph(), 4, state);
        EXPECT_EQ(kurvix::GetBandState(kurvix::DefaultGraph(), 4), state);
        EXPECT_NEAR(AnchorDb(Section(4)), 6.0, 1e-9);
        EXPECT_NEAR(BandDb(4, 38), 6.0f, 1e-5); // the anchor point of x 384 on 100 points
    }
}

// Exact coefficients, where a tolerance would hide a last-bit change: the
// single-precision pass filters (their 1/sqrt(2), their float quotients),
// the Q cap of a low shelf given a NaN Q (designed with 1.019), a bell and a
// cut high shelf.
TEST_F(EngineTest, DesignsGiveTheseCoefficientsExactly) {
    struct Case {
        const char *name;
        int type;
        double frequency, gain, q;
        double b0, b1, b2, a1, a2;
    };
    // The two pass filters share a1 and a2 and differ only in their numerators. Their b0, b2 and
    // a2 fit a float while b1 and a1 carry more bits, so b1 is not exactly twice b0 in size. The
    // bell has b1 equal to a1.
    const Case cases[] = {
        {"high-pass 5 kHz", kurvix::kHighPass, 5000.0, 0.0, 1.0, 0x1.3394eap-1, -0x1.3394e9f7379ebp+0, 0x1.3394eap-1,
         -0x1.0900fbc9d1f4cp+0, 0x1.78a35ep-2},
        {"low-pass 5 kHz", kurvix::kLowPass, 5000.0, 0.0, 1.0, 0x1.549f7p-4, 0x1.549f6fb830d76p-3, 0x1.549f7p-4,
         -0x1.0900fbc9d1f4cp+0, 0x1.78a35ep-2},
        {"low shelf 80 Hz, Q NaN", kurvix::kLowShelf, 80.0, 6.0, std::nan(""), 0x1.00801ea73ab79p+0,
         -0x1.fd911f3764806p+0, 0x1.fa39f1e43a76dp-1, -0x1.fd941b7e32dabp+0, 0x1.fb3436a513314p-1},
        {"bell 1 kHz", kurvix::kBell, 1000.0, 6.0, 2.0, 0x1.063f00920e303p+0, -0x1.ee633d62f84c9p+0,
         0x1.da678a446b77cp-1, -0x1.ee633d62f84c9p+0, 0x1.e6e58b6887d83p-1},
        {"high shelf 1 kHz", kurvix::kHighShelf, 1000.0, -9.0, 1.0, 0x1.7a0f4999cd923p-2, -0x1.5470df5c8af6ep-1,
         0x1.3a9048a826e57p-2, -0x1.e26a4d52f38cap+0, 0x1.cab3846a565e3p-1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        kurvix::SetBandState(kurvix::DefaultGraph(), 3, 1);
        kurvix::SetBandType(kurvix::DefaultGraph(), 3, c.type);
        kurvix::SetBandFrequency(kurvix::DefaultGraph(), 3, c.frequency);
        kurvix::SetBandGain(kurvix::DefaultGraph(), 3, c.gain);
        // The last of the setters, so the section read below has all the case's values in place;
        // earlier calls design from a mix of this case and the one before.
        kurvix::SetBandQ(kurvix::DefaultGraph(), 3, c.q);
        const BIQUAD &s = Section(3);
        EXPECT_EQ(s.b0, c.b0);
        EXPECT_EQ(s.b1, c.b1);
        EXPECT_EQ(s.b2, c.b2);
        EXPECT_EQ(s.a1, c.a1);
        EXPECT_EQ(s.a2, c.a2);
    }
}

TEST_F(EngineTest, ShelfQIsClampedAndStoredEvenWhileOff) {
    struct Case {
        int type;
        double q, stored;
    };
    // Only shelves are limited: 3.0 comes down to sqrt(2) and 0.1 goes up to 1/sqrt(2), while the
    // bell and the low-pass keep values outside that range.
    const Case cases[] = {
        {kurvix::kHighShelf, 3.0, kSqrt2},   {kurvix::kLowShelf, 0.1, 0.7071067811865476},
        {kurvix::kLowShelf, kSqrt2, kSqrt2}, // the limits themselves pass
        {kurvix::kBell, 3.0, 3.0},           {kurvix::kLowPass, 0.1, 0.1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " q " << c.q);
        Band(2).type = c.type;
        // The limit has to be applied even when the band is off and its section is just the
        // identity.
        Band(2).state = 0;
        Band(2).q = c.q;
        DesignBand(kurvix::DefaultGraph(), 2);
        EXPECT_EQ(Band(2).q, c.stored);
    }
}

TEST_F(EngineTest, LowShelvesBelowTheQFrequencyUseAtMostQ1019) {
    auto design = [](double f, double q) {
        BIQUAD s{};
        // Called directly, without a band, so only the section is filled; false selects the low
        // shelf.
        kurvix::DesignShelf(false, f, 6.0, q, s, 44100);
        return s;
    };
    auto same = [](const BIQUAD &a, const BIQUAD &b) {
        // Exact comparison of the five coefficients only; the anchor and the curve state play no
        // part.
        return a.b0 == b.b0 && a.b1 == b.b1 && a.b2 == b.b2 && a.a1 == b.a1 && a.a2 == b.a2;
    };
    EXPECT_TRUE(same(design(80.0, kSqrt2), design(80.0, 1.019)));
    // 0.8 lies under the cap and is used as given: 1.019 is an upper bound, not a fixed Q.
    EXPECT_FALSE(same(design(80.0, 0.8), design(80.0, 1.019)));
    // At 101.594 Hz the cap no longer applies, so the two Q values give different sections.
    EXPECT_FALSE(same(design(101.594, kSqrt2), design(101.594, 1.019)));
    BIQUAD high{}, high1019{};
    kurvix::DesignShelf(true, 50.0, 6.0, kSqrt2, high, 44100);
    kurvix::DesignShelf(true, 50.0, 6.0, 1.019, high1019, 44100);
    EXPECT_TRUE(same(high, high1019));
}

TEST_F(EngineTest, FrequencyAboveTheLimitIsStoredBack) {
    Band(4) = {kurvix::kBell, 1, 30000.0, 6.0, 2.0, 777.0};
    DesignBand(kurvix::DefaultGraph(), 4);
    // The limit lies just under half the sample rate, 22050 Hz.
    EXPECT_EQ(Band(4).frequency, 22045.59);
    EXPECT_EQ(Band(4).xPos, 777.0);
    // xPos keeps its 777, so the anchor x cannot come from it here: it is worked out from the
    // limited frequency through the x axis, then truncated.
    EXPECT_EQ(Section(4).anchorX, static_cast<int>(kurvix::LogCoordinate(kurvix::DefaultGraph().xAxis, 22045.59)));
    EXPECT_EQ(Section(4).omega, Translate_Frequency(22045.59, 44100));
}

TEST_F(EngineTest, ButterworthPassesAreHalfPowerAtTheCornerAndIgnoreGainAndQ) {
    for (int type : {kurvix::kLowPass, kurvix::kHighPass}) {
        SCOPED_TRACE(type);
        Band(7) = {type, 1, 1000.0, 0.0, 2.0, 0.0};
        DesignBand(kurvix::DefaultGraph(), 7);
        const BIQUAD plain = Section(7);
        // Half power is 10 * log10(0.5), about -3.01 dB.
        EXPECT_NEAR(SectionDb(plain, 1000.0, kFs), 10 * std::log10(0.5), 1e-4); // single-precision design
        // A gain of 12 dB and another Q must leave the coefficients exactly as they were.
        Band(7).gain = 12.0;
        Band(7).q = 9.0;
        DesignBand(kurvix::DefaultGraph(), 7);
        EXPECT_EQ(Section(7).b0, plain.b0);
        EXPECT_EQ(Section(7).a1, plain.a1);
        // Each filter is measured deep in its pass band: the low-pass at 1 Hz, the high-pass just
        // under half the sample rate.
        const double passDb = SectionDb(plain, type == kurvix::kLowPass ? 1.0 : 22049.0, kFs);
        EXPECT_NEAR(passDb, 0.0, 1e-4);
        // single precision coefficients, widened
        EXPECT_EQ(plain.a2, static_cast<double>(static_cast<float>(plain.a2)));
    }
}

TEST_F(EngineTest, PassTypesKeepTheLastBellAnchor) {
    Band(5) = {kurvix::kBell, 1, 1000.0, 6.0, 2.0, 566.0};
    DesignBand(kurvix::DefaultGraph(), 5);
    const double w = Section(5).omega;
    Band(5).type = kurvix::kLowPass;
    // The corner moves to 300 Hz, yet omega and anchorX must still be those of the 1000 Hz bell.
    Band(5).frequency = 300.0;
    DesignBand(kurvix::DefaultGraph(), 5);
    EXPECT_EQ(Section(5).omega, w);
    EXPECT_EQ(Section(5).anchorX, 566);
}

TEST_F(EngineTest, UnknownTypeLeavesTheSectionButClearsItsState) {
    Band(5) = {kurvix::kBell, 1, 1000.0, 6.0, 2.0, 566.0};
    DesignBand(kurvix::DefaultGraph(), 5);
    BIQUAD &s = Section(5);
    // A copy to compare with; s is a reference and follows the next design.
    const BIQUAD designed = s;
    // Set to non-zero values first, so that the clearing can be seen.
    s.shift = 3;
    s.curveValid = 1;
    Band(5).type = 7;
    // A gain that would change the coefficients if the unknown type were designed after all.
    Band(5).gain = -12.0;
    Section(10).b0 = 5.0; // slot 10 is recomputed
    DesignBand(kurvix::DefaultGraph(), 5);
    EXPECT_EQ(s.b0, designed.b0);
    EXPECT_EQ(s.a2, designed.a2);
    EXPECT_EQ(s.omega, designed.omega);
    EXPECT_EQ(s.shift, 0);
    EXPECT_EQ(s.curveValid, 0);
    // The product of the edge sections, which are the identity here, replaces the 5.0.
    EXPECT_EQ(Section(10).b0, 1.0);
}

TEST_F(EngineTest, EdgeBandsClearTheEdgeSlotOthersLeaveIt) {
    struct Case {
        int band;
        short edgeValid;
    };
    // Bands 0 and 9 feed the edge slot and so make its curve invalid; band 4 does not. The 0 given
    // for band 10 is never compared.
    const Case cases[] = {{0, 0}, {9, 0}, {4, 1}, {10, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.band);
        Section(10).curveValid = 1;
        Section(10).b2 = 0.5;
        // A mark in the low edge section: with nothing else in the product, slot 10 must take over
        // b1 = 0.25, and the stale b2 = 0.5 must go.
        kurvix::DefaultGraph().edgeSectionLow.b1 = 0.25;
        DesignBand(kurvix::DefaultGraph(), c.band);
        if (c.band != 10) {
            EXPECT_EQ(Section(10).curveValid, c.edgeValid);
        }
        // the edge slot is recomputed as the product of the edge sections
        const BIQUAD &low = kurvix::DefaultGraph().edgeSectionLow;
        EXPECT_EQ(Section(10).b1, low.b1);
        EXPECT_EQ(Section(10).b2, 0.0);
        // Designing band 0 rewrites the low edge section, and an off band gives the identity, so
        // the mark is gone; the other bands leave it in place.
        EXPECT_EQ(low.b1, c.band == 0 ? 0.0 : 0.25);
        // Takes the mark out again before the next case.
        kurvix::DefaultGraph().edgeSectionLow.b1 = 0.0;
    }
}

} // namespace
