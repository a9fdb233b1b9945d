// Cascade curve renderers: Compute_Eq_Curve (unsigned counts) and
// QUCompute_Eq_Curve (signed counts).
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "kurvix_dsp.h"
#include "test_support.h"

namespace {

using namespace kurvix_test;

constexpr double kFs = 44100.0;
constexpr long kRate = 44100;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Selects the renderer under test. Most tests run once with each value, since both functions must
// behave alike for counts in the valid range.
enum class Form { Unsigned, Signed };

// The test library finds this overload through the type's namespace and uses it to print readable
// parameter values in failure messages.
void PrintTo(Form form, std::ostream *os) { *os << (form == Form::Unsigned ? "unsigned" : "signed"); }

std::string FormName(const ::testing::TestParamInfo<Form> &info) {
    return info.param == Form::Unsigned ? "Compute_Eq_Curve" : "QUCompute_Eq_Curve";
}

// Gives both renderers one signature so that the tests need no branches. The counts are cast for
// the unsigned form, which turns a negative count into a huge one; tests of such counts call the
// functions directly.
int Render(Form form, long n, long m, BIQUAD *sections, QCPoint<short> *points, QuorinComplex *z1, QuorinComplex *z2,
           double scale) {
    if (form == Form::Unsigned) {
        return Compute_Eq_Curve(static_cast<unsigned long>(n), static_cast<unsigned long>(m), sections, points, z1, z2,
                                scale);
    }
    return QUCompute_Eq_Curve(n, m, sections, points, z1, z2, scale);
}

// 16-bit wrap of an int.
int16_t Wrap16(long v) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<unsigned long>(v))); }

// The contribution as the renderers define it: trunc(log10(max(m, 1e-05))
// * scale), saturated to 32 bits, low 16 bits.
int16_t ExpectedContribution(double sqMag, double scale) {
    double m = sqMag;
    // Written as a negated comparison so that NaN, for which every comparison is false, takes the
    // floor as well as small values.
    if (!(m > 1e-05))
        m = 1e-05;
    const double v = std::log10(m) * scale;
    int32_t t;
    // NaN arises here when a logarithm of 0 meets an infinite scale. It counts as no contribution.
    if (std::isnan(v)) {
        t = 0;
    } else if (v >= 2147483647.0) {
        t = INT32_MAX;
    } else if (v <= -2147483648.0) {
        t = INT32_MIN;
    } else {
        // The range was checked first because converting a double outside the int32 range is
        // undefined. Truncation goes toward zero, so -618.5 becomes -618.
        t = static_cast<int32_t>(std::trunc(v));
    }
    return Wrap16(t);
}

// The point the anchor falls on: anchorX in thousandths of the point range,
// nearest point, clamped.
long ExpectedAnchorIndex(const BIQUAD &s, long n) {
    // Adding one half before truncating rounds to the nearest point. With 11 points, anchorX 449
    // gives 4.49 + 0.5 and index 4, and 450 gives 5.0 and index 5. Working in double keeps the
    // product from overflowing at extreme anchors.
    const double a = (static_cast<double>(s.anchorX) * static_cast<double>(n - 1)) * 0.001 + 0.5;
    double t = std::trunc(a);
    if (t < 0)
        t = 0;
    if (t > n - 1)
        t = static_cast<double>(n - 1);
    return static_cast<long>(t);
}

// RBJ-cookbook peaking section, a bell of gainDb at f0 (0 dB far from it).
BIQUAD CookbookBell(double f0, double gainDb, double q) {
    // The divisor is 40 and not 20 because A enters twice: the gain at the centre is A squared,
    // which is the full gainDb.
    const double A = std::pow(10.0, gainDb / 40.0);
    const double w0 = OmegaOf(f0, kFs);
    const double alpha = std::sin(w0) / (2 * q);
    // The coefficients are divided by a0 because a section has no field for it; its leading
    // denominator term is taken as 1.
    const double a0 = 1 + alpha / A;
    BIQUAD s = MakeSection((1 + alpha * A) / a0, -2 * std::cos(w0) / a0, (1 - alpha * A) / a0, -2 * std::cos(w0) / a0,
                           (1 - alpha / A) / a0);
    // The renderers evaluate the anchor at omega, so a section built by hand has to carry its true
    // centre.
    s.omega = w0;
    return s;
}

// H = 1 + z^-1: |H|^2 is (1 + x)^2 at a real phasor x, 2 + 2 cos w on the
// unit circle. Lets a test dictate each point's contribution through the
// phasor it passes: x = 0 gives 0 dB, x = 1 gives +6 dB.
BIQUAD OnePlusZ(double omega) {
    BIQUAD s = MakeSection(1.0, 1.0, 0.0, 0.0, 0.0);
    s.omega = omega;
    return s;
}

// A caller's whole rendering state: points, phasor grid, sections, buffers.
struct Cascade {
    // Number of points. The grid, the points and each buffer have this length.
    long n = 0;
    // The y of each point before a section has contributed. A correct y is this value plus the sum
    // of the buffers.
    short baseline = 0;
    double scale = 100.0; // 10 units per dB
    std::vector<QCPoint<short>> points;
    // The unit delays for one and two samples at each point's frequency. Tests overwrite them to
    // dictate the response point by point.
    std::vector<QuorinComplex> z1, z2;
    std::vector<double> freq;
    std::vector<BIQUAD> sections;
    // One contribution per point and section. The sections hold raw pointers into these arrays, so
    // the arrays must not be reallocated while the cascade is in use.
    std::vector<std::vector<short>> buffers;

