// Bilinear mapping of an analogue second-order prototype
//   H(s) = (N2 s^2 + N1 s + N0) / (D2 s^2 + D1 s + D0),
// already scaled by the prewarped tangent, through s = (1 - z^-1)/(1 + z^-1).
#ifndef KURVIX_ANALOG_TO_SECTION_H
#define KURVIX_ANALOG_TO_SECTION_H

#include "kurvix_dsp.h"

namespace kurvix {

struct AnalogTriple {
    double c0, c1, c2; // coefficients of s^0, s^1, s^2
};

struct AnalogTripleF {
    float c0, c1, c2;
};

void AnalogToSection(const AnalogTriple &n, const AnalogTriple &d, BIQUAD &section);

// Single-precision sums and quotients, widened to double on store.
void AnalogToSectionF(const AnalogTripleF &n, const AnalogTripleF &d, BIQUAD &section);

} // namespace kurvix

#endif // KURVIX_ANALOG_TO_SECTION_H
