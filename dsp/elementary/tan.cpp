// Tangent: the quotient of the sine and cosine kernels' double-doubles. Each
// is within 2^-62 of its value (2^-98 on the accurate path) and the
// division adds 2^-101, so the quotient is within 2^-61 (2^-96) of tan x;
// near a pole the cosine keeps its relative accuracy (its table entry is 0
// there, so it is -S_j sin r alone), and so does the quotient.
#include "elementary.h"
#include "elementary_kernels.h"

namespace kurvix {

namespace {

using namespace elementary;

constexpr double kTanFastError = 0x1.01p-61;
constexpr double kTanAccurateError = 0x1p-96;
constexpr double kTiny = 0x1p-27; // below it tan x rounds to x

} // namespace

double Tan(double x) {
    const double ax = x < 0 ? -x : x;
    if (!(ax < kReducedLimit)) {
        if (!(x - x == 0)) { // infinity or NaN
            return x - x;
        }
        x = RemainderOfTwoPi(x); // as the sine's: no accuracy promise from here on
    } else if (ax < kTiny) {
        return x;
    }
    DoubleDouble s;
    DoubleDouble c;
    SinCosKernel(x, false, &s, &c);
    double t;
    if (Decided(Div(s, c), kTanFastError, &t)) {
        return t;
    }
    SinCosKernel(x, true, &s, &c);
    const DoubleDouble q = Div(s, c);
    if (Decided(q, kTanAccurateError, &t)) {
        return t;
    }
    return q.hi + q.lo;
}

} // namespace kurvix