    // n points on a log grid from 20 Hz to 20 kHz, y at the baseline, x = k.
    Cascade(long numPoints, short base, size_t numSections) : n(numPoints), baseline(base) {
        points.resize(static_cast<size_t>(n));
        z1.resize(static_cast<size_t>(n));
        z2.resize(static_cast<size_t>(n));
        freq.resize(static_cast<size_t>(n));
        for (long k = 0; k < n; ++k) {
            // The exponent runs from 0 to 1, so the grid starts at 20 Hz, passes 632 Hz in the
            // middle and ends at 20 kHz. A single point would divide by zero and gets 1000 Hz
            // instead.
            const double f =
                n > 1 ? 20.0 * std::pow(1000.0, static_cast<double>(k) / static_cast<double>(n - 1)) : 1000.0;
            freq[static_cast<size_t>(k)] = f;
            z1[static_cast<size_t>(k)] = PhasorZ1(f, kFs);
            z2[static_cast<size_t>(k)] = PhasorZ2(f, kFs);
            points[static_cast<size_t>(k)].x = static_cast<short>(k);
            points[static_cast<size_t>(k)].y = baseline;
        }
        // The buffers must reach their final size before the loop below takes their addresses.
        buffers.assign(numSections, std::vector<short>(static_cast<size_t>(n), 0));
        sections.resize(numSections);
        for (size_t i = 0; i < numSections; ++i) {
            sections[i] = IdentitySection();
            sections[i].sectionCurve = buffers[i].data();
            // Zero asks the renderer to draw the section on the next call; it sets the field to 1
            // afterwards.
            sections[i].curveValid = 0;
        }
    }

    // anchorX for a frequency on the log grid.
    static int AnchorXFor(double f) { return static_cast<int>(1000.0 * std::log(f / 20.0) / std::log(1000.0)); }

    // Places a section, keeping its buffer and marking it changed.
    void Set(size_t i, BIQUAD s, int anchorX) {
        // The section passed in was built elsewhere and has no buffer of its own. Without this
        // pointer the renderer could not find the old contribution that it has to take off.
        s.sectionCurve = buffers[i].data();
        s.curveValid = 0;
        s.anchorX = anchorX;
        sections[i] = s;
    }

    int RenderWith(Form form) {
        return Render(form, n, static_cast<long>(sections.size()), sections.data(), points.data(), z1.data(), z2.data(),
                      scale);
    }

    // The buffer the anchor-outwards walk gives for section i, computed independently.
    std::vector<short> ReferenceBuffer(size_t i) {
        BIQUAD s = sections[i];
        std::vector<short> ref(static_cast<size_t>(n), 0);
        const long idx = ExpectedAnchorIndex(s, n);
        // The anchor is evaluated at the section's own omega and not at the grid frequency of the
        // nearest point, so a narrow peak between two points keeps its full height.
        QuorinComplex za = PhasorZ1AtOmega(s.omega);
        QuorinComplex zb = PhasorZ2AtOmega(s.omega);
        ref[static_cast<size_t>(idx)] = ExpectedContribution(BiquadSqMag(&za, &zb, &s), scale);
        // A zero at the anchor means there is nothing to draw, so neither walk starts and the
        // buffer stays all zero.
        if (ref[static_cast<size_t>(idx)] == 0)
            return ref;
        // Walks left until the first zero contribution. Points beyond it stay zero even if the
        // section would contribute there again.
        for (long k = idx - 1; k >= 0; --k) {
            const size_t u = static_cast<size_t>(k);
            ref[u] = ExpectedContribution(BiquadSqMag(&z1[u], &z2[u], &s), scale);
            if (ref[u] == 0)
                break;
        }
        // The right walk starts afresh from the anchor, so it is not affected by where the left
        // one stopped.
        for (long k = idx + 1; k < n; ++k) {
            const size_t u = static_cast<size_t>(k);
            ref[u] = ExpectedContribution(BiquadSqMag(&z1[u], &z2[u], &s), scale);
            if (ref[u] == 0)
                break;
        }
        return ref;
    }

    // y = baseline + sum of buffers (16-bit wrap) at every point.
    ::testing::AssertionResult InvariantHolds() const {
        for (long k = 0; k < n; ++k) {
            // The sum is formed in a wider type and wrapped once at the end. That gives the same
            // 16 bits as wrapping after each addition, which is how a point's y builds up.
            long sum = baseline;
            for (const auto &b : buffers)
                sum += b[static_cast<size_t>(k)];
            if (points[static_cast<size_t>(k)].y != Wrap16(sum)) {
                return ::testing::AssertionFailure() << "point " << k << ": y " << points[static_cast<size_t>(k)].y
                                                     << " != baseline + sum of buffers " << Wrap16(sum);
            }
        }
        return ::testing::AssertionSuccess();
    }

    // The buffer is one unbroken run of nonzero values (or all zero).
    ::testing::AssertionResult BufferIsOneRun(size_t i) const {
        const auto &b = buffers[i];
        long first = -1, last = -1;
        for (long k = 0; k < n; ++k) {
            if (b[static_cast<size_t>(k)] != 0) {
                if (first < 0)
                    first = k;
                last = k;
            }
        }
        // For an all-zero buffer first stays at -1, which skips the loop and counts as success.
        for (long k = first; first >= 0 && k <= last; ++k) {
            if (b[static_cast<size_t>(k)] == 0)
                return ::testing::AssertionFailure() << "gap at " << k;
        }
        return ::testing::AssertionSuccess();
    }
};

class Renderer : public ::testing::TestWithParam<Form> {};

INSTANTIATE_TEST_SUITE_P(BothForms, Renderer, ::testing::Values(Form::Unsigned, Form::Signed), FormName);

// --------------------------------------------------------- cases outside the domain

