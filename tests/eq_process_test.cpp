// The equaliser's processing against the straightforward cascade, bit for
// bit, and the refusals of its C interface.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "eq_support.h"

using namespace kurvix_test;

namespace {

// The rate the sections are designed for. Coefficients carry no rate of their own, so tests that
// use these designs create their equaliser at 48000 as well.
constexpr double kRate = 48000.0;

// Five sections with gaps between them, so that packing the used slots is tested too.
// OnlyTheSlotsThatAreNotTheIdentityRun lists the slots 0, 2, 4, 7 and 10 and has to change along
// with this.
EqSlots Realistic() {
    EqSlots slots;
    slots.s[0] = HighPass(25.0, kRate);
    slots.s[2] = Bell(120.0, 4.5, 0.9, kRate);
    slots.s[4] = Bell(1000.0, -6.0, 2.0, kRate);
    slots.s[7] = Bell(6500.0, 3.0, 0.7, kRate);
    slots.s[10] = Bell(15000.0, -12.0, 4.0, kRate);
    return slots;
}

} // namespace

TEST(EqProcess, EqualsTheStraightforwardCascadeForEveryChannelCountAndBlockSize) {
    const EqSlots slots = Realistic();
    // The sizes lie around the 128-frame chunk, where an error at a seam would show, and 5000
    // hands over the whole input in one call.
    const int32_t blocks[] = {1, 2, 3, 127, 128, 129, 256, 1000, 5000};
    for (int32_t channels = 1; channels <= KURVIX_EQ_MAX_CHANNELS; ++channels) {
        const std::vector<float> input = Noise(5000, channels, 0.9, 7 + channels);
        // Computed once per channel count, outside the loop over blocks: how the input is cut up
        // must not change a single bit.
        const std::vector<float> expected = Reference(slots, input, channels);
        for (int32_t block : blocks) {
            SCOPED_TRACE(testing::Message() << channels << " channels, blocks of " << block);
            // Fresh memory for each size, so no filter history is carried from one run to the
            // next.
            EqMemory memory;
            KurvixEq *eq = memory.Make(channels, 48000);
            ASSERT_NE(eq, nullptr);
            SetAndReset(eq, slots);
            EXPECT_TRUE(SameBits(RunBlocks(eq, input, channels, block), expected));
        }
    }
}

TEST(EqProcess, QuietAndLoudNormalSignalsAreUnchangedByTheZeroFlush) {
    // Levels from -300 dBFS to full scale: the flush of values below 1e-30
    // changes nothing while the signal is a normal one.
    const EqSlots slots = Realistic();
    const double levels[] = {1e-15, 1e-9, 1e-6, 1e-3, 1.0};
    for (double level : levels) {
        SCOPED_TRACE(level);
        const std::vector<float> input = Noise(20000, 2, level, 99);
        EqMemory memory;
        KurvixEq *eq = memory.Make(2, 48000);
        SetAndReset(eq, slots);
        EXPECT_TRUE(SameBits(RunBlocks(eq, input, 2, 256), Reference(slots, input, 2)));
    }
}

TEST(EqProcess, TheShiftScalesTheNumeratorByAPowerOfTwo) {
    EqSlots plain = Realistic();
    EqSlots shifted = plain;
    for (int k = 0; k < 3; ++k) {
        // Only the three numerator coefficients are scaled. Dividing by 8 changes just the
        // exponent of a double here, so the shift of 3 (a factor of 2 to the power 3) restores the
        // exact bits and the unscaled set can serve as reference.
        shifted.s[2].coefficients[k] = plain.s[2].coefficients[k] / 8.0;
    }
    shifted.s[2].shift = 3;
    EqSlots negative = plain;
    for (int k = 0; k < 3; ++k) {
        negative.s[4].coefficients[k] = plain.s[4].coefficients[k] * 4.0;
    }
    // A shift of -2 divides by 4 and undoes the multiplication above, which covers the other sign.
    negative.s[4].shift = -2;
    const std::vector<float> input = Noise(3000, 2, 0.5, 3);
    for (const EqSlots *slots : {&shifted, &negative}) {
        EqMemory memory;
        KurvixEq *eq = memory.Make(2, 48000);
        SetAndReset(eq, *slots);
        EXPECT_TRUE(SameBits(RunBlocks(eq, input, 2, 256), Reference(plain, input, 2)));
    }
    // Ignoring the shift would be off by 3 x 6.02 dB: the reference sees it.
    EqMemory memory;
    KurvixEq *eq = memory.Make(2, 48000);
    SetAndReset(eq, shifted);
    EqSlots ignored = shifted;
    // The control: the same coefficients without their shift must give a different output,
    // otherwise the equalities above would prove nothing.
    ignored.s[2].shift = 0;
    EXPECT_FALSE(SameBits(RunBlocks(eq, input, 2, 256), Reference(ignored, input, 2)));
}

