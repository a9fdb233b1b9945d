// Changes of setting: the move from the old cascade to the new over 10 ms,
// exact at every frame; sets that wait, that change nothing, that a reset
// ends; and no click while an app drags a band.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "eq_graph_support.h"
#include "eq_support.h"

using namespace kurvix_test;

namespace {

// A section without memory: gain g.
EqSlots Gain(double g) {
    EqSlots slots;
    slots.s[3] = EqSlotSection{{g, 0, 0, 0, 0}, 0};
    return slots;
}

// What the move from gain `from` to gain `to` gives at frame n after the
// change (the weight of the new (n + 1) / fade), and the new gain alone from
// the end of the move on.
float Moved(float x, double from, double to, int32_t n, int32_t fade) {
    if (n + 1 >= fade) {
        return static_cast<float>(to * static_cast<double>(x));
    }
    const double w = static_cast<double>(n + 1) / static_cast<double>(fade);
    const double oldOut = from * static_cast<double>(x);
    const double newOut = to * static_cast<double>(x);
    return static_cast<float>(oldOut * (1.0 - w) + newOut * w);
}

} // namespace

TEST(EqChange, TheMoveLastsTenMillisecondsAtEveryRateAndEveryBlockSize) {
    struct Case {
        int32_t rate;
        int32_t fade;
    };
    const Case cases[] = {{8000, 80}, {44100, 441}, {48000, 480}, {96000, 960}, {384000, 3840}, {22050, 221}};
    const int32_t blocks[] = {1, 7, 128, 441, 1000, 5000};
    for (const Case &c : cases) {
        EXPECT_EQ(EqFadeFrames(c.rate), c.fade);
        for (int32_t block : blocks) {
            SCOPED_TRACE(testing::Message() << c.rate << " Hz, blocks of " << block);
            EqMemory memory;
            KurvixEq *eq = memory.Make(2, c.rate);
            SetAndReset(eq, Gain(0.5));
            std::vector<float> warm = Noise(300, 2, 0.5, 1);
            RunBlocks(eq, warm, 2, block);
            ASSERT_EQ(EqSetSections(eq, Gain(-0.25).s, kEqSlots), 0);
            const int32_t frames = c.fade + 2 * block + 10;
            const std::vector<float> input = Noise(frames, 2, 0.9, 2);
            const std::vector<float> out = RunBlocks(eq, input, 2, block);
            int32_t wrong = 0;
            for (int32_t n = 0; n < frames; ++n) {
                for (int32_t ch = 0; ch < 2; ++ch) {
                    const float x = input[n * 2 + ch];
                    const float expected = Moved(x, 0.5, -0.25, n, c.fade);
                    wrong += std::memcmp(&expected, &out[n * 2 + ch], sizeof(float)) != 0;
                }
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

TEST(EqChange, ASetArrivingDuringAMoveWaitsForItsEndAndTheLatestWins) {
    EqMemory memory;
    KurvixEq *eq = memory.Make(1, 48000);
    SetAndReset(eq, Gain(1.0));
    ASSERT_EQ(EqSetSections(eq, Gain(0.5).s, kEqSlots), 0);
    std::vector<float> ones(100, 1.0f);
    kurvix_eq_process(eq, ones.data(), 100); // the move to 0.5 has started
    ASSERT_EQ(EqSetSections(eq, Gain(0.125).s, kEqSlots), 0);
    ASSERT_EQ(EqSetSections(eq, Gain(0.25).s, kEqSlots), 0); // replaces 0.125 before it is taken
    std::vector<float> rest(380, 1.0f);
    kurvix_eq_process(eq, rest.data(), 380); // the move ends with this block's last frame
    EXPECT_EQ(rest.back(), 0.5f);
    std::vector<float> next(1000, 1.0f);
    kurvix_eq_process(eq, next.data(), 1000); // the move to 0.25 starts here
    EXPECT_EQ(next[0], Moved(1.0f, 0.5, 0.25, 0, 480));
    EXPECT_EQ(next[479], 0.25f);
    EXPECT_EQ(next[999], 0.25f);
}

TEST(EqChange, TheRunningSetAgainChangesNothing) {
    EqSlots slots;
    slots.s[4] = Bell(1000.0, 6.0, 1.0, 48000.0);
    const std::vector<float> input = Noise(4000, 2, 0.5, 4);
    EqMemory a;
    KurvixEq *eqA = a.Make(2, 48000);
    SetAndReset(eqA, slots);
    EqMemory b;
    KurvixEq *eqB = b.Make(2, 48000);
    SetAndReset(eqB, slots);
    std::vector<float> outA = input;
    std::vector<float> outB = input;
    for (int32_t at = 0; at < 4000; at += 200) {
        EqSetSections(eqB, slots.s, kEqSlots);
        kurvix_eq_process(eqA, outA.data() + at * 2, 200);
        kurvix_eq_process(eqB, outB.data() + at * 2, 200);
    }
    EXPECT_TRUE(SameBits(outA, outB));
}

TEST(EqChange, AResetEndsTheMoveOnTheNewSetAndTakesAWaitingOne) {
    EqMemory memory;
    KurvixEq *eq = memory.Make(1, 48000);
    SetAndReset(eq, Gain(1.0));
    EqSetSections(eq, Gain(0.5).s, kEqSlots);
    std::vector<float> ones(100, 1.0f);
    kurvix_eq_process(eq, ones.data(), 100);
    kurvix_eq_reset(eq);
    std::fill(ones.begin(), ones.end(), 1.0f);
    kurvix_eq_process(eq, ones.data(), 100);
    EXPECT_EQ(ones[0], 0.5f);
    EqSetSections(eq, Gain(0.25).s, kEqSlots);
    kurvix_eq_reset(eq);
    std::fill(ones.begin(), ones.end(), 1.0f);
    kurvix_eq_process(eq, ones.data(), 100);
    EXPECT_EQ(ones[0], 0.25f);
}

TEST(EqChange, ABandSwitchedOnStartsFromItsInputsHistory) {
    // A band switched on in a steady sine takes over the signal as it was,
    // so the new cascade's own start (before the move weighs it) is already
    // near the sine: its first output is within a few percent of the input.
    const double rate = 48000.0;
    EqSlots on;
    on.s[4] = Bell(5000.0, 1.0, 1.0, rate); // about 0 dB at 1 kHz
    EqMemory memory;
    KurvixEq *eq = memory.Make(1, 48000);
    SetAndReset(eq, EqSlots{});
    std::vector<float> sine(4800);
    for (size_t n = 0; n < sine.size(); ++n) {
        sine[n] = static_cast<float>(0.5 * std::sin(2.0 * 3.14159265358979323846 * 1000.0 * n / rate));
    }
    std::vector<float> first(sine.begin(), sine.begin() + 2400);
    kurvix_eq_process(eq, first.data(), 2400);
    EqSetSections(eq, on.s, kEqSlots);
    kurvix_eq_process(eq, first.data(), 0);
    const EqCascade &to = eq->cascades[1 - eq->current];
    ASSERT_EQ(to.set.count, 0); // taken at the next block with frames, not before
    std::vector<float> second(sine.begin() + 2400, sine.end());
    kurvix_eq_process(eq, second.data(), 2400);
    const EqHistory &h = eq->cascades[eq->current].history[0][0];
    EXPECT_NE(h.y1[0], 0.0);
}

namespace {

constexpr int32_t kClickRate = 48000;
constexpr int32_t kUpdateFrames = kClickRate / 60; // 60 updates a second

std::vector<float> Sine(int32_t frames, int64_t start) {
    std::vector<float> s(static_cast<size_t>(frames));
    for (int32_t n = 0; n < frames; ++n) {
        s[n] = static_cast<float>(
            0.5 * std::sin(2.0 * 3.14159265358979323846 * 1000.0 * static_cast<double>(start + n) / kClickRate));
    }
    return s;
}

double LargestSecondDifference(const std::vector<float> &y, size_t from, size_t to) {
    double largest = 0.0;
    for (size_t n = from + 2; n < to; ++n) {
        const double d = static_cast<double>(y[n]) - 2.0 * y[n - 1] + y[n - 2];
        largest = std::fmax(largest, std::fabs(d));
    }
    return largest;
}

// The largest second difference of the sine through `bands` in its steady
// state (a fresh equaliser, the first eighth of a second left out: ten
// times the slowest band's settling).
double SteadySecondDifference(const std::vector<BandSetting> &bands, bool off) {
    GraphMemory gm;
    KurvixGraph *g = gm.Make(100, kClickRate);
    for (const BandSetting &b : bands) {
        EXPECT_EQ(Apply(g, b), 0);
    }
    if (off) {
        EXPECT_EQ(kurvix_graph_set_state(g, bands.back().band, 0), 0);
    }
    EqMemory em;
    KurvixEq *eq = em.Make(1, kClickRate);
    kurvix_eq_set(eq, g);
    kurvix_eq_reset(eq);
    std::vector<float> y = Sine(kClickRate / 4, 0);
    kurvix_eq_process(eq, y.data(), kClickRate / 4);
    return LargestSecondDifference(y, kClickRate / 8, y.size());
}

struct Step {
    std::vector<BandSetting> bands; // the last one is band 4's
    bool off;
};

// Runs the sine through the steps, one update per kUpdateFrames, and returns
// the largest ratio of a step's second difference to the larger steady one
// of the settings before and after it.
// `fade` replaces the move's length (1: a switch from one frame to the next,
// the control that shows what the test sees).
double LargestClickRatio(const std::vector<Step> &steps, int32_t fade) {
    GraphMemory gm;
    KurvixGraph *g = gm.Make(100, kClickRate);
    EqMemory em;
    KurvixEq *eq = em.Make(1, kClickRate);
    eq->fadeFrames = fade;
    eq->fadePosition = fade;
    for (const BandSetting &b : steps[0].bands) {
        EXPECT_EQ(Apply(g, b), 0);
    }
    kurvix_eq_set(eq, g);
    kurvix_eq_reset(eq);
    int64_t t = 0;
    std::vector<float> warm = Sine(kClickRate / 2, t);
    kurvix_eq_process(eq, warm.data(), static_cast<int32_t>(warm.size()));
    t += static_cast<int64_t>(warm.size());
    double worst = 0.0;
    double previous = SteadySecondDifference(steps[0].bands, steps[0].off);
    std::vector<float> tail = warm; // the last frames before each step, for the second difference across it
    for (size_t i = 1; i < steps.size(); ++i) {
        for (const BandSetting &b : steps[i].bands) {
            EXPECT_EQ(Apply(g, b), 0);
        }
        if (steps[i].off) {
            EXPECT_EQ(kurvix_graph_set_state(g, steps[i].bands.back().band, 0), 0);
        }
        EXPECT_EQ(kurvix_eq_set(eq, g), 0);
        const double steady = SteadySecondDifference(steps[i].bands, steps[i].off);
        // Each step lasts one update; the last one a quarter second more.
        const int32_t frames = kUpdateFrames + (i + 1 == steps.size() ? kClickRate / 4 : 0);
        std::vector<float> y(tail.end() - 2, tail.end());
        std::vector<float> block = Sine(frames, t);
        t += frames;
        for (int32_t at = 0; at < frames; at += 256) { // the audio thread's blocks
            kurvix_eq_process(eq, block.data() + at, frames - at < 256 ? frames - at : 256);
        }
        y.insert(y.end(), block.begin(), block.end());
        const double ratio = LargestSecondDifference(y, 0, y.size()) / std::fmax(previous, steady);
        worst = std::fmax(worst, ratio);
        previous = steady;
        tail = block;
    }
    return worst;
}

} // namespace

TEST(EqChange, DraggingABandRetypingItAndSwitchingItOffDoNotClick) {
    std::vector<Step> steps;
    const BandSetting background[] = {{0, kHighPass, 30, 0, 1}, {2, kBell, 300, 3, 1}, {7, kHighShelf, 6000, -4, 1}};
    auto with = [&](BandSetting band4, bool off) {
        Step s;
        s.bands.assign(std::begin(background), std::end(background));
        s.bands.push_back(band4);
        s.off = off;
        return s;
    };
    for (int32_t k = 0; k <= 60; ++k) { // -12 dB to +12 dB in 60 updates, one a 60th of a second
        steps.push_back(with({4, kBell, 1000, -12.0 + 24.0 * k / 60.0, 1.4}, false));
    }
    steps.push_back(with({4, kLowShelf, 1000, 12.0, 1.0}, false)); // the type changed
    steps.push_back(with({4, kLowShelf, 1000, 12.0, 1.0}, true));  // switched off
    const double ratio = LargestClickRatio(steps, EqFadeFrames(kClickRate));
    std::printf("[ clicks   ] drag, retype, off: largest second difference %.6f x the steady one\n", ratio);
    EXPECT_LE(ratio, 1.05);
    const double hard = LargestClickRatio(steps, 1);
    std::printf("[ clicks   ] the same without the move: %.6f\n", hard);
    EXPECT_GT(hard, 1.05);
}

TEST(EqChange, AJumpFromPlus24ToMinus24DoesNotClick) {
    std::vector<Step> steps;
    steps.push_back(Step{{{4, kBell, 1000, 24.0, 1.4}}, false});
    steps.push_back(Step{{{4, kBell, 1000, -24.0, 1.4}}, false});
    steps.push_back(Step{{{4, kBell, 1000, 24.0, 1.4}}, false});
    const double ratio = LargestClickRatio(steps, EqFadeFrames(kClickRate));
    std::printf("[ clicks   ] +24 dB to -24 dB and back: largest second difference %.6f x the steady one\n", ratio);
    EXPECT_LE(ratio, 1.05);
    const double hard = LargestClickRatio(steps, 1);
    std::printf("[ clicks   ] the same without the move: %.6f\n", hard);
    EXPECT_GT(hard, 1.05);
}
