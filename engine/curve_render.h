// Accumulation of band curves and the total curve into the graph points.
#ifndef KURVIX_CURVE_RENDER_H
#define KURVIX_CURVE_RENDER_H

#include <cstdint>

#include "engine_state.h"
#include "kurvix_dsp.h"

namespace kurvix {

// Draws the slots whose section changed since their last render (curveValid
// 0), then forms every point's total afresh as the sum of the eleven band
// curves in slot order, and writes every y from it. The total depends on
// the present sections only, never on how they were reached.
void RenderChannel(Graph &g);

// One slot whose section changed: evaluates the section at each of the
// graph's points (exactly at its anchor frequency at the anchor point) into
// its band curve and marks it current. True when the curve is +0 dB at every
// point (an identity section with finite phasors), which then needs no
// evaluation.
bool RenderBandCurve(Graph &g, int32_t slot);

// No phasor among the n is NaN (cos and sin give NaN or a value in [-1, 1]).
bool PhasorsFinite(const QuorinComplex *z, int32_t n);

} // namespace kurvix

#endif // KURVIX_CURVE_RENDER_H
