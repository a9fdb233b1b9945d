// A band value, NarrowToFloat(10 * log10(m)), through a fast path that is
// taken only where it provably gives the same float as the C library.
#ifndef KURVIX_BAND_DECIBELS_H
#define KURVIX_BAND_DECIBELS_H

#include <cmath>
#include <cstdint>
#include <cstring>

#include "band_decibels_table.h"
#include "float_convert.h"

namespace kurvix {

namespace band_decibels {

// An A within this many ulps of a float midpoint is left to the C library:
// about ten times the fast path's error in ulps (see FastBandDecibels).
constexpr uint32_t kGuard = 16384;

// The low 29 bits of a double that lies halfway between two floats.
constexpr uint32_t kMidpoint = 0x10000000;
constexpr uint32_t kLow29 = 0x1fffffff;

inline uint64_t BitsOf(double d) {
    uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

inline double FromBits(uint64_t b) {
    double d;
    std::memcpy(&d, &b, sizeof d);
    return d;
}

} // namespace band_decibels

// Writes NarrowToFloat(10 * std::log10(m)) to *out and returns true where
// that float can be decided without log10; returns false for every other m.
//
// m = 2^k z, z in [0.709, 1.418) by the table's interval, r = z c - 1:
// A = (k * RN(10 log10 2) + logc) + P(r), P the degree-5 series of
// 10 log10(1 + r) by Horner's rule, every operation rounded to nearest
// (the default rounding mode, assumed; no fused multiply-add). Over every
// normal m, |A - y| <= 1.75e-13 * |y| for y = 10 log10(m) exactly
// (tools/band_decibels/check_bound.py recomputes it from the table).
// Safety: with a log10 within 4 ulp, the C library's v = 10 * log10(m) lies
// within 1585 ulp(A) of A. The float of a double changes only at the
// midpoints between floats, the doubles whose low 29 bits are kMidpoint; an
// A whose low bits are more than guard (1585 to 2^27) from that pattern is
// more than guard ulp(A) from every midpoint, so A and v round to the same
// float. A has the sign of y and is 0 only at m = 1, where it is +0 as
// log10 gives: no band value is -0. Non-normal m (0, negatives,
// subnormals, infinities, NaN) are left to the caller.
inline bool FastBandDecibels(double m, uint32_t guard, float *out) {
    using namespace band_decibels;
    const uint64_t ix = BitsOf(m);
    if (ix - 0x0010000000000000u >= 0x7fe0000000000000u) {
        return false;
    }
    // t = ix - kOffset + 2^62 stays positive: its top bits are k + 1024
    const uint64_t t = ix + (0x4000000000000000u - kOffset);
    const int32_t k = static_cast<int32_t>(t >> 52) - 1024;
    const Entry &e = kTable[(t >> kIntervalShift) & kIntervalMask];
    const double z = FromBits(kOffset + (t & 0x000fffffffffffffu));

    const double r = z * e.c - 1.0;
    // most band values lie within 1.5 dB of 0, where k = 0 and hi is logc
    const double hi = k == 0 ? e.logc : static_cast<double>(k) * kTenLog10Two + e.logc;
    const double p = ((((kP5 * r + kP4) * r + kP3) * r + kP2) * r + kP1) * r;
    const double A = hi + p;

    const uint32_t low = static_cast<uint32_t>(BitsOf(A)) & kLow29;
    if (low - (kMidpoint - guard) <= 2 * guard) {
        return false;
    }
    *out = static_cast<float>(A); // |A| < 3300: no overflow
    return true;
}

// The band value of a floored squared magnitude m, the same float as
// NarrowToFloat(10 * std::log10(m)) on every platform: the C library
// decides the few values the fast path cannot.
inline float BandDecibels(double m) {
    float v;
    if (FastBandDecibels(m, band_decibels::kGuard, &v)) {
        return v;
    }
    return NarrowToFloat(10 * std::log10(m));
}

namespace band_decibels {

// The fast path's A and its test for two values side by side: the same
// operations as FastBandDecibels for each, in one block without branches,
// so their dependency chains overlap (and the compiler may pair them in
// vector lanes). False when either is left to the C library.
inline bool FastPairBandDecibels(const double *m, float *out) {
    uint64_t t[2];
    bool decided = true;
    for (int32_t i = 0; i < 2; ++i) {
        const uint64_t ix = BitsOf(m[i]);
        decided &= ix - 0x0010000000000000u < 0x7fe0000000000000u;
        t[i] = ix + (0x4000000000000000u - kOffset);
    }
    if (!decided) {
        return false;
    }
    double A[2];
    for (int32_t i = 0; i < 2; ++i) {
        const int32_t k = static_cast<int32_t>(t[i] >> 52) - 1024;
        const Entry &e = kTable[(t[i] >> kIntervalShift) & kIntervalMask];
        const double z = FromBits(kOffset + (t[i] & 0x000fffffffffffffu));
        const double r = z * e.c - 1.0;
        // at k = 0 this is logc exactly (+0 + logc; no logc is -0), as FastBandDecibels takes it
        const double hi = static_cast<double>(k) * kTenLog10Two + e.logc;
        const double p = ((((kP5 * r + kP4) * r + kP3) * r + kP2) * r + kP1) * r;
        A[i] = hi + p;
    }
    for (int32_t i = 0; i < 2; ++i) {
        const uint32_t low = static_cast<uint32_t>(BitsOf(A[i])) & kLow29;
        decided &= low - (kMidpoint - kGuard) > 2 * kGuard;
    }
    if (!decided) {
        return false;
    }
    out[0] = static_cast<float>(A[0]);
    out[1] = static_cast<float>(A[1]);
    return true;
}

} // namespace band_decibels

namespace band_decibels {

// A pair the fast pair could not decide, one at a time; out of line, so that
// the loop over the points stays small.
[[gnu::noinline]] inline void SlowPairBandDecibels(const double *m, float *out) {
    out[0] = BandDecibels(m[0]);
    out[1] = BandDecibels(m[1]);
}

} // namespace band_decibels

// out[k] = BandDecibels(m[k]) for k in [0, n), two at a time. clang is
// asked for four pairs an iteration: engines that compile wasm in one pass
// overlap the pairs' work only when it is laid out side by side.
inline void BandDecibelsOfArray(const double *m, float *out, int32_t n) {
    int32_t k = 0;
#if defined(__clang__)
#pragma clang loop unroll_count(4)
#endif
    for (; k + 2 <= n; k += 2) {
        if (!band_decibels::FastPairBandDecibels(m + k, out + k)) {
            band_decibels::SlowPairBandDecibels(m + k, out + k);
        }
    }
    for (; k < n; ++k) {
        out[k] = BandDecibels(m[k]);
    }
}

} // namespace kurvix

#endif // KURVIX_BAND_DECIBELS_H
