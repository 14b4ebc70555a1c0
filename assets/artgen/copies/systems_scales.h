// Needle tables of the flap indicator and the fuel panel's dial, taken from
// those gauges' own scales headers.
#pragma once

#include "frame/dial.h"
#include "jetpanel/fuel/fuel_scales.h"
#include "jetpanel/systems/controls_scales.h"

namespace copies {

// Trailing-edge flap position (0 = up, 16383 = full); the points are the
// dial marks UP, 1, 2, 5, 10, 15, 25, 30, 40.
inline constexpr const auto& kFlapDial = jetpanel::controls::kFlapDial;
inline constexpr int32_t kFlapPivotX = jetpanel::controls::kFlapPivotX;
inline constexpr int32_t kFlapPivotY = jetpanel::controls::kFlapPivotY;

// The fuel panel's needle, -50 to +50; runs clockwise over the top.
inline constexpr const auto& kFuelTemperatureDial = jetpanel::fuel::kPanelDial;
inline constexpr int32_t kFuelTemperaturePivotX = jetpanel::fuel::kPanelDialPivotX;
inline constexpr int32_t kFuelTemperaturePivotY = jetpanel::fuel::kPanelDialPivotY;

}  // namespace copies
