// What one band value costs, through BandDecibels and through the C
// library, over the squared magnitudes a real curve gives: every slot of
// the benchmark curve, and band 4 along a whole drag of its gain, at 1000
// points. Plain C++, for callgrind (collect MeasuredFast or MeasuredLibm)
// and qemu.
//
//   band_decibels_cost fast|libm REPEATS   evaluates every value REPEATS times
//   band_decibels_cost rate                how many values reach the C library
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "band_decibels.h"
#include "compare.h"
#include "section_sqmag.h"
#include "setter_workload.h"

namespace {

using namespace kurvix_bench;

constexpr int32_t kPoints = 1000;
constexpr int32_t kDragSteps = 97; // DragGain's period
constexpr int32_t kValues = (kurvix::BAND_SLOTS + kDragSteps) * kPoints;

double gM[kValues];

void AddSection(int32_t band, int32_t &count) {
    const BIQUAD &S = kurvix::DefaultGraph().bandSections[band];
    const double scale = ShiftScale(S);
    for (int32_t k = 0; k < kPoints; ++k) {
        gM[count++] = MaxDouble(1e-10, SectionSqMag(kurvix::GridZ1(kurvix::DefaultGraph())[k],
                                                    kurvix::GridZ2(kurvix::DefaultGraph())[k], S, scale));
    }
}

void Capture() {
    InitWithBands(kPoints);
    int32_t count = 0;
    for (int32_t band = 0; band < kurvix::BAND_SLOTS; ++band) {
        AddSection(band, count);
    }
    for (int64_t i = 0; i < kDragSteps; ++i) {
        kurvix::SetBandGain(kurvix::DefaultGraph(), kMiddleBand, DragGain(i));
        AddSection(kMiddleBand, count);
    }
}

__attribute__((noinline)) float MeasuredFast(int64_t repeats) {
    float sum = 0.0f;
    for (int64_t r = 0; r < repeats; ++r) {
        for (double m : gM) {
            sum += kurvix::BandDecibels(m);
        }
    }
    return sum;
}

__attribute__((noinline)) float MeasuredLibm(int64_t repeats) {
    float sum = 0.0f;
    for (int64_t r = 0; r < repeats; ++r) {
        for (double m : gM) {
            sum += NarrowToFloat(10 * std::log10(m));
        }
    }
    return sum;
}

} // namespace

int main(int argc, char **argv) {
    Capture();
    if (argc == 2 && std::strcmp(argv[1], "rate") == 0) {
        int32_t fallbacks = 0;
        for (double m : gM) {
            float v;
            fallbacks += kurvix::FastBandDecibels(m, kurvix::band_decibels::kGuard, &v) ? 0 : 1;
        }
        std::printf("%d values, %d to the C library (%.2e)\n", kValues, fallbacks,
                    static_cast<double>(fallbacks) / kValues);
        return 0;
    }
    if (argc == 3 && (std::strcmp(argv[1], "fast") == 0 || std::strcmp(argv[1], "libm") == 0)) {
        const int64_t repeats = std::atoll(argv[2]);
        const float sum = argv[1][0] == 'f' ? MeasuredFast(repeats) : MeasuredLibm(repeats);
        std::printf("%d values x %lld, sum %a\n", kValues, static_cast<long long>(repeats), static_cast<double>(sum));
        return 0;
    }
    std::fprintf(stderr, "usage: band_decibels_cost fast|libm REPEATS | rate\n");
    return 2;
}
