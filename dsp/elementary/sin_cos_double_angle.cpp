// The sine and cosine of an angle and of twice the angle, the same doubles as
// SinCos(x) and SinCos(2 x), from one kernel evaluation wherever that
// decides them: sin 2x = 2 s c and cos 2x = c^2 - s^2 on the fast kernel's
// double-doubles s and c, each within e = kSinCosFastError of its value,
// every product of their hi parts exact (from one split of each). 2 s c is
// then within 2e + e^2 + 2^-102 of sin 2x; c^2 - s^2 is within
// 2e (c^2 + s^2) + 2^-103 <= 2^-60.9 of cos 2x in absolute terms, a relative
// error bound once cos 2x is known to be at least 2^-20 (the computed value
// then within 2^-40 of it). Each result whose rounding test passes with its
// bound is the correctly rounded one, so the same double as SinCos(2 x)
// gives; the rest goes to SinCos(2 x) itself.
#include "elementary.h"
#include "elementary_kernels.h"

namespace kurvix {

namespace {

using namespace elementary;

constexpr double kSmallest = 0x1p-26;            // below it SinCos takes its own short cut
constexpr double kLargest = kReducedLimit * 0.5; // 2x within the reduction's range
constexpr double kSinDoubleError = 0x1.01p-61;   // 2e + e^2 + 2^-102, e = 2^-62
constexpr double kCosDoubleAbsolute = 0x1.1p-61; // 2e (c^2 + s^2) + 2^-103, widened
constexpr double kCosDoubleSmallest = 0x1p-20;

double Abs(double v) { return v < 0 ? -v : v; }

bool DoubleAngle(DoubleDouble s, DoubleDouble c, double *s2, double *c2) {
    const DoubleDouble ss = Split(s.hi);
    const DoubleDouble cs = Split(c.hi);
    const DoubleDouble sc = TwoProdOfSplits(s.hi, ss, c.hi, cs);
    const DoubleDouble twoSc = FastTwoSum(2 * sc.hi, 2 * (sc.lo + (s.hi * c.lo + s.lo * c.hi)));
    if (!Decided(twoSc, kSinDoubleError, s2)) {
        return false;
    }
    const DoubleDouble cc = TwoProdOfSplits(c.hi, cs, c.hi, cs);
    const DoubleDouble sq = TwoProdOfSplits(s.hi, ss, s.hi, ss);
    const DoubleDouble d = TwoSum(cc.hi, -sq.hi);
    const DoubleDouble cos2 = TwoSum(d.hi, d.lo + ((cc.lo - sq.lo) + 2 * (c.hi * c.lo - s.hi * s.lo)));
    if (!(Abs(cos2.hi) >= kCosDoubleSmallest)) {
        return false;
    }
    return Decided(cos2, kCosDoubleAbsolute / Abs(cos2.hi) * (1 + 0x1p-38), c2);
}

} // namespace

void SinCosOfAngleAndDouble(double x, double *s1, double *c1, double *s2, double *c2) {
    const double ax = Abs(x);
    if (ax >= kSmallest && ax < kLargest) {
        DoubleDouble s;
        DoubleDouble c;
        SinCosKernel(x, false, &s, &c);
        if (Decided(s, kSinCosFastError, s1) && Decided(c, kSinCosFastError, c1)) {
            if (!DoubleAngle(s, c, s2, c2)) {
                SinCos(x * 2, s2, c2);
            }
            return;
        }
    }
    SinCos(x, s1, c1);
    SinCos(x * 2, s2, c2);
}

} // namespace kurvix
