// Writes cases for the comparison with SciPy (eq_scipy_check.py): for each
// rate and setting, the graph's eleven sections as kurvix_graph_section reads
// them, an input (noise in one channel, a sweep in the other) and the
// equaliser's output, as raw little-endian floats; and the noise-floor case,
// a -60 dBFS 1 kHz sine through a 20 Hz high-pass at 96 kHz.
//
//   kurvix_eq_scipy_dump DIR
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "../eq_graph_support.h"
#include "../eq_support.h"

using namespace kurvix_test;

namespace {

struct Case {
    const char *name;
    std::vector<BandSetting> bands;
};

bool Write(const std::string &path, const std::vector<float> &v) {
    FILE *f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        return false;
    }
    const bool ok = std::fwrite(v.data(), sizeof(float), v.size(), f) == v.size();
    return std::fclose(f) == 0 && ok;
}

// `reset`: kurvix_eq_reset after the set; without it the equaliser runs as
// created and set, which must apply the first set from the first sample.
bool Dump(const std::string &dir, const std::string &name, const std::vector<BandSetting> &bands, int32_t rate,
          int32_t channels, const std::vector<float> &input, bool reset = true) {
    GraphMemory gm;
    KurvixGraph *g = gm.Make(100, rate);
    for (const BandSetting &b : bands) {
        Apply(g, b);
    }
    // The input is turned down where the setting's gain would take the
    // output past full scale, where float rounding is no longer 2e-7.
    std::vector<float> scaled = input;
    std::vector<float> output;
    for (int pass = 0; pass < 2; ++pass) {
        EqMemory em;
        KurvixEq *eq = em.Make(channels, rate);
        if (kurvix_eq_set(eq, g) != 0) {
            return false;
        }
        if (reset) {
            kurvix_eq_reset(eq);
        }
        output = RunBlocks(eq, scaled, channels, 256);
        float peak = 0.0f;
        for (float v : output) {
            peak = std::fmax(peak, std::fabs(v));
        }
        if (peak <= 0.9f) {
            break;
        }
        for (float &v : scaled) {
            v = v * (0.9f / peak);
        }
    }
    const std::string base = dir + "/" + name + "-" + std::to_string(rate);
    FILE *f = std::fopen((base + ".txt").c_str(), "w");
    if (f == nullptr) {
        return false;
    }
    std::fprintf(f, "%d %d %zu\n", rate, channels, input.size() / static_cast<size_t>(channels));
    for (int32_t slot = 0; slot < KURVIX_GRAPH_SLOTS; ++slot) {
        double c[5];
        int32_t shift = 0;
        kurvix_graph_section(g, slot, c, &shift);
        std::fprintf(f, "%.17g %.17g %.17g %.17g %.17g %d\n", c[0], c[1], c[2], c[3], c[4], shift);
    }
    return std::fclose(f) == 0 && Write(base + ".in.f32", scaled) && Write(base + ".out.f32", output);
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    const Case cases[] = {
        {"every-band",
         {{0, kHighPass, 30, 0, 1},
          {1, kLowShelf, 90, 5, 1},
          {2, kBell, 200, -4, 1.5},
          {3, kBell, 500, 3, 0.8},
          {4, kBell, 1000, -6, 3},
          {5, kBell, 2200, 4, 2},
          {6, kBell, 4000, -3, 5},
          {7, kBell, 7000, 6, 1},
          {8, kHighShelf, 10000, -6, 0.8},
          {9, kLowPass, 19000, 0, 1}}},
        {"extremes", {{2, kBell, 250, 24, 0.3}, {6, kBell, 3000, -24, 8}, {3, kBell, 400, 24, 20}}},
        {"shelves", {{1, kLowShelf, 30, 24, 1.4142}, {8, kHighShelf, 12000, 24, 0.7071}}},
    };
    const int32_t rates[] = {44100, 48000, 96000};
    for (int32_t rate : rates) {
        const int32_t frames = rate / 2;
        std::vector<float> input = Noise(frames, 2, 0.25, static_cast<uint64_t>(rate));
        double phase = 0.0;
        for (int32_t n = 0; n < frames; ++n) { // a log sweep, 20 Hz to 20 kHz, -12 dBFS
            const double f = 20.0 * std::pow(1000.0, static_cast<double>(n) / frames);
            phase += 2.0 * 3.14159265358979323846 * f / rate;
            input[static_cast<size_t>(n) * 2 + 1] = static_cast<float>(0.25 * std::sin(phase));
        }
        // An impulse in both channels through a freshly created equaliser
        // with no reset: the first set is heard from sample 0.
        std::vector<float> impulse(static_cast<size_t>(rate / 10) * 2, 0.0f);
        impulse[0] = 0.5f;
        impulse[1] = 0.5f;
        std::vector<float> monoImpulse(static_cast<size_t>(rate / 10), 0.0f);
        monoImpulse[0] = 0.5f;
        for (const Case &c : cases) {
            const std::string fresh = std::string("fresh-impulse-") + c.name;
            if (!Dump(dir, c.name, c.bands, rate, 2, input) || !Dump(dir, fresh, c.bands, rate, 2, impulse, false) ||
                !Dump(dir, fresh + "-mono", c.bands, rate, 1, monoImpulse, false)) {
                std::fprintf(stderr, "cannot write %s at %d Hz into %s\n", c.name, rate, dir.c_str());
                return 1;
            }
        }
    }
    // The noise floor: two seconds of a -60 dBFS 1 kHz sine, a 20 Hz high-pass.
    std::vector<float> sine(2 * 96000);
    for (size_t n = 0; n < sine.size(); ++n) {
        sine[n] = static_cast<float>(0.001 * std::sin(2.0 * 3.14159265358979323846 * 1000.0 * n / 96000.0));
    }
    if (!Dump(dir, "noise-floor", {{0, kHighPass, 20, 0, 1}}, 96000, 1, sine)) {
        std::fprintf(stderr, "cannot write the noise-floor case into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
