// The autopilot panel's mode logic on its own: knob and wheel steps, the
// button rules on a mode record, the per-refresh decisions at their
// boundaries, and the mode sequences of whole refreshes and installs through
// step() and install_step().
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "jetpanel/autopilot/autopilot_logic.h"

namespace {
using namespace jetpanel::autopilot_logic;
using jetpanel::AutopilotModeState;
using gauge::KeyEvent;

// The two directions guard different limits, so a setting already outside 110 to 450 behaves
// unevenly. From 0, one step down lands on 110 while one step up gives only 1. From 460, a step
// down gives 459 while a step up drops to 450.
TEST(AutopilotKnobs, SpeedKnobStepsOneKnotWithinItsLimits) {
    struct Case {
        uint16_t from, down, up;
    };
    for (Case c : {Case{250, 249, 251}, Case{111, 110, 112}, Case{110, 110, 111}, Case{0, 110, 1},
                   Case{449, 448, 450}, Case{450, 449, 450}, Case{460, 459, 450}}) {
        EXPECT_EQ(speed_knob_down(c.from), c.down) << c.from;
        EXPECT_EQ(speed_knob_up(c.from), c.up) << c.from;
    }
}

// The wheel clamps at its end stops instead of stepping past them. The setting is signed, so
// stepping down from 0 gives -100 and stepping up from there comes back to 0.
TEST(AutopilotKnobs, VsWheelStepsHundredsWithinMinus8000To6000) {
    EXPECT_EQ(vs_wheel_up(5900), 6000);
    EXPECT_EQ(vs_wheel_up(6000), 6000);
    EXPECT_EQ(vs_wheel_down(-7900), -8000);
    EXPECT_EQ(vs_wheel_down(-8000), -8000);
    EXPECT_EQ(vs_wheel_down(0), -100);
    EXPECT_EQ(vs_wheel_up(-100), 0);
}

// Truncation is toward zero on both sides, so 1000 and -1000 raw give 700 and -700; rounding down
// would turn the second into -800.
TEST(AutopilotKnobs, VerticalSpeedSynchronisesTowardZeroToHundreds) {
    struct Case {
        double raw, fpm;
    };
    // Raw 129 gives 0 and 130 gives 100. For a plain multiply and truncate, the factor must
    // therefore lie between 100/130 and 100/129, about 0.7692 to 0.7752 fpm per raw unit, so a
    // slightly smaller constant fails here. Not-a-number has to be caught before a conversion to
    // an integer, which would be undefined for it.
    for (Case c : {Case{0, 0}, Case{1000, 700}, Case{-1000, -700}, Case{129, 0}, Case{-129, 0}, Case{130, 100},
                   Case{std::numeric_limits<double>::quiet_NaN(), 0}})
        EXPECT_EQ(synchronised_vs_fpm(c.raw), c.fpm) << c.raw;
}

// The fraction and the last two digits are dropped, never rounded: 12399.99 still gives 12300, and
// anything under 100 ft gives 0.
TEST(AutopilotKnobs, AltitudeTruncatesToHundreds) {
    EXPECT_EQ(hundreds_of_feet(12345), 12300u);
    EXPECT_EQ(hundreds_of_feet(12399.99), 12300u);
    EXPECT_EQ(hundreds_of_feet(99), 0u);
    EXPECT_EQ(hundreds_of_feet(35000), 35000u);
}

TEST(AutopilotKnobs, AltitudeKnobRefusesStepsPastItsLimits) {
    struct Case {
        uint32_t from;
        bool step_1000;
        uint32_t down, up;
    };
    // A step down that would pass 0 is refused whole, not clamped: 500 less 1000 stays 500, and 50
    // less 100 stays 50, while 1000 less 1000 reaches 0. The altitude is unsigned, so the check
    // has to come before the subtraction or the result would wrap to a huge number. Odd values
    // keep their remainder, as 98999 to 97999 shows.
    for (Case c : {Case{500, true, 500, 1500}, Case{1000, true, 0, 2000}, Case{99500, true, 98500, 99500},
                   Case{98999, true, 97999, 99900}, Case{99000, true, 98000, 99000}, Case{99500, false, 99400, 99600},
                   Case{99900, false, 99800, 99900}, Case{99899, false, 99799, 99900}, Case{50, false, 50, 150},
                   Case{0, false, 0, 100}})
        EXPECT_EQ(altitude_knob_down(c.from, c.step_1000), c.down) << c.from << (c.step_1000 ? " 1000" : " 100");
    // Only the up column is read in this loop, so the zeros under down are not expected values. A
    // step that would reach 100000 is refused (99000 and 99500 stay), one that lands between 99900
    // and 99999 is cut to 99900 (98999 + 1000 = 99999), and a selection already above the range,
    // such as 120000, is brought back to 99900.
    for (Case c : {Case{500, true, 500, 1500}, Case{99500, true, 98500, 99500}, Case{98999, true, 0, 99900},
                   Case{99000, true, 0, 99000}, Case{99500, false, 0, 99600}, Case{99899, false, 0, 99900},
                   Case{99900, false, 0, 99900}, Case{120000, true, 0, 99900}})
        EXPECT_EQ(altitude_knob_up(c.from, c.step_1000), c.up) << c.from << (c.step_1000 ? " 1000" : " 100");
}

// Turning V/S on takes over from both other vertical modes. Level change also held the speed, so
// speed mode is switched on in its place.
TEST(AutopilotButtons, VsPressSynchronisesAndLeavesLevelChangeForSpeedMode) {
    AutopilotModeState s{};
    s.alt_hold_mode = 1;
    s.level_change_mode = 1;
    press_vs(s, -1000);
    EXPECT_EQ(s.vs_mode, 1);
    EXPECT_EQ(s.vs_setting_fpm, -700);
    EXPECT_EQ(s.alt_hold_mode, 0);
    EXPECT_EQ(s.level_change_mode, 0);
    EXPECT_EQ(s.speed_mode, 1);
    // The second press turns the mode off, so its raw speed of 5000 is ignored. It still counts as
    // a press, as the total of 2 below shows.
    press_vs(s, 5000);
    EXPECT_EQ(s.vs_mode, 0);
    EXPECT_EQ(s.vs_setting_fpm, -700);  // turning off keeps the setting
    EXPECT_EQ(s.vertical_mode_presses, 2);
}

// The altitude button feeds the same press counter as the V/S button, and the counter has 16 bits,
// so 65535 + 1 becomes 0.
TEST(AutopilotButtons, PressCounterWrapsAt65536) {
    AutopilotModeState s{};
    s.vertical_mode_presses = 65535;
    press_alt(s, 1000);
    EXPECT_EQ(s.vertical_mode_presses, 0);
}

// The result is true only when the press turns the hold on, which is when 8765.4 ft has become the
// new selection of 8700. The press that turns it off returns false and leaves the selection alone,
// whatever altitude it is given.
TEST(AutopilotButtons, AltPressSelectsTheHundredsAndReportsTheTarget) {
    AutopilotModeState s{};
    s.vs_mode = 1;
    EXPECT_TRUE(press_alt(s, 8765.4));
    EXPECT_EQ(s.selected_altitude_ft, 8700u);
    EXPECT_EQ(s.alt_hold_mode, 1);
    EXPECT_EQ(s.vs_mode, 0);
    EXPECT_FALSE(press_alt(s, 9999));
    EXPECT_EQ(s.alt_hold_mode, 0);
    EXPECT_EQ(s.selected_altitude_ft, 8700u);
}

// The result tells whether the airspeed was taken as the new speed setting. Outside speed mode,
// 287.9 is truncated to 287 and the result is true; in speed mode the setting already in use stays
// and the result is false.
TEST(AutopilotButtons, LevelChangePressTakesTheAirspeedOnlyOutsideSpeedMode) {
    AutopilotModeState s{};
    s.vs_mode = 1;
    s.alt_hold_mode = 1;
    s.speed_setting_kt = 250;
    EXPECT_TRUE(press_level_change(s, 287.9));
    EXPECT_EQ(s.speed_setting_kt, 287);
    EXPECT_EQ(s.vs_mode, 0);
    // Unlike the V/S button, this press ends V/S but leaves altitude hold set.
    EXPECT_EQ(s.alt_hold_mode, 1);
    // This press switches level change off, so 300 kt is not taken even though speed mode is still
    // off.
    EXPECT_FALSE(press_level_change(s, 300));
    EXPECT_EQ(s.level_change_mode, 0);
    s.speed_mode = 1;
    EXPECT_FALSE(press_level_change(s, 300));
    EXPECT_EQ(s.level_change_mode, 1);
    EXPECT_EQ(s.speed_setting_kt, 287);
}

TEST(AutopilotButtons, AltitudeKnobLeavesAltitudeHoldForVsEvenWhenRefused) {
    AutopilotModeState s{};
    s.alt_hold_mode = 1;
    s.selected_altitude_ft = 99900;
    // The step up from 99900 is refused, but the mode change does not depend on it: altitude hold
    // ends, V/S starts, and the raw 1000 is synchronised to 700 fpm.
    turn_altitude_knob(s, true, true, 1000);
    EXPECT_EQ(s.selected_altitude_ft, 99900u);
    EXPECT_EQ(s.alt_hold_mode, 0);
    EXPECT_EQ(s.vs_mode, 1);
    EXPECT_EQ(s.vs_setting_fpm, 700);
    turn_altitude_knob(s, false, false, 3000);  // already in V/S: the setting stays
    EXPECT_EQ(s.selected_altitude_ft, 99800u);
    EXPECT_EQ(s.vs_setting_fpm, 700);
}

TEST(AutopilotButtons, SpdLampIsDarkInLevelChange) {
    AutopilotModeState s{};
    s.speed_mode = 1;
    EXPECT_EQ(spd_lamp(s), 1);
    s.level_change_mode = 1;
    EXPECT_EQ(spd_lamp(s), 0);
}

// A result of 0 means there is nothing to send. Both limits are inside the valid range, so 450 and
// 110 give 0 while 451 and 109 are pulled back to the nearest limit.
TEST(AutopilotSequencing, SpeedLimitIsResentOnlyOutside110To450) {
    EXPECT_EQ(speed_limit_to_send(460), 450);
    EXPECT_EQ(speed_limit_to_send(451), 450);
    EXPECT_EQ(speed_limit_to_send(450), 0);
    EXPECT_EQ(speed_limit_to_send(110), 0);
    EXPECT_EQ(speed_limit_to_send(109), 110);
    EXPECT_EQ(speed_limit_to_send(0), 110);
}

// At 249 ft off the capture is due, at 250 ft it is not, and it works the same from above and
// below. The selection is unsigned, so the case of 0 selected at 100 ft needs a difference that
// can go negative without wrapping.
TEST(AutopilotSequencing, CaptureIsStrictlyWithin250FeetAndNotAtTheSelection) {
    struct Case {
        uint32_t selected;
        double altitude;
        bool due;
    };
    for (Case c : {Case{10000, 9751, true}, Case{10000, 9750, false}, Case{10000, 10249, true},
                   Case{10000, 10250, false}, Case{10000, 10000, false}, Case{0, 100, true}})
        EXPECT_EQ(capture_due(c.selected, c.altitude), c.due) << c.selected << " " << c.altitude;
}

// The limit of 1500 depends on the direction of the command, not on the plain distance. A climb is
// limited as soon as the altitude is above the selection less 1000 ft, even at 12000 ft with 10000
// selected. A descent is limited below the selection plus 1000 ft, even at 9000 ft. At exactly
// 1000 ft off, a command toward the selection is still unlimited, and smaller settings pass
// unchanged.
TEST(AutopilotSequencing, VsCommandEasesTo1500WithinAThousandFeet) {
    struct Case {
        uint32_t selected;
        double altitude, setting;
        int32_t fpm;
    };
    for (Case c : {Case{10000, 9100, 3000, 1500}, Case{10000, 9000, 3000, 3000}, Case{10000, 9100, 1500, 1500},
                   Case{10000, 9100, 1000, 1000}, Case{10000, 10900, -2000, -1500}, Case{10000, 11000, -2000, -2000},
                   Case{10000, 12000, 3000, 1500}, Case{10000, 9000, -1600, -1500}, Case{10000, 11001, -1600, -1600}})
        EXPECT_EQ(vs_mode_command_fpm(c.selected, c.altitude, c.setting), c.fpm) << c.altitude << " " << c.setting;
}

// The altitude bands include their lower bound: 9999 ft gives 2500 and 10000 ft gives 2250.
TEST(AutopilotSequencing, LevelChangeRatesByAltitude) {
    struct Case {
        double altitude, vs_raw;
        int32_t fpm;
    };
    // Within the last 1000 ft the climb drops to 1500 only if the raw vertical speed is above
    // 1500. At 39001 ft, which is 999 ft below the selection, raw 1600 gives 1500 fpm but raw 1500
    // keeps the band's 1800. The threshold is compared in raw units, not in fpm.
    for (Case c : {Case{5000, 0, 2500}, Case{9999, 0, 2500}, Case{10000, 0, 2250}, Case{19999, 0, 2250},
                   Case{20000, 0, 2000}, Case{29999, 0, 2000}, Case{30000, 0, 1800}, Case{39001, 1600, 1500},
                   Case{39001, 1500, 1800}, Case{38000, 1600, 1800}})
        EXPECT_EQ(level_change_climb_fpm(40000, c.altitude, c.vs_raw), c.fpm) << c.altitude << " " << c.vs_raw;
    // The descent mirrors this with the sign turned round. At 5999 ft, 999 ft above the selection,
    // raw -1501 eases to -1500 while raw -1500 keeps -2200; at 6000 ft there is no easing at any
    // of the tested speeds.
    for (Case c : {Case{12000, 0, -2800}, Case{11000, 0, -2800}, Case{10999, 0, -2200}, Case{5999, -1501, -1500},
                   Case{5999, -1500, -2200}, Case{6000, -3000, -2200}})
        EXPECT_EQ(level_change_descent_fpm(5000, c.altitude, c.vs_raw), c.fpm) << c.altitude << " " << c.vs_raw;
    EXPECT_TRUE(level_change_descending(5000, 5000.5));
    // Exactly at the selection counts as not descending, so the comparison has to be strict.
    EXPECT_FALSE(level_change_descending(5000, 5000));
}

// The result is the new Mach mode, equal to the old one unless a changeover happens. Climbing
// between 26500 and 26510 ft switches it on, and descending between 23490 and 23500 ft switches it
// off, with all four bounds exclusive. The 3000 ft between the bands keeps small altitude changes
// near one of them from switching the mode back and forth.
TEST(AutopilotSequencing, MachChangeoverOnlyInsideItsBandsAndDirections) {
    struct Case {
        int32_t mode;
        double altitude, vs_raw;
        int32_t result;
    };
    for (Case c : {Case{0, 26505, 1, 1}, Case{0, 26500, 1, 0}, Case{0, 26510, 1, 0}, Case{0, 26505, 0, 0},
                   Case{0, 26505, -1, 0}, Case{1, 23495, -1, 0}, Case{1, 23490, -1, 1}, Case{1, 23500, -1, 1},
                   Case{1, 23495, 1, 1}, Case{0, 23495, -1, 0}, Case{1, 26505, 1, 1}})
        EXPECT_EQ(mach_changeover(c.mode, c.altitude, c.vs_raw), c.result) << c.altitude << " " << c.vs_raw;
}

// The arguments after the selection and altitude are raw vertical speed, flight director and press
// count. The altitude test has one side only: above the selection less 500 ft, so 9501 passes and
// 9500 does not.
TEST(AutopilotSequencing, TakeoffCaptureNeedsClimbFlightDirectorAndNoPresses) {
    EXPECT_TRUE(takeoff_capture_due(10000, 9501, 1, 1, 0));
    EXPECT_FALSE(takeoff_capture_due(10000, 9500, 1, 1, 0));
    EXPECT_FALSE(takeoff_capture_due(10000, 9800, 0, 1, 0));
    EXPECT_FALSE(takeoff_capture_due(10000, 9800, 1, 0, 0));
    EXPECT_FALSE(takeoff_capture_due(10000, 9800, 1, 1, 1));
    EXPECT_TRUE(takeoff_capture_due(10000, 10800, 1, 1, 0));  // above the selection counts as within
}

TEST(AutopilotSequencing, DisconnectMonitorSoundsOneToThreeRefreshes) {
    // The disengagement lands on each phase of the cycle in turn.
    for (int lead = 0; lead < 4; ++lead) {
        // A fresh monitor for each lead keeps the phases independent of one another.
        DisconnectMonitor m;
        // Four refreshes engaged cover a whole cycle, and the extra lead moves the disengagement
        // on by 0 to 3 phases.
        for (int i = 0; i < 4 + lead; ++i) EXPECT_FALSE(m.step(1));
        std::vector<bool> sounded;
        for (int i = 0; i < 8; ++i) sounded.push_back(m.step(0));
        int count = 0;
        for (bool b : sounded) count += b;
        SCOPED_TRACE(lead);
        // The number of soundings depends on the phase, so only its range is fixed. The warning
        // has to start within the first four refreshes and be over by the fifth, or it would
        // repeat while the autopilot simply stays off.
        EXPECT_GE(count, 1);
        EXPECT_LE(count, 3);
        EXPECT_TRUE(sounded[0] || sounded[1] || sounded[2] || sounded[3]);
        for (int i = 4; i < 8; ++i) EXPECT_FALSE(sounded[i]);
    }
    DisconnectMonitor m;
    for (int i = 0; i < 4; ++i) m.step(0);
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(m.step(1));  // engaging is silent
}

// ------------------------------------------------------------ whole refreshes

using Sent = std::vector<std::pair<KeyEvent, uint32_t>>;
// Only the first count entries are copied, so whatever sits in the rest of the fixed array never
// enters a comparison. The size is a template parameter because the refresh and install lists may
// differ in capacity.
template <uint32_t N>
Sent sent(const KeyEventList<N>& keys) {
    Sent out;
    for (uint32_t i = 0; i < keys.count; ++i) out.emplace_back(keys.events[i].event, keys.events[i].value);
    return out;
}
// Failure text only. Values are printed as signed, so a descent reads as -1500 and not as
// 4294965796, and the event is cut to its low 16 bits to keep the numbers short.
std::string describe(const Sent& keys) {
    std::string out;
    for (const auto& [event, value] : keys)
        out += std::to_string(static_cast<uint32_t>(event) & 0xFFFF) + ":" + std::to_string(static_cast<int32_t>(value)) + " ";
    return out;
}

// In the air at 5000 ft, powered, the host's speed hold at 250 kt, nothing else.
RefreshInputs cruise() {
    // The empty braces zero all the inputs not set below, so a case starts airborne, with the
    // autothrottle unarmed, no flight director and level flight.
    RefreshInputs in{};
    in.panel_power = 1;
    in.altitude_ft = 5000;
    in.airspeed_hold_kt = 250;
    return in;
}
// The panel's modes and the refresh's disconnect monitor, as the gauge keeps them.
struct Panel {
    AutopilotModeState modes;
    DisconnectMonitor disconnect;
    // The call is written with its full namespace because this member has the same name and would
    // hide the free function. Both state members are passed by name, so they carry over from one
    // refresh to the next.
    RefreshOutputs step(const RefreshInputs& in) { return jetpanel::autopilot_logic::step(modes, disconnect, in); }
};
Panel modes_selecting(uint32_t selected_ft) {
    Panel s{};
    s.modes.selected_altitude_ft = selected_ft;
    s.modes.speed_setting_kt = 250;
    // One press is already counted, which blocks the takeoff capture. A case that wants that
    // capture has to set the count back to 0.
    s.modes.vertical_mode_presses = 1;
    return s;
}

// The modes a refresh leaves, as the lamps and annunciators read them.
struct Modes {
    // The defaults let an expected value name just the modes that are on; the modes it leaves out
    // are then checked to be off.
    int32_t speed = 0, mach = 0, vs = 0, alt_hold = 0, level_change = 0, lc_active = 0, lc_climb = 0, lc_descent = 0;
    bool operator==(const Modes&) const = default;
};
Modes modes_of(const AutopilotModeState& m) {
    // The values are matched to the fields of Modes by position and all have the same type, so a
    // changed order would still compile and compare the wrong modes.
    return {m.speed_mode,        m.mach_mode,           m.vs_mode,           m.alt_hold_mode,
            m.level_change_mode, m.level_change_active, m.level_change_climb, m.level_change_descent};
}

constexpr auto kMachOff = KeyEvent::MachHoldOff;
constexpr auto kIasOff = KeyEvent::AirspeedHoldOff;
constexpr auto kIasOn = KeyEvent::AirspeedHoldOn;
constexpr auto kMachOn = KeyEvent::MachHoldOn;
constexpr auto kAltOff = KeyEvent::AltitudeHoldOff;
constexpr auto kAltOn = KeyEvent::AltitudeHoldOn;
constexpr auto kTarget = KeyEvent::AltitudeHoldTarget;
constexpr auto kVsOff = KeyEvent::VerticalSpeedHoldOff;
constexpr auto kVsOn = KeyEvent::VerticalSpeedHoldOn;
constexpr auto kVsSet = KeyEvent::AutopilotVerticalSpeedSet;
constexpr auto kSpeedSet = KeyEvent::AutopilotAirspeedSet;
constexpr auto kZeroVs = KeyEvent::VerticalModeZeroVsSetting;
constexpr auto kNonZeroVs = KeyEvent::VerticalModeNonZeroVsSetting;
// Event values are unsigned, so a negative rate travels modulo 2^32: -1500 becomes 4294965796.
constexpr uint32_t fpm(int32_t v) { return static_cast<uint32_t>(v); }

TEST(AutopilotStep, ModeSequencesOfOneRefresh) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below cannot capture anything; they change only
        // the panel and inputs handed to them.
        void (*arrange)(Panel&, RefreshInputs&);
        Sent keys;
        Modes after;
        bool vs_window;
    };
    // The key lists are compared in full and in order, so a repeated event, such as the second V/S
    // off during altitude hold, is part of the expected behaviour.
    const Case cases[] = {
        {"no mode: every hold off", [](Panel&, RefreshInputs&) {},
         {{kMachOff, 0}, {kIasOff, 0}, {kAltOff, 0}, {kVsOff, 0}}, {}, false},
        {"speed mode in IAS", [](Panel& s, RefreshInputs&) { s.modes.speed_mode = 1; },
         {{kMachOff, 0}, {kIasOn, 0}, {kAltOff, 0}, {kVsOff, 0}}, {.speed = 1}, false},
        {"speed mode in Mach",
         [](Panel& s, RefreshInputs&) { s.modes.speed_mode = s.modes.mach_mode = 1; },
         {{kIasOff, 0}, {kMachOn, 0}, {kAltOff, 0}, {kVsOff, 0}}, {.speed = 1, .mach = 1}, false},
        {"unpowered, host speed 460: 110 then the limit",
         [](Panel&, RefreshInputs& in) {
             in.panel_power = 0;
             // The limit is worked out from the host speed read at the start of the refresh.
             // Having just sent 110 does not change it, so 460 still causes 450 to be sent second.
             in.airspeed_hold_kt = 460;
         },
         {{kSpeedSet, 110}, {kSpeedSet, 450}, {kMachOff, 0}, {kIasOff, 0}, {kAltOff, 0}, {kVsOff, 0}}, {}, false},
        {"host speed 109.9 sent back as 110",
         [](Panel&, RefreshInputs& in) { in.airspeed_hold_kt = 109.9; },
         {{kSpeedSet, 110}, {kMachOff, 0}, {kIasOff, 0}, {kAltOff, 0}, {kVsOff, 0}}, {}, false},
        {"altitude hold re-sent", [](Panel& s, RefreshInputs&) { s.modes.alt_hold_mode = 1; },
         {{kMachOff, 0}, {kIasOff, 0}, {kVsOff, 0}, {kTarget, 10000}, {kAltOn, 0}, {kVsOff, 0}}, {.alt_hold = 1}, false},
        {"V/S +3000 900 ft below eases to 1500",
         [](Panel& s, RefreshInputs& in) {
             s.modes.vs_mode = 1;
             s.modes.vs_setting_fpm = 3000;
             s.modes.level_change_climb = 1;  // cleared while V/S is flown
             // 900 ft below is inside the 1000 ft easing range but outside the 250 ft capture
             // range, so the rate is limited and V/S stays on.
             in.altitude_ft = 9100;
         },
         {{kMachOff, 0}, {kIasOff, 0}, {kAltOff, 0}, {kNonZeroVs, 0}, {kVsSet, 1500}, {kTarget, 0}, {kVsOn, 0}, {kAltOn, 0}},
         {.vs = 1}, true},
        {"V/S 240 ft below captures in the same refresh",
         [](Panel& s, RefreshInputs& in) {
             s.modes.vs_mode = 1;
             s.modes.vs_setting_fpm = 3000;
             // At 240 ft below, the complete V/S sequence goes out first and the capture events
             // follow it. The V/S window is still shown although the refresh ends in altitude
             // hold, so it reflects the mode before the capture.
             in.altitude_ft = 9760;
         },
         {{kMachOff, 0}, {kIasOff, 0}, {kAltOff, 0}, {kNonZeroVs, 0}, {kVsSet, 1500}, {kTarget, 0}, {kVsOn, 0},
          {kAltOn, 0}, {kVsOff, 0}, {kTarget, 10000}, {kAltOn, 0}},
         {.alt_hold = 1}, true},
        {"V/S at 0 exactly at the selection: no capture",
         [](Panel& s, RefreshInputs& in) {
             s.modes.vs_mode = 1;
             // The setting was left at 0, which selects the zero V/S event. Being exactly at the
             // selection is excluded from capture, so V/S remains on.
             in.altitude_ft = 10000;
         },
         {{kMachOff, 0}, {kIasOff, 0}, {kAltOff, 0}, {kZeroVs, 0}, {kVsSet, 0}, {kTarget, 0}, {kVsOn, 0}, {kAltOn, 0}},
         {.vs = 1}, true},
        {"level change climbing through 15000 in speed mode",
         [](Panel& s, RefreshInputs& in) {
             s.modes.selected_altitude_ft = 20000;
             s.modes.level_change_mode = s.modes.speed_mode = 1;
             in.autothrottle_armed = 1;
             // 15000 ft lies in the 10000 to 19999 band, hence 2250 fpm. The zero V/S event is
             // still the one sent, because it follows the panel's setting of 0 and not the
             // commanded rate.
             in.altitude_ft = 15000;
         },
         {{kMachOff, 0}, {kIasOn, 0}, {kAltOff, 0}, {kZeroVs, 0}, {kVsSet, 2250}, {kTarget, 0}, {kVsOn, 0}, {kAltOn, 0}},
         {.speed = 1, .level_change = 1, .lc_active = 1, .lc_climb = 1}, false},
        {"level change descending within 1000 ft and faster than 1500 raw",
         [](Panel& s, RefreshInputs& in) {
             s.modes.selected_altitude_ft = 5000;
             s.modes.level_change_mode = s.modes.speed_mode = s.modes.mach_mode = 1;
             s.modes.vs_setting_fpm = -700;
             in.autothrottle_armed = 1;
             in.altitude_ft = 5900;
             // 900 ft above the selection and below -1500 raw, so the command is -1500 instead of
             // -2200. The setting of -700 decides only which V/S event is sent.
             in.vs_raw = -1600;
         },
         {{kIasOff, 0}, {kMachOn, 0}, {kAltOff, 0}, {kNonZeroVs, 0}, {kVsSet, fpm(-1500)}, {kTarget, 0}, {kVsOn, 0},
          {kAltOn, 0}},
         {.speed = 1, .mach = 1, .level_change = 1, .lc_active = 1, .lc_descent = 1}, false},
        {"level change outside speed mode holds the speed itself",
         [](Panel& s, RefreshInputs& in) {
             // With speed mode off, the speed section first sends airspeed hold off; the level
             // change then sends Mach off and airspeed hold on. That order matters, since the
             // later event has to win.
             s.modes.level_change_mode = 1;
             in.autothrottle_armed = 1;
             in.altitude_ft = 9000;
         },
         {{kMachOff, 0}, {kIasOff, 0}, {kAltOff, 0}, {kZeroVs, 0}, {kMachOff, 0}, {kIasOn, 0}, {kVsSet, 2500},
          {kTarget, 0}, {kVsOn, 0}, {kAltOn, 0}},
         {.level_change = 1, .lc_active = 1, .lc_climb = 1}, false},
        {"level change captured ends in altitude hold with speed mode",
         [](Panel& s, RefreshInputs& in) {
             s.modes.level_change_mode = 1;
             s.modes.level_change_descent = 1;  // the selection was crossed before
             in.autothrottle_armed = 1;
             in.altitude_ft = 9800;
             // Raw 2000 is above 1500 and the selection is 200 ft away, so the climb eases to 1500
             // before the capture. Speed mode comes on afterwards because the level change that
             // was holding the speed has ended.
             in.vs_raw = 2000;
         },
         {{kMachOff, 0}, {kIasOff, 0}, {kAltOff, 0}, {kZeroVs, 0}, {kMachOff, 0}, {kIasOn, 0}, {kVsSet, 1500},
          {kTarget, 0}, {kVsOn, 0}, {kAltOn, 0}, {kVsOff, 0}, {kTarget, 10000}, {kAltOn, 0}},
         {.speed = 1, .alt_hold = 1}, false},
        {"level change without the autothrottle is not flown",
         [](Panel& s, RefreshInputs& in) {
             s.modes.level_change_mode = 1;
             s.modes.level_change_active = s.modes.level_change_climb = 1;
             // Armed has to be exactly 1, so 0.5 counts as not armed. The level change button
             // stays on, but the active and climb flags set above are cleared.
             in.autothrottle_armed = 0.5;
         },
         {{kMachOff, 0}, {kIasOff, 0}, {kAltOff, 0}, {kVsOff, 0}}, {.level_change = 1}, false},
        {"established on the glideslope ends the vertical modes after their events",
         [](Panel& s, RefreshInputs& in) {
             s.modes.alt_hold_mode = s.modes.level_change_mode = 1;
             // The deviation is 0 from cruise(), which counts as established. The altitude hold
             // events still go out because the modes are cleared only after they have been sent.
             in.glideslope_hold = 1;
         },
         {{kMachOff, 0}, {kIasOff, 0}, {kVsOff, 0}, {kTarget, 10000}, {kAltOn, 0}, {kVsOff, 0}}, {}, false},
        {"glideslope hold off centre leaves them",
         [](Panel& s, RefreshInputs& in) {
             s.modes.alt_hold_mode = 1;
             in.glideslope_hold = 1;
             in.glideslope_deviation = 0.1;
         },
         {{kMachOff, 0}, {kIasOff, 0}, {kVsOff, 0}, {kTarget, 10000}, {kAltOn, 0}, {kVsOff, 0}}, {.alt_hold = 1}, false},
        {"Mach changeover climbing through the band",
         [](Panel& s, RefreshInputs& in) {
             s.modes.selected_altitude_ft = 35000;
             // This refresh still sends Mach hold off, because the changeover comes after the
             // speed events; the new mode can reach them only on the next refresh.
             in.altitude_ft = 26505;
             in.vs_raw = 1;
         },
         {{kMachOff, 0}, {kIasOff, 0}, {kAltOff, 0}, {kVsOff, 0}}, {.mach = 1}, false},
        {"takeoff capture 400 ft below with the flight director",
         [](Panel& s, RefreshInputs& in) {
             // Without this the count of 1 from modes_selecting() would block the capture, as the
             // next case shows with the same flight inputs.
             s.modes.vertical_mode_presses = 0;
             in.altitude_ft = 9600;
             in.vs_raw = 1;
             in.flight_director = 1;
         },
         {{kMachOff, 0}, {kIasOff, 0}, {kAltOff, 0}, {kVsOff, 0}, {kVsOff, 0}, {kTarget, 10000}, {kAltOn, 0}},
         {.alt_hold = 1}, false},
        {"no takeoff capture after a press in the air",
         [](Panel&, RefreshInputs& in) {
             in.altitude_ft = 9600;
             in.vs_raw = 1;
             in.flight_director = 1;
         },
         {{kMachOff, 0}, {kIasOff, 0}, {kAltOff, 0}, {kVsOff, 0}}, {}, false},
        {"on the ground the presses are forgotten and the ground event sent",
         [](Panel&, RefreshInputs& in) {
             in.on_ground = 1;
             in.altitude_ft = 0;
         },
         {{kMachOff, 0}, {kIasOff, 0}, {kAltOff, 0}, {kVsOff, 0}, {KeyEvent::OnGroundRefresh, 0}}, {}, false},
        {"go-around power at the selected speed",
         [](Panel&, RefreshInputs& in) {
             in.toga_active = 1;
             // The speed is compared with the 250 kt setting and equality is enough, so 250 sends
             // the event and 249.9 in the next case does not.
             in.indicated_airspeed_kt = 250;
         },
         {{kMachOff, 0}, {kIasOff, 0}, {kAltOff, 0}, {kVsOff, 0}, {KeyEvent::TogaSpeedAtOrBelowAirspeed, 0}}, {},
         false},
        {"go-around power below the selected speed",
         [](Panel&, RefreshInputs& in) {
             in.toga_active = 1;
             in.indicated_airspeed_kt = 249.9;
         },
         {{kMachOff, 0}, {kIasOff, 0}, {kAltOff, 0}, {kVsOff, 0}}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The panel and inputs are rebuilt for each case and then adjusted, so no mode or monitor
        // phase carries over from the case before.
        Panel s = modes_selecting(10000);
        RefreshInputs in = cruise();
        c.arrange(s, in);
        const RefreshOutputs out = s.step(in);
        EXPECT_EQ(sent(out.keys), c.keys) << describe(sent(out.keys));
        EXPECT_EQ(modes_of(s.modes), c.after);
        EXPECT_EQ(out.vs_window_shown, c.vs_window);
        EXPECT_FALSE(out.disconnect_warning);
    }
}

