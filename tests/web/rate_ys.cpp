// The native library's curve at an audio rate: the page's calls (one a
// line on standard input, a method name and its arguments, as the studio's
// callsText gives them) on a graph created at RATE through the C interface,
// then its y values, one a line.
//
//   kurvix_rate_ys RATE
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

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
    int32_t result = 0;
    if (std::strcmp(method, "GraphInitEx") == 0 && n == 7) {
        result = kurvix_graph_init(g, static_cast<float>(a[0]), static_cast<float>(a[1]), static_cast<int32_t>(a[2]),
                                   static_cast<int32_t>(a[3]), static_cast<int32_t>(a[4]), static_cast<float>(a[5]));
    } else if (std::strcmp(method, "GraphSetEQGain") == 0 && n == 3) {
        result = kurvix_graph_set_gain(g, band, a[1]);
    } else if (std::strcmp(method, "GraphSetEQFreq") == 0 && n == 3) {
        result = kurvix_graph_set_freq(g, band, a[1]);
    } else if (std::strcmp(method, "GraphSetEQQ") == 0 && n == 3) {
        result = kurvix_graph_set_q(g, band, a[1]);
    } else if (std::strcmp(method, "GraphSetEQState") == 0 && n == 3) {
        result = kurvix_graph_set_state(g, band, static_cast<int64_t>(a[1]));
    } else if (std::strcmp(method, "GraphSetEQType") == 0 && n == 3) {
        result = kurvix_graph_set_type(g, band, static_cast<int64_t>(a[1]));
    } else {
        std::fprintf(stderr, "not a call: %s", line);
        return false;
    }
    // the studio sends only what its controls allow: a refusal is a fault
    if (result != 0) {
        std::fprintf(stderr, "refused: %s", line);
        return false;
    }
    return true;
}

int Usage() {
    std::fprintf(stderr, "usage: kurvix_rate_ys RATE\n");
    return 2;
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        return Usage();
    }
    const int32_t rate = std::atoi(argv[1]);
    const int32_t capacity = 1000;
    Aligned memory(kurvix_graph_size(capacity), kurvix_graph_alignment());
    KurvixGraph *g = kurvix_graph_create(memory.start, kurvix_graph_size(capacity), capacity, rate);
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
    for (int32_t k = 0; k < kurvix_graph_points(g); ++k) {
        std::printf("%d\n", kurvix_graph_y(g, k));
    }
    return 0;
}
