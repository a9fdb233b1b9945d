// The equaliser's cost per sample per active section, mono and stereo, in
// 256-frame blocks, beside two peers in the same run: a plain transposed
// direct form II loop in double, and JUCE's dsp::IIR::Filter<float> (one
// filter per section and channel, on its own non-interleaved buffers) where
// the build has it (KURVIX_BENCH_JUCE). Also: a change in progress (both
// cascades), off bands, and the decay after a loud block into silence
// against the loud signal (subnormal numbers would show there).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "eq_internal.h"
#include "kurvix_eq.h"

#ifdef KURVIX_BENCH_WITH_JUCE
#include <juce_dsp/juce_dsp.h>
#endif

namespace {

constexpr int32_t kFrames = 256;
constexpr double kRate = 48000.0;
constexpr double kPi = 3.14159265358979323846;

EqSlotSection Bell(double f, double db, double q) {
    const double w = 2.0 * kPi * f / kRate;
    const double a = std::pow(10.0, db / 40.0);
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha / a;
    return EqSlotSection{{(1.0 + alpha * a) / a0, -2.0 * std::cos(w) / a0, (1.0 - alpha * a) / a0,
                          -2.0 * std::cos(w) / a0, (1.0 - alpha / a) / a0},
                         0};
}

// `count` bells (of the first `count` slots), the rest of the eleven off.
// `low` spreads them from 100 Hz (everyday settings), otherwise from 500 Hz
// (quick decays, so that the silence benchmark reaches the subnormal range
// within its second).
struct Slots {
    EqSlotSection s[kEqSlots];
};
Slots Bells(int32_t count, bool low, double sign = 1.0) {
    Slots slots;
    for (int32_t i = 0; i < kEqSlots; ++i) {
        slots.s[i] = EqSlotSection{{1, 0, 0, 0, 0}, 0};
    }
    for (int32_t i = 0; i < count; ++i) {
        const double f = (low ? 100.0 : 500.0) * std::pow(low ? 1.6 : 1.35, i);
        slots.s[i] = Bell(f, sign * ((i % 2) ? -6.0 : 6.0), 1.0);
    }
    return slots;
}

std::vector<float> Noise(size_t n, float amplitude) {
    std::vector<float> v(n);
    uint64_t s = 12345;
    for (float &x : v) {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        x = amplitude * (static_cast<float>(s >> 40) / 8388608.0f - 1.0f);
    }
    return v;
}

struct EqBox {
    std::vector<unsigned char> bytes;
    KurvixEq *eq;
    EqBox(int32_t channels, const Slots &slots) {
        bytes.assign(kurvix_eq_size(channels) + kurvix_eq_alignment(), 0);
        uintptr_t at = reinterpret_cast<uintptr_t>(bytes.data());
        at = (at + kurvix_eq_alignment() - 1) / kurvix_eq_alignment() * kurvix_eq_alignment();
        eq = kurvix_eq_create(reinterpret_cast<void *>(at), kurvix_eq_size(channels), channels, 48000);
        EqSetSections(eq, slots.s, kEqSlots);
        kurvix_eq_reset(eq);
    }
};

// The plain loop: per channel, per sample, per section, in double.
struct Plain {
    struct Section {
        double b0, b1, b2, a1, a2, z1 = 0, z2 = 0;
    };
    std::vector<std::vector<Section>> channels;
    Plain(int32_t count, const Slots &slots) : channels(static_cast<size_t>(count)) {
        for (auto &ch : channels) {
            for (const EqSlotSection &s : slots.s) {
                if (s.coefficients[0] != 1.0 || s.coefficients[1] != 0.0 || s.coefficients[2] != 0.0 ||
                    s.coefficients[3] != 0.0 || s.coefficients[4] != 0.0) {
                    ch.push_back(Section{s.coefficients[0], s.coefficients[1], s.coefficients[2], s.coefficients[3],
                                         s.coefficients[4]});
                }
            }
        }
    }
    void Process(float *samples, int32_t frames) {
        const size_t n = channels.size();
        for (size_t c = 0; c < n; ++c) {
            for (int32_t f = 0; f < frames; ++f) {
                double x = samples[static_cast<size_t>(f) * n + c];
                for (Section &s : channels[c]) {
                    const double y = s.b0 * x + s.z1;
                    s.z1 = s.b1 * x - s.a1 * y + s.z2;
                    s.z2 = s.b2 * x - s.a2 * y;
                    x = y;
                }
                samples[static_cast<size_t>(f) * n + c] = static_cast<float>(x);
            }
        }
    }
};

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
    state.counters["ns_per_sample_section"] = benchmark::Counter(
        1e-9 * static_cast<double>(kFrames * channels * sections), benchmark::Counter::kIsIterationInvariantRate |
                                                                      benchmark::Counter::kInvert);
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
    state.counters["us_per_block"] = benchmark::Counter(1e-6 * kDecayBlocks, benchmark::Counter::kIsIterationInvariantRate |
                                                                                 benchmark::Counter::kInvert);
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
    for (int64_t channels : {1, 2}) {
        for (int64_t sections = 1; sections <= 10; ++sections) {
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
BENCHMARK(BM_EqualiserOneOnTenOff);
// Argument 1: loud throughout; 0: one loud block, then silence.
BENCHMARK(BM_DecayEqualiser)->Arg(1)->Arg(0);
BENCHMARK(BM_DecayPlainTdf2Double)->Arg(1)->Arg(0);
#ifdef KURVIX_BENCH_WITH_JUCE
BENCHMARK(BM_DecayJuceIirFloat)->Arg(1)->Arg(0);
#endif