TEST(EqProcess, AnEmptySetPassesSamplesThroughToTheBit) {
    EqMemory memory;
    KurvixEq *eq = memory.Make(3, 44100);
    std::vector<float> input = Noise(1000, 3, 1.0, 5);
    // With three channels, samples 7 and 8 are the second and third channel of frame 2. Both
    // values are easily lost in arithmetic: a flush to zero removes the subnormal, and adding +0.0
    // turns -0.0 into +0.0. They survive only if the samples are not computed on.
    input[7] = FLT_MIN / 4; // subnormal input too
    input[8] = -0.0f;
    EXPECT_TRUE(SameBits(RunBlocks(eq, input, 3, 100), input)); // fresh: no set yet
    SetAndReset(eq, EqSlots{});
    EXPECT_TRUE(SameBits(RunBlocks(eq, input, 3, 100), input));
}

TEST(EqProcess, OnlyTheSlotsThatAreNotTheIdentityRun) {
    EqSet set;
    EqSlots slots = Realistic();
    ASSERT_EQ(EqBuildSet(slots.s, kEqSlots, &set), 0);
    ASSERT_EQ(set.count, 5);
    const int32_t expected[] = {0, 2, 4, 7, 10};
    for (int32_t i = 0; i < set.count; ++i) {
        // The used sections are packed at the front and keep their slot number: sections[3] comes
        // from slot 7.
        EXPECT_EQ(set.sections[i].slot, expected[i]);
    }
    ASSERT_EQ(EqBuildSet(EqSlots{}.s, kEqSlots, &set), 0);
    EXPECT_EQ(set.count, 0);
    // A section that only looks like the identity runs.
    slots = EqSlots{};
    // This is the next double above 1, so a section may be left out only when it equals the
    // identity exactly, not when it is merely close.
    slots.s[5].coefficients[0] = 1.0 + DBL_EPSILON;
    ASSERT_EQ(EqBuildSet(slots.s, kEqSlots, &set), 0);
    EXPECT_EQ(set.count, 1);
}

