// The analyser's readings against the conventions its header states: a sine
// reads its level at the point nearest its frequency and peaks there at every
// FFT size; white noise reads flat at its stated level and pink noise falls
// by 3.01 dB an octave; channels are averaged; silence and the points above
// half the rate read the floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "spectrum_support.h"

namespace {

using namespace kurvix_test;

struct SineReading {
    float level;   // at the point nearest the sine's frequency
    double peakHz; // the frequency of the highest point
};

SineReading ReadSine(int32_t fftSize, int32_t rate, double hz, double db, const AxisGraph &g, int32_t channels = 1,
                     bool firstOnly = false) {
    OwnedSpectrum s(fftSize, channels, rate);
    const std::vector<float> x = Sine(hz, std::pow(10.0, db / 20.0), rate, fftSize + 3000, channels, firstOnly);
    kurvix_spectrum_push(s.handle, x.data(), fftSize + 3000);
    const std::vector<float> levels = Draw(s.handle, g);
    const size_t peak = std::max_element(levels.begin(), levels.end()) - levels.begin();
    return SineReading{levels[g.Nearest(hz)], g.hz[peak]};
}

TEST(SpectrumSine, ReadsMinus12dBFSWithin0p2AndPeaksAtItsFrequencyAtEverySizeAndRate) {
    Rng rng{29};
    double worst = 0.0;
    for (const int32_t rate : {44100, 48000, 96000}) {
        const AxisGraph g(rate);
        for (const int32_t n : kFftSizes) {
            const double bin = static_cast<double>(rate) / n;
            // From four bins up (below, the sine's image at negative
            // frequencies reaches its lobe) to 15 kHz, anywhere between bins.
            const double low = std::max(50.0, 4.0 * bin);
            for (int32_t i = 0; i < 6; ++i) {
                const double hz = low * std::pow(15000.0 / low, Fraction(rng));
                const SineReading r = ReadSine(n, rate, hz, -12.0, g);
                EXPECT_NEAR(r.level, -12.0, 0.2) << n << " points, " << rate << " Hz, sine at " << hz;
                worst = std::max(worst, std::fabs(r.level + 12.0));
                // The peak point stands for the bin nearest the sine: within
                // half a bin and the spacing of the points there.
                const double spacing = hz * (std::pow(1000.0, 1.0 / 999.0) - 1.0) + 1.0;
                EXPECT_NEAR(r.peakHz, hz, 0.5 * bin + 2.0 * spacing) << n << " points, " << rate << " Hz";
            }
        }
    }
    std::printf("126 sines at -12 dBFS: the largest distance of a reading from -12 dB %.3f dB\n", worst);
}

TEST(SpectrumSine, ReadsTheChannelsAveraged) {
    const AxisGraph g(48000);
    EXPECT_NEAR(ReadSine(4096, 48000, 1234.5, -12.0, g, 2).level, -12.0, 0.2);
    EXPECT_NEAR(ReadSine(4096, 48000, 1234.5, -12.0, g, 2, true).level, -12.0 - 6.02, 0.2);
    EXPECT_NEAR(ReadSine(4096, 48000, 1234.5, -12.0, g, 8, true).level, -12.0 - 18.06, 0.2);
}

TEST(SpectrumSine, FullScaleReadsZeroOnABinAndBetweenTwo) {
    const int32_t n = 1024;
    const AxisGraph g(48000);
    const double bin = 48000.0 / n;
    EXPECT_NEAR(ReadSine(n, 48000, 40 * bin, 0.0, g).level, 0.0, 0.02);
    EXPECT_NEAR(ReadSine(n, 48000, 40.5 * bin, 0.0, g).level, 0.0, 0.1);
}

// Each point's level averaged over blocks of noise, drawn every half block
// (blocks that overlap by half through the Hann window are nearly
// independent).
constexpr int32_t kNoiseHalfBlocks = 600;
// Under an emulator the largest size, whose transforms take the time, is left out.
#ifdef KURVIX_TESTS_EMULATED
constexpr int32_t kNoiseSizes[] = {1024, 4096};
#else
constexpr int32_t kNoiseSizes[] = {1024, 4096, 16384};
#endif

std::vector<float> NoiseLevels(int32_t n, int32_t rate, const std::vector<float> &noise, const AxisGraph &g) {
    OwnedSpectrum s(n, 1, rate);
    kurvix_spectrum_set_average(s.handle, KURVIX_SPECTRUM_MAX_AVERAGE);
    const int32_t hop = n / 2;
    std::vector<float> db(g.hz.size());
    for (size_t at = 0; at + hop <= noise.size(); at += hop) {
        kurvix_spectrum_push(s.handle, noise.data() + at, hop);
        kurvix_spectrum_draw(s.handle, g.graph.handle, db.data(), g.Points());
    }
    return db;
}

// Over 50 Hz (or five bins, whichever is higher) to 15 kHz, the largest
// distance of a reading from a line.
double Lowest(int32_t n, int32_t rate) { return std::max(50.0, 5.0 * rate / n); }

template <typename Line>
double WorstDeviation(const AxisGraph &g, double lowest, const std::vector<float> &db, Line line) {
    double worst = 0.0;
    for (int32_t i = 0; i < g.Points(); ++i) {
        if (g.hz[i] >= lowest && g.hz[i] <= 15000.0) {
            worst = std::max(worst, std::fabs(db[i] - line(g.hz[i])));
        }
    }
    return worst;
}

TEST(SpectrumNoise, WhiteReadsFlatAtItsStatedLevelWithin1dB) {
    const int32_t rate = 48000;
    const AxisGraph g(rate);
    for (const int32_t n : kNoiseSizes) {
        Rng rng{static_cast<uint64_t>(n)};
        const double a = 0.5;
        const std::vector<float> noise = WhiteNoise(rng, a, kNoiseHalfBlocks * n / 2);
        const std::vector<float> db = NoiseLevels(n, rate, noise, g);
        const double expected = 20.0 * std::log10(a / std::sqrt(3.0)) + 10.0 * std::log10(12.0 / n);
        const double worst = WorstDeviation(g, Lowest(n, rate), db, [&](double) { return expected; });
        EXPECT_LT(worst, 1.0) << n << " points: white noise at " << expected << " dBFS";
        std::printf("white noise, %d points: expected %.2f dBFS, worst distance %.2f dB\n", n, expected, worst);
    }
}

TEST(SpectrumNoise, PinkFallsBy3dBAnOctaveWithin1dB) {
    const int32_t rate = 44100;
    const AxisGraph g(rate);
    for (const int32_t n : kNoiseSizes) {
        Rng rng{static_cast<uint64_t>(n) + 1};
        PinkFilter pink;
        std::vector<float> noise = WhiteNoise(rng, 0.1, kNoiseHalfBlocks * n / 2);
        for (float &v : noise) {
            v = static_cast<float>(pink.Next(v));
        }
        const std::vector<float> db = NoiseLevels(n, rate, noise, g);
        auto slope = [](double hz) { return -10.0 * std::log10(hz / 1000.0); };
        // The line's height is the readings' own: their median distance from it.
        std::vector<double> offsets;
        for (int32_t i = 0; i < g.Points(); ++i) {
            if (g.hz[i] >= Lowest(n, rate) && g.hz[i] <= 15000.0) {
                offsets.push_back(db[i] - slope(g.hz[i]));
            }
        }
        std::nth_element(offsets.begin(), offsets.begin() + offsets.size() / 2, offsets.end());
        const double height = offsets[offsets.size() / 2];
        const double worst = WorstDeviation(g, Lowest(n, rate), db, [&](double hz) { return height + slope(hz); });
        EXPECT_LT(worst, 1.0) << n << " points";
        std::printf("pink noise, %d points: %.2f dBFS at 1 kHz, worst distance from -3.01 dB/octave %.2f dB\n", n,
                    height, worst);
    }
}

TEST(SpectrumFloor, SilenceAndNothingPushedReadTheFloorEverywhere) {
    const AxisGraph g(48000);
    for (const int32_t n : {256, 16384}) {
        OwnedSpectrum s(n, 2, 48000);
        for (const float v : Draw(s.handle, g)) {
            ASSERT_EQ(v, KURVIX_SPECTRUM_FLOOR_DB);
        }
        const std::vector<float> silence(2 * 3 * n, 0.0f);
        kurvix_spectrum_push(s.handle, silence.data(), 3 * n);
        for (const float v : Draw(s.handle, g)) {
            ASSERT_EQ(v, KURVIX_SPECTRUM_FLOOR_DB);
        }
    }
}

TEST(SpectrumFloor, PointsAboveHalfTheRateReadTheFloor) {
    const int32_t rate = 8000;
    const AxisGraph g(rate);
    OwnedSpectrum s(1024, 1, rate);
    Rng rng{3};
    const std::vector<float> noise = WhiteNoise(rng, 0.5, 4096);
    kurvix_spectrum_push(s.handle, noise.data(), 4096);
    const std::vector<float> db = Draw(s.handle, g);
    for (int32_t i = 0; i < g.Points(); ++i) {
        if (g.hz[i] > rate / 2) {
            ASSERT_EQ(db[i], KURVIX_SPECTRUM_FLOOR_DB) << g.hz[i];
        } else {
            ASSERT_GT(db[i], -60.0f) << g.hz[i];
        }
    }
}

} // namespace
