// Benchmark of the cascade renderers: a 10-section cascade on a 1000-point
// log grid, one section redesigned and re-rendered per iteration (the
// incremental case the renderers are built for), and a full re-render.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "kurvix_dsp.h"

namespace {

constexpr double kFs = 44100.0;
constexpr double kPi = 3.14159265358979323846;
constexpr long kSections = 10;

// The sections hold raw pointers into `buffers`, so a copied Scene would still draw into the
// original's curves, and `buffers` must not be resized once the sections are designed.
struct Scene {
    long n;
    std::vector<QCPoint<short>> points;
    std::vector<QuorinComplex> z1, z2;
    std::vector<BIQUAD> sections;
    std::vector<std::vector<short>> buffers;
    std::vector<double> centre;

    // Needs at least two points, since the frequency step divides by n - 1.
    explicit Scene(long numPoints) : n(numPoints) {
        points.resize(static_cast<size_t>(n));
        z1.resize(static_cast<size_t>(n));
        z2.resize(static_cast<size_t>(n));
        for (long k = 0; k < n; ++k) {
            // Equal ratios from 20 Hz at k = 0 to 20 * 1000 = 20000 Hz at k = n - 1.
            const double f = 20.0 * std::pow(1000.0, static_cast<double>(k) / static_cast<double>(n - 1));
            const double w = 2.0 * kPi * f / kFs;
            // z1 is e^(-jw) and z2 its square, the one- and two-sample delays at this frequency.
            z1[static_cast<size_t>(k)] = QuorinComplex{std::cos(w), -std::sin(w)};
            z2[static_cast<size_t>(k)] = QuorinComplex{std::cos(2 * w), -std::sin(2 * w)};
            points[static_cast<size_t>(k)].x = static_cast<short>(k);
            points[static_cast<size_t>(k)].y = 0;
        }
        // Must come before the Design calls below, which store each buffer's address.
        buffers.assign(kSections, std::vector<short>(static_cast<size_t>(n), 0));
        sections.resize(kSections);
        for (long i = 0; i < kSections; ++i) {
            // From 31.25 Hz up to 31.25 * 2^9 = 16000 Hz, below half of kFs.
            centre.push_back(31.25 * std::pow(2.0, static_cast<double>(i))); // octave bands
            Design(static_cast<size_t>(i), (i % 2 ? -1.0 : 1.0) * 6.0);
        }
    }

    // A bell of gainDb at band i's centre; marks it changed.
    void Design(size_t i, double gainDb) {
        const double f = centre[i];
        const double A = std::pow(10.0, gainDb / 40.0);
        const double w0 = 2.0 * kPi * f / kFs;
        const double alpha = std::sin(w0) / (2 * 1.4);
        // Every coefficient is divided by a0, so the denominator's leading term is 1 and need not
        // be stored.
        const double a0 = 1 + alpha / A;
        BIQUAD &s = sections[i];
        s.b0 = (1 + alpha * A) / a0;
        s.b1 = -2 * std::cos(w0) / a0;
        s.b2 = (1 - alpha * A) / a0;
        // In a bell, numerator and denominator share the middle term -2 cos(w0).
        s.a1 = s.b1;
        s.a2 = (1 - alpha / A) / a0;
        s.shift = 0;
        s.omega = w0;
        // Thousandths of the 20 Hz to 20 kHz log span, truncated: 31.25 Hz gives 64.6, so 64.
        s.anchorX = static_cast<int>(1000.0 * std::log(f / 20.0) / std::log(1000.0));
        s.sectionCurve = buffers[i].data();
        s.curveValid = 0;
    }

    int Render() {
        return Compute_Eq_Curve(static_cast<unsigned long>(n), kSections, sections.data(), points.data(), z1.data(),
                                z2.data(), 100.0);
    }
};

void BM_RenderOneChangedSection(benchmark::State &state) {
    Scene scene(state.range(0));
    // Rendered once untimed, so that each timed pass finds a single stale section. The redesign
    // itself is timed.
    scene.Render();
    size_t i = 0;
    double gain = 3.0;
    for (auto _ : state) {
        scene.Design(i, gain);
        benchmark::DoNotOptimize(scene.Render());
        benchmark::DoNotOptimize(scene.points.data());
        benchmark::ClobberMemory();
        i = (i + 1) % kSections;
        // Climbs by 1.5 to 13.5, the first value above 12, then restarts at -12.
        gain = gain > 12.0 ? -12.0 : gain + 1.5;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RenderOneChangedSection)->Arg(1000)->Arg(250);

void BM_RenderAllSections(benchmark::State &state) {
    Scene scene(state.range(0));
    for (auto _ : state) {
        // Clears the flags without redesigning, which keeps the coefficient maths out of the
        // timing.
        for (auto &s : scene.sections)
            s.curveValid = 0;
        benchmark::DoNotOptimize(scene.Render());
        benchmark::ClobberMemory();
    }
    // Counts sections, not renders, so the rate compares with the one-section benchmark.
    state.SetItemsProcessed(state.iterations() * kSections);
}
BENCHMARK(BM_RenderAllSections)->Arg(1000);

void BM_RenderNothingChanged(benchmark::State &state) {
    Scene scene(1000);
    // Leaves every curve marked by the renderer before timing starts; no Design call follows to
    // clear a flag.
    scene.Render();
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.Render());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RenderNothingChanged);

} // namespace
