// Compile-time checks of the records that cross the exported interface.
// Their layout on each target is part of the library's binary interface
// there: other native code passes them by pointer, and BIQUAD also by value.
#include "kurvix_dsp.h"

#include <cstddef>

// Field order binds on every target.
static_assert(offsetof(BIQUAD, b0) == 0, "BIQUAD starts with b0");
static_assert(offsetof(BIQUAD, b1) == 8 && offsetof(BIQUAD, b2) == 16, "BIQUAD numerator order");
static_assert(offsetof(BIQUAD, a1) == 24 && offsetof(BIQUAD, a2) == 32, "BIQUAD denominator order");
static_assert(offsetof(BIQUAD, sectionCurve) == 40, "BIQUAD sectionCurve follows the coefficients");
static_assert(offsetof(BIQUAD, curveValid) < offsetof(BIQUAD, shift) &&
                  offsetof(BIQUAD, shift) < offsetof(BIQUAD, omega) &&
                  offsetof(BIQUAD, omega) < offsetof(BIQUAD, anchorX),
              "BIQUAD field order");
static_assert(offsetof(QuorinComplex, re) == 0 && offsetof(QuorinComplex, im) == 8, "QuorinComplex is re, im");
static_assert(sizeof(QuorinComplex) == 16, "QuorinComplex is two doubles");
static_assert(offsetof(QCPoint<short>, x) == 0 && offsetof(QCPoint<short>, y) == 2, "QCPoint<short> is x, y");
static_assert(sizeof(QCPoint<short>) == 4 && alignof(QCPoint<short>) == 2, "QCPoint<short> is two shorts");

#if defined(__arm__)
// The shipped target: 32-bit ARM EABI with the soft-float calling convention
// (doubles in core registers).
#if !defined(__ARM_EABI__)
#error "the library's interface is the ARM EABI"
#endif
#if defined(__ARM_PCS_VFP)
#error "the library's interface passes doubles in core registers (-mfloat-abi=soft or softfp)"
#endif
#endif

#if defined(__arm__) || defined(__wasm32__)
// 32-bit ARM and the browser module (wasm32): 4-byte pointers and long, so
// the records have the same layout on both.
static_assert(sizeof(long) == 4, "long is 32 bits on the target");
static_assert(sizeof(void *) == 4, "pointers are 32 bits on the target");
static_assert(sizeof(BIQUAD) == 64 && alignof(BIQUAD) == 8, "BIQUAD is 64 bytes, 8-aligned");
static_assert(offsetof(BIQUAD, curveValid) == 44, "BIQUAD curveValid offset");
static_assert(offsetof(BIQUAD, shift) == 46, "BIQUAD shift offset");
static_assert(offsetof(BIQUAD, omega) == 48, "BIQUAD omega offset");
static_assert(offsetof(BIQUAD, anchorX) == 56, "BIQUAD anchorX offset");
static_assert(alignof(QuorinComplex) == 8, "QuorinComplex is 8-aligned");
#elif defined(__aarch64__) || defined(__x86_64__)
// 64-bit targets (arm64-v8a, x86-64 hosts): 8-byte pointers and long; the
// records keep their natural layout, so every BIQUAD field after the
// pointer moves by 4 bytes from the 32-bit layout.
static_assert(sizeof(long) == 8, "long is 64 bits on 64-bit targets");
static_assert(sizeof(void *) == 8, "pointers are 64 bits on 64-bit targets");
static_assert(sizeof(BIQUAD) == 72 && alignof(BIQUAD) == 8, "BIQUAD is 72 bytes, 8-aligned");
static_assert(offsetof(BIQUAD, curveValid) == 48, "BIQUAD curveValid offset");
static_assert(offsetof(BIQUAD, shift) == 50, "BIQUAD shift offset");
static_assert(offsetof(BIQUAD, omega) == 56, "BIQUAD omega offset");
static_assert(offsetof(BIQUAD, anchorX) == 64, "BIQUAD anchorX offset");
static_assert(alignof(QuorinComplex) == 8, "QuorinComplex is 8-aligned");
#endif
