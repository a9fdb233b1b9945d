// The C interface of graphs: each function checks its handle and arguments
// and forwards to one engine operation on the graph.
#include "kurvix_graph.h"

#include <cstdint>

#include "band_design.h"
#include "band_readout.h"
#include "engine.h"
#include "engine_state.h"

namespace {

using kurvix::Graph;

// The handle is the graph's own address under an opaque type, so the conversion costs nothing.
// Neither overload tests for null; callers do that before they dereference.
Graph *Of(KurvixGraph *g) { return reinterpret_cast<Graph *>(g); }
// The const overload keeps the getters from changing a graph through their handle.
const Graph *Of(const KurvixGraph *g) { return reinterpret_cast<const Graph *>(g); }

// Shared by kurvix_graph_size and kurvix_graph_create, so a capacity that gets a size is also one
// that can be created.
bool CapacityFits(int32_t capacity) { return capacity >= 1 && capacity <= kurvix::MAX_POINTS; }

bool RateFits(int32_t rate) { return rate >= kurvix::kMinSampleRate && rate <= kurvix::kMaxSampleRate; }

// The graph of a setter's call: null for a null graph, one no initialisation
// has accepted yet, or a band outside the caller's ten.
Graph *SettableGraph(KurvixGraph *g, int32_t band) {
    // The null test must come first, since the next condition reads the graph. Band 9 passes and
    // band 10 is refused, although slot 10 exists: it is built from other bands.
    Graph *graph = g != nullptr ? Of(g) : nullptr;
    if (graph == nullptr || !graph->initialised || band < 0 || band >= KURVIX_GRAPH_BANDS) {
        return nullptr;
    }
    return graph;
}

// The ranges every setter holds to (NaN fails every comparison).
bool GainFits(double db) { return db >= KURVIX_GRAPH_MIN_GAIN_DB && db <= KURVIX_GRAPH_MAX_GAIN_DB; }

// At most the design's own limit, which the design then never applies.
bool FrequencyFits(const Graph &g, double hz) {
    // The upper limit follows the graph's rate: 44100 * 0.4999 = 22045.59 Hz, but 23995.2 Hz at
    // 48000.
    return hz >= KURVIX_GRAPH_MIN_FREQ_HZ && hz <= g.rate * KURVIX_GRAPH_MAX_FREQ_RATIO;
}

// Both ends are accepted. An infinite Q fails the upper comparison and NaN fails both.
bool QFits(double q) { return q >= KURVIX_GRAPH_MIN_Q && q <= KURVIX_GRAPH_MAX_Q; }

// Tested at 64 bits, before the setter narrows it: 4294967297 would become 1 in 32 bits, but is
// refused here.
bool StateFits(int64_t state) { return state == 0 || state == 1; }

// Relies on the bell being the lowest type number and the high-pass the highest, with no gaps. A
// type added outside that range would be refused until this test changes.
bool TypeFits(int64_t type) { return type >= kurvix::kBell && type <= kurvix::kHighPass; }

} // namespace

// The public header repeats the engine's limits as macros because C callers cannot see the C++
// constants. These assertions stop the build if the two drift apart.
static_assert(KURVIX_GRAPH_MAX_POINTS == kurvix::MAX_POINTS, "one largest grid");
static_assert(KURVIX_GRAPH_MIN_RATE == kurvix::kMinSampleRate && KURVIX_GRAPH_MAX_RATE == kurvix::kMaxSampleRate,
              "one range of rates");
static_assert(KURVIX_GRAPH_SLOTS == kurvix::BAND_SLOTS, "one slot count");
// Strictly less, so at least one slot remains beyond the bands a caller may set.
static_assert(KURVIX_GRAPH_BANDS < kurvix::BAND_SLOTS, "the setters' bands are slots");
// What malloc returns on every target (8 bytes on 32-bit ARM and wasm) holds a graph.
static_assert(alignof(Graph) <= 8, "a graph fits any block malloc returns");

