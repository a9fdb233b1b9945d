// The identity section (response 1 at every frequency), which the design
// routines write for a gain of 0 dB.
#ifndef KURVIX_IDENTITY_SECTION_H
#define KURVIX_IDENTITY_SECTION_H

#include "kurvix_dsp.h"

// Writes the five coefficients only; shift, omega and the rest keep their values.
inline void WriteIdentityCoefs(BIQUAD *out) {
    out->b0 = 1;
    out->b1 = 0;
    out->b2 = 0;
    out->a1 = 0;
    out->a2 = 0;
}

#endif // KURVIX_IDENTITY_SECTION_H
