// The autopilot panel's mode logic on its own: knob and wheel steps, the
// button rules on a mode record, and the per-refresh decisions at their
// boundaries.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "jetpanel/autopilot/autopilot_logic.h"

namespace {
using namespace jetpanel::autopilot_logic;
using jetpanel::AutopilotModeState;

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

TEST(AutopilotKnobs, VsWheelStepsHundredsWithinMinus8000To6000) {
    EXPECT_EQ(vs_wheel_up(5900), 6000);
    EXPECT_EQ(vs_wheel_up(6000), 6000);
    EXPECT_EQ(vs_wheel_down(-7900), -8000);
    EXPECT_EQ(vs_wheel_down(-8000), -8000);
    EXPECT_EQ(vs_wheel_down(0), -100);
    EXPECT_EQ(vs_wheel_up(-100), 0);
}

TEST(AutopilotKnobs, VerticalSpeedSynchronisesTowardZeroToHundreds) {
    struct Case {
        double raw, fpm;
    };
    for (Case c : {Case{0, 0}, Case{1000, 700}, Case{-1000, -700}, Case{129, 0}, Case{-129, 0}, Case{130, 100},
                   Case{std::numeric_limits<double>::quiet_NaN(), 0}})
        EXPECT_EQ(synchronised_vs_fpm(c.raw), c.fpm) << c.raw;
}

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
    for (Case c : {Case{500, true, 500, 1500}, Case{1000, true, 0, 2000}, Case{99500, true, 98500, 99500},
                   Case{98999, true, 97999, 99900}, Case{99000, true, 98000, 99000}, Case{99500, false, 99400, 99600},
                   Case{99900, false, 99800, 99900}, Case{99899, false, 99799, 99900}, Case{50, false, 50, 150},
                   Case{0, false, 0, 100}})
        EXPECT_EQ(altitude_knob_down(c.from, c.step_1000), c.down) << c.from << (c.step_1000 ? " 1000" : " 100");
    for (Case c : {Case{500, true, 500, 1500}, Case{99500, true, 98500, 99500}, Case{98999, true, 0, 99900},
                   Case{99000, true, 0, 99000}, Case{99500, false, 0, 99600}, Case{99899, false, 0, 99900},
                   Case{99900, false, 0, 99900}, Case{120000, true, 0, 99900}})
        EXPECT_EQ(altitude_knob_up(c.from, c.step_1000), c.up) << c.from << (c.step_1000 ? " 1000" : " 100");
}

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
    press_vs(s, 5000);
    EXPECT_EQ(s.vs_mode, 0);
    EXPECT_EQ(s.vs_setting_fpm, -700);  // turning off keeps the setting
    EXPECT_EQ(s.vertical_mode_presses, 2);
}

TEST(AutopilotButtons, PressCounterWrapsAt65536) {
    AutopilotModeState s{};
    s.vertical_mode_presses = 65535;
    press_alt(s, 1000);
    EXPECT_EQ(s.vertical_mode_presses, 0);
}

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

TEST(AutopilotButtons, LevelChangePressTakesTheAirspeedOnlyOutsideSpeedMode) {
    AutopilotModeState s{};
    s.vs_mode = 1;
    s.alt_hold_mode = 1;
    s.speed_setting_kt = 250;
    EXPECT_TRUE(press_level_change(s, 287.9));
    EXPECT_EQ(s.speed_setting_kt, 287);
    EXPECT_EQ(s.vs_mode, 0);
    EXPECT_EQ(s.alt_hold_mode, 1);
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

TEST(AutopilotSequencing, SpeedLimitIsResentOnlyOutside110To450) {
    EXPECT_EQ(speed_limit_to_send(460), 450);
    EXPECT_EQ(speed_limit_to_send(451), 450);
    EXPECT_EQ(speed_limit_to_send(450), 0);
    EXPECT_EQ(speed_limit_to_send(110), 0);
    EXPECT_EQ(speed_limit_to_send(109), 110);
    EXPECT_EQ(speed_limit_to_send(0), 110);
}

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

TEST(AutopilotSequencing, LevelChangeRatesByAltitude) {
    struct Case {
        double altitude, vs_raw;
        int32_t fpm;
    };
    for (Case c : {Case{5000, 0, 2500}, Case{9999, 0, 2500}, Case{10000, 0, 2250}, Case{19999, 0, 2250},
                   Case{20000, 0, 2000}, Case{29999, 0, 2000}, Case{30000, 0, 1800}, Case{39001, 1600, 1500},
                   Case{39001, 1500, 1800}, Case{38000, 1600, 1800}})
        EXPECT_EQ(level_change_climb_fpm(40000, c.altitude, c.vs_raw), c.fpm) << c.altitude << " " << c.vs_raw;
    for (Case c : {Case{12000, 0, -2800}, Case{11000, 0, -2800}, Case{10999, 0, -2200}, Case{5999, -1501, -1500},
                   Case{5999, -1500, -2200}, Case{6000, -3000, -2200}})
        EXPECT_EQ(level_change_descent_fpm(5000, c.altitude, c.vs_raw), c.fpm) << c.altitude << " " << c.vs_raw;
    EXPECT_TRUE(level_change_descending(5000, 5000.5));
    EXPECT_FALSE(level_change_descending(5000, 5000));
}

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
        DisconnectMonitor m;
        for (int i = 0; i < 4 + lead; ++i) EXPECT_FALSE(m.step(1));
        std::vector<bool> sounded;
        for (int i = 0; i < 8; ++i) sounded.push_back(m.step(0));
        int count = 0;
        for (bool b : sounded) count += b;
        SCOPED_TRACE(lead);
        EXPECT_GE(count, 1);
        EXPECT_LE(count, 3);
        EXPECT_TRUE(sounded[0] || sounded[1] || sounded[2] || sounded[3]);
        for (int i = 4; i < 8; ++i) EXPECT_FALSE(sounded[i]);
    }
    DisconnectMonitor m;
    for (int i = 0; i < 4; ++i) m.step(0);
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(m.step(1));  // engaging is silent
}

}  // namespace
