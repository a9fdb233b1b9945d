// Curve accumulation: anchor evaluation, the two floors, the totals summed
// afresh in single precision and the y coordinates.
#include <gtest/gtest.h>

#include <cmath>

#include "axis_map.h"
#include "band_design.h"
#include "complex_ops.h"
#include "curve_render.h"
#include "engine_fixture.h"

namespace {

using kurvix::RenderChannel;
using kurvix_test::EngineTest;

float Total(int k) { return kurvix::TotalCurve(kurvix::DefaultGraph())[k]; }

TEST_F(EngineTest, BellPeakReachesItsAnchorPoint) {
    Band(5) = {kurvix::kBell, 1, 1000.0, 6.0, 2.0, 566.3233};
    kurvix::DesignBand(kurvix::DefaultGraph(), 5);
    RenderChannel(kurvix::DefaultGraph());
    // anchor 566 on 100 points: floor(566 * 99 * invSpan + 0.5) = 56
    EXPECT_NEAR(BandDb(5, 56), 6.0f, 1e-5);
    EXPECT_EQ(Total(56), BandDb(5, 56));
    // the grid point itself lies beside 1000 Hz, so its neighbours are lower
    EXPECT_LT(BandDb(5, 55), 6.0f);
    EXPECT_LT(BandDb(5, 57), 6.0f);
    const double y = kurvix::LinearCoordinate(kurvix::DefaultGraph().yAxis, static_cast<double>(Total(56)));
    EXPECT_EQ(kurvix::Points(kurvix::DefaultGraph())[56].y, static_cast<short>(std::trunc(y)));
    EXPECT_EQ(Section(5).curveValid, 1);
}

TEST_F(EngineTest, FloorsAreMinus50AtTheAnchorAndMinus100Elsewhere) {
    // a high-pass near Nyquist keeps the reset anchor at 15.625 Hz, point 0
    Band(1) = {kurvix::kHighPass, 1, 20000.0, 0.0, 2.0, 0.0};
    kurvix::DesignBand(kurvix::DefaultGraph(), 1);
    RenderChannel(kurvix::DefaultGraph());
    EXPECT_EQ(BandDb(1, 0), -50.0f);
    EXPECT_EQ(BandDb(1, 1), -100.0f);
    EXPECT_EQ(BandDb(1, 2), -100.0f);
    EXPECT_GT(BandDb(1, 99), -4.0f); // 19.8 kHz, just below the corner
    // unclamped y below the axis
    EXPECT_LT(kurvix::Points(kurvix::DefaultGraph())[1].y, 0);
}

TEST_F(EngineTest, ShelfAnchorsAtTheFirstOrLastPoint) {
    struct Case {
        int band;
        int type;
        int anchorPoint;
        double anchorHz;
    };
    const Case cases[] = {{2, kurvix::kLowShelf, 0, 15.625}, {6, kurvix::kHighShelf, 99, 21357.4366798}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.band);
        Band(c.band) = {c.type, 1, 1000.0, 9.0, 1.0, 0.0};
        kurvix::DesignBand(kurvix::DefaultGraph(), c.band);
        RenderChannel(kurvix::DefaultGraph());
        const double w = Translate_Frequency(c.anchorHz, 44100);
        QuorinComplex z1 = CxPolar(1.0, -w), z2 = CxPolar(1.0, w * -2.0);
        const float expected = static_cast<float>(10 * std::log10(BiquadSqMag(&z1, &z2, &Section(c.band))));
        EXPECT_EQ(BandDb(c.band, c.anchorPoint), expected);
    }
}

TEST_F(EngineTest, AnchorPointIsClampedIntoTheGrid) {
    Band(5) = {kurvix::kBell, 1, 1000.0, 6.0, 2.0, 0.0};
    kurvix::DesignBand(kurvix::DefaultGraph(), 5);
    const double w = Section(5).omega;
    QuorinComplex z1 = CxPolar(1.0, -w), z2 = CxPolar(1.0, w * -2.0);
    const float peak = static_cast<float>(10 * std::log10(BiquadSqMag(&z1, &z2, &Section(5))));
    struct Case {
        int anchorX;
        int point;
    };
    const Case cases[] = {{5000, 99}, {-40, 0}, {INT32_MIN, 0}, {INT32_MAX, 99}, {1000, 99}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.anchorX);
        Section(5).anchorX = c.anchorX;
        Section(5).curveValid = 0; // changed outside a design: mark it stale as a design does
        RenderChannel(kurvix::DefaultGraph());
        EXPECT_EQ(BandDb(5, c.point), peak);
    }
}

