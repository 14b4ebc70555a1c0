// The frame's shared helpers: show/hide by chain position, digit-base
// conversion, defined truncations and bounded text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "frame/gauge_frame.h"

namespace {
using namespace gauge;

// Declared ahead because the two objects refer to each other: the chain stores this header's
// address, and the header is built from the chain's element list.
extern GaugeHeaderB700 probe_header;
// Root, then a position carrying a sibling, then a last element.
constinit Chain<StaticImageB700, Siblings<IconB700, IconB700>, NeedleB700> probe_chain{&probe_header,
    image700(1).flags(kTransparent),
    siblings(icon700(2, 2).flags(kTransparent | kErase | kFlag4000), icon700(4, 2).flags(kBright)),
    needle700(6).flags(kFlag80 | kTransparent),
};
// constinit makes the compiler build both objects, so no test can see a half-linked chain whatever
// order static objects start up in.
constinit GaugeHeaderB700 probe_header = header700("probe", probe_chain.element_list(), 100);

// Hands out the one mutable chain the tests share. A test that changes image_flags has to put them
// back, or a later test in the same run starts from different flags.
ElementHeader* root() { return probe_chain.root(); }

// The root's next_list comes out as {2, 4, null}. The first entry carries the chain on to element
// 6, and the null ends the list.
TEST(Chain, LinksPositionsSiblingsAndOwnerHeader) {
    ElementHeader* r = root();
    ASSERT_NE(r->next_list, nullptr);
    ElementHeader* first = r->next_list[0];
    ElementHeader* sibling = r->next_list[1];
    EXPECT_EQ(r->next_list[2], nullptr);
    EXPECT_EQ(first->bitmap_id, 2u);
    EXPECT_EQ(sibling->bitmap_id, 4u);
    EXPECT_EQ(sibling->next_list, nullptr);  // siblings do not continue the chain
    ASSERT_NE(first->next_list, nullptr);
    EXPECT_EQ(first->next_list[0]->bitmap_id, 6u);
    EXPECT_EQ(first->next_list[0]->next_list, nullptr);
    // The sibling is checked too: it is off the path that leads to later positions, yet it must
    // still point back to the owning header.
    for (ElementHeader* e : {r, first, sibling, first->next_list[0]}) EXPECT_EQ(e->gauge_header, &probe_header);
    EXPECT_EQ(probe_header.element_list[0], r);
    EXPECT_EQ(probe_header.element_list[1], nullptr);
}

TEST(ShowHide, WalksFirstEntriesAndTouchesOnlyTheGivenBits) {
    // The starting flags are read rather than spelled out. The later comparisons need kHidden to
    // be clear here, since showing the element must bring back exactly this value.
    const uint32_t before0 = root()->image_flags;
    const uint32_t before1 = root()->next_list[0]->image_flags;
    hide_element(root(), 0);
    EXPECT_EQ(root()->image_flags, before0 | kHidden);  // position 0 is the root itself
    hide_element(root(), 0);
    EXPECT_EQ(root()->image_flags, before0 | kHidden);  // hiding twice changes nothing more
    show_element(root(), 0);
    EXPECT_EQ(root()->image_flags, before0);
    // A second show catches an implementation that toggles the bit, which would hide the element
    // again at this step.
    show_element(root(), 0);
    EXPECT_EQ(root()->image_flags, before0);

    hide_element(root(), 1);
    EXPECT_EQ(root()->next_list[0]->image_flags, before1 | kHidden);
    // Comparing with the whole value the builder set, kBright, proves that hiding position 1 left
    // every bit of its sibling alone.
    EXPECT_EQ(root()->next_list[1]->image_flags, kBright);  // the sibling is not addressed
    show_element(root(), 1);
    EXPECT_EQ(root()->next_list[0]->image_flags, before1);
}

// The chain has positions 0, 1 and 2, so 3 is the first one past the end and 0xFFFFFFFF the
// largest a caller can pass. The walk has to stop at the end of the chain, not at the count.
TEST(ShowHide, PositionPastTheEndChangesNothing) {
    uint32_t flags[3] = {root()->image_flags, root()->next_list[0]->image_flags,
                         root()->next_list[0]->next_list[0]->image_flags};
    for (uint32_t n : {3u, 4u, 1000u, 0xFFFFFFFFu}) {
        hide_element(root(), n);
        // The all-ones mask makes a wrong landing visible: a show that fell back to the last
        // element would clear all its flags, not just kHidden.
        show_element(root(), n, 0xFFFFFFFFu);
    }
    EXPECT_EQ(root()->image_flags, flags[0]);
    EXPECT_EQ(root()->next_list[0]->image_flags, flags[1]);
    EXPECT_EQ(root()->next_list[0]->next_list[0]->image_flags, flags[2]);
}

// A chain can end in two ways, with a next_list whose first entry is null or with no next_list at
// all. Both are tried, since a walk that tests for one alone would follow a null pointer on the
// other.
TEST(ShowHide, EmptyNextListEndsTheChain) {
    StaticImage700 a{};
    ElementHeader* empty_list[1] = {nullptr};
    a.header.next_list = empty_list;
    hide_element(&a.header, 1);
    EXPECT_EQ(a.header.image_flags, 0u);
    // The third argument replaces the default mask, so the result is 0x80 alone and kHidden stays
    // clear.
    hide_element(&a.header, 0, 0x80);
    EXPECT_EQ(a.header.image_flags, 0x80u);
    a.header.next_list = nullptr;  // no next list at all
    // The 0x80 set above must survive: position 2 does not exist, so there is nothing to clear it
    // from.
    show_element(&a.header, 2, 0x80);
    EXPECT_EQ(a.header.image_flags, 0x80u);
    hide_element(nullptr, 0);  // no root: nothing to change, no crash
    show_element(nullptr, 3);
}

TEST(RebaseDigits, ConvertsBetweenDecimalAndBcd) {
    // The value is split into digits in base "from" and put together again with the weights of
    // base "to". For 1234 from 10 to 16 that is 1*4096 + 2*256 + 3*16 + 4 = 0x1234. A hex digit
    // above 9 is not refused but carries: 0x1A read into base 10 gives 1*10 + 10 = 20.
    struct Case {
        uint32_t value, from, to, expected;
    } cases[] = {
        {0, 10, 16, 0},         {9, 10, 16, 9},          {1234, 10, 16, 0x1234}, {0x1234, 16, 10, 1234},
        {0x1A, 16, 10, 20},     {9999, 10, 16, 0x9999},  {0x0850, 16, 10, 850},  {10, 10, 16, 0x10},
        {0xF, 16, 10, 15},      {100, 10, 16, 0x100},
        {1234, 0, 16, 1234},    {5, 1, 10, 0},  // no digits to read in base 0; base 1 gives no digit either
    };
    for (const Case& c : cases)
        EXPECT_EQ(rebase_digits(c.value, c.from, c.to), c.expected) << c.value << " " << c.from << "->" << c.to;
}

TEST(RebaseDigits, WrapsSilentlyIn32Bits) {
    // 4294967295 read as decimal digits into base 16 overflows and wraps.
    uint32_t expected = 0;
    // The weight w itself wraps: after eight digits it is 16^8 = 2^32, which is 0 in 32 bits. The
    // top two digits, 42, therefore add nothing and the sum is 0x94967295. Unsigned arithmetic
    // makes the wrap well defined.
    for (uint32_t v = 4294967295u, w = 1; v; v /= 10, w *= 16) expected += (v % 10) * w;
    EXPECT_EQ(rebase_digits(4294967295u, 10, 16), expected);
}

// The integer conversions drop the fraction, go through a 64-bit integer and keep the low bits,
// with NaN giving 0. A plain C++ cast of an out-of-range double is undefined, so callers depend on
// these exact results.
TEST(Truncation, TowardZeroInRangeAndDefinedOutside) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(to_s32(2.9), 2);
    EXPECT_EQ(to_s32(-2.9), -2);
    EXPECT_EQ(to_u32(99999.99), 99999u);
    EXPECT_EQ(to_u16(450.7), 450);
    // The fraction goes before the value is narrowed. Rounding instead would give 256, which is 0
    // in eight bits.
    EXPECT_EQ(to_u8(255.9), 255);
    EXPECT_EQ(to_s32(nan), 0);
    EXPECT_EQ(to_u32(nan), 0u);
    EXPECT_EQ(to_u16(nan), 0);
    EXPECT_EQ(to_u32(-50.7), 4294967246u);  // wraps like the 32-bit conversion of -50
    // 2^32 + 5 fits in 64 bits, and its low 32 bits are 5. Holding the value at the 32-bit limit
    // would give a different answer.
    EXPECT_EQ(to_s32(4294967296.0 + 5), 5);
    EXPECT_EQ(to_u16(65536.0 + 3), 3);
    EXPECT_EQ(to_s32(inf), -1);  // saturates at the 64-bit limit, then keeps the low 32 bits
    // The lower 64-bit limit is 0x8000000000000000, whose low 32 bits are all zero, hence 0 here
    // against -1 for positive infinity.
    EXPECT_EQ(to_s32(-inf), 0);
    EXPECT_EQ(to_s32(1e300), -1);
    EXPECT_EQ(trunc_toward_zero(-7.8), -7.0);
    // The result is a double here, so NaN can be passed on instead of becoming 0 as in the integer
    // conversions.
    EXPECT_TRUE(std::isnan(trunc_toward_zero(nan)));
    // From 2^53 on every double is already whole: passed through, not squeezed into 64 bits.
    EXPECT_EQ(trunc_toward_zero(1e300), 1e300);
    // This is -2^53, the edge itself, where the value must already pass through unchanged.
    EXPECT_EQ(trunc_toward_zero(-9007199254740992.0), -9007199254740992.0);
    EXPECT_EQ(trunc_toward_zero(inf), inf);
}

