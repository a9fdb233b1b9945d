// A graph: the whole state of one equaliser curve, a record and its
// per-point arrays. The library never allocates one: the caller's memory is
// formatted by FormatGraph, the arrays right after the record; the default
// graph lives in static memory, its record initialised and its arrays zero
// (so they take no room in the library's file).
#ifndef KURVIX_ENGINE_STATE_H
#define KURVIX_ENGINE_STATE_H

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "axis_map.h"
#include "kurvix_dsp.h"

namespace kurvix {

constexpr int32_t MAX_POINTS = 1000; // the largest grid, and the default graph's capacity
constexpr int32_t BAND_SLOTS = 11;   // ten user bands and the edge slot
constexpr int32_t EDGE_SLOT = 10;    // product of the two edge sections

// Grid limits: the largest coordinate span.
constexpr float kMaxCoordSpan = 16383.5f;

// The sample rate of the default graph, and the rates any graph accepts.
constexpr int32_t kDefaultSampleRate = 44100;
constexpr int32_t kMinSampleRate = 8000;
constexpr int32_t kMaxSampleRate = 384000;

struct GraphSettings {
    int32_t numPoints;  // points in use, 1 to the capacity
    float coordSpan;    // largest coordinate of both axes
    float invCoordSpan; // 1 / coordSpan, a single-precision quotient
};

// Zero until the first initialisation, which sets them all.
struct EngineConstants {
    int32_t sampleRate;  // Hz, the graph's rate
    double lowAnchorHz;  // shelf anchor of bands 0..4, and the reset anchor
    double highAnchorHz; // shelf anchor of bands 5 and above
    int16_t bandCount;   // band slots in use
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

// The record itself; `arrays` holds its per-point arrays (below).
struct Graph {
    unsigned char *arrays; // kPointBytes * capacity bytes, 8-aligned
    int32_t capacity;      // points every per-point array holds, 1 to MAX_POINTS
    int32_t rate;          // the sample rate the bands are designed at, fixed at creation
    GraphSettings settings;
    EngineConstants constants;
    BandTable bandTable;
    AxisMap yAxis;
    AxisMap xAxis;
    bool initialised; // an InitEngine call has been accepted
    bool gridFinite;  // no grid phasor is NaN
    BIQUAD bandSections[BAND_SLOTS];
    BIQUAD edgeSectionLow;      // first-order edge tied to band 0
    BIQUAD edgeSectionHigh;     // first-order edge tied to band 9
    bool flatCurve[BAND_SLOTS]; // band curve +0 dB at every point, as last rendered
};

// The per-point arrays, capacity entries each, in this order: the two
// phasors of each grid frequency, the squared magnitudes of the slot being
// drawn, the eleven band curves (dB), the total (dB) and the points. Every
// array starts 8-aligned when the block does.
constexpr size_t kPointBytes =
    2 * sizeof(QuorinComplex) + sizeof(double) + (BAND_SLOTS + 1) * sizeof(float) + sizeof(QCPoint<short>);
static_assert(sizeof(Graph) % alignof(double) == 0, "the arrays after the record start 8-aligned");

// A graph's bytes, rounded up to the alignment so that graphs placed end to
// end in one block all stay aligned.
constexpr size_t GraphBytes(int32_t capacity) {
    return (sizeof(Graph) + kPointBytes * static_cast<size_t>(capacity) + (alignof(double) - 1)) &
           ~(alignof(double) - 1);
}

namespace graph_arrays {

template <typename T, typename G> using Pointer = std::conditional_t<std::is_const<G>::value, const T *, T *>;

// The array that starts `before` bytes per point into the block.
template <typename T, typename G> Pointer<T, G> At(G &g, size_t before) {
    return reinterpret_cast<Pointer<T, G>>(g.arrays + before * static_cast<size_t>(g.capacity));
}

constexpr size_t kZ1 = 0;
constexpr size_t kZ2 = kZ1 + sizeof(QuorinComplex);
constexpr size_t kSqMag = kZ2 + sizeof(QuorinComplex);
constexpr size_t kBandCurves = kSqMag + sizeof(double);
constexpr size_t kTotal = kBandCurves + BAND_SLOTS * sizeof(float);
constexpr size_t kPoints = kTotal + sizeof(float);
static_assert(kPoints + sizeof(QCPoint<short>) == kPointBytes, "every per-point byte is in one array");

} // namespace graph_arrays

// e^(-jw) and e^(-2jw) of each point's grid frequency.
template <typename G> auto GridZ1(G &g) { return graph_arrays::At<QuorinComplex>(g, graph_arrays::kZ1); }
template <typename G> auto GridZ2(G &g) { return graph_arrays::At<QuorinComplex>(g, graph_arrays::kZ2); }
// Scratch of the render: the floored squared magnitudes of one slot.
template <typename G> auto SqMags(G &g) { return graph_arrays::At<double>(g, graph_arrays::kSqMag); }
// Slot 0..10's band curve, dB.
template <typename G> auto BandCurve(G &g, int32_t slot) {
    return graph_arrays::At<float>(g, graph_arrays::kBandCurves) + static_cast<size_t>(slot) * g.capacity;
}
// The sum of the band curves, dB.
template <typename G> auto TotalCurve(G &g) { return graph_arrays::At<float>(g, graph_arrays::kTotal); }
// Each point's x (its grid coordinate) and y (its total on the y axis).
template <typename G> auto Points(G &g) { return graph_arrays::At<QCPoint<short>>(g, graph_arrays::kPoints); }

// A graph as the library holds it when it is loaded: capacity points in use,
// a span of 1000.0, the axes' construction defaults, everything else zero.
// The arrays must hold zeros too.
constexpr Graph LoadedGraph(unsigned char *arrays, int32_t capacity, int32_t rate) {
    Graph g{};
    g.arrays = arrays;
    g.capacity = capacity;
    g.rate = rate;
    g.settings = {capacity, 1000.0f, 0.001f};
    g.yAxis = kDefaultAxisMap;
    g.xAxis = kDefaultAxisMap;
    return g;
}

// Formats GraphBytes(capacity) bytes of memory as a graph of that capacity
// and rate in its load state, the record first, then its arrays, every
// per-point entry zero. The caller has checked the arguments.
Graph *FormatGraph(void *memory, int32_t capacity, int32_t rate);

// The graph of the Java class's static methods: MAX_POINTS at 44100 Hz.
Graph &DefaultGraph();

} // namespace kurvix

#endif // KURVIX_ENGINE_STATE_H
