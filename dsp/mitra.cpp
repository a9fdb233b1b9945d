// Regalia-Mitra designs: a constant plus a weighted second-order all-pass
// A2(z) = (c + p z^-1 + z^-2)/(1 + p z^-1 + c z^-2), p = -(1 + c)*cos(omega),
// which is -1 at omega and 1 at DC and Nyquist; c sets the bandwidth.
#include <cmath>

#include "compare.h"
#include "elementary/elementary.h"
#include "gain_remap.h"
#include "identity_section.h"
#include "kurvix_dsp.h"

namespace {
// Half-bandwidth limits (radians per sample) that keep tan finite as q -> 0.
constexpr double kBellHalfBandLimit = 1.5;
constexpr double kBandPSHalfBandLimit = 1.5676547341413052; // 0.499 * 3.14159265358979

// c of A2 for half the bandwidth omega/q, capped at limit (NaN gives the cap).
double BandwidthCoef(double omega, double q, double limit) {
    const double beta = (omega / q) * 0.5;
    const double t = kurvix::Tan(MinDouble(beta, limit));
    return (1 - t) / (t + 1);
}
} // namespace

void ComputeMitraBiquad(long fixedPrototype, double freqHz, double q, double gainDb, BIQUAD *out, long sampleRateHz) {
    const double omega = Translate_Frequency(freqHz, sampleRateHz);
    out->omega = omega; // written on every path, 0 dB included
    const double c = BandwidthCoef(omega, q, kBellHalfBandLimit);
    const double C = -kurvix::Cos(omega);
    if (gainDb == 0) {
        WriteIdentityCoefs(out);
        return;
    }
    // bell: s + h*A2(z) with s + h = 1, s - h = V
    const double G = dbToGain(gainDb);
    const double V = DesignGain(fixedPrototype, G);
    const double h = (1 - V) / 2;
    const double s = (V + 1) / 2;
    const double p = (c + 1) * C;
    const double N0 = s + c * h;
    const double N1 = p;
    const double N2 = c * s + h;
    double b0 = N0;
    double b1 = N1;
    double b2 = N2;
    double a1 = p;
    double a2 = c;
    if (fixedPrototype) {
        // the gain-10 section moved to G, as in the first-order shelf
        const GainRemap r = MakeGainRemap(G, N0);
        b0 = RemapTerm(r, N0, 1);
        b1 = RemapTerm(r, N1, p);
        b2 = RemapTerm(r, N2, c);
        a1 = RemapTerm(r, p, N1);
        a2 = RemapTerm(r, c, N2);
    }
    out->b0 = b0;
    out->b1 = b1;
    out->b2 = b2;
    out->a1 = a1;
    out->a2 = a2;
}

void ComputeMitraBandPS(bool bandPass, double freqHz, double q, BIQUAD *out, long sampleRateHz) {
    const double omega = Translate_Frequency(freqHz, sampleRateHz); // not stored
    const double c = BandwidthCoef(omega, q, kBandPSHalfBandLimit);
    const double C = -kurvix::Cos(omega);
    // (1 + sigma*A2(z))/2: sigma = -1 band-pass, +1 band-stop
    const double sigma = bandPass ? -1.0 : 1.0;
    const double p = (c + 1) * C;
    out->b0 = (1 + c * sigma) * 0.5;
    out->b1 = (p * (sigma + 1)) * 0.5;
    out->b2 = (c + sigma) * 0.5;
    out->a1 = p;
    out->a2 = c;
}
