// The squared magnitude of one section, with its 2^shift scale formed by the
// caller. BiquadSqMag forms the scale on every call; a renderer that
// evaluates one section at many points forms it once and gets the same bits.
#ifndef KURVIX_SECTION_SQMAG_H
#define KURVIX_SECTION_SQMAG_H

#include <cmath>

#include "kurvix_dsp.h"

// 2^shift, exact (a negative shift halves).
inline double ShiftScale(const BIQUAD &s) { return std::ldexp(1.0, s.shift); }

// |H|^2 at z1 = e^(-jw), z2 = e^(-2jw), the numerator scaled by `scale`.
inline double SectionSqMag(const QuorinComplex &z1, const QuorinComplex &z2, const BIQUAD &s, double scale) {
    // numerator, then the scale
    double nr = (s.b0 + s.b1 * z1.re) + s.b2 * z2.re;
    double ni = s.b1 * z1.im + s.b2 * z2.im;
    nr = nr * scale;
    ni = ni * scale;
    // denominator, leading coefficient 1
    const double dr = (1.0 + s.a1 * z1.re) + s.a2 * z2.re;
    const double di = s.a1 * z1.im + s.a2 * z2.im;
    return (nr * nr + ni * ni) / (dr * dr + di * di);
}

#endif // KURVIX_SECTION_SQMAG_H
