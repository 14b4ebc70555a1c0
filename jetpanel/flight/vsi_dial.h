// The electronic vertical speed display's scale: where the pointer tip
// points for each rate, feet per minute, and how the host's vertical speed
// maps onto it. Plain data, shared by the pointer and the artwork generator.
#pragma once

#include <cstdint>

#include "frame/dial.h"

namespace jetpanel::vsi {

inline constexpr double kFpmPerRaw = 0.768;  // host units (1/256 m/s) to feet per minute
inline constexpr double kScaleLimitFpm = 6000;

// The pointer turns about this point of the gauge.
inline constexpr int32_t kPointerPivotX = 149;
inline constexpr int32_t kPointerPivotY = 148;

inline constexpr gauge::DialPoint kVsiDial[] = {
    {254, 159, -6000}, {248, 186, -5000}, {236, 210, -4000}, {208, 234, -3000}, {192, 239, -2500},
    {175, 247, -2000}, {149, 247, -1500}, {113, 248, -1000}, {68, 206, -500},   {22, 150, 0},
    {68, 90, 500},     {113, 49, 1000},   {149, 49, 1500},   {175, 49, 2000},   {192, 57, 2500},
    {208, 63, 3000},   {236, 86, 4000},   {248, 110, 5000},  {254, 136, 6000},
};

}  // namespace jetpanel::vsi
