// The sound is the curve: the equaliser set from a graph, measured from its
// impulse response, has the magnitude the graph draws, at every grid point
// where the curve means it, at the usual rates.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>

#include "eq_graph_support.h"
#include "eq_support.h"

using namespace kurvix_test;

namespace {

// Index 0 and index 199 are the ends of this grid. They are marked as anchors below and left out
// of the comparison, as are the points around each bell.
constexpr int32_t kPoints = 200;
constexpr double kTolerance = 0.01;   // dB
constexpr double kMeaningful = -60.0; // dB: the total below this is not compared
constexpr double kBandFloor = -100.0; // dB: the engine's floor off the anchor

// The name appears only in the trace of a failure. The bands are applied to a fresh graph in list
// order, and each entry ends up switched on.
struct Setting {
    const char *name;
    std::vector<BandSetting> bands;
};

// Built once and shared by all three rates, so each centre frequency has to stay below half the
// lowest one, 22050 Hz at 44100 Hz. The highest centre here is 19000 Hz. A new setting is picked
// up by the test without any other change.
const std::vector<Setting> &Settings() {
    static const std::vector<Setting> settings = {
        {"one bell", {{3, kBell, 1000, 6, 1}}},
        {"bells at +-24 dB", {{2, kBell, 250, 24, 0.3}, {6, kBell, 3000, -24, 8}}},
        {"narrowest and widest bells", {{3, kBell, 400, 24, 20}, {5, kBell, 2000, -12, 0.05}}},
        {"shelves", {{0, kLowShelf, 100, 12, 0.7071}, {9, kHighShelf, 8000, -9, 1.0}}},
        {"steep shelves at the extremes", {{1, kLowShelf, 30, 24, 1.4142}, {8, kHighShelf, 12000, 24, 0.7071}}},
        {"shelves inside out", {{2, kHighShelf, 500, -12, 1.0}, {7, kLowShelf, 5000, 6, 1.0}}},
        {"high-pass and low-pass", {{0, kHighPass, 20, 0, 1}, {9, kLowPass, 18000, 0, 1}}},
        {"low-pass into the floor", {{4, kLowPass, 2000, 0, 1}}},
        {"cut beside a high-pass", {{0, kHighPass, 80, 0, 1}, {1, kBell, 120, -24, 4}}},
        {"every band",
         {{0, kHighPass, 30, 0, 1},
          {1, kLowShelf, 90, 5, 1},
          {2, kBell, 200, -4, 1.5},
          {3, kBell, 500, 3, 0.8},
          {4, kBell, 1000, -6, 3},
          {5, kBell, 2200, 4, 2},
          {6, kBell, 4000, -3, 5},
          {7, kBell, 7000, 6, 1},
          {8, kHighShelf, 10000, -6, 0.8},
          {9, kLowPass, 19000, 0, 1}}},
    };
    return settings;
}

// The discrete-time Fourier transform of h at f Hz, a phasor turned sample
// by sample and set exactly every 1024 samples.
std::complex<double> Dtft(const std::vector<float> &h, double f, double rate) {
    // The angle per sample is negative, as the forward transform needs. At 11025 Hz and a rate of
    // 44100 Hz it is a quarter turn back, so step is -i.
    const double w = -2.0 * 3.14159265358979323846 * f / rate;
    const std::complex<double> step = std::polar(1.0, w);
    std::complex<double> sum = 0.0;
    std::complex<double> p = 1.0;
    for (size_t n = 0; n < h.size(); ++n) {
        // Each multiplication by step adds a rounding error to the phasor's angle and length.
        // Starting again from the exact angle keeps at most 1023 of them in a row, which matters
        // because h can be very long for a narrow band at a low frequency.
        if (n % 1024 == 0) {
            p = std::polar(1.0, w * static_cast<double>(n));
        }
        sum += static_cast<double>(h[n]) * p;
        p *= step;
    }
    return sum;
}

// The grid point nearest f on the log axis.
int32_t NearestPoint(const std::vector<double> &freqs, double f) {
    // The distance is the ratio of frequencies, not their difference: for f = 1000, a point at
    // 1240 (log ratio 0.215) beats one at 800 (0.223), although 800 is fewer hertz away. On a tie
    // the lower index stays. freqs must not be empty and f must be above zero.
    int32_t best = 0;
    for (int32_t k = 1; k < static_cast<int32_t>(freqs.size()); ++k) {
        if (std::fabs(std::log(freqs[k] / f)) < std::fabs(std::log(freqs[best] / f))) {
            best = k;
        }
    }
    return best;
}

} // namespace

