// Whatever a caller passes, the engine stays inside its arrays and free of
// undefined behaviour (the suite also runs under ASan and UBSan): a long,
// fixed pseudo-random sequence of operations with hostile values.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <random>

#include "engine_fixture.h"

namespace {

// Gain, frequency and Q all draw from this table, so each setter can meet zeros of both signs, a
// subnormal, infinities and NaN.
const double kHostileDoubles[] = {0.0,
                                  -0.0,
                                  1.0,
                                  -1.0,
                                  1e-320,
                                  1e300,
                                  -1e300,
                                  44100.0,
                                  22050.0,
                                  1e9,
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
// As bands, 0 to 10 exist and the rest fall outside the table; the same values also serve as
// states, types, point indices, point counts and hertz limits.
const int kHostileInts[] = {0, 1, 3, 4, 5, 7, 9, 10, 11, -1, 1000, -1000, INT_MAX, INT_MIN};
const float kHostileSpans[] = {1.0f, 1000.0f, 16383.5f, 1e-30f, 0.5f, 3.0f};

// Return values are ignored, since a refusal is as good as a success here; faults show through the
// sanitizers and the guard element. The graph carries over between steps, so an accepted odd
// initialisation shapes the calls after it.
TEST(EngineHostileInput, RandomOperationsStayDefined) {
    std::mt19937 rng(20261231);
    // The array must come in by reference: by value it would decay to a pointer, which std::size
    // does not take.
    auto pick = [&rng](const auto &values) {
        return values[std::uniform_int_distribution<size_t>(0, std::size(values) - 1)(rng)];
    };
    ASSERT_EQ(kurvix_test::InitDefault(100), 0);
    int16_t ys[kurvix::MAX_POINTS + 1];
    for (int step = 0; step < 3000; ++step) {
        const int band = pick(kHostileInts);
        switch (rng() % 9) {
        case 0:
            kurvix::SetBandGain(kurvix::DefaultGraph(), band, pick(kHostileDoubles));
            break;
        case 1:
            kurvix::SetBandFrequency(kurvix::DefaultGraph(), band, pick(kHostileDoubles));
            break;
        case 2:
            kurvix::SetBandQ(kurvix::DefaultGraph(), band, pick(kHostileDoubles));
            break;
        case 3:
            kurvix::SetBandState(kurvix::DefaultGraph(), band, pick(kHostileInts));
            break;
        case 4:
            kurvix::SetBandType(kurvix::DefaultGraph(), band, pick(kHostileInts));
            break;
        case 5:
            kurvix::GetBandState(kurvix::DefaultGraph(), band);
            break;
        case 6:
            kurvix::GetPointY(kurvix::DefaultGraph(), pick(kHostileInts));
            break;
        case 7: {
            ys[kurvix::MAX_POINTS] = 0x1234; // guard past the largest grid
            kurvix::CopyPointYs(kurvix::DefaultGraph(), ys, kurvix::MAX_POINTS);
            ASSERT_EQ(ys[kurvix::MAX_POINTS], 0x1234);
            break;
        }
        default: {
            // About half the draws are counts from 1 to 1000, so that some initialisations pass
            // the range test.
            const int points = rng() % 2 ? pick(kHostileInts) : 1 + static_cast<int>(rng() % 1000);
            const float span = pick(kHostileSpans);
            // Converting a finite double beyond float's range is itself undefined, so the value is
            // scaled first: 1e300 becomes 1e10, while infinity and NaN pass through.
            const float minDb = static_cast<float>(pick(kHostileDoubles) / 1e290);
            kurvix::InitEngine(kurvix::DefaultGraph(), minDb, 18.0f, pick(kHostileInts), pick(kHostileInts), points,
                               span);
            break;
        }
        }
    }
    // the engine still draws a sane graph afterwards
    ASSERT_EQ(kurvix_test::InitDefault(100), 0);
    // Initialisation switches the bands off again, so each point sits at the truncated coordinate
    // of 0 dB.
    for (int k = 0; k < 100; ++k) {
        ASSERT_EQ(kurvix::GetPointY(kurvix::DefaultGraph(), k), 499);
    }
}

} // namespace