TEST_P(Renderer, NullPointArrayTouchesNothing) {
    Cascade c(50, 100, 2);
    c.Set(0, CookbookBell(1000.0, 6.0, 1.0), 500);
    c.Set(1, CookbookBell(200.0, -6.0, 1.0), 250);
    // The new contents have the same length, so the storage stays where it is and the sections'
    // pointers remain valid.
    for (auto &b : c.buffers)
        b.assign(b.size(), 0x1234);
    const auto buffersBefore = c.buffers;
    const auto sectionsBefore = c.sections;
    EXPECT_EQ(Render(GetParam(), c.n, 2, c.sections.data(), nullptr, c.z1.data(), c.z2.data(), c.scale), 0);
    EXPECT_EQ(c.buffers, buffersBefore);
    // An empty set of permitted fields means that curveValid must stay 0 too: the sections still
    // count as not drawn.
    for (size_t i = 0; i < 2; ++i)
        EXPECT_TRUE(FieldsUnchangedExcept(sectionsBefore[i], c.sections[i], 0));
}

TEST_P(Renderer, ZeroPointsTouchesNothing) {
    Cascade c(8, -7, 1);
    c.Set(0, CookbookBell(1000.0, 6.0, 1.0), 500);
    c.buffers[0].assign(8, 0x0BAD);
    const auto before = c.sections[0];
    // The arrays are all valid and the point count alone is zero. The section must stay marked as
    // changed, so that a later call with real points draws it.
    EXPECT_EQ(Render(GetParam(), 0, 1, c.sections.data(), c.points.data(), c.z1.data(), c.z2.data(), c.scale), 0);
    EXPECT_TRUE(FieldsUnchangedExcept(before, c.sections[0], 0));
    EXPECT_EQ(c.sections[0].curveValid, 0);
    EXPECT_EQ(c.buffers[0], std::vector<short>(8, 0x0BAD));
    for (const auto &p : c.points)
        EXPECT_EQ(p.y, -7);
}

TEST_P(Renderer, ZeroSectionsChangesNothing) {
    Cascade c(8, 3, 1);
    c.Set(0, CookbookBell(1000.0, 6.0, 1.0), 500);
    // A section that needs drawing is present, but the count says there are none, so it must not
    // be looked at.
    EXPECT_EQ(Render(GetParam(), c.n, 0, c.sections.data(), c.points.data(), c.z1.data(), c.z2.data(), c.scale), 0);
    EXPECT_EQ(c.sections[0].curveValid, 0);
    for (const auto &p : c.points)
        EXPECT_EQ(p.y, 3);
}

TEST(QUComputeEqCurve, NegativeCountsRenderNothing) {
    // Read as unsigned, these counts would be enormous and the loops would run far outside the
    // arrays. The signed form has to treat them as nothing to do.
    for (long m : {-1L, -2L, static_cast<long>(INT32_MIN)}) {
        Cascade c(16, 11, 1);
        c.Set(0, CookbookBell(1000.0, 12.0, 1.0), 500);
        EXPECT_EQ(QUCompute_Eq_Curve(c.n, m, c.sections.data(), c.points.data(), c.z1.data(), c.z2.data(), c.scale), 0);
        EXPECT_EQ(c.sections[0].curveValid, 0) << m;
        EXPECT_EQ(c.buffers[0], std::vector<short>(16, 0)) << m;
        for (const auto &p : c.points)
            EXPECT_EQ(p.y, 11) << m;
    }
    // The same for the number of points, with a valid section count. A section with no points to
    // draw on stays marked as changed.
    for (long n : {-1L, -1000L, static_cast<long>(INT32_MIN)}) {
        Cascade c(16, 11, 1);
        c.Set(0, CookbookBell(1000.0, 12.0, 1.0), 500);
        EXPECT_EQ(QUCompute_Eq_Curve(n, 1, c.sections.data(), c.points.data(), c.z1.data(), c.z2.data(), c.scale), 0);
        EXPECT_EQ(c.sections[0].curveValid, 0) << n;
        for (const auto &p : c.points)
            EXPECT_EQ(p.y, 11) << n;
    }
}

TEST(ComputeEqCurve, CountsAbove2To31RenderNothing) {
    // 2^31 and 2^32 - 1: the bit patterns of negative signed counts
    std::vector<unsigned long> huge = {0x80000000UL, 0xFFFFFFFFUL};
    // These values need a 64-bit long. Cut to 32 bits they would look like small, plausible
    // counts, so the check has to see the full width.
    if (sizeof(unsigned long) > 4) {
        // 64-bit host: not to be mistaken for the low 32 bits (3 and 1)
        huge.push_back(static_cast<unsigned long>(0x100000003ULL));
        huge.push_back(static_cast<unsigned long>(0x100000001ULL));
        huge.push_back(ULONG_MAX);
    }
    for (unsigned long big : huge) {
        {
            // The large value is the section count here and the point count in the block after it.
            // Separate cascades keep the two results apart.
            Cascade c(16, 5, 1);
            c.Set(0, CookbookBell(1000.0, 12.0, 1.0), 500);
            EXPECT_EQ(Compute_Eq_Curve(16, big, c.sections.data(), c.points.data(), c.z1.data(), c.z2.data(), c.scale),
                      0);
            EXPECT_EQ(c.sections[0].curveValid, 0) << big;
            EXPECT_EQ(c.buffers[0], std::vector<short>(16, 0)) << big;
            for (const auto &p : c.points)
                EXPECT_EQ(p.y, 5) << big;
        }
        {
            Cascade c(16, 5, 1);
            c.Set(0, CookbookBell(1000.0, 12.0, 1.0), 500);
            EXPECT_EQ(Compute_Eq_Curve(big, 1, c.sections.data(), c.points.data(), c.z1.data(), c.z2.data(), c.scale),
                      0);
            EXPECT_EQ(c.sections[0].curveValid, 0) << big;
            EXPECT_EQ(c.buffers[0], std::vector<short>(16, 0)) << big;
            for (const auto &p : c.points)
                EXPECT_EQ(p.y, 5) << big;
        }
    }
}

