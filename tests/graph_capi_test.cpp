// The C interface's promises at their edges: sizes, alignment, what create
// and init refuse and accept (one too many and one too few), the load state
// of a created graph, null graphs and bad arguments, and copies that stop at
// the caller's capacity.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "engine_snapshot.h"
#include "engine_state.h"
#include "graph_memory.h"
#include "kurvix_graph.h"

namespace {

namespace ref = kurvix_reference;
using kurvix_test::GraphMemory;
using kurvix_test::kGuardByte;
using kurvix_test::OwnedGraph;

// Drives the C functions of a graph at the limits of their arguments and checks both the answer
// and the memory. Most refusal tests follow one path: bring a graph into a known state, copy its
// bytes or fill buffers with a mark, make a call that must be refused, and compare. A created
// graph has to pass through kurvix_graph_init, mostly by way of InitPlain, before its setters take
// anything. The expected records, points and curves come from the engine's own structures, reached
// through engine().
constexpr int32_t kRate = 48000;
constexpr float kNaNf = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfF = std::numeric_limits<float>::infinity();

// The axes and the span stay the same, so between two calls on the same graph a different answer
// can come only from the point count.
int32_t InitPlain(KurvixGraph *g, int32_t points) {
    return kurvix_graph_init(g, -18.0f, 18.0f, 20, 20000, points, 1000.0f);
}

// ---- Sizes and alignment ---------------------------------------------------

struct SizeCase {
    // Outside 1 to 1000 the expected size is 0.
    int32_t capacity;
    size_t bytes;
};

class GraphSize : public ::testing::TestWithParam<SizeCase> {};

// The record and 92 bytes a point, rounded up to the alignment.
size_t Rounded(size_t bytes) { return (bytes + 7) / 8 * 8; }

TEST_P(GraphSize, IsTheRecordAndItsPointsOrZeroOutside) {
    EXPECT_EQ(kurvix_graph_size(GetParam().capacity), GetParam().bytes);
}

// The cases cover both sides of each limit. If the record's size is a multiple of 8, only the
// one-point case needs padding: 92 bytes become 96, while 184, 9200 and 92000 divide evenly.
INSTANTIATE_TEST_SUITE_P(Capacities, GraphSize,
                         ::testing::Values(SizeCase{0, 0}, SizeCase{-1, 0}, SizeCase{INT_MIN, 0}, SizeCase{1001, 0},
                                           SizeCase{INT_MAX, 0}, SizeCase{1, Rounded(sizeof(kurvix::Graph) + 92)},
                                           SizeCase{2, Rounded(sizeof(kurvix::Graph) + 184)},
                                           SizeCase{100, Rounded(sizeof(kurvix::Graph) + 9200)},
                                           SizeCase{1000, Rounded(sizeof(kurvix::Graph) + 92000)}));

// Sizes are compared two points apart because the padding alternates. Behind a record that is a
// multiple of 8, points 1, 2 and 3 take 96, 184 and 280 bytes: single steps of 88 and 96, but 184
// for each pair.
TEST(GraphSize, GrowsBy184BytesTwoPointsAlignedAndTheDefaultGraphIsTheLargest) {
    for (int32_t n = 1; n <= KURVIX_GRAPH_MAX_POINTS; ++n) {
        ASSERT_EQ(kurvix_graph_size(n) % kurvix_graph_alignment(), 0u) << n;
        // From 3 on, because n - 2 must itself be a valid capacity; the size for 0 points is 0,
        // without even the record.
        if (n > 2) {
            ASSERT_EQ(kurvix_graph_size(n) - kurvix_graph_size(n - 2), 184u) << n;
        }
    }
    EXPECT_EQ(kurvix_graph_size(KURVIX_GRAPH_MAX_POINTS), kurvix::GraphBytes(kurvix::MAX_POINTS));
    // 128 KiB is 131072 bytes; the 1000 points take 92000 of them, which leaves 39072 for the
    // record.
    EXPECT_LE(kurvix_graph_size(1000), 128u * 1024u);
}

TEST(GraphAlignment, IsAPowerOfTwoThatHoldsTheRecord) {
    const size_t a = kurvix_graph_alignment();
    EXPECT_GT(a, 0u);
    // Clearing the lowest set bit leaves zero only for a power of two: 8 & 7 is 0, but 12 & 11 is
    // 8. Zero would pass as well, hence the check above it.
    EXPECT_EQ(a & (a - 1), 0u);
    EXPECT_GE(a, alignof(double));
    EXPECT_EQ(a, alignof(kurvix::Graph));
}

// ---- Create -----------------------------------------------------------------

struct CreateCase {
    // Shown in failure messages through PrintTo.
    const char *name;
    bool nullMemory;
    long sizeDelta; // bytes given beyond kurvix_graph_size(capacity): negative gives too few
    size_t offset;  // from an aligned start
    int32_t capacity;
    int32_t rate;
    bool accepted;
};

// GoogleTest finds this overload by the argument's type and prints the name; without it a failure
// would show the struct as raw bytes.
void PrintTo(const CreateCase &c, std::ostream *os) { *os << c.name; }

class GraphCreate : public ::testing::TestWithParam<CreateCase> {};

// Each case fills the block with the guard byte first, so one test can show two things: a refused
// create writes no byte at all, and an accepted one writes no further than the size it asked for.
TEST_P(GraphCreate, AcceptsExactlyWhatFits) {
    const CreateCase &c = GetParam();
    // kurvix_graph_size gives 0 for a capacity out of range. Such cases get a block fit for 1000
    // points instead, so that the capacity is what gets refused and not a lack of memory.
    const size_t needed = kurvix_graph_size(c.capacity < 1 || c.capacity > 1000 ? 1000 : c.capacity);
    // Added as signed numbers because the delta may be negative: -1 gives one byte less than
    // needed, and the "no bytes" case comes down to 0.
    const size_t given = static_cast<size_t>(static_cast<long>(needed) + c.sizeDelta);
    GraphMemory memory(given, c.offset);
    std::memset(memory.block, kGuardByte, memory.size);
    KurvixGraph *g = kurvix_graph_create(c.nullMemory ? nullptr : memory.block, given, c.capacity, c.rate);
    if (!c.accepted) {
        EXPECT_EQ(g, nullptr);
        EXPECT_TRUE(memory.GuardsIntact());
        for (size_t i = 0; i < memory.size; ++i) {
            ASSERT_EQ(memory.block[i], kGuardByte) << "a refused create wrote byte " << i;
        }
        return;
    }
    // The handle is the block's own address: create does not move forward to an aligned start,
    // which is why the misaligned cases expect a refusal.
    ASSERT_EQ(static_cast<void *>(g), static_cast<void *>(memory.block));
    EXPECT_TRUE(memory.GuardsIntact());
    // Runs only for the case with 100 spare bytes; in the other accepted cases given equals
    // needed.
    for (size_t i = needed; i < given; ++i) {
        ASSERT_EQ(memory.block[i], kGuardByte) << "create wrote beyond the graph's size at " << i;
    }
    EXPECT_EQ(kurvix_graph_sample_rate(g), c.rate);
    // Before any init the point count is already the capacity.
    EXPECT_EQ(kurvix_graph_points(g), c.capacity);
}

// Limits are tested from both sides, such as rates 7999 and 8000, or a block one byte short and
// one that fits exactly. A new limit needs both rows, since a refusal alone would also pass if
// create refused everything.
const CreateCase kCreateCases[] = {
    {"null memory", true, 0, 0, 100, kRate, false},
    {"one byte too small", false, -1, 0, 100, kRate, false},
    {"one byte too small at 1 point", false, -1, 0, 1, kRate, false},
    {"one byte too small at 1000 points", false, -1, 0, 1000, kRate, false},
    {"no bytes", false, -static_cast<long>(kurvix::GraphBytes(1000)), 0, 1000, kRate, false},
    {"exactly the size", false, 0, 0, 100, kRate, true},
    {"exactly the size at 1 point", false, 0, 0, 1, kRate, true},
    {"exactly the size at 1000 points", false, 0, 0, 1000, kRate, true},
    {"more than the size", false, 100, 0, 100, kRate, true},
    {"misaligned by 1", false, 0, 1, 100, kRate, false},
    {"misaligned by 4", false, 0, 4, 100, kRate, false},
    {"misaligned by alignment - 1", false, 0, alignof(kurvix::Graph) - 1, 100, kRate, false},
    {"aligned to the alignment only", false, 0, alignof(kurvix::Graph), 100, kRate, true},
    {"capacity 0", false, 0, 0, 0, kRate, false},
    {"capacity -1", false, 0, 0, -1, kRate, false},
    {"capacity 1001", false, 0, 0, 1001, kRate, false},
    {"capacity INT_MIN", false, 0, 0, INT_MIN, kRate, false},
    {"capacity INT_MAX", false, 0, 0, INT_MAX, kRate, false},
    {"rate 7999", false, 0, 0, 100, 7999, false},
    {"rate 8000", false, 0, 0, 100, 8000, true},
    {"rate 384000", false, 0, 0, 100, 384000, true},
    {"rate 384001", false, 0, 0, 100, 384001, false},
    {"rate 0", false, 0, 0, 100, 0, false},
    {"rate -44100", false, 0, 0, 100, -44100, false},
    {"rate INT_MIN", false, 0, 0, 100, INT_MIN, false},
    {"rate INT_MAX", false, 0, 0, 100, INT_MAX, false},
};

// GoogleTest numbers these cases by their position in the array, so a row inserted in the middle
// renames the tests after it.
INSTANTIATE_TEST_SUITE_P(Arguments, GraphCreate, ::testing::ValuesIn(kCreateCases));

// ---- The load state -------------------------------------------------------

class LoadState : public ::testing::TestWithParam<int32_t> {};

// Builds the expected graph by hand, a LoadedGraph record followed by zeroed arrays, and compares
// it with the one that create made. Then it reads the same state through the C getters.
TEST_P(LoadState, IsTheLibrarysStateWhenLoadedAtTheGraphsRate) {
    const int32_t capacity = GetParam();
    OwnedGraph g(capacity, kRate);
    ASSERT_NE(g.handle, nullptr);

    // expected: the load-state record and zero arrays
    GraphMemory expected(kurvix_graph_size(capacity));
    // The assignment below fills the record alone, so the arrays behind it have to be zeroed here.
    std::memset(expected.block, 0, expected.size);
    // The arrays start right behind the record, in the same block.
    unsigned char *arrays = expected.block + sizeof(kurvix::Graph);
    *reinterpret_cast<kurvix::Graph *>(expected.block) = kurvix::LoadedGraph(arrays, capacity, kRate);
    // Freed by hand below. Keep fatal ASSERT checks out of the lines between: they return from the
    // test and would leak the snapshot.
    ref::EngineSnapshot &snap = *new ref::EngineSnapshot;
    ref::TakeSnapshot(*reinterpret_cast<kurvix::Graph *>(expected.block), snap);
    const char *changed = ref::ChangedSince(g.engine(), snap);
    // The text is streamed only when the check fails, and then the pointer is not null.
    EXPECT_EQ(changed, nullptr) << changed;
    delete &snap;

    EXPECT_FALSE(g.engine().initialised);
    EXPECT_EQ(kurvix_graph_points(g.handle), capacity);
    EXPECT_EQ(kurvix_graph_sample_rate(g.handle), kRate);
    for (int32_t k = 0; k < capacity; ++k) {
        ASSERT_EQ(kurvix_graph_y(g.handle, k), 0) << k;
    }
    // Filled with 7 so that copied zeros can be told from entries that were not written.
    std::vector<int16_t> ys(capacity, 7);
    EXPECT_EQ(kurvix_graph_ys(g.handle, ys.data(), capacity), capacity);
    EXPECT_EQ(ys, std::vector<int16_t>(capacity, 0));
    for (int32_t band = 0; band < KURVIX_GRAPH_SLOTS; ++band) {
        EXPECT_EQ(kurvix_graph_state(g.handle, band), 0);
    }
}

// The values passed are ones an initialised graph takes, so for a real band the -1 comes from the
// missing init. The loop also runs one step past the slots on either side.
TEST_P(LoadState, SettersDoNothingBeforeInit) {
    OwnedGraph g(GetParam(), kRate);
    const std::vector<unsigned char> before = g.Bytes();
    for (int32_t band = -1; band <= KURVIX_GRAPH_SLOTS; ++band) {
        EXPECT_EQ(kurvix_graph_set_state(g.handle, band, 1), -1);
        EXPECT_EQ(kurvix_graph_set_type(g.handle, band, 0), -1);
        EXPECT_EQ(kurvix_graph_set_gain(g.handle, band, 12.0), -1);
        EXPECT_EQ(kurvix_graph_set_freq(g.handle, band, 1000.0), -1);
        EXPECT_EQ(kurvix_graph_set_q(g.handle, band, 0.5), -1);
    }
    EXPECT_TRUE(g.Bytes() == before) << "a setter before init changed the graph";
    EXPECT_TRUE(g.memory.GuardsIntact());
    // The refused setters must not stand in the way of a later init.
    EXPECT_EQ(InitPlain(g.handle, GetParam()), 0);
}

INSTANTIATE_TEST_SUITE_P(Capacities, LoadState, ::testing::Values(1, 7, 100, 1000));

// ---- Init -----------------------------------------------------------------

class GraphInitPoints : public ::testing::TestWithParam<int32_t> {};

// Starts from a graph filled to its capacity, then asks for point counts it cannot hold; each
// refusal must leave the bytes as they were, so the graph stays usable after a failed init.
TEST_P(GraphInitPoints, AcceptsTheCapacityAndRefusesOneMore) {
    const int32_t capacity = GetParam();
    OwnedGraph g(capacity, kRate);
    ASSERT_EQ(InitPlain(g.handle, capacity), 0);
    EXPECT_EQ(kurvix_graph_points(g.handle), capacity);
    // A band that is on and has gain gives the saved bytes some content that a partial init would
    // disturb.
    ASSERT_EQ(kurvix_graph_set_state(g.handle, 4, 1), 0);
    ASSERT_EQ(kurvix_graph_set_gain(g.handle, 4, 6.0), 0);
    const std::vector<unsigned char> before = g.Bytes();
    // With a capacity of 1000, the first entry and 1001 are the same count.
    for (int32_t points : {capacity + 1, 0, -1, 1001, INT_MIN, INT_MAX}) {
        EXPECT_EQ(InitPlain(g.handle, points), -1) << points;
        EXPECT_TRUE(g.Bytes() == before) << "a refused init with " << points << " points changed the graph";
    }
    EXPECT_TRUE(g.memory.GuardsIntact());
}

// At 999, one more is 1000, a count that a larger graph would take: the limit is the graph's own
// capacity, not just the general maximum.
INSTANTIATE_TEST_SUITE_P(Capacities, GraphInitPoints, ::testing::Values(1, 7, 100, 999, 1000));

struct InitCase {
    const char *name;
    float minDb, maxDb;
    int32_t minHz, maxHz, points;
    float span;
    // The expected answer of kurvix_graph_init: 0 when it takes the grid, -1 when it refuses.
    int32_t result;
};

void PrintTo(const InitCase &c, std::ostream *os) { *os << c.name; }

class GraphInitGrid : public ::testing::TestWithParam<InitCase> {};

// The grid and axis tests are those of GraphInitEx, on a created graph.
TEST_P(GraphInitGrid, RefusesAsTheNativeInitDoes) {
    const InitCase &c = GetParam();
    OwnedGraph g(100, kRate);
    // Begins with 50 points while the cases ask for 100, so an accepted init shows in the point
    // count.
    ASSERT_EQ(InitPlain(g.handle, 50), 0);
    const std::vector<unsigned char> before = g.Bytes();
    const int32_t result = kurvix_graph_init(g.handle, c.minDb, c.maxDb, c.minHz, c.maxHz, c.points, c.span);
    EXPECT_EQ(result, c.result);
    if (result != 0) {
        EXPECT_TRUE(g.Bytes() == before) << "a refused init changed the graph";
    } else {
        EXPECT_EQ(kurvix_graph_points(g.handle), c.points);
    }
}

// Every row asks for 100 points, which the graph holds, so a refusal comes from the axes or the
// span. Reversed dB and Hz ranges are accepted, whereas ranges with equal ends are refused.
const InitCase kInitCases[] = {
    {"plain", -18, 18, 20, 20000, 100, 1000.0f, 0},
    {"span 16383.5", -18, 18, 20, 20000, 100, 16383.5f, 0},
    {"span above 16383.5", -18, 18, 20, 20000, 100, 16384.0f, -1},
    {"span 0", -18, 18, 20, 20000, 100, 0.0f, -1},
    {"span negative", -18, 18, 20, 20000, 100, -1.0f, -1},
    {"span NaN", -18, 18, 20, 20000, 100, kNaNf, -1},
    {"min dB NaN", kNaNf, 18, 20, 20000, 100, 1000.0f, -1},
    {"max dB infinite", -18, kInfF, 20, 20000, 100, 1000.0f, -1},
    {"equal dB", 3, 3, 20, 20000, 100, 1000.0f, -1},
    {"inverted dB", 18, -18, 20, 20000, 100, 1000.0f, 0},
    {"min Hz 0", -18, 18, 0, 20000, 100, 1000.0f, -1},
    {"max Hz negative", -18, 18, 20, -5, 100, 1000.0f, -1},
    {"equal Hz", -18, 18, 440, 440, 100, 1000.0f, -1},
    {"inverted Hz", -18, 18, 20000, 20, 100, 1000.0f, 0},
};

INSTANTIATE_TEST_SUITE_P(Grids, GraphInitGrid, ::testing::ValuesIn(kInitCases));

// ---- Null graphs and bad arguments -----------------------------------------

TEST(NullGraph, EveryFunctionDoesNothingAndReturnsZeroOrMinusOne) {
    // The outputs start at 9, a value none of the calls should leave behind, so the checks at the
    // end reveal any write.
    int16_t ys[4] = {9, 9, 9, 9};
    float curve[4] = {9, 9, 9, 9};
    double hz[4] = {9, 9, 9, 9};
    double coefficients[5] = {9, 9, 9, 9, 9};
    int32_t shift = 9;
    EXPECT_EQ(kurvix_graph_init(nullptr, -18, 18, 20, 20000, 100, 1000.0f), -1);
    EXPECT_EQ(kurvix_graph_set_gain(nullptr, 1, 3.0), -1);
    EXPECT_EQ(kurvix_graph_set_freq(nullptr, 1, 300.0), -1);
    EXPECT_EQ(kurvix_graph_set_q(nullptr, 1, 1.0), -1);
    EXPECT_EQ(kurvix_graph_set_state(nullptr, 1, 1), -1);
    EXPECT_EQ(kurvix_graph_set_type(nullptr, 1, 1), -1);
    // Getters answer 0 for a null graph, which is also a state and a type that a real band can
    // have; the value alone does not tell a caller that the graph was null.
    EXPECT_EQ(kurvix_graph_state(nullptr, 1), 0);
    EXPECT_EQ(kurvix_graph_band_type(nullptr, 1), 0);
    EXPECT_EQ(kurvix_graph_band_freq(nullptr, 1), 0.0);
    EXPECT_EQ(kurvix_graph_band_gain(nullptr, 1), 0.0);
    EXPECT_EQ(kurvix_graph_band_q(nullptr, 1), 0.0);
    EXPECT_EQ(kurvix_graph_section(nullptr, 1, coefficients, &shift), -1);
    EXPECT_EQ(kurvix_graph_points(nullptr), 0);
    EXPECT_EQ(kurvix_graph_sample_rate(nullptr), 0);
    EXPECT_EQ(kurvix_graph_y(nullptr, 0), 0);
    EXPECT_EQ(kurvix_graph_ys(nullptr, ys, 4), 0);
    EXPECT_EQ(kurvix_graph_band_curve(nullptr, 1, curve, 4), 0);
    EXPECT_EQ(kurvix_graph_total_curve(nullptr, curve, 4), 0);
    EXPECT_EQ(kurvix_graph_frequencies(nullptr, hz, 4), 0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ys[i], 9);
        EXPECT_EQ(curve[i], 9.0f);
        EXPECT_EQ(hz[i], 9.0);
    }
    for (double c : coefficients) {
        EXPECT_EQ(c, 9.0);
    }
    EXPECT_EQ(shift, 9);
}

