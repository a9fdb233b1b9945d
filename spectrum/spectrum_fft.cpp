// The analyser's FFT: a real transform of N points as a complex one of N / 2
// (the even samples as real parts, the odd ones as imaginary parts), radix 4
// in place after a bit-reversed load, then split into the real input's
// spectrum. Every butterfly runs in a fixed order with each product and sum
// rounded on its own, and the twiddles come from SpectrumUnitCircle.
#include "spectrum_internal.h"

namespace {

int32_t Log2(int32_t n) {
    int32_t bits = 0;
    while ((int32_t{1} << bits) < n) {
        ++bits;
    }
    return bits;
}

// The first stage's length: 2 (one radix-2 stage) when log2(half) is odd,
// else 4 (the first radix-4 stage, with no twiddle).
int32_t FirstStage(int32_t half) { return Log2(half) % 2 == 1 ? 2 : 4; }

} // namespace

void SpectrumFftInit(SpectrumFft *fft, int32_t size, int32_t *bitReverse, double *stageTwiddles,
                     double *splitTwiddles) {
    const int32_t half = size / 2;
    const int32_t bits = Log2(half);
    fft->size = size;
    fft->half = half;
    fft->bitReverse = bitReverse;
    fft->stageTwiddles = stageTwiddles;
    fft->splitTwiddles = splitTwiddles;
    for (int32_t n = 0; n < half; ++n) {
        int32_t r = 0;
        for (int32_t b = 0; b < bits; ++b) {
            r |= ((n >> b) & 1) << (bits - 1 - b);
        }
        bitReverse[n] = r;
    }
    // Each radix-4 stage of length L after the first: W_L^k, W_L^2k, W_L^3k
    // for k = 0..L/4-1, as (cos, -sin) pairs; W_L^k = W_size^(k size / L).
    double *t = stageTwiddles;
    for (int32_t length = FirstStage(half) * 4; length <= half; length *= 4) {
        const int32_t step = size >> Log2(length);
        for (int32_t k = 0; k < length / 4; ++k) {
            for (int32_t r = 1; r <= 3; ++r) {
                double c, s;
                SpectrumUnitCircle(r * k * step, size, &c, &s);
                t[0] = c;
                t[1] = -s;
                t += 2;
            }
        }
    }
    for (int32_t k = 0; k <= half; ++k) {
        double c, s;
        SpectrumUnitCircle(k, size, &c, &s);
        splitTwiddles[2 * k] = c;
        splitTwiddles[2 * k + 1] = -s;
    }
}