TEST(QUComputeEqCurve, CountsAbove2To31OnWideLongRenderNothing) {
    if (sizeof(long) == 4)
        GTEST_SKIP() << "long is 32 bits: no such counts";
    const long big = static_cast<long>(0x100000003LL); // low 32 bits would read 3
    Cascade c(16, 5, 1);
    c.Set(0, CookbookBell(1000.0, 12.0, 1.0), 500);
    EXPECT_EQ(QUCompute_Eq_Curve(16, big, c.sections.data(), c.points.data(), c.z1.data(), c.z2.data(), c.scale), 0);
    // Both positions are tried on the same cascade, so the checks below cover the two calls
    // together.
    EXPECT_EQ(QUCompute_Eq_Curve(big, 1, c.sections.data(), c.points.data(), c.z1.data(), c.z2.data(), c.scale), 0);
    EXPECT_EQ(c.sections[0].curveValid, 0);
    for (const auto &p : c.points)
        EXPECT_EQ(p.y, 5);
}

TEST(CascadeForms, SignedAndUnsignedAgreeInTheDomain) {
    // Two cascades with identical contents, one for each renderer, so that neither sees results
    // left by the other.
    Cascade u(200, -300, 3), s(200, -300, 3);
    for (Cascade *c : {&u, &s}) {
        c->Set(0, CookbookBell(100.0, 9.0, 0.7), Cascade::AnchorXFor(100.0));
        c->Set(1, CookbookBell(2000.0, -12.0, 2.0), Cascade::AnchorXFor(2000.0));
        c->Set(2, CookbookBell(9000.0, 4.0, 1.0), Cascade::AnchorXFor(9000.0));
    }
    u.RenderWith(Form::Unsigned);
    s.RenderWith(Form::Signed);
    // Comparing the buffers as well as y matters: two wrong contributions could cancel in the sum
    // and leave equal points.
    EXPECT_EQ(u.buffers, s.buffers);
    for (long k = 0; k < u.n; ++k)
        EXPECT_EQ(u.points[k].y, s.points[k].y);
}

// ------------------------------------------------------------- incremental contract

TEST_P(Renderer, RendersEverySectionAndKeepsTheInvariant) {
    Cascade c(300, 1200, 4);
    c.Set(0, CookbookBell(60.0, 10.0, 0.8), Cascade::AnchorXFor(60.0));
    c.Set(1, CookbookBell(700.0, -15.0, 3.0), Cascade::AnchorXFor(700.0));
    c.Set(2, CookbookBell(3300.0, 6.0, 1.2), Cascade::AnchorXFor(3300.0));
    c.Set(3, CookbookBell(15000.0, -3.0, 0.5), Cascade::AnchorXFor(15000.0));
    EXPECT_EQ(c.RenderWith(GetParam()), 0);
    EXPECT_TRUE(c.InvariantHolds());
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(c.sections[i].curveValid, 1);
        // The renderer's result is compared with the separately computed walk, which checks the
        // anchor position, the stopping rule and the rounding together.
        EXPECT_EQ(c.buffers[i], c.ReferenceBuffer(i)) << "section " << i;
        EXPECT_TRUE(c.BufferIsOneRun(i));
        // the mid-band bells' runs end before the ends of the grid (the
        // 60 Hz and 15 kHz ones are still above 0.1 dB at 20 Hz / 20 kHz)
        if (i == 1 || i == 2) {
            EXPECT_EQ(c.buffers[i].front(), 0);
            EXPECT_EQ(c.buffers[i].back(), 0);
        }
    }
    // The renderer may change y but not x.
    for (long k = 0; k < c.n; ++k)
        EXPECT_EQ(c.points[k].x, k);
}

TEST_P(Renderer, WritesOnlyCurveValidOfTheRecord) {
    Cascade c(64, 0, 1);
    BIQUAD s = CookbookBell(1000.0, 6.0, 1.0);
    s.shift = 0;
    c.Set(0, s, 612);
    const BIQUAD before = c.sections[0];
    c.RenderWith(GetParam());
    // The flag went from 0 to 1, so it is the one expected difference. The coefficients, the
    // anchor and omega are input to the renderer and must survive.
    EXPECT_TRUE(WroteExactly(before, c.sections[0], kFieldCurveValid));
    EXPECT_EQ(c.sections[0].sectionCurve, c.buffers[0].data());
}

TEST_P(Renderer, SecondCallChangesNothing) {
    Cascade c(120, 40, 2);
    c.Set(0, CookbookBell(250.0, 8.0, 1.0), Cascade::AnchorXFor(250.0));
    c.Set(1, CookbookBell(5000.0, -8.0, 1.0), Cascade::AnchorXFor(5000.0));
    c.RenderWith(GetParam());
    const auto points = c.points;
    const auto buffers = c.buffers;
    // All flags are 1 now, so this call has nothing to draw. If it added the contributions again
    // without taking off the old ones, y would drift away from the baseline on each redraw.
    c.RenderWith(GetParam());
    EXPECT_EQ(c.buffers, buffers);
    for (long k = 0; k < c.n; ++k)
        EXPECT_EQ(c.points[k].y, points[k].y);
}

