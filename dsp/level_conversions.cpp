// Level and time conversions.
#include <cmath>
#include <limits>

#include "elementary/elementary.h"
#include "float_convert.h"
#include "kurvix_dsp.h"

namespace {
constexpr double kGainFloor = 6.31e-08; // below this a gain reads as the floor level
constexpr double kFloorDb = -144.0;     // the floor level, dB
constexpr double kInvE = 0.36787944117; // 1/e, to the digits the decay coefficient uses
constexpr double kMsPerSecond = 0.001;  // ms * Hz * 0.001 = samples
} // namespace

double GainTodb(double gain) {
    if (gain < kGainFloor) {
        return kFloorDb;
    }
    return kurvix::Log10(gain) * 20;
}

double dbToGain(double db) { return kurvix::Pow(10.0, db * 0.05); }

void dbToGainStage(double *value, short *count) {
    *value = dbToGain(*value);
    *count = 0;
    // An infinite gain cannot be halved to 1.0; it keeps the single-stage
    // form below (mantissa infinity, count 1).
    while (*value > 1.0 && *value != std::numeric_limits<double>::infinity()) {
        *value = *value * 0.5;
        *count = static_cast<short>(*count + 1);
    }
    if (*count == 0) {
        *value = *value * 0.5;
        *count = 1;
    }
}

double msToDspCoef(double ms, double rate) {
    const double t = (ms * rate) * kMsPerSecond;
    if (t > 0) {
        return kurvix::Pow(kInvE, 1.0 / t);
    }
    return 0.0;
}

int msToSamples(double ms, double rate) { return TruncToInt32(std::round((ms * rate) * kMsPerSecond)); }
