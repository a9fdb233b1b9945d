// The analyser's FFT against Debian's KissFFT (float, its real transform) on
// random input at every FFT size: the two agree to the float reference's
// precision.
#include <cmath>
#include <cstdio>
#include <vector>

#include <kissfft/kiss_fftr.h>

#include "spectrum_support.h"

int main() {
    using namespace kurvix_test;
    int failed = 0;
    Rng rng{17};
    for (const int32_t n : kFftSizes) {
        std::vector<int32_t> bitReverse(n / 2);
        std::vector<double> stage(n), split(n + 2), work(n), out(n + 2);
        SpectrumFft fft;
        SpectrumFftInit(&fft, n, bitReverse.data(), stage.data(), split.data());
        std::vector<float> x(n);
        for (float &v : x) {
            v = static_cast<float>(2.0 * Fraction(rng) - 1.0);
        }
        const std::vector<double> ones(n, 1.0);
        SpectrumFftReal(&fft, x.data(), ones.data(), work.data(), out.data());

        kiss_fftr_cfg cfg = kiss_fftr_alloc(n, 0, nullptr, nullptr);
        std::vector<kiss_fft_cpx> reference(n / 2 + 1);
        kiss_fftr(cfg, x.data(), reference.data());
        kiss_fftr_free(cfg);

        // Errors relative to the spectrum's RMS, sqrt(n / 3) for this input.
        const double rms = std::sqrt(n / 3.0);
        double worst = 0.0;
        for (int32_t k = 0; k <= n / 2; ++k) {
            const double dr = out[2 * k] - reference[k].r;
            const double di = out[2 * k + 1] - reference[k].i;
            worst = std::fmax(worst, std::hypot(dr, di) / rms);
        }
        std::printf("%5d points: largest difference from KissFFT %.2e of the RMS\n", n, worst);
        failed |= worst > 1e-5;
    }
    return failed;
}
