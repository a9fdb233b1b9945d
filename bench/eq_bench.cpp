// The equaliser's cost per sample per active section, mono and stereo, in
// 256-frame blocks, beside two peers in the same run: a plain transposed
// direct form II loop in double, and JUCE's dsp::IIR::Filter<float> (one
// filter per section and channel, on its own non-interleaved buffers) where
// the build has it (KURVIX_BENCH_JUCE). Also: a change of every band in
// every block, a drag of one band, off bands, and the decay after a loud block into silence
// against the loud signal (subnormal numbers would show there).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "eq_workload.h"

#ifdef KURVIX_BENCH_WITH_JUCE
#include <juce_dsp/juce_dsp.h>
#endif

using namespace eq_workload;

namespace {

#ifdef KURVIX_BENCH_WITH_JUCE
// JUCE's filter: one Filter<float> per section and channel, each channel on
// its own buffer (JUCE's non-interleaved blocks).
struct Juce {
    std::vector<std::vector<std::unique_ptr<juce::dsp::IIR::Filter<float>>>> filters;
    std::vector<std::vector<float>> buffers;
    Juce(int32_t count, const Slots &slots) : filters(static_cast<size_t>(count)), buffers(static_cast<size_t>(count)) {
        for (size_t c = 0; c < filters.size(); ++c) {
            buffers[c].assign(kFrames, 0.0f);
            for (const EqSlotSection &s : slots.s) {
                const double *k = s.coefficients;
                if (k[0] != 1.0 || k[1] != 0.0 || k[2] != 0.0 || k[3] != 0.0 || k[4] != 0.0) {
                    auto f = std::make_unique<juce::dsp::IIR::Filter<float>>();
                    f->coefficients = new juce::dsp::IIR::Coefficients<float>(
                        static_cast<float>(k[0]), static_cast<float>(k[1]), static_cast<float>(k[2]), 1.0f,
                        static_cast<float>(k[3]), static_cast<float>(k[4]));
                    f->reset();
                    filters[c].push_back(std::move(f));
                }
            }
        }
    }
    void Process() {
        for (size_t c = 0; c < filters.size(); ++c) {
            float *channel = buffers[c].data();
            juce::dsp::AudioBlock<float> block(&channel, 1, kFrames);
            juce::dsp::ProcessContextReplacing<float> context(block);
            for (auto &f : filters[c]) {
                f->process(context);
            }
        }
    }
};
#endif

void PerSampleSection(benchmark::State &state, int64_t channels, int64_t sections) {
    state.counters["ns_per_sample_section"] =
        benchmark::Counter(1e-9 * static_cast<double>(kFrames * channels * sections),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Equaliser(benchmark::State &state) {
    const int32_t channels = static_cast<int32_t>(state.range(0));
    const int32_t sections = static_cast<int32_t>(state.range(1));
    EqBox box(channels, Bells(sections, true));
    const std::vector<float> input = Noise(static_cast<size_t>(kFrames * channels), 0.5f);
    std::vector<float> work(input.size());
    for (auto _ : state) {
        std::memcpy(work.data(), input.data(), input.size() * sizeof(float));
        kurvix_eq_process(box.eq, work.data(), kFrames);
        benchmark::DoNotOptimize(work.data());
    }
    PerSampleSection(state, channels, sections);
}

void BM_PlainTdf2Double(benchmark::State &state) {
    const int32_t channels = static_cast<int32_t>(state.range(0));
    const int32_t sections = static_cast<int32_t>(state.range(1));
    Plain plain(channels, Bells(sections, true));
    const std::vector<float> input = Noise(static_cast<size_t>(kFrames * channels), 0.5f);
    std::vector<float> work(input.size());
    for (auto _ : state) {
        std::memcpy(work.data(), input.data(), input.size() * sizeof(float));
        plain.Process(work.data(), kFrames);
        benchmark::DoNotOptimize(work.data());
    }
    PerSampleSection(state, channels, sections);
}

#ifdef KURVIX_BENCH_WITH_JUCE
void BM_JuceIirFloat(benchmark::State &state) {
    const int32_t channels = static_cast<int32_t>(state.range(0));
    const int32_t sections = static_cast<int32_t>(state.range(1));
    Juce juce(channels, Bells(sections, true));
    const std::vector<float> input = Noise(kFrames, 0.5f);
    for (auto _ : state) {
        for (auto &b : juce.buffers) {
            std::memcpy(b.data(), input.data(), kFrames * sizeof(float));
        }
        juce.Process();
        benchmark::DoNotOptimize(juce.buffers[0].data());
    }
    PerSampleSection(state, channels, sections);
}
#endif

// A change in every block: the old and the new cascade run side by side
// for the 10 ms of each move (the worst case).
void BM_EqualiserChanging(benchmark::State &state) {
    const int32_t channels = static_cast<int32_t>(state.range(0));
    const int32_t sections = static_cast<int32_t>(state.range(1));
    const Slots a = Bells(sections, true);
    const Slots b = Bells(sections, true, -1.0);
    EqBox box(channels, a);
    const std::vector<float> input = Noise(static_cast<size_t>(kFrames * channels), 0.5f);
    std::vector<float> work(input.size());
    bool toB = true;
    for (auto _ : state) {
        EqSetSections(box.eq, (toB ? b : a).s, kEqSlots);
        toB = !toB;
        std::memcpy(work.data(), input.data(), input.size() * sizeof(float));
        kurvix_eq_process(box.eq, work.data(), kFrames);
        benchmark::DoNotOptimize(work.data());
    }
    PerSampleSection(state, channels, sections);
}

// A finger dragging one band: a new set every second block, the sets
// differing in band 4's gain alone; only that section runs twice.
void BM_EqualiserDragOneBand(benchmark::State &state) {
    const int32_t channels = static_cast<int32_t>(state.range(0));
    const int32_t sections = static_cast<int32_t>(state.range(1));
    const Slots a = Bells(sections, true);
    Slots b = a;
    b.s[4] = kurvix_test::Bell(100.0 * std::pow(1.6, 4), 3.0, 1.0, kRate);
    EqBox box(channels, a);
    const std::vector<float> input = Noise(static_cast<size_t>(kFrames * channels), 0.5f);
    std::vector<float> work(input.size());
    int32_t block = 0;
    for (auto _ : state) {
        if (block % 2 == 0) {
            EqSetSections(box.eq, (block % 4 == 0 ? b : a).s, kEqSlots);
        }
        block = block + 1;
        std::memcpy(work.data(), input.data(), input.size() * sizeof(float));
        kurvix_eq_process(box.eq, work.data(), kFrames);
        benchmark::DoNotOptimize(work.data());
    }
    PerSampleSection(state, channels, sections);
}

// One band on, ten slots off: the cost of one section.
void BM_EqualiserOneOnTenOff(benchmark::State &state) {
    EqBox box(2, Bells(1, true));
    const std::vector<float> input = Noise(2 * kFrames, 0.5f);
    std::vector<float> work(input.size());
    for (auto _ : state) {
        std::memcpy(work.data(), input.data(), input.size() * sizeof(float));
        kurvix_eq_process(box.eq, work.data(), kFrames);
        benchmark::DoNotOptimize(work.data());
    }
    PerSampleSection(state, 2, 1);
}

// Silence after a loud block: one loud block, then 255 blocks of silence
// (1.4 s), against 256 loud blocks; the time is per block, stereo, ten
// quick-decaying bells. `Process(work)` filters one block of `work` in place.
constexpr int32_t kDecayBlocks = 256;

template <typename Process> void Decay(benchmark::State &state, bool loud, Process process) {
    const std::vector<float> noise = Noise(2 * kFrames, 0.9f);
    std::vector<float> work(noise.size());
    for (auto _ : state) {
        for (int32_t k = 0; k < kDecayBlocks; ++k) {
            if (loud || k == 0) {
                std::memcpy(work.data(), noise.data(), noise.size() * sizeof(float));
            } else {
                std::memset(work.data(), 0, work.size() * sizeof(float));
            }
            process(work.data());
            benchmark::DoNotOptimize(work.data());
        }
    }
    state.counters["us_per_block"] = benchmark::Counter(
        1e-6 * kDecayBlocks, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_DecayEqualiser(benchmark::State &state) {
    EqBox box(2, Bells(10, false));
    Decay(state, state.range(0) == 1, [&](float *w) { kurvix_eq_process(box.eq, w, kFrames); });
}

void BM_DecayPlainTdf2Double(benchmark::State &state) {
    Plain plain(2, Bells(10, false));
    Decay(state, state.range(0) == 1, [&](float *w) { plain.Process(w, kFrames); });
}

#ifdef KURVIX_BENCH_WITH_JUCE
void BM_DecayJuceIirFloat(benchmark::State &state) {
    Juce juce(2, Bells(10, false));
    Decay(state, state.range(0) == 1, [&](float *w) {
        for (size_t c = 0; c < 2; ++c) {
            for (int32_t n = 0; n < kFrames; ++n) {
                juce.buffers[c][static_cast<size_t>(n)] = w[2 * n + static_cast<int32_t>(c)];
            }
        }
        juce.Process();
    });
}
#endif

void Sizes(benchmark::internal::Benchmark *b) {
    for (int64_t channels = 1; channels <= KURVIX_EQ_MAX_CHANNELS; ++channels) {
        for (int64_t sections : {1, 3, 8, 10}) {
            b->Args({channels, sections});
        }
    }
}

} // namespace

BENCHMARK(BM_Equaliser)->Apply(Sizes);
BENCHMARK(BM_PlainTdf2Double)->Apply(Sizes);
#ifdef KURVIX_BENCH_WITH_JUCE
BENCHMARK(BM_JuceIirFloat)->Apply(Sizes);
#endif
BENCHMARK(BM_EqualiserChanging)->Args({2, 10})->Args({1, 10});
BENCHMARK(BM_EqualiserDragOneBand)->Args({2, 10})->Args({1, 10});
BENCHMARK(BM_EqualiserOneOnTenOff);
// Argument 1: loud throughout; 0: one loud block, then silence.
BENCHMARK(BM_DecayEqualiser)->Arg(1)->Arg(0);
BENCHMARK(BM_DecayPlainTdf2Double)->Arg(1)->Arg(0);
#ifdef KURVIX_BENCH_WITH_JUCE
BENCHMARK(BM_DecayJuceIirFloat)->Arg(1)->Arg(0);
#endif
