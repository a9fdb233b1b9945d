// Sine and cosine: x = j pi/128 + r, |r| <= pi/256 (about 0.01228), and
//   sin x = S_j cos r + C_j sin r,   cos x = C_j cos r - S_j sin r
// with S_j, C_j = sin, cos(j pi/128) from a table of double-doubles.
//
// Reduction: j = RN(x * 128/pi) through the 1.5 * 2^52 shift (|j| < 2^22
// below kReducedLimit), then r = x - j (P1 + P2 + P3 + P4), P1 and P2 of 31
// bits so that j P1 and j P2 are exact, x - j P1 exact (Sterbenz), and j P3
// exact from P3's halves: r = rh + rl with an absolute error below 2^-150
// from the parts left out and the last roundings, far below 2^-100 |r| for
// every double argument near a multiple of pi/128 (the nearest lie more than
// 2^-62 away below 1e5).
//
// Fast path, relative error below kSinCosFastError = 2^-62: the series of
// cos r - 1 to r^8 and of sin r - r to r^9 (truncation below 2^-80 of the
// result), the leading product B_hi rh exact, every other term in double.
// The result is at least half of |A| + |B r| (at j = 1, the worst, sin x
// >= sin(pi/256) against S_1 = sin(pi/128)), so the roundings of A (cos r -
// 1) (below 7.6e-5 of A, four roundings: 2^-63.7 of the result) and of
// B (sin r - r) (below r^2/6 < 2^-15.3 of B r, five roundings: 2^-65) are
// the largest; the sum's own roundings and the rest add below 2^-64.
// Accurate path: both series to r^12 and r^13 (truncation below 2^-120) in
// double-double arithmetic, error below 2^-98.
#include "elementary.h"
#include "elementary_kernels.h"
#include "elementary_tables.h"

namespace kurvix {

namespace elementary {

namespace {

constexpr double kShift = 6755399441055744.0; // 1.5 * 2^52: x + kShift rounds x to an integer
constexpr int32_t kQuarter = 64;              // table entries per quarter turn
constexpr int32_t kTurnMask = 255;

struct Reduced {
    DoubleDouble r;
    int32_t j; // the table index, j mod 256
};

Reduced Reduce(double x) {
    const double shifted = x * kOneTwentyEightOverPi + kShift;
    const double jd = shifted - kShift;
    const int32_t j = static_cast<int32_t>(BitsOf(shifted) & static_cast<uint64_t>(kTurnMask));
    const double t1 = x - jd * kPi128A;
    const DoubleDouble t2 = TwoSum(t1, -(jd * kPi128B));
    // j P3 exactly: j times each 26-bit half of P3 is exact (j has 22 bits),
    // and so is their sum as a pair
    const DoubleDouble p3 = FastTwoSum(jd * kPi128CSplit.hi, jd * kPi128CSplit.lo);
    const DoubleDouble t3 = TwoSum(t2.hi, -p3.hi);
    const double lo = ((t3.lo + t2.lo) - p3.lo) - jd * kPi128D;
    return {FastTwoSum(t3.hi, lo), j};
}

// The fast path's parts of r.
struct FastParts {
    double rh, rl;
    DoubleDouble rs; // the split of rh
    double cm1;      // cos r - 1
    double sm;       // sin r - r
};

// A cos r + B sin r, fast path; Bs the split of B.hi.
inline DoubleDouble CombineFast(DoubleDouble A, DoubleDouble B, DoubleDouble Bs, const FastParts &f) {
    const DoubleDouble p = TwoProdOfSplits(B.hi, Bs, f.rh, f.rs); // B rh, up to 0.0123 of |B|, exact
    const DoubleDouble s = TwoSum(A.hi, p.hi);
    const double lo = ((s.lo + p.lo) + (A.lo + B.lo * f.rh)) + ((B.hi * (f.rl + f.sm) + A.hi * f.cm1) + A.lo * f.cm1);
    return FastTwoSum(s.hi, lo);
}

void SinCosFast(const Reduced &red, DoubleDouble *s, DoubleDouble *c) {
    const double rh = red.r.hi;
    const double rl = red.r.lo;
    const double q = rh * rh;
    // cos r - 1 = -r^2/2 + r^4/24 - r^6/720 + r^8/8!, minus rl sin rh
    const double pc = (kInvFactorial[8].hi * q - kInvFactorial[6].hi) * q + kInvFactorial[4].hi;
    const double cm1 = (-0.5 * q + (q * q) * pc) - rh * rl;
    // sin r - r = -r^3/6 + ... + r^9/9!, plus rl (cos rh - 1)
    const double ps =
        ((kInvFactorial[9].hi * q - kInvFactorial[7].hi) * q + kInvFactorial[5].hi) * q - kInvFactorial[3].hi;
    const double sm = (rh * q) * ps - (0.5 * q) * rl;
    const FastParts f = {rh, rl, Split(rh), cm1, sm};
    const int32_t js = red.j;
    const int32_t jc = (red.j + kQuarter) & kTurnMask;
    const DoubleDouble S = kSinPi128[js];
    const DoubleDouble C = kSinPi128[jc];
    const DoubleDouble Ss = kSinPi128Split[js];
    const DoubleDouble Cs = kSinPi128Split[jc];
    *s = CombineFast(S, C, Cs, f);
    *c = CombineFast(C, {-S.hi, -S.lo}, {-Ss.hi, -Ss.lo}, f);
}

// Out of line: rarely taken, and large on a soft-float target.
[[gnu::noinline]] void SinCosAccurate(const Reduced &red, DoubleDouble *s, DoubleDouble *c) {
    const DoubleDouble r = red.r;
    const DoubleDouble r2 = Mul(r, r);
    // cos r = sum u^k/(2k)!, sin r = r sum u^k/(2k+1)!, u = -r^2, k <= 6
    const DoubleDouble u = {-r2.hi, -r2.lo};
    const DoubleDouble cosr = Horner(kInvFactorial, 0, 2, 7, u);
    const DoubleDouble sinr = Mul(Horner(kInvFactorial, 1, 2, 7, u), r);
    const DoubleDouble S = kSinPi128[red.j];
    const DoubleDouble C = kSinPi128[(red.j + kQuarter) & kTurnMask];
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
    const uint64_t iy = BitsOf(6.283185307179586);               // RN(2 pi) = my 2^(ey - 1075)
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
