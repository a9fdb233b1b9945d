// RenderChannel: band curves in dB, the total formed afresh from them, the y
// of every point.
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

// The floored squared magnitude at every grid point (the floor wins against
// NaN too). A loop without calls or branches over a copy of the section, so
// the compiler may evaluate several points at once; each point's arithmetic
// is the same as on its own. A scale of 1.0 given as a constant (the engine
// never scales a numerator) drops out of the products it would not change.
inline void GridSqMags(const QuorinComplex *__restrict Z1, const QuorinComplex *__restrict Z2, const BIQUAD s,
                       double scale, double *__restrict M, int32_t n) {
    for (int32_t k = 0; k < n; ++k) {
        M[k] = MaxDouble(kGridFloor, SectionSqMag(Z1[k], Z2[k], s, scale));
    }
}

// The point nearest the section's anchor coordinate.
int32_t AnchorPoint(const BIQUAD &S, int32_t n, float invCoordSpan) {
    const double a = std::floor(
        (static_cast<double>(S.anchorX) * static_cast<double>(n - 1)) * static_cast<double>(invCoordSpan) + 0.5);
    return MinInt(n - 1, MaxInt(0, TruncToInt32(a)));
}

bool IsIdentity(const BIQUAD &S) {
    return S.b0 == 1.0 && S.b1 == 0.0 && S.b2 == 0.0 && S.a1 == 0.0 && S.a2 == 0.0 && S.shift == 0;
}

void WritePointYs(const AxisMap &yAxis, const float *T, QCPoint<short> *P, int32_t n) {
    for (int32_t k = 0; k < n; ++k) {
        P[k].y = TruncToCoord(LinearCoordinate(yAxis, static_cast<double>(T[k])));
    }
}

// A curve of +0 dB, which pads the last group of SumCurves.
const float gZeroCurve[MAX_POINTS] = {};

constexpr int32_t kGroup = 4; // curves added per pass over the points

// T[k] = ((B[s0][k] + B[s1][k]) + B[s2][k]) + ..., in slot order, each sum
// rounded to single precision. The curves are taken four per pass over the
// points, the last group padded with +0 dB curves: no band value is -0, so
// no partial sum is either, and x + (+0) is x for every other x.
void SumCurves(const float **curves, int32_t count, float *T, int32_t n) {
    while (count == 0 || count % kGroup != 0) {
        curves[count++] = gZeroCurve;
    }
    for (int32_t i = 0; i < count; i += kGroup) {
        const float *B0 = curves[i];
        const float *B1 = curves[i + 1];
        const float *B2 = curves[i + 2];
        const float *B3 = curves[i + 3];
        if (i == 0) {
            for (int32_t k = 0; k < n; ++k) {
                T[k] = ((B0[k] + B1[k]) + B2[k]) + B3[k];
            }
        } else {
            for (int32_t k = 0; k < n; ++k) {
                T[k] = (((T[k] + B0[k]) + B1[k]) + B2[k]) + B3[k];
            }
        }
    }
}

} // namespace

bool PhasorsFinite(const QuorinComplex *z, int32_t n) {
    for (int32_t k = 0; k < n; ++k) {
        if (!(z[k].re == z[k].re && z[k].im == z[k].im)) {
            return false;
        }
    }
    return true;
}

bool RenderBandCurve(Graph &g, int32_t slot) {
    BIQUAD &S = g.bandSections[slot];
    float *B = BandCurve(g, slot);
    const int32_t n = g.settings.numPoints;
    S.curveValid = 1;
    QuorinComplex zA;
    QuorinComplex zB;
    CxUnitPhasors(-S.omega, &zA, &zB); // CxPolar(1.0, -S.omega) and CxPolar(1.0, S.omega * -2.0)
    // With finite phasors every point of an identity section has squared
    // magnitude 1, which is +0 dB.
    if (IsIdentity(S) && g.gridFinite && PhasorsFinite(&zA, 1) && PhasorsFinite(&zB, 1)) {
        for (int32_t k = 0; k < n; ++k) {
            B[k] = 0.0f;
        }
        return true;
    }

    double *M = SqMags(g);
    const double scale = ShiftScale(S); // the same for every point of the section
    if (scale == 1.0) {
        GridSqMags(GridZ1(g), GridZ2(g), S, 1.0, M, n);
    } else {
        GridSqMags(GridZ1(g), GridZ2(g), S, scale, M, n);
    }
    const int32_t k0 = AnchorPoint(S, n, g.settings.invCoordSpan);
    B[k0] = BandDecibels(MaxDouble(kAnchorFloor, SectionSqMag(zA, zB, S, scale)));
    BandDecibelsOfArray(M, B, k0);
    BandDecibelsOfArray(M + k0 + 1, B + k0 + 1, n - k0 - 1);
    return false;
}

void RenderChannel(Graph &g) {
    const int32_t n = g.settings.numPoints;
    const float *curves[BAND_SLOTS + kGroup]; // room for the padding
    int32_t count = 0;
    for (int32_t band = 0; band < BAND_SLOTS; ++band) {
        // a design clears curveValid, and so does every initialisation, the
        // only operation that changes the grid
        if (g.bandSections[band].curveValid == 0) {
            g.flatCurve[band] = RenderBandCurve(g, band);
        }
        // x + (+0) is x for every x but -0, and no band value is -0
        if (!g.flatCurve[band]) {
            curves[count++] = BandCurve(g, band);
        }
    }
    float *T = TotalCurve(g);
    SumCurves(curves, count, T, n);
    WritePointYs(g.yAxis, T, Points(g), n);
}

} // namespace kurvix
