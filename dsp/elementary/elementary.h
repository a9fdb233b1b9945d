// The library's own elementary functions. Written in plain double
// arithmetic, every operation rounded on its own in a fixed order (no fused
// multiply-add, no wider type, no call into the platform's maths library),
// so that each returns the same bits on every IEEE 754 target: x86-64 with
// or without FMA, 32- and 64-bit ARM, soft or hard float, and wasm.
//
// Each function first evaluates its value as a double-double with a small
// proved error bound and keeps it where every value within that bound
// rounds to the same double (then the result is correctly rounded); the
// rare rest goes through a slower evaluation with an error below 2^-96 of
// the value (2^-98 but for Tan; 2^-98 (1.5 + |y log x|) for Pow), whose
// rounding test decides every argument ever met in the tests (10^8 random
// arguments per function and the hard cases, against MPFR). An argument
// that even that test left open would get the nearer of the two doubles
// around that evaluation: the functions are not proved correctly rounded
// there, only within 0.5 + 2^-43 ulp (Pow: 0.5 + 2^-34 ulp at its largest
// exponents).
//
// Domains (where those promises hold; every other argument still gives the
// same bits everywhere and the special values of C99 Annex F where listed):
//   Sin, Cos, SinCos, Tan  |x| < 1e5 (the designs' angles are below 2 pi);
//                          beyond, no accuracy promise; NaN for inf/NaN.
//   Atan2                  every finite pair, with C99's signed zeros,
//                          infinities and NaN.
//   Log, Log10             every positive double (subnormals too);
//                          -inf at +-0, NaN below 0, +inf at +inf.
//   Pow(x, y)              x > 0 with a normal result; the special cases of
//                          C99 (x or y 0, 1, infinite, NaN, x < 0 with an
//                          integer y); results in the subnormal range are
//                          within 1 ulp, not correctly rounded.
//
// Internal to the library: nothing here is exported.
#ifndef KURVIX_ELEMENTARY_H
#define KURVIX_ELEMENTARY_H

#include "double_double.h"

namespace kurvix {

double Sin(double x);
double Cos(double x);
// Both, from one argument reduction: *s = Sin(x), *c = Cos(x).
void SinCos(double x, double *s, double *c);
// SinCos(x, s1, c1) and SinCos(2 x, s2, c2), the same doubles, mostly from
// one evaluation (the double-angle formulas where they decide).
void SinCosOfAngleAndDouble(double x, double *s1, double *c1, double *s2, double *c2);
double Tan(double x);
double Atan2(double y, double x);
double Log(double x);
double Log10(double x);
double Pow(double x, double y);

// A base prepared for many powers: PowOf(PowBaseOf(x), y) is Pow(x, y), to
// the bit, with the logarithm of x taken once.
struct PowBase {
    double x;
    elementary::DoubleDouble log; // the fast kernel's log x, where x > 0 is finite
};
PowBase PowBaseOf(double x);
double PowOf(const PowBase &base, double y);

} // namespace kurvix

#endif // KURVIX_ELEMENTARY_H
