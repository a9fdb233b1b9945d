// The graph engine's operations, each on the graph it is given. The engine
// takes no lock: calls on one graph are serialised by the caller (the native
// methods hold the bridge's lock around every call on the default graph),
// and graphs share nothing.
#ifndef KURVIX_ENGINE_H
#define KURVIX_ENGINE_H

#include <cstdint>

#include "engine_state.h"

namespace kurvix {

// The grid GraphInit always asks for, which the grid test always accepts.
constexpr int32_t kDefaultGridPoints = 100;
constexpr float kDefaultGridSpan = 1000.0f;

// Validates the grid (1 to the graph's capacity points, a span above 0 and
// at most 16383.5, not NaN) and the axes (CheckAxes), and rebuilds the whole
// graph from scratch at its sample rate. 0 when accepted, -1 when rejected;
// a rejected call leaves the graph as it was.
int32_t InitEngine(Graph &g, float minDb, float maxDb, int32_t minHz, int32_t maxHz, int32_t max_graph_x,
                   float max_graph_y);

// What keeps a pair of axis ranges from being drawn, the first found in this
// order. The dB axis needs two finite, different limits; the log Hz axis two
// limits above 0 that differ. Inverted ranges (min above max) are drawable.
enum AxisFault : int32_t {
    kAxesDrawable,
    kMinDbNotFinite,
    kMaxDbNotFinite,
    kDbLimitsEqual,
    kMinHzNotPositive,
    kMaxHzNotPositive,
    kHzLimitsEqual,
};
AxisFault CheckAxes(float minDb, float maxDb, int32_t minHz, int32_t maxHz);

// Band setters: store one field of band 0..10, redesign the band and render
// the curve again. A band outside 0..10 is ignored.
void SetBandGain(Graph &g, int32_t band, double gain);
void SetBandFrequency(Graph &g, int32_t band, double frequency);
void SetBandQ(Graph &g, int32_t band, double q);
void SetBandState(Graph &g, int32_t band, int32_t state);
void SetBandType(Graph &g, int32_t band, int32_t type);

// The band's state, or 0 for a band outside 0..10.
int32_t GetBandState(const Graph &g, int32_t band);

// The y of point 0..capacity-1, or 0 for an index outside that range.
int16_t GetPointY(const Graph &g, int32_t index);

// Copies the y of the first min(numPoints, capacity) points into destination
// and returns how many (0 for a null destination).
int32_t CopyPointYs(const Graph &g, int16_t *destination, int32_t capacity);

// Number of points of the current graph.
int32_t PointCount(const Graph &g);

} // namespace kurvix

#endif // KURVIX_ENGINE_H