TEST(CurveRender, SinglePointEvaluatesOnlyTheAnchor) {
    ASSERT_EQ(kurvix_test::InitDefault(1), 0);
    kurvix::SetBandState(kurvix::DefaultGraph(), 3, 1);
    kurvix::SetBandGain(kurvix::DefaultGraph(), 3, 6.0);
    EXPECT_NEAR(kurvix::BandCurve(kurvix::DefaultGraph(), 3)[0], 6.0f, 1e-5); // the bell's own anchor, at point 0
    EXPECT_EQ(kurvix::BandCurve(kurvix::DefaultGraph(), 3)[1], 0.0f);
}

// Each total is the sum of the eleven band curves in slot order, each
// addition in single precision, formed afresh on every render.
TEST_F(EngineTest, TotalIsTheSumOfTheBandCurvesInSlotOrder) {
    kurvix::SetBandState(kurvix::DefaultGraph(), 3, 1);
    kurvix::SetBandGain(kurvix::DefaultGraph(), 3, 6.0);
    kurvix::SetBandState(kurvix::DefaultGraph(), 6, 1);
    kurvix::SetBandGain(kurvix::DefaultGraph(), 6, -4.0);
    kurvix::SetBandState(kurvix::DefaultGraph(), 9, 1);
    kurvix::SetBandGain(kurvix::DefaultGraph(), 9, 2.5);
    for (int k = 0; k < 100; ++k) {
        float sum = BandDb(0, k);
        for (int b = 1; b < 11; ++b) {
            sum = sum + BandDb(b, k);
        }
        ASSERT_EQ(Total(k), sum) << k;
    }
    const std::vector<short> ys = kurvix_test::AllYs();
    RenderChannel(kurvix::DefaultGraph()); // unchanged channel: same curves, same points
    EXPECT_EQ(kurvix_test::AllYs(), ys);
    kurvix::SetBandGain(kurvix::DefaultGraph(), 6, 0.0);
    kurvix::SetBandGain(kurvix::DefaultGraph(), 3, 0.0);
    kurvix::SetBandState(kurvix::DefaultGraph(), 9, 0);
    for (int k = 0; k < 100; ++k) {
        ASSERT_EQ(Total(k), 0.0f) << k;
        ASSERT_EQ(kurvix::Points(kurvix::DefaultGraph())[k].y, 499) << k;
    }
}

TEST_F(EngineTest, NonFiniteResponsesGiveDefinedValues) {
    Band(4) = {kurvix::kBell, 1, 500.0, NAN, 2.0, 384.0};
    kurvix::DesignBand(kurvix::DefaultGraph(), 4);
    RenderChannel(kurvix::DefaultGraph());
    EXPECT_EQ(BandDb(4, 0), -100.0f); // NaN squared magnitude: the floor
    const int k0 = static_cast<int>(std::floor(384 * 99 * 0.0010000000474974513 + 0.5));
    EXPECT_EQ(BandDb(4, k0), -50.0f);

    kurvix::SetBandGain(kurvix::DefaultGraph(), 4, INFINITY); // infinite totals: saturated, low 16 bits kept
    kurvix::SetBandGain(kurvix::DefaultGraph(), 4, 1e308);
    for (int k = 0; k < 100; ++k) {
        const double y = kurvix::LinearCoordinate(kurvix::DefaultGraph().yAxis, static_cast<double>(Total(k)));
        const short expected = std::isnan(y)        ? 0
                               : y >= 2147483648.0  ? -1
                               : y <= -2147483649.0 ? 0
                                                    : static_cast<short>(static_cast<int32_t>(y));
        ASSERT_EQ(kurvix::Points(kurvix::DefaultGraph())[k].y, expected) << k;
    }
}

} // namespace
