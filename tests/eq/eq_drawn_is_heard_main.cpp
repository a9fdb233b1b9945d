// Every drawn setting is played: a sweep of band settings within the ranges
// the graph's setters take, at rates from 8000 to 384000 Hz and of every
// type. For each, kurvix_eq_set must take the graph (0); the sections whose
// poles it reflects inside the unit circle are counted. For a sample of the
// settings, every one whose set holds a reflected section among them, the
// equaliser's impulse response is measured at the graph's points (its
// discrete-time Fourier sum, the tail below 1e-9 of the start) and must equal
// the drawn total curve within 0.01 dB, anchor points excepted.
//
//   kurvix_eq_drawn_is_heard STRIDE SAMPLE
//       takes every STRIDE-th setting of the sweep (1: all of them) and
//       measures every SAMPLE-th of those, and every one with a reflected
//       section; prints the counts and exits non-zero on any failure.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine_state.h"
#include "eq_internal.h"
#include "kurvix_dsp.h"
#include "kurvix_eq.h"
#include "kurvix_graph.h"

namespace {

constexpr int32_t kBand = 4;                   // a middle band: shelves anchor at point 0
constexpr int32_t kPoints = 48;                // grid of the measured graphs
constexpr int64_t kLongestImpulse = 1 << 21;   // frames; a longer decay is not measured,
constexpr int64_t kLongestReflected = 1 << 25; // but for a reflected section
constexpr double kTolerance = 0.01;            // dB
constexpr double kLowestCompared = -80.0;      // dB: below, the float output's rounding shows

const int32_t kRates[] = {8000,  11025, 16000, 22050,  32000,  44100,  48000,
                          64000, 88200, 96000, 176400, 192000, 352800, 384000};
const double kBellQs[] = {1e-9, 1e-6, 1e-3, 0.01, 0.1, 0.3, 0.5, 0.7071, 1, 2, 4, 10, 30, 100, 1e3, 1e4, 1e6, 1e8, 1e9};
const double kShelfQs[] = {0.5, 0.7071, 1, 1.2, 1.4142, 3};

struct Setting {
    int32_t rate;
    int32_t type;
    double hz;
    double db;
    double q;
};

// Frequencies of a band type at a rate: whole hertz at the bottom, where the
// designs' rounding matters most, then log-spaced to the limit.
std::vector<double> Frequencies(int32_t rate, bool pass) {
    const double top = rate * KURVIX_GRAPH_MAX_FREQ_RATIO;
    std::vector<double> f;
    const int32_t low = pass ? 800 : 40; // passes: every half hertz to 400 Hz
    for (int32_t i = 0; i < low; ++i) {
        f.push_back(pass ? 1.0 + 0.5 * i : 1.0 + i);
    }
    const int32_t logged = pass ? 4200 : 160;
    const double from = f.back();
    for (int32_t i = 1; i <= logged; ++i) {
        f.push_back(i == logged ? top : from * std::pow(top / from, static_cast<double>(i) / logged));
    }
    return f;
}

std::vector<Setting> Sweep() {
    std::vector<Setting> all;
    for (int32_t rate : kRates) {
        for (int32_t type = 0; type <= 4; ++type) {
            const bool pass = type >= 3;
            for (double hz : Frequencies(rate, pass)) {
                if (pass) {
                    all.push_back({rate, type, hz, 0.0, 1.0});
                    continue;
                }
                for (int32_t g = 0; g <= 10; ++g) {
                    const double db = -50.0 + 10.0 * g;
                    if (type == 0) {
                        for (double q : kBellQs) {
                            all.push_back({rate, type, hz, db, q});
                        }
                    } else {
                        for (double q : kShelfQs) {
                            all.push_back({rate, type, hz, db, q});
                        }
                    }
                }
            }
        }
    }
    return all;
}

struct OwnGraph {
    std::vector<unsigned char> memory;
    KurvixGraph *g = nullptr;
    OwnGraph(int32_t rate, int32_t points) : memory(kurvix_graph_size(points)) {
        g = kurvix_graph_create(memory.data(), memory.size(), points, rate);
        const int32_t top = static_cast<int32_t>(0.45 * rate);
        kurvix_graph_init(g, -120.0f, 60.0f, 10, top, points, 1000.0f);
    }
};

struct OwnEq {
    std::vector<unsigned char> memory;
    KurvixEq *eq = nullptr;
    explicit OwnEq(int32_t rate) : memory(kurvix_eq_size(1)) {
        eq = kurvix_eq_create(memory.data(), memory.size(), 1, rate);
    }
};

int32_t Apply(KurvixGraph *g, const Setting &s) {
    return kurvix_graph_set_type(g, kBand, s.type) | kurvix_graph_set_freq(g, kBand, s.hz) |
           kurvix_graph_set_gain(g, kBand, s.db) | kurvix_graph_set_q(g, kBand, s.q) |
           kurvix_graph_set_state(g, kBand, 1);
}

// The graph's sections as the equaliser runs them, and how many of them it
// reflected.
int32_t Reflected(const KurvixGraph *g, EqSet *set) {
    EqSlotSection slots[kEqSlots];
    for (int32_t slot = 0; slot < kEqSlots; ++slot) {
        kurvix_graph_section(g, slot, slots[slot].coefficients, &slots[slot].shift);
    }
    if (EqBuildSet(slots, kEqSlots, set) != 0) {
        return -1;
    }
    int32_t reflected = 0;
    for (int32_t i = 0; i < set->count; ++i) {
        const EqSlotSection &in = slots[set->sections[i].slot];
        reflected += set->sections[i].a1 != in.coefficients[3] || set->sections[i].a2 != in.coefficients[4];
    }
    return reflected;
}

// Frames for the impulse response to fall below 1e-9 of its start: from the
// largest pole radius of the running set.
int64_t DecayFrames(const EqSet &set, int64_t longest) {
    double largest = 0.0;
    for (int32_t i = 0; i < set.count; ++i) {
        const double a1 = set.sections[i].a1;
        const double a2 = set.sections[i].a2;
        const double disc = a1 * a1 - 4.0 * a2;
        const double r = disc < 0.0 ? std::sqrt(a2)
                                    : std::fmax(std::fabs(-a1 + std::sqrt(disc)), std::fabs(-a1 - std::sqrt(disc))) / 2;
        largest = std::fmax(largest, r);
    }
    if (largest <= 0.0) {
        return 64;
    }
    const double frames = std::log(1e-9) / std::log(largest) + 64;
    return frames < static_cast<double>(longest) ? static_cast<int64_t>(frames) : -1;
}

// The point whose band value is evaluated at the band's own frequency.
int32_t AnchorPoint(const KurvixGraph *g) {
    const kurvix::Graph &e = *reinterpret_cast<const kurvix::Graph *>(g);
    const BIQUAD &s = e.bandSections[kBand];
    const double a = std::floor(
        (static_cast<double>(s.anchorX) * (kPoints - 1)) * static_cast<double>(e.settings.invCoordSpan) + 0.5);
    const int32_t k = static_cast<int32_t>(a);
    return k < 0 ? 0 : k > kPoints - 1 ? kPoints - 1 : k;
}

// The largest difference in dB between the heard and drawn curves; -1 when
// the decay is too long to measure.
double HeardAgainstDrawn(const Setting &s, const EqSet &set, bool reflected) {
    const int64_t frames = DecayFrames(set, reflected ? kLongestReflected : kLongestImpulse);
    if (frames < 0) {
        return -1.0;
    }
    OwnGraph graph(s.rate, kPoints);
    Apply(graph.g, s);
    OwnEq eq(s.rate);
    if (kurvix_eq_set(eq.eq, graph.g) != 0) {
        return 1e9;
    }
    kurvix_eq_reset(eq.eq); // the set runs from the first frame
    std::vector<float> h(static_cast<size_t>(frames), 0.0f);
    h[0] = 1.0f;
    kurvix_eq_process(eq.eq, h.data(), static_cast<int32_t>(frames));
    float drawn[kPoints];
    double hz[kPoints];
    kurvix_graph_total_curve(graph.g, drawn, kPoints);
    kurvix_graph_frequencies(graph.g, hz, kPoints);
    const int32_t anchor = AnchorPoint(graph.g);
    double worst = 0.0;
    for (int32_t k = 0; k < kPoints; ++k) {
        if (k == anchor || drawn[k] < kLowestCompared) {
            continue;
        }
        // the sum over n of h[n] e^(-jwn), at the grid's angle
        const double w = Translate_Frequency(hz[k], s.rate);
        const double c = 2.0 * std::cos(w);
        double s1 = 0.0;
        double s2 = 0.0;
        for (int64_t n = frames - 1; n >= 0; --n) { // Goertzel, from the end
            const double s0 = h[static_cast<size_t>(n)] + c * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        const double re = s1 - s2 * std::cos(w);
        const double im = s2 * std::sin(w);
        const double heard = 10.0 * std::log10(std::fmax(re * re + im * im, 1e-10));
        worst = std::fmax(worst, std::fabs(heard - drawn[k]));
    }
    return worst;
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kurvix_eq_drawn_is_heard STRIDE SAMPLE\n");
        return 2;
    }
    const int64_t stride = std::atoll(argv[1]);
    const int64_t sample = std::atoll(argv[2]);
    if (stride < 1 || sample < 1) {
        return 2;
    }
    const std::vector<Setting> sweep = Sweep();
    int64_t settings = 0, refused = 0, withReflected = 0, reflectedSections = 0;
    int64_t measured = 0, measuredReflected = 0, tooLong = 0, tooLongReflected = 0, wrong = 0;
    int64_t perType[5] = {0, 0, 0, 0, 0};
    double worst = 0.0;
    int32_t rate = 0;
    OwnGraph *graph = nullptr;
    OwnEq *eq = nullptr;
    for (size_t i = 0; i < sweep.size(); i += static_cast<size_t>(stride)) {
        const Setting &s = sweep[i];
        if (s.rate != rate) {
            delete graph;
            delete eq;
            rate = s.rate;
            graph = new OwnGraph(rate, 2);
            eq = new OwnEq(rate);
        }
        ++settings;
        ++perType[s.type];
        if (Apply(graph->g, s) != 0) {
            std::printf("the graph refused %d Hz type %d %.17g Hz %.17g dB Q %.17g\n", s.rate, s.type, s.hz, s.db, s.q);
            ++refused;
            continue;
        }
        EqSet set;
        const int32_t reflected = Reflected(graph->g, &set);
        if (kurvix_eq_set(eq->eq, graph->g) != 0 || reflected < 0) {
            if (refused < 20) {
                std::printf("kurvix_eq_set refused %d Hz type %d %.17g Hz %.17g dB Q %.17g\n", s.rate, s.type, s.hz,
                            s.db, s.q);
            }
            ++refused;
            continue;
        }
        reflectedSections += reflected;
        withReflected += reflected > 0;
        if (reflected == 0 && (settings - 1) % sample != 0) {
            continue;
        }
        const double d = HeardAgainstDrawn(s, set, reflected > 0);
        if (d < 0.0) {
            if (reflected > 0) {
                std::printf("too long to measure: %d Hz type %d %.17g Hz (reflected)\n", s.rate, s.type, s.hz);
            }
            ++tooLong;
            tooLongReflected += reflected > 0;
            continue;
        }
        ++measured;
        measuredReflected += reflected > 0;
        worst = std::fmax(worst, d);
        if (d > kTolerance) {
            if (wrong < 20) {
                std::printf("heard %.4f dB from drawn: %d Hz type %d %.17g Hz %.17g dB Q %.17g%s\n", d, s.rate, s.type,
                            s.hz, s.db, s.q, reflected > 0 ? " (reflected)" : "");
            }
            ++wrong;
        }
    }
    delete graph;
    delete eq;
    std::printf(
        "settings %lld (bell %lld, low shelf %lld, high shelf %lld, low-pass %lld, high-pass %lld) at %zu rates, "
        "8000..384000 Hz\n",
        static_cast<long long>(settings), static_cast<long long>(perType[0]), static_cast<long long>(perType[1]),
        static_cast<long long>(perType[2]), static_cast<long long>(perType[3]), static_cast<long long>(perType[4]),
        sizeof kRates / sizeof kRates[0]);
    std::printf("refused %lld; settings with a reflected section %lld, reflected sections %lld\n",
                static_cast<long long>(refused), static_cast<long long>(withReflected),
                static_cast<long long>(reflectedSections));
    std::printf("impulse responses measured %lld (%lld with a reflected section), worst %.5f dB, over %.2f dB %lld; "
                "decays too long to measure %lld (%lld with a reflected section)\n",
                static_cast<long long>(measured), static_cast<long long>(measuredReflected), worst, kTolerance,
                static_cast<long long>(wrong), static_cast<long long>(tooLong),
                static_cast<long long>(tooLongReflected));
    return refused == 0 && wrong == 0 && tooLongReflected == 0 ? 0 : 1;
}
