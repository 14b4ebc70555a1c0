#include <cstdio>

#include "gauge_frame.h"

// Each module carries its own ImportTable: {0x0F, service table}, {0, null}.
// The host writes the table address into the first entry when it loads us.
extern "C" {
GAUGE_EXPORTED gauge::ImportTableRecord ImportTable = {{{gauge::kPanelServicesId, nullptr}, {0, nullptr}}};
}

namespace gauge {

static ElementHeader* element_at(ElementHeader* root, uint32_t n) {
    ElementHeader* current = root;
    for (uint32_t step = 0; step < n; ++step) {
        if (current == nullptr || current->next_list == nullptr || current->next_list[0] == nullptr) return nullptr;
        current = current->next_list[0];
    }
    return current;
}

void hide_element(ElementHeader* root, uint32_t n, uint32_t bits) {
    if (ElementHeader* e = element_at(root, n)) e->image_flags |= bits;
}

void show_element(ElementHeader* root, uint32_t n, uint32_t bits) {
    if (ElementHeader* e = element_at(root, n)) e->image_flags &= ~bits;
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
