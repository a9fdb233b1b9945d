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

} // namespace

void SetBandGain(int32_t band, double gain) {
    if (BandParams *b = WritableBand(band)) {
        b->gain = gain;
        Redraw(band);
    }
}

void SetBandFrequency(int32_t band, double frequency) {
    if (BandParams *b = WritableBand(band)) {
        b->frequency = frequency;
        b->xPos = LogCoordinate(xAxis, frequency); // from the requested value, before any limit
        Redraw(band);
    }
}

void SetBandQ(int32_t band, double q) {
    if (BandParams *b = WritableBand(band)) {
        b->q = q;
        Redraw(band);
    }
}

void SetBandState(int32_t band, int32_t state) {
    if (BandParams *b = WritableBand(band)) {
        b->state = state;
        Redraw(band);
    }
}

void SetBandType(int32_t band, int32_t type) {
    if (BandParams *b = WritableBand(band)) {
        b->type = type;
        Redraw(band);
    }
}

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
