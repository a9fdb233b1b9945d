// Band parameter operations as the bridge calls them, with bad indices.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

#include "axis_map.h"
#include "band_design.h"
#include "engine_fixture.h"
#include "engine_snapshot.h"

namespace {

using namespace kurvix;
using kurvix_test::AllYs;
using kurvix_test::EngineTest;

// A band's gain is stored while the band is off but adds nothing to the curve, so the order of
// calls matters here: gain first, then state. The curve must stay flat after the first call, bend
// after the second, and return to the exact same points once the state is 0 again.
TEST_F(EngineTest, GainOfAnOffBandWaitsForItsState) {
    const std::vector<short> flat = AllYs();
    SetBandGain(kurvix::DefaultGraph(), 3, 6.0);
    EXPECT_EQ(AllYs(), flat);
    // Any nonzero state turns the band on. The value is kept as given, so 5 reads back as 5 and is
    // not reduced to 1.
    SetBandState(kurvix::DefaultGraph(), 3, 5);
    EXPECT_EQ(GetBandState(kurvix::DefaultGraph(), 3), 5);
    EXPECT_NE(AllYs(), flat);
    // the bell at 256 Hz raises the points around it
    EXPECT_GT(GetPointY(kurvix::DefaultGraph(), 29), 499 + 50);
    EXPECT_NEAR(GetPointY(kurvix::DefaultGraph(), 0), 499, 2); // far below the bell
    SetBandState(kurvix::DefaultGraph(), 3, 0);
    EXPECT_EQ(AllYs(), flat);
}

TEST_F(EngineTest, FrequencySetterStoresXFromTheRequestedValue) {
    // 30000 lies above the upper frequency limit. The stored frequency drops to 22045.59 while
    // xPos is still computed from the requested 30000, so the two fields deliberately disagree
    // after this call.
    SetBandFrequency(kurvix::DefaultGraph(), 3, 30000.0);
    EXPECT_EQ(Band(3).frequency, 22045.59);
    EXPECT_EQ(Band(3).xPos, LogCoordinate(kurvix::DefaultGraph().xAxis, 30000.0));
    // The frequency limit works from above only: 0 and -100 are stored unchanged. Neither has a
    // logarithm to place on the axis, so xPos must come out as exactly 0.
    for (double f : {0.0, -100.0}) {
        SetBandFrequency(kurvix::DefaultGraph(), 3, f);
        EXPECT_EQ(Band(3).xPos, 0.0);
        EXPECT_EQ(Band(3).frequency, f);
    }
    SetBandFrequency(kurvix::DefaultGraph(), 3, 1000.0);
    EXPECT_EQ(Band(3).xPos, LogCoordinate(kurvix::DefaultGraph().xAxis, 1000.0));
}

TEST_F(EngineTest, QSetterClampsShelvesOnly) {
    // Band 0 is a shelf, whose Q stops at the square root of 2, so 3.0 becomes 1.4142135623730951.
    // Band 3 is a bell and keeps the same 3.0.
    SetBandQ(kurvix::DefaultGraph(), 0, 3.0);
    EXPECT_EQ(Band(0).q, 1.4142135623730951);
    SetBandQ(kurvix::DefaultGraph(), 3, 3.0);
    EXPECT_EQ(Band(3).q, 3.0);
}

TEST_F(EngineTest, UnknownTypeRedrawsTheSameCurve) {
    // The band needs a visible curve first. With a flat one, a redraw in some other shape could go
    // unnoticed.
    SetBandState(kurvix::DefaultGraph(), 5, 1);
    SetBandGain(kurvix::DefaultGraph(), 5, -8.0);
    const std::vector<short> ys = AllYs();
    SetBandType(kurvix::DefaultGraph(), 5, 7);
    EXPECT_EQ(AllYs(), ys);
    // This counter-check shows that the comparison does react to a change of type, so the equality
    // above is not met by a setter that ignores its argument.
    SetBandType(kurvix::DefaultGraph(), 5, kLowPass);
    EXPECT_NE(AllYs(), ys);
}

TEST_F(EngineTest, CopyWritesNumPointsEntriesAtMostCapacity) {
    SetBandState(kurvix::DefaultGraph(), 3, 1);
    SetBandGain(kurvix::DefaultGraph(), 3, 6.0);
    // The array is 20 entries longer than the 100 points. The fill value 0x7777 shows whether the
    // entries behind the last point were left alone.
    std::vector<int16_t> ys(120, 0x7777);
    CopyPointYs(kurvix::DefaultGraph(), ys.data(), static_cast<int32_t>(ys.size()));
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(ys[i], GetPointY(kurvix::DefaultGraph(), i)) << i;
    }
    for (int i = 100; i < 120; ++i) {
        ASSERT_EQ(ys[i], 0x7777) << i;
    }
    std::vector<int16_t> shortArray(10, 0x7777);
    shortArray.push_back(0x5555); // guard past the capacity
    // The capacity passed is 10 although the vector holds 11 entries, so a copy that runs one too
    // far hits the guard and not foreign memory.
    CopyPointYs(kurvix::DefaultGraph(), shortArray.data(), 10);
    EXPECT_EQ(shortArray[9], GetPointY(kurvix::DefaultGraph(), 9));
    EXPECT_EQ(shortArray[10], 0x5555);
    // A null destination and a negative capacity must both return without writing. Entry 0 still
    // holds what the earlier copy put there.
    CopyPointYs(kurvix::DefaultGraph(), nullptr, 100);
    CopyPointYs(kurvix::DefaultGraph(), shortArray.data(), -1);
    EXPECT_EQ(shortArray[0], GetPointY(kurvix::DefaultGraph(), 0));
}

