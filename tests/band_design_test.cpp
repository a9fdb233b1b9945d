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

constexpr double kFs = 44100.0;
constexpr double kSqrt2 = 1.4142135623730951;

// |H| in dB at the section's own anchor frequency.
double AnchorDb(BIQUAD s) {
    QuorinComplex z1 = CxPolar(1.0, -s.omega);
    QuorinComplex z2 = CxPolar(1.0, s.omega * -2.0);
    return 10 * std::log10(BiquadSqMag(&z1, &z2, &s));
}

TEST_F(EngineTest, OffBandsAreTheIdentityWhateverTheirGain) {
    for (int type = 0; type <= 4; ++type) {
        SCOPED_TRACE(type);
        Band(4).type = type;
        Band(4).gain = 12.0;
        Band(4).state = 0;
        Section(4).b1 = 0.7;
        Section(4).shift = 2;
        DesignBand(0, 4);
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
            Band(5) = {kurvix::kBell, 1, 1000.0, gain, q, 566.3};
            DesignBand(0, 5);
            EXPECT_NEAR(AnchorDb(Section(5)), gain, 1e-9);
            EXPECT_EQ(Section(5).omega, Translate_Frequency(1000.0, 44100));
            EXPECT_EQ(Section(5).anchorX, 566);
            EXPECT_NEAR(SectionDb(Section(5), 1.0, kFs), 0.0, 1e-3);
        }
    }
}