TEST(AutopilotStep, SpeedSettingKeepsTheHostsValueAndThePressesResetOnlyOnTheGround) {
    Panel s = modes_selecting(10000);
    RefreshInputs in = cruise();
    in.airspeed_hold_kt = 460.7;
    s.step(in);
    // The stored setting is the host's value truncated, even above 450; the limit is enforced by
    // the key event sent to the host, not by changing this field.
    EXPECT_EQ(s.modes.speed_setting_kt, 460);
    EXPECT_EQ(s.modes.vertical_mode_presses, 1);
    in.on_ground = 1;
    s.step(in);
    EXPECT_EQ(s.modes.vertical_mode_presses, 0);
}

TEST(AutopilotStep, TheWorstRefreshFillsTheKeyEventList) {
    // Unpowered with the host's speed out of range, altitude hold and a level
    // change captured outside speed mode, a takeoff capture, on the ground and
    // go-around power at once.
    Panel s = modes_selecting(10000);
    s.modes.alt_hold_mode = s.modes.level_change_mode = 1;
    RefreshInputs in = cruise();
    in.panel_power = 0;
    in.airspeed_hold_kt = 500;
    in.autothrottle_armed = 1;
    // 100 ft below the selection with a slight climb satisfies both the 250 ft capture and the 500
    // ft takeoff window.
    in.altitude_ft = 9900;
    in.vs_raw = 1;
    in.flight_director = 1;
    in.on_ground = 1;
    in.toga_active = 1;
    // This is above the host's 500 kt, so the go-around event is sent as well.
    in.indicated_airspeed_kt = 600;
    const RefreshOutputs out = s.step(in);
    // The test is for equality, so spare room in the list fails too. A change to the events of
    // this refresh has to be matched in the capacity.
    EXPECT_EQ(out.keys.count, out.keys.kCapacity);
}

