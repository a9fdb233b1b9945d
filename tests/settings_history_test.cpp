// Same settings, same curve: after any history of calls, every band curve,
// total and y equals that of a fresh initialisation given only the final
// settings, and a history that ends with every bell and shelf at 0 dB (or
// off) draws exactly the flat line.
//
// The fresh graph gets each band's final type, gain, Q, state and frequency.
// Where a band's section rightly depends on more than its final values, that
// band's own calls are replayed instead:
// - a frequency above the limit is stored as the limit while xPos keeps the
//   requested one, so the anchor depends on whether the band was designed
//   again afterwards: its calls since that frequency are replayed;
// - a low-pass or high-pass keeps the anchor of its last bell or shelf
//   design, and an unknown type keeps the whole section: all its calls;
// - a section switched off keeps its anchor, which shows only when it is
//   not finite (a frequency of -inf): all its calls.
// The histories use sound axes only: on an axis with a non-finite grid even
// an identity section draws the floors at its stale anchor.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "band_design.h"
#include "engine.h"
#include "engine_state.h"
#include "test_rng.h"

namespace {

using kurvix::BAND_SLOTS;
using kurvix::MAX_POINTS;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kFrequencyLimit = 44100 * 0.4999;

enum Field : int32_t { kGain, kFrequency, kQ, kState, kType };

struct Call {
    Field field;
    int32_t band;
    double value; // a state or type as a double holding the integer
};

void Apply(const Call &c) {
    switch (c.field) {
    case kGain:
        kurvix::SetBandGain(kurvix::DefaultGraph(), c.band, c.value);
        break;
    case kFrequency:
        kurvix::SetBandFrequency(kurvix::DefaultGraph(), c.band, c.value);
        break;
    case kQ:
        kurvix::SetBandQ(kurvix::DefaultGraph(), c.band, c.value);
        break;
    case kState:
        kurvix::SetBandState(kurvix::DefaultGraph(), c.band, static_cast<int32_t>(c.value));
        break;
    case kType:
        kurvix::SetBandType(kurvix::DefaultGraph(), c.band, static_cast<int32_t>(c.value));
        break;
    }
}

struct Grid {
    float minDb, maxDb;
    int32_t minHz, maxHz, points;
    float span;
};

int32_t Init(const Grid &g) {
    return kurvix::InitEngine(kurvix::DefaultGraph(), g.minDb, g.maxDb, g.minHz, g.maxHz, g.points, g.span);
}

// A history: the calls each band has had since the last accepted grid.
struct History {
    Grid grid;
    std::vector<Call> calls[BAND_SLOTS];
    bool replayWhole[BAND_SLOTS];

    void Start(const Grid &g) {
        grid = g;
        for (int32_t b = 0; b < BAND_SLOTS; ++b) {
            calls[b].clear();
            replayWhole[b] = false;
        }
    }
    void Make(const Call &c) {
        Apply(c);
        if (c.band >= 0 && c.band < BAND_SLOTS) { // others are ignored
            calls[c.band].push_back(c);
            replayWhole[c.band] = replayWhole[c.band] || (c.field == kFrequency && c.value == -kInf);
        }
    }
};

// The fresh graph of the history's final settings.
void InitWithFinalSettings(const History &h) {
    kurvix::BandParams last[BAND_SLOTS];
    std::memcpy(last, kurvix::DefaultGraph().bandTable.bands, sizeof last);
    ASSERT_EQ(Init(h.grid), 0);
    for (int32_t b = 0; b < BAND_SLOTS; ++b) {
        const std::vector<Call> &calls = h.calls[b];
        const kurvix::BandParams &p = last[b];
        if (h.replayWhole[b] || p.type < kurvix::kBell || p.type > kurvix::kHighShelf) {
            for (const Call &c : calls) {
                Apply(c);
            }
            continue;
        }
        kurvix::SetBandType(kurvix::DefaultGraph(), b, p.type);
        kurvix::SetBandGain(kurvix::DefaultGraph(), b, p.gain);
        kurvix::SetBandQ(kurvix::DefaultGraph(), b, p.q);
        kurvix::SetBandState(kurvix::DefaultGraph(), b, p.state);
        size_t lastFrequency = calls.size();
        for (size_t i = 0; i < calls.size(); ++i) {
            if (calls[i].field == kFrequency) {
                lastFrequency = i;
            }
        }
        if (lastFrequency == calls.size()) {
            continue; // the default frequency and xPos
        }
        if (calls[lastFrequency].value > kFrequencyLimit) {
            for (size_t i = lastFrequency; i < calls.size(); ++i) {
                Apply(calls[i]);
            }
        } else {
            kurvix::SetBandFrequency(kurvix::DefaultGraph(), b, calls[lastFrequency].value);
        }
    }
}

// The default graph's curves, totals and y over the points in use.
struct Drawn {
    int32_t n;
    float bands[BAND_SLOTS][MAX_POINTS];
    float totals[MAX_POINTS];
    int16_t y[MAX_POINTS];

