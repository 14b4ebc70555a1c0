// Hydraulic pump panel of the overhead, shown in its own pop-up window: four
// pump switches (engine-driven pump 1 and electric pump 2 feed system A,
// electric pump 1 and engine-driven pump 2 feed system B), a low-pressure
// light over each, and the forward entry and aft service door lights of the
// door annunciator block drawn on the same panel.
//
// Inputs: engine N2, flaps, parking brake, anti-collision light, on-ground
// flag (as last looked up by another gauge), panel lights and power; the
// panel's own switch positions. Outputs: the lights, the caution flags
// hyd_caution and door_caution for the caution annunciator (written on every
// refresh), and the key events sent on every refresh while system B, or
// both systems, have lost all their pumps.
//
// Reads variables: Engine1N2Percent (625), Engine2N2Percent (644), AntiCollisionLight (368), ParkingBrake (323),
//   TrailingEdgeFlaps (329), OnGround (60), PanelLights (10), PanelPower (753).
// Sends key events: HydraulicSystemBPumpsLow, HydraulicAllPumpsLow, HydraulicAllPumpsLowOnGround.
// Plays: Jetpanel_toggle_light.wav.
// Writes shared state: hyd_caution, door_caution.
#include "jetpanel/jetpanel.h"
#include "jetpanel/systems/overhead_logic.h"

