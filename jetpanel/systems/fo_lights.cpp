// Exterior lights switch panel: stabiliser logo, strobe, steady position,
// anti-collision and wing lights. Each switch picture follows the simulator's
// own light variable; a click sends the light's key event and the switch
// clicks.
//
// Reads variables: LogoLight (620), NavigationLights (619), StrobeLights (11), AntiCollisionLight (368),
//   WingLights (621), PanelLights (10), PanelPower (753).
// Sends key events: LogoLightSwitch, StrobeLightSwitch, NavigationLightSwitch, AntiCollisionLightSwitch,
//   WingLightSwitch.
// Plays: Jetpanel_toggle_light.wav.
// The lists include what `light_panel.h` does for it.
#include "jetpanel/systems/light_panel.h"

namespace jetpanel {

extern gauge::GaugeHeaderB700 fo_lights_header;

namespace {
using namespace gauge;

constexpr uint32_t kSwitchFlags = kTransparent | kErase;

// Image 0 lever up (off), 1 lever down (on), straight from the light's variable.
constexpr IconB700 light_switch(int32_t x, SimVar light) {
    return icon700(6038, 2).at(x, 39).flags(kSwitchFlags).source(light);
}

enum Position : uint32_t { kLegends, kLitLegends = kLightPanelLitLegends, kLogoSwitch };

constinit Chain chain{&fo_lights_header,
    image700(6032).at(0, 0).flags(kTransparent),                            // 0 switch legends
    image700(6035).at(0, 0).flags(kTransparent | kErase | kBright),         // 1 lit legends
    siblings(light_switch(2, SimVar::LogoLight),                            // 2 logo; its siblings:
             light_switch(108, SimVar::NavigationLights),                   //   steady position
             light_switch(54, SimVar::StrobeLights),                        //   strobe
             light_switch(175, SimVar::AntiCollisionLight),                 //   anti-collision
             light_switch(245, SimVar::WingLights)),                        //   wing
};

template <KeyEvent kLight>
int32_t GAUGE_CALL light_click(ClickPoint*, uint32_t) {
    trigger_key_event(kLight, 0);
    sound::play_sound(toggle_sound);
    return 0;
}

constinit MouseRectB mouse[] = {
    mouse_parent(),
    mouse_child(2, 39, 35, 43).hand().single().call(light_click<KeyEvent::LogoLightSwitch>),
    mouse_child(54, 39, 35, 43).hand().single().call(light_click<KeyEvent::StrobeLightSwitch>),
    mouse_child(108, 39, 35, 43).hand().single().call(light_click<KeyEvent::NavigationLightSwitch>),
    mouse_child(175, 40, 35, 43).hand().single().call(light_click<KeyEvent::AntiCollisionLightSwitch>),
    mouse_child(245, 40, 35, 43).hand().single().call(light_click<KeyEvent::WingLightSwitch>),
    mouse_parent_end(),
    mouse_end(),
};

sound::SoundSlot* const kSounds[] = {&toggle_sound};

void GAUGE_CALL callback(void*, int32_t service, uint32_t) { light_panel_service(service, chain.root(), kSounds); }
}  // namespace

constinit GaugeHeaderB700 fo_lights_header =
    header700("fo_lights", chain.element_list(), 100).routines(kSharedRoutines).mouse(mouse).callback(callback);

}  // namespace jetpanel
