// Shelving designs: two first-order shelves and a second-order shelf with Q.
#include <cmath>

#include "elementary/elementary.h"
#include "gain_remap.h"
#include "identity_section.h"
#include "kurvix_dsp.h"

void Shelv(long fixedPrototype, long highShelf, double freqHz, double gainDb, BIQUAD *out, long sampleRateHz) {
    const double omega = Translate_Frequency(freqHz, sampleRateHz);
    out->omega = omega; // written on every path, 0 dB included
    if (gainDb == 0) {
        WriteIdentityCoefs(out);
        return;
    }
    // first-order shelf: s + h*A(z), A(z) = (k + z^-1)/(1 + k z^-1) at -90 degrees at omega
    const double k = O1_Allp_90deg(omega);
    const double G = dbToGain(gainDb);
    const double V = DesignGain(fixedPrototype, G);
    double h = (V - 1) / 2;
    const double s = (V + 1) / 2;
    if (highShelf) {
        h = -h;
    }
    const double N0 = s + k * h;
    const double N1 = k * s + h;
    double b0 = N0;
    double b1 = N1;
    double a1 = k;
    if (fixedPrototype) {
        // the gain-10 section N/D, D = 1 + k z^-1, moved to G
        const GainRemap r = MakeGainRemap(G, N0);
        b0 = RemapTerm(r, N0, 1);
        b1 = RemapTerm(r, N1, k);
        a1 = RemapTerm(r, k, N1);
    }
    out->b0 = b0;
    out->b1 = b1;
    out->b2 = 0;
    out->a1 = a1;
    out->a2 = 0;
}

void ShelvCf(long lowShelf, double freqHz, double gainDb, BIQUAD *out, long sampleRateHz) {
    if (gainDb == 0) {
        WriteIdentityCoefs(out); // omega left as it was
        return;
    }
    const double G = dbToGain(gainDb);
    // r: cosine of the all-pass phase at which e + h*A has magnitude sqrt(G)
    double r = (G - 1) / (G + 1);
    const double u = std::sqrt(1 - r * r);
    double h = (1 - G) * 0.5;
    const double e = (G + 1) * 0.5;
    if (lowShelf) {
        r = -r;
        h = -h;
    }
    const double omega = Translate_Frequency(freqHz, sampleRateHz);
    out->omega = omega;
    // first-order all-pass coefficient whose phase at omega has cosine r
    const double cw = kurvix::Cos(omega);
    const double sw = kurvix::Sin(omega);
    const double p = (r - cw) / ((1 - r * cw) + u * sw);
    // shelf: e + h*(p + z^-1)/(1 + p z^-1)
    out->b0 = p * h + e;
    out->b1 = p * e + h;
    out->b2 = 0;
    out->a1 = p;
    out->a2 = 0;
}

void ResShelv(long lowShelf, double freqHz, double gainDb, double q, BIQUAD *out, long sampleRateHz) {
    if (gainDb == 0) {
        WriteIdentityCoefs(out); // omega left as it was
        return;
    }
    // S scales the whole shelf, A is the square root of the gain step
    double S;
    double A;
    if (lowShelf) {
        S = dbToGain(gainDb);
        A = dbToGain(-gainDb * 0.5);
    } else {
        A = dbToGain(gainDb * 0.5);
        S = 1;
    }
    const double omega = Translate_Frequency(freqHz, sampleRateHz);
    out->omega = omega;
    // bilinear transform with tangent prewarp of
    // S*(A s^2 + (sqrt(A)/q) s + 1) / (s^2/A + s/(sqrt(A) q) + 1)
    const double t = kurvix::Tan(omega * 0.5);
    const double t2 = t * t;
    const double u = t / (std::sqrt(A) * q);
    const double D = 1 / (t2 + u + 1 / A);
    const double v = (std::sqrt(A) * t) / q;
    const double Ds = D * S; // D' of the numerator
    out->b0 = (t2 + v + A) * Ds;
    out->b1 = 2 * Ds * (t2 - A);
    out->b2 = (t2 - v + A) * Ds;
    out->a1 = 2 * D * (t2 - 1 / A);
    out->a2 = (t2 - u + 1 / A) * D;
}
