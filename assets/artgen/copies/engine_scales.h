// The engine instruments' needle tables, taken from the engine gauges' own
// scales header, so that every mark is drawn where the needle points.
#pragma once

#include "jetpanel/engines/engine_scales.h"

namespace copies {

namespace e = jetpanel::engines;
inline constexpr int32_t kEnginePivotX = e::kLargeDialPivotX;
inline constexpr int32_t kEnginePivotY = e::kLargeDialPivotY;
inline constexpr double kN1RedLine = e::kN1LimitPercent;
inline constexpr double kN2RedLine = e::kN2LimitPercent;
inline constexpr double kEgtRedLine = e::kEgtLimitCelsius;
inline constexpr const auto& kN1Dial = e::kN1Dial;
inline constexpr const auto& kN2Dial = e::kN2Dial;
inline constexpr const auto& kFuelFlowDial = e::kFuelFlowDial;
inline constexpr const auto& kEgtDial = e::kEgtDial;
inline constexpr const auto& kOilPressureDial = e::kOilPressureDial;
inline constexpr const auto& kOilTemperatureDial = e::kOilTemperatureDial;
inline constexpr const auto& kOilQuantityDial = e::kOilQuantityDial;
inline constexpr const auto& kVibrationDial = e::kVibrationDial;

}  // namespace copies
