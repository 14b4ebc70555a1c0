// Needle tables of the vertical speed display and the cockpit clock, as
// those gauges declare them. The generator's own copy until their scales
// headers are in the tree.
#pragma once

#include "frame/dial.h"

namespace copies {

// Vertical speed, ft/min; pivot (149,148). Only the angle of each point
// counts: the host turns the pointer towards it.
inline constexpr gauge::DialPoint kVerticalSpeedDial[] = {
    {254, 159, -6000}, {248, 186, -5000}, {236, 210, -4000}, {208, 234, -3000}, {192, 239, -2500},
    {175, 247, -2000}, {149, 247, -1500}, {113, 248, -1000}, {68, 206, -500},   {22, 150, 0},
    {68, 90, 500},     {113, 49, 1000},   {149, 49, 1500},   {175, 49, 2000},   {192, 57, 2500},
    {208, 63, 3000},   {236, 86, 4000},   {248, 110, 5000},  {254, 136, 6000},
};
inline constexpr int32_t kVerticalSpeedPivotX = 149;
inline constexpr int32_t kVerticalSpeedPivotY = 148;

// Elapsed-seconds hand of the clock; pivot (51,50); runs clockwise.
inline constexpr gauge::DialPoint kClockSecondsDial[] = {{51, 4, 0}, {51, 95, 30}, {46, 5, 59}};
inline constexpr int32_t kClockPivotX = 51;
inline constexpr int32_t kClockPivotY = 50;

}  // namespace copies
