// Landing, runway turnoff and taxi lights switch panel. The landing lights
// (all four switches in one picture) and the taxi light follow the
// simulator's own variables and send their key events; the two runway
// turnoff switches move together and live only inside the module.
//
// Reads variables: LandingLights (14), TaxiLight (369), PanelLights (10), PanelPower (753).
// Sends key events: LandingLightsSwitch, GroundSpeedBrakeLogic, TaxiLightSwitch.
// Plays: Jetpanel_landing.wav, Jetpanel_toggle_light.wav.
// The lists include what `light_panel.h` does for it.
#include "jetpanel/systems/cabin_logic.h"
#include "jetpanel/systems/light_panel.h"

namespace jetpanel {

extern gauge::GaugeHeaderB700 capt_lights_header;

namespace {
using namespace gauge;

// Both runway turnoff switches, 1 = on; kept for as long as the module is loaded.
uint8_t runway_turnoff_lights = 0;

constexpr uint32_t kSwitchFlags = kTransparent | kErase;

double GAUGE_CALL turnoff_switch(Icon700*) { return runway_turnoff_lights; }

enum Position : uint32_t { kLegends, kLitLegends = kLightPanelLitLegends, kLandingSwitches };

constinit Chain chain{&capt_lights_header,
    image700(6048).at(0, 0).flags(kTransparent),                                      // 0 switch legends
    image700(6051).at(0, 0).flags(kTransparent | kErase | kBright),                   // 1 lit legends
    siblings(icon700(6054, 2).at(13, 36).flags(kSwitchFlags).source(SimVar::LandingLights),  // 2 landing; its siblings:
             icon700(6057, 2).at(197, 41).flags(kSwitchFlags).callback(turnoff_switch),      //   turnoff, left
             icon700(6057, 2).at(238, 41).flags(kSwitchFlags).callback(turnoff_switch),      //   turnoff, right
             icon700(6057, 2).at(307, 41).flags(kSwitchFlags).source(SimVar::TaxiLight)),    //   taxi
};

int32_t GAUGE_CALL landing_click(ClickPoint*, uint32_t) {
    trigger_key_event(KeyEvent::LandingLightsSwitch, 0);
    sound::play_sound(landing_sound);
    return 0;
}

int32_t GAUGE_CALL turnoff_click(ClickPoint*, uint32_t) {
    runway_turnoff_lights = cabin::toggled(runway_turnoff_lights);
    trigger_key_event(KeyEvent::GroundSpeedBrakeLogic, 0);
    sound::play_sound(toggle_sound);
    return 0;
}

int32_t GAUGE_CALL taxi_click(ClickPoint*, uint32_t) {
    trigger_key_event(KeyEvent::TaxiLightSwitch, 0);
    sound::play_sound(toggle_sound);
    return 0;
}

constinit MouseRectB mouse[] = {
    mouse_parent(),
    mouse_child(13, 36, 175, 47).hand().single().call(landing_click),
    mouse_child(197, 41, 76, 39).hand().single().call(turnoff_click),  // both turnoff switches
    mouse_child(307, 41, 36, 39).hand().single().call(taxi_click),
    mouse_parent_end(),
    mouse_end(),
};

sound::SoundSlot* const kSounds[] = {&toggle_sound, &landing_sound};

void GAUGE_CALL callback(void*, int32_t service, uint32_t) { light_panel_service(service, chain.root(), kSounds); }
}  // namespace

constinit GaugeHeaderB700 capt_lights_header =
    header700("capt_lights", chain.element_list(), 100).routines(kSharedRoutines).mouse(mouse).callback(callback);

}  // namespace jetpanel
