// Defined conversions of doubles to integers. A plain cast of NaN or of a
// value outside the target type is undefined behaviour, and hardware differs
// on it; these saturate and send NaN to 0 on every target, as 32-bit ARM's
// own conversion does.
#ifndef KURVIX_FLOAT_CONVERT_H
#define KURVIX_FLOAT_CONVERT_H

#include <cstdint>
#include <limits>

// Truncation toward zero to a signed 32-bit integer.
#if defined(__wasm__) && defined(__wasm_nontrapping_fptoint__)
// wasm's saturating truncation gives exactly this for every double (NaN to
// 0, the ends of the range beyond them), in one instruction the compiler
// can also run four lanes wide.
inline int32_t TruncToInt32(double v) { return __builtin_wasm_trunc_saturate_s_i32_f64(v); }
#else
inline int32_t TruncToInt32(double v) {
    if (!(v == v)) {
        return 0;
    }
    if (v >= 2147483648.0) {
        return INT32_MAX;
    }
    if (v <= -2147483649.0) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(v);
}
#endif

// The low 16 bits of a 32-bit value, as a signed 16-bit value (wraps).
inline int16_t Low16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(v))); }

// The low 32 bits of a 64-bit value, as a signed 32-bit value (wraps).
inline int32_t LowWord(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

// Truncation toward zero, keeping the low 16 bits: a graph coordinate.
inline int16_t TruncToCoord(double v) { return Low16(TruncToInt32(v)); }

// Narrowing to single precision as IEEE rounding does it: finite values
// beyond the float range become infinities (a plain cast of them is
// undefined behaviour).
inline float NarrowToFloat(double v) {
    constexpr double kFloatMax = 3.4028235677973366e+38; // largest value that rounds to FLT_MAX
    if (v > kFloatMax) {
        return std::numeric_limits<float>::infinity();
    }
    if (v < -kFloatMax) {
        return -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(v);
}

#endif // KURVIX_FLOAT_CONVERT_H
