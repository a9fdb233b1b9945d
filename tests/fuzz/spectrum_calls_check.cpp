// The spectrum_calls fuzz target: an analyser created from any arguments in a
// guarded block, then any sequence of pushes (any samples: NaN, infinities,
// the largest floats; any frame count the block holds), draws on a created
// graph of any axis and capacity, settings and clears. Every call must keep
// to its memory and the caller's arrays, a refused creation must leave the
// memory untouched, a setting must answer as its range says, and every
// level drawn must be finite and at or above the floor.
#include <cmath>
#include <cstring>
#include <vector>

#include "check_input.h"
#include "fuzz_reader.h"
#include "kurvix_graph.h"
#include "kurvix_spectrum.h"

namespace kurvix_fuzz {

namespace {

constexpr unsigned char kGuard = 0xA5;
constexpr size_t kGuardBytes = 64;
constexpr int32_t kMaxPushFrames = 6000; // more than a block and a hop at 4096 points

bool Filled(const unsigned char *p, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        if (p[i] != kGuard) {
            return false;
        }
    }
    return true;
}

} // namespace

void CheckInput(const uint8_t *data, size_t size) {
    FuzzReader in(data, size);
    // The small sizes most often, and none above 4096 (the unit tests take
    // the larger ones): each execution stays fast.
    static const int32_t kSizes[] = {256, 256, 256, 512, 512, 1024, 2048, 4096, 0, 255, 16385, 32768};
    static const int32_t kRates[] = {8000, 44100, 48000, 96000, 384000, 7999, 384001, 0};
    const int32_t fftSize = in.Pick(kSizes);
    const int32_t channels = static_cast<int32_t>(in.Below(11)) - 1;
    const int32_t rate = in.Pick(kRates);
    const size_t offset = in.Below(64);
    const uint8_t sizing = in.Byte();

    // The block: guards, then the analyser's bytes at any address. Its size
    // the one asked for, one byte less than the layout needs from the next
    // cache line, exactly that, or more.
    const size_t need = kurvix_spectrum_size(fftSize);
    std::vector<unsigned char> block(need + 256 + 2 * kGuardBytes, kGuard);
    unsigned char *memory = block.data() + kGuardBytes + offset;
    constexpr size_t kAlign = KURVIX_SPECTRUM_ALIGNMENT;
    const size_t skip = (kAlign - reinterpret_cast<uintptr_t>(memory) % kAlign) % kAlign;
    const size_t layout = need == 0 ? 0 : need - (kAlign - 8); // less the slack a malloc'ed block may need
    size_t bytes = need;
    switch (sizing % 4) {
    case 1:
        bytes = need == 0 ? 0 : skip + layout - 1;
        break;
    case 2:
        bytes = need == 0 ? 0 : skip + layout;
        break;
    case 3:
        bytes = need + 200;
        break;
    default:
        break;
    }
    // Any block malloc gives (8-byte aligned) holds the analyser in the size asked for.
    Expect(need == 0 || reinterpret_cast<uintptr_t>(memory) % 8 != 0 || need >= skip + layout, "size too small");
    KurvixSpectrum *s = kurvix_spectrum_create(memory, bytes, fftSize, channels, rate);
    const bool valid = need != 0 && channels >= 1 && channels <= 8 && rate >= 8000 && rate <= 384000;
    Expect((s != nullptr) == (valid && bytes >= skip + layout), "create accepts exactly what fits", fftSize);
    if (s == nullptr) {
        Expect(Filled(block.data(), block.size()), "a refused creation wrote to its memory");
        return;
    }
    Expect(reinterpret_cast<unsigned char *>(s) == memory + skip, "the analyser starts on the next cache line");

    std::vector<unsigned char> graphMemory(kurvix_graph_size(KURVIX_GRAPH_MAX_POINTS) + 64);
    void *graphStart = graphMemory.data() + (64 - reinterpret_cast<uintptr_t>(graphMemory.data()) % 64) % 64;
    const int32_t capacity = 1 + static_cast<int32_t>(in.Below(KURVIX_GRAPH_MAX_POINTS));
    KurvixGraph *g = kurvix_graph_create(graphStart, kurvix_graph_size(capacity), capacity, 48000);
    kurvix_graph_init(g, in.AnyFloat(), in.AnyFloat(), in.AnyInt(), in.AnyInt(),
                      1 + static_cast<int32_t>(in.Below(static_cast<uint32_t>(capacity))), in.AnyFloat());

    std::vector<float> samples;
    std::vector<float> db(KURVIX_GRAPH_MAX_POINTS + 16);
    while (!in.AtEnd()) {
        switch (in.Byte() % 6) {
        case 0: {
            int32_t frames = static_cast<int32_t>(in.Below(kMaxPushFrames + 1)) - 2;
            if ((in.Byte() & 3) == 0) {
                frames = in.AnyInt(); // the edges: only those the block holds are pushed
                if (frames > kMaxPushFrames) {
                    frames = kMaxPushFrames;
                }
            }
            const size_t count = frames > 0 ? static_cast<size_t>(frames) * static_cast<size_t>(channels) : 0;
            samples.assign(count, 0.0f);
            const uint8_t kind = in.Byte();
            for (size_t i = 0; i < count; ++i) {
                // Mostly a few read values repeated, now and then one each.
                samples[i] = (kind & 1) != 0 && i > 0 && (i % 97) != 0 ? samples[i - 1] : in.AnyFloat();
            }
            kurvix_spectrum_push(s, count > 0 ? samples.data() : nullptr, frames);
            break;
        }
        case 1: {
            const int32_t cap = static_cast<int32_t>(in.Below(KURVIX_GRAPH_MAX_POINTS + 20)) - 10;
            for (float &v : db) {
                v = 7.0f;
            }
            const int32_t points = kurvix_graph_points(g);
            const int32_t written = kurvix_spectrum_draw(s, g, db.data(), cap);
            const int32_t expected = cap < 1 ? 0 : (points < cap ? points : cap);
            Expect(written == expected, "draw count", written);
            for (int32_t i = 0; i < written; ++i) {
                Expect(std::isfinite(db[i]) && db[i] >= KURVIX_SPECTRUM_FLOOR_DB, "a level not finite or below the floor", i);
            }
            for (size_t i = written > 0 ? static_cast<size_t>(written) : 0; i < db.size(); ++i) {
                Expect(db[i] == 7.0f, "draw wrote past its count", static_cast<long long>(i));
            }
            break;
        }
        case 2: {
            const int32_t blocks = in.AnyInt();
            Expect((kurvix_spectrum_set_average(s, blocks) == 0) == (blocks >= 1 && blocks <= 1000), "average", blocks);
            break;
        }
        case 3: {
            const double decay = in.AnyDouble();
            Expect((kurvix_spectrum_set_decay(s, decay) == 0) == (decay >= 0.0 && std::isfinite(decay)), "decay");
            break;
        }
        case 4: {
            const double hold = in.AnyDouble();
            Expect((kurvix_spectrum_set_hold(s, hold) == 0) == (hold >= 0.0), "hold");
            break;
        }
        default:
            kurvix_spectrum_clear(s);
            break;
        }
    }
    Expect(Filled(block.data(), kGuardBytes + offset), "a call wrote before the analyser's memory");
    Expect(Filled(memory + bytes, block.size() - kGuardBytes - offset - bytes), "a call wrote after the analyser's memory");
}

} // namespace kurvix_fuzz
