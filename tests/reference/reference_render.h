// A straightforward render of channel 0, kept beside the engine as an oracle.
// It holds band curves, totals and y values of its own and, after every call
// that makes the engine render, re-evaluates all eleven slots at every point
// from the sections the engine designed, exactly in the documented order.
// The engine's incremental render must match it bit for bit.
#ifndef KURVIX_REFERENCE_RENDER_H
#define KURVIX_REFERENCE_RENDER_H

#include <cstdint>
#include <string>

#include "engine_state.h"

namespace kurvix_reference {

struct ReferenceGraph {
    bool initialised;
    float bandCurves[kurvix::BAND_SLOTS][kurvix::MAX_POINTS];
    float totalCurve[kurvix::MAX_POINTS];
    int16_t y[kurvix::MAX_POINTS];
};

// Starts from the engine's present channel 0, so every entry, including those
// beyond the current point count, can be compared from then on.
void CaptureEngine(ReferenceGraph &g);

// Renders all eleven slots of the engine's channel 0 sections into g.
void RenderAll(ReferenceGraph &g);

// The engine's setters, by the field they write.
enum Setter : int32_t { kSetGain, kSetFrequency, kSetQ, kSetState, kSetType };

// An engine call, then what the straightforward engine does to g. Setters
// render only when the engine accepts them: it has been initialised and the
// band lies in 0..10. A state or a type is given as a double that holds a
// 32-bit integer.
int32_t Init(ReferenceGraph &g, float minDb, float maxDb, int32_t minHz, int32_t maxHz, int32_t points, float span);
void Set(ReferenceGraph &g, Setter setter, int32_t band, double value);

// Notes that the engine was driven directly (through the bridge, say) by a
// setter on `band`: renders g if that setter renders.
void AfterSetter(ReferenceGraph &g, int32_t band);
// Notes an initialisation made directly with the given result.
void AfterInit(ReferenceGraph &g, int32_t result);

// Empty when the engine's band curves, totals and y values of channel 0 equal
// g's bit for bit over all MAX_POINTS entries; otherwise the first difference.
std::string Mismatch(const ReferenceGraph &g);

} // namespace kurvix_reference

#endif // KURVIX_REFERENCE_RENDER_H
