// The analyser's C interface at its edges: sizes and what create refuses
// (one too many and one too few), memory at any address, null handles and
// bad arguments, copies that stop at the caller's capacity, input that
// leaves no mark, pushes cut differently that give the same bits, and the
// ballistics' settings.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "spectrum_support.h"

namespace {

using namespace kurvix_test;

constexpr int32_t kRate = 48000;
constexpr size_t kAlign = KURVIX_SPECTRUM_ALIGNMENT;
// The slack a block malloc gives (8-byte aligned at least) may need.
constexpr size_t kSlack = kAlign - 8;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(SpectrumSize, IsTheLayoutAndItsSlackForPowersOfTwoFrom256To16384Only) {
    // 128 and 32768 are powers of two just outside the range, 384 and 3000 lie inside it but are
    // no powers of two, and the two INT limits catch arithmetic that would overflow before the
    // range is checked.
    const int32_t refused[] = {0, -256, INT_MIN, INT_MAX, 128, 255, 257, 384, 3000, 16383, 16385, 32768};
    for (const int32_t n : refused) {
        EXPECT_EQ(kurvix_spectrum_size(n), 0u) << n;
    }
    for (const int32_t n : kFftSizes) {
        // Both sides come from the analyser's own layout, so this line alone would follow any
        // growth of it. The literal bounds below pin the amount: at 256 points, between 25920 and
        // 27920 bytes.
        EXPECT_EQ(kurvix_spectrum_size(n), SpectrumLayoutBytes(n) + kSlack) << n;
        // 70 bytes a point and the record, the graph's point frequencies and the slack.
        EXPECT_GT(kurvix_spectrum_size(n), 70u * n + 8000u) << n;
        EXPECT_LT(kurvix_spectrum_size(n), 70u * n + 10000u) << n;
    }
}

struct CreateCase {
    int32_t fftSize, channels, rate;
    bool accepted;
};

TEST(SpectrumCreate, RefusesOneTooManyAndOneTooFewOfEachArgument) {
    // Each refused row breaks one argument and keeps the others valid, so a refusal can only come
    // from that one: 8 channels pass and 9 fail, a rate of 8000 passes and 7999 fails.
    const CreateCase cases[] = {
        {1024, 1, 48000, true},     {1024, 8, 48000, true},    {1024, 0, 48000, false}, {1024, 9, 48000, false},
        {1024, -1, 48000, false},   {1024, 2, 8000, true},     {1024, 2, 7999, false},  {1024, 2, 384000, true},
        {1024, 2, 384001, false},   {256, 2, 48000, true},     {128, 2, 48000, false},  {16384, 2, 48000, true},
        {32768, 2, 48000, false},   {1000, 2, 48000, false},   {1024, 2, 0, false},     {1024, 2, INT_MIN, false},
    };
    for (const CreateCase &c : cases) {
        // A refused FFT size has size 0. The floor of 4096 still gives those rows a real block,
        // whose bytes can be checked after the refusal.
        const size_t bytes = std::max<size_t>(kurvix_spectrum_size(c.fftSize), 4096);
        GraphMemory memory(bytes);
        KurvixSpectrum *s = kurvix_spectrum_create(memory.block, bytes, c.fftSize, c.channels, c.rate);
        EXPECT_EQ(s != nullptr, c.accepted) << c.fftSize << " " << c.channels << " " << c.rate;
        if (!c.accepted) {
            // Refused: the memory untouched.
            EXPECT_TRUE(std::all_of(memory.block, memory.block + bytes, [](unsigned char b) { return b == kGuardByte; }));
        }
    }
    // 1 << 20 bytes are far more than 1024 points need and the other arguments are valid, which
    // leaves the null block as the only reason to refuse.
    EXPECT_EQ(kurvix_spectrum_create(nullptr, 1 << 20, 1024, 1, kRate), nullptr);
}

TEST(SpectrumCreate, TakesAnyMallocAlignmentInItsSizeAndRefusesOneByteLess) {
    for (const int32_t n : {256, 4096}) {
        const size_t need = SpectrumLayoutBytes(n);
        for (size_t offset = 0; offset < kAlign; offset += 8) {
            {
                // The block holds the layout and kSlack. Offset 8 is the tightest case: the skip
                // to the next line is kAlign - 8 bytes, which uses up the slack exactly.
                OwnedSpectrum s(n, 2, kRate, offset);
                EXPECT_NE(s.handle, nullptr) << n << " at offset " << offset;
                // The handle is the aligned address inside the block, so at a nonzero offset it
                // differs from the block's start.
                EXPECT_EQ(reinterpret_cast<uintptr_t>(s.handle) % kAlign, 0u);
            }
            // The least it takes there: the skip to the next line and the layout.
            const size_t skip = (kAlign - offset) % kAlign;
            // The outer remainder in the skip matters at offset 0, where kAlign - 0 would
            // otherwise ask for a whole line that isn't needed.
            GraphMemory memory(skip + need, offset);
            EXPECT_NE(kurvix_spectrum_create(memory.block, skip + need, n, 2, kRate), nullptr);
            GraphMemory less(skip + need - 1, offset);
            EXPECT_EQ(kurvix_spectrum_create(less.block, skip + need - 1, n, 2, kRate), nullptr);
            EXPECT_TRUE(less.GuardsIntact());
        }
    }
}

TEST(SpectrumCalls, WriteNothingOutsideTheirMemoryAndTheCallersArrays) {
    Rng rng{41};
    for (const int32_t n : kFftSizes) {
        OwnedSpectrum s(n, 3, kRate, 24);
        const AxisGraph g(kRate);
        // WhiteNoise counts single samples while push counts frames: 9n samples are 3n frames of
        // three channels. The vector has no spare samples, so a push must not read past that
        // count.
        std::vector<float> noise = WhiteNoise(rng, 0.9, 3 * 3 * n);
        kurvix_spectrum_push(s.handle, noise.data(), 3 * n);
        // 16 entries more than the graph has points, all set to a marker value, so that a write
        // past the count drawn shows up.
        std::vector<float> db(g.Points() + 16, 7.0f);
        // Capacity below the 1000 points: the draw stops at 600 and returns that count, and
        // entries 600 to 1015 keep the marker.
        EXPECT_EQ(kurvix_spectrum_draw(s.handle, g.graph.handle, db.data(), 600), 600);
        for (size_t i = 600; i < db.size(); ++i) {
            ASSERT_EQ(db[i], 7.0f) << n;
        }
        // Capacity above the points: now the graph's own count is the limit, and the entry just
        // after the last point keeps the marker.
        EXPECT_EQ(kurvix_spectrum_draw(s.handle, g.graph.handle, db.data(), g.Points() + 16), g.Points());
        EXPECT_EQ(db[g.Points()], 7.0f);
        EXPECT_TRUE(s.memory.GuardsIntact()) << n;
    }
}

TEST(SpectrumCalls, NullAndBadArgumentsDoNothing) {
    OwnedSpectrum s(1024, 2, kRate);
    const AxisGraph g(kRate);
    std::vector<float> db(1000, 7.0f);
    const float frame[2] = {0.5f, 0.5f};
    kurvix_spectrum_push(nullptr, frame, 1);
    kurvix_spectrum_push(s.handle, nullptr, 1);
    kurvix_spectrum_push(s.handle, frame, 0);
    kurvix_spectrum_push(s.handle, frame, -1);
    kurvix_spectrum_push(s.handle, frame, INT_MIN);
    // The analyser's running count of frames shows that none of the refused pushes was taken in,
    // not even in part.
    EXPECT_EQ(s.handle->frames, 0u);
    EXPECT_EQ(kurvix_spectrum_draw(nullptr, g.graph.handle, db.data(), 1000), 0);
    EXPECT_EQ(kurvix_spectrum_draw(s.handle, nullptr, db.data(), 1000), 0);
    EXPECT_EQ(kurvix_spectrum_draw(s.handle, g.graph.handle, nullptr, 1000), 0);
    EXPECT_EQ(kurvix_spectrum_draw(s.handle, g.graph.handle, db.data(), 0), 0);
    EXPECT_EQ(kurvix_spectrum_draw(s.handle, g.graph.handle, db.data(), -5), 0);
    EXPECT_EQ(db[0], 7.0f);
    EXPECT_EQ(kurvix_spectrum_set_average(nullptr, 4), -1);
    EXPECT_EQ(kurvix_spectrum_set_decay(nullptr, 20.0), -1);
    EXPECT_EQ(kurvix_spectrum_set_hold(nullptr, 1.0), -1);
    kurvix_spectrum_clear(nullptr);
}

TEST(SpectrumSettings, AcceptTheirRangesAndRefuseOneStepOutside) {
    OwnedSpectrum s(1024, 1, kRate);
    EXPECT_EQ(kurvix_spectrum_set_average(s.handle, 1), 0);
    EXPECT_EQ(kurvix_spectrum_set_average(s.handle, KURVIX_SPECTRUM_MAX_AVERAGE), 0);
    EXPECT_EQ(kurvix_spectrum_set_average(s.handle, 0), -1);
    EXPECT_EQ(kurvix_spectrum_set_average(s.handle, KURVIX_SPECTRUM_MAX_AVERAGE + 1), -1);
    // A refused value must leave the last accepted one in force. That is why the two refusals come
    // after the maximum has been set.
    EXPECT_EQ(s.handle->averageBlocks, KURVIX_SPECTRUM_MAX_AVERAGE);
    EXPECT_EQ(kurvix_spectrum_set_decay(s.handle, 0.0), 0);
    EXPECT_EQ(kurvix_spectrum_set_decay(s.handle, 1e300), 0);
    EXPECT_EQ(kurvix_spectrum_set_decay(s.handle, -1e-300), -1);
    // Decay has to be finite, while hold below accepts infinity, which means a peak that never
    // falls. NaN needs its own case because it compares false with any bound.
    EXPECT_EQ(kurvix_spectrum_set_decay(s.handle, kInf), -1);
    EXPECT_EQ(kurvix_spectrum_set_decay(s.handle, kNaN), -1);
    EXPECT_EQ(s.handle->decayDbPerSecond, 1e300);
    EXPECT_EQ(kurvix_spectrum_set_hold(s.handle, 0.0), 0);
    EXPECT_EQ(kurvix_spectrum_set_hold(s.handle, kInf), 0);
    EXPECT_EQ(kurvix_spectrum_set_hold(s.handle, -1e-300), -1);
    EXPECT_EQ(kurvix_spectrum_set_hold(s.handle, kNaN), -1);
    EXPECT_EQ(s.handle->holdSeconds, kInf);
}

// ---- Input that leaves no mark, and pushes cut differently -------------------

TEST(SpectrumInput, NaNAndInfinityReadAsSilenceAndLeaveNoMarkOnceTheyLeaveTheBlock) {
    const float inf = std::numeric_limits<float>::infinity();
    const float big = std::numeric_limits<float>::max();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Two channels: a NaN or an infinity makes the frame silence; the largest
    // finite samples are a signal like any other.
    const float bad[] = {nan, 0.5f, inf, -inf, big, big, -big, -big, inf, 0.25f, 0.5f, nan};
    // The same six stereo frames as they should be read. One bad channel silences the whole frame,
    // so the finite 0.5 beside a NaN becomes 0 as well; the two frames of largest samples stay.
    const float clean[] = {0.0f, 0.0f, 0.0f, 0.0f, big, big, -big, -big, 0.0f, 0.0f, 0.0f, 0.0f};
    for (const int32_t n : {256, 4096}) {
        const AxisGraph g(kRate);
        const int32_t after = n + 1024;
        const std::vector<float> sine = Sine(997.0, 0.25, kRate, after, 2);
        OwnedSpectrum reference(n, 2, kRate);
        OwnedSpectrum s(n, 2, kRate);
        kurvix_spectrum_push(reference.handle, clean, 6);
        kurvix_spectrum_push(s.handle, bad, 6);
        // Six frames and n / 2 more are fewer than n, so the bad frames are still inside the block
        // at the first draw: 134 of 256 at the smaller size.
        kurvix_spectrum_push(reference.handle, sine.data(), n / 2);
        kurvix_spectrum_push(s.handle, sine.data(), n / 2);
        // Drawn while the frames are in the block: the same finite levels.
        const std::vector<float> during = Draw(s.handle, g);
        EXPECT_EQ(during, Draw(reference.handle, g)) << n;
        for (const float v : during) {
            ASSERT_TRUE(std::isfinite(v));
        }
        // Once they have left it, the levels of an analyser that had
        // silence in their place.
        kurvix_spectrum_push(s.handle, sine.data(), after);
        // The reference above still had the largest finite samples. This one has silence in all
        // six frames, so those samples too must be gone without a trace. The pushes have the same
        // lengths as those to s, which keeps the two analysers at the same position.
        OwnedSpectrum fresh(n, 2, kRate);
        const float silence[12] = {};
        kurvix_spectrum_push(fresh.handle, silence, 6);
        kurvix_spectrum_push(fresh.handle, sine.data(), n / 2);
        kurvix_spectrum_push(fresh.handle, sine.data(), after);
        const std::vector<float> afterwards = Draw(s.handle, g);
        // An amplitude of 0.25 is 20 log10(0.25) = -12.04 dB. This guards against two analysers
        // that agree on a wrong reading.
        EXPECT_NEAR(afterwards[g.Nearest(997.0)], -12.04, 0.2);
        EXPECT_EQ(afterwards, Draw(fresh.handle, g)) << n;
    }
}

TEST(SpectrumInput, AHugePushReadsOnlyItsLastFramesAndEqualsTheSamePushedInPieces) {
    const int32_t n = 2048;
    const AxisGraph g(kRate);
    Rng rng{43};
    const int32_t frames = 1 << 20;
    const std::vector<float> noise = WhiteNoise(rng, 0.5, frames);
    OwnedSpectrum whole(n, 1, kRate);
    OwnedSpectrum pieces(n, 1, kRate);
    // With a decay set, a draw depends on the levels drawn before and on the audio time since. The
    // draws after 100 frames give both analysers such a past, so the comparison covers elapsed
    // time as well as the last block.
    kurvix_spectrum_set_decay(whole.handle, 30.0);
    kurvix_spectrum_set_decay(pieces.handle, 30.0);
    kurvix_spectrum_push(whole.handle, noise.data(), 100);
    kurvix_spectrum_push(pieces.handle, noise.data(), 100);
    Draw(whole.handle, g);
    Draw(pieces.handle, g);
    kurvix_spectrum_push(whole.handle, noise.data() + 100, frames - 100);
    // 777 is no divisor of the block size, so the cuts fall at shifting places in it. The last
    // piece is the 303 frames that remain, which the minimum keeps inside the array.
    for (int32_t at = 100; at < frames; at += 777) {
        kurvix_spectrum_push(pieces.handle, noise.data() + at, std::min(777, frames - at));
    }
    // Frames that are skipped over still count, since the total stands for the audio time that has
    // passed.
    EXPECT_EQ(whole.handle->frames, static_cast<uint64_t>(frames));
    EXPECT_EQ(Draw(whole.handle, g), Draw(pieces.handle, g));
}

// ---- Ballistics --------------------------------------------------------------

struct Ballistic {
    OwnedSpectrum s;
    // Must stay declared before point, which the constructor computes from it; members are
    // initialised in order of declaration.
    AxisGraph g;
    int32_t point;
    Ballistic() : s(1024, 1, kRate), g(kRate), point(g.Nearest(3000.0)) {}
    // Pushes `frames` of a 3 kHz sine at `db` (silence for the floor) and draws.
    float After(int32_t frames, double db) {
        // The floor is pushed as true zeros, because a sine computed at that level would be tiny
        // but not silent. Each call starts its sine again at phase zero.
        const std::vector<float> x = db <= KURVIX_SPECTRUM_FLOOR_DB
                                         ? std::vector<float>(frames, 0.0f)
                                         : Sine(3000.0, std::pow(10.0, db / 20.0), kRate, frames);
        kurvix_spectrum_push(s.handle, x.data(), frames);
        return Draw(s.handle, g)[point];
    }
};

TEST(SpectrumBallistics, WithoutSettingsEachBlockIsShownAsMeasured) {
    Ballistic b;
    // 2048 frames are two whole blocks of 1024, so nothing from the previous call is left in the
    // block that gets measured.
    EXPECT_NEAR(b.After(2048, -6.0), -6.0, 0.2);
    EXPECT_EQ(b.After(2048, KURVIX_SPECTRUM_FLOOR_DB), KURVIX_SPECTRUM_FLOOR_DB);
}

TEST(SpectrumBallistics, DecayFallsByItsRateInAudioTimeAndRisesAtOnce) {
    Ballistic b;
    kurvix_spectrum_set_decay(b.s.handle, 24.0); // dB a second: 1.024 dB in 2048 frames
    const float start = b.After(2048, -6.0);
    const double step = 24.0 * 2048 / kRate;
    EXPECT_NEAR(b.After(2048, KURVIX_SPECTRUM_FLOOR_DB), start - step, 1e-4);
    EXPECT_NEAR(b.After(2048, KURVIX_SPECTRUM_FLOOR_DB), start - 2 * step, 1e-4);
    // A draw without a new block shows the same levels.
    EXPECT_NEAR(b.After(0 + 1, KURVIX_SPECTRUM_FLOOR_DB), start - 2 * step, 1e-4);
    // The single frame before and these 2047 make up 2048, so the level has now fallen three
    // steps, 3.072 dB. The fall follows the frames pushed and not the number of draws.
    EXPECT_NEAR(b.After(2047, KURVIX_SPECTRUM_FLOOR_DB), start - 3 * step, 1e-4);
    EXPECT_NEAR(b.After(2048, -3.0), -3.0, 0.2);
}

TEST(SpectrumBallistics, HoldKeepsAPeakForItsTimeThenItDecaysAndClearForgetsIt) {
    Ballistic b;
    // Two calls of 2048 frames, about 85 ms. The next two readings therefore equal the peak
    // exactly, and the third has fallen by one step only: the decay starts when the hold ends, not
    // at the peak.
    const double hold = 4096.0 / kRate;
    kurvix_spectrum_set_decay(b.s.handle, 24.0);
    kurvix_spectrum_set_hold(b.s.handle, hold);
    const float start = b.After(2048, -6.0);
    EXPECT_EQ(b.After(2048, KURVIX_SPECTRUM_FLOOR_DB), start);
    EXPECT_EQ(b.After(2048, KURVIX_SPECTRUM_FLOOR_DB), start);
    EXPECT_NEAR(b.After(2048, KURVIX_SPECTRUM_FLOOR_DB), start - 24.0 * 2048 / kRate, 1e-4);
    kurvix_spectrum_set_hold(b.s.handle, kInf);
    // Above the roughly -7 dB now shown, so it rises at once and becomes the new held peak.
    // Without the hold, the 20480 silent frames that follow would lower it by 10.24 dB.
    const float higher = b.After(2048, -1.0);
    for (int32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(b.After(4096, KURVIX_SPECTRUM_FLOOR_DB), higher);
    }
    kurvix_spectrum_clear(b.s.handle);
    // Drawn with nothing pushed since the clear. As the hold was infinite, a peak that survived
    // would still show here, or in the silent blocks after it.
    EXPECT_EQ(Draw(b.s.handle, b.g)[b.point], KURVIX_SPECTRUM_FLOOR_DB);
    EXPECT_EQ(b.After(2048, KURVIX_SPECTRUM_FLOOR_DB), KURVIX_SPECTRUM_FLOOR_DB);
}

TEST(SpectrumBallistics, AverageIsTheMeanOfTheFirstBlocks) {
    // Two blocks of 3 kHz at -6 and at the floor average to -9.01 dB.
    Ballistic b;
    kurvix_spectrum_set_average(b.s.handle, 2);
    // After one block the mean is taken over that block alone; dividing by the full 2 would
    // already read about -9 dB.
    EXPECT_NEAR(b.After(1024, -6.0), -6.0, 0.2);
    // The mean is of powers, not decibels: half the power is 10 log10(0.5) = -3.01 dB, whereas
    // averaging the decibel values would land far lower.
    EXPECT_NEAR(b.After(1024, KURVIX_SPECTRUM_FLOOR_DB), -6.0 - 3.01, 0.2);
}

} // namespace
