// The one check function of a fuzz target. libFuzzer calls it through
// fuzz_entry.cpp, the ordinary suite through replay_main.cpp; a failed check
// prints why and aborts, which both of them report as a failure.
#ifndef KURVIX_FUZZ_CHECK_INPUT_H
#define KURVIX_FUZZ_CHECK_INPUT_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace kurvix_fuzz {

// Decodes the input into calls, makes them and checks every result.
void CheckInput(const uint8_t *data, size_t size);

// Reports a broken expectation and stops the program. On stdout, which the
// fuzz runs keep while they close stderr against the log lines of rejected
// initialisations.
[[noreturn]] inline void Fail(const char *what, long long detail = 0) {
    std::printf("check failed: %s (%lld)\n", what, detail);
    std::fflush(stdout);
    std::abort();
}

inline void Expect(bool ok, const char *what, long long detail = 0) {
    if (!ok) {
        Fail(what, detail);
    }
}

} // namespace kurvix_fuzz

#endif // KURVIX_FUZZ_CHECK_INPUT_H
