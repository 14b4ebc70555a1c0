// Bounded text for string elements. The host gives each string element a
// buffer of its character count plus the terminator; nothing here ever writes
// past that, whatever the format makes of the value.
#pragma once
#include <type_traits>

#include <cstdarg>
#include <cstdint>

#include "records.h"

namespace gauge {

// printf-style formatting into buf, which holds chars characters plus the
// terminator; longer results are cut at chars characters. Returns the length written.
int format_bounded(char* buf, int32_t chars, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
int vformat_bounded(char* buf, int32_t chars, const char* fmt, va_list args);

// One fixed-point conversion, "%[-+ 0#][width][.precision][l]f" (or F) and
// nothing else, read once where the gauge is compiled:
//   static constexpr FixedFormat kWhole = fixed_format("%3.0f");  static_assert(kWhole.valid);
// format_fixed(buf, chars, kWhole, v) then gives exactly the text of
// format_bounded(buf, chars, "%3.0f", v), without reading the format on every refresh.
struct FixedFormat {
    enum : uint8_t { kLeft = 1, kZero = 2, kSpace = 4, kPlus = 8, kAlt = 16 };
    uint8_t flags = 0;
    bool upper = false;  // 'F': INF and NAN
    bool valid = false;
    int32_t width = 0;
    int32_t precision = 6;
};

constexpr FixedFormat fixed_format(const char* f) {
    FixedFormat out;
    // A null format is refused at run time; where the format is read at compile
    // time it is a string literal, and some compilers will not compare its
    // address with null there (sanitizer builds).
    if (!std::is_constant_evaluated() && f == nullptr) return out;
    if (*f++ != '%') return out;
    for (;; ++f) {
        if (*f == '-') out.flags |= FixedFormat::kLeft;
        else if (*f == '0') out.flags |= FixedFormat::kZero;
        else if (*f == ' ') out.flags |= FixedFormat::kSpace;
        else if (*f == '+') out.flags |= FixedFormat::kPlus;
        else if (*f == '#') out.flags |= FixedFormat::kAlt;
        else break;
    }
    for (; *f >= '0' && *f <= '9'; ++f)
        if (out.width < 100000) out.width = out.width * 10 + (*f - '0');
    if (*f == '.') {
        out.precision = 0;
        for (++f; *f >= '0' && *f <= '9'; ++f)
            if (out.precision < 100000) out.precision = out.precision * 10 + (*f - '0');
    }
    if (*f == 'l') ++f;
    if (*f != 'f' && *f != 'F') return out;
    out.upper = *f++ == 'F';
    out.valid = *f == 0;
    return out;
}

int format_fixed(char* buf, int32_t chars, const FixedFormat& format, double value);

namespace detail {

inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The decimal digits of v, written backwards to end at p; nothing for zero.
inline char* decimal_digits(char* p, uint32_t v) {
    // Two digits a step: half the divisions.
    for (; v >= 10; v /= 100) {
        const char* pair = kDigitPairs + 2 * (v % 100);
        *--p = pair[1];
        *--p = pair[0];
    }
    if (v != 0) *--p = static_cast<char>('0' + v);
    return p;
}

// count copies of ch from out on; the empty asm keeps the compiler from
// making a call into the C library of the loop.
inline char* fill(char* out, char ch, int32_t count) {
    for (; count > 0; --count) {
        *out++ = ch;
        asm("" : "+r"(out));
    }
    return out;
}

// One unit up in the last digit of text[begin, end), over the point; a carry
// out of the front becomes a new leading 1 at begin[-1].
inline char* round_up(char* begin, char* end) {
    for (char* p = end; p-- != begin;) {
        if (*p == '.') continue;
        if (*p != '9') {
            ++*p;
            return begin;
        }
        *p = '0';
    }
    *--begin = '1';
    return begin;
}

// Fixed-point text of a finite double, as printf's %f makes it: the exact
// binary value rounded to the precision, a value exactly halfway to the even
// digit. The digits are those of text[0..len); then come `trailing` zeros
// (every fraction digit past the last one the binary value has is 0).
struct Fixed {
    char* text;
    int32_t len;
    int32_t trailing;
};

// Where a whole part of 32 bits ends in the text buffer, with room in front
// for the carry of rounding up (9.96 -> 10.0).
constexpr int32_t kFastPoint = 12;

// whole + frac / 2^k to the precision (frac < 2^k; frac * 10 fits in Frac),
// into buf of kFastPoint + 1 + k characters.
template <class Frac>
inline Fixed fixed_digits(uint32_t whole, Frac frac, int32_t k, int32_t precision, bool point, char* buf) {
    char* const whole_end = buf + kFastPoint;
    char* p = decimal_digits(whole_end, whole);
    if (p == whole_end) *--p = '0';
    char* q = whole_end;
    if (point) *q++ = '.';
    int32_t digits = 0;
    if (frac != 0) {
        const Frac mask = (Frac{1} << k) - 1;
        for (; digits < precision && frac != 0; ++digits) {
            frac *= 10;
            *q++ = static_cast<char>('0' + static_cast<uint32_t>(frac >> k));
            frac &= mask;
        }
        if (frac != 0) {  // cut at the precision with something left
            const Frac half = Frac{1} << (k - 1);
            const char last = digits > 0 ? q[-1] : whole_end[-1];
            if (frac > half || (frac == half && (last & 1))) p = round_up(p, q);
        }
    }
    return {p, static_cast<int32_t>(q - p), precision - digits};
}

}  // namespace detail

// format_fixed with the format fixed where the gauge is compiled: the same
// text. The common case (zero, or a value of at most 24 significant bits, as
// every float widened, from 2^-5 up to 2^32, whose text fits) is done here in
// 32-bit integers; anything else goes to the general conversion.
template <FixedFormat Format>
inline int format_fixed(char* buf, int32_t chars, double value) {
    static_assert(Format.valid, "one fixed-point conversion and nothing else");
    uint64_t bits;
    __builtin_memcpy(&bits, &value, sizeof bits);
    const auto high = static_cast<uint32_t>(bits >> 32);
    const auto low = static_cast<uint32_t>(bits);
    const auto biased = static_cast<int32_t>(high >> 20) & 0x7FF;
    uint32_t whole = 0, frac = 0;
    int32_t k = 0;
    if ((low & 0x1FFFFFFFu) == 0 && static_cast<uint32_t>(biased - 1018) <= 36) {
        const uint32_t m = ((high & 0xFFFFFu) << 3 | low >> 29) | (1u << 23);  // value = m * 2^-k
        k = 1046 - biased;
        if (k <= 0) {
            whole = m << -k;
            k = 0;
        } else {
            whole = m >> k;
            frac = m & ((1u << k) - 1);
        }
    } else if ((high << 1 | low) != 0) {
        return format_fixed(buf, chars, Format, value);
    }
    char digits[detail::kFastPoint + 1 + 28 + 1];
    const detail::Fixed t = detail::fixed_digits<uint32_t>(
        whole, frac, k, Format.precision, Format.precision > 0 || (Format.flags & FixedFormat::kAlt), digits);
    const char sign = (high >> 31) != 0                  ? '-'
                      : (Format.flags & FixedFormat::kPlus)  ? '+'
                      : (Format.flags & FixedFormat::kSpace) ? ' '
                                                             : 0;
    const int32_t body = (sign != 0 ? 1 : 0) + t.len + t.trailing;
    const int32_t pad = Format.width > body ? Format.width - body : 0;
    if (buf == nullptr || pad + body > chars) return format_fixed(buf, chars, Format, value);
    constexpr bool left = (Format.flags & FixedFormat::kLeft) != 0;
    constexpr bool zeros = !left && (Format.flags & FixedFormat::kZero) != 0;
    char* out = buf;
    if (!left && !zeros) out = detail::fill(out, ' ', pad);
    if (sign != 0) *out++ = sign;
    if (zeros) out = detail::fill(out, '0', pad);
    for (const char* p = t.text; p != t.text + t.len;) *out++ = *p++;
    out = detail::fill(out, '0', t.trailing);
    if (left) out = detail::fill(out, ' ', pad);
    *out = 0;
    return static_cast<int>(out - buf);
}

// Format into a string element's own buffer, bounded by its character count.
template <class StringRecord>
inline int write_text(StringRecord* element, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
template <class StringRecord>
inline int write_text(StringRecord* element, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    int n = vformat_bounded(element->buffer, element->char_count, fmt, args);
    va_end(args);
    return n;
}

template <FixedFormat Format, class StringRecord>
inline int write_fixed(StringRecord* element, double value) {
    return format_fixed<Format>(element->buffer, element->char_count, value);
}

}  // namespace gauge
