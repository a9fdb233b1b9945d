// The work a finger dragging a band asks for, shared by the benchmarks and
// the instruction-count program: a curve with all ten user bands on, and one
// step of each operation measured, engine and straightforward render alike.
#ifndef KURVIX_SETTER_WORKLOAD_H
#define KURVIX_SETTER_WORKLOAD_H

#include <cstdint>

#include "band_design.h"
#include "engine.h"
#include "engine_state.h"
#include "render_as_written.h"

namespace kurvix_bench {

enum Operation : int32_t {
    kMiddleBell,      // a gain change on band 4, a bell
    kEdgeBand,        // a gain change on band 9, which also redesigns slot 10
    kTypeChange,      // band 4 between bell and low shelf
    kInit,            // InitEngine
    kStraightforward, // band 4's gain change rendered as written: all eleven slots, a running total
};

constexpr int32_t kMiddleBand = 4;
constexpr int32_t kEdgeBand9 = 9;

inline const char *OperationName(Operation op) {
    switch (op) {
    case kMiddleBell:
        return "middle bell";
    case kEdgeBand:
        return "edge band";
    case kTypeChange:
        return "type change";
    case kInit:
        return "InitEngine";
    default:
        return "straightforward";
    }
}

// The yardstick's own curves (static: they are large).
inline PlainCurves gPlain;

inline int32_t InitCurve(int32_t points) {
    return kurvix::InitEngine(kurvix::DefaultGraph(), -18.0f, 18.0f, 20, 20000, points, 1000.0f);
}

// All ten user bands on, alternately -3 and +4 dB.
inline void InitWithBands(int32_t points) {
    InitCurve(points);
    for (int32_t band = 0; band < 10; ++band) {
        kurvix::SetBandState(kurvix::DefaultGraph(), band, 1);
        kurvix::SetBandGain(kurvix::DefaultGraph(), band, band % 2 ? 4.0 : -3.0);
    }
}

// Step i of a drag: gains sweep -12 to +12 dB.
inline double DragGain(int64_t i) { return -12.0 + static_cast<double>(i % 97) * 0.25; }

inline void Step(Operation op, int32_t points, int64_t i) {
    switch (op) {
    case kMiddleBell:
        kurvix::SetBandGain(kurvix::DefaultGraph(), kMiddleBand, DragGain(i));
        break;
    case kEdgeBand:
        kurvix::SetBandGain(kurvix::DefaultGraph(), kEdgeBand9, DragGain(i));
        break;
    case kTypeChange:
        kurvix::SetBandType(kurvix::DefaultGraph(), kMiddleBand, i % 2 ? kurvix::kLowShelf : kurvix::kBell);
        break;
    case kInit:
        InitCurve(points);
        break;
    case kStraightforward:
        kurvix::DefaultGraph().bandTable.bands[kMiddleBand].gain = DragGain(i);
        kurvix::DesignBand(kurvix::DefaultGraph(), kMiddleBand);
        RenderAsWritten(gPlain);
        break;
    }
}

} // namespace kurvix_bench

#endif // KURVIX_SETTER_WORKLOAD_H