TEST_P(Renderer, ReRenderingAnUnchangedSectionKeepsY) {
    Cascade c(120, 40, 2);
    c.Set(0, CookbookBell(250.0, 8.0, 1.0), Cascade::AnchorXFor(250.0));
    c.Set(1, CookbookBell(400.0, -8.0, 1.0), Cascade::AnchorXFor(400.0));
    c.RenderWith(GetParam());
    const auto points = c.points;
    const auto buffers = c.buffers;
    // Clearing the flag forces a redraw of identical content. The old contribution is subtracted
    // and the same one added, so y has to end where it began.
    c.sections[0].curveValid = 0;
    c.RenderWith(GetParam());
    EXPECT_EQ(c.sections[0].curveValid, 1);
    EXPECT_EQ(c.buffers, buffers);
    for (long k = 0; k < c.n; ++k)
        EXPECT_EQ(c.points[k].y, points[k].y);
}

TEST_P(Renderer, OnlySectionsMarkedChangedAreRendered) {
    Cascade c(150, -50, 3);
    c.Set(0, CookbookBell(100.0, 6.0, 1.0), Cascade::AnchorXFor(100.0));
    c.Set(1, CookbookBell(1000.0, 6.0, 1.0), Cascade::AnchorXFor(1000.0));
    c.Set(2, CookbookBell(8000.0, 6.0, 1.0), Cascade::AnchorXFor(8000.0));
    c.RenderWith(GetParam());
    // Holds a copy of the values, since the buffer itself is what must later be shown to be
    // unchanged.
    const auto stale1 = c.buffers[1];

    // section 1 changes but keeps curveValid set (nonzero other than 1 too):
    // it is skipped; section 2 changes and is cleared: re-rendered
    BIQUAD s1 = CookbookBell(1000.0, -12.0, 1.0);
    // The record is filled in by hand because Set would clear curveValid, and this section has to
    // look already drawn.
    s1.sectionCurve = c.buffers[1].data();
    s1.anchorX = c.sections[1].anchorX;
    s1.curveValid = -3;
    c.sections[1] = s1;
    c.Set(2, CookbookBell(6000.0, 12.0, 2.0), Cascade::AnchorXFor(6000.0));
    c.RenderWith(GetParam());

    EXPECT_EQ(c.sections[1].curveValid, -3);
    // The coefficients are new but the buffer still shows the old bell, because the flag and not
    // the content decides what is redrawn.
    EXPECT_EQ(c.buffers[1], stale1);
    EXPECT_EQ(c.sections[2].curveValid, 1);
    EXPECT_EQ(c.buffers[2], c.ReferenceBuffer(2));
    // The sum is still right although section 1 is out of date: its old buffer and its share in y
    // belong together, and neither was touched.
    EXPECT_TRUE(c.InvariantHolds());
}

TEST_P(Renderer, RandomEditsKeepTheInvariant) {
    // A fixed seed makes a failing iteration repeatable.
    std::mt19937 rng(20240607);
    // Drawing the logarithm spreads the bells evenly over the octaves; drawing the frequency
    // directly would place most of them at the top.
    std::uniform_real_distribution<double> logF(std::log(25.0), std::log(18000.0));
    std::uniform_real_distribution<double> gain(-24.0, 24.0);
    std::uniform_real_distribution<double> q(0.3, 8.0);
    std::uniform_int_distribution<int> which(0, 9);
    std::uniform_int_distribution<int> jitter(-40, 40);
    Cascade c(400, 2000, 10);
    for (size_t i = 0; i < 10; ++i) {
        const double f = std::exp(logF(rng));
        c.Set(i, CookbookBell(f, gain(rng), q(rng)), Cascade::AnchorXFor(f));
    }
    c.RenderWith(GetParam());
    ASSERT_TRUE(c.InvariantHolds());
    for (int iter = 0; iter < 60; ++iter) {
        const size_t i = static_cast<size_t>(which(rng));
        const double f = std::exp(logF(rng));
        // anchorX a little off the true frequency's position, as a caller may do
        c.Set(i, CookbookBell(f, gain(rng), q(rng)), Cascade::AnchorXFor(f) + jitter(rng));
        // Taken after Set, which changes the record but not the buffer, and before the redraw.
        auto others = c.buffers;
        c.RenderWith(GetParam());
        ASSERT_TRUE(c.InvariantHolds()) << "iteration " << iter;
        ASSERT_EQ(c.buffers[i], c.ReferenceBuffer(i)) << "iteration " << iter;
        // One edit must redraw one section. The other nine buffers have to stay the same in all
        // entries.
        for (size_t j = 0; j < 10; ++j) {
            if (j != i) {
                ASSERT_EQ(c.buffers[j], others[j]) << "iteration " << iter << " section " << j;
            }
        }
    }
}

TEST_P(Renderer, OldContributionIsTakenOffEvenWhereTheNewWalkDoesNotReach) {
    // the buffer holds a stale contribution over every point; the new one is
    // narrow; points outside the new run return exactly to the baseline
    Cascade c(40, 500, 1);
    for (long k = 0; k < c.n; ++k) {
        // The ramp runs from -700 to 743 and does not hit 0 for any whole k, so each point starts
        // with an old contribution. y is set to match, which makes the state before the call
        // consistent.
        c.buffers[0][k] = static_cast<short>(k * 37 - 700);
        c.points[k].y = Wrap16(500 + c.buffers[0][k]);
    }
    c.Set(0, CookbookBell(1000.0, 3.0, 6.0), Cascade::AnchorXFor(1000.0));
    c.RenderWith(GetParam());
    EXPECT_TRUE(c.InvariantHolds());
    EXPECT_EQ(c.buffers[0], c.ReferenceBuffer(0));
    // Both ends lie outside the new narrow bell. Returning to exactly 500 shows that the old
    // values were removed over the full width, not just along the new walk.
    EXPECT_EQ(c.points.front().y, 500);
    EXPECT_EQ(c.points.back().y, 500);
}

// ------------------------------------------------------------------- the walks

