// The C setters' contract: each range taken up to its limits and refused one
// step past them, NaN and the infinities refused, and a refusal returns -1
// and leaves every byte of the graph as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "graph_memory.h"
#include "kurvix_graph.h"

namespace {

using kurvix_test::OwnedGraph;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The neighbouring double, so no representable value lies between a limit and the refused one.
// Stepping toward -inf also works for negative limits: Below(-50.0) is slightly more negative than
// -50.
double Below(double v) { return std::nextafter(v, -kInf); }
double Above(double v) { return std::nextafter(v, kInf); }

// Picks the setter in Set and the matching getter in Stored, so a new entry needs a case in both.
enum Field { kGain, kFrequency, kQ, kState, kType };

struct SetterCase {
    const char *name;
    Field field;
    // A double holds whole numbers up to 2^53 exactly, so 2^32 and 2^32 + 2 survive unrounded.
    double value; // gain, frequency or Q; a state or type as a whole number
    // The graph is created at this rate, and the highest frequency taken scales with it.
    int32_t rate;
    // True expects 0 and the value read back; false expects -1 and unchanged bytes.
    bool taken;
};

int32_t Set(KurvixGraph *g, int32_t band, const SetterCase &c) {
    switch (c.field) {
    case kGain:
        return kurvix_graph_set_gain(g, band, c.value);
    case kFrequency:
        return kurvix_graph_set_freq(g, band, c.value);
    case kQ:
        return kurvix_graph_set_q(g, band, c.value);
    case kState:
        // The 64-bit cast keeps 4294967296 whole. Its low 32 bits alone are 0, a state the table
        // lists as taken, so this row fails if only the low word is checked.
        return kurvix_graph_set_state(g, band, static_cast<int64_t>(c.value));
    case kType:
        return kurvix_graph_set_type(g, band, static_cast<int64_t>(c.value));
    }
    // Neither 0 nor -1, so a field without a case fails both branches of the test.
    return -2;
}

double Stored(const KurvixGraph *g, int32_t band, Field f) {
    switch (f) {
    case kGain:
        return kurvix_graph_band_gain(g, band);
    case kFrequency:
        return kurvix_graph_band_freq(g, band);
    case kQ:
        return kurvix_graph_band_q(g, band);
    case kState:
        return kurvix_graph_state(g, band);
    case kType:
        return kurvix_graph_band_type(g, band);
    }
    // NaN equals nothing, itself included, so a field without a getter cannot pass the comparison.
    return kNaN;
}

// About 3999.2 Hz. The product has to round to the very double the setter uses as its limit, since
// the refused row lies just one step higher.
const double kTop8k = 8000 * 0.4999;
const double kTop384k = 384000 * 0.4999;

// The NaN rows matter because every ordered comparison with NaN is false: a check for "below the
// lowest or above the highest" alone would let it through. The 30000 Hz row exceeds 0.4999 x 44100
// = 22045.59.
const SetterCase kCases[] = {
    {"gain at the lowest", kGain, -50.0, 48000, true},
    {"gain just below the lowest", kGain, Below(-50.0), 48000, false},
    {"gain at the highest", kGain, 50.0, 48000, true},
    {"gain just above the highest", kGain, Above(50.0), 48000, false},
    {"gain 0", kGain, 0.0, 48000, true},
    {"gain 80", kGain, 80.0, 48000, false},
    {"gain NaN", kGain, kNaN, 48000, false},
    {"gain +inf", kGain, kInf, 48000, false},
    {"gain -inf", kGain, -kInf, 48000, false},
    {"frequency at 1 Hz", kFrequency, 1.0, 48000, true},
    {"frequency just below 1 Hz", kFrequency, Below(1.0), 48000, false},
    {"frequency 0", kFrequency, 0.0, 48000, false},
    {"frequency -1000", kFrequency, -1000.0, 48000, false},
    {"frequency at 0.4999 x 8000", kFrequency, kTop8k, 8000, true},
    {"frequency just above 0.4999 x 8000", kFrequency, Above(kTop8k), 8000, false},
    {"frequency at 0.4999 x 384000", kFrequency, kTop384k, 384000, true},
    {"frequency just above 0.4999 x 384000", kFrequency, Above(kTop384k), 384000, false},
    {"frequency 30000 at 44100 Hz", kFrequency, 30000.0, 44100, false},
    {"frequency NaN", kFrequency, kNaN, 48000, false},
    {"frequency +inf", kFrequency, kInf, 48000, false},
    {"Q at the lowest", kQ, KURVIX_GRAPH_MIN_Q, 48000, true},
    {"Q just below the lowest", kQ, Below(KURVIX_GRAPH_MIN_Q), 48000, false},
    {"Q 0", kQ, 0.0, 48000, false},
    {"Q -1", kQ, -1.0, 48000, false},
    {"Q at the highest", kQ, KURVIX_GRAPH_MAX_Q, 48000, true},
    {"Q just above the highest", kQ, Above(KURVIX_GRAPH_MAX_Q), 48000, false},
    {"Q 1e15", kQ, 1e15, 48000, false},
    {"Q NaN", kQ, kNaN, 48000, false},
    {"Q +inf", kQ, kInf, 48000, false},
    {"state off", kState, 0, 48000, true},
    {"state on", kState, 1, 48000, true},
    {"state 2", kState, 2, 48000, false},
    {"state -1", kState, -1, 48000, false},
    {"state 2^32 (low word 0)", kState, 4294967296.0, 48000, false},
    {"type bell", kType, 0, 48000, true},
    {"type high-pass", kType, 4, 48000, true},
    {"type 5", kType, 5, 48000, false},
    {"type -1", kType, -1, 48000, false},
    {"type 2^32 + 2 (low word 2)", kType, 4294967298.0, 48000, false},
};

class SetterContract : public ::testing::TestWithParam<SetterCase> {};

TEST_P(SetterContract, TakesTheStatedRangeAndRefusesWithoutAMark) {
    const SetterCase &c = GetParam();
    OwnedGraph g(100, c.rate);
    // Setters refuse everything until the graph is initialised, so without this the taken rows
    // would fail and the refused ones would prove nothing.
    ASSERT_EQ(kurvix_graph_init(g.handle, -18.0f, 18.0f, 20, 20000, 100, 1000.0f), 0);
    // The first, a middle and the last band; index 10 is already out of range.
    for (int32_t band : {0, 4, 9}) {
        SCOPED_TRACE(band);
        // a bell that is on, so that every value is drawn
        ASSERT_EQ(kurvix_graph_set_type(g.handle, band, 0), 0);
        ASSERT_EQ(kurvix_graph_set_state(g.handle, band, 1), 0);
        // Copied after the type and state calls and anew for each band, so only the call under
        // test can account for a difference.
        const std::vector<unsigned char> before = g.Bytes();
        const int32_t result = Set(g.handle, band, c);
        if (c.taken) {
            EXPECT_EQ(result, 0);
            // Exact equality: the setter must keep the double unrounded. States and types come
            // back as integers and are widened for this.
            EXPECT_EQ(Stored(g.handle, band, c.field), c.value);
        } else {
            EXPECT_EQ(result, -1);
            // Comparing inside EXPECT_TRUE prints the message on failure instead of the contents
            // of two byte vectors.
            EXPECT_TRUE(g.Bytes() == before) << "a refused value changed the graph";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, SetterContract, ::testing::ValuesIn(kCases));

// The default graph follows the same rules: before its first initialisation
// (in a fresh process) it refuses everything, after one it refuses what
// every graph refuses.
TEST(SetterContractDefaultGraph, RefusesWhatEveryGraphRefuses) {
    // This graph is shared by the whole process, so the gain set below outlasts the test.
    KurvixGraph *g = kurvix_graph_default();
    ASSERT_EQ(kurvix_graph_init(g, -18.0f, 18.0f, 20, 20000, 100, 1000.0f), 0);
    EXPECT_EQ(kurvix_graph_set_gain(g, 3, 80.0), -1);
    EXPECT_EQ(kurvix_graph_set_gain(g, 3, kNaN), -1);
    EXPECT_EQ(kurvix_graph_set_q(g, 3, -1.0), -1);
    EXPECT_EQ(kurvix_graph_set_freq(g, 3, 30000.0), -1);
    // The state 1 is valid in itself, so only the band index can cause the refusal.
    EXPECT_EQ(kurvix_graph_set_state(g, 10, 1), -1);
    // Taking the limit value after the refusals shows that the graph still accepts calls.
    EXPECT_EQ(kurvix_graph_set_gain(g, 3, 50.0), 0);
    EXPECT_EQ(kurvix_graph_band_gain(g, 3), 50.0);
}

} // namespace
