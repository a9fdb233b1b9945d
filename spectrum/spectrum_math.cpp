// The analyser's twiddles and window on the library's sine and cosine, and
// its decibels from a short series: all the same bits on every target
// whatever its libm. The decibels are taken for every bin at every draw,
// where kurvix::Log10's correct rounding would cost five times as much.
#include <cstring>

#include "elementary/elementary.h"
#include "spectrum_internal.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kLn2 = 0.6931471805599453;
constexpr double kTenOverLn10 = 4.342944819032518;
constexpr double kSqrt2 = 1.4142135623730951;

} // namespace

void SpectrumUnitCircle(int32_t k, int32_t n, double *c, double *s) {
    // Masks and shifts, n being a power of two: 32-bit ARM would take a
    // division from a helper of the compiler's runtime.
    const int32_t quarter = n >> 2;
    k &= n - 1;
    const int32_t quadrant = k >> __builtin_ctz(static_cast<uint32_t>(quarter));
    const int32_t r = k & (quarter - 1);
    // The angle within the quadrant, folded into its first half: the
    // quarters come out exact, the table symmetric, and the transform
    // nearer the definition than with the angle taken as it is.
    const bool folded = 2 * r > quarter;
    const int32_t m = folded ? quarter - r : r;
    const double x = static_cast<double>(m) / static_cast<double>(n) * kTwoPi;
    double cr, sr;
    kurvix::SinCos(x, &sr, &cr);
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
