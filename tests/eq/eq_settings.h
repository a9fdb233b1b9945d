// Two settings of a graph that differ in every band, for the equaliser's
// thread and system-call programs.
#ifndef KURVIX_EQ_SETTINGS_H
#define KURVIX_EQ_SETTINGS_H

#include "../eq_graph_support.h"

namespace kurvix_test {

// Gives bands 0 to 9 one entry each, with the same kind at each index as in SettingB, so moving
// between the two changes a band's numbers and not which bands there are.
inline void SettingA(KurvixGraph *g) {
    const BandSetting bands[] = {{0, kHighPass, 40, 0, 1},  {1, kLowShelf, 120, 6, 1}, {2, kBell, 250, -3, 1},
                                 {3, kBell, 600, 4, 2},     {4, kBell, 1000, -6, 1.4}, {5, kBell, 2000, 3, 1},
                                 {6, kBell, 3500, -2, 3},   {7, kBell, 6000, 5, 0.8},  {8, kHighShelf, 9000, -4, 1},
                                 {9, kLowPass, 16000, 0, 1}};
    for (const BandSetting &b : bands) {
        Apply(g, b);
    }
}

// Keep each entry different from SettingA's at the same index: the handoff replay tells the sets
// apart by output alone, so a band equal in both would hide a section taken from the wrong set.
inline void SettingB(KurvixGraph *g) {
    const BandSetting bands[] = {{0, kHighPass, 25, 0, 1},  {1, kLowShelf, 80, -8, 0.8}, {2, kBell, 300, 6, 0.7},
                                 {3, kBell, 700, -5, 4},    {4, kBell, 1200, 9, 1},      {5, kBell, 2600, -4, 2},
                                 {6, kBell, 4200, 6, 1.5},  {7, kBell, 7500, -6, 1},     {8, kHighShelf, 11000, 5, 1.2},
                                 {9, kLowPass, 18000, 0, 1}};
    for (const BandSetting &b : bands) {
        Apply(g, b);
    }
}

} // namespace kurvix_test

#endif // KURVIX_EQ_SETTINGS_H
