// Band parameter operations: each setter stores one field, redesigns the
// band for channel 0 and renders channel 0 again.
#include "axis_map.h"
#include "band_design.h"
#include "compare.h"
#include "curve_render.h"
#include "engine.h"
#include "engine_state.h"

namespace kurvix {

namespace {

// Out-of-range bands are ignored rather than read or written past the
// table, and nothing changes before the first accepted initialisation.
BandParams *WritableBand(int32_t band) {
    if (!gInitialised || band < 0 || band >= BAND_SLOTS) {
        return nullptr;
    }
    return &gBandTable.bands[band];
}

void Redraw(int32_t band) {
    DesignBand(0, band);
    RenderChannel(0);
}

// Stores one field of the band, then redesigns and redraws.
template <typename T> void SetField(int32_t band, T BandParams::*field, T value) {
    if (BandParams *b = WritableBand(band)) {
        b->*field = value;
        Redraw(band);
    }
}

} // namespace

void SetBandGain(int32_t band, double gain) { SetField(band, &BandParams::gain, gain); }

void SetBandFrequency(int32_t band, double frequency) {
    if (BandParams *b = WritableBand(band)) {
        b->frequency = frequency;
        b->xPos = LogCoordinate(xAxis, frequency); // from the requested value, before any limit
        Redraw(band);
    }
}

void SetBandQ(int32_t band, double q) { SetField(band, &BandParams::q, q); }

void SetBandState(int32_t band, int32_t state) { SetField(band, &BandParams::state, state); }

void SetBandType(int32_t band, int32_t type) { SetField(band, &BandParams::type, type); }

int32_t GetBandState(int32_t band) {
    if (band < 0 || band >= BAND_SLOTS) {
        return 0;
    }
    return gBandTable.bands[band].state;
}

int16_t GetPointY(int32_t index) {
    if (index < 0 || index >= MAX_POINTS) {
        return 0;
    }
    return gPoints[0][index].y;
}

void CopyPointYs(int16_t *destination, int32_t capacity) {
    if (destination == nullptr) {
        return;
    }
    const int32_t count = MinInt(gSettings.numPoints, capacity);
    for (int32_t i = 0; i < count; ++i) {
        destination[i] = gPoints[0][i].y;
    }
}

int32_t PointCount() { return gSettings.numPoints; }

} // namespace kurvix
