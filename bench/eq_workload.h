// The equaliser's benchmark workload, shared by the Google Benchmark program
// and the plain cost program that also runs under qemu: realistic bells,
// noise, an equaliser in memory of its own, and the plain transposed direct
// form II loop in double that it is measured against.
#ifndef KURVIX_EQ_WORKLOAD_H
#define KURVIX_EQ_WORKLOAD_H

#include <cmath>
#include <cstdint>
#include <vector>

#include "../tests/eq_support.h" // the bells the tests use
#include "eq_internal.h"
#include "kurvix_eq.h"

namespace eq_workload {

constexpr int32_t kFrames = 256;
constexpr double kRate = 48000.0;
// `count` bells (of the first `count` slots), the rest of the eleven off.
// `low` spreads them from 100 Hz (everyday settings), otherwise from 500 Hz
// (quick decays, so that the silence benchmark reaches the subnormal range
// within its second).
struct Slots {
    EqSlotSection s[kEqSlots];
};
inline Slots Bells(int32_t count, bool low, double sign = 1.0) {
    Slots slots;
    for (int32_t i = 0; i < kEqSlots; ++i) {
        slots.s[i] = EqSlotSection{{1, 0, 0, 0, 0}, 0};
    }
    for (int32_t i = 0; i < count; ++i) {
        const double f = (low ? 100.0 : 500.0) * std::pow(low ? 1.6 : 1.35, i);
        slots.s[i] = kurvix_test::Bell(f, sign * ((i % 2) ? -6.0 : 6.0), 1.0, kRate);
    }
    return slots;
}

inline std::vector<float> Noise(size_t n, float amplitude) {
    std::vector<float> v(n);
    uint64_t s = 12345;
    for (float &x : v) {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        x = amplitude * (static_cast<float>(s >> 40) / 8388608.0f - 1.0f);
    }
    return v;
}

struct EqBox {
    std::vector<unsigned char> bytes;
    KurvixEq *eq;
    EqBox(int32_t channels, const Slots &slots) {
        bytes.assign(kurvix_eq_size(channels) + kurvix_eq_alignment(), 0);
        uintptr_t at = reinterpret_cast<uintptr_t>(bytes.data());
        at = (at + kurvix_eq_alignment() - 1) / kurvix_eq_alignment() * kurvix_eq_alignment();
        eq = kurvix_eq_create(reinterpret_cast<void *>(at), kurvix_eq_size(channels), channels, 48000);
        EqSetSections(eq, slots.s, kEqSlots);
        kurvix_eq_reset(eq);
    }
};

// The plain loop: per channel, per sample, per section, in double.
struct Plain {
    struct Section {
        double b0, b1, b2, a1, a2, z1 = 0, z2 = 0;
    };
    std::vector<std::vector<Section>> channels;
    Plain(int32_t count, const Slots &slots) : channels(static_cast<size_t>(count)) {
        for (auto &ch : channels) {
            for (const EqSlotSection &s : slots.s) {
                if (s.coefficients[0] != 1.0 || s.coefficients[1] != 0.0 || s.coefficients[2] != 0.0 ||
                    s.coefficients[3] != 0.0 || s.coefficients[4] != 0.0) {
                    ch.push_back(Section{s.coefficients[0], s.coefficients[1], s.coefficients[2], s.coefficients[3],
                                         s.coefficients[4]});
                }
            }
        }
    }
    void Process(float *samples, int32_t frames) {
        const size_t n = channels.size();
        for (size_t c = 0; c < n; ++c) {
            for (int32_t f = 0; f < frames; ++f) {
                double x = samples[static_cast<size_t>(f) * n + c];
                for (Section &s : channels[c]) {
                    const double y = s.b0 * x + s.z1;
                    s.z1 = s.b1 * x - s.a1 * y + s.z2;
                    s.z2 = s.b2 * x - s.a2 * y;
                    x = y;
                }
                samples[static_cast<size_t>(f) * n + c] = static_cast<float>(x);
            }
        }
    }
};

} // namespace eq_workload

#endif // KURVIX_EQ_WORKLOAD_H
