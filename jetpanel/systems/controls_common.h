// What the flight-control and landing-gear indicators share on the panel
// side: the lit lights' drawing flags and failure list, the builder of one
// lit light, and the chain positions of the two dial gauges (flaps, trim),
// which both hold the lit face at 1, the day pointer at 2 and the lit
// pointer at 3.
#pragma once

#include "jetpanel/jetpanel.h"
#include "jetpanel/systems/controls_logic.h"
#include "jetpanel/systems/controls_scales.h"

namespace jetpanel::controls {

// Lit lights and lit faces: transparent, erased, bright.
inline constexpr uint32_t kLit = gauge::kTransparent | gauge::kErase | gauge::kBright;
// Day pictures that move (knobs, switches, pointers).
inline constexpr uint32_t kDayMoving = gauge::kTransparent | gauge::kErase;
// Lit lights go out with failure 20.
inline constexpr auto kLightFail = gauge::failure_list(gauge::Failure{20, 3});

// A lit light drawn over the unlit one on the gauge's background.
constexpr gauge::StaticImageB700 lit_light(uint32_t bitmap, int32_t x, int32_t y) {
    return gauge::image700(bitmap).at(x, y).flags(kLit).failures(kLightFail);
}

// Chain positions of the two dial gauges.
enum DialPosition : uint32_t { kDialFace, kDialLitFace, kDialDayPointer, kDialLitPointer };


}  // namespace jetpanel::controls
