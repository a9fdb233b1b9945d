// The native equaliser given a script: what the browser's equaliser must
// reproduce to the bit. A graph and an equaliser at RATE Hz run the script
// read from standard input, one step a line:
//
//   GraphInitEx -18 18 20 20000 100 1000   a setter of the graph, by the Java
//   GraphSetEQGain 3 6                     method's name, with its arguments
//   update                                 kurvix_eq_set with the graph
//   reset                                  kurvix_eq_reset
//   process 128                            kurvix_eq_process on the next 128
//                                          frames of INPUT
//
// INPUT holds interleaved float32 samples (the machine's byte order); every
// processed frame is written to OUTPUT the same way.
//
//   kurvix_eq_render RATE CHANNELS CAPACITY INPUT OUTPUT
//
// Arguments arrive as JavaScript prints numbers, which strtod reads back to
// the same double; a float parameter gets that double rounded, as the
// browser module's call does, and a state or type its low 32 bits.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine.h"
#include "kurvix_eq.h"
#include "kurvix_graph.h"

namespace {

int Fail(const char *what, const char *detail) {
    std::fprintf(stderr, "kurvix_eq_render: %s%s\n", what, detail);
    return 1;
}

int64_t LowWord(double v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(v))); }

// One setter line; false for a name it does not know, too few arguments or
// a call the graph refuses.
bool Call(KurvixGraph *g, const char *name, const double *a, int n) {
    struct Setter {
        const char *name;
        int args;
    };
    static const Setter kSetters[] = {{"GraphInit", 4},      {"GraphInitEx", 6}, {"GraphSetEQGain", 2},
                                      {"GraphSetEQFreq", 2}, {"GraphSetEQQ", 2}, {"GraphSetEQState", 2},
                                      {"GraphSetEQType", 2}};
    int which = -1;
    for (int i = 0; i < 7; ++i) {
        if (std::strcmp(name, kSetters[i].name) == 0 && n >= kSetters[i].args) {
            which = i;
        }
    }
    const int32_t band = static_cast<int32_t>(a[0]);
    int32_t result = 0;
    switch (which) {
    case 0:
        result = kurvix_graph_init(g, static_cast<float>(a[0]), static_cast<float>(a[1]), static_cast<int32_t>(a[2]),
                                   static_cast<int32_t>(a[3]), kurvix::kDefaultGridPoints, kurvix::kDefaultGridSpan);
        break;
    case 1:
        result = kurvix_graph_init(g, static_cast<float>(a[0]), static_cast<float>(a[1]), static_cast<int32_t>(a[2]),
                                   static_cast<int32_t>(a[3]), static_cast<int32_t>(a[4]), static_cast<float>(a[5]));
        break;
    case 2:
        result = kurvix_graph_set_gain(g, band, a[1]);
        break;
    case 3:
        result = kurvix_graph_set_freq(g, band, a[1]);
        break;
    case 4:
        result = kurvix_graph_set_q(g, band, a[1]);
        break;
    case 5:
        result = kurvix_graph_set_state(g, band, LowWord(a[1]));
        break;
    case 6:
        result = kurvix_graph_set_type(g, band, LowWord(a[1]));
        break;
    default:
        return false;
    }
    // the scripts hold only values a graph takes: a refusal is a fault
    if (result != 0) {
        std::fprintf(stderr, "kurvix_eq_render: %s refused\n", name);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 6) {
        return Fail("usage: kurvix_eq_render RATE CHANNELS CAPACITY INPUT OUTPUT", "");
    }
    const int32_t rate = std::atoi(argv[1]);
    const int32_t channels = std::atoi(argv[2]);
    const int32_t capacity = std::atoi(argv[3]);

    std::vector<unsigned char> graphMemory(kurvix_graph_size(capacity) + kurvix_graph_alignment());
    std::vector<unsigned char> eqMemory(kurvix_eq_size(channels) + kurvix_eq_alignment());
    void *graphStart =
        graphMemory.data() +
        (kurvix_graph_alignment() - reinterpret_cast<uintptr_t>(graphMemory.data()) % kurvix_graph_alignment());
    void *eqStart = eqMemory.data() +
                    (kurvix_eq_alignment() - reinterpret_cast<uintptr_t>(eqMemory.data()) % kurvix_eq_alignment());
    KurvixGraph *g = kurvix_graph_create(graphStart, kurvix_graph_size(capacity), capacity, rate);
    KurvixEq *eq = kurvix_eq_create(eqStart, kurvix_eq_size(channels), channels, rate);
    if (g == nullptr || eq == nullptr) {
        return Fail("refused rate, channels or capacity", "");
    }

    std::FILE *in = std::fopen(argv[4], "rb");
    std::FILE *out = std::fopen(argv[5], "wb");
    if (in == nullptr || out == nullptr) {
        return Fail("cannot open the input or the output", "");
    }
    std::vector<float> block;
    char line[512];
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
        char *words[8];
        int count = 0;
        for (char *w = std::strtok(line, " \t\r\n"); w != nullptr && count < 8; w = std::strtok(nullptr, " \t\r\n")) {
            words[count++] = w;
        }
        if (count == 0) {
            continue;
        }
        if (std::strcmp(words[0], "update") == 0) {
            if (kurvix_eq_set(eq, g) != 0) {
                return Fail("kurvix_eq_set refused the graph", "");
            }
        } else if (std::strcmp(words[0], "reset") == 0) {
            kurvix_eq_reset(eq);
        } else if (std::strcmp(words[0], "process") == 0 && count == 2) {
            const int32_t frames = std::atoi(words[1]);
            block.resize(static_cast<size_t>(frames) * static_cast<size_t>(channels));
            if (std::fread(block.data(), sizeof(float), block.size(), in) != block.size()) {
                return Fail("the input ended before ", words[1]);
            }
            kurvix_eq_process(eq, block.data(), frames);
            std::fwrite(block.data(), sizeof(float), block.size(), out);
        } else {
            double args[7] = {0};
            for (int i = 1; i < count; ++i) {
                args[i - 1] = std::strtod(words[i], nullptr);
            }
            if (!Call(g, words[0], args, count - 1)) {
                return Fail("unknown or refused step ", words[0]);
            }
        }
    }
    std::fclose(in);
    return std::fclose(out) == 0 ? 0 : Fail("cannot write the output", "");
}
