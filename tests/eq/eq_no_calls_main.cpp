// The shipped library's audio-thread calls (the equaliser's and the spectrum
// analyser's) make no call to the allocator or to a mutex, and no system
// call. The program defines malloc, calloc, realloc, free and
// pthread_mutex_lock itself, so the library's calls reach these definitions,
// which count them while a window is open and forward to the C library. The
// controls (a malloc and a free through pointers the compiler cannot see
// through, and a std::mutex, inside a window) must be counted, or the test
// means nothing. With --seccomp a child process also runs the equaliser's
// and the analyser's calls in the kernel's strict mode, in which any system
// call but read, write and exit ends it; its control, a getpid(), must be
// ended.
//
//   kurvix_eq_no_calls [--seccomp]
#include <dlfcn.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include <linux/seccomp.h>

#include "../eq_graph_support.h"
#include "eq_settings.h"
#include "kurvix_spectrum.h"

extern "C" {
void *__libc_malloc(size_t);
void *__libc_calloc(size_t, size_t);
void *__libc_realloc(void *, size_t);
void __libc_free(void *);
}

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
std::atomic<long> frees{0};
std::atomic<long> locks{0};
} // namespace

extern "C" void *malloc(size_t n) {
    if (counting.load(std::memory_order_relaxed)) {
        allocations.fetch_add(1);
    }
    return __libc_malloc(n);
}
extern "C" void *calloc(size_t n, size_t size) {
    if (counting.load(std::memory_order_relaxed)) {
        allocations.fetch_add(1);
    }
    return __libc_calloc(n, size);
}
extern "C" void *realloc(void *p, size_t n) {
    if (counting.load(std::memory_order_relaxed)) {
        allocations.fetch_add(1);
    }
    return __libc_realloc(p, n);
}
extern "C" void free(void *p) {
    if (counting.load(std::memory_order_relaxed)) {
        frees.fetch_add(1);
    }
    __libc_free(p);
}
extern "C" int pthread_mutex_lock(pthread_mutex_t *m) {
    typedef int (*Lock)(pthread_mutex_t *);
    static Lock real = reinterpret_cast<Lock>(dlsym(RTLD_NEXT, "pthread_mutex_lock"));
    if (counting.load(std::memory_order_relaxed)) {
        locks.fetch_add(1);
    }
    return real(m);
}

namespace {

using namespace kurvix_test;

struct Counts {
    long allocations, frees, locks;
};

template <typename F> Counts Counted(F f) {
    allocations = 0;
    frees = 0;
    locks = 0;
    counting = true;
    f();
    counting = false;
    return Counts{allocations.load(), frees.load(), locks.load()};
}

// What the audio thread does: a change, its move, a NaN, a reset, silence.
void AudioWork(KurvixEq *eq, KurvixGraph *a, KurvixGraph *b, float *samples, int32_t frames) {
    kurvix_eq_set(eq, b);
    kurvix_eq_process(eq, samples, frames);
    samples[5] = __builtin_nanf("");
    kurvix_eq_process(eq, samples, frames);
    kurvix_eq_set(eq, a);
    kurvix_eq_reset(eq);
    for (int32_t k = 0; k < 20; ++k) {
        kurvix_eq_process(eq, samples, frames);
    }
    std::memset(samples, 0, sizeof(float) * 2 * static_cast<size_t>(frames));
    kurvix_eq_process(eq, samples, frames);
}

// What the analyser's audio thread does: pushes short and long, a NaN, a
// push longer than a block.
void SpectrumWork(KurvixSpectrum *s, float *samples, int32_t frames) {
    for (int32_t k = 0; k < 40; ++k) {
        kurvix_spectrum_push(s, samples, 1 + k * 7);
    }
    samples[3] = __builtin_nanf("");
    kurvix_spectrum_push(s, samples, frames);
    samples[3] = 0.25f;
    kurvix_spectrum_push(s, samples, frames);
}

// In a child in strict mode: 0 when `f` ran and the child exited itself.
template <typename F> int InStrictMode(F f) {
    const pid_t child = fork();
    if (child == 0) {
        if (prctl(PR_SET_SECCOMP, SECCOMP_MODE_STRICT) != 0) {
            _exit(3);
        }
        f();
        syscall(SYS_exit, 0); // exit_group is not allowed in strict mode
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) {
        return 128 + WTERMSIG(status);
    }
    return WEXITSTATUS(status);
}

} // namespace

