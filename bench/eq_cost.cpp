// The equaliser's cost without Google Benchmark, for every target: filters
// BLOCKS blocks of 256 frames of noise through SECTIONS bells, with the
// equaliser or with the plain double loop. scripts/bench.sh --count runs it
// under qemu and counts the emulated instructions of 2 blocks against 0.
//
//   eq_cost eq|plain CHANNELS SECTIONS BLOCKS
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "eq_workload.h"

using namespace eq_workload;

int main(int argc, char **argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s eq|plain CHANNELS SECTIONS BLOCKS\n", argv[0]);
        return 2;
    }
    const bool plain = std::strcmp(argv[1], "plain") == 0;
    const int32_t channels = std::atoi(argv[2]);
    const int32_t sections = std::atoi(argv[3]);
    const int32_t blocks = std::atoi(argv[4]);
    const std::vector<float> input = Noise(static_cast<size_t>(kFrames * channels), 0.5f);
    std::vector<float> work(input.size());
    EqBox box(channels, Bells(sections, true));
    Plain loop(channels, Bells(sections, true));
    float sum = 0.0f;
    for (int32_t k = 0; k < blocks; ++k) {
        std::memcpy(work.data(), input.data(), input.size() * sizeof(float));
        if (plain) {
            loop.Process(work.data(), kFrames);
        } else {
            kurvix_eq_process(box.eq, work.data(), kFrames);
        }
        sum += work[0];
    }
    std::printf("%s %d %d %d %g\n", plain ? "plain" : "eq", channels, sections, blocks, static_cast<double>(sum));
    return 0;
}
