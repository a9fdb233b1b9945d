// The straightforward render: every slot, every point, each step in the
// documented order; the section's 2^shift is formed once per slot, as the
// exported BiquadSqMag forms it on every call.
#include "reference_render.h"

#include <cmath>
#include <cstring>
#include <sstream>

#include "axis_map.h"
#include "compare.h"
#include "complex_ops.h"
#include "engine.h"
#include "float_convert.h"
#include "section_sqmag.h"

namespace kurvix_reference {

namespace {

using kurvix::BAND_SLOTS;
using kurvix::MAX_POINTS;

void EvaluateBandPoint(const BIQUAD &S, double scale, float *B, float *T, int32_t k, const QuorinComplex &z1,
                       const QuorinComplex &z2, double F) {
    double m = SectionSqMag(z1, z2, S, scale);
    m = MaxDouble(F, m);
    const float v = NarrowToFloat(10 * std::log10(m));
    B[k] = v;
    T[k] = T[k] + v;
}

void RenderBand(ReferenceGraph &g, int32_t band, int32_t n) {
    BIQUAD &S = kurvix::gInstances[0].bandSections[0][band];
    float *B = g.bandCurves[band];
    float *T = g.totalCurve;
    for (int32_t k = 0; k < n; ++k) {
        T[k] = T[k] - B[k];
    }
    const double scale = ShiftScale(S); // 2^shift, formed once per section
    QuorinComplex zA = CxPolar(1.0, -S.omega);
    QuorinComplex zB = CxPolar(1.0, S.omega * -2.0);
    const double a = std::floor((static_cast<double>(S.anchorX) * static_cast<double>(n - 1)) *
                                    static_cast<double>(kurvix::gSettings.invCoordSpan) +
                                0.5);
    int32_t k0 = TruncToInt32(a);
    if (k0 < 0) {
        k0 = 0;
    }
    if (k0 > n - 1) {
        k0 = n - 1;
    }
    EvaluateBandPoint(S, scale, B, T, k0, zA, zB, 1e-05);
    for (int32_t k = k0 - 1; k >= 0; --k) {
        EvaluateBandPoint(S, scale, B, T, k, kurvix::gGridZ1[k], kurvix::gGridZ2[k], 1e-10);
    }
    for (int32_t k = k0 + 1; k < n; ++k) {
        EvaluateBandPoint(S, scale, B, T, k, kurvix::gGridZ1[k], kurvix::gGridZ2[k], 1e-10);
    }
}

bool BandAccepted(const ReferenceGraph &g, int32_t band) { return g.initialised && band >= 0 && band < BAND_SLOTS; }

template <typename T> bool SameBits(const T &a, const T &b) { return std::memcmp(&a, &b, sizeof a) == 0; }

} // namespace

void CaptureEngine(ReferenceGraph &g) {
    const kurvix::EngineInstance &inst = kurvix::gInstances[0];
    g.initialised = kurvix::gInitialised;
    std::memcpy(g.bandCurves, inst.bandCurves[0], sizeof g.bandCurves);
    std::memcpy(g.totalCurve, inst.totalCurve[0], sizeof g.totalCurve);
    for (int32_t k = 0; k < MAX_POINTS; ++k) {
        g.y[k] = kurvix::gPoints[0][k].y;
    }
}

void RenderAll(ReferenceGraph &g) {
    const int32_t n = kurvix::gSettings.numPoints;
    for (int32_t band = 0; band < BAND_SLOTS; ++band) {
        RenderBand(g, band, n);
    }
    for (int32_t k = 0; k < n; ++k) {
        g.y[k] = TruncToCoord(kurvix::LinearCoordinate(kurvix::yAxis, static_cast<double>(g.totalCurve[k])));
    }
}

void AfterInit(ReferenceGraph &g, int32_t result) {
    if (result != 0) {
        return;
    }
    g.initialised = true;
    const int32_t n = kurvix::gSettings.numPoints;
    for (int32_t k = 0; k < n; ++k) {
        g.totalCurve[k] = 0.0f;
        for (int32_t band = 0; band < BAND_SLOTS; ++band) {
            g.bandCurves[band][k] = 0.0f;
        }
    }
    RenderAll(g);
}

void AfterSetter(ReferenceGraph &g, int32_t band) {
    if (BandAccepted(g, band)) {
        RenderAll(g);
    }
}

int32_t Init(ReferenceGraph &g, float minDb, float maxDb, int32_t minHz, int32_t maxHz, int32_t points, float span) {
    const int32_t result = kurvix::InitEngine(minDb, maxDb, minHz, maxHz, points, span);
    AfterInit(g, result);
    return result;
}

void Set(ReferenceGraph &g, Setter setter, int32_t band, double value) {
    switch (setter) {
    case kSetGain:
        kurvix::SetBandGain(band, value);
        break;
    case kSetFrequency:
        kurvix::SetBandFrequency(band, value);
        break;
    case kSetQ:
        kurvix::SetBandQ(band, value);
        break;
    case kSetState:
        kurvix::SetBandState(band, static_cast<int32_t>(value));
        break;
    case kSetType:
        kurvix::SetBandType(band, static_cast<int32_t>(value));
        break;
    }
    AfterSetter(g, band);
}

std::string Mismatch(const ReferenceGraph &g) {
    const kurvix::EngineInstance &inst = kurvix::gInstances[0];
    std::ostringstream why;
    for (int32_t k = 0; k < MAX_POINTS; ++k) {
        for (int32_t band = 0; band < BAND_SLOTS; ++band) {
            if (!SameBits(inst.bandCurves[0][band][k], g.bandCurves[band][k])) {
                why << "band " << band << " curve at point " << k << ": engine " << inst.bandCurves[0][band][k]
                    << ", reference " << g.bandCurves[band][k];
                return why.str();
            }
        }
        if (!SameBits(inst.totalCurve[0][k], g.totalCurve[k])) {
            why << "total at point " << k << ": engine " << inst.totalCurve[0][k] << ", reference " << g.totalCurve[k];
            return why.str();
        }
        if (kurvix::gPoints[0][k].y != g.y[k]) {
            why << "y at point " << k << ": engine " << kurvix::gPoints[0][k].y << ", reference " << g.y[k];
            return why.str();
        }
    }
    return std::string();
}

} // namespace kurvix_reference
