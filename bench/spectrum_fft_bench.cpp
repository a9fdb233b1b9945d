// The analyser's FFT beside KissFFT (Debian's libkissfft-dev, float) and FFTW
// (libfftw3-dev, double and float, planned with FFTW_MEASURE), in one run: ns
// per real transform of 1024, 4096 and 16384 points. The references are for
// this benchmark only. The analyser's own transform is timed as the draw
// runs it, with its window multiplied in on the way (a window of ones here);
// then what the audio thread pays a frame for a push, and a whole draw.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include <fftw3.h>
#include <kissfft/kiss_fftr.h>

#include "kurvix_graph.h"
#include "kurvix_spectrum.h"
#include "spectrum_internal.h"

namespace {

std::vector<float> Input(int32_t n) {
    std::vector<float> x(n);
    uint32_t s = 1;
    for (float &v : x) {
        s = s * 1664525u + 1013904223u;
        v = static_cast<float>(s / 4294967296.0 - 0.5);
    }
    return x;
}

void BM_Fft_Kurvix(benchmark::State &state) {
    const int32_t n = static_cast<int32_t>(state.range(0));
    std::vector<int32_t> bitReverse(n / 2);
    std::vector<double> stage(n), split(n + 2), work(n), out(n + 2), ones(n, 1.0);
    SpectrumFft fft;
    SpectrumFftInit(&fft, n, bitReverse.data(), stage.data(), split.data());
    const std::vector<float> x = Input(n);
    for (auto _ : state) {
        SpectrumFftReal(&fft, x.data(), ones.data(), work.data(), out.data());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}

void BM_Fft_KissFftFloat(benchmark::State &state) {
    const int32_t n = static_cast<int32_t>(state.range(0));
    kiss_fftr_cfg cfg = kiss_fftr_alloc(n, 0, nullptr, nullptr);
    const std::vector<float> x = Input(n);
    std::vector<kiss_fft_cpx> out(n / 2 + 1);
    for (auto _ : state) {
        kiss_fftr(cfg, x.data(), out.data());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    kiss_fftr_free(cfg);
}

void BM_Fft_FftwDouble(benchmark::State &state) {
    const int32_t n = static_cast<int32_t>(state.range(0));
    double *in = fftw_alloc_real(n);
    fftw_complex *out = fftw_alloc_complex(n / 2 + 1);
    fftw_plan plan = fftw_plan_dft_r2c_1d(n, in, out, FFTW_MEASURE);
    const std::vector<float> x = Input(n);
    for (int32_t i = 0; i < n; ++i) {
        in[i] = x[i];
    }
    for (auto _ : state) {
        fftw_execute(plan);
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    fftw_destroy_plan(plan);
    fftw_free(out);
    fftw_free(in);
}

void BM_Fft_FftwFloat(benchmark::State &state) {
    const int32_t n = static_cast<int32_t>(state.range(0));
    float *in = fftwf_alloc_real(n);
    fftwf_complex *out = fftwf_alloc_complex(n / 2 + 1);
    fftwf_plan plan = fftwf_plan_dft_r2c_1d(n, in, out, FFTW_MEASURE);
    const std::vector<float> x = Input(n);
    for (int32_t i = 0; i < n; ++i) {
        in[i] = x[i];
    }
    for (auto _ : state) {
        fftwf_execute(plan);
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    fftwf_destroy_plan(plan);
    fftwf_free(out);
    fftwf_free(in);
}

// The audio thread's cost: stereo pushes of 128 frames, per frame.
void BM_Push(benchmark::State &state) {
    const int32_t n = static_cast<int32_t>(state.range(0));
    std::vector<unsigned char> memory(kurvix_spectrum_size(n));
    KurvixSpectrum *s = kurvix_spectrum_create(memory.data(), memory.size(), n, 2, 48000);
    const std::vector<float> x = Input(2 * 128);
    for (auto _ : state) {
        kurvix_spectrum_push(s, x.data(), 128);
    }
    state.SetItemsProcessed(state.iterations() * 128);
}

// The UI thread's cost: a new block transformed and drawn at 1000 points.
void BM_Draw(benchmark::State &state) {
    const int32_t n = static_cast<int32_t>(state.range(0));
    std::vector<unsigned char> memory(kurvix_spectrum_size(n));
    KurvixSpectrum *s = kurvix_spectrum_create(memory.data(), memory.size(), n, 2, 48000);
    std::vector<unsigned char> graphMemory(kurvix_graph_size(1000) + 64);
    void *start = graphMemory.data() + (64 - reinterpret_cast<uintptr_t>(graphMemory.data()) % 64) % 64;
    KurvixGraph *g = kurvix_graph_create(start, kurvix_graph_size(1000), 1000, 48000);
    kurvix_graph_init(g, -60.0f, 6.0f, 20, 20000, 1000, 1000.0f);
    const int32_t hop = n / 2 < 1024 ? n / 2 : 1024;
    const std::vector<float> x = Input(2 * hop);
    std::vector<float> db(1000);
    for (auto _ : state) {
        state.PauseTiming();
        kurvix_spectrum_push(s, x.data(), hop);
        state.ResumeTiming();
        benchmark::DoNotOptimize(kurvix_spectrum_draw(s, g, db.data(), 1000));
    }
}

} // namespace

BENCHMARK(BM_Fft_Kurvix)->Arg(1024)->Arg(4096)->Arg(16384);
BENCHMARK(BM_Fft_KissFftFloat)->Arg(1024)->Arg(4096)->Arg(16384);
BENCHMARK(BM_Fft_FftwDouble)->Arg(1024)->Arg(4096)->Arg(16384);
BENCHMARK(BM_Fft_FftwFloat)->Arg(1024)->Arg(4096)->Arg(16384);
BENCHMARK(BM_Push)->Arg(1024)->Arg(16384);
BENCHMARK(BM_Draw)->Arg(1024)->Arg(4096)->Arg(16384);
