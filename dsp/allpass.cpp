// First- and second-order all-pass building blocks.
#include <cmath>

#include "elementary/elementary.h"
#include "kurvix_dsp.h"

namespace {
// arctan(0.5): the prototype half-width at q = 1 gives t = 0.5.
constexpr double kAtanHalf = 0.4636476090008061;
} // namespace

double O1_Allp_90deg(double omega) {
    const double s = kurvix::Sin(omega);
    const double c = kurvix::Cos(omega);
    if (c == 0) {
        return 0;
    }
    const double k = (s - 1) / c;
    if (std::fabs(k) > 1) {
        return (-1 - s) / c; // 1/k: the stable coefficient for negative angles
    }
    return k;
}

double Ord1Ph2(double omega, double theta) {
    const double d = 1 - kurvix::Cos(omega + theta);
    if (d == 0) {
        return d;
    }
    return (kurvix::Cos(theta) - kurvix::Cos(omega)) / d;
}

void Ord1_AP(double freqHz, BIQUAD *out, long sampleRateHz) {
    const double omega = Translate_Frequency(freqHz, sampleRateHz);
    out->omega = omega;
    const double c = kurvix::Cos(omega);
    // no 1/k branch here: negative frequencies keep |a1| > 1
    out->a1 = (c == 0) ? 0 : (kurvix::Sin(omega) - 1) / c;
    out->a2 = 0;
    out->b0 = out->a1;
    out->b1 = 1;
    out->b2 = 0;
}

void Ord2_AP(double freqHz, double q, BIQUAD *out, long sampleRateHz) {
    const double omega = Translate_Frequency(freqHz, sampleRateHz);
    const double t = kurvix::Tan(kAtanHalf / q);
    const double c = (1 - t) / (t + 1);
    const double k = O1_Allp_90deg(omega);
    const double k2 = k * k;
    const double D = 1 / (c * k2 + 1);
    const double m = ((D + D) * k) * (c + 1);
    const double n = (k2 + c) * D;
    out->b0 = n;
    out->b1 = m;
    out->b2 = 1;
    out->a1 = m;
    out->a2 = n;
}
