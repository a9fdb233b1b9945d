// From a graph's slot sections to the set that runs: the shift applied, the
// identity left out, a pole outside the unit circle reflected inside, and
// anything that still could not run refused.
#include <cmath>

#include "eq_internal.h"

namespace {

bool IsIdentity(const EqSection &s) { return s.b0 == 1.0 && s.b1 == 0.0 && s.b2 == 0.0 && s.a1 == 0.0 && s.a2 == 0.0; }

bool IsFinite(const EqSection &s) {
    return std::isfinite(s.b0) && std::isfinite(s.b1) && std::isfinite(s.b2) && std::isfinite(s.a1) &&
           std::isfinite(s.a2);
}

// Both poles strictly inside the unit circle (the stability triangle of
// 1 + a1 z^-1 + a2 z^-2).
bool IsStable(const EqSection &s) { return std::fabs(s.a2) < 1.0 && std::fabs(s.a1) < 1.0 + s.a2; }

// A pole p and how much reflecting it scales the numerator: a pole outside
// the circle goes to 1/p, since on the circle |1 - p z^-1| = |p| |1 - z^-1/p|.
struct Pole {
    double at;
    double scale; // 1, or 1/|p| when reflected
};

Pole InsideCircle(double p) {
    if (std::fabs(p) > 1.0) {
        return Pole{1.0 / p, 1.0 / std::fabs(p)};
    }
    return Pole{p, 1.0};
}

} // namespace

EqSection WithPolesInside(const EqSection &s) {
    EqSection m = s;
    const double disc = s.a1 * s.a1 - 4.0 * s.a2;
    if (disc < 0.0) {
        // complex pair p, conj(p) with |p|^2 = a2: both reflect together
        if (s.a2 > 1.0) {
            const double scale = 1.0 / s.a2;
            m.a1 = s.a1 * scale;
            m.a2 = scale;
            m.b0 = s.b0 * scale;
            m.b1 = s.b1 * scale;
            m.b2 = s.b2 * scale;
        }
        return m;
    }
    // two real poles, the larger in magnitude first without cancellation
    const double root = std::sqrt(disc);
    const double q = -0.5 * (s.a1 + (s.a1 < 0.0 ? -root : root));
    if (q == 0.0) {
        return m; // both poles at 0
    }
    const Pole p1 = InsideCircle(q);
    const Pole p2 = InsideCircle(s.a2 / q);
    if (p1.scale == 1.0 && p2.scale == 1.0) {
        return m;
    }
    const double scale = p1.scale * p2.scale;
    m.a1 = -(p1.at + p2.at);
    m.a2 = p1.at * p2.at;
    m.b0 = s.b0 * scale;
    m.b1 = s.b1 * scale;
    m.b2 = s.b2 * scale;
    return m;
}

int32_t EqBuildSet(const EqSlotSection *slots, int32_t count, EqSet *out) {
    if (slots == nullptr || out == nullptr || count < 0 || count > kEqSlots) {
        return -1;
    }
    EqSet set;
    set.count = 0;
    for (int32_t slot = 0; slot < count; ++slot) {
        const EqSlotSection &in = slots[slot];
        // 2^shift is exact: ldexp only moves the exponent (an extreme shift
        // gives infinity or zero, and infinity is refused below).
        EqSection s;
        s.b0 = std::ldexp(in.coefficients[0], in.shift);
        s.b1 = std::ldexp(in.coefficients[1], in.shift);
        s.b2 = std::ldexp(in.coefficients[2], in.shift);
        s.a1 = in.coefficients[3];
        s.a2 = in.coefficients[4];
        s.slot = slot;
        if (!IsFinite(s)) {
            return -1;
        }
        if (!IsStable(s)) {
            // the design's rounding put a pole outside: run the section
            // with the same magnitude on the circle instead
            s = WithPolesInside(s);
            if (!IsFinite(s) || !IsStable(s)) {
                return -1;
            }
        }
        if (!IsIdentity(s)) {
            set.sections[set.count] = s;
            set.count = set.count + 1;
        }
    }
    *out = set;
    return 0;
}

int32_t EqSetSections(KurvixEq *eq, const EqSlotSection *slots, int32_t count) {
    if (eq == nullptr) {
        return -1;
    }
    EqSet set;
    if (EqBuildSet(slots, count, &set) != 0) {
        return -1;
    }
    EqPublish(&eq->handoff, &set);
    return 0;
}
