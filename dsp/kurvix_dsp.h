// kurvix_dsp.h - the exported DSP interface of libKurvixLib.so.
//
// Rules that hold for every routine declared here:
//  * No heap, no exceptions, no global state: each routine reads its
//    arguments and writes only through the pointers it is given.
//  * All arithmetic is IEEE 754 double precision, every product and sum
//    rounded on its own (the library is built without fused multiply-add).
//  * Every cos, sin, tan, atan2, log, log10 and pow named below is the
//    library's own (dsp/elementary/), not the platform's maths library's:
//    correctly rounded for the angles the designs reach (below 1e5 rad in
//    magnitude), every positive logarithm and every normal power, and the
//    same bits on every target (x86-64 with or without FMA, 32- and 64-bit
//    ARM, wasm). Beyond those ranges the results are still the same
//    everywhere: angles of 1e5 rad or more are first reduced modulo the
//    double nearest 2 pi, without accuracy, and subnormal powers are within
//    one ulp.
//  * Frequencies are in hertz, levels in dB of amplitude (20*log10 of a
//    gain), angles in radians per sample, times in milliseconds, sample
//    rates in hertz as a `long` (32 bits on 32-bit ARM, 64 on arm64-v8a).
//  * Pointers are not tested (except the point array of the cascade
//    renderers); they must be valid.
//  * Every routine reaches the sample rate only through Translate_Frequency,
//    which limits frequency / sampleRate to 0.49999999: a frequency at or
//    above half the sample rate (or NaN) is designed at 0.49999999 times the
//    sample rate, just below Nyquist. A sample rate of 0 does the same to
//    every frequency of 0 or above (a finite section of no use), while a
//    negative frequency then gives the angle -infinity and NaN coefficients.
//  * A section stands for
//        H(z) = 2^shift * (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2).
//    The design routines write the coefficients (and `omega` where stated)
//    and never touch `shift`, `curveValid` or `anchorX`.
//
// The symbol names carry the argument types exactly as declared here
// (non-const pointers, `long`, `BIQUAD` by value), so the declarations are
// part of the binary interface: do not change a parameter type.
#ifndef KURVIX_DSP_H
#define KURVIX_DSP_H

#ifndef __cplusplus
#error "kurvix_dsp.h is a C++17 header (C++ symbol names, a template, default member initialisers): include it from C++"
#else // everything below is C++, so that a C compiler reports only the line above

// The library's version (KURVIX_VERSION_MAJOR/_MINOR/_PATCH, KURVIX_VERSION
// and kurvix_version()), the same as its CMake package and pkg-config file.
#include "kurvix_version.h"

#ifdef __GNUC__
#define KURVIX_API __attribute__((visibility("default")))
#else
#define KURVIX_API
#endif

// ---------------------------------------------------------------------------
// Records, in their natural layout (no packing), with the same field order
// on every target. On 32-bit ARM (armeabi-v7a) and wasm32 (4-byte pointers and `long`,
// doubles 8-aligned) BIQUAD is 64 bytes: sectionCurve at 40, curveValid 44,
// shift 46, omega 48, anchorX 56. On 64-bit targets (arm64-v8a, x86-64: 8-byte
// pointers and `long`) the pointer widens and every field after it moves:
// BIQUAD is 72 bytes, sectionCurve at 40, curveValid 48, shift 50, omega 56,
// anchorX 64, then 4 bytes of padding. QuorinComplex (16 bytes) and
// QCPoint<short> (4 bytes) are the same everywhere.

// One second-order section: 64 bytes on 32-bit ARM, 72 on 64-bit targets.
struct BIQUAD {
    double b0;           // numerator, z^0
    double b1;           // numerator, z^-1
    double b2;           // numerator, z^-2
    double a1;           // denominator, z^-1 (plus convention, a0 = 1)
    double a2;           // denominator, z^-2
    short *sectionCurve; // caller's per-point contribution buffer (renderers)
    short curveValid;    // 0: changed since last rendered; nonzero: current
    short shift;         // numerator halvings; responses scale by 2^shift
    double omega;        // anchor frequency, radians per sample
    int anchorX;         // anchor position along the x axis
};

