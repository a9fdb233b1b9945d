// Graphs as values: random interleaved histories on several graphs at
// different rates and capacities, the default graph among some of them.
// After every call the graph called equals the reference model at its rate
// bit for bit and every other graph's bytes are as they were; at the end
// each graph equals the same history run on that graph alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <vector>

#include "engine_snapshot.h"
#include "engine_state.h"
#include "graph_calls.h"
#include "graph_memory.h"
#include "kurvix_graph.h"
#include "reference_render.h"
#include "test_rng.h"

namespace {

namespace ref = kurvix_reference;
using kurvix_test::ApplyCall;
using kurvix_test::ApplyShadowed;
using kurvix_test::GraphCall;
using kurvix_test::OwnedGraph;
using kurvix_test::Rng;

constexpr int32_t kDefault = 0; // a capacity of 0 in a case: the default graph

struct GraphShape {
    int32_t rate;
    int32_t capacity;
};

struct HistoryCase {
    const char *name;
    uint32_t seed;
    int32_t steps;
    GraphShape graphs[6];
    int32_t graphCount;
};

void PrintTo(const HistoryCase &c, std::ostream *os) { *os << c.name; }

const HistoryCase kHistoryCases[] = {
    {"five rates", 1, 500, {{44100, 1000}, {48000, 7}, {96000, 100}, {8000, 1}, {384000, 1000}}, 5},
    {"default among created", 2, 500, {{44100, kDefault}, {44100, 100}, {48000, 1000}, {96000, 7}}, 4},
    {"same rate and capacity", 3, 400, {{48000, 100}, {48000, 100}, {48000, 100}}, 3},
    {"extreme rates", 4, 400, {{8000, 1000}, {384000, 1}, {44100, kDefault}, {384000, 7}, {8000, 100}}, 5},
    {"small grids", 5, 500, {{96000, 1}, {48000, 1}, {44100, 7}, {8000, 7}, {384000, 100}, {44100, 1}}, 6},
};

// A graph of a case: the default one or one created in memory of its own.
struct Slot {
    std::unique_ptr<OwnedGraph> owned;
    KurvixGraph *handle = nullptr;

