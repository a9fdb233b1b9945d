// The analyser's two threads at once: an audio thread pushes a counting
// signal in blocks of every length while a UI thread draws. Every block the
// UI thread transforms must be whole: the fftSize frames before its stamp, in
// order, none from another copy. Run under ThreadSanitizer by
// scripts/test-tsan.sh as well, where it must draw no race report.
//
//   kurvix_spectrum_threads [blocks to take at each size]
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "spectrum_support.h"

namespace {

using namespace kurvix_test;

constexpr int32_t kChannels = 2;
constexpr int64_t kWrap = int64_t{1} << 24; // counts stay exact in a float

// Sample n of the signal: n itself, wrapped.
float Count(int64_t n) { return static_cast<float>(n % kWrap); }

// False when the block the UI thread last took is not the fftSize frames
// before its stamp.
bool Whole(const KurvixSpectrum *s) {
    const float *block = s->blocks[s->front];
    const int64_t stamp = static_cast<int64_t>(s->stamps[s->front]);
    for (int32_t i = 0; i < s->fftSize; ++i) {
        const int64_t n = stamp - s->fftSize + i;
        if (block[i] != (n < 0 ? 0.0f : Count(n))) {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char **argv) {
    const long wanted = argc > 1 ? std::atol(argv[1]) : 2000;
    int failed = 0;
    for (const int32_t n : {256, 4096}) {
        OwnedSpectrum s(n, kChannels, 48000);
        const AxisGraph g(48000);
        kurvix_spectrum_set_decay(s.handle, 60.0);
        kurvix_spectrum_set_hold(s.handle, 0.5);
        std::atomic<bool> done{false};
        std::thread audio([&] {
            Rng rng{static_cast<uint64_t>(n)};
            // Mostly pushes of up to two hops, now and then one longer than
            // a block, whose first frames are not read.
            const int32_t longest = n + 2048;
            std::vector<float> buffer(2 * static_cast<size_t>(longest));
            int64_t at = 0;
            while (!done) {
                const int32_t frames = rng.Percent(2) ? longest : 1 + rng.Below(2 * s.handle->hop);
                for (int32_t f = 0; f < frames; ++f) {
                    buffer[2 * f] = Count(at + f);
                    buffer[2 * f + 1] = Count(at + f);
                }
                kurvix_spectrum_push(s.handle, buffer.data(), frames);
                at += frames;
            }
        });
        long draws = 0;
        long torn = 0;
        long blocks = 0;
        uint64_t lastStamp = 0;
        std::vector<float> db(g.Points());
        while (blocks < wanted) {
            if (kurvix_spectrum_draw(s.handle, g.graph.handle, db.data(), g.Points()) != g.Points()) {
                failed = 1;
            }
            ++draws;
            if (s.handle->lastStamp != lastStamp) {
                lastStamp = s.handle->lastStamp;
                ++blocks;
                torn += Whole(s.handle) ? 0 : 1;
            }
            for (const float v : db) {
                failed |= std::isfinite(v) ? 0 : 1;
            }
        }
        done = true;
        audio.join();
        std::printf("%d points: %ld draws took %ld blocks, %ld of them not whole\n", n, draws, blocks, torn);
        failed |= torn != 0 || blocks == 0;
    }
    return failed;
}
