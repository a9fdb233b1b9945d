// RenderChannel: band curves in dB, the incremental total, the y of every point.
#include "curve_render.h"

#include <cmath>

#include "axis_map.h"
#include "band_design.h"
#include "compare.h"
#include "complex_ops.h"
#include "engine_state.h"
#include "float_convert.h"

namespace kurvix {

namespace {

constexpr double kAnchorFloor = 1e-05; // -50 dB at the anchor point
constexpr double kGridFloor = 1e-10;   // -100 dB at every other point

struct BandPass {
    BIQUAD *S;
    float *B;
    float *T;
    QCPoint<short> *P;
};

void EvaluatePoint(const BandPass &pass, int32_t k, QuorinComplex *z1, QuorinComplex *z2, double F) {
    double m = BiquadSqMag(z1, z2, pass.S);
    m = MaxDouble(F, m); // the floor wins against NaN too
    const float v = NarrowToFloat(10 * std::log10(m));
    pass.B[k] = v;
    pass.T[k] = pass.T[k] + v;
    pass.P[k].y = TruncToCoord(LinearCoordinate(yAxis, static_cast<double>(pass.T[k])));
}

} // namespace

void RenderBandCurve(int32_t channel, int32_t band, int32_t n, QCPoint<short> *P) {
    EngineInstance &inst = ActiveInstance();
    BIQUAD &S = inst.bandSections[channel][band];
    const BandPass pass = {&S, inst.bandCurves[channel][band], inst.totalCurve[channel], P};

    for (int32_t k = 0; k < n; ++k) {
        pass.T[k] = pass.T[k] - pass.B[k];
    }

    const double w = S.omega;
    QuorinComplex zA = CxPolar(1.0, -w);
    QuorinComplex zB = CxPolar(1.0, w * -2.0);

    // the point nearest the anchor coordinate
    const double a = std::floor((static_cast<double>(S.anchorX) * static_cast<double>(n - 1)) *
                                    static_cast<double>(gSettings.invCoordSpan) +
                                0.5);
    const int32_t k0 = MinInt(n - 1, MaxInt(0, TruncToInt32(a)));

    EvaluatePoint(pass, k0, &zA, &zB, kAnchorFloor);
    for (int32_t k = k0 - 1; k >= 0; --k) {
        EvaluatePoint(pass, k, &gGridZ1[k], &gGridZ2[k], kGridFloor);
    }
    for (int32_t k = k0 + 1; k < n; ++k) {
        EvaluatePoint(pass, k, &gGridZ1[k], &gGridZ2[k], kGridFloor);
    }
    S.curveValid = 1;
}

void RenderChannel(int32_t channel) {
    for (int32_t band = 0; band < BAND_SLOTS; ++band) {
        RenderBandCurve(channel, band, gSettings.numPoints, gPoints[channel]);
    }
}

} // namespace kurvix
