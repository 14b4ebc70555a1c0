// Pitot-static heat panel: switches A and B with their caution lights. On
// every refresh the panel sends the host pitot heat on while both switches
// are on and off otherwise, so the host's heat follows the switches.
//
// Reads variables: PanelLights (10), PanelPower (753), PitotHeat (13).
// Plays: Jetpanel_toggle_light.wav.
#include "jetpanel/flight/standby_logic.h"
#include "jetpanel/jetpanel.h"

namespace jetpanel {

extern gauge::GaugeHeaderB700 pitot_header;

namespace {
using namespace gauge;

// The two switch positions, module-wide (non-zero = on).
int32_t pitot_heat_a = 0;
int32_t pitot_heat_b = 0;

enum Position : uint32_t { kPanel, kLitLegends, kSideBCaution, kSwitchB, kSideACaution, kSwitchA };

constexpr uint32_t kFlags6 = kErase | kBright;
constexpr uint32_t kFlags7 = kTransparent | kErase | kBright;
constexpr auto kCautionFail = failure_list(Failure{20, 3});

double GAUGE_CALL switch_a_image(Icon700*) { return pitot_heat_a; }
double GAUGE_CALL switch_b_image(Icon700*) { return pitot_heat_b; }

constinit Chain chain{&pitot_header,
    image700(5152).at(0, 0).flags(kTransparent),                                                  // 0 panel
    image700(5155).at(73, 5).flags(kFlags7),                                                      // 1 lit legends
    image700(5164).at(185, 3).flags(kFlags6).failures(kCautionFail),                              // 2 side B lights
    icon700(5158, 2).at(136, 38).flags(kTransparent | kErase).callback(switch_b_image),           // 3 switch B
    image700(5161).at(2, 2).flags(kFlags6).failures(kCautionFail),                                // 4 side A lights
    icon700(5158, 2).at(82, 38).flags(kTransparent | kErase).callback(switch_a_image),            // 5 switch A
};
static_assert(decltype(chain)::size == kSwitchA + 1);

void click_switch(int32_t& position) {
    position = toggled(position);
    sound::play_sound(toggle_sound, sound::setting_a(10000));
}
int32_t GAUGE_CALL switch_a(ClickPoint*, uint32_t) {
    click_switch(pitot_heat_a);
    return 0;
}
int32_t GAUGE_CALL switch_b(ClickPoint*, uint32_t) {
    click_switch(pitot_heat_b);
    return 0;
}

constinit MouseRectB mouse[] = {
    mouse_parent(),
    mouse_child(82, 38, 35, 43).hand().single().call(switch_a),
    mouse_child(136, 38, 35, 43).hand().single().call(switch_b),
    mouse_parent_end(),
    mouse_end(),
};

void install() {
    read_var(SimVar::PanelLights);
    read_var(SimVar::PanelPower);
    const double heat = read_var(SimVar::PitotHeat);
    sound::load_sound(toggle_sound);
    // The panel starts in the host's state.
    if (heat == 1.0) {
        pitot_heat_a = 1;
        pitot_heat_b = 1;
    }
}

void refresh() {
    const PanelLighting panel = read_panel_lighting();
    read_var(SimVar::PitotHeat);
    const bool powered = panel.power > 0;
    ElementHeader* root = chain.root();
    set_visible(root, kLitLegends, panel.n2());
    set_visible(root, kSideACaution, powered && pitot_heat_a == 0);
    set_visible(root, kSideBCaution, powered && pitot_heat_b == 0);
    trigger_key_event(pitot_heat_event(pitot_heat_a, pitot_heat_b), 0);
}

void GAUGE_CALL callback(void*, int32_t service, uint32_t) {
    switch (service) {
        case kServiceInstall: install(); break;
        case kServiceUpdate: refresh(); break;
        case kServiceRemove: sound::unload_sound(toggle_sound); break;
        default: break;
    }
}
}  // namespace

constinit GaugeHeaderB700 pitot_header =
    header700("pitot", chain.element_list(), 100).routines(kSharedRoutines).mouse(mouse).callback(callback);

}  // namespace jetpanel