// A complex number; default-constructed as (0, 0).
struct QuorinComplex {
    double re = 0.0;
    double im = 0.0;
};

// One graph point; only QCPoint<short> is used (4 bytes, y at offset 2).
template <typename T> struct QCPoint {
    T x;
    T y;
};

// ---------------------------------------------------------------------------
// Contents
//   Frequency translation ........ Translate_Frequency
//   Level and time conversions ... GainTodb, dbToGain, dbToGainStage,
//                                  msToDspCoef, msToSamples
//   Section response ............. BiquadSqMag, BiquadPhase
//   Section utilities ............ Normalise_EqSec, TotalShifts, DoubleOrd1
//   Cascade renderers ............ Compute_Eq_Curve, QUCompute_Eq_Curve
//   All-pass sections ............ O1_Allp_90deg, Ord1Ph2, Ord1_AP, Ord2_AP
//   Shelving designs ............. Shelv, ShelvCf, ResShelv
//   Bell, phase-matched .......... Ord2APPh, SGBell
//   Bilinear mapping ............. BiquadBilinear, BiquadBilinearPreWarp,
//                                  O2Butterworth
//   Regalia-Mitra designs ........ ComputeMitraBiquad, ComputeMitraBandPS

// ---------------------------------------------------------------------------
// Frequency translation

// Hertz to radians per sample: min(frequency / sampleRate, 0.49999999) * 2pi.
// A ratio at or above the bound, or NaN, gives the bound, so the result is
// always just below pi. No lower limit: negative frequencies give negative
// angles.
KURVIX_API double Translate_Frequency(double frequency, long sampleRate);

// ---------------------------------------------------------------------------
// Level and time conversions

// 20*log10(gain); gains below 6.31e-08 (zero and negatives too) give -144.0.
KURVIX_API double GainTodb(double gain);

// pow(10, dB * 0.05).
KURVIX_API double dbToGain(double db);

// On entry *value holds a level in dB; on return *value and *count hold a
// stage with mantissa * 2^count equal to the gain, count >= 1: for a gain
// above 1.0 the mantissa lies in (0.5, 1.0], otherwise it is half the gain
// with count 1. A level so high that the gain overflows to infinity (above
// about 6165.09 dB) gives mantissa +infinity with count 1; NaN gives NaN, 1.
KURVIX_API void dbToGainStage(double *value, short *count);

// Per-sample decay factor of a time constant of (ms * rate) / 1000 samples;
// 0.0 for a non-positive or NaN time constant.
KURVIX_API double msToDspCoef(double ms, double rate);

// (ms * rate) / 1000 samples, rounded half away from zero. Results outside
// the signed 32-bit range saturate to INT32_MIN / INT32_MAX; NaN gives 0.
KURVIX_API int msToSamples(double ms, double rate);

// ---------------------------------------------------------------------------
// Section response. z1 and z2 are the values to use for z^-1 and z^-2,
// normally e^(-jw) and e^(-2jw). The inputs are only read.

// |H|^2 at the given phasors, numerator scaled by 2^shift (a negative shift,
// which this library never writes, scales by the matching power of 1/2).
KURVIX_API double BiquadSqMag(QuorinComplex *z1, QuorinComplex *z2, BIQUAD *section);

// Denominator angle minus numerator angle (the phase lag), not wrapped;
// the shift is not applied.
KURVIX_API double BiquadPhase(QuorinComplex *z1, QuorinComplex *z2, BIQUAD *section);

// ---------------------------------------------------------------------------
// Section utilities

// Halves b0, b1, b2 until the largest magnitude is at most 2.0; stores the
// number of halvings in `shift` (replacing it) and returns it. The largest
// magnitude is chosen by strict less-than, so a NaN b0 gives 0 halvings while
// a NaN b1 or b2 is passed over; an infinite one ends once the scale has
// underflowed to 0 (1075 halvings), leaving non-finite coefficients.
KURVIX_API int Normalise_EqSec(BIQUAD *section);

