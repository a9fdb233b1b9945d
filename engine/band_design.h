// Design of a band slot's section from its parameters.
#ifndef KURVIX_BAND_DESIGN_H
#define KURVIX_BAND_DESIGN_H

#include <cstdint>

#include "engine_state.h"
#include "kurvix_dsp.h"

namespace kurvix {

enum BandType : int32_t {
    kBell = 0,
    kLowShelf = 1,
    kHighShelf = 2,
    kLowPass = 3,
    kHighPass = 4,
};

// Designs the graph's section of band 0..10 at its sample rate, keeps the
// edge slot up to date and marks the section's curve stale.
void DesignBand(Graph &g, int32_t band);

// The section designs. Each writes b0, b1, b2, a1, a2 of the section only,
// except DesignBell, which also sets omega.
void DesignBell(double frequency, double gain, double q, int32_t sampleRate, BIQUAD &section);
void DesignShelf(bool high, double frequency, double gain, double q, BIQUAD &section, int32_t sampleRate);
void DesignLowHighPass(bool high, float frequency, float sampleRate, BIQUAD &section);

// Identity coefficients and no shift; curveValid and the anchor are kept.
void SetIdentity(BIQUAD &s);

// The band's q limited to the shelf range, stored back when it changed.
double ClampShelfQ(BandTable &table, int32_t band);

} // namespace kurvix

#endif // KURVIX_BAND_DESIGN_H