TEST(BoundedText, NeverWritesPastTheCharacterCount) {
    char buf[8];
    std::memset(buf, 'X', sizeof buf);
    // The count leaves out the terminator: 5 characters fill buf[0] to buf[4] and the zero goes to
    // buf[5], so a buffer needs count + 1 bytes. The return value is the 5 characters kept, where
    // snprintf would report all 7.
    EXPECT_EQ(format_bounded(buf, 5, "%d", 1234567), 5);
    EXPECT_STREQ(buf, "12345");
    EXPECT_EQ(buf[6], 'X');
    EXPECT_EQ(format_bounded(buf, 5, "%03d", 7), 3);
    EXPECT_STREQ(buf, "007");
    // A count of 0 still writes the terminator, so the old text is gone and one byte of buffer is
    // needed.
    EXPECT_EQ(format_bounded(buf, 0, "%d", 42), 0);
    EXPECT_STREQ(buf, "");
}

// The gauges' texts are formatted without the C library's printf; every
// format they use, and a seeded stream of others, must give the C library's
// text, cut at the character count the same way.
template <class... Args>
void expect_as_printf(int32_t chars, const char* fmt, Args... args) {
    // Both buffers must be larger than chars + 1, because the last check reads got[chars + 1]. The
    // largest count used in these tests is 2000.
    char want[2048], got[2048];
    std::memset(got, 'X', sizeof got);
    // snprintf returns the length of the whole text even when it had to cut it, so comparing that
    // with chars tells whether the expected text needs cutting as well.
    const int full = std::snprintf(want, sizeof want, fmt, args...);
    if (full < 0) want[0] = 0;  // the C library failed: nothing is left in the buffer
    if (full > chars) want[chars] = 0;
    const int n = format_bounded(got, chars, fmt, args...);
    EXPECT_STREQ(got, want) << "format \"" << fmt << "\" in " << chars;
    // The returned count is that of the characters left in the buffer after the cut, which is why
    // it is compared with the cut text and not with full.
    EXPECT_EQ(n, static_cast<int>(std::strlen(want))) << fmt;
    EXPECT_EQ(got[chars + 1], 'X') << fmt;  // nothing past the terminator
}

