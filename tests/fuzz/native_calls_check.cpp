// Fuzz target: call sequences through the ten native methods, with any
// arguments, checked after every call against the straightforward render,
// against what each method promises, and against a model of the band states;
// beside them, calls on a graph created through the C interface, each graph
// against its own reference and neither changing the other.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "band_design.h"
#include "check_input.h"
#include "created_graph_check.h"
#include "engine.h"
#include "engine_snapshot.h"
#include "fuzz_reader.h"
#include "jni_standin.h"
#include "native_methods.h"
#include "reference_render.h"

namespace kurvix_fuzz {

namespace {

namespace ref = kurvix_reference;
using kurvix::BAND_SLOTS;
using kurvix::MAX_POINTS;
using ref::ChangedSince;
using ref::EngineSnapshot;
using ref::TakeSnapshot;

constexpr int kMaxCalls = 64;                      // per input, so each input stays cheap
constexpr double kFrequencyLimit = 44100 * 0.4999; // band frequencies are limited to this
constexpr int32_t kArrayCapacity = 2048;           // room of the array reads, beyond MAX_POINTS
constexpr int32_t kArrayGuard = 64;                // entries checked past the part a read may write
constexpr int32_t kGraphInitPoints = 100;          // GraphInit's grid: 100 points over 1000.0
constexpr float kGraphInitSpan = 1000.0f;

// What the checks expect of the engine, kept apart from it.
struct Model {
    bool initialised;
    int32_t numPoints;
    int32_t states[BAND_SLOTS];
};

// Large, so static: the reference graph, the copy of the engine and the
// Java array stand-in.
ref::ReferenceGraph gRef;
EngineSnapshot gBefore;
jshort gArray[kArrayCapacity + kArrayGuard];

JNIEnv *Env() { return kurvix_jni_standin::Env(); }

int32_t LowWord(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

bool InBand(int32_t band) { return band >= 0 && band < BAND_SLOTS; }

template <typename T> bool SameBits(const T &a, const T &b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// ---------------------------------------------------------------------------
// Argument decoders

int32_t Band(FuzzReader &in) {
    const uint8_t b = in.Byte();
    return b < 232 ? b % BAND_SLOTS : in.AnyInt();
}

// Mostly small grids, since each call renders twice; 1000 still comes up.
int32_t PointCount(FuzzReader &in) {
    static const int32_t kCounts[] = {1, 2, 3, 7, 100, 999, 1000};
    switch (in.Byte() % 16) {
    case 12:
        return 1 + in.Byte() % 64;
    case 13:
        return in.Pick(kCounts);
    case 14:
        return 1 + static_cast<int32_t>(in.Below(MAX_POINTS));
    case 15:
        return in.AnyInt();
    default:
        return 1 + in.Byte() % 16;
    }
}

float Span(FuzzReader &in) {
    static const float kSpans[] = {1.0f, 0.5f, 3.0f, 999.0f, 16383.49f, 16384.0f, 1e-30f, -1000.0f};
    switch (in.Byte() % 8) {
    case 4:
        return 16383.5f;
    case 5:
        return in.AnyFloat();
    case 6:
        return in.Pick(kSpans);
    case 7:
        return static_cast<float>(in.U16() % 16384) + in.Byte() / 256.0f;
    default:
        return 1000.0f;
    }
}

struct Ranges {
    float minDb;
    float maxDb;
    int32_t minHz;
    int32_t maxHz;
};

// The default ranges, or any: equal ends, reversed, zero and negative.
Ranges AnyRanges(FuzzReader &in) {
    Ranges r;
    r.minDb = in.Byte() % 4 == 0 ? in.AnyFloat() : -18.0f;
    const uint8_t db = in.Byte() % 4;
    r.maxDb = db == 0 ? in.AnyFloat() : (db == 1 ? r.minDb : 18.0f);
    r.minHz = in.Byte() % 4 == 0 ? in.AnyInt() : 20;
    const uint8_t hz = in.Byte() % 4;
    r.maxHz = hz == 0 ? in.AnyInt() : (hz == 1 ? r.minHz : 20000);
    return r;
}

// ---------------------------------------------------------------------------
// Checks

// The engine's channel 0 equals the reference bit for bit, and no ignored
// call changed the engine. A whole-array comparison first; Mismatch names
// the first difference (sections and parameters included) when there is one.
void CheckRender() {
    const kurvix::Graph &g = kurvix::DefaultGraph();
    bool same = gRef.failure.empty() &&
                std::memcmp(kurvix::BandCurve(g, 0), gRef.bandCurves, sizeof gRef.bandCurves) == 0 &&
                std::memcmp(kurvix::TotalCurve(g), gRef.totalCurve, sizeof gRef.totalCurve) == 0;
    for (int32_t k = 0; same && k < MAX_POINTS; ++k) {
        same = kurvix::Points(g)[k].y == gRef.y[k];
    }
    if (!same) {
        const std::string why = ref::Mismatch(gRef);
        Fail(why.empty() ? "engine differs from the reference" : why.c_str());
    }
}

void CheckStates(const Model &m) {
    for (int32_t b = 0; b < BAND_SLOTS; ++b) {
        Expect(Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphGetEQState(Env(), nullptr, b) == m.states[b],
               "state read back of band", b);
    }
}

// A grid the engine accepts: 1 to 1000 points, a span above 0 and at most
// 16383.5, not NaN.
bool GridAccepted(int32_t points, float span) {
    return points >= 1 && points <= MAX_POINTS && span > 0.0f && span <= kurvix::kMaxCoordSpan;
}

// Axes the engine can draw: finite, different dB limits; Hz limits above 0
// that differ. Either may be inverted.
bool AxesAccepted(const Ranges &r) {
    return std::isfinite(r.minDb) && std::isfinite(r.maxDb) && r.minDb != r.maxDb && r.minHz > 0 && r.maxHz > 0 &&
           r.minHz != r.maxHz;
}

void AfterAcceptedInit(Model &m, int32_t points) {
    m.initialised = true;
    m.numPoints = points;
    for (int32_t &s : m.states) {
        s = 0; // every band starts off
    }
}

// ---------------------------------------------------------------------------
// The calls

// Both initialisations: accepted as the model says, and a rejected one
// leaves the graph as it was.
void CallInit(Model &m, const Ranges &r, bool ex, int32_t points, float span) {
    const bool accepted = GridAccepted(points, span) && AxesAccepted(r);
    if (!accepted) {
        TakeSnapshot(kurvix::DefaultGraph(), gBefore);
    }
    const jint result =
        ex ? Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphInitEx(Env(), nullptr, r.minDb, r.maxDb, r.minHz, r.maxHz,
                                                                points, span)
           : Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphInit(Env(), nullptr, r.minDb, r.maxDb, r.minHz, r.maxHz);
    Expect(result == (accepted ? 0 : -1), ex ? "GraphInitEx result" : "GraphInit result", result);
    ref::AfterInit(gRef, result, points, span);
    if (accepted) {
        AfterAcceptedInit(m, points);
    } else if (const char *changed = ChangedSince(kurvix::DefaultGraph(), gBefore)) {
        Fail(changed);
    }
}

void CallGraphInit(Model &m, const Ranges &r) { CallInit(m, r, false, kGraphInitPoints, kGraphInitSpan); }

void CallGraphInitEx(Model &m, const Ranges &r, int32_t points, float span) { CallInit(m, r, true, points, span); }

// One setter through its native method. A call the engine ignores (a band
// outside 0..10, or no initialisation yet) must change nothing at all (the
// reference checks every static of the engine); an accepted one stores its
// field, with only the band design's limits applied, and leaves every other
// band alone.
void CallSetter(Model &m, FuzzReader &in, ref::Setter field) {
    const int32_t band = Band(in);
    const bool accepted = m.initialised && InBand(band);
    const kurvix::BandTable bandsBefore = kurvix::DefaultGraph().bandTable;
    ref::BeforeSetter(gRef, band);

    kurvix::BandParams expected = accepted ? bandsBefore.bands[band] : kurvix::BandParams{};
    double value = 0.0; // what the reference is given
    switch (field) {
    case ref::kSetGain:
        expected.gain = value = in.AnyDouble();
        Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphSetEQGain(Env(), nullptr, band, expected.gain);
        break;
    case ref::kSetFrequency:
        expected.frequency = value = in.AnyDouble();
        expected.xPos = kurvix::LogCoordinate(kurvix::DefaultGraph().xAxis, expected.frequency);
        Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphSetEQFreq(Env(), nullptr, band, expected.frequency);
        break;
    case ref::kSetQ:
        expected.q = value = in.AnyDouble();
        Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphSetEQQ(Env(), nullptr, band, expected.q);
        break;
    case ref::kSetState: {
        const int64_t state = in.Byte() % 2 ? in.AnyLong() : in.Byte() % 2;
        expected.state = LowWord(state);
        value = expected.state;
        Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphSetEQState(Env(), nullptr, band, state);
        if (accepted) {
            m.states[band] = expected.state;
        }
        break;
    }
    case ref::kSetType: {
        const int64_t type = in.Byte() % 4 ? in.Byte() % 6 : in.AnyLong();
        expected.type = LowWord(type);
        value = expected.type;
        Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphSetEQType(Env(), nullptr, band, type);
        break;
    }
    }
    ref::AfterSetter(gRef, field, band, value);
    if (!accepted) {
        return;
    }
    // the band design's corrections: the frequency limit, the shelf Q range
    if (expected.frequency > kFrequencyLimit) {
        expected.frequency = kFrequencyLimit;
    }
    if (expected.type == kurvix::kLowShelf || expected.type == kurvix::kHighShelf) {
        if (expected.q > bandsBefore.shelfQMax) {
            expected.q = bandsBefore.shelfQMax;
        } else if (expected.q < bandsBefore.shelfQMin) {
            expected.q = bandsBefore.shelfQMin;
        }
    }
    const kurvix::BandTable &now = kurvix::DefaultGraph().bandTable;
    Expect(SameBits(now.shelfQMax, bandsBefore.shelfQMax) && SameBits(now.shelfQMin, bandsBefore.shelfQMin),
           "shelf Q limits changed");
    for (int32_t b = 0; b < BAND_SLOTS; ++b) {
        const kurvix::BandParams &want = b == band ? expected : bandsBefore.bands[b];
        const kurvix::BandParams &got = now.bands[b];
        Expect(got.type == want.type && got.state == want.state, "band type or state", b);
        Expect(SameBits(got.frequency, want.frequency), "band frequency", b);
        Expect(SameBits(got.gain, want.gain) && SameBits(got.q, want.q), "band gain or q", b);
        Expect(SameBits(got.xPos, want.xPos), "band xPos", b);
    }
}

void CallGetState(const Model &m, FuzzReader &in) {
    const int32_t band = Band(in);
    const jint state = Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphGetEQState(Env(), nullptr, band);
    Expect(state == (InBand(band) ? m.states[band] : 0), "GraphGetEQState", band);
}

jint GetY(int32_t index) { return Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphGetEQY(Env(), nullptr, index); }

void CallGetY(FuzzReader &in) {
    const int32_t index = in.Byte() % 8 ? static_cast<int32_t>(in.Below(MAX_POINTS + 24)) : in.AnyInt();
    const jint y = GetY(index);
    const bool inside = index >= 0 && index < MAX_POINTS;
    Expect(y == (inside ? gRef.y[index] : 0), "GraphGetEQY", index);
}

int32_t ArrayLength(const Model &m, FuzzReader &in) {
    static const int32_t kLengths[] = {0, 1, 999, 1000, 1001, 1024, kArrayCapacity, -1};
    switch (in.Byte() % 8) {
    case 0:
        return m.numPoints;
    case 1:
        return m.numPoints - 1 - in.Byte() % 4;
    case 2:
        return m.numPoints + 1 + in.Byte() % 4;
    case 3:
        return in.Pick(kLengths);
    case 4:
        return static_cast<int32_t>(in.Below(kArrayCapacity + 1));
    case 5:
        return in.AnyInt();
    default:
        return in.Byte() % 40;
    }
}

jshort GuardValue(int32_t i) { return static_cast<jshort>(0x6B3D ^ (i * 40503)); }

// The array read: the first min(points, length) entries equal the point
// reads, nothing beyond them is written, and the elements are handed back
// once with mode 0 (or never taken, for a refused array).
void CallGetYArray(const Model &m, FuzzReader &in) {
    const uint8_t how = in.Byte();
    if (how % 16 == 0) {
        Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphGetEQYArray(Env(), nullptr, nullptr);
        return;
    }
    const int32_t length = ArrayLength(m, in);
    const int32_t room = length < 0 ? 0 : (length > kArrayCapacity ? kArrayCapacity : length);
    const int32_t end = room + kArrayGuard;
    for (int32_t i = 0; i < end; ++i) {
        gArray[i] = GuardValue(i);
    }
    kurvix_jni_standin::ShortArray array = {length, gArray, how % 16 == 1, 0, 0, -1};
    Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphGetEQYArray(Env(), nullptr, kurvix_jni_standin::AsJava(array));

    int32_t used = 0;
    if (array.refuseElements) {
        Expect(array.elementsTaken == 0 && array.releases == 0, "refused array released");
    } else {
        Expect(array.elementsTaken == 1 && array.releases == 1, "array elements taken and released once");
        Expect(array.lastReleaseMode == 0, "array release mode", array.lastReleaseMode);
        used = length < m.numPoints ? (length < 0 ? 0 : length) : m.numPoints;
    }
    for (int32_t i = 0; i < used; ++i) {
        Expect(gArray[i] == GetY(i), "array entry differs from the point read", i);
    }
    for (int32_t i = used; i < end; ++i) {
        Expect(gArray[i] == GuardValue(i), "array written beyond its used part", i);
    }
}

void StartFrom(Model &m, FuzzReader &in) {
    ForgetCreatedGraph();
    ref::RestoreSnapshot(kurvix::DefaultGraph(), ref::LoadState());
    ref::CaptureEngine(gRef);
    m = Model{false, MAX_POINTS, {}};
    const Ranges defaults = {-18.0f, 18.0f, 20, 20000};
    switch (in.Byte() % 8) {
    case 0:
        CallGraphInit(m, defaults); // 100 points: the costly start
        break;
    case 7:
        break; // calls before any initialisation
    default:
        CallGraphInitEx(m, defaults, PointCount(in), 1000.0f);
        break;
    }
}

} // namespace

void CheckInput(const uint8_t *data, size_t size) {
    FuzzReader in(data, size);
    Model m;
    StartFrom(m, in);
    CheckRender();
    for (int call = 0; call < kMaxCalls && !in.AtEnd(); ++call) {
        // the top operation bytes drive a created graph beside the default one
        const uint8_t op = in.Byte();
        if (op >= kFirstCreatedGraphOp) {
            CallCreatedGraph(in);
            continue;
        }
        BeforeDefaultGraphCall();
        // GraphInit always draws 100 points: the rarest call
        switch (op % 20) {
        case 0:
            CallGraphInit(m, AnyRanges(in));
            break;
        case 1:
        case 2: {
            const Ranges r = AnyRanges(in);
            const int32_t points = PointCount(in);
            CallGraphInitEx(m, r, points, Span(in));
            break;
        }
        case 3:
        case 4:
            CallSetter(m, in, ref::kSetGain);
            break;
        case 5:
        case 6:
            CallSetter(m, in, ref::kSetFrequency);
            break;
        case 7:
        case 8:
            CallSetter(m, in, ref::kSetQ);
            break;
        case 9:
        case 10:
        case 11:
            CallSetter(m, in, ref::kSetState);
            break;
        case 12:
            CallGetState(m, in);
            break;
        case 13:
        case 14:
            CallSetter(m, in, ref::kSetType);
            break;
        case 15:
        case 16:
            CallGetY(in);
            break;
        default:
            CallGetYArray(m, in);
            break;
        }
        AfterDefaultGraphCall();
        CheckRender();
        CheckStates(m);
    }
}

} // namespace kurvix_fuzz