// The coefficients are b0, b1, b2, a1, a2. A set is accepted when its values are finite, its
// shifted numerator is finite, and its poles lie inside the unit circle: |a2| < 1 and |a1| < 1 +
// a2. For a2 = 0.5 the limit is 1.5, since z^2 + 1.5z + 0.5 = (z + 1)(z + 0.5) has a pole at -1.
TEST(EqBuildSet, RefusesWhatCannotRunAndKeepsTheOutputUntouched) {
    struct Case {
        const char *name;
        double c[5];
        int32_t shift;
        int32_t expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The largest double below 1. Together with the nextafter calls in the table it places a case
    // one step inside each limit, so the comparisons must be strict and without a margin.
    const double below1 = std::nextafter(1.0, 0.0);
    const Case cases[] = {
        {"identity", {1, 0, 0, 0, 0}, 0, 0},
        {"NaN numerator", {nan, 0, 0, 0, 0}, 0, -1},
        {"infinite denominator", {1, 0, 0, inf, 0}, 0, -1},
        {"shift overflows the numerator", {1, 0, 0, 0, 0}, 1024, -1},
        {"largest shift that fits", {1, 0, 0, 0, 0}, 1023, 0},
        {"shift underflows to zero: silence, runs", {1, 0, 0, 0, 0}, -1100, 0},
        {"a2 = 1, poles on the circle", {1, 0, 0, 0, 1.0}, 0, -1},
        {"a2 just inside", {1, 0, 0, 0, below1}, 0, 0},
        {"a2 = -1", {1, 0, 0, 0, -1.0}, 0, -1},
        {"a1 = 1 + a2, a pole at z = -1", {1, 0, 0, 1.5, 0.5}, 0, -1},
        {"a1 just below 1 + a2", {1, 0, 0, std::nextafter(1.5, 0.0), 0.5}, 0, 0},
        {"a1 = -(1 + a2), a pole at z = 1", {1, 0, 0, -1.5, 0.5}, 0, -1},
        {"a1 just above -(1 + a2)", {1, 0, 0, std::nextafter(-1.5, 0.0), 0.5}, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EqSlots slots;
        for (int k = 0; k < 5; ++k) {
            // Only slot 3 is altered. The other slots hold the identity, so the result depends on
            // this section alone.
            slots.s[3].coefficients[k] = c.c[k];
        }
        slots.s[3].shift = c.shift;
        EqSet out;
        // A marker that no valid set can have as its count. If it is still there after a refusal,
        // the count was not written; after a success it may be overwritten.
        out.count = 77;
        EXPECT_EQ(EqBuildSet(slots.s, kEqSlots, &out), c.expected);
        if (c.expected != 0) {
            EXPECT_EQ(out.count, 77);
        }
    }
    EqSet out;
    // A count of zero is a valid empty set, while a negative count is refused.
    EXPECT_EQ(EqBuildSet(EqSlots{}.s, 0, &out), 0);
    EXPECT_EQ(EqBuildSet(EqSlots{}.s, kEqSlots, &out), 0);
    EXPECT_EQ(EqBuildSet(EqSlots{}.s, -1, &out), -1);
    // One entry more than there are slots. Each is filled with the identity, so only the count can
    // be the reason for the refusal.
    EqSlotSection twelve[kEqSlots + 1];
    for (auto &s : twelve) {
        s = Identity();
    }
    EXPECT_EQ(EqBuildSet(twelve, kEqSlots + 1, &out), -1);
    EXPECT_EQ(EqBuildSet(nullptr, kEqSlots, &out), -1);
    EXPECT_EQ(EqBuildSet(twelve, kEqSlots, nullptr), -1);
}

TEST(EqSetSections, ARefusedSetKeepsTheRunningOne) {
    const EqSlots slots = Realistic();
    EqMemory memory;
    KurvixEq *eq = memory.Make(2, 48000);
    SetAndReset(eq, slots);
    EqSlots bad = slots;
    // With a2 = 1 the poles lie on the unit circle. One bad slot must have the whole set refused,
    // although the others are valid.
    bad.s[1].coefficients[4] = 1.0;
    EXPECT_EQ(EqSetSections(eq, bad.s, kEqSlots), -1);
    EXPECT_EQ(EqSetSections(nullptr, slots.s, kEqSlots), -1);
    const std::vector<float> input = Noise(2000, 2, 0.5, 11);
    // There is no reset after the refusal, so the output would differ from its first frames on if
    // the bad set had started a move.
    EXPECT_TRUE(SameBits(RunBlocks(eq, input, 2, 64), Reference(slots, input, 2)));
}

TEST(EqCreate, RefusesWhatDoesNotFitAndLeavesTheMemoryUntouched) {
    EXPECT_EQ(kurvix_eq_size(0), 0u);
    EXPECT_EQ(kurvix_eq_size(KURVIX_EQ_MAX_CHANNELS + 1), 0u);
    EXPECT_EQ(kurvix_eq_size(-1), 0u);
    EXPECT_GT(kurvix_eq_size(1), 0u);
    EXPECT_GT(kurvix_eq_size(KURVIX_EQ_MAX_CHANNELS), 0u);
    const size_t align = kurvix_eq_alignment();
    // A power of two has a single bit set, so clearing its lowest bit leaves zero: 64 & 63 = 0.
    EXPECT_EQ(align & (align - 1), 0u);
    struct Case {
        const char *name;
        int32_t channels;
        int32_t rate;
        // sizeDelta is added to the exact size and may be negative. offset moves the start past a
        // boundary, and such starts are accepted with the same size, so that size has to include
        // room for aligning inside the memory.
        ptrdiff_t sizeDelta;
        size_t offset;
        bool accepted;
    };
    const Case cases[] = {
        {"fits", 2, 48000, 0, 0, true},
        {"one byte more", 2, 48000, 1, 0, true},
        {"one byte short", 2, 48000, -1, 0, false},
        {"no channel", 0, 48000, 0, 0, false},
        {"one channel", 1, 48000, 0, 0, true},
        {"eight channels", 8, 48000, 0, 0, true},
        {"nine channels", 9, 48000, 0, 0, false},
        {"lowest rate", 2, 8000, 0, 0, true},
        {"below the lowest rate", 2, 7999, 0, 0, false},
        {"highest rate", 2, 384000, 0, 0, true},
        {"above the highest rate", 2, 384001, 0, 0, false},
        {"any address: 8 bytes past a boundary", 2, 48000, 0, 8, true},
        {"any address: 1 byte past a boundary", 2, 48000, 0, 1, true},
        {"one byte short 1 byte past a boundary", 2, 48000, -1, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The two spare boundaries leave room for rounding the address up and for the offset of
        // the case. The fill value makes a stray write visible.
        std::vector<unsigned char> bytes(kurvix_eq_size(1) + 2 * KURVIX_EQ_BOUNDARY, 0xA5);
        uintptr_t at = reinterpret_cast<uintptr_t>(bytes.data());
        // Rounds up to the next boundary, then steps past it by the offset. With a boundary of 64,
        // address 100 would become (100 + 63) / 64 * 64 = 128.
        at = (at + KURVIX_EQ_BOUNDARY - 1) / KURVIX_EQ_BOUNDARY * KURVIX_EQ_BOUNDARY + c.offset;
        void *memory = reinterpret_cast<void *>(at);
        // Each row starts from the size for one channel, including those with two and eight
        // channels, so the table also demands that the memory needed does not grow with the
        // channel count. The sum is signed because the delta can be -1.
        const size_t size = static_cast<size_t>(static_cast<ptrdiff_t>(kurvix_eq_size(1)) + c.sizeDelta);
        KurvixEq *eq = kurvix_eq_create(memory, size, c.channels, c.rate);
        EXPECT_EQ(eq != nullptr, c.accepted);
        if (!c.accepted) {
            // A refusal has to come before the first write: the whole buffer is checked, including
            // the bytes around the memory handed over.
            for (unsigned char b : bytes) {
                ASSERT_EQ(b, 0xA5);
            }
        }
    }
    EXPECT_EQ(kurvix_eq_create(nullptr, kurvix_eq_size(2), 2, 48000), nullptr);
}

TEST(EqProcess, NullPointersAndNoFramesDoNothing) {
    EqMemory memory;
    KurvixEq *eq = memory.Make(2, 48000);
    SetAndReset(eq, Realistic());
    std::vector<float> samples = Noise(64, 2, 0.5, 1);
    const std::vector<float> before = samples;
    kurvix_eq_process(nullptr, samples.data(), 32);
    kurvix_eq_process(eq, nullptr, 32);
    kurvix_eq_process(eq, samples.data(), 0);
    kurvix_eq_process(eq, samples.data(), -5);
    // The most negative count has no positive counterpart in 32 bits, so code that negates it or
    // subtracts from it would overflow.
    kurvix_eq_process(eq, samples.data(), INT32_MIN);
    EXPECT_TRUE(SameBits(samples, before));
    kurvix_eq_reset(nullptr);
    // kurvix_eq_set: see eq_graph_test.cpp
    // Nothing above changed the equaliser: it still matches a fresh reference.
    EXPECT_TRUE(SameBits(RunBlocks(eq, samples, 2, 64), Reference(Realistic(), samples, 2)));
}

TEST(EqProcess, ChunksCoverEveryFrameCountUpToInt32MaxWithoutOverflow) {
    // The walk kurvix_eq_process makes over a block: whole chunks in order,
    // the last one shorter, offsets in samples beyond 32 bits for 8 channels.
    // Before it counted down, a count above 2,147,483,520 overflowed its
    // frame counter (UBSan sees the overflow in this very test).
    struct Case {
        int32_t frames;
        int32_t channels;
    };
    // 2147483520 is 16777215 whole chunks of 128, and one frame more needs a short last chunk. The
    // largest case reaches offset 2147483647 * 8 = 17179869176, far beyond 32 bits.
    const Case cases[] = {{1, 1},          {127, 2},        {128, 3},
                          {129, 8},        {2147483520, 1}, {2147483521, 2},
                          {2147483647, 1}, {2147483647, 8}, {2147483647 - 127, 5}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames of " << c.channels << " channels");
        if (static_cast<uint64_t>(c.frames) * static_cast<uint64_t>(c.channels) * sizeof(float) > SIZE_MAX) {
            continue; // no such buffer fits a 32-bit address space
        }
        size_t expectedOffset = 0;
        int64_t covered = 0;
        int64_t calls = 0;
        bool ordered = true;
        int32_t last = 0;
        // Only the walk is tested, so no buffer is needed for these sizes. Each chunk must start
        // where the one before ended, and a chunk may follow only a full one, which leaves a
        // shorter chunk possible only at the end.
        EqForEachChunk(c.frames, c.channels, [&](size_t offset, int32_t length) {
            ordered = ordered && offset == expectedOffset && length >= 1 && length <= kEqChunkFrames &&
                      (last == kEqChunkFrames || calls == 0);
            expectedOffset = offset + static_cast<size_t>(length) * static_cast<size_t>(c.channels);
            covered += length;
            calls += 1;
            last = length;
        });
        EXPECT_TRUE(ordered);
        EXPECT_EQ(covered, c.frames);
        // The number of chunks rounded up: 129 frames give (129 + 127) / 128 = 2. The sum is made
        // in 64 bits because it would overflow 32 bits for the largest counts.
        EXPECT_EQ(calls, (static_cast<int64_t>(c.frames) + kEqChunkFrames - 1) / kEqChunkFrames);
        EXPECT_EQ(static_cast<uint64_t>(expectedOffset),
                  static_cast<uint64_t>(c.frames) * static_cast<uint64_t>(c.channels));
    }
    EqForEachChunk(0, 2, [](size_t, int32_t) { ADD_FAILURE() << "no chunk for no frames"; });
}

TEST(EqProcess, EqualsTheStraightforwardCascadeForEverySectionCountChannelCountAndBlockSize) {
    // 0 to 11 sections (the pipeline's every length), 1 to 8 channels (pairs
    // of two and a last one alone), blocks from 1 frame to 4096 (around the
    // 128-frame chunks and the pipeline's own fill and drain).
    const int32_t blocks[] = {1, 2, 3, 4, 5, 7, 8, 9, 21, 22, 23, 63, 64, 65, 127, 128, 129, 255, 256, 257, 1000, 4096};
    // One generator runs through all section counts, so a change to the loop or to the draws also
    // changes the filters of the later counts.
    Rng rng{4242};
    for (int32_t count = 0; count <= kEqSlots; ++count) {
        EqSlots slots;
        // The sections fill slots 0 to count - 1 and the rest stay the identity, so exactly count
        // sections are meant to run.
        for (int32_t s = 0; s < count; ++s) {
            slots.s[s] = Bell(rng.In(30.0, 18000.0), rng.In(-12.0, 12.0), rng.In(0.3, 8.0), kRate);
        }
        for (int32_t channels = 1; channels <= KURVIX_EQ_MAX_CHANNELS; ++channels) {
            for (size_t b = 0; b < sizeof blocks / sizeof blocks[0]; b += static_cast<size_t>(kEmulatedStride)) {
                const int32_t block = blocks[b];
                SCOPED_TRACE(testing::Message()
                             << count << " sections, " << channels << " channels, blocks of " << block);
                // Two whole blocks and 37 frames more, so large sizes also end with a short block:
                // 4096 gives 8229 frames. Small sizes are raised to 300 frames to get many calls
                // in a row.
                const int32_t frames = block * 2 + 37 > 300 ? block * 2 + 37 : 300;
                // Channel counts stay below 16, so each pair of section count and channel count
                // has its own seed: 2 sections and 3 channels give 1035.
                const std::vector<float> input = Noise(frames, channels, 0.7, 1000 + count * 16 + channels);
                EqMemory memory;
                KurvixEq *eq = memory.Make(channels, 48000);
                SetAndReset(eq, slots);
                // This stops at the first mismatch, since one fault would otherwise be reported
                // for a great many combinations. The trace names the one that failed.
                ASSERT_TRUE(SameBits(RunBlocks(eq, input, channels, block), Reference(slots, input, channels)));
            }
        }
    }
}
