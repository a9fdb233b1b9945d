// Graphs for the equaliser's tests: a graph in memory of the test's own and
// settings of its bands, as an app makes them through the C interface.
#ifndef KURVIX_EQ_GRAPH_SUPPORT_H
#define KURVIX_EQ_GRAPH_SUPPORT_H

#include <cmath>
#include <complex>
#include <cstdint>
#include <vector>

#include "kurvix_eq.h"
#include "kurvix_graph.h"

namespace kurvix_test {

struct GraphMemory {
    std::vector<unsigned char> bytes;
    KurvixGraph *Make(int32_t points, int32_t rate) {
        const size_t align = kurvix_graph_alignment();
        bytes.assign(kurvix_graph_size(points) + align, 0);
        uintptr_t at = reinterpret_cast<uintptr_t>(bytes.data());
        at = (at + align - 1) / align * align;
        KurvixGraph *g = kurvix_graph_create(reinterpret_cast<void *>(at), kurvix_graph_size(points), points, rate);
        if (g != nullptr) {
            kurvix_graph_init(g, -30.0f, 30.0f, 20, 20000, points, 1000.0f);
        }
        return g;
    }
};

enum BandType { kBell = 0, kLowShelf = 1, kHighShelf = 2, kLowPass = 3, kHighPass = 4 };

struct BandSetting {
    int32_t band;
    int32_t type;
    double hz;
    double db;
    double q;
};

// Type, frequency, gain and Q first, then on: the order of an app's dialog.
// 0 when the graph took every value.
inline int32_t Apply(KurvixGraph *g, const BandSetting &b) {
    return kurvix_graph_set_type(g, b.band, b.type) | kurvix_graph_set_freq(g, b.band, b.hz) |
           kurvix_graph_set_gain(g, b.band, b.db) | kurvix_graph_set_q(g, b.band, b.q) |
           kurvix_graph_set_state(g, b.band, 1);
}

// The largest pole radius among the graph's sections.
inline double LargestPoleRadius(const KurvixGraph *g) {
    double largest = 0.0;
    for (int32_t slot = 0; slot < KURVIX_GRAPH_SLOTS; ++slot) {
        double c[5];
        int32_t shift = 0;
        kurvix_graph_section(g, slot, c, &shift);
        const std::complex<double> d = std::sqrt(std::complex<double>(c[3] * c[3] - 4.0 * c[4], 0.0));
        const double r1 = std::abs((-c[3] + d) / 2.0);
        const double r2 = std::abs((-c[3] - d) / 2.0);
        largest = std::fmax(largest, std::fmax(r1, r2));
    }
    return largest;
}

// Frames for the slowest section to decay below -150 dB (with room for the
// cascade's gain and the pole's multiplicity).
inline int32_t DecayFrames(const KurvixGraph *g) {
    const double r = LargestPoleRadius(g);
    if (r <= 0.0) {
        return 64;
    }
    return static_cast<int32_t>(std::log(std::pow(10.0, -7.5) / 1e3) / std::log(r)) * 2 + 64;
}

} // namespace kurvix_test

#endif // KURVIX_EQ_GRAPH_SUPPORT_H