// min(sum of `shift` over sections[0..count-1], cap); a count of 0 or less
// sums to 0. The sum is a 32-bit signed value that wraps.
KURVIX_API long TotalShifts(long count, long cap, BIQUAD *sections);

// Product of two first-order sections (b0, b1, a1 of each) as one
// second-order section; writes only out's five coefficients. `out` may be
// the record an input was copied from.
KURVIX_API void DoubleOrd1(BIQUAD first, BIQUAD second, BIQUAD *out);

// ---------------------------------------------------------------------------
// Cascade renderers
//
// Draw the magnitude response of sections[0..numSections-1] into the y of
// points[0..numPoints-1], incrementally: only sections whose curveValid is 0
// are rendered; each takes its old contribution (its sectionCurve buffer)
// off the points, is evaluated exactly at its anchor (omega, at the point
// nearest anchorX, read in thousandths of the point range) and then outwards
// point by point with the caller's phasors z1[k] = e^(-jw_k), z2[k] =
// e^(-2jw_k) until a contribution truncates to 0, and gets curveValid 1.
// A contribution is trunc(log10(max(|H|^2, 1e-05)) * scale) in 16 bits;
// y and the buffers add and subtract with 16-bit wrap. sectionCurve of each
// section rendered must hold numPoints values. Both return 0.
//
// Cases outside the domain: a null point array, a point count of 0 (or
// below, for the signed form), and counts above 2^31 - 1 (unsigned form)
// render nothing and touch nothing. A contribution log10(m) * scale outside
// the 32-bit range saturates to INT32_MIN / INT32_MAX before its low 16 bits
// are kept.
KURVIX_API int Compute_Eq_Curve(unsigned long numPoints, unsigned long numSections, BIQUAD *sections,
                                QCPoint<short> *points, QuorinComplex *z1, QuorinComplex *z2, double scale);

// The same with signed counts: a section count of 0 or below renders nothing.
// Where long is 64 bits wide (arm64-v8a, x86-64), counts above 2^31 - 1
// are outside the domain as in the unsigned form: nothing is touched.
KURVIX_API int QUCompute_Eq_Curve(long numPoints, long numSections, BIQUAD *sections, QCPoint<short> *points,
                                  QuorinComplex *z1, QuorinComplex *z2, double scale);

// ---------------------------------------------------------------------------
// All-pass sections. A first-order all-pass with coefficient k is
// (k + z^-1) / (1 + k z^-1).

// k with phase -90 degrees at omega; for omega in (-pi, 0) the same value as
// for -omega, except where (sin(omega) - 1) / cos(omega) rounds to magnitude
// exactly 1 (omega within about 1.1e-16 of 0): that value is kept (-1.0).
// 0 where cos(omega) is 0.
KURVIX_API double O1_Allp_90deg(double omega);

// k with phase -theta at omega: (cos theta - cos omega) / (1 - cos(omega +
// theta)); 0 where the denominator is 0.
KURVIX_API double Ord1Ph2(double omega, double theta);

// First-order all-pass, -90 degrees at freqHz; writes omega.
KURVIX_API void Ord1_AP(double freqHz, BIQUAD *out, long sampleRateHz);

// Second-order all-pass, -180 degrees at freqHz, transition steeper for a
// larger q (> 0); omega is not written.
KURVIX_API void Ord2_AP(double freqHz, double q, BIQUAD *out, long sampleRateHz);

// ---------------------------------------------------------------------------
// Shelving designs. b2 = a2 = 0 for the first-order shelves. A gain of 0 dB
// (or -0) writes the identity section.

// First-order shelf: high shelf when highShelf is nonzero. With
// fixedPrototype nonzero it is designed at a gain of 10 and remapped to
// gainDb, making +g and -g dB exact mirror images. Always writes omega.
KURVIX_API void Shelv(long fixedPrototype, long highShelf, double freqHz, double gainDb, BIQUAD *out,
                      long sampleRateHz);

// First-order shelf with half the dB gain at freqHz: low shelf when lowShelf
// is nonzero. Writes omega only for a nonzero gain.
KURVIX_API void ShelvCf(long lowShelf, double freqHz, double gainDb, BIQUAD *out, long sampleRateHz);

