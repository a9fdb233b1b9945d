// The native library's answer to what the studio does at an audio rate:
// the page's calls (one a line on standard input, a method name and its
// arguments, as the studio's callsText gives them) on a graph created at
// that rate through the C interface, then either its y values or the
// equaliser run on a file of samples.
//
//   kurvix_native_graph_audio ys RATE
//       prints the graph's y values, one a line
//   kurvix_native_graph_audio eq RATE CHANNELS BLOCK IN OUT
//       an equaliser of CHANNELS at RATE takes the graph's sections, then
//       filters IN (interleaved 32-bit floats, the machine's byte order) in
//       blocks of BLOCK frames and writes the result to OUT
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "kurvix_eq.h"
#include "kurvix_graph.h"

namespace {

// Memory for the library's objects, aligned as it asks.
struct Aligned {
    std::vector<unsigned char> bytes;
    void *start = nullptr;
    Aligned(size_t size, size_t alignment) : bytes(size + alignment) {
        const uintptr_t p = reinterpret_cast<uintptr_t>(bytes.data());
        start = bytes.data() + ((alignment - p % alignment) % alignment);
    }
};

bool RunCall(KurvixGraph *g, const char *line) {
    char method[32];
    double a[6] = {};
    const int n = std::sscanf(line, "%31s %lf %lf %lf %lf %lf %lf", method, &a[0], &a[1], &a[2], &a[3], &a[4], &a[5]);
    if (n < 1) {
        return true; // an empty line
    }
    const int32_t band = static_cast<int32_t>(a[0]);
    if (std::strcmp(method, "GraphInitEx") == 0 && n == 7) {
        kurvix_graph_init(g, static_cast<float>(a[0]), static_cast<float>(a[1]), static_cast<int32_t>(a[2]),
                          static_cast<int32_t>(a[3]), static_cast<int32_t>(a[4]), static_cast<float>(a[5]));
    } else if (std::strcmp(method, "GraphSetEQGain") == 0 && n == 3) {
        kurvix_graph_set_gain(g, band, a[1]);
    } else if (std::strcmp(method, "GraphSetEQFreq") == 0 && n == 3) {
        kurvix_graph_set_freq(g, band, a[1]);
    } else if (std::strcmp(method, "GraphSetEQQ") == 0 && n == 3) {
        kurvix_graph_set_q(g, band, a[1]);
    } else if (std::strcmp(method, "GraphSetEQState") == 0 && n == 3) {
        kurvix_graph_set_state(g, band, static_cast<int64_t>(a[1]));
    } else if (std::strcmp(method, "GraphSetEQType") == 0 && n == 3) {
        kurvix_graph_set_type(g, band, static_cast<int64_t>(a[1]));
    } else {
        std::fprintf(stderr, "not a call: %s", line);
        return false;
    }
    return true;
}

int Usage() {
    std::fprintf(stderr, "usage: kurvix_native_graph_audio ys RATE | eq RATE CHANNELS BLOCK IN OUT\n");
    return 2;
}

std::vector<float> ReadSamples(const char *path) {
    std::vector<float> samples;
    FILE *f = std::fopen(path, "rb");
    if (f == nullptr) {
        return samples;
    }
    float block[4096];
    size_t got;
    while ((got = std::fread(block, sizeof(float), 4096, f)) > 0) {
        samples.insert(samples.end(), block, block + got);
    }
    std::fclose(f);
    return samples;
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 3) {
        return Usage();
    }
    const bool ys = std::strcmp(argv[1], "ys") == 0;
    const bool eq = std::strcmp(argv[1], "eq") == 0 && argc == 7;
    if (!ys && !eq) {
        return Usage();
    }
    const int32_t rate = std::atoi(argv[2]);
    const int32_t capacity = 1000;
    Aligned graphMemory(kurvix_graph_size(capacity), kurvix_graph_alignment());
    KurvixGraph *g = kurvix_graph_create(graphMemory.start, kurvix_graph_size(capacity), capacity, rate);
    if (g == nullptr) {
        std::fprintf(stderr, "no graph at %d Hz\n", rate);
        return 1;
    }
    char line[256];
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
        if (!RunCall(g, line)) {
            return 1;
        }
    }
    if (ys) {
        for (int32_t k = 0; k < kurvix_graph_points(g); ++k) {
            std::printf("%d\n", kurvix_graph_y(g, k));
        }
        return 0;
    }

    const int32_t channels = std::atoi(argv[3]);
    const int32_t block = std::atoi(argv[4]);
    Aligned eqMemory(kurvix_eq_size(channels), kurvix_eq_alignment());
    KurvixEq *e = kurvix_eq_create(eqMemory.start, kurvix_eq_size(channels), channels, rate);
    if (e == nullptr || block <= 0 || kurvix_eq_set(e, g) != 0) {
        std::fprintf(stderr, "no equaliser of %d channels at %d Hz for these calls\n", channels, rate);
        return 1;
    }
    std::vector<float> samples = ReadSamples(argv[5]);
    const int32_t frames = static_cast<int32_t>(samples.size() / static_cast<size_t>(channels));
    for (int32_t start = 0; start < frames; start += block) {
        const int32_t n = frames - start < block ? frames - start : block;
        kurvix_eq_process(e, samples.data() + static_cast<size_t>(start) * static_cast<size_t>(channels), n);
    }
    FILE *out = std::fopen(argv[6], "wb");
    if (out == nullptr || std::fwrite(samples.data(), sizeof(float), samples.size(), out) != samples.size()) {
        std::fprintf(stderr, "cannot write %s\n", argv[6]);
        return 1;
    }
    std::fclose(out);
    return 0;
}