TEST(BoundedText, GivesThePrintfTextForEveryConversionTheGaugesUse) {
    // 0 leaves room for the terminator alone. 1, 3 and 7 cut many texts in the middle of padding,
    // sign or digits, and 40 lets the integer and string texts through whole.
    for (int32_t chars : {0, 1, 3, 7, 40}) {
        // The minimum int is here because its magnitude does not fit in an int, so a formatter
        // that simply negates it would overflow.
        for (int v : {0, 7, -7, 42, -42, 999, 1013, 12345, -99999, std::numeric_limits<int>::max(),
                      std::numeric_limits<int>::min()}) {
            // The unsigned and short conversions get the same int values, so negative ones are
            // reinterpreted or narrowed: -7 under %u prints 4294967289.
            for (const char* f : {"%d", "%03d", "%05d", "%2d", "%3d", "%4d", " %2d", " %03d", " %04d", "+%04d",
                                  "-%04d", ".%03d", "DH%3d", "%3d.0", " %2d.0", " .%02d", "%-5d|", "%+d", "% d",
                                  "%+05d", "%.3d", "%6.3d", "%-6.3d|", "%.0d", "%5.0d", "%i", "%x", "%X", "%08x",
                                  "%u", "%05u", "%hd", "%hhd", "%hu"})
                expect_as_printf(chars, f, v);
            // Halving before negating keeps the minimum int in range: -(v / 2) is 1073741824,
            // while -v would overflow.
            expect_as_printf(chars, "%02d:%02d", v, -(v / 2));
        }
        // 4294967296 is 2^32, with 32 zero low bits. A formatter that fetched an int for %lld
        // would print 0 for it.
        for (long long v : {0LL, 5LL, -5LL, 123LL, 4294967296LL, -4294967297LL, std::numeric_limits<long long>::max(),
                            std::numeric_limits<long long>::min()}) {
            for (const char* f : {"%lld", "%03lld", "TAS %3lld", "%3lld KTS", "%-4lld|", "%llx", "%llu"})
                expect_as_printf(chars, f, v);
            expect_as_printf(chars, "%03lld/%02lld", v, v / 7);
            expect_as_printf(chars, "%s%s%s%lld.%lld", "", "-", "", v, v % 10);
        }
        // u % 10 keeps the subtraction from wrapping below zero when u is 12. The pieces then are
        // 1, 12, 12, a point, 7 and 12, giving "11212.712".
        for (unsigned u : {0u, 1u, 9u, 12u}) expect_as_printf(chars, "1%u%u.%u%u", u, u, 9 - u % 10, u);
        expect_as_printf(chars, "%u%u%u%u", 1u, 2u, 0u, 4294967295u);
        expect_as_printf(chars, "%lu %ld %zu", 4000000000ul, -5l, static_cast<size_t>(77));
        // The precision cuts the text before the width pads it: "KSEA" under %4.1s becomes three
        // spaces and a K.
        for (const char* text : {"", "A", "KSEA", "ABCDEFGHIJ"})
            for (const char* f : {"%s", "%5s", "%6s", "%7s", "%-6s|", "%.2s", "%4.1s", "[%s]"})
                expect_as_printf(chars, f, text);
        expect_as_printf(chars, "%s%u.%u", "-", 12u, 5u);
        expect_as_printf(chars, "%c%c %3c%-3c|", 'N', 'S', 'E', 'W');
        expect_as_printf(chars, "100%% %d%%", 50);
        expect_as_printf(chars, "WINDSHEAR");
        // The negative values near zero must keep their sign: -0.5 under %3.0f is a tie that goes
        // to the even digit 0, and the text is " -0". 1e308 has 309 digits, so it is cut at every
        // count here.
        for (double v : {0.0, -0.0, 87.65, -0.5, 12.345, 430.2, 999.5, 1234567.0, -4.4, 1e308})
            for (const char* f : {"%3.0f", "%3.1f", "%6.0f", "%f"}) expect_as_printf(chars, f, v);
    }
}

