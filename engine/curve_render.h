// Accumulation of band curves and the total curve into the graph points.
#ifndef KURVIX_CURVE_RENDER_H
#define KURVIX_CURVE_RENDER_H

#include <cstdint>

#include "kurvix_dsp.h"

namespace kurvix {

// Re-evaluates all eleven band slots of the channel and writes every y.
void RenderChannel(int32_t channel);

// One band slot: takes its previous curve off the total, evaluates it at
// every point (exactly at its anchor frequency at the anchor point) and
// adds the new curve in.
void RenderBandCurve(int32_t channel, int32_t band, int32_t n, QCPoint<short> *P);

} // namespace kurvix

#endif // KURVIX_CURVE_RENDER_H
