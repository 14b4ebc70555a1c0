// Scales of the attitude director indicators as plain data: the bank pointer
// and the decision-height markers build their nonlinearity tables from them,
// and the artwork generator draws the bank scale and the radio altitude dial
// from the same points.
#pragma once

#include "frame/dial.h"

namespace jetpanel {

// Bank pointer, degrees of bank; pivot at (125,108) in the gauge.
inline constexpr gauge::DialPoint kBankScaleDial[] = {
    {71, 75, -60}, {81, 61, -45}, {94, 49, -30}, {104, 45, -20}, {115, 42, -10}, {127, 41, 0},
    {138, 42, 10}, {149, 46, 20}, {159, 49, 30}, {172, 61, 45},  {182, 75, 60},
};
inline constexpr int32_t kBankPivotX = 125;
inline constexpr int32_t kBankPivotY = 108;

// Decision-height marker on the radio altitude dial, feet; pivot at (201,157).
inline constexpr gauge::DialPoint kDecisionHeightDialPoints[] = {
    {201, 137, 0},   {214, 140, 100}, {221, 150, 200}, {221, 163, 300}, {214, 174, 400}, {201, 177, 500},
    {188, 174, 600}, {181, 163, 700}, {181, 150, 800}, {188, 140, 900}, {200, 137, 999},
};
inline constexpr int32_t kRadioAltDialX = 201;
inline constexpr int32_t kRadioAltDialY = 157;

}  // namespace jetpanel
