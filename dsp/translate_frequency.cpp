#include "angle_limits.h"
#include "compare.h"
#include "kurvix_dsp.h"

double Translate_Frequency(double frequency, long sampleRate) {
    const double ratio = frequency / static_cast<double>(sampleRate);
    const double bound = kMaxFrequencyRatio;
    const double r = MinRef(bound, ratio); // ratio if ratio < bound, else bound (NaN too)
    return r * kTwoPi;
}
