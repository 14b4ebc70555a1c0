// Anti-ice panel of the overhead, shown in its own pop-up window: the wing
// anti-ice switch and the two engine (cowl) anti-ice switches, each with a
// valve-open light that shows bright while its valve moves and dim while it
// is open. The engine switches hold the host's engine anti-ice on or off with
// a key event on every refresh; the wing switch trips off by itself on the
// ground as engine 1 spools up.
//
// Inputs: on-ground flag, engine 1 N2, panel lights and power; the panel's
// own switch positions. Outputs: the valve lights, the engine anti-ice key
// events, the click of a tripping wing switch.
//
// Reads variables: OnGround (60), Engine1N2Percent (625), PanelLights (10), PanelPower (753).
// Sends key events: EngineAntiIceOn, EngineAntiIceOff.
// Plays: Jetpanel_rotary_click.wav, Jetpanel_toggle_light.wav.
#include "jetpanel/jetpanel.h"
#include "jetpanel/systems/overhead_logic.h"

namespace jetpanel {
namespace {
using namespace gauge;
using namespace overhead;

// Switch positions, 1 = on; they live as long as the module stays loaded.
int32_t wing_anti_ice = 0;
int32_t eng1_anti_ice = 0;
int32_t eng2_anti_ice = 0;
// Sampling phase 0..3, and each valve's two samples and transit counter.
uint8_t anti_ice_phase = 0;
Valve wing_valve;
Valve eng1_valve;
Valve eng2_valve;

enum Position : uint32_t {
    kBackground,
    kLitLegends,
    kWingSwitch,
    kWingValveDim,
    kWingValveBright,
    kEng1Switch,
    kEng1ValveDim,
    kEng1ValveBright,
    kEng2Switch,
    kEng2ValveDim,
    kEng2ValveBright,
};

constexpr uint32_t kLightFlags = kTransparent | kErase | kBright;
constexpr auto kLightFailures = failure_list(Failure{20, 3});

double GAUGE_CALL wing_switch_image(Icon700*) { return wing_anti_ice; }
double GAUGE_CALL eng1_switch_image(Icon700*) { return eng1_anti_ice; }
double GAUGE_CALL eng2_switch_image(Icon700*) { return eng2_anti_ice; }

constinit Chain<StaticImageB700, StaticImageB700, IconB700, StaticImageB700, StaticImageB700, IconB700,
                StaticImageB700, StaticImageB700, IconB700, StaticImageB700, StaticImageB700>
    chain{&anti_ice_header,
        image700(6128).at(0, 0).flags(kTransparent),
        image700(6129).at(65, 101).flags(kLightFlags),
        icon700(6130, 2).at(97, 122).flags(kErase).callback(wing_switch_image),
        image700(6134).at(57, 58).flags(kLightFlags).failures(kLightFailures),
        image700(6135).at(57, 58).flags(kLightFlags).failures(kLightFailures),
        icon700(6132, 2).at(238, 119).flags(kTransparent | kErase).callback(eng1_switch_image),
        image700(6136).at(237, 58).flags(kLightFlags).failures(kLightFailures),
        image700(6137).at(237, 58).flags(kLightFlags).failures(kLightFailures),
        icon700(6132, 2).at(320, 119).flags(kTransparent | kErase).callback(eng2_switch_image),
        image700(6136).at(316, 58).flags(kLightFlags).failures(kLightFailures),
        image700(6137).at(316, 58).flags(kLightFlags).failures(kLightFailures),
    };

// The wing switch is a rotary with a click of its own; the engine switches are toggles.
int32_t GAUGE_CALL wing_click(ClickPoint*, uint32_t) {
    wing_anti_ice = toggled(wing_anti_ice);
    sound::play_sound(rotary_click_sound);
    return 0;
}
int32_t GAUGE_CALL eng1_click(ClickPoint*, uint32_t) {
    eng1_anti_ice = toggled(eng1_anti_ice);
    sound::play_sound(toggle_sound);
    return 0;
}
int32_t GAUGE_CALL eng2_click(ClickPoint*, uint32_t) {
    eng2_anti_ice = toggled(eng2_anti_ice);
    sound::play_sound(toggle_sound);
    return 0;
}

constinit MouseRectB mouse[] = {
    mouse_parent(),
    mouse_child(97, 122, 50, 90).hand().single().call(wing_click),
    mouse_child(238, 119, 50, 90).hand().single().call(eng1_click),
    mouse_child(320, 119, 50, 90).hand().single().call(eng2_click),
    mouse_parent_end(),
    mouse_end(),
};

// One valve's refresh: the bright light while it moves, the dim one while its switch is on.
void valve(Valve& v, int32_t switch_position, uint32_t dim, uint32_t bright) {
    ElementHeader* root = chain.root();
    const ValveLights lights = valve_step(v, anti_ice_phase, switch_position);
    if (lights.bright) {
        hide(root, dim);
        show(root, bright);
    } else {
        hide(root, bright);
    }
    set_visible(root, dim, lights.dim);
}

void refresh() {
    const PanelLighting panel = read_panel_lighting();
    const double on_ground = read_var(SimVar::OnGround);
    const double n2_engine1 = read_var(SimVar::Engine1N2Percent);

    set_visible(chain.root(), kLitLegends, panel.n1());

    anti_ice_phase = next_phase(anti_ice_phase);
    valve(wing_valve, wing_anti_ice, kWingValveDim, kWingValveBright);
    if (wing_anti_ice_trips(on_ground, n2_engine1, wing_anti_ice)) {
        wing_anti_ice = 0;
        sound::play_sound(toggle_sound);
    }
    valve(eng1_valve, eng1_anti_ice, kEng1ValveDim, kEng1ValveBright);
    valve(eng2_valve, eng2_anti_ice, kEng2ValveDim, kEng2ValveBright);

    trigger_key_event(engine_anti_ice_on(eng1_anti_ice, eng2_anti_ice) ? KeyEvent::EngineAntiIceOn
                                                                       : KeyEvent::EngineAntiIceOff,
                      0);
}

// The panel lives in a pop-up window: its sounds are released when the window
// closes (service 15), and a later click reloads each on its first play.
void GAUGE_CALL callback(void*, int32_t service, uint32_t) {
    switch (service) {
        case kServiceInstall:
            sound::load_sound(rotary_click_sound);
            sound::load_sound(toggle_sound);
            break;
        case kServiceUpdate: refresh(); break;
        case kServiceDisconnect:
            sound::unload_sound(rotary_click_sound);
            sound::unload_sound(toggle_sound);
            break;
        default: break;
    }
}
}  // namespace

constinit GaugeHeaderB700 anti_ice_header =
    header700("anti_ice", chain.element_list(), 100).routines(kSharedRoutines).mouse(mouse).callback(callback);

}  // namespace jetpanel
