// The calls the threads of the concurrency program make through the native
// methods: the grids the initialiser switches between, the grids it has
// rejected, and each writer's cycle of setters.
//
// The writers cut bands by kDeepCut or set them back to 0 dB. A band that
// deep lies below both floors at every point of the graph, so every band
// curve the engine can hold is exactly 0 dB, or -100 dB with -50 dB at its
// anchor point: whole numbers, whose running total stays exact in single
// precision in whatever order the bands change. The curves any order of
// these calls can leave are therefore a small set known in advance.
#ifndef KURVIX_GRAPH_WORKLOAD_H
#define KURVIX_GRAPH_WORKLOAD_H

#include <jni.h>

#include <cstdint>
#include <vector>

namespace kurvix_concurrency {

constexpr double kDeepCut = -600.0; // dB, far below the -100 dB floor everywhere

struct Grid {
    float minDb;
    float maxDb;
    jint minHz;
    jint maxHz;
    jint points;
    float span;
    bool viaInitEx; // GraphInit when false: 100 points over 1000.0
};

// The grids' dB ranges put the half-span y, which an initialisation writes
// before it renders, at a total no band combination reaches (-480 dB).
constexpr Grid kGrids[] = {
    {-1030.0f, 70.0f, 20, 20000, 100, 1000.0f, false},
    {-1080.0f, 120.0f, 30, 18000, 250, 2000.0f, true},
};
constexpr int kGridCount = sizeof kGrids / sizeof kGrids[0];

// GraphInitEx calls the grid test rejects, leaving the graph as it was.
struct RejectedGrid {
    jint points;
    float span;
};
constexpr RejectedGrid kRejectedGrids[] = {{1001, 1000.0f}, {100, 20000.0f}};

enum class Setter { kType, kFrequency, kQ, kGain, kState };

struct Step {
    Setter setter;
    jint band;
    double value; // a type or state is passed as this Java long
};

constexpr int kWriterCount = 4;

// The setters writer 0..kWriterCount-1 repeats: on a band of its own, and on
// bands 0 and 9, which several writers change.
const std::vector<Step> &WriterCycle(int writer);

void Apply(const Step &step);
jint InitGrid(const Grid &grid);
jint InitRejected(const Grid &grid, const RejectedGrid &rejected);

} // namespace kurvix_concurrency

#endif // KURVIX_GRAPH_WORKLOAD_H
