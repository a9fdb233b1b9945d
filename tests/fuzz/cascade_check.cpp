// The two cascade renderers with arbitrary sections, points, phasors, scale
// and counts. Checked: nothing is written past the N points or past any
// section's buffer; only curveValid of a rendered section changes (to 1);
// each rendered buffer holds the documented contributions on one unbroken
// run around the anchor; every y moved by exactly what the buffers moved
// by; a second call with nothing cleared changes nothing; calls outside the
// domain touch nothing.
#include "cascade_check.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "check_input.h"
#include "elementary/elementary.h"
#include "kurvix_dsp.h"
#include "section_fields.h"

namespace kurvix_fuzz {

namespace {

constexpr int32_t kMaxPoints = 1000;
constexpr int32_t kGuard = 16; // entries checked past the N points and around each buffer
constexpr int32_t kMaxSections = 6;
constexpr double kPi = 3.141592653589793;
constexpr double kFloor = 1e-05;

struct Arrays {
    QCPoint<short> points[kMaxPoints + kGuard];
    QuorinComplex z1[kMaxPoints + kGuard];
    QuorinComplex z2[kMaxPoints + kGuard];
    short buffers[kMaxSections][kGuard + kMaxPoints + kGuard];
    uint8_t sectionsBefore[32];
    BIQUAD sections[kMaxSections];
    uint8_t sectionsAfter[32];
};

// The arrays as the renderers get them, and a copy from before the call.
Arrays gNow;
Arrays gBefore;
int16_t gExpected[kMaxPoints];

int16_t Pattern(uint32_t seed, int32_t k) { return static_cast<int16_t>((seed * 2654435761u * (k + 1u)) >> 16); }

int16_t Low16(int64_t v) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint64_t>(v))); }

// Point counts: mostly small, up to the largest array; 0 and the counts
// outside the domain come as `outside`.
int64_t PointCount(FuzzReader &in) {
    static const int64_t kCounts[] = {1, 2, 3, 999, 1000};
    switch (in.Byte() % 16) {
    case 12:
        return 1 + in.Below(kMaxPoints);
    case 13:
        return in.Pick(kCounts);
    case 14:
        return 0;
    case 15:
        return -1; // outside the domain, chosen by the caller
    default:
        return 1 + in.Byte() % 24;
    }
}

double Scale(FuzzReader &in) {
    static const double kScales[] = {277.77777777777777, -277.77777777777777, 10.0, 1000.0, 1e9, -1e12, 0.0};
    return in.Byte() % 4 == 0 ? in.AnyDouble() : in.Pick(kScales);
}

void FillSections(FuzzReader &in, int32_t n, int32_t m) {
    for (int32_t i = 0; i < kMaxSections; ++i) {
        BIQUAD &s = gNow.sections[i];
        s = SentinelRecord();
        s.sectionCurve = &gNow.buffers[i][kGuard];
        short *storage = gNow.buffers[i];
        const uint8_t seed = i < m ? in.Byte() : 0x77;
        for (int32_t k = 0; k < kGuard + n + kGuard; ++k) {
            const bool inside = k >= kGuard && k < kGuard + n;
            storage[k] = inside && seed % 4 == 0 ? 0 : Pattern(seed + 1u, k);
        }
        if (i >= m) {
            continue;
        }
        const uint8_t how = in.Byte();
        s.b0 = how & 1 ? in.AnyDouble() : 1.0 + in.Byte() / 64.0;
        s.b1 = in.AnyDouble();
        s.b2 = in.AnyDouble();
        s.a1 = how & 2 ? in.AnyDouble() : static_cast<int8_t>(in.Byte()) / 80.0;
        s.a2 = how & 2 ? in.AnyDouble() : in.Byte() / 300.0;
        s.shift = how & 4 ? static_cast<short>(in.U16()) : static_cast<short>(in.Byte() % 4);
        s.curveValid = how & 8 ? static_cast<short>(in.U16()) : 0;
        s.omega = how & 16 ? in.AnyDouble() : in.U16() * (kPi / 65536.0);
        s.anchorX = how & 32 ? in.AnyInt() : static_cast<int32_t>(in.Below(1001));
    }
}

