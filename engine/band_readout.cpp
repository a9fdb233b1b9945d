// Read-only views of the engine's bands, curves and grid.
#include "band_readout.h"

#include "axis_map.h"
#include "compare.h"
#include "engine_state.h"

namespace kurvix {

namespace {

const BandParams *ReadableBand(int32_t band) {
    if (band < 0 || band >= BAND_SLOTS) {
        return nullptr;
    }
    return &gBandTable.bands[band];
}

template <typename T> T BandField(int32_t band, T BandParams::*field) {
    const BandParams *b = ReadableBand(band);
    return b != nullptr ? b->*field : T{};
}

int32_t CopyCount(const void *destination, int32_t capacity) {
    return destination != nullptr ? MaxInt(0, MinInt(gSettings.numPoints, capacity)) : 0;
}

} // namespace

int32_t GetBandType(int32_t band) { return BandField(band, &BandParams::type); }
double GetBandFrequency(int32_t band) { return BandField(band, &BandParams::frequency); }
double GetBandGain(int32_t band) { return BandField(band, &BandParams::gain); }
double GetBandQ(int32_t band) { return BandField(band, &BandParams::q); }

int32_t CopyBandCurve(int32_t band, float *destination, int32_t capacity) {
    if (ReadableBand(band) == nullptr) {
        return 0;
    }
    const int32_t count = CopyCount(destination, capacity);
    const float *curve = ActiveInstance().bandCurves[0][band];
    for (int32_t i = 0; i < count; ++i) {
        destination[i] = curve[i];
    }
    return count;
}

int32_t CopyTotalCurve(float *destination, int32_t capacity) {
    const int32_t count = CopyCount(destination, capacity);
    const float *total = ActiveInstance().totalCurve[0];
    for (int32_t i = 0; i < count; ++i) {
        destination[i] = total[i];
    }
    return count;
}

int32_t CopyPointFrequencies(double *destination, int32_t capacity) {
    const int32_t count = CopyCount(destination, capacity);
    for (int32_t i = 0; i < count; ++i) {
        destination[i] = LogValue(xAxis, static_cast<double>(gPoints[0][i].x));
    }
    return count;
}

} // namespace kurvix
