// Section utilities: numerator normalisation, shift sums, first-order products.
#include <cmath>
#include <cstdint>

#include "compare.h"
#include "kurvix_dsp.h"

namespace {
// Largest numerator magnitude a normalised section keeps.
constexpr double kNumeratorLimit = 2.0;
} // namespace

int Normalise_EqSec(BIQUAD *section) {
    const double largest = MaxDouble(MaxDouble(std::fabs(section->b0), std::fabs(section->b1)), std::fabs(section->b2));
    int count = 0;
    double scale = 1.0;
    // Ends for every input: with an infinite magnitude, scale underflows to
    // 0 and the product becomes NaN, which fails the test.
    while (largest * scale > kNumeratorLimit) {
        count = count + 1;
        scale = scale * 0.5;
    }
    section->b0 = section->b0 * scale;
    section->b1 = section->b1 * scale;
    section->b2 = section->b2 * scale;
    section->shift = static_cast<short>(count);
    return count;
}

long TotalShifts(long count, long cap, BIQUAD *sections) {
    uint32_t sum = 0; // 32-bit sum; unsigned so an overflow wraps, defined
    for (long i = 0; i < count; ++i) {
        sum += static_cast<uint32_t>(static_cast<int32_t>(sections[i].shift));
    }
    const long total = static_cast<int32_t>(sum);
    return total < cap ? total : cap;
}

void DoubleOrd1(BIQUAD first, BIQUAD second, BIQUAD *out) {
    const BIQUAD &a = first;
    const BIQUAD &b = second;
    out->b0 = a.b0 * b.b0;
    out->b1 = a.b0 * b.b1 + a.b1 * b.b0;
    out->b2 = a.b1 * b.b1;
    out->a1 = a.a1 + b.a1;
    out->a2 = a.a1 * b.a1;
}
