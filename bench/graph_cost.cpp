// What graphs as values cost, without Google Benchmark, for callgrind (which
// counts instructions: deterministic on a shared machine) and qemu:
//
//   graph_cost setter GRAPH OP POINTS ITERATIONS   one setter on one graph;
//       GRAPH 0 the default graph through the engine, 1 the default graph
//       through the C interface, 2 a created graph of 1000 points at
//       44100 Hz, 3 a created graph of POINTS points at 44100 Hz, 4 a
//       created graph of 1000 points at 48000 Hz; OP 0 a gain drag on band 4
//       (a middle bell), 1 on band 9 (an edge band)
//   graph_cost create POINTS ITERATIONS            kurvix_graph_create of a
//       graph of POINTS points and kurvix_graph_init of all of them, in the
//       same memory each time
//   graph_cost format POINTS ITERATIONS            kurvix_graph_create alone
//
// Collect *MeasuredLoop* and divide by ITERATIONS. Every graph has all ten
// user bands on, alternately -3 and +4 dB, on -18..18 dB and 20..20000 Hz.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine.h"
#include "engine_state.h"
#include "kurvix_graph.h"

namespace {

alignas(64) unsigned char gMemory[kurvix::GraphBytes(kurvix::MAX_POINTS)];

enum Which : int32_t { kDefaultEngine, kDefaultC, kCreated1000, kCreatedFit, kCreated48k };

double DragGain(int64_t i) { return -12.0 + static_cast<double>(i % 97) * 0.25; }

KurvixGraph *Prepare(Which which, int32_t points) {
    KurvixGraph *g = nullptr;
    switch (which) {
    case kDefaultEngine:
    case kDefaultC:
        g = kurvix_graph_default();
        break;
    case kCreated1000:
        g = kurvix_graph_create(gMemory, sizeof gMemory, kurvix::MAX_POINTS, 44100);
        break;
    case kCreatedFit:
        g = kurvix_graph_create(gMemory, sizeof gMemory, points, 44100);
        break;
    case kCreated48k:
        g = kurvix_graph_create(gMemory, sizeof gMemory, kurvix::MAX_POINTS, 48000);
        break;
    }
    if (g == nullptr || kurvix_graph_init(g, -18.0f, 18.0f, 20, 20000, points, 1000.0f) != 0) {
        return nullptr;
    }
    for (int32_t band = 0; band < 10; ++band) {
        if (kurvix_graph_set_state(g, band, 1) != 0 || kurvix_graph_set_gain(g, band, band % 2 ? 4.0 : -3.0) != 0) {
            return nullptr;
        }
    }
    return g;
}

__attribute__((noinline)) void MeasuredLoopEngine(kurvix::Graph &g, int32_t band, int64_t iterations) {
    for (int64_t i = 0; i < iterations; ++i) {
        kurvix::SetBandGain(g, band, DragGain(i));
    }
}

// The setters refused (none, for the drag's gains).
__attribute__((noinline)) int32_t MeasuredLoopC(KurvixGraph *g, int32_t band, int64_t iterations) {
    int32_t refused = 0;
    for (int64_t i = 0; i < iterations; ++i) {
        refused += kurvix_graph_set_gain(g, band, DragGain(i)) != 0;
    }
    return refused;
}

__attribute__((noinline)) int32_t MeasuredLoopCreate(int32_t points, int64_t iterations, bool init) {
    int32_t sum = 0;
    for (int64_t i = 0; i < iterations; ++i) {
        KurvixGraph *g = kurvix_graph_create(gMemory, sizeof gMemory, points, 44100);
        sum += init ? kurvix_graph_init(g, -18.0f, 18.0f, 20, 20000, points, 1000.0f) : (g == nullptr);
    }
    return sum;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: graph_cost setter GRAPH(0..4) OP(0..1) POINTS ITERATIONS | create|format POINTS ITERATIONS\n");
    return 2;
}

} // namespace

int main(int argc, char **argv) {
    if (argc == 6 && std::strcmp(argv[1], "setter") == 0) {
        const int which = std::atoi(argv[2]);
        const int op = std::atoi(argv[3]);
        const auto points = static_cast<int32_t>(std::atoi(argv[4]));
        const int64_t iterations = std::atoll(argv[5]);
        if (which < kDefaultEngine || which > kCreated48k || op < 0 || op > 1) {
            return Usage();
        }
        KurvixGraph *g = Prepare(static_cast<Which>(which), points);
        if (g == nullptr) {
            return Usage();
        }
        const int32_t band = op == 0 ? 4 : 9;
        int32_t refused = 0;
        if (which == kDefaultEngine) {
            MeasuredLoopEngine(kurvix::DefaultGraph(), band, iterations);
        } else {
            refused = MeasuredLoopC(g, band, iterations);
        }
        std::printf("%d\n", kurvix_graph_y(g, points / 2));
        return refused == 0 ? 0 : 1;
    }
    const bool create = argc == 4 && std::strcmp(argv[1], "create") == 0;
    if (create || (argc == 4 && std::strcmp(argv[1], "format") == 0)) {
        const auto points = static_cast<int32_t>(std::atoi(argv[2]));
        const int32_t refused = MeasuredLoopCreate(points, std::atoll(argv[3]), create);
        std::printf("%d\n", refused);
        return refused == 0 ? 0 : 1;
    }
    return Usage();
}
