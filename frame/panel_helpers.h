// Helpers every gauge shares: addressing elements by chain position, and the
// digit-base conversion for frequencies held as binary-coded decimal.
#pragma once

#include <cstdint>

#include "records.h"

namespace gauge {

namespace detail {
// Where each element of one gauge's chain is: made on the first call for its
// root, in fixed static storage (frame.cpp).
struct ChainTable {
    ElementHeader* root;
    ElementHeader** root_next;  // the root's next list when the table was made
    ElementHeader** elements;   // elements[n]: the element at position n
    uint32_t count;             // positions in the chain
};
extern const ChainTable* last_chain;  // the table the last call used
// Any other root or position: finds (or makes) the root's table, or walks.
ElementHeader* element_at_slow(ElementHeader* root, uint32_t n);
inline ElementHeader* element_at(ElementHeader* root, uint32_t n) {
    const ChainTable* t = last_chain;
    if (t != nullptr && t->root == root && n < t->count && t->root_next == root->next_list) return t->elements[n];
    return element_at_slow(root, n);
}
}  // namespace detail

// Walk n first-entries along the chain from root and set (hide) or clear
// (show) bits in that element's image flags. A position past the end of the
// chain changes nothing; position 0 is the root itself. The first call on a
// gauge's root records where each of its chain's elements is (in fixed static
// storage), so every later call costs the same at any position.
inline void hide_element(ElementHeader* root, uint32_t n, uint32_t bits = kHidden) {
    if (ElementHeader* e = detail::element_at(root, n)) e->image_flags |= bits;
}
inline void show_element(ElementHeader* root, uint32_t n, uint32_t bits = kHidden) {
    if (ElementHeader* e = detail::element_at(root, n)) e->image_flags &= ~bits;
}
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
