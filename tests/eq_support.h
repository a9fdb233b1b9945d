// Helpers for the equaliser's tests: an equaliser in a buffer of the test's
// own, sets of slot sections, signals, and the straightforward cascade that
// the processor must match to the bit.
#ifndef KURVIX_EQ_SUPPORT_H
#define KURVIX_EQ_SUPPORT_H

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "eq_internal.h"
#include "kurvix_eq.h"
#include "test_rng.h"

namespace kurvix_test {

// Under an emulator (cross targets under qemu) the longest sweeps take every
// n-th case; on the host every case.
#ifdef KURVIX_TESTS_EMULATED
constexpr int32_t kEmulatedStride = 8;
#else
constexpr int32_t kEmulatedStride = 1;
#endif

// Memory for one equaliser, aligned as it asks.
struct EqMemory {
    std::vector<unsigned char> bytes;
    KurvixEq *eq = nullptr; // what Make made (moving the memory keeps it valid)
    void *Aligned() {
        const size_t align = kurvix_eq_alignment();
        bytes.assign(kurvix_eq_size(1) + align, 0);
        uintptr_t at = reinterpret_cast<uintptr_t>(bytes.data());
        at = (at + align - 1) / align * align;
        return reinterpret_cast<void *>(at);
    }
    KurvixEq *Make(int32_t channels, int32_t rate) {
        eq = kurvix_eq_create(Aligned(), kurvix_eq_size(channels), channels, rate);
        return eq;
    }
};

inline EqSlotSection Identity() { return EqSlotSection{{1, 0, 0, 0, 0}, 0}; }

// Eleven slots, every one the identity.
struct EqSlots {
    EqSlotSection s[kEqSlots];
    EqSlots() {
        for (auto &slot : s) {
            slot = Identity();
        }
    }
};

// A peaking section (the usual bilinear bell) at f Hz, for tests that need
// realistic coefficients without a graph.
inline EqSlotSection Bell(double f, double db, double q, double rate) {
    const double w = 2.0 * 3.14159265358979323846 * f / rate;
    const double a = std::pow(10.0, db / 40.0);
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha / a;
    return EqSlotSection{{(1.0 + alpha * a) / a0, -2.0 * std::cos(w) / a0, (1.0 - alpha * a) / a0,
                          -2.0 * std::cos(w) / a0, (1.0 - alpha / a) / a0},
                         0};
}

// A second-order Butterworth high-pass at f Hz.
inline EqSlotSection HighPass(double f, double rate) {
    const double w = 2.0 * 3.14159265358979323846 * f / rate;
    const double alpha = std::sin(w) / std::sqrt(2.0);
    const double c = std::cos(w);
    const double a0 = 1.0 + alpha;
    return EqSlotSection{
        {(1.0 + c) / 2.0 / a0, -(1.0 + c) / a0, (1.0 + c) / 2.0 / a0, -2.0 * c / a0, (1.0 - alpha) / a0}, 0};
}

// Interleaved white noise in [-amplitude, amplitude).
inline std::vector<float> Noise(int32_t frames, int32_t channels, double amplitude, uint64_t seed) {
    Rng rng{seed};
    std::vector<float> out(static_cast<size_t>(frames) * static_cast<size_t>(channels));
    for (float &v : out) {
        v = static_cast<float>(rng.In(-amplitude, amplitude));
    }
    return out;
}

// The straightforward cascade: one channel at a time, one sample at a time,
// every section of every slot that is not the identity, direct form I in the
// processor's order of operations. No chunks, no vectors, no flush.
struct ReferenceCascade {
    struct Section {
        double b0, b1, b2, a1, a2;
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    };
    std::vector<std::vector<Section>> channels;
    ReferenceCascade(const EqSlots &slots, int32_t count) {
        channels.resize(static_cast<size_t>(count));
        for (auto &ch : channels) {
            for (const EqSlotSection &in : slots.s) {
                Section s;
                s.b0 = std::ldexp(in.coefficients[0], in.shift);
                s.b1 = std::ldexp(in.coefficients[1], in.shift);
                s.b2 = std::ldexp(in.coefficients[2], in.shift);
                s.a1 = in.coefficients[3];
                s.a2 = in.coefficients[4];
                if (!(s.b0 == 1 && s.b1 == 0 && s.b2 == 0 && s.a1 == 0 && s.a2 == 0)) {
                    ch.push_back(s);
                }
            }
        }
    }
    void Process(float *samples, int32_t frames) {
        const size_t n = channels.size();
        for (int32_t f = 0; f < frames; ++f) {
            for (size_t c = 0; c < n; ++c) {
                double x = samples[static_cast<size_t>(f) * n + c];
                for (Section &s : channels[c]) {
                    const double y = (((s.b0 * x + s.b1 * s.x1) + s.b2 * s.x2) - s.a2 * s.y2) - s.a1 * s.y1;
                    s.x2 = s.x1;
                    s.x1 = x;
                    s.y2 = s.y1;
                    s.y1 = y;
                    x = y;
                }
                samples[static_cast<size_t>(f) * n + c] = static_cast<float>(x);
            }
        }
    }
};

// Equal to the bit, NaN equal to NaN of the same bits.
inline bool SameBits(const std::vector<float> &a, const std::vector<float> &b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

// Processes `samples` in blocks of `block` frames and returns them.
inline std::vector<float> RunBlocks(KurvixEq *eq, std::vector<float> samples, int32_t channels, int32_t block) {
    const int32_t frames = static_cast<int32_t>(samples.size()) / channels;
    for (int32_t at = 0; at < frames; at += block) {
        const int32_t n = frames - at < block ? frames - at : block;
        kurvix_eq_process(eq, samples.data() + static_cast<size_t>(at) * static_cast<size_t>(channels), n);
    }
    return samples;
}

// The straightforward cascade's output for `samples`, from clear memory.
inline std::vector<float> Reference(const EqSlots &slots, std::vector<float> samples, int32_t channels) {
    ReferenceCascade ref(slots, channels);
    ref.Process(samples.data(), static_cast<int32_t>(samples.size()) / channels);
    return samples;
}

// Hands the slots to the equaliser and lets the next block start on them
// with no fade, from clear memory.
inline void SetAndReset(KurvixEq *eq, const EqSlots &slots) {
    EqSetSections(eq, slots.s, kEqSlots);
    kurvix_eq_reset(eq);
}

} // namespace kurvix_test

#endif // KURVIX_EQ_SUPPORT_H
