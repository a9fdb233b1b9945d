// kurvix_eq_set: reads a graph through its public interface only and hands
// its sections on as a plain set.
#include "eq_internal.h"

extern "C" int32_t kurvix_eq_set(KurvixEq *eq, const KurvixGraph *g) {
    if (eq == nullptr || g == nullptr || kurvix_graph_sample_rate(g) != eq->sampleRate) {
        return -1;
    }
    EqSlotSection slots[kEqSlots];
    for (int32_t slot = 0; slot < kEqSlots; ++slot) {
        if (kurvix_graph_section(g, slot, slots[slot].coefficients, &slots[slot].shift) != 0) {
            return -1;
        }
    }
    return EqSetSections(eq, slots, kEqSlots);
}
