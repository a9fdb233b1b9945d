// Natural and decimal logarithms. x = 2^e z, z in [0x1.6ap-1, 0x1.6ap+0),
// and with c from the table of z's interval (26 bits, the reciprocal of the
// interval's centre, 1 on the two intervals beside 1):
//   log x = e log 2 - log c + log1p(r),  r = z c - 1, |r| < 2^-7.
// r is exact as rh + rl: z = zh + zl with zh of 26 bits, zh c is exact and
// within [0.5, 2] of 1 (so zh c - 1 is exact too), zl c is exact, and one
// TwoSum adds them.
//
// Fast path, relative error below kLogFastError = 2^-63: log1p(r) =
// rh - rh^2/2 (its square exact) + [rl - rh rl + series from r^3 to r^11]
// (truncation below 2^-77 |r|; the bracket is below 2^-13 |r| and rounded
// within 2^-51 of itself), then the sum with e log 2 and -log c, both
// double-doubles within 2^-105 of their values. log x is at least 2^-8
// wherever e or c is not trivial, so no cancellation goes unbounded; where
// both are, log x = log1p(r) alone.
// Accurate path: log1p(r) by its series to r^16 in double-double (truncation
// below 2^-110 |r|), error below 2^-98.
//
// Log10 multiplies by 1/ln 10 as a double-double (2^-102 more).
#include <limits>

#include "elementary.h"
#include "elementary_kernels.h"
#include "elementary_tables.h"

namespace kurvix {

namespace elementary {

namespace {

// log1p(r), fast.
DoubleDouble Log1pFast(double rh, double rl) {
    const DoubleDouble q = TwoProd(rh, rh);
    // p = -1/3 + r/4 - r^2/5 + ... - r^8/11, by Horner's rule
    double p = -kInverse[11].hi;
    for (int n = 10; n >= 3; --n) {
        p = p * rh + (n % 2 == 0 ? kInverse[n].hi : -kInverse[n].hi);
    }
    // the series from r^3 is -(rh q) p
    const DoubleDouble h = TwoSum(rh, -0.5 * q.hi);
    const double lo = (rl - rh * rl) - ((rh * q.hi) * p + 0.5 * q.lo);
    return FastTwoSum(h.hi, h.lo + lo);
}

[[gnu::noinline]] DoubleDouble Log1pAccurate(DoubleDouble r) {
    // log1p(r) = r sum_{n>=1} (-r)^(n-1)/n
    return Mul(Horner(kInverse, 1, 1, 16, {-r.hi, -r.lo}), r);
}

} // namespace

DoubleDouble LogKernel(double x, bool accurate) {
    uint64_t ix = BitsOf(x);
    int32_t e = 0;
    if (ix < 0x0010000000000000u) { // subnormal: scaled into the normal range
        ix = BitsOf(x * 0x1p54);
        e = -54;
    }
    // t's top 12 bits are e + 1024 for z = x / 2^e in the offset's range
    const uint64_t t = ix + (0x4000000000000000u - kLogOffset);
    e += static_cast<int32_t>(t >> 52) - 1024;
    const LogEntry &entry = kLog[(t >> 45) & 127u];
    const double z = FromBits(kLogOffset + (t & 0x000fffffffffffffu));
    const double zh = FromBits(BitsOf(z) & ~((uint64_t{1} << 27) - 1));
    const double zl = z - zh;
    const DoubleDouble r = TwoSum(zh * entry.c - 1.0, zl * entry.c);
    const DoubleDouble l = accurate ? Log1pAccurate(r) : Log1pFast(r.hi, r.lo);
    const double ed = static_cast<double>(e);
    // e log 2 - log c, then + log1p(r); the parts' lo terms last. e has at
    // most 11 bits: its products with the 26-bit halves of log 2's hi part
    // are exact, and so is their sum as a pair.
    const DoubleDouble el = FastTwoSum(ed * kLn2HiSplit.hi, ed * kLn2HiSplit.lo);
    const DoubleDouble s1 = TwoSum(el.hi, entry.minusLogC.hi);
    const DoubleDouble s2 = TwoSum(s1.hi, l.hi);
    const double lo = ((s1.lo + s2.lo) + (el.lo + ed * kLn2.lo)) + (entry.minusLogC.lo + l.lo);
    return FastTwoSum(s2.hi, lo);
}

} // namespace elementary

namespace {

using namespace elementary;

constexpr double kLog10FastError = 0x1.01p-63;  // the kernel's, and the product's 2^-102
constexpr double kLog10AccurateError = 0x1p-97; // likewise

// -inf at 0, NaN below 0 and at NaN, +inf at +inf; false for every
// positive finite x.
bool Special(double x, double *out) {
    if (x > 0 && x <= std::numeric_limits<double>::max()) {
        return false;
    }
    *out = x == 0 ? -std::numeric_limits<double>::infinity() : (x > 0 ? x : std::numeric_limits<double>::quiet_NaN());
    return true;
}

} // namespace

double Log(double x) {
    double v;
    if (Special(x, &v)) {
        return v;
    }
    if (Decided(LogKernel(x, false), kLogFastError, &v)) {
        return v;
    }
    const DoubleDouble a = LogKernel(x, true);
    if (Decided(a, kAccurateError, &v)) {
        return v;
    }
    return a.hi + a.lo;
}

double Log10(double x) {
    double v;
    if (Special(x, &v)) {
        return v;
    }
    if (Decided(Mul(LogKernel(x, false), kInvLn10), kLog10FastError, &v)) {
        return v;
    }
    const DoubleDouble a = Mul(LogKernel(x, true), kInvLn10);
    if (Decided(a, kLog10AccurateError, &v)) {
        return v;
    }
    return a.hi + a.lo;
}

} // namespace kurvix
