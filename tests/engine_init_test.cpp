// Initialisation: the range test, the frequency grid, the default bands and
// what a rejected or smaller re-initialisation leaves behind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "axis_map.h"
#include "complex_ops.h"
#include "elementary/elementary.h"
#include "engine_fixture.h"
#include "engine_init.h"

namespace {

using kurvix_test::AllYs;
using kurvix_test::InitDefault;

// Pins both edges of each range: 1 and 1000 points pass while 0 and 1001 fail, and a span must be
// above zero and at most 16383.5. NaN needs its own row because every ordered comparison with it
// is false, so a check that only rejects values too low or too high would let it through.
TEST(InitEngine, RangeTestOnPointsAndSpan) {
    struct Case {
        int points;
        float span;
        int expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {0, 1000.0f, -1}, {-5, 1000.0f, -1},   {1001, 1000.0f, -1},   {1, 1000.0f, 0},       {1000, 1000.0f, 0},
        {100, 0.0f, -1},  {100, -1.0f, -1},    {100, 16383.51f, -1},  {100, 16384.0f, -1},   {100, 16383.5f, 0},
        {100, nan, -1},   {100, INFINITY, -1}, {INT32_MIN, 1.0f, -1}, {INT32_MAX, 1.0f, -1}, {1000, 1e-30f, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.points << " points over " << c.span);
        EXPECT_EQ(InitDefault(c.points, c.span), c.expected);
    }
}

TEST(InitEngine, GridCoordinatesAreTruncatedRunningSums) {
    ASSERT_EQ(InitDefault(100), 0);
    // The step is 1000 / 99, about 10.101, so point k lies at 10k plus k times 0.101. The extra
    // part stays below one up to point 9 (90.9 gives 90) and first shows at point 10, where 101.01
    // gives 101.
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(kurvix::Points(kurvix::DefaultGraph())[k].x, 10 * k);
    }
    EXPECT_EQ(kurvix::Points(kurvix::DefaultGraph())[10].x, 101);
    EXPECT_EQ(kurvix::Points(kurvix::DefaultGraph())[11].x, 111);
    EXPECT_EQ(kurvix::Points(kurvix::DefaultGraph())[98].x, 989);
    EXPECT_EQ(kurvix::Points(kurvix::DefaultGraph())[99].x, 999); // the last point sits at 999, not 1000

    // With a step of 1000 / 999 point k lies at k + k / 999, which truncates to k. Only the last
    // would reach 1000 exactly, and there the running sum falls just short.
    ASSERT_EQ(InitDefault(1000), 0);
    for (int k = 0; k < 1000; ++k) {
        ASSERT_EQ(kurvix::Points(kurvix::DefaultGraph())[k].x, k);
    }
    // its frequency is that of the truncated coordinate 999
    const double w = Translate_Frequency(kurvix::LogValue(kurvix::DefaultGraph().xAxis, 999.0), 44100);
    // The grid holds e^(-jw) and e^(-2jw) for each point. The comparison is exact, so the expected
    // values must come from the same functions with the same arguments.
    EXPECT_EQ(kurvix::GridZ1(kurvix::DefaultGraph())[999].re, CxPolar(1.0, -w).re);
    EXPECT_EQ(kurvix::GridZ2(kurvix::DefaultGraph())[999].im, CxPolar(1.0, w * -2.0).im);

    // Rounding can go either way: here the last x equals the span, so code that reads the grid
    // must not assume that x stays below it.
    ASSERT_EQ(InitDefault(500), 0);
    EXPECT_EQ(kurvix::Points(kurvix::DefaultGraph())[499].x, 1000); // the running sum ends a hair above the span
}

// One point leaves no gap to divide the span by, as points - 1 is 0; the point must still land on
// coordinate 0, which the log axis maps to 20 Hz.
TEST(InitEngine, SinglePointSitsAtTheLowestFrequency) {
    ASSERT_EQ(InitDefault(1), 0);
    EXPECT_EQ(kurvix::Points(kurvix::DefaultGraph())[0].x, 0);
    const double w = Translate_Frequency(20.0, 44100);
    EXPECT_EQ(kurvix::GridZ1(kurvix::DefaultGraph())[0].im, CxPolar(1.0, -w).im);
    EXPECT_EQ(kurvix::Points(kurvix::DefaultGraph())[0].y, 499);
}

