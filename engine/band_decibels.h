// A band value, NarrowToFloat(10 * Log10(m)), through a fast path that is
// taken only where it provably gives the same float as the library's own,
// correctly rounded Log10.
#ifndef KURVIX_BAND_DECIBELS_H
#define KURVIX_BAND_DECIBELS_H

#include <cmath>
#include <cstdint>

#include "band_decibels_table.h"
#include "elementary/double_double.h"
#include "elementary/elementary.h"
#include "float_convert.h"

namespace kurvix {

namespace band_decibels {

// An A within this many ulps of a float midpoint is left to Log10:
// about ten times the fast path's error in ulps (see FastBandDecibels).
constexpr uint32_t kGuard = 16384;

// The low 29 bits of a double that lies halfway between two floats.
constexpr uint32_t kMidpoint = 0x10000000;
constexpr uint32_t kLow29 = 0x1fffffff;

using elementary::BitsOf;
using elementary::FromBits;

// FastBandDecibels for N values side by side: the same operations for each,
// in one block without branches between them, so that their dependency
// chains overlap. False, and nothing written, when any is left to the C
// library.
template <int32_t N> inline bool FastBandDecibelsOf(const double *m, uint32_t guard, float *out) {
    uint64_t t[N];
    bool decided = true;
    for (int32_t i = 0; i < N; ++i) {
        const uint64_t ix = BitsOf(m[i]);
        decided &= ix - 0x0010000000000000u < 0x7fe0000000000000u; // a positive normal double
        // t = ix - kOffset + 2^62 stays positive: its top bits are k + 1024
        t[i] = ix + (0x4000000000000000u - kOffset);
    }
    if (!decided) {
        return false;
    }
    double A[N];
    for (int32_t i = 0; i < N; ++i) {
        const int32_t k = static_cast<int32_t>(t[i] >> 52) - 1024;
        const Entry &e = kTable[(t[i] >> kIntervalShift) & kIntervalMask];
        const double z = FromBits(kOffset + (t[i] & 0x000fffffffffffffu));
        const double r = z * e.c - 1.0;
        // at k = 0, where most band values lie (within 1.5 dB of 0), this is
        // logc exactly: +0 + logc, and no logc is -0
        const double hi = static_cast<double>(k) * kTenLog10Two + e.logc;
        const double p = ((((kP5 * r + kP4) * r + kP3) * r + kP2) * r + kP1) * r;
        A[i] = hi + p;
    }
    for (int32_t i = 0; i < N; ++i) {
        const uint32_t low = static_cast<uint32_t>(BitsOf(A[i])) & kLow29;
        decided &= low - (kMidpoint - guard) > 2 * guard; // not within guard ulps of a float midpoint
    }
    if (!decided) {
        return false;
    }
    for (int32_t i = 0; i < N; ++i) {
        out[i] = static_cast<float>(A[i]); // |A| < 3300: no overflow
    }
    return true;
}

} // namespace band_decibels

// Writes NarrowToFloat(10 * Log10(m)) to *out and returns true where
// that float can be decided without log10; returns false for every other m.
//
// m = 2^k z, z in [0.709, 1.418) by the table's interval, r = z c - 1:
// A = (k * RN(10 log10 2) + logc) + P(r), P the degree-5 series of
// 10 log10(1 + r) by Horner's rule, every operation rounded to nearest
// (the default rounding mode, assumed; no fused multiply-add). Over every
// normal m, |A - y| <= 1.75e-13 * |y| for y = 10 log10(m) exactly
// (tools/band_decibels/check_bound.py recomputes it from the table).
// Safety: with a log10 within 4 ulp (Log10 is within half an ulp), v = 10 * Log10(m) lies
// within 1585 ulp(A) of A. The float of a double changes only at the
// midpoints between floats, the doubles whose low 29 bits are kMidpoint; an
// A whose low bits are more than guard (1585 to 2^27) from that pattern is
// more than guard ulp(A) from every midpoint, so A and v round to the same
// float. A has the sign of y and is 0 only at m = 1, where it is +0 as
// log10 gives: no band value is -0. Non-normal m (0, negatives,
// subnormals, infinities, NaN) are left to the caller.
inline bool FastBandDecibels(double m, uint32_t guard, float *out) {
    return band_decibels::FastBandDecibelsOf<1>(&m, guard, out);
}

// The band value of a floored squared magnitude m, the same float as
// NarrowToFloat(10 * Log10(m)), the same float on every platform: the
// library's own Log10 decides the few values the fast path cannot, so a band
// value is a function of its double alone.
inline float BandDecibels(double m) {
    float v;
    if (FastBandDecibels(m, band_decibels::kGuard, &v)) {
        return v;
    }
    return NarrowToFloat(10 * Log10(m));
}

namespace band_decibels {

// A pair the fast pair could not decide, one at a time; out of line, so that
// the loop over the points stays small.
[[gnu::noinline]] inline void SlowPairBandDecibels(const double *m, float *out) {
    out[0] = BandDecibels(m[0]);
    out[1] = BandDecibels(m[1]);
}

} // namespace band_decibels

// out[k] = BandDecibels(m[k]) for k in [0, n), two at a time. For wasm,
// four pairs an iteration: a wasm engine reorders less than a native
// compiler, and overlaps the pairs' work best when it is laid out side by
// side; native code gains nothing from it but size. Out of line: the render
// calls it twice, on each side of the anchor point.
[[gnu::noinline]] inline void BandDecibelsOfArray(const double *m, float *out, int32_t n) {
    int32_t k = 0;
#if defined(__wasm__)
#pragma clang loop unroll_count(4)
#endif
    for (; k + 2 <= n; k += 2) {
        if (!band_decibels::FastBandDecibelsOf<2>(m + k, band_decibels::kGuard, out + k)) {
            band_decibels::SlowPairBandDecibels(m + k, out + k);
        }
    }
    for (; k < n; ++k) {
        out[k] = BandDecibels(m[k]);
    }
}

} // namespace kurvix

#endif // KURVIX_BAND_DECIBELS_H
