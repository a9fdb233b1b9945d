// The yardstick the setters are measured against: the render of channel 0
// the plain way, every one of the eleven slots evaluated at every point,
// each band curve taken off a running single-precision total and the new one
// added in, and each y converted once from the final total. The section's
// 2^shift is formed once per slot (BiquadSqMag forms it on every call, which
// would only make the yardstick slower). It works on curves of its own; only
// its cost is of interest.
#ifndef KURVIX_RENDER_AS_WRITTEN_H
#define KURVIX_RENDER_AS_WRITTEN_H

#include <cmath>
#include <cstdint>

#include "axis_map.h"
#include "complex_ops.h"
#include "engine_state.h"
#include "float_convert.h"
#include "section_sqmag.h"

namespace kurvix_bench {

struct PlainCurves {
    float bandCurves[kurvix::BAND_SLOTS][kurvix::MAX_POINTS];
    float totalCurve[kurvix::MAX_POINTS];
    int16_t y[kurvix::MAX_POINTS];
};

inline void PlainBandPoint(const BIQUAD &S, double scale, float *B, float *T, int32_t k, const QuorinComplex &z1,
                           const QuorinComplex &z2, double F) {
    double m = SectionSqMag(z1, z2, S, scale);
    m = F >= m ? F : m;
    const float v = NarrowToFloat(10 * std::log10(m));
    B[k] = v;
    T[k] = T[k] + v;
}

inline void RenderAsWritten(PlainCurves &c) {
    const int32_t n = kurvix::DefaultGraph().settings.numPoints;
    float *T = c.totalCurve;
    for (int32_t band = 0; band < kurvix::BAND_SLOTS; ++band) {
        const BIQUAD &S = kurvix::DefaultGraph().bandSections[band];
        float *B = c.bandCurves[band];
        for (int32_t k = 0; k < n; ++k) {
            T[k] = T[k] - B[k];
        }
        const double scale = ShiftScale(S);
        const QuorinComplex zA = CxPolar(1.0, -S.omega);
        const QuorinComplex zB = CxPolar(1.0, S.omega * -2.0);
        const double a = std::floor((static_cast<double>(S.anchorX) * static_cast<double>(n - 1)) *
                                        static_cast<double>(kurvix::DefaultGraph().settings.invCoordSpan) +
                                    0.5);
        int32_t k0 = TruncToInt32(a);
        k0 = k0 < 0 ? 0 : (k0 > n - 1 ? n - 1 : k0);
        PlainBandPoint(S, scale, B, T, k0, zA, zB, 1e-05);
        for (int32_t k = k0 - 1; k >= 0; --k) {
            PlainBandPoint(S, scale, B, T, k, kurvix::GridZ1(kurvix::DefaultGraph())[k],
                           kurvix::GridZ2(kurvix::DefaultGraph())[k], 1e-10);
        }
        for (int32_t k = k0 + 1; k < n; ++k) {
            PlainBandPoint(S, scale, B, T, k, kurvix::GridZ1(kurvix::DefaultGraph())[k],
                           kurvix::GridZ2(kurvix::DefaultGraph())[k], 1e-10);
        }
    }
    for (int32_t k = 0; k < n; ++k) {
        c.y[k] = TruncToCoord(kurvix::LinearCoordinate(kurvix::DefaultGraph().yAxis, static_cast<double>(T[k])));
    }
}

} // namespace kurvix_bench

#endif // KURVIX_RENDER_AS_WRITTEN_H
