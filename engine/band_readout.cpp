// Read-only views of a graph's bands, sections, curves and grid.
#include "band_readout.h"

#include "axis_map.h"
#include "compare.h"

namespace kurvix {

namespace {

// Checks the range only, not g.initialised, so the field getters also answer before the first
// initialisation.
const BandParams *ReadableBand(const Graph &g, int32_t band) {
    if (band < 0 || band >= BAND_SLOTS) {
        return nullptr;
    }
    return &g.bandTable.bands[band];
}

// T{} is the zero of the field's own type, so one template serves the integer and the double
// getters.
template <typename T> T BandField(const Graph &g, int32_t band, T BandParams::*field) {
    const BandParams *b = ReadableBand(g, band);
    return b != nullptr ? b->*field : T{};
}

// The outer MaxInt turns a negative capacity into 0: with 100 points, a capacity of 64 gives 64
// and -1 gives 0.
int32_t CopyCount(const Graph &g, const void *destination, int32_t capacity) {
    return destination != nullptr ? MaxInt(0, MinInt(g.settings.numPoints, capacity)) : 0;
}

int32_t CopyCurve(const Graph &g, const float *curve, float *destination, int32_t capacity) {
    const int32_t count = CopyCount(g, destination, capacity);
    for (int32_t i = 0; i < count; ++i) {
        destination[i] = curve[i];
    }
    return count;
}

} // namespace

int32_t GetBandType(const Graph &g, int32_t band) { return BandField(g, band, &BandParams::type); }
double GetBandFrequency(const Graph &g, int32_t band) { return BandField(g, band, &BandParams::frequency); }
double GetBandGain(const Graph &g, int32_t band) { return BandField(g, band, &BandParams::gain); }
double GetBandQ(const Graph &g, int32_t band) { return BandField(g, band, &BandParams::q); }

// The pointer refers to the graph's own section, not a copy, so a later design of that slot
// changes what it shows.
const BIQUAD *BandSection(const Graph &g, int32_t slot) {
    return g.initialised && ReadableBand(g, slot) != nullptr ? &g.bandSections[slot] : nullptr;
}

// The band is checked before BandCurve is called, so an index outside the table never selects a
// curve.
int32_t CopyBandCurve(const Graph &g, int32_t band, float *destination, int32_t capacity) {
    if (ReadableBand(g, band) == nullptr) {
        return 0;
    }
    return CopyCurve(g, BandCurve(g, band), destination, capacity);
}

// Nothing is rendered here: the values are those RenderChannel last summed.
int32_t CopyTotalCurve(const Graph &g, float *destination, int32_t capacity) {
    return CopyCurve(g, TotalCurve(g), destination, capacity);
}

int32_t CopyPointFrequencies(const Graph &g, double *destination, int32_t capacity) {
    const int32_t count = CopyCount(g, destination, capacity);
    const QCPoint<short> *P = Points(g);
    const PowBase step = PowBaseOf(g.xAxis.step);
    for (int32_t i = 0; i < count; ++i) {
        // Computes origin * step^x, so a point at x = 0 reads exactly the axis origin.
        destination[i] = LogValueOf(g.xAxis, step, static_cast<double>(P[i].x));
    }
    return count;
}

} // namespace kurvix