TEST(InitEngine, GridPhasorsAreUnitAtEachPointsFrequency) {
    ASSERT_EQ(InitDefault(100), 0);
    for (int k = 0; k < 100; ++k) {
        // The frequency is worked out from the stored, truncated x and not from the exact sum:
        // point 10 uses 101, not 101.01. Phasors and drawn coordinates therefore agree.
        const double f = kurvix::LogValue(kurvix::DefaultGraph().xAxis, kurvix::Points(kurvix::DefaultGraph())[k].x);
        const double w = Translate_Frequency(f, 44100);
        ASSERT_EQ(kurvix::GridZ1(kurvix::DefaultGraph())[k].re, kurvix::Cos(-w));
        ASSERT_EQ(kurvix::GridZ1(kurvix::DefaultGraph())[k].im, kurvix::Sin(-w));
        ASSERT_EQ(kurvix::GridZ2(kurvix::DefaultGraph())[k].re, kurvix::Cos(w * -2.0));
    }
}

TEST(InitEngine, BuildFrequencyGridStartsPointsAtHalfTheSpan) {
    ASSERT_EQ(InitDefault(100), 0);
    QCPoint<short> p[3];
    QuorinComplex z1[3], z2[3];
    // Three points give a step of exactly 500, so nothing is lost in the sum and the last x is
    // 1000. The y of 500 is only a starting value: once a full initialisation has drawn the curve,
    // the flat line reads 499.
    kurvix::BuildFrequencyGrid(kurvix::DefaultGraph(), 3, p, z1, z2, 44100, 1000.0 / 2.0);
    EXPECT_EQ(p[0].y, 500);
    EXPECT_EQ(p[2].y, 500);
    EXPECT_EQ(p[1].x, 500);
    EXPECT_EQ(p[2].x, 1000);
}

TEST(InitEngine, LoadsTheDefaultBandTable) {
    ASSERT_EQ(InitDefault(100), 0);
    struct Row {
        int type;
        double frequency, xPos, q;
    };
    const double sqrt2 = 1.4142135623730951;
    // Frequencies double from band to band up to 16384 Hz. The x positions simply advance by 96
    // and are not places on the log axis, where 32 Hz would fall near 68.
    const Row rows[] = {
        {2, 32.0, 0.0, sqrt2},   {0, 64.0, 96.0, 2.0},       {0, 128.0, 192.0, 2.0},    {0, 256.0, 288.0, 2.0},
        {0, 512.0, 384.0, 2.0},  {0, 1024.0, 480.0, 2.0},    {0, 2048.0, 576.0, 2.0},   {0, 4096.0, 672.0, 2.0},
        {0, 8192.0, 768.0, 2.0}, {2, 16384.0, 864.0, sqrt2}, {0, 22045.59, 960.0, 2.0},
    };
    for (int b = 0; b < 11; ++b) {
        SCOPED_TRACE(b);
        const kurvix::BandParams &p = kurvix::DefaultGraph().bandTable.bands[b];
        EXPECT_EQ(p.type, rows[b].type);
        EXPECT_EQ(p.state, 0);
        EXPECT_EQ(p.frequency, rows[b].frequency);
        EXPECT_EQ(p.gain, 0.0);
        EXPECT_EQ(p.q, rows[b].q);
        EXPECT_EQ(p.xPos, rows[b].xPos);
    }
    // Ties the last band to the sampling rate: it sits just under the 22050 Hz that is half of
    // 44100.
    EXPECT_EQ(kurvix::DefaultGraph().bandTable.bands[10].frequency, 44100 * 0.4999);
    EXPECT_EQ(kurvix::DefaultGraph().constants.bandCount, 11);
    EXPECT_EQ(kurvix::DefaultGraph().bandTable.shelfQMin, 0.7071067811865476);
}

TEST(InitEngine, AllBandsOffGivesAFlatCurveAtZeroDecibels) {
    ASSERT_EQ(InitDefault(100), 0);
    // The expected y is derived from the axis and then pinned to 499 as well, because a change in
    // the axis mapping would move the derived value along with the points.
    const short flat = static_cast<short>(std::trunc(kurvix::LinearCoordinate(kurvix::DefaultGraph().yAxis, 0.0)));
    EXPECT_EQ(flat, 499);
    for (int k = 0; k < 100; ++k) {
        ASSERT_EQ(kurvix::Points(kurvix::DefaultGraph())[k].y, flat);
        ASSERT_EQ(kurvix::TotalCurve(kurvix::DefaultGraph())[k], 0.0f);
        for (int b = 0; b < 11; ++b) {
            ASSERT_EQ(kurvix::BandCurve(kurvix::DefaultGraph(), b)[k], 0.0f);
        }
    }
}

