// The straightforward render: every slot, every point, each step in the
// documented order, then every total summed afresh over all eleven slots.
#include "reference_render.h"

#include <cmath>
#include <cstring>
#include <sstream>

#include "axis_map.h"
#include "complex_ops.h"
#include "engine.h"
#include "float_convert.h"
#include "section_sqmag.h"

namespace kurvix_reference {

namespace {

using kurvix::BAND_SLOTS;

// Takes m as a power ratio, hence 10 * log10: m = 1 gives 0 dB. F is the floor that keeps the
// logarithm finite at a zero of the response: 1e-10 gives -100 dB and 1e-05 gives -50 dB.
float BandPoint(const BIQUAD &S, const QuorinComplex &z1, const QuorinComplex &z2, double F) {
    double m = SectionSqMag(z1, z2, S, std::ldexp(1.0, S.shift));
    m = F < m ? m : F; // F wins ties and a NaN m
    return NarrowToFloat(10 * kurvix::Log10(m));
}

// One point, the anchor k0, is evaluated at the section's own omega instead of the grid's
// frequency there, and with the higher floor. The two loops fill the rest of 0..n-1 from the grid;
// entries from n on keep their old values.
void RenderBand(ReferenceGraph &g, int32_t band, int32_t n) {
    const BIQUAD &S = g.sections[band];
    float *B = g.bandCurves[band];
    const QuorinComplex *Z1 = kurvix::GridZ1(*g.engine);
    const QuorinComplex *Z2 = kurvix::GridZ2(*g.engine);
    // The grid's Z1 and Z2 at the anchor frequency: unit vectors at angles -omega and -2 omega.
    const QuorinComplex zA = CxPolar(1.0, -S.omega);
    const QuorinComplex zB = CxPolar(1.0, S.omega * -2.0);
    // Scales the anchor from x units to the nearest point index, halves going up. With a span of
    // 1024, n = 513 and anchorX 255, 255 * 512 / 1024 = 127.5, and adding 0.5 gives index 128.
    const double a = std::floor(
        (static_cast<double>(S.anchorX) * static_cast<double>(n - 1)) * static_cast<double>(g.invCoordSpan) + 0.5);
    int32_t k0 = TruncToInt32(a);
    // An anchor left of the axis or beyond the span lands on the first or last point, so the write
    // below stays inside the curve.
    if (k0 < 0) {
        k0 = 0;
    }
    if (k0 > n - 1) {
        k0 = n - 1;
    }
    B[k0] = BandPoint(S, zA, zB, 1e-05);
    for (int32_t k = k0 - 1; k >= 0; --k) {
        B[k] = BandPoint(S, Z1[k], Z2[k], 1e-10);
    }
    for (int32_t k = k0 + 1; k < n; ++k) {
        B[k] = BandPoint(S, Z1[k], Z2[k], 1e-10);
    }
}

// Has the signature DesignContext::xOf asks for. The axis passed with it must be an AxisMap, since
// the cast cannot check that.
double XOf(const void *axis, double hz) {
    return kurvix::LogCoordinate(*static_cast<const kurvix::AxisMap *>(axis), hz);
}

double XOf(const ReferenceGraph &g, double hz) { return XOf(&g.engine->xAxis, hz); }

// Reads the axis and rate from the live engine, so the engine must have handled the call first.
// DesignSlot may write a limited frequency or shelf Q back into g.bands, and it rewrites section
// 10 whichever band is designed.
void Design(ReferenceGraph &g, int32_t band) {
    const DesignContext c = {g.coordSpan, XOf, &g.engine->xAxis, g.engine->rate};
    DesignSlot(g.bands[band], band, c, g.sections);
}

bool BandAccepted(const ReferenceGraph &g, int32_t band) { return g.initialised && band >= 0 && band < BAND_SLOTS; }

// The defaults of an initialisation: slot j at 32 * 2^j Hz and x 96 j, Q 2,
// 0 dB, off; slots 0 and 9 high shelves, the others bells.
void LoadDefaults(ReferenceGraph &g) {
    for (int32_t j = 0; j < BAND_SLOTS; ++j) {
        g.bands[j] = {j == 0 || j == 9 ? 2 : 0, 0, std::ldexp(32.0, j), 0.0, 2.0, 96.0 * j};
    }
}

// Bitwise, so that matching NaNs pass and a zero of the wrong sign is caught.
template <typename T> bool SameBits(const T &a, const T &b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::string BandMismatch(const ReferenceGraph &g, int32_t band) {
    const kurvix::BandParams &e = g.engine->bandTable.bands[band];
    const RefBand &r = g.bands[band];
    if (e.type != r.type || e.state != r.state || !SameBits(e.frequency, r.frequency) || !SameBits(e.gain, r.gain) ||
        !SameBits(e.q, r.q) || !SameBits(e.xPos, r.xPos)) {
        std::ostringstream why;
        // Seventeen significant digits tell any two different doubles apart, so a difference in
        // the last bit shows in the message.
        why.precision(17);
        why << "band " << band << " parameters: engine (" << e.type << ", " << e.state << ", " << e.frequency << ", "
            << e.gain << ", " << e.q << ", " << e.xPos << "), reference (" << r.type << ", " << r.state << ", "
            << r.frequency << ", " << r.gain << ", " << r.q << ", " << r.xPos << ")";
        return why.str();
    }
    return std::string();
}

std::string SectionMismatch(const ReferenceGraph &g, int32_t band) {
    const BIQUAD &e = g.engine->bandSections[band];
    const BIQUAD &r = g.sections[band];
    // The three arrays run in the same order, so index i names the coefficient that differs.
    const double ec[] = {e.b0, e.b1, e.b2, e.a1, e.a2, e.omega};
    const double rc[] = {r.b0, r.b1, r.b2, r.a1, r.a2, r.omega};
    const char *names[] = {"b0", "b1", "b2", "a1", "a2", "omega"};
    std::ostringstream why;
    why.precision(17);
    for (int i = 0; i < 6; ++i) {
        if (!SameBits(ec[i], rc[i])) {
            why << "section " << band << " " << names[i] << ": engine " << ec[i] << ", reference " << rc[i];
            return why.str();
        }
    }
    if (e.anchorX != r.anchorX || e.shift != r.shift) {
        why << "section " << band << " anchorX or shift: engine " << e.anchorX << ", " << e.shift << ", reference "
            << r.anchorX << ", " << r.shift;
    }
    // Still empty when neither test above wrote to it, which the caller reads as a match.
    return why.str();
}

} // namespace

void CaptureEngine(ReferenceGraph &g, kurvix::Graph &engine) {
    // Keeps a pointer, not a copy: later designs and renders read the graph's axes, rate and grid
    // through it, so the graph must outlive g.
    g.engine = &engine;
    g.initialised = engine.initialised;
    g.numPoints = engine.settings.numPoints;
    g.coordSpan = engine.settings.coordSpan;
    g.invCoordSpan = engine.settings.invCoordSpan;
    const int32_t capacity = engine.capacity;
    for (int32_t band = 0; band < BAND_SLOTS; ++band) {
        const kurvix::BandParams &b = engine.bandTable.bands[band];
        g.bands[band] = {b.type, b.state, b.frequency, b.gain, b.q, b.xPos};
        g.sections[band] = engine.bandSections[band];
        std::memcpy(g.bandCurves[band], kurvix::BandCurve(engine, band), sizeof(float) * capacity);
    }
    std::memcpy(g.totalCurve, kurvix::TotalCurve(engine), sizeof(float) * capacity);
    const QCPoint<short> *P = kurvix::Points(engine);
    for (int32_t k = 0; k < capacity; ++k) {
        g.y[k] = P[k].y;
    }
    g.failure.clear();
}

void RenderAll(ReferenceGraph &g) {
    const int32_t n = g.numPoints;
    for (int32_t band = 0; band < BAND_SLOTS; ++band) {
        RenderBand(g, band, n);
    }
    // Runs after all slots are rendered, since the totals read their curves and y reads the total.
    for (int32_t k = 0; k < n; ++k) {
        float t = g.bandCurves[0][k];
        for (int32_t band = 1; band < BAND_SLOTS; ++band) {
            // The slot order matters because float addition is not associative: 100000000 + 1 -
            // 100000000 gives 0 in single precision, while 100000000 - 100000000 + 1 gives 1.
            t = t + g.bandCurves[band][k];
        }
        g.totalCurve[k] = t;
        g.y[k] = TruncToCoord(kurvix::LinearCoordinate(g.engine->yAxis, static_cast<double>(t)));
    }
}

void AfterInit(ReferenceGraph &g, int32_t result, int32_t points, float span) {
    // A nonzero result means the engine rejected the arguments, so the model keeps its former
    // state, and the next Mismatch tests that the engine did too.
    if (result != 0) {
        return;
    }
    g.initialised = true;
    g.numPoints = points;
    g.coordSpan = span;
    // Divided in single precision on purpose: RenderBand widens this value, and a quotient taken
    // in double could round an anchor to another index.
    g.invCoordSpan = 1.0f / span;
    for (int32_t band = 0; band < BAND_SLOTS; ++band) {
        // Needed before the designs below: the default bands are off, and designing such a band
        // sets the identity coefficients but leaves omega and anchorX as they stand.
        ResetSection(g.sections[band], g.engine->rate);
        for (int32_t k = 0; k < points; ++k) {
            g.bandCurves[band][k] = 0.0f;
        }
    }
    LoadDefaults(g);
    // Designing can alter a default. At 44100 Hz, slot 10 starts at 32768 Hz and is lowered to
    // 0.4999 * 44100 = 22045.59 Hz, while its stored xPos stays 960.
    for (int32_t band = 0; band < BAND_SLOTS; ++band) {
        Design(g, band);
    }
    RenderAll(g);
}

// Copies the engine only when the call is due to be ignored. AfterSetter repeats the same test,
// and g.initialised does not change in between, so the two agree on whether a copy exists.
void BeforeSetter(ReferenceGraph &g, int32_t band) {
    if (!BandAccepted(g, band)) {
        TakeSnapshot(*g.engine, g.untouched);
    }
}

void AfterSetter(ReferenceGraph &g, Setter setter, int32_t band, double value) {
    if (!BandAccepted(g, band)) {
        const char *changed = ChangedSince(*g.engine, g.untouched);
        // Keeps the first failure; later ones do not replace it, and it stands until CaptureEngine
        // clears it.
        if (changed != nullptr && g.failure.empty()) {
            std::ostringstream why;
            why << "a setter on band " << band << ", which the engine ignores, changed its " << changed;
            g.failure = why.str();
        }
        return;
    }
    RefBand &b = g.bands[band];
    switch (setter) {
    case kSetGain:
        b.gain = value;
        break;
    case kSetFrequency:
        b.frequency = value;
        // Taken from the requested value, before Design limits the frequency, so a request above
        // the limit keeps the x of the frequency asked for.
        b.xPos = XOf(g, value);
        break;
    case kSetQ:
        b.q = value;
        break;
    case kSetState:
        b.state = static_cast<int32_t>(value);
        break;
    case kSetType:
        b.type = static_cast<int32_t>(value);
        break;
    }
    Design(g, band);
    // Renders all slots though one field changed, because the design also touched slot 10 and the
    // totals are summed from scratch.
    RenderAll(g);
}

int32_t Init(ReferenceGraph &g, float minDb, float maxDb, int32_t minHz, int32_t maxHz, int32_t points, float span) {
    // The engine goes first because AfterInit reads the rate, axes and grid this call sets up.
    const int32_t result = kurvix::InitEngine(*g.engine, minDb, maxDb, minHz, maxHz, points, span);
    AfterInit(g, result, points, span);
    return result;
}

void Set(ReferenceGraph &g, Setter setter, int32_t band, double value) {
    // Must precede the engine call, or the copy would already contain the change it is meant to
    // reveal.
    BeforeSetter(g, band);
    switch (setter) {
    case kSetGain:
        kurvix::SetBandGain(*g.engine, band, value);
        break;
    case kSetFrequency:
        kurvix::SetBandFrequency(*g.engine, band, value);
        break;
    case kSetQ:
        kurvix::SetBandQ(*g.engine, band, value);
        break;
    case kSetState:
        kurvix::SetBandState(*g.engine, band, static_cast<int32_t>(value));
        break;
    case kSetType:
        kurvix::SetBandType(*g.engine, band, static_cast<int32_t>(value));
        break;
    }
    AfterSetter(g, setter, band, value);
}

std::string Mismatch(const ReferenceGraph &g) {
    if (!g.failure.empty()) {
        return g.failure;
    }
    // Follows the flow of the computation: parameters, then sections, then curves, total and y.
    // The first difference reported is thus near its cause, not one of the many points it spoils.
    for (int32_t band = 0; band < BAND_SLOTS; ++band) {
        std::string why = BandMismatch(g, band);
        if (why.empty()) {
            why = SectionMismatch(g, band);
        }
        if (!why.empty()) {
            return why;
        }
    }
    const kurvix::Graph &e = *g.engine;
    const float *T = kurvix::TotalCurve(e);
    const QCPoint<short> *P = kurvix::Points(e);
    std::ostringstream why;
    // Goes up to capacity, not the current point count, so a stray write beyond the rendered
    // points is found as well.
    for (int32_t k = 0; k < e.capacity; ++k) {
        for (int32_t band = 0; band < BAND_SLOTS; ++band) {
            const float b = kurvix::BandCurve(e, band)[k];
            if (!SameBits(b, g.bandCurves[band][k])) {
                why << "band " << band << " curve at point " << k << ": engine " << b << ", reference "
                    << g.bandCurves[band][k];
                return why.str();
            }
        }
        if (!SameBits(T[k], g.totalCurve[k])) {
            why << "total at point " << k << ": engine " << T[k] << ", reference " << g.totalCurve[k];
            return why.str();
        }
        if (P[k].y != g.y[k]) {
            why << "y at point " << k << ": engine " << P[k].y << ", reference " << g.y[k];
            return why.str();
        }
    }
    return std::string();
}

} // namespace kurvix_reference
