// Read-only views of what the engine holds, for front ends that draw more
// than the y values (the browser's studio): each band's parameters after the
// design's limits, the dB curves of channel 0 and each point's frequency.
// Internal to the engine: the shipped library does not export them.
#ifndef KURVIX_BAND_READOUT_H
#define KURVIX_BAND_READOUT_H

#include <cstdint>

namespace kurvix {

// The band's stored fields, as the last setter and design left them; 0 for a
// band outside 0..10.
int32_t GetBandType(int32_t band);
double GetBandFrequency(int32_t band);
double GetBandGain(int32_t band);
double GetBandQ(int32_t band);

// Copy min(numPoints, capacity) values of channel 0 into destination and
// return how many were written: a band's own curve in dB (none for a band
// outside 0..10), the total in dB, and each point's grid frequency in Hz
// (the frequency of its truncated x coordinate on the x axis).
int32_t CopyBandCurve(int32_t band, float *destination, int32_t capacity);
int32_t CopyTotalCurve(float *destination, int32_t capacity);
int32_t CopyPointFrequencies(double *destination, int32_t capacity);

} // namespace kurvix

#endif // KURVIX_BAND_READOUT_H