// Uses 60 of 100 points, so that the count in use differs from the capacity, and switches band 3
// on with 9 dB, so that real reads give values other than 0. A failed ASSERT in SetUp keeps the
// test body from running.
class BadArguments : public ::testing::Test {
  protected:
    OwnedGraph g{100, kRate};
    void SetUp() override {
        ASSERT_EQ(InitPlain(g.handle, 60), 0);
        ASSERT_EQ(kurvix_graph_set_state(g.handle, 3, 1), 0);
        ASSERT_EQ(kurvix_graph_set_gain(g.handle, 3, 9.0), 0);
    }
};

// Slot 10 is absent because it is a real slot for reading; only the setters refuse it.
const int32_t kOutsideSlots[] = {-1, 11, 12, INT_MIN, INT_MAX};

// The values are in range for a real band, so the band number alone must cause each refusal.
TEST_F(BadArguments, SettersOnAnotherBandChangeNothing) {
    const std::vector<unsigned char> before = g.Bytes();
    // the edge slot 10 takes no setting either
    for (int32_t band : {-1, 10, 11, 12, INT_MIN, INT_MAX}) {
        EXPECT_EQ(kurvix_graph_set_gain(g.handle, band, 3.0), -1) << band;
        EXPECT_EQ(kurvix_graph_set_freq(g.handle, band, 300.0), -1) << band;
        EXPECT_EQ(kurvix_graph_set_q(g.handle, band, 1.0), -1) << band;
        EXPECT_EQ(kurvix_graph_set_state(g.handle, band, 1), -1) << band;
        EXPECT_EQ(kurvix_graph_set_type(g.handle, band, 1), -1) << band;
    }
    EXPECT_TRUE(g.Bytes() == before);
    EXPECT_TRUE(g.memory.GuardsIntact());
}

