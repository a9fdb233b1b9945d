// The read-only views the browser module draws from: band fields after the
// design's limits, curves and grid frequencies copied within their bounds.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "axis_map.h"
#include "band_readout.h"
#include "engine_fixture.h"

namespace {

using namespace kurvix;
using kurvix_test::EngineTest;

TEST_F(EngineTest, ReadoutsShowTheFieldsAfterTheDesignLimits) {
    EXPECT_EQ(GetBandType(kurvix::DefaultGraph(), 0), 2);
    EXPECT_EQ(GetBandQ(kurvix::DefaultGraph(), 0), 1.4142135623730951); // the shelf's limit of the default 2.0
    EXPECT_EQ(GetBandFrequency(kurvix::DefaultGraph(), 10), 22045.59);  // the frequency limit of the default 32768
    // The type is set before Q because the Q limit depends on it. As a shelf, band 3 cuts 3.0 down
    // to the square root of 2, where a bell would have kept it.
    SetBandType(kurvix::DefaultGraph(), 3, 1);
    SetBandQ(kurvix::DefaultGraph(), 3, 3.0);
    SetBandFrequency(kurvix::DefaultGraph(), 3, 30000.0);
    // -7.25 has an exact binary form and no limit applies to it, so it can be compared for
    // equality after the round trip.
    SetBandGain(kurvix::DefaultGraph(), 3, -7.25);
    EXPECT_EQ(GetBandType(kurvix::DefaultGraph(), 3), 1);
    EXPECT_EQ(GetBandQ(kurvix::DefaultGraph(), 3), 1.4142135623730951);
    EXPECT_EQ(GetBandFrequency(kurvix::DefaultGraph(), 3), 22045.59);
    EXPECT_EQ(GetBandGain(kurvix::DefaultGraph(), 3), -7.25);
}

TEST_F(EngineTest, ReadoutsOfBandsOutsideTheTableAreZero) {
    // The list covers the neighbours of the valid range 0..10, a value far outside, and both
    // integer extremes.
    for (int32_t band : {-1, 11, 1000, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(band);
        EXPECT_EQ(GetBandType(kurvix::DefaultGraph(), band), 0);
        EXPECT_EQ(GetBandFrequency(kurvix::DefaultGraph(), band), 0.0);
        EXPECT_EQ(GetBandGain(kurvix::DefaultGraph(), band), 0.0);
        EXPECT_EQ(GetBandQ(kurvix::DefaultGraph(), band), 0.0);
        // The array is filled with -1 because a rejected band must leave it untouched. Had it been
        // filled with zeros, a copy of a silent curve would look the same as no copy.
        float curve[4] = {-1.0f, -1.0f, -1.0f, -1.0f};
        EXPECT_EQ(CopyBandCurve(kurvix::DefaultGraph(), band, curve, 4), 0);
        EXPECT_EQ(curve[0], -1.0f);
    }
}

TEST_F(EngineTest, CurveCopiesHoldTheEngineCurvesOfChannelZero) {
    // Band 4 gets a real contribution so that its own curve and the total hold more than zeros
    // when they are compared.
    SetBandState(kurvix::DefaultGraph(), 4, 1);
    SetBandGain(kurvix::DefaultGraph(), 4, 6.0);
    float band[MAX_POINTS];
    float total[MAX_POINTS];
    // The capacity is larger than the number of points, so the return value 100 is the point count
    // and not the capacity. The asserts stop the test before unwritten entries are read.
    ASSERT_EQ(CopyBandCurve(kurvix::DefaultGraph(), 4, band, MAX_POINTS), 100);
    ASSERT_EQ(CopyTotalCurve(kurvix::DefaultGraph(), total, MAX_POINTS), 100);
    for (int k = 0; k < 100; ++k) {
        // Comparing the bytes demands the identical float. A plain equality test would accept 0.0
        // for -0.0 and would fail on NaN even when the copy is exact.
        EXPECT_EQ(std::memcmp(&band[k], &kurvix::BandCurve(kurvix::DefaultGraph(), 4)[k], sizeof(float)), 0) << k;
        EXPECT_EQ(std::memcmp(&total[k], &kurvix::TotalCurve(kurvix::DefaultGraph())[k], sizeof(float)), 0) << k;
    }
}

TEST_F(EngineTest, PointFrequenciesAreTheGridFrequencies) {
    double hz[MAX_POINTS];
    ASSERT_EQ(CopyPointFrequencies(kurvix::DefaultGraph(), hz, MAX_POINTS), 100);
    EXPECT_EQ(hz[0], 20.0);
    for (int k = 0; k < 100; ++k) {
        // The expected frequency is derived from the stored integer x of each point, so it
        // includes the rounding of x to a whole position. Exact equality holds because both sides
        // use that same x.
        EXPECT_EQ(hz[k], LogValue(kurvix::DefaultGraph().xAxis,
                                  static_cast<double>(kurvix::Points(kurvix::DefaultGraph())[k].x)))
            << k;
    }
    // The last two points are the pair checked for rising order. They must not collapse onto one
    // frequency at the upper end.
    EXPECT_LT(hz[98], hz[99]);
}

// Every copy writes min(points, capacity) values and nothing for a null
// destination or a capacity of zero or below.
TEST_F(EngineTest, CopiesStayWithinTheirCapacity) {
    // Pairs a requested capacity with the count that the copy has to return and write.
    struct Case {
        int32_t capacity;
        int32_t written;
    };
    // The rows cover zero, negative, partial, exact and oversized capacities. For example, 37 of
    // 100 points gives 37, and a capacity of 1000 still gives 100.
    static const Case kCases[] = {{0, 0}, {-5, 0}, {INT_MIN, 0}, {1, 1}, {37, 37}, {100, 100}, {1000, 100}};
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.capacity);
        // One extra entry keeps the guard index inside the array even when a copy fills all
        // MAX_POINTS values.
        float curve[MAX_POINTS + 1];
        double hz[MAX_POINTS + 1];
        // The guard goes on the first entry that must not be written. With nothing to write that
        // is entry 0, with capacity 37 it is entry 37.
        curve[c.written] = -123.0f;
        hz[c.written] = -123.0;
        EXPECT_EQ(CopyBandCurve(kurvix::DefaultGraph(), 2, curve, c.capacity), c.written);
        // The total goes into the same array as the band curve, so one guard value watches over
        // both copies.
        EXPECT_EQ(CopyTotalCurve(kurvix::DefaultGraph(), curve, c.capacity), c.written);
        EXPECT_EQ(CopyPointFrequencies(kurvix::DefaultGraph(), hz, c.capacity), c.written);
        EXPECT_EQ(curve[c.written], -123.0f);
        EXPECT_EQ(hz[c.written], -123.0);
    }
    // The capacity is a valid 100 here, which leaves the null pointer as the sole reason for
    // returning 0.
    EXPECT_EQ(CopyBandCurve(kurvix::DefaultGraph(), 2, nullptr, 100), 0);
    EXPECT_EQ(CopyTotalCurve(kurvix::DefaultGraph(), nullptr, 100), 0);
    EXPECT_EQ(CopyPointFrequencies(kurvix::DefaultGraph(), nullptr, 100), 0);
}

} // namespace
