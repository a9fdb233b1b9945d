// Band parameter operations: each setter stores one field, redesigns the
// band and renders the graph again.
#include "axis_map.h"
#include "band_design.h"
#include "compare.h"
#include "curve_render.h"
#include "engine.h"

namespace kurvix {

namespace {

// Out-of-range bands are ignored rather than read or written past the
// table, and nothing changes before the first accepted initialisation.
BandParams *WritableBand(Graph &g, int32_t band) {
    if (!g.initialised || band < 0 || band >= BAND_SLOTS) {
        return nullptr;
    }
    return &g.bandTable.bands[band];
}

void Redraw(Graph &g, int32_t band) {
    DesignBand(g, band);
    RenderChannel(g);
}

// Stores one field of the band, then redesigns and redraws.
template <typename T> void SetField(Graph &g, int32_t band, T BandParams::*field, T value) {
    if (BandParams *b = WritableBand(g, band)) {
        b->*field = value;
        Redraw(g, band);
    }
}

} // namespace

void SetBandGain(Graph &g, int32_t band, double gain) { SetField(g, band, &BandParams::gain, gain); }

void SetBandFrequency(Graph &g, int32_t band, double frequency) {
    if (BandParams *b = WritableBand(g, band)) {
        b->frequency = frequency;
        b->xPos = LogCoordinate(g.xAxis, frequency); // from the requested value, before any limit
        Redraw(g, band);
    }
}

void SetBandQ(Graph &g, int32_t band, double q) { SetField(g, band, &BandParams::q, q); }

void SetBandState(Graph &g, int32_t band, int32_t state) { SetField(g, band, &BandParams::state, state); }

void SetBandType(Graph &g, int32_t band, int32_t type) { SetField(g, band, &BandParams::type, type); }

int32_t GetBandState(const Graph &g, int32_t band) {
    if (band < 0 || band >= BAND_SLOTS) {
        return 0;
    }
    return g.bandTable.bands[band].state;
}

int16_t GetPointY(const Graph &g, int32_t index) {
    if (index < 0 || index >= g.capacity) {
        return 0;
    }
    return Points(g)[index].y;
}

int32_t CopyPointYs(const Graph &g, int16_t *destination, int32_t capacity) {
    if (destination == nullptr) {
        return 0;
    }
    const QCPoint<short> *P = Points(g);
    const int32_t count = MaxInt(0, MinInt(g.settings.numPoints, capacity));
    for (int32_t i = 0; i < count; ++i) {
        destination[i] = P[i].y;
    }
    return count;
}

int32_t PointCount(const Graph &g) { return g.settings.numPoints; }

} // namespace kurvix
