// What the two light switch panels share: the switch legends at position 0,
// the lit legends at position 1 shown by night rule N2, and a gauge callback
// that loads the panel's sounds at install and releases them at removal.
// The switch icons hang as siblings in the lit legends' next list.
#pragma once

#include <cstddef>

#include "jetpanel/jetpanel.h"

namespace jetpanel {

inline constexpr uint32_t kLightPanelLitLegends = 1;

template <size_t N>
void light_panel_service(int32_t service, gauge::ElementHeader* root, sound::SoundSlot* const (&sounds)[N]) {
    switch (service) {
        case gauge::kServiceInstall:
            for (sound::SoundSlot* s : sounds) sound::load_sound(*s);
            break;
        case gauge::kServiceUpdate: {
            const PanelLighting panel = read_panel_lighting();
            gauge::set_visible(root, kLightPanelLitLegends, panel.n2());
            break;
        }
        case gauge::kServiceRemove:
            for (sound::SoundSlot* s : sounds) sound::unload_sound(*s);
            break;
        default:
            break;
    }
}

}  // namespace jetpanel