TEST(EqGraph, ImpulseResponseEqualsTheTotalCurveAtEveryRate) {
    const int32_t rates[] = {44100, 48000, 96000};
    for (int32_t rate : rates) {
        double worst = 0.0;
        int32_t compared = 0;
        for (const Setting &setting : Settings()) {
            SCOPED_TRACE(testing::Message() << rate << " Hz, " << setting.name);
            GraphMemory gm;
            KurvixGraph *g = gm.Make(kPoints, rate);
            ASSERT_NE(g, nullptr);
            for (const BandSetting &b : setting.bands) {
                ASSERT_EQ(Apply(g, b), 0);
            }
            EqMemory em;
            KurvixEq *eq = em.Make(1, rate);
            ASSERT_EQ(kurvix_eq_set(eq, g), 0);
            // Without the reset the new set would fade in over the first 10 ms, and the impulse
            // would measure a mixture of the old and the new cascade.
            kurvix_eq_reset(eq);
            // The response must have died away by the end of the buffer, since whatever is cut off
            // would be missing from the transform. The length therefore follows the slowest pole
            // of this graph. With one channel, samples and frames are the same number.
            std::vector<float> h(static_cast<size_t>(DecayFrames(g)), 0.0f);
            h[0] = 1.0f;
            // Processing is in place: the impulse goes in through h and the response comes back in
            // it.
            kurvix_eq_process(eq, h.data(), static_cast<int32_t>(h.size()));

            std::vector<double> freqs(kPoints);
            std::vector<float> total(kPoints);
            std::vector<std::vector<float>> bands(KURVIX_GRAPH_SLOTS, std::vector<float>(kPoints));
            ASSERT_EQ(kurvix_graph_frequencies(g, freqs.data(), kPoints), kPoints);
            ASSERT_EQ(kurvix_graph_total_curve(g, total.data(), kPoints), kPoints);
            for (int32_t slot = 0; slot < KURVIX_GRAPH_SLOTS; ++slot) {
                kurvix_graph_band_curve(g, slot, bands[slot].data(), kPoints);
            }
            // Anchors: the ends (shelves, and the reset anchor a pass band
            // keeps) and the points around each bell's centre.
            std::vector<bool> anchor(kPoints, false);
            anchor[0] = anchor[kPoints - 1] = true;
            for (const BandSetting &b : setting.bands) {
                if (b.type == kBell) {
                    const int32_t k = NearestPoint(freqs, b.hz);
                    // The neighbours are marked too, because the nearest grid point is only an
                    // estimate of where the anchor lies. A bell next to an end of the grid would
                    // give an index of -1 or kPoints, hence the range check.
                    for (int32_t j = k - 1; j <= k + 1; ++j) {
                        if (j >= 0 && j < kPoints) {
                            anchor[j] = true;
                        }
                    }
                }
            }
            // A stride above 1 thins out the points, and the printed count of compared points
            // shrinks with it.
            for (int32_t k = 0; k < kPoints; k += kEmulatedStride) {
                bool floored = false;
                for (const auto &band : bands) {
                    // A band resting on its floor no longer shows its true gain, so the total that
                    // includes it cannot be held against the sound. The margin of 0.001 dB catches
                    // values that rounding to float leaves slightly above -100.
                    floored = floored || band[k] <= kBandFloor + 1e-3;
                }
                if (anchor[k] || floored || total[k] <= kMeaningful) {
                    continue;
                }
                // The magnitude becomes decibels: 2 gives 6.02 dB and 0.5 gives -6.02 dB.
                const double db = 20.0 * std::log10(std::abs(Dtft(h, freqs[k], rate)));
                const double deviation = std::fabs(db - total[k]);
                // A tolerance of 0.01 dB is about 0.12 percent in amplitude. The check does not
                // stop the test, so one run reports each point that deviates.
                EXPECT_LE(deviation, kTolerance)
                    << "at " << freqs[k] << " Hz: sound " << db << " dB, curve " << total[k] << " dB";
                worst = std::fmax(worst, deviation);
                compared = compared + 1;
            }
        }
        std::printf("[ curve    ] %d Hz: largest deviation of the sound from the curve %.2e dB over %d points\n", rate,
                    worst, compared);
    }
}

