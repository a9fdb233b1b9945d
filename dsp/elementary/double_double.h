// Double-double arithmetic: a value as the unevaluated sum hi + lo of two
// doubles with |lo| <= ulp(hi)/2, from plain double operations only (no
// fused multiply-add, which the build forbids), so that every target gives
// the same bits. The error-free transformations are Knuth's TwoSum, Dekker's
// Fast2Sum and Dekker's product with Veltkamp's split.
#ifndef KURVIX_DOUBLE_DOUBLE_H
#define KURVIX_DOUBLE_DOUBLE_H

#include <cstdint>
#include <cstring>

namespace kurvix {
namespace elementary {

struct DoubleDouble {
    double hi;
    double lo;
};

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

// a + b = hi + lo exactly, for any a, b (no overflow).
inline DoubleDouble TwoSum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    const double e = (a - (s - bb)) + (b - bb);
    return {s, e};
}

// a + b = hi + lo exactly where a is 0 or the exponent of a is at least that
// of b (in particular where |a| >= |b|).
inline DoubleDouble FastTwoSum(double a, double b) {
    const double s = a + b;
    const double e = b - (s - a);
    return {s, e};
}

// a = hi + lo, hi of 26 significant bits and lo of 26 (|a| < 2^995).
inline DoubleDouble Split(double a) {
    const double c = 134217729.0 * a; // 2^27 + 1
    const double hi = c - (c - a);
    return {hi, a - hi};
}

// a * b = hi + lo exactly from the splits of a and b (each a = as.hi +
// as.lo, both halves of at most 26 bits), where no part overflows or falls
// below 2^-969. A split made once, or a table's, serves several products.
inline DoubleDouble TwoProdOfSplits(double a, DoubleDouble as, double b, DoubleDouble bs) {
    const double p = a * b;
    const double e = (((as.hi * bs.hi - p) + as.hi * bs.lo) + as.lo * bs.hi) + as.lo * bs.lo;
    return {p, e};
}

// a * b = hi + lo exactly, under the same conditions.
inline DoubleDouble TwoProd(double a, double b) { return TwoProdOfSplits(a, Split(a), b, Split(b)); }

// a + b, relative error below 2^-103. The middle sum is a full TwoSum:
// where a.hi and b.hi cancel, s.hi may be smaller than t.hi.
inline DoubleDouble Add(DoubleDouble a, DoubleDouble b) {
    const DoubleDouble s = TwoSum(a.hi, b.hi);
    const DoubleDouble t = TwoSum(a.lo, b.lo);
    const DoubleDouble u = TwoSum(s.hi, s.lo + t.hi);
    return FastTwoSum(u.hi, u.lo + t.lo);
}

// a * b, relative error below 2^-102.
inline DoubleDouble Mul(DoubleDouble a, DoubleDouble b) {
    const DoubleDouble p = TwoProd(a.hi, b.hi);
    return FastTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

// a * b for a double b, relative error below 2^-103.
inline DoubleDouble MulD(DoubleDouble a, double b) {
    const DoubleDouble p = TwoProd(a.hi, b);
    return FastTwoSum(p.hi, p.lo + a.lo * b);
}

// a / b, relative error below 2^-101. Out of line, as the next one: on a
// soft-float target each takes a few hundred bytes of calls.
DoubleDouble Div(DoubleDouble a, DoubleDouble b);

// sum of c[first + step k] u^k for k < count, by Horner's rule in
// double-double arithmetic (Mul, then Add, at each step).
DoubleDouble Horner(const DoubleDouble *c, int32_t first, int32_t step, int32_t count, DoubleDouble u);

// RN(hi + lo + d) is the same double for every |d| <= err: then it is the
// correctly rounded value of every number within err of hi + lo. Needs
// |lo| <= ulp(hi) and err far above ulp(lo); the caller widens err by the
// rounding of lo +- err (a relative 2^-52 of it).
inline bool RoundsAlike(DoubleDouble v, double err, double *out) {
    const double up = v.hi + (v.lo + err);
    const double down = v.hi + (v.lo - err);
    *out = up;
    return up == down;
}

} // namespace elementary
} // namespace kurvix

#endif // KURVIX_DOUBLE_DOUBLE_H
