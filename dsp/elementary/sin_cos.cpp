// Sine and cosine: x = j pi/32 + r, |r| <= pi/64 (about 0.0491), and
//   sin x = S_j cos r + C_j sin r,   cos x = C_j cos r - S_j sin r
// with S_j, C_j = sin, cos(j pi/32) from a table of double-doubles.
//
// Reduction: j = RN(x * 32/pi) through the 1.5 * 2^52 shift (|j| < 2^17
// below kReducedLimit), then r = x - j (P1 + P2 + P3 + P4), P1 and P2 of 33
// bits so that j P1 and j P2 are exact, x - j P1 exact (Sterbenz), and
// P3, P4 by exact products: r = rh + rl with an absolute error below
// 2^17 * 2^-180 from the parts left out, far below 2^-100 |r| for every
// double argument near a multiple of pi/32 (the nearest lie more than
// 2^-62 away below 1e5).
//
// Fast path, relative error below kSinCosFastError = 2^-61: the series of
// cos r - 1 to r^10 and of sin r - r to r^11 (truncation below 2^-70 of the
// result), their leading products A_hi (-rh^2/2) and B_hi rh exact, every
// other term in double. The largest rounding is that of sin r - r (at most
// r^2/6 < 2^-11.3 of the result, rounded within 5 * 2^-53 of itself:
// 2^-61.9); the others add below 2^-64.
// Accurate path: both series to r^16 and r^17 (truncation below 2^-110)
// in double-double arithmetic, error below 2^-98.
#include "elementary.h"
#include "elementary_kernels.h"
#include "elementary_tables.h"

