// Airspeed/Mach indicator: airspeed needle and maximum-operating-speed
// needle over a 60..450 kt dial, the selected-speed marker, five reference
// markers set from the bezel, a three-drum airspeed counter (its drums are
// turned by the attitude directors: with none installed it stands still), a
// two-drum Mach counter behind a shutter below Mach 0.4, the OFF flags and
// the speed-mode flag. Every dial element has a day and a lit version; the
// panel lights pick the set. The bezel knob sends the host's speed knob
// events.
//
// Reads variables: IndicatedAirspeedKnots (61), AutopilotAirspeedHoldKnots (116), MaxOperatingSpeedRaw (63),
//   MachRaw (64), PanelLights (10), AutopilotAirspeedHold (115), AutopilotMachHold (117), PanelPower (753).
// Sends key events: AirspeedKnobDecrease, AirspeedKnobIncrease.
// Reads shared state: speed_drum_ones, speed_drum_tens, speed_drum_hundreds.
#include "jetpanel/flight/air_data.h"
#include "jetpanel/flight/air_data_scales.h"
#include "jetpanel/jetpanel.h"

namespace jetpanel {

extern gauge::GaugeHeaderB700 airspeed_header;

namespace {
using namespace gauge;

// Positions of the five reference markers, degrees from the top of the dial.
uint32_t speed_ref_markers[kSpeedMarkers] = {100, 135, 165, 180, 198};
// Mach counter drums, set on every refresh from the Mach number.
double mach_drum_hundredths = 0;
double mach_drum_tenths = 0;

enum Position : uint32_t {
    kDayDial,
    kUnitsDrum,
    kTensDrum,
    kHundredsDrum,
    kSelectedSpeed,
    kMachRightDrum,
    kMachLeftDrum,
    kMachShutter,
    kSpeedModeFlag,
    kOffFlags,
    kMaxSpeedNeedle,
    kAirspeedNeedle,
    kLitDial,
    kLitUnitsDrum,
    kLitTensDrum,
    kLitHundredsDrum,
    kLitSelectedSpeed,
    kLitMachRightDrum,
    kLitMachLeftDrum,
    kLitMachShutter,
    kLitSpeedModeFlag,
    kLitMaxSpeedNeedle,
    kLitAirspeedNeedle,
    kFirstRefMarker,
};

// Value callbacks: the counters show module state, the needles their own
// source variable on the speed scale.
double GAUGE_CALL units_drum(MovingImage700*) { return speed_drum_ones; }
double GAUGE_CALL tens_drum(MovingImage700*) { return speed_drum_tens; }
double GAUGE_CALL hundreds_drum(MovingImage700*) { return speed_drum_hundreds; }
double GAUGE_CALL mach_right_drum(MovingImage700*) { return mach_drum_hundredths; }
double GAUGE_CALL mach_left_drum(MovingImage700*) { return mach_drum_tenths; }
double GAUGE_CALL selected_speed(Needle700* e) { return selected_speed_knots(e->source.f64()); }
double GAUGE_CALL max_speed(Needle700* e) { return max_speed_needle_knots(e->source.f64()); }
double GAUGE_CALL airspeed(Needle700* e) { return airspeed_needle_knots(e->source.f64()); }
template <int I>
double GAUGE_CALL ref_marker(Needle700*) { return speed_ref_markers[I]; }

constexpr auto kSpeedTable = nonlinearity(kAirspeedDial);
// A full turn, 0 at the top.
constexpr auto kMarkerTable = nonlinearity(kSpeedMarkerDial);

constexpr auto kFail = failure_list(Failure{20, 2}, Failure{6, 1});
constexpr uint32_t kDayDrum = kErase;
constexpr uint32_t kLitDrum = kErase | kBright;
constexpr uint32_t kDayNeedle = kTransparent | kErase;
constexpr uint32_t kLitNeedle = kTransparent | kErase | kBright;

// Each moving image shows through the window bitmap at the next id.
constexpr MovingImageB700 units(uint32_t flags) {
    return moving700(5206).at(148, 156).flags(flags).failures(kFail).y_axis(SimVar{}, 10, 0).y_callback(units_drum);
}
constexpr MovingImageB700 tens(uint32_t flags) {
    return moving700(5209).at(122, 166).flags(flags).failures(kFail).y_axis(SimVar{}, 10, 0).y_callback(tens_drum);
}
constexpr MovingImageB700 hundreds(uint32_t flags) {
    return moving700(5212).at(96, 166).flags(flags).failures(kFail)
        .y_axis(SimVar::IndicatedAirspeedKnots, 9, 0).y_callback(hundreds_drum);
}
constexpr NeedleB700 selected(uint32_t flags) {
    return needle700(5193).at(137, 134).flags(flags).pivot(-100, 10).source(SimVar::AutopilotAirspeedHoldKnots)
        .max_turn(30).table(kSpeedTable).callback(selected_speed);
}
constexpr MovingImageB700 mach_right(uint32_t flags) {
    return moving700(5199).at(138, 63).flags(flags).failures(kFail).y_axis(SimVar{}, 10, 0).y_callback(mach_right_drum);
}
constexpr MovingImageB700 mach_left(uint32_t flags, SimVar carried) {
    return moving700(5203).at(112, 73).flags(flags).failures(kFail).y_axis(carried, 9, 0).y_callback(mach_left_drum);
}
constexpr NeedleB700 max_speed_needle(uint32_t flags) {
    return needle700(5196).at(137, 134).flags(flags).failures(kFail).pivot(6, 6).source(SimVar::MaxOperatingSpeedRaw)
        .max_turn(30).table(kSpeedTable).callback(max_speed);
}
constexpr NeedleB700 airspeed_needle(uint32_t flags) {
    return needle700(5190).at(137, 134).flags(flags).failures(kFail).pivot(6, 6).source(SimVar::IndicatedAirspeedKnots)
        .max_turn(7).table(kSpeedTable).callback(airspeed);
}
template <int I>
constexpr NeedleB700 marker() {
    return needle700(5225).at(135, 132).flags(kDayNeedle).pivot(-104, 4).max_turn(10).table(kMarkerTable)
        .callback(ref_marker<I>);
}

constinit Chain chain{&airspeed_header,
    image700(5184).at(0, 0).flags(kTransparent),                     //  0 day dial with bezel
    units(kDayDrum),                                                 //  1 counter units drum
    tens(kDayDrum),                                                  //  2 counter tens drum
    hundreds(kDayDrum),                                              //  3 counter hundreds drum
    selected(kDayNeedle),                                            //  4 selected-speed marker
    mach_right(kDayDrum),                                            //  5 Mach right drum
    mach_left(kDayDrum, SimVar::MachRaw),                            //  6 Mach left drum
    image700(5216).at(112, 73).flags(kErase),                        //  7 Mach shutter, day
    image700(5219).at(101, 16).flags(kErase),                        //  8 speed-mode flag, day
    image700(5222).at(71, 76).flags(kTransparent | kErase),          //  9 OFF flags
    max_speed_needle(kDayNeedle),                                    // 10 maximum-speed needle
    airspeed_needle(kDayNeedle),                                     // 11 airspeed needle
    image700(5187).at(11, 8).flags(kTransparent | kErase | kBright), // 12 lit dial
    units(kLitDrum),                                                 // 13
    tens(kLitDrum),                                                  // 14
    hundreds(kLitDrum),                                              // 15
    selected(kLitNeedle),                                            // 16
    mach_right(kLitDrum),                                            // 17
    mach_left(kLitDrum, SimVar{}),                                   // 18
    image700(5216).at(112, 73).flags(kErase | kBright),              // 19 Mach shutter, lit
    image700(5219).at(101, 16).flags(kErase | kBright),              // 20 speed-mode flag, lit
    max_speed_needle(kLitNeedle),                                    // 21
    airspeed_needle(kLitNeedle),                                     // 22
    marker<0>(),                                                     // 23 reference markers 1..5
    marker<1>(),                                                     // 24
    marker<2>(),                                                     // 25
    marker<3>(),                                                     // 26
    marker<4>(),                                                     // 27
};

int32_t GAUGE_CALL knob_decrease(ClickPoint*, uint32_t) {
    trigger_key_event(KeyEvent::AirspeedKnobDecrease, 0);
    return 0;
}
int32_t GAUGE_CALL knob_increase(ClickPoint*, uint32_t) {
    trigger_key_event(KeyEvent::AirspeedKnobIncrease, 0);
    return 0;
}
template <int I>
int32_t GAUGE_CALL marker_down(ClickPoint*, uint32_t) {
    speed_marker_down(speed_ref_markers, I);
    return 0;
}
template <int I>
int32_t GAUGE_CALL marker_up(ClickPoint*, uint32_t) {
    speed_marker_up(speed_ref_markers, I);
    return 0;
}

constinit MouseRectB mouse[] = {
    mouse_parent(),
    mouse_child(0, 221, 25, 50).down_arrow().repeat().call(knob_decrease),
    mouse_child(25, 221, 25, 50).up_arrow().repeat().call(knob_increase),
    mouse_child(15, 15, 45, 45).down_arrow().repeat().call(marker_down<0>),
    mouse_child(61, 15, 45, 45).up_arrow().repeat().call(marker_up<0>),
    mouse_child(175, 15, 45, 45).down_arrow().repeat().call(marker_down<1>),
    mouse_child(221, 15, 45, 45).up_arrow().repeat().call(marker_up<1>),
    mouse_child(85, 115, 45, 45).down_arrow().repeat().call(marker_down<2>),
    mouse_child(131, 115, 45, 45).up_arrow().repeat().call(marker_up<2>),
    mouse_child(71, 215, 45, 45).down_arrow().repeat().call(marker_down<3>),
    mouse_child(117, 215, 45, 45).up_arrow().repeat().call(marker_up<3>),
    mouse_child(175, 215, 45, 45).down_arrow().repeat().call(marker_down<4>),
    mouse_child(221, 215, 45, 45).up_arrow().repeat().call(marker_up<4>),
    mouse_parent_end(),
    mouse_end(),
};

void GAUGE_CALL callback(void*, int32_t service, uint32_t) {
    if (service != kServiceUpdate) return;
    ElementHeader* root = chain.root();
    const double lights = read_var(SimVar::PanelLights);
    const double mach_raw = read_var(SimVar::MachRaw);
    const double speed_hold = read_var(SimVar::AutopilotAirspeedHold);
    const double mach_hold = read_var(SimVar::AutopilotMachHold);
    const double power = read_var(SimVar::PanelPower);

    const MachDrums mach = mach_drums(mach_raw);
    mach_drum_hundredths = mach.hundredths;
    mach_drum_tenths = mach.tenths;

    // The lit set replaces the day set, element for element: panel lights
    // exactly on and panel power non-zero (any non-zero power, not only positive).
    const bool lit = PanelLighting{lights, power}.full_lights_any_power();
    switch_lit_set(root, lit,
                   Elements<kLitDial, kLitUnitsDrum, kLitTensDrum, kLitHundredsDrum, kLitSelectedSpeed,
                            kLitMachRightDrum, kLitMachLeftDrum, kLitMaxSpeedNeedle, kLitAirspeedNeedle>{},
                   Elements<kUnitsDrum, kTensDrum, kHundredsDrum, kSelectedSpeed, kMachRightDrum, kMachLeftDrum,
                            kMaxSpeedNeedle, kAirspeedNeedle>{});
    const bool shutter = mach_shutter_closed(mach_raw);
    set_visible(root, kMachShutter, shutter && !lit);
    set_visible(root, kLitMachShutter, shutter && lit);

    set_visible(root, kOffFlags, power == 0);

    // The speed-mode flag shows while neither speed hold is engaged.
    if (speed_hold == 0 && mach_hold == 0) {
        const bool flag_lit = lights != 0 && power != 0;
        set_visible(root, kLitSpeedModeFlag, flag_lit);
        set_visible(root, kSpeedModeFlag, !flag_lit);
    } else {
        hide(root, kSpeedModeFlag);
        hide(root, kLitSpeedModeFlag);
    }
}
}  // namespace

constinit GaugeHeaderB700 airspeed_header =
    header700("airspeed", chain.element_list(), 100).routines(kSharedRoutines).mouse(mouse).callback(callback);

}  // namespace jetpanel