int main(int argc, char **argv) {
    const bool seccomp = argc > 1 && std::strcmp(argv[1], "--seccomp") == 0;
    GraphMemory gmA;
    GraphMemory gmB;
    KurvixGraph *a = gmA.Make(50, 48000);
    KurvixGraph *b = gmB.Make(50, 48000);
    SettingA(a);
    SettingB(b);
    std::vector<unsigned char> memory(kurvix_eq_size(2) + kurvix_eq_alignment());
    void *aligned =
        memory.data() + (kurvix_eq_alignment() - reinterpret_cast<uintptr_t>(memory.data()) % kurvix_eq_alignment()) %
                            kurvix_eq_alignment();
    KurvixEq *eq = kurvix_eq_create(aligned, kurvix_eq_size(2), 2, 48000);
    kurvix_eq_set(eq, a);
    std::vector<float> samples(2 * 1024, 0.25f);

    int failed = 0;
    const Counts eqCounts = Counted([&] { AudioWork(eq, a, b, samples.data(), 1024); });
    std::printf("equaliser calls: %ld allocations, %ld frees, %ld mutex locks\n", eqCounts.allocations, eqCounts.frees,
                eqCounts.locks);
    failed |= eqCounts.allocations != 0 || eqCounts.frees != 0 || eqCounts.locks != 0;

    std::vector<unsigned char> spectrumMemory(kurvix_spectrum_size(1024));
    KurvixSpectrum *spectrum = kurvix_spectrum_create(spectrumMemory.data(), spectrumMemory.size(), 1024, 2, 48000);
    std::vector<float> many(2 * 8192, 0.25f);
    const Counts spectrumCounts = Counted([&] { SpectrumWork(spectrum, many.data(), 8192); });
    std::printf("analyser pushes: %ld allocations, %ld frees, %ld mutex locks\n", spectrumCounts.allocations,
                spectrumCounts.frees, spectrumCounts.locks);
    failed |= spectrum == nullptr || spectrumCounts.allocations != 0 || spectrumCounts.frees != 0 ||
              spectrumCounts.locks != 0;

    std::mutex mutex;
    // Through volatile pointers: a compiler may leave out a new and delete
    // pair it can see (clang does), but not a call it cannot see.
    void *(*volatile allocate)(size_t) = malloc;
    void (*volatile release)(void *) = free;
    const Counts control = Counted([&] {
        release(allocate(64));
        std::lock_guard<std::mutex> hold(mutex);
    });
    std::printf("control: %ld allocations, %ld frees, %ld mutex locks\n", control.allocations, control.frees,
                control.locks);
    failed |= control.allocations == 0 || control.frees == 0 || control.locks == 0;

    if (seccomp) {
        const int eqStatus = InStrictMode([&] { AudioWork(eq, a, b, samples.data(), 1024); });
        const int spectrumStatus = InStrictMode([&] { SpectrumWork(spectrum, many.data(), 8192); });
        std::printf("strict mode: the analyser's child ended with %d\n", spectrumStatus);
        failed |= spectrumStatus != 0;
        const int controlStatus = InStrictMode([] { (void)syscall(SYS_getpid); });
        std::printf("strict mode: the equaliser's child ended with %d, the control's with %d (%d = killed)\n", eqStatus,
                    controlStatus, 128 + SIGKILL);
        failed |= eqStatus != 0 || controlStatus != 128 + SIGKILL;
    }
    return failed ? 1 : 0;
}