TEST_P(Renderer, EachWalkStopsAtTheFirstZeroContribution) {
    // 9 points, anchor at 4. Phasor x = 1: +6 dB (nonzero), x = 0: 0 dB.
    Cascade c(9, 0, 1);
    const double xs[9] = {1, 1, 0, 1, 1, 1, 0, 1, 1};
    for (int k = 0; k < 9; ++k) {
        // These phasors are plain real numbers and not points on the unit circle. With H = 1 + x,
        // a 1 gives a squared magnitude of 4 and a 0 gives 1, which is no contribution.
        c.z1[k] = QuorinComplex{xs[k], 0.0};
        c.z2[k] = QuorinComplex{0.0, 0.0};
    }
    // The middle of 9 points is index 4: half of 8, plus one half, truncated.
    c.Set(0, OnePlusZ(kPi / 2), 500); // anchor |H|^2 = 2
    c.RenderWith(GetParam());
    const short c4 = ExpectedContribution(4.0, c.scale); // 60
    const short c2 = ExpectedContribution(2.0, c.scale); // 30
    // Fixes the helper's results as literal numbers: 60.2 and 30.1 are cut to 60 and 30. An error
    // in the helper could otherwise agree with the same error in the renderer.
    ASSERT_EQ(c4, 60);
    ASSERT_EQ(c2, 30);
    // points 0, 1, 7, 8 would contribute but lie beyond a zero: not walked
    EXPECT_EQ(c.buffers[0], (std::vector<short>{0, 0, 0, c4, c2, c4, 0, 0, 0}));
    EXPECT_TRUE(c.InvariantHolds());
}

TEST_P(Renderer, AnchorValueIsAtTheExactAnchorFrequency) {
    // the grid value at the anchor point (x = 1, 4.0) differs from the value
    // at omega (2.0): the anchor's is stored
    Cascade c(5, 0, 1);
    for (int k = 0; k < 5; ++k)
        c.z1[k] = QuorinComplex{1.0, 0.0};
    // At a quarter turn, 1 + z^-1 has the squared magnitude 2, so the anchor gives 30 while the
    // grid around it gives 60.
    c.Set(0, OnePlusZ(kPi / 2), 500);
    c.RenderWith(GetParam());
    EXPECT_EQ(c.buffers[0], (std::vector<short>{60, 60, 30, 60, 60}));
}

TEST_P(Renderer, ZeroAtTheAnchorEvaluatesNothingElse) {
    // identity section: anchor contributes 0. Grid phasors of NaN would give
    // the floor (-5 * scale) at any point evaluated: none may be.
    Cascade c(30, 77, 1);
    for (long k = 0; k < c.n; ++k) {
        c.z1[k] = QuorinComplex{kNaN, kNaN};
        c.z2[k] = QuorinComplex{kNaN, kNaN};
        // Each entry starts nonzero so that it is visible whether the old contribution was
        // removed, even though no new one is drawn.
        c.buffers[0][k] = static_cast<short>(k + 1);
        c.points[k].y = Wrap16(77 + k + 1);
    }
    c.Set(0, IdentitySection(), 400);
    c.RenderWith(GetParam());
    // A section without any contribution still counts as drawn; otherwise it would be processed
    // again on each call.
    EXPECT_EQ(c.sections[0].curveValid, 1);
    EXPECT_EQ(c.buffers[0], std::vector<short>(30, 0));
    for (const auto &p : c.points)
        EXPECT_EQ(p.y, 77);
}

// An anchor setting with the number of points and the index it must land on.
struct AnchorCase {
    int anchorX;
    long n;
    long idx;
};

void PrintTo(const AnchorCase &c, std::ostream *os) {
    *os << "anchorX " << c.anchorX << ", " << c.n << " points, index " << c.idx;
}

// Combines both renderers with the anchor cases, so each placement rule is checked for the two of
// them.
class AnchorPlacement : public ::testing::TestWithParam<std::tuple<Form, AnchorCase>> {};

TEST_P(AnchorPlacement, AnchorIndex) {
    const Form form = std::get<0>(GetParam());
    const AnchorCase ac = std::get<1>(GetParam());
    Cascade c(ac.n, 0, 1);
    // Since the grid contributes 60 everywhere, both walks reach the ends, and the single 30 in
    // the result marks where the anchor was placed.
    for (long k = 0; k < c.n; ++k)
        c.z1[k] = QuorinComplex{1.0, 0.0};   // 60 everywhere on the grid
    c.Set(0, OnePlusZ(kPi / 2), ac.anchorX); // 30 at the anchor
    c.RenderWith(form);
    std::vector<short> expected(static_cast<size_t>(ac.n), 60);
    expected[static_cast<size_t>(ac.idx)] = 30;
    EXPECT_EQ(c.buffers[0], expected);
    EXPECT_TRUE(c.InvariantHolds());
}

// Two forms times sixteen cases. The rows with 1000 points check the rounding more finely: 999
// gives 998.001 + 0.5 and index 998, not the last point.
INSTANTIATE_TEST_SUITE_P(Cases, AnchorPlacement,
                         ::testing::Combine(::testing::Values(Form::Unsigned, Form::Signed),
                                            ::testing::Values(AnchorCase{0, 11, 0},        // first point: no left walk
                                                              AnchorCase{1000, 11, 10},    // last point: no right walk
                                                              AnchorCase{1001, 11, 10},    // above 1000 clamps
                                                              AnchorCase{5000, 11, 10},    //
                                                              AnchorCase{INT_MAX, 11, 10}, // product beyond int32
                                                              AnchorCase{-1, 11, 0},       // -0.01 + 0.5 truncates to 0
                                                              AnchorCase{-20, 11, 0},      // negative clamps to 0
                                                              AnchorCase{-1000, 11, 0},    //
                                                              AnchorCase{INT_MIN, 11, 0},  //
                                                              AnchorCase{449, 11, 4},      // 4.49: nearest point 4
                                                              AnchorCase{450, 11, 5},      // 4.5 rounds up
                                                              AnchorCase{500, 1000, 500},  // 499.5 + 0.5
                                                              AnchorCase{999, 1000, 998},  //
                                                              AnchorCase{1000, 1000, 999}, //
                                                              AnchorCase{123, 1, 0},       // N = 1
                                                              AnchorCase{-123, 1, 0})),
                         [](const ::testing::TestParamInfo<std::tuple<Form, AnchorCase>> &info) {
                             const AnchorCase &ac = std::get<1>(info.param);
                             // Test names may not contain a minus sign, so the word replaces it.
                             // The value is widened before it is negated because the smallest int
                             // has no positive counterpart.
                             const std::string x = ac.anchorX < 0
                                                       ? "minus" + std::to_string(-static_cast<long long>(ac.anchorX))
                                                       : std::to_string(ac.anchorX);
                             return FormName(::testing::TestParamInfo<Form>(std::get<0>(info.param), info.index)) +
                                    "_anchor" + x + "_points" + std::to_string(ac.n);
                         });