namespace jetpanel {
namespace {
using namespace gauge;
using namespace overhead;

// Pump switch positions, 1 = on; they live as long as the module stays loaded.
int32_t hyd_eng1_pump = 1;
int32_t hyd_elec2_pump = 0;
int32_t hyd_elec1_pump = 0;
int32_t hyd_eng2_pump = 1;
// Low-pressure flags, recomputed on every refresh.
LowPressure hyd_low_pressure = {false, false, false, false};

enum Position : uint32_t {
    kBackground,
    kLitLegends,
    kEng1PumpSwitch,
    kEng1PumpLight,
    kElec2PumpSwitch,
    kElec2PumpLight,
    kElec1PumpSwitch,
    kElec1PumpLight,
    kEng2PumpSwitch,
    kEng2PumpLight,
    kForwardEntryDoorLight,
    kAftServiceDoorLight,
};

constexpr uint32_t kLightFlags = kTransparent | kErase | kBright;
constexpr uint32_t kSwitchFlags = kTransparent | kErase;
constexpr auto kLightFailures = failure_list(Failure{20, 3});

// Switch pictures: image 0 off (lever up), 1 on (lever down).
double GAUGE_CALL eng1_pump_image(Icon700*) { return hyd_eng1_pump; }
double GAUGE_CALL elec2_pump_image(Icon700*) { return hyd_elec2_pump; }
double GAUGE_CALL elec1_pump_image(Icon700*) { return hyd_elec1_pump; }
double GAUGE_CALL eng2_pump_image(Icon700*) { return hyd_eng2_pump; }

constinit Chain<StaticImageB700, StaticImageB700, IconB700, StaticImageB700, IconB700, StaticImageB700, IconB700,
                StaticImageB700, IconB700, StaticImageB700, StaticImageB700, StaticImageB700>
    chain{&hydraulic_header,
        image700(6080).at(0, 0).flags(0),
        image700(6083).at(76, 81).flags(kLightFlags),
        icon700(6074, 2).at(66, 85).flags(kSwitchFlags).callback(eng1_pump_image),
        image700(6073).at(51, 37).flags(kLightFlags).failures(kLightFailures),
        icon700(6074, 2).at(147, 85).flags(kSwitchFlags).callback(elec2_pump_image),
        image700(6073).at(130, 37).flags(kLightFlags).failures(kLightFailures),
        icon700(6074, 2).at(251, 85).flags(kSwitchFlags).callback(elec1_pump_image),
        image700(6073).at(238, 37).flags(kLightFlags).failures(kLightFailures),
        icon700(6074, 2).at(330, 85).flags(kSwitchFlags).callback(eng2_pump_image),
        image700(6073).at(317, 37).flags(kLightFlags).failures(kLightFailures),
        image700(6086).at(59, 239).flags(kLightFlags).failures(kLightFailures),
        image700(6089).at(299, 276).flags(kLightFlags).failures(kLightFailures),
    };

void toggle(int32_t& pump) {
    pump = toggled(pump);
    sound::play_sound(toggle_sound);
}

int32_t GAUGE_CALL eng1_pump_click(ClickPoint*, uint32_t) {
    toggle(hyd_eng1_pump);
    return 0;
}
int32_t GAUGE_CALL elec2_pump_click(ClickPoint*, uint32_t) {
    toggle(hyd_elec2_pump);
    return 0;
}
int32_t GAUGE_CALL elec1_pump_click(ClickPoint*, uint32_t) {
    toggle(hyd_elec1_pump);
    return 0;
}
int32_t GAUGE_CALL eng2_pump_click(ClickPoint*, uint32_t) {
    toggle(hyd_eng2_pump);
    return 0;
}

constinit MouseRectB mouse[] = {
    mouse_parent(),
    mouse_child(66, 85, 50, 90).hand().single().call(eng1_pump_click),
    mouse_child(147, 85, 50, 90).hand().single().call(elec2_pump_click),
    mouse_child(251, 85, 50, 90).hand().single().call(elec1_pump_click),
    mouse_child(330, 85, 50, 90).hand().single().call(eng2_pump_click),
    mouse_parent_end(),
    mouse_end(),
};

PumpSwitches switches() { return PumpSwitches{hyd_eng1_pump, hyd_elec2_pump, hyd_elec1_pump, hyd_eng2_pump}; }

void install() {
    sound::load_sound(toggle_sound);
    const double n2_1 = read_var(SimVar::Engine1N2Percent);
    const double n2_2 = read_var(SimVar::Engine2N2Percent);
    const PumpSwitches s = pumps_at_install(switches(), n2_1, n2_2);
    hyd_eng1_pump = s.eng1;
    hyd_elec2_pump = s.elec2;
    hyd_elec1_pump = s.elec1;
    hyd_eng2_pump = s.eng2;
}

void refresh() {
    ElementHeader* root = chain.root();
    const PanelLighting panel = read_panel_lighting();
    DoorInputs doors;
    doors.n2_engine1 = read_var(SimVar::Engine1N2Percent);
    doors.n2_engine2 = read_var(SimVar::Engine2N2Percent);
    doors.anti_collision = read_var(SimVar::AntiCollisionLight);
    doors.parking_brake = read_var(SimVar::ParkingBrake);
    doors.flaps = read_var(SimVar::TrailingEdgeFlaps);

    set_visible(root, kLitLegends, panel.n1());

    const LowPressure low = low_pressure(switches(), doors.n2_engine1, doors.n2_engine2);
    hyd_low_pressure = low;
    set_visible(root, kEng1PumpLight, low.eng1);
    set_visible(root, kElec2PumpLight, low.elec2);
    set_visible(root, kEng2PumpLight, low.eng2);
    set_visible(root, kElec1PumpLight, low.elec1);
    hyd_caution = any_low(low) ? 1 : 0;

    if (system_b_lost(low)) trigger_key_event(KeyEvent::HydraulicSystemBPumpsLow, 0);
    if (both_systems_lost(low)) {
        trigger_key_event(KeyEvent::HydraulicAllPumpsLow, 0);
        // The on-ground flag as another gauge of the panel last looked it up.
        if (peek_var(SimVar::OnGround) != 0) trigger_key_event(KeyEvent::HydraulicAllPumpsLowOnGround, 0);
    }

    const bool forward_door = forward_entry_door_open(doors);
    set_visible(root, kForwardEntryDoorLight, forward_door);
    door_caution = forward_door ? 1 : 0;
    set_visible(root, kAftServiceDoorLight, aft_service_door_open(doors));
}

// The panel lives in a pop-up window: its sound is released when the window
// closes (service 15), and a later click reloads it on its first play.
void GAUGE_CALL callback(void*, int32_t service, uint32_t) {
    switch (service) {
        case kServiceInstall: install(); break;
        case kServiceUpdate: refresh(); break;
        case kServiceDisconnect: sound::unload_sound(toggle_sound); break;
        default: break;
    }
}
}  // namespace

constinit GaugeHeaderB700 hydraulic_header =
    header700("hydraulic", chain.element_list(), 100).routines(kSharedRoutines).mouse(mouse).callback(callback);

}  // namespace jetpanel
