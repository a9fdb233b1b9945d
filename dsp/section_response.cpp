// Response of one section at caller-supplied phasors z1 = e^(-jw), z2 = e^(-2jw).
#include <cmath>

#include "elementary/elementary.h"
#include "kurvix_dsp.h"
#include "section_sqmag.h"

double BiquadSqMag(QuorinComplex *z1, QuorinComplex *z2, BIQUAD *section) {
    // A pole exactly at the phasors gives infinity, or NaN if the numerator is zero there too.
    return SectionSqMag(*z1, *z2, *section, ShiftScale(*section));
}

double BiquadPhase(QuorinComplex *z1, QuorinComplex *z2, BIQUAD *section) {
    const BIQUAD &s = *section;
    const double denAngle = kurvix::Atan2(s.a1 * z1->im + s.a2 * z2->im, (s.a1 * z1->re + 1.0) + s.a2 * z2->re);
    // Leaving out 2^shift is harmless here: a positive factor does not turn the angle.
    const double numAngle = kurvix::Atan2(s.b1 * z1->im + s.b2 * z2->im, (s.b0 + s.b1 * z1->re) + s.b2 * z2->re);
    // Each angle lies within -pi to pi, so angles 3 and -3 give 6, not -0.28.
    return denAngle - numAngle;
}