// The getters have no error code: a band or point out of range reads as 0.
TEST_F(BadArguments, GettersOfAnotherBandOrPointGiveZero) {
    for (int32_t band : kOutsideSlots) {
        EXPECT_EQ(kurvix_graph_state(g.handle, band), 0);
        EXPECT_EQ(kurvix_graph_band_type(g.handle, band), 0);
        EXPECT_EQ(kurvix_graph_band_freq(g.handle, band), 0.0);
        EXPECT_EQ(kurvix_graph_band_gain(g.handle, band), 0.0);
        EXPECT_EQ(kurvix_graph_band_q(g.handle, band), 0.0);
    }
    // The positive entries begin at the capacity of 100, not at the 60 points in use.
    for (int32_t point : {-1, 100, 101, 1000, INT_MIN, INT_MAX}) {
        EXPECT_EQ(kurvix_graph_y(g.handle, point), 0) << point;
    }
    // These three reads show that the zeros above come from the bad index and not from a graph
    // that is zero throughout.
    EXPECT_NE(kurvix_graph_y(g.handle, 59), 0);
    EXPECT_EQ(kurvix_graph_state(g.handle, 3), 1);
    EXPECT_EQ(kurvix_graph_band_gain(g.handle, 3), 9.0);
}

TEST_F(BadArguments, SectionOfAnotherSlotOrIntoNullWritesNothing) {
    double coefficients[5] = {9, 9, 9, 9, 9};
    int32_t shift = 9;
    for (int32_t slot : kOutsideSlots) {
        EXPECT_EQ(kurvix_graph_section(g.handle, slot, coefficients, &shift), -1) << slot;
    }
    // Slot 3 is valid, so here the null output is the cause. One null pointer is enough to refuse
    // the call, and the other output must then stay untouched.
    EXPECT_EQ(kurvix_graph_section(g.handle, 3, nullptr, &shift), -1);
    EXPECT_EQ(kurvix_graph_section(g.handle, 3, coefficients, nullptr), -1);
    for (double c : coefficients) {
        EXPECT_EQ(c, 9.0);
    }
    EXPECT_EQ(shift, 9);
}

