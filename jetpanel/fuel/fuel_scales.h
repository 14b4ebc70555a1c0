// The fuel panel's small needle dial as plain data, shared by the needles and
// the artwork generator: the needle tip points at (164,109) for -50 and at
// (281,109) for +50.
#pragma once

#include <cstdint>

#include "frame/dial.h"

namespace jetpanel::fuel {

// The needles turn about this point of the panel.
inline constexpr int32_t kPanelDialPivotX = 223;
inline constexpr int32_t kPanelDialPivotY = 84;

inline constexpr gauge::DialPoint kPanelDial[] = {
    {164, 109, -50},
    {281, 109, 50},
};

}  // namespace jetpanel::fuel