void FillPointsAndPhasors(FuzzReader &in, int32_t n) {
    const uint32_t seed = in.Byte();
    const bool grid = in.Byte() % 4 != 0;
    for (int32_t k = 0; k < n + kGuard; ++k) {
        gNow.points[k].x = Pattern(seed + 7u, k);
        gNow.points[k].y = Pattern(seed, k);
        const double w = kPi * (k + 0.5) / (n + 1); // a grid of frequencies in (0, pi)
        gNow.z1[k] = {std::cos(w), -std::sin(w)};
        gNow.z2[k] = {std::cos(2 * w), -std::sin(2 * w)};
        if (k >= n) {
            gNow.z1[k] = {-7.5, 7.5};
            gNow.z2[k] = {7.5, -7.5};
        }
    }
    if (!grid) {
        for (int32_t k = 0; k < n && k < 8; ++k) {
            gNow.z1[k] = {in.AnyDouble(), in.AnyDouble()};
            gNow.z2[k] = {in.AnyDouble(), in.AnyDouble()};
        }
    }
}

// The documented contribution of a section at phasors z1, z2; false when
// log10(m) * scale is NaN, for which nothing is documented.
bool Contribution(const QuorinComplex &z1, const QuorinComplex &z2, const BIQUAD &s, double scale, int16_t &v) {
    QuorinComplex a = z1;
    QuorinComplex b = z2;
    BIQUAD copy = s;
    double m = BiquadSqMag(&a, &b, &copy);
    if (!(m > kFloor)) {
        m = kFloor;
    }
    const double p = kurvix::Log10(m) * scale;
    if (p != p) {
        return false;
    }
    const double t = std::trunc(p);
    v = Low16(t >= 2147483647.0 ? INT32_MAX : (t <= -2147483648.0 ? INT32_MIN : static_cast<int64_t>(t)));
    return true;
}

int32_t AnchorIndex(const BIQUAD &s, int32_t n) {
    const double a = (static_cast<double>(s.anchorX) * static_cast<double>(n - 1)) * 0.001 + 0.5;
    int64_t idx = a != a ? 0 : (a >= 2147483647.0 ? INT32_MAX : (a <= -2147483648.0 ? INT32_MIN : int64_t(a)));
    idx = idx < 0 ? 0 : idx;
    return static_cast<int32_t>(idx > n - 1 ? n - 1 : idx);
}

// The buffer a render of section s must leave; false where undocumented.
bool ExpectedBuffer(const BIQUAD &s, int32_t n, double scale) {
    const int32_t idx = AnchorIndex(s, n);
    const QuorinComplex za = {kurvix::Cos(-s.omega) * 1.0, kurvix::Sin(-s.omega) * 1.0};
    const QuorinComplex zb = {kurvix::Cos(s.omega * -2.0) * 1.0, kurvix::Sin(s.omega * -2.0) * 1.0};
    for (int32_t k = 0; k < n; ++k) {
        gExpected[k] = 0;
    }
    if (!Contribution(za, zb, s, scale, gExpected[idx])) {
        return false;
    }
    for (int32_t k = idx - 1; k >= 0 && gExpected[k + 1] != 0; --k) {
        if (!Contribution(gNow.z1[k], gNow.z2[k], s, scale, gExpected[k])) {
            return false;
        }
    }
    for (int32_t k = idx + 1; k < n && gExpected[k - 1] != 0; ++k) {
        if (!Contribution(gNow.z1[k], gNow.z2[k], s, scale, gExpected[k])) {
            return false;
        }
    }
    return true;
}

// Nonzero entries of a rendered buffer form one run that holds the anchor.
void CheckSingleRun(const short *b, int32_t n, int32_t idx) {
    int32_t lo = idx;
    while (lo > 0 && b[lo - 1] != 0) {
        --lo;
    }
    int32_t hi = idx;
    while (hi < n - 1 && b[hi + 1] != 0) {
        ++hi;
    }
    for (int32_t k = 0; k < n; ++k) {
        const bool inRun = b[idx] != 0 && k >= lo && k <= hi;
        Expect(inRun || b[k] == 0, "buffer nonzero outside the run around the anchor", k);
    }
}

bool SameMemory(const void *a, const void *b, size_t size) { return std::memcmp(a, b, size) == 0; }

void CheckUntouched(const char *why) { Expect(SameMemory(&gNow, &gBefore, sizeof gNow), why); }

int Render(bool signedForm, int64_t n, int64_t m, QCPoint<short> *points, double scale) {
    if (signedForm) {
        return QUCompute_Eq_Curve(static_cast<long>(n), static_cast<long>(m), gNow.sections, points, gNow.z1, gNow.z2,
                                  scale);
    }
    return Compute_Eq_Curve(static_cast<unsigned long>(n), static_cast<unsigned long>(m), gNow.sections, points,
                            gNow.z1, gNow.z2, scale);
}

