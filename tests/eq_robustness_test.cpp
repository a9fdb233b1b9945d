// Bad samples leave no mark, and silence decays to exact zero without
// subnormal numbers and without touching the caller's floating-point
// environment.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#endif

#include "eq_support.h"

using namespace kurvix_test;

namespace {

constexpr double kRate = 48000.0;

EqSlots Slow() {
    // A 25 Hz high-pass and a narrow low bell: the longest memories an
    // everyday setting has.
    EqSlots slots;
    slots.s[0] = HighPass(25.0, kRate);
    slots.s[1] = Bell(60.0, 9.0, 6.0, kRate);
    slots.s[5] = Bell(2500.0, -8.0, 1.0, kRate);
    slots.s[10] = Bell(12000.0, 4.0, 0.7, kRate);
    return slots;
}

// Frames [from, end) of `samples` through a freshly reset equaliser, in the
// same blocks as the stream had from there on.
std::vector<float> FreshFrom(const EqSlots &slots, const std::vector<float> &input, int32_t from, int32_t block) {
    std::vector<float> tail(input.begin() + from * 2, input.end());
    EqMemory memory;
    KurvixEq *eq = memory.Make(2, 48000);
    SetAndReset(eq, slots);
    return RunBlocks(eq, tail, 2, block);
}

// The floating-point control bits (rounding, flush-to-zero and the like),
// without the exception flags that arithmetic raises.
uint32_t ControlRegister() {
#if defined(__x86_64__) || defined(__i386__)
    return _mm_getcsr() & ~0x3Fu;
#elif defined(__aarch64__)
    return static_cast<uint32_t>(__builtin_aarch64_get_fpcr());
#else
    return 0;
#endif
}

} // namespace

TEST(EqBadSamples, OneNaNAndOneInfinityLeaveNoMarkAtEveryBlockSize) {
    const EqSlots slots = Slow();
    constexpr int32_t kNanFrame = 1000;
    constexpr int32_t kInfFrame = 3000;
    constexpr int32_t kFrames = 4096 + 2048;
    std::vector<float> input = Noise(kFrames, 2, 0.7, 1234);
    input[kNanFrame * 2 + 0] = std::numeric_limits<float>::quiet_NaN();
    input[kInfFrame * 2 + 1] = std::numeric_limits<float>::infinity();
    int32_t failures = 0;
    // Every block size on the host; under an emulator 1 to 256 and every
    // eighth size beyond.
    for (int32_t block = 1; block <= 4096 && failures < 5; block += block < 256 ? 1 : kEmulatedStride) {
        EqMemory memory;
        KurvixEq *eq = memory.Make(2, 48000);
        SetAndReset(eq, slots);
        const std::vector<float> out = RunBlocks(eq, input, 2, block);
        // The bad samples go through as they are.
        if (!std::isnan(out[kNanFrame * 2]) || std::isfinite(out[kInfFrame * 2 + 1])) {
            ADD_FAILURE() << "blocks of " << block << ": the bad sample was not passed on";
            failures = failures + 1;
        }
        // From the block after each bad one, the output of a fresh equaliser.
        for (int32_t bad : {kNanFrame, kInfFrame}) {
            const int32_t from = (bad / block + 1) * block;
            if (from >= kFrames) {
                continue;
            }
            const std::vector<float> fresh = FreshFrom(slots, input, from, block);
            const int32_t until = bad == kNanFrame ? (kInfFrame / block) * block : kFrames;
            for (int32_t i = from * 2; i < until * 2; ++i) {
                if (std::memcmp(&out[i], &fresh[i - from * 2], sizeof(float)) != 0) {
                    ADD_FAILURE() << "blocks of " << block << ": frame " << i / 2 << " after the bad sample at " << bad
                                  << " differs from a fresh equaliser's";
                    failures = failures + 1;
                    break;
                }
            }
        }
    }
}

TEST(EqBadSamples, WithoutTheClearTheFilterWouldStayPoisoned) {
    // The control: the straightforward cascade, which keeps its memory,
    // gives NaN for good after one NaN sample.
    std::vector<float> input = Noise(4000, 2, 0.7, 5);
    input[200] = std::numeric_limits<float>::quiet_NaN();
    const std::vector<float> out = Reference(Slow(), input, 2);
    EXPECT_TRUE(std::isnan(out.back() + out[out.size() - 2]));
}

TEST(EqBadSamples, ALoneBadSampleInAFirFreeEndStillClears) {
    // A cascade whose memory forgets a NaN by itself (a section without
    // poles) is cleared as well: the next block is a fresh equaliser's.
    EqSlots slots;
    slots.s[2] = EqSlotSection{{0.5, 0.25, 0.125, 0.0, 0.0}, 0};
    std::vector<float> input = Noise(512, 1, 0.5, 9);
    input[10] = std::numeric_limits<float>::quiet_NaN();
    EqMemory memory;
    KurvixEq *eq = memory.Make(1, 48000);
    SetAndReset(eq, slots);
    const std::vector<float> out = RunBlocks(eq, input, 1, 256);
    std::vector<float> tail(input.begin() + 256, input.end());
    EqMemory fresh;
    KurvixEq *eq2 = fresh.Make(1, 48000);
    SetAndReset(eq2, slots);
    const std::vector<float> expected = RunBlocks(eq2, tail, 1, 256);
    EXPECT_TRUE(SameBits(std::vector<float>(out.begin() + 256, out.end()), expected));
}

