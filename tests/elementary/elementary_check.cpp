// The library's elementary functions against MPFR: every result must be the
// correctly rounded double, and every kernel's error must stay within the
// bound its function's rounding test assumes.
//
//   elementary_check sample COUNT         COUNT random arguments per
//       function over its domain, then the hard cases (the suite's run)
//   elementary_check sweep FUNCTION COUNT SEED
//       COUNT random arguments of one function, for the long sweep; the
//       function sincos2x is the double-angle short cut against SinCos
//
// Prints, per function, the arguments, the wrong roundings, the share the
// fast path decided and the largest kernel errors seen (log2 of the
// relative error); exits 1 on any wrong rounding or bound exceeded.
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "../test_rng.h"
#include "elementary/elementary.h"
#include "elementary/elementary_kernels.h"
#include "elementary/elementary_tables.h"

namespace {

using kurvix::elementary::DoubleDouble;
namespace el = kurvix::elementary;

struct Rng64 {
    kurvix_test::Rng r;
    uint64_t Bits() { return (static_cast<uint64_t>(r.Next()) << 32) | r.Next(); }
    double Unit() { return static_cast<double>(Bits() >> 11) * 0x1p-53; } // [0, 1), every bit random
    double In(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    // log-uniform in [lo, hi), lo > 0, with a random mantissa
    double LogIn(double lo, double hi) { return std::exp(std::log(lo) + (std::log(hi) - std::log(lo)) * Unit()); }
};

enum Function { kSin, kCos, kTan, kAtan2, kLog, kLog10, kPow, kFunctionCount };
const char *const kNames[kFunctionCount] = {"sin", "cos", "tan", "atan2", "log", "log10", "pow"};

struct Stats {
    uint64_t count = 0;
    uint64_t wrong = 0;
    uint64_t fast = 0;       // arguments the fast kernel decided
    double fastWorst = -999; // log2 of the largest relative error of the fast kernel
    double accurateWorst = -999;
    uint64_t overBound = 0;
    uint64_t subnormal = 0; // subnormal powers 1 ulp off
};

// mpfr values at 53 bits with the double's exponent range, for correct
// rounding into subnormals too
struct Mpfr {
    mpfr_t x, y, z, hi;
    Mpfr() {
        mpfr_inits2(53, x, y, z, static_cast<mpfr_ptr>(nullptr));
        mpfr_init2(hi, 300);
    }
    ~Mpfr() { mpfr_clears(x, y, z, hi, static_cast<mpfr_ptr>(nullptr)); }
};

double Rounded(Function f, double a, double b, Mpfr &m) {
    mpfr_set_emin(-1073);
    mpfr_set_emax(1024);
    mpfr_set_d(m.x, a, MPFR_RNDN);
    mpfr_set_d(m.y, b, MPFR_RNDN);
    int t = 0;
    switch (f) {
    case kSin:
        t = mpfr_sin(m.z, m.x, MPFR_RNDN);
        break;
    case kCos:
        t = mpfr_cos(m.z, m.x, MPFR_RNDN);
        break;
    case kTan:
        t = mpfr_tan(m.z, m.x, MPFR_RNDN);
        break;
    case kAtan2:
        t = mpfr_atan2(m.z, m.x, m.y, MPFR_RNDN);
        break; // atan2(a = y, b = x)
    case kLog:
        t = mpfr_log(m.z, m.x, MPFR_RNDN);
        break;
    case kLog10:
        t = mpfr_log10(m.z, m.x, MPFR_RNDN);
        break;
    case kPow:
        t = mpfr_pow(m.z, m.x, m.y, MPFR_RNDN);
        break;
    default:
        break;
    }
    mpfr_subnormalize(m.z, t, MPFR_RNDN);
    const double v = mpfr_get_d(m.z, MPFR_RNDN);
    mpfr_set_emin(mpfr_get_emin_min());
    mpfr_set_emax(mpfr_get_emax_max());
    return v;
}

double Library(Function f, double a, double b) {
    switch (f) {
    case kSin:
        return kurvix::Sin(a);
    case kCos:
        return kurvix::Cos(a);
    case kTan:
        return kurvix::Tan(a);
    case kAtan2:
        return kurvix::Atan2(a, b);
    case kLog:
        return kurvix::Log(a);
    case kLog10:
        return kurvix::Log10(a);
    case kPow:
        return kurvix::Pow(a, b);
    default:
        return 0;
    }
}

// log2 of |v - exact| / |exact|, exact given at 300 bits in m.hi
double Log2Error(DoubleDouble v, Mpfr &m) {
    mpfr_t d;
    mpfr_init2(d, 300);
    mpfr_set_d(d, v.hi, MPFR_RNDN);
    mpfr_add_d(d, d, v.lo, MPFR_RNDN);
    mpfr_sub(d, d, m.hi, MPFR_RNDN);
    mpfr_div(d, d, m.hi, MPFR_RNDN);
    mpfr_abs(d, d, MPFR_RNDN);
    const double e = mpfr_zero_p(d) ? -999 : std::log2(mpfr_get_d(d, MPFR_RNDN));
    mpfr_clear(d);
    return e;
}

// The kernels behind f at (a, b), fast and accurate, against the exact
// value; false where f has no kernel there (special cases, tiny arguments).
bool KernelErrors(Function f, double a, double b, Mpfr &m, double *fastErr, double *accErr, double *bound) {
    DoubleDouble fastV, accV, s, c;
    mpfr_set_d(m.hi, a, MPFR_RNDN);
    switch (f) {
    case kSin:
    case kCos:
    case kTan: {
        const double ax = std::fabs(a);
        if (!(ax >= 0x1p-27 && ax < el::kReducedLimit))
            return false;
        el::SinCosKernel(a, false, &s, &c);
        fastV = f == kSin ? s : f == kCos ? c : el::Div(s, c);
        el::SinCosKernel(a, true, &s, &c);
        accV = f == kSin ? s : f == kCos ? c : el::Div(s, c);
        if (f == kSin)
            mpfr_sin(m.hi, m.hi, MPFR_RNDN);
        if (f == kCos)
            mpfr_cos(m.hi, m.hi, MPFR_RNDN);
        if (f == kTan)
            mpfr_tan(m.hi, m.hi, MPFR_RNDN);
        *bound = f == kTan ? 0x1.01p-61 : el::kSinCosFastError;
        break;
    }
    case kLog:
    case kLog10:
        if (!(a > 0 && a < 1e308) || a == 1)
            return false;
        fastV = el::LogKernel(a, false);
        accV = el::LogKernel(a, true);
        mpfr_log(m.hi, m.hi, MPFR_RNDN);
        *bound = el::kLogFastError;
        break;
    case kAtan2: {
        // the kernel on t = |b|/|a| or its inverse, at most 1
        const double ay = std::fabs(a), ax = std::fabs(b);
        const double num = ay > ax ? ax : ay, den = ay > ax ? ay : ax;
        if (!(num >= den * 0x1p-60) || den > 0x1p900 || den < 0x1p-900)
            return false;
        const DoubleDouble t = el::Div({num, 0.0}, {den, 0.0});
        fastV = el::AtanKernel(t, false);
        accV = el::AtanKernel(t, true);
        mpfr_set_d(m.hi, num, MPFR_RNDN);
        mpfr_div_d(m.hi, m.hi, den, MPFR_RNDN);
        mpfr_atan(m.hi, m.hi, MPFR_RNDN);
        *bound = el::kAtanFastError;
        break;
    }
    case kPow: {
        // the exponential's kernel at y log x rounded to a double
        const double v = b * std::log(a);
        if (!(std::fabs(v) < 600))
            return false;
        int n1, n2;
        fastV = el::ExpKernel({v, 0.0}, false, &n1);
        accV = el::ExpKernel({v, 0.0}, true, &n2);
        fastV = {std::ldexp(fastV.hi, n1), std::ldexp(fastV.lo, n1)};
        accV = {std::ldexp(accV.hi, n2), std::ldexp(accV.lo, n2)};
        mpfr_set_d(m.hi, v, MPFR_RNDN);
        mpfr_exp(m.hi, m.hi, MPFR_RNDN);
        *bound = el::kExpFastError;
        break;
    }
    default:
        return false;
    }
    *fastErr = Log2Error(fastV, m);
    *accErr = Log2Error(accV, m);
    return true;
}

bool FastDecides(Function f, double a, double b);

void Check(Function f, double a, double b, Mpfr &m, Stats &st, bool kernels) {
    ++st.count;
    st.fast += FastDecides(f, a, b);
    const double want = Rounded(f, a, b, m);
    const double got = Library(f, a, b);
    const bool same = std::memcmp(&want, &got, sizeof want) == 0 || (want != want && got != got);
    // below the normal range the power promises 1 ulp, not correct rounding
    if (!same && f == kPow && std::fabs(want) < 0x1p-1022 && std::fabs(got - want) <= 0x1p-1074) {
        ++st.subnormal;
    } else if (!same) {
        if (++st.wrong <= 10) {
            std::printf("WRONG %s(%a, %a): %a, MPFR %a\n", kNames[f], a, b, got, want);
        }
    }
    double fe, ae, bound;
    if (kernels && KernelErrors(f, a, b, m, &fe, &ae, &bound)) {
        st.fastWorst = fe > st.fastWorst ? fe : st.fastWorst;
        st.accurateWorst = ae > st.accurateWorst ? ae : st.accurateWorst;
        const bool over = fe > std::log2(bound) || ae > std::log2(el::kAccurateError) + (f == kTan ? 2 : 1);
        if (over && ++st.overBound <= 10) {
            std::printf("BOUND %s(%a, %a): fast 2^%.2f, accurate 2^%.2f\n", kNames[f], a, b, fe, ae);
        }
    }
}

constexpr double kPi = 3.141592653589793;

// One random argument (pair) of f over the domain its call sites reach, with
// a share beyond it.
void Argument(Function f, Rng64 &g, double *a, double *b) {
    const uint32_t kind = g.r.Next() % 8;
    *b = 0;
    switch (f) {
    case kSin:
    case kCos:
        *a = kind < 5   ? g.In(-2 * kPi, 2 * kPi)
             : kind < 7 ? (g.r.Next() & 1 ? -1 : 1) * g.LogIn(0x1p-30, 1e5)
                        : g.In(-1e5, 1e5);
        break;
    case kTan:
        *a = kind < 5   ? g.In(0, kPi / 2)
             : kind < 6 ? g.LogIn(0x1p-30, kPi / 2)
             : kind < 7 ? kPi / 2 - g.LogIn(0x1p-50, 0.1)
                        : g.In(-1e5, 1e5);
        break;
    case kAtan2:
        *a = (g.r.Next() & 1 ? -1 : 1) * g.LogIn(1e-20, 1e20);
        *b = (g.r.Next() & 1 ? -1 : 1) * (kind < 6 ? g.LogIn(1e-20, 1e20) : std::fabs(*a) * g.In(0.5, 2));
        break;
    case kLog:
    case kLog10:
        if (kind < 4) { // every positive double, by its bits
            uint64_t bits;
            do {
                bits = g.Bits() >> 1;
            } while (bits >= 0x7ff0000000000000u || bits == 0);
            std::memcpy(a, &bits, sizeof *a);
        } else if (kind < 6) {
            *a = g.LogIn(1e-5, 1e5); // squared magnitudes, gains
        } else {
            *a = 1 + (g.r.Next() & 1 ? -1 : 1) * g.LogIn(0x1p-52, 0x1p-6); // near 1
        }
        break;
    case kPow:
        if (kind < 2) { // 10^(gain/20), gains within +-60 dB
            *a = 10;
            *b = g.In(-60, 60) / 20;
        } else if (kind < 3) { // A^0.25
            *a = g.LogIn(1e-3, 1e3);
            *b = 0.25;
        } else if (kind < 5) { // log axis: step^coordinate
            *a = 1 + g.LogIn(1e-6, 0.1);
            *b = static_cast<double>(g.r.Next() % 16384);
        } else if (kind < 6) { // the axis step: (max/min)^(1/span)
            *a = g.LogIn(1.0001, 1e6);
            *b = static_cast<double>(static_cast<float>(1 / g.In(1, 16383.5)));
        } else { // a decay coefficient (1/e)^(1/t), and general arguments
            *a = kind < 7 ? 0.36787944117 : g.LogIn(1e-10, 1e10);
            *b = kind < 7 ? 1 / g.LogIn(1e-3, 1e7) : g.In(-30, 30);
        }
        break;
    default:
        break;
    }
}

// Whether the fast kernel decided f at (a, b): the functions' own tests,
// repeated, for the statistics.
bool FastDecides(Function f, double a, double b) {
    DoubleDouble s, c, v;
    double out;
    switch (f) {
    case kSin:
    case kCos:
    case kTan:
        if (!(std::fabs(a) >= 0x1p-27 && std::fabs(a) < el::kReducedLimit))
            return true;
        el::SinCosKernel(a, false, &s, &c);
        v = f == kSin ? s : f == kCos ? c : el::Div(s, c);
        return el::Decided(v, f == kTan ? 0x1.01p-61 : el::kSinCosFastError, &out);
    case kLog:
        if (!(a > 0 && a < 1e308))
            return true;
        return el::Decided(el::LogKernel(a, false), el::kLogFastError, &out);
    case kLog10:
        if (!(a > 0 && a < 1e308))
            return true;
        return el::Decided(el::Mul(el::LogKernel(a, false), el::kInvLn10), 0x1.01p-63, &out);
    case kAtan2: {
        const double ay = std::fabs(a), ax = std::fabs(b);
        const double num = ay > ax ? ax : ay, den = ay > ax ? ay : ax;
        if (!(num >= den * 0x1p-60) || den > 0x1p900 || den < 0x1p-900)
            return true;
        v = el::AtanKernel(el::Div({num, 0.0}, {den, 0.0}), false);
        if (ay > ax)
            v = el::Add(el::kPiOver2, {-v.hi, -v.lo});
        if (std::signbit(b))
            v = el::Add(el::kPi, {-v.hi, -v.lo});
        return el::Decided(v, el::kAtanFastError, &out);
    }
    case kPow: {
        if (!(a > 0 && a < 1e308 && a != 1 && b != 0 && std::fabs(b) < 1e300))
            return true;
        const DoubleDouble L = el::LogKernel(a, false);
        const double y = b * L.hi;
        if (!(std::fabs(y) < 700))
            return true;
        const DoubleDouble p = el::TwoProd(b, L.hi);
        int n;
        v = el::ExpKernel(el::FastTwoSum(p.hi, p.lo + b * L.lo), false, &n);
        const double bound = (std::fabs(y) * el::kLogFastError) * (1 + 0x1p-40) + el::kExpFastError * (1 + 0x1p-30);
        return n >= -1021 && n <= 1023 && el::Decided(v, bound, &out);
    }
    default:
        return true;
    }
}

void Report(Function f, const Stats &st) {
    std::printf("%-6s %12llu arguments, %llu wrong (%llu subnormal 1 ulp off), fast path %.4f%%, kernel errors: fast "
                "2^%.2f, accurate 2^%.2f%s\n",
                kNames[f], static_cast<unsigned long long>(st.count), static_cast<unsigned long long>(st.wrong),
                static_cast<unsigned long long>(st.subnormal),
                100.0 * static_cast<double>(st.fast) / static_cast<double>(st.count ? st.count : 1), st.fastWorst,
                st.accurateWorst, st.overBound ? "  BOUND EXCEEDED" : "");
}

void Run(Function f, uint64_t count, uint64_t seed, Stats &st, bool kernels) {
    Mpfr m;
    Rng64 g{{seed * 0x9e3779b97f4a7c15ull + static_cast<uint64_t>(f)}};
    for (uint64_t i = 0; i < count; ++i) {
        double a, b;
        Argument(f, g, &a, &b);
        Check(f, a, b, m, st, kernels);
    }
}

// Arguments where a function is most likely to go wrong: beside multiples
// of pi/128 (the reduction's table points, halfway between them its edges,
// the zeros and poles), around 1 for
// the logarithms, exact powers, and the special values.
void HardCases(Stats *all) {
    Mpfr m;
    std::vector<double> angles;
    for (int k = -512; k <= 512; ++k) {
        const double v = k * (kPi / 128);
        double w = v;
        for (int step = 0; step < 8; ++step) {
            angles.push_back(w);
            w = std::nextafter(w, 1e300);
        }
        w = v;
        for (int step = 0; step < 8; ++step) {
            w = std::nextafter(w, -1e300);
            angles.push_back(w);
        }
    }
    for (double x : {0.0, -0.0, 0x1p-1074, 0x1p-27, 0x1.fffffffffffffp-28, 1e-300, 99999.99999999999,
                     -99999.99999999999, 0.3846217843325816, 1.5707963267948966, 1.5707963267948963}) {
        angles.push_back(x);
    }
    for (double x : angles) {
        Check(kSin, x, 0, m, all[kSin], true);
        Check(kCos, x, 0, m, all[kCos], true);
        Check(kTan, x, 0, m, all[kTan], true);
    }
    std::vector<double> logs;
    double up = 1, down = 1;
    for (int i = 0; i < 64; ++i) {
        logs.push_back(up);
        logs.push_back(down);
        up = std::nextafter(up, 2);
        down = std::nextafter(down, 0);
    }
    for (int k = -300; k <= 300; ++k) {
        logs.push_back(std::ldexp(1.0, k));
    }
    for (int k = -22; k <= 22; ++k) {
        logs.push_back(std::pow(10.0, k)); // exact below 1e23
    }
    // 0x1.2dce28b3f0a25p-2: where glibc's log10 differs between its FMA and
    // generic code
    for (double x : {0x1p-1074, 0x1p-1022, 1e-5, 1.7976931348623157e308, 0.0, -0.0, -1.0, 0x1.2dce28b3f0a25p-2}) {
        logs.push_back(x);
    }
    for (double x : logs) {
        Check(kLog, x, 0, m, all[kLog], true);
        Check(kLog10, x, 0, m, all[kLog10], true);
    }
    const double pairs[][2] = {{10, 1},     {10, 2},      {10, -1},   {10, 0.05}, {10, -0.05}, {10, 0.3},    {16, 0.25},
                               {81, 0.25},  {2, 0.5},     {2, -1074}, {2, 1023},  {2, 1024},   {0.5, 1075},  {-2, 3},
                               {-2, 0.5},   {0.0, -1},    {-0.0, -3}, {-0.0, 3},  {1, 1e300},  {-1, 1e300},  {3, 0},
                               {1.5, 1e30}, {0.5, -1e30}, {10, 15},   {10, 22},   {10, 23},    {1e-5, 0.25}, {7, 20}};
    for (const auto &p : pairs) {
        Check(kPow, p[0], p[1], m, all[kPow], true);
    }
    const double tangents[][2] = {{0.0, 1},    {-0.0, 1},    {0.0, -1},       {-0.0, -1},      {0.0, 0.0},
                                  {0.0, -0.0}, {-0.0, -0.0}, {1, 0.0},        {-1, 0.0},       {1, 1},
                                  {1, -1},     {-1, -1},     {1e-300, 1e300}, {1e300, 1e-300}, {1e-300, -1e300},
                                  {3, 4},      {1, 1e-20},   {0x1p-1074, 1}};
    for (const auto &p : tangents) {
        Check(kAtan2, p[0], p[1], m, all[kAtan2], true);
    }
}

// Beyond the trigonometric functions' domain the argument is reduced by an
// exact remainder of RN(2 pi): C's fmod to the bit, on every exponent.
uint64_t RemainderMismatches() {
    Rng64 g{{77}};
    uint64_t wrong = 0;
    for (int i = 0; i < 200000; ++i) {
        const double x = (g.r.Next() & 1 ? -1 : 1) * std::ldexp(1 + g.Unit(), 17 + static_cast<int>(g.r.Next() % 1007));
        const double want = std::fmod(x, 6.283185307179586);
        const double got = el::RemainderOfTwoPi(x);
        if (std::memcmp(&want, &got, sizeof want) != 0 && ++wrong <= 10) {
            std::printf("WRONG remainder(%a): %a, fmod %a\n", x, got, want);
        }
    }
    std::printf("remainder of 2 pi: 200000 arguments, %llu wrong\n", static_cast<unsigned long long>(wrong));
    return wrong;
}

// The double-angle short cut against the two SinCos calls it stands for, bit
// for bit: random angles over the grid's range and beyond, and the angles
// beside the zeros of cos 2x, where it must give way.
uint64_t DoubleAngleMismatches(uint64_t count, uint64_t seed) {
    Rng64 g{{91 + seed * 0x9e3779b97f4a7c15ull}};
    uint64_t wrong = 0;
    for (uint64_t i = 0; i < count; ++i) {
        const uint32_t kind = g.r.Next() % 4;
        double x = kind == 0   ? -g.In(0, kPi)
                   : kind == 1 ? (g.r.Next() & 1 ? -1 : 1) * g.LogIn(0x1p-30, 6e4)
                   : kind == 2 ? (2 * static_cast<double>(g.r.Next() % 64) + 1) * (kPi / 4)
                               : g.In(-1e5, 1e5);
        if (kind == 2) {
            x = std::nextafter(x, (g.r.Next() & 1) ? 10.0 : -10.0);
            for (uint32_t n = g.r.Next() % 64; n > 0; --n) {
                x = std::nextafter(x, 1e9);
            }
        }
        double s1, c1, s2, c2, t1, u1, t2, u2;
        kurvix::SinCosOfAngleAndDouble(x, &s1, &c1, &s2, &c2);
        kurvix::SinCos(x, &t1, &u1);
        kurvix::SinCos(x * 2, &t2, &u2);
        const bool same = std::memcmp(&s1, &t1, 8) == 0 && std::memcmp(&c1, &u1, 8) == 0 &&
                          std::memcmp(&s2, &t2, 8) == 0 && std::memcmp(&c2, &u2, 8) == 0;
        if (!same && ++wrong <= 10) {
            std::printf("WRONG double angle at %a: %a %a %a %a, SinCos %a %a %a %a\n", x, s1, c1, s2, c2, t1, u1, t2,
                        u2);
        }
    }
    // in the form of Report's lines, for the sweep's tally
    std::printf("sincos2x %12llu arguments, %llu wrong (0 subnormal 1 ulp off), against two SinCos calls\n",
                static_cast<unsigned long long>(count), static_cast<unsigned long long>(wrong));
    return wrong;
}

} // namespace

int main(int argc, char **argv) {
    Stats st[kFunctionCount];
    if (argc == 3 && std::strcmp(argv[1], "sample") == 0) {
        const uint64_t count = std::strtoull(argv[2], nullptr, 10);
        for (int f = 0; f < kFunctionCount; ++f) {
            Run(static_cast<Function>(f), count, 1, st[f], true);
        }
        Stats hard[kFunctionCount];
        HardCases(hard);
        bool bad = false;
        for (int f = 0; f < kFunctionCount; ++f) {
            Report(static_cast<Function>(f), st[f]);
            bad |= st[f].wrong || st[f].overBound;
        }
        std::printf("hard cases:\n");
        for (int f = 0; f < kFunctionCount; ++f) {
            Report(static_cast<Function>(f), hard[f]);
            bad |= hard[f].wrong || hard[f].overBound;
        }
        bad |= RemainderMismatches() != 0;
        bad |= DoubleAngleMismatches(count, 0) != 0;
        return bad ? 1 : 0;
    }
    if (argc == 5 && std::strcmp(argv[1], "sweep") == 0 && std::strcmp(argv[2], "sincos2x") == 0) {
        return DoubleAngleMismatches(std::strtoull(argv[3], nullptr, 10), std::strtoull(argv[4], nullptr, 10)) ? 1 : 0;
    }
    if (argc == 5 && std::strcmp(argv[1], "sweep") == 0) {
        for (int f = 0; f < kFunctionCount; ++f) {
            if (std::strcmp(argv[2], kNames[f]) == 0) {
                const uint64_t count = std::strtoull(argv[3], nullptr, 10);
                // the kernels' errors on one argument in 64: they cost the most
                Run(static_cast<Function>(f), count, std::strtoull(argv[4], nullptr, 10), st[f], false);
                Report(static_cast<Function>(f), st[f]);
                return st[f].wrong ? 1 : 0;
            }
        }
    }
    std::fprintf(stderr, "usage: elementary_check sample COUNT | sweep FUNCTION COUNT SEED\n");
    return 2;
}