TEST(InitEngine, RejectedReinitialisationLeavesTheGraphAsItWas) {
    ASSERT_EQ(InitDefault(100), 0);
    // Band 3 is moved off its defaults so that an unwanted reset would show.
    kurvix::SetBandState(kurvix::DefaultGraph(), 3, 1);
    kurvix::SetBandGain(kurvix::DefaultGraph(), 3, 6.0);
    const std::vector<short> ys = AllYs();
    // This must be a copy; a reference would follow the graph and compare it with itself.
    const kurvix::AxisMap y = kurvix::DefaultGraph().yAxis;
    // Each call has one bad argument, the count or the span, among new and valid axis limits.
    // Anything written before the check would therefore leave a visible trace.
    EXPECT_EQ(kurvix::InitEngine(kurvix::DefaultGraph(), -30.0f, 30.0f, 10, 22000, 1001, 1000.0f), -1);
    EXPECT_EQ(kurvix::InitEngine(kurvix::DefaultGraph(), -30.0f, 30.0f, 10, 22000, 100, 20000.0f), -1);
    EXPECT_EQ(AllYs(), ys);
    EXPECT_EQ(kurvix::DefaultGraph().settings.numPoints, 100);
    EXPECT_EQ(kurvix::DefaultGraph().settings.coordSpan, 1000.0f);
    EXPECT_EQ(kurvix::DefaultGraph().yAxis.step, y.step);
    EXPECT_EQ(kurvix::GetBandState(kurvix::DefaultGraph(), 3), 1);
    EXPECT_EQ(kurvix::DefaultGraph().bandTable.bands[3].gain, 6.0);
}

TEST(InitEngine, FewerPointsLeaveTheYsBeyondThemAlone) {
    // The largest grid comes first so that all the stored ys are filled. Band 8, at 8192 Hz, peaks
    // near coordinate 871, which puts point 900 on its slope and away from the flat line.
    ASSERT_EQ(InitDefault(1000), 0);
    kurvix::SetBandState(kurvix::DefaultGraph(), 8, 1);
    kurvix::SetBandGain(kurvix::DefaultGraph(), 8, -9.0);
    const std::vector<short> before = AllYs();
    const float curveBeyond = kurvix::BandCurve(kurvix::DefaultGraph(), 8)[900];
    ASSERT_EQ(InitDefault(100), 0);
    const std::vector<short> after = AllYs();
    for (int k = 100; k < 1000; ++k) {
        ASSERT_EQ(after[k], before[k]) << k;
    }
    // The getter does not stop at the current point count: with 100 points in use, index 900 still
    // returns the y of the earlier grid.
    EXPECT_EQ(kurvix::GetPointY(kurvix::DefaultGraph(), 900), before[900]);
    EXPECT_EQ(kurvix::BandCurve(kurvix::DefaultGraph(), 8)[900], curveBeyond);
    EXPECT_EQ(after[50], 499);
}

TEST(InitEngine, ResetAnchorsEverySectionAtTheLowAnchor) {
    ASSERT_EQ(InitDefault(100), 0);
    // The shared anchor of 15.625 Hz lies below the 20 Hz edge of the graph, and the sections hold
    // it whatever frequency their band has in the table.
    const double w = Translate_Frequency(15.625, 44100);
    for (int b = 0; b < 11; ++b) {
        const BIQUAD &s = kurvix::DefaultGraph().bandSections[b];
        ASSERT_EQ(s.b0, 1.0);
        ASSERT_EQ(s.a2, 0.0);
        ASSERT_EQ(s.shift, 0);
        ASSERT_EQ(s.anchorX, 0);
        ASSERT_EQ(s.omega, w);
        ASSERT_EQ(s.curveValid, 1); // designed, then rendered
    }
}

} // namespace