TEST_F(EngineTest, ShelvesReachTheirGainAtTheirEnds) {
    struct Case {
        int type;
        double dcDb, nyquistDb;
    };
    const Case cases[] = {{kurvix::kLowShelf, 9.0, 0.0}, {kurvix::kHighShelf, 0.0, 9.0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        Band(3) = {c.type, 1, 1000.0, 9.0, 1.0, 0.0};
        DesignBand(0, 3);
        EXPECT_NEAR(SectionDb(Section(3), 0.0, kFs), c.dcDb, 1e-9);
        EXPECT_NEAR(SectionDb(Section(3), 22050.0, kFs), c.nyquistDb, 1e-6);
    }
}

TEST_F(EngineTest, ShelfAnchorDependsOnTheBandIndex) {
    Band(3) = {kurvix::kLowShelf, 1, 200.0, 6.0, 1.0, 300.0};
    Band(6) = {kurvix::kLowShelf, 1, 200.0, 6.0, 1.0, 600.0};
    DesignBand(0, 3);
    DesignBand(0, 6);
    EXPECT_EQ(Section(3).omega, Translate_Frequency(15.625, 44100));
    EXPECT_EQ(Section(3).anchorX, 0);
    EXPECT_EQ(Section(6).omega, Translate_Frequency(21357.4366798, 44100));
    EXPECT_EQ(Section(6).anchorX, 1000);
}

TEST_F(EngineTest, ShelfQIsClampedAndStoredEvenWhileOff) {
    struct Case {
        int type;
        double q, stored;
    };
    const Case cases[] = {
        {kurvix::kHighShelf, 3.0, kSqrt2},   {kurvix::kLowShelf, 0.1, 0.7071067811865476},
        {kurvix::kLowShelf, kSqrt2, kSqrt2}, // the limits themselves pass
        {kurvix::kBell, 3.0, 3.0},           {kurvix::kLowPass, 0.1, 0.1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " q " << c.q);
        Band(2).type = c.type;
        Band(2).state = 0;
        Band(2).q = c.q;
        DesignBand(0, 2);
        EXPECT_EQ(Band(2).q, c.stored);
    }
}

TEST_F(EngineTest, LowShelvesBelowTheQFrequencyUseAtMostQ1019) {
    auto design = [](double f, double q) {
        BIQUAD s{};
        kurvix::DesignShelf(false, f, 6.0, q, s, 44100);
        return s;
    };
    auto same = [](const BIQUAD &a, const BIQUAD &b) {
        return a.b0 == b.b0 && a.b1 == b.b1 && a.b2 == b.b2 && a.a1 == b.a1 && a.a2 == b.a2;
    };
    EXPECT_TRUE(same(design(80.0, kSqrt2), design(80.0, 1.019)));
    EXPECT_FALSE(same(design(80.0, 0.8), design(80.0, 1.019)));
    EXPECT_FALSE(same(design(101.594, kSqrt2), design(101.594, 1.019)));
    BIQUAD high{}, high1019{};
    kurvix::DesignShelf(true, 50.0, 6.0, kSqrt2, high, 44100);
    kurvix::DesignShelf(true, 50.0, 6.0, 1.019, high1019, 44100);
    EXPECT_TRUE(same(high, high1019));
}

TEST_F(EngineTest, FrequencyAboveTheLimitIsStoredBack) {
    Band(4) = {kurvix::kBell, 1, 30000.0, 6.0, 2.0, 777.0};
    DesignBand(0, 4);
    EXPECT_EQ(Band(4).frequency, 22045.59);
    EXPECT_EQ(Band(4).xPos, 777.0);
    EXPECT_EQ(Section(4).anchorX, static_cast<int>(kurvix::LogCoordinate(kurvix::xAxis, 22045.59)));
    EXPECT_EQ(Section(4).omega, Translate_Frequency(22045.59, 44100));
}

TEST_F(EngineTest, ButterworthPassesAreHalfPowerAtTheCornerAndIgnoreGainAndQ) {
    for (int type : {kurvix::kLowPass, kurvix::kHighPass}) {
        SCOPED_TRACE(type);
        Band(7) = {type, 1, 1000.0, 0.0, 2.0, 0.0};
        DesignBand(0, 7);
        const BIQUAD plain = Section(7);
        EXPECT_NEAR(SectionDb(plain, 1000.0, kFs), 10 * std::log10(0.5), 1e-4); // single-precision design
        Band(7).gain = 12.0;
        Band(7).q = 9.0;
        DesignBand(0, 7);
        EXPECT_EQ(Section(7).b0, plain.b0);
        EXPECT_EQ(Section(7).a1, plain.a1);
        const double passDb = SectionDb(plain, type == kurvix::kLowPass ? 1.0 : 22049.0, kFs);
        EXPECT_NEAR(passDb, 0.0, 1e-4);
        // single precision coefficients, widened
        EXPECT_EQ(plain.a2, static_cast<double>(static_cast<float>(plain.a2)));
    }
}

TEST_F(EngineTest, PassTypesKeepTheLastBellAnchor) {
    Band(5) = {kurvix::kBell, 1, 1000.0, 6.0, 2.0, 566.0};
    DesignBand(0, 5);
    const double w = Section(5).omega;
    Band(5).type = kurvix::kLowPass;
    Band(5).frequency = 300.0;
    DesignBand(0, 5);
    EXPECT_EQ(Section(5).omega, w);
    EXPECT_EQ(Section(5).anchorX, 566);
}

TEST_F(EngineTest, UnknownTypeLeavesTheSectionButClearsItsState) {
    Band(5) = {kurvix::kBell, 1, 1000.0, 6.0, 2.0, 566.0};
    DesignBand(0, 5);
    BIQUAD &s = Section(5);
    const BIQUAD designed = s;
    s.shift = 3;
    s.curveValid = 1;
    Band(5).type = 7;
    Band(5).gain = -12.0;
    Section(10).b0 = 5.0; // slot 10 is recomputed
    DesignBand(0, 5);
    EXPECT_EQ(s.b0, designed.b0);
    EXPECT_EQ(s.a2, designed.a2);
    EXPECT_EQ(s.omega, designed.omega);
    EXPECT_EQ(s.shift, 0);
    EXPECT_EQ(s.curveValid, 0);
    EXPECT_EQ(Section(10).b0, 1.0);
}

TEST_F(EngineTest, EdgeBandsClearTheEdgeSlotOthersLeaveIt) {
    struct Case {
        int band;
        short edgeValid;
    };
    const Case cases[] = {{0, 0}, {9, 0}, {4, 1}, {10, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.band);
        Section(10).curveValid = 1;
        Section(10).b2 = 0.5;
        kurvix::gInstances[0].edgeSectionLow[0].b1 = 0.25;
        DesignBand(0, c.band);
        if (c.band != 10) {
            EXPECT_EQ(Section(10).curveValid, c.edgeValid);
        }
        // the edge slot is recomputed as the product of the edge sections
        const BIQUAD &low = kurvix::gInstances[0].edgeSectionLow[0];
        EXPECT_EQ(Section(10).b1, low.b1);
        EXPECT_EQ(Section(10).b2, 0.0);
        EXPECT_EQ(low.b1, c.band == 0 ? 0.0 : 0.25);
        kurvix::gInstances[0].edgeSectionLow[0].b1 = 0.0;
    }
}

} // namespace
