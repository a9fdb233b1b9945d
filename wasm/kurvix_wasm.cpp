// The WebAssembly module's exports. The JavaScript binding (web/kurvix.js,
// the only code that touches this module's memory) drives every graph, the
// default one too (kurvix_graph_default()), through the C interface of
// capi/kurvix_graph.h, which the module exports as it stands
// (wasm/CMakeLists.txt lists its functions from the header) beside malloc
// and free for the memory of the graphs a page creates. Here: the native
// methods on the default graph, each forwarding to one engine call, and what
// that interface does not give, GraphInit's grid and the heap's figures.
#include <emscripten/emscripten.h>
#include <malloc.h>

#include <cstddef>
#include <cstdint>

#include "band_readout.h"
#include "engine.h"

#define KURVIX_EXPORT extern "C" EMSCRIPTEN_KEEPALIVE __attribute__((visibility("default")))

KURVIX_EXPORT int32_t kurvix_GraphInit(float minDb, float maxDb, int32_t minHz, int32_t maxHz) {
    return kurvix::InitEngine(kurvix::DefaultGraph(), minDb, maxDb, minHz, maxHz, kurvix::kDefaultGridPoints,
                              kurvix::kDefaultGridSpan);
}

KURVIX_EXPORT int32_t kurvix_GraphInitEx(float minDb, float maxDb, int32_t minHz, int32_t maxHz, int32_t max_graph_x,
                                         float max_graph_y) {
    return kurvix::InitEngine(kurvix::DefaultGraph(), minDb, maxDb, minHz, maxHz, max_graph_x, max_graph_y);
}

KURVIX_EXPORT void kurvix_GraphSetEQGain(int32_t band, double gain) {
    kurvix::SetBandGain(kurvix::DefaultGraph(), band, gain);
}
KURVIX_EXPORT void kurvix_GraphSetEQFreq(int32_t band, double frequency) {
    kurvix::SetBandFrequency(kurvix::DefaultGraph(), band, frequency);
}
KURVIX_EXPORT void kurvix_GraphSetEQQ(int32_t band, double q) { kurvix::SetBandQ(kurvix::DefaultGraph(), band, q); }
KURVIX_EXPORT void kurvix_GraphSetEQState(int32_t band, int32_t state) {
    kurvix::SetBandState(kurvix::DefaultGraph(), band, state);
}
KURVIX_EXPORT void kurvix_GraphSetEQType(int32_t band, int32_t type) {
    kurvix::SetBandType(kurvix::DefaultGraph(), band, type);
}
KURVIX_EXPORT int32_t kurvix_GraphGetEQState(int32_t band) {
    return kurvix::GetBandState(kurvix::DefaultGraph(), band);
}
KURVIX_EXPORT int32_t kurvix_GraphGetEQY(int32_t index) { return kurvix::GetPointY(kurvix::DefaultGraph(), index); }
KURVIX_EXPORT void kurvix_GraphGetEQYArray(int16_t *ys, int32_t capacity) {
    kurvix::CopyPointYs(kurvix::DefaultGraph(), ys, capacity);
}

KURVIX_EXPORT int32_t kurvix_PointCount() { return kurvix::PointCount(kurvix::DefaultGraph()); }
KURVIX_EXPORT int32_t kurvix_BandType(int32_t band) { return kurvix::GetBandType(kurvix::DefaultGraph(), band); }
KURVIX_EXPORT double kurvix_BandFrequency(int32_t band) {
    return kurvix::GetBandFrequency(kurvix::DefaultGraph(), band);
}
KURVIX_EXPORT double kurvix_BandGain(int32_t band) { return kurvix::GetBandGain(kurvix::DefaultGraph(), band); }
KURVIX_EXPORT double kurvix_BandQ(int32_t band) { return kurvix::GetBandQ(kurvix::DefaultGraph(), band); }
KURVIX_EXPORT int32_t kurvix_BandCurve(int32_t band, float *db, int32_t capacity) {
    return kurvix::CopyBandCurve(kurvix::DefaultGraph(), band, db, capacity);
}
KURVIX_EXPORT int32_t kurvix_TotalCurve(float *db, int32_t capacity) {
    return kurvix::CopyTotalCurve(kurvix::DefaultGraph(), db, capacity);
}
KURVIX_EXPORT int32_t kurvix_PointFrequencies(double *hz, int32_t capacity) {
    return kurvix::CopyPointFrequencies(kurvix::DefaultGraph(), hz, capacity);
}

// GraphInit's grid, which the Java method passes to the engine, for any graph.
KURVIX_EXPORT int32_t kurvix_DefaultGridPoints() { return kurvix::kDefaultGridPoints; }
KURVIX_EXPORT float kurvix_DefaultGridSpan() { return kurvix::kDefaultGridSpan; }

// Bytes the heap has handed out and not taken back, and the bytes of the
// module's memory it holds in all (malloc's own figures).
KURVIX_EXPORT size_t kurvix_HeapInUse() { return mallinfo().uordblks; }
KURVIX_EXPORT size_t kurvix_HeapObtained() { return mallinfo().arena; }
