// The long check of the band value's fast path: any stretch of any input set
// (or every edge value), each against NarrowToFloat(10 * Log10(m)) of the
// library's own Log10, bit for bit. Plain C++, so that it runs under qemu;
// scripts/band-decibels-sweep.sh runs a billion values in parallel pieces.
//
//   band_decibels_sweep SET FIRST COUNT [GUARD]   values FIRST.. of SET
//   band_decibels_sweep edges [GUARD]             every edge, every exponent
//
// Prints: set, first, values, differences, fallbacks, first differing m.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "band_decibels_check.h"

namespace {

using namespace kurvix_band_decibels;

constexpr uint64_t kSeed = 0x6b75727669780117u;

void Print(const char *set, unsigned long long first, const Tally &t) {
    std::printf("%s %llu %llu %llu %llu %a\n", set, first, static_cast<unsigned long long>(t.values),
                static_cast<unsigned long long>(t.differences), static_cast<unsigned long long>(t.fallbacks),
                t.firstDifferent);
}

uint32_t GuardArg(int argc, char **argv, int at) {
    return argc > at ? static_cast<uint32_t>(std::strtoul(argv[at], nullptr, 0)) : kurvix::band_decibels::kGuard;
}

} // namespace

int main(int argc, char **argv) {
    if (argc >= 2 && argc <= 3 && std::strcmp(argv[1], "edges") == 0) {
        Print("edges", 0, CheckEdges(true, GuardArg(argc, argv, 2)));
        return 0;
    }
    if (argc >= 4 && argc <= 5) {
        for (int s = 0; s < kSetCount; ++s) {
            const auto set = static_cast<InputSet>(s);
            if (std::strcmp(argv[1], SetName(set)) == 0) {
                const unsigned long long first = std::strtoull(argv[2], nullptr, 10);
                const Tally t =
                    CheckSet(set, kSeed, first, std::strtoull(argv[3], nullptr, 10), GuardArg(argc, argv, 4));
                Print(argv[1], first, t);
                return 0;
            }
        }
    }
    std::fprintf(stderr, "usage: band_decibels_sweep SET FIRST COUNT [GUARD] | edges [GUARD]\nsets:");
    for (int s = 0; s < kSetCount; ++s) {
        std::fprintf(stderr, " %s", SetName(static_cast<InputSet>(s)));
    }
    std::fprintf(stderr, "\n");
    return 2;
}
