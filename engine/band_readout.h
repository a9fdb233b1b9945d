// Read-only views of what a graph holds, for front ends that draw more than
// the y values: each band's parameters after the design's limits, its
// section, the dB curves and each point's frequency.
#ifndef KURVIX_BAND_READOUT_H
#define KURVIX_BAND_READOUT_H

#include <cstdint>

#include "engine_state.h"

namespace kurvix {

// The band's stored fields, as the last setter and design left them; 0 for a
// band outside 0..10.
int32_t GetBandType(const Graph &g, int32_t band);
double GetBandFrequency(const Graph &g, int32_t band);
double GetBandGain(const Graph &g, int32_t band);
double GetBandQ(const Graph &g, int32_t band);

// Slot 0..10's section as designed; null for another slot, and before the
// first accepted initialisation, which designs every section.
const BIQUAD *BandSection(const Graph &g, int32_t slot);

// Copy min(numPoints, capacity) values into destination and return how many
// were written (0 for a null destination): a band's own curve in dB (none
// for a band outside 0..10), the total in dB, and each point's grid
// frequency in Hz (the frequency of its truncated x coordinate on the x
// axis).
int32_t CopyBandCurve(const Graph &g, int32_t band, float *destination, int32_t capacity);
int32_t CopyTotalCurve(const Graph &g, float *destination, int32_t capacity);
int32_t CopyPointFrequencies(const Graph &g, double *destination, int32_t capacity);

} // namespace kurvix

#endif // KURVIX_BAND_READOUT_H
