// The control of the transcendental-import check: a library that takes tan
// from the platform.
#include <cmath>

__attribute__((visibility("default"))) double kurvix_transcendental_control(double x) { return std::tan(x); }
