// The engine against the straightforward model, which designs every band
// with designs of its own: reproducible random sequences of initialisations
// and setter calls, after each of which every band parameter, section, band
// curve, total and y must equal the reference's bit for bit.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <iterator>
#include <limits>

#include "band_design.h"
#include "engine_state.h"
#include "reference_render.h"
#include "test_rng.h"

namespace {

namespace ref = kurvix_reference;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Extremes a setter can be given, mixed with ordinary values.
const double kExtremeValues[] = {0.0,  -0.0,  1e-320, -1e-320, 1e-5, 0.1,    1.0,     -1.0,   18.0,   -18.0,
                                 60.0, -60.0, 22050., 22045.6, 3e4,  44100., -100.0,  1e300,  -1e300, 1e308,
                                 kInf, -kInf, kNaN,   0.7,     1.41, 12.5,   20000.0, 15.625, 100.0,  -1e-300};
// The five values after the named filter types are outside the enum, so a sequence also checks
// what a band keeps when its type is unknown.
const int32_t kTypes[] = {
    kurvix::kBell, kurvix::kLowShelf, kurvix::kHighShelf, kurvix::kLowPass, kurvix::kHighPass, 7, -1, 5, INT_MAX,
    INT_MIN};
const int32_t kStates[] = {0, 1, 5, -1, INT_MIN, INT_MAX};
// These also serve Initialise as point counts, where 11, 12 and 1000 are ordinary numbers of
// points. Band 10 is left out because it is a real slot.
const int32_t kOutsideBands[] = {-1, 11, 12, 1000, INT_MIN, INT_MAX};
const int32_t kPointCounts[] = {1, 2, 3, 7, 100, 999, 1000};

using kurvix_test::Rng;

// A quarter of the draws ignore lo and hi altogether and may be NaN or infinite, so a caller can't
// rely on its range.
double PickValue(Rng &rng, double lo, double hi) {
    return rng.Percent(25) ? rng.Pick(kExtremeValues) : lo + (hi - lo) * rng.Unit();
}

int32_t PickBand(Rng &rng) { return rng.Percent(8) ? rng.Pick(kOutsideBands) : rng.Below(kurvix::BAND_SLOTS); }

// Mostly small grids keep the emulated and instrumented runs short; the
// largest grids still come up in every sequence.
int32_t PickPoints(Rng &rng) {
    // Each draw advances the generator, so adding, removing or reordering one changes every later
    // step of all seeds. In shares, 40% of the counts come from the table, 42% are small and 18%
    // come from the whole range.
    if (rng.Percent(40)) {
        return rng.Pick(kPointCounts);
    }
    return 1 + rng.Below(rng.Percent(70) ? 64 : 1000);
}

// Builds a grid that may be degenerate and returns Init's result, which the random test drops: a
// refused grid is a legal step, and engine and reference must still agree after it.
int32_t Initialise(ref::ReferenceGraph &g, Rng &rng) {
    const float span =
        rng.Percent(70) ? 1000.0f : (rng.Percent(50) ? 16383.5f : static_cast<float>(PickValue(rng, 1, 3000)));
    const int32_t points = rng.Percent(8) ? rng.Pick(kOutsideBands) : PickPoints(rng); // some rejected
    const float minDb = rng.Percent(80) ? -18.0f : static_cast<float>(PickValue(rng, -60, 0));
    // About 6% of grids have maxDb equal to minDb, a dB range of zero height, which is why minDb
    // is drawn first.
    const float maxDb = rng.Percent(80) ? 18.0f : (rng.Percent(30) ? minDb : static_cast<float>(PickValue(rng, 0, 60)));
    // The two frequencies are drawn independently, so a grid can have negative or zero limits, or
    // minHz above maxHz.
    const int32_t minHz = rng.Percent(80) ? 20 : rng.Below(1000) - 100;
    const int32_t maxHz = rng.Percent(80) ? 20000 : rng.Below(30000) - 100;
    return ref::Init(g, minDb, maxDb, minHz, maxHz, points, span);
}

void CallSetter(ref::ReferenceGraph &g, Rng &rng, int32_t band) {
    // The cast needs the five setters to be numbered 0 to 4. A new setter needs a larger bound
    // here as well as its own case, or it would never be drawn.
    const auto setter = static_cast<ref::Setter>(rng.Below(5));
    double value = 0.0;
    switch (setter) {
    case ref::kSetGain:
        value = PickValue(rng, -24, 24);
        break;
    case ref::kSetFrequency:
        // The range 22000 to 40000 starts just below half of 44100, so these draws fall on both
        // sides of the highest frequency a band can store.
        value = rng.Percent(10) ? PickValue(rng, 22000, 40000) : PickValue(rng, 10, 22000);
        break;
    case ref::kSetQ:
        value = PickValue(rng, 0.1, 10);
        break;
    case ref::kSetState:
        value = rng.Pick(kStates);
        break;
    case ref::kSetType:
        value = rng.Pick(kTypes);
        break;
    }
    ref::Set(g, setter, band, value);
}

// A finger dragging one band: a run of gain or frequency changes.
void Drag(ref::ReferenceGraph &g, Rng &rng, int32_t band) {
    // One choice holds for the whole run. At the longest, 34 steps, gain climbs from -12 to 0.21
    // dB, crossing zero only at the last step, and frequency from 40 to about 2260 Hz.
    const bool gain = rng.Percent(50);
    double value = gain ? -12.0 : 40.0;
    const int32_t steps = 5 + rng.Below(30);
    for (int32_t i = 0; i < steps; ++i) {
        ref::Set(g, gain ? ref::kSetGain : ref::kSetFrequency, band, value);
        value = gain ? value + 0.37 : value * 1.13;
        // Checked inside the loop so that a failure names the first bad step. ASSERT only leaves
        // this function, so the caller has to wrap the call to stop as well.
        ASSERT_EQ(ref::Mismatch(g), "") << "drag step " << i;
    }
}

// Adds no state of its own; it only carries the seed as the test parameter.
class RenderDifferential : public ::testing::TestWithParam<uint32_t> {};

TEST_P(RenderDifferential, EngineMatchesTheStraightforwardRender) {
    static ref::ReferenceGraph g; // static: too large for a thread's stack
    // Since g is static it still holds what the previous seed left, so capturing the engine and an
    // accepted Init must come before any comparison.
    ref::CaptureEngine(g);
    // The unsigned product wraps at 32 bits, which spreads neighbouring seeds apart: 1 gives
    // 2654435762 and 2 gives 1013904227.
    Rng rng{GetParam() * 2654435761u + 1u};
    ASSERT_EQ(ref::Init(g, -18.0f, 18.0f, 20, 20000, PickPoints(rng), 1000.0f), 0);
    ASSERT_EQ(ref::Mismatch(g), "");

    for (int32_t step = 0; step < 120; ++step) {
        SCOPED_TRACE(step);
        const int32_t what = rng.Below(100);
        // Of 100 steps about 6 initialise, 8 drag, 26 switch a band on and then call a setter, and
        // 60 only call a setter.
        if (what < 6) {
            Initialise(g, rng);
        } else if (what < 14) {
            ASSERT_NO_FATAL_FAILURE(Drag(g, rng, PickBand(rng)));
        } else {
            if (what < 40) { // bands switched on, so changes show
                // This band and the one changed below are picked separately, so they usually
                // differ. The switch pays off over the sequence, as more bands stay on for later
                // changes.
                ref::Set(g, ref::kSetState, PickBand(rng), 1);
            }
            CallSetter(g, rng, PickBand(rng));
        }
        ASSERT_EQ(ref::Mismatch(g), "");
    }
}

// The cases where a skipped slot is most likely to go wrong, each as a short
// script of calls checked after every call.
constexpr int32_t kInit = -1; // a call that initialises a grid of `band` points

// For kInit the value is ignored; for a state or type it holds an integer, which a double
// represents exactly.
struct Call {
    int32_t what; // a ref::Setter, or kInit
    int32_t band;
    double value;
};

struct Script {
    const char *name;
    // Every script fills all eight entries. A shorter one would be padded with zeroed calls, and
    // the loop would run those too, as setter 0 on band 0.
    Call calls[8];
};

// Order matters within a script. "fewer points, then more" goes from 100 points to 10 to 1000, and
// sets band 3 again after the first change because an accepted initialisation puts the bands back
// to their defaults.
const Script kScripts[] = {
    {"nan and infinite sections",
     {{ref::kSetState, 3, 1},
      {ref::kSetGain, 3, kNaN},
      {ref::kSetGain, 5, 6},
      {ref::kSetState, 5, 1},
      {ref::kSetQ, 3, kInf},
      {ref::kSetGain, 3, 1e308},
      {ref::kSetFrequency, 3, -kInf},
      {ref::kSetGain, 3, 3}}},
    {"unknown type keeps the section",
     {{ref::kSetState, 4, 1},
      {ref::kSetGain, 4, 9},
      {ref::kSetType, 4, 7},
      {ref::kSetGain, 4, -9},
      {ref::kSetFrequency, 4, 900},
      {ref::kSetType, 4, kurvix::kLowShelf},
      {ref::kSetType, 4, -1},
      {ref::kSetGain, 4, 2}}},
    {"edge bands redraw slot 10",
     {{ref::kSetState, 0, 1},
      {ref::kSetGain, 0, 5},
      {ref::kSetState, 9, 1},
      {ref::kSetGain, 9, -7},
      {ref::kSetType, 0, 4},
      {ref::kSetType, 9, 3},
      {ref::kSetFrequency, 9, 30000},
      {ref::kSetGain, 10, 4}}},
    {"bands switched off and on",
     {{ref::kSetState, 2, 1},
      {ref::kSetGain, 2, 12},
      {ref::kSetState, 2, 0},
      {ref::kSetGain, 2, -12},
      {ref::kSetState, 2, 5},
      {ref::kSetState, 6, 1},
      {ref::kSetState, 6, 0},
      {ref::kSetState, 2, 0}}},
    {"fewer points, then more",
     {{ref::kSetState, 3, 1},
      {ref::kSetGain, 3, 6},
      {kInit, 10, 0},
      {ref::kSetState, 3, 1},
      {ref::kSetGain, 3, 6},
      {kInit, 1000, 0},
      {ref::kSetState, 7, 1},
      {ref::kSetGain, 7, -6}}},
    {"one point",
     {{kInit, 1, 0},
      {ref::kSetState, 3, 1},
      {ref::kSetGain, 3, 6},
      {ref::kSetState, 9, 1},
      {ref::kSetGain, 9, -40},
      {ref::kSetType, 1, kurvix::kHighPass},
      {ref::kSetState, 1, 1},
      {ref::kSetFrequency, 1, 20000}}},
    {"bands outside the table",
     {{ref::kSetState, 3, 1},
      {ref::kSetGain, -1, 6},
      {ref::kSetGain, 11, 6},
      {ref::kSetState, INT_MIN, 1},
      {ref::kSetType, INT_MAX, 1},
      {ref::kSetFrequency, 12, 100},
      {ref::kSetQ, -5, 3},
      {ref::kSetGain, 3, 1}}},
    {"shelves at the anchor boundary",
     {{ref::kSetType, 4, kurvix::kLowShelf},
      {ref::kSetState, 4, 1},
      {ref::kSetType, 5, kurvix::kLowShelf},
      {ref::kSetState, 5, 1},
      {ref::kSetGain, 5, 6},
      {ref::kSetType, 4, kurvix::kHighShelf},
      {ref::kSetType, 5, kurvix::kHighShelf},
      {ref::kSetGain, 4, -6}}},
    {"NaN and extreme Q on shelves",
     {{ref::kSetType, 2, kurvix::kLowShelf},
      {ref::kSetState, 2, 1},
      {ref::kSetFrequency, 2, 80},
      {ref::kSetQ, 2, kNaN},
      {ref::kSetQ, 2, kInf},
      {ref::kSetQ, 2, -1e300},
      {ref::kSetType, 2, kurvix::kHighShelf},
      {ref::kSetQ, 2, kNaN}}},
    {"pass filters and a bell off the grid",
     {{ref::kSetType, 6, kurvix::kHighPass},
      {ref::kSetState, 6, 1},
      {ref::kSetFrequency, 6, 5000},
      {ref::kSetType, 6, kurvix::kLowPass},
      {ref::kSetState, 3, 1},
      {ref::kSetFrequency, 3, 1003},
      {ref::kSetGain, 3, 9},
      {ref::kSetFrequency, 6, 21000}}},
    {"both floors",
     {{ref::kSetType, 1, kurvix::kHighPass},
      {ref::kSetState, 1, 1},
      {ref::kSetFrequency, 1, 20000},
      {ref::kSetType, 8, kurvix::kLowPass},
      {ref::kSetState, 8, 1},
      {ref::kSetFrequency, 8, 10},
      {ref::kSetGain, 3, 0},
      {ref::kSetFrequency, 1, 21000}}},
};

void MakeCall(ref::ReferenceGraph &g, const Call &c) {
    // Tested before the cast below, since kInit is no setter. Unlike in the random test,
    // initialisation must succeed here, so a script may only use valid point counts.
    if (c.what == kInit) {
        ASSERT_EQ(ref::Init(g, -18.0f, 18.0f, 20, 20000, c.band, 1000.0f), 0);
    } else {
        ref::Set(g, static_cast<ref::Setter>(c.what), c.band, c.value);
    }
}

TEST(RenderDifferentialCases, EngineMatchesTheStraightforwardRender) {
    static ref::ReferenceGraph g;
    for (const Script &script : kScripts) {
        SCOPED_TRACE(script.name);
        // Repeated for each script, so that none depends on the bands or grid the one before it
        // left.
        ref::CaptureEngine(g);
        ASSERT_EQ(ref::Init(g, -18.0f, 18.0f, 20, 20000, 100, 1000.0f), 0);
        for (const Call &call : script.calls) {
            // The macro turns a fatal failure inside MakeCall into one that ends this test; the
            // scripts after it are then not run.
            ASSERT_NO_FATAL_FAILURE(MakeCall(g, call));
            ASSERT_EQ(ref::Mismatch(g), "");
        }
    }
}

// Range excludes its end, so this runs seeds 1 to 24. The literals are unsigned to match the
// fixture's parameter type.
INSTANTIATE_TEST_SUITE_P(Seeds, RenderDifferential, ::testing::Range(1u, 25u));

} // namespace
