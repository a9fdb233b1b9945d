// Bilinear frequency mapping of a prototype section and the Butterworth
// sections built on it.
#include "angle_limits.h"
#include "kurvix_dsp.h"

namespace {

// Butterworth prototype, corner at a quarter of the sample rate: b0 is
// 1 - 1/sqrt(2) to the digits given (the low-pass constant ends one digit
// lower, kept as published for existing callers), a2 is 3 - 2 sqrt(2).
constexpr double kButterB0HighPass = 0.292893218813453;
constexpr double kButterB0LowPass = 0.292893218813452;
constexpr double kButterA2 = 0.17157287525381;

// Rewrites proto with v = (k + z^-1) / (1 + k z^-1), normalised to a unit
// z^0 denominator term, into out's five coefficients, and stores omega.
// proto is a copy, so out may be the record it came from.
void MapPrototype(const BIQUAD &proto, double k, double omega, BIQUAD *out) {
    const double B0 = proto.b0;
    const double B1 = proto.b1;
    const double B2 = proto.b2;
    const double A1 = proto.a1;
    const double A2 = proto.a2;
    const double k2 = k * k;
    const double D = 1 / ((A1 * k + 1) + A2 * k2);
    out->omega = omega;
    out->b0 = ((B0 + B1 * k) + B2 * k2) * D;
    out->b1 = (((B0 + B0) * k + B1 * (k2 + 1)) + (B2 + B2) * k) * D;
    out->b2 = ((B0 * k2 + B1 * k) + B2) * D;
    out->a1 = (((k + k) + A1 * (k2 + 1)) + (A2 + A2) * k) * D;
    out->a2 = ((A1 * k + k2) + A2) * D;
}

} // namespace

void BiquadBilinear(BIQUAD proto, BIQUAD *out, double freqHz, long sampleRateHz) {
    const double omega = Translate_Frequency(freqHz, sampleRateHz);
    const double k = O1_Allp_90deg(omega); // the prototype's quarter-rate point moves to omega
    MapPrototype(proto, k, omega, out);
}

void BiquadBilinearPreWarp(BIQUAD proto, BIQUAD *out, double freqHz, long sampleRateHz, double protoFreq) {
    const double omega = Translate_Frequency(freqHz, sampleRateHz);
    // lesser-value rule: protoFreq if below the limit, else the limit (NaN too)
    const double nu = (protoFreq < kMaxFrequencyRatio) ? protoFreq : kMaxFrequencyRatio;
    const double theta = nu * kTwoPi;
    const double k = Ord1Ph2(omega, theta);
    MapPrototype(proto, k, omega, out);
}

void O2Butterworth(long highPass, double freqHz, BIQUAD *out, long sampleRateHz) {
    BIQUAD proto{}; // only the five coefficients are read
    if (highPass != 0) {
        proto.b0 = kButterB0HighPass;
        proto.b1 = -2 * proto.b0;
    } else {
        proto.b0 = kButterB0LowPass;
        proto.b1 = 2 * proto.b0;
    }
    proto.b2 = proto.b0;
    proto.a1 = 0;
    proto.a2 = kButterA2;
    BiquadBilinear(proto, out, freqHz, sampleRateHz);
}