// Covers three reasons for copying nothing: no room, a null destination and a slot out of range.
// In each the returned count must be 0, so a caller that loops up to the count reads no stale
// entry.
TEST_F(BadArguments, CopiesIntoNullOrNoRoomWriteNothing) {
    float curve[4] = {9, 9, 9, 9};
    int16_t ys[4] = {9, 9, 9, 9};
    double hz[4] = {9, 9, 9, 9};
    for (int32_t capacity : {0, -1, INT_MIN}) {
        EXPECT_EQ(kurvix_graph_ys(g.handle, ys, capacity), 0);
        EXPECT_EQ(kurvix_graph_band_curve(g.handle, 3, curve, capacity), 0);
        EXPECT_EQ(kurvix_graph_total_curve(g.handle, curve, capacity), 0);
        EXPECT_EQ(kurvix_graph_frequencies(g.handle, hz, capacity), 0);
    }
    EXPECT_EQ(kurvix_graph_ys(g.handle, nullptr, 4), 0);
    EXPECT_EQ(kurvix_graph_band_curve(g.handle, 3, nullptr, 4), 0);
    EXPECT_EQ(kurvix_graph_total_curve(g.handle, nullptr, 4), 0);
    EXPECT_EQ(kurvix_graph_frequencies(g.handle, nullptr, 4), 0);
    for (int32_t slot : kOutsideSlots) {
        EXPECT_EQ(kurvix_graph_band_curve(g.handle, slot, curve, 4), 0) << slot;
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ys[i], 9);
        EXPECT_EQ(curve[i], 9.0f);
        EXPECT_EQ(hz[i], 9.0);
    }
}

