// Electronic attitude director indicator of the twin-jet, shared by its two
// builds: adi_efis_dual (flight director as two command bars) and
// adi_efis_single (one V-bar). Both draw the attitude sphere and bank scale,
// the airspeed tape with its rolling three-digit readout, the selected-speed
// marker and readout, Mach and ground speed, the five mode annunciators,
// localizer and glideslope deviation, the rising runway, the radio altitude
// (digits above about 1000 ft, a dial with an arc below), the decision height
// with its two buttons, and a flashing WINDSHEAR warning.
//
// Inputs: the host's air data, attitude, autopilot and radio variables; the
// autopilot's own mode record; the windshear counter of the ground proximity
// warning. Outputs: element values and visibility, the decision height (also
// read by the minimums callout), the three airspeed drum positions (also
// shown by the airspeed indicator), and the flight director toggle key event
// that switches the director on at takeoff/go-around power.
//
// The first half of this header holds the instrument's decisions as small
// pure functions; the second half the one element table both builds share,
// told in the dual build's chain positions.
#pragma once

#include <cstdint>

#include "frame/units.h"
#include "jetpanel/flight/adi_scales.h"
#include "jetpanel/jetpanel.h"

namespace jetpanel::adi {

// ------------------------------------------------------------ air data

inline constexpr double kTapeFloorKt = 45;  // the tape and readout stop at 45 kt

constexpr double at_least(double v, double floor) { return v < floor ? floor : v; }
constexpr double at_most(double v, double ceiling) { return v > ceiling ? ceiling : v; }
constexpr double limited(double v, double lo, double hi) { return at_most(at_least(v, lo), hi); }

// Airspeed tape position: the indicated airspeed, held at 45 kt below that.
constexpr double tape_value(double ias_kt) { return at_least(ias_kt, kTapeFloorKt); }
// Selected-speed marker and maximum-speed mark: their offset from the tape's reading.
constexpr double selected_speed_offset(double ias_kt, double selected_kt) {
    return tape_value(ias_kt) - at_least(selected_kt, kTapeFloorKt);
}
// The maximum operating speed comes as knots x 128; its mark sits 25 kt below it.
constexpr double speed_mark_offset(double ias_kt, double max_speed_raw) {
    return tape_value(ias_kt) - at_least(max_speed_raw / 128 - 25, kTapeFloorKt);
}

// Positions 0..10 of the three readout drums under the tape.
struct Drums {
    double ones;
    double tens;
    double hundreds;
};

// The units drum turns smoothly; the tens drum rolls while the units pass
// from 9 to 0, and the hundreds drum while the tens do. Below 45 kt the
// readout shows 045, at 999 kt and above 999.
constexpr Drums speed_drums(double ias_kt) {
    const double v = ias_kt;
    if (v >= 999) return Drums{9.0, 9.0, 9.0};
    if (v < kTapeFloorKt) return Drums{5.0, 4.0, 0.0};
    // A value that is not a number reads 0 and parks the drums at 0.
    const gauge::DecimalReadout r = gauge::decimal_readout(v, 0);
    const double w = r.digit(0) + r.frac;
    const double ones = w < 9.999999 ? w : 9.999999;
    const double tens = r.digit(1) + (ones > 9 ? ones - 9 : 0.0);
    const double hundreds = static_cast<double>(r.units / 100) + (tens > 9 ? tens - 9 : 0.0);
    return Drums{ones, tens, hundreds};
}

// Ground speed in whole knots: the raw value x 0.59, truncated.
constexpr int32_t ground_speed_kt(double raw) { return gauge::decimal_s32(raw * 0.59, 0); }

// ------------------------------------------------------------ attitude

// The bank pointer stops at 60 degrees either way.
constexpr double bank_pointer(double bank_deg) { return limited(bank_deg, -60, 60); }

// Flight director bank command: how far the bank is from the director's,
// at most 28 degrees either way (the host turns it round).
constexpr double fd_roll_command(double bank_deg, double fd_bank_deg) {
    return limited(bank_deg - fd_bank_deg, -28, 28);
}

// Takeoff/go-around power with the director off switches the director on.
constexpr bool fd_wants_switching_on(double toga, double fd_on) { return toga != 0 && fd_on == 0; }

struct PitchInputs {
    double pitch_deg = 0;        // nose up negative
    double fd_pitch_deg = 0;     // the host director's pitch command, same sense
    double approach_hold = 0;
    double radio_altitude_m = 0;
    double on_ground = 0;
    double vertical_speed = 0;
};

// Flight director pitch command. With none of the panel's vertical modes and
// no approach, the director holds a fixed nose-up attitude: 12 degrees low
// down on the ground or climbing away, 10 otherwise, and nothing once the
// crew has pressed a vertical mode button since leaving the ground. With a
// mode, it follows the host director's command within -15..10 degrees.
constexpr double fd_pitch_command(const PitchInputs& in, const AutopilotModeState& modes) {
    if (modes.vs_mode == 0 && modes.level_change_mode == 0 && modes.alt_hold_mode == 0 && in.approach_hold == 0) {
        if (modes.vertical_mode_presses != 0) return 0;
        if (in.radio_altitude_m < 300 && (in.on_ground == 1.0 || in.vertical_speed > 0)) return -12 - in.pitch_deg;
        return -10 - in.pitch_deg;
    }
    return limited(in.fd_pitch_deg - in.pitch_deg, -15, 10);
}

// ------------------------------------------------------------ radio altitude

inline constexpr double kDigitalFromM = 304;   // about 1000 ft: digits above, dial below
inline constexpr double kFullArcFromM = 152;   // about 500 ft: the arc's second half shows above
using gauge::units::kFeetPerMetre;
using gauge::units::kMetresPerFoot;

// Radio altitude in feet, truncated to whole tens.
constexpr double radio_altitude_ft(double ra_m) {
    return 10 * static_cast<double>(gauge::decimal_units(ra_m * kFeetPerMetre, -1));
}

enum class RadioAltitudeDisplay { kDigital, kWhiteDial, kYellowDial };

// At or below minimums (descending through the decision height) the dial turns yellow.
constexpr RadioAltitudeDisplay radio_altitude_display(double ra_m, double vertical_speed, uint32_t decision_height_ft) {
    if (ra_m >= kDigitalFromM) return RadioAltitudeDisplay::kDigital;
    if (vertical_speed < 0 && decision_height_ft < 1000 && decision_height_ft * kMetresPerFoot >= ra_m)
        return RadioAltitudeDisplay::kYellowDial;
    return RadioAltitudeDisplay::kWhiteDial;
}
// The arc's second half shows from about 500 ft up; its first half always.
constexpr bool arc_second_half_shown(double ra_m) { return !(ra_m < kFullArcFromM); }
// Arc rotations (degrees; the host turns them round): 1.18 degrees per metre.
constexpr double arc_second_half(double ra_m) { return at_most(ra_m * 1.18, 360); }
constexpr double arc_first_half(double ra_m) { return at_most(ra_m * 1.18, 180); }

// Rising runway: sideways with the localizer, up as the radio altitude falls below 200 ft.
constexpr double runway_x(double localizer_deviation) { return limited(localizer_deviation, -127, 127); }
constexpr double runway_y(double ra_m) { return at_most(ra_m * kFeetPerMetre, 200); }

// The digital readout and the yellow dial show the same text; the white
// dial shows -4 on the ground and blanks with four spaces.
enum class RadioAltitudeText { kPlain, kWhiteDial };

// The radio altitude readouts, in whole tens of feet up to 2500 ft, blank
// above. The plain readout's blank is six spaces, cut to the element's
// character count like every text here.
inline int format_radio_altitude(char* buf, int32_t chars, double ra_m, RadioAltitudeText which, double on_ground) {
    const double ft = radio_altitude_ft(ra_m);
    if (ft <= 2500) {
        if (which == RadioAltitudeText::kWhiteDial && on_ground == 1.0) return gauge::format_bounded(buf, chars, "  -4");
        return gauge::format_bounded(buf, chars, "%4d", gauge::to_s32(ft));
    }
    return gauge::format_bounded(buf, chars, "%s", which == RadioAltitudeText::kWhiteDial ? "    " : "      ");
}

// Mach from the raw value (Mach x 20480) in thousandths: ".785" above Mach
// .400, blank below. Three digits is all the window holds, so Mach 1 and
// above reads .999.
inline int format_mach(char* buf, int32_t chars, double mach_raw) {
    const double thousandths = mach_raw / 20.48;
    if (thousandths > 400)
        return gauge::format_bounded(buf, chars, ".%03d",
                                     gauge::to_s32(at_most(gauge::decimal_s32(mach_raw / 20480, 3), 999)));
    return gauge::format_bounded(buf, chars, "    ");
}

inline int format_decision_height(char* buf, int32_t chars, uint32_t decision_height_ft) {
    return gauge::format_bounded(buf, chars, "DH%3d", static_cast<int>(decision_height_ft));
}

// The host's speed hold value in whole knots, "250"; while it is the -9999
// sentinel the text is left as it was and the result is false.
inline constexpr int32_t kSentinel = -9999;
inline bool format_selected_speed(char* buf, int32_t chars, double selected_kt) {
    const int32_t kt = gauge::decimal_s32(selected_kt, 0);
    if (kt == kSentinel) return false;
    gauge::format_bounded(buf, chars, "%03d", kt);
    return true;
}

inline int format_ground_speed(char* buf, int32_t chars, double raw) {
    return gauge::format_bounded(buf, chars, "%3d", ground_speed_kt(raw));
}

// ------------------------------------------------------------ decision height

inline constexpr uint32_t kDecisionHeightStep = 5;
inline constexpr uint32_t kDecisionHeightMax = 999;

constexpr uint32_t decision_height_up(uint32_t dh) {
    return dh + kDecisionHeightStep > kDecisionHeightMax ? kDecisionHeightMax : dh + kDecisionHeightStep;
}
constexpr uint32_t decision_height_down(uint32_t dh) { return dh < kDecisionHeightStep ? 0 : dh - kDecisionHeightStep; }

// ------------------------------------------------------------ windshear

// Four flashes in each run of the counter: lit at 1..7, 17..23, 33..39, 49..55.
constexpr bool windshear_shown(uint32_t count) {
    return (count >= 1 && count <= 7) || (count >= 17 && count <= 23) || (count >= 33 && count <= 39) ||
           (count >= 49 && count <= 55);
}

// ------------------------------------------------------------ mode annunciations

// The host's autopilot state as the annunciators read it. "Engaged" is
// exactly 1.0 throughout, as the host sets its flags.
struct ModeInputs {
    double autopilot = 0;        // 103
    double flight_director = 0;  // 792
    double on_ground = 0;        // 60
    double nav_lock = 0;         // 105
    double heading_hold = 0;     // 106
    double approach_hold = 0;    // 112
    double lateral_hold = 0;     // 113, armed like approach hold
    double airspeed_hold = 0;    // 115
    double mach_hold = 0;        // 117
    double autothrottle = 0;     // 123
    double toga = 0;             // 124
    double thrust_lever = 0;     // 128
    double ias_kt = 0;           // 61
    double radio_altitude_m = 0; // 614
    double vertical_speed = 0;   // 65
    double gs_signal = 0;        // 44
    double gps_course = 0;       // 848
};

enum StatusImage { kStatusBlank, kStatusFd, kStatusCmd };
enum RollImage { kRollBlank, kRollHdgSel, kRollVorLoc, kRollLnav };
enum PitchImage { kPitchBlank, kPitchAltHld, kPitchGs, kPitchVs, kPitchMcpSpd, kPitchFlare };
enum ThrottleImage { kThrottleBlank, kThrottleMcpSpd, kThrottleThrHld, kThrottleRetard, kThrottleN1, kThrottleArm };
enum ArmedRollImage { kArmedRollBlank, kArmedRollVorLoc };
enum ArmedPitchImage { kArmedPitchBlank, kArmedPitchGs, kArmedPitchVs, kArmedPitchFlare, kArmedPitchGsVs };

constexpr bool engaged(double v) { return v == 1.0; }

constexpr int autopilot_status(const ModeInputs& in) {
    if (engaged(in.autopilot)) return kStatusCmd;
    if (engaged(in.flight_director)) return kStatusFd;
    return kStatusBlank;
}

constexpr int roll_mode(const ModeInputs& in) {
    if (!(engaged(in.autopilot) || (engaged(in.flight_director) && in.on_ground == 0))) return kRollBlank;
    if (engaged(in.nav_lock)) {
        if (engaged(in.heading_hold)) return kRollHdgSel;
        return engaged(in.gps_course) ? kRollLnav : kRollVorLoc;
    }
    if (engaged(in.heading_hold) && in.nav_lock == 0 && in.approach_hold == 0 && in.lateral_hold == 0)
        return kRollHdgSel;
    if (engaged(in.approach_hold) && in.lateral_hold == 0)
        return engaged(in.heading_hold) ? kRollHdgSel : kRollVorLoc;
    return kRollBlank;
}

constexpr int pitch_mode(const ModeInputs& in, const AutopilotModeState& m) {
    if ((in.autopilot == 0 && in.flight_director == 0) || in.on_ground == 1.0 ||
        (!engaged(in.autopilot) && !engaged(in.flight_director)))
        return kPitchBlank;
    if (m.level_change_active == 1) return kPitchMcpSpd;
    if (m.alt_hold_mode == 1 && m.vs_mode == 0) return kPitchAltHld;
    // A vertical speed of zero is flown as a hold of the present altitude.
    if (m.alt_hold_mode == 0 && m.vs_mode == 1) return m.vs_setting_fpm == 0 ? kPitchAltHld : kPitchVs;
    if (engaged(in.approach_hold) && m.vs_mode == 0 && m.alt_hold_mode == 0)
        return in.radio_altitude_m < 20 && in.vertical_speed < 0 ? kPitchFlare : kPitchGs;
    return kPitchBlank;
}

constexpr int autothrottle_mode(const ModeInputs& in, const AutopilotModeState& m) {
    if (!engaged(in.autothrottle)) return kThrottleBlank;
    if (engaged(in.toga)) {
        if (in.ias_kt < 65) return kThrottleN1;
        return in.radio_altitude_m < 103 ? kThrottleThrHld : kThrottleArm;
    }
    if (engaged(in.autopilot) && (engaged(in.airspeed_hold) || engaged(in.mach_hold))) {
        if (m.level_change_descent == 1) return in.thrust_lever >= 1000 ? kThrottleRetard : kThrottleArm;
        if (m.level_change_climb == 1) return kThrottleN1;
        return kThrottleMcpSpd;
    }
    return kThrottleArm;
}

constexpr int armed_roll_mode(const ModeInputs& in) {
    const bool director = engaged(in.autopilot) || engaged(in.flight_director);
    const bool localizer_wanted = engaged(in.nav_lock) || engaged(in.approach_hold) || engaged(in.lateral_hold);
    return director && engaged(in.heading_hold) && localizer_wanted ? kArmedRollVorLoc : kArmedRollBlank;
}

constexpr int armed_pitch_mode(const ModeInputs& in, const AutopilotModeState& m) {
    if (in.autopilot == 0 && in.flight_director == 0) return kArmedPitchBlank;
    if (engaged(in.approach_hold) && engaged(in.gs_signal)) {
        if (m.alt_hold_mode == 1) return kArmedPitchGs;
        if (m.vs_mode == 1) return kArmedPitchGsVs;
        if (in.gps_course == 0 && in.radio_altitude_m >= 20 && in.vertical_speed < 0) return kArmedPitchFlare;
        return kArmedPitchBlank;
    }
    if (m.alt_hold_mode == 1) return kArmedPitchBlank;
    if (m.vs_mode == 1 && m.vs_setting_fpm == 0) return kArmedPitchVs;
    return kArmedPitchBlank;
}

// ============================================================ the display

// Chain positions of the dual build; the single build has one flight
// director sprite at kFdPitchBar and every later position one lower.
enum Position : uint32_t {
    kBackground,
    kSphere,
    kSpeedTape,
    kMask,
    kUnitsDrum,
    kTensDrum,
    kHundredsDrum,
    kBankPointer,
    kGroundSpeedLabel,
    kGroundSpeed,
    kLocalizerScale,
    kGlideslopeScale,
    kGlideslopePointer,
    kStatusMode,
    kRollMode,
    kPitchMode,
    kThrottleMode,
    kLocFlag,
    kRadioAltitude,
    kMach,
    kSelectedSpeedMarker,
    kSpeedMark,
    kDecisionHeight,
    kRisingRunway,
    kPitchLimit,
    kFdPitchBar,
    kFdRollBar,
    kLitTube,
    kBall,
    kWhiteRadioAltitude,
    kWhiteArcSecondHalf,
    kWhiteArcFirstHalf,
    kWhiteDhMarker,
    kYellowRadioAltitude,
    kYellowArcSecondHalf,
    kYellowArcFirstHalf,
    kYellowDhMarker,
    kArmedRollMode,
    kArmedPitchMode,
    kWindshear,
    kSelectedSpeed,
};

// What the single build changes in the shared table.
struct Layout {
    uint32_t mask_bitmap;              // aircraft symbol for two bars or the V-bar
    uint32_t ground_speed_flags;       // "GS" label and ground speed
    uint32_t ground_speed_background;
    uint32_t pitch_limit_bitmap;
    int32_t selected_speed_x, selected_speed_y, selected_speed_width, selected_speed_height;
    bool single_bar;                   // one V-bar sprite instead of two command bars
};

inline constexpr Layout kDualLayout{4870, 0x6, 0x101010, 4976, 20, 25, 30, 12, false};
inline constexpr Layout kSingleLayout{5011, 0x7, 0x000000, 5014, 20, 26, 32, 13, true};

// A dual-build position as it stands in the given build's chain.
constexpr uint32_t position(const Layout& layout, Position p) {
    return layout.single_bar && p > kFdPitchBar ? p - 1 : p;
}

// Service 10: look up the variables, then show and hide the switchable elements.
void refresh(gauge::ElementHeader* root, const Layout& layout);

// Value callbacks and mouse functions, shared by both builds.
double GAUGE_CALL speed_tape(gauge::MovingImage700* e);
double GAUGE_CALL units_drum(gauge::MovingImage700* e);
double GAUGE_CALL tens_drum(gauge::MovingImage700* e);
double GAUGE_CALL hundreds_drum(gauge::MovingImage700* e);
double GAUGE_CALL bank_pointer_value(gauge::Needle700* e);
double GAUGE_CALL ground_speed_label_text(gauge::String700* e);
double GAUGE_CALL ground_speed_text(gauge::String700* e);
double GAUGE_CALL status_mode_image(gauge::Icon700* e);
double GAUGE_CALL roll_mode_image(gauge::Icon700* e);
double GAUGE_CALL pitch_mode_image(gauge::Icon700* e);
double GAUGE_CALL throttle_mode_image(gauge::Icon700* e);
double GAUGE_CALL radio_altitude_text(gauge::String700* e);
double GAUGE_CALL mach_text(gauge::String700* e);
double GAUGE_CALL selected_speed_marker(gauge::MovingImage700* e);
double GAUGE_CALL speed_mark(gauge::MovingImage700* e);
double GAUGE_CALL decision_height_text(gauge::String700* e);
double GAUGE_CALL runway_x_value(gauge::MovingImage700* e);
double GAUGE_CALL runway_y_value(gauge::MovingImage700* e);
double GAUGE_CALL fd_pitch_value(gauge::Sprite700* e);
double GAUGE_CALL fd_roll_bar_x(gauge::Sprite700* e);
double GAUGE_CALL fd_v_bar_rotation(gauge::Sprite700* e);
double GAUGE_CALL white_radio_altitude_text(gauge::String700* e);
double GAUGE_CALL arc_second_half_value(gauge::Sprite700* e);
double GAUGE_CALL arc_first_half_value(gauge::Sprite700* e);
double GAUGE_CALL decision_height_marker(gauge::Needle700* e);
double GAUGE_CALL armed_roll_mode_image(gauge::Icon700* e);
double GAUGE_CALL armed_pitch_mode_image(gauge::Icon700* e);
double GAUGE_CALL windshear_text(gauge::String700* e);
double GAUGE_CALL selected_speed_text(gauge::String700* e);
int32_t GAUGE_CALL decision_height_up_click(gauge::ClickPoint*, uint32_t);
int32_t GAUGE_CALL decision_height_down_click(gauge::ClickPoint*, uint32_t);

// ------------------------------------------------------------ element table

inline constexpr auto kFail = gauge::failure_list(gauge::Failure{20, 3});
inline constexpr uint32_t kWhite = 0xF7F7F7;
inline constexpr uint32_t kGreen = 0x00AD00;
inline constexpr uint32_t kYellow = 0x00F7F7;
inline constexpr uint32_t kRed = 0x0000F7;
inline constexpr uint32_t kMagenta = 0xFF00FF;
inline constexpr uint32_t kDarkGrey = 0x101010;
inline constexpr uint32_t kBlack = 0x000000;
inline constexpr uint32_t kFlags6 = gauge::kErase | gauge::kBright;
inline constexpr uint32_t kFlags7 = gauge::kTransparent | gauge::kErase | gauge::kBright;
inline constexpr uint32_t kFlags87 = kFlags7 | gauge::kFlag80;

inline constexpr auto kBankScale = gauge::nonlinearity(kBankScaleDial);
inline constexpr auto kDecisionHeightDial = gauge::nonlinearity(kDecisionHeightDialPoints);

// A readout in the display font, its highlight in its text colour.
constexpr gauge::StringB700 readout(int32_t x, int32_t y, int32_t width, int32_t height, int32_t chars,
                                    uint32_t text, uint32_t background, uint32_t align) {
    return gauge::string700().at(x, y).box(width, height).chars(chars).colours(text, background, text)
        .font("Glass Gauge", 400).align(align).failures(kFail);
}

// The LOC flag of the dual build: a plain picture.
constexpr gauge::StaticImageB700 loc_flag_image() {
    return gauge::image700(4960).at(114, 168).flags(kFlags7).failures(kFail);
}
// The LOC flag of the single build: an icon of one image.
constexpr gauge::IconB700 loc_flag_icon() {
    return gauge::icon700(4960, 1).at(114, 168).flags(kFlags7).failures(kFail);
}
// Flight director of the dual build: pitch bar and roll bar.
constexpr gauge::SpriteB700 fd_pitch_bar() {
    return gauge::sprite700(4894).at(73, 43).flags(kFlags87).failures(kFail).pivot(127, 106)
        .y_axis(gauge::SimVar::FlightDirectorPitch, -5).y_callback(fd_pitch_value).texture_scale(2, 2);
}
constexpr gauge::SpriteB700 fd_roll_bar() {
    return gauge::sprite700(4896).at(73, 43).flags(kFlags87).failures(kFail).pivot(127, 106)
        .x_axis(gauge::SimVar::FlightDirectorBank, -1).x_callback(fd_roll_bar_x).texture_scale(2, 2);
}
// Flight director of the single build: one V-bar that rises and banks.
constexpr gauge::SpriteB700 fd_v_bar() {
    return gauge::sprite700(5008).at(73, 43).flags(kFlags87).failures(kFail).pivot(126, 106)
        .y_axis(gauge::SimVar::FlightDirectorPitch, -5).y_callback(fd_pitch_value)
        .rotation_axis(gauge::SimVar::FlightDirectorBank, -1).rotation_callback(fd_v_bar_rotation)
        .texture_scale(2, 2);
}

namespace kinds {
using S = gauge::StaticImageB700;
using Sp = gauge::SpriteB700;
using M = gauge::MovingImageB700;
using N = gauge::NeedleB700;
using T = gauge::StringB700;
using Sl = gauge::SliderB700;
using I = gauge::IconB700;
template <class LocFlag, class... Director>
using AdiChain = gauge::Chain<S, Sp, M, S, M, M, M, N, T, T, S, S, Sl, I, I, I, I, LocFlag, T, T, M, M, T, M, M,
                              Director..., S, Sl, T, Sp, Sp, N, T, Sp, Sp, N, I, I, T, T>;
}  // namespace kinds
using kinds::AdiChain;

// The element table, one line per element in the dual build's positions.
template <class LocFlag, class... Director>
constexpr AdiChain<LocFlag, Director...> adi_chain(const void* header, const Layout& L, LocFlag loc_flag,
                                                   Director... director) {
    using namespace gauge;
    using V = SimVar;
    return {header,
        /*  0 */ image700(4864).at(0, 0).flags(kTransparent),
        /*  1 */ sprite700(4867).at(72, 42).flags(kFlags87).failures(kFail).pivot(126, 105).texture_scale(1.8f, 1.8f)
                     .y_axis(V::PitchAttitude, 5).rotation_axis(V::BankAngle, -1),
        /*  2 */ moving700(4873).at(17, 39).flags(kFlags6).failures(kFail).y_axis(V::IndicatedAirspeedKnots, 1000, 0)
                     .y_callback(speed_tape),
        /*  3 */ image700(L.mask_bitmap).at(16, 16).flags(kFlags7).failures(kFail),
        /*  4 */ moving700(4876).at(36, 85).flags(kFlags6).failures(kFail).y_axis(V{}, 10, 0).y_callback(units_drum),
        /*  5 */ moving700(4879).at(28, 91).flags(kFlags6).failures(kFail).y_axis(V::IndicatedAirspeedKnots, 10, 0)
                     .y_callback(tens_drum),
        /*  6 */ moving700(4879).at(20, 91).flags(kFlags6).failures(kFail).y_axis(V{}, 10, 0).y_callback(hundreds_drum),
        /*  7 */ needle700(4882).at(125, 108).flags(kFlags87).failures(kFail).pivot(-56, 5).source(V::BankAngle)
                     .table(kBankScale).max_turn(20).callback(bank_pointer_value),
        /*  8 */ readout(57, 155, 16, 12, 2, kWhite, L.ground_speed_background, kTextRight).flags(L.ground_speed_flags)
                     .sources(V::GroundSpeedMetresPerSecond).callback(ground_speed_label_text),
        /*  9 */ readout(57, 168, 26, 12, 3, kWhite, L.ground_speed_background, kTextRight).flags(L.ground_speed_flags)
                     .sources(V::GroundSpeedRaw).callback(ground_speed_text),
        /* 10 */ image700(4885).at(85, 169).flags(kFlags7).failures(kFail),
        /* 11 */ image700(4890).at(211, 62).flags(kFlags6).failures(kFail),
        /* 12 */ slider700(4891).at(202, 94).flags(kFlags7).failures(kFail).y_axis(V::Nav1GlideslopeDeviation, 0.35),
        /* 13 */ icon700(4899, 3).at(184, 16).flags(kFlags7).failures(kFail).callback(status_mode_image),
        /* 14 */ icon700(4912, 5).at(130, 16).flags(kFlags7).failures(kFail).callback(roll_mode_image),
        /* 15 */ icon700(4928, 6).at(77, 16).flags(kFlags7).failures(kFail).callback(pitch_mode_image),
        /* 16 */ icon700(4944, 6).at(25, 16).flags(kFlags7).failures(kFail).callback(throttle_mode_image),
        /* 17 */ loc_flag,
        /* 18 */ readout(180, 162, 35, 14, 4, kWhite, kDarkGrey, kTextRight).flags(kFlags6)
                     .sources(V::RadioAltitudeMetres).callback(radio_altitude_text),
        /* 19 */ readout(15, 159, 36, 18, 4, kWhite, kBlack, kTextRight).flags(kFlags7).sources(V::MachRaw)
                     .callback(mach_text),
        /* 20 */ moving700(4963).at(54, 39).flags(kFlags7).failures(kFail).y_axis(V::AutopilotAirspeedHoldKnots, 1000, 0)
                     .y_callback(selected_speed_marker),
        /* 21 */ moving700(4979).at(54, 39).flags(kFlags7).failures(kFail).y_axis(V::MaxOperatingSpeedRaw, 1000, 0)
                     .y_callback(speed_mark),
        /* 22 */ readout(180, 151, 36, 12, 5, kGreen, kDarkGrey, kTextRight).flags(kFlags6)
                     .callback(decision_height_text),
        /* 23 */ moving700(4888).at(71, 108).flags(kFlags7).failures(kFail)
                     .x_axis(V::Nav1LocalizerDeviation, 130, -130).x_callback(runway_x_value)
                     .y_axis(V::RadioAltitudeMetres, 200, 0).y_callback(runway_y_value),
        /* 24 */ moving700(L.pitch_limit_bitmap).at(94, 43).flags(kFlags7).failures(kFail).y_axis(V::PitchAttitude, -20, 20),
        /* 25 */ director...,
        /* 27 */ image700(4969).at(90, 184).flags(kFlags7).failures(kFail),
        /* 28 */ slider700(4972).at(113, 185).flags(kTransparent | kErase).x_axis(V::SlipBallDeflection, 0.2),
        /* 29 */ readout(181, 152, 35, 14, 4, kWhite, kDarkGrey, kTextRight).flags(kFlags6)
                     .sources(V::RadioAltitudeMetres).callback(white_radio_altitude_text),
        /* 30 */ sprite700(4982).at(181, 137).flags(kFlags87).failures(kFail).pivot(201, 157)
                     .rotation_axis(V::RadioAltitudeMetres, -1).rotation_callback(arc_second_half_value),
        /* 31 */ sprite700(4985).at(181, 137).flags(kFlags87).failures(kFail).pivot(201, 157)
                     .rotation_axis(V::RadioAltitudeMetres, -1).rotation_callback(arc_first_half_value),
        /* 32 */ needle700(4988).at(201, 157).flags(kFlags87).failures(kFail).pivot(-15, 2).table(kDecisionHeightDial)
                     .callback(decision_height_marker),
        /* 33 */ readout(181, 152, 35, 14, 4, kYellow, kDarkGrey, kTextRight).flags(kFlags6)
                     .sources(V::RadioAltitudeMetres).callback(radio_altitude_text),
        /* 34 */ sprite700(4991).at(181, 137).flags(kFlags87).failures(kFail).pivot(201, 157)
                     .rotation_axis(V::RadioAltitudeMetres, -1).rotation_callback(arc_second_half_value),
        /* 35 */ sprite700(4994).at(181, 137).flags(kFlags87).failures(kFail).pivot(201, 157)
                     .rotation_axis(V::RadioAltitudeMetres, -1).rotation_callback(arc_first_half_value),
        /* 36 */ needle700(4998).at(201, 157).flags(kFlags87).failures(kFail).pivot(-15, 2).table(kDecisionHeightDial)
                     .callback(decision_height_marker),
        /* 37 */ icon700(4922, 2).at(130, 23).flags(kFlags7).failures(kFail).callback(armed_roll_mode_image),
        /* 38 */ icon700(4938, 5).at(77, 23).flags(kFlags7).failures(kFail).callback(armed_pitch_mode_image),
        /* 39 */ readout(95, 126, 65, 14, 9, kRed, kBlack, kTextCentred).font("Glass Gauge", 900).flags(kFlags7)
                     .callback(windshear_text),
        /* 40 */ readout(L.selected_speed_x, L.selected_speed_y, L.selected_speed_width, L.selected_speed_height, 3,
                         kMagenta, kBlack, kTextCentred).flags(kFlags7)
                     .sources(V::AutopilotAirspeedHoldKnots).callback(selected_speed_text),
    };
}

}  // namespace jetpanel::adi
