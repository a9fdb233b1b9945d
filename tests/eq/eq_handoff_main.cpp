// The handoff under load: a control thread hands two settings over in turn,
// a thousand times a second, while the audio thread filters an impulse train
// in blocks. Afterwards every block's output is replayed: it must be the
// output of the equaliser running whole sets, one of the two taken (or none)
// at that block's start, with the move of a change as the rules give it. A
// block run with some sections of one set and some of the other matches
// nothing. Built under ThreadSanitizer as well (scripts/test-tsan.sh).
//
//   kurvix_eq_handoff [BLOCKS]
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "../eq_support.h"
#include "eq_settings.h"

using namespace kurvix_test;

namespace {

constexpr int32_t kChannels = 2;
constexpr int32_t kBlock = 64;
constexpr int32_t kRate = 48000;

// The audio thread's side of `from` into `to` (a fresh equaliser whose
// handoff holds nothing).
void CopyAudioSide(const KurvixEq *from, KurvixEq *to) {
    to->cascades[0] = from->cascades[0];
    to->cascades[1] = from->cascades[1];
    to->current = from->current;
    to->fadePosition = from->fadePosition;
    to->firstSet = from->firstSet;
    to->fadeRunCount = from->fadeRunCount;
    std::memcpy(to->fadeRuns, from->fadeRuns, sizeof to->fadeRuns);
    for (int32_t p = 0; p < kEqMaxPairs; ++p) {
        to->input1[p] = from->input1[p];
        to->input2[p] = from->input2[p];
    }
}

bool SameAudioSide(const KurvixEq *a, const KurvixEq *b) {
    return a->current == b->current && a->fadePosition == b->fadePosition && a->firstSet == b->firstSet &&
           a->fadeRunCount == b->fadeRunCount && std::memcmp(a->fadeRuns, b->fadeRuns, sizeof a->fadeRuns) == 0 &&
           std::memcmp(&a->cascades, &b->cascades, sizeof a->cascades) == 0;
}

std::vector<float> Impulses(int32_t frames) {
    std::vector<float> s(static_cast<size_t>(frames) * kChannels, 0.0f);
    for (int32_t n = 0; n < frames; n += 16) {
        s[n * kChannels] = 0.5f;
        s[n * kChannels + 1] = (n / 16) % 2 == 0 ? -0.25f : 0.25f;
    }
    return s;
}

} // namespace

int main(int argc, char **argv) {
    const int32_t blocks = argc > 1 ? std::atoi(argv[1]) : 4000;
    GraphMemory gmA;
    GraphMemory gmB;
    KurvixGraph *a = gmA.Make(50, kRate);
    KurvixGraph *b = gmB.Make(50, kRate);
    SettingA(a);
    SettingB(b);
    EqSlots slotsA;
    EqSlots slotsB;
    for (int32_t s = 0; s < kEqSlots; ++s) {
        kurvix_graph_section(a, s, slotsA.s[s].coefficients, &slotsA.s[s].shift);
        kurvix_graph_section(b, s, slotsB.s[s].coefficients, &slotsB.s[s].shift);
    }

    EqMemory memory;
    KurvixEq *eq = memory.Make(kChannels, kRate);
    kurvix_eq_set(eq, a);
    kurvix_eq_reset(eq);
    EqMemory startMemory;
    KurvixEq *start = startMemory.Make(kChannels, kRate);
    CopyAudioSide(eq, start);

    const std::vector<float> input = Impulses(blocks * kBlock);
    std::vector<float> output = input;
    std::atomic<bool> done{false};
    std::atomic<int32_t> handed{0};
    std::thread control([&] {
        bool toB = true;
        while (!done.load(std::memory_order_relaxed)) {
            kurvix_eq_set(eq, toB ? b : a);
            toB = !toB;
            handed.fetch_add(1, std::memory_order_relaxed);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    for (int32_t k = 0; k < blocks; ++k) {
        kurvix_eq_process(eq, output.data() + static_cast<size_t>(k) * kBlock * kChannels, kBlock);
        if (k % 4 == 3) {
            std::this_thread::sleep_for(std::chrono::microseconds(250));
        }
    }
    done.store(true);
    control.join();

    // Replay: the states that explain the output so far (usually one).
    std::vector<EqMemory> survivors(1);
    KurvixEq *first = survivors[0].Make(kChannels, kRate);
    CopyAudioSide(start, first);
    int32_t changes = 0;
    for (int32_t k = 0; k < blocks; ++k) {
        const size_t at = static_cast<size_t>(k) * kBlock * kChannels;
        std::vector<EqMemory> next;
        for (const EqMemory &m : survivors) {
            const KurvixEq *s = m.eq;
            const bool fading = s->fadePosition < s->fadeFrames;
            for (int32_t candidate = 0; candidate < (fading ? 1 : 3); ++candidate) {
                EqMemory trial;
                KurvixEq *t = trial.Make(kChannels, kRate);
                CopyAudioSide(s, t);
                if (candidate > 0) {
                    EqSetSections(t, (candidate == 1 ? slotsA : slotsB).s, kEqSlots);
                }
                std::vector<float> block(input.begin() + at, input.begin() + at + kBlock * kChannels);
                kurvix_eq_process(t, block.data(), kBlock);
                if (std::memcmp(block.data(), output.data() + at, block.size() * sizeof(float)) != 0) {
                    continue;
                }
                bool seen = false;
                for (const EqMemory &n : next) {
                    seen = seen || SameAudioSide(n.eq, t);
                }
                if (!seen) {
                    next.push_back(std::move(trial));
                }
            }
        }
        if (next.empty()) {
            std::printf("block %d: the output is not that of whole sets\n", k);
            return 1;
        }
        if (next.size() == 1 && survivors.size() == 1) {
            const KurvixEq *before = survivors[0].eq;
            const KurvixEq *after = next[0].eq;
            changes += after->fadePosition < after->fadeFrames && before->fadePosition >= before->fadeFrames;
        }
        survivors = std::move(next);
    }
    std::printf("%d blocks of %d frames, %d sets handed over, %d changes heard: every block ran whole sets\n", blocks,
                kBlock, handed.load(), changes);
    if (changes < 20) {
        std::printf("too few changes were heard for the test to mean anything\n");
        return 1;
    }
    return 0;
}
