// The clock's elapsed-seconds dial: where the sweep hand points for 0, 30
// and 59 seconds (pixels inside the clock face). Plain data, shared by the
// hand and by the artwork generator.
#pragma once

#include "frame/dial.h"

namespace jetpanel::timekeeping {

inline constexpr gauge::DialPoint kSweepDial[] = {
    {51, 4, 0},
    {51, 95, 30},
    {46, 5, 59},
};

}  // namespace jetpanel::timekeeping
