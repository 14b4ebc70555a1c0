// Needle scales of the engine instruments, as plain dial tables: the point on
// the dial each needle tip points at for a value. The needles take their
// nonlinearity tables from these, and the artwork generator draws the dial
// marks from the very same points.
#pragma once

#include <cstdint>

#include "frame/dial.h"

namespace jetpanel::engines {

using gauge::DialPoint;

// ------------------------------------------------------------ limits

// The red lines: a limit light comes on above its limit, and the dial's red
// line is drawn at it.
inline constexpr double kN1LimitPercent = 106;
inline constexpr double kN2LimitPercent = 106;
inline constexpr double kEgtLimitCelsius = 920;

// ------------------------------------------------------------ large dials

// The large dials (N1, N2, fuel flow) share one circle of 13 marks around the
// pivot: the first mark 45 degrees clockwise from the top, each further mark
// 22.5 degrees on, the last at 315 degrees, all 68 pixels from the pivot.
inline constexpr int32_t kLargeDialPivotX = 75;
inline constexpr int32_t kLargeDialPivotY = 75;
inline constexpr int32_t kLargeDialRadius = 68;
inline constexpr double kLargeDialFirstMarkDeg = 45;
inline constexpr double kLargeDialDegPerMark = 22.5;

// N1 and N2, percent: 10 % per mark, 0 to 120 %.
inline constexpr DialPoint kN1Dial[] = {
    {124, 27, 0},
    {138, 50, 10},
    {143, 75, 20},
    {138, 100, 30},
    {123, 123, 40},
    {102, 137, 50},
    {75, 143, 60},
    {49, 138, 70},
    {28, 124, 80},
    {12, 101, 90},
    {7, 75, 100},
    {12, 49, 110},
    {28, 27, 120},
};
// N2 is read on the same dial as N1.
inline constexpr const DialPoint (&kN2Dial)[13] = kN1Dial;
// Fuel flow: 1000 per mark, 0 to 12,000.
inline constexpr DialPoint kFuelFlowDial[] = {
    {124, 27, 0},
    {138, 50, 1000},
    {143, 75, 2000},
    {138, 100, 3000},
    {123, 123, 4000},
    {102, 137, 5000},
    {75, 143, 6000},
    {49, 138, 7000},
    {28, 124, 8000},
    {12, 101, 9000},
    {7, 75, 10000},
    {12, 49, 11000},
    {28, 27, 12000},
};
// Exhaust gas temperature, degrees Celsius: 100 per mark, 0 to 1100; the
// scale starts one mark later than the others.
inline constexpr DialPoint kEgtDial[] = {
    {138, 50, 0},
    {143, 75, 100},
    {138, 100, 200},
    {123, 123, 300},
    {102, 137, 400},
    {75, 144, 500},
    {49, 138, 600},
    {28, 124, 700},
    {12, 102, 800},
    {7, 75, 900},
    {12, 48, 1000},
    {28, 27, 1100},
};

// ------------------------------------------------------------ small dials

// Oil pressure: the face's 0 to 100 marks span the host's 0 to 14500, running
// clockwise from the lower right over nearly the full circle.
inline constexpr DialPoint kOilPressureDial[] = {
    {132, 108, 0},
    {141, 75, 14500},
};
// Oil temperature in degrees Rankine as the face's -50 to 200 Celsius marks
// are placed (489 at 0 degrees Celsius).
inline constexpr DialPoint kOilTemperatureDial[] = {
    {139, 88, 398},
    {99, 135, 489},
    {38, 129, 579},
    {9, 75, 669},
    {38, 20, 759},
    {75, 9, 849},
};
// Oil quantity, gallons: the face is marked 0 to 4.
inline constexpr DialPoint kOilQuantityDial[] = {
    {113, 21, 0},
    {33, 24, 4.75},
};
// Vibration, 0 to 5.
inline constexpr DialPoint kVibrationDial[] = {
    {27, 120, 0},
    {141, 75, 5},
};

}  // namespace jetpanel::engines
