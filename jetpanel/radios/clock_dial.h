// The clock's elapsed-seconds dial: where the sweep hand points for 0, 30
// and 59 seconds (pixels inside the clock face). Plain data, shared by the
// hand and by the artwork generator.
#pragma once

#include <cstdint>

#include "frame/dial.h"

namespace jetpanel::timekeeping {

// The sweep hand turns about this point of the clock.
inline constexpr int32_t kHandPivotX = 51;
inline constexpr int32_t kHandPivotY = 50;

inline constexpr gauge::DialPoint kSweepDial[] = {
    {51, 4, 0},
    {51, 95, 30},
    {46, 5, 59},
};

}  // namespace jetpanel::timekeeping
