// The attitude director's refresh and callbacks, shared by both builds. The
// gauge callback looks up the host variables the annunciators and readouts
// need on every refresh; the value callbacks then read those shared records
// (or their own element's record) and the module-wide state.
#include "jetpanel/flight/adi_common.h"

namespace jetpanel::adi {
namespace {
using namespace gauge;
using V = SimVar;

// Looked up on every refresh, in this order; several callbacks read them.
constexpr SimVar kLookedUp[] = {
    V::PanelLights,          V::GlideslopeSignal,      V::OnGround,
    V::IndicatedAirspeedKnots, V::VerticalSpeedRaw,    V::PitchAttitude,
    V::BankAngle,            V::AutopilotMasterEngaged, V::AutopilotNav1Lock,
    V::AutopilotHeadingHold, V::AutopilotApproachHold, V::AutopilotThirdLateralHold,
    V::AutopilotAirspeedHold, V::AutopilotMachHold,    V::AutothrottleArmed,
    V::TogaActive,           V::Engine1ThrustLever,    V::TrailingEdgeFlaps,
    V::RadioAltitudeMetres,  V::PanelPower,            V::DisplayPower,
    V::FlightDirectorOn,     V::GpsDrivesNav1,         V::Nav1IsLocalizer,
};

// Gathers one refresh's values for the mode annunciators. Each id read here is in `kLookedUp`, so
// `peek_var` finds what `refresh` fetched; a new field needs its variable in that list too, or it
// will not follow the host through this gauge. The struct is built afresh for every call, so the
// annunciators share no copy of it.
ModeInputs mode_inputs() {
    ModeInputs in;
    in.autopilot = peek_var(V::AutopilotMasterEngaged);
    in.flight_director = peek_var(V::FlightDirectorOn);
    in.on_ground = peek_var(V::OnGround);
    in.nav_lock = peek_var(V::AutopilotNav1Lock);
    in.heading_hold = peek_var(V::AutopilotHeadingHold);
    in.approach_hold = peek_var(V::AutopilotApproachHold);
    in.lateral_hold = peek_var(V::AutopilotThirdLateralHold);
    in.airspeed_hold = peek_var(V::AutopilotAirspeedHold);
    in.mach_hold = peek_var(V::AutopilotMachHold);
    in.autothrottle = peek_var(V::AutothrottleArmed);
    in.toga = peek_var(V::TogaActive);
    in.thrust_lever = peek_var(V::Engine1ThrustLever);
    in.ias_kt = peek_var(V::IndicatedAirspeedKnots);
    in.radio_altitude_m = peek_var(V::RadioAltitudeMetres);
    in.vertical_speed = peek_var(V::VerticalSpeedRaw);
    in.gs_signal = peek_var(V::GlideslopeSignal);
    in.gps_course = peek_var(V::GpsDrivesNav1);
    return in;
}

// Every drum callback recomputes all three from this refresh's airspeed, so
// the drums agree whichever of them the host updates first.
const Drums& refresh_drums() {
    // Static because a reference to it is returned. Every call overwrites it, so callers take the
    // one drum they need at once.
    static Drums drums{};
    drums = speed_drums(peek_var(V::IndicatedAirspeedKnots));
    // The module-wide copies are written together, so they always describe the same airspeed as
    // `drums`.
    speed_drum_ones = drums.ones;
    speed_drum_tens = drums.tens;
    speed_drum_hundreds = drums.hundreds;
    return drums;
}
}  // namespace

// Runs in two stages: it looks up the shared variables, then decides which elements are visible.
// It computes no needle or text values; the value callbacks below do that from the same records.
void refresh(ElementHeader* root, const Layout& layout) {
    // Must stay ahead of every `peek_var` below, otherwise visibility would be decided on the
    // previous refresh's values.
    for (SimVar id : kLookedUp) lookup_var(&shared_var(id));
    // The two builds order their elements differently, so a `Position` has to go through
    // `position(layout, p)` before it can index the element list.
    auto set = [&](Position p, bool shown) { set_visible(root, position(layout, p), shown); };

    const bool display = peek_var(V::DisplayPower) != 0;
    const double gps_course = peek_var(V::GpsDrivesNav1);
    const double localizer = peek_var(V::Nav1IsLocalizer);
    for (Position p : {kSphere, kGroundSpeedLabel, kGroundSpeed, kMach, kSelectedSpeedMarker, kSpeedMark})
        set(p, display);

    const bool director = display && peek_var(V::FlightDirectorOn) != 0;
    set(kFdPitchBar, director);
    // With `single_bar` set only `kFdPitchBar` follows the director, and the roll bar's position
    // is not touched.
    if (!layout.single_bar) set(kFdRollBar, director);

    // The scale and the flag exclude each other. With localizer 1 and GPS course 0 the scale and
    // runway show; with both at 1 only the flag shows; with localizer 0 none of them does.
    const bool localizer_scale = display && localizer != 0 && gps_course != 1.0;
    set(kLocalizerScale, localizer_scale);
    set(kRisingRunway, localizer_scale);
    set(kLocFlag, display && localizer == 1.0 && gps_course == 1.0);
    // Needs a signal of exactly 1.0, and does not depend on the localizer test above.
    const bool glideslope = display && peek_var(V::GlideslopeSignal) == 1.0 && gps_course != 1.0;
    set(kGlideslopeScale, glideslope);
    set(kGlideslopePointer, glideslope);
    set(kPitchLimit, peek_var(V::TrailingEdgeFlaps) > 0);
    set(kLitTube, PanelLighting{peek_var(V::PanelLights), peek_var(V::PanelPower)}.n2());

    const double ra_m = peek_var(V::RadioAltitudeMetres);
    // Yields a single choice, so at most one of the digital, white and yellow groups is visible.
    // The crew's `decision_height` takes part, so a click on it can change the group at the next
    // refresh.
    const RadioAltitudeDisplay dial = radio_altitude_display(ra_m, peek_var(V::VerticalSpeedRaw), decision_height);
    const bool digital = dial == RadioAltitudeDisplay::kDigital;
    const bool white = dial == RadioAltitudeDisplay::kWhiteDial;
    const bool yellow = dial == RadioAltitudeDisplay::kYellowDial;
    // Depends on altitude alone, so it is combined with the colour below. The first half of the
    // arc shows whenever its dial does.
    const bool second_half = arc_second_half_shown(ra_m);
    set(kRadioAltitude, digital);
    set(kDecisionHeight, digital);
    set(kWhiteRadioAltitude, white);
    set(kWhiteArcSecondHalf, white && second_half);
    set(kWhiteArcFirstHalf, white);
    set(kWhiteDhMarker, white);
    set(kYellowRadioAltitude, yellow);
    set(kYellowArcSecondHalf, yellow && second_half);
    set(kYellowArcFirstHalf, yellow);
    set(kYellowDhMarker, yellow);

    set(kWindshear, windshear_shown(windshear_count));
}

// ------------------------------------------------------------ air data

double GAUGE_CALL speed_tape(MovingImage700* e) { return tape_value(e->y_source.f64()); }
double GAUGE_CALL units_drum(MovingImage700*) { return refresh_drums().ones; }
double GAUGE_CALL tens_drum(MovingImage700*) { return refresh_drums().tens; }
double GAUGE_CALL hundreds_drum(MovingImage700*) { return refresh_drums().hundreds; }

double GAUGE_CALL ground_speed_label_text(String700* e) {
    write_text(e, "GS");
    return 0;
}
double GAUGE_CALL ground_speed_text(String700* e) {
    format_ground_speed(e->buffer, e->char_count, e->source[0].f64());
    return ground_speed_kt(e->source[0].f64());
}
double GAUGE_CALL mach_text(String700* e) {
    format_mach(e->buffer, e->char_count, e->source[0].f64());
    // The number returned is scaled apart from the text: a source of 16384 gives 800.
    return e->source[0].f64() / 20.48;
}
// Combines two records: the current airspeed from the shared one and the selected speed from the
// element's own `y_source`. The marker therefore moves when either changes.
double GAUGE_CALL selected_speed_marker(MovingImage700* e) {
    return selected_speed_offset(peek_var(V::IndicatedAirspeedKnots), e->y_source.f64());
}
double GAUGE_CALL speed_mark(MovingImage700* e) {
    return speed_mark_offset(peek_var(V::IndicatedAirspeedKnots), e->y_source.f64());
}
double GAUGE_CALL selected_speed_text(String700* e) {
    // When the formatter reports false the value is 0, and the source is not converted.
    if (!format_selected_speed(e->buffer, e->char_count, e->source[0].f64())) return 0;
    return to_s32(e->source[0].f64());
}

// ------------------------------------------------------------ attitude

double GAUGE_CALL bank_pointer_value(Needle700* e) { return bank_pointer(e->source.f64()); }

double GAUGE_CALL fd_pitch_value(Sprite700* e) {
    // A value callback with a side effect. The event is a toggle, so the test needs the director's
    // present state as well as TOGA; sent without that check, it could switch off a director that
    // is already on.
    if (fd_wants_switching_on(peek_var(V::TogaActive), peek_var(V::FlightDirectorOn)))
        trigger_key_event(KeyEvent::FlightDirectorToggle, 0);
    PitchInputs in;
    in.pitch_deg = peek_var(V::PitchAttitude);
    in.fd_pitch_deg = e->y_source.f64();
    in.approach_hold = peek_var(V::AutopilotApproachHold);
    in.radio_altitude_m = peek_var(V::RadioAltitudeMetres);
    in.on_ground = peek_var(V::OnGround);
    in.vertical_speed = peek_var(V::VerticalSpeedRaw);
    return fd_pitch_command(in, autopilot_mode_state);
}
// Same roll command as the V bar below, but used as a horizontal position; the two differ in which
// source record carries the director's bank.
double GAUGE_CALL fd_roll_bar_x(Sprite700* e) { return fd_roll_command(peek_var(V::BankAngle), e->x_source.f64()); }
double GAUGE_CALL fd_v_bar_rotation(Sprite700* e) {
    return fd_roll_command(peek_var(V::BankAngle), e->rotation_source.f64());
}

// ------------------------------------------------------------ radio altitude

double GAUGE_CALL radio_altitude_text(String700* e) {
    format_radio_altitude(e->buffer, e->char_count, e->source[0].f64(), RadioAltitudeText::kPlain, 0);
    return radio_altitude_ft(e->source[0].f64());
}
double GAUGE_CALL white_radio_altitude_text(String700* e) {
    // Unlike the plain readout, which passes 0, this style also takes the on-ground state into
    // account.
    format_radio_altitude(e->buffer, e->char_count, e->source[0].f64(), RadioAltitudeText::kWhiteDial,
                          peek_var(V::OnGround));
    return radio_altitude_ft(e->source[0].f64());
}
double GAUGE_CALL arc_second_half_value(Sprite700* e) { return arc_second_half(e->rotation_source.f64()); }
double GAUGE_CALL arc_first_half_value(Sprite700* e) { return arc_first_half(e->rotation_source.f64()); }
double GAUGE_CALL runway_x_value(MovingImage700* e) { return runway_x(e->x_source.f64()); }
double GAUGE_CALL runway_y_value(MovingImage700* e) { return runway_y(e->y_source.f64()); }

// ------------------------------------------------------------ decision height

double GAUGE_CALL decision_height_text(String700* e) {
    format_decision_height(e->buffer, e->char_count, decision_height);
    return decision_height;
}
// Reads the same variable as the text, so marker and readout agree after a click.
double GAUGE_CALL decision_height_marker(Needle700*) { return decision_height; }

// The new setting is stored module-wide, where the readout, the marker and the dial choice in
// `refresh` all pick it up. Stepping and any limits are left to `decision_height_up`.
int32_t GAUGE_CALL decision_height_up_click(ClickPoint*, uint32_t) {
    decision_height = decision_height_up(decision_height);
    return 0;
}
int32_t GAUGE_CALL decision_height_down_click(ClickPoint*, uint32_t) {
    decision_height = decision_height_down(decision_height);
    return 0;
}

// ------------------------------------------------------------ annunciators

double GAUGE_CALL status_mode_image(Icon700*) { return autopilot_status(mode_inputs()); }
double GAUGE_CALL roll_mode_image(Icon700*) { return roll_mode(mode_inputs()); }
// Pitch, armed pitch and autothrottle modes take `autopilot_mode_state` besides the inputs, the
// same state `fd_pitch_value` passes on; the status and roll modes depend on the inputs alone.
double GAUGE_CALL pitch_mode_image(Icon700*) { return pitch_mode(mode_inputs(), autopilot_mode_state); }
double GAUGE_CALL throttle_mode_image(Icon700*) { return autothrottle_mode(mode_inputs(), autopilot_mode_state); }
double GAUGE_CALL armed_roll_mode_image(Icon700*) { return armed_roll_mode(mode_inputs()); }
double GAUGE_CALL armed_pitch_mode_image(Icon700*) { return armed_pitch_mode(mode_inputs(), autopilot_mode_state); }

// The text is constant; `refresh` shows or hides it from `windshear_count`.
double GAUGE_CALL windshear_text(String700* e) {
    write_text(e, "WINDSHEAR");
    return 0;
}

}  // namespace jetpanel::adi
