// Scales of the flight-control indicators as plain data: the flap needle's
// dial points and the trim pointer's travel. The artwork generator includes
// this header to put the dial marks exactly where the pointers go.
#pragma once

#include <cstdint>

#include "frame/dial.h"

namespace jetpanel::controls {

// Flap position needle, by trailing-edge flap position (0 up .. 16383 full):
// the nine points are the dial marks UP, 1, 2, 5, 10, 15, 25, 30 and 40.
inline constexpr gauge::DialPoint kFlapDial[] = {
    {36, 96, 0},        // UP
    {48, 61, 2046},     // 1
    {87, 38, 4093},     // 2
    {125, 43, 6140},    // 5
    {155, 74, 8187},    // 10
    {160, 104, 10234},  // 15
    {151, 133, 12281},  // 25
    {126, 155, 14328},  // 30
    {95, 161, 16382},   // 40
};
// The needles' pivot in the gauge, and inside the 115 x 115 needle bitmaps.
inline constexpr int32_t kFlapPivotX = 98;
inline constexpr int32_t kFlapPivotY = 99;
inline constexpr int32_t kFlapNeedlePivotX = 57;
inline constexpr int32_t kFlapNeedlePivotY = 57;
// The flap needle turns as far as it likes in one refresh.
inline constexpr int32_t kFlapNeedleMaxTurn = 0;

// Elevator trim pointer: a 9 x 10 slider on the 12 x 98 trim scale, resting
// at y 43 with the trim centred. The slider's y axis carries the trim
// (-16383 .. 16383) times kTrimSliderScale; the host moves a slider that
// many pixels and keeps it inside its gauge, so the pointer stays on the
// scale over the whole trim range: at rest for a centred trim, at the top
// (y 0) nose down of it and at the foot (y 88) nose up.
inline constexpr double kTrimSliderScale = 130;
inline constexpr int32_t kTrimPointerRestY = 43;
inline constexpr int32_t kTrimScaleHeight = 98;
inline constexpr int32_t kTrimPointerHeight = 10;

}  // namespace jetpanel::controls
