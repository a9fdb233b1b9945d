// The comparison helpers shared by the DSP core and the engine. Each decides
// by one strict less-than, so the operand order fixes what a NaN yields.
#ifndef KURVIX_COMPARE_H
#define KURVIX_COMPARE_H

#include <cstdint>

inline int32_t MaxInt(int32_t a, int32_t b) { return a < b ? b : a; }
inline int32_t MinInt(int32_t a, int32_t b) { return a < b ? a : b; }

// NaN in either operand yields a
inline double MaxDouble(double a, double b) { return a < b ? b : a; }

// NaN in either operand yields b
inline double MinDouble(double a, double b) { return a < b ? a : b; }

// The smaller as a reference to the chosen operand; NaN in either yields a.
inline const double &MinRef(const double &a, const double &b) { return b < a ? b : a; }

#endif // KURVIX_COMPARE_H
