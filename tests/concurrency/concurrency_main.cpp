// Drives the native methods from seven threads at once: four writers on
// bands of their own and on shared bands, an initialiser switching grids
// and making rejected calls, and two readers. Every curve, point and state a
// reader gets must be one that the calls, run one at a time in some order,
// can leave (reachable_curves.h): a read that sees part of a change, or a
// total two renders corrupted together, is not among them.
//
//   kurvix_concurrency [rounds]    each writer's cycles, 300 unless given
//
// Exits 1 on any read outside the reachable set. The progress flags are
// relaxed atomics, which order nothing: a race detector sees only the order
// the native methods themselves impose.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "graph_workload.h"
#include "jni_standin.h"
#include "native_methods.h"
#include "reachable_curves.h"

namespace kurvix_concurrency {

namespace {

constexpr int kDefaultRounds = 300;
constexpr int kReportedFailures = 5;

std::atomic<int> gWritersLeft{kWriterCount};
std::atomic<bool> gInitialiserDone{false};
std::atomic<long> gFailures{0};

// Only a failing read takes it, so in a passing run it orders nothing.
std::mutex gReportLock;

void Fail(const std::string &what) {
    if (gFailures.fetch_add(1, std::memory_order_relaxed) < kReportedFailures) {
        const std::lock_guard<std::mutex> hold(gReportLock);
        std::fprintf(stderr, "FAIL: %s\n", what.c_str());
    }
}

std::string Describe(const Curve &ys) {
    std::string text;
    size_t points = 0;
    while (points < ys.size() && ys[points] != kSentinel) {
        ++points;
    }
    text = std::to_string(points) + " points:";
    for (size_t i = 0; i < points; ++i) {
        text += " " + std::to_string(ys[i]);
    }
    return text;
}

bool Running() {
    return gWritersLeft.load(std::memory_order_relaxed) > 0 || !gInitialiserDone.load(std::memory_order_relaxed);
}

void Writer(int writer, int rounds) {
    const std::vector<Step> &cycle = WriterCycle(writer);
    for (int r = 0; r < rounds; ++r) {
        for (const Step &step : cycle) {
            Apply(step);
            std::this_thread::sleep_for(std::chrono::microseconds(1)); // lets the readers in between
        }
    }
    gWritersLeft.fetch_sub(1, std::memory_order_relaxed);
}

// Switches between the grids, with a rejected call after each, until the
// writers are done; it pauses between switches so that the writers' bands
// spend most of the run on.
void Initialiser() {
    while (gWritersLeft.load(std::memory_order_relaxed) > 0) {
        for (int g = 0; g < kGridCount; ++g) {
            if (InitGrid(kGrids[g]) != 0) {
                Fail("an accepted grid was rejected");
            }
            if (InitRejected(kGrids[g], kRejectedGrids[g]) != -1) {
                Fail("a rejected grid was accepted");
            }
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }
    gInitialiserDone.store(true, std::memory_order_relaxed);
}

void CheckCurve(const Reachable &reachable, const Curve &ys) {
    if (reachable.curves.count(ys) == 0) {
        Fail("GraphGetEQYArray gave a curve no order of the calls leaves: " + Describe(ys));
    }
}

// Whole curves only, as fast as it can.
void ArrayReader(const Reachable &reachable, long &reads) {
    Curve ys;
    while (Running()) {
        ReadCurve(ys);
        CheckCurve(reachable, ys);
        ++reads;
    }
}

// Curves, single points and band states in turn.
void MixedReader(const Reachable &reachable, long &reads) {
    JNIEnv *env = kurvix_jni_standin::Env();
    Curve ys;
    for (jint i = 0; Running(); i = (i + 7) % kCheckedPoints) {
        ReadCurve(ys);
        CheckCurve(reachable, ys);
        const jint y = Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphGetEQY(env, nullptr, i);
        if (reachable.pointValues[i].count(static_cast<jshort>(y)) == 0 || y != static_cast<jshort>(y)) {
            Fail("GraphGetEQY(" + std::to_string(i) + ") gave " + std::to_string(y) + ", which no curve has there");
        }
        for (jint band = 0; band < kurvix::BAND_SLOTS; ++band) {
            const jint state = Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphGetEQState(env, nullptr, band);
            if (reachable.states[band].count(state) == 0) {
                Fail("GraphGetEQState(" + std::to_string(band) + ") gave " + std::to_string(state));
            }
        }
        ++reads;
    }
}

int Run(int rounds) {
    Reachable reachable;
    const std::string why = FindReachable(reachable);
    if (!why.empty()) {
        std::fprintf(stderr, "FAIL: the reachable set cannot be exact: %s\n", why.c_str());
        return 1;
    }
    std::printf("%zu reachable curves over %d grids\n", reachable.curves.size(), kGridCount);
    InitGrid(kGrids[0]);

    long arrayReads = 0;
    long mixedReads = 0;
    std::vector<std::thread> threads;
    for (int w = 0; w < kWriterCount; ++w) {
        threads.emplace_back(Writer, w, rounds);
    }
    threads.emplace_back(Initialiser);
    threads.emplace_back(ArrayReader, std::cref(reachable), std::ref(arrayReads));
    threads.emplace_back(MixedReader, std::cref(reachable), std::ref(mixedReads));
    for (std::thread &t : threads) {
        t.join();
    }

    const long failures = gFailures.load();
    std::printf("%d writers x %d rounds; %ld whole-curve reads, %ld mixed reads; %ld outside the reachable set\n",
                kWriterCount, rounds, arrayReads, mixedReads, failures);
    return failures == 0 ? 0 : 1;
}

} // namespace

} // namespace kurvix_concurrency

int main(int argc, char **argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : kurvix_concurrency::kDefaultRounds;
    return kurvix_concurrency::Run(rounds);
}
