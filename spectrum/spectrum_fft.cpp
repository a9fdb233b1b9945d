// The analyser's FFT: a real transform of N points as a complex one of N / 2
// (the even samples as real parts, the odd ones as imaginary parts), radix 4
// in place after a bit-reversed load, then split into the real input's
// spectrum. Every butterfly runs in a fixed order with each product and sum
// rounded on its own, and the twiddles come from SpectrumUnitCircle. The
// real and imaginary parts lie in arrays of their own, as do the twiddles of
// each stage, so that a compiler may run a stage's butterflies side by side
// in vector lanes (each lane rounds as the scalar operation would).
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
    // Each radix-4 stage of length L after the first, q = L/4: the real
    // parts of W_L^k for k = 0..q-1, then their imaginary parts, for W_L^k,
    // W_L^2k and W_L^3k in turn, W = cos - j sin and W_L^k = W_size^(k size / L).
    double *t = stageTwiddles;
    for (int32_t length = FirstStage(half) * 4; length <= half; length *= 4) {
        const int32_t q = length / 4;
        const int32_t step = size >> Log2(length);
        for (int32_t r = 1; r <= 3; ++r) {
            for (int32_t k = 0; k < q; ++k) {
                double c, s;
                SpectrumUnitCircle(r * k * step, size, &c, &s);
                t[k] = c;
                t[q + k] = -s;
            }
            t += 2 * q;
        }
    }
    for (int32_t k = 0; k <= half; ++k) {
        double c, s;
        SpectrumUnitCircle(k, size, &c, &s);
        splitTwiddles[2 * k] = c;
        splitTwiddles[2 * k + 1] = -s;
    }
}

namespace {

// One block of a radix-4 stage of length 4q: the four quarters hold the
// transforms of residues 0, 2, 1, 3 of the bit-reversed order. With
// a_r = W^rk x_r: X[k] = t0 + t2, X[k + q] = t1 - j t3, X[k + 2q] = t0 - t2,
// X[k + 3q] = t1 + j t3 for t0 = a0 + a2, t1 = a0 - a2, t2 = a1 + a3,
// t3 = a1 - a3, in the quarters' natural order. The quarters never overlap:
// restrict lets a compiler run the butterflies side by side.
void Radix4Block(double *__restrict r0, double *__restrict i0, double *__restrict r2, double *__restrict i2,
                 double *__restrict r1, double *__restrict i1, double *__restrict r3, double *__restrict i3,
                 int32_t q, const double *__restrict w) {
    const double *w1r = w, *w1i = w + q, *w2r = w + 2 * q, *w2i = w + 3 * q, *w3r = w + 4 * q, *w3i = w + 5 * q;
    for (int32_t k = 0; k < q; ++k) {
        const double a0r = r0[k], a0i = i0[k];
        const double a1r = r1[k] * w1r[k] - i1[k] * w1i[k], a1i = r1[k] * w1i[k] + i1[k] * w1r[k];
        const double a2r = r2[k] * w2r[k] - i2[k] * w2i[k], a2i = r2[k] * w2i[k] + i2[k] * w2r[k];
        const double a3r = r3[k] * w3r[k] - i3[k] * w3i[k], a3i = r3[k] * w3i[k] + i3[k] * w3r[k];
        const double t0r = a0r + a2r, t0i = a0i + a2i;
        const double t1r = a0r - a2r, t1i = a0i - a2i;
        const double t2r = a1r + a3r, t2i = a1i + a3i;
        const double t3r = a1r - a3r, t3i = a1i - a3i;
        r0[k] = t0r + t2r;
        i0[k] = t0i + t2i;
        r2[k] = t1r + t3i;
        i2[k] = t1i - t3r;
        r1[k] = t0r - t2r;
        i1[k] = t0i - t2i;
        r3[k] = t1r - t3i;
        i3[k] = t1i + t3r;
    }
}

} // namespace

void SpectrumFftReal(const SpectrumFft *fft, const float *samples, const double *window, double *work, double *out) {
    const int32_t half = fft->half;
    double *re = work;
    double *im = work + half;
    // The bit reversal is its own inverse: gather the windowed pairs in its
    // order and write in sequence (scattered writes miss the cache more).
    for (int32_t n = 0; n < half; ++n) {
        const int32_t r = 2 * fft->bitReverse[n];
        re[n] = window[r] * static_cast<double>(samples[r]);
        im[n] = window[r + 1] * static_cast<double>(samples[r + 1]);
    }
    int32_t length = FirstStage(half);
    if (length == 2) {
        for (int32_t b = 0; b < half; b += 2) {
            const double ar = re[b], ai = im[b], br = re[b + 1], bi = im[b + 1];
            re[b] = ar + br;
            im[b] = ai + bi;
            re[b + 1] = ar - br;
            im[b + 1] = ai - bi;
        }
    } else {
        // Four-point transforms, no twiddle: residues 0, 2, 1, 3 in turn.
        for (int32_t b = 0; b < half; b += 4) {
            const double a0r = re[b], a0i = im[b];
            const double a2r = re[b + 1], a2i = im[b + 1];
            const double a1r = re[b + 2], a1i = im[b + 2];
            const double a3r = re[b + 3], a3i = im[b + 3];
            const double t0r = a0r + a2r, t0i = a0i + a2i;
            const double t1r = a0r - a2r, t1i = a0i - a2i;
            const double t2r = a1r + a3r, t2i = a1i + a3i;
            const double t3r = a1r - a3r, t3i = a1i - a3i;
            re[b] = t0r + t2r;
            im[b] = t0i + t2i;
            re[b + 1] = t1r + t3i;
            im[b + 1] = t1i - t3r;
            re[b + 2] = t0r - t2r;
            im[b + 2] = t0i - t2i;
            re[b + 3] = t1r - t3i;
            im[b + 3] = t1i + t3r;
        }
    }
    const double *tw = fft->stageTwiddles;
    for (length *= 4; length <= half; length *= 4) {
        const int32_t q = length / 4;
        for (int32_t base = 0; base < half; base += length) {
            double *r = re + base;
            double *i = im + base;
            Radix4Block(r, i, r + q, i + q, r + 2 * q, i + 2 * q, r + 3 * q, i + 3 * q, q, tw);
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
        const double zr = re[a], zi = im[a];
        const double cr = re[b], ci = -im[b];
        const double er = 0.5 * (zr + cr), ei = 0.5 * (zi + ci);
        // (Z - conj Z') / 2j = (di, -dr) / 2 for d = Z - conj Z'.
        const double dr = zr - cr, di = zi - ci;
        const double orr = 0.5 * di, oi = -0.5 * dr;
        const double wr = ws[2 * k], wi = ws[2 * k + 1];
        out[2 * k] = er + (orr * wr - oi * wi);
        out[2 * k + 1] = ei + (orr * wi + oi * wr);
    }
}
