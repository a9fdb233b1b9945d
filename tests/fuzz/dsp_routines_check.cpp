// Fuzz target: the exported DSP routines with arbitrary records, doubles and
// counts within their documented preconditions. Each output record sits
// between guard bytes and is written twice, once over arbitrary contents and
// once over a sentinel: only the documented fields may change, and those
// must come out the same both times (the result does not depend on what the
// record held). Cheap documented results are checked as well.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "cascade_check.h"
#include "check_input.h"
#include "elementary/elementary.h"
#include "fuzz_reader.h"
#include "kurvix_dsp.h"
#include "section_fields.h"

namespace kurvix_fuzz {

namespace {

// Each pass of CheckInput takes one operation byte and hands the reader to one check, which
// decodes its own arguments, so the bytes one check consumes decide where the next begins. The
// design checks share two static records: CheckDesign fills gArbitrary and gSentinel and runs the
// design on both. Tests that follow it read the result out of gSentinel, so they must come before
// the next CheckDesign. Design arguments are decoded once, ahead of the runs, so that repeated
// runs of a routine see the same values.
constexpr int kMaxCalls = 32;
// The double nearest to pi, which lies slightly below it; the range checks compare against this
// value.
constexpr double kPi = 3.141592653589793;

// ---------------------------------------------------------------------------
// Argument decoders

long Rate(FuzzReader &in) {
    static const long kRates[] = {48000, 96000, 8000, 22050, 1, 0, -44100, 2147483647};
    // Five of the eight remainders give 44100, so ordinary rates dominate; the others bring in
    // zero, negative and very large rates.
    switch (in.Byte() % 8) {
    case 5:
        return in.Pick(kRates);
    case 6:
        return in.AnyInt();
    case 7:
        return static_cast<long>(in.AnyLong());
    default:
        return 44100;
    }
}

// An odd first byte takes any long; an even one reads a second byte for a plain 0 or 1, so the
// bytes 2, 5 give 1.
long Selector(FuzzReader &in) { return in.Byte() % 2 ? static_cast<long>(in.AnyLong()) : in.Byte() % 2; }

// q > 0, as the designs that divide by it require.
double PositiveQ(FuzzReader &in) {
    const double q = std::fabs(in.AnyDouble());
    // The comparison is false for zero and for NaN, so both are replaced; subnormals and infinity
    // pass through.
    return q > 0 ? q : 0.7071067811865476;
}

// q >= 0 (NaN allowed): the Mitra designs cap the bandwidth themselves.
double NonNegativeQ(FuzzReader &in) { return std::fabs(in.AnyDouble()); }

// A cosine, in [-1, 1].
double Cosine(FuzzReader &in) {
    static const double kCosines[] = {-1.0, 1.0, 0.0, -0.0, 0.5, 1e-300, -4.9406564584124654e-324};
    if (in.Byte() % 4 == 0) {
        return in.Pick(kCosines);
    }
    const double c = static_cast<int16_t>(in.U16()) / 32767.0;
    // Only -32768 leaves the interval, as -32768 / 32767 is about -1.00003; 32767 gives exactly 1.
    return c < -1.0 ? -1.0 : c;
}

// ---------------------------------------------------------------------------
// Output records

GuardedSection gArbitrary;
// Keeps the last design's output after CheckDesign returns, for the value checks that follow.
GuardedSection gSentinel;

// Runs `design` on a record of arbitrary contents and on a sentinel record.
// Fields outside `written` keep their bits; fields in it come out equal.
template <typename Design> void CheckDesign(FuzzReader &in, const char *routine, unsigned written, Design design) {
    SetGuards(gArbitrary);
    SetGuards(gSentinel);
    gArbitrary.s = AnyRecord(in);
    gSentinel.s = SentinelRecord();
    // The contents as they were before the design, against which the untouched fields are
    // compared.
    const BIQUAD arbitrary = gArbitrary.s;
    const BIQUAD sentinel = gSentinel.s;
    design(&gArbitrary.s);
    design(&gSentinel.s);
    CheckGuards(gArbitrary, routine);
    CheckGuards(gSentinel, routine);
    Expect((ChangedFields(arbitrary, gArbitrary.s) & ~written) == 0, routine, ChangedFields(arbitrary, gArbitrary.s));
    Expect((ChangedFields(sentinel, gSentinel.s) & ~written) == 0, routine, ChangedFields(sentinel, gSentinel.s));
    // A field in `written` that the design skipped still holds its old contents in each record, so
    // it shows up here unless the two happened to agree.
    Expect((ChangedFields(gArbitrary.s, gSentinel.s) & written) == 0, routine,
           ChangedFields(gArbitrary.s, gSentinel.s));
}

// With b0 at 1 and the other four coefficients at 0 the output equals the input. The shift and
// omega fields are not looked at.
bool IsIdentity(const BIQUAD &s) {
    return SameBits(s.b0, 1.0) && SameBits(s.b1, 0.0) && SameBits(s.b2, 0.0) && SameBits(s.a1, 0.0) &&
           SameBits(s.a2, 0.0);
}

// A gain of 0 dB (or -0) writes the identity section.
void ExpectIdentityAtZeroGain(double gainDb, const char *routine) {
    // Call this straight after CheckDesign, while gSentinel holds that design's output. -0.0
    // compares equal to 0, and a NaN gain does not, so NaN skips the check.
    if (gainDb == 0) {
        Expect(IsIdentity(gSentinel.s), routine);
    }
}

// For a prototype taken by value: out may be the record it was copied from,
// and the result equals the one written into another record.
template <typename Map>
void CheckPrototypeAliasing(const BIQUAD &proto, const char *routine, unsigned written, Map map) {
    static GuardedSection aliased;
    SetGuards(aliased);
    aliased.s = proto;
    // `map` receives the prototype by reference, so the routine's own copy is made at the call,
    // from the very record it then writes.
    map(aliased.s, &aliased.s);
    CheckGuards(aliased, routine);
    static GuardedSection apart;
    SetGuards(apart);
    apart.s = SentinelRecord();
    map(proto, &apart.s);
    Expect((ChangedFields(aliased.s, apart.s) & written) == 0, routine);
}

// ---------------------------------------------------------------------------
// Conversions and plain functions

void CheckConversions(FuzzReader &in, uint8_t which) {
    const double x = in.AnyDouble();
    switch (which) {
    case 0: {
        // just below pi, never NaN
        const double w = Translate_Frequency(x, Rate(in));
        // NaN fails this comparison too, so one test covers the bound and the NaN promise.
        Expect(w < kPi, "Translate_Frequency below pi");
        break;
    }
    case 1:
        // Negative values and -infinity belong to the floor. The threshold itself and NaN take the
        // other branch, where the call is made but its value is not judged.
        if (x < 6.31e-08) {
            Expect(GainTodb(x) == -144.0, "GainTodb floor");
        } else {
            (void)GainTodb(x);
        }
        break;
    case 2: {
        // mantissa * 2^count equals the gain, count >= 1
        const double gain = dbToGain(x);
        // Guards on both sides of the two outputs. They have the same length, so one loop can
        // check both.
        struct {
            uint8_t before[16];
            double value;
            short count;
            uint8_t after[16];
        } stage;
        std::memset(&stage, 0xC5, sizeof stage);
        stage.value = x;
        dbToGainStage(&stage.value, &stage.count);
        for (size_t i = 0; i < sizeof stage.before; ++i) {
            Expect(stage.before[i] == 0xC5 && stage.after[i] == 0xC5, "dbToGainStage guard", static_cast<long long>(i));
        }
        Expect(stage.count >= 1, "dbToGainStage count", stage.count);
        // For a finite gain above 1 the half-open mantissa range leaves a single valid count: a
        // gain of 3 must be 0.75 with count 2, and a gain of 4 must be 1.0 with count 2. Scaling
        // by a power of two is exact here, so == is the right comparison.
        if (gain > 1.0 && gain != INFINITY) {
            Expect(stage.value > 0.5 && stage.value <= 1.0, "dbToGainStage mantissa range");
            Expect(std::ldexp(stage.value, stage.count) == gain, "dbToGainStage mantissa * 2^count", stage.count);
        } else if (gain == gain) {
            // Gains up to 1 and infinity come here: 1 gives 0.5 with count 1, and half of infinity
            // is still infinity.
            Expect(stage.count == 1 && SameValue(stage.value, gain * 0.5), "dbToGainStage half gain");
        } else {
            Expect(stage.count == 1 && stage.value != stage.value, "dbToGainStage NaN");
        }
        break;
    }
    case 3: {
        const double rate = in.AnyDouble();
        const double c = msToDspCoef(x, rate);
        // Written as a negation so that a NaN product counts as non-positive, as does one that
        // underflows to zero. Two negative arguments make a positive product and are not held to
        // this.
        if (!(x * rate > 0)) {
            Expect(SameBits(c, 0.0), "msToDspCoef of a non-positive time");
        }
        Expect(c >= 0.0 && c <= 1.0, "msToDspCoef range");
        break;
    }
    case 4: {
        // rounded half away from zero, saturated, NaN to 0
        const double rate = in.AnyDouble();
        // The products are taken in this order because another grouping could round or overflow
        // differently. 1 ms at 44100 gives 44.1, hence 44 samples.
        const double r = std::round((x * rate) * 0.001);
        // NaN and the limits are sorted out before int(r), since converting a double outside the
        // range of int is undefined.
        const int want = r != r ? 0 : (r >= 2147483647.0 ? INT32_MAX : (r <= -2147483648.0 ? INT32_MIN : int(r)));
        Expect(msToSamples(x, rate) == want, "msToSamples", msToSamples(x, rate));
        break;
    }
    case 5: {
        // the mirror image, except where the first quotient rounds to magnitude 1
        const double k = O1_Allp_90deg(x);
        if (x > -kPi && x < 0) {
            Expect(SameBits(k, O1_Allp_90deg(-x)) || std::fabs(k) == 1.0, "O1_Allp_90deg mirror");
        }
        break;
    }
    default: {
        const double theta = in.AnyDouble();
        const double k = Ord1Ph2(x, theta);
        // Uses the library's own cosine: another one could round differently and disagree about
        // whether the denominator is exactly zero.
        if (1 - kurvix::Cos(x + theta) == 0) {
            Expect(SameBits(k, 0.0), "Ord1Ph2 at a zero denominator");
        }
        break;
    }
    }
}

// ---------------------------------------------------------------------------
// Section response and section utilities

void CheckResponse(FuzzReader &in, bool phase) {
    static GuardedSection section;
    struct {
        uint8_t before[16];
        QuorinComplex z[2];
        uint8_t after[16];
    } static phasors;
    SetGuards(section);
    section.s = AnyRecord(in);
    std::memset(static_cast<void *>(&phasors), 0x3D, sizeof phasors);
    for (QuorinComplex &z : phasors.z) {
        z.re = in.AnyDouble();
        z.im = in.AnyDouble();
    }
    const BIQUAD s = section.s;
    const QuorinComplex z1 = phasors.z[0];
    const QuorinComplex z2 = phasors.z[1];
    if (phase) {
        const double p = BiquadPhase(&phasors.z[0], &phasors.z[1], &section.s);
        // Negated so that a NaN phase passes, as arbitrary coefficients and phasors can produce
        // one.
        Expect(!(std::fabs(p) > 2 * kPi), "BiquadPhase within 2 pi");
    } else {
        (void)BiquadSqMag(&phasors.z[0], &phasors.z[1], &section.s);
    }
    CheckGuards(section, "section response");
    Expect(ChangedFields(s, section.s) == 0, "section response wrote its section");
    // Compared as bytes because an unchanged NaN would fail ==.
    Expect(std::memcmp(&z1, &phasors.z[0], sizeof z1) == 0 && std::memcmp(&z2, &phasors.z[1], sizeof z2) == 0,
           "section response wrote a phasor");
    for (size_t i = 0; i < sizeof phasors.before; ++i) {
        Expect(phasors.before[i] == 0x3D && phasors.after[i] == 0x3D, "phasor guard", static_cast<long long>(i));
    }
}

// The largest numerator magnitude, each step decided by strict less-than.
double LargestMagnitude(const BIQUAD &s) {
    // A NaN in b0 makes both comparisons false and is returned, while a NaN in b1 or b2 is passed
    // over: -3, NaN, 1 gives 3.
    const double a = std::fabs(s.b0);
    const double b = std::fabs(s.b1);
    const double c = std::fabs(s.b2);
    const double ab = a < b ? b : a;
    return ab < c ? c : ab;
}

void CheckNormalise(FuzzReader &in) {
    static GuardedSection section;
    SetGuards(section);
    section.s = AnyRecord(in);
    const BIQUAD before = section.s;
    const int count = Normalise_EqSec(&section.s);
    CheckGuards(section, "Normalise_EqSec");
    Expect((ChangedFields(before, section.s) & ~(kB0 | kB1 | kB2 | kShift)) == 0, "Normalise_EqSec fields");
    // The record arrives with an arbitrary shift, so this also shows that the count replaces the
    // old shift and is not added to it.
    Expect(section.s.shift == count, "Normalise_EqSec shift", count);
    const double largest = LargestMagnitude(before);
    if (largest != largest) {
        Expect(count == 0, "Normalise_EqSec of a NaN magnitude", count);
    } else if (std::isinf(largest)) {
        // 2^-1075 is half the smallest subnormal and rounds to 0, so `scale` below becomes 0: a
        // finite coefficient is then expected to be zero and an infinite one NaN.
        Expect(count == 1075, "Normalise_EqSec of an infinite magnitude", count);
    } else {
        // the least n with largest * 2^-n <= 2
        Expect(std::ldexp(largest, -count) <= 2.0 && (count == 0 || std::ldexp(largest, 1 - count) > 2.0),
               "Normalise_EqSec halvings", count);
    }
    // One product with the whole scale rounds once, whereas halving a tiny coefficient step by
    // step could round at each step.
    const double scale = std::ldexp(1.0, -count);
    Expect(SameValue(section.s.b0, before.b0 * scale) && SameValue(section.s.b1, before.b1 * scale) &&
               SameValue(section.s.b2, before.b2 * scale),
           "Normalise_EqSec scaled coefficients", count);
}

void CheckTotalShifts(FuzzReader &in) {
    static BIQUAD sections[8];
    // One selector byte in four gives a zero or negative count, for which the loop fills nothing
    // and the sum stays 0. The others give 0 to 8, the size of the array.
    const long count = in.Byte() % 4 == 0 ? -static_cast<long>(in.U32() % 0x7FFFFFFF) : in.Byte() % 9;
    long sum = 0;
    for (long i = 0; i < count; ++i) {
        sections[i] = AnyRecord(in);
        sum += sections[i].shift;
    }
    const long cap = static_cast<long>(in.AnyLong());
    // All eight sections are copied, including those beyond `count` that still hold records from
    // earlier calls.
    BIQUAD before[8];
    std::memcpy(before, sections, sizeof before);
    const long total = TotalShifts(count, cap, sections);
    // The smaller of the two: shifts adding up to 5 under a cap of 3 give 3, and no sections with
    // a cap of -1 give -1.
    Expect(total == (sum < cap ? sum : cap), "TotalShifts", total);
    Expect(std::memcmp(before, sections, sizeof before) == 0, "TotalShifts wrote a section");
}

void CheckDoubleOrd1(FuzzReader &in) {
    const BIQUAD a = AnyRecord(in);
    const BIQUAD b = AnyRecord(in);
    CheckDesign(in, "DoubleOrd1", kCoefs, [&](BIQUAD *out) { DoubleOrd1(a, b, out); });
    // The product of two first-order sections: numerators 1, 2 and 3, 4 give 3, 1 * 4 + 2 * 3 = 10
    // and 8.
    const BIQUAD &out = gSentinel.s;
    Expect(SameValue(out.b0, a.b0 * b.b0) && SameValue(out.b1, a.b0 * b.b1 + a.b1 * b.b0) &&
               SameValue(out.b2, a.b1 * b.b1) && SameValue(out.a1, a.a1 + b.a1) && SameValue(out.a2, a.a1 * b.a1),
           "DoubleOrd1 coefficients");
    CheckPrototypeAliasing(a, "DoubleOrd1 into its first input", kCoefs,
                           [&](const BIQUAD &first, BIQUAD *o) { DoubleOrd1(first, b, o); });
}

// ---------------------------------------------------------------------------
// Design routines

void CheckDesigns(FuzzReader &in, uint8_t which) {
    const double f = in.AnyDouble();
    switch (which) {
    case 0:
        // The init-capture reads the rate once, while the closure is built, so both runs get the
        // same rate and the record's bytes are read after it.
        CheckDesign(in, "Ord1_AP", kCoefs | kOmega, [&, rate = Rate(in)](BIQUAD *out) { Ord1_AP(f, out, rate); });
        break;
    case 1: {
        const double q = PositiveQ(in);
        CheckDesign(in, "Ord2_AP", kCoefs, [&, rate = Rate(in)](BIQUAD *out) { Ord2_AP(f, q, out, rate); });
        break;
    }
    case 2: {
        // Each argument is read in a statement of its own, since C++ does not fix the order in
        // which the arguments of a call are evaluated and the decoding must not depend on it.
        const long fixed = Selector(in);
        const long high = Selector(in);
        const double g = in.AnyDouble();
        const long rate = Rate(in);
        CheckDesign(in, "Shelv", kCoefs | kOmega, [&](BIQUAD *out) { Shelv(fixed, high, f, g, out, rate); });
        ExpectIdentityAtZeroGain(g, "Shelv identity");
        break;
    }
    case 3: {
        const long low = Selector(in);
        const double g = in.AnyDouble();
        const long rate = Rate(in);
        // At a gain of 0 omega leaves the written set, so the routine must then keep it as it was.
        // ResShelv and SGBell are held to the same rule; Shelv and ComputeMitraBiquad have omega
        // in the set at any gain.
        CheckDesign(in, "ShelvCf", kCoefs | (g != 0 ? kOmega : 0u),
                    [&](BIQUAD *out) { ShelvCf(low, f, g, out, rate); });
        ExpectIdentityAtZeroGain(g, "ShelvCf identity");
        break;
    }
    case 4: {
        const long low = Selector(in);
        const double g = in.AnyDouble();
        const double q = PositiveQ(in);
        const long rate = Rate(in);
        CheckDesign(in, "ResShelv", kCoefs | (g != 0 ? kOmega : 0u),
                    [&](BIQUAD *out) { ResShelv(low, f, g, q, out, rate); });
        ExpectIdentityAtZeroGain(g, "ResShelv identity");
        break;
    }
    case 5: {
        const double edgeHz = in.AnyDouble();
        const double edgeCos = Cosine(in);
        const long rate = Rate(in);
        CheckDesign(in, "Ord2APPh", kCoefs | kOmega, [&](BIQUAD *out) { Ord2APPh(f, edgeHz, edgeCos, out, rate); });
        break;
    }
    case 6: {
        const double g = in.AnyDouble();
        const double q = PositiveQ(in);
        const long rate = Rate(in);
        CheckDesign(in, "SGBell", kCoefs | (g != 0 ? kOmega : 0u), [&](BIQUAD *out) { SGBell(f, g, q, out, rate); });
        ExpectIdentityAtZeroGain(g, "SGBell identity");
        break;
    }
    case 7: {
        const BIQUAD proto = AnyRecord(in);
        const long rate = Rate(in);
        CheckDesign(in, "BiquadBilinear", kCoefs | kOmega, [&](BIQUAD *out) { BiquadBilinear(proto, out, f, rate); });
        CheckPrototypeAliasing(proto, "BiquadBilinear in place", kCoefs | kOmega,
                               [&](const BIQUAD &p, BIQUAD *out) { BiquadBilinear(p, out, f, rate); });
        break;
    }
    case 8: {
        const BIQUAD proto = AnyRecord(in);
        const long rate = Rate(in);
        const double protoFreq = in.AnyDouble();
        CheckDesign(in, "BiquadBilinearPreWarp", kCoefs | kOmega,
                    [&](BIQUAD *out) { BiquadBilinearPreWarp(proto, out, f, rate, protoFreq); });
        CheckPrototypeAliasing(
            proto, "BiquadBilinearPreWarp in place", kCoefs | kOmega,
            [&](const BIQUAD &p, BIQUAD *out) { BiquadBilinearPreWarp(p, out, f, rate, protoFreq); });
        break;
    }
    case 9: {
        const long high = Selector(in);
        const long rate = Rate(in);
        CheckDesign(in, "O2Butterworth", kCoefs | kOmega, [&](BIQUAD *out) { O2Butterworth(high, f, out, rate); });
        break;
    }
    case 10: {
        const long fixed = Selector(in);
        const double q = NonNegativeQ(in);
        const double g = in.AnyDouble();
        const long rate = Rate(in);
        CheckDesign(in, "ComputeMitraBiquad", kCoefs | kOmega,
                    [&](BIQUAD *out) { ComputeMitraBiquad(fixed, f, q, g, out, rate); });
        ExpectIdentityAtZeroGain(g, "ComputeMitraBiquad identity");
        break;
    }
    default: {
        const bool bandPass = in.Byte() & 1;
        const double q = NonNegativeQ(in);
        const long rate = Rate(in);
        // Omega is not in the written set here, unlike for ComputeMitraBiquad, so this design must
        // leave it alone.
        CheckDesign(in, "ComputeMitraBandPS", kCoefs,
                    [&](BIQUAD *out) { ComputeMitraBandPS(bandPass, f, q, out, rate); });
        break;
    }
    }
}

} // namespace

void CheckInput(const uint8_t *data, size_t size) {
    FuzzReader in(data, size);
    for (int call = 0; call < kMaxCalls && !in.AtEnd(); ++call) {
        // The modulus has to match the ranges below: 0 to 6 conversions, 7 and 8 the response, 9
        // to 11 one check each, 12 to 23 the designs and 24 to 27 the cascade.
        const uint8_t op = in.Byte() % 28;
        if (op < 7) {
            CheckConversions(in, op);
        } else if (op < 9) {
            CheckResponse(in, op == 8);
        } else if (op == 9) {
            CheckNormalise(in);
        } else if (op == 10) {
            CheckTotalShifts(in);
        } else if (op == 11) {
            CheckDoubleOrd1(in);
        } else if (op < 24) {
            // Operations 12 to 23 become 0 to 11; 11 has no case of its own and reaches the
            // default, ComputeMitraBandPS.
            CheckDesigns(in, op - 12);
        } else {
            CheckCascadeRender(in, op % 2 == 0);
        }
    }
}

} // namespace kurvix_fuzz
