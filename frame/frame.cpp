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
    // Hashed by where the root lies from this module's own tables, not by its
    // address: the same slots wherever the host loads the module.
    auto a = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(root) - reinterpret_cast<uintptr_t>(g_slots));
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

namespace {

// The conversions the gauges' texts use, written without the C library's
// printf: flags "-0 +#", a width, a precision, the lengths hh h l ll z, and
// d i u x X c s %, and fixed-point f F of doubles. A format with anything
// else ('*', 'e', 'g', '#' on an integer, ...) is handed whole to vsnprintf,
// which gives the same text for these too; this path is only cheaper, and it
// is what runs on every refresh.
constexpr unsigned kLeft = FixedFormat::kLeft, kZero = FixedFormat::kZero, kSpace = FixedFormat::kSpace,
                   kPlus = FixedFormat::kPlus, kAlt = FixedFormat::kAlt;

inline bool is_digit(char c) { return static_cast<unsigned char>(c - '0') <= 9; }

using detail::decimal_digits;
using detail::Fixed;
using detail::fixed_digits;
using detail::kFastPoint;

// Where the whole part ends in the text buffer beyond the fast path: 309
// digits (the largest double) and room in front for the carry of rounding up.
constexpr int32_t kWidePoint = 312;
// A fraction of k bits has exactly k decimal places; the smallest double has 1074.
constexpr int32_t kTextBuffer = kWidePoint + 1 + 1074 + 1;

// Beyond the fast path (a whole part past 32 bits, or a fraction of more than
// 60 bits): exact arithmetic on a big integer on the stack. The whole part
// m * 2^e has at most 1024 bits; the fraction, m * 2^e below the point, at most 1074.
__attribute__((noinline)) Fixed fixed_wide(uint64_t m, int32_t e, int32_t precision, bool point, char* buf) {
    uint32_t limb[36] = {};
    int32_t n = 0;
    if (e >= 0) {
        const int32_t at = e / 32, s = e % 32;
        const uint64_t low = m << s;
        limb[at] = static_cast<uint32_t>(low);
        limb[at + 1] = static_cast<uint32_t>(low >> 32);
        limb[at + 2] = s != 0 ? static_cast<uint32_t>(m >> (64 - s)) : 0;
        n = at + 3;
    } else if (e > -64) {
        limb[0] = static_cast<uint32_t>(m >> -e);
        limb[1] = static_cast<uint32_t>((m >> -e) >> 32);
        n = 2;
    }
    char* const whole_end = buf + kWidePoint;
    char* p = whole_end;
    while (n > 0 && limb[n - 1] == 0) --n;
    while (n > 0) {  // nine digits a division by 10^9, lowest first; the leading ones without zeros
        uint32_t rem = 0;
        for (int32_t i = n; i-- > 0;) {
            const uint64_t cur = (static_cast<uint64_t>(rem) << 32) | limb[i];
            limb[i] = static_cast<uint32_t>(cur / 1000000000u);
            rem = static_cast<uint32_t>(cur % 1000000000u);
        }
        while (n > 0 && limb[n - 1] == 0) --n;
        for (int d = 0; d < 9 && (n > 0 || rem != 0); ++d) {
            *--p = static_cast<char>('0' + rem % 10);
            rem /= 10;
        }
    }
    if (p == whole_end) *--p = '0';
    char* q = whole_end;
    if (point) *q++ = '.';
    int32_t digits = 0;
    if (e < 0) {
        // The fraction scaled to a whole number of limbs: each multiplication
        // by ten carries the next digit out of the top limb.
        const int32_t k = -e;
        const int32_t limbs = (k + 31) / 32, s = 32 * limbs - k;
        const uint64_t f = k < 64 ? m & ((uint64_t{1} << k) - 1) : m;
        for (int32_t i = 0; i < limbs; ++i) limb[i] = 0;
        const uint64_t low = f << s;
        limb[0] = static_cast<uint32_t>(low);
        if (limbs > 1) limb[1] = static_cast<uint32_t>(low >> 32);
        if (limbs > 2 && s != 0) limb[2] = static_cast<uint32_t>(f >> (64 - s));
        int32_t lo = 0;  // limbs below lo are zero, and stay so
        while (lo < limbs && limb[lo] == 0) ++lo;
        for (; digits < precision && lo < limbs; ++digits) {
            uint32_t carry = 0;
            for (int32_t i = lo; i < limbs; ++i) {
                const uint64_t t = static_cast<uint64_t>(limb[i]) * 10 + carry;
                limb[i] = static_cast<uint32_t>(t);
                carry = static_cast<uint32_t>(t >> 32);
            }
            *q++ = static_cast<char>('0' + carry);
            while (lo < limbs && limb[lo] == 0) ++lo;
        }
        if (lo < limbs) {  // cut at the precision with something left: half is the top bit alone
            const uint32_t top = limb[limbs - 1];
            const char last = digits > 0 ? q[-1] : whole_end[-1];
            if (top > 0x80000000u || (top == 0x80000000u && (lo < limbs - 1 || (last & 1)))) p = detail::round_up(p, q);
        }
    }
    return {p, static_cast<int32_t>(q - p), precision - digits};
}

// Any finite value as m * 2^e with m odd: a whole part within 32 bits and at
// most 60 bits of fraction in 64-bit integers, anything else in fixed_wide.
__attribute__((noinline)) Fixed fixed_any(uint64_t bits, int32_t precision, bool point, char* buf) {
    const auto biased = static_cast<int32_t>(bits >> 52) & 0x7FF;
    uint64_t m = bits & ((uint64_t{1} << 52) - 1);
    int32_t e = -1074;
    if (biased != 0) {
        m |= uint64_t{1} << 52;
        e = biased - 1075;
    }
    uint32_t whole = 0;
    uint64_t frac = 0;
    int32_t k = 0;
    if (m != 0) {
        const int tz = __builtin_ctzll(m);
        m >>= tz;
        e += tz;
        if (e >= 0) {
            if (e > 31 || (m >> (32 - e)) != 0) return fixed_wide(m, e, precision, point, buf);
            whole = static_cast<uint32_t>(m) << e;
        } else {
            k = -e;
            if (k > 60 || ((m >> k) >> 32) != 0) return fixed_wide(m, e, precision, point, buf);
            whole = static_cast<uint32_t>(m >> k);
            frac = m & ((uint64_t{1} << k) - 1);
        }
    }
    return fixed_digits<uint64_t>(whole, frac, k, precision, point, buf);
}

// A sign, the text, zeros between them (flag '0') and zeros after it: all of
// a %f field but the padding.
struct FixedField {
    char sign;
    const char* text;
    int32_t len;
    int32_t zeros;
    int32_t trailing;
};

// The common case first, in 32-bit integers: a value with at most 24
// significant bits (every float, widened) between 2^-5 and 2^32, whose whole
// part fits in 32 bits and whose fraction has at most 28 bits. Zero, too.
inline FixedField fixed_field(double v, unsigned flags, int32_t width, int32_t precision, bool upper, char* buf) {
    uint64_t bits;
    __builtin_memcpy(&bits, &v, sizeof bits);
    const auto high = static_cast<uint32_t>(bits >> 32);
    const auto low = static_cast<uint32_t>(bits);
    FixedField out;
    out.sign = (high >> 31) != 0 ? '-' : (flags & kPlus) ? '+' : (flags & kSpace) ? ' ' : 0;
    out.zeros = 0;
    const auto biased = static_cast<int32_t>(high >> 20) & 0x7FF;
    const bool point = precision > 0 || (flags & kAlt);
    Fixed fixed;
    if ((low & 0x1FFFFFFFu) == 0 && static_cast<uint32_t>(biased - 1018) <= 36) {
        const uint32_t m = ((high & 0xFFFFFu) << 3 | low >> 29) | (1u << 23);  // value = m * 2^-k
        const int32_t k = 1046 - biased;
        if (k <= 0)
            fixed = fixed_digits<uint32_t>(m << -k, 0, 0, precision, point, buf);
        else
            fixed = fixed_digits<uint32_t>(m >> k, m & ((1u << k) - 1), k, precision, point, buf);
    } else if ((bits << 1) == 0) {
        fixed = fixed_digits<uint32_t>(0, 0, 0, precision, point, buf);
    } else if (biased == 0x7FF) {  // infinity or NaN: padded with spaces only
        const bool nan = (bits & ((uint64_t{1} << 52) - 1)) != 0;
        out.text = upper ? (nan ? "NAN" : "INF") : (nan ? "nan" : "inf");
        out.len = 3;
        out.trailing = 0;
        return out;
    } else {
        fixed = fixed_any(bits, precision, point, buf);
    }
    out.text = fixed.text;
    out.len = fixed.len;
    out.trailing = fixed.trailing;
    if ((flags & (kZero | kLeft)) == kZero) {
        const int32_t zeros = width - fixed.len - fixed.trailing - (out.sign != 0 ? 1 : 0);
        if (zeros > 0) out.zeros = zeros;
    }
    return out;
}

// A %f field written into buf from n on: what fits of it, all of it counted
// (the result may pass cap). The one fixed-point conversion, behind
// format_fixed and a format's %f alike; out of line, so that the integer
// conversions keep their small frame without its text buffer.
__attribute__((noinline)) int32_t put_fixed(char* buf, int32_t cap, int32_t n, const FixedFormat& format,
                                            double value) {
    char digits[kTextBuffer];
    const FixedField field = fixed_field(value, format.flags, format.width, format.precision, format.upper, digits);
    const int32_t pad = format.width - field.len - field.zeros - field.trailing - (field.sign != 0 ? 1 : 0);
    const auto repeat = [&](char ch, int32_t count) {
        for (; count > 0 && n < cap; --count) buf[n++] = ch;
        if (count > 0) n += count;  // past the buffer: only counted
    };
    if (!(format.flags & kLeft)) repeat(' ', pad);
    if (field.sign != 0) {
        if (n < cap) buf[n] = field.sign;
        ++n;
    }
    repeat('0', field.zeros);
    const int32_t shown = cap - n < field.len ? (cap > n ? cap - n : 0) : field.len;
    for (int32_t i = 0; i < shown; ++i) buf[n + i] = field.text[i];
    n += field.len;
    repeat('0', field.trailing);
    if (format.flags & kLeft) repeat(' ', pad);
    return n;
}

// Writes what fits of the text and counts all of it (n may pass cap).
// False, with nothing meaningful in buf, when the format needs the C library.
bool plain_vformat(char* buf, int32_t cap, const char* f, va_list args, int* result) {
    int32_t n = 0;
    const auto put = [&](char ch) {
        if (n < cap) buf[n] = ch;
        ++n;
    };
    const auto repeat = [&](char ch, int32_t count) {
        for (; count > 0 && n < cap; --count) buf[n++] = ch;
        if (count > 0) n += count;  // past the buffer: only counted
    };
    char c;
    while ((c = *f++) != 0) {
        if (c != '%') {
            put(c);
            continue;
        }
        c = *f;
        unsigned flags = 0;
        if (c <= '0') {  // '-', '0', ' ', '+' and '#' all sort at or below '0'
            for (;; c = *++f) {
                if (c == '0') flags |= kZero;
                else if (c == '-') flags |= kLeft;
                else if (c == ' ') flags |= kSpace;
                else if (c == '+') flags |= kPlus;
                else if (c == '#') flags |= kAlt;
                else break;
            }
        }
        int32_t width = 0;  // capped well beyond any text buffer; never overflows
        for (; is_digit(c); c = *++f)
            if (width < 100000) width = width * 10 + (c - '0');
        int32_t precision = -1;
        if (c == '.') {
            precision = 0;
            for (c = *++f; is_digit(c); c = *++f)
                if (precision < 100000) precision = precision * 10 + (c - '0');
        }
        int longs = 0, shorts = 0;
        if (c == 'l' || c == 'h' || c == 'z') {
            for (;; c = *++f) {
                if (c == 'l') ++longs;
                else if (c == 'h') ++shorts;
                else if (c == 'z') longs = sizeof(size_t) == sizeof(long long) ? 2 : 1;
                else break;
            }
        }
        ++f;
        if ((flags & kAlt) && c != 'f' && c != 'F') return false;
        char digits[24];
        char* const end = digits + sizeof digits;
        const char* text = end;
        int32_t len = 0, zeros = 0;
        char sign = 0;
        switch (c) {
            case '%':
                text = "%";
                len = 1;
                break;
            case 'c':
                if ((flags & kZero) || precision >= 0) return false;
                digits[0] = static_cast<char>(va_arg(args, int));
                text = digits;
                len = 1;
                break;
            case 's':
                if (flags & kZero) return false;
                text = va_arg(args, const char*);
                if (text == nullptr) text = "(null)";
                while (text[len] != 0 && (precision < 0 || len < precision)) ++len;
                break;
            case 'd': case 'i': case 'u': case 'x': case 'X': {
                const bool is_signed = c == 'd' || c == 'i';
                unsigned long long wide = 0;
                uint32_t narrow = 0;
                bool negative = false;
                if (longs >= 2) {
                    wide = va_arg(args, unsigned long long);
                    if (is_signed && static_cast<long long>(wide) < 0) {
                        negative = true;
                        wide = 0ull - wide;
                    }
                } else {
                    narrow = longs == 1 ? static_cast<uint32_t>(va_arg(args, unsigned long)) : va_arg(args, unsigned);
                    if (shorts == 1) narrow = is_signed ? static_cast<uint32_t>(static_cast<int16_t>(narrow)) : static_cast<uint16_t>(narrow);
                    else if (shorts >= 2) narrow = is_signed ? static_cast<uint32_t>(static_cast<int8_t>(narrow)) : static_cast<uint8_t>(narrow);
                    if (is_signed && static_cast<int32_t>(narrow) < 0) {
                        negative = true;
                        narrow = 0u - narrow;
                    }
                }
                if (is_signed) sign = negative ? '-' : (flags & kPlus) ? '+' : (flags & kSpace) ? ' ' : 0;
                char* p = end;
                if (c == 'x' || c == 'X') {
                    const char* hex = c == 'x' ? "0123456789abcdef" : "0123456789ABCDEF";
                    for (; wide != 0; wide >>= 4) *--p = hex[wide & 15];
                    for (; narrow != 0; narrow >>= 4) *--p = hex[narrow & 15];
                } else {
                    for (; wide > 0xFFFFFFFFull; wide /= 10) *--p = static_cast<char>('0' + wide % 10);
                    if (wide != 0) narrow = static_cast<uint32_t>(wide);
                    p = decimal_digits(p, narrow);
                }
                if (p == end && precision != 0) *--p = '0';  // zero shows one digit, but for a precision of 0
                text = p;
                len = static_cast<int32_t>(end - p);
                if (precision > len) zeros = precision - len;
                else if (precision < 0 && (flags & (kZero | kLeft)) == kZero)
                    zeros = width - len - (sign ? 1 : 0);
                if (zeros < 0) zeros = 0;
                break;
            }
            case 'f': case 'F': {  // out of line, with its own text buffer
                if (shorts != 0 || longs >= 2) return false;  // "%Lf" and the like: the C library's
                FixedFormat format;
                format.flags = static_cast<uint8_t>(flags);
                format.upper = c == 'F';
                format.width = width;
                format.precision = precision < 0 ? 6 : precision;
                n = put_fixed(buf, cap, n, format, va_arg(args, double));
                continue;
            }
            default:
                return false;  // the rest; also a format that ends after a '%'
        }
        const int32_t pad = width - len - zeros - (sign ? 1 : 0);
        if (!(flags & kLeft)) repeat(' ', pad);
        if (sign) put(sign);
        repeat('0', zeros);
        for (int32_t i = 0; i < len; ++i) put(text[i]);
        if (flags & kLeft) repeat(' ', pad);
    }
    const int32_t written = n > cap ? cap : n;
    buf[written] = 0;
    *result = written;
    return true;
}

}  // namespace

int vformat_bounded(char* buf, int32_t chars, const char* fmt, va_list args) {
    if (buf == nullptr || chars < 0) return 0;
    if (fmt == nullptr) {
        buf[0] = 0;
        return 0;
    }
    va_list again;
    va_copy(again, args);
    int n = 0;
    const bool plain = plain_vformat(buf, chars, fmt, args, &n);
    if (!plain) n = vsnprintf(buf, static_cast<size_t>(chars) + 1, fmt, again);
    va_end(again);
    if (plain) return n;
    if (n < 0) {
        buf[0] = 0;
        return 0;
    }
    return n > chars ? chars : n;
}

int format_fixed(char* buf, int32_t chars, const FixedFormat& format, double value) {
    if (buf == nullptr || chars < 0) return 0;
    int32_t n = put_fixed(buf, chars, 0, format, value);
    if (n > chars) n = chars;
    buf[n] = 0;
    return n;
}

int format_bounded(char* buf, int32_t chars, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    int n = vformat_bounded(buf, chars, fmt, args);
    va_end(args);
    return n;
}

}  // namespace gauge
