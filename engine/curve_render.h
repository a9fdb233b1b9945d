// Accumulation of band curves and the total curve into the graph points.
#ifndef KURVIX_CURVE_RENDER_H
#define KURVIX_CURVE_RENDER_H

#include <cstdint>

#include "kurvix_dsp.h"

namespace kurvix {

// Brings all eleven band slots of the channel into the total, in slot order,
// and writes every y from the final total. Only slots whose section changed
// since their last render (curveValid 0) are evaluated again.
void RenderChannel(int32_t channel);

// One slot whose section changed: takes its previous curve B off the total T,
// evaluates the section at each of the n points (exactly at its anchor
// frequency at the anchor point), adds the new curve in and marks it current.
void RenderBandCurve(BIQUAD &S, float *B, float *T, int32_t n);

// One slot whose curve is current: the total still takes it off and puts it
// back, because in single precision (T - B) + B is not always T.
void ReapplyBandCurve(const float *B, float *T, int32_t n);

} // namespace kurvix

#endif // KURVIX_CURVE_RENDER_H
