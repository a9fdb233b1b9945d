// Frequency ratios become angles per sample through one bound: at most
// 0.49999999 of the sample rate, so nothing is evaluated at pi itself.
#ifndef KURVIX_ANGLE_LIMITS_H
#define KURVIX_ANGLE_LIMITS_H

constexpr double kMaxFrequencyRatio = 0.49999999;
constexpr double kTwoPi = 6.283185307179586; // 2 pi as a double

#endif // KURVIX_ANGLE_LIMITS_H
