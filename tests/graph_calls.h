// Calls on a graph through the C interface, written down so that a history
// can be made at random, replayed on another graph and shadowed by the
// reference model. A state or type travels as the 64-bit word the C setter
// takes; the reference gets its low 32 bits, which is what the graph keeps.
#ifndef KURVIX_TEST_GRAPH_CALLS_H
#define KURVIX_TEST_GRAPH_CALLS_H

#include <climits>
#include <cstdint>
#include <limits>

#include "float_convert.h"
#include "kurvix_graph.h"
#include "reference_render.h"
#include "test_rng.h"

namespace kurvix_test {

enum CallKind : int32_t { kCallGain, kCallFrequency, kCallQ, kCallState, kCallType, kCallInit };

struct GraphCall {
    CallKind kind;
    int32_t band;
    double value; // gain, frequency or Q
    int64_t word; // state or type
    float minDb, maxDb;
    int32_t minHz, maxHz, points;
    float span;
};

// The call's result: 0 when the graph took it, -1 when it refused.
inline int32_t ApplyCall(KurvixGraph *g, const GraphCall &c) {
    switch (c.kind) {
    case kCallGain:
        return kurvix_graph_set_gain(g, c.band, c.value);
    case kCallFrequency:
        return kurvix_graph_set_freq(g, c.band, c.value);
    case kCallQ:
        return kurvix_graph_set_q(g, c.band, c.value);
    case kCallState:
        return kurvix_graph_set_state(g, c.band, c.word);
    case kCallType:
        return kurvix_graph_set_type(g, c.band, c.word);
    case kCallInit:
        return kurvix_graph_init(g, c.minDb, c.maxDb, c.minHz, c.maxHz, c.points, c.span);
    }
    return -1;
}

// Whether the C setters take the call's value on an initialised graph at
// `rate`, by the ranges kurvix_graph.h states (written out here, apart from
// the library's own checks).
inline bool SetterTakes(const GraphCall &c, int32_t rate) {
    if (c.band < 0 || c.band > 9) {
        return false;
    }
    const double v = c.value;
    switch (c.kind) {
    case kCallGain:
        return v >= -50.0 && v <= 50.0;
    case kCallFrequency:
        return v >= 1.0 && v <= 0.4999 * rate;
    case kCallQ:
        return v >= 1e-9 && v <= 1e9;
    case kCallState:
        return c.word == 0 || c.word == 1;
    case kCallType:
        return c.word >= 0 && c.word <= 4;
    case kCallInit:
        break;
    }
    return false;
}

// The call on the reference's graph, and what the straightforward engine
// does with what the graph took; the call's result, -1 for a setter's value
// the graph refused.
inline int32_t ApplyShadowed(kurvix_reference::ReferenceGraph &r, KurvixGraph *g, const GraphCall &c) {
    namespace ref = kurvix_reference;
    const int32_t result = ApplyCall(g, c);
    if (c.kind == kCallInit) {
        ref::AfterInit(r, result, c.points, c.span);
        return result;
    }
    if (result != 0) {
        return result;
    }
    ref::BeforeSetter(r, c.band);
    const ref::Setter setters[] = {ref::kSetGain, ref::kSetFrequency, ref::kSetQ, ref::kSetState, ref::kSetType};
    const bool word = c.kind == kCallState || c.kind == kCallType;
    ref::AfterSetter(r, setters[c.kind], c.band, word ? static_cast<double>(LowWord(c.word)) : c.value);
    return 0;
}

constexpr double kCallInf = std::numeric_limits<double>::infinity();

inline double PickCallValue(Rng &rng, double lo, double hi) {
    static const double kExtremes[] = {
        0.0,   -0.0, 1e-320, 1e-5,   0.1,    1.0,      -1.0,      18.0,
        -18.0, 60.0, -60.0,  1e300,  -1e300, kCallInf, -kCallInf, std::numeric_limits<double>::quiet_NaN(),
        0.7,   1.41, 15.625, 20000.0};
    return rng.Percent(15) ? rng.Pick(kExtremes) : rng.In(lo, hi);
}

inline int32_t PickCallBand(Rng &rng) {
    static const int32_t kOutside[] = {-1, 11, 12, INT_MIN, INT_MAX};
    return rng.Percent(5) ? rng.Pick(kOutside) : rng.Below(KURVIX_GRAPH_SLOTS);
}

// Mostly small grids keep the emulated runs short; the capacity still
// comes up in every history.
inline int32_t PickCallPoints(Rng &rng, int32_t capacity) {
    return 1 + rng.Below(rng.Percent(75) && capacity > 48 ? 48 : capacity);
}

// An initialisation of mostly sound grids on a graph of `capacity` points,
// some at the capacity, some one above it, a few refused for other reasons.
inline GraphCall RandomInit(Rng &rng, int32_t capacity) {
    GraphCall c{};
    c.kind = kCallInit;
    const int32_t what = rng.Below(100);
    c.points = what < 10 ? capacity : what < 20 ? capacity + 1 : what < 23 ? 0 : PickCallPoints(rng, capacity);
    c.span = rng.Percent(70) ? 1000.0f : rng.Percent(50) ? 16383.5f : static_cast<float>(rng.In(1, 3000));
    c.minDb = rng.Percent(80) ? -18.0f : static_cast<float>(rng.In(-60, 0));
    c.maxDb = rng.Percent(80) ? 18.0f : rng.Percent(10) ? c.minDb : static_cast<float>(rng.In(0, 60));
    c.minHz = rng.Percent(80) ? 20 : rng.Below(1000) - 50;
    c.maxHz = rng.Percent(80) ? 20000 : rng.Below(200000) - 50;
    return c;
}

// A setter with values around a graph at `rate`: frequencies up to and past
// its limit of 0.4999 x rate.
inline GraphCall RandomSetter(Rng &rng, int32_t rate) {
    static const int64_t kWords[] = {0, 1, 5, -1, INT_MIN, INT_MAX, 0x100000000ll, 0x100000007ll, INT64_MIN};
    static const int64_t kTypes[] = {0, 1, 2, 3, 4, 7, -1, 5, 0x100000002ll, INT64_MAX};
    GraphCall c{};
    c.band = PickCallBand(rng);
    c.kind = static_cast<CallKind>(rng.Below(5));
    switch (c.kind) {
    case kCallGain:
        c.value = PickCallValue(rng, -24, 24);
        break;
    case kCallFrequency: {
        const double limit = 0.4999 * rate;
        c.value = rng.Percent(10) ? PickCallValue(rng, limit * 0.98, limit * 1.05) : PickCallValue(rng, 10, limit);
        break;
    }
    case kCallQ:
        c.value = PickCallValue(rng, 0.1, 10);
        break;
    case kCallState:
        c.word = rng.Percent(60) ? 1 : rng.Pick(kWords);
        break;
    case kCallType:
        c.word = rng.Percent(80) ? rng.Below(5) : rng.Pick(kTypes);
        break;
    case kCallInit:
        break;
    }
    return c;
}

inline GraphCall RandomCall(Rng &rng, int32_t capacity, int32_t rate) {
    return rng.Percent(4) ? RandomInit(rng, capacity) : RandomSetter(rng, rate);
}

} // namespace kurvix_test

#endif // KURVIX_TEST_GRAPH_CALLS_H
