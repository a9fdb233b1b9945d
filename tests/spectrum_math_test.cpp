// The analyser's arithmetic: its unit circle, its decibels and its FFT, each
// against a straightforward computation in long double.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "spectrum_fft_reference.h"
#include "spectrum_internal.h"
#include "spectrum_support.h"

namespace {

using kurvix_test::kFftSizes;
using kurvix_test::Rng;

// Where long double is double (32-bit ARM), the references round as the code
// under test does, and their own error joins the tolerance.
constexpr bool kWideReference = sizeof(long double) > sizeof(double);

TEST(SpectrumUnitCircle, MatchesLongDoubleWithinAnUlpOnEveryCircle) {
    for (int32_t n = 8; n <= 32768; n *= 2) {
        for (int32_t k = 0; k < n + 3; ++k) {
            double c, s;
            SpectrumUnitCircle(k, n, &c, &s);
            const long double angle = 2.0L * 3.14159265358979323846264338327950288L * k / n;
            // A double angle of up to 2 pi is off by up to 4.4e-16, and 2 pi
            // itself by 2.4e-16 of the angle.
            const double tolerance = kWideReference ? 2.3e-16 : 2.3e-16 + 1e-15;
            ASSERT_NEAR(c, static_cast<double>(std::cos(angle)), tolerance) << k << "/" << n;
            ASSERT_NEAR(s, static_cast<double>(std::sin(angle)), tolerance) << k << "/" << n;
        }
    }
}

TEST(SpectrumUnitCircle, IsExactAtTheQuartersAndSymmetric) {
    const int32_t n = 1024;
    const double expected[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (int32_t q = 0; q < 4; ++q) {
        double c, s;
        SpectrumUnitCircle(q * n / 4, n, &c, &s);
        EXPECT_EQ(c, expected[q][0]);
        EXPECT_EQ(s, expected[q][1]);
    }
    for (int32_t k = 1; k < n / 4; ++k) {
        double c1, s1, c2, s2;
        SpectrumUnitCircle(k, n, &c1, &s1);
        SpectrumUnitCircle(n / 4 - k, n, &c2, &s2);
        // At an eighth, cos and sin are two functions' values, not one
        // value swapped.
        if (k == n / 8) {
            continue;
        }
        ASSERT_EQ(c1, s2);
        ASSERT_EQ(s1, c2);
        SpectrumUnitCircle(n - k, n, &c2, &s2);
        ASSERT_EQ(c1, c2);
        ASSERT_EQ(s1, -s2);
    }
}

TEST(SpectrumDecibels, IsTenLog10WithinTwoUlpsDownToTheFloor) {
    Rng rng{7};
    for (int32_t i = 0; i < 100000; ++i) {
        const double p = std::pow(10.0, -16.0 + 96.0 * kurvix_test::Fraction(rng));
        const double expected = static_cast<double>(10.0L * std::log10(static_cast<long double>(p)));
        ASSERT_NEAR(SpectrumDecibels(p), expected, 4e-16 * std::fabs(expected) + 1e-15) << p;
    }
    EXPECT_EQ(SpectrumDecibels(1.0), 0.0);
    EXPECT_NEAR(SpectrumDecibels(kSpectrumFloorPower), -160.0, 1e-12);
}

TEST(SpectrumDecibels, ReadsTheFloorBelowItForZeroAndForNaN) {
    const double below[] = {0.99e-16, 1e-300, 5e-324, 0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                            -std::numeric_limits<double>::infinity()};
    for (const double p : below) {
        EXPECT_EQ(SpectrumDecibels(p), static_cast<double>(KURVIX_SPECTRUM_FLOOR_DB)) << p;
    }
}

// The FFT against the transform's definition, summed in long double.
struct FftFixture {
    int32_t n;
    std::vector<int32_t> bitReverse;
    std::vector<double> stage, split, work, out;
    SpectrumFft fft;
    explicit FftFixture(int32_t size)
        : n(size), bitReverse(size / 2), stage(size), split(size + 2), work(size), out(size + 2) {
        SpectrumFftInit(&fft, size, bitReverse.data(), stage.data(), split.data());
    }
};

TEST(SpectrumFft, MatchesTheDefinitionAtTheSmallerSizes) {
    Rng rng{11};
#ifdef KURVIX_TESTS_EMULATED
    const int32_t largest = 512; // the sums take n^2 long double products
#else
    const int32_t largest = 2048;
#endif
    for (int32_t n = 8; n <= largest; n *= 2) {
        FftFixture f(n);
        std::vector<float> x(n);
        std::vector<double> window(n);
        for (int32_t i = 0; i < n; ++i) {
            x[i] = static_cast<float>(rng.In(-1.0, 1.0));
            window[i] = rng.In(0.0, 1.0);
        }
        SpectrumFftReal(&f.fft, x.data(), window.data(), f.work.data(), f.out.data());
        for (int32_t k = 0; k <= n / 2; ++k) {
            long double re = 0, im = 0;
            for (int32_t i = 0; i < n; ++i) {
                const long double a = -2.0L * 3.14159265358979323846264338327950288L * ((int64_t{k} * i) % n) / n;
                const long double v = static_cast<long double>(window[i]) * x[i];
                re += v * std::cos(a);
                im += v * std::sin(a);
            }
            // Rounding grows with log2(n) stages on values up to sqrt(n); a
            // plain sum of n products in double adds up to n roundings.
            const double size = static_cast<double>(n);
            const double tolerance = 4e-16 * std::sqrt(size) * (kWideReference ? std::log2(size) : size);
            ASSERT_NEAR(f.out[2 * k], static_cast<double>(re), tolerance) << n << " bin " << k;
            ASSERT_NEAR(f.out[2 * k + 1], static_cast<double>(im), tolerance) << n << " bin " << k;
        }
    }
}

TEST(SpectrumFft, GivesThePlainlyWrittenTransformsBitsAtEverySize) {
    Rng rng{13};
    for (int32_t n = 8; n <= KURVIX_SPECTRUM_MAX_FFT; n *= 2) {
        FftFixture f(n);
        std::vector<float> x(n);
        std::vector<double> window(n);
        for (int32_t i = 0; i < n; ++i) {
            x[i] = static_cast<float>(2.0 * kurvix_test::Fraction(rng) - 1.0);
            window[i] = kurvix_test::Fraction(rng);
        }
        SpectrumFftReal(&f.fft, x.data(), window.data(), f.work.data(), f.out.data());
        const std::vector<double> expected = kurvix_test::ReferenceRealFft(x.data(), window.data(), n);
        ASSERT_EQ(std::memcmp(f.out.data(), expected.data(), expected.size() * sizeof(double)), 0) << n;
    }
}

TEST(SpectrumFft, PutsAnOnBinCosineInItsBinAloneAtEverySize) {
    for (const int32_t n : kFftSizes) {
        FftFixture f(n);
        std::vector<float> x(n);
        const std::vector<double> ones(n, 1.0);
        const int32_t bin = n / 8 + 3;
        for (int32_t i = 0; i < n; ++i) {
            double c, s;
            SpectrumUnitCircle(bin * i, n, &c, &s);
            x[i] = static_cast<float>(c);
        }
        SpectrumFftReal(&f.fft, x.data(), ones.data(), f.work.data(), f.out.data());
        for (int32_t k = 0; k <= n / 2; ++k) {
            const double magnitude = std::hypot(f.out[2 * k], f.out[2 * k + 1]);
            if (k == bin) {
                ASSERT_NEAR(magnitude, n / 2.0, 1e-4) << n;
            } else {
                ASSERT_LT(magnitude, 1e-3) << n << " bin " << k;
            }
        }
    }
}

} // namespace
