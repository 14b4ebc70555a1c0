// Overhead fuel panel of the twin-jet, in its own pop-up window: six boost
// pump switches (two per tank: centre, left, right) each with a low-pressure
// light, the crossfeed selector with its valve-open and in-transit lights,
// an engine fuel valve light pair per engine and a small needle dial.
//
// The panel keeps its switch positions itself (set from the tank contents
// at install, then changed only by clicks). On every refresh it works out
// the low-pressure lights from the switches and the tank quantities, raises
// the fuel low-pressure caution for the caution annunciator, drives the
// host's tank selection from the crossfeed switch and the tank balance, and
// above 26000 ft cuts off the fuel of an engine whose side has lost all its
// boost pressure. Its sounds are released when its window closes.
//
// Reads variables: CentreTankFuelGallons (305), LeftTankFuelGallons (304), RightTankFuelGallons (303),
//   FuelPanelDialSource (341), PanelPower (753), IndicatedAltitudeFeet (74), Engine1FuelControlLever (130),
//   Engine2FuelControlLever (165), PanelLights (10).
// Sends key events: Engine1FuelControlLeverSet, Engine2FuelControlLeverSet.
// Plays: Jetpanel_rotary_click.wav, Jetpanel_toggle_light.wav.
// Writes shared state: fuel_low_pressure_caution.
#include "jetpanel/fuel/fuel_logic.h"
#include "jetpanel/fuel/fuel_scales.h"
#include "jetpanel/jetpanel.h"

