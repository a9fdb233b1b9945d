// The UI thread's side: takes the newest block, transforms it, turns the bins
// into levels (three bins' power, averaged, in dB, after the ballistics) and
// reads them at a graph's points.
#include <cmath>

#include "spectrum_internal.h"

namespace {

// True, and the block's index in *index, when a block was published since
// the last take.
bool Take(KurvixSpectrum *s, uint32_t *index) {
    if ((s->middle.load(std::memory_order_relaxed) & kSpectrumFresh) == 0) {
        return false;
    }
    const uint32_t fresh = s->middle.exchange(s->front, std::memory_order_acq_rel);
    s->front = fresh & kSpectrumIndexMask;
    *index = s->front;
    return true;
}

// A count of frames as a double, exact below 2^53, from two 31-bit halves:
// 32-bit ARM would convert a 64-bit integer in a helper of the compiler's
// runtime.
double Frames(uint64_t frames) {
    const int32_t high = static_cast<int32_t>(frames >> 31);
    const int32_t low = static_cast<int32_t>(frames & 0x7fffffffu);
    return static_cast<double>(high) * 2147483648.0 + static_cast<double>(low);
}

double Power(const double *bins, int32_t k) { return bins[2 * k] * bins[2 * k] + bins[2 * k + 1] * bins[2 * k + 1]; }

// A bin's power with its two neighbours', the spectrum mirrored at 0 Hz and
// at half the rate, scaled so that a sine of amplitude 1 sums to 1: on a bin
// it is (N/4)^2 (1 + 1/4 + 1/4) through the Hann window.
double ThreeBins(const double *bins, int32_t k, int32_t half, double scale) {
    const int32_t below = k == 0 ? 1 : k - 1;
    const int32_t above = k == half ? half - 1 : k + 1;
    return (Power(bins, below) + Power(bins, k) + Power(bins, above)) * scale;
}

void Ballistics(KurvixSpectrum *s, int32_t k, double db, bool fresh, double seconds) {
    double &level = s->levels[k];
    double &hold = s->holdLeft[k];
    if (fresh || db >= level) {
        level = db;
        hold = s->holdSeconds;
    } else if (hold >= seconds) {
        hold -= seconds;
    } else {
        const double falling = seconds - hold;
        hold = 0.0;
        if (s->decayDbPerSecond == 0.0) {
            level = db;
        } else {
            const double fallen = level - s->decayDbPerSecond * falling;
            level = fallen > db ? fallen : db;
        }
    }
}

// The band of point i: from the geometric mean with the point below to that
// with the point above, an end point mirrored. False when it has no width.
bool Band(const double *hz, int32_t i, int32_t count, double *lo, double *hi) {
    const double f = hz[i];
    const bool hasBelow = i > 0 && hz[i - 1] > 0.0;
    const bool hasAbove = i + 1 < count && hz[i + 1] > 0.0;
    if (!hasBelow && !hasAbove) {
        return false;
    }
    const double below = hasBelow ? std::sqrt(f * hz[i - 1]) : f * (f / std::sqrt(f * hz[i + 1]));
    const double above = hasAbove ? std::sqrt(f * hz[i + 1]) : f * (f / below);
    *lo = below < above ? below : above;
    *hi = below < above ? above : below;
    return *hi > *lo;
}

} // namespace

void SpectrumUpdate(KurvixSpectrum *s) {
    uint32_t index;
    if (!Take(s, &index)) {
        return;
    }
    SpectrumFftReal(&s->fft, s->blocks[index], s->window, s->work, s->bins);
    const double n = static_cast<double>(s->fftSize);
    const double scale = 32.0 / (3.0 * n * n);
    const bool fresh = s->averaged == 0;
    const uint64_t stamp = s->stamps[index];
    const double seconds = Frames(stamp - s->lastStamp) / static_cast<double>(s->sampleRate);
    s->lastStamp = stamp;
    if (s->averaged < s->averageBlocks) {
        s->averaged += 1;
    }
    const double weight = static_cast<double>(s->averaged);
    for (int32_t k = 0; k <= s->half; ++k) {
        const double power = ThreeBins(s->bins, k, s->half, scale);
        double &mean = s->average[k];
        mean = s->averaged == 1 ? power : mean + (power - mean) / weight;
        Ballistics(s, k, SpectrumDecibels(mean), fresh, seconds);
    }
}

// The bin levels joined by straight lines: the level at `position` bins.
double LevelAt(const double *levels, int32_t half, double position) {
    if (position >= static_cast<double>(half)) {
        return levels[half];
    }
    const double below = std::floor(position);
    const int32_t k = static_cast<int32_t>(below);
    return levels[k] + (position - below) * (levels[k + 1] - levels[k]);
}

void SpectrumPointLevels(const double *levels, int32_t half, int32_t fftSize, int32_t sampleRate, const double *hz,
                         int32_t count, float *out, int32_t written) {
    const double binsPerHz = static_cast<double>(fftSize) / static_cast<double>(sampleRate);
    const double nyquist = 0.5 * static_cast<double>(sampleRate);
    for (int32_t i = 0; i < written; ++i) {
        const double f = hz[i];
        if (!(f > 0.0) || f > nyquist) {
            out[i] = KURVIX_SPECTRUM_FLOOR_DB;
            continue;
        }
        double lo, hi;
        if (!Band(hz, i, count, &lo, &hi)) {
            out[i] = static_cast<float>(LevelAt(levels, half, f * binsPerHz));
            continue;
        }
        // The highest level over [lo, hi] of the joined levels: at an end of
        // the band or at a bin inside it.
        const double first = lo * binsPerHz;
        const double last = hi * binsPerHz < static_cast<double>(half) ? hi * binsPerHz : static_cast<double>(half);
        const double atFirst = LevelAt(levels, half, first);
        const double atLast = LevelAt(levels, half, last);
        double highest = atFirst > atLast ? atFirst : atLast;
        for (int32_t k = static_cast<int32_t>(-std::floor(-first)); k < last; ++k) {
            highest = levels[k] > highest ? levels[k] : highest;
        }
        out[i] = static_cast<float>(highest);
    }
}

extern "C" int32_t kurvix_spectrum_draw(KurvixSpectrum *s, const KurvixGraph *graph, float *db, int32_t capacity) {
    if (s == nullptr || graph == nullptr || db == nullptr || capacity < 1) {
        return 0;
    }
    const int32_t points = kurvix_graph_frequencies(graph, s->pointHz, KURVIX_GRAPH_MAX_POINTS);
    SpectrumUpdate(s);
    const int32_t count = points < capacity ? points : capacity;
    if (count < 1) {
        return 0;
    }
    // A point's band needs its neighbours, those past the capacity too.
    SpectrumPointLevels(s->levels, s->half, s->fftSize, s->sampleRate, s->pointHz, points, db, count);
    return count;
}
