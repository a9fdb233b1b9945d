// The analyser's record in the caller's memory and its operations below the
// C interface, on plain records: the tests reach them through kurvix_core.
#ifndef KURVIX_SPECTRUM_INTERNAL_H
#define KURVIX_SPECTRUM_INTERNAL_H

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "kurvix_spectrum.h"

constexpr int32_t kSpectrumMaxHop = 1024;      // frames between blocks, at most
constexpr double kSpectrumFloorPower = 1e-16;  // KURVIX_SPECTRUM_FLOOR_DB as a power
constexpr size_t kSpectrumAlignment = KURVIX_SPECTRUM_ALIGNMENT; // one cache line

// ---- Twiddles, window and decibels -----------------------------------------

// cos and sin of 2 pi k / n for a power of two n from 8 to 2^30 and k >= 0:
// reduced to the first eighth of the circle exactly, then kurvix::SinCos,
// so the values are the same on every target whatever its libm.
void SpectrumUnitCircle(int32_t k, int32_t n, double *c, double *s);

// 10 log10(p) for p >= kSpectrumFloorPower, KURVIX_SPECTRUM_FLOOR_DB below
// (and for NaN): the exponent from the bits, the mantissa's logarithm from
// a series, within two ulps.
double SpectrumDecibels(double p);

// ---- The FFT ---------------------------------------------------------------

// A real FFT of `size` points as a complex FFT of size / 2 (radix 4, one
// radix-2 stage first when log2(size / 2) is odd) and a final split. The
// tables live in the caller's memory: bitReverse holds size / 2 entries,
// stageTwiddles size (re, im pairs), splitTwiddles size + 2.
struct SpectrumFft {
    int32_t size;
    int32_t half;
    int32_t *bitReverse;
    double *stageTwiddles;
    double *splitTwiddles;
};

// Fills the tables for `size` (a power of two, 8 and more).
void SpectrumFftInit(SpectrumFft *fft, int32_t size, int32_t *bitReverse, double *stageTwiddles,
                     double *splitTwiddles);

// X[k] = sum over n of window[n] * samples[n] * e^(-2 pi i k n / size) for
// k = 0..size/2, as (re, im) pairs into out (size + 2 doubles); work holds
// size doubles.
void SpectrumFftReal(const SpectrumFft *fft, const float *samples, const double *window, double *work, double *out);

// ---- The record ------------------------------------------------------------

// The lock-free handoff of blocks: three, of which the audio thread owns one
// (`back`), the UI thread one (`front`) and the third is the one last
// published (`middle`, with kSpectrumFresh set until the UI thread takes it).
constexpr uint32_t kSpectrumIndexMask = 3;
constexpr uint32_t kSpectrumFresh = 4;

struct KurvixSpectrum {
    int32_t fftSize;
    int32_t half; // bins 0..half
    int32_t channels;
    int32_t sampleRate;
    int32_t hop;
    float *blocks[3];     // fftSize samples each, oldest first
    uint64_t stamps[3];   // frames pushed when each block was copied
    alignas(64) std::atomic<uint32_t> middle;
    // Audio thread only.
    alignas(64) uint32_t back;
    float *history; // the last fftSize mono samples, a ring
    int32_t position; // where the next sample goes in the ring
    int32_t sinceBlock; // frames since the last block was copied
    uint64_t frames; // every frame pushed
    // UI thread only.
    alignas(64) uint32_t front;
    SpectrumFft fft;
    double *window;
    double *work;     // fftSize doubles
    double *bins;     // the transform, (half + 1) (re, im) pairs
    double *average;  // averaged bin levels as powers, half + 1
    double *levels;   // bin levels after the ballistics, dB, half + 1
    double *holdLeft; // seconds each bin's peak still holds, half + 1
    double *pointHz;  // the graph's point frequencies, KURVIX_GRAPH_MAX_POINTS
    uint64_t lastStamp;
    int32_t averaged; // blocks in the running average, up to averageBlocks
    int32_t averageBlocks;
    double decayDbPerSecond;
    double holdSeconds;
};

// Bytes the record and its arrays take from an aligned start, 0 for a size
// out of range.
size_t SpectrumLayoutBytes(int32_t fftSize);

// UI thread: takes the newest block if one came and turns it into bin levels.
void SpectrumUpdate(KurvixSpectrum *s);

// The level of the first `written` of `count` points at `hz` from bin levels
// in dB (half + 1 of them, bins at k * rate / fftSize), as the header states.
void SpectrumPointLevels(const double *levels, int32_t half, int32_t fftSize, int32_t sampleRate, const double *hz,
                         int32_t count, float *out, int32_t written);

#endif // KURVIX_SPECTRUM_INTERNAL_H
