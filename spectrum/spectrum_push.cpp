// The audio thread's side: frames averaged to mono into the ring of the last
// fftSize samples, and every hop a copy of the ring, oldest first, handed to
// the UI thread through the triple buffer. Neither side ever waits: the
// audio thread fills the block it owns and swaps it into the middle; the UI
// thread swaps its own in when the middle holds a fresh one. Each block is
// written by one thread only while it owns it, and ownership passes through
// one atomic exchange, so a block is always seen whole.
#include <cmath>

#include "spectrum_internal.h"

// On ARM Linux before ARMv6 the atomics run on the kernel's user helpers:
// lock-free and without a system call, though the compiler cannot tell.
#if defined(__arm__) && defined(__linux__) && defined(__ARM_ARCH) && __ARM_ARCH < 6
constexpr bool kArmKernelHelpers = ATOMIC_INT_LOCK_FREE >= 1;
#else
constexpr bool kArmKernelHelpers = false;
#endif
static_assert(std::atomic<uint32_t>::is_always_lock_free || kArmKernelHelpers,
              "the handoff needs a lock-free 32-bit atomic on every target");

namespace {

void Publish(KurvixSpectrum *s) {
    float *block = s->blocks[s->back];
    const int32_t n = s->fftSize;
    const int32_t tail = n - s->position;
    for (int32_t i = 0; i < tail; ++i) {
        block[i] = s->history[s->position + i];
    }
    for (int32_t i = 0; i < s->position; ++i) {
        block[tail + i] = s->history[i];
    }
    s->stamps[s->back] = s->frames;
    // Release: the block is visible before its index is; acquire: the block
    // taken back is no longer read by the UI thread.
    const uint32_t previous = s->middle.exchange(s->back | kSpectrumFresh, std::memory_order_acq_rel);
    s->back = previous & kSpectrumIndexMask;
}

// A frame's mono sample: the channels' mean, silence for a NaN or infinity.
float Mono(const float *frame, int32_t channels) {
    double sum = 0.0;
    for (int32_t c = 0; c < channels; ++c) {
        sum += static_cast<double>(frame[c]);
    }
    const double mean = sum / static_cast<double>(channels);
    return std::isfinite(mean) ? static_cast<float>(mean) : 0.0f;
}

} // namespace

extern "C" void kurvix_spectrum_push(KurvixSpectrum *s, const float *samples, int32_t frames) {
    if (s == nullptr || samples == nullptr || frames <= 0) {
        return;
    }
    // Frames that the last block of this push cannot hold are counted, not
    // read; no block is copied until the ring holds none of what came
    // before them.
    int32_t first = 0;
    int32_t copyFrom = 0;
    const int32_t keep = s->fftSize + s->hop;
    if (frames > keep) {
        first = frames - keep;
        copyFrom = first + s->fftSize;
        s->frames += static_cast<uint64_t>(first);
        // The hop is a power of two: a mask, not a division (a helper call
        // on 32-bit ARM).
        const uint32_t since = static_cast<uint32_t>(s->sinceBlock) + static_cast<uint32_t>(first);
        s->sinceBlock = static_cast<int32_t>(since & static_cast<uint32_t>(s->hop - 1));
    }
    const size_t channels = static_cast<size_t>(s->channels);
    for (int32_t f = first; f < frames; ++f) {
        s->history[s->position] = Mono(samples + static_cast<size_t>(f) * channels, s->channels);
        s->position = s->position + 1 == s->fftSize ? 0 : s->position + 1;
        s->frames += 1;
        s->sinceBlock += 1;
        if (s->sinceBlock == s->hop) {
            s->sinceBlock = 0;
            if (f >= copyFrom - 1) {
                Publish(s);
            }
        }
    }
}
