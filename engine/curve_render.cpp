// RenderChannel: band curves in dB, the incremental total, the y of every point.
#include "curve_render.h"

#include <cmath>

#include "axis_map.h"
#include "band_decibels.h"
#include "compare.h"
#include "complex_ops.h"
#include "engine_state.h"
#include "float_convert.h"
#include "section_sqmag.h"

namespace kurvix {

namespace {

constexpr double kAnchorFloor = 1e-05; // -50 dB at the anchor point
constexpr double kGridFloor = 1e-10;   // -100 dB at every other point

// The section's value in dB at one point: its floored squared magnitude.
float BandValue(const BIQUAD &S, double scale, const QuorinComplex &z1, const QuorinComplex &z2, double F) {
    double m = SectionSqMag(z1, z2, S, scale);
    m = MaxDouble(F, m);    // the floor wins against NaN too
    return BandDecibels(m); // NarrowToFloat(10 * std::log10(m)), to the bit
}

// The point nearest the section's anchor coordinate.
int32_t AnchorPoint(const BIQUAD &S, int32_t n) {
    const double a = std::floor((static_cast<double>(S.anchorX) * static_cast<double>(n - 1)) *
                                    static_cast<double>(gSettings.invCoordSpan) +
                                0.5);
    return MinInt(n - 1, MaxInt(0, TruncToInt32(a)));
}

void WritePointYs(const float *T, QCPoint<short> *P, int32_t n) {
    for (int32_t k = 0; k < n; ++k) {
        P[k].y = TruncToCoord(LinearCoordinate(yAxis, static_cast<double>(T[k])));
    }
}

} // namespace

// Every point is independent of the others, so the subtraction, the
// evaluation and the addition each run as a loop of their own; each T[k]
// still sees T - old, then + new, as one pass over the point would do.
void RenderBandCurve(BIQUAD &S, float *B, float *T, int32_t n) {
    for (int32_t k = 0; k < n; ++k) {
        T[k] = T[k] - B[k];
    }

    const double scale = ShiftScale(S); // the same for every point of the section
    const QuorinComplex zA = CxPolar(1.0, -S.omega);
    const QuorinComplex zB = CxPolar(1.0, S.omega * -2.0);
    const int32_t k0 = AnchorPoint(S, n);
    B[k0] = BandValue(S, scale, zA, zB, kAnchorFloor);
    for (int32_t k = k0 - 1; k >= 0; --k) {
        B[k] = BandValue(S, scale, gGridZ1[k], gGridZ2[k], kGridFloor);
    }
    for (int32_t k = k0 + 1; k < n; ++k) {
        B[k] = BandValue(S, scale, gGridZ1[k], gGridZ2[k], kGridFloor);
    }

    for (int32_t k = 0; k < n; ++k) {
        T[k] = T[k] + B[k];
    }
    S.curveValid = 1;
}

void ReapplyBandCurve(const float *B, float *T, int32_t n) {
    for (int32_t k = 0; k < n; ++k) {
        T[k] = (T[k] - B[k]) + B[k];
    }
}

void RenderChannel(int32_t channel) {
    EngineInstance &inst = ActiveInstance();
    const int32_t n = gSettings.numPoints;
    float *T = inst.totalCurve[channel];
    for (int32_t band = 0; band < BAND_SLOTS; ++band) {
        BIQUAD &S = inst.bandSections[channel][band];
        float *B = inst.bandCurves[channel][band];
        // a design clears curveValid, and so does every initialisation, the
        // only operation that changes the grid
        if (S.curveValid != 0) {
            ReapplyBandCurve(B, T, n);
        } else {
            RenderBandCurve(S, B, T, n);
        }
    }
    // only the final total's y survives a render
    WritePointYs(T, gPoints[channel], n);
}

} // namespace kurvix