namespace kurvix {

namespace elementary {

namespace {

constexpr double kShift = 6755399441055744.0; // 1.5 * 2^52: x + kShift rounds x to an integer

struct Reduced {
    DoubleDouble r;
    int32_t j; // the table index, j mod 64
};

Reduced Reduce(double x) {
    const double shifted = x * kThirtyTwoOverPi + kShift;
    const double jd = shifted - kShift;
    const int32_t j = static_cast<int32_t>(BitsOf(shifted) & 63u);
    const double t1 = x - jd * kPi32A;
    const DoubleDouble t2 = TwoSum(t1, -(jd * kPi32B));
    const DoubleDouble p3 = TwoProd(jd, kPi32C);
    const DoubleDouble t3 = TwoSum(t2.hi, -p3.hi);
    const double lo = ((t3.lo + t2.lo) - p3.lo) - jd * kPi32D;
    return {FastTwoSum(t3.hi, lo), j};
}

// A cos r + B sin r, fast path.
DoubleDouble CombineFast(DoubleDouble A, DoubleDouble B, double rh, double rl, double cm1h, double cm1l, double sm) {
    const DoubleDouble p1 = TwoProd(B.hi, rh);   // B r, up to 0.05 of the result, exact
    const DoubleDouble p2 = TwoProd(A.hi, cm1h); // A (-r^2/2), up to 1.2e-3, exact
    const DoubleDouble s1 = TwoSum(A.hi, p1.hi);
    const DoubleDouble s2 = TwoSum(s1.hi, p2.hi);
    // every term below 2^-12 of the result but s1.lo, s2.lo (exact); the sum's
    // roundings stay below 8 * 2^-53 * 2^-12
    const double lo = (((s1.lo + s2.lo) + (A.lo + p1.lo)) + (p2.lo + B.lo * rh)) +
                      ((B.hi * (rl + sm) + A.hi * cm1l) + A.lo * cm1h);
    return FastTwoSum(s2.hi, lo);
}

void SinCosFast(const Reduced &red, DoubleDouble *s, DoubleDouble *c) {
    const double rh = red.r.hi;
    const double rl = red.r.lo;
    const DoubleDouble q = TwoProd(rh, rh);
    const double qh = q.hi;
    // cos r - 1 = -r^2/2 + r^4/24 - ... - r^10/10!, minus rl sin rh
    const double pc = (((-kInvFactorial[10].hi * qh + kInvFactorial[8].hi) * qh - kInvFactorial[6].hi) * qh +
                       kInvFactorial[4].hi);
    const double cm1h = -0.5 * qh;
    const double cm1l = (-0.5 * q.lo - rh * rl) + (qh * qh) * pc;
    // sin r - r = -r^3/6 + ... + r^11/11!, plus rl (cos rh - 1)
    const double ps = ((((kInvFactorial[11].hi * -qh + kInvFactorial[9].hi) * qh - kInvFactorial[7].hi) * qh +
                        kInvFactorial[5].hi) *
                           qh -
                       kInvFactorial[3].hi);
    const double sm = (rh * qh) * ps - (0.5 * qh) * rl;
    const DoubleDouble S = kSinPi32[red.j];
    const DoubleDouble C = kSinPi32[(red.j + 16) & 63];
    const DoubleDouble mS = {-S.hi, -S.lo};
    *s = CombineFast(S, C, rh, rl, cm1h, cm1l, sm);
    *c = CombineFast(C, mS, rh, rl, cm1h, cm1l, sm);
}

void SinCosAccurate(const Reduced &red, DoubleDouble *s, DoubleDouble *c) {
    const DoubleDouble r = red.r;
    const DoubleDouble r2 = Mul(r, r);
    // cos r = sum u^k/(2k)!, sin r = r sum u^k/(2k+1)!, u = -r^2, k <= 8
    const DoubleDouble u = {-r2.hi, -r2.lo};
    DoubleDouble pc = kInvFactorial[16];
    DoubleDouble ps = kInvFactorial[17];
    for (int k = 7; k >= 0; --k) {
        pc = Add(Mul(pc, u), kInvFactorial[2 * k]);
        ps = Add(Mul(ps, u), kInvFactorial[2 * k + 1]);
    }
    const DoubleDouble cosr = pc;
    const DoubleDouble sinr = Mul(ps, r);
    const DoubleDouble S = kSinPi32[red.j];
    const DoubleDouble C = kSinPi32[(red.j + 16) & 63];
    *s = Add(Mul(S, cosr), Mul(C, sinr));
    *c = Add(Mul(C, cosr), Mul({-S.hi, -S.lo}, sinr));
}

} // namespace

double RemainderOfTwoPi(double x) {
    constexpr uint64_t kMantissa = 0x000fffffffffffffu;
    constexpr uint64_t kHidden = 0x0010000000000000u;
    const uint64_t ix = BitsOf(x);
    const uint64_t sign = ix & 0x8000000000000000u;
    const int32_t ex = static_cast<int32_t>((ix >> 52) & 0x7ff); // x is normal here (|x| >= 1e5)
    const uint64_t iy = BitsOf(6.283185307179586);                // RN(2 pi) = my 2^(ey - 1075)
    const int32_t ey = static_cast<int32_t>(iy >> 52);
    const uint64_t my = (iy & kMantissa) | kHidden;
    // x = mx 2^(ex - 1075), mx and my in [2^52, 2^53): mx mod my takes one
    // subtraction, and so does each doubling of the remainder for each step
    // of the scale (no 64-bit division, which 32-bit ARM would take from a
    // runtime helper)
    const uint64_t mx = (ix & kMantissa) | kHidden;
    uint64_t r = mx >= my ? mx - my : mx;
    for (int32_t k = ex - ey; k > 0; --k) {
        r <<= 1;
        r = r >= my ? r - my : r;
    }
    // r 2^(ey - 1075), r < 2^53: exact
    return FromBits(sign | BitsOf(static_cast<double>(r) * FromBits(static_cast<uint64_t>(ey - 52) << 52)));
}

void SinCosKernel(double x, bool accurate, DoubleDouble *s, DoubleDouble *c) {
    const Reduced red = Reduce(x);
    if (accurate) {
        SinCosAccurate(red, s, c);
    } else {
        SinCosFast(red, s, c);
    }
}

} // namespace elementary

namespace {

using namespace elementary;

constexpr double kTiny = 0x1p-27; // below it sin x rounds to x and cos x to 1

double Nearest(DoubleDouble v) { return v.hi + v.lo; }

} // namespace

void SinCos(double x, double *s, double *c) {
    const double ax = x < 0 ? -x : x;
    if (!(ax < kReducedLimit)) {
        if (!(x - x == 0)) { // infinity or NaN
            *s = x - x;
            *c = x - x;
            return;
        }
        x = RemainderOfTwoPi(x); // no accuracy promise from here on
    } else if (ax < kTiny) {
        *s = x;
        *c = 1.0;
        return;
    }
    DoubleDouble sv;
    DoubleDouble cv;
    SinCosKernel(x, false, &sv, &cv);
    const bool sinDone = Decided(sv, kSinCosFastError, s);
    const bool cosDone = Decided(cv, kSinCosFastError, c);
    if (sinDone && cosDone) {
        return;
    }
    SinCosKernel(x, true, &sv, &cv);
    if (!sinDone && !Decided(sv, kAccurateError, s)) {
        *s = Nearest(sv);
    }
    if (!cosDone && !Decided(cv, kAccurateError, c)) {
        *c = Nearest(cv);
    }
}

double Sin(double x) {
    double s;
    double c;
    SinCos(x, &s, &c);
    return s;
}

double Cos(double x) {
    double s;
    double c;
    SinCos(x, &s, &c);
    return c;
}

} // namespace kurvix