extern "C" {

// 0 can't be mistaken for a real size, so a caller can test it before allocating.
size_t kurvix_graph_size(int32_t capacity) { return CapacityFits(capacity) ? kurvix::GraphBytes(capacity) : 0; }

size_t kurvix_graph_alignment(void) { return alignof(Graph); }

KurvixGraph *kurvix_graph_create(void *memory, size_t size, int32_t capacity, int32_t sample_rate) {
    // The capacity is checked before GraphBytes is asked about it, and every test comes before
    // formatting, so a refusal leaves the memory untouched.
    if (memory == nullptr || !CapacityFits(capacity) || !RateFits(sample_rate) || size < kurvix::GraphBytes(capacity) ||
        reinterpret_cast<uintptr_t>(memory) % alignof(Graph) != 0) {
        return nullptr;
    }
    return reinterpret_cast<KurvixGraph *>(kurvix::FormatGraph(memory, capacity, sample_rate));
}

KurvixGraph *kurvix_graph_default(void) { return reinterpret_cast<KurvixGraph *>(&kurvix::DefaultGraph()); }

int32_t kurvix_graph_init(KurvixGraph *g, float min_db, float max_db, int32_t min_hz, int32_t max_hz, int32_t points,
                          float span) {
    // Doesn't go through SettableGraph, which would refuse a graph that is not yet initialised.
    // The engine judges the remaining arguments and its result is returned as it is.
    return g != nullptr ? kurvix::InitEngine(*Of(g), min_db, max_db, min_hz, max_hz, points, span) : -1;
}

int32_t kurvix_graph_set_gain(KurvixGraph *g, int32_t band, double db) {
    Graph *graph = SettableGraph(g, band);
    // Every setter follows this order: graph and band, then value, then the engine call. A refusal
    // therefore returns before anything is stored or redrawn.
    if (graph == nullptr || !GainFits(db)) {
        return -1;
    }
    kurvix::SetBandGain(*graph, band, db);
    return 0;
}

int32_t kurvix_graph_set_freq(KurvixGraph *g, int32_t band, double hz) {
    Graph *graph = SettableGraph(g, band);
    // The graph must be tested first, because FrequencyFits reads its rate.
    if (graph == nullptr || !FrequencyFits(*graph, hz)) {
        return -1;
    }
    kurvix::SetBandFrequency(*graph, band, hz);
    return 0;
}

int32_t kurvix_graph_set_q(KurvixGraph *g, int32_t band, double q) {
    Graph *graph = SettableGraph(g, band);
    if (graph == nullptr || !QFits(q)) {
        return -1;
    }
    kurvix::SetBandQ(*graph, band, q);
    return 0;
}

int32_t kurvix_graph_set_state(KurvixGraph *g, int32_t band, int64_t state) {
    Graph *graph = SettableGraph(g, band);
    if (graph == nullptr || !StateFits(state)) {
        return -1;
    }
    // The cast loses nothing, as only 0 and 1 get this far.
    kurvix::SetBandState(*graph, band, static_cast<int32_t>(state));
    return 0;
}

int32_t kurvix_graph_set_type(KurvixGraph *g, int32_t band, int64_t type) {
    Graph *graph = SettableGraph(g, band);
    if (graph == nullptr || !TypeFits(type)) {
        return -1;
    }
    // Narrowing is harmless here too, since TypeFits has already limited the value to the known
    // types.
    kurvix::SetBandType(*graph, band, static_cast<int32_t>(type));
    return 0;
}

int32_t kurvix_graph_state(const KurvixGraph *g, int32_t band) {
    // The getters test only the handle themselves and pass the band on to the engine unchanged.
    return g != nullptr ? kurvix::GetBandState(*Of(g), band) : 0;
}

int32_t kurvix_graph_band_type(const KurvixGraph *g, int32_t band) {
    return g != nullptr ? kurvix::GetBandType(*Of(g), band) : 0;
}

double kurvix_graph_band_freq(const KurvixGraph *g, int32_t band) {
    return g != nullptr ? kurvix::GetBandFrequency(*Of(g), band) : 0.0;
}

double kurvix_graph_band_gain(const KurvixGraph *g, int32_t band) {
    return g != nullptr ? kurvix::GetBandGain(*Of(g), band) : 0.0;
}

double kurvix_graph_band_q(const KurvixGraph *g, int32_t band) {
    return g != nullptr ? kurvix::GetBandQ(*Of(g), band) : 0.0;
}

int32_t kurvix_graph_section(const KurvixGraph *g, int32_t slot, double coefficients[5], int32_t *shift) {
    const BIQUAD *s = g != nullptr ? kurvix::BandSection(*Of(g), slot) : nullptr;
    // All pointers are checked before the first write, so a refused call never leaves the caller
    // with a partly filled array.
    if (s == nullptr || coefficients == nullptr || shift == nullptr) {
        return -1;
    }
    // The numerator's power of two is not folded into b0, b1 and b2: with a shift of 2, the caller
    // must multiply them by 4.
    coefficients[0] = s->b0;
    coefficients[1] = s->b1;
    coefficients[2] = s->b2;
    coefficients[3] = s->a1;
    coefficients[4] = s->a2;
    *shift = s->shift;
    return 0;
}

int32_t kurvix_graph_points(const KurvixGraph *g) { return g != nullptr ? kurvix::PointCount(*Of(g)) : 0; }

// Read straight from the record, with no engine call.
int32_t kurvix_graph_sample_rate(const KurvixGraph *g) { return g != nullptr ? Of(g)->rate : 0; }

int32_t kurvix_graph_y(const KurvixGraph *g, int32_t point) {
    return g != nullptr ? kurvix::GetPointY(*Of(g), point) : 0;
}

int32_t kurvix_graph_ys(const KurvixGraph *g, int16_t *out, int32_t capacity) {
    // The array and its capacity go to the engine untested; the three copying functions below do
    // the same.
    return g != nullptr ? kurvix::CopyPointYs(*Of(g), out, capacity) : 0;
}

int32_t kurvix_graph_band_curve(const KurvixGraph *g, int32_t slot, float *out, int32_t capacity) {
    return g != nullptr ? kurvix::CopyBandCurve(*Of(g), slot, out, capacity) : 0;
}

int32_t kurvix_graph_total_curve(const KurvixGraph *g, float *out, int32_t capacity) {
    return g != nullptr ? kurvix::CopyTotalCurve(*Of(g), out, capacity) : 0;
}

int32_t kurvix_graph_frequencies(const KurvixGraph *g, double *out, int32_t capacity) {
    return g != nullptr ? kurvix::CopyPointFrequencies(*Of(g), out, capacity) : 0;
}

} // extern "C"
