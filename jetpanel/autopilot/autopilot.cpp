// Autopilot mode control panel: the 800 x 130 glare-shield strip with the
// course, speed, heading, altitude and vertical-speed windows, the knobs,
// the lit mode buttons, the autothrottle-arm and flight-director switches
// and the engage bar.
//
// Lateral modes, course, heading, engage bar, autothrottle arm and flight
// director belong to the host's autopilot: their controls send host key
// events and their lamps show host variables. Speed and vertical modes are
// the panel's own (autopilot_mode_state): the buttons change the record and
// the gauge callback drives the host's holds from it on every refresh. Every
// mode rule is in autopilot_logic.h: the refresh reads its variables, takes
// one step() and then only writes what the step asked for (the disconnect
// warning, the key events in their order, the V/S window) beside the lit
// overlay and the altitude knob face; the install synchronises the panel with
// the host through install_step() the same way.
//
// Reads variables: GpsDrivesNav1 (848), TickCounter (1), AutopilotMasterEngaged (103), AutothrottleArmed (123),
//   FlightDirectorOn (792), Nav1Course (45), GpsDesiredCourseRadians (838), AutopilotAirspeedHoldKnots (116),
//   AutopilotMachHoldValue (118), AutopilotSelectedHeading (107), AutopilotHeadingHold (106),
//   AutopilotApproachHold (112), AutopilotNav1Lock (105), AutopilotVerticalSpeedHoldValue (120),
//   AutopilotAltitudeHold (108), VerticalSpeedRaw (65), IndicatedAltitudeFeet (74), IndicatedAirspeedKnots (61),
//   AutopilotMachHold (117), AutopilotAirspeedHold (115), OnGround (60), PanelPower (753), PanelLights (10),
//   AutopilotGlideslopeHold (111), Nav1GlideslopeDeviation (41), TogaActive (124).
// Sends key events: AutopilotMasterToggle, AutothrottleArmToggle, FlightDirectorToggle, MachHoldValueDecrease,
//   AutopilotAirspeedSet, MachHoldValueIncrease, AltitudeHoldTarget, HeadingHoldToggle, ApproachHoldToggle,
//   Nav1LockToggle, Nav1CourseDecrease, Nav1CourseIncrease, SelectedHeadingDecrease, SelectedHeadingIncrease,
//   AutopilotVerticalSpeedSet, VerticalSpeedHoldOff, AltitudeHoldOn, MachHoldOff, AirspeedHoldOn, AirspeedHoldOff,
//   MachHoldOn, VerticalSpeedHoldOn, VerticalModeZeroVsSetting, VerticalModeNonZeroVsSetting,
//   AutopilotAltitudeReference, AltitudeHoldOff, OnGroundRefresh, TogaSpeedAtOrBelowAirspeed.
// Plays: Jetpanel_toggle_light.wav, Jetpanel_ap_disc.wav, Jetpanel_solenoid.wav.
// Writes shared state: autopilot_mode_state, alt_step_1000.
#include "frame/units.h"
#include "jetpanel/autopilot/autopilot_logic.h"
#include "jetpanel/jetpanel.h"
#include "sound/fssound_api.h"