TEST(EqGraph, SetRefusesAnotherRateANullGraphAndKeepsTheRunningSet) {
    GraphMemory gm44;
    GraphMemory gm48;
    KurvixGraph *g44 = gm44.Make(50, 44100);
    KurvixGraph *g48 = gm48.Make(50, 48000);
    ASSERT_EQ(Apply(g48, {3, kBell, 1000, 6, 1}), 0);
    // The same bell with the opposite gain: if the refused graph were taken after all, the output
    // would differ clearly from the reference.
    ASSERT_EQ(Apply(g44, {3, kBell, 1000, -6, 1}), 0);
    EqMemory em;
    KurvixEq *eq = em.Make(2, 48000);
    EXPECT_EQ(kurvix_eq_set(eq, g48), 0);
    // This makes the 48 kHz set the running one before the refusals, so the comparison at the end
    // starts with no move under way.
    kurvix_eq_reset(eq);
    EXPECT_EQ(kurvix_eq_set(eq, g44), -1);
    EXPECT_EQ(kurvix_eq_set(eq, nullptr), -1);
    EXPECT_EQ(kurvix_eq_set(nullptr, g48), -1);
    // Still the 48 kHz graph's sound.
    EqSlots slots;
    // The reference gets its coefficients and shifts straight from the graph, so the comparison to
    // the bit also shows that kurvix_eq_set hands them on unaltered.
    for (int32_t s = 0; s < kEqSlots; ++s) {
        kurvix_graph_section(g48, s, slots.s[s].coefficients, &slots.s[s].shift);
    }
    const std::vector<float> input = Noise(3000, 2, 0.5, 21);
    EXPECT_TRUE(SameBits(RunBlocks(eq, input, 2, 256), Reference(slots, input, 2)));
}

TEST(EqGraph, AGraphWithEveryBandOffIsTheIdentityAndCostsNothing) {
    GraphMemory gm;
    KurvixGraph *g = gm.Make(50, 48000);
    ASSERT_EQ(Apply(g, {3, kBell, 1000, 6, 1}), 0);
    // Apply switches the band on as its last step, so the band keeps its 6 dB and only its state
    // makes it silent in the curve.
    ASSERT_EQ(kurvix_graph_set_state(g, 3, 0), 0);
    EqMemory em;
    KurvixEq *eq = em.Make(2, 48000);
    ASSERT_EQ(kurvix_eq_set(eq, g), 0);
    kurvix_eq_reset(eq);
    // The reset has made the new set current, so this count is the one that processing uses. Zero
    // means that no section runs at all, not that a section with gain 1 does.
    EXPECT_EQ(eq->cascades[eq->current].set.count, 0);
    const std::vector<float> input = Noise(1000, 2, 0.5, 2);
    EXPECT_TRUE(SameBits(RunBlocks(eq, input, 2, 100), input));
}
