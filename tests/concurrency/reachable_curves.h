// The curves, point values and band states that any order of the writers'
// and the initialiser's calls can leave, found single-threaded before the
// threads start.
#ifndef KURVIX_REACHABLE_CURVES_H
#define KURVIX_REACHABLE_CURVES_H

#include <jni.h>

#include <set>
#include <string>
#include <vector>

#include "engine_state.h"

namespace kurvix_concurrency {

constexpr jsize kArrayCapacity = 300; // more than any grid's points
constexpr jshort kSentinel = 0x7A5A;  // never a y of these grids
constexpr jint kCheckedPoints = 100;  // GraphGetEQY reads the points every grid has

// A GraphGetEQYArray result: the graph's points, then the sentinels the call
// left alone.
using Curve = std::vector<jshort>;

struct Reachable {
    std::set<Curve> curves;
    std::set<jshort> pointValues[kCheckedPoints];
    std::set<jint> states[kurvix::BAND_SLOTS];
};

// Fills `reachable` from every grid and every combination of the band
// curves the writers' values can give. Empty when done; otherwise why the
// set would not be exact.
std::string FindReachable(Reachable &reachable);

// GraphGetEQYArray into `ys`, first reset to kArrayCapacity sentinels.
void ReadCurve(Curve &ys);

} // namespace kurvix_concurrency

#endif // KURVIX_REACHABLE_CURVES_H
