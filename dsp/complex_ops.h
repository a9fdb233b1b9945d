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
