// Dial scales of the airspeed indicator and the altimeter as plain data: the
// needles build their nonlinearity tables from them, and the artwork
// generator draws the dial marks and numerals from the very same points.
#pragma once

#include "frame/dial.h"

namespace jetpanel {

// Airspeed dial, knots: the pointer's pivot is at (137,134) in the gauge.
inline constexpr gauge::DialPoint kAirspeedDial[] = {
    {137, 9, 60},    {200, 28, 80},  {244, 73, 100}, {259, 134, 120}, {243, 193, 140},
    {201, 239, 160}, {166, 254, 180}, {129, 257, 200}, {43, 216, 250},  {16, 166, 300},
    {14, 107, 350},  {39, 55, 400},  {84, 21, 450},
};
inline constexpr int32_t kAirspeedPivotX = 137;
inline constexpr int32_t kAirspeedPivotY = 134;
// Reference markers (bugs) on the bezel: a full turn in degrees, 0 at the top.
inline constexpr gauge::DialPoint kSpeedMarkerDial[] = {{134, 0, 0}, {133, 0, 359}};

// Altimeter hundreds dial, feet: the pointer's pivot is at (132,136).
inline constexpr gauge::DialPoint kAltimeterDial[] = {
    {132, 21, 0},   {200, 41, 100}, {242, 100, 200}, {241, 171, 300}, {200, 229, 400}, {133, 252, 500},
    {65, 230, 600}, {24, 171, 700}, {24, 100, 800},  {65, 42, 900},   {131, 20, 1000},
};
inline constexpr int32_t kAltimeterPivotX = 132;
inline constexpr int32_t kAltimeterPivotY = 136;

}  // namespace jetpanel