// ---- Copies stop at min(points, capacity) -----------------------------------

constexpr int32_t kGraphPoints = 60;

// Adds the parameter through WithParamInterface because BadArguments already derives from
// ::testing::Test; TestWithParam would bring in a second Test base.
class CopyCapacity : public BadArguments, public ::testing::WithParamInterface<int32_t> {};

// Copies into a buffer full of guard values, then checks that every entry up to the expected count
// has changed and that the rest has not. With 60 points and a capacity of 61 the buffer has 77
// entries: 0 to 59 must differ from the guard, 60 to 76 must still hold it. The guard must be a
// value the copy cannot produce, or a written entry would look untouched.
template <typename T, typename Copy> void CheckCopy(int32_t capacity, T guard, Copy copy, const char *what) {
    const int32_t expected = capacity < kGraphPoints ? capacity : kGraphPoints;
    // The 16 extra entries keep a short overrun inside the buffer, where the last loop can see it.
    std::vector<T> out(static_cast<size_t>(capacity) + 16, guard);
    EXPECT_EQ(copy(out.data(), capacity), expected) << what;
    for (int32_t i = 0; i < expected; ++i) {
        // Compared as bytes because the float guard is a NaN, which == finds unequal even to
        // itself.
        EXPECT_NE(std::memcmp(&out[i], &guard, sizeof guard), 0) << what << " left entry " << i;
    }
    for (size_t i = static_cast<size_t>(expected); i < out.size(); ++i) {
        ASSERT_EQ(std::memcmp(&out[i], &guard, sizeof guard), 0) << what << " wrote entry " << i;
    }
}

