// The fixed-prototype gain remap shared by the first-order shelf (Shelv) and
// the Mitra bell (ComputeMitraBiquad). Both design their section at a
// prototype gain of 10 and then move it to the requested gain G with the
// response map H -> (m*H + (1 - m)) / (m + (1 - m)*H), which keeps 1 at 1 and
// takes 10 to G. Applied to N(z)/D(z) with D's z^0 term 1, every new
// coefficient is a blend of a numerator and a denominator term divided by
// the new z^0 denominator term d = m + N0*(1 - m).
#ifndef KURVIX_GAIN_REMAP_H
#define KURVIX_GAIN_REMAP_H

// Gain at which a fixed-prototype section is designed (20 dB); remapping to
// a requested 20 dB therefore changes nothing (m = 1).
constexpr double kPrototypeGain = 10.0;

// The gain a section is designed at: the prototype's when fixedPrototype is
// set, else the requested linear gain G.
inline double DesignGain(long fixedPrototype, double G) { return fixedPrototype ? kPrototypeGain : G; }

struct GainRemap {
    double m; // blend weight of the response map
    double d; // new z^0 denominator term, by which every coefficient is divided
};

// m and d for a prototype section with numerator z^0 term N0, remapped to G.
inline GainRemap MakeGainRemap(double G, double N0) {
    const double V = kPrototypeGain;
    GainRemap r;
    r.m = (G * V - 1) / ((V - 1) * (G + 1));
    r.d = r.m + N0 * (1 - r.m);
    return r;
}

// (x*m + y*(1 - m)) / d: a numerator coefficient takes x from N and y from D,
// a denominator coefficient the other way round.
inline double RemapTerm(const GainRemap &r, double x, double y) { return (x * r.m + y * (1 - r.m)) / r.d; }

#endif // KURVIX_GAIN_REMAP_H
