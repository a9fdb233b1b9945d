// What a finger dragging a band costs, at 1 to 1000 points: a setter on a
// middle bell and on an edge band, a type change and InitEngine, each beside
// the straightforward render of all eleven slots (scripts/bench.sh prints
// the ratios).
#include <benchmark/benchmark.h>

#include "setter_workload.h"

namespace {

using namespace kurvix_bench;

void BM_Operation(benchmark::State &state, Operation op) {
    const auto points = static_cast<int32_t>(state.range(0));
    InitWithBands(points);
    int64_t i = 0;
    for (auto _ : state) {
        Step(op, points, i++);
        benchmark::DoNotOptimize(kurvix::GetPointY(kurvix::DefaultGraph(), 0));
    }
    state.SetItemsProcessed(state.iterations());
}

void PointCounts(benchmark::internal::Benchmark *b) { b->Arg(1)->Arg(10)->Arg(100)->Arg(1000); }

BENCHMARK_CAPTURE(BM_Operation, middle_bell, kMiddleBell)->Apply(PointCounts);
BENCHMARK_CAPTURE(BM_Operation, edge_band, kEdgeBand)->Apply(PointCounts);
BENCHMARK_CAPTURE(BM_Operation, type_change, kTypeChange)->Apply(PointCounts);
BENCHMARK_CAPTURE(BM_Operation, init_engine, kInit)->Apply(PointCounts);
BENCHMARK_CAPTURE(BM_Operation, straightforward, kStraightforward)->Apply(PointCounts);

} // namespace
