// The analyser in the caller's memory: its size, its creation (the record,
// the FFT's tables and the window laid out after it) and its settings.
#include <cmath>
#include <new>

#include "spectrum_internal.h"

namespace {

// Clearing the lowest set bit with n & (n - 1) leaves 0 only for a power of two. The range test
// goes first and keeps out 0 and negative sizes.
bool ValidFftSize(int32_t n) {
    return n >= KURVIX_SPECTRUM_MIN_FFT && n <= KURVIX_SPECTRUM_MAX_FFT && (n & (n - 1)) == 0;
}

// Rounds up to a multiple of the alignment: at 64, 1 becomes 64, 64 stays and 65 becomes 128.
size_t Rounded(size_t bytes) { return (bytes + kSpectrumAlignment - 1) / kSpectrumAlignment * kSpectrumAlignment; }

// The arrays after the record, in order, each starting on a cache line.
struct Layout {
    // Byte offsets from the aligned base, not pointers. The last, end, is the total that the
    // caller's memory must hold.
    size_t history, blocks, window, bitReverse, stageTwiddles, splitTwiddles, work, bins, average, levels,
        holdLeft, pointHz, end;
};

// Both the size query and the creation take their offsets from here, so the two cannot disagree. A
// new array needs its own take before end is set.
Layout LayoutFor(int32_t n) {
    const size_t samples = static_cast<size_t>(n);
    // Bins run from 0 to n / 2 inclusive, so 256 points give 129.
    const size_t binCount = samples / 2 + 1;
    Layout l;
    size_t at = Rounded(sizeof(KurvixSpectrum));
    // Returns the current offset, then advances by the rounded size, which keeps every start
    // aligned: at 256 points the split twiddles need 258 * 8 = 2064 bytes and occupy 2112.
    auto take = [&at](size_t bytes) {
        const size_t start = at;
        at += Rounded(bytes);
        return start;
    };
    l.history = take(samples * sizeof(float));
    l.blocks = take(3 * samples * sizeof(float));
    l.window = take(samples * sizeof(double));
    l.bitReverse = take(samples / 2 * sizeof(int32_t));
    l.stageTwiddles = take(samples * sizeof(double));
    l.splitTwiddles = take((samples + 2) * sizeof(double));
    l.work = take(samples * sizeof(double));
    l.bins = take(2 * binCount * sizeof(double));
    l.average = take(binCount * sizeof(double));
    l.levels = take(binCount * sizeof(double));
    l.holdLeft = take(binCount * sizeof(double));
    // Sized for the largest graph, so the memory needed depends on the FFT size alone.
    l.pointHz = take(KURVIX_GRAPH_MAX_POINTS * sizeof(double));
    l.end = at;
    return l;
}

template <typename T> T *At(unsigned char *base, size_t offset) { return reinterpret_cast<T *>(base + offset); }

} // namespace

size_t SpectrumLayoutBytes(int32_t fftSize) { return ValidFftSize(fftSize) ? LayoutFor(fftSize).end : 0; }

extern "C" size_t kurvix_spectrum_size(int32_t fft_size) {
    const size_t bytes = SpectrumLayoutBytes(fft_size);
    // Any block malloc gives is aligned to at least 8 bytes, so a start on
    // the next cache line is at most this far in.
    return bytes == 0 ? 0 : bytes + kSpectrumAlignment - 8;
}

