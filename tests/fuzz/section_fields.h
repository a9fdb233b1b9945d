// Section records between guard bytes, and a field-by-field, bitwise
// comparison of two records, for the checks of the DSP routines.
#ifndef KURVIX_FUZZ_SECTION_FIELDS_H
#define KURVIX_FUZZ_SECTION_FIELDS_H

#include <cstdint>

#include "fuzz_reader.h"
#include "kurvix_dsp.h"

namespace kurvix_fuzz {

// Field masks of a section record.
constexpr unsigned kB0 = 1u << 0;
constexpr unsigned kB1 = 1u << 1;
constexpr unsigned kB2 = 1u << 2;
constexpr unsigned kA1 = 1u << 3;
constexpr unsigned kA2 = 1u << 4;
constexpr unsigned kSectionCurve = 1u << 5;
constexpr unsigned kCurveValid = 1u << 6;
constexpr unsigned kShift = 1u << 7;
constexpr unsigned kOmega = 1u << 8;
constexpr unsigned kAnchorX = 1u << 9;
constexpr unsigned kCoefs = kB0 | kB1 | kB2 | kA1 | kA2;

// The fields whose bits differ between a and b, as a field mask.
unsigned ChangedFields(const BIQUAD &a, const BIQUAD &b);

// A record with guard bytes on both sides, to catch writes past its fields.
struct GuardedSection {
    uint8_t before[32];
    BIQUAD s;
    uint8_t after[32];
};

void SetGuards(GuardedSection &g);
void CheckGuards(const GuardedSection &g, const char *routine);

// A record of arbitrary contents: coefficients, omega and the anchor from
// the input; sectionCurve any address (the design routines never follow it).
BIQUAD AnyRecord(FuzzReader &in);

// A record of values no routine computes, to see which fields a call wrote.
BIQUAD SentinelRecord();

bool SameBits(double a, double b);

// Equal bits, or both NaN: for results computed here in another way, where
// the compiler may order operands differently and so pass on another NaN.
bool SameValue(double a, double b);

} // namespace kurvix_fuzz

#endif // KURVIX_FUZZ_SECTION_FIELDS_H