void SpectrumFftReal(const SpectrumFft *fft, const float *samples, const double *window, double *work, double *out) {
    const int32_t half = fft->half;
    double *z = work;
    // The bit reversal is its own inverse: gather the windowed pairs in its
    // order and write z in sequence (scattered writes miss the cache more).
    for (int32_t n = 0; n < half; ++n) {
        const int32_t r = 2 * fft->bitReverse[n];
        z[2 * n] = window[r] * static_cast<double>(samples[r]);
        z[2 * n + 1] = window[r + 1] * static_cast<double>(samples[r + 1]);
    }
    int32_t length = FirstStage(half);
    if (length == 2) {
        for (int32_t b = 0; b < 2 * half; b += 4) {
            const double ar = z[b], ai = z[b + 1], br = z[b + 2], bi = z[b + 3];
            z[b] = ar + br;
            z[b + 1] = ai + bi;
            z[b + 2] = ar - br;
            z[b + 3] = ai - bi;
        }
    } else {
        // Four-point transforms: the blocks hold residues 0, 2, 1, 3 of the
        // bit-reversed order, no twiddle.
        for (int32_t b = 0; b < 2 * half; b += 8) {
            const double a0r = z[b], a0i = z[b + 1];
            const double a2r = z[b + 2], a2i = z[b + 3];
            const double a1r = z[b + 4], a1i = z[b + 5];
            const double a3r = z[b + 6], a3i = z[b + 7];
            const double t0r = a0r + a2r, t0i = a0i + a2i;
            const double t1r = a0r - a2r, t1i = a0i - a2i;
            const double t2r = a1r + a3r, t2i = a1i + a3i;
            const double t3r = a1r - a3r, t3i = a1i - a3i;
            z[b] = t0r + t2r;
            z[b + 1] = t0i + t2i;
            z[b + 2] = t1r + t3i;
            z[b + 3] = t1i - t3r;
            z[b + 4] = t0r - t2r;
            z[b + 5] = t0i - t2i;
            z[b + 6] = t1r - t3i;
            z[b + 7] = t1i + t3r;
        }
    }
    const double *tw = fft->stageTwiddles;
    for (length *= 4; length <= half; length *= 4) {
        const int32_t q = length / 4;
        for (int32_t base = 0; base < half; base += length) {
            double *p0 = z + 2 * base;
            double *p2 = p0 + 2 * q; // residue 2 mod 4
            double *p1 = p2 + 2 * q; // residue 1
            double *p3 = p1 + 2 * q; // residue 3
            const double *w = tw;
            for (int32_t k = 0; k < q; ++k, w += 6) {
                const double a0r = p0[2 * k], a0i = p0[2 * k + 1];
                const double x1r = p1[2 * k], x1i = p1[2 * k + 1];
                const double x2r = p2[2 * k], x2i = p2[2 * k + 1];
                const double x3r = p3[2 * k], x3i = p3[2 * k + 1];
                const double a1r = x1r * w[0] - x1i * w[1], a1i = x1r * w[1] + x1i * w[0];
                const double a2r = x2r * w[2] - x2i * w[3], a2i = x2r * w[3] + x2i * w[2];
                const double a3r = x3r * w[4] - x3i * w[5], a3i = x3r * w[5] + x3i * w[4];
                const double t0r = a0r + a2r, t0i = a0i + a2i;
                const double t1r = a0r - a2r, t1i = a0i - a2i;
                const double t2r = a1r + a3r, t2i = a1i + a3i;
                const double t3r = a1r - a3r, t3i = a1i - a3i;
                // X[k] = t0 + t2, X[k + q] = t1 - j t3, X[k + 2q] = t0 - t2,
                // X[k + 3q] = t1 + j t3, in the blocks' natural order.
                p0[2 * k] = t0r + t2r;
                p0[2 * k + 1] = t0i + t2i;
                p2[2 * k] = t1r + t3i;
                p2[2 * k + 1] = t1i - t3r;
                p1[2 * k] = t0r - t2r;
                p1[2 * k + 1] = t0i - t2i;
                p3[2 * k] = t1r - t3i;
                p3[2 * k + 1] = t1i + t3r;
            }
        }
        tw += 6 * q;
    }
    // The split: with Z the transform of z = even + j odd,
    // E[k] = (Z[k] + conj Z[half - k]) / 2, O[k] = (Z[k] - conj Z[half - k]) / 2j
    // and X[k] = E[k] + W_size^k O[k].
    const double *ws = fft->splitTwiddles;
    for (int32_t k = 0; k <= half; ++k) {
        const int32_t a = k == half ? 0 : k;
        const int32_t b = k == 0 ? 0 : half - k;
        const double zr = z[2 * a], zi = z[2 * a + 1];
        const double cr = z[2 * b], ci = -z[2 * b + 1];
        const double er = 0.5 * (zr + cr), ei = 0.5 * (zi + ci);
        // (Z - conj Z') / 2j = (di, -dr) / 2 for d = Z - conj Z'.
        const double dr = zr - cr, di = zi - ci;
        const double orr = 0.5 * di, oi = -0.5 * dr;
        const double wr = ws[2 * k], wi = ws[2 * k + 1];
        out[2 * k] = er + (orr * wr - oi * wi);
        out[2 * k + 1] = ei + (orr * wi + oi * wr);
    }
}
