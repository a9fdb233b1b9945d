// Typed values read front to back from a fuzz input. Past the end every read
// gives zero bytes, so any input decodes to a whole, finite call sequence.
// The decoders favour the values that matter at the edges (zeros, limits,
// NaN, infinities, subnormals) while still reaching every bit pattern.
#ifndef KURVIX_FUZZ_READER_H
#define KURVIX_FUZZ_READER_H

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

namespace kurvix_fuzz {

// The typed reads all come down to Byte, which alone takes from the buffer and advances the
// position, so its bounds check covers every decoder. AnyInt, AnyLong, AnyDouble and AnyFloat each
// spend one byte choosing among four shapes, from a table of edge values to wider ranges, and then
// read as many bytes as that shape needs. Changing what a decoder reads therefore shifts the
// meaning of all the bytes after it. The reader keeps only a pointer, so the buffer must outlive
// it.
class FuzzReader {
  public:
    FuzzReader(const uint8_t *data, size_t size) : data_(data), size_(size) {}

    // True from the start for an empty input. A call that runs out of bytes midway still completes
    // on zeros, so callers test this between calls.
    bool AtEnd() const { return pos_ >= size_; }

    // At the end the position stays where it is, so it cannot pass size_ or wrap round.
    uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }

    uint16_t U16() { return static_cast<uint16_t>(Byte() | (Byte() << 8)); }
    uint32_t U32() { return static_cast<uint32_t>(U16()) | (static_cast<uint32_t>(U16()) << 16); }
    uint64_t U64() { return static_cast<uint64_t>(U32()) | (static_cast<uint64_t>(U32()) << 32); }

    // One entry of a table.
    template <typename T, size_t N> T Pick(const T (&table)[N]) { return table[Byte() % N]; }

    // Below `limit` (> 0), from two bytes.
    uint32_t Below(uint32_t limit) { return U16() % limit; }

    int32_t AnyInt() {
        // Small counts, powers of ten and of two with some of their neighbours, and the limits of
        // 16 and 32 bits, which random bytes would rarely hit.
        static const int32_t kEdges[] = {0,
                                         1,
                                         -1,
                                         2,
                                         3,
                                         4,
                                         5,
                                         7,
                                         9,
                                         10,
                                         11,
                                         12,
                                         16,
                                         99,
                                         100,
                                         999,
                                         1000,
                                         1001,
                                         -10,
                                         -100,
                                         1024,
                                         4096,
                                         32767,
                                         32768,
                                         -32768,
                                         65535,
                                         INT32_MAX,
                                         INT32_MIN,
                                         INT32_MAX - 1,
                                         INT32_MIN + 1};
        switch (Byte() % 4) {
        case 0:
            return Pick(kEdges);
        case 1:
            // The cast to a signed type makes half the byte values negative: 0xFF gives -1.
            return static_cast<int8_t>(Byte());
        case 2:
            return static_cast<int16_t>(U16());
        default:
            return static_cast<int32_t>(U32());
        }
    }

    int64_t AnyLong() {
        // Several entries change when cut to 32 bits: 4294967296 has a low word of 0, 4294967295
        // one of -1 and 0x100000005 one of 5. They show whether a callee uses the full value or
        // the low word.
        static const int64_t kEdges[] = {
            0,         1,         -1,        2,         4294967296LL,  4294967297LL,        4294967295LL, -4294967296LL,
            INT32_MAX, INT32_MIN, INT64_MAX, INT64_MIN, 0x100000005LL, 0x7FFFFFFF00000000LL};
        switch (Byte() % 4) {
        case 0:
            return Pick(kEdges);
        case 1:
            return static_cast<int8_t>(Byte());
        case 2:
            // Passing through int32_t extends the sign, so this shape covers negative values too
            // and not 0 to 4294967295.
            return static_cast<int64_t>(static_cast<int32_t>(U32()));
        default:
            return static_cast<int64_t>(U64());
        }
    }

