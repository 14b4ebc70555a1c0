// Needle tables of the vertical speed display and the cockpit clock, taken from
// those gauges' own dial headers.
#pragma once

#include "frame/dial.h"
#include "jetpanel/flight/vsi_dial.h"
#include "jetpanel/radios/clock_dial.h"

namespace copies {

// Vertical speed, ft/min, with its pivot. Only the angle of each point
// counts: the host turns the pointer towards it.
inline constexpr const auto& kVerticalSpeedDial = jetpanel::vsi::kVsiDial;
inline constexpr int32_t kVerticalSpeedPivotX = jetpanel::vsi::kPointerPivotX;
inline constexpr int32_t kVerticalSpeedPivotY = jetpanel::vsi::kPointerPivotY;

// Elapsed-seconds hand of the clock, with its pivot; runs clockwise.
inline constexpr const auto& kClockSecondsDial = jetpanel::timekeeping::kSweepDial;
inline constexpr int32_t kClockPivotX = jetpanel::timekeeping::kHandPivotX;
inline constexpr int32_t kClockPivotY = jetpanel::timekeeping::kHandPivotY;

}  // namespace copies
