// The lock-free handoff of complete section sets from the control thread to
// the audio thread: a triple buffer. Neither side ever waits: the control
// thread fills the set it owns and swaps it into the middle; the audio
// thread, when the middle holds a fresh set, swaps its own set in and copies
// the fresh one out. Each set is written by one thread only while it owns it,
// and ownership passes through one atomic exchange, so a set is always seen
// whole.
#include "eq_internal.h"

// On ARM Linux before ARMv6 (armv5te, Android's old armeabi) the compiler
// calls libgcc's __sync functions for every atomic, which run on the
// kernel's user helpers (a compare-and-swap and a barrier the kernel maps
// into every process): lock-free and without a system call, but reported as
// "sometimes lock-free" because the compiler cannot see the kernel.
#if defined(__arm__) && defined(__linux__) && defined(__ARM_ARCH) && __ARM_ARCH < 6
constexpr bool kArmKernelHelpers = ATOMIC_INT_LOCK_FREE >= 1;
#else
constexpr bool kArmKernelHelpers = false;
#endif
static_assert(std::atomic<uint32_t>::is_always_lock_free || kArmKernelHelpers,
              "the handoff needs a lock-free 32-bit atomic on every target");

void EqHandoffInit(EqHandoff *handoff) {
    for (EqSet &set : handoff->sets) {
        set.count = 0;
    }
    handoff->front = 0;
    handoff->middle.store(1, std::memory_order_relaxed);
    handoff->back = 2;
}

void EqPublish(EqHandoff *handoff, const EqSet *set) {
    handoff->sets[handoff->back] = *set;
    // Release: the set's contents are visible before its index is; acquire:
    // the set taken back is no longer read by the audio thread.
    const uint32_t previous = handoff->middle.exchange(handoff->back | kEqFresh, std::memory_order_acq_rel);
    handoff->back = previous & kEqSetIndexMask;
}

bool EqTake(EqHandoff *handoff, EqSet *out) {
    if ((handoff->middle.load(std::memory_order_relaxed) & kEqFresh) == 0) {
        return false;
    }
    const uint32_t fresh = handoff->middle.exchange(handoff->front, std::memory_order_acq_rel);
    handoff->front = fresh & kEqSetIndexMask;
    *out = handoff->sets[handoff->front];
    return true;
}