namespace jetpanel {

extern gauge::GaugeHeaderB700 autopilot_header;

namespace {
using namespace gauge;
using namespace autopilot_logic;

AutopilotModeState& mode = autopilot_mode_state;
DisconnectMonitor disconnect_monitor;

// ------------------------------------------------------------ value callbacks

double GAUGE_CALL spd_lamp_state(Icon700*) { return spd_lamp(mode); }
double GAUGE_CALL vs_lamp_state(Icon700*) { return mode.vs_mode; }
double GAUGE_CALL alt_lamp_state(Icon700*) { return mode.alt_hold_mode; }
double GAUGE_CALL level_change_lamp_state(Icon700*) { return mode.level_change_mode; }
double GAUGE_CALL altitude_knob_angle(Needle700*) { return mode.selected_altitude_ft; }
double GAUGE_CALL vs_wheel_position(MovingImage700*) { return -mode.vs_setting_fpm; }

// Course: the GPS desired course while the GPS drives NAV1 (radians, brought
// into 0..360), otherwise the NAV1 course. The GPS switch's record as this
// gauge's refresh looked it up.
double GAUGE_CALL course_window(String700* e) {
    double course_deg;
    if (peek_var(SimVar::GpsDrivesNav1) != 0) {
        course_deg = e->source[1].f64() * gauge::units::kDegreesPerRadian;
        if (course_deg < 0) course_deg += 360;
    } else {
        course_deg = e->source[2].f64();
    }
    const int32_t shown = decimal_s32(course_deg, 0);
    write_text(e, "%03d", shown);
    return shown;
}

// Speed: knots, or the Mach number's hundredths behind a point.
double GAUGE_CALL speed_window(String700* e) {
    if (mode.mach_mode == 0) {
        const int32_t knots = decimal_s32(e->source[1].f64(), 0);
        write_text(e, " %03d", knots);
        return knots;
    }
    // Hundredths of Mach as the host holds them: 0.58 reads .58, 0.785 reads .78.
    const double mach_x100 = e->source[2].f64() * 100;
    write_text(e, " .%02d", decimal_s32(e->source[2].f64(), 2));
    return mach_x100;
}

double GAUGE_CALL heading_window(String700* e) {
    const int32_t heading = decimal_s32(e->source[1].f64(), 0);
    write_text(e, "%03d", heading);
    return heading;
}

// Vertical speed: signed, four digits; zero shows with a space for its sign.
double GAUGE_CALL vs_window(String700* e) {
    const int32_t fpm = to_s32(mode.vs_setting_fpm);
    if (mode.vs_setting_fpm > 0) {
        write_text(e, "+%04d", fpm);
        return fpm;
    }
    if (mode.vs_setting_fpm < 0) {
        const uint32_t magnitude = 0u - static_cast<uint32_t>(fpm);
        write_text(e, "-%04d", static_cast<int32_t>(magnitude));
        return magnitude;
    }
    write_text(e, " %04d", 0);
    return 0;
}

double GAUGE_CALL altitude_window(String700* e) {
    write_text(e, "%05d", static_cast<int32_t>(mode.selected_altitude_ft));
    return mode.selected_altitude_ft;
}

// ------------------------------------------------------------ element chain

constexpr auto kFailure20 = failure_list(Failure{20, 3});
constexpr uint32_t kNeedleFlags = kTransparent | kErase | kFlag80;
constexpr uint32_t kLitFlags = kTransparent | kErase | kBright;
constexpr uint32_t kRed = rgb(236, 34, 34);

// The five windows share one text style; only box, width and sources differ.
constexpr StringB700 window(int32_t x, int32_t y, int32_t w, int32_t h, int32_t chars, SimVar a, SimVar b = SimVar{}) {
    return string700()
        .at(x, y)
        .flags(kLitFlags)
        .failures(kFailure20)
        .sources(SimVar::TickCounter, a, b)
        .box(w, h)
        .font("Quartz", 900, 1)
        .colours(kRed, rgb(0, 0, 0), kRed)
        .align(kTextCentred)
        .chars(chars);
}
constexpr IconB700 lamp(uint32_t bitmap, int32_t x, int32_t y) {
    return icon700(bitmap, 2).at(x, y).flags(kLitFlags).failures(kFailure20);
}
constexpr NeedleB700 knob(uint32_t bitmap, int32_t x, int32_t y, int32_t pivot) {
    return needle700(bitmap).at(x, y).pivot(pivot, pivot).flags(kNeedleFlags).max_turn(0);
}

enum Position : uint32_t {
    kBackground,
    kLitPanel,
    kEngageBar,
    kAutothrottleSwitch,
    kAutothrottleLight,
    kFlightDirectorSwitch,
    kFlightDirectorLight,
    kCourseKnob,
    kCourseWindow,
    kSpeedKnob,
    kSpdLamp,
    kSpeedWindow,
    kHeadingKnob,
    kHeadingWindow,
    kHeadingHoldLamp,
    kApproachLamp,
    kNavLamp,
    kVsLamp,
    kAltLamp,
    kVsWindow,
    kAltitudeWindow,
    kAltitudeKnob1000,
    kAltitudeKnob100,
    kVsWheel,
    kLevelChangeLamp,
};

using Img = StaticImageB700;
using Ico = IconB700;
using Ndl = NeedleB700;
using Str = StringB700;
constinit Chain<Img, Img, Ico, Ico, Ico, Ico, Ico, Ndl, Str, Ndl, Ico, Str, Ndl, Str, Ico, Ico, Ico, Ico, Ico, Str, Str, Ndl,
                Ndl, MovingImageB700, Ico>
    chain{&autopilot_header,
          image700(4608).at(0, 0).flags(kTransparent),
          image700(4611).at(0, 0).flags(kLitFlags).failures(kFailure20),
          icon700(4614, 2).at(753, 35).flags(kTransparent | kErase).source(SimVar::AutopilotMasterEngaged),
          icon700(4632, 2).at(119, 23).flags(kTransparent | kErase).source(SimVar::AutothrottleArmed),
          lamp(4634, 153, 8).source(SimVar::AutothrottleArmed),
          icon700(4617, 2).at(74, 81).flags(kTransparent | kErase).source(SimVar::FlightDirectorOn),
          lamp(4620, 104, 63).source(SimVar::FlightDirectorOn),
          knob(4623, 31, 85, 18).source(SimVar::Nav1Course),
          window(35, 18, 67, 31, 3, SimVar::GpsDesiredCourseRadians, SimVar::Nav1Course).callback(course_window),
          knob(4630, 251, 87, 17).source(SimVar::AutopilotAirspeedHoldKnots),
          lamp(4636, 177, 104).callback(spd_lamp_state),
          window(188, 18, 88, 31, 4, SimVar::AutopilotAirspeedHoldKnots, SimVar::AutopilotMachHoldValue)
              .callback(speed_window),
          knob(4626, 385, 69, 18).source(SimVar::AutopilotSelectedHeading),
          window(352, 18, 68, 31, 3, SimVar::AutopilotSelectedHeading).callback(heading_window),
          lamp(4638, 370, 104).source(SimVar::AutopilotHeadingHold).special(0x7A),
          lamp(4636, 441, 104).source(SimVar::AutopilotApproachHold),
          lamp(4636, 441, 62).source(SimVar::AutopilotNav1Lock),
          lamp(4638, 628, 104).callback(vs_lamp_state),
          lamp(4636, 515, 104).callback(alt_lamp_state),
          window(622, 18, 108, 31, 5, SimVar::AutopilotVerticalSpeedHoldValue).callback(vs_window),
          window(496, 18, 108, 31, 5, SimVar::AutopilotAltitudeHold).special(0x79).callback(altitude_window),
          knob(4629, 588, 75, 19).callback(altitude_knob_angle),
          knob(4643, 588, 75, 18).callback(altitude_knob_angle),
          moving700(4640).at(694, 60).flags(kTransparent | kErase).y_axis(SimVar{}, -6000, 8000)
              .y_callback(vs_wheel_position),
          lamp(4638, 298, 104).callback(level_change_lamp_state)};

// ------------------------------------------------------------ mouse functions

int32_t GAUGE_CALL engage_bar(ClickPoint*, uint32_t) {
    trigger_key_event(KeyEvent::AutopilotMasterToggle, 0);
    return 0;
}

int32_t GAUGE_CALL autothrottle_switch(ClickPoint*, uint32_t) {
    sound::play_sound(toggle_sound, sound::setting_a(10000));
    trigger_key_event(KeyEvent::AutothrottleArmToggle, 0);
    return 0;
}

int32_t GAUGE_CALL flight_director_switch(ClickPoint*, uint32_t) {
    sound::play_sound(toggle_sound, sound::setting_a(0));
    trigger_key_event(KeyEvent::FlightDirectorToggle, 0);
    return 0;
}

// In Mach the knob trims the host's Mach hold directly and leaves the knots alone.
int32_t GAUGE_CALL speed_decrease(ClickPoint*, uint32_t) {
    if (mode.mach_mode == 1) {
        trigger_key_event(KeyEvent::MachHoldValueDecrease, 0);
        return 0;
    }
    mode.speed_setting_kt = speed_knob_down(mode.speed_setting_kt);
    trigger_key_event(KeyEvent::AutopilotAirspeedSet, mode.speed_setting_kt);
    return 0;
}

int32_t GAUGE_CALL speed_increase(ClickPoint*, uint32_t) {
    if (mode.mach_mode == 1) {
        trigger_key_event(KeyEvent::MachHoldValueIncrease, 0);
        return 0;
    }
    mode.speed_setting_kt = speed_knob_up(mode.speed_setting_kt);
    trigger_key_event(KeyEvent::AutopilotAirspeedSet, mode.speed_setting_kt);
    return 0;
}

int32_t GAUGE_CALL ias_mach_button(ClickPoint*, uint32_t) {
    mode.mach_mode = mode.mach_mode == 0 ? 1 : 0;
    return 0;
}

int32_t GAUGE_CALL spd_button(ClickPoint*, uint32_t) {
    mode.speed_mode = mode.speed_mode == 0 ? 1 : 0;
    return 0;
}

// Each button looks its variable up only when the press takes a value from it.
int32_t GAUGE_CALL vs_button(ClickPoint*, uint32_t) {
    press_vs(mode, mode.vs_mode == 0 ? read_var(SimVar::VerticalSpeedRaw) : 0);
    return 0;
}

int32_t GAUGE_CALL alt_button(ClickPoint*, uint32_t) {
    if (press_alt(mode, mode.alt_hold_mode == 0 ? read_var(SimVar::IndicatedAltitudeFeet) : 0))
        trigger_key_event(KeyEvent::AltitudeHoldTarget, mode.selected_altitude_ft);
    return 0;
}

int32_t GAUGE_CALL level_change_button(ClickPoint*, uint32_t) {
    const bool takes_airspeed = mode.level_change_mode == 0 && mode.speed_mode == 0;
    if (press_level_change(mode, takes_airspeed ? read_var(SimVar::IndicatedAirspeedKnots) : 0))
        trigger_key_event(KeyEvent::AutopilotAirspeedSet, mode.speed_setting_kt);
    return 0;
}

int32_t GAUGE_CALL vs_wheel_down_click(ClickPoint*, uint32_t) {
    mode.vs_setting_fpm = vs_wheel_down(mode.vs_setting_fpm);
    return 0;
}

int32_t GAUGE_CALL vs_wheel_up_click(ClickPoint*, uint32_t) {
    mode.vs_setting_fpm = vs_wheel_up(mode.vs_setting_fpm);
    return 0;
}

// The vertical speed is read only when the turn leaves altitude hold for V/S.
void turn_altitude(bool up) {
    const double vs_raw = mode.alt_hold_mode == 1 ? read_var(SimVar::VerticalSpeedRaw) : 0;
    turn_altitude_knob(mode, up, alt_step_1000 == 1, vs_raw);
}
int32_t GAUGE_CALL altitude_decrease(ClickPoint*, uint32_t) {
    turn_altitude(false);
    return 0;
}
int32_t GAUGE_CALL altitude_increase(ClickPoint*, uint32_t) {
    turn_altitude(true);
    return 0;
}
int32_t GAUGE_CALL altitude_step_button(ClickPoint*, uint32_t) {
    alt_step_1000 = alt_step_1000 == 0 ? 1 : 0;
    return 0;
}

constinit MouseRectB mouse[] = {
    mouse_parent(),
    mouse_child(753, 35, 46, 80).hand().single().call(engage_bar),
    mouse_child(119, 24, 37, 37).hand().single().call(autothrottle_switch),
    mouse_child(63, 83, 36, 38).hand().single().call(flight_director_switch),
    mouse_child(368, 102, 38, 27).hand().single().key(KeyEvent::HeadingHoldToggle),
    mouse_child(439, 102, 38, 27).hand().single().key(KeyEvent::ApproachHoldToggle),
    mouse_child(439, 60, 38, 27).hand().single().key(KeyEvent::Nav1LockToggle),
    mouse_child(7, 63, 23, 42).down_arrow().repeat().key(KeyEvent::Nav1CourseDecrease),
    mouse_child(30, 63, 23, 42).up_arrow().repeat().key(KeyEvent::Nav1CourseIncrease),
    mouse_child(367, 51, 18, 37).down_arrow().repeat().key(KeyEvent::SelectedHeadingDecrease),
    mouse_child(385, 51, 18, 37).up_arrow().repeat().key(KeyEvent::SelectedHeadingIncrease),
    mouse_child(228, 64, 23, 46).down_arrow().repeat().call(speed_decrease),
    mouse_child(251, 64, 23, 46).up_arrow().repeat().call(speed_increase),
    mouse_child(162, 56, 21, 21).hand().single().call(ias_mach_button),
    mouse_child(174, 99, 38, 27).hand().single().call(spd_button),
    mouse_child(623, 102, 38, 27).hand().single().call(vs_button),
    mouse_child(512, 102, 38, 27).hand().single().call(alt_button),
    mouse_child(296, 102, 38, 27).hand().single().call(level_change_button),
    mouse_child(674, 64, 29, 49).down_arrow().repeat().call(vs_wheel_down_click),
    mouse_child(703, 64, 29, 49).up_arrow().repeat().call(vs_wheel_up_click),
    mouse_child(551, 55, 26, 42).down_arrow().repeat().call(altitude_decrease),
    mouse_child(577, 55, 23, 42).hand().single().call(altitude_step_button),
    mouse_child(600, 55, 26, 42).up_arrow().repeat().call(altitude_increase),
    mouse_parent_end(),
    mouse_end(),
};

// ------------------------------------------------------------ gauge callback

// Look the variables up now, in this order: one straight line of lookups.
template <SimVar... Vars>
void look_up() {
    (lookup_var(&shared_var(Vars)), ...);
}

template <uint32_t N>
void send(const KeyEventList<N>& keys) {
    for (uint32_t i = 0; i < keys.count; ++i) trigger_key_event(keys.events[i].event, keys.events[i].value);
}

// Disengagement warning; when the warning file cannot be reloaded the
// solenoid clunk stands in for it.
void sound_disconnect() {
    sound::SoundSlot& s = ap_disconnect_sound;
    if (fssound_play(s.handle, 0) != 0) return;
    sound::load_sound(s);
    if (s.loaded == 1)
        fssound_play(s.handle, 0);
    else
        sound::play_sound(solenoid_sound);
}

void install() {
    look_up<SimVar::AutopilotMachHold, SimVar::AutopilotAirspeedHold, SimVar::AutopilotAltitudeHold,
            SimVar::IndicatedAltitudeFeet, SimVar::OnGround, SimVar::PanelPower, SimVar::AutopilotAirspeedHoldKnots>();
    sound::load_sound(solenoid_sound);
    sound::load_sound(toggle_sound);
    sound::load_sound(ap_disconnect_sound);

    send(install_step(mode, {
                                .mach_hold = peek_var(SimVar::AutopilotMachHold),
                                .airspeed_hold = peek_var(SimVar::AutopilotAirspeedHold),
                                .altitude_hold = peek_var(SimVar::AutopilotAltitudeHold),
                                .altitude_ft = peek_var(SimVar::IndicatedAltitudeFeet),
                                .on_ground = peek_var(SimVar::OnGround),
                                .panel_power = peek_var(SimVar::PanelPower),
                                .airspeed_hold_kt = peek_var(SimVar::AutopilotAirspeedHoldKnots),
                            }));
}

// Read the inputs, take one step, write what it asks for.
void update(ElementHeader* root) {
    look_up<SimVar::PanelLights, SimVar::PanelPower, SimVar::GpsDrivesNav1, SimVar::IndicatedAltitudeFeet,
            SimVar::VerticalSpeedRaw, SimVar::AutopilotGlideslopeHold, SimVar::Nav1GlideslopeDeviation,
            SimVar::IndicatedAirspeedKnots, SimVar::AutopilotAirspeedHoldKnots, SimVar::AutothrottleArmed,
            SimVar::FlightDirectorOn, SimVar::TogaActive, SimVar::AutopilotMasterEngaged>();
    const PanelLighting lighting{peek_var(SimVar::PanelLights), peek_var(SimVar::PanelPower)};
    const RefreshOutputs out = step(mode, disconnect_monitor,
                                    {
                                        .panel_power = lighting.power,
                                        .altitude_ft = peek_var(SimVar::IndicatedAltitudeFeet),
                                        .vs_raw = peek_var(SimVar::VerticalSpeedRaw),
                                        .autopilot_master = peek_var(SimVar::AutopilotMasterEngaged),
                                        .airspeed_hold_kt = peek_var(SimVar::AutopilotAirspeedHoldKnots),
                                        .autothrottle_armed = peek_var(SimVar::AutothrottleArmed),
                                        .glideslope_hold = peek_var(SimVar::AutopilotGlideslopeHold),
                                        .glideslope_deviation = peek_var(SimVar::Nav1GlideslopeDeviation),
                                        // On the ground as last looked up by any gauge of the panel.
                                        .on_ground = peek_var(SimVar::OnGround),
                                        .flight_director = peek_var(SimVar::FlightDirectorOn),
                                        .toga_active = peek_var(SimVar::TogaActive),
                                        .indicated_airspeed_kt = peek_var(SimVar::IndicatedAirspeedKnots),
                                    });

    if (out.disconnect_warning && ap_disconnect_sound.loaded != 0) sound_disconnect();
    set_visible(root, kLitPanel, lighting.n1());
    set_visible(root, kAltitudeKnob1000, alt_step_1000 == 1);
    set_visible(root, kAltitudeKnob100, alt_step_1000 != 1);
    send(out.keys);
    set_visible(root, kVsWindow, out.vs_window_shown);
}

void remove() {
    sound::unload_sound(solenoid_sound);
    sound::unload_sound(toggle_sound);
    sound::unload_sound(ap_disconnect_sound);
}

void GAUGE_CALL callback(void*, int32_t service, uint32_t) {
    switch (service) {
        case kServiceInstall: install(); break;
        case kServiceUpdate: update(chain.root()); break;
        case kServiceRemove: remove(); break;
        default: break;
    }
}
}  // namespace

constinit GaugeHeaderB700 autopilot_header = header700("autopilot", chain.element_list(), 100)
                                                 .routines(kSharedRoutines)
                                                 .mouse(mouse)
                                                 .callback(callback);

}  // namespace jetpanel