    double AnyDouble() {
        switch (Byte() % 4) {
        case 0:
            return Pick(kDoubleEdges);
        case 1:
            return static_cast<int16_t>(U16()) / 16.0; // ordinary values, -2048 to 2048
        case 2: {
            // any magnitude: mantissa 1 to 2, exponent -1074 to 1023
            const uint16_t bits = U16();
            const int exponent = static_cast<int>(bits % 2098) - 1074;
            // At most 1 + 255/256, so even exponent 1023 stays finite. At the bottom ldexp rounds
            // into the subnormals: a byte of 192 gives 1.75, which at exponent -1074 becomes twice
            // the smallest subnormal.
            const double m = 1.0 + Byte() / 256.0;
            const double v = std::ldexp(m, exponent);
            return (Byte() & 1) ? -v : v;
        }
        default:
            // The raw pattern, which also reaches NaNs with other payloads than the two in the
            // table.
            return FromBits(U64());
        }
    }

    float AnyFloat() {
        // 16383.49, 16383.5 and 16384 bracket the largest span the graph accepts; 1e-45 is a
        // subnormal float.
        static const float kFloatEdges[] = {0.0f,     -0.0f,     1.0f,       -1.0f,     18.0f,      -18.0f, 1000.0f,
                                            16383.5f, 16384.0f,  16383.49f,  1e-45f,    -1e-45f,    1e-38f, 3.4e38f,
                                            -3.4e38f, kFloatInf, -kFloatInf, kFloatNaN, -kFloatNaN, 0.5f};
        switch (Byte() % 4) {
        case 0:
            return Pick(kFloatEdges);
        case 1:
            // Steps of one eighth from -4096 to 4095.875, each exact in a float.
            return static_cast<int16_t>(U16()) / 8.0f;
        case 2:
            // Whole numbers from 0 to 16399, so a few fall beyond the span limit of 16383.5.
            return static_cast<float>(U16() % 16400);
        default: {
            const uint32_t bits = U32();
            float f;
            // Copying the bytes reinterprets them without breaking the aliasing rules, as reading
            // through a cast pointer would.
            std::memcpy(&f, &bits, sizeof f);
            return f;
        }
        }
    }

    static double FromBits(uint64_t bits) {
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }

  private:
    static constexpr double kInf = std::numeric_limits<double>::infinity();
    static constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    static constexpr float kFloatInf = std::numeric_limits<float>::infinity();
    static constexpr float kFloatNaN = std::numeric_limits<float>::quiet_NaN();
    // Pick takes the table by reference, which needs a definition; since C++17 a static constexpr
    // member is implicitly inline, so this declaration is one. Pick indexes with a single byte, so
    // an entry past the 256th could not be reached. Some entries sit on thresholds the checks use,
    // such as 6.31e-08 for GainTodb, and 2147483647.5 lies just above the range of int.
    static constexpr double kDoubleEdges[] = {0.0,
                                              -0.0,
                                              1.0,
                                              -1.0,
                                              0.5,
                                              2.0,
                                              0.7071067811865476,
                                              1.4142135623730951,
                                              10.0,
                                              18.0,
                                              -18.0,
                                              20.0,
                                              100.0,
                                              256.0,
                                              1000.0,
                                              15.625,
                                              22045.59,
                                              22050.0,
                                              44100.0,
                                              30000.0,
                                              1e-5,
                                              6.31e-08,
                                              1e-10,
                                              4.9406564584124654e-324,
                                              -4.9406564584124654e-324,
                                              2.2250738585072014e-308,
                                              1e-300,
                                              1e300,
                                              -1e300,
                                              1e308,
                                              -1e308,
                                              std::numeric_limits<double>::max(),
                                              -std::numeric_limits<double>::max(),
                                              kInf,
                                              -kInf,
                                              kNaN,
                                              -kNaN,
                                              6165.09,
                                              6166.0,
                                              2147483647.5,
                                              -2147483648.5,
                                              3.141592653589793,
                                              1.5707963267948966,
                                              -3.141592653589793,
                                              0.49999999,
                                              1e10};

    const uint8_t *data_;
    size_t size_;
    // Index of the next unread byte, from 0 up to and including size_.
    size_t pos_ = 0;
};

} // namespace kurvix_fuzz

#endif // KURVIX_FUZZ_READER_H
