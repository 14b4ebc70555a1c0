// The attitude director's decisions as pure functions: the ones the module
// tests cannot reach because their inputs are module state other gauges
// write (the autopilot's mode record, the windshear counter), and the text
// formats at their limits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "jetpanel/flight/adi_common.h"

namespace {
using namespace jetpanel::adi;
using jetpanel::AutopilotModeState;

// Each flash takes sixteen counts, lit for counts 1 to 7 of its period and dark for the rest, and
// only four periods are played. Count 33 is 32 + 1 and so lit, count 40 is 32 + 8 and dark. The
// loop runs on to 120 to show that no fifth flash follows at 65.
TEST(AdiWindshear, FlashesFourTimesPerRunOfTheCounter) {
    for (uint32_t count = 0; count <= 120; ++count) {
        const bool lit = (count >= 1 && count <= 7) || (count >= 17 && count <= 23) || (count >= 33 && count <= 39) ||
                         (count >= 49 && count <= 55);
        EXPECT_EQ(windshear_shown(count), lit) << count;
    }
    // 99 is 96 + 3, which would be lit if the pattern went on repeating, so it guards the stop
    // after the fourth flash.
    for (uint32_t dark : {0u, 8u, 16u, 24u, 32u, 40u, 48u, 56u, 99u}) EXPECT_FALSE(windshear_shown(dark)) << dark;
    for (uint32_t lit : {1u, 7u, 17u, 23u, 33u, 39u, 49u, 55u}) EXPECT_TRUE(windshear_shown(lit)) << lit;
}

// The ends are clamped, not wrapped: 995 + 5 gives 999, and 4 - 5 gives 0 where plain unsigned
// arithmetic would give a huge number. A clamped value does not return to the multiples of five,
// as 999 steps down to 994. Stepping up thus stays below the 1000 that radio_altitude_display
// takes as no minimums.
TEST(AdiDecisionHeight, StepsOf5StopAt999AndAt0) {
    EXPECT_EQ(decision_height_up(200), 205u);
    EXPECT_EQ(decision_height_up(995), 999u);
    EXPECT_EQ(decision_height_up(999), 999u);
    EXPECT_EQ(decision_height_down(200), 195u);
    EXPECT_EQ(decision_height_down(4), 0u);
    EXPECT_EQ(decision_height_down(0), 0u);
    EXPECT_EQ(decision_height_down(999), 994u);
}

TEST(AdiDrums, EdgeCasesOfTheRollingReadout) {
    struct Case {
        double ias, hundreds, tens, ones;
    };
    // Speeds below 45 read as 45, and NAN puts every drum at zero. A drum starts to turn only
    // while the one to its right goes from 9 to 10, and by the same fraction: 129.5 has ones 9.5,
    // so tens stand at 2.5, and at 99.5 the half turn carries through to the hundreds.
    const Case cases[] = {
        {45, 0, 4, 5},      {44.9, 0, 4, 5},    {-150, 0, 4, 5},     {123.4, 1, 2, 3.4}, {129.5, 1, 2.5, 9.5},
        {99.5, 0.5, 9.5, 9.5}, {998.9, 9, 9, 8.9}, {999, 9, 9, 9}, {NAN, 0, 0, 0},
        // whole tens that lie below themselves in binary once divided
        {230, 2, 3, 0}, {270, 2, 7, 0}, {410, 4, 1, 0},
    };
    for (const Case& c : cases) {
        const Drums d = speed_drums(c.ias);
        // The tolerance is for binary remainders, since 123.4 less 120 is not exactly 3.4.
        EXPECT_NEAR(d.hundreds, c.hundreds, 1e-6) << c.ias;
        EXPECT_NEAR(d.tens, c.tens, 1e-6) << c.ias;
        EXPECT_NEAR(d.ones, c.ones, 1e-6) << c.ias;
    }
    EXPECT_LT(speed_drums(99.99999999).ones, 10.0);  // the units drum never passes 9.999999
}

TEST(AdiFormats, TextsAndTheirSentinelsAndBounds) {
    char buf[16];
    // The fill leaves no terminator in the buffer, so the string comparison also proves that the
    // formatter writes one. The width counts characters without it: a width of 5 uses six bytes.
    std::memset(buf, 'x', sizeof buf);
    format_decision_height(buf, 5, 5);
    EXPECT_STREQ(buf, "DH  5");
    format_decision_height(buf, 5, 999);
    EXPECT_STREQ(buf, "DH999");

    format_radio_altitude(buf, 4, 100, RadioAltitudeText::kPlain, 1.0);
    EXPECT_STREQ(buf, " 320");  // 328 ft in whole tens; only the white dial shows -4
    // The -4 needs both the white dial's text and a last argument of 1.0; with 0.5 the same
    // altitude reads 320 again.
    format_radio_altitude(buf, 4, 100, RadioAltitudeText::kWhiteDial, 1.0);
    EXPECT_STREQ(buf, "  -4");
    format_radio_altitude(buf, 4, 100, RadioAltitudeText::kWhiteDial, 0.5);
    EXPECT_STREQ(buf, " 320");
    std::memset(buf, 'x', sizeof buf);
    format_radio_altitude(buf, 4, 1000, RadioAltitudeText::kPlain, 0);
    EXPECT_STREQ(buf, "    ");  // six spaces cut to the window's four
    // With a width of 4 the terminator belongs in buf[4], so an x left in buf[5] shows that the
    // longer blank text was not copied whole.
    EXPECT_EQ(buf[5], 'x');

    // The input is scaled so that 20480 is Mach 1, or 20.48 per thousandth. 401.5 thousandths are
    // cut to .401, not rounded; one unit short of 400 thousandths leaves the window blank, and
    // Mach 5 is held at .999.
    format_mach(buf, 4, 401.5 * 20.48);
    EXPECT_STREQ(buf, ".401");
    format_mach(buf, 4, 400 * 20.48 - 1);
    EXPECT_STREQ(buf, "    ");
    format_mach(buf, 4, 5 * 20480);
    EXPECT_STREQ(buf, ".999");

    // The old text is put there to show that a refused value leaves the buffer alone. -9999.4 is
    // refused as a sentinel, while -9998 is still formatted like a speed.
    std::strcpy(buf, "250");
    EXPECT_FALSE(format_selected_speed(buf, 3, -9999.4));
    EXPECT_STREQ(buf, "250");
    EXPECT_TRUE(format_selected_speed(buf, 3, -9998));
    EXPECT_STREQ(buf, "-99");  // cut at the window's three characters
    // The fraction is dropped and the number is padded with zeros to three digits.
    EXPECT_TRUE(format_selected_speed(buf, 3, 80.9));
    EXPECT_STREQ(buf, "080");

    std::memset(buf, 'x', sizeof buf);
    // A million needs seven digits, so this would run past the window if the width were not kept.
    format_ground_speed(buf, 3, 1e6);
    EXPECT_EQ(std::strlen(buf), 3u);
    EXPECT_EQ(buf[4], 'x');
}

TEST(AdiRadioAltitude, DialChoiceAtTheMinimums) {
    EXPECT_EQ(radio_altitude_display(304, -5, 200), RadioAltitudeDisplay::kDigital);
    EXPECT_EQ(radio_altitude_display(303.99, 5, 200), RadioAltitudeDisplay::kWhiteDial);
    // Altitude comes in metres but the minimums in feet: 60 m is about 197 ft, under the 200 ft
    // set, and 62 m is about 203 ft.
    EXPECT_EQ(radio_altitude_display(60, -1, 200), RadioAltitudeDisplay::kYellowDial);
    EXPECT_EQ(radio_altitude_display(62, -1, 200), RadioAltitudeDisplay::kWhiteDial);   // above 200 ft
    EXPECT_EQ(radio_altitude_display(60, 0, 200), RadioAltitudeDisplay::kWhiteDial);    // not descending
    EXPECT_EQ(radio_altitude_display(200, -1, 999), RadioAltitudeDisplay::kYellowDial);
    EXPECT_EQ(radio_altitude_display(200, -1, 1000), RadioAltitudeDisplay::kWhiteDial);  // no minimums set
    EXPECT_TRUE(arc_second_half_shown(152));
    EXPECT_FALSE(arc_second_half_shown(151.99));
    // Each half stops at its own end. 100 m gives 118, or 1.18 a metre; at that rate 200 m would
    // give 236, but the first half stays at 180.
    EXPECT_EQ(arc_second_half(400), 360);
    EXPECT_EQ(arc_first_half(200), 180);
    EXPECT_NEAR(arc_first_half(100), 118, 1e-9);
}

TEST(AdiDirector, PitchCommandFollowsTheVerticalModes) {
    PitchInputs in;
    in.pitch_deg = -5;
    in.fd_pitch_deg = 3;
    in.radio_altitude_m = 250;
    in.vertical_speed = 10;
    AutopilotModeState m{};
    // The command is a target less the present pitch, hence the + 5 for a pitch of -5. The target
    // is -12 at 250 m and -10 at 300 m.
    EXPECT_EQ(fd_pitch_command(in, m), -12 + 5);  // climbing away low down
    in.radio_altitude_m = 300;
    EXPECT_EQ(fd_pitch_command(in, m), -10 + 5);
    m.vertical_mode_presses = 1;
    EXPECT_EQ(fd_pitch_command(in, m), 0);
    for (int mode = 0; mode < 3; ++mode) {
        // A fresh record for each pass keeps exactly one mode set, without the press count set
        // above. The command is then 3 + 5 = 8, and with -30 the sum of -25 is limited to -15.
        AutopilotModeState flown{};
        (mode == 0 ? flown.vs_mode : mode == 1 ? flown.level_change_mode : flown.alt_hold_mode) = 1;
        EXPECT_EQ(fd_pitch_command(in, flown), 8) << mode;
        in.fd_pitch_deg = -30;
        EXPECT_EQ(fd_pitch_command(in, flown), -15) << mode;
        in.fd_pitch_deg = 3;
    }
    // Here 0.5 counts as set in either argument, unlike the mode functions below, where an
    // autopilot at 0.5 is not engaged.
    EXPECT_TRUE(fd_wants_switching_on(1, 0));
    EXPECT_TRUE(fd_wants_switching_on(0.5, 0));
    EXPECT_FALSE(fd_wants_switching_on(1, 0.5));
    EXPECT_FALSE(fd_wants_switching_on(0, 0));
}

// Mode annunciations that depend on the autopilot's own mode record.
TEST(AdiModes, PitchModeFromThePanelsVerticalModes) {
    // The inputs and the record carry over from step to step, so each expectation depends on the
    // assignments before it and the steps cannot be reordered.
    ModeInputs in;
    in.autopilot = 1;
    AutopilotModeState m{};
    m.level_change_active = 1;
    m.alt_hold_mode = 1;
    EXPECT_EQ(pitch_mode(in, m), kPitchMcpSpd);
    m.level_change_active = 0;
    EXPECT_EQ(pitch_mode(in, m), kPitchAltHld);
    m.alt_hold_mode = 0;
    m.vs_mode = 1;
    EXPECT_EQ(pitch_mode(in, m), kPitchAltHld);  // V/S at zero holds the altitude
    m.vs_setting_fpm = -800;
    EXPECT_EQ(pitch_mode(in, m), kPitchVs);
    in.approach_hold = 1;
    EXPECT_EQ(pitch_mode(in, m), kPitchVs);  // V/S wins over the glideslope
    m.vs_mode = 0;
    EXPECT_EQ(pitch_mode(in, m), kPitchGs);
    m.alt_hold_mode = 1;
    m.vs_mode = 1;
    EXPECT_EQ(pitch_mode(in, m), kPitchBlank);  // both set: nothing
    // Blank on the ground, and unless the autopilot or director is exactly engaged.
    m = AutopilotModeState{};
    // approach_hold is still 1 from above, so the last expectation also shows altitude hold
    // winning over the glideslope.
    m.alt_hold_mode = 1;
    in.on_ground = 1;
    EXPECT_EQ(pitch_mode(in, m), kPitchBlank);
    in.on_ground = 0;
    in.autopilot = 0.5;
    EXPECT_EQ(pitch_mode(in, m), kPitchBlank);
    in.flight_director = 1;
    EXPECT_EQ(pitch_mode(in, m), kPitchAltHld);
}

TEST(AdiModes, AutothrottleInALevelChange) {
    ModeInputs in;
    in.autothrottle = 1;
    in.autopilot = 1;
    in.airspeed_hold = 1;
    AutopilotModeState m{};
    EXPECT_EQ(autothrottle_mode(in, m), kThrottleMcpSpd);
    m.level_change_descent = 1;
    // In a level change descent the lever decides: 1000 still gives RETARD, 999 already ARM. The
    // climb below gives N1 with the lever left at 999, provided the airspeed or the Mach hold is
    // on.
    in.thrust_lever = 1000;
    EXPECT_EQ(autothrottle_mode(in, m), kThrottleRetard);
    in.thrust_lever = 999;
    EXPECT_EQ(autothrottle_mode(in, m), kThrottleArm);
    m.level_change_descent = 0;
    m.level_change_climb = 1;
    EXPECT_EQ(autothrottle_mode(in, m), kThrottleN1);
    in.airspeed_hold = 0;
    EXPECT_EQ(autothrottle_mode(in, m), kThrottleArm);
    in.mach_hold = 1;
    EXPECT_EQ(autothrottle_mode(in, m), kThrottleN1);
    in.autothrottle = 0.5;
    EXPECT_EQ(autothrottle_mode(in, m), kThrottleBlank);
}

TEST(AdiModes, ArmedPitchModeFromThePanelsVerticalModes) {
    ModeInputs in;
    in.flight_director = 1;
    AutopilotModeState m{};
    m.vs_mode = 1;
    // pitch_mode shows ALT HLD for this same state, so V/S moves from armed to flown once the
    // wheel leaves zero.
    EXPECT_EQ(armed_pitch_mode(in, m), kArmedPitchVs);  // V/S armed while its wheel is at zero
    m.vs_setting_fpm = 500;
    EXPECT_EQ(armed_pitch_mode(in, m), kArmedPitchBlank);
    in.approach_hold = 1;
    in.gs_signal = 1;
    EXPECT_EQ(armed_pitch_mode(in, m), kArmedPitchGsVs);
    m.alt_hold_mode = 1;
    EXPECT_EQ(armed_pitch_mode(in, m), kArmedPitchGs);
    // Only the mode record is cleared; the approach hold and the glideslope signal stay set while
    // the flare is tried.
    m = AutopilotModeState{};
    in.radio_altitude_m = 20;
    in.vertical_speed = -1;
    EXPECT_EQ(armed_pitch_mode(in, m), kArmedPitchFlare);
    in.gps_course = 1;
    EXPECT_EQ(armed_pitch_mode(in, m), kArmedPitchBlank);
    in.flight_director = 0;
    in.autopilot = 0;
    m.vs_mode = 1;
    EXPECT_EQ(armed_pitch_mode(in, m), kArmedPitchBlank);
}

TEST(AdiModes, FlareArmsFromTwentyMetresOnlyWhileDescendingOnTheRadioCourse) {
    struct Case {
        double gps_course, radio_altitude_m, vertical_speed;
        int armed;
    };
    // The later cases each change one input of the first: 20 m is included, the vertical speed
    // must be below zero, and a GPS course of 0.5 is enough to disarm.
    for (const Case& c : {Case{0, 20, -1, kArmedPitchFlare}, Case{0, 300, -0.1, kArmedPitchFlare},
                          Case{0, 19.99, -1, kArmedPitchBlank}, Case{0, 20, 0, kArmedPitchBlank},
                          Case{0, 20, 1, kArmedPitchBlank}, Case{0.5, 20, -1, kArmedPitchBlank}}) {
        ModeInputs in;
        in.autopilot = 1;
        in.approach_hold = 1;
        in.gs_signal = 1;
        in.gps_course = c.gps_course;
        in.radio_altitude_m = c.radio_altitude_m;
        in.vertical_speed = c.vertical_speed;
        EXPECT_EQ(armed_pitch_mode(in, AutopilotModeState{}), c.armed)
            << c.gps_course << " " << c.radio_altitude_m << " " << c.vertical_speed;
    }
}

TEST(AdiModes, RollModeOrderOfPrecedence) {
    ModeInputs in;
    in.flight_director = 1;
    in.nav_lock = 1;
    in.heading_hold = 1;
    // Heading hold wins over a nav lock that is exactly engaged; the next test shows that a lock
    // of 0.5 blanks the mode instead.
    EXPECT_EQ(roll_mode(in), kRollHdgSel);
    in.heading_hold = 0;
    EXPECT_EQ(roll_mode(in), kRollVorLoc);
    in.nav_lock = 0;
    in.approach_hold = 1;
    in.lateral_hold = 1;
    EXPECT_EQ(roll_mode(in), kRollBlank);  // the further hold masks the approach
    in.lateral_hold = 0;
    EXPECT_EQ(roll_mode(in), kRollVorLoc);
    in.on_ground = 1;
    EXPECT_EQ(roll_mode(in), kRollBlank);  // the director alone shows nothing on the ground
    in.autopilot = 1;
    EXPECT_EQ(roll_mode(in), kRollVorLoc);
}

// HDG SEL by the heading hold alone needs every other lateral hold at zero:
// one that is set but not exactly engaged blanks the roll mode.
TEST(AdiModes, HeadingSelectWithTheOtherLateralHolds) {
    struct Case {
        double nav_lock, approach_hold, lateral_hold;
        int roll;
    };
    // An approach hold of exactly 1 keeps HDG SEL while 0.5 blanks it, but the further lateral
    // hold blanks it at either value, even with the approach engaged.
    for (const Case& c : {Case{0, 0, 0, kRollHdgSel}, Case{0.5, 0, 0, kRollBlank}, Case{0, 0.5, 0, kRollBlank},
                          Case{0, 0, 1, kRollBlank}, Case{0, 0, 0.5, kRollBlank}, Case{0, 1, 0, kRollHdgSel},
                          Case{0, 1, 1, kRollBlank}}) {
        ModeInputs in;
        in.flight_director = 1;
        in.heading_hold = 1;
        in.nav_lock = c.nav_lock;
        in.approach_hold = c.approach_hold;
        in.lateral_hold = c.lateral_hold;
        EXPECT_EQ(roll_mode(in), c.roll) << c.nav_lock << " " << c.approach_hold << " " << c.lateral_hold;
    }
}

}  // namespace
