// The analyser's FFT written plainly, for the differential test: one array of
// interleaved (re, im) pairs, the bit reversal scattered, radix-2 or radix-4
// butterflies with their twiddles from SpectrumUnitCircle at each use, then
// the split. The library's transform (split arrays, gathered load, stage
// tables) must give the same bits.
#ifndef KURVIX_SPECTRUM_FFT_REFERENCE_H
#define KURVIX_SPECTRUM_FFT_REFERENCE_H

#include <cstdint>
#include <vector>

#include "spectrum_internal.h"

namespace kurvix_test {

inline int32_t ReferenceBitReverse(int32_t n, int32_t bits) {
    int32_t r = 0;
    for (int32_t b = 0; b < bits; ++b) {
        r |= ((n >> b) & 1) << (bits - 1 - b);
    }
    return r;
}

// X[k], k = 0..size/2, of window * samples, as (re, im) pairs.
inline std::vector<double> ReferenceRealFft(const float *samples, const double *window, int32_t size) {
    const int32_t half = size / 2;
    int32_t bits = 0;
    while ((1 << bits) < half) {
        ++bits;
    }
    std::vector<double> z(2 * static_cast<size_t>(half));
    for (int32_t n = 0; n < half; ++n) {
        const int32_t r = 2 * ReferenceBitReverse(n, bits);
        z[r] = window[2 * n] * static_cast<double>(samples[2 * n]);
        z[r + 1] = window[2 * n + 1] * static_cast<double>(samples[2 * n + 1]);
    }
    // W_L^m as the library's tables hold it: cos and -sin of 2 pi m / L.
    auto twiddle = [size](int32_t m, int32_t length, double *wr, double *wi) {
        double c, s;
        SpectrumUnitCircle(m * (size / length), size, &c, &s);
        *wr = c;
        *wi = -s;
    };
    int32_t length = bits % 2 == 1 ? 2 : 4;
    if (length == 2) {
        for (int32_t b = 0; b < 2 * half; b += 4) {
            const double ar = z[b], ai = z[b + 1], br = z[b + 2], bi = z[b + 3];
            z[b] = ar + br;
            z[b + 1] = ai + bi;
            z[b + 2] = ar - br;
            z[b + 3] = ai - bi;
        }
    }
    // Radix-4 stages; the first of length 4 multiplies by W^0 = 1 exactly,
    // which the library leaves out.
    for (length = length == 2 ? 8 : 4; length <= half; length *= 4) {
        const int32_t q = length / 4;
        for (int32_t base = 0; base < half; base += length) {
            for (int32_t k = 0; k < q; ++k) {
                double *p0 = &z[2 * (base + k)];
                double *p2 = &z[2 * (base + q + k)];
                double *p1 = &z[2 * (base + 2 * q + k)];
                double *p3 = &z[2 * (base + 3 * q + k)];
                double w1r, w1i, w2r, w2i, w3r, w3i;
                twiddle(k, length, &w1r, &w1i);
                twiddle(2 * k, length, &w2r, &w2i);
                twiddle(3 * k, length, &w3r, &w3i);
                const double a0r = p0[0], a0i = p0[1];
                double a1r = p1[0], a1i = p1[1], a2r = p2[0], a2i = p2[1], a3r = p3[0], a3i = p3[1];
                if (length > 4) {
                    const double x1r = a1r, x1i = a1i, x2r = a2r, x2i = a2i, x3r = a3r, x3i = a3i;
                    a1r = x1r * w1r - x1i * w1i;
                    a1i = x1r * w1i + x1i * w1r;
                    a2r = x2r * w2r - x2i * w2i;
                    a2i = x2r * w2i + x2i * w2r;
                    a3r = x3r * w3r - x3i * w3i;
                    a3i = x3r * w3i + x3i * w3r;
                }
                const double t0r = a0r + a2r, t0i = a0i + a2i;
                const double t1r = a0r - a2r, t1i = a0i - a2i;
                const double t2r = a1r + a3r, t2i = a1i + a3i;
                const double t3r = a1r - a3r, t3i = a1i - a3i;
                p0[0] = t0r + t2r;
                p0[1] = t0i + t2i;
                p2[0] = t1r + t3i;
                p2[1] = t1i - t3r;
                p1[0] = t0r - t2r;
                p1[1] = t0i - t2i;
                p3[0] = t1r - t3i;
                p3[1] = t1i + t3r;
            }
        }
    }
    std::vector<double> out(2 * static_cast<size_t>(half + 1));
    for (int32_t k = 0; k <= half; ++k) {
        const int32_t a = k % half;
        const int32_t b = (half - k) % half;
        const double zr = z[2 * a], zi = z[2 * a + 1];
        const double cr = z[2 * b], ci = -z[2 * b + 1];
        const double er = 0.5 * (zr + cr), ei = 0.5 * (zi + ci);
        const double dr = zr - cr, di = zi - ci;
        const double orr = 0.5 * di, oi = -0.5 * dr;
        double wr, wi;
        twiddle(k, size, &wr, &wi);
        out[2 * k] = er + (orr * wr - oi * wi);
        out[2 * k + 1] = ei + (orr * wi + oi * wr);
    }
    return out;
}

} // namespace kurvix_test

#endif // KURVIX_SPECTRUM_FFT_REFERENCE_H
