// Reading a WAVE sound out of a resource image: the RIFF header, then the
// chunks up to the length the header gives, looking for the first format
// chunk and the first data chunk. The image is outside input: whatever
// lengths the header or a chunk claim, nothing is read past the resource's
// real size.
//
// Plain portable C++ (no platform types), so the fuzz target and the unit
// tests use this same code.
#pragma once

#include <cstdint>

namespace sound_fx {

struct RiffWave {
    const uint8_t* format = nullptr;  // the format chunk's contents (a WAVEFORMATEX as stored)
    uint32_t format_length = 0;
    const uint8_t* data = nullptr;    // the samples
    uint32_t data_length = 0;
};

// A format chunk shorter than this cannot describe the sound.
constexpr uint32_t kMinFormatLength = 14;

inline uint32_t riff_u32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
inline bool riff_id(const uint8_t* p, const char (&id)[5]) {
    return p[0] == static_cast<uint8_t>(id[0]) && p[1] == static_cast<uint8_t>(id[1]) &&
           p[2] == static_cast<uint8_t>(id[2]) && p[3] == static_cast<uint8_t>(id[3]);
}

// Fills out (cleared first) and answers true once both chunks are found.
// Fails on a wrong header, a format chunk shorter than 14 bytes, a chunk that
// runs past the end, or a missing chunk. The end is byte 8 + the header's
// length, or the real size if that comes first.
inline bool parse_riff_wave(const void* image, uint64_t size, RiffWave* out) {
    if (out == nullptr) return false;
    *out = RiffWave{};
    const auto* p = static_cast<const uint8_t*>(image);
    if (p == nullptr || size < 12) return false;
    if (!riff_id(p, "RIFF") || !riff_id(p + 8, "WAVE")) return false;
    uint64_t end = 8 + static_cast<uint64_t>(riff_u32(p + 4));
    if (end > size) end = size;
    RiffWave found;
    uint64_t pos = 12;
    while (pos + 8 <= end) {
        const uint8_t* chunk = p + pos;
        const uint64_t n = riff_u32(chunk + 4);
        if (n > end - pos - 8) return false;  // contents run past the end
        if (found.format == nullptr && riff_id(chunk, "fmt ")) {
            if (n < kMinFormatLength) return false;
            found.format = chunk + 8;
            found.format_length = static_cast<uint32_t>(n);
        } else if (found.data == nullptr && riff_id(chunk, "data")) {
            found.data = chunk + 8;
            found.data_length = static_cast<uint32_t>(n);
        }
        if (found.format != nullptr && found.data != nullptr) {
            *out = found;
            return true;
        }
        pos += 8 + n + (n & 1);  // odd lengths carry one filler byte
    }
    return false;
}

}  // namespace sound_fx