TEST(BoundedText, WhatTheOwnFormatterLeavesToTheCLibraryStillMatches) {
    for (int32_t chars : {0, 4, 40}) {
        // Other floating-point conversions and lengths, flags the formatter does not take, a format ending in '%'.
        expect_as_printf(chars, "%e|%g|%a|%.3G", 1234.5, 0.0001, 1.0, 1e-10);
        expect_as_printf(chars, "%Lf|%-8.2Lf|", 2.5L, -0.125L);
        // Each * takes an int argument ahead of the value. 8, 2 and 3.14159 give "    3.14", then
        // 1 and 0.05 give "0.1", so one argument misread would shift all that follow.
        expect_as_printf(chars, "%*.*f|%.*f", 8, 2, 3.14159, 1, 0.05);
        expect_as_printf(chars, "%#o|%#X", 8, 255);
        expect_as_printf(chars, "%05s|%-4s", "AB", "C");
        expect_as_printf(chars, "%0c|", 'Q');
        expect_as_printf(chars, "%5.2c|", 'R');
        expect_as_printf(chars, "abc%");  // the C library refuses it: an empty text
        expect_as_printf(chars, "%#x|%*d", 255, 6, 42);
        // Lengths that narrow the argument; widths and precisions far past any buffer.
        expect_as_printf(chars, "%hhu %hhd %hu", 300, 200, 70000);
        // The full text would be 1000002 characters long. What must come back is the first chars
        // of them, all spaces, and a return value of chars. With the precision on the next line
        // the padding is zeros instead.
        expect_as_printf(chars, "%1000001d|", 5);
        expect_as_printf(chars, "%.1000001d|", 5);
        // A null text prints as the C library prints it.
        expect_as_printf(chars, "[%s][%8s]", static_cast<const char*>(nullptr), static_cast<const char*>(nullptr));
    }
}

// A null buffer or a negative count leaves no room even for a terminator, so nothing is written. A
// null format with a usable buffer does write one and leaves an empty text.
TEST(BoundedText, NoBufferOrNoFormatLeavesNothing) {
    char buf[8] = "XXXXXXX";
    EXPECT_EQ(format_bounded(nullptr, 5, "%d", 7), 0);
    EXPECT_EQ(format_bounded(buf, -1, "%d", 7), 0);
    EXPECT_STREQ(buf, "XXXXXXX");
    // volatile makes the pointer a run-time value, so the compiler cannot see a null format at the
    // call and warn about it or optimise on it.
    const char* volatile no_format = nullptr;
    EXPECT_EQ(format_bounded(buf, 5, no_format), 0);
    EXPECT_STREQ(buf, "");
}

