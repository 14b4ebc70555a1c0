// Yaw damper panel: the yaw damper switch and its warning light, the
// battery switch and the panel-light knob. The switch pictures follow the
// host's variables; a click sends the host the switch's event and, for the
// two toggle switches, sounds the toggle click. Lit panel by night rule N2.
//
// Reads variables: PanelLights (10), BatterySwitch (363), YawDamper (114), PanelPower (753).
// Sends key events: YawDamperSwitch, BatterySwitchToggle, PanelLightsKnob.
// Plays: Jetpanel_toggle_light.wav.
#include "jetpanel/systems/controls_common.h"

namespace jetpanel {

extern gauge::GaugeHeaderB700 yaw_header;

namespace {
using namespace gauge;
using namespace controls;

enum Position : uint32_t { kPanel, kLitPanel, kPanelLightKnob, kBatterySwitch, kYawDamperLight, kYawDamperSwitch };

constinit Chain chain{&yaw_header,
    image700(5712).at(0, 0).flags(kTransparent),                                                  // 0 panel
    image700(5713).at(0, 0).flags(kLit),                                                          // 1 lit panel
    icon700(5715, 2).at(236, 48).flags(kDayMoving).source(SimVar::PanelLights),                  // 2 panel-light knob
    icon700(5721, 2).at(123, 27).flags(kDayMoving).source(SimVar::BatterySwitch),                // 3 battery switch
    icon700(5724, 1).at(5, 34).flags(kErase | kBright).failures(kLightFail)
        .source(SimVar::YawDamper),                                                               // 4 YAW DAMPER light
    icon700(5718, 2).at(56, 76).flags(kDayMoving).source(SimVar::YawDamper),                     // 5 yaw damper switch
};
static_assert(decltype(chain)::size == kYawDamperSwitch + 1);

int32_t GAUGE_CALL yaw_damper_switch(ClickPoint*, uint32_t) {
    trigger_key_event(KeyEvent::YawDamperSwitch, 0);
    sound::play_sound(toggle_sound);
    return 0;
}
int32_t GAUGE_CALL battery_switch(ClickPoint*, uint32_t) {
    trigger_key_event(KeyEvent::BatterySwitchToggle, 0);
    sound::play_sound(toggle_sound);
    return 0;
}
// The knob turns without a click.
int32_t GAUGE_CALL panel_light_knob(ClickPoint*, uint32_t) {
    trigger_key_event(KeyEvent::PanelLightsKnob, 0);
    return 0;
}

constinit MouseRectB mouse[] = {
    mouse_parent(),
    mouse_child(56, 76, 35, 43).hand().single().call(yaw_damper_switch),
    mouse_child(123, 27, 45, 85).hand().single().call(battery_switch),
    mouse_child(236, 48, 70, 64).hand().single().call(panel_light_knob),
    mouse_parent_end(),
    mouse_end(),
};

void refresh() {
    const PanelLighting panel = read_panel_lighting();
    const double yaw_damper = read_var(SimVar::YawDamper);
    ElementHeader* root = chain.root();
    set_visible(root, kLitPanel, panel.n2());
    set_visible(root, kYawDamperLight, yaw_damper_light(panel.power, yaw_damper));
}

void GAUGE_CALL callback(void*, int32_t service, uint32_t) {
    switch (service) {
        case kServiceInstall:
            sound::load_sound(toggle_sound);
            break;
        case kServiceUpdate:
            refresh();
            break;
        case kServiceRemove:
            sound::unload_sound(toggle_sound);
            break;
        default:
            break;
    }
}
}  // namespace

constinit GaugeHeaderB700 yaw_header =
    header700("yaw", chain.element_list(), 100).routines(kSharedRoutines).mouse(mouse).callback(callback);

}  // namespace jetpanel
