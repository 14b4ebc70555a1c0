// Truncations toward zero into the integer widths the gauges keep.
//
// Defined for every double: NaN gives 0, infinities and values beyond the
// 64-bit range saturate, and a value outside the target width wraps modulo
// 2^n as the 32-bit x86 conversions of whole numbers do (so -50.7 into a
// u32 gives 2^32 - 50). Inside the target range each equals plain
// truncation toward zero.
#pragma once

#include <cstdint>

namespace gauge {

constexpr int64_t to_s64(double v) {
    if (!(v == v)) return 0;  // NaN
    if (v >= 9223372036854775807.0) return INT64_MAX;
    if (v <= -9223372036854775808.0) return INT64_MIN;
    return static_cast<int64_t>(v);
}
constexpr uint32_t to_u32(double v) { return static_cast<uint32_t>(static_cast<uint64_t>(to_s64(v))); }
constexpr int32_t to_s32(double v) { return static_cast<int32_t>(to_u32(v)); }
constexpr uint16_t to_u16(double v) { return static_cast<uint16_t>(to_u32(v)); }
constexpr uint8_t to_u8(double v) { return static_cast<uint8_t>(to_u32(v)); }
// The whole part as a double (toward zero); NaN and infinities pass through.
constexpr double trunc_toward_zero(double v) {
    if (!(v == v) || v >= 9007199254740992.0 || v <= -9007199254740992.0) return v;
    return static_cast<double>(static_cast<int64_t>(v));
}

}  // namespace gauge
