// InitEngine: grid validation and the rebuild of the whole graph.
#include "engine_init.h"

#include <cmath>

#include "axis_map.h"
#include "band_design.h"
#include "complex_ops.h"
#include "curve_render.h"
#include "engine.h"
#include "engine_state.h"
#include "float_convert.h"

namespace kurvix {

namespace {

constexpr double kLowAnchorHz = 15.625;           // x coordinate 0 of the default axis
constexpr double kHighAnchorHz = 21357.4366798;   // x coordinate 1000 of the default axis, at 44100 Hz
constexpr double kShelfQMax = 1.4142135623730951; // sqrt(2)
constexpr double kShelfQMin = 0.7071067811865476; // 1/sqrt(2)
constexpr double kDbQuantum = 0.1;
constexpr double kHzQuantum = 1.0;

// Default band table: slot j at 32 * 2^j Hz, xPos 96 apart; slots 0 and 9
// are high shelves, the rest bells; all off.
constexpr double kFirstBandHz = 32.0;
constexpr double kBandXSpacing = 96.0;
constexpr double kDefaultQ = 2.0;

bool GridAccepted(int32_t capacity, int32_t max_graph_x, float max_graph_y) {
    if (max_graph_x <= 0 || max_graph_x > capacity) {
        return false;
    }
    if (max_graph_y <= 0.0f || max_graph_y > kMaxCoordSpan) {
        return false;
    }
    return max_graph_y == max_graph_y; // a NaN span passes both tests above
}

// A band section after a reset: the identity, anchored at lowAnchorHz, x 0.
void ResetBandSection(BIQUAD &s, double resetOmega) {
    SetIdentity(s);
    s.omega = resetOmega;
    s.anchorX = 0;
    s.curveValid = 0;
}

// The high anchor keeps its ratio to the sample rate (exactly itself at
// 44100 Hz, where the ratio of the rates is 1.0).
double HighAnchorHz(int32_t rate) { return kHighAnchorHz * (static_cast<double>(rate) / kDefaultSampleRate); }

void LoadBandDefaults(BandTable &table) {
    BandParams *bands = table.bands;
    for (int32_t j = 0; j < BAND_SLOTS; ++j) {
        bands[j] = {kBell, 0, kFirstBandHz, 0.0, kDefaultQ, 0.0};
    }
    bands[0].type = kHighShelf;
    bands[9].type = kHighShelf;
    for (int32_t j = 1; j < BAND_SLOTS; ++j) {
        bands[j].frequency = 2 * bands[j - 1].frequency;
        bands[j].xPos = bands[j - 1].xPos + kBandXSpacing;
    }
}

} // namespace

AxisFault CheckAxes(float minDb, float maxDb, int32_t minHz, int32_t maxHz) {
    if (!std::isfinite(minDb)) {
        return kMinDbNotFinite;
    }
    if (!std::isfinite(maxDb)) {
        return kMaxDbNotFinite;
    }
    if (minDb == maxDb) {
        return kDbLimitsEqual; // every level would map to y 0
    }
    if (minHz <= 0) {
        return kMinHzNotPositive; // the log axis has no coordinate for 0 Hz
    }
    if (maxHz <= 0) {
        return kMaxHzNotPositive;
    }
    if (minHz == maxHz) {
        return kHzLimitsEqual; // a ratio of 1: every frequency at one coordinate
    }
    return kAxesDrawable;
}

void BuildFrequencyGrid(const Graph &g, int32_t n, QCPoint<short> *P, QuorinComplex *Z1, QuorinComplex *Z2, int32_t fs,
                        double y0) {
    const double d = static_cast<double>(g.settings.coordSpan) / static_cast<double>(n - 1);
    double c = 0.0;
    const PowBase step = PowBaseOf(g.xAxis.step);
    for (int32_t k = 0; k < n; ++k) {
        const double t = static_cast<double>(TruncToInt32(c));
        const double f = LogValueOf(g.xAxis, step, t); // the frequency of the truncated coordinate
        const double w = Translate_Frequency(f, fs);
        CxUnitPhasors(-w, &Z1[k], &Z2[k]); // CxPolar(1.0, -w) and CxPolar(1.0, w * -2.0)
        P[k].y = TruncToCoord(y0);
        P[k].x = TruncToCoord(c);
        c = c + d; // a running sum, never k * d
    }
}

void ResetSections(Graph &g) {
    const int32_t n = g.settings.numPoints;
    const double resetOmega = Translate_Frequency(g.constants.lowAnchorHz, g.constants.sampleRate);
    SetIdentity(g.edgeSectionLow);
    SetIdentity(g.edgeSectionHigh);
    float *T = TotalCurve(g);
    for (int32_t k = 0; k < n; ++k) {
        T[k] = 0.0f;
    }
    for (int32_t slot = 0; slot < BAND_SLOTS; ++slot) {
        ResetBandSection(g.bandSections[slot], resetOmega);
        float *B = BandCurve(g, slot);
        for (int32_t k = 0; k < n; ++k) {
            B[k] = 0.0f;
        }
    }
    QuorinComplex *Z1 = GridZ1(g);
    QuorinComplex *Z2 = GridZ2(g);
    BuildFrequencyGrid(g, n, Points(g), Z1, Z2, g.constants.sampleRate,
                       static_cast<double>(g.settings.coordSpan) / 2.0);
    g.gridFinite = PhasorsFinite(Z1, n) && PhasorsFinite(Z2, n);
}

int32_t InitEngine(Graph &g, float minDb, float maxDb, int32_t minHz, int32_t maxHz, int32_t max_graph_x,
                   float max_graph_y) {
    g.constants.sampleRate = g.rate;
    g.constants.lowAnchorHz = kLowAnchorHz;
    g.constants.highAnchorHz = HighAnchorHz(g.rate);

    if (!GridAccepted(g.capacity, max_graph_x, max_graph_y) || CheckAxes(minDb, maxDb, minHz, maxHz) != kAxesDrawable) {
        return -1;
    }

    g.settings.numPoints = max_graph_x;
    g.settings.coordSpan = max_graph_y;
    g.settings.invCoordSpan = 1.0f / max_graph_y;
    g.constants.bandCount = BAND_SLOTS;
    g.bandTable.shelfQMax = kShelfQMax;
    g.bandTable.shelfQMin = kShelfQMin;

    const float inv = g.settings.invCoordSpan;
    SetUpLinear(g.yAxis, static_cast<double>(minDb), static_cast<double>(maxDb), kDbQuantum, inv);
    SetUpLog(g.xAxis, static_cast<double>(minHz), static_cast<double>(maxHz), kHzQuantum, inv);
    ResetSections(g);
    LoadBandDefaults(g.bandTable);

    for (int32_t band = 0; band < BAND_SLOTS; ++band) {
        DesignBand(g, band);
    }
    RenderChannel(g);
    g.initialised = true;
    return 0;
}

} // namespace kurvix