TEST(BoundedText, SeededFormatsMatchPrintf) {
    // A fixed seed gives the same number sequence on every run. Several draws below are arguments
    // of one call or operands of one expression, whose order C++ leaves open, so another compiler
    // may build other formats from the same seed.
    std::mt19937 rng(20261218);
    const char* flags[] = {"", "-", "0", " ", "+", "-+", "0 ", "+0"};
    const char* widths[] = {"", "1", "3", "6", "12"};
    const char* precisions[] = {"", ".0", ".1", ".4"};
    const char* convs[] = {"d", "i", "u", "x", "X", "lld", "llu", "hd"};
    for (int round = 0; round < 3000; ++round) {
        char fmt[32];
        const char* conv = convs[rng() % 8];
        // The doubled percent sign puts a literal one into the result: flag 0, width 6, precision
        // .1 and d give "<%06.1d>". The angle brackets show up padding at either end.
        std::snprintf(fmt, sizeof fmt, "<%%%s%s%s%s>", flags[rng() % 8], widths[rng() % 5], precisions[rng() % 4],
                      conv);
        const int32_t chars = static_cast<int32_t>(rng() % 24);
        // Two 32-bit draws make 64 bits, and the shift by 0 to 63 spreads the sizes. Without it
        // nearly all values would have 18 or 19 digits and short numbers would hardly be tried.
        // The shift keeps the sign.
        const long long v = static_cast<long long>((static_cast<unsigned long long>(rng()) << 32) | rng()) >>
                            (rng() % 64);
        // The argument's type has to match the conversion's length: lld and llu read a long long,
        // the others an int. hd also takes an int, which the formatter narrows.
        if (conv[0] == 'l')
            expect_as_printf(chars, fmt, v);
        else
            expect_as_printf(chars, fmt, static_cast<int>(v));
    }
}

// Fixed-point text is the exact binary value rounded to the precision, a
// value exactly halfway going to the even digit; these are the values where
// a shortcut through floating-point arithmetic or 64 bits goes wrong.
const double kFixedPointValues[] = {
    0.0, -0.0, 0.5, 1.5, 2.5, -0.5, -2.5, 3.5, 0.125, 0.375, -0.625, 0.05, 0.15, 0.25, 0.35, 1.005, 2.675,
    9.995, 99.96, 999.5, 9999.5, 0.9999999, 999999.9999999, 430.2, 12.345f, 430.2f, -4.4f, 87.65, 1.0 / 3,
    4294967295.0, 4294967295.5, 4294967296.0, 4294967296.5, 9007199254740991.0, 9007199254740993.0,
    18446744073709551616.0, 1e15, 1e16 + 2, 1e22, 1e23, 123456789012345678.0, 1e300, 1e308,
    std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
    std::numeric_limits<double>::min(), std::nextafter(std::numeric_limits<double>::min(), 0.0),
    std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::denorm_min(), 1e-300, 3e-20,
    0.000244140625, 1.0 / 1099511627776.0, 0.1 + 1.0 / 1152921504606846976.0, 7.450580596923828125e-9,
    std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::quiet_NaN(), std::copysign(std::numeric_limits<double>::quiet_NaN(), -1.0),
};

// The same through a fixed-point format read ahead of time (as the displays do).
void expect_fixed_as_printf(int32_t chars, const char* fmt, double v) {
    const FixedFormat format = fixed_format(fmt);
    // ASSERT leaves this helper at once, so a format that was not accepted is not used below. The
    // caller's loop carries on.
    ASSERT_TRUE(format.valid) << fmt;
    char want[2048], got[2048];
    std::memset(got, 'X', sizeof got);
    const int full = std::snprintf(want, sizeof want, fmt, v);
    if (full > chars) want[chars] = 0;
    const int n = format_fixed(got, chars, format, v);
    EXPECT_STREQ(got, want) << "format \"" << fmt << "\" in " << chars;
    EXPECT_EQ(n, static_cast<int>(std::strlen(want))) << fmt;
    EXPECT_EQ(got[chars + 1], 'X') << fmt;
}

// And with the format fixed where the gauge is compiled (the displays' readouts).
template <FixedFormat Format>
void expect_compiled_as_printf(int32_t chars, const char* fmt, double v) {
    // The format comes in as a template argument, while fmt serves the C library call and the
    // messages. Both must describe the same conversion or the comparison means nothing.
    char want[2048], got[2048];
    std::memset(got, 'X', sizeof got);
    const int full = std::snprintf(want, sizeof want, fmt, v);
    if (full > chars) want[chars] = 0;
    const int n = format_fixed<Format>(got, chars, v);
    EXPECT_STREQ(got, want) << "format \"" << fmt << "\" in " << chars;
    EXPECT_EQ(n, static_cast<int>(std::strlen(want))) << fmt;
    EXPECT_EQ(got[chars + 1], 'X') << fmt;
}
// The macro uses one literal twice, as a constant expression for the template argument and as a
// run-time string. A function could not do this, because its parameter is not a constant
// expression.
#define EXPECT_COMPILED_AS_PRINTF(chars, fmt, v) expect_compiled_as_printf<fixed_format(fmt)>(chars, fmt, v)

