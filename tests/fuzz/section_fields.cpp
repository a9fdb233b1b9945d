// Field comparison and guarded records for the DSP routine checks.
#include "section_fields.h"

#include <cstring>

#include "check_input.h"

namespace kurvix_fuzz {

namespace {
// Compares BIQUAD records field by field on their bits and makes two kinds of record for such
// comparisons, one from fuzz input and one of fixed marks. SetGuards must run before the routine
// under test, so that CheckGuards can then find any byte changed on either side of the record.
constexpr uint8_t kGuardByte = 0xA7;
short gSentinelCurve[4] = {0x5A5A, 0x5A5A, 0x5A5A, 0x5A5A};
} // namespace

// Unlike ==, this tells 0.0 from -0.0 and finds a NaN equal to itself when the payloads match.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool SameValue(double a, double b) { return SameBits(a, b) || (a != a && b != b); }

unsigned ChangedFields(const BIQUAD &a, const BIQUAD &b) {
    unsigned changed = 0;
    changed |= SameBits(a.b0, b.b0) ? 0u : kB0;
    changed |= SameBits(a.b1, b.b1) ? 0u : kB1;
    changed |= SameBits(a.b2, b.b2) ? 0u : kB2;
    changed |= SameBits(a.a1, b.a1) ? 0u : kA1;
    changed |= SameBits(a.a2, b.a2) ? 0u : kA2;
    // The addresses are compared, not the samples they point to.
    changed |= a.sectionCurve == b.sectionCurve ? 0u : kSectionCurve;
    changed |= a.curveValid == b.curveValid ? 0u : kCurveValid;
    changed |= a.shift == b.shift ? 0u : kShift;
    changed |= SameBits(a.omega, b.omega) ? 0u : kOmega;
    changed |= a.anchorX == b.anchorX ? 0u : kAnchorX;
    return changed;
}

void SetGuards(GuardedSection &g) {
    std::memset(g.before, kGuardByte, sizeof g.before);
    std::memset(g.after, kGuardByte, sizeof g.after);
}

void CheckGuards(const GuardedSection &g, const char *routine) {
    // One index serves both arrays because they have the same length.
    for (size_t i = 0; i < sizeof g.before; ++i) {
        Expect(g.before[i] == kGuardByte && g.after[i] == kGuardByte, routine, static_cast<long long>(i));
    }
}

BIQUAD AnyRecord(FuzzReader &in) {
    BIQUAD s;
    // Any byte the assignments below do not reach, such as padding, is then zero rather than
    // indeterminate.
    std::memset(&s, 0, sizeof s);
    s.b0 = in.AnyDouble();
    s.b1 = in.AnyDouble();
    s.b2 = in.AnyDouble();
    s.a1 = in.AnyDouble();
    s.a2 = in.AnyDouble();
    s.sectionCurve = reinterpret_cast<short *>(static_cast<uintptr_t>(in.U64()));
    s.curveValid = static_cast<short>(in.U16());
    s.shift = static_cast<short>(in.U16());
    s.omega = in.AnyDouble();
    s.anchorX = in.AnyInt();
    return s;
}

BIQUAD SentinelRecord() {
    BIQUAD s;
    std::memset(&s, 0, sizeof s);
    // These fractions are sums of powers of two, so the doubles hold them exactly.
    s.b0 = -1234.5;
    s.b1 = -2345.25;
    s.b2 = -3456.125;
    s.a1 = -4567.0625;
    s.a2 = -5678.03125;
    s.sectionCurve = gSentinelCurve;
    s.curveValid = 0x3C3C;
    s.shift = 0x2B2B;
    s.omega = -6789.015625;
    s.anchorX = 0x1E1E1E1E;
    return s;
}

} // namespace kurvix_fuzz