TEST_P(CopyCapacity, CopiesTheSmallerOfPointsAndCapacityAndNoMore) {
    const int32_t capacity = GetParam();
    CheckCopy<int16_t>(
        capacity, INT16_MIN, [&](int16_t *o, int32_t c) { return kurvix_graph_ys(g.handle, o, c); }, "ys");
    // Negating sets the sign bit, so in the byte comparison a copied NaN with a clear sign would
    // still count as written.
    const float nanGuard = -kNaNf;
    // Includes slot 10, which has a curve although no setter reaches it.
    for (int32_t slot = 0; slot < KURVIX_GRAPH_SLOTS; ++slot) {
        CheckCopy<float>(
            capacity, nanGuard, [&](float *o, int32_t c) { return kurvix_graph_band_curve(g.handle, slot, o, c); },
            "band curve");
    }
    CheckCopy<float>(
        capacity, nanGuard, [&](float *o, int32_t c) { return kurvix_graph_total_curve(g.handle, o, c); }, "total");
    // The grid runs from 20 to 20000 Hz, so no copied frequency can be negative.
    CheckCopy<double>(
        capacity, -1.5, [&](double *o, int32_t c) { return kurvix_graph_frequencies(g.handle, o, c); }, "frequencies");
}

// CheckCopy shows how many entries are written; this test shows that they are the right ones,
// against the single-point getter and against the engine's own arrays.
TEST_P(CopyCapacity, CopiedValuesAreTheGraphs) {
    const int32_t capacity = GetParam();
    std::vector<int16_t> ys(capacity);
    std::vector<float> curve(capacity);
    // The count returned here also bounds the two curve comparisons below: with a capacity of 100
    // it is 60, so 240 bytes of each curve are compared and the unused tail is left out.
    const int32_t n = kurvix_graph_ys(g.handle, ys.data(), capacity);
    for (int32_t k = 0; k < n; ++k) {
        ASSERT_EQ(ys[k], kurvix_graph_y(g.handle, k)) << k;
        ASSERT_EQ(ys[k], kurvix::Points(g.engine())[k].y) << k;
    }
    kurvix_graph_band_curve(g.handle, 3, curve.data(), capacity);
    EXPECT_EQ(std::memcmp(curve.data(), kurvix::BandCurve(g.engine(), 3), sizeof(float) * n), 0);
    kurvix_graph_total_curve(g.handle, curve.data(), capacity);
    EXPECT_EQ(std::memcmp(curve.data(), kurvix::TotalCurve(g.engine()), sizeof(float) * n), 0);
}

