// Helpers for the analyser's tests: an analyser in a guarded block of the
// test's own, a graph on the usual axes, signals, and readings of its points.
#ifndef KURVIX_SPECTRUM_SUPPORT_H
#define KURVIX_SPECTRUM_SUPPORT_H

#include <cmath>
#include <cstdint>
#include <vector>

#include "graph_memory.h"
#include "kurvix_spectrum.h"
#include "spectrum_internal.h"
#include "test_rng.h"

namespace kurvix_test {

constexpr int32_t kFftSizes[] = {256, 512, 1024, 2048, 4096, 8192, 16384};

// An analyser in exactly kurvix_spectrum_size bytes at `offset` bytes past a
// cache line, guard bytes around it.
struct OwnedSpectrum {
    GraphMemory memory;
    KurvixSpectrum *handle;
    OwnedSpectrum(int32_t fftSize, int32_t channels, int32_t rate, size_t offset = 0)
        : memory(kurvix_spectrum_size(fftSize), offset),
          handle(kurvix_spectrum_create(memory.block, memory.size, fftSize, channels, rate)) {}
    OwnedSpectrum(const OwnedSpectrum &) = delete;
    OwnedSpectrum &operator=(const OwnedSpectrum &) = delete;
};

// A graph of `points` points from 20 Hz to 20 kHz at `rate`.
struct AxisGraph {
    OwnedGraph graph;
    std::vector<double> hz;
    AxisGraph(int32_t rate, int32_t points = 1000, int32_t minHz = 20, int32_t maxHz = 20000)
        : graph(points, rate), hz(points) {
        kurvix_graph_init(graph.handle, -18.0f, 18.0f, minHz, maxHz, points, 1000.0f);
        kurvix_graph_frequencies(graph.handle, hz.data(), points);
    }
    int32_t Points() const { return static_cast<int32_t>(hz.size()); }
    // The point whose frequency lies nearest f on the log axis.
    int32_t Nearest(double f) const {
        int32_t best = 0;
        for (int32_t i = 1; i < Points(); ++i) {
            if (std::fabs(std::log(hz[i] / f)) < std::fabs(std::log(hz[best] / f))) {
                best = i;
            }
        }
        return best;
    }
};

inline std::vector<float> Draw(KurvixSpectrum *s, const AxisGraph &g) {
    std::vector<float> db(g.hz.size());
    kurvix_spectrum_draw(s, g.graph.handle, db.data(), static_cast<int32_t>(db.size()));
    return db;
}

// `frames` frames of a sine of amplitude `amplitude` at `hz` in every one of
// `channels` channels (or only the first when `firstOnly`), from frame `start`.
inline std::vector<float> Sine(double hz, double amplitude, int32_t rate, int32_t frames, int32_t channels = 1,
                               bool firstOnly = false, int64_t start = 0) {
    std::vector<float> out(static_cast<size_t>(frames) * static_cast<size_t>(channels), 0.0f);
    for (int32_t n = 0; n < frames; ++n) {
        const double v = amplitude * std::sin(2.0 * M_PI * hz * static_cast<double>(start + n) / rate);
        for (int32_t c = 0; c < channels; ++c) {
            out[static_cast<size_t>(n) * channels + c] = (c == 0 || !firstOnly) ? static_cast<float>(v) : 0.0f;
        }
    }
    return out;
}

// Uniform in [0, 1): the generator's 31 bits.
inline double Fraction(Rng &rng) { return rng.Next() / 2147483648.0; }

// Uniform white noise in [-a, a]: RMS a / sqrt(3).
inline std::vector<float> WhiteNoise(Rng &rng, double a, int32_t frames) {
    std::vector<float> out(static_cast<size_t>(frames));
    for (float &v : out) {
        v = static_cast<float>(a * (2.0 * Fraction(rng) - 1.0));
    }
    return out;
}

// Pink noise: white noise through a sum of first-order filters whose
// response follows 1/sqrt(f) within 0.05 dB above 10 Hz at 44100 Hz.
struct PinkFilter {
    double b[7] = {0, 0, 0, 0, 0, 0, 0};
    double Next(double white) {
        b[0] = 0.99886 * b[0] + white * 0.0555179;
        b[1] = 0.99332 * b[1] + white * 0.0750759;
        b[2] = 0.96900 * b[2] + white * 0.1538520;
        b[3] = 0.86650 * b[3] + white * 0.3104856;
        b[4] = 0.55000 * b[4] + white * 0.5329522;
        b[5] = -0.7616 * b[5] - white * 0.0168980;
        const double pink = b[0] + b[1] + b[2] + b[3] + b[4] + b[5] + b[6] + white * 0.5362;
        b[6] = white * 0.115926;
        return pink;
    }
};

} // namespace kurvix_test

#endif // KURVIX_SPECTRUM_SUPPORT_H
