// The control of the ELF check: a library linked the usual Linux way, with
// glibc, the C++ runtime, a run path, a static constructor and (on 32-bit
// ARM) floating-point unit code. The check must name each of those.
#include <cmath>
#include <cstdio>

namespace {
struct Announce {
    Announce() { std::puts("loaded"); }
};
Announce gAnnounce;
} // namespace

__attribute__((visibility("default"))) double kurvix_elf_control(double x) { return std::sqrt(x) * 3.0; }