// 59, 60 and 61 surround the point count, 100 is the graph's own capacity, and 1000 asks for far
// more than the graph holds.
INSTANTIATE_TEST_SUITE_P(Capacities, CopyCapacity,
                         ::testing::Values(1, 10, kGraphPoints - 1, kGraphPoints, kGraphPoints + 1, 100, 1000));

// ---- Sections -----------------------------------------------------------------

void ExpectSection(KurvixGraph *g, int32_t slot, const BIQUAD &s) {
    double c[5];
    // A start value other than the expected shift, so that a call which returned 0 without writing
    // it would be noticed.
    int32_t shift = -99;
    // A failure here returns from this helper alone; the calling test goes on with its next slot.
    ASSERT_EQ(kurvix_graph_section(g, slot, c, &shift), 0) << slot;
    const double expected[5] = {s.b0, s.b1, s.b2, s.a1, s.a2};
    // Bytes are compared, so the coefficients must come out unrounded and with their signs kept:
    // 0.0 in place of -0.0 would fail.
    EXPECT_EQ(std::memcmp(c, expected, sizeof c), 0) << "slot " << slot;
    EXPECT_EQ(shift, s.shift) << "slot " << slot;
}

// Gives all ten bands different settings, then compares each slot read through the C interface
// with the section the engine holds, slot 10 included.
TEST(GraphSection, IsWhatTheGraphDesignedInEverySlot) {
    OwnedGraph g(100, 96000);
    ASSERT_EQ(InitPlain(g.handle, 100), 0);
    // All five types, 0 to 4, occur among the ten bands.
    const int32_t types[] = {1, 0, 0, 3, 0, 0, 4, 0, 0, 2};
    for (int32_t band = 0; band < KURVIX_GRAPH_BANDS; ++band) {
        ASSERT_EQ(kurvix_graph_set_type(g.handle, band, types[band]), 0);
        // Doubles from 62.5 Hz at band 0 to 32000 Hz at band 9. This is why the graph runs at
        // 96000: a setter takes frequencies up to 0.4999 of the rate, which at 48000 is 23995.2
        // and would refuse the last band.
        ASSERT_EQ(kurvix_graph_set_freq(g.handle, band, 31.25 * (2 << band)), 0);
        // Runs from -4.5 to 4.5 in steps of 1 and so misses 0, where a band would have no gain to
        // show.
        ASSERT_EQ(kurvix_graph_set_gain(g.handle, band, band - 4.5), 0);
        ASSERT_EQ(kurvix_graph_set_q(g.handle, band, 0.6 + 0.2 * band), 0);
        ASSERT_EQ(kurvix_graph_set_state(g.handle, band, 1), 0);
    }
    for (int32_t slot = 0; slot < KURVIX_GRAPH_SLOTS; ++slot) {
        ExpectSection(g.handle, slot, g.engine().bandSections[slot]);
    }
    double c[5];
    int32_t shift;
    ASSERT_EQ(kurvix_graph_section(g.handle, 4, c, &shift), 0);
    // Without this check the comparison above would also pass if every section were the identity.
    // Band 4 has type 0 and a gain of -0.5.
    EXPECT_NE(c[0], 1.0) << "an on bell with gain is not the identity";
}