// Each format is its own template instantiation, so they are written out one by one. A loop over
// an array at run time could not supply the template argument.
void expect_every_compiled_format_as_printf(int32_t chars, double v) {
    EXPECT_COMPILED_AS_PRINTF(chars, "%3.0f", v);
    EXPECT_COMPILED_AS_PRINTF(chars, "%3.1f", v);
    EXPECT_COMPILED_AS_PRINTF(chars, "%6.0f", v);
    EXPECT_COMPILED_AS_PRINTF(chars, "%f", v);
    EXPECT_COMPILED_AS_PRINTF(chars, "%+08.2f", v);
    EXPECT_COMPILED_AS_PRINTF(chars, "%-7.1f", v);
    EXPECT_COMPILED_AS_PRINTF(chars, "%#.0F", v);
    EXPECT_COMPILED_AS_PRINTF(chars, "% .3f", v);
    EXPECT_COMPILED_AS_PRINTF(chars, "%-+012.4f", v);
    EXPECT_COMPILED_AS_PRINTF(chars, "%.40f", v);
}

TEST(BoundedText, FixedFormatReadsOneConversionAndNothingElse) {
    // static_assert also proves that the parser runs at compile time, which the template form of
    // format_fixed depends on.
    static_assert(fixed_format("%3.1f").valid && fixed_format("%3.1f").width == 3 && fixed_format("%3.1f").precision == 1);
    // The five flag characters have one bit each, and together they give 1 + 2 + 4 + 8 + 16 = 31.
    static_assert(fixed_format("%-+ 0#12F").flags == 31 && fixed_format("%-+ 0#12F").upper);
    // A missing precision means 6, but a point with no digits after it means 0, as in printf.
    static_assert(fixed_format("%lf").precision == 6 && fixed_format("%.f").precision == 0);
    // Some of these are good printf formats and are still refused: text around the conversion has
    // no place in a FixedFormat, and * would need a further argument.
    for (const char* f : {"", "%", "f", "%d", "%3.0g", "x%f", "%f ", "%*f", "%.*f", "%Lf", "%llf", "%hf", "%f%f"})
        EXPECT_FALSE(fixed_format(f).valid) << f;
    EXPECT_FALSE(fixed_format(nullptr).valid);
    char buf[4] = "XXX";
    EXPECT_EQ(format_fixed(nullptr, 5, fixed_format("%f"), 1.0), 0);
    EXPECT_EQ(format_fixed(buf, -1, fixed_format("%f"), 1.0), 0);
    EXPECT_STREQ(buf, "XXX");
}

// Ties go to the even digit, so %.0f gives 2 for 2.5 and 4 for 3.5. 1.005 is stored slightly below
// its decimal value, so %.2f gives 1.00. Scaling by 100 in doubles first could lose that
// difference.
TEST(BoundedText, FixedPointIsTheExactValueRoundedAsPrintfDoes) {
    const char* formats[] = {"%f", "%F", "%.0f", "%.1f", "%.2f", "%3.0f", "%3.1f", "%6.0f", "%#.0f", "%#F",
                             "%+.3f", "% .2f", "%010.3f", "%-12.1f|", "%+08.0f", "%-+9.f|", "% 012F", "%lf",
                             "%.17f", "%.30f", "%.60f", "%.64f", "%.330f", "%.1100f", "%12.7f", "<%3.0f|%3.1f>"};
    for (const char* f : formats)
        for (double v : kFixedPointValues)
            for (int32_t chars : {0, 2, 5, 40, 2000}) {
                expect_as_printf(chars, f, v);
                // fixed_format takes a lone conversion, so formats with a bar or a leading bracket
                // are left to the printf path.
                if (f[0] == '%' && std::strchr(f, '|') == nullptr) expect_fixed_as_printf(chars, f, v);
            }
    // The compiled formats do not depend on the table above, so they get their own loop rather
    // than being repeated for each entry of it.
    for (double v : kFixedPointValues)
        for (int32_t chars : {0, 2, 5, 40, 2000}) expect_every_compiled_format_as_printf(chars, v);
}

