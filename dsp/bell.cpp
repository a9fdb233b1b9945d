// Phase-matched second-order all-pass and the bell built on it.
#include <cmath>

#include "complex_ops.h"
#include "elementary/elementary.h"
#include "identity_section.h"
#include "kurvix_dsp.h"

void Ord2APPh(double freqHz, double edgeHz, double edgeCos, BIQUAD *out, long sampleRateHz) {
    const double omega0 = Translate_Frequency(freqHz, sampleRateHz);
    out->omega = omega0;
    const double omegaE = Translate_Frequency(edgeHz, sampleRateHz);
    // A(z) = (x + a1 z^-1 + z^-2)/(1 + a1 z^-1 + x z^-2), a1 = (x + 1)*P, is -1 at omega0 for any x
    const double P = -kurvix::Cos(omega0);
    const QuorinComplex Z = CxPolar(1.0, -omegaE); // e^(-j omegaE)
    const QuorinComplex Z2 = Z * Z;
    // wanted value at the edge, e^(-j phi) with cos(phi) = edgeCos, phi in [0, pi]
    const QuorinComplex E = CxMake(edgeCos, -std::sqrt(1 - edgeCos * edgeCos));
    // A(e^(j omegaE)) = E is linear in x: x*U = W
    const QuorinComplex U = ((1 + P * Z) - (P * E) * Z) - E * Z2;
    const QuorinComplex W = ((E + (E * P) * Z) - P * Z) - Z2;
    const double x = CxRe(W / U); // the imaginary part is rounding noise
    const double a1 = (x + 1) * P;
    out->b0 = x;
    out->b1 = a1;
    out->b2 = 1;
    out->a1 = a1;
    out->a2 = x;
}

void SGBell(double freqHz, double gainDb, double q, BIQUAD *out, long sampleRateHz) {
    if (gainDb == 0) {
        WriteIdentityCoefs(out); // omega left as it was
        return;
    }
    const double G = dbToGain(gainDb);
    // cosine of the all-pass phase at which the bell has magnitude sqrt(G),
    // (G - 1)/(G + 1) written so that it vanishes with G - 1. A gain too small
    // to move G off 1 would make it 0/0; its limit 0 is used instead.
    const double r = (G == 1) ? 0.0 : ((1 - G) * (1 - G)) / (G * G - 1);
    // freqHz*F and freqHz/F are the band edges: geometric mean freqHz, difference freqHz/q
    const double iq = 1 / q;
    const double F = (std::sqrt(iq * iq + 4) + iq) * 0.5;
    Ord2APPh(freqHz, freqHz / F, r, out, sampleRateHz);
    // bell: (1 + G)/2 + ((1 - G)/2)*A(z) over the all-pass denominator
    const double ap0 = out->b0;
    const double ap1 = out->b1;
    const double ap2 = out->b2;
    out->b0 = ((G + 1) + ap0 * (1 - G)) * 0.5;
    out->b1 = ((G + 1) * out->a1 + ap1 * (1 - G)) * 0.5;
    out->b2 = ((G + 1) * out->a2 + ap2 * (1 - G)) * 0.5;
}
