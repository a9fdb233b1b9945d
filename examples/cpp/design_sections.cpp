// Designs sections with the DSP routines of kurvix_dsp.h and evaluates
// their response: a Butterworth low-pass and a bell, at 48 kHz.
#include <kurvix_dsp.h>

#include <cmath>
#include <cstdio>

namespace {

// |H| in dB at `hz`: the routines take e^(-jw) and e^(-2jw).
double LevelDb(BIQUAD &section, double hz, long rate) {
    const double w = Translate_Frequency(hz, rate);
    QuorinComplex z1, z2;
    z1.re = std::cos(w);
    z1.im = -std::sin(w);
    z2.re = std::cos(2.0 * w);
    z2.im = -std::sin(2.0 * w);
    return 10.0 * std::log10(BiquadSqMag(&z1, &z2, &section));
}

bool Near(double value, double expected, double tolerance) { return std::fabs(value - expected) <= tolerance; }

} // namespace

int main() {
    constexpr long kRate = 48000;
    std::printf("kurvix %s\n", KURVIX_VERSION);

    BIQUAD lowPass{}; // design routines leave shift at 0 and write b0 b1 b2 a1 a2
    O2Butterworth(0, 1000.0, &lowPass, kRate);
    BIQUAD bell{};
    SGBell(2000.0, -6.0, 1.4, &bell, kRate);

    const double passband = LevelDb(lowPass, 20.0, kRate), corner = LevelDb(lowPass, 1000.0, kRate);
    const double centre = LevelDb(bell, 2000.0, kRate), far = LevelDb(bell, 50.0, kRate);
    std::printf("low-pass: %.3f dB at 20 Hz, %.3f dB at 1 kHz\n", passband, corner);
    std::printf("bell: %.3f dB at 2 kHz, %.3f dB at 50 Hz\n", centre, far);
    std::printf("bell: b0 %.17g b1 %.17g b2 %.17g a1 %.17g a2 %.17g\n", bell.b0, bell.b1, bell.b2, bell.a1, bell.a2);

    const bool ok = Near(passband, 0.0, 1e-3) && Near(corner, -3.0103, 1e-3) && Near(centre, -6.0, 1e-9) &&
                    Near(far, 0.0, 0.05) && dbToGain(-6.0) == std::pow(10.0, -6.0 * 0.05);
    return ok ? 0 : 1;
}
