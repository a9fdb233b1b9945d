// Calls on a created graph through the C interface, each checked against
// the graph's own reference (at the graph's rate) and against a copy of the
// default graph's bytes taken before it.
#include "created_graph_check.h"

#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "check_input.h"
#include "engine_snapshot.h"
#include "engine_state.h"
#include "float_convert.h"
#include "kurvix_graph.h"
#include "reference_render.h"

namespace kurvix_fuzz {

namespace {

namespace ref = kurvix_reference;
using kurvix::BAND_SLOTS;
using kurvix::MAX_POINTS;

// The bytes of a graph at the largest capacity, so gMemory can hold whatever capacity Create gets
// accepted and gOtherBefore can hold either graph.
constexpr size_t kDefaultBytes = kurvix::GraphBytes(MAX_POINTS);
constexpr size_t kMisalign = 64;    // room for misaligned starts
constexpr int32_t kCopyRoom = 1100; // beyond the largest capacity
constexpr int32_t kCopyGuard = 32;

alignas(64) unsigned char gMemory[kDefaultBytes + kMisalign];
// Used in both directions: the default graph's bytes during CallCreatedGraph, the created graph's
// between BeforeDefaultGraphCall and AfterDefaultGraphCall. A CallCreatedGraph between those two
// would overwrite the copy.
unsigned char gOtherBefore[kDefaultBytes]; // the other graph before a call
ref::EngineSnapshot gSelfBefore;           // the created graph before a call it may refuse
KurvixGraph *gGraph;                       // null until created
unsigned char *gStart;                     // its first byte, in gMemory
size_t gGraphBytes;
// Captured from the graph at its creation, then moved on by the same accepted calls, so any later
// difference comes from a call and not from the start values.
ref::ReferenceGraph gCreatedRef;
int16_t gYs[kCopyRoom + kCopyGuard];
float gCurve[kCopyRoom + kCopyGuard];

// The default graph's record, then its arrays, which lie apart from it.
void CopyDefaultGraph(unsigned char *to) {
    // The record holds only a pointer to its arrays, so copying the record alone would miss a
    // change to the points or curves.
    const kurvix::Graph &g = kurvix::DefaultGraph();
    std::memcpy(to, &g, sizeof g);
    std::memcpy(to + sizeof g, g.arrays, kurvix::kPointBytes * MAX_POINTS);
}

// Reads the copy in the layout CopyDefaultGraph writes: record first, arrays straight after it.
// Change the two together.
bool DefaultGraphIs(const unsigned char *copy) {
    const kurvix::Graph &g = kurvix::DefaultGraph();
    return std::memcmp(copy, &g, sizeof g) == 0 &&
           std::memcmp(copy + sizeof g, g.arrays, kurvix::kPointBytes * MAX_POINTS) == 0;
}

// Views the opaque handle as the library's own record; gGraph must not be null here.
kurvix::Graph &Created() { return *reinterpret_cast<kurvix::Graph *>(gGraph); }

int32_t Capacity(FuzzReader &in) {
    // Values on both sides of the accepted 1..MAX_POINTS, with the extremes of int for arithmetic
    // that could overflow.
    static const int32_t kCapacities[] = {1, 2, 7, 100, 999, 1000, 0, 1001, -1, INT_MIN, INT_MAX};
    switch (in.Byte() % 4) {
    case 0:
        return in.Pick(kCapacities);
    case 1:
        return 1 + static_cast<int32_t>(in.Below(MAX_POINTS));
    case 2:
        return in.AnyInt();
    default:
        return 1 + in.Byte() % 64;
    }
}

int32_t Rate(FuzzReader &in) {
    static const int32_t kRates[] = {44100, 48000, 96000, 8000, 384000, 22050, 192000, 7999, 384001, 0, -48000};
    switch (in.Byte() % 4) {
    case 0:
        // The remainder runs from 0 to 376000, which gives 8000 to 384000 with both limits
        // included.
        return 8000 + static_cast<int32_t>(in.U32() % 376001u);
    case 1:
        return in.AnyInt();
    default:
        return in.Pick(kRates);
    }
}

// The creation the input asks for: refused ones must leave the memory alone.
void Create(FuzzReader &in) {
    const int32_t capacity = Capacity(in);
    const int32_t rate = Rate(in);
    const uint8_t how = in.Byte();
    // One case in eight starts off the block's own alignment: how = 0 gives offset 1, how = 56
    // gives 1 + 7 = 8, how = 248 gives 32. An offset that is a multiple of the library's alignment
    // still counts as fitting.
    const size_t offset = how % 8 == 0 ? 1 + how / 8 % (kMisalign - 1) : 0;
    const size_t needed = kurvix_graph_size(capacity);
    // Another case in eight offers one byte too few. Where needed is 0 the whole kDefaultBytes is
    // offered, so a short block cannot be the cause of the refusal.
    const size_t size = how % 8 == 1 && needed > 0 ? needed - 1 : (needed > 0 ? needed : kDefaultBytes);
    // The checks below and the one in AfterDefaultGraphCall look for this fill around the graph,
    // so it must come before the creation and stay there as long as the graph lives.
    std::memset(gMemory, 0x5A, sizeof gMemory);
    const bool fits = capacity >= 1 && capacity <= MAX_POINTS && rate >= 8000 && rate <= 384000 &&
                      offset % kurvix_graph_alignment() == 0 && size >= needed && needed > 0;
    KurvixGraph *g = kurvix_graph_create(gMemory + offset, size, capacity, rate);
    if (!fits) {
        Expect(g == nullptr, "kurvix_graph_create accepted what does not fit", capacity);
        for (const unsigned char b : gMemory) {
            Expect(b == 0x5A, "a refused kurvix_graph_create wrote memory");
        }
        return;
    }
    Expect(g == reinterpret_cast<KurvixGraph *>(gMemory + offset), "kurvix_graph_create refused a fitting graph",
           capacity);
    for (size_t i = 0; i < sizeof gMemory; ++i) {
        Expect(i >= offset && i < offset + needed ? true : gMemory[i] == 0x5A,
               "kurvix_graph_create wrote outside the graph", static_cast<long long>(i));
    }
    Expect(kurvix_graph_sample_rate(g) == rate && kurvix_graph_points(g) == capacity, "created graph's rate or points");
    // Set only after an accepted creation: a non-null gGraph is what turns CallCreatedGraph from
    // creating to calling. After a refusal it stays null and the next call tries again.
    gGraph = g;
    gStart = gMemory + offset;
    gGraphBytes = needed;
    ref::CaptureEngine(gCreatedRef, Created());
}

void CheckCreated() {
    const std::string why = ref::Mismatch(gCreatedRef);
    if (!why.empty()) {
        Fail(("created graph: " + why).c_str());
    }
}

void Init(FuzzReader &in) {
    // Each argument is an ordinary one three times in four, so that enough initialisations are
    // accepted for the setters to have a graph to work on.
    const float minDb = in.Byte() % 4 == 0 ? in.AnyFloat() : -18.0f;
    const float maxDb = in.Byte() % 4 == 0 ? in.AnyFloat() : 18.0f;
    const int32_t minHz = in.Byte() % 4 == 0 ? in.AnyInt() : 20;
    const int32_t maxHz = in.Byte() % 4 == 0 ? in.AnyInt() : 20000;
    const int32_t capacity = Created().capacity;
    int32_t points = 0;
    switch (in.Byte() % 6) {
    case 0:
        points = capacity;
        break;
    case 1:
        points = capacity + 1;
        break;
    case 2:
        points = in.AnyInt();
        break;
    default:
        points = 1 + static_cast<int32_t>(in.Below(static_cast<uint32_t>(capacity)));
        break;
    }
    const float span = in.Byte() % 4 == 0 ? in.AnyFloat() : 1000.0f;
    // Worked out apart from the library. A NaN span fails span > 0, and the limits need only
    // differ: a range from 18 down to -18 dB is accepted.
    const bool accepted = points >= 1 && points <= capacity && span > 0.0f && span <= kurvix::kMaxCoordSpan &&
                          std::isfinite(minDb) && std::isfinite(maxDb) && minDb != maxDb && minHz > 0 && maxHz > 0 &&
                          minHz != maxHz;
    ref::TakeSnapshot(Created(), gSelfBefore);
    const int32_t result = kurvix_graph_init(gGraph, minDb, maxDb, minHz, maxHz, points, span);
    Expect(result == (accepted ? 0 : -1), "kurvix_graph_init result", result);
    if (!accepted) {
        // as on the default graph, every initialisation stores the graph's
        // constants, which nothing reads before an accepted one
        if (const char *changed = ref::ChangedSince(Created(), gSelfBefore)) {
            Fail(("a refused kurvix_graph_init changed the created graph's " + std::string(changed)).c_str());
        }
    }
    // Runs for refused calls too, with the result passed on, so that the reference follows either
    // outcome.
    ref::AfterInit(gCreatedRef, result, points, span);
}

// A value of lo..hi, or any double (mostly far outside).
double SetterValue(FuzzReader &in, double lo, double hi) {
    if (in.Byte() % 2) {
        return in.AnyDouble();
    }
    // 65536 even steps with both ends included: for -50..50, a draw of 0 gives -50 and 65535 gives
    // 50, so the limits themselves get tested.
    return lo + (hi - lo) * (static_cast<double>(in.Below(65536)) / 65535.0);
}

// A setter through the C interface, whose ranges (kurvix_graph.h) are
// written out here apart from the library's checks: what it takes, the
// reference takes too; what it refuses changes nothing.
void Setter(FuzzReader &in) {
    const uint8_t b = in.Byte();
    const int32_t band = b < 232 ? b % BAND_SLOTS : in.AnyInt();
    // Setters take bands 0 to 9 of an initialised graph, while the state read at the end goes by
    // BAND_SLOTS; hence two separate tests of the band.
    const bool settable = Created().initialised && band >= 0 && band <= 9;
    const double rate = Created().rate;
    ref::Setter setter = ref::kSetGain;
    double value = 0.0;
    bool fits = false;
    int32_t result = 0;
    ref::TakeSnapshot(Created(), gSelfBefore);
    switch (in.Byte() % 5) {
    case 0:
        value = SetterValue(in, -50.0, 50.0);
        fits = value >= -50.0 && value <= 50.0;
        result = kurvix_graph_set_gain(gGraph, band, value);
        break;
    case 1:
        setter = ref::kSetFrequency;
        value = SetterValue(in, 1.0, 0.4999 * rate);
        // The upper limit follows the graph's own rate: at 48000 Hz it is 23995.2, at 44100 Hz
        // 22045.59.
        fits = value >= 1.0 && value <= 0.4999 * rate;
        result = kurvix_graph_set_freq(gGraph, band, value);
        break;
    case 2:
        setter = ref::kSetQ;
        value = SetterValue(in, 0.0, 100.0);
        // Zero, the low end of the draw, is refused; the next step, about 0.0015, is taken.
        fits = value >= 1e-9 && value <= 1e9;
        result = kurvix_graph_set_q(gGraph, band, value);
        break;
    case 3: {
        setter = ref::kSetState;
        const int64_t v = in.Byte() % 2 ? in.AnyLong() : in.Byte() % 2;
        value = LowWord(v);
        // Tested on all 64 bits: 2^32 + 1 must be refused although its low 32 bits are 1. The
        // reference's value is used only once the call was accepted.
        fits = v == 0 || v == 1;
        result = kurvix_graph_set_state(gGraph, band, v);
        break;
    }
    default: {
        setter = ref::kSetType;
        // Mostly 0 to 5, so the first type past the accepted 0..4 comes up often.
        const int64_t v = in.Byte() % 4 ? in.Byte() % 6 : in.AnyLong();
        value = LowWord(v);
        fits = v >= 0 && v <= 4;
        result = kurvix_graph_set_type(gGraph, band, v);
        break;
    }
    }
    Expect(result == (settable && fits ? 0 : -1), "setter result", result);
    if (result == 0) {
        // Both steps wait for the library's result, because a refused call must leave the
        // reference as it was.
        ref::BeforeSetter(gCreatedRef, band);
        ref::AfterSetter(gCreatedRef, setter, band, value);
    } else if (const char *changed = ref::ChangedSince(Created(), gSelfBefore)) {
        Fail(("a refused setter changed the created graph's " + std::string(changed)).c_str());
    }
    const bool inBand = band >= 0 && band < BAND_SLOTS;
    Expect(kurvix_graph_state(gGraph, band) == (inBand ? gCreatedRef.bands[band].state : 0), "kurvix_graph_state",
           band);
}

// The reads: what they give equals the reference, and no copy goes beyond
// min(points, capacity).
void Read(FuzzReader &in) {
    const int32_t room = static_cast<int32_t>(in.Below(kCopyRoom + 1)) - 2;
    const int32_t slot = in.Byte() % 13 - 1;
    // Every entry gets a value that depends on its index, so a copy that runs on or lands in the
    // wrong place shows up in the loops below.
    for (int32_t i = 0; i < kCopyRoom + kCopyGuard; ++i) {
        gYs[i] = static_cast<int16_t>(0x6B3D ^ i);
        gCurve[i] = -1.0f - static_cast<float>(i);
    }
    const int32_t n = kurvix_graph_ys(gGraph, gYs, room);
    // Before an accepted initialisation there are no points to copy. Afterwards the smaller count
    // wins: room 50 with 100 points gives 50, room -2 gives 0.
    const int32_t points = gCreatedRef.numPoints < 1 ? 0 : gCreatedRef.numPoints;
    const int32_t expected = room < 1 ? 0 : (room < points ? room : points);
    Expect(n == expected, "kurvix_graph_ys count", n);
    for (int32_t i = 0; i < kCopyRoom + kCopyGuard; ++i) {
        Expect(i < n ? gYs[i] == gCreatedRef.y[i] : gYs[i] == static_cast<int16_t>(0x6B3D ^ i), "kurvix_graph_ys", i);
    }
    const int32_t m = kurvix_graph_band_curve(gGraph, slot, gCurve, room);
    Expect(m == (slot >= 0 && slot < BAND_SLOTS ? expected : 0), "kurvix_graph_band_curve count", m);
    for (int32_t i = 0; i < kCopyRoom + kCopyGuard; ++i) {
        // For a slot out of range m has just been checked to be 0, so bandCurves is not indexed
        // with it. The comparison is by bytes, which tells -0 from 0 and lets equal NaNs pass.
        const float want = i < m ? gCreatedRef.bandCurves[slot][i] : -1.0f - static_cast<float>(i);
        Expect(std::memcmp(&gCurve[i], &want, sizeof want) == 0, "kurvix_graph_band_curve", i);
    }
    // From 4 below the first index to 3 past the last. The bound is the capacity, not the points
    // in use, so entries beyond the current points are compared as well.
    const int32_t index = static_cast<int32_t>(in.Below(static_cast<uint32_t>(Created().capacity) + 8)) - 4;
    const bool inside = index >= 0 && index < Created().capacity;
    Expect(kurvix_graph_y(gGraph, index) == (inside ? gCreatedRef.y[index] : 0), "kurvix_graph_y", index);
    // The nines show whether a refused call wrote to its outputs.
    double c[5] = {9, 9, 9, 9, 9};
    int32_t shift = 9;
    const int32_t s = kurvix_graph_section(gGraph, slot, c, &shift);
    if (slot >= 0 && slot < BAND_SLOTS && gCreatedRef.initialised) {
        const BIQUAD &r = gCreatedRef.sections[slot];
        const double want[5] = {r.b0, r.b1, r.b2, r.a1, r.a2};
        Expect(s == 0 && std::memcmp(c, want, sizeof c) == 0 && shift == r.shift, "kurvix_graph_section", slot);
    } else {
        Expect(s == -1 && c[0] == 9 && shift == 9, "kurvix_graph_section of another slot or before an initialisation",
               slot);
    }
}

} // namespace

// There is nothing to free, as the graph lies in gMemory. gStart and gGraphBytes keep old values,
// which are read only while gGraph is set.
void ForgetCreatedGraph() { gGraph = nullptr; }

void CallCreatedGraph(FuzzReader &in) {
    CopyDefaultGraph(gOtherBefore);
    if (gGraph == nullptr) {
        Create(in);
    } else {
        // Of eight values one initialises, two read and five set. Setters that come before any
        // initialisation are expected to be refused.
        switch (in.Byte() % 8) {
        case 0:
            Init(in);
            break;
        case 1:
        case 2:
            Read(in);
            break;
        default:
            Setter(in);
            break;
        }
    }
    // Checked after refused calls and failed creations as well, since those must not reach the
    // default graph either.
    Expect(DefaultGraphIs(gOtherBefore), "a call on the created graph changed the default graph");
    if (gGraph != nullptr) {
        CheckCreated();
    }
}

// Call this just before a call on the default graph and AfterDefaultGraphCall just after it;
// without a created graph both do nothing.
void BeforeDefaultGraphCall() {
    if (gGraph != nullptr) {
        std::memcpy(gOtherBefore, gStart, gGraphBytes);
    }
}

void AfterDefaultGraphCall() {
    if (gGraph != nullptr) {
        Expect(std::memcmp(gOtherBefore, gStart, gGraphBytes) == 0,
               "a call on the default graph changed the created graph");
        const size_t first = static_cast<size_t>(gStart - gMemory);
        for (size_t i = 0; i < sizeof gMemory; ++i) {
            // Bytes within the graph were compared above; those around it must still hold the fill
            // from Create.
            Expect(i >= first && i < first + gGraphBytes ? true : gMemory[i] == 0x5A,
                   "memory outside the created graph written", static_cast<long long>(i));
        }
    }
}

} // namespace kurvix_fuzz
