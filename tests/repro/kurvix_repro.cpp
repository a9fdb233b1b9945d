// Drives the library through its exported functions with a fixed sequence of
// initialisations, band changes and design calls, and prints every result:
// each y of the graph after each step, and each design's coefficients in
// hexadecimal floating point. Built for the host and for 32-bit ARM, the two
// outputs must be equal line for line; any difference is a difference of
// arithmetic between the targets.
#include "kurvix_dsp.h"

#include <jni.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "kurvix_graph.h"
#include "kurvix_spectrum.h"

// The native methods as the Java class binds them. Only GraphGetEQYArray
// uses the environment, so the others are called here with none.
#include "native_methods.h"

namespace {

constexpr int kBands = 11;

// A double in hexadecimal floating point, exact to the bit. Every NaN prints
// as "nan": the sign and payload an invalid operation gives its NaN are the
// hardware's choice (negative on x86-64, positive on ARM), not a value.
struct Hex {
    char text[32];
    explicit Hex(double v) {
        if (v != v) {
            std::snprintf(text, sizeof text, "nan");
        } else {
            std::snprintf(text, sizeof text, "%a", v);
        }
    }
};

int gStep = 0;
int gPoints = 0; // points of the graph as last accepted

// Every y of the current graph, one per line, so a diff names the point.
void PrintGraph() {
    for (int i = 0; i < gPoints; ++i) {
        std::printf("s%d y%d %d\n", gStep, i, Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphGetEQY(nullptr, nullptr, i));
    }
    ++gStep;
}

void PrintStates() {
    std::printf("s%d states", gStep);
    for (int b = 0; b < kBands; ++b) {
        std::printf(" %d", Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphGetEQState(nullptr, nullptr, b));
    }
    std::printf("\n");
}

struct Grid {
    float minDb, maxDb;
    int minHz, maxHz;
    int points; // 0: GraphInit, which always draws 100 points
    float span;
};

void Init(const Grid &g) {
    jint result;
    if (g.points == 0) {
        result = Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphInit(nullptr, nullptr, g.minDb, g.maxDb, g.minHz, g.maxHz);
        std::printf("s%d GraphInit(%s, %s, %d, %d) = %d\n", gStep, Hex(g.minDb).text, Hex(g.maxDb).text, g.minHz,
                    g.maxHz, result);
    } else {
        result = Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphInitEx(nullptr, nullptr, g.minDb, g.maxDb, g.minHz,
                                                                    g.maxHz, g.points, g.span);
        std::printf("s%d GraphInitEx(%s, %s, %d, %d, %d, %s) = %d\n", gStep, Hex(g.minDb).text, Hex(g.maxDb).text,
                    g.minHz, g.maxHz, g.points, Hex(g.span).text, result);
    }
    if (result == 0) {
        gPoints = g.points == 0 ? 100 : g.points;
    }
    PrintStates();
    PrintGraph();
}

// A fixed pseudo-random sequence, in integers so both targets see the same.
uint32_t gSeed = 12345u;
uint32_t Next() {
    gSeed = gSeed * 1664525u + 1013904223u;
    return gSeed >> 8;
}

enum Op { kGain, kFreq, kQ, kState, kType };

void Apply(Op op, int band, double value, jlong word) {
    switch (op) {
    case kGain:
        std::printf("s%d gain %d %s\n", gStep, band, Hex(value).text);
        Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphSetEQGain(nullptr, nullptr, band, value);
        break;
    case kFreq:
        std::printf("s%d freq %d %s\n", gStep, band, Hex(value).text);
        Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphSetEQFreq(nullptr, nullptr, band, value);
        break;
    case kQ:
        std::printf("s%d q %d %s\n", gStep, band, Hex(value).text);
        Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphSetEQQ(nullptr, nullptr, band, value);
        break;
    case kState:
        std::printf("s%d state %d %" PRId64 "\n", gStep, band, static_cast<int64_t>(word));
        Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphSetEQState(nullptr, nullptr, band, word);
        break;
    case kType:
        std::printf("s%d type %d %" PRId64 "\n", gStep, band, static_cast<int64_t>(word));
        Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphSetEQType(nullptr, nullptr, band, word);
        break;
    }
    PrintGraph();
}

// Every band on, as every type, at the ends of its ranges.
void SweepEveryBand() {
    for (int b = 0; b < kBands; ++b) {
        Apply(kState, b, 0.0, 1);
        Apply(kType, b, 0.0, b % 5);
        Apply(kGain, b, b % 2 == 0 ? 12.0 : -9.5, 0);
    }
    PrintStates();
    Apply(kFreq, 0, 5.0, 0);
    Apply(kFreq, 1, 22050.0, 0);
    Apply(kFreq, 2, 30000.0, 0);
    Apply(kFreq, 3, 19999.9, 0);
    Apply(kQ, 4, 0.01, 0);
    Apply(kQ, 5, 40.0, 0);
    Apply(kGain, 6, 1e-12, 0);
    Apply(kGain, 7, -0.0, 0);
    Apply(kGain, 8, 60.0, 0);
    Apply(kGain, 9, -60.0, 0);
    Apply(kState, 10, 0.0, 4294967296LL); // low word 0: off
    Apply(kState, 10, 0.0, 4294967297LL); // low word 1: on
    Apply(kType, 10, 0.0, 4294967298LL);  // low word 2: high shelf
}

// Random changes of random bands, values on exact decimal grids.
void RandomChanges(int count) {
    for (int i = 0; i < count; ++i) {
        const int band = static_cast<int>(Next() % kBands);
        switch (Next() % 5) {
        case 0:
            Apply(kGain, band, (static_cast<double>(Next() % 6001) - 3000.0) / 100.0, 0);
            break;
        case 1:
            Apply(kFreq, band, static_cast<double>(Next() % 2400000) / 100.0, 0);
            break;
        case 2:
            Apply(kQ, band, static_cast<double>(1 + Next() % 2000) / 100.0, 0);
            break;
        case 3:
            Apply(kState, band, 0.0, static_cast<jlong>(Next() % 3));
            break;
        default:
            Apply(kType, band, 0.0, static_cast<jlong>(Next() % 5));
            break;
        }
    }
}

void PrintSection(const char *name, const BIQUAD &s) {
    std::printf("%s %s %s %s %s %s omega %s\n", name, Hex(s.b0).text, Hex(s.b1).text, Hex(s.b2).text, Hex(s.a1).text,
                Hex(s.a2).text, Hex(s.omega).text);
}

BIQUAD Blank() {
    BIQUAD s{};
    s.b0 = 1.0;
    return s;
}

// The exported design routines over a grid of frequencies, gains and Qs.
void Designs() {
    static const double freqs[] = {0.0, 1.0, 20.0, 256.0, 1000.0, 4321.5, 11025.0, 19999.0, 22050.0, 30000.0};
    static const double gains[] = {-30.0, -6.0, -0.25, 0.0, 1e-9, 3.0, 15.5, 48.0};
    static const double qs[] = {0.1, 0.7071067811865476, 1.0, 4.5, 30.0};
    constexpr long kRate = 44100;
    for (double f : freqs) {
        std::printf("translate %s %s\n", Hex(f).text, Hex(Translate_Frequency(f, kRate)).text);
        BIQUAD s = Blank();
        Ord1_AP(f, &s, kRate);
        PrintSection("Ord1_AP", s);
        s = Blank();
        O2Butterworth(0, f, &s, kRate);
        PrintSection("O2Butterworth lp", s);
        s = Blank();
        O2Butterworth(1, f, &s, kRate);
        PrintSection("O2Butterworth hp", s);
        for (double q : qs) {
            s = Blank();
            Ord2_AP(f, q, &s, kRate);
            PrintSection("Ord2_AP", s);
            s = Blank();
            ComputeMitraBandPS(true, f, q, &s, kRate);
            PrintSection("ComputeMitraBandPS bp", s);
            s = Blank();
            ComputeMitraBandPS(false, f, q, &s, kRate);
            PrintSection("ComputeMitraBandPS bs", s);
        }
        for (double g : gains) {
            std::printf("dbToGain %s %s GainTodb %s\n", Hex(g).text, Hex(dbToGain(g)).text,
                        Hex(GainTodb(dbToGain(g))).text);
            for (long fixed = 0; fixed < 2; ++fixed) {
                for (long high = 0; high < 2; ++high) {
                    s = Blank();
                    Shelv(fixed, high, f, g, &s, kRate);
                    PrintSection("Shelv", s);
                }
            }
            for (long low = 0; low < 2; ++low) {
                s = Blank();
                ShelvCf(low, f, g, &s, kRate);
                PrintSection("ShelvCf", s);
            }
            for (double q : qs) {
                s = Blank();
                SGBell(f, g, q, &s, kRate);
                PrintSection("SGBell", s);
                s = Blank();
                ComputeMitraBiquad(1, f, q, g, &s, kRate);
                PrintSection("ComputeMitraBiquad", s);
                s = Blank();
                ResShelv(1, f, g, q, &s, kRate);
                PrintSection("ResShelv", s);
                // The section's response along a few angles.
                QuorinComplex z1, z2;
                for (int k = 1; k < 8; ++k) {
                    const double w = 0.39269908169872414 * k;
                    BIQUAD probe = s;
                    z1.re = static_cast<double>(k) / 8.0;
                    z1.im = -w / 4.0;
                    z2.re = z1.re * z1.re - z1.im * z1.im;
                    z2.im = 2.0 * z1.re * z1.im;
                    std::printf("BiquadSqMag %s BiquadPhase %s\n", Hex(BiquadSqMag(&z1, &z2, &probe)).text,
                                Hex(BiquadPhase(&z1, &z2, &probe)).text);
                }
            }
        }
    }
}

// The spectrum analyser at three sizes on a signal made without libm (a
// triangle wave and integer noise), drawn with its ballistics on a graph,
// every level printed.
void Spectra() {
    std::vector<unsigned char> graphMemory(kurvix_graph_size(500) + kurvix_graph_alignment());
    const uintptr_t at = reinterpret_cast<uintptr_t>(graphMemory.data());
    const size_t skip = (kurvix_graph_alignment() - at % kurvix_graph_alignment()) % kurvix_graph_alignment();
    KurvixGraph *g = kurvix_graph_create(graphMemory.data() + skip, kurvix_graph_size(500), 500, 48000);
    kurvix_graph_init(g, -60.0f, 6.0f, 20, 20000, 500, 1000.0f);
    uint32_t seed = 12345;
    for (const int32_t n : {256, 4096, 16384}) {
        std::vector<unsigned char> memory(kurvix_spectrum_size(n));
        KurvixSpectrum *s = kurvix_spectrum_create(memory.data(), memory.size(), n, 2, 48000);
        kurvix_spectrum_set_average(s, 3);
        kurvix_spectrum_set_decay(s, 35.5);
        kurvix_spectrum_set_hold(s, 0.02);
        std::vector<float> block(2 * 1500);
        float levels[500];
        for (int32_t b = 0; b < 24; ++b) {
            for (int32_t f = 0; f < 1500; ++f) {
                seed = seed * 1664525u + 1013904223u;
                const int32_t phase = (b * 1500 + f) % 109;
                const float triangle = static_cast<float>(phase < 55 ? phase : 109 - phase) / 27.0f - 1.0f;
                block[2 * f] = 0.25f * triangle;
                block[2 * f + 1] = static_cast<float>(static_cast<int32_t>(seed >> 8) - 8388608) / 83886080.0f;
            }
            kurvix_spectrum_push(s, block.data(), 1500);
            if (b % 6 == 5) {
                const int32_t count = kurvix_spectrum_draw(s, g, levels, 500);
                for (int32_t i = 0; i < count; ++i) {
                    std::printf("spectrum %d block %d point %d %s\n", n, b, i, Hex(levels[i]).text);
                }
            }
        }
    }
}

} // namespace

int main() {
    static const Grid grids[] = {
        {-18.0f, 18.0f, 20, 20000, 0, 0.0f},        {-24.0f, 24.0f, 20, 20000, 1000, 1000.0f},
        {-18.0f, 18.0f, 20, 20000, 1001, 1000.0f},  {-12.5f, 6.25f, 30, 16000, 1000, 16383.5f},
        {-18.0f, 18.0f, 20, 20000, 1000, 16384.0f}, {-30.0f, 30.0f, 10, 22050, 1, 500.0f},
        {-18.0f, 18.0f, 20, 20000, 640, 480.0f},    {-6.0f, 6.0f, 100, 10000, 333, 16383.5f},
        {-48.0f, 12.0f, 5, 24000, 999, 0.5f},       {18.0f, -18.0f, 20, 20000, 500, 1000.0f},
        {-18.0f, 18.0f, 20000, 20, 250, 1000.0f},   {-1.0f, 1.0f, 1, 44100, 1000, 16000.0f},
    };
    for (const Grid &g : grids) {
        Init(g);
        SweepEveryBand();
        RandomChanges(12);
    }
    Designs();
    Spectra();
    return 0;
}
