// What the graph lock costs a call when no other thread holds it: each
// native method through the stand-in environment beside the engine
// operation it forwards to.
#include <benchmark/benchmark.h>

#include "engine.h"
#include "jni_standin.h"
#include "native_methods.h"

namespace {

// Band 3 is one of the user's ten, so the setters and getters timed here all work on a slot the
// engine lets callers change.
constexpr int32_t kBand = 3;
// With 100 points over a span of 1000, band 3's default x of 288 gives floor(288 * 99 / 1000 +
// 0.5) = 29, the bell's anchor point.
constexpr int32_t kPoint = 29;

// Initialisation turns every band off, so the band is switched on and given its gain afterwards.
// Each benchmark calls this again because they share the default graph and the setter runs leave
// another gain in it.
void InitWithBand() {
    kurvix::InitEngine(kurvix::DefaultGraph(), -18.0f, 18.0f, 20, 20000, 100, 1000.0f);
    kurvix::SetBandState(kurvix::DefaultGraph(), kBand, 1);
    kurvix::SetBandGain(kurvix::DefaultGraph(), kBand, 6.0);
}

// The next gain of a drag between -12 and +12 dB.
double NextGain(double gain) { return gain > 12.0 ? -12.0 : gain + 0.25; }

void BM_GetPointY_Direct(benchmark::State &state) {
    InitWithBand();
    for (auto _ : state) {
        benchmark::DoNotOptimize(kurvix::GetPointY(kurvix::DefaultGraph(), kPoint));
    }
}
BENCHMARK(BM_GetPointY_Direct);

void BM_GraphGetEQY_Bridge(benchmark::State &state) {
    InitWithBand();
    // Fetched before the loop, so that the timing covers the native call and not the lookup of the
    // environment.
    JNIEnv *env = kurvix_jni_standin::Env();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphGetEQY(env, nullptr, kPoint));
    }
}
BENCHMARK(BM_GraphGetEQY_Bridge);

void BM_GetBandState_Direct(benchmark::State &state) {
    InitWithBand();
    for (auto _ : state) {
        benchmark::DoNotOptimize(kurvix::GetBandState(kurvix::DefaultGraph(), kBand));
    }
}
BENCHMARK(BM_GetBandState_Direct);

void BM_GraphGetEQState_Bridge(benchmark::State &state) {
    InitWithBand();
    JNIEnv *env = kurvix_jni_standin::Env();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphGetEQState(env, nullptr, kBand));
    }
}
BENCHMARK(BM_GraphGetEQState_Bridge);

void BM_SetBandGain_Direct(benchmark::State &state) {
    InitWithBand();
    // Both setter benchmarks start at 0 and step by 0.25, which binary represents exactly, so they
    // feed the same gains and no call repeats the one before.
    double gain = 0.0;
    for (auto _ : state) {
        gain = NextGain(gain);
        kurvix::SetBandGain(kurvix::DefaultGraph(), kBand, gain);
    }
}
BENCHMARK(BM_SetBandGain_Direct);

void BM_GraphSetEQGain_Bridge(benchmark::State &state) {
    InitWithBand();
    JNIEnv *env = kurvix_jni_standin::Env();
    double gain = 0.0;
    for (auto _ : state) {
        gain = NextGain(gain);
        Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphSetEQGain(env, nullptr, kBand, gain);
    }
}
BENCHMARK(BM_GraphSetEQGain_Bridge);

} // namespace
