// What every gauge of the main panel includes.
#pragma once

#include "frame/gauge_frame.h"
#include "jetpanel/lighting.h"
#include "jetpanel/shared_state.h"
#include "jetpanel/sound_slots.h"
#include "sound/sound.h"

namespace jetpanel {

#define JETPANEL_GAUGE(name) extern gauge::GaugeHeaderB700 name##_header;
#include "jetpanel/gauge_list.inc"
#undef JETPANEL_GAUGE

// The module's one set of seven forwarding routines, shared by every header:
// it works on the root of the first gauge in Linkage (avionics_switch),
// whichever header it was reached from.
struct FirstGauge {
    static gauge::ElementHeader* root() { return avionics_switch_header.element_list[0]; }
    static const gauge::MouseRect* mouse() { return avionics_switch_header.mouse_list; }
    static const void* header() { return &avionics_switch_header; }
};
inline constexpr gauge::Routines kSharedRoutines = gauge::ForwardingRoutines<FirstGauge>::set();

// Every show/hide of the main panel passes its own root and the hidden bit.
inline void show(gauge::ElementHeader* root, uint32_t position) { gauge::show_element(root, position, gauge::kHidden); }
inline void hide(gauge::ElementHeader* root, uint32_t position) { gauge::hide_element(root, position, gauge::kHidden); }

}  // namespace jetpanel
