// The two engine start switches (GRD, OFF, LOW IGN, FLT). On every refresh
// each switch sends its key event: the starter while it is at GRD with panel
// power, the ignition event at OFF, LOW IGN and FLT. A switch left at GRD
// springs back to OFF with a solenoid click once its engine's N2 passes 40 %.
// The positions are the module's and survive removing and reinstalling the
// gauge; the lit legends follow night rule N2.
//
// Reads variables: Engine1N2Percent (625), Engine2N2Percent (644), PanelLights (10), PanelPower (753).
// Plays: Jetpanel_solenoid.wav.
// The lists include what `engine_dial.h` and `engine_dial.cpp` do for it.
#include "jetpanel/engines/engine_dial.h"

namespace jetpanel {
namespace {
using namespace gauge;
using namespace engines;

uint8_t start_switch_1 = kOff;
uint8_t start_switch_2 = kOff;

enum Position : uint32_t {
    kLegends,
    kLitLegends,
    kSwitch1,
    kSwitch2,
};

double GAUGE_CALL switch_1_image(Icon700*) { return start_switch_1; }
double GAUGE_CALL switch_2_image(Icon700*) { return start_switch_2; }

constinit Chain chain{&starter_header,
    image700(6016).at(0, 0).flags(kTransparent),                                                  // legends
    image700(6019).at(0, 0).flags(kTransparent | kErase | kBright),                               // lit legends
    icon700(6022, 4).at(26, 38).flags(kTransparent | kErase).callback(switch_1_image),            // switch 1
    icon700(6022, 4).at(168, 38).flags(kTransparent | kErase).callback(switch_2_image),           // switch 2
};

int32_t GAUGE_CALL switch_1_towards_grd(ClickPoint*, uint32_t) {
    start_switch_1 = start_switch_towards_grd(start_switch_1);
    return 0;
}
int32_t GAUGE_CALL switch_1_towards_flt(ClickPoint*, uint32_t) {
    start_switch_1 = start_switch_towards_flt(start_switch_1);
    return 0;
}
int32_t GAUGE_CALL switch_2_towards_grd(ClickPoint*, uint32_t) {
    start_switch_2 = start_switch_towards_grd(start_switch_2);
    return 0;
}
int32_t GAUGE_CALL switch_2_towards_flt(ClickPoint*, uint32_t) {
    start_switch_2 = start_switch_towards_flt(start_switch_2);
    return 0;
}

// Each switch's left half turns it towards GRD, its right half towards FLT.
constinit MouseRectB mouse[] = {
    mouse_parent(),
    mouse_child(35, 38, 33, 72).down_arrow().single().call(switch_1_towards_grd),
    mouse_child(68, 38, 33, 72).up_arrow().single().call(switch_1_towards_flt),
    mouse_child(177, 38, 33, 72).down_arrow().single().call(switch_2_towards_grd),
    mouse_child(211, 38, 33, 72).up_arrow().single().call(switch_2_towards_flt),
    mouse_parent_end(),
    mouse_end(),
};

void drive(uint8_t& position, double panel_power, double n2_percent, const StartSwitchEvents& events) {
    const StartSwitchStep step = start_switch_step(position, panel_power, n2_percent, events);
    trigger_key_event(step.event, 0);
    if (step.springs_back) {
        position = kOff;
        sound::play_sound(solenoid_sound);
    }
}

void update(ElementHeader* root) {
    const PanelLighting panel = read_panel_lighting();
    const double n2_1 = read_var(SimVar::Engine1N2Percent);
    const double n2_2 = read_var(SimVar::Engine2N2Percent);
    drive(start_switch_1, panel.power, n2_1, kEngine1StartEvents);
    drive(start_switch_2, panel.power, n2_2, kEngine2StartEvents);
    set_visible(root, kLitLegends, panel.n2());
}

void GAUGE_CALL callback(void*, int32_t service, uint32_t) {
    switch (service) {
        case kServiceInstall: sound::load_sound(solenoid_sound); break;
        case kServiceUpdate: update(chain.root()); break;
        case kServiceRemove: sound::unload_sound(solenoid_sound); break;
        default: break;
    }
}
}  // namespace

constinit GaugeHeaderB700 starter_header =
    header700("starter", chain.element_list(), 100).routines(kSharedRoutines).mouse(mouse).callback(callback);

}  // namespace jetpanel
