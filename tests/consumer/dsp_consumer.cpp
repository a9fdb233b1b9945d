// A program outside the project that uses the installed library through its
// public header: it designs and evaluates sections and checks the results,
// so a header that disagrees with the installed library (record layout,
// symbol names) or a library that does not load fails here.
#include <kurvix_dsp.h>

#include <cmath>
#include <cstdio>

namespace {

int gFailures = 0;
int gChecks = 0;

void Check(bool ok, const char *what, double value) {
    ++gChecks;
    if (!ok) {
        ++gFailures;
        std::printf("FAILED: %s (got %.17g)\n", what, value);
    }
}

// e^(-jw) and e^(-2jw), the phasors the response routines take.
void Phasors(double omega, QuorinComplex *z1, QuorinComplex *z2) {
    z1->re = std::cos(omega);
    z1->im = -std::sin(omega);
    z2->re = std::cos(2.0 * omega);
    z2->im = -std::sin(2.0 * omega);
}

} // namespace

int main() {
    constexpr long kRate = 44100;
    const double pi = std::acos(-1.0);

    Check(Translate_Frequency(kRate / 4.0, kRate) == pi / 2.0, "a quarter of the rate is pi/2", 0.0);
    Check(dbToGain(20.0) == 10.0, "20 dB is a gain of 10", dbToGain(20.0));
    Check(GainTodb(10.0) == 20.0, "a gain of 10 is 20 dB", GainTodb(10.0));
    Check(GainTodb(0.0) == -144.0, "a gain of 0 is the -144 dB floor", GainTodb(0.0));

    // Butterworth low-pass at 1 kHz: unity at DC, half the power at 1 kHz.
    BIQUAD lowPass{};
    O2Butterworth(0, 1000.0, &lowPass, kRate);
    const double corner = Translate_Frequency(1000.0, kRate);
    Check(lowPass.omega == corner, "the design writes its frequency", lowPass.omega);
    QuorinComplex z1, z2;
    Phasors(0.0, &z1, &z2);
    const double dc = BiquadSqMag(&z1, &z2, &lowPass);
    Check(std::fabs(dc - 1.0) < 1e-12, "low-pass passes DC", dc);
    Phasors(corner, &z1, &z2);
    const double atCorner = BiquadSqMag(&z1, &z2, &lowPass);
    Check(std::fabs(atCorner - 0.5) < 1e-12, "low-pass is at half power at its corner", atCorner);

    // Shifts summed over an array: the records' size must match the library's.
    BIQUAD cascade[3] = {};
    cascade[0].shift = 1;
    cascade[1].shift = 2;
    cascade[2].shift = 3;
    Check(TotalShifts(3, 100, cascade) == 6, "shifts of three sections add up", TotalShifts(3, 100, cascade));
    Check(TotalShifts(3, 4, cascade) == 4, "the sum is capped", TotalShifts(3, 4, cascade));

    // A bell of +6 dB at 1 kHz reaches its gain at the centre.
    BIQUAD bell{};
    SGBell(1000.0, 6.0, 1.0, &bell, kRate);
    const double bellDb = 10.0 * std::log10(BiquadSqMag(&z1, &z2, &bell));
    Check(std::fabs(bellDb - 6.0) < 1e-9, "bell reaches its gain at the centre", bellDb);

    std::printf("dsp consumer: %d of %d checks passed\n", gChecks - gFailures, gChecks);
    return gFailures == 0 ? 0 : 1;
}