TEST(GraphSection, IsTheIdentityForBandsOff) {
    OwnedGraph g(100, 48000);
    ASSERT_EQ(InitPlain(g.handle, 100), 0);
    // With b0 at 1 and the other coefficients and the shift at 0, a section passes its input
    // through unchanged.
    const BIQUAD identity = [] {
        BIQUAD s{};
        s.b0 = 1.0;
        return s;
    }();
    // Right after init no band is on, so every slot must already be the identity.
    for (int32_t slot = 0; slot < KURVIX_GRAPH_SLOTS; ++slot) {
        ExpectSection(g.handle, slot, identity);
    }
    // on with gain, then off again, for each known type
    for (int32_t type = 0; type <= 4; ++type) {
        for (int32_t band = 0; band < KURVIX_GRAPH_BANDS; ++band) {
            ASSERT_EQ(kurvix_graph_set_type(g.handle, band, type), 0);
            ASSERT_EQ(kurvix_graph_set_gain(g.handle, band, 6.0), 0);
            ASSERT_EQ(kurvix_graph_set_freq(g.handle, band, 1000.0 + 100 * band), 0);
            ASSERT_EQ(kurvix_graph_set_state(g.handle, band, 1), 0);
            // Switching on first makes the graph design a section with 6 dB of gain; switching off
            // must then replace it, not merely mark the band as off.
            ASSERT_EQ(kurvix_graph_set_state(g.handle, band, 0), 0);
            ExpectSection(g.handle, band, identity);
        }
        // The edge slot has no setter of its own, so it is read after each round of types, when
        // all ten bands are off again.
        ExpectSection(g.handle, 10, identity);
    }
}

} // namespace
