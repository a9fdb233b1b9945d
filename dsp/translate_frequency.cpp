#include "compare.h"
#include "kurvix_dsp.h"

namespace {
// Largest ratio of frequency to sample rate: anchors at or above half the
// sample rate are evaluated just below the Nyquist frequency.
constexpr double kMaxFrequencyRatio = 0.49999999;
constexpr double kTwoPi = 6.283185307179586;
} // namespace

double Translate_Frequency(double frequency, long sampleRate) {
    const double ratio = frequency / static_cast<double>(sampleRate);
    const double bound = kMaxFrequencyRatio;
    const double r = MinRef(bound, ratio); // ratio if ratio < bound, else bound (NaN too)
    return r * kTwoPi;
}
