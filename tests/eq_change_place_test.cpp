// A change runs twice only the sections it changes and moves from the old
// to the new output at the point of the cascade where they sit: the
// equaliser against a straightforward model of that rule, sample by sample,
// to the bit, for one band changed, several, a band switched on or off, and
// every band.
#include <gtest/gtest.h>

#include <vector>

#include "eq_support.h"

using namespace kurvix_test;

namespace {

constexpr double kRate = 48000.0;

struct Section {
    int32_t slot;
    double b0, b1, b2, a1, a2;
    double x1, x2, y1, y2;
    double Run(double x) {
        // The grouping of the terms is part of the result: floating-point sums depend on their
        // order and the test compares bits, so regrouping this line could break the match.
        const double y = (((b0 * x + b1 * x1) + b2 * x2) - a2 * y2) - a1 * y1;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
    // Compares slot and coefficients exactly and leaves the history out, since this decides
    // whether a change can share one running section between both sets.
    bool SameAs(const Section &o) const {
        return slot == o.slot && b0 == o.b0 && b1 == o.b1 && b2 == o.b2 && a1 == o.a1 && a2 == o.a2;
    }
};

std::vector<Section> Sections(const EqSlots &slots) {
    std::vector<Section> out;
    for (int32_t s = 0; s < kEqSlots; ++s) {
        const double *c = slots.s[s].coefficients;
        // A section that passes its input through unchanged is dropped, which is how a band counts
        // as off. The rest stay in ascending slot order, which Change and Changing rely on.
        if (!(c[0] == 1 && c[1] == 0 && c[2] == 0 && c[3] == 0 && c[4] == 0)) {
            out.push_back(Section{s, c[0], c[1], c[2], c[3], c[4], 0, 0, 0, 0});
        }
    }
    return out;
}

// One channel's model: the running sections, their last two inputs, and
// during a change the old sections and the slot-ordered plan.
struct Model {
    std::vector<Section> now;
    std::vector<Section> old;
    // The last two inputs of the whole chain, kept for a new section that has no old section
    // before it.
    double in1 = 0, in2 = 0;
    int32_t position = -1; // frames into the change; -1 when none
    int32_t fade = 0;

    double Steady(double x) {
        in2 = in1;
        in1 = x;
        for (Section &s : now) {
            x = s.Run(x);
        }
        return x;
    }

    // The new sections take the signal history of the old chain at their
    // slot: what entered it, and its own outputs where the old set had it.
    void Change(const EqSlots &to, int32_t fadeFrames) {
        // The copy keeps its histories, so the old sections carry on without a break. Call this
        // only when no change is running, since it discards the previous old set.
        old = now;
        now = Sections(to);
        for (Section &s : now) {
            double e1 = in1, e2 = in2;
            const Section *same = nullptr;
            // The old list ascends, so the last match is the nearest earlier section. With a band
            // switched on at slot 3, the inputs come from slot 2's last outputs. With no old
            // section at slot 3, its own past outputs are set to those same values, as if it had
            // been passing the signal through.
            for (const Section &o : old) {
                if (o.slot < s.slot) {
                    e1 = o.y1;
                    e2 = o.y2;
                } else if (o.slot == s.slot) {
                    same = &o;
                }
            }
            s.x1 = e1;
            s.x2 = e2;
            s.y1 = same != nullptr ? same->y1 : e1;
            s.y2 = same != nullptr ? same->y2 : e2;
        }
        position = 0;
        fade = fadeFrames;
    }

    double Changing(double x) {
        in2 = in1;
        in1 = x;
        // The weight counts from 1, so a fade of 4 frames mixes at 0.25, 0.5 and 0.75, and the
        // fourth frame takes the new output alone with no product or sum to round it.
        const double w = static_cast<double>(position + 1) / static_cast<double>(fade);
        const bool mixing = position + 1 < fade;
        size_t i = 0; // into old
        size_t j = 0; // into now
        while (i < old.size() || j < now.size()) {
            // An unchanged section runs once, on the copy in now. The copy in old goes stale,
            // which is harmless because old is only compared there and is replaced at the next
            // change.
            if (i < old.size() && j < now.size() && old[i].SameAs(now[j])) {
                x = now[j].Run(x);
                i += 1;
                j += 1;
                continue;
            }
            // A run of slots where the sets differ: both sides, then the move.
            double o = x;
            double n = x;
            // Goes on until the next shared section, so neighbouring changes get one mix and
            // separate ones get one each. Slots 4 and 5 changed together mix once, after 5; slots
            // 2 and 9 mix twice, with 4, 5 and 7 running once in between on the mixed signal.
            while (i < old.size() || j < now.size()) {
                if (i < old.size() && j < now.size() && old[i].SameAs(now[j])) {
                    break;
                }
                // kEqSlots is above every slot, so a list that has run out is not picked while the
                // other still has sections.
                const int32_t oldSlot = i < old.size() ? old[i].slot : kEqSlots;
                const int32_t newSlot = j < now.size() ? now[j].slot : kEqSlots;
                // Equal slots advance both sides; otherwise only the lower slot runs. With slot 5
                // off and 6 on, the old 5 runs first, then the new 6, and the shared 7 ends the
                // run.
                if (oldSlot <= newSlot) {
                    o = old[i].Run(o);
                    i += 1;
                }
                if (newSlot <= oldSlot) {
                    n = now[j].Run(n);
                    j += 1;
                }
            }
            x = mixing ? o * (1.0 - w) + n * w : n;
        }
        position += 1;
        if (position >= fade) {
            position = -1;
        }
        return x;
    }

