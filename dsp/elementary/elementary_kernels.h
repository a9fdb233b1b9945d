// The evaluations behind the elementary functions, each as a double-double
// with its relative error bound, for the functions' rounding tests and for
// the tests that check those bounds against MPFR.
#ifndef KURVIX_ELEMENTARY_KERNELS_H
#define KURVIX_ELEMENTARY_KERNELS_H

#include "double_double.h"

namespace kurvix {
namespace elementary {

// Relative error bounds of the two evaluations (see each kernel). The
// accurate bound holds for every kernel.
constexpr double kSinCosFastError = 0x1p-62;
constexpr double kLogFastError = 0x1p-63;
constexpr double kExpFastError = 0x1p-63;
constexpr double kAtanFastError = 0x1p-62;
constexpr double kAccurateError = 0x1p-98;

// Below this magnitude the sine, cosine and tangent reduce their argument
// exactly enough for both bounds.
constexpr double kReducedLimit = 1e5;

// x minus the multiple of RN(2 pi) toward zero that leaves |result| below
// RN(2 pi), exactly (as C's fmod), for finite x; it keeps the same bits
// everywhere beyond kReducedLimit, but is no reduction modulo 2 pi there.
double RemainderOfTwoPi(double x);

// sin x and cos x for |x| < kReducedLimit.
void SinCosKernel(double x, bool accurate, DoubleDouble *s, DoubleDouble *c);

// log x for a positive finite x (subnormals scaled first).
DoubleDouble LogKernel(double x, bool accurate);

// exp(a) = 2^*scale * result, for |a.hi| < 746 and |a.lo| <= ulp(a.hi);
// result in [0.99, 2.02).
DoubleDouble ExpKernel(DoubleDouble a, bool accurate, int *scale);

// atan t for 0 <= t <= 1 given as a double-double.
DoubleDouble AtanKernel(DoubleDouble t, bool accurate);

// The correctly rounded double of v if the test with the relative error
// bound decides it: v * (1 + d), |d| <= bound, all round alike.
inline bool Decided(DoubleDouble v, double bound, double *out) {
    const double hi = v.hi < 0 ? -v.hi : v.hi;
    // widened by 2^-50 of itself for the rounding of lo +- err
    return RoundsAlike(v, (hi * bound) * (1 + 0x1p-50), out);
}

} // namespace elementary
} // namespace kurvix

#endif // KURVIX_ELEMENTARY_KERNELS_H