// Axes that cannot be drawn are refused like a bad grid, whatever the grid,
// and leave the earlier graph as it was; the first fault found is reported.
TEST(InitEngine, RefusesAxesItCannotDraw) {
    struct Case {
        float minDb, maxDb;
        int minHz, maxHz;
        kurvix::AxisFault fault;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The last two rows fix the order of the checks: decibel limits before hertz limits, and the
    // lower decibel limit before the upper. The pair 0.0 and -0.0 counts as equal because the two
    // compare equal.
    const Case cases[] = {
        {nan, 18.0f, 20, 20000, kurvix::kMinDbNotFinite},     {-inf, 18.0f, 20, 20000, kurvix::kMinDbNotFinite},
        {-18.0f, nan, 20, 20000, kurvix::kMaxDbNotFinite},    {-18.0f, inf, 20, 20000, kurvix::kMaxDbNotFinite},
        {6.0f, 6.0f, 20, 20000, kurvix::kDbLimitsEqual},      {0.0f, -0.0f, 20, 20000, kurvix::kDbLimitsEqual},
        {-18.0f, 18.0f, 0, 20000, kurvix::kMinHzNotPositive}, {-18.0f, 18.0f, -20, 20000, kurvix::kMinHzNotPositive},
        {-18.0f, 18.0f, 20, 0, kurvix::kMaxHzNotPositive},    {-18.0f, 18.0f, 20, INT32_MIN, kurvix::kMaxHzNotPositive},
        {-18.0f, 18.0f, 1000, 1000, kurvix::kHzLimitsEqual},  {nan, nan, 0, 0, kurvix::kMinDbNotFinite},
        {5.0f, 5.0f, 0, 0, kurvix::kDbLimitsEqual},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.minDb << ".." << c.maxDb << " dB, " << c.minHz << ".." << c.maxHz
                                        << " Hz");
        EXPECT_EQ(kurvix::CheckAxes(c.minDb, c.maxDb, c.minHz, c.maxHz), c.fault);
        ASSERT_EQ(InitDefault(100), 0);
        kurvix::SetBandState(kurvix::DefaultGraph(), 3, 1);
        kurvix::SetBandGain(kurvix::DefaultGraph(), 3, 6.0);
        const std::vector<short> ys = AllYs();
        const kurvix::AxisMap x = kurvix::DefaultGraph().xAxis;
        const kurvix::AxisMap y = kurvix::DefaultGraph().yAxis;
        // A grid of 1000 points over 500 is valid in itself, so the refusal can only come from the
        // axes.
        EXPECT_EQ(kurvix::InitEngine(kurvix::DefaultGraph(), c.minDb, c.maxDb, c.minHz, c.maxHz, 1000, 500.0f), -1);
        EXPECT_EQ(AllYs(), ys);
        EXPECT_EQ(kurvix::DefaultGraph().settings.numPoints, 100);
        EXPECT_EQ(kurvix::DefaultGraph().settings.coordSpan, 1000.0f);
        // Comparing bytes covers the whole map, including fields this test does not name.
        EXPECT_EQ(std::memcmp(&kurvix::DefaultGraph().xAxis, &x, sizeof x), 0);
        EXPECT_EQ(std::memcmp(&kurvix::DefaultGraph().yAxis, &y, sizeof y), 0);
        EXPECT_EQ(kurvix::GetBandState(kurvix::DefaultGraph(), 3), 1);
        // Unchanged ys alone would not reveal a changed axis until the next drawing, so the same
        // gain is set once more.
        kurvix::SetBandGain(kurvix::DefaultGraph(), 3, 6.0); // redrawn on the earlier axes
        EXPECT_EQ(AllYs(), ys);
    }
}

// A flipped axis is a choice of the UI, not a fault: higher levels lower on
// the graph, higher frequencies to the left.
TEST(InitEngine, AcceptsInvertedRanges) {
    EXPECT_EQ(kurvix::CheckAxes(18.0f, -18.0f, 20000, 20), kurvix::kAxesDrawable);
    ASSERT_EQ(kurvix::InitEngine(kurvix::DefaultGraph(), 18.0f, -18.0f, 20000, 20, 100, 1000.0f), 0);
    EXPECT_EQ(kurvix::LogValue(kurvix::DefaultGraph().xAxis, 0.0), 20000.0);
    kurvix::SetBandState(kurvix::DefaultGraph(), 3, 1);
    kurvix::SetBandGain(kurvix::DefaultGraph(), 3, 6.0);
    kurvix::SetBandFrequency(kurvix::DefaultGraph(), 3, 1000.0);
    int peak = 0;
    for (int k = 1; k < 100; ++k) {
        // With 18 dB at coordinate 0, +6 dB falls at 12 / 36 of the span, near 333, against about
        // 500 for 0 dB; the peak is thus the smallest y.
        peak = kurvix::GetPointY(kurvix::DefaultGraph(), k) < kurvix::GetPointY(kurvix::DefaultGraph(), peak)
                   ? k
                   : peak; // +6 dB lies below 0 dB here
    }
    EXPECT_LT(kurvix::GetPointY(kurvix::DefaultGraph(), peak), kurvix::GetPointY(kurvix::DefaultGraph(), 0));
    // Neighbouring points are about 7 % apart in frequency, some 72 Hz around 1000 Hz, so the
    // tolerance allows slightly more than one grid step.
    EXPECT_NEAR(kurvix::LogValue(kurvix::DefaultGraph().xAxis, kurvix::Points(kurvix::DefaultGraph())[peak].x), 1000.0,
                80.0);
}
