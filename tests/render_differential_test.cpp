// The engine's render against the straightforward one: reproducible random
// sequences of initialisations and setter calls, after each of which every
// band curve, total and y must equal the reference's bit for bit.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <iterator>
#include <limits>

#include "band_design.h"
#include "engine_state.h"
#include "reference_render.h"

namespace {

namespace ref = kurvix_reference;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Extremes a setter can be given, mixed with ordinary values.
const double kExtremeValues[] = {0.0,  -0.0,  1e-320, -1e-320, 1e-5, 0.1,    1.0,     -1.0,   18.0,   -18.0,
                                 60.0, -60.0, 22050., 22045.6, 3e4,  44100., -100.0,  1e300,  -1e300, 1e308,
                                 kInf, -kInf, kNaN,   0.7,     1.41, 12.5,   20000.0, 15.625, 100.0,  -1e-300};
const int32_t kTypes[] = {
    kurvix::kBell, kurvix::kLowShelf, kurvix::kHighShelf, kurvix::kLowPass, kurvix::kHighPass, 7, -1, 5, INT_MAX,
    INT_MIN};
const int32_t kStates[] = {0, 1, 5, -1, INT_MIN, INT_MAX};
const int32_t kOutsideBands[] = {-1, 11, 12, 1000, INT_MIN, INT_MAX};
const int32_t kPointCounts[] = {1, 2, 3, 7, 100, 999, 1000};

// A small generator of its own, so the sequences are the same everywhere.
struct Rng {
    uint64_t s;
    uint32_t Next() {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(s >> 33);
    }
    int32_t Below(int32_t n) { return static_cast<int32_t>(Next() % static_cast<uint32_t>(n)); }
    double Unit() { return Next() / 4294967296.0; }
    template <typename T, size_t N> T Pick(const T (&values)[N]) { return values[Below(static_cast<int32_t>(N))]; }
    bool Percent(int32_t p) { return Below(100) < p; }
};

double PickValue(Rng &rng, double lo, double hi) {
    return rng.Percent(25) ? rng.Pick(kExtremeValues) : lo + (hi - lo) * rng.Unit();
}

int32_t PickBand(Rng &rng) { return rng.Percent(8) ? rng.Pick(kOutsideBands) : rng.Below(kurvix::BAND_SLOTS); }

// Mostly small grids keep the emulated and instrumented runs short; the
// largest grids still come up in every sequence.
int32_t PickPoints(Rng &rng) {
    if (rng.Percent(40)) {
        return rng.Pick(kPointCounts);
    }
    return 1 + rng.Below(rng.Percent(70) ? 64 : 1000);
}

int32_t Initialise(ref::ReferenceGraph &g, Rng &rng) {
    const float span =
        rng.Percent(70) ? 1000.0f : (rng.Percent(50) ? 16383.5f : static_cast<float>(PickValue(rng, 1, 3000)));
    const int32_t points = rng.Percent(8) ? rng.Pick(kOutsideBands) : PickPoints(rng); // some rejected
    const float minDb = rng.Percent(80) ? -18.0f : static_cast<float>(PickValue(rng, -60, 0));
    const float maxDb = rng.Percent(80) ? 18.0f : (rng.Percent(30) ? minDb : static_cast<float>(PickValue(rng, 0, 60)));
    const int32_t minHz = rng.Percent(80) ? 20 : rng.Below(1000) - 100;
    const int32_t maxHz = rng.Percent(80) ? 20000 : rng.Below(30000) - 100;
    return ref::Init(g, minDb, maxDb, minHz, maxHz, points, span);
}

void CallSetter(ref::ReferenceGraph &g, Rng &rng, int32_t band) {
    switch (rng.Below(5)) {
    case 0:
        ref::SetGain(g, band, PickValue(rng, -24, 24));
        break;
    case 1:
        ref::SetFrequency(g, band, rng.Percent(10) ? PickValue(rng, 22000, 40000) : PickValue(rng, 10, 22000));
        break;
    case 2:
        ref::SetQ(g, band, PickValue(rng, 0.1, 10));
        break;
    case 3:
        ref::SetState(g, band, rng.Pick(kStates));
        break;
    default:
        ref::SetType(g, band, rng.Pick(kTypes));
        break;
    }
}

// A finger dragging one band: a run of gain or frequency changes.
void Drag(ref::ReferenceGraph &g, Rng &rng, int32_t band) {
    const bool gain = rng.Percent(50);
    double value = gain ? -12.0 : 40.0;
    const int32_t steps = 5 + rng.Below(30);
    for (int32_t i = 0; i < steps; ++i) {
        if (gain) {
            ref::SetGain(g, band, value);
            value += 0.37;
        } else {
            ref::SetFrequency(g, band, value);
            value *= 1.13;
        }
        ASSERT_EQ(ref::Mismatch(g), "") << "drag step " << i;
    }
}

class RenderDifferential : public ::testing::TestWithParam<uint32_t> {};

TEST_P(RenderDifferential, EngineMatchesTheStraightforwardRender) {
    static ref::ReferenceGraph g; // static: too large for a thread's stack
    ref::CaptureEngine(g);
    Rng rng{GetParam() * 2654435761u + 1u};
    ASSERT_EQ(ref::Init(g, -18.0f, 18.0f, 20, 20000, PickPoints(rng), 1000.0f), 0);
    ASSERT_EQ(ref::Mismatch(g), "");

    for (int32_t step = 0; step < 120; ++step) {
        SCOPED_TRACE(step);
        const int32_t what = rng.Below(100);
        if (what < 6) {
            Initialise(g, rng);
        } else if (what < 14) {
            ASSERT_NO_FATAL_FAILURE(Drag(g, rng, PickBand(rng)));
        } else {
            if (what < 40) { // bands switched on, so changes show
                ref::SetState(g, PickBand(rng), 1);
            }
            CallSetter(g, rng, PickBand(rng));
        }
        ASSERT_EQ(ref::Mismatch(g), "");
    }
}

// The cases where a skipped slot is most likely to go wrong, each as a short
// script of calls checked after every call.
struct Call {
    enum Kind { kInit, kGain, kFrequency, kQ, kState, kType } kind;
    int32_t band; // or the point count of an initialisation
    double value;
};

struct Script {
    const char *name;
    Call calls[8];
};

const Script kScripts[] = {
    {"nan and infinite sections",
     {{Call::kState, 3, 1},
      {Call::kGain, 3, kNaN},
      {Call::kGain, 5, 6},
      {Call::kState, 5, 1},
      {Call::kQ, 3, kInf},
      {Call::kGain, 3, 1e308},
      {Call::kFrequency, 3, -kInf},
      {Call::kGain, 3, 3}}},
    {"unknown type keeps the section",
     {{Call::kState, 4, 1},
      {Call::kGain, 4, 9},
      {Call::kType, 4, 7},
      {Call::kGain, 4, -9},
      {Call::kFrequency, 4, 900},
      {Call::kType, 4, kurvix::kLowShelf},
      {Call::kType, 4, -1},
      {Call::kGain, 4, 2}}},
    {"edge bands redraw slot 10",
     {{Call::kState, 0, 1},
      {Call::kGain, 0, 5},
      {Call::kState, 9, 1},
      {Call::kGain, 9, -7},
      {Call::kType, 0, 4},
      {Call::kType, 9, 3},
      {Call::kFrequency, 9, 30000},
      {Call::kGain, 10, 4}}},
    {"bands switched off and on",
     {{Call::kState, 2, 1},
      {Call::kGain, 2, 12},
      {Call::kState, 2, 0},
      {Call::kGain, 2, -12},
      {Call::kState, 2, 5},
      {Call::kState, 6, 1},
      {Call::kState, 6, 0},
      {Call::kState, 2, 0}}},
    {"fewer points, then more",
     {{Call::kState, 3, 1},
      {Call::kGain, 3, 6},
      {Call::kInit, 10, 0},
      {Call::kState, 3, 1},
      {Call::kGain, 3, 6},
      {Call::kInit, 1000, 0},
      {Call::kState, 7, 1},
      {Call::kGain, 7, -6}}},
    {"one point",
     {{Call::kInit, 1, 0},
      {Call::kState, 3, 1},
      {Call::kGain, 3, 6},
      {Call::kState, 9, 1},
      {Call::kGain, 9, -40},
      {Call::kType, 1, kurvix::kHighPass},
      {Call::kState, 1, 1},
      {Call::kFrequency, 1, 20000}}},
    {"bands outside the table",
     {{Call::kState, 3, 1},
      {Call::kGain, -1, 6},
      {Call::kGain, 11, 6},
      {Call::kState, INT_MIN, 1},
      {Call::kType, INT_MAX, 1},
      {Call::kFrequency, 12, 100},
      {Call::kQ, -5, 3},
      {Call::kGain, 3, 1}}},
    {"both floors",
     {{Call::kType, 1, kurvix::kHighPass},
      {Call::kState, 1, 1},
      {Call::kFrequency, 1, 20000},
      {Call::kType, 8, kurvix::kLowPass},
      {Call::kState, 8, 1},
      {Call::kFrequency, 8, 10},
      {Call::kGain, 3, 0},
      {Call::kFrequency, 1, 21000}}},
};

void MakeCall(ref::ReferenceGraph &g, const Call &c) {
    switch (c.kind) {
    case Call::kInit:
        ASSERT_EQ(ref::Init(g, -18.0f, 18.0f, 20, 20000, c.band, 1000.0f), 0);
        break;
    case Call::kGain:
        ref::SetGain(g, c.band, c.value);
        break;
    case Call::kFrequency:
        ref::SetFrequency(g, c.band, c.value);
        break;
    case Call::kQ:
        ref::SetQ(g, c.band, c.value);
        break;
    case Call::kState:
        ref::SetState(g, c.band, static_cast<int32_t>(c.value));
        break;
    case Call::kType:
        ref::SetType(g, c.band, static_cast<int32_t>(c.value));
        break;
    }
}

TEST(RenderDifferentialCases, EngineMatchesTheStraightforwardRender) {
    static ref::ReferenceGraph g;
    for (const Script &script : kScripts) {
        SCOPED_TRACE(script.name);
        ref::CaptureEngine(g);
        ASSERT_EQ(ref::Init(g, -18.0f, 18.0f, 20, 20000, 100, 1000.0f), 0);
        for (const Call &call : script.calls) {
            ASSERT_NO_FATAL_FAILURE(MakeCall(g, call));
            ASSERT_EQ(ref::Mismatch(g), "");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RenderDifferential, ::testing::Range(1u, 25u));

} // namespace
