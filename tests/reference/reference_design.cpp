// Each design as its formula reads: prewarp the frequency with the tangent
// rule, build the analogue prototype, map it through the bilinear transform.
#include "reference_design.h"

#include <cmath>

#include "elementary/elementary.h"
#include "float_convert.h"

namespace kurvix_reference {

namespace {

const double kPi = 3.141592653589793;

// The triples hold the coefficients of s^0, s^1 and s^2.
void Bilinear(const double N[3], const double D[3], BIQUAD &s) {
    const double S = (D[0] + D[1]) + D[2];
    s.b0 = ((N[0] + N[1]) + N[2]) / S;
    s.b1 = ((N[0] - N[2]) + (N[0] - N[2])) / S;
    s.b2 = ((N[0] - N[1]) + N[2]) / S;
    s.a1 = ((D[0] - D[2]) + (D[0] - D[2])) / S;
    s.a2 = ((D[0] - D[1]) + D[2]) / S;
}

// Single-precision sums and quotients; b1 and a1 double the widened
// difference and divide in double.
void BilinearSingle(const float N[3], const float D[3], BIQUAD &s) {
    const float S = (D[0] + D[1]) + D[2];
    const float b0 = ((N[0] + N[1]) + N[2]) / S;
    const float b2 = ((N[0] - N[1]) + N[2]) / S;
    const float a2 = ((D[0] - D[1]) + D[2]) / S;
    const double nd = N[0] - N[2];
    const double dd = D[0] - D[2];
    s.b0 = b0;
    s.b1 = (nd + nd) / static_cast<double>(S);
    s.b2 = b2;
    s.a1 = (dd + dd) / static_cast<double>(S);
    s.a2 = a2;
}

double Tangent(double f, int32_t fs) {
    const double r = f / fs;
    return kurvix::Tan(r > 0.5 ? kPi / 2 : r * kPi);
}

void Bell(double f, double gain, double q, int32_t fs, BIQUAD &s) {
    const double A = kurvix::Pow(10, gain / 20);
    const double rootA = std::sqrt(A);
    const double t = Tangent(f, fs);
    const double t2 = t * t;
    const double N[3] = {t2 * q, t * rootA, q};
    const double D[3] = {t2 * q, t / rootA, q};
    Bilinear(N, D, s);
}

void Shelf(bool high, double f, double gain, double Q, int32_t fs, BIQUAD &s) {
    const double A = kurvix::Pow(10, gain / 20);
    const double rootA = std::sqrt(A);
    const double quarterA = kurvix::Pow(A, 0.25);
    const double t = Tangent(f, fs);
    const double t2 = t * t;
    if (f < 101.594 && !(Q < 1.019)) {
        Q = 1.019; // a low shelf frequency caps Q, a NaN Q included
    }
    if (high) {
        const double N[3] = {t2 * Q, t * quarterA, Q * rootA};
        const double D[3] = {t2 * Q, t / quarterA, Q / rootA};
        Bilinear(N, D, s);
    } else {
        const double N[3] = {(t2 * Q) * rootA, t * quarterA, Q};
        const double D[3] = {(t2 * Q) / rootA, t / quarterA, Q};
        Bilinear(N, D, s);
    }
}

void Pass(bool high, float f, int32_t fs, BIQUAD &s) {
    const float c = static_cast<float>(std::sqrt(0.5)); // the float nearest 1/sqrt(2)
    const float r = f / static_cast<float>(fs);
    const float t = static_cast<float>(kurvix::Tan(r > 0.5f ? kPi / 2 : static_cast<double>(r) * kPi));
    const float t2 = t * t;
    const float lowN[3] = {t2 * c, 0.0f, 0.0f};
    const float highN[3] = {0.0f, 0.0f, c};
    const float D[3] = {t2 * c, t, c};
    BilinearSingle(high ? highN : lowN, D, s);
}

void Identity(BIQUAD &s) {
    s.b0 = 1.0;
    s.b1 = s.b2 = s.a1 = s.a2 = 0.0;
    s.shift = 0;
}

double ShelfQ(RefBand &b) {
    const double qMax = std::sqrt(2.0);
    const double qMin = std::sqrt(0.5);
    if (b.q > qMax) {
        b.q = qMax;
    } else if (b.q < qMin) {
        b.q = qMin;
    }
    return b.q;
}

} // namespace

void ResetSection(BIQUAD &s, int32_t sampleRate) {
    Identity(s);
    s.omega = Translate_Frequency(kRefLowAnchorHz, sampleRate);
    s.anchorX = 0;
}

void DesignSlot(RefBand &b, int32_t band, const DesignContext &c, BIQUAD *sections) {
    const int32_t fs = c.sampleRate;
    const bool on = b.state != 0;
    double f = b.frequency;
    int32_t x = TruncToInt32(b.xPos);
    const double limit = fs * 0.4999;
    if (f > limit) {
        f = b.frequency = limit;
        x = TruncToInt32(c.xOf(c.axis, limit));
    }
    const double highAnchorHz = kRefHighAnchorHz * (static_cast<double>(fs) / kRefSampleRate); // in proportion

    BIQUAD &s = sections[band];
    if (b.type == 0) {
        if (on) {
            Bell(f, b.gain, b.q, fs, s);
            s.omega = Translate_Frequency(f, fs);
            s.anchorX = x;
        } else {
            Identity(s);
        }
    } else if (b.type == 1 || b.type == 2) {
        const double Q = ShelfQ(b);
        if (on) {
            Shelf(b.type == 2, f, b.gain, Q, fs, s);
            // bands 0 to 4 anchor at the bottom of the axis, 5 to 10 at the top
            const bool bottom = band <= 4;
            s.omega = Translate_Frequency(bottom ? kRefLowAnchorHz : highAnchorHz, fs);
            s.anchorX = bottom ? 0 : TruncToInt32(c.coordSpan);
        } else {
            Identity(s);
        }
    } else if (b.type == 3 || b.type == 4) {
        if (on) {
            Pass(b.type == 4, NarrowToFloat(f), fs, s);
        } else {
            Identity(s);
        }
    }
    s.shift = 0;

    // the edge sections are only ever the identity, and slot 10 their product
    BIQUAD edge;
    Identity(edge);
    DoubleOrd1(edge, edge, &sections[10]);
    sections[10].shift = 0;
}

} // namespace kurvix_reference
