// The native analyser given a script: what the browser's analyser must
// reproduce to the bit. A graph and an analyser at RATE Hz run the script
// read from standard input, one step a line:
//
//   GraphInitEx -18 18 20 20000 1000 1000   the graph's axis (or GraphInit)
//   average 8 | decay 30 | hold 0.5         the analyser's settings
//   clear                                   kurvix_spectrum_clear
//   push 128                                kurvix_spectrum_push of the next
//                                           128 frames of INPUT
//   draw                                    kurvix_spectrum_draw: its levels
//                                           written to OUTPUT
//
// INPUT holds interleaved float32 samples, OUTPUT gets float32 levels (the
// machine's byte order).
//
//   kurvix_spectrum_render RATE CHANNELS FFT_SIZE INPUT OUTPUT
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine.h"
#include "kurvix_graph.h"
#include "kurvix_spectrum.h"

namespace {

// Returns 1 so that main can report and stop in a single return statement. The two strings are
// printed with nothing between them, so the first carries its own trailing space when a detail
// follows.
int Fail(const char *what, const char *detail) {
    std::fprintf(stderr, "kurvix_spectrum_render: %s%s\n", what, detail);
    return 1;
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 6) {
        return Fail("usage: kurvix_spectrum_render RATE CHANNELS FFT_SIZE INPUT OUTPUT", "");
    }
    const int32_t rate = std::atoi(argv[1]);
    const int32_t channels = std::atoi(argv[2]);
    const int32_t fftSize = std::atoi(argv[3]);
    std::vector<unsigned char> graphMemory(kurvix_graph_size(KURVIX_GRAPH_MAX_POINTS) + kurvix_graph_alignment());
    // Moves the start up to the next aligned address, for which the vector has one alignment's
    // worth of spare bytes. With an alignment of 16 and an address 8 past a multiple, it moves by
    // 8; at an exact multiple, the outer remainder turns 16 into 0.
    void *graphStart = graphMemory.data() + (kurvix_graph_alignment() -
                                             reinterpret_cast<uintptr_t>(graphMemory.data()) % kurvix_graph_alignment()) %
                                                kurvix_graph_alignment();
    KurvixGraph *g = kurvix_graph_create(graphStart, kurvix_graph_size(KURVIX_GRAPH_MAX_POINTS),
                                         KURVIX_GRAPH_MAX_POINTS, rate);
    std::vector<unsigned char> memory(kurvix_spectrum_size(fftSize));
    KurvixSpectrum *s = kurvix_spectrum_create(memory.data(), memory.size(), fftSize, channels, rate);
    if (g == nullptr || s == nullptr) {
        return Fail("refused: ", argv[1]);
    }
    FILE *in = std::fopen(argv[4], "rb");
    // Opening for writing empties an existing OUTPUT, so this waits until the graph and the
    // analyser have been created.
    FILE *out = std::fopen(argv[5], "wb");
    if (in == nullptr || out == nullptr) {
        return Fail("cannot open ", in == nullptr ? argv[4] : argv[5]);
    }
    std::vector<float> block;
    // Sized to the same maximum as the graph's capacity and the limit given to each draw.
    float levels[KURVIX_GRAPH_MAX_POINTS];
    char line[512];
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
        char name[64];
        double a[6] = {0, 0, 0, 0, 0, 0};
        // The count includes the name, so a step with one number gives 2 and GraphInitEx with its
        // six gives 7. A blank line gives EOF, which is below 1 and is skipped.
        const int n = std::sscanf(line, "%63s %lf %lf %lf %lf %lf %lf", name, &a[0], &a[1], &a[2], &a[3], &a[4], &a[5]);
        if (n < 1) {
            continue;
        }
        if (std::strcmp(name, "GraphInitEx") == 0 && n == 7) {
            kurvix_graph_init(g, static_cast<float>(a[0]), static_cast<float>(a[1]), static_cast<int32_t>(a[2]),
                              static_cast<int32_t>(a[3]), static_cast<int32_t>(a[4]), static_cast<float>(a[5]));
        } else if (std::strcmp(name, "GraphInit") == 0 && n == 5) {
            // This form has only four numbers; the grid's points and span come from the engine's
            // defaults.
            kurvix_graph_init(g, static_cast<float>(a[0]), static_cast<float>(a[1]), static_cast<int32_t>(a[2]),
                              static_cast<int32_t>(a[3]), kurvix::kDefaultGridPoints, kurvix::kDefaultGridSpan);
        } else if (std::strcmp(name, "average") == 0 && n == 2) {
            kurvix_spectrum_set_average(s, static_cast<int32_t>(a[0]));
        } else if (std::strcmp(name, "decay") == 0 && n == 2) {
            kurvix_spectrum_set_decay(s, a[0]);
        } else if (std::strcmp(name, "hold") == 0 && n == 2) {
            kurvix_spectrum_set_hold(s, a[0]);
        } else if (std::strcmp(name, "clear") == 0) {
            kurvix_spectrum_clear(s);
        } else if (std::strcmp(name, "push") == 0 && n == 2) {
            const int32_t frames = static_cast<int32_t>(a[0]);
            // A frame holds one sample for each channel: push 128 with 2 channels reads 256
            // floats. INPUT keeps its position between pushes, so the samples are used in script
            // order, and a short read ends the run before a partial block is pushed.
            block.resize(static_cast<size_t>(frames) * static_cast<size_t>(channels));
            if (std::fread(block.data(), sizeof(float), block.size(), in) != block.size()) {
                return Fail("INPUT ends before ", line);
            }
            kurvix_spectrum_push(s, block.data(), frames);
        } else if (std::strcmp(name, "draw") == 0) {
            const int32_t count = kurvix_spectrum_draw(s, g, levels, KURVIX_GRAPH_MAX_POINTS);
            // Only the levels the draw reports are written, straight after those of the previous
            // draw, with no count or separator between them.
            std::fwrite(levels, sizeof(float), static_cast<size_t>(count), out);
        } else {
            // A known name with the wrong number of arguments also ends here, such as average with
            // no number, where the count is 1.
            return Fail("unknown step: ", line);
        }
    }
    std::fclose(in);
    std::fclose(out);
    return 0;
}
