// Linear and logarithmic maps between graph coordinates and dB or Hz.
#ifndef KURVIX_AXIS_MAP_H
#define KURVIX_AXIS_MAP_H

#include "elementary/elementary.h"

namespace kurvix {

struct AxisMap {
    double origin;     // value at coordinate 0
    double step;       // added (linear) or multiplied (log) per coordinate
    double quantum;    // resolution of the quantised forward maps
    double invQuantum; // 1 / quantum
};

// The construction defaults: -18 dB at 0 to +18 dB at 1000. quantum is 0.0
// while invQuantum is 10.0, as the maps have always been constructed.
constexpr AxisMap kDefaultAxisMap = {-18.0, 0.036, 0.0, 10.0};

// Set-ups take the graph's current invCoordSpan: run them after storing a
// new span.
void SetUpLinear(AxisMap &map, double min, double max, double quantum, float invCoordSpan);
void SetUpLog(AxisMap &map, double min, double max, double quantum, float invCoordSpan);

// Linear map: value -> coordinate (0.0 when step is 0). Inline: the render
// converts every point's total with it.
inline double LinearCoordinate(const AxisMap &map, double value) {
    if (map.step == 0.0) {
        return 0.0;
    }
    return (value - map.origin) / map.step;
}

// Linear map: coordinate -> value, its fraction quantised.
double QuantisedLinearValue(const AxisMap &map, double coordinate);

// Log map: coordinate -> value, and its inverse (0.0 for a value <= 0).
double LogValue(const AxisMap &map, double coordinate);
// LogValue, to the bit, for many coordinates of one map: step's logarithm
// taken once, in PowBaseOf(map.step).
double LogValueOf(const AxisMap &map, const PowBase &step, double coordinate);
double LogCoordinate(const AxisMap &map, double value);
// Log map: coordinate -> value, its fraction quantised.
double QuantisedLogValue(const AxisMap &map, double coordinate);

} // namespace kurvix

#endif // KURVIX_AXIS_MAP_H
