// Bell, shelf and low/high-pass sections: bilinear transforms of analogue
// prototypes whose frequency is prewarped with the tangent rule.
#include <cmath>

#include "analog_to_section.h"
#include "band_design.h"
#include "compare.h"
#include "elementary/elementary.h"

namespace kurvix {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;  // prewarp angle above half the sample rate
constexpr double kLowShelfQFrequency = 101.594; // below it a shelf's Q is at most kLowShelfQMax
constexpr double kLowShelfQMax = 1.019;
constexpr float kButterworthQ = 0.70710677f; // 1/sqrt(2) in single precision

struct Prewarp {
    double t;
    double t2;
};

// t = tan(pi f / fs), in double precision.
Prewarp PrewarpOf(double f, double fs) {
    const double r = f / fs;
    const double angle = r > 0.5 ? kHalfPi : r * kPi;
    const double t = kurvix::Tan(angle);
    return {t, t * t};
}

struct PrewarpF {
    float t;
    float t2;
};

// The single-precision prewarp: r and its test in single precision, the
// angle and the tangent in double, t narrowed back.
PrewarpF PrewarpOfF(float f, float fs) {
    const float r = f / fs;
    const double angle = r > 0.5f ? kHalfPi : static_cast<double>(r) * kPi;
    const float t = static_cast<float>(kurvix::Tan(angle));
    return {t, t * t};
}

} // namespace

void DesignBell(double frequency, double gain, double q, int32_t sampleRate, BIQUAD &section) {
    const double A = kurvix::Pow(10, gain / 20);
    const double sqrtA = std::sqrt(A);
    const Prewarp p = PrewarpOf(frequency, sampleRate);
    const AnalogTriple n = {p.t2 * q, p.t * sqrtA, q};
    const AnalogTriple d = {p.t2 * q, p.t / sqrtA, q};
    AnalogToSection(n, d, section);
    section.omega = Translate_Frequency(frequency, sampleRate);
}

void DesignShelf(bool high, double frequency, double gain, double q, BIQUAD &section, int32_t sampleRate) {
    const double A = kurvix::Pow(10, gain / 20);
    const double sqrtA = std::sqrt(A);
    const double A4 = kurvix::Pow(A, 0.25);
    const Prewarp p = PrewarpOf(frequency, sampleRate);
    const double Q = frequency < kLowShelfQFrequency ? MinDouble(q, kLowShelfQMax) : q;
    if (high) {
        // 1 at 0 Hz, A^2 at Nyquist
        const AnalogTriple n = {p.t2 * Q, p.t * A4, Q * sqrtA};
        const AnalogTriple d = {p.t2 * Q, p.t / A4, Q / sqrtA};
        AnalogToSection(n, d, section);
    } else {
        // A^2 at 0 Hz, 1 at Nyquist
        const AnalogTriple n = {(p.t2 * Q) * sqrtA, p.t * A4, Q};
        const AnalogTriple d = {(p.t2 * Q) / sqrtA, p.t / A4, Q};
        AnalogToSection(n, d, section);
    }
}

void DesignLowHighPass(bool high, float frequency, float sampleRate, BIQUAD &section) {
    const float c = kButterworthQ;
    const PrewarpF p = PrewarpOfF(frequency, sampleRate);
    const AnalogTripleF n = high ? AnalogTripleF{0.0f, 0.0f, c} : AnalogTripleF{p.t2 * c, 0.0f, 0.0f};
    const AnalogTripleF d = {p.t2 * c, p.t, c};
    AnalogToSectionF(n, d, section);
}

} // namespace kurvix