TEST_P(Renderer, OnePointIsOnlyTheAnchor) {
    Cascade c(1, 10, 1);
    c.z1[0] = QuorinComplex{kNaN, kNaN}; // never evaluated
    c.z2[0] = QuorinComplex{kNaN, kNaN};
    c.Set(0, OnePlusZ(kPi / 2), 700);
    c.RenderWith(GetParam());
    EXPECT_EQ(c.buffers[0], std::vector<short>{30});
    // The baseline of 10 plus the anchor's 30. With a single point neither walk has anywhere to
    // go.
    EXPECT_EQ(c.points[0].y, 40);
    EXPECT_EQ(c.sections[0].curveValid, 1);
}

// --------------------------------------------------------- values and their range

TEST_P(Renderer, DeepNotchGivesMinusFiveTimesScaleTruncated) {
    Cascade c(12, 0, 1);
    c.scale = 123.7; // -5 * 123.7 = -618.5, truncated toward zero to -618
    // With all numerator terms zero the squared magnitude is 0, which the floor of 1e-05 lifts to
    // a logarithm of -5. It is the same at each frequency, so the walks reach both ends.
    c.Set(0, MakeSection(0.0, 0.0, 0.0, 0.0, 0.0), 500);
    c.RenderWith(GetParam());
    EXPECT_EQ(c.buffers[0], std::vector<short>(12, -618));
    EXPECT_TRUE(c.InvariantHolds());
}

TEST_P(Renderer, NaNSquaredMagnitudeTakesTheFloor) {
    // a1 = -1 at omega 0: numerator and denominator both 0, |H|^2 NaN
    Cascade c(1, 0, 1);
    BIQUAD s = MakeSection(0.0, 0.0, 0.0, -1.0, 0.0);
    s.omega = 0.0;
    c.Set(0, s, 0);
    c.RenderWith(GetParam());
    // Five decades down at a scale of 100. Without the floor, the NaN would have counted as 0 and
    // the section would have drawn nothing.
    EXPECT_EQ(c.buffers[0][0], -500);
}

TEST_P(Renderer, ShiftScalesTheResponse) {
    // b0 = 0.5 with shift 1 is exactly unity: contributes 0
    Cascade c(5, 0, 1);
    // The shift multiplies the numerator by a power of two, so 0.5 shifted by 1 is exactly 1.
    BIQUAD s = MakeSection(0.5, 0.0, 0.0, 0.0, 0.0);
    s.shift = 1;
    c.Set(0, s, 500);
    c.RenderWith(GetParam());
    EXPECT_EQ(c.buffers[0], std::vector<short>(5, 0));
    // shift 2: +6.02 dB everywhere -> 60 units
    c.sections[0].shift = 2;
    // Editing the shift in place does not mark the section as changed, so the flag has to be
    // cleared by hand. The gain is now 2, and 100 times the logarithm of 4 is cut to 60.
    c.sections[0].curveValid = 0;
    c.RenderWith(GetParam());
    EXPECT_EQ(c.buffers[0], std::vector<short>(5, 60));
}

TEST_P(Renderer, YWrapsIn16Bits) {
    Cascade c(3, 32000, 1);
    // The scale is chosen to push y just past 32767, the largest value a short can hold.
    c.scale = 1661.0; // log10(4) * 1661 = 1000.02 -> +1000
    for (long k = 0; k < 3; ++k)
        c.z1[k] = QuorinComplex{1.0, 0.0};
    c.Set(0, OnePlusZ(0.0), 500); // anchor |H|^2 = 4 too
    c.RenderWith(GetParam());
    EXPECT_EQ(c.buffers[0], std::vector<short>(3, 1000));
    for (const auto &p : c.points)
        EXPECT_EQ(p.y, -32536); // 33000 - 65536
    EXPECT_TRUE(c.InvariantHolds());
    // removal wraps back
    c.Set(0, IdentitySection(), 500);
    // Subtracting 1000 from -32536 wraps the other way and lands on 32000 again. Wrapping loses
    // nothing, so a section can be taken off even after an overflow.
    c.RenderWith(GetParam());
    for (const auto &p : c.points)
        EXPECT_EQ(p.y, 32000);
}

TEST_P(Renderer, SumOfSectionsWrapsIn16Bits) {
    Cascade c(4, -32000, 3);
    // A negative scale turns the curve over, so a gain lowers y. Three sections take -32000 down
    // to -35000, below the smallest short.
    c.scale = -1661.0; // each section -1000
    for (long k = 0; k < 4; ++k)
        c.z1[k] = QuorinComplex{1.0, 0.0};
    for (size_t i = 0; i < 3; ++i)
        c.Set(i, OnePlusZ(0.0), 0);
    c.RenderWith(GetParam());
    for (const auto &p : c.points)
        EXPECT_EQ(p.y, Wrap16(-35000)); // 30536
    EXPECT_TRUE(c.InvariantHolds());
}

