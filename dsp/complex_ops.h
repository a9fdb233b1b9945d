// Complex arithmetic on QuorinComplex. Every product and sum is rounded on
// its own, in the order written; none of the operations changes an operand.
#ifndef KURVIX_COMPLEX_OPS_H
#define KURVIX_COMPLEX_OPS_H

#include <cmath>

#include "elementary/elementary.h"
#include "kurvix_dsp.h"

inline QuorinComplex CxMake(double re, double im) {
    QuorinComplex c;
    c.re = re;
    c.im = im;
    return c;
}

// polar form: (cos t * r, sin t * r)
inline QuorinComplex CxPolar(double r, double t) {
    double s;
    double c;
    kurvix::SinCos(t, &s, &c);
    return CxMake(c * r, s * r);
}

// CxPolar(1.0, t) and CxPolar(1.0, 2 t), the same values, for a phasor pair
// e^(jt), e^(2jt): one evaluation of the sines and cosines where it decides.
inline void CxUnitPhasors(double t, QuorinComplex *z1, QuorinComplex *z2) {
    double s1;
    double c1;
    double s2;
    double c2;
    kurvix::SinCosOfAngleAndDouble(t, &s1, &c1, &s2, &c2);
    *z1 = CxMake(c1 * 1.0, s1 * 1.0);
    *z2 = CxMake(c2 * 1.0, s2 * 1.0);
}

inline double CxRe(const QuorinComplex &a) { return a.re; }
inline double CxIm(const QuorinComplex &a) { return a.im; }

// squared magnitude, no square root
inline double CxSqMag(const QuorinComplex &a) { return a.re * a.re + a.im * a.im; }

inline QuorinComplex operator+(const QuorinComplex &a, const QuorinComplex &b) {
    return CxMake(a.re + b.re, a.im + b.im);
}

// x is first made into (x, 0.0), then added
inline QuorinComplex operator+(double x, const QuorinComplex &a) { return CxMake(x + a.re, 0.0 + a.im); }

inline QuorinComplex operator-(const QuorinComplex &a, const QuorinComplex &b) {
    return CxMake(a.re - b.re, a.im - b.im);
}

inline QuorinComplex operator*(const QuorinComplex &a, const QuorinComplex &b) {
    return CxMake(a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re);
}

inline QuorinComplex operator*(const QuorinComplex &a, double x) { return CxMake(a.re * x, a.im * x); }
inline QuorinComplex operator*(double x, const QuorinComplex &a) { return CxMake(a.re * x, a.im * x); }

// one reciprocal of |b|^2, then both parts scaled by it
inline QuorinComplex operator/(const QuorinComplex &a, const QuorinComplex &b) {
    const double d = 1.0 / (b.re * b.re + b.im * b.im);
    return CxMake((a.re * b.re + a.im * b.im) * d, (a.im * b.re - a.re * b.im) * d);
}

#endif // KURVIX_COMPLEX_OPS_H
