// Graphs share nothing: four threads each drive a graph of their own through
// the C interface (each at its own rate and capacity) while a fifth drives
// the default graph through the native methods, all at once. Each thread
// records what its graph reads after every call; the same calls replayed
// afterwards on one thread must read the same. Under ThreadSanitizer
// (scripts/test-tsan.sh) any access one graph's calls make to another's
// memory, or to anything shared, is a race report.
//
//   kurvix_graphs_apart [steps]    calls per thread, 4000 unless given
//
// Exits 1 when a thread's reads differ from its replay.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "engine_snapshot.h"
#include "engine_state.h"
#include "graph_calls.h"
#include "graph_memory.h"
#include "jni_standin.h"
#include "kurvix_graph.h"
#include "native_methods.h"
#include "test_rng.h"

namespace {

using kurvix_test::GraphCall;

constexpr int kDefaultSteps = 4000;

struct Shape {
    int32_t rate;
    int32_t capacity;
};

constexpr Shape kCreated[] = {{48000, 1000}, {96000, 100}, {8000, 7}, {44100, 1000}};
constexpr int kCreatedCount = sizeof kCreated / sizeof kCreated[0];

// FNV-1a over bytes, to keep one word per call of what a graph reads.
uint64_t Fold(uint64_t h, const void *bytes, size_t n) {
    const unsigned char *p = static_cast<const unsigned char *>(bytes);
    for (size_t i = 0; i < n; ++i) {
        h = (h ^ p[i]) * 1099511628211ull;
    }
    return h;
}

// The y values, total curve, band states and sections of a created graph.
uint64_t ReadCreated(const KurvixGraph *g, int32_t capacity, std::vector<int16_t> &ys, std::vector<float> &total) {
    uint64_t h = 14695981039346656037ull;
    const int32_t n = kurvix_graph_ys(g, ys.data(), capacity);
    h = Fold(h, ys.data(), sizeof(int16_t) * n);
    const int32_t m = kurvix_graph_total_curve(g, total.data(), capacity);
    h = Fold(h, total.data(), sizeof(float) * m);
    for (int32_t slot = 0; slot < KURVIX_GRAPH_SLOTS; ++slot) {
        double c[5] = {};
        int32_t shift = 0;
        kurvix_graph_section(g, slot, c, &shift);
        const int32_t state = kurvix_graph_state(g, slot);
        h = Fold(h, c, sizeof c);
        h = Fold(h, &state, sizeof state);
    }
    return h;
}

std::vector<uint64_t> DriveCreated(const Shape &shape, const std::vector<GraphCall> &calls,
                                   const std::atomic<bool> *start) {
    kurvix_test::OwnedGraph g(shape.capacity, shape.rate);
    std::vector<int16_t> ys(shape.capacity);
    std::vector<float> total(shape.capacity);
    std::vector<uint64_t> trace;
    trace.reserve(calls.size());
    while (start != nullptr && !start->load(std::memory_order_relaxed)) {
    }
    for (const GraphCall &c : calls) {
        const int32_t result = kurvix_test::ApplyCall(g.handle, c);
        trace.push_back(ReadCreated(g.handle, shape.capacity, ys, total) ^ static_cast<uint32_t>(result));
    }
    if (!g.memory.GuardsIntact()) {
        trace.push_back(0); // a write outside the graph: never equal to a replay
    }
    return trace;
}

// The same kind of calls through the native methods on the default graph.
jint CallNative(const GraphCall &c) {
    JNIEnv *env = kurvix_jni_standin::Env();
    switch (c.kind) {
    case kurvix_test::kCallGain:
        Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphSetEQGain(env, nullptr, c.band, c.value);
        break;
    case kurvix_test::kCallFrequency:
        Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphSetEQFreq(env, nullptr, c.band, c.value);
        break;
    case kurvix_test::kCallQ:
        Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphSetEQQ(env, nullptr, c.band, c.value);
        break;
    case kurvix_test::kCallState:
        Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphSetEQState(env, nullptr, c.band, c.word);
        break;
    case kurvix_test::kCallType:
        Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphSetEQType(env, nullptr, c.band, c.word);
        break;
    case kurvix_test::kCallInit:
        return Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphInitEx(env, nullptr, c.minDb, c.maxDb, c.minHz, c.maxHz,
                                                                  c.points, c.span);
    }
    return 0;
}

std::vector<uint64_t> DriveDefault(const std::vector<GraphCall> &calls, const std::atomic<bool> *start) {
    JNIEnv *env = kurvix_jni_standin::Env();
    std::vector<jshort> ys(kurvix::MAX_POINTS);
    std::vector<uint64_t> trace;
    trace.reserve(calls.size());
    while (start != nullptr && !start->load(std::memory_order_relaxed)) {
    }
    for (const GraphCall &c : calls) {
        const jint result = CallNative(c);
        kurvix_jni_standin::ShortArray array = {kurvix::MAX_POINTS, ys.data(), false, 0, 0, 0};
        Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphGetEQYArray(env, nullptr, kurvix_jni_standin::AsJava(array));
        uint64_t h = Fold(14695981039346656037ull, ys.data(), sizeof(jshort) * ys.size());
        for (jint band = 0; band < KURVIX_GRAPH_SLOTS; ++band) {
            const jint state = Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphGetEQState(env, nullptr, band);
            h = Fold(h, &state, sizeof state);
        }
        h = Fold(h, &result, sizeof result);
        trace.push_back(h);
    }
    return trace;
}

std::vector<GraphCall> History(uint32_t seed, int32_t capacity, int32_t rate, int steps) {
    kurvix_test::Rng rng{seed * 2654435761ull + 11u};
    std::vector<GraphCall> calls;
    calls.push_back({kurvix_test::kCallInit, 0, 0, 0, -18.0f, 18.0f, 20, 20000, capacity, 1000.0f});
    for (int i = 1; i < steps; ++i) {
        calls.push_back(kurvix_test::RandomCall(rng, capacity, rate));
    }
    return calls;
}

int Run(int steps) {
    std::vector<std::vector<GraphCall>> histories;
    for (int t = 0; t < kCreatedCount; ++t) {
        histories.push_back(History(100 + t, kCreated[t].capacity, kCreated[t].rate, steps));
    }
    const std::vector<GraphCall> defaultCalls = History(99, kurvix::MAX_POINTS, kurvix::kDefaultSampleRate, steps);
    auto loaded = std::make_unique<kurvix_reference::EngineSnapshot>();
    kurvix_reference::TakeSnapshot(kurvix::DefaultGraph(), *loaded);

    std::vector<std::vector<uint64_t>> traces(kCreatedCount + 1);
    std::atomic<bool> start{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kCreatedCount; ++t) {
        threads.emplace_back([&, t] { traces[t] = DriveCreated(kCreated[t], histories[t], &start); });
    }
    threads.emplace_back([&] { traces[kCreatedCount] = DriveDefault(defaultCalls, &start); });
    start.store(true, std::memory_order_relaxed);
    for (std::thread &t : threads) {
        t.join();
    }

    int failures = 0;
    for (int t = 0; t <= kCreatedCount; ++t) {
        std::vector<uint64_t> replay;
        if (t < kCreatedCount) {
            replay = DriveCreated(kCreated[t], histories[t], nullptr);
        } else {
            kurvix_reference::RestoreSnapshot(kurvix::DefaultGraph(), *loaded);
            replay = DriveDefault(defaultCalls, nullptr);
        }
        size_t first = 0;
        while (first < replay.size() && first < traces[t].size() && replay[first] == traces[t][first]) {
            ++first;
        }
        if (first != replay.size() || first != traces[t].size()) {
            std::fprintf(stderr, "FAIL: thread %d reads differently from its replay from call %zu on\n", t, first);
            ++failures;
        }
    }
    std::printf("%d created graphs and the default graph, %d calls each, at once: %s\n", kCreatedCount, steps,
                failures == 0 ? "each equals its replay" : "FAILED");
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv) { return Run(argc > 1 ? std::atoi(argv[1]) : kDefaultSteps); }