// Second-order shelf with resonance q (> 0), half the dB gain at freqHz: low
// shelf when lowShelf is nonzero. Writes omega only for a nonzero gain.
KURVIX_API void ResShelv(long lowShelf, double freqHz, double gainDb, double q, BIQUAD *out, long sampleRateHz);

// ---------------------------------------------------------------------------
// Bell and phase-matched sections

// Second-order all-pass with phase -180 degrees at freqHz and phase lag
// arccos(edgeCos) at edgeHz (edgeCos in [-1, 1]; stable for edgeHz below
// freqHz). Always writes omega.
KURVIX_API void Ord2APPh(double freqHz, double edgeHz, double edgeCos, BIQUAD *out, long sampleRateHz);

// Bell: gainDb at freqHz, half of it at the lower band edge that q (> 0)
// defines, 0 dB at DC and Nyquist. 0 dB (or -0) writes the identity section
// and leaves omega. A gain so small that its linear value is exactly 1 takes
// the limit of the design (edge cosine 0): a section whose numerator equals
// its denominator, response exactly 1, omega written.
// Outside q > 0: q = 0 puts the edge at 0 Hz and gives G (1 - z^-2) /
// (1 - z^-2), G = dbToGain(gainDb): poles at z = 1 and -1 on the unit circle,
// cancelled, so |H|^2 is G^2 at every frequency but 0 Hz, where it is 0/0
// (NaN). q < 0, -0 and NaN put the edge above freqHz: the poles lie outside
// the unit circle and the section is unstable, though |H|^2 at freqHz is
// still G^2. The edge is limited apart from freqHz (see the rules above):
// when it too reaches the limit (freqHz above about 0.81 times the sample
// rate for q = 1, or any freqHz at a sample rate of 0) it equals the centre
// and the poles lie just outside the unit circle (radius 1 + 3.3e-10).
KURVIX_API void SGBell(double freqHz, double gainDb, double q, BIQUAD *out, long sampleRateHz);

// ---------------------------------------------------------------------------
// Bilinear mapping. The prototype is taken by value (only b0..a2 are read),
// so out may be the record it was copied from; omega is set to the target.

// Moves a prototype whose characteristic frequency is a quarter of the sample
// rate to freqHz.
KURVIX_API void BiquadBilinear(BIQUAD proto, BIQUAD *out, double freqHz, long sampleRateHz);

// Moves a prototype whose characteristic frequency is protoFreq (a fraction
// of the sample rate, limited to 0.49999999; NaN gives the limit) to freqHz.
KURVIX_API void BiquadBilinearPreWarp(BIQUAD proto, BIQUAD *out, double freqHz, long sampleRateHz, double protoFreq);

// Second-order Butterworth, -3.01 dB at freqHz: high-pass when highPass is
// nonzero, low-pass otherwise.
KURVIX_API void O2Butterworth(long highPass, double freqHz, BIQUAD *out, long sampleRateHz);

// ---------------------------------------------------------------------------
// Regalia-Mitra designs: a constant plus a weighted second-order all-pass.
// The bandwidth is freqHz/q; its half, in radians per sample, is capped (at
// 1.5 for the bell, 0.499*pi for band-pass/stop; a NaN takes the cap), so a
// tiny positive q gives the widest section instead of an infinite tangent.

// Bell: gainDb at freqHz, 0 dB at DC and Nyquist; fixedPrototype as in
// Shelv. Always writes omega; 0 dB writes the identity section.
KURVIX_API void ComputeMitraBiquad(long fixedPrototype, double freqHz, double q, double gainDb, BIQUAD *out,
                                   long sampleRateHz);

// Band-pass (bandPass true: 1 at freqHz, 0 at DC and Nyquist) or band-stop
// (false: the complement). omega is not written.
KURVIX_API void ComputeMitraBandPS(bool bandPass, double freqHz, double q, BIQUAD *out, long sampleRateHz);

#endif // __cplusplus
#endif // KURVIX_DSP_H