TEST_P(Renderer, ContributionKeepsItsLow16Bits) {
    Cascade c(2, 0, 1);
    c.scale = 1e5; // log10(4) * 1e5 = 60205.99 -> 60205 -> -5331
    for (long k = 0; k < 2; ++k)
        c.z1[k] = QuorinComplex{1.0, 0.0};
    // Omega 0 gives the anchor the same squared magnitude of 4 as the grid, so both entries are
    // expected to be equal.
    c.Set(0, OnePlusZ(0.0), 0);
    c.RenderWith(GetParam());
    EXPECT_EQ(c.buffers[0], (std::vector<short>{-5331, -5331}));
    EXPECT_TRUE(c.InvariantHolds());
}

TEST_P(Renderer, ContributionBeyondInt32Saturates) {
    // decided open case: saturation to INT32_MAX / INT32_MIN, then low 16 bits
    for (double scale : {1e12, kInf}) {
        Cascade c(3, 0, 1);
        // Both the large finite scale and the infinite one exceed the int32 range and must end at
        // the same limit.
        c.scale = scale;
        for (long k = 0; k < 3; ++k)
            c.z1[k] = QuorinComplex{1.0, 0.0};
        c.Set(0, OnePlusZ(0.0), 0);
        c.RenderWith(GetParam());
        // The wrapped value -1 is not zero, so the walks go on and all three points get it. The
        // stopping rule looks at the 16-bit result.
        EXPECT_EQ(c.buffers[0], std::vector<short>(3, -1)) << scale; // 0x7FFFFFFF -> 0xFFFF
        EXPECT_TRUE(c.InvariantHolds());
    }
    for (double scale : {-1e12, -kInf}) {
        Cascade c(3, 0, 1);
        c.scale = scale;
        for (long k = 0; k < 3; ++k)
            c.z1[k] = QuorinComplex{1.0, 0.0};
        c.Set(0, OnePlusZ(0.0), 0);
        // The limit's low 16 bits are all zero, so the anchor already counts as having no
        // contribution, although the true value is enormous.
        c.RenderWith(GetParam());
        EXPECT_EQ(c.buffers[0], std::vector<short>(3, 0)) << scale; // 0x80000000 -> 0: the walk stops
    }
    {
        // 0 dB times an infinite scale is NaN: 0
        Cascade c(3, 0, 1);
        c.scale = kInf;
        c.Set(0, IdentitySection(), 0);
        // The logarithm of 1 is 0, and 0 times infinity has no value. It must not reach the
        // integer conversion as NaN.
        c.RenderWith(GetParam());
        EXPECT_EQ(c.buffers[0], std::vector<short>(3, 0));
    }
}

// --------------------------------------------------------------------- physics

TEST_P(Renderer, DrawsTheButterworthLowPass) {
    Cascade c(500, 0, 1); // 10 units per dB
    // The braces zero the whole record. O2Butterworth writes only the coefficients and omega, so
    // shift would otherwise be indeterminate.
    BIQUAD s{};
    O2Butterworth(0, 1000.0, &s, kRate);
    c.Set(0, s, Cascade::AnchorXFor(1000.0));
    c.RenderWith(GetParam());
    const long idx = ExpectedAnchorIndex(c.sections[0], c.n);
    EXPECT_EQ(c.points[idx].y, -30); // -3.01 dB at the corner, exactly at omega
    for (long k = 0; k < c.n; ++k) {
        const double db = SectionDb(c.sections[0], c.freq[k], kFs);
        // The renderer's floor of 1e-05 in squared magnitude is -50 dB, so the expected curve is
        // cut there too before it is turned into units.
        const double units = std::max(db, -50.0) * 10.0;
        // The anchor holds the value at omega and not at this grid frequency. It has its own check
        // above.
        if (k == idx)
            continue;
        if (c.buffers[0][k] != 0) {
            // Truncation toward zero can take off almost one unit, so the drawn value may differ
            // from the exact one by up to 1.
            EXPECT_NEAR(c.points[k].y, units, 1.0) << c.freq[k];
        } else {
            EXPECT_LT(std::fabs(units), 1.0 + 1e-9) << c.freq[k]; // only where the walk ended near 0 dB
            // Behind a zero to the right of the anchor the walk has ended, and the points there no
            // longer follow the filter.
            if (k > idx)
                break;
        }
    }
    // toward Nyquist the floor of -50 dB holds
    EXPECT_EQ(c.points.back().y, -500);
    // the pass band reaches 0 dB: the left walk ended
    EXPECT_EQ(c.points.front().y, 0);
}

TEST_P(Renderer, DrawsABellPeakAtItsAnchor) {
    Cascade c(250, 0, 1);
    c.Set(0, CookbookBell(3000.0, 9.0, 2.0), Cascade::AnchorXFor(3000.0));
    c.RenderWith(GetParam());
    const long idx = ExpectedAnchorIndex(c.sections[0], c.n);
    EXPECT_EQ(c.points[idx].y, 90); // 9 dB at 10 units per dB (trunc of 89.99..90.0)
    // Starting from 0 is enough because the bell is a boost and the baseline is 0, so no point
    // lies below it.
    short peak = 0;
    for (const auto &p : c.points)
        peak = std::max(peak, p.y);
    // The anchor is evaluated at the exact centre, where the bell is highest, so no grid point may
    // rise above it.
    EXPECT_EQ(peak, c.points[idx].y);
    EXPECT_EQ(c.points.front().y, 0);
    EXPECT_EQ(c.points.back().y, 0);
}

} // namespace