    explicit Slot(const GraphShape &s) {
        if (s.capacity == kDefault) {
            handle = kurvix_graph_default();
        } else {
            owned = std::make_unique<OwnedGraph>(s.capacity, s.rate);
            handle = owned->handle;
        }
    }
    kurvix::Graph &engine() const { return *reinterpret_cast<kurvix::Graph *>(handle); }
    // Every byte of the graph: its record, then its arrays (which follow the
    // record in a created graph, and lie apart from it in the default one).
    std::vector<unsigned char> Bytes() const {
        const kurvix::Graph &g = engine();
        const unsigned char *record = reinterpret_cast<const unsigned char *>(&g);
        std::vector<unsigned char> all(record, record + sizeof g);
        all.insert(all.end(), g.arrays, g.arrays + kurvix::kPointBytes * static_cast<size_t>(g.capacity));
        return all;
    }
};

// What a caller can read of a graph, through the C interface.
struct Readout {
    std::vector<int16_t> ys;
    std::vector<float> curves;
    std::vector<double> sections;
    std::vector<int32_t> states;
};

Readout Read(KurvixGraph *g) {
    Readout r;
    const int32_t capacity = reinterpret_cast<kurvix::Graph *>(g)->capacity;
    for (int32_t k = 0; k < capacity; ++k) {
        r.ys.push_back(static_cast<int16_t>(kurvix_graph_y(g, k)));
    }
    std::vector<float> curve(capacity);
    for (int32_t slot = 0; slot <= KURVIX_GRAPH_SLOTS; ++slot) {
        const int32_t n = slot < KURVIX_GRAPH_SLOTS ? kurvix_graph_band_curve(g, slot, curve.data(), capacity)
                                                    : kurvix_graph_total_curve(g, curve.data(), capacity);
        r.curves.insert(r.curves.end(), curve.begin(), curve.begin() + n);
    }
    for (int32_t slot = 0; slot < KURVIX_GRAPH_SLOTS; ++slot) {
        double c[5] = {};
        int32_t shift = 0;
        kurvix_graph_section(g, slot, c, &shift);
        r.sections.insert(r.sections.end(), c, c + 5);
        r.sections.push_back(shift);
        r.states.push_back(kurvix_graph_state(g, slot));
        r.states.push_back(kurvix_graph_band_type(g, slot));
    }
    r.states.push_back(kurvix_graph_points(g));
    r.states.push_back(kurvix_graph_sample_rate(g));
    return r;
}

bool SameBits(const Readout &a, const Readout &b) {
    auto same = [](const auto &x, const auto &y) {
        return x.size() == y.size() && std::memcmp(x.data(), y.data(), x.size() * sizeof x[0]) == 0;
    };
    return same(a.ys, b.ys) && same(a.curves, b.curves) && same(a.sections, b.sections) && same(a.states, b.states);
}

class InterleavedHistories : public ::testing::TestWithParam<HistoryCase> {};

TEST_P(InterleavedHistories, EachGraphIsItsOwnHistoryAloneAndTheReferencesAtItsRate) {
    const HistoryCase &hc = GetParam();
    const int32_t n = hc.graphCount;
    std::vector<Slot> slots;
    std::vector<std::unique_ptr<ref::ReferenceGraph>> refs;
    std::vector<std::vector<GraphCall>> histories(n);
    auto before = std::make_unique<ref::EngineSnapshot>(); // the default graph as the case found it
    ref::TakeSnapshot(kurvix::DefaultGraph(), *before);
    Rng rng{hc.seed * 2654435761u + 7u};
    for (int32_t i = 0; i < n; ++i) {
        slots.emplace_back(hc.graphs[i]);
        ASSERT_NE(slots[i].handle, nullptr);
        refs.push_back(std::make_unique<ref::ReferenceGraph>());
        ref::CaptureEngine(*refs[i], slots[i].engine());
    }
    // the default graph appears at most once in a case
    for (int32_t i = 0; i < n; ++i) {
        const GraphCall first = kurvix_test::RandomInit(rng, slots[i].engine().capacity);
        histories[i].push_back(first);
        ApplyShadowed(*refs[i], slots[i].handle, first);
    }

    // one call on graph i, checked; every other graph keeps its bytes
    std::vector<std::vector<unsigned char>> bytes(n);
    auto call = [&](int32_t i, const GraphCall &c, int32_t step) {
        for (int32_t j = 0; j < n; ++j) {
            bytes[j] = slots[j].Bytes();
        }
        histories[i].push_back(c);
        const bool initialised = slots[i].engine().initialised;
        const int32_t result = ApplyShadowed(*refs[i], slots[i].handle, c);
        if (c.kind != kurvix_test::kCallInit) {
            // a setter takes exactly the stated ranges, once initialised
            const bool takes = initialised && kurvix_test::SetterTakes(c, slots[i].engine().rate);
            ASSERT_EQ(result, takes ? 0 : -1) << "step " << step << ", graph " << i << ", call kind " << c.kind
                                              << ", band " << c.band << ", value " << c.value << ", word " << c.word;
        }
        ASSERT_EQ(ref::Mismatch(*refs[i]), "") << "step " << step << ", graph " << i << ", call kind " << c.kind;
        for (int32_t j = 0; j < n; ++j) {
            if (j != i) {
                ASSERT_TRUE(bytes[j] == slots[j].Bytes())
                    << "step " << step << ": a call on graph " << i << " changed graph " << j;
            }
        }
    };
    for (int32_t step = 0; step < hc.steps; ++step) {
        const int32_t i = rng.Below(n);
        const kurvix::Graph &e = slots[i].engine();
        ASSERT_NO_FATAL_FAILURE(call(i, kurvix_test::RandomCall(rng, e.capacity, e.rate), step));
    }
    // and every graph at its capacity, with a few setters, to end with
    for (int32_t i = 0; i < n; ++i) {
        const kurvix::Graph &e = slots[i].engine();
        const GraphCall full = {kurvix_test::kCallInit, 0, 0, 0, -18.0f, 18.0f, 20, 20000, e.capacity, 1000.0f};
        ASSERT_NO_FATAL_FAILURE(call(i, full, hc.steps));
        for (int32_t k = 0; k < 6; ++k) {
            ASSERT_NO_FATAL_FAILURE(call(i, kurvix_test::RandomSetter(rng, e.rate), hc.steps + 1 + k));
        }
        ASSERT_EQ(kurvix_graph_points(slots[i].handle), e.capacity);
    }

    for (int32_t i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        const Readout interleaved = Read(slots[i].handle);
        auto shared = std::make_unique<ref::EngineSnapshot>();
        ref::TakeSnapshot(slots[i].engine(), *shared);
        // the same history alone, on a fresh graph (the default graph put back
        // where the case found it)
        std::unique_ptr<OwnedGraph> fresh;
        KurvixGraph *alone = nullptr;
        if (hc.graphs[i].capacity == kDefault) {
            ref::RestoreSnapshot(kurvix::DefaultGraph(), *before);
            alone = kurvix_graph_default();
        } else {
            fresh = std::make_unique<OwnedGraph>(hc.graphs[i].capacity, hc.graphs[i].rate);
            alone = fresh->handle;
        }
        for (const GraphCall &c : histories[i]) {
            ApplyCall(alone, c);
        }
        const char *changed = ref::ChangedSince(*reinterpret_cast<kurvix::Graph *>(alone), *shared);
        EXPECT_EQ(changed, nullptr) << "the history alone differs in " << changed;
        EXPECT_TRUE(SameBits(Read(alone), interleaved)) << "the history alone reads differently";
        if (fresh) {
            EXPECT_TRUE(fresh->memory.GuardsIntact());
            EXPECT_TRUE(slots[i].owned->memory.GuardsIntact());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, InterleavedHistories, ::testing::ValuesIn(kHistoryCases));

// At 44100 Hz a created graph is the default graph: from the same start the
// same calls leave the same bytes (record and arrays, as the snapshot compares them) and the same
// readouts, and both equal the reference.
class DefaultRate : public ::testing::TestWithParam<uint32_t> {};

TEST_P(DefaultRate, CreatedGraphEqualsTheDefaultGraphBitForBit) {
    OwnedGraph created(kurvix::MAX_POINTS, 44100);
    ASSERT_NE(created.handle, nullptr);
    KurvixGraph *def = kurvix_graph_default();
    auto r = std::make_unique<ref::ReferenceGraph>();
    auto snap = std::make_unique<ref::EngineSnapshot>();
    // both from the same start: the default graph keeps what earlier tests left
    // beyond their grids, so it is given the fresh graph's bytes
    ref::TakeSnapshot(created.engine(), *snap);
    ref::RestoreSnapshot(kurvix::DefaultGraph(), *snap);
    Rng rng{GetParam() * 2246822519u + 3u};
    const GraphCall first = {kurvix_test::kCallInit,
                             0,
                             0,
                             0,
                             -18.0f,
                             18.0f,
                             20,
                             20000,
                             kurvix_test::PickCallPoints(rng, kurvix::MAX_POINTS),
                             1000.0f};
    ASSERT_EQ(ApplyCall(def, first), 0);
    ref::CaptureEngine(*r, created.engine());
    ASSERT_EQ(ApplyShadowed(*r, created.handle, first), 0);
    const GraphCall full = {kurvix_test::kCallInit, 0, 0, 0, -18.0f, 18.0f, 20, 20000, kurvix::MAX_POINTS, 1000.0f};
    for (int32_t step = 0; step < 155; ++step) {
        SCOPED_TRACE(step);
        // the last calls on the whole grid
        const GraphCall c = step == 150  ? full
                            : step > 150 ? kurvix_test::RandomSetter(rng, 44100)
                                         : kurvix_test::RandomCall(rng, kurvix::MAX_POINTS, 44100);
        const int32_t d = ApplyCall(def, c);
        ASSERT_EQ(ApplyShadowed(*r, created.handle, c), d);
        ASSERT_EQ(ref::Mismatch(*r), "");
        ref::TakeSnapshot(kurvix::DefaultGraph(), *snap);
        const char *changed = ref::ChangedSince(created.engine(), *snap);
        ASSERT_EQ(changed, nullptr) << changed;
        ASSERT_TRUE(SameBits(Read(created.handle), Read(def)));
    }
    EXPECT_TRUE(created.memory.GuardsIntact());
}

INSTANTIATE_TEST_SUITE_P(Seeds, DefaultRate, ::testing::Range(1u, 5u));

// A smaller graph at 44100 Hz draws what the default graph draws on the same
// grid, point for point.
TEST(DefaultRate, SmallerGraphDrawsTheDefaultGraphsPoints) {
    for (int32_t capacity : {1, 7, 100}) {
        SCOPED_TRACE(capacity);
        OwnedGraph created(capacity, 44100);
        KurvixGraph *def = kurvix_graph_default();
        Rng rng{static_cast<uint64_t>(capacity) * 977u};
        // beyond the grid the default graph keeps what earlier grids left
        const GraphCall first = {kurvix_test::kCallInit, 0, 0, 0, -18.0f, 18.0f, 20, 20000, capacity, 1000.0f};
        ASSERT_EQ(ApplyCall(def, first), 0);
        ASSERT_EQ(ApplyCall(created.handle, first), 0);
        for (int32_t step = 0; step < 150; ++step) {
            SCOPED_TRACE(step);
            GraphCall c = kurvix_test::RandomCall(rng, capacity, 44100);
            if (c.kind == kurvix_test::kCallInit && c.points > capacity) {
                ASSERT_EQ(ApplyCall(created.handle, c), -1);
                continue; // the default graph would take it
            }
            ASSERT_EQ(ApplyCall(created.handle, c), ApplyCall(def, c));
            const int32_t points = kurvix_graph_points(created.handle);
            ASSERT_EQ(points, kurvix_graph_points(def));
            std::vector<int16_t> a(points), b(points);
            std::vector<float> ca(points), cb(points);
            ASSERT_EQ(kurvix_graph_ys(created.handle, a.data(), points), points);
            ASSERT_EQ(kurvix_graph_ys(def, b.data(), points), points);
            ASSERT_EQ(a, b);
            for (int32_t slot = 0; slot < KURVIX_GRAPH_SLOTS; ++slot) {
                kurvix_graph_band_curve(created.handle, slot, ca.data(), points);
                kurvix_graph_band_curve(def, slot, cb.data(), points);
                ASSERT_EQ(std::memcmp(ca.data(), cb.data(), sizeof(float) * points), 0) << "slot " << slot;
                ASSERT_EQ(std::memcmp(&created.engine().bandSections[slot], &kurvix::DefaultGraph().bandSections[slot],
                                      sizeof(BIQUAD)),
                          0)
                    << "section " << slot;
            }
            kurvix_graph_total_curve(created.handle, ca.data(), points);
            kurvix_graph_total_curve(def, cb.data(), points);
            ASSERT_EQ(std::memcmp(ca.data(), cb.data(), sizeof(float) * points), 0);
        }
    }
}

} // namespace
