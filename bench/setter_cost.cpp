// Cost of one operation against the straightforward render in the same run,
// without Google Benchmark, so that it also runs on the ARM targets under
// qemu and under callgrind.
//
//   setter_cost time POINTS ITERATIONS   ns per call of every operation (the
//                                        fastest of five runs)
//   setter_cost run OP POINTS ITERATIONS one operation only, for callgrind
//                                        (collect MeasuredLoop); prints its name
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "setter_workload.h"

namespace {

using namespace kurvix_bench;

constexpr Operation kOperations[] = {kMiddleBell, kEdgeBand, kTypeChange, kInit, kStraightforward};

// The loop callgrind collects: nothing but the operation's steps.
__attribute__((noinline)) void MeasuredLoop(Operation op, int32_t points, int64_t iterations) {
    for (int64_t i = 0; i < iterations; ++i) {
        Step(op, points, i);
    }
}

// The fastest of a few timed runs: on a shared or emulated machine the
// other runs only add the time taken by others.
double NanosecondsPerCall(Operation op, int32_t points, int64_t iterations) {
    constexpr int kRuns = 5;
    InitWithBands(points);
    MeasuredLoop(op, points, 3); // warm up: under qemu the first run also translates the code
    double best = 0.0;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        MeasuredLoop(op, points, iterations);
        const auto end = std::chrono::steady_clock::now();
        const double ns = std::chrono::duration<double, std::nano>(end - start).count();
        best = run == 0 || ns < best ? ns : best;
    }
    return best / static_cast<double>(iterations);
}

int Usage() {
    std::fprintf(stderr, "usage: setter_cost time POINTS ITERATIONS | run OP POINTS ITERATIONS (OP 0..4)\n");
    return 2;
}

} // namespace

int main(int argc, char **argv) {
    if (argc == 4 && std::strcmp(argv[1], "time") == 0) {
        const auto points = static_cast<int32_t>(std::atoi(argv[2]));
        const int64_t iterations = std::atoll(argv[3]);
        const double reference = NanosecondsPerCall(kStraightforward, points, iterations);
        std::printf("%-16s %6s %14s %8s\n", "operation", "points", "ns per call", "ratio");
        for (Operation op : kOperations) {
            const double ns = op == kStraightforward ? reference : NanosecondsPerCall(op, points, iterations);
            std::printf("%-16s %6d %14.0f %8.2f\n", OperationName(op), points, ns, reference / ns);
        }
        return 0;
    }
    if (argc == 5 && std::strcmp(argv[1], "run") == 0) {
        const int op = std::atoi(argv[2]);
        if (op < kMiddleBell || op > kStraightforward) {
            return Usage();
        }
        const auto points = static_cast<int32_t>(std::atoi(argv[3]));
        InitWithBands(points);
        MeasuredLoop(static_cast<Operation>(op), points, std::atoll(argv[4]));
        std::printf("%s\n", OperationName(static_cast<Operation>(op)));
        return 0;
    }
    return Usage();
}
