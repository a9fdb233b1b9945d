// DesignBand: one band's parameters to its section, anchor and edge slot.
#include "band_design.h"

#include "axis_map.h"
#include "float_convert.h"
#include "identity_section.h"

namespace kurvix {

namespace {

constexpr double kMaxBandFrequencyRatio = 0.4999; // band frequencies stay below this fraction of the rate
constexpr int32_t kFirstHighAnchoredBand = 5;     // shelves from this band on anchor at the top of the axis
constexpr int32_t kLowEdgeBand = 0;               // band tied to edgeSectionLow
constexpr int32_t kHighEdgeBand = 9;              // band tied to edgeSectionHigh

} // namespace

void SetIdentity(BIQUAD &s) {
    WriteIdentityCoefs(&s);
    s.shift = 0;
}

double ClampShelfQ(BandTable &table, int32_t band) {
    BandParams &b = table.bands[band];
    double q = b.q;
    if (q > table.shelfQMax) {
        q = table.shelfQMax;
    } else if (q < table.shelfQMin) {
        q = table.shelfQMin;
    }
    if (q != b.q) {
        b.q = q;
    }
    return q;
}

void DesignBand(Graph &g, int32_t band) {
    const EngineConstants &constants = g.constants;
    BandParams &params = g.bandTable.bands[band];
    const int32_t type = params.type;
    double frequency = params.frequency;
    const double gain = params.gain;
    const double q = params.q;
    const bool active = band < constants.bandCount && params.state != 0;
    int32_t x = TruncToInt32(params.xPos);

    // frequency limit, written back; xPos is kept
    const double limit = constants.sampleRate * kMaxBandFrequencyRatio;
    if (frequency > limit) {
        params.frequency = limit;
        frequency = limit;
        x = TruncToInt32(LogCoordinate(g.xAxis, limit));
    }

    if (band == kLowEdgeBand) {
        SetIdentity(g.edgeSectionLow);
    }
    if (band == kHighEdgeBand) {
        SetIdentity(g.edgeSectionHigh);
    }

    BIQUAD &S = g.bandSections[band];
    switch (type) {
    case kBell:
        if (!active) {
            SetIdentity(S);
        } else {
            DesignBell(frequency, gain, q, constants.sampleRate, S); // also sets omega
            S.anchorX = x;
        }
        break;
    case kLowShelf:
    case kHighShelf: {
        const bool lowAnchored = band < kFirstHighAnchoredBand;
        const double anchorHz = lowAnchored ? constants.lowAnchorHz : constants.highAnchorHz;
        const int32_t anchorX = lowAnchored ? 0 : TruncToInt32(g.settings.coordSpan);
        const double Q = ClampShelfQ(g.bandTable, band); // clamps and stores back even while off
        if (!active) {
            SetIdentity(S);
        } else {
            DesignShelf(type == kHighShelf, frequency, gain, Q, S, constants.sampleRate);
            S.omega = Translate_Frequency(anchorHz, constants.sampleRate);
            S.anchorX = anchorX;
        }
        break;
    }
    case kLowPass:
    case kHighPass:
        // the anchor is left as the last bell or shelf design set it
        if (!active) {
            SetIdentity(S);
        } else {
            DesignLowHighPass(type == kHighPass, NarrowToFloat(frequency), static_cast<float>(constants.sampleRate), S);
        }
        break;
    default:
        break; // unknown type: the section keeps its coefficients and anchor
    }

    BIQUAD &edge = g.bandSections[EDGE_SLOT];
    DoubleOrd1(g.edgeSectionLow, g.edgeSectionHigh, &edge);

    // the engine never normalises its numerators
    S.shift = 0;
    edge.shift = 0;

    S.curveValid = 0;
    if (band == kLowEdgeBand || band == kHighEdgeBand) {
        edge.curveValid = 0;
    }
}

} // namespace kurvix
