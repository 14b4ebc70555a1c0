// ADF receiver heads: the tuning rules of the triple knob and the drum
// digits, as small pure functions.
//
// adf1 keeps no frequency of its own: every click splits the host's two
// binary-coded ADF words into hundreds (h), tens-and-units (tu, 0..99), units
// (u) and the extended part e (100 x thousands + 10 x middle + tenths: 0, 5,
// 100 or 105), steps them, and sends the whole frequency back. adf2 keeps
// its frequency in the module as three parts in tenths of a kilohertz.
// Both tune 200.0 .. 1699.5 kHz.
#pragma once

#include <cstdint>

#include "frame/decimal.h"
#include "frame/panel_helpers.h"

namespace jetpanel::adf {

// ------------------------------------------------------------ adf1

struct HostFrequency {
    uint32_t h;   // hundreds digit
    uint32_t tu;  // 10 x tens + units, 0..99
    uint32_t u;   // units digit
    uint32_t e;   // 100 x thousands + 10 x middle + tenths
};

// The host's ADF word (hundreds, tens, units nibbles) and extended word
// (thousands, middle, tenths nibbles), both binary-coded decimal.
constexpr HostFrequency split(uint32_t adf_bcd, uint32_t extended_bcd) {
    const uint32_t h = (adf_bcd >> 8) & 0xF, t = (adf_bcd >> 4) & 0xF, u = adf_bcd & 0xF;
    const uint32_t k = (extended_bcd >> 8) & 0xF, m = (extended_bcd >> 4) & 0xF, x = extended_bcd & 0xF;
    return HostFrequency{h, 10 * t + u, u, 100 * k + 10 * m + x};
}

// Outer ring: 1000s step down to the 900s, nothing below 200 kHz, nothing
// above the 1600s, the 900s step up to the 1000s.
constexpr HostFrequency hundreds_down(HostFrequency f) {
    if (f.e >= 100) {
        if (f.h > 0) {
            f.h -= 1;
        } else {
            f.h = 9;
            f.e -= 100;
        }
    } else {
        // Below 100 kHz is never reached by the knob; the digit stays unsigned.
        f.h = f.h > 2 ? f.h - 1 : 2;
    }
    return f;
}
constexpr HostFrequency hundreds_up(HostFrequency f) {
    if (f.e >= 100) {
        f.h = f.h + 1 > 6 ? 6 : f.h + 1;
    } else if (f.h + 1 > 9) {
        f.h = 0;
        f.e += 100;
    } else {
        f.h += 1;
    }
    return f;
}
// Middle ring: the tens digit wraps 0 to 9 and back without touching the hundreds.
constexpr HostFrequency tens_down(HostFrequency f) {
    f.tu = f.tu >= 10 ? f.tu - 10 : f.tu + 90;
    return f;
}
constexpr HostFrequency tens_up(HostFrequency f) {
    f.tu = f.tu < 90 ? f.tu + 10 : f.tu - 90;
    return f;
}
// Units wrap 0 to 9 within the same ten.
constexpr uint32_t units_down(uint32_t tu, uint32_t u) { return u > 0 ? tu - 1 : tu + 9; }
constexpr uint32_t units_up(uint32_t tu, uint32_t u) { return u < 9 ? tu + 1 : tu - 9; }
// Inner knob: half a kilohertz a click, through the tenths.
constexpr HostFrequency fine_down(HostFrequency f) {
    if (f.e > 100 && f.e <= 105) {
        f.e = 100;
    } else if (f.e == 100) {
        f.e = 105;
        f.tu = units_down(f.tu, f.u);
    } else if (f.e > 0 && f.e <= 5) {
        f.e = 0;
    } else {
        f.e = 5;
        f.tu = units_down(f.tu, f.u);
    }
    return f;
}
constexpr HostFrequency fine_up(HostFrequency f) {
    if (f.e > 100 && f.e <= 105) {
        f.e = 100;
        f.tu = units_up(f.tu, f.u);
    } else if (f.e == 100) {
        f.e = 105;
    } else if (f.e > 0 && f.e <= 5) {
        f.e = 0;
        f.tu = units_up(f.tu, f.u);
    } else {
        f.e = 5;
    }
    return f;
}

// What a click sends: the ADF word (hundreds, tens, units and a 0) and the
// extended word, both binary-coded decimal.
struct HostWords {
    uint32_t adf;
    uint32_t extended;
};
inline HostWords host_words(HostFrequency f) {
    const uint32_t m = 1000 * f.h + 10 * f.tu;
    return HostWords{gauge::rebase_digits(m, 10, 16), gauge::rebase_digits(f.e, 10, 16)};
}

// ------------------------------------------------------------ adf2

// The frequency as adf2 keeps it, tenths of a kilohertz: 364.0 kHz at load.
struct Adf2Parts {
    uint32_t hundreds;  // 2000..16000, steps of 1000
    uint32_t tens;      // 0..900, steps of 100
    uint32_t fine;      // 0..95, steps of 5
};
inline constexpr Adf2Parts kAdf2Start{3000, 600, 40};
constexpr uint32_t tenths_khz(Adf2Parts p) { return p.hundreds + p.tens + p.fine; }

constexpr Adf2Parts hundreds_down(Adf2Parts p) {
    if (p.hundreds >= 3000) p.hundreds -= 1000;
    return p;
}
constexpr Adf2Parts hundreds_up(Adf2Parts p) {
    p.hundreds += 1000;
    if (p.hundreds > 16000) p.hundreds = 16000;
    return p;
}
constexpr Adf2Parts tens_down(Adf2Parts p) {
    p.tens = p.tens < 100 ? 900 : p.tens - 100;
    return p;
}
constexpr Adf2Parts tens_up(Adf2Parts p) {
    p.tens += 100;
    if (p.tens > 900) p.tens = 0;
    return p;
}
constexpr Adf2Parts fine_down(Adf2Parts p) {
    p.fine = p.fine < 5 ? 95 : p.fine - 5;
    return p;
}
constexpr Adf2Parts fine_up(Adf2Parts p) {
    p.fine += 5;
    if (p.fine > 95) p.fine = 0;
    return p;
}

// ------------------------------------------------------------ drums

// Drum order on both heads: thousands, hundreds, tens, units, tenths of a
// kilohertz, i.e. the decimal places 4..0 of the frequency in tenths.
enum Drum : int { kTenthsDrum = 0, kUnitsDrum, kTensDrum, kHundredsDrum, kThousandsDrum };

// adf2: a drum's digit of the frequency the library reports, tenths of a kHz.
constexpr double adf2_drum(uint32_t tenths, Drum drum) {
    return gauge::decimal_readout(static_cast<double>(tenths), 0).digit(drum);
}

// adf1: a drum's digit of the host's words, one binary-coded digit per four
// bits. The thousands and tenths drums read the extended word (thousands in
// its hundreds place, tenths in its units place), the others the ADF word
// (hundreds, tens, units). The digit is the word's nibble as it stands.
constexpr double adf1_drum(uint32_t word_bcd, int place) { return (word_bcd >> (4 * place)) & 0xF; }

}  // namespace jetpanel::adf