TEST(AutopilotStep, DisconnectWarningFollowsTheMonitorAcrossRefreshes) {
    Panel s = modes_selecting(10000);
    RefreshInputs in = cruise();
    in.autopilot_master = 1;
    // The same panel is used for all the refreshes because the monitor has to remember that the
    // autopilot was engaged.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(s.step(in).disconnect_warning);
    in.autopilot_master = 0;
    int warnings = 0;
    for (int i = 0; i < 8; ++i) warnings += s.step(in).disconnect_warning;
    EXPECT_GE(warnings, 1);
    EXPECT_LE(warnings, 3);
}

// ------------------------------------------------------------ the install

TEST(AutopilotInstall, SynchronisesWithTheHostsHolds) {
    struct Case {
        const char* name;
        InstallInputs in;
        Sent keys;
        Modes modes;
        uint32_t selected_ft;
        uint16_t speed_kt, presses;
    };
    // The altitude and speed are deliberately not round: 12345 shows the truncation to 12300 when
    // the hold is taken over, and 250.9 shows the truncation to 250.
    constexpr InstallInputs kAir{.mach_hold = 0,
                                 .airspeed_hold = 0,
                                 .altitude_hold = 0,
                                 .altitude_ft = 12345,
                                 .on_ground = 0,
                                 .panel_power = 1,
                                 .airspeed_hold_kt = 250.9};
    // The inputs are taken by value, so a case changes its own copy and kAir stays the same for
    // the others.
    auto with = [](InstallInputs in, auto change) {
        change(in);
        return in;
    };
    // The altitude is taken over only when the hold is exactly 1 and the aircraft is not on the
    // ground; otherwise 10000 is selected. On the ground a host airspeed hold is ignored but a
    // Mach hold is not. A press is counted only when the ground input is exactly 0, which keeps
    // the takeoff capture from acting after an install in the air.
    const Case cases[] = {
        {"in the air, no holds", kAir, {{KeyEvent::AutopilotAltitudeReference, 10000}}, {}, 10000, 250, 1},
        {"in the air holding altitude: the truncated hundreds",
         with(kAir, [](InstallInputs& in) { in.altitude_hold = 1; }),
         {{KeyEvent::AutopilotAltitudeReference, 12300}}, {.alt_hold = 1}, 12300, 250, 1},
        {"on the ground holding altitude: 10000 and no hold",
         with(kAir, [](InstallInputs& in) { in.altitude_hold = in.on_ground = in.airspeed_hold = 1; }),
         {{KeyEvent::AutopilotAltitudeReference, 10000}}, {}, 10000, 250, 0},
        {"altitude hold not exactly 1", with(kAir, [](InstallInputs& in) { in.altitude_hold = 0.5; }),
         {{KeyEvent::AutopilotAltitudeReference, 10000}}, {}, 10000, 250, 1},
        {"Mach hold: Mach and speed modes, on the ground too",
         with(kAir, [](InstallInputs& in) { in.mach_hold = in.on_ground = 1; }),
         {{KeyEvent::AutopilotAltitudeReference, 10000}}, {.speed = 1, .mach = 1}, 10000, 250, 0},
        {"airspeed hold in the air", with(kAir, [](InstallInputs& in) { in.airspeed_hold = 1; }),
         {{KeyEvent::AutopilotAltitudeReference, 10000}}, {.speed = 1}, 10000, 250, 1},
        {"unpowered: 110 first", with(kAir, [](InstallInputs& in) { in.panel_power = 0; }),
         {{kSpeedSet, 110}, {KeyEvent::AutopilotAltitudeReference, 10000}}, {}, 10000, 110, 1},
        {"on the ground neither 0 nor 1: no press counted",
         with(kAir, [](InstallInputs& in) { in.on_ground = 0.5; }),
         {{KeyEvent::AutopilotAltitudeReference, 10000}}, {}, 10000, 250, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AutopilotModeState m{};
        const InstallKeys keys = install_step(m, c.in);
        EXPECT_EQ(sent(keys), c.keys) << describe(sent(keys));
        EXPECT_EQ(modes_of(m), c.modes);
        EXPECT_EQ(m.selected_altitude_ft, c.selected_ft);
        EXPECT_EQ(m.speed_setting_kt, c.speed_kt);
        EXPECT_EQ(m.vertical_mode_presses, c.presses);
    }
}

// The install switches on what the host reports but does not clear what it finds: Mach mode
// survives a host Mach hold of 0. On the ground the press count also stays at 7; the reset to 0
// belongs to the refresh.
TEST(AutopilotInstall, KeepsTheModesItDoesNotSynchronise) {
    AutopilotModeState m{};
    m.mach_mode = m.vs_mode = m.level_change_mode = 1;
    m.vs_setting_fpm = -700;
    m.vertical_mode_presses = 7;
    install_step(m, {.mach_hold = 0,
                     .airspeed_hold = 0,
                     .altitude_hold = 0,
                     .altitude_ft = 0,
                     .on_ground = 1,
                     .panel_power = 1,
                     .airspeed_hold_kt = 300});
    EXPECT_EQ(modes_of(m), (Modes{.mach = 1, .vs = 1, .level_change = 1}));
    EXPECT_EQ(m.vs_setting_fpm, -700);
    EXPECT_EQ(m.vertical_mode_presses, 7);
}

}  // namespace
