// Needle tables of the vertical speed display and the cockpit clock, taken from
// those gauges' own dial headers.
#pragma once

#include "frame/dial.h"
#include "jetpanel/flight/vsi_dial.h"
#include "jetpanel/radios/clock_dial.h"

namespace copies {

// Vertical speed, ft/min; pivot (149,148). Only the angle of each point
// counts: the host turns the pointer towards it.
inline constexpr const auto& kVerticalSpeedDial = jetpanel::vsi::kVsiDial;
inline constexpr int32_t kVerticalSpeedPivotX = 149;
inline constexpr int32_t kVerticalSpeedPivotY = 148;

// Elapsed-seconds hand of the clock; pivot (51,50); runs clockwise.
inline constexpr const auto& kClockSecondsDial = jetpanel::timekeeping::kSweepDial;
inline constexpr int32_t kClockPivotX = 51;
inline constexpr int32_t kClockPivotY = 50;

}  // namespace copies