namespace jetpanel {

extern gauge::GaugeHeaderB700 fuel_boost_header;

namespace {
using namespace gauge;
using namespace fuel;
using V = SimVar;

// ------------------------------------------------------------ module-wide state

int32_t crossfeed_switch = 0;                // 1 = open
int32_t pump_switches[kPumpCount] = {};      // 1 = pump on
int32_t low_pressure_states[kPumpCount] = {};  // 1 = low-pressure light lit
uint8_t boost_cycle = 0;
ChangeMonitor crossfeed_monitor;
ChangeMonitor engine1_valve_monitor;
ChangeMonitor engine2_valve_monitor;

// Each pump's tank.
constexpr SimVar kPumpTank[kPumpCount] = {V::CentreTankFuelGallons, V::CentreTankFuelGallons,
                                          V::LeftTankFuelGallons,   V::LeftTankFuelGallons,
                                          V::RightTankFuelGallons,  V::RightTankFuelGallons};

// ------------------------------------------------------------ value callbacks

double GAUGE_CALL crossfeed_selector(Icon700*) { return crossfeed_switch; }
template <Pump P>
double GAUGE_CALL pump_switch(Icon700*) { return pump_switches[P]; }

// ------------------------------------------------------------ element chain

enum Position : uint32_t {
    kUnlitPanel,
    kLitPanel,
    kUnlitNeedle,
    kLitNeedle,
    kNeedleHub,
    kCrossfeedSelector,
    kCrossfeedOpenLight,
    kCrossfeedTransitLight,
    kEngine1ValveLight,
    kEngine1TransitLight,
    kEngine2ValveLight,
    kEngine2TransitLight,
    kCentre1Switch,
    kCentre2Switch,
    kCentre1LowPressure,
    kCentre2LowPressure,
    kLeft1Switch,
    kLeft2Switch,
    kLeft1LowPressure,
    kLeft2LowPressure,
    kRight1Switch,
    kRight2Switch,
    kRight1LowPressure,
    kRight2LowPressure,
};

constexpr Position kLowPressureLight[kPumpCount] = {kCentre1LowPressure, kCentre2LowPressure, kLeft1LowPressure,
                                                    kLeft2LowPressure,   kRight1LowPressure,  kRight2LowPressure};

constexpr auto kFail3 = failure_list(Failure{20, 3});
constexpr auto kFail1 = failure_list(Failure{20, 1});
constexpr auto kDial = nonlinearity(kPanelDial);
constexpr uint32_t kLit = kTransparent | kErase | kBright;
constexpr uint32_t kPlain = kTransparent | kErase;

constexpr NeedleB700 dial_needle(uint32_t bitmap, uint32_t flags) {
    return needle700(bitmap).at(kPanelDialPivotX, kPanelDialPivotY).pivot(0, 5).flags(flags).failures(kFail1).source(V::FuelPanelDialSource)
        .table(kDial);
}
constexpr StaticImageB700 light(uint32_t bitmap, int32_t x, int32_t y) {
    return image700(bitmap).at(x, y).flags(kLit).failures(kFail3);
}
template <Pump P>
constexpr IconB700 pump_switch_icon(int32_t x, int32_t y) {
    return icon700(6074, 2).at(x, y).flags(kPlain).callback(pump_switch<P>);
}

using Img = StaticImageB700;
using Ico = IconB700;
using Ndl = NeedleB700;
constinit Chain<Img, Img, Ndl, Ndl, Img, Ico, Img, Img, Img, Img, Img, Img, Ico, Ico, Img, Img, Ico, Ico, Img, Img, Ico,
                Ico, Img, Img>
    chain{&fuel_boost_header,
        image700(6064).at(0, 0).flags(kTransparent),                                    //  0 panel, unlit
        image700(6065).at(0, 0).flags(kLit),                                            //  1 panel, lit
        dial_needle(6076, kPlain | kFlag80),                                            //  2 needle, unlit
        dial_needle(6077, kLit | kFlag80),                                              //  3 needle, lit
        image700(6066).at(200, 61).flags(kPlain),                                       //  4 needle hub
        icon700(6067, 2).at(179, 228).flags(kPlain).callback(crossfeed_selector),       //  5 crossfeed selector
        light(6078, 186, 166),                                                          //  6 crossfeed valve open
        light(6079, 186, 166),                                                          //  7 crossfeed in transit
        light(6069, 66, 10),                                                            //  8 engine 1 valve
        light(6070, 66, 10),                                                            //  9 engine 1 in transit
        light(6069, 304, 10),                                                           // 10 engine 2 valve
        light(6070, 304, 10),                                                           // 11 engine 2 in transit
        pump_switch_icon<kCentre1>(158, 380),                                           // 12 centre pump 1
        pump_switch_icon<kCentre2>(233, 380),                                           // 13 centre pump 2
        light(6073, 146, 328),                                                          // 14 centre 1 low pressure
        light(6073, 224, 328),                                                          // 15 centre 2 low pressure
        pump_switch_icon<kLeft1>(69, 549),                                              // 16 left pump 1
        pump_switch_icon<kLeft2>(146, 549),                                             // 17 left pump 2
        light(6073, 53, 494),                                                           // 18 left 1 low pressure
        light(6073, 132, 494),                                                          // 19 left 2 low pressure
        pump_switch_icon<kRight1>(249, 549),                                            // 20 right pump 1
        pump_switch_icon<kRight2>(332, 549),                                            // 21 right pump 2
        light(6073, 237, 494),                                                          // 22 right 1 low pressure
        light(6073, 316, 494),                                                          // 23 right 2 low pressure
    };
static_assert(decltype(chain)::size == kRight2LowPressure + 1);

// ------------------------------------------------------------ mouse areas

int32_t GAUGE_CALL crossfeed_click(ClickPoint*, uint32_t) {
    crossfeed_switch = flipped(crossfeed_switch);
    sound::play_sound(rotary_click_sound);
    return 0;
}
template <Pump P>
int32_t GAUGE_CALL pump_click(ClickPoint*, uint32_t) {
    pump_switches[P] = flipped(pump_switches[P]);
    sound::play_sound(toggle_sound);
    return 0;
}

constinit MouseRectB mouse[] = {
    mouse_parent(),
    mouse_child(179, 228, 88, 88).hand().single().call(crossfeed_click),
    mouse_child(158, 380, 50, 90).hand().single().call(pump_click<kCentre1>),
    mouse_child(233, 380, 50, 90).hand().single().call(pump_click<kCentre2>),
    mouse_child(69, 549, 50, 90).hand().single().call(pump_click<kLeft1>),
    mouse_child(146, 549, 50, 90).hand().single().call(pump_click<kLeft2>),
    mouse_child(249, 549, 50, 90).hand().single().call(pump_click<kRight1>),
    mouse_child(332, 549, 50, 90).hand().single().call(pump_click<kRight2>),
    mouse_parent_end(),
    mouse_end(),
};

// ------------------------------------------------------------ gauge callback

ElementHeader* root() { return chain.root(); }

// The steady light gives way to the transit light while the monitor runs;
// the caller decides afterwards whether the steady light shows.
void watch(ChangeMonitor& monitor, int32_t value, Position steady, Position transit) {
    if (monitor_step(monitor, boost_cycle, value)) {
        hide(root(), steady);
        show(root(), transit);
    } else {
        hide(root(), transit);
    }
}

void install() {
    sound::load_sound(rotary_click_sound);
    sound::load_sound(toggle_sound);
    const double power = read_var(V::PanelPower);
    const double left = read_var(V::LeftTankFuelGallons);
    const double right = read_var(V::RightTankFuelGallons);
    const double centre = read_var(V::CentreTankFuelGallons);
    pump_switches[kCentre1] = pump_switches[kCentre2] = pump_at_install(centre, power);
    pump_switches[kLeft1] = pump_switches[kLeft2] = pump_at_install(left, power);
    pump_switches[kRight1] = pump_switches[kRight2] = pump_at_install(right, power);
}

void refresh() {
    const PanelLighting panel = read_panel_lighting();
    const double altitude_ft = read_var(V::IndicatedAltitudeFeet);
    const double left = read_var(V::LeftTankFuelGallons);
    const double right = read_var(V::RightTankFuelGallons);
    const double centre = read_var(V::CentreTankFuelGallons);
    const double lever1 = read_var(V::Engine1FuelControlLever);
    const double lever2 = read_var(V::Engine2FuelControlLever);

    switch_lit_set(root(), panel.n1(), Elements<kLitPanel, kLitNeedle>{}, Elements<kUnlitNeedle>{});

    boost_cycle = next_cycle(boost_cycle);

    watch(crossfeed_monitor, crossfeed_switch, kCrossfeedOpenLight, kCrossfeedTransitLight);
    set_visible(root(), kCrossfeedOpenLight, crossfeed_switch == 1);
    trigger_key_event(feed_event(crossfeed_switch, left, right), 0);

    watch(engine1_valve_monitor, to_s32(lever1), kEngine1ValveLight, kEngine1TransitLight);
    set_visible(root(), kEngine1ValveLight, valve_light(lever1));
    watch(engine2_valve_monitor, to_s32(lever2), kEngine2ValveLight, kEngine2TransitLight);
    set_visible(root(), kEngine2ValveLight, valve_light(lever2));

    // The caution goes by the lights as they stood before this refresh.
    const int32_t* lp = low_pressure_states;
    const bool lost = tank_lost_pressure(centre, lp[kCentre1], lp[kCentre2]) ||
                      tank_lost_pressure(left, lp[kLeft1], lp[kLeft2]) ||
                      tank_lost_pressure(right, lp[kRight1], lp[kRight2]);
    fuel_low_pressure_caution = lost ? 1 : 0;

    // The tanks' records as this refresh looked them up above.
    for (uint32_t p = 0; p < kPumpCount; ++p) {
        low_pressure_states[p] = low_pressure(peek_var(kPumpTank[p]), pump_switches[p]);
        set_visible(root(), kLowPressureLight[p], low_pressure_states[p] == 1);
    }

    // Each refresh again while it holds, so the engine stays cut off.
    if (engine_starved(altitude_ft, low_pressure_states, kLeft1, kLeft2))
        trigger_key_event(KeyEvent::Engine1FuelControlLeverSet, 0);
    if (engine_starved(altitude_ft, low_pressure_states, kRight1, kRight2))
        trigger_key_event(KeyEvent::Engine2FuelControlLeverSet, 0);
}

void GAUGE_CALL callback(void*, int32_t service, uint32_t) {
    switch (service) {
        case kServiceInstall: install(); break;
        case kServiceUpdate: refresh(); break;
        case kServiceDisconnect:
            sound::unload_sound(rotary_click_sound);
            sound::unload_sound(toggle_sound);
            break;
        default: break;
    }
}
}  // namespace

constinit GaugeHeaderB700 fuel_boost_header =
    header700("fuel_boost", chain.element_list(), 100).routines(kSharedRoutines).mouse(mouse).callback(callback);

}  // namespace jetpanel
