// Two-argument arctangent. For finite non-zero y, x: t = min(|x|,|y|) /
// max(|x|,|y|) as a double-double (2^-101), theta = atan t, then
// pi/2 - theta where |y| > |x|, pi - that where x < 0, and y's sign. Every
// such step at least halves theta's share of the result, so its relative
// error does not grow.
//
// atan t, 0 <= t <= 1: c = i/64 the nearest, r = (t - c)/(1 + t c), |r| <=
// 2^-7, atan t = atan c + atan r with atan c from a table of double-doubles.
// Fast path: atan r = rh + [rl (1 - rh^2) + rh^3 series to r^11] (truncation
// below 2^-84, the bracket below 2^-14 of the result and rounded within
// 2^-51 of itself): below kAtanFastError = 2^-62 with the divisions'
// errors. Accurate path: the series to r^19 in double-double, below 2^-98.
// Below t = 2^-60 atan t rounds as t does: the exact quotient of two
// doubles lies at least 2^-107 of itself from every midpoint, farther than
// t^3/3.
#include <cmath>
#include <limits>

#include "elementary.h"
#include "elementary_kernels.h"
#include "elementary_tables.h"

namespace kurvix {

namespace elementary {

DoubleDouble AtanKernel(DoubleDouble t, bool accurate) {
    const int32_t i = static_cast<int32_t>(t.hi * 64 + 0.5);
    const double c = i * (1.0 / 64);
    const DoubleDouble num = FastTwoSum(t.hi - c, t.lo); // t.hi - c exact (Sterbenz, or c = 0)
    const DoubleDouble tc = TwoProd(t.hi, c);
    const DoubleDouble d1 = FastTwoSum(1.0, tc.hi);
    const DoubleDouble den = FastTwoSum(d1.hi, d1.lo + (tc.lo + t.lo * c));
    const DoubleDouble r = i == 0 ? t : Div(num, den);
    const DoubleDouble A = kAtanSixtyfourths[i];
    DoubleDouble ar;
    if (accurate) {
        // atan r = r sum u^k/(2k+1), u = -r^2, k <= 9
        const DoubleDouble r2 = Mul(r, r);
        ar = Mul(Horner(kInverse, 1, 2, 10, {-r2.hi, -r2.lo}), r);
    } else {
        const double rh = r.hi;
        const double q = rh * rh;
        const double p = ((((-kInverse[11].hi * q + kInverse[9].hi) * q - kInverse[7].hi) * q + kInverse[5].hi) * q -
                          kInverse[3].hi);
        ar = FastTwoSum(rh, r.lo * (1 - q) + (rh * q) * p);
    }
    const DoubleDouble s = TwoSum(A.hi, ar.hi);
    return FastTwoSum(s.hi, s.lo + (A.lo + ar.lo));
}

} // namespace elementary

namespace {

using namespace elementary;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kAtanAccurateError = 0x1p-97;

DoubleDouble Negated(DoubleDouble v) { return {-v.hi, -v.lo}; }

// The angle of (x, y) for ay = |y|, ax = |x| finite, not both 0, as a
// double-double, or a final double in *direct.
bool AngleOf(double ay, double ax, bool left, bool accurate, DoubleDouble *angle, double *direct) {
    const bool steep = ay > ax;
    const double num = steep ? ax : ay;
    const double den = steep ? ay : ax;
    if (num < den * 0x1p-60) {
        if (!steep && !left) {
            *direct = ay / ax; // atan t rounds as t
            return true;
        }
        // pi/2 +- t, pi - t: t is far below their rounding
        *direct = steep ? kPiOver2.hi : kPi.hi;
        return true;
    }
    // scaled by a power of two so that the division's products stay
    // normal and far from overflow
    const double scale = den < 0x1p-900 ? 0x1p600 : (den > 0x1p900 ? 0x1p-600 : 1.0);
    const double n = num * scale;
    const double d = den * scale;
    DoubleDouble a = AtanKernel(Div({n, 0.0}, {d, 0.0}), accurate);
    if (steep) {
        a = Add(kPiOver2, Negated(a));
    }
    if (left) {
        a = Add(kPi, Negated(a));
    }
    *angle = a;
    return false;
}

} // namespace

double Atan2(double y, double x) {
    if (x != x || y != y) {
        return x + y;
    }
    const double sign = std::signbit(y) ? -1.0 : 1.0;
    const bool left = std::signbit(x);
    const double ay = sign * y;
    const double ax = left ? -x : x;
    if (ay == 0) {
        return sign * (left ? kPi.hi : 0.0);
    }
    if (ax == 0) {
        return sign * kPiOver2.hi;
    }
    if (ay == kInf || ax == kInf) {
        if (ay != kInf) {
            return sign * (left ? kPi.hi : 0.0);
        }
        if (ax != kInf) {
            return sign * kPiOver2.hi;
        }
        // RN(pi/4) and RN(3 pi/4)
        return sign * (left ? 2.356194490192345 : 0.7853981633974483);
    }
    DoubleDouble a;
    double v;
    if (AngleOf(ay, ax, left, false, &a, &v)) {
        return sign * v;
    }
    if (Decided(a, kAtanFastError, &v)) {
        return sign * v;
    }
    AngleOf(ay, ax, left, true, &a, &v);
    if (Decided(a, kAtanAccurateError, &v)) {
        return sign * v;
    }
    return sign * (a.hi + a.lo);
}

} // namespace kurvix
