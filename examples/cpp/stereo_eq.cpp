// A stereo equaliser driven by a graph, in blocks as an audio callback gets
// them: a low shelf is drawn and heard, then raised while the audio runs.
// What is heard is what is drawn: a tone at a point's frequency comes out at
// the level the graph's total curve shows there.
#include <kurvix_eq.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kRate = 48000;
constexpr int32_t kPoints = 300;
constexpr int32_t kChannels = 2;
constexpr int32_t kBlock = 256;  // frames per callback
constexpr int32_t kBlocks = 200; // about a second
constexpr double kTwoPi = 6.283185307179586;
constexpr int64_t kLowShelf = 1; // band types: 0 bell, 1 low shelf, 2 high shelf, 3 low-pass, 4 high-pass

using Memory = std::unique_ptr<void, decltype(&std::free)>;

// The total curve at one point, dB.
float DrawnDb(const KurvixGraph *graph, int32_t point) {
    std::vector<float> total(kPoints);
    kurvix_graph_total_curve(graph, total.data(), kPoints);
    return total[point];
}

// The larger of `peak` and the left channel's peak in the block.
float LeftPeak(float peak, const std::vector<float> &block) {
    for (int32_t i = 0; i < kBlock; ++i) {
        peak = std::fmax(peak, std::fabs(block[kChannels * i]));
    }
    return peak;
}

} // namespace

int main() {
    Memory graphMemory(std::malloc(kurvix_graph_size(kPoints)), &std::free);
    Memory eqMemory(std::malloc(kurvix_eq_size(kChannels)), &std::free);
    if (!graphMemory || !eqMemory) {
        return 1;
    }
    KurvixGraph *graph = kurvix_graph_create(graphMemory.get(), kurvix_graph_size(kPoints), kPoints, kRate);
    KurvixEq *eq = kurvix_eq_create(eqMemory.get(), kurvix_eq_size(kChannels), kChannels, kRate);
    if (graph == nullptr || eq == nullptr || kurvix_graph_init(graph, -24.0f, 24.0f, 20, 20000, kPoints, 600.0f) != 0) {
        return 1;
    }
    // Each setter returns 0 when it stores its value, -1 for one out of range.
    if (kurvix_graph_set_type(graph, 1, kLowShelf) != 0 || kurvix_graph_set_freq(graph, 1, 200.0) != 0 ||
        kurvix_graph_set_gain(graph, 1, 6.0) != 0 || kurvix_graph_set_state(graph, 1, 1) != 0 ||
        kurvix_eq_set(eq, graph) != 0) {
        return 1;
    }

    // The tone sits on point 40 of the grid, about 50 Hz, inside the shelf.
    constexpr int32_t kPoint = 40;
    std::vector<double> hz(kPoints);
    kurvix_graph_frequencies(graph, hz.data(), kPoints);
    const float drawnBefore = DrawnDb(graph, kPoint);
    float drawnAfter = 0.0f, before = 0.0f, after = 0.0f;

    std::vector<float> block(kChannels * kBlock);
    for (int32_t b = 0; b < kBlocks; ++b) {
        if (b == kBlocks / 2) { // the user raises the shelf: drawn, then heard
            if (kurvix_graph_set_gain(graph, 1, 12.0) != 0 || kurvix_eq_set(eq, graph) != 0) {
                return 1;
            }
            drawnAfter = DrawnDb(graph, kPoint);
        }
        for (int32_t i = 0; i < kBlock; ++i) { // the tone in both channels, 0.1 of full scale
            const float x = static_cast<float>(0.1 * std::sin(kTwoPi * hz[kPoint] * (b * kBlock + i) / kRate));
            block[kChannels * i] = x;
            block[kChannels * i + 1] = x;
        }
        kurvix_eq_process(eq, block.data(), kBlock); // filtered in place
        if (b % (kBlocks / 2) >= kBlocks / 2 - 8) {  // the last 8 blocks before the change, and at the end
            float &peak = b < kBlocks / 2 ? before : after;
            peak = LeftPeak(peak, block);
        }
    }
    const double heardBefore = 20.0 * std::log10(before / 0.1), heardAfter = 20.0 * std::log10(after / 0.1);
    std::printf("%.1f Hz: drawn %+.2f dB, heard %+.2f dB; raised: drawn %+.2f dB, heard %+.2f dB\n", hz[kPoint],
                drawnBefore, heardBefore, drawnAfter, heardAfter);
    const bool ok = std::fabs(heardBefore - drawnBefore) < 0.05 && std::fabs(heardAfter - drawnAfter) < 0.05 &&
                    drawnAfter > drawnBefore + 5.0;
    return ok ? 0 : 1;
}
