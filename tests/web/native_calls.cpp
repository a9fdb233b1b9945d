// Runs the browser module's calls on the host build and prints, after each
// call, everything the module must reproduce to the bit: the call's result,
// every y of the graph, every band's state and its fields as the engine
// holds them. The initialisations go through the Java class's native
// methods, the setters through the C interface on the default graph, as the
// module makes them (kurvix.js: a state or type as its low 32 bits,
// sign-extended), with its rules and its 0 or -1. Output is JSON; non-finite
// numbers are the strings "nan", "inf" and "-inf".
//
//   kurvix_native_calls sequence [SEED STEPS]
//                                  the fixed pseudo-random call sequence, or
//                                  another one: STEPS band calls after each
//                                  initialisation (24 and a fixed seed)
//   kurvix_native_calls replay     calls read from standard input, one per
//                                  line: a method name and its arguments
#include <jni.h>

#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "band_readout.h"
#include "float_convert.h"
#include "jni_standin.h"
#include "kurvix_graph.h"
#include "native_methods.h"

namespace {

constexpr int kBands = 11;
constexpr int kMaxPoints = 1000;

// One call: the method's index in kMethods and its arguments (ints and longs
// are kept as doubles, exact for every value used here).
enum Method { kInit, kInitEx, kGain, kFreq, kQ, kState, kType, kMethodCount };
const char *const kMethods[kMethodCount] = {"GraphInit",   "GraphInitEx",     "GraphSetEQGain", "GraphSetEQFreq",
                                            "GraphSetEQQ", "GraphSetEQState", "GraphSetEQType"};
const int kArgCounts[kMethodCount] = {4, 6, 2, 2, 2, 2, 2};

struct Call {
    Method method;
    double args[6];
};

int gPoints = 100; // points of the graph as last accepted

void PrintNumber(double v) {
    if (std::isnan(v)) {
        std::printf("\"nan\"");
    } else if (std::isinf(v)) {
        std::printf(v > 0 ? "\"inf\"" : "\"-inf\"");
    } else {
        std::printf("%.17g", v);
    }
}

jint Run(const Call &c) {
    const double *a = c.args;
    const jint band = static_cast<jint>(a[0]);
    switch (c.method) {
    case kInit:
        return Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphInit(nullptr, nullptr, static_cast<float>(a[0]),
                                                                static_cast<float>(a[1]), static_cast<jint>(a[2]),
                                                                static_cast<jint>(a[3]));
    case kInitEx:
        return Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphInitEx(
            nullptr, nullptr, static_cast<float>(a[0]), static_cast<float>(a[1]), static_cast<jint>(a[2]),
            static_cast<jint>(a[3]), static_cast<jint>(a[4]), static_cast<float>(a[5]));
    case kGain:
        return kurvix_graph_set_gain(kurvix_graph_default(), band, a[1]);
    case kFreq:
        return kurvix_graph_set_freq(kurvix_graph_default(), band, a[1]);
    case kQ:
        return kurvix_graph_set_q(kurvix_graph_default(), band, a[1]);
    case kState:
        return kurvix_graph_set_state(kurvix_graph_default(), band, LowWord(static_cast<int64_t>(a[1])));
    case kType:
        return kurvix_graph_set_type(kurvix_graph_default(), band, LowWord(static_cast<int64_t>(a[1])));
    default:
        break;
    }
    return 0;
}

// Runs the call and prints it with the graph it leaves, as one JSON object.
void RunAndPrint(const Call &c, bool first) {
    const jint result = Run(c);
    if ((c.method == kInit || c.method == kInitEx) && result == 0) {
        gPoints = c.method == kInit ? 100 : static_cast<int>(c.args[4]);
    }
    std::printf("%s\n{\"call\":[\"%s\"", first ? "" : ",", kMethods[c.method]);
    for (int i = 0; i < kArgCounts[c.method]; ++i) {
        std::printf(",");
        PrintNumber(c.args[i]);
    }
    std::printf("],\"result\":%d,\"ys\":[", static_cast<int>(result));
    jshort ys[kMaxPoints];
    kurvix_jni_standin::ShortArray array = {kMaxPoints, ys, false, 0, 0, 0};
    Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphGetEQYArray(kurvix_jni_standin::Env(), nullptr,
                                                            kurvix_jni_standin::AsJava(array));
    for (int i = 0; i < gPoints; ++i) {
        std::printf("%s%d", i == 0 ? "" : ",", ys[i]);
    }
    std::printf("],\"bands\":[");
    for (int b = 0; b < kBands; ++b) {
        std::printf("%s[%d,%d,", b == 0 ? "" : ",",
                    Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphGetEQState(nullptr, nullptr, b),
                    kurvix::GetBandType(kurvix::DefaultGraph(), b));
        PrintNumber(kurvix::GetBandFrequency(kurvix::DefaultGraph(), b));
        std::printf(",");
        PrintNumber(kurvix::GetBandGain(kurvix::DefaultGraph(), b));
        std::printf(",");
        PrintNumber(kurvix::GetBandQ(kurvix::DefaultGraph(), b));
        std::printf("]");
    }
    std::printf("]}");
}

// The fixed sequence's pseudo-random numbers, in integers so that every
// target draws the same. Each draw is a statement of its own: the order in
// which a compiler evaluates a call's arguments is not fixed.
uint32_t gSeed = 20261231u;
uint32_t Next() {
    gSeed = gSeed * 1664525u + 1013904223u;
    return gSeed >> 8;
}
double Unit() { return static_cast<double>(Next()) / 16777216.0; } // [0, 1)
int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }

// Mostly a user band, now and then the edge slot or a band outside 0..10.
double DrawBand() {
    static const double kOdd[] = {10.0, -1.0, 11.0, 1000.0, -2147483648.0};
    const int pick = Below(20);
    if (pick < 5) {
        return kOdd[pick];
    }
    return static_cast<double>(Below(10));
}

// Mostly an ordinary value from [lo, hi) (log-spaced when log is set), now
// and then one of the hostile values.
double DrawValue(double lo, double hi, bool log) {
    static const double kHostile[] = {0.0, -0.0, -100.0, 1e300, -1e300, NAN, INFINITY, -INFINITY, 5e-324, 30000.0};
    const int pick = Below(25);
    if (pick < 10) {
        return kHostile[pick];
    }
    const double u = Unit();
    return log ? lo * std::pow(hi / lo, u) : lo + (hi - lo) * u;
}

// Graphs of several sizes, with the rejected ones between.
const Call kInits[] = {
    {kInit, {-18.0, 18.0, 20.0, 20000.0}},
    {kInitEx, {-24.0, 12.0, 10.0, 22000.0, 1000.0, 1000.0}},
    {kInitEx, {-30.0, 30.0, 20.0, 20000.0, 333.0, 4096.0}},
    {kInitEx, {-18.0, 18.0, 20.0, 20000.0, 1001.0, 1000.0}}, // rejected: too many points
    {kInitEx, {-12.0, 6.0, 50.0, 16000.0, 7.0, 16383.5}},
    {kInitEx, {-18.0, 18.0, 20.0, 20000.0, 500.0, 16384.0}}, // rejected: span too large
    {kInitEx, {-60.0, 20.0, 15.0, 21000.0, 1.0, 100.0}},
    {kInitEx, {-18.0, 18.0, 20.0, 20000.0, 0.0, 1000.0}}, // rejected: no points
    {kInitEx, {-18.0, 18.0, 20.0, 20000.0, 250.0, 999.5}},
};

void PrintSequence(int steps) {
    bool first = true;
    for (const Call &init : kInits) {
        RunAndPrint(init, first);
        first = false;
        for (int step = 0; step < steps; ++step) {
            Call c = {};
            c.method = static_cast<Method>(kGain + Below(5));
            c.args[0] = DrawBand();
            switch (c.method) {
            case kGain:
                c.args[1] = DrawValue(-30.0, 30.0, false);
                break;
            case kFreq:
                c.args[1] = DrawValue(5.0, 30000.0, true);
                break;
            case kQ:
                c.args[1] = DrawValue(0.05, 20.0, true);
                break;
            case kState: {
                static const double kStates[] = {1.0, 0.0, 5.0, 1.0, 4294967296.0, 4294967297.0, -1.0};
                c.args[1] = kStates[Below(7)];
                break;
            }
            default: {
                static const double kTypes[] = {0.0, 1.0, 2.0, 3.0, 4.0, 7.0, -1.0, 4294967298.0};
                c.args[1] = kTypes[Below(8)];
                break;
            }
            }
            RunAndPrint(c, false);
        }
    }
}

bool ParseCall(char *line, Call &c) {
    const char *name = std::strtok(line, " \t\r\n");
    if (name == nullptr) {
        return false;
    }
    for (int m = 0; m < kMethodCount; ++m) {
        if (std::strcmp(name, kMethods[m]) == 0) {
            c.method = static_cast<Method>(m);
            for (int i = 0; i < kArgCounts[m]; ++i) {
                const char *arg = std::strtok(nullptr, " \t\r\n");
                if (arg == nullptr) {
                    return false;
                }
                c.args[i] = std::strtod(arg, nullptr);
            }
            return true;
        }
    }
    return false;
}

int Replay() {
    char line[512];
    bool first = true;
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
        Call c = {};
        if (!ParseCall(line, c)) {
            std::fprintf(stderr, "not a call: %s", line);
            return 1;
        }
        RunAndPrint(c, first);
        first = false;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    const bool replay = argc == 2 && std::strcmp(argv[1], "replay") == 0;
    const bool sequence = (argc == 2 || argc == 4) && std::strcmp(argv[1], "sequence") == 0;
    if (!replay && !sequence) {
        std::fprintf(stderr, "usage: %s sequence [SEED STEPS] | replay\n", argv[0]);
        return 2;
    }
    int steps = 24;
    if (argc == 4) {
        gSeed = static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10));
        steps = std::atoi(argv[3]);
    }
    std::printf("[");
    const int status = replay ? Replay() : (PrintSequence(steps), 0);
    std::printf("\n]\n");
    return status;
}
