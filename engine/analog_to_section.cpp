/*
 * Each digital coefficient is a signed sum of the analogue ones, divided by the denominator's
 * plain sum S so that the leading denominator coefficient becomes an implied 1. For n = {1, 0, 0}
 * and d = {1, 2, 1}, S is 4, giving b0 = 0.25, b1 = 0.5, b2 = 0.25 and a1 = a2 = 0.
 */
#include "analog_to_section.h"

namespace kurvix {

void AnalogToSection(const AnalogTriple &n, const AnalogTriple &d, BIQUAD &section) {
    const double S = (d.c0 + d.c1) + d.c2;
    const double nd = n.c0 - n.c2; // doubled as a sum, not a product
    const double dd = d.c0 - d.c2;
    section.b0 = ((n.c0 + n.c1) + n.c2) / S;
    section.b1 = (nd + nd) / S;
    section.b2 = ((n.c0 - n.c1) + n.c2) / S;
    section.a1 = (dd + dd) / S;
    section.a2 = ((d.c0 - d.c1) + d.c2) / S;
}

void AnalogToSectionF(const AnalogTripleF &n, const AnalogTripleF &d, BIQUAD &section) {
    const float S = (d.c0 + d.c1) + d.c2;
    // The difference is rounded to single precision before widening; the doubling and the division
    // for b1 and a1 then run in double, unlike the other three quotients.
    const double nd = static_cast<double>(n.c0 - n.c2);
    const double dd = static_cast<double>(d.c0 - d.c2);
    section.b0 = static_cast<double>(((n.c0 + n.c1) + n.c2) / S);
    section.b1 = (nd + nd) / static_cast<double>(S);
    section.b2 = static_cast<double>(((n.c0 - n.c1) + n.c2) / S);
    section.a1 = (dd + dd) / static_cast<double>(S);
    section.a2 = static_cast<double>(((d.c0 - d.c1) + d.c2) / S);
}

} // namespace kurvix
