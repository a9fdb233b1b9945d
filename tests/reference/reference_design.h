// The reference's own band designs, written from the design formulas and
// sharing no code with the engine's: a band's parameters in, its section
// (coefficients and anchor) out, with the frequency limit and the shelf Q
// range written back into the parameters as the engine does.
#ifndef KURVIX_REFERENCE_DESIGN_H
#define KURVIX_REFERENCE_DESIGN_H

#include <cstdint>

#include "kurvix_dsp.h"

namespace kurvix_reference {

struct RefBand {
    int32_t type; // 0 bell, 1 low shelf, 2 high shelf, 3 low-pass, 4 high-pass
    int32_t state;
    double frequency;
    double gain;
    double q;
    double xPos;
};

// What a design reads besides the band: the graph's span, the x coordinate
// of a frequency on the current frequency axis, and the sample rate.
struct DesignContext {
    float coordSpan;
    double (*xOf)(const void *axis, double hz);
    const void *axis;
    int32_t sampleRate;
};

constexpr int32_t kRefSampleRate = 44100;
constexpr double kRefLowAnchorHz = 15.625;
constexpr double kRefHighAnchorHz = 21357.4366798; // at 44100 Hz; in proportion at other rates

// Designs slot `band` (0..10) into sections[band] and slot 10 into
// sections[10], as one design step does.
void DesignSlot(RefBand &b, int32_t band, const DesignContext &c, BIQUAD *sections);

// The section a reset leaves: the identity anchored at the low anchor, x 0.
void ResetSection(BIQUAD &s, int32_t sampleRate);

} // namespace kurvix_reference

#endif // KURVIX_REFERENCE_DESIGN_H
