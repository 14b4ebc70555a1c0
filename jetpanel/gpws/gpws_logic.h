// Decisions of the ground proximity warning computer, as small pure
// functions: the warning envelopes, the flash rhythm of the lights, the
// callout choices and the steps of the minimums latch and windshear detector.
// Inputs are in the units the simulator hands them: radio altitude in
// metres, vertical speed in 1/256 m/s (one unit is 0.768 ft/min), gear
// position 0 (up) .. 16383 (down), glideslope deviation in needle units.
#pragma once

#include <cstdint>

#include "frame/units.h"

namespace jetpanel::gpws {

struct Inputs {
    double radio_altitude_m = 0;
    double vertical_speed_raw = 0;  // 1/256 m/s, negative = descending
    double gear_position = 0;       // 0 fully up .. 16383 fully down
    double glideslope_deviation = 0;
    double airspeed_kt = 0;
    double on_ground = 0;           // 0 = airborne
    double wind_speed = 0;          // the speed the windshear detector samples
    double toga = 0;                // takeoff/go-around power flag
};

inline constexpr double kGearDown = 16383;

// One alert cycle is 65 refreshes: the counter runs 1 .. 64, 0, 1, ...
constexpr uint16_t next_cycle(uint16_t cycle) {
    const uint16_t next = static_cast<uint16_t>(cycle + 1);
    return next > 64 ? 0 : next;
}

// Four flashes per cycle, each seven or eight refreshes long.
constexpr bool flash_lit(uint16_t cycle) {
    return cycle <= 7 || (cycle >= 17 && cycle <= 23) || (cycle >= 33 && cycle <= 39) ||
           (cycle >= 49 && cycle <= 55);
}

// Too low: gear not fully down below about 1000 ft and not climbing more
// than about 38 ft/min.
constexpr bool too_low(const Inputs& in) {
    return in.gear_position < kGearDown && in.radio_altitude_m < 305 && in.vertical_speed_raw < 50;
}
// Above 190 kt the crew hears "too low, terrain", at 190 or below "too low, gear".
constexpr bool too_low_says_terrain(double airspeed_kt) { return airspeed_kt > 190; }

// Pull up: below about 2500 ft and sinking faster than about 3840 ft/min.
constexpr bool pull_up(const Inputs& in) {
    return in.radio_altitude_m < 763 && in.vertical_speed_raw < -5000;
}

// Don't sink: takeoff/go-around power below about 1000 ft with gear up and
// climbing less than about 384 ft/min (level counts).
constexpr bool dont_sink(const Inputs& in) {
    return in.radio_altitude_m < 305 && in.vertical_speed_raw >= 0 && in.vertical_speed_raw < 500 &&
           in.gear_position == 0 && in.toga != 0;
}

// Below glideslope: well below the beam between about 66 and 1000 ft with
// gear coming down, unless the crew inhibited it.
constexpr bool below_glideslope(const Inputs& in, int32_t gs_inhibit) {
    return in.glideslope_deviation < -55 && in.radio_altitude_m > 20 && in.radio_altitude_m < 305 &&
           in.gear_position > 0 && gs_inhibit == 0;
}

// The pressed-button image stays up for 8 refreshes after a click.
inline constexpr uint16_t kInhibitLampRefreshes = 8;
struct LampStep {
    uint16_t count;
    bool pressed_shown;
};
constexpr LampStep inhibit_lamp_step(uint16_t count) {
    if (count < kInhibitLampRefreshes) return LampStep{static_cast<uint16_t>(count + 1), true};
    return LampStep{kInhibitLampRefreshes, false};
}

// Minimums: armed while descending, gear not fully up, airborne and above
// about 98 ft; below the decision height (feet, converted with kMetresPerFoot) the
// latch counts and the callout sounds on its first count only.
constexpr bool minimums_armed(const Inputs& in) {
    return in.vertical_speed_raw < 0 && in.gear_position > 0 && in.on_ground == 0 && in.radio_altitude_m > 30;
}
constexpr bool below_decision_height(uint32_t decision_height_ft, double radio_altitude_m) {
    return decision_height_ft * gauge::units::kMetresPerFoot > radio_altitude_m;
}
struct CalloutStep {
    uint16_t count;
    bool callout;
};
constexpr CalloutStep minimums_step(uint16_t count, bool armed, bool below_dh) {
    if (!armed) return CalloutStep{0, false};
    if (!below_dh) return CalloutStep{count, false};
    uint16_t next = static_cast<uint16_t>(count + 1);
    if (next > 100) next = 2;
    return CalloutStep{next, next == 1};
}

// Windshear: the two speed samples differ by more than 5 while airborne
// below about 1640 ft. The counter runs 1 .. 99, 0 while it holds and the
// callout sounds at 1, 33 and 66.
constexpr bool windshear(double sample_a, double sample_b, const Inputs& in) {
    const double d = sample_a - sample_b;
    return (d < -5 || d > 5) && in.radio_altitude_m < 500 && in.on_ground == 0;
}
constexpr CalloutStep windshear_step(uint16_t count, bool active) {
    if (!active) return CalloutStep{0, false};
    uint16_t next = static_cast<uint16_t>(count + 1);
    if (next > 99) next = 0;
    return CalloutStep{next, next == 1 || next == 33 || next == 66};
}

}  // namespace jetpanel::gpws