// A seeded stream of formats (every flag, widths, precisions including none)
// over doubles from every range: random bit patterns, small decimals, exact
// halfway points of a random precision and their neighbours, floats.
TEST(BoundedText, SeededFixedPointMatchesPrintf) {
    std::mt19937_64 rng(20261218);
    const char* flags[] = {"", "-", "0", " ", "+", "#", "-+", "0 ", "+0", "#0", "-#", " #+"};
    const char* widths[] = {"", "1", "3", "6", "12", "25"};
    const char* precisions[] = {"", ".", ".0", ".1", ".2", ".3", ".6", ".9", ".17", ".25", ".40", ".80"};
    // The table is taken by reference so that sizeof sees the whole array. Passed by value it
    // would decay to a pointer and the count would be wrong.
    const auto pick = [&rng](auto& table) { return table[rng() % (sizeof table / sizeof table[0])]; };
    for (int round = 0; round < 20000; ++round) {
        double v = 0;
        switch (rng() % 6) {
            case 0: {  // any bit pattern: every exponent, subnormals, NaN payloads
                const uint64_t bits = rng();
                // Copying the bytes is the defined way to read an integer's bits as a double. A
                // conversion would give the number's value instead.
                std::memcpy(&v, &bits, sizeof v);
                break;
            }
            case 1:  // a whole number of some digits over a power of ten
                v = static_cast<double>(rng() >> (rng() % 64)) / std::pow(10.0, static_cast<int>(rng() % 12));
                break;
            case 2: {  // exactly halfway at some place (an odd multiple of 2^-(j+1) with j places): ties
                const int j = static_cast<int>(rng() % 12);
                // The shift leaves at most 44 bits, so the double is exact, and | 1 makes the
                // number odd. With j = 1 and 3 the value is 3/4, halfway between 0.7 and 0.8.
                v = std::ldexp(static_cast<double>((rng() >> 20) | 1), -(j + 1)) * (rng() % 2 ? 1 : -1);
                break;
            }
            case 3: {  // a neighbour of a halfway point or of a decimal
                const double base = static_cast<double>(rng() % 100000) / std::pow(10.0, static_cast<int>(rng() % 6)) + 0.5;
                // The base lies between 0.5 and 99999.5, so 0 and 1e9 are on opposite sides of it
                // and the step goes one double down or one up.
                v = std::nextafter(base, rng() % 2 ? 0.0 : 1e9);
                break;
            }
            case 4:  // a float widened, as the displays print them, scaled across the 32-bit path's bounds
                // The cast to a signed type comes before the subtraction, giving -1000000 to
                // 999999. In the generator's unsigned type the lower half would wrap to huge
                // numbers.
                v = std::ldexp(static_cast<float>(static_cast<double>(static_cast<int64_t>(rng() % 2000000) - 1000000) /
                                                  std::pow(10.0, static_cast<int>(rng() % 5))),
                               static_cast<int>(rng() % 40) - 16);
                break;
            default:  // a power of two far up or down, times a small odd number
                // The exponent runs from -1080 to 1019, past both ends of the range: 2^-1080
                // becomes 0 and 1000 * 2^1019 becomes infinity, so those results are tried as
                // well.
                v = std::ldexp(static_cast<double>(rng() % 1000 + 1), static_cast<int>(rng() % 2100) - 1080);
                break;
        }
        char spec[32], fmt[40];
        std::snprintf(spec, sizeof spec, "%%%s%s%s%s", pick(flags), pick(widths), pick(precisions),
                      rng() % 4 == 0 ? "F" : "f");
        // The bare conversion is kept in spec because fixed_format refuses the brackets, while the
        // printf path takes the bracketed text.
        std::snprintf(fmt, sizeof fmt, "<%s>", spec);
        // One round in three cuts the text at 0 to 23 characters. For the rest 1500 is ample,
        // since the longest text here is below 400.
        const int32_t chars = rng() % 3 == 0 ? static_cast<int32_t>(rng() % 24) : 1500;
        expect_as_printf(chars, fmt, v);
        expect_fixed_as_printf(chars, spec, v);
        expect_every_compiled_format_as_printf(chars, v);
        // The EXPECT checks in the helpers do not stop the loop. Leaving after the first bad round
        // avoids thousands of repeats, and the hex form shows the exact double needed to reproduce
        // it.
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << "round " << round << ", value " << std::hexfloat << v;
            return;
        }
    }
}

