// What a finger dragging a band costs: one setter is a band design and a
// full render of channel 0 (11 sections at every point).
#include <benchmark/benchmark.h>

#include "engine.h"

namespace {

void InitWithBands(int points) {
    kurvix::InitEngine(-18.0f, 18.0f, 20, 20000, points, 1000.0f);
    for (int band = 0; band < 10; ++band) {
        kurvix::SetBandState(band, 1);
        kurvix::SetBandGain(band, band % 2 ? 4.0 : -3.0);
    }
}

void BM_SetBandGain(benchmark::State &state) {
    InitWithBands(static_cast<int>(state.range(0)));
    double gain = 0.0;
    for (auto _ : state) {
        gain = gain > 12.0 ? -12.0 : gain + 0.25;
        kurvix::SetBandGain(3, gain);
        benchmark::DoNotOptimize(kurvix::GetPointY(29));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetBandGain)->Arg(100)->Arg(1000);

void BM_SetBandFrequency(benchmark::State &state) {
    InitWithBands(1000);
    double f = 100.0;
    for (auto _ : state) {
        f = f > 10000.0 ? 100.0 : f * 1.01;
        kurvix::SetBandFrequency(5, f);
    }
}
BENCHMARK(BM_SetBandFrequency);

void BM_InitEngine(benchmark::State &state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(kurvix::InitEngine(-18.0f, 18.0f, 20, 20000, 1000, 1000.0f));
    }
}
BENCHMARK(BM_InitEngine);

} // namespace