extern "C" KurvixSpectrum *kurvix_spectrum_create(void *memory, size_t size, int32_t fft_size, int32_t channels,
                                                  int32_t sample_rate) {
    // Every refusal comes before the first write, so a failed creation leaves the memory
    // untouched.
    if (memory == nullptr || !ValidFftSize(fft_size) || channels < 1 || channels > KURVIX_SPECTRUM_MAX_CHANNELS ||
        sample_rate < KURVIX_GRAPH_MIN_RATE || sample_rate > KURVIX_GRAPH_MAX_RATE) {
        return nullptr;
    }
    const uintptr_t address = reinterpret_cast<uintptr_t>(memory);
    // The outer remainder turns a full step into 0 for an address already aligned. At 64, an
    // address 16 past a boundary skips 48 bytes.
    const size_t skip = (kSpectrumAlignment - address % kSpectrumAlignment) % kSpectrumAlignment;
    const Layout l = LayoutFor(fft_size);
    // The first test guards the subtraction, which is unsigned and would wrap to a huge size if
    // skip were larger.
    if (size < skip || size - skip < l.end) {
        return nullptr;
    }
    unsigned char *base = static_cast<unsigned char *>(memory) + skip;
    KurvixSpectrum *s = new (base) KurvixSpectrum;
    const int32_t half = fft_size / 2;
    s->fftSize = fft_size;
    s->half = half;
    s->channels = channels;
    s->sampleRate = sample_rate;
    s->hop = half < kSpectrumMaxHop ? half : kSpectrumMaxHop;
    for (int32_t b = 0; b < 3; ++b) {
        s->blocks[b] = At<float>(base, l.blocks) + static_cast<size_t>(b) * static_cast<size_t>(fft_size);
        s->stamps[b] = 0;
    }
    // Front, middle and back must always name three different blocks, here 0, 1 and 2. Relaxed
    // order is enough because no other thread has the analyser yet.
    s->middle.store(1, std::memory_order_relaxed);
    s->back = 2;
    s->front = 0;
    s->history = At<float>(base, l.history);
    s->position = 0;
    s->sinceBlock = 0;
    s->frames = 0;
    for (int32_t n = 0; n < fft_size; ++n) {
        s->history[n] = 0.0f;
        s->blocks[0][n] = 0.0f;
        s->blocks[1][n] = 0.0f;
        s->blocks[2][n] = 0.0f;
    }
    SpectrumFftInit(&s->fft, fft_size, At<int32_t>(base, l.bitReverse), At<double>(base, l.stageTwiddles),
                    At<double>(base, l.splitTwiddles));
    s->window = At<double>(base, l.window);
    for (int32_t n = 0; n < fft_size; ++n) {
        double c, unused;
        SpectrumUnitCircle(n, fft_size, &c, &unused);
        s->window[n] = 0.5 - 0.5 * c;
    }
    s->work = At<double>(base, l.work);
    s->bins = At<double>(base, l.bins);
    s->average = At<double>(base, l.average);
    s->levels = At<double>(base, l.levels);
    s->holdLeft = At<double>(base, l.holdLeft);
    s->pointHz = At<double>(base, l.pointHz);
    s->averageBlocks = 1;
    s->decayDbPerSecond = 0.0;
    s->holdSeconds = 0.0;
    // Must come after half and the array pointers are set, since it writes through them; it also
    // gives averaged and lastStamp their first values.
    kurvix_spectrum_clear(s);
    return s;
}

// Leaves the history, the blocks and their indices alone, so a push may run at the same time.
extern "C" void kurvix_spectrum_clear(KurvixSpectrum *s) {
    if (s == nullptr) {
        return;
    }
    for (int32_t k = 0; k <= s->half; ++k) {
        s->average[k] = 0.0;
        s->levels[k] = KURVIX_SPECTRUM_FLOOR_DB;
        s->holdLeft[k] = 0.0;
    }
    s->averaged = 0;
    s->lastStamp = 0;
}

extern "C" int32_t kurvix_spectrum_set_average(KurvixSpectrum *s, int32_t blocks) {
    if (s == nullptr || blocks < 1 || blocks > KURVIX_SPECTRUM_MAX_AVERAGE) {
        return -1;
    }
    s->averageBlocks = blocks;
    // A shorter average caps the count: 100 counted blocks become 10 when blocks is 10, and a
    // later, longer setting counts on from there.
    if (s->averaged > blocks) {
        s->averaged = blocks;
    }
    return 0;
}

extern "C" int32_t kurvix_spectrum_set_decay(KurvixSpectrum *s, double db_per_second) {
    // The negated comparison refuses NaN as well as negative values.
    if (s == nullptr || !(db_per_second >= 0.0) || !std::isfinite(db_per_second)) {
        return -1;
    }
    s->decayDbPerSecond = db_per_second;
    return 0;
}

extern "C" int32_t kurvix_spectrum_set_hold(KurvixSpectrum *s, double seconds) {
    // Infinity passes on purpose, as a hold that lasts until the next clear; NaN and negative
    // values are refused.
    if (s == nullptr || !(seconds >= 0.0)) {
        return -1;
    }
    s->holdSeconds = seconds;
    return 0;
}
