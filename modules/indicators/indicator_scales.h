// Dial scales of the cabin altitude and flap position indicators as plain
// data: each needle builds its nonlinearity table from them, and the artwork
// generator draws the marks and numerals from the same points.
#pragma once

#include "frame/dial.h"

namespace indicators {

// Cabin altitude, feet; the needle's pivot is at (73,73). The last point is
// the stop just past the 8.
inline constexpr gauge::DialPoint kCabinAltitudeDial[] = {
    {137, 69, 0},    {132, 93, 1000}, {123, 111, 2000}, {110, 122, 3000}, {93, 131, 4000},
    {74, 134, 5000}, {53, 130, 6000}, {38, 122, 7000},  {22, 110, 8000},  {21, 107, 99999},
};
inline constexpr int32_t kCabinAltitudePivotX = 73;
inline constexpr int32_t kCabinAltitudePivotY = 73;

// Flap position, degrees; the needle's pivot is at (92,105).
inline constexpr gauge::DialPoint kFlapDial[] = {{216, 97, 0}, {214, 159, 15}, {192, 199, 30}, {145, 242, 46}};
inline constexpr int32_t kFlapPivotX = 92;
inline constexpr int32_t kFlapPivotY = 105;

}  // namespace indicators
