// Tuning and display logic of the NAV and COMM radio heads and of the
// transponder, as plain functions the gauges call on every click and refresh
// and the tests call directly.
//
// Frequencies are held as four digits without the leading 1: the standby
// frequency as a plain decimal number ((MHz - 100) x 100, so 1795 is 117.95
// and 2252 is 122.525 with its third decimal dropped), the host's active
// frequency as binary-coded decimal (0x1795). A window shows "1dd.dd".
#pragma once

#include <cstdint>

#include "frame/decimal.h"
#include "frame/panel_helpers.h"
#include "frame/text.h"

namespace jetpanel::radio {

// ------------------------------------------------------------ frequency text

// The four digits a frequency window shows after the leading 1, highest first.
struct FrequencyDigits {
    uint32_t d[4];
};

// From the host's binary-coded decimal: one digit per four bits.
constexpr FrequencyDigits bcd_digits(uint32_t bcd) {
    return FrequencyDigits{{(bcd >> 12) & 0xF, (bcd >> 8) & 0xF, (bcd >> 4) & 0xF, bcd & 0xF}};
}
// From a plain decimal value, through the one decimal conversion: the last
// four decimal digits, as the same value in binary-coded decimal would show.
constexpr FrequencyDigits decimal_digits(uint32_t plain) {
    const gauge::DecimalReadout r = gauge::decimal_readout(static_cast<double>(plain), 0);
    return FrequencyDigits{{r.digit(3), r.digit(2), r.digit(1), r.digit(0)}};
}

// "1dd.dd", bounded by the window's character count.
inline int format_frequency(char* buf, int32_t chars, const FrequencyDigits& f) {
    return gauge::format_bounded(buf, chars, "1%u%u.%u%u", static_cast<unsigned>(f.d[0]),
                                 static_cast<unsigned>(f.d[1]), static_cast<unsigned>(f.d[2]),
                                 static_cast<unsigned>(f.d[3]));
}

// The transponder code window: four digits from the host's binary-coded decimal.
inline int format_squawk(char* buf, int32_t chars, uint32_t bcd) {
    const FrequencyDigits f = bcd_digits(bcd);
    return gauge::format_bounded(buf, chars, "%u%u%u%u", static_cast<unsigned>(f.d[0]),
                                 static_cast<unsigned>(f.d[1]), static_cast<unsigned>(f.d[2]),
                                 static_cast<unsigned>(f.d[3]));
}

// ------------------------------------------------------------ transfer

inline uint32_t to_bcd(uint32_t plain) { return gauge::rebase_digits(plain, 10, 16); }
inline uint32_t from_bcd(uint32_t bcd) { return gauge::rebase_digits(bcd, 16, 10); }

// A transfer swaps the two windows: the active frequency becomes the
// standby, and the old standby goes to the host as the new active one.
struct Transfer {
    uint32_t standby;     // plain decimal
    uint32_t active_bcd;  // the value the transfer key event carries
};
inline Transfer transfer(uint32_t active_bcd, uint32_t standby) { return Transfer{from_bcd(active_bcd), to_bcd(standby)}; }

// ------------------------------------------------------------ tuning

enum class Knob { kMhzDown, kKhzDown, kKhzUp, kMhzUp };

// The kilohertz part: the two decimals of a standby value, 0..99.
constexpr uint32_t khz_part(uint32_t standby) { return standby % 100; }

// NAV band 108.00 .. 117.95 MHz in 50 kHz steps. The megahertz knob wraps
// from 117 to 108 and back; the kilohertz knob wraps within the megahertz
// (.95 up to .00, .00 down to .95) without carrying.
inline constexpr uint32_t kNavTopMhz = 1700;    // 117.xx and above: MHz up goes round to 108.xx
inline constexpr uint32_t kNavSecondMhz = 900;  // below 109.00: MHz down goes round to 117.xx
inline constexpr uint32_t kNavWrap = 900;

constexpr uint32_t nav_tune(uint32_t standby, Knob knob) {
    const uint32_t k = khz_part(standby);
    switch (knob) {
        case Knob::kMhzUp: return standby >= kNavTopMhz ? standby - kNavWrap : standby + 100;
        case Knob::kMhzDown: return standby < kNavSecondMhz ? standby + kNavWrap : standby - 100;
        case Knob::kKhzUp: return k < 95 ? standby + 5 : standby - 95;
        case Knob::kKhzDown: return k == 0 ? standby + 95 : standby - 5;
    }
    return standby;
}

// COMM band 118.000 .. 136.975 MHz. With 25 kHz channels on, the first
// kilohertz step after a transfer or a step the other way moves one 25 kHz
// channel (.50 up to .52, .52 up to .55, .50 down to .47); further steps the
// same way move 50 kHz, first rounding a 25 kHz channel to the next 50 kHz
// one. A 25 kHz channel keeps only two decimals (.525 is .52, .575 is .57).
inline constexpr uint32_t kCommTopMhz = 3600;     // 136.xx and above: MHz up goes round to 118.xx
inline constexpr uint32_t kCommSecondMhz = 1900;  // below 119.00: MHz down goes round to 136.xx
inline constexpr uint32_t kCommWrap = 1800;

struct TuningState {
    uint32_t standby;
    uint8_t up_phase;    // set after the first 25 kHz step up
    uint8_t down_phase;  // set after the first 25 kHz step down
};

constexpr bool on_quarter_channel(uint32_t units) { return units == 2 || units == 7; }
constexpr bool on_half_channel(uint32_t units) { return units == 0 || units == 5; }

constexpr TuningState comm_tune(TuningState s, Knob knob, bool channels_25khz) {
    const uint32_t k = khz_part(s.standby);
    const uint32_t u = s.standby % 10;
    switch (knob) {
        case Knob::kMhzUp: s.standby = s.standby >= kCommTopMhz ? s.standby - kCommWrap : s.standby + 100; break;
        case Knob::kMhzDown: s.standby = s.standby < kCommSecondMhz ? s.standby + kCommWrap : s.standby - 100; break;
        case Knob::kKhzUp:
            s.down_phase = 0;
            if (channels_25khz && s.up_phase == 0) {
                if (k < 97)
                    s.standby = on_half_channel(u) ? s.standby + 2 : on_quarter_channel(u) ? s.standby + 3 : s.standby - u;
                else
                    s.standby -= 97;
                s.up_phase = 1;
            } else if (on_quarter_channel(u) && k != 97) {
                s.standby += 3;
            } else if (k < 95) {
                s.standby += 5;
            } else if (k == 97) {
                s.standby -= 97;
            } else {
                s.standby -= 95;
            }
            break;
        case Knob::kKhzDown:
            s.up_phase = 0;
            if (channels_25khz && s.down_phase == 0) {
                if (k > 2)
                    s.standby = on_half_channel(u) ? s.standby - 3 : on_quarter_channel(u) ? s.standby - 2 : s.standby - u;
                else if (k == 2)
                    s.standby -= 2;
                else
                    s.standby += 97;
                s.down_phase = 1;
            } else if (on_quarter_channel(u)) {
                s.standby -= 2;
            } else if (k > 2) {
                s.standby -= 5;
            } else {
                s.standby += 95;
            }
            break;
    }
    return s;
}

}  // namespace jetpanel::radio
