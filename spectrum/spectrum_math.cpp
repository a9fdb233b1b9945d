// The analyser's own sine, cosine and logarithm: a few exact reductions and
// fixed polynomials of + and *, so that the twiddles, the window and the
// decibels are the same bits on every target whatever its libm.
#include <cstring>

#include "spectrum_internal.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kLn2 = 0.6931471805599453;
constexpr double kTenOverLn10 = 4.342944819032518;
constexpr double kSqrt2 = 1.4142135623730951;

// Taylor series on [0, pi/4], through x^19 and x^20: the next terms are below
// 1e-21, far under the last bit.
double SinSmall(double x) {
    const double x2 = x * x;
    double p = -1.0 / 121645100408832000.0;
    p = p * x2 + 1.0 / 355687428096000.0;
    p = p * x2 - 1.0 / 1307674368000.0;
    p = p * x2 + 1.0 / 6227020800.0;
    p = p * x2 - 1.0 / 39916800.0;
    p = p * x2 + 1.0 / 362880.0;
    p = p * x2 - 1.0 / 5040.0;
    p = p * x2 + 1.0 / 120.0;
    p = p * x2 - 1.0 / 6.0;
    return x + x * (x2 * p);
}

double CosSmall(double x) {
    const double x2 = x * x;
    double p = 1.0 / 2432902008176640000.0;
    p = p * x2 - 1.0 / 6402373705728000.0;
    p = p * x2 + 1.0 / 20922789888000.0;
    p = p * x2 - 1.0 / 87178291200.0;
    p = p * x2 + 1.0 / 479001600.0;
    p = p * x2 - 1.0 / 3628800.0;
    p = p * x2 + 1.0 / 40320.0;
    p = p * x2 - 1.0 / 720.0;
    p = p * x2 + 1.0 / 24.0;
    p = p * x2 - 0.5;
    return 1.0 + x2 * p;
}

} // namespace

void SpectrumUnitCircle(int32_t k, int32_t n, double *c, double *s) {
    // Masks and shifts, n being a power of two: 32-bit ARM would take a
    // division from a helper of the compiler's runtime.
    const int32_t quarter = n >> 2;
    k &= n - 1;
    const int32_t quadrant = k >> __builtin_ctz(static_cast<uint32_t>(quarter));
    const int32_t r = k & (quarter - 1);
    // The angle within the quadrant, folded into its first half.
    const bool folded = 2 * r > quarter;
    const int32_t m = folded ? quarter - r : r;
    const double x = static_cast<double>(m) / static_cast<double>(n) * kTwoPi;
    double cr = CosSmall(x);
    double sr = SinSmall(x);
    if (folded) {
        const double t = cr;
        cr = sr;
        sr = t;
    }
    switch (quadrant) {
    case 0:
        *c = cr;
        *s = sr;
        break;
    case 1:
        *c = -sr;
        *s = cr;
        break;
    case 2:
        *c = -cr;
        *s = -sr;
        break;
    default:
        *c = sr;
        *s = -cr;
        break;
    }
}

double SpectrumDecibels(double p) {
    if (!(p >= kSpectrumFloorPower)) {
        return KURVIX_SPECTRUM_FLOOR_DB;
    }
    // p = m * 2^e with m in [1, 2): p is normal here, so the exponent field
    // is the exponent.
    uint64_t bits;
    std::memcpy(&bits, &p, sizeof bits);
    int32_t e = static_cast<int32_t>((bits >> 52) & 0x7ff) - 1023;
    bits = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1023} << 52);
    double m;
    std::memcpy(&m, &bits, sizeof m);
    if (m > kSqrt2) {
        m *= 0.5;
        e += 1;
    }
    // ln m = 2 atanh(t), t = (m - 1) / (m + 1), |t| <= 0.172: through t^23.
    const double t = (m - 1.0) / (m + 1.0);
    const double t2 = t * t;
    double q = 1.0 / 23.0;
    q = q * t2 + 1.0 / 21.0;
    q = q * t2 + 1.0 / 19.0;
    q = q * t2 + 1.0 / 17.0;
    q = q * t2 + 1.0 / 15.0;
    q = q * t2 + 1.0 / 13.0;
    q = q * t2 + 1.0 / 11.0;
    q = q * t2 + 1.0 / 9.0;
    q = q * t2 + 1.0 / 7.0;
    q = q * t2 + 1.0 / 5.0;
    q = q * t2 + 1.0 / 3.0;
    const double lnM = 2.0 * t + 2.0 * t * (t2 * q);
    return (static_cast<double>(e) * kLn2 + lnM) * kTenOverLn10;
}
