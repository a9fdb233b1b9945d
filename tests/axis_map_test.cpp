// The two axis maps: set-ups with the single-precision reciprocal span,
// the inverse pairs and the quantised forward maps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "axis_map.h"
#include "engine_fixture.h"

namespace {

using kurvix::AxisMap;
using kurvix::kDefaultAxisMap;

// Checks the linear and the logarithmic axis map, from value to coordinate and back. The fixture's
// tests read the axes of the default graph and pin down what the single-precision reciprocal of
// the coordinate span does to them. The plain tests need no graph: each builds an AxisMap by hand
// or copies the default one, to try flat ranges, chosen quanta and special steps.
class AxisMapTest : public ::testing::Test {
  protected:
    // A failed ASSERT here keeps the test body from running, so no test reads axes that were not
    // set up.
    void SetUp() override { ASSERT_EQ(kurvix_test::InitDefault(100), 0); }
};

TEST_F(AxisMapTest, DecibelAxisUsesTheSinglePrecisionReciprocal) {
    EXPECT_EQ(static_cast<double>(kurvix::DefaultGraph().settings.invCoordSpan), 0.0010000000474974513);
    const AxisMap &y = kurvix::DefaultGraph().yAxis;
    EXPECT_EQ(y.origin, -18.0);
    // 36 dB times the reciprocal above: 36 * 0.0010000000474974513.
    EXPECT_EQ(y.step, 0.03600000170990825);
    EXPECT_EQ(y.quantum, 0.1);
    EXPECT_EQ(y.invQuantum, 1.0 / 0.1);
    EXPECT_EQ(kurvix::LinearCoordinate(y, -18.0), 0.0);
    EXPECT_NEAR(kurvix::LinearCoordinate(y, 0.0), 499.99997625, 1e-7);
    // The step is slightly too large, so 18 / 0.0360000017 falls just short of 500; truncating
    // this coordinate would give 499.
    EXPECT_LT(kurvix::LinearCoordinate(y, 0.0), 500.0);
    EXPECT_NEAR(kurvix::LinearCoordinate(y, 18.0), 999.9999525, 1e-7);
}

TEST_F(AxisMapTest, FrequencyAxisIsLogarithmic) {
    const AxisMap &x = kurvix::DefaultGraph().xAxis;
    EXPECT_EQ(x.origin, 20.0);
    // The ratio 20000 / 20 = 1000 raised to the same reciprocal, so coordinate 1000 lands a little
    // above 20000 Hz.
    EXPECT_EQ(x.step, 1.0069316691821792);
    EXPECT_EQ(kurvix::LogValue(x, 0.0), 20.0);
    EXPECT_NEAR(kurvix::LogValue(x, 1000.0), 20000.006562, 1e-6);
    EXPECT_NEAR(kurvix::LogCoordinate(x, 20000.0), 999.99995, 1e-5);
    EXPECT_NEAR(kurvix::LogCoordinate(x, 1000.0), 566.3233, 1e-4);
    // Zero and negative values have no logarithm; they share coordinate 0 with the origin, 20 Hz.
    EXPECT_EQ(kurvix::LogCoordinate(x, 0.0), 0.0);
    EXPECT_EQ(kurvix::LogCoordinate(x, -5.0), 0.0);
    // inverse pair
    for (double c : {0.0, 1.0, 250.5, 999.0}) {
        EXPECT_NEAR(kurvix::LogCoordinate(x, kurvix::LogValue(x, c)), c, 1e-9);
    }
}

TEST(AxisMap, FlatLinearRangeMapsEverythingToZero) {
    AxisMap m = kDefaultAxisMap;
    // Equal ends leave a step of zero width, where a plain division would give infinity, or NaN at
    // 6.0 itself.
    kurvix::SetUpLinear(m, 6.0, 6.0, 0.1, 0.001f);
    for (double v : {-100.0, 0.0, 6.0, 1e9}) {
        EXPECT_EQ(kurvix::LinearCoordinate(m, v), 0.0);
    }
}

TEST(AxisMap, ConstructionDefaultsSpanMinus18To18Decibels) {
    const AxisMap m = kDefaultAxisMap;
    for (double v : {-18.0, 0.0, 7.5, 18.0}) {
        EXPECT_EQ(kurvix::LinearCoordinate(m, v), (v + 18.0) / 0.036);
    }
    EXPECT_EQ(m.quantum, 0.0);
    EXPECT_EQ(m.invQuantum, 10.0);
}

TEST(AxisMap, QuantisedValuesRoundTheFractionToWholeQuanta) {
    struct Case {
        double quantum, forward, expected;
    };
    // -2.46 in steps of 0.1 has the fraction -0.46, or -4.6 quanta, which rounds to -5 and gives
    // -2.5. 2.96 carries into the whole part, and 1234.5 going to 1235 rules out rounding halves
    // to even.
    const Case cases[] = {
        {0.1, 3.14159, 3.1},   {0.1, -2.46, -2.5},     {0.1, 2.96, 3.0},
        {1.0, 1234.5, 1235.0}, {1.0, 1234.49, 1234.0}, {1.0, -2.46, -2.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.forward << " in steps of " << c.quantum);
        // linear map with step 1 from 0: the forward value is the coordinate
        AxisMap lin = {0.0, 1.0, c.quantum, 1.0 / c.quantum};
        EXPECT_NEAR(kurvix::QuantisedLinearValue(lin, c.forward), c.expected, 1e-12);
        // log map with origin v and step 2 at coordinate 0: the forward value is v
        AxisMap log = {c.forward, 2.0, c.quantum, 1.0 / c.quantum};
        EXPECT_NEAR(kurvix::QuantisedLogValue(log, 0.0), c.expected, 1e-12);
    }
}

// The grid takes the step's logarithm once for all its points: the same
// values as LogValue alone, for every step and coordinate, special ones too.
TEST(AxisMap, LogValueOfAPreparedStepEqualsLogValue) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double steps[] = {1.0069316688790506, 1.0001, 1.5, 2.0, 0.99, 1.0, 0.0, -0.0, -2.0, 1e300, 1e-300, inf, nan};
    const double coordinates[] = {0, 1, 2, 3, 17, 500, 999, 1000, 16383, 0.5, -1, -16383, 1e300, inf, -inf, nan};
    for (double step : steps) {
        kurvix::AxisMap map = {20.0, step, 0.0, 10.0};
        const kurvix::PowBase base = kurvix::PowBaseOf(step);
        for (double c : coordinates) {
            const double a = kurvix::LogValue(map, c);
            const double b = kurvix::LogValueOf(map, base, c);
            // memcmp tells +0 from -0, which == would not; two NaNs count as equal whatever their
            // bits.
            EXPECT_TRUE(std::memcmp(&a, &b, sizeof a) == 0 || (a != a && b != b)) << step << " " << c;
        }
    }
}

} // namespace
