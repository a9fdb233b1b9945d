// Graphs share nothing, so setters on graphs of their own scale with the
// threads that make them: each benchmark thread drags a middle bell on its
// own graph of 1000 points (all ten user bands on). scripts/bench.sh prints
// each thread count's throughput against one thread's.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <new>

#include "kurvix_graph.h"

namespace {

// Memory of one thread's graph, aligned and apart from the others' lines.
struct ThreadGraph {
    void *memory;
    KurvixGraph *g;
    explicit ThreadGraph(int32_t points) {
        const size_t size = kurvix_graph_size(1000);
        memory = ::operator new(size, std::align_val_t(64));
        g = kurvix_graph_create(memory, size, 1000, 48000);
        int32_t refused = kurvix_graph_init(g, -18.0f, 18.0f, 20, 20000, points, 1000.0f);
        for (int32_t band = 0; band < 10; ++band) {
            refused |= kurvix_graph_set_state(g, band, 1) | kurvix_graph_set_gain(g, band, band % 2 ? 4.0 : -3.0);
        }
        if (refused != 0) {
            std::abort(); // the workload is fixed: a refusal is a broken build
        }
    }
    ~ThreadGraph() { ::operator delete(memory, std::align_val_t(64)); }
    ThreadGraph(const ThreadGraph &) = delete;
    ThreadGraph &operator=(const ThreadGraph &) = delete;
};

void BM_SetterOwnGraph(benchmark::State &state) {
    ThreadGraph tg(static_cast<int32_t>(state.range(0)));
    int64_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kurvix_graph_set_gain(tg.g, 4, -12.0 + static_cast<double>(i++ % 97) * 0.25));
        benchmark::DoNotOptimize(kurvix_graph_y(tg.g, 0));
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_SetterOwnGraph)->Arg(1000)->DenseThreadRange(1, 8)->UseRealTime()->MinTime(0.5);

} // namespace
