// The writers' cycles and the calls through the native methods.
#include "graph_workload.h"

#include "jni_standin.h"
#include "native_methods.h"

namespace kurvix_concurrency {

namespace {

// Supplies the load that several threads put on one shared graph. A writer fetches its fixed list
// of steps with WriterCycle and hands each step to Apply, which turns it into a native setter
// call, while InitGrid and InitRejected send the initialiser's calls to the same graph. The search
// for reachable curves reads the same lists, so editing a step changes both the load and the
// expected results.
constexpr double kBell = 0.0;
constexpr double kLowShelf = 1.0;
constexpr double kOnWithHighWord = 4294967303.0;  // 0x1'00000007: on, state 7
constexpr double kOffWithHighWord = 4294967296.0; // 0x1'00000000: off

using S = Setter;

// Bands 0 and 9 are contested, and each writer turns them on with a state of its own: 1, 11 or 13
// for band 0, 21 or 22 for band 9. Gains stay at kDeepCut or 0, which the exact totals rely on.
// CollectValues uses the band as a vector index, so it must be below kurvix::BAND_SLOTS.
const std::vector<Step> kCycles[kWriterCount] = {
    // band 2: gain, Q and state
    {{S::kState, 2, 1},
     {S::kGain, 2, kDeepCut},
     {S::kGain, 0, kDeepCut},
     {S::kQ, 2, 0.5},
     {S::kState, 0, 1},
     {S::kGain, 2, 0},
     {S::kQ, 2, 2.0},
     {S::kState, 0, 0},
     {S::kState, 2, 0},
     {S::kGain, 0, 0}},
    // band 3: between bell and low shelf
    {{S::kType, 3, kLowShelf},
     {S::kState, 3, 5},
     {S::kGain, 3, kDeepCut},
     {S::kGain, 9, kDeepCut},
     {S::kState, 0, 11},
     {S::kType, 3, kBell},
     {S::kState, 9, 21},
     {S::kGain, 3, 0},
     {S::kState, 3, 0},
     {S::kGain, 0, kDeepCut}},
    // band 6: its frequency, which moves the bell's anchor point
    {{S::kGain, 6, kDeepCut},
     {S::kState, 6, 1},
     {S::kFrequency, 6, 1000},
     {S::kFrequency, 6, 5000},
     {S::kState, 9, 22},
     {S::kQ, 9, 0.8},
     {S::kState, 6, 0},
     {S::kGain, 6, 0},
     {S::kGain, 9, 0}},
    // band 7: states whose Java long has a high word
    {{S::kGain, 7, kDeepCut},
     {S::kState, 7, kOnWithHighWord},
     {S::kQ, 9, 1.2},
     {S::kGain, 9, kDeepCut},
     {S::kState, 0, 13},
     {S::kState, 7, kOffWithHighWord},
     {S::kGain, 0, 0},
     {S::kGain, 7, 0},
     {S::kState, 9, 0}},
};

} // namespace

// There is no range check, so writer must be 0 to kWriterCount - 1.
const std::vector<Step> &WriterCycle(int writer) { return kCycles[writer]; }

void Apply(const Step &step) {
    JNIEnv *env = kurvix_jni_standin::Env();
    // Used for type and state alone. A double holds 4294967303 exactly, so the high word reaches
    // the setter intact.
    const jlong word = static_cast<jlong>(step.value);
    switch (step.setter) {
    case Setter::kType:
        Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphSetEQType(env, nullptr, step.band, word);
        break;
    case Setter::kFrequency:
        Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphSetEQFreq(env, nullptr, step.band, step.value);
        break;
    case Setter::kQ:
        Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphSetEQQ(env, nullptr, step.band, step.value);
        break;
    case Setter::kGain:
        Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphSetEQGain(env, nullptr, step.band, step.value);
        break;
    case Setter::kState:
        Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphSetEQState(env, nullptr, step.band, word);
        break;
    }
}

jint InitGrid(const Grid &g) {
    JNIEnv *env = kurvix_jni_standin::Env();
    // points and span are not passed on this path.
    if (!g.viaInitEx) {
        return Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphInit(env, nullptr, g.minDb, g.maxDb, g.minHz, g.maxHz);
    }
    return Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphInitEx(env, nullptr, g.minDb, g.maxDb, g.minHz, g.maxHz,
                                                              g.points, g.span);
}

// The dB and frequency ranges come from a grid that InitGrid also uses, leaving the point count or
// span as the cause of rejection.
jint InitRejected(const Grid &g, const RejectedGrid &r) {
    return Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphInitEx(kurvix_jni_standin::Env(), nullptr, g.minDb, g.maxDb,
                                                              g.minHz, g.maxHz, r.points, r.span);
}

} // namespace kurvix_concurrency
