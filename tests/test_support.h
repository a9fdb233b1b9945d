// Shared helpers for the DSP tests: phasors from a frequency, the response of
// a section at a frequency, and a sentinel-filled section record with a
// field-by-field comparison. Everything here is inline and header-only.
//
// Signatures in this file are used by several test files: add to it, but do
// not change an existing signature.
#ifndef KURVIX_TEST_SUPPORT_H
#define KURVIX_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>

#include "kurvix_dsp.h"

namespace kurvix_test {

constexpr double kPi = 3.14159265358979323846;

// ---------------------------------------------------------------------------
// Phasors

// Hertz to radians per sample, plain: 2 pi f / fs (no limiting).
inline double OmegaOf(double freqHz, double fs) { return 2.0 * kPi * freqHz / fs; }

// e^(-j w) for an angle w in radians per sample.
inline QuorinComplex PhasorZ1AtOmega(double w) {
    QuorinComplex z;
    z.re = std::cos(w);
    z.im = -std::sin(w);
    return z;
}

// e^(-2j w) for an angle w in radians per sample.
inline QuorinComplex PhasorZ2AtOmega(double w) {
    QuorinComplex z;
    z.re = std::cos(2.0 * w);
    z.im = -std::sin(2.0 * w);
    return z;
}

// e^(-j w) and e^(-2j w) at w = 2 pi freqHz / fs.
inline QuorinComplex PhasorZ1(double freqHz, double fs) { return PhasorZ1AtOmega(OmegaOf(freqHz, fs)); }
inline QuorinComplex PhasorZ2(double freqHz, double fs) { return PhasorZ2AtOmega(OmegaOf(freqHz, fs)); }

// ---------------------------------------------------------------------------
// Section response (through the library's BiquadSqMag / BiquadPhase)

// |H|^2 at angle w (radians per sample), shift applied.
inline double SectionSqMagAtOmega(BIQUAD s, double w) {
    QuorinComplex z1 = PhasorZ1AtOmega(w);
    QuorinComplex z2 = PhasorZ2AtOmega(w);
    return BiquadSqMag(&z1, &z2, &s);
}

// |H| in dB (10 log10 |H|^2) at angle w.
inline double SectionDbAtOmega(BIQUAD s, double w) { return 10.0 * std::log10(SectionSqMagAtOmega(s, w)); }

// |H|^2 and |H| in dB at freqHz for sample rate fs.
inline double SectionSqMag(BIQUAD s, double freqHz, double fs) { return SectionSqMagAtOmega(s, OmegaOf(freqHz, fs)); }
inline double SectionDb(BIQUAD s, double freqHz, double fs) { return SectionDbAtOmega(s, OmegaOf(freqHz, fs)); }

// Phase lag (BiquadPhase: denominator angle minus numerator angle, radians,
// not wrapped) at angle w / at freqHz for sample rate fs.
inline double SectionPhaseAtOmega(BIQUAD s, double w) {
    QuorinComplex z1 = PhasorZ1AtOmega(w);
    QuorinComplex z2 = PhasorZ2AtOmega(w);
    return BiquadPhase(&z1, &z2, &s);
}
inline double SectionPhase(BIQUAD s, double freqHz, double fs) { return SectionPhaseAtOmega(s, OmegaOf(freqHz, fs)); }

// An angle wrapped into (-pi, pi].
inline double WrapPhase(double p) {
    double r = std::fmod(p, 2.0 * kPi);
    if (r <= -kPi)
        r += 2.0 * kPi;
    if (r > kPi)
        r -= 2.0 * kPi;
    return r;
}

// Degrees from radians.
inline double Degrees(double rad) { return rad * 180.0 / kPi; }

// ---------------------------------------------------------------------------
// Arguments outside every routine's domain, for checks that the routines
// still return, keep to their fields and stay free of undefined behaviour.

inline const double kOddValues[] = {0.0,
                                    -1.0,
                                    1e-300,
                                    1e300,
                                    -1e300,
                                    std::numeric_limits<double>::infinity(),
                                    -std::numeric_limits<double>::infinity(),
                                    std::numeric_limits<double>::quiet_NaN()};
inline const long kOddRates[] = {44100, 0, -44100, 1};

// ---------------------------------------------------------------------------
// Sentinel-filled section

// A section with the given coefficients; other fields zero (shift 0).
inline BIQUAD MakeSection(double b0, double b1, double b2, double a1, double a2) {
    BIQUAD s;
    std::memset(&s, 0, sizeof s);
    s.b0 = b0;
    s.b1 = b1;
    s.b2 = b2;
    s.a1 = a1;
    s.a2 = a2;
    return s;
}

// Storage the sentinel sectionCurve points at (never meant to be written).
inline short g_sentinelCurve[4] = {0x5A5A, 0x5A5A, 0x5A5A, 0x5A5A};

// Values no design routine plausibly produces.
constexpr double kSentinelB0 = -1234.5;
constexpr double kSentinelB1 = -2345.25;
constexpr double kSentinelB2 = -3456.125;
constexpr double kSentinelA1 = -4567.0625;
constexpr double kSentinelA2 = -5678.03125;
constexpr double kSentinelOmega = -6789.015625;
constexpr short kSentinelCurveValid = 0x3C3C;
constexpr short kSentinelShift = 0x2B2B;
constexpr int kSentinelAnchorX = 0x1E1E1E1E;

inline BIQUAD SentinelSection() {
    BIQUAD s = MakeSection(kSentinelB0, kSentinelB1, kSentinelB2, kSentinelA1, kSentinelA2);
    s.sectionCurve = g_sentinelCurve;
    s.curveValid = kSentinelCurveValid;
    s.shift = kSentinelShift;
    s.omega = kSentinelOmega;
    s.anchorX = kSentinelAnchorX;
    return s;
}

// Field masks for the comparison helpers.
enum BiquadField : unsigned {
    kFieldB0 = 1u << 0,
    kFieldB1 = 1u << 1,
    kFieldB2 = 1u << 2,
    kFieldA1 = 1u << 3,
    kFieldA2 = 1u << 4,
    kFieldSectionCurve = 1u << 5,
    kFieldCurveValid = 1u << 6,
    kFieldShift = 1u << 7,
    kFieldOmega = 1u << 8,
    kFieldAnchorX = 1u << 9,
    kFieldCoefs = kFieldB0 | kFieldB1 | kFieldB2 | kFieldA1 | kFieldA2,
    kFieldAll = 0x3FFu,
};

// Bitwise equality of doubles (NaN equals the same NaN; +0 differs from -0).
inline bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Every field NOT in `writtenFields` is bit-identical between `before` and
// `after`. Use with EXPECT_TRUE(FieldsUnchangedExcept(...)).
inline ::testing::AssertionResult FieldsUnchangedExcept(const BIQUAD &before, const BIQUAD &after,
                                                        unsigned writtenFields) {
    std::ostringstream bad;
    auto dbl = [&](unsigned f, const char *name, double x, double y) {
        if (!(writtenFields & f) && !SameBits(x, y))
            bad << " " << name << " (" << x << " -> " << y << ")";
    };
    dbl(kFieldB0, "b0", before.b0, after.b0);
    dbl(kFieldB1, "b1", before.b1, after.b1);
    dbl(kFieldB2, "b2", before.b2, after.b2);
    dbl(kFieldA1, "a1", before.a1, after.a1);
    dbl(kFieldA2, "a2", before.a2, after.a2);
    dbl(kFieldOmega, "omega", before.omega, after.omega);
    if (!(writtenFields & kFieldSectionCurve) && before.sectionCurve != after.sectionCurve)
        bad << " sectionCurve";
    if (!(writtenFields & kFieldCurveValid) && before.curveValid != after.curveValid)
        bad << " curveValid (" << before.curveValid << " -> " << after.curveValid << ")";
    if (!(writtenFields & kFieldShift) && before.shift != after.shift)
        bad << " shift (" << before.shift << " -> " << after.shift << ")";
    if (!(writtenFields & kFieldAnchorX) && before.anchorX != after.anchorX)
        bad << " anchorX (" << before.anchorX << " -> " << after.anchorX << ")";
    if (bad.str().empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "fields changed that should not have been:" << bad.str();
}

// Every field IN `writtenFields` differs from `before` (bitwise): the routine
// did write it. Meaningful with a SentinelSection() as `before`.
inline ::testing::AssertionResult FieldsWritten(const BIQUAD &before, const BIQUAD &after, unsigned writtenFields) {
    std::ostringstream bad;
    auto dbl = [&](unsigned f, const char *name, double x, double y) {
        if ((writtenFields & f) && SameBits(x, y))
            bad << " " << name;
    };
    dbl(kFieldB0, "b0", before.b0, after.b0);
    dbl(kFieldB1, "b1", before.b1, after.b1);
    dbl(kFieldB2, "b2", before.b2, after.b2);
    dbl(kFieldA1, "a1", before.a1, after.a1);
    dbl(kFieldA2, "a2", before.a2, after.a2);
    dbl(kFieldOmega, "omega", before.omega, after.omega);
    if ((writtenFields & kFieldSectionCurve) && before.sectionCurve == after.sectionCurve)
        bad << " sectionCurve";
    if ((writtenFields & kFieldCurveValid) && before.curveValid == after.curveValid)
        bad << " curveValid";
    if ((writtenFields & kFieldShift) && before.shift == after.shift)
        bad << " shift";
    if ((writtenFields & kFieldAnchorX) && before.anchorX == after.anchorX)
        bad << " anchorX";
    if (bad.str().empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "fields not written:" << bad.str();
}

// Exactly the fields in `writtenFields` were written (changed from the
// sentinel) and all others left bit-identical.
inline ::testing::AssertionResult WroteExactly(const BIQUAD &before, const BIQUAD &after, unsigned writtenFields) {
    ::testing::AssertionResult unchanged = FieldsUnchangedExcept(before, after, writtenFields);
    if (!unchanged)
        return unchanged;
    return FieldsWritten(before, after, writtenFields);
}

// The identity section (H = 1), shift 0.
inline BIQUAD IdentitySection() { return MakeSection(1.0, 0.0, 0.0, 0.0, 0.0); }

} // namespace kurvix_test

#endif // KURVIX_TEST_SUPPORT_H