// A setter on a band outside 0..10 leaves every static of the engine as it
// was, and the next call on a band inside draws exactly what it draws
// without that setter before it.
TEST_F(EngineTest, SettersOnBandsOutsideTheTableChangeNothing) {
    namespace ref = kurvix_reference;
    SetBandState(kurvix::DefaultGraph(), 3, 1);
    SetBandGain(kurvix::DefaultGraph(), 3, 6.0);
    // Static storage keeps both snapshots off the stack. They serve as the two reference states:
    // the starting point, and the state after one valid setter call.
    static ref::EngineSnapshot before, next;
    ref::TakeSnapshot(kurvix::DefaultGraph(), before);
    // This call is made without a bad one before it, so the snapshot taken next is what the loop
    // below must reproduce.
    SetBandGain(kurvix::DefaultGraph(), 3, -4.0);
    ref::TakeSnapshot(kurvix::DefaultGraph(), next);
    // Lambdas without captures convert to plain function pointers, so one table can drive all five
    // setters with the band as the sole variable.
    void (*const setters[])(int32_t) = {
        [](int32_t b) { SetBandGain(kurvix::DefaultGraph(), b, 6.0); },
        [](int32_t b) { SetBandFrequency(kurvix::DefaultGraph(), b, 100.0); },
        [](int32_t b) { SetBandQ(kurvix::DefaultGraph(), b, 1.0); },
        [](int32_t b) { SetBandState(kurvix::DefaultGraph(), b, 1); },
        [](int32_t b) { SetBandType(kurvix::DefaultGraph(), b, kLowShelf); },
    };
    // -1 and 11 sit directly outside the valid range 0..10. The two extreme integers also catch
    // index arithmetic that would overflow before the range check.
    for (int band : {-1, 11, 12, INT_MIN, INT_MAX}) {
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(testing::Message() << "band " << band << ", setter " << i);
            // Restoring here makes the combinations independent: a change made by one setter
            // cannot hide or cause a failure in the next.
            ref::RestoreSnapshot(kurvix::DefaultGraph(), before);
            setters[i](band);
            EXPECT_EQ(ref::ChangedSince(kurvix::DefaultGraph(), before), nullptr);
            EXPECT_EQ(GetBandState(kurvix::DefaultGraph(), band), 0);
            // The valid call after the bad one reveals damage that shows up only on the next
            // redraw. Its result must match the reference snapshot taken without the bad call.
            SetBandGain(kurvix::DefaultGraph(), 3, -4.0);
            EXPECT_EQ(ref::ChangedSince(kurvix::DefaultGraph(), next), nullptr);
        }
    }
}

TEST_F(EngineTest, OutOfRangePointIndicesReadZero) {
    // 1000 is the first index past the point array, whose last entry is 999.
    for (int index : {-1, 1000, INT_MIN, INT_MAX}) {
        EXPECT_EQ(GetPointY(kurvix::DefaultGraph(), index), 0);
    }
    // indices beyond numPoints but inside the array read what is there
    EXPECT_EQ(GetPointY(kurvix::DefaultGraph(), 999), kurvix::Points(kurvix::DefaultGraph())[999].y);
}

TEST_F(EngineTest, SettersWaitForTheFirstAcceptedInitialisation) {
    const std::vector<short> ys = AllYs();
    kurvix::DefaultGraph().initialised = false; // as when the library has just been loaded
    SetBandState(kurvix::DefaultGraph(), 3, 1);
    SetBandGain(kurvix::DefaultGraph(), 3, 6.0);
    SetBandFrequency(kurvix::DefaultGraph(), 3, 1000.0);
    // The three calls above were dropped, not queued: the state reads 0 and the gain 0.0, and the
    // later initialisation does not replay them.
    EXPECT_EQ(GetBandState(kurvix::DefaultGraph(), 3), 0);
    EXPECT_EQ(Band(3).gain, 0.0);
    EXPECT_EQ(AllYs(), ys);
    ASSERT_EQ(kurvix_test::InitDefault(100), 0);
    EXPECT_TRUE(kurvix::DefaultGraph().initialised);
    // The same call that had no effect before now succeeds, so the initialised flag is what held
    // it back.
    SetBandState(kurvix::DefaultGraph(), 3, 1);
    EXPECT_EQ(GetBandState(kurvix::DefaultGraph(), 3), 1);
}

TEST_F(EngineTest, EdgeSlotAcceptsOperationsButNeverChangesTheCurve) {
    const std::vector<short> ys = AllYs();
    // With any ordinary band, switching it on as a low shelf with 12 dB would bend the curve. Slot
    // 10 stores the settings without contributing to what is drawn.
    SetBandState(kurvix::DefaultGraph(), 10, 1);
    SetBandType(kurvix::DefaultGraph(), 10, kLowShelf);
    SetBandGain(kurvix::DefaultGraph(), 10, 12.0);
    EXPECT_EQ(GetBandState(kurvix::DefaultGraph(), 10), 1);
    EXPECT_EQ(AllYs(), ys);
}

} // namespace