TEST(Builders, MouseAndFailureRecordsAreByteExact) {
    // constexpr makes the compiler build the records, so these builders can be used for tables
    // that need no code at start-up.
    constexpr auto fails = failure_list(Failure{20, 3}, Failure{7, 1});
    EXPECT_EQ(fails.records[0].key, 20u);
    EXPECT_EQ(fails.records[1].action, 1u);
    // Two failures give three records: the list adds one with key 0 as its end mark. kNoFailures
    // starts with that mark.
    EXPECT_EQ(fails.records[2].key, 0u);
    EXPECT_EQ(kNoFailures.records[0].key, 0u);
    constexpr MouseRectB child = mouse_child(1, 2, 3, 4).down_arrow().repeat().key(KeyEvent::Nav1CourseDecrease);
    EXPECT_EQ(child.type, 2u);
    EXPECT_EQ(child.MouseRect::cursor, 2);
    EXPECT_EQ(child.mouse_flags, 0x20200000u);
    EXPECT_EQ(child.key_event, 0x1007Eu);
    // A rectangle given a key event and no function has to hold a null function, so the two ways
    // to react to a click stay apart.
    EXPECT_EQ(child.function, nullptr);
    constexpr MouseRectB parent = mouse_parent();
    EXPECT_EQ(parent.MouseRect::cursor, -1);
    EXPECT_EQ(parent.width, 0);
    constexpr auto table = nonlinearity(DialPoint{54, 24, 0}, DialPoint{32, 54, 100});
    EXPECT_EQ(table.entries[1].x, 32);
    EXPECT_EQ(table.entries[1].value, 100.0);
    // The points supply no angle, so degrees starts at 0 in the built table.
    EXPECT_EQ(table.entries[1].degrees, 0);
    constexpr auto text = string700().font("Quartz", 900).chars(5).align(kTextCentred);
    // font is also the name of the builder method called above, so the qualified name is needed to
    // reach the stored characters.
    EXPECT_STREQ(text.String700::font, "Quartz");
    // Byte 31 lies far beyond the six letters of the name. It must be 0 for the record to be byte
    // exact, not merely end at the right place as a string.
    EXPECT_EQ(text.String700::font[31], 0);
    EXPECT_EQ(text.header.bitmap_id, kNoBitmap);
}

}  // namespace

// Settings that are exact in decimal but lie just below themselves in binary
// read as themselves; more decimals than the readout shows are cut off.
TEST(DecimalReadout, ReadsDecimalValuesAsThemselvesTruncatedAtTheLastDigit) {
    // The units are the value times 10^places, cut toward zero. 0.58 * 100 gives 57.99999999999999
    // in doubles, and plain truncation would read 57. Real further decimals must still be cut, so
    // 31.475 gives 3147 and not 3148. Negative places drop whole digits: 12345 at -2 gives 123.
    struct Case {
        double value;
        int places;
        int64_t units;
    };
    const Case cases[] = {
        {1013, 0, 1013},     {1003, 0, 1003},    {998, 0, 998},       {1013.2, 0, 1013},
        {987.65, 0, 987},    {29.90, 2, 2990},   {29.99, 2, 2999},    {29.92, 2, 2992},
        {31.475, 2, 3147},   {0.58, 2, 58},      {0.57, 2, 57},       {0.785, 2, 78},
        {0.29, 2, 29},       {1.15, 1, 11},      {117.95, 2, 11795},  {136.975, 3, 136975},
        {108.1, 2, 10810},   {-29.9, 1, -299},   {-0.4, 0, 0},        {12345, -2, 123},
        {99999.999, 0, 99999}, {0, 2, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(gauge::decimal_units(c.value, c.places), c.units) << c.value;
}

TEST(DecimalReadout, DigitsFractionsAndUndefinedInputs) {
    // Digit 0 is the lowest shown: 2990 units give 0, 9, 9 and 2, and a position above the top
    // digit reads 0.
    const gauge::DecimalReadout r = gauge::decimal_readout(29.90, 2);
    EXPECT_EQ(r.digit(0), 0);
    EXPECT_EQ(r.digit(1), 9);
    EXPECT_EQ(r.digit(2), 9);
    EXPECT_EQ(r.digit(3), 2);
    EXPECT_EQ(r.digit(4), 0);
    // The fraction must agree with the corrected digits. Taken from a product just below 2990 it
    // would be almost 1.
    EXPECT_DOUBLE_EQ(r.frac, 0);
    EXPECT_NEAR(gauge::decimal_readout(12.25, 0).frac, 0.25, 1e-12);
    const gauge::DecimalReadout neg = gauge::decimal_readout(-0.4, 0);
    // The sign needs its own field, because -0.4 has 0 units and an integer zero cannot carry it.
    EXPECT_TRUE(neg.negative);
    EXPECT_EQ(neg.units, 0);
    // Digits come from the magnitude. The remainder of a negative integer in C++ is negative and
    // would give -3 here.
    EXPECT_EQ(gauge::decimal_readout(-1234.5, 0).digit(1), 3);
    EXPECT_EQ(gauge::decimal_units(std::nan(""), 2), 0);
    // Units are held at 10^15 either way, so infinity and huge values still have a defined integer
    // result.
    EXPECT_EQ(gauge::decimal_units(std::numeric_limits<double>::infinity(), 0), 1000000000000000ll);
    EXPECT_EQ(gauge::decimal_units(-1e308, 2), -1000000000000000ll);
    // The magnitude is 32 bits wide. The held 10^15 does not fit, so it stops at the largest value
    // instead of wrapping to unrelated digits.
    EXPECT_EQ(gauge::decimal_readout(1e300, 0).magnitude(), 0xFFFFFFFFu);
}
