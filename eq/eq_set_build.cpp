// From a graph's slot sections to the set that runs: the shift applied, the
// identity left out, anything that could not run refused.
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

} // namespace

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
        if (!IsFinite(s) || !IsStable(s)) {
            return -1;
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
