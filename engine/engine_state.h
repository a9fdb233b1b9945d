// The graph engine's static state: one graph per loaded library, nothing
// allocated at run time.
#ifndef KURVIX_ENGINE_STATE_H
#define KURVIX_ENGINE_STATE_H

#include <cstdint>

#include "axis_map.h"
#include "kurvix_dsp.h"

namespace kurvix {

constexpr int32_t MAX_POINTS = 1000;  // capacity of every per-point array
constexpr int32_t CHANNEL_COUNT = 3;  // channels of the points and instances
constexpr int32_t BAND_SLOTS = 11;    // ten user bands and the edge slot
constexpr int32_t INSTANCE_COUNT = 2; // section and curve sets
constexpr int32_t EDGE_SLOT = 10;     // product of the two edge sections

// Grid limits: the number of points and the largest coordinate span.
constexpr float kMaxCoordSpan = 16383.5f;

struct GraphSettings {
    int32_t numPoints;  // points in use, 1 to MAX_POINTS
    float coordSpan;    // largest coordinate of both axes
    float invCoordSpan; // 1 / coordSpan, a single-precision quotient
};

struct EngineConstants {
    int32_t sampleRate;  // Hz
    double lowAnchorHz;  // shelf anchor of bands 0..4, and the reset anchor
    double highAnchorHz; // shelf anchor of bands 5 and above
    int16_t bandCount;   // band slots in use
    int32_t activeInstance;
};

struct BandParams {
    int32_t type;  // BandType
    int32_t state; // 0 off, any other value on
    double frequency;
    double gain;
    double q;
    double xPos; // x coordinate of frequency on xAxis
};

struct BandTable {
    double shelfQMax;
    double shelfQMin;
    BandParams bands[BAND_SLOTS];
};

struct EngineInstance {
    BIQUAD bandSections[CHANNEL_COUNT][BAND_SLOTS];
    BIQUAD edgeSectionLow[CHANNEL_COUNT];                    // first-order edge tied to band 0
    BIQUAD edgeSectionHigh[CHANNEL_COUNT];                   // first-order edge tied to band 9
    float bandCurves[CHANNEL_COUNT][BAND_SLOTS][MAX_POINTS]; // dB
    float totalCurve[CHANNEL_COUNT][MAX_POINTS];             // dB
    bool flatCurve[CHANNEL_COUNT][BAND_SLOTS];               // band curve +0 dB at every point, as last rendered
};

extern GraphSettings gSettings;
extern EngineConstants gConstants;
extern BandTable gBandTable;
extern QCPoint<short> gPoints[CHANNEL_COUNT][MAX_POINTS];
extern QuorinComplex gGridZ1[MAX_POINTS];
extern QuorinComplex gGridZ2[MAX_POINTS];
extern EngineInstance gInstances[INSTANCE_COUNT];
extern AxisMap yAxis;
extern AxisMap xAxis;
extern bool gInitialised; // an InitEngine call has been accepted
extern bool gGridFinite;  // no grid phasor is NaN

inline EngineInstance &ActiveInstance() { return gInstances[gConstants.activeInstance]; }

} // namespace kurvix

#endif // KURVIX_ENGINE_STATE_H
