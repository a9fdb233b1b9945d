// Axis maps. The set-ups widen the single-precision invCoordSpan to double.
#include "axis_map.h"

#include <cmath>

namespace kurvix {

namespace {
// floor(v) plus the fraction moved to the nearest whole number of quanta,
// a tie going up.
double Quantise(const AxisMap &map, double v) {
    const double whole = std::floor(v);
    const double fraction = v - std::floor(v);
    const double n = std::floor(map.invQuantum * fraction + 0.5);
    return n * map.quantum + whole;
}
} // namespace

void SetUpLinear(AxisMap &map, double min, double max, double quantum, float invCoordSpan) {
    map.origin = min;
    map.step = (max - min) * static_cast<double>(invCoordSpan);
    map.quantum = quantum;
    map.invQuantum = 1.0 / quantum;
}

void SetUpLog(AxisMap &map, double min, double max, double quantum, float invCoordSpan) {
    map.origin = min;
    map.step = kurvix::Pow(max / min, static_cast<double>(invCoordSpan));
    map.quantum = quantum;
    map.invQuantum = 1.0 / quantum;
}

// Inverse pair of the linear map: coordinate -> value is origin + step * c.
double QuantisedLinearValue(const AxisMap &map, double coordinate) {
    return Quantise(map, map.origin + (map.step * coordinate));
}

// Inverse pair of the log map.
double LogValue(const AxisMap &map, double coordinate) { return map.origin * kurvix::Pow(map.step, coordinate); }

double LogValueOf(const AxisMap &map, const PowBase &step, double coordinate) {
    return map.origin * PowOf(step, coordinate);
}

double LogCoordinate(const AxisMap &map, double value) {
    if (value <= 0.0) {
        return 0.0;
    }
    return kurvix::Log(value / map.origin) / kurvix::Log(map.step);
}

double QuantisedLogValue(const AxisMap &map, double coordinate) { return Quantise(map, LogValue(map, coordinate)); }

} // namespace kurvix
