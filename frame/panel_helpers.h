// Helpers every gauge shares: addressing elements by chain position, and the
// digit-base conversion for frequencies held as binary-coded decimal.
#pragma once

#include <cstdint>

#include "records.h"

namespace gauge {

// Walk n first-entries along the chain from root and set (hide) or clear
// (show) bits in that element's image flags. A position past the end of the
// chain changes nothing; position 0 is the root itself. The first call on a
// gauge's root records where each of its chain's elements is (in fixed static
// storage), so every later call costs the same at any position.
void hide_element(ElementHeader* root, uint32_t n, uint32_t bits = kHidden);
void show_element(ElementHeader* root, uint32_t n, uint32_t bits = kHidden);
// Drop the recorded chain positions. A module never needs this (its chains
// are constant static data); a host that frees chains it built itself and
// builds others at the same addresses does.
void forget_chain_positions();
inline void set_visible(ElementHeader* root, uint32_t n, bool visible) {
    if (visible)
        show_element(root, n);
    else
        hide_element(root, n);
}

// Read value as digits in source_base and return the number those digits make
// in target_base: (1234, 10, 16) -> 0x1234, (0x1234, 16, 10) -> 1234. Digits
// are not checked against the target base; 32-bit arithmetic wraps.
uint32_t rebase_digits(uint32_t value, uint32_t source_base, uint32_t target_base);

}  // namespace gauge
