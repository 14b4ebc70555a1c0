// What the vertical speed display, the standby compass and the pitot heat
// panel decide, as plain functions their gauges call on every refresh and
// click and the tests call directly.
#pragma once

#include <cstdint>

#include "frame/sim_ids.h"
#include "jetpanel/flight/vsi_dial.h"

namespace jetpanel {

// Vertical speed pointer, feet per minute, held at the ends of the +/-6000
// scale (a value that is not a number rests at 0).
constexpr double vsi_pointer_fpm(double vertical_speed_raw) {
    const double fpm = vertical_speed_raw * vsi::kFpmPerRaw;
    if (!(fpm == fpm)) return 0;
    if (fpm > vsi::kScaleLimitFpm) return vsi::kScaleLimitFpm;
    if (fpm < -vsi::kScaleLimitFpm) return -vsi::kScaleLimitFpm;
    return fpm;
}

// The compass tape runs the other way round from the heading: 360 - heading
// for a heading within 0..360, the tape's end (0) for anything else.
inline constexpr double kCompassTapeDegrees = 360;
constexpr double compass_tape(double heading_deg) {
    const double x = kCompassTapeDegrees - heading_deg;
    return x >= 0 && x <= kCompassTapeDegrees ? x : 0;
}

// A pitot heat switch click: off goes on, anything else goes off.
constexpr int32_t toggled(int32_t position) { return position == 0 ? 1 : 0; }

// The host's pitot heat follows the panel: on only while both switches are on.
constexpr gauge::KeyEvent pitot_heat_event(int32_t switch_a, int32_t switch_b) {
    return switch_a != 0 && switch_b != 0 ? gauge::KeyEvent::PitotHeatOn : gauge::KeyEvent::PitotHeatOff;
}

}  // namespace jetpanel
