// The engine instruments' needle tables, as the engine gauges declare them.
// The generator's own copy until the engine gauges' scales header is in the
// tree; then the family file includes that header instead of this one.
#pragma once

#include "frame/dial.h"

namespace copies {

// Every engine dial turns its needles about (75,75).
inline constexpr int32_t kEnginePivotX = 75;
inline constexpr int32_t kEnginePivotY = 75;

// N1, percent: 0 % at 45 degrees, 22.5 degrees per 10 %, radius 68.
inline constexpr gauge::DialPoint kN1Dial[] = {
    {124, 27, 0},  {138, 50, 10}, {143, 75, 20}, {138, 100, 30}, {123, 123, 40}, {102, 137, 50}, {75, 143, 60},
    {49, 138, 70}, {28, 124, 80}, {12, 101, 90}, {7, 75, 100},   {12, 49, 110},  {28, 27, 120},
};
// N2 (percent) and fuel flow share N1's points, one step per point.
inline constexpr gauge::DialPoint kN2Dial[] = {
    {124, 27, 0},  {138, 50, 10}, {143, 75, 20}, {138, 100, 30}, {123, 123, 40}, {102, 137, 50}, {75, 143, 60},
    {49, 138, 70}, {28, 124, 80}, {12, 101, 90}, {7, 75, 100},   {12, 49, 110},  {28, 27, 120},
};
inline constexpr gauge::DialPoint kFuelFlowDial[] = {
    {124, 27, 0},     {138, 50, 1000},  {143, 75, 2000},  {138, 100, 3000}, {123, 123, 4000},
    {102, 137, 5000}, {75, 143, 6000},  {49, 138, 7000},  {28, 124, 8000},  {12, 101, 9000},
    {7, 75, 10000},   {12, 49, 11000},  {28, 27, 12000},
};
// EGT, degrees Celsius.
inline constexpr gauge::DialPoint kEgtDial[] = {
    {138, 50, 0},   {143, 75, 100}, {138, 100, 200}, {123, 123, 300}, {102, 137, 400}, {75, 144, 500},
    {49, 138, 600}, {28, 124, 700}, {12, 102, 800},  {7, 75, 900},    {12, 48, 1000},  {28, 27, 1100},
};
// The small dials: oil pressure (raw, the 0..100 marks span 0..14500), oil
// temperature (degrees Rankine, 489 at 0 C), oil quantity (gallons),
// vibration (units 0..5). The two-point scales run clockwise.
inline constexpr gauge::DialPoint kOilPressureDial[] = {{132, 108, 0}, {141, 75, 14500}};
inline constexpr gauge::DialPoint kOilTemperatureDial[] = {
    {139, 88, 398}, {99, 135, 489}, {38, 129, 579}, {9, 75, 669}, {38, 20, 759}, {75, 9, 849},
};
inline constexpr gauge::DialPoint kOilQuantityDial[] = {{113, 21, 0}, {33, 24, 4.75}};
inline constexpr gauge::DialPoint kVibrationDial[] = {{27, 120, 0}, {141, 75, 5}};

}  // namespace copies
