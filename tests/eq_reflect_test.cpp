// A section with a pole outside the unit circle runs as its reflection: the
// same magnitude on the circle, every pole inside; a stable section runs as
// it is, to the bit; a pole on the circle is still refused.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>

#include "eq_internal.h"
#include "eq_support.h"

namespace {

using kurvix_test::EqSlots;

std::complex<double> Response(const EqSection &s, double w) {
    const std::complex<double> z1 = std::polar(1.0, -w);
    const std::complex<double> z2 = z1 * z1;
    return (s.b0 + s.b1 * z1 + s.b2 * z2) / (1.0 + s.a1 * z1 + s.a2 * z2);
}

bool Stable(const EqSection &s) { return std::fabs(s.a2) < 1.0 && std::fabs(s.a1) < 1.0 + s.a2; }

EqSection Section(double b0, double b1, double b2, double a1, double a2) { return EqSection{b0, b1, b2, a1, a2, 0}; }

struct ReflectCase {
    const char *name;
    EqSection s;
};

// (1 - p z^-1)(1 - q z^-1) = 1 - (p + q) z^-1 + p q z^-2
EqSection WithPoles(double p, double q) { return Section(0.3, -0.2, 0.1, -(p + q), p * q); }

const ReflectCase kOutside[] = {
    {"one real pole just outside at +1", WithPoles(1.0000003, 0.9993)},
    {"one real pole outside at -1", WithPoles(-1.25, 0.5)},
    {"two real poles outside", WithPoles(1.5, -3.0)},
    {"a complex pair outside", Section(0.5, 0.25, 0.125, -1.2, 1.44)},
    // what the rounding of a Butterworth high-pass at 1 Hz, 96000 Hz gives:
    // a2 in single precision, a1 in double, 1 + a1 + a2 < 0
    {"a rounded low-frequency high-pass", Section(0.99995372, -1.99990744, 0.99995372, -1.9999074447, 0.999907434)},
};

TEST(EqReflect, KeepsTheMagnitudeOnTheCircleAndPutsEveryPoleInside) {
    for (const ReflectCase &c : kOutside) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(Stable(c.s)) << "the case is not outside";
        const EqSection r = WithPolesInside(c.s);
        EXPECT_TRUE(Stable(r));
        for (int32_t k = 1; k < 200; ++k) {
            const double w = 3.14159265358979 * k / 200.0;
            const double want = std::abs(Response(c.s, w));
            EXPECT_NEAR(std::abs(Response(r, w)), want, 1e-9 * want) << "at w " << w;
        }
    }
}

TEST(EqReflect, LeavesAStableSectionAsItIs) {
    const EqSection stable[] = {WithPoles(0.9999, 0.5), Section(1, 0, 0, 0, 0), Section(0.5, 0.25, 0.125, -1.2, 0.81),
                                WithPoles(-0.99, 0.0)};
    for (const EqSection &s : stable) {
        const EqSection r = WithPolesInside(s);
        EXPECT_EQ(std::memcmp(&r, &s, sizeof s), 0);
    }
}

TEST(EqBuildSet, RunsASectionOutsideReflectedAndRefusesAPoleOnTheCircle) {
    EqSlots slots;
    const EqSection outside = kOutside[0].s;
    slots.s[2] = EqSlotSection{{outside.b0, outside.b1, outside.b2, outside.a1, outside.a2}, 0};
    EqSet set;
    ASSERT_EQ(EqBuildSet(slots.s, kEqSlots, &set), 0);
    ASSERT_EQ(set.count, 1);
    EXPECT_TRUE(Stable(set.sections[0]));
    EXPECT_EQ(set.sections[0].slot, 2);
    // a2 rounded to 1: a pair on the circle, which nothing can run
    slots.s[2] = EqSlotSection{{1, 0, 0, -1.0, 1.0}, 0};
    EXPECT_EQ(EqBuildSet(slots.s, kEqSlots, &set), -1);
    // a real pole at exactly 1
    slots.s[2] = EqSlotSection{{1, 0, 0, -1.5, 0.5}, 0};
    EXPECT_EQ(EqBuildSet(slots.s, kEqSlots, &set), -1);
}

} // namespace