    void Take() {
        const kurvix::Graph &g = kurvix::DefaultGraph();
        n = g.settings.numPoints;
        std::memcpy(bands, kurvix::BandCurve(g, 0), sizeof bands);
        std::memcpy(totals, kurvix::TotalCurve(g), sizeof totals);
        for (int32_t k = 0; k < n; ++k) {
            y[k] = kurvix::Points(g)[k].y;
        }
    }
};

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void ExpectSameDrawing(const Drawn &want, const Drawn &got, const char *what) {
    ASSERT_EQ(want.n, got.n) << what;
    for (int32_t k = 0; k < want.n; ++k) {
        for (int32_t b = 0; b < BAND_SLOTS; ++b) {
            ASSERT_TRUE(SameBits(want.bands[b][k], got.bands[b][k]))
                << what << ": band " << b << " point " << k << ": " << got.bands[b][k] << " for " << want.bands[b][k];
        }
        ASSERT_TRUE(SameBits(want.totals[k], got.totals[k]))
            << what << ": total at point " << k << ": " << got.totals[k] << " for " << want.totals[k];
        ASSERT_EQ(want.y[k], got.y[k]) << what << ": y at point " << k;
    }
}

// The rule that lets the render leave identity sections out of the sum:
// x + (+0) is x for every x but -0, so no band value may ever be -0.
void ExpectNoNegativeZero(const Drawn &d) {
    for (int32_t b = 0; b < BAND_SLOTS; ++b) {
        for (int32_t k = 0; k < d.n; ++k) {
            ASSERT_FALSE(d.bands[b][k] == 0.0f && std::signbit(d.bands[b][k])) << "band " << b << " point " << k;
        }
    }
}

// The graph's check after a history: same as the final settings drawn
// fresh, and, when asked, the flat line of a graph with every band off.
void CheckHistory(const History &h, bool flat) {
    static Drawn now, fresh, flatLine;
    now.Take();
    ASSERT_NO_FATAL_FAILURE(ExpectNoNegativeZero(now));
    ASSERT_NO_FATAL_FAILURE(InitWithFinalSettings(h));
    fresh.Take();
    ASSERT_NO_FATAL_FAILURE(ExpectSameDrawing(fresh, now, "against the final settings drawn fresh"));
    if (flat) {
        ASSERT_EQ(Init(h.grid), 0);
        flatLine.Take();
        ASSERT_NO_FATAL_FAILURE(ExpectSameDrawing(flatLine, now, "against the flat line"));
    }
}

// ---------------------------------------------------------------------------
// Random histories

using kurvix_test::Rng;

const double kOddValues[] = {0.0, -0.0, 1e-320, 1e-5, 1e300, -1e300, 1e308, kInf, -kInf, kNaN, 3e4, 44100.0, -100.0};
const int32_t kTypes[] = {0, 1, 2, 3, 4, 7, -1, 5};
const int32_t kStates[] = {0, 1, 5, -1};
const int32_t kPointCounts[] = {1, 2, 10, 100, 999, 1000};

Grid SoundGrid(Rng &r) {
    if (r.Percent(60)) {
        return {-12.0f, 12.0f, 20, 20000, r.Percent(50) ? 1000 : 1 + r.Below(64), 400.0f};
    }
    const float lowDb = static_cast<float>(r.In(-60, 0));
    const int32_t lowHz = 1 + r.Below(200);
    return {lowDb,
            lowDb + static_cast<float>(r.In(1, 60)),
            lowHz,
            lowHz + 1 + r.Below(30000),
            r.Pick(kPointCounts),
            r.Percent(50) ? 1000.0f : static_cast<float>(r.In(1, 16383))};
}

double ValueFor(Rng &r, Field f) {
    if (f == kState) {
        return r.Pick(kStates);
    }
    if (f == kType) {
        return r.Pick(kTypes);
    }
    if (r.Percent(15)) {
        return r.Pick(kOddValues);
    }
    switch (f) {
    case kGain:
        return r.In(-24, 24);
    case kFrequency:
        return r.Percent(10) ? r.In(22000, 40000) : r.In(10, 22000);
    default:
        return r.In(0.1, 10);
    }
}

int32_t AnyBand(Rng &r) {
    static const int32_t kOutside[] = {-1, 11, 12, INT32_MIN, INT32_MAX};
    return r.Percent(5) ? r.Pick(kOutside) : r.Below(BAND_SLOTS);
}

// A finger dragging one band: a long run of gain, frequency or Q changes.
void Drag(History &h, Rng &r) {
    const int32_t band = r.Below(10);
    const Field f = static_cast<Field>(r.Below(3));
    double v = f == kGain ? -12.0 : (f == kFrequency ? 40.0 : 0.3);
    const int32_t steps = 10 + r.Below(r.Percent(20) ? 400 : 40);
    h.Make({kState, band, 1});
    for (int32_t i = 0; i < steps; ++i) {
        h.Make({f, band, v});
        v = f == kGain ? v + 0.37 : v * (r.Percent(50) ? 1.013 : 1 / 1.011);
    }
}

// Every user band ends at 0 dB as a bell or shelf with sound parameters, or
// switched off (a low-pass or high-pass only while off).
void EndFlat(History &h, Rng &r) {
    for (int32_t b = 0; b < 10; ++b) {
        h.Make({kState, b, 1});
        h.Make({kType, b, static_cast<double>(r.Below(3))});
        h.Make({kFrequency, b, r.In(20, 20000)});
        h.Make({kQ, b, r.In(0.1, 10)});
        h.Make({kGain, b, 0.0});
        if (r.Percent(40)) {
            h.Make({kState, b, 0});
            if (r.Percent(50)) {
                h.Make({kType, b, static_cast<double>(kurvix::kLowPass + r.Below(2))});
            }
        }
    }
}

class SettingsHistory : public ::testing::TestWithParam<uint32_t> {};

TEST_P(SettingsHistory, DrawsWhatTheFinalSettingsDrawFresh) {
    Rng r{GetParam() * 0x9E3779B97F4A7C15ull + 7};
    static History h;
    h.Start(SoundGrid(r));
    ASSERT_EQ(Init(h.grid), 0);
    const int32_t steps = 40 + r.Below(120);
    for (int32_t i = 0; i < steps; ++i) {
        const int32_t what = r.Below(100);
        if (what < 4) {
            const Grid g =
                r.Percent(20) ? Grid{-12.0f, 12.0f, 20, 20000, r.Percent(50) ? 0 : 1001, 400.0f} : SoundGrid(r);
            if (Init(g) == 0) { // a refused grid leaves the graph as it was
                h.Start(g);
            }
        } else if (what < 12) {
            Drag(h, r);
        } else {
            const Field f = static_cast<Field>(r.Below(5));
            const int32_t band = AnyBand(r);
            if (f != kState && r.Percent(30) && band >= 0 && band < BAND_SLOTS) {
                h.Make({kState, band, 1}); // a band on, so the change shows
            }
            h.Make({f, band, ValueFor(r, f)});
        }
    }
    const bool flat = r.Percent(40);
    if (flat) {
        EndFlat(h, r);
    }
    CheckHistory(h, flat);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SettingsHistory, ::testing::Range(1u, 41u));

// The histories that showed a total kept as a running sum going wrong.
TEST(SettingsHistoryCases, BackToTheSameSettings) {
    struct Case {
        const char *name;
        int32_t points;
        void (*run)(History &);
        bool flat;
    };
    const Case cases[] = {
        {"two bands dragged, back to 0 dB", 1000,
         [](History &h) {
             for (int32_t b : {3, 6}) {
                 h.Make({kState, b, 1});
                 for (int32_t i = 0; i < 10; ++i) {
                     h.Make({kGain, b, 1.5 * i});
                 }
             }
             h.Make({kGain, 3, 0});
             h.Make({kGain, 6, 0});
         },
         true},
        {"an infinite gain, then a sound one", 10,
         [](History &h) {
             h.Make({kState, 3, 1});
             h.Make({kFrequency, 3, 1000});
             h.Make({kGain, 3, kInf});
             h.Make({kGain, 3, 6});
         },
         false},
        {"huge and non-finite values, each replaced", 1000,
         [](History &h) {
             const Field fields[] = {kGain, kFrequency, kQ};
             const double sound[] = {4, 2000, 1.5};
             for (int32_t b = 1; b < 9; ++b) {
                 h.Make({kState, b, 1});
                 for (int i = 0; i < 3; ++i) {
                     for (double odd : {kInf, kNaN, 1e300, -1e300}) {
                         h.Make({fields[i], b, odd});
                         h.Make({fields[i], b, sound[i]});
                     }
                 }
             }
         },
         false},
    };
    static History h;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        h.Start({-12.0f, 12.0f, 20, 20000, c.points, 400.0f});
        ASSERT_EQ(Init(h.grid), 0);
        c.run(h);
        CheckHistory(h, c.flat);
    }
}

} // namespace
