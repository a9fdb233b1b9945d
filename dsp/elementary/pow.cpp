// Power: x^y = exp(y log x), log x from the logarithm's kernel, y log x as a
// double-double, and exp of it: a = k ln2/64 + r, |r| <= ln2/128 + |a.lo|
// (below 0.0055), k = 64 n + i, exp a = 2^n 2^(i/64) exp(r) with 2^(i/64)
// from a table of double-doubles. The reduction is exact as in the sine's:
// ln2/64 in three parts, the first two of 35 bits, |k| < 2^17.
//
// Fast path of exp(r): 1 + rh + [rl (1 + rh) + rh^2 (1/2 + ... + rh^5/7!)]
// (truncation below 2^-75, the bracket below 2^-16 and rounded within 2^-51
// of itself), times the table entry with its leading product exact:
// relative error below kExpFastError = 2^-63. Accurate path: the series to
// r^11 in double-double (truncation below 2^-107), error below 2^-98.
// An absolute error d of y log x is a relative one of d in the result, so
// the power's bound is |y log x| times the logarithm's bound plus the
// exponential's.
#include <cmath>
#include <limits>

#include "elementary.h"
#include "elementary_kernels.h"
#include "elementary_tables.h"

namespace kurvix {

namespace elementary {

namespace {

constexpr double kShift = 6755399441055744.0; // 1.5 * 2^52

DoubleDouble ExpSeriesFast(double rh, double rl) {
    const double p =
        ((((kInvFactorial[7].hi * rh + kInvFactorial[6].hi) * rh + kInvFactorial[5].hi) * rh + kInvFactorial[4].hi) *
             rh +
         kInvFactorial[3].hi) *
            rh +
        0.5;
    return {rh, rl * (1 + rh) + (rh * rh) * p}; // exp(r) - 1 as rh + that
}

} // namespace

DoubleDouble ExpKernel(DoubleDouble a, bool accurate, int *scale) {
    const double shifted = a.hi * kSixtyFourOverLn2 + kShift;
    const double kd = shifted - kShift;
    const int32_t k = static_cast<int32_t>(static_cast<uint32_t>(BitsOf(shifted)));
    const int32_t i = k & 63;
    *scale = (k - i) / 64;
    const double t1 = a.hi - kd * kLn2Over64A;
    const DoubleDouble t2 = TwoSum(t1, -(kd * kLn2Over64B));
    // k C exactly: k times each 26-bit half of C is exact (k has 17 bits),
    // and so is their sum as a pair
    const DoubleDouble p3 = FastTwoSum(kd * kLn2Over64CSplit.hi, kd * kLn2Over64CSplit.lo);
    const DoubleDouble t3 = TwoSum(t2.hi, -p3.hi);
    const DoubleDouble r = FastTwoSum(t3.hi, ((t3.lo + t2.lo) - p3.lo) + a.lo);
    const DoubleDouble T = kExp2Sixtyfourths[i];
    if (accurate) {
        return Mul(T, Horner(kInvFactorial, 0, 1, 12, r)); // exp(r) = sum r^n/n!, n <= 11
    }
    const DoubleDouble e = ExpSeriesFast(r.hi, r.lo);
    const DoubleDouble p = TwoProdOfSplits(T.hi, kExp2SixtyfourthsSplit[i], e.hi, Split(e.hi));
    const DoubleDouble s = TwoSum(T.hi, p.hi);
    const double lo = ((s.lo + p.lo) + T.lo) + (T.hi * e.lo + T.lo * e.hi);
    return FastTwoSum(s.hi, lo);
}

} // namespace elementary

namespace {

using namespace elementary;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kOverflow = 709.8;   // exp beyond it is above the largest double
constexpr double kUnderflow = -745.2; // exp below it rounds to 0

double TwoTo(int n) { return FromBits(static_cast<uint64_t>(n + 1023) << 52); } // -1022 <= n <= 1023

// m 2^n, rounded once.
double Scale(double m, int n) {
    if (n > 1023) {
        return (m * TwoTo(1023)) * TwoTo(n - 1023);
    }
    if (n < -1022) {
        return (m * TwoTo(n + 1000)) * TwoTo(-1000);
    }
    return m * TwoTo(n);
}

bool IsInteger(double y) { return std::floor(y) == y; }
bool IsOddInteger(double y) { return IsInteger(y) && y > -0x1p53 && y < 0x1p53 && std::floor(y * 0.5) * 2 != y; }

bool Positive(double x) { return x > 0 && x <= std::numeric_limits<double>::max(); }

// x^y for x > 0 finite, y finite and not 0, x not 1, L the fast kernel's
// log x.
double PowPositive(double x, DoubleDouble L, double y) {
    const double v = y * L.hi;
    if (v > kOverflow) {
        return kInf;
    }
    if (v < kUnderflow) {
        return 0.0;
    }
    const DoubleDouble yp = TwoProd(y, L.hi);
    const DoubleDouble yl = FastTwoSum(yp.hi, yp.lo + y * L.lo);
    const double size = v < 0 ? -v : v;
    int n;
    double m;
    const DoubleDouble e = ExpKernel(yl, false, &n);
    const double fastBound = (size * kLogFastError) * (1 + 0x1p-40) + kExpFastError * (1 + 0x1p-30);
    if (n < -1021 || n > 1023 || !Decided(e, fastBound, &m)) {
        const DoubleDouble La = LogKernel(x, true);
        const DoubleDouble p = TwoProd(y, La.hi);
        const DoubleDouble ya = FastTwoSum(p.hi, p.lo + y * La.lo);
        const DoubleDouble ea = ExpKernel(ya, true, &n);
        const double bound = (size * kAccurateError) * (1 + 0x1p-40) + kAccurateError * 1.5;
        if (!Decided(ea, bound, &m)) {
            m = ea.hi + ea.lo;
        }
    }
    return Scale(m, n);
}

} // namespace

double Pow(double x, double y) {
    // the designs' and axes' case first: x positive and finite, y finite
    if (Positive(x) && y - y == 0 && y != 0 && x != 1) {
        return PowPositive(x, LogKernel(x, false), y);
    }
    if (y == 0 || x == 1) {
        return 1.0;
    }
    if (x != x || y != y) {
        return x + y;
    }
    const double ax = x < 0 ? -x : x;
    const bool odd = IsOddInteger(y);
    const double sign = (std::signbit(x) && odd) ? -1.0 : 1.0;
    if (y == kInf || y == -kInf) {
        if (ax == 1) {
            return 1.0;
        }
        return (ax < 1) == (y > 0) ? 0.0 : kInf;
    }
    if (ax == 0) {
        return y < 0 ? sign * kInf : sign * 0.0;
    }
    if (ax == kInf) {
        return y < 0 ? sign * 0.0 : sign * kInf;
    }
    if (x < 0 && !IsInteger(y)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return sign * PowPositive(ax, LogKernel(ax, false), y);
}

PowBase PowBaseOf(double x) { return {x, Positive(x) ? LogKernel(x, false) : DoubleDouble{0.0, 0.0}}; }

double PowOf(const PowBase &base, double y) {
    if (Positive(base.x) && y - y == 0 && y != 0 && base.x != 1) {
        return PowPositive(base.x, base.log, y);
    }
    return Pow(base.x, y);
}

} // namespace kurvix