// Counts outside the domain: the signed form's counts of 0 and below, and
// counts above 2^31 - 1 (in the unsigned form, and in the signed form where
// long is 64 bits wide).
int64_t OutsideCount(FuzzReader &in, bool signedForm) {
    if (signedForm && (sizeof(long) == 4 || in.Byte() % 2)) {
        return -static_cast<int64_t>(in.U32() & 0x7FFFFFFF) - (in.Byte() % 2);
    }
    const uint64_t above = 0x80000000u + (in.U32() & 0x7FFFFFFF);
    return sizeof(long) == 4 || in.Byte() % 2 ? static_cast<int64_t>(above) : static_cast<int64_t>(in.U64() | above);
}

} // namespace

void CheckCascadeRender(FuzzReader &in, bool signedForm) {
    int64_t n = PointCount(in);
    const bool outsidePoints = n < 0;
    int64_t m = in.Byte() % (kMaxSections + 1);
    const bool outsideSections = in.Byte() % 16 == 0;
    const bool nullPoints = in.Byte() % 32 == 0;
    const int32_t filled = outsidePoints ? 8 : static_cast<int32_t>(n);
    FillSections(in, filled, static_cast<int32_t>(m));
    FillPointsAndPhasors(in, filled);
    std::memset(gNow.sectionsBefore, 0xE1, sizeof gNow.sectionsBefore);
    std::memset(gNow.sectionsAfter, 0xE1, sizeof gNow.sectionsAfter);
    const double scale = Scale(in);
    if (outsidePoints) {
        n = OutsideCount(in, signedForm);
    }
    if (outsideSections) {
        m = OutsideCount(in, signedForm);
    }
    std::memcpy(&gBefore, &gNow, sizeof gNow);

    const int result = Render(signedForm, n, m, nullPoints ? nullptr : gNow.points, scale);
    Expect(result == 0, "renderer result", result);
    const bool noSections = m == 0 || (signedForm && m < 0);
    if (nullPoints || n == 0 || outsidePoints || outsideSections || noSections) {
        CheckUntouched("a call outside the domain touched something");
        return;
    }

    const int32_t points = static_cast<int32_t>(n);
    const int32_t sections = static_cast<int32_t>(m);
    Expect(SameMemory(gNow.z1, gBefore.z1, sizeof gNow.z1) && SameMemory(gNow.z2, gBefore.z2, sizeof gNow.z2),
           "renderer wrote a phasor");
    Expect(SameMemory(&gNow.points[points], &gBefore.points[points], kGuard * sizeof gNow.points[0]),
           "renderer wrote past the N points");
    Expect(SameMemory(gNow.sectionsBefore, gBefore.sectionsBefore, sizeof gNow.sectionsBefore) &&
               SameMemory(gNow.sectionsAfter, gBefore.sectionsAfter, sizeof gNow.sectionsAfter),
           "renderer wrote around the section array");

    int64_t moved[kMaxPoints] = {};
    for (int32_t i = 0; i < kMaxSections; ++i) {
        const BIQUAD &was = gBefore.sections[i];
        const BIQUAD &is = gNow.sections[i];
        const short *bufWas = gBefore.buffers[i];
        const short *bufIs = gNow.buffers[i];
        if (i >= sections || was.curveValid != 0) {
            Expect(ChangedFields(was, is) == 0, "a section not rendered changed", i);
            Expect(SameMemory(bufWas, bufIs, sizeof gNow.buffers[i]), "a buffer not rendered changed", i);
            continue;
        }
        Expect(ChangedFields(was, is) == kCurveValid && is.curveValid == 1, "a rendered section's fields", i);
        Expect(SameMemory(bufWas, bufIs, kGuard * sizeof(short)) &&
                   SameMemory(bufWas + kGuard + points, bufIs + kGuard + points, kGuard * sizeof(short)),
               "renderer wrote around a section buffer", i);
        const short *b = bufIs + kGuard;
        CheckSingleRun(b, points, AnchorIndex(was, points));
        if (ExpectedBuffer(was, points, scale)) {
            for (int32_t k = 0; k < points; ++k) {
                Expect(b[k] == gExpected[k], "rendered contribution", k);
            }
        }
        for (int32_t k = 0; k < points; ++k) {
            moved[k] += b[k] - bufWas[kGuard + k];
        }
    }
    for (int32_t k = 0; k < points; ++k) {
        Expect(gNow.points[k].x == gBefore.points[k].x, "renderer wrote an x", k);
        Expect(gNow.points[k].y == Low16(gBefore.points[k].y + moved[k]), "y moved unlike the buffers", k);
    }

    // every section is now current: a second call changes nothing
    std::memcpy(&gBefore, &gNow, sizeof gNow);
    Expect(Render(signedForm, n, m, gNow.points, scale) == 0, "renderer result");
    CheckUntouched("a second call with nothing cleared changed something");
}

} // namespace kurvix_fuzz
