#include <cstdio>

#include "gauge_frame.h"

// Each module carries its own ImportTable: {0x0F, service table}, {0, null}.
// The host writes the table address into the first entry when it loads us.
extern "C" {
GAUGE_EXPORTED gauge::ImportTableRecord ImportTable = {{{gauge::kPanelServicesId, nullptr}, {0, nullptr}}};
}

namespace gauge {

namespace {

// The defined walk: n first-entries along the chain from root, or null when
// the chain ends first.
ElementHeader* walk_to(ElementHeader* root, uint32_t n) {
    ElementHeader* current = root;
    for (uint32_t step = 0; step < n; ++step) {
        if (current == nullptr || current->next_list == nullptr || current->next_list[0] == nullptr) return nullptr;
        current = current->next_list[0];
    }
    return current;
}

// A gauge's chain is constant data, so the element at every position is
// found by walking it once; after that a show or hide costs the same at any
// position. The tables live in fixed static storage (no heap): one slot per
// root in a small open-addressed table, the positions in one pool. Only
// elements that name their gauge header (every element of a gauge's chain
// does) are tabled; any other chain, and any chain that does not fit, is
// walked as before. The table of the last call is kept where the inline
// helpers see it (panel_helpers.h), since gauges make their calls in runs on
// one root.
using detail::ChainTable;
constexpr uint32_t kWalk = 0xFFFFFFFFu;  // count of a chain that did not fit
constexpr uint32_t kSlots = 256;         // a power of two, twice the roots it holds
constexpr uint32_t kMaxRoots = kSlots / 2;
constexpr uint32_t kPoolSize = 8192;

ChainTable g_slots[kSlots];
ElementHeader* g_pool[kPoolSize];
uint32_t g_pool_used = 0;
uint32_t g_roots = 0;

uint32_t slot_of(const ElementHeader* root) {
    auto a = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(root));
    return ((a >> 3) * 0x9E3779B1u) >> 24;  // 8 bits: kSlots
}

// Record the chain from root into the pool; count kWalk when it does not fit.
ChainTable tabulate(ElementHeader* root) {
    ChainTable t{root, root->next_list, g_pool + g_pool_used, 0};
    for (ElementHeader* e = root;; e = e->next_list[0]) {
        if (g_pool_used + t.count >= kPoolSize) {
            t.count = kWalk;
            return t;
        }
        g_pool[g_pool_used + t.count++] = e;
        if (e->next_list == nullptr || e->next_list[0] == nullptr) break;
    }
    g_pool_used += t.count;
    return t;
}

// The table of root's chain, or null when it is walked instead.
const ChainTable* table_of(ElementHeader* root) {
    if (root->gauge_header == nullptr) return nullptr;
    for (uint32_t i = slot_of(root);; i = (i + 1) & (kSlots - 1)) {
        ChainTable& s = g_slots[i];
        if (s.root == root && s.root_next != root->next_list) s = tabulate(root);  // re-linked: afresh
        if (s.root == nullptr) {
            if (g_roots >= kMaxRoots) return nullptr;
            ++g_roots;
            s = tabulate(root);
        }
        if (s.root == root) return s.count == kWalk ? nullptr : &s;
    }
}

}  // namespace

namespace detail {
const ChainTable* last_chain = nullptr;

ElementHeader* element_at_slow(ElementHeader* root, uint32_t n) {
    if (root == nullptr) return nullptr;
    const ChainTable* t = table_of(root);
    if (t == nullptr) return walk_to(root, n);
    last_chain = t;
    return n < t->count ? t->elements[n] : nullptr;
}
}  // namespace detail

void forget_chain_positions() {
    for (ChainTable& s : g_slots) s = ChainTable{};
    g_pool_used = 0;
    g_roots = 0;
    detail::last_chain = nullptr;
}

uint32_t rebase_digits(uint32_t value, uint32_t source_base, uint32_t target_base) {
    // The lowest digit first, each higher one weighted by one more power of the target base.
    if (source_base == 0) return value;  // no digits to read; the caller's bases are constants
    uint32_t q = value / source_base;
    uint32_t r = value % source_base;
    if (q == 0 && r == 0) return 0;
    if (q == value) return r;  // base 1 would never shrink
    return r + target_base * rebase_digits(q, source_base, target_base);
}

int vformat_bounded(char* buf, int32_t chars, const char* fmt, va_list args) {
    if (buf == nullptr || chars < 0) return 0;
    int n = vsnprintf(buf, static_cast<size_t>(chars) + 1, fmt, args);
    if (n < 0) {
        buf[0] = 0;
        return 0;
    }
    return n > chars ? chars : n;
}

int format_bounded(char* buf, int32_t chars, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    int n = vformat_bounded(buf, chars, fmt, args);
    va_end(args);
    return n;
}

}  // namespace gauge
