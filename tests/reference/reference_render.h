// A straightforward model of one engine graph, kept beside the engine as an
// oracle. It holds band parameters, sections, band curves, totals and
// y values of its own: after every call that makes the engine design and
// render, it designs the band with its own designs (reference_design.h),
// evaluates all eleven slots at every point and forms each total afresh as
// the sum of the eleven band curves in slot order. It shares the engine's
// axis maps and frequency grid, and nothing of its design or render. The
// engine must match it bit for bit: parameters, sections, curves, y.
#ifndef KURVIX_REFERENCE_RENDER_H
#define KURVIX_REFERENCE_RENDER_H

#include <cstdint>
#include <string>

#include "engine_snapshot.h"
#include "engine_state.h"
#include "reference_design.h"

namespace kurvix_reference {

struct ReferenceGraph {
    kurvix::Graph *engine; // the graph it shadows
    bool initialised;
    int32_t numPoints;
    float coordSpan;
    float invCoordSpan;
    RefBand bands[kurvix::BAND_SLOTS];
    BIQUAD sections[kurvix::BAND_SLOTS];
    float bandCurves[kurvix::BAND_SLOTS][kurvix::MAX_POINTS];
    float totalCurve[kurvix::MAX_POINTS];
    int16_t y[kurvix::MAX_POINTS];
    std::string failure;      // the first ignored call that changed the engine
    EngineSnapshot untouched; // the engine before an ignored call
};

// Starts from the engine graph's present state, so every entry, including
// those beyond the current point count, can be compared from then on.
void CaptureEngine(ReferenceGraph &g, kurvix::Graph &engine = kurvix::DefaultGraph());

// Renders all eleven slots of g's sections into g.
void RenderAll(ReferenceGraph &g);

// The engine's setters, by the field they write.
enum Setter : int32_t { kSetGain, kSetFrequency, kSetQ, kSetState, kSetType };

// An engine call, then what the straightforward engine does to g. A setter
// acts only when the engine accepts it: it has been initialised and the band
// lies in 0..10; an ignored setter must leave every static of the engine as
// it was. A state or a type is given as a double that holds a 32-bit
// integer.
int32_t Init(ReferenceGraph &g, float minDb, float maxDb, int32_t minHz, int32_t maxHz, int32_t points, float span);
void Set(ReferenceGraph &g, Setter setter, int32_t band, double value);

// For an engine driven directly (through the bridge, say): call BeforeSetter
// before the setter and AfterSetter after it, with the same arguments.
void BeforeSetter(ReferenceGraph &g, int32_t band);
void AfterSetter(ReferenceGraph &g, Setter setter, int32_t band, double value);
// Notes an initialisation made directly with the given arguments and result.
void AfterInit(ReferenceGraph &g, int32_t result, int32_t points, float span);

// Empty when the engine graph equals g bit for bit: band parameters, the
// sections' coefficients, shift and anchor, and the band curves, totals and
// y values over all of the graph's entries; otherwise the first difference.
std::string Mismatch(const ReferenceGraph &g);

} // namespace kurvix_reference

#endif // KURVIX_REFERENCE_RENDER_H
