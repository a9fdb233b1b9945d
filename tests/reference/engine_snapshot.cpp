// Copies of a graph's record and arrays, and their comparison part by part.
#include "engine_snapshot.h"

#include <cstring>

namespace kurvix_reference {

namespace {

using kurvix::Graph;

// Counts the bytes in use for this graph's capacity, not the buffer's full MAX_POINTS size, so
// capacity must not exceed MAX_POINTS.
size_t ArrayBytes(const Graph &g) { return kurvix::kPointBytes * static_cast<size_t>(g.capacity); }

// Compares bytes, not values: a NaN equals an identical NaN, 0.0 differs from -0.0, and any
// padding inside T counts too.
template <typename T> bool Same(const T &a, const T &b) { return std::memcmp(&a, &b, sizeof a) == 0; }

template <typename T> bool SameArray(const T *a, const T *b, size_t n) { return std::memcmp(a, b, sizeof(T) * n) == 0; }

} // namespace

void TakeSnapshot(const Graph &g, EngineSnapshot &s) {
    s.record = g;
    // The assignment above also copied g's pointer. Without this redirection the record would go
    // on reading the live arrays, and ChangedSince would compare them with themselves.
    s.record.arrays = s.arrays;
    std::memcpy(s.arrays, g.arrays, ArrayBytes(g));
}

void RestoreSnapshot(Graph &g, const EngineSnapshot &s) {
    // Kept aside because assigning the record overwrites g.arrays with the snapshot's own buffer,
    // which g must not end up sharing.
    unsigned char *arrays = g.arrays;
    g = s.record;
    g.arrays = arrays;
    std::memcpy(g.arrays, s.arrays, ArrayBytes(g));
}

const char *ChangedSince(const Graph &g, const EngineSnapshot &s) {
    const Graph &c = s.record;
    // Comes first because n measures the array comparisons below; past this point both sides have
    // the same length.
    if (c.capacity != g.capacity || c.rate != g.rate) {
        return "capacity or rate";
    }
    const size_t n = static_cast<size_t>(g.capacity);
    if (!Same(c.settings, g.settings)) {
        return "graph settings";
    }
    if (!Same(c.bandTable, g.bandTable)) {
        return "band table";
    }
    if (!SameArray(kurvix::Points(c), kurvix::Points(g), n)) {
        return "points";
    }
    if (!SameArray(kurvix::GridZ1(c), kurvix::GridZ1(g), n) || !SameArray(kurvix::GridZ2(c), kurvix::GridZ2(g), n)) {
        return "frequency grid";
    }
    // The band curves lie end to end, capacity floats per slot, so one comparison from slot 0
    // covers them all.
    if (!Same(c.bandSections, g.bandSections) || !Same(c.edgeSectionLow, g.edgeSectionLow) ||
        !Same(c.edgeSectionHigh, g.edgeSectionHigh) || !Same(c.flatCurve, g.flatCurve) ||
        !SameArray(kurvix::BandCurve(c, 0), kurvix::BandCurve(g, 0), n * kurvix::BAND_SLOTS) ||
        !SameArray(kurvix::TotalCurve(c), kurvix::TotalCurve(g), n)) {
        return "sections or curves";
    }
    if (!Same(c.yAxis, g.yAxis) || !Same(c.xAxis, g.xAxis)) {
        return "axis maps";
    }
    if (c.initialised != g.initialised || c.gridFinite != g.gridFinite) {
        return "initialised or grid flag";
    }
    return nullptr;
}

const EngineSnapshot &LoadState() {
    static EngineSnapshot loaded;
    static bool taken = false;
    if (!taken) {
        TakeSnapshot(kurvix::DefaultGraph(), loaded);
        taken = true;
    }
    return loaded;
}

} // namespace kurvix_reference
