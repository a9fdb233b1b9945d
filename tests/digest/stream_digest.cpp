// A long random sequence of graph calls at every sample rate from 8000 to
// 384000 Hz, through the C interface, with every designed section's
// coefficients, every y and an equaliser's output folded into digests. Every
// target prints the same lines, or its arithmetic differs from the host's
// somewhere: the tests compare the output of each target (x86-64 with and
// without fused multiply-add in its C library, the ARM targets under qemu,
// the browser module under node) with the host's.
//
//   kurvix_stream_digest [CALLS_PER_RATE [values]]
//
// With "values", every call's y values and sections are printed as well, one
// line each, so that two builds' outputs can be compared value by value.
//
// Plain arithmetic only (integer generator, no maths library), so that the
// program's own inputs are the same everywhere.
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kurvix_eq.h"
#include "kurvix_graph.h"

namespace {

constexpr int32_t kRates[] = {8000, 11025, 16000, 22050, 32000, 44100, 48000, 88200, 96000, 176400, 192000, 384000};
constexpr int32_t kPoints = 12;
constexpr int32_t kChannels = 2;
constexpr int32_t kFrames = 128; // 3.5 M output samples in all: enough, and quick under qemu on soft-float ARM
constexpr int32_t kCallsPerSet = 32; // setter calls between two hand-overs to the equaliser

// 64-bit FNV-1a over the bytes of the values folded in.
struct Digest {
    uint64_t h = 0xcbf29ce484222325u;
    uint64_t count = 0;
    void Bytes(const void *p, size_t n) {
        const auto *b = static_cast<const unsigned char *>(p);
        for (size_t i = 0; i < n; ++i) {
            h = (h ^ b[i]) * 0x100000001b3u;
        }
    }
    template <typename T> void Add(T v) {
        Bytes(&v, sizeof v);
        ++count;
    }
};

struct Rng {
    uint64_t s;
    uint32_t Next() {
        s = s * 6364136223846793005u + 1442695040888963407u;
        return static_cast<uint32_t>(s >> 32);
    }
    double Unit() { return Next() * (1.0 / 4294967296.0); }
    double In(double lo, double hi) { return lo + (hi - lo) * Unit(); }
};

alignas(64) unsigned char gGraphMemory[1 << 16];
alignas(64) unsigned char gEqMemory[1 << 14];
float gBlock[kFrames * kChannels];

struct Totals {
    Digest coefficients, ys, samples;
    uint64_t designed = 0; // coefficients that differ from the slot's previous read
    uint64_t refused = 0;
};

double gLast[11][5];
bool gValues = false;

// A NaN's sign and payload are the hardware's choice: every NaN folds in as one.
double Canonical(double v) { return v != v ? __builtin_nan("") : v; }
float Canonical(float v) { return v != v ? __builtin_nanf("") : v; }

void FoldSection(const KurvixGraph *g, int32_t slot, Totals &t) {
    double c[5];
    int32_t shift = 0;
    if (kurvix_graph_section(g, slot, c, &shift) != 0) {
        return;
    }
    if (gValues) {
        std::printf("  slot %" PRId32 " %a %a %a %a %a %" PRId32 "\n", slot, c[0], c[1], c[2], c[3], c[4], shift);
    }
    for (int32_t i = 0; i < 5; ++i) {
        const double v = Canonical(c[i]);
        t.coefficients.Add(v);
        t.designed += std::memcmp(&v, &gLast[slot][i], sizeof v) != 0;
        gLast[slot][i] = v;
    }
    t.coefficients.Bytes(&shift, sizeof shift);
}

void RandomCall(KurvixGraph *g, int32_t rate, Rng &rng) {
    const auto band = static_cast<int32_t>(rng.Next() % 10);
    switch (rng.Next() % 8) {
    case 0:
    case 1:
        kurvix_graph_set_gain(g, band, rng.In(-24, 24));
        break;
    case 2:
    case 3:
        kurvix_graph_set_freq(g, band, rng.Next() % 4 ? rng.In(10, 0.5 * rate) : rng.In(1, 1.1 * rate));
        break;
    case 4:
    case 5:
        kurvix_graph_set_q(g, band, rng.Next() % 4 ? rng.In(0.1, 10) : rng.In(0.01, 100));
        break;
    case 6:
        kurvix_graph_set_type(g, band, static_cast<int64_t>(rng.Next() % 5));
        break;
    default:
        kurvix_graph_set_state(g, band, static_cast<int64_t>(rng.Next() % 4 != 0));
        break;
    }
}

void RunRate(int32_t rate, int32_t calls, Totals &all) {
    Rng rng{static_cast<uint64_t>(rate) * 0x9e3779b97f4a7c15u};
    KurvixGraph *g = kurvix_graph_create(gGraphMemory, sizeof gGraphMemory, kPoints, rate);
    KurvixEq *eq = kurvix_eq_create(gEqMemory, sizeof gEqMemory, kChannels, rate);
    if (g == nullptr || eq == nullptr || kurvix_graph_init(g, -18.0f, 18.0f, 20, 20000, kPoints, 1000.0f) != 0) {
        std::printf("rate %" PRId32 ": no graph or equaliser\n", rate);
        std::exit(1);
    }
    for (int32_t band = 0; band < 10; ++band) {
        kurvix_graph_set_state(g, band, 1);
    }
    Totals t;
    Rng noise{0x5eed0000u + static_cast<uint64_t>(rate)};
    for (int32_t call = 0; call < calls; ++call) {
        RandomCall(g, rate, rng);
        for (int32_t slot = 0; slot < 11; ++slot) {
            FoldSection(g, slot, t);
        }
        if (gValues) {
            std::printf("rate %" PRId32 " call %" PRId32 " ys", rate, call);
        }
        for (int32_t p = 0; p < kPoints; ++p) {
            t.ys.Add(static_cast<int16_t>(kurvix_graph_y(g, p)));
            if (gValues) {
                std::printf(" %" PRId32, kurvix_graph_y(g, p));
            }
        }
        if (gValues) {
            std::printf("\n");
        }
        if (call % kCallsPerSet == kCallsPerSet - 1) {
            t.refused += kurvix_eq_set(eq, g) != 0;
            for (float &s : gBlock) {
                s = static_cast<float>(static_cast<int32_t>(noise.Next() >> 16) - 32768) * (1.0f / 65536.0f);
            }
            kurvix_eq_process(eq, gBlock, kFrames);
            for (float s : gBlock) {
                t.samples.Add(Canonical(s));
            }
        }
    }
    std::printf("rate %6" PRId32 ": coefficients %8" PRIu64 " (%" PRIu64 " new) %016" PRIx64 "  ys %8" PRIu64
                " %016" PRIx64 "  samples %8" PRIu64 " %016" PRIx64 "  refused sets %" PRIu64 "\n",
                rate, t.coefficients.count, t.designed, t.coefficients.h, t.ys.count, t.ys.h, t.samples.count,
                t.samples.h, t.refused);
    all.coefficients.Add(t.coefficients.h);
    all.coefficients.count += t.coefficients.count - 1;
    all.ys.Add(t.ys.h);
    all.ys.count += t.ys.count - 1;
    all.samples.Add(t.samples.h);
    all.samples.count += t.samples.count - 1;
    all.designed += t.designed;
    all.refused += t.refused;
}

} // namespace

int main(int argc, char **argv) {
    const int32_t calls = argc > 1 ? static_cast<int32_t>(std::atoi(argv[1])) : 36000;
    gValues = argc > 2 && std::strcmp(argv[2], "values") == 0;
    Totals all;
    for (int32_t rate : kRates) {
        RunRate(rate, calls, all);
    }
    std::printf("all rates:   coefficients %8" PRIu64 " (%" PRIu64 " new) %016" PRIx64 "  ys %8" PRIu64 " %016" PRIx64
                "  samples %8" PRIu64 " %016" PRIx64 "  refused sets %" PRIu64 "\n",
                all.coefficients.count, all.designed, all.coefficients.h, all.ys.count, all.ys.h, all.samples.count,
                all.samples.h, all.refused);
    return 0;
}