    float Process(float in) {
        const double x = static_cast<double>(in);
        // The whole chain, mixes included, runs in double and is rounded to float once, at the
        // end.
        return static_cast<float>(position < 0 ? Steady(x) : Changing(x));
    }
};

// Slots 3 and 6 are left unset for the cases that switch a band on, and 4 and 5 are neighbours so
// that a pair can change with no shared section between.
EqSlots Background() {
    EqSlots s;
    s.s[0] = HighPass(30.0, kRate);
    s.s[2] = Bell(200.0, 4.0, 1.0, kRate);
    s.s[4] = Bell(1000.0, -6.0, 1.4, kRate);
    s.s[5] = Bell(2000.0, 3.0, 2.0, kRate);
    s.s[7] = Bell(6000.0, 5.0, 0.8, kRate);
    s.s[9] = Bell(12000.0, -3.0, 1.0, kRate);
    return s;
}

} // namespace

TEST(EqChangePlace, OnlyTheChangedSectionsRunTwiceAndTheMoveSitsWhereTheyAre) {
    struct Case {
        const char *name;
        EqSlots to;
    };
    std::vector<Case> cases;
    EqSlots one = Background();
    one.s[4] = Bell(1100.0, -5.0, 1.4, kRate);
    cases.push_back({"one band", one});
    EqSlots firstOne = Background();
    firstOne.s[0] = HighPass(40.0, kRate);
    cases.push_back({"the first band", firstOne});
    EqSlots lastOne = Background();
    lastOne.s[9] = Bell(10000.0, 2.0, 2.0, kRate);
    cases.push_back({"the last band", lastOne});
    EqSlots apart = Background();
    apart.s[2] = Bell(220.0, 6.0, 1.0, kRate);
    apart.s[9] = Bell(11000.0, -2.0, 1.0, kRate);
    cases.push_back({"two bands apart", apart});
    EqSlots adjacent = Background();
    adjacent.s[4] = Bell(900.0, 2.0, 1.0, kRate);
    adjacent.s[5] = Bell(2500.0, -2.0, 3.0, kRate);
    cases.push_back({"two bands side by side", adjacent});
    EqSlots on = Background();
    on.s[3] = Bell(500.0, 6.0, 1.0, kRate);
    cases.push_back({"a band switched on", on});
    EqSlots off = Background();
    off.s[7] = Identity();
    cases.push_back({"a band switched off", off});
    EqSlots swap = Background();
    swap.s[5] = Identity();
    swap.s[6] = Bell(3000.0, 4.0, 1.0, kRate);
    cases.push_back({"one band off, the next on", swap});
    EqSlots every;
    for (int32_t s = 0; s < kEqSlots; ++s) {
        every.s[s] = Bell(100.0 * (s + 1), (s % 2) ? 3.0 : -3.0, 1.0, kRate);
    }
    cases.push_back({"every band", every});
    const int32_t fade = EqFadeFrames(48000);
    for (const Case &c : cases) {
        for (int32_t channels : {1, 2, 3}) {
            for (int32_t block : {1, 7, 128, 256, 301}) {
                SCOPED_TRACE(testing::Message() << c.name << ", " << channels << " channels, blocks of " << block);
                EqMemory memory;
                KurvixEq *eq = memory.Make(channels, 48000);
                SetAndReset(eq, Background());
                std::vector<Model> models(static_cast<size_t>(channels));
                for (Model &m : models) {
                    m.now = Sections(Background());
                }
                const int32_t warm = 1000;
                // The change starts at most block - 1 frames after warm, so at least block + 101
                // frames remain after the fade to check the return to steady running.
                const int32_t frames = warm + fade + 2 * block + 100;
                const std::vector<float> input = Noise(frames, channels, 0.5, 40 + channels);
                std::vector<float> expected = input;
                std::vector<float> out = input;
                for (int32_t at = 0; at < frames; at += block) {
                    const int32_t n = frames - at < block ? frames - at : block;
                    // Exactly one block start falls in this window: 1001 for blocks of 7, 1204 for
                    // blocks of 301. Both sides change before that block is processed, so their
                    // fades begin on the same frame.
                    if (at >= warm && at < warm + block) {
                        ASSERT_EQ(EqSetSections(eq, c.to.s, kEqSlots), 0);
                        for (Model &m : models) {
                            m.Change(c.to, fade);
                        }
                    }
                    kurvix_eq_process(eq, out.data() + static_cast<size_t>(at) * channels, n);
                    for (int32_t f = at; f < at + n; ++f) {
                        for (int32_t ch = 0; ch < channels; ++ch) {
                            float &v = expected[static_cast<size_t>(f) * channels + ch];
                            v = models[static_cast<size_t>(ch)].Process(v);
                        }
                    }
                }
                EXPECT_TRUE(SameBits(out, expected));
            }
        }
    }
}
