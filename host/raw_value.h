// A simulator variable's eight raw bytes and the double they hold, one way
// for the emulator, the key model and their tests (this emscripten's C++
// library has no std::bit_cast).
#pragma once

#include <cstdint>
#include <cstring>

namespace host {

inline uint64_t raw_of(double d) {
    uint64_t r;
    std::memcpy(&r, &d, sizeof r);
    return r;
}

inline double double_of(uint64_t r) {
    double d;
    std::memcpy(&d, &r, sizeof d);
    return d;
}

}  // namespace host
