// A small random generator of the tests' own, so that every random sequence
// is the same on every target and with every standard library.
#ifndef KURVIX_TEST_RNG_H
#define KURVIX_TEST_RNG_H

#include <cstddef>
#include <cstdint>

namespace kurvix_test {

struct Rng {
    uint64_t s;
    uint32_t Next() {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(s >> 33);
    }
    int32_t Below(int32_t n) { return static_cast<int32_t>(Next() % static_cast<uint32_t>(n)); }
    double Unit() { return Next() / 4294967296.0; }
    double In(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    template <typename T, size_t N> T Pick(const T (&values)[N]) { return values[Below(static_cast<int32_t>(N))]; }
    bool Percent(int32_t p) { return Below(100) < p; }
};

} // namespace kurvix_test

#endif // KURVIX_TEST_RNG_H
