// Cascade curve renderers: incremental drawing of a cascade's magnitude
// response into 16-bit graph points.
#include <cmath>
#include <cstdint>

#include "compare.h"
#include "complex_ops.h"
#include "elementary/elementary.h"
#include "float_convert.h"
#include "kurvix_dsp.h"

namespace {

// Floor of the squared magnitude: bounds a contribution at -5 * scale units.
constexpr double kSqMagFloor = 1e-05;
// anchorX is read in thousandths of the point range.
constexpr double kAnchorUnit = 0.001;

// a - b and a + b on 16-bit values, wrapping modulo 2^16.
inline int16_t Sub16(int16_t a, int16_t b) { return Low16(static_cast<int32_t>(a) - static_cast<int32_t>(b)); }
inline int16_t Add16(int16_t a, int16_t b) { return Low16(static_cast<int32_t>(a) + static_cast<int32_t>(b)); }

// trunc(log10(max(|H|^2, 1e-05)) * scale), saturated to 32 bits, low 16 bits.
inline int16_t Contribution(QuorinComplex *z1, QuorinComplex *z2, BIQUAD *section, double scale) {
    double m = BiquadSqMag(z1, z2, section);
    if (!(m > kSqMagFloor)) { // NaN included
        m = kSqMagFloor;
    }
    return Low16(TruncToInt32(kurvix::Log10(m) * scale));
}

// Renders one section whose curveValid is 0; n >= 1.
void RenderSection(int32_t n, BIQUAD *section, QCPoint<short> *points, QuorinComplex *z1, QuorinComplex *z2,
                   double scale) {
    short *buffer = section->sectionCurve;

    // 1. take the old contribution off the points
    for (int32_t k = 0; k < n; ++k) {
        points[k].y = Sub16(points[k].y, buffer[k]);
    }

    // 2. anchor phasors e^(-jw), e^(-2jw)
    const double omega = section->omega;
    QuorinComplex za = CxPolar(1.0, -omega);
    QuorinComplex zb = CxPolar(1.0, omega * -2.0);

    // 3. anchor index, clamped to [0, n - 1]
    const int32_t last = n - 1;
    const double a = (static_cast<double>(section->anchorX) * static_cast<double>(last)) * kAnchorUnit + 0.5;
    int32_t idx = TruncToInt32(a);
    idx = MaxInt(0, idx);
    idx = MinInt(last, idx);

    // 4. the anchor, at the section's exact anchor frequency
    const int16_t v = Contribution(&za, &zb, section, scale);
    buffer[idx] = v;
    points[idx].y = Add16(points[idx].y, v);

    // 5. walk left until a contribution is 0, then clear the rest
    int32_t k = idx - 1;
    while (k >= 0 && buffer[k + 1] != 0) {
        const int16_t c = Contribution(&z1[k], &z2[k], section, scale);
        buffer[k] = c;
        points[k].y = Add16(points[k].y, c);
        --k;
    }
    for (; k >= 0; --k) {
        buffer[k] = 0;
    }

    // 6. walk right likewise
    k = idx + 1;
    while (k < n && buffer[k - 1] != 0) {
        const int16_t c = Contribution(&z1[k], &z2[k], section, scale);
        buffer[k] = c;
        points[k].y = Add16(points[k].y, c);
        ++k;
    }
    for (; k < n; ++k) {
        buffer[k] = 0;
    }

    // 7. current
    section->curveValid = 1;
}

// The shared renderer, on counts already checked: 1 <= n, 0 <= m, both
// within the signed 32-bit range, points not null.
void RenderCascade(int32_t n, int32_t m, BIQUAD *sections, QCPoint<short> *points, QuorinComplex *z1, QuorinComplex *z2,
                   double scale) {
    for (int32_t i = 0; i < m; ++i) {
        if (sections[i].curveValid != 0) {
            continue;
        }
        RenderSection(n, &sections[i], points, z1, z2, scale);
    }
}

} // namespace

int Compute_Eq_Curve(unsigned long numPoints, unsigned long numSections, BIQUAD *sections, QCPoint<short> *points,
                     QuorinComplex *z1, QuorinComplex *z2, double scale) {
    if (points == nullptr) {
        return 0;
    }
    // Out of the domain: no points, or counts beyond 2^31 - 1 where the
    // unsigned and signed comparisons of the two forms would disagree.
    constexpr unsigned long kMaxCount = static_cast<unsigned long>(INT32_MAX);
    if (numPoints == 0 || numPoints > kMaxCount || numSections > kMaxCount) {
        return 0;
    }
    RenderCascade(static_cast<int32_t>(numPoints), static_cast<int32_t>(numSections), sections, points, z1, z2, scale);
    return 0;
}

int QUCompute_Eq_Curve(long numPoints, long numSections, BIQUAD *sections, QCPoint<short> *points, QuorinComplex *z1,
                       QuorinComplex *z2, double scale) {
    if (points == nullptr) {
        return 0;
    }
    // No points, or no sections (0 or below). Counts beyond 2^31 - 1 exist
    // only where long is 64 bits wide (not on the target); they are out of
    // the domain as in the unsigned form.
    constexpr long kMaxCount = static_cast<long>(INT32_MAX);
    if (numPoints <= 0 || numSections <= 0 || numPoints > kMaxCount || numSections > kMaxCount) {
        return 0;
    }
    RenderCascade(static_cast<int32_t>(numPoints), static_cast<int32_t>(numSections), sections, points, z1, z2, scale);
    return 0;
}
