// Records, complex arithmetic, comparison helpers and frequency translation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>

#include "compare.h"
#include "complex_ops.h"
#include "elementary/elementary.h"
#include "float_convert.h"
#include "kurvix_dsp.h"

namespace {

// Pins down the numeric building blocks under the filter code, mostly at their edges: NaN,
// infinities, zero divisors, out-of-range conversions and record layout. The tests share no state
// beyond these constants and can run in any order. Most comparisons are exact, so a change in
// rounding or operand order can fail a test even when the result is mathematically equal.
constexpr double kTwoPi = 6.283185307179586;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(TranslateFrequency, RatioTimesTwoPiCappedBelowNyquist) {
    struct Case {
        double hz;
        long rate;
        double expected;
    };
    // Expected values divide first and then multiply by kTwoPi, because EXPECT_EQ allows no
    // rounding difference. The cap works on the ratio: 22050 / 44100 = 0.5 becomes 0.49999999.
    // There is no lower limit, so a negative frequency stays negative and -100 Hz at rate 0 gives
    // minus infinity.
    const Case cases[] = {
        {1000.0, 44100, (1000.0 / 44100.0) * kTwoPi},
        {22050.0, 44100, 0.49999999 * kTwoPi},
        {30000.0, 44100, 0.49999999 * kTwoPi},
        {-100.0, 44100, (-100.0 / 44100.0) * kTwoPi},
        {kNaN, 44100, 0.49999999 * kTwoPi},
        {100.0, 0, 0.49999999 * kTwoPi}, // infinite ratio
        {0.0, 0, 0.49999999 * kTwoPi},   // NaN ratio
        {-100.0, 0, -kInf},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.hz << " Hz at " << c.rate);
        EXPECT_EQ(Translate_Frequency(c.hz, c.rate), c.expected);
    }
    EXPECT_LT(Translate_Frequency(1e9, 44100), 3.141592653589793);
}

TEST(ComplexOps, PolarAndQuotient) {
    const QuorinComplex one = CxPolar(1.0, 0.0);
    EXPECT_EQ(one.re, 1.0);
    EXPECT_EQ(one.im, 0.0);
    const double w = 0.3;
    // Compared with the library's own Sin, since another sine could differ in the last bit.
    EXPECT_EQ(CxPolar(1.0, -w).im, -kurvix::Sin(w));

    // A zero divisor gives NaN in both parts, not infinity, and raises no error.
    const QuorinComplex q = CxMake(1.0, 0.0) / CxMake(0.0, 0.0);
    EXPECT_TRUE(std::isnan(q.re));
    EXPECT_TRUE(std::isnan(q.im));

    // (1 + 2j)(3 - j) = 5 + 5j; divided back by (3 - j) gives (1 + 2j)
    const QuorinComplex p = CxMake(1.0, 2.0) * CxMake(3.0, -1.0);
    EXPECT_EQ(p.re, 5.0);
    EXPECT_EQ(p.im, 5.0);
    // (5 + 5j)(3 + j) / 10 = (10 + 20j) / 10. The division may round, hence the comparison within
    // a few units in the last place.
    const QuorinComplex back = p / CxMake(3.0, -1.0);
    EXPECT_DOUBLE_EQ(back.re, 1.0);
    EXPECT_DOUBLE_EQ(back.im, 2.0);
    const QuorinComplex s = 2.0 + CxMake(1.0, -3.0);
    EXPECT_EQ(s.re, 3.0);
    EXPECT_EQ(s.im, -3.0);
    EXPECT_EQ(CxSqMag(CxMake(3.0, 4.0)), 25.0);
    // Declared without an initialiser to show that a default-constructed value is already zero.
    const QuorinComplex zero;
    EXPECT_EQ(zero.re, 0.0);
    EXPECT_EQ(zero.im, 0.0);
}

// With NaN the comparison is false, so the results fit a < b ? b : a for the maximum and a < b ? a
// : b for the minimum. Swapping the operands therefore changes the result.
TEST(CompareHelpers, NaNGoesWhereTheStrictLessThanSendsIt) {
    EXPECT_EQ(MaxInt(3, 7), 7);
    EXPECT_EQ(MinInt(3, 7), 3);
    EXPECT_EQ(MaxDouble(1.0, 2.0), 2.0);
    EXPECT_EQ(MinDouble(1.0, 2.0), 1.0);
    EXPECT_TRUE(std::isnan(MaxDouble(kNaN, 1.0))); // NaN in either operand yields a
    EXPECT_EQ(MaxDouble(1.0, kNaN), 1.0);
    EXPECT_EQ(MinDouble(kNaN, 1.0), 1.0); // NaN in either operand yields b
    EXPECT_TRUE(std::isnan(MinDouble(1.0, kNaN)));
    const double a = kNaN, b = 1.0;
    // Unlike MinDouble, MinRef returns its first argument when either one is NaN. Addresses are
    // compared because NaN never equals itself and the result must be a reference to the argument,
    // not a copy.
    EXPECT_EQ(&MinRef(a, b), &a);
    EXPECT_EQ(&MinRef(b, a), &b);
    EXPECT_EQ(&MinRef(2.0, b), &b);
}

TEST(FloatConvert, EveryDoubleHasADefinedIntegerValue) {
    struct Case {
        double v;
        int32_t expected;
    };
    // A plain cast of NaN or an out-of-range double to int32_t is undefined in C++, so the
    // conversion has to give 0 or the nearest limit itself.
    const Case cases[] = {
        {1.9, 1},
        {-1.9, -1},
        {kNaN, 0},
        {kInf, INT32_MAX},
        {-kInf, INT32_MIN},
        {3e9, INT32_MAX},
        {-3e9, INT32_MIN},
        {2147483647.5, INT32_MAX},
        {-2147483648.9, INT32_MIN},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(TruncToInt32(c.v), c.expected);
    }
    // Coordinates wrap instead of saturating: 70000 becomes 4464, and -32769 has the low bits
    // 0x7FFF, which is 32767.
    EXPECT_EQ(TruncToCoord(70000.0), static_cast<int16_t>(70000 - 65536)); // low 16 bits
    EXPECT_EQ(TruncToCoord(-32769.0), 32767);
    EXPECT_EQ(NarrowToFloat(1e300), std::numeric_limits<float>::infinity());
    EXPECT_EQ(NarrowToFloat(-1e300), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(NarrowToFloat(0.1), 0.1f);
}

// Copying a record is shallow, so both copies refer to the same buffer. The sizes and offsets are
// fixed because a program built against the header must agree with the library on them.
TEST(Records, CopyByValueKeepsTheBufferPointer) {
    short buffer[4] = {};
    BIQUAD a{};
    a.sectionCurve = buffer;
    const BIQUAD b = a;
    EXPECT_EQ(b.sectionCurve, buffer);
    EXPECT_EQ(sizeof(QuorinComplex), 16u);
    EXPECT_EQ(sizeof(QCPoint<short>), 4u);
    EXPECT_EQ(offsetof(QCPoint<short>, y), 2u);
    EXPECT_EQ(offsetof(BIQUAD, sectionCurve), 40u);
}

} // namespace