TEST(EqSilence, DecaysToExactZeroWithoutSubnormalMemory) {
    const EqSlots slots = Slow();
    EqMemory memory;
    KurvixEq *eq = memory.Make(2, 48000);
    SetAndReset(eq, slots);
    std::vector<float> loud = Noise(48000, 2, 1.0, 77);
    kurvix_eq_process(eq, loud.data(), 48000);
    std::vector<float> silence(512, 0.0f);
    int32_t subnormal = 0;
    for (int32_t block = 0; block < 2000; ++block) { // 10.7 s of silence in blocks of 256 frames
        std::fill(silence.begin(), silence.end(), 0.0f);
        kurvix_eq_process(eq, silence.data(), 256);
        const EqCascade &c = eq->cascades[eq->current];
        for (int32_t i = 0; i < c.set.count; ++i) {
            const EqHistory &h = c.history[i][0];
            for (const EqPair *v : {&h.x1, &h.x2, &h.y1, &h.y2}) {
                subnormal += std::fpclassify((*v)[0]) == FP_SUBNORMAL || std::fpclassify((*v)[1]) == FP_SUBNORMAL;
            }
        }
    }
    EXPECT_EQ(subnormal, 0);
    const EqCascade &c = eq->cascades[eq->current];
    for (int32_t i = 0; i < c.set.count; ++i) {
        const EqHistory &h = c.history[i][0];
        for (const EqPair *v : {&h.x1, &h.x2, &h.y1, &h.y2}) {
            EXPECT_EQ((*v)[0], 0.0);
            EXPECT_EQ((*v)[1], 0.0);
        }
    }
    for (float v : silence) {
        ASSERT_EQ(v, 0.0f);
    }
}

TEST(EqSilence, TheStraightforwardCascadeWouldReachSubnormalNumbers) {
    // The control: without the flush, the same decay passes through the
    // subnormal range.
    ReferenceCascade ref(Slow(), 1);
    std::vector<float> loud = Noise(48000, 1, 1.0, 77);
    ref.Process(loud.data(), 48000);
    bool reached = false;
    std::vector<float> silence(256, 0.0f);
    for (int32_t block = 0; block < 8000 && !reached; ++block) {
        std::fill(silence.begin(), silence.end(), 0.0f);
        ref.Process(silence.data(), 256);
        for (const auto &s : ref.channels[0]) {
            reached = reached || std::fpclassify(s.y1) == FP_SUBNORMAL;
        }
    }
    EXPECT_TRUE(reached);
}

TEST(EqSilence, TheFloatingPointEnvironmentIsLeftAsItWas) {
    const uint32_t control = ControlRegister();
    const int rounding = std::fegetround();
    EqMemory memory;
    KurvixEq *eq = memory.Make(2, 48000);
    SetAndReset(eq, Slow());
    std::vector<float> samples = Noise(48000, 2, 1.0, 3);
    kurvix_eq_process(eq, samples.data(), 48000);
    std::vector<float> silence(2 * 48000, 0.0f);
    kurvix_eq_process(eq, silence.data(), 48000);
    EXPECT_EQ(ControlRegister(), control);
    EXPECT_EQ(std::fegetround(), rounding);
#if defined(__x86_64__) || defined(__i386__)
    EXPECT_EQ(control & 0x8040u, 0u) << "flush-to-zero or denormals-are-zero was set before the test";
#endif
}

TEST(EqBadSamples, ABadSampleAnywhereThenAChangeLeavesNoMarkOnAnyChannel) {
    // A NaN or an infinity in any channel, at the first, a middle or the
    // last frame of a block, and a new set in the next block: from that
    // block on every channel is what a freshly reset equaliser on the old
    // set gives with the same change, for every channel count.
    const EqSlots before = Slow();
    EqSlots after = Slow();
    after.s[5] = Bell(3000.0, 6.0, 2.0, kRate);
    after.s[7] = Bell(5000.0, -3.0, 1.0, kRate);
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity()};
    int32_t cases = 0;
    for (int32_t channels = 1; channels <= KURVIX_EQ_MAX_CHANNELS; ++channels) {
        for (int32_t block : {1, 2, 3, 5, 16, 129}) {
            for (int32_t at : {0, block / 2, block - 1}) {
                const int32_t channel = (cases++) % channels;
                if (cases % kEmulatedStride != 0) {
                    continue; // under an emulator, every n-th case
                }
                SCOPED_TRACE(testing::Message() << channels << " channels, blocks of " << block << ", frame " << at
                                                << " of the block, channel " << channel);
                const int32_t badBlock = 600 / block;
                const int32_t blocks = badBlock + 1 + 1200 / block;
                std::vector<float> input = Noise(blocks * block, channels, 0.5, 77 + cases);
                input[static_cast<size_t>(badBlock * block + at) * channels + channel] = bad[cases % 2];
                EqMemory memory;
                KurvixEq *eq = memory.Make(channels, 48000);
                SetAndReset(eq, before);
                std::vector<float> out = input;
                for (int32_t k = 0; k < blocks; ++k) {
                    if (k == badBlock + 1) {
                        ASSERT_EQ(EqSetSections(eq, after.s, kEqSlots), 0);
                    }
                    kurvix_eq_process(eq, out.data() + static_cast<size_t>(k * block) * channels, block);
                }
                EqMemory freshMemory;
                KurvixEq *fresh = freshMemory.Make(channels, 48000);
                SetAndReset(fresh, before);
                ASSERT_EQ(EqSetSections(fresh, after.s, kEqSlots), 0);
                const size_t from = static_cast<size_t>((badBlock + 1) * block) * channels;
                std::vector<float> tail(input.begin() + static_cast<std::ptrdiff_t>(from), input.end());
                tail = RunBlocks(fresh, tail, channels, block);
                EXPECT_TRUE(
                    SameBits(std::vector<float>(out.begin() + static_cast<std::ptrdiff_t>(from), out.end()), tail));
            }
        }
    }
}
