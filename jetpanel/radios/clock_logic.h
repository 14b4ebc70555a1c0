// Counting logic of the marker beacon lights and the cockpit clock. Both keep
// time by counting refreshes, not by the wall clock: the lamps flash in
// patterns nine refreshes long, and the elapsed-time counter takes 18 counted
// refreshes for a second at real time (72 quarter-refreshes, so that the
// simulation rate in quarters scales it).
#pragma once

#include <cstdint>

#include "frame/convert.h"
#include "frame/decimal.h"
#include "frame/text.h"

namespace jetpanel::timekeeping {

// ------------------------------------------------------------ marker lights

enum class MarkerLamp { kNone, kOuter, kMiddle, kInner };

struct MarkerStep {
    uint16_t count;   // the flash counter after this refresh
    MarkerLamp lamp;  // the lamp lit on this refresh, if any
};

// One refresh of the lamps for the marker state (0 none, 1 outer, 2 middle,
// 3 inner, compared exactly). While a beacon is received the counter runs
// 1..9 and starts again: outer a short flash (5-6), middle a long one (2-6),
// inner two short ones (1-2, 5-6). No beacon resets the counter, so the next
// one starts its pattern from the beginning.
constexpr MarkerStep marker_step(double marker_state, uint16_t count) {
    if (marker_state == 0) return MarkerStep{0, MarkerLamp::kNone};
    const uint16_t c = static_cast<uint16_t>(count + 1);
    MarkerLamp lamp = MarkerLamp::kNone;
    if (marker_state == 1) {
        if (c == 5 || c == 6) lamp = MarkerLamp::kOuter;
    } else if (marker_state == 2) {
        if (c >= 2 && c <= 6) lamp = MarkerLamp::kMiddle;
    } else if (marker_state == 3) {
        if (c == 1 || c == 2 || c == 5 || c == 6) lamp = MarkerLamp::kInner;
    }
    return MarkerStep{c > 8 ? uint16_t{0} : c, lamp};
}

// ------------------------------------------------------------ elapsed time

// The elapsed-time button steps reset -> running -> stopped -> reset.
enum ElapsedMode : uint8_t { kReset = 0, kRunning = 1, kStopped = 2 };
constexpr uint8_t next_mode(uint8_t mode) { return mode < kStopped ? static_cast<uint8_t>(mode + 1) : uint8_t{kReset}; }

// Quarter-refreshes per counted refresh: the simulation rate x 4, truncated
// (4 at real time, 8 at twice, 0 below a quarter).
constexpr uint16_t rate_quarters(double simulation_rate) { return gauge::to_u16(simulation_rate * 4); }

inline constexpr uint32_t kQuartersPerSecond = 72;     // 18 refreshes
inline constexpr uint32_t kQuartersPerMinute = 4320;
inline constexpr uint32_t kQuartersPerHour = 259200;

struct ElapsedTime {
    uint8_t hours;
    uint8_t minutes;
    uint8_t seconds;
};

// The time shown for an elapsed count (unsigned 32-bit arithmetic, wrapping).
constexpr ElapsedTime elapsed_time(uint32_t count, uint16_t quarters) {
    const uint32_t t = count * quarters;
    return ElapsedTime{static_cast<uint8_t>(t / kQuartersPerHour),
                       static_cast<uint8_t>((t / kQuartersPerMinute) % 60),
                       static_cast<uint8_t>((t / kQuartersPerSecond) % 60)};
}

// The count after one update of the window in the given mode.
constexpr uint32_t next_count(uint32_t count, uint8_t mode) {
    switch (mode) {
        case kReset: return 0;
        case kRunning: return count + 1;
        default: return count;
    }
}

// "mm:ss" below an hour, "hh:mm" from the first hour on.
inline int format_elapsed(char* buf, int32_t chars, const ElapsedTime& t) {
    if (t.hours == 0) return gauge::format_bounded(buf, chars, "%02d:%02d", t.minutes, t.seconds);
    return gauge::format_bounded(buf, chars, "%02d:%02d", t.hours, t.minutes);
}

// The sweep hand shows the elapsed seconds, 0..59.
constexpr double sweep_seconds(uint8_t seconds) { return seconds <= 59 ? seconds : 0; }

// ------------------------------------------------------------ time of day

// A clock value as the whole number it reads (an hour the host holds as
// 11.9999999 reads 12), toward zero.
constexpr int32_t clock_number(double v) { return gauge::to_s32(static_cast<double>(gauge::decimal_units(v, 0))); }

// "hh:mm" of the host's clock hour and minute.
inline int format_time_of_day(char* buf, int32_t chars, double hour, double minute) {
    return gauge::format_bounded(buf, chars, "%02d:%02d", clock_number(hour), clock_number(minute));
}

}  // namespace jetpanel::timekeeping
