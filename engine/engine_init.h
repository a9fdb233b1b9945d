// Initialisation internals, exposed for the tests.
#ifndef KURVIX_ENGINE_INIT_H
#define KURVIX_ENGINE_INIT_H

#include <cstdint>

#include "engine_state.h"
#include "kurvix_dsp.h"

namespace kurvix {

// Every section to the identity with the reset anchor, the curves up to
// numPoints to 0 dB, then the frequency grid.
void ResetSections(Graph &g);

// Grid of n points over the x span: each point's x, its initial y and the
// phasors of its frequency on the graph's x axis. The x coordinate is a
// running sum, truncated.
void BuildFrequencyGrid(const Graph &g, int32_t n, QCPoint<short> *P, QuorinComplex *Z1, QuorinComplex *Z2, int32_t fs,
                        double y0);

} // namespace kurvix

#endif // KURVIX_ENGINE_INIT_H
