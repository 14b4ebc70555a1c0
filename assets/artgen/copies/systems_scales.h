// Needle tables of the flap indicator and the fuel panel's dial, as those
// gauges declare them. The generator's own copy until their scales headers
// are in the tree.
#pragma once

#include "frame/dial.h"

namespace copies {

// Trailing-edge flap position (0 = up, 16383 = full); the points are the
// dial marks UP, 1, 2, 5, 10, 15, 25, 30, 40. Pivot (98,99).
inline constexpr gauge::DialPoint kFlapDial[] = {
    {36, 96, 0},       {48, 61, 2046},    {87, 38, 4093},    {125, 43, 6140}, {155, 74, 8187},
    {160, 104, 10234}, {151, 133, 12281}, {126, 155, 14328}, {95, 161, 16382},
};
inline constexpr int32_t kFlapPivotX = 98;
inline constexpr int32_t kFlapPivotY = 99;

// The fuel panel's needle, -50 to +50, pivot (223,84); runs clockwise over the top.
inline constexpr gauge::DialPoint kFuelTemperatureDial[] = {{164, 109, -50}, {281, 109, 50}};
inline constexpr int32_t kFuelTemperaturePivotX = 223;
inline constexpr int32_t kFuelTemperaturePivotY = 84;

}  // namespace copies
