// The plan of a change: which sections the old and the new set share, which
// they do not, in slot order, so that a change runs twice only the sections
// it changes and moves from old to new at the point of the cascade where
// they sit.
#include "eq_internal.h"

namespace {

bool SameSection(const EqSection &a, const EqSection &b) {
    return a.slot == b.slot && a.b0 == b.b0 && a.b1 == b.b1 && a.b2 == b.b2 && a.a1 == b.a1 && a.a2 == b.a2;
}

} // namespace

int32_t EqPlanFade(const EqSet *from, const EqSet *to, EqFadeRun *runs) {
    int32_t count = 0;
    int32_t i = 0; // into from
    int32_t j = 0; // into to
    while (i < from->count || j < to->count) {
        const bool hasOld = i < from->count;
        const bool hasNew = j < to->count;
        const int32_t oldSlot = hasOld ? from->sections[i].slot : kEqSlots;
        const int32_t newSlot = hasNew ? to->sections[j].slot : kEqSlots;
        const bool shared = hasOld && hasNew && SameSection(from->sections[i], to->sections[j]);
        if (count == 0 || (runs[count - 1].changed != 0) == shared) {
            runs[count] = EqFadeRun{shared ? 0 : 1, i, 0, j, 0};
            count = count + 1;
        }
        EqFadeRun &run = runs[count - 1];
        // A slot in both sets (changed or not) takes one section of each; a
        // slot in one set only (a band switched on or off) one of that set.
        if (oldSlot <= newSlot) {
            run.oldCount = run.oldCount + 1;
            i = i + 1;
        }
        if (newSlot <= oldSlot) {
            run.newCount = run.newCount + 1;
            j = j + 1;
        }
    }
    return count;
}
