// A freshly initialised engine for each test: the default graph of 20 Hz to
// 20 kHz and -18 to +18 dB, with a chosen number of points.
#ifndef KURVIX_ENGINE_FIXTURE_H
#define KURVIX_ENGINE_FIXTURE_H

#include <gtest/gtest.h>

#include <vector>

#include "engine.h"
#include "engine_state.h"

namespace kurvix_test {

constexpr float kMinDb = -18.0f;
constexpr float kMaxDb = 18.0f;
constexpr int kMinHz = 20;
constexpr int kMaxHz = 20000;

inline int InitDefault(int points, float span = 1000.0f) {
    return kurvix::InitEngine(kurvix::DefaultGraph(), kMinDb, kMaxDb, kMinHz, kMaxHz, points, span);
}

inline std::vector<short> AllYs() {
    std::vector<short> ys;
    for (int k = 0; k < kurvix::MAX_POINTS; ++k) {
        ys.push_back(kurvix::Points(kurvix::DefaultGraph())[k].y);
    }
    return ys;
}

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(InitDefault(100), 0); }

    static kurvix::BandParams &Band(int b) { return kurvix::DefaultGraph().bandTable.bands[b]; }
    static BIQUAD &Section(int b) { return kurvix::DefaultGraph().bandSections[b]; }
    static float BandDb(int b, int k) { return kurvix::BandCurve(kurvix::DefaultGraph(), b)[k]; }
};

} // namespace kurvix_test

#endif // KURVIX_ENGINE_FIXTURE_H
