// What the air-data instruments show, as plain computations: Mach counter,
// speed needles, reference markers, setting windows, altitude counter,
// hundreds pointer and the altitude alert's light and chime.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "jetpanel/flight/air_data.h"

namespace {
using namespace jetpanel;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// ------------------------------------------------------------- airspeed

TEST(MachCounter, ReadsSevenAndEightAtMachPointSevenEight) {
    const MachDrums d = mach_drums(15974.4);
    // Mach 0.78 lies a hair below itself in binary; the drum stands on 8 all the same.
    EXPECT_EQ(d.hundredths, 8.0);
    EXPECT_EQ(d.tenths, 7.0);
}

TEST(MachCounter, LeftDrumRollsOnlyWhileTheRightPassesNineToZero) {
    // Mach 0.595: right drum 9.5, left drum half way from 5 to 6.
    MachDrums d = mach_drums(0.595 * 20480);
    EXPECT_NEAR(d.hundredths, 9.5, 1e-9);
    EXPECT_NEAR(d.tenths, 5.5, 1e-9);
    // Exactly 9 is not above 9: no roll.
    d = mach_drums(0.59 * 20480);
    EXPECT_NEAR(d.hundredths, 9.0, 1e-9);
    EXPECT_NEAR(d.tenths, 5.0, 1e-6);
}

TEST(MachCounter, StaysOnItsTravelForNegativeAndNonNumbers) {
    for (double v : {-100.0, kNaN}) {
        const MachDrums d = mach_drums(v);
        EXPECT_EQ(d.hundredths, 0.0) << v;
        EXPECT_EQ(d.tenths, 0.0) << v;
    }
    EXPECT_TRUE(mach_shutter_closed(8191.9));
    EXPECT_FALSE(mach_shutter_closed(8192));
}

TEST(SpeedNeedles, HoldAtTheEndsOfTheScale) {
    struct Case {
        double in, airspeed, max_speed_raw, max_speed, selected;
    } cases[] = {
        // in kt     airspeed (whole kt)   Vmo raw       Vmo kt   selected (16-bit whole kt)
        {0, 60, 0, 60, 60},
        {59.9, 60, 59.9 * 128, 60, 60},
        {60.7, 60, 60.7 * 128, 60.7, 60},
        {250.9, 250, 250.9 * 128, 250.9, 250},
        {450, 450, 450 * 128, 450, 450},
        {450.5, 450, 450.5 * 128, 450, 450},
        {1000, 450, 1000 * 128, 450, 450},
        {-1.5, 60, -1.5 * 128, 60, 60},  // never wraps round to the top of the scale
        {kNaN, 60, kNaN, 60, 60},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(airspeed_needle_knots(c.in), c.airspeed) << c.in;
        EXPECT_NEAR(max_speed_needle_knots(c.max_speed_raw), c.max_speed, 1e-9) << c.in;
        EXPECT_EQ(selected_speed_knots(c.in), c.selected) << c.in;
    }
    // The speed hold value is a 16-bit number of knots: 65600 reads 64.
    EXPECT_EQ(selected_speed_knots(65600), 64);
}

TEST(SpeedReferenceMarkers, NeverCloseUpBelowFiveDegrees) {
    uint32_t m[5] = {100, 105, 165, 180, 198};
    speed_marker_up(m, 0);
    EXPECT_EQ(m[0], 100u);
    speed_marker_down(m, 1);
    EXPECT_EQ(m[1], 105u);
    // Markers 2..4 against their upper neighbour, and free moves.
    uint32_t n[5] = {100, 135, 174, 180, 198};
    speed_marker_up(n, 2);
    EXPECT_EQ(n[2], 175u);
    speed_marker_up(n, 2);
    EXPECT_EQ(n[2], 175u);
    speed_marker_down(n, 3);
    EXPECT_EQ(n[3], 180u);
    speed_marker_down(n, 4);
    EXPECT_EQ(n[4], 197u);
    speed_marker_up(n, 1);
    EXPECT_EQ(n[1], 136u);
}

TEST(SpeedReferenceMarkers, FirstStopsAtThreeAndLastAtThreeFiftySeven) {
    uint32_t m[5] = {4, 100, 200, 300, 356};
    speed_marker_down(m, 0);
    EXPECT_EQ(m[0], 3u);
    speed_marker_down(m, 0);
    EXPECT_EQ(m[0], 3u);
    speed_marker_up(m, 4);
    EXPECT_EQ(m[4], 357u);
    speed_marker_up(m, 4);
    EXPECT_EQ(m[4], 357u);
    speed_marker_down(m, 4);
    EXPECT_EQ(m[4], 356u);
}

// ------------------------------------------------------------- altimeter

TEST(SettingWindows, MillibarAndInchDigits) {
    uint8_t mb[4], in[4];
    millibar_digits(1013.2, mb);  // units, tens, hundreds, thousands
    EXPECT_EQ(mb[0], 3);
    EXPECT_EQ(mb[1], 1);
    EXPECT_EQ(mb[2], 0);
    EXPECT_EQ(mb[3], 1);
    millibar_digits(998.6, mb);
    EXPECT_EQ(mb[0], 8);
    EXPECT_EQ(mb[1], 9);
    EXPECT_EQ(mb[2], 9);
    EXPECT_EQ(mb[3], 0);
    inch_digits(29.92, in);  // tenths, hundredths, units, tens
    EXPECT_EQ(in[0], 9);
    EXPECT_EQ(in[1], 2);
    EXPECT_EQ(in[2], 9);
    EXPECT_EQ(in[3], 2);
    inch_digits(30.01, in);
    EXPECT_EQ(in[0], 0);
    EXPECT_EQ(in[1], 1);
    EXPECT_EQ(in[2], 0);
    EXPECT_EQ(in[3], 3);
    // A setting that is not a number shows zeros.
    inch_digits(kNaN, in);
    millibar_digits(kNaN, mb);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(in[i] + mb[i], 0);
}

// Every window and drum digit comes from the one decimal conversion: values
// exact in decimal but a hair below themselves in binary keep their digit.
TEST(SettingWindows, DecimalSettingsReadAsThemselves) {
    struct Case {
        double mb;
        uint8_t mb_digits[4];  // units, tens, hundreds, thousands
        double inhg;
        uint8_t in_digits[4];  // tenths, hundredths, units, tens
    } cases[] = {
        {1013, {3, 1, 0, 1}, 29.90, {9, 0, 9, 2}},  {1003, {3, 0, 0, 1}, 29.99, {9, 9, 9, 2}},
        {998, {8, 9, 9, 0}, 29.92, {9, 2, 9, 2}},   {987.65, {7, 8, 9, 0}, 31.475, {4, 7, 1, 3}},
        {1013.2, {3, 1, 0, 1}, 28.10, {1, 0, 8, 2}}, {1050, {0, 5, 0, 1}, 30.70, {7, 0, 0, 3}},
    };
    for (const Case& c : cases) {
        uint8_t mb[4], in[4];
        millibar_digits(c.mb, mb);
        inch_digits(c.inhg, in);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(mb[i], c.mb_digits[i]) << c.mb << " digit " << i;
            EXPECT_EQ(in[i], c.in_digits[i]) << c.inhg << " digit " << i;
        }
    }
}

TEST(AltitudeCounter, WholeHundredsKeepTheirDigit) {
    // 12700 / 1000 and 4100 / 1000 lie below their decimal values in binary.
    struct Case {
        double feet, tenthousands, thousands, hundreds;
    } cases[] = {{12700, 1, 2, 7}, {4100, 0, 4, 1}, {2300, 0, 2, 3}, {-4100, 0, 0, 1}, {33300, 3, 3, 3}};
    for (const Case& c : cases) {
        const AltitudeDrums d = altitude_drums(c.feet);
        EXPECT_EQ(d.tenthousands, c.tenthousands) << c.feet;
        EXPECT_EQ(d.thousands, c.thousands) << c.feet;
        EXPECT_EQ(d.hundreds, c.hundreds) << c.feet;
        EXPECT_NEAR(d.tens, 0, 1e-9) << c.feet;
    }
}

TEST(AltitudeCounter, DrumsAndPointerForTheListedAltitudes) {
    struct Case {
        double feet, tenthousands, thousands, hundreds, tens, pointer;
    } cases[] = {
        {35060, 3, 5, 0, 6.0, 60},
        {-250, 0, 0, 2, 5.0, -250},
        {0, 0, 0, 0, 0, 0},
        {99999, 9, 9, 9, 9.9, 999},  // the tens drum still turns at exactly 99999
        {100000, 9, 9, 9, 9, 0},
        {250000, 9, 9, 9, 9, 0},
        {kInf, 9, 9, 9, 9, 0},
    };
    for (const Case& c : cases) {
        const AltitudeDrums d = altitude_drums(c.feet);
        EXPECT_EQ(d.tenthousands, c.tenthousands) << c.feet;
        EXPECT_EQ(d.thousands, c.thousands) << c.feet;
        EXPECT_EQ(d.hundreds, c.hundreds) << c.feet;
        EXPECT_NEAR(d.tens, c.tens, 1e-6) << c.feet;
        EXPECT_NEAR(hundreds_pointer_feet(c.feet), c.pointer, 1e-6) << c.feet;
    }
}

TEST(AltitudeCounter, HigherDrumsRollWhileTheDrumBelowPassesNineToZero) {
    // 9995 ft: tens at 9.5, so hundreds, thousands and ten-thousands all half way over.
    AltitudeDrums d = altitude_drums(9995);
    EXPECT_NEAR(d.tens, 9.5, 1e-6);
    EXPECT_NEAR(d.hundreds, 9.5, 1e-6);
    EXPECT_NEAR(d.thousands, 9.5, 1e-6);
    EXPECT_NEAR(d.tenthousands, 0.5, 1e-6);
    // 1995 ft: the roll stops at the thousands drum, which is at 1.5, not above 9.
    d = altitude_drums(1995);
    EXPECT_NEAR(d.hundreds, 9.5, 1e-6);
    EXPECT_NEAR(d.thousands, 1.5, 1e-6);
    EXPECT_EQ(d.tenthousands, 0.0);
    // Below zero the lower drums count the depth and the upper ones stay at 0.
    d = altitude_drums(-1995);
    EXPECT_NEAR(d.tens, 9.5, 1e-6);
    EXPECT_NEAR(d.hundreds, 9.5, 1e-6);
    EXPECT_EQ(d.thousands, 0.0);
    EXPECT_EQ(d.tenthousands, 0.0);
    EXPECT_TRUE(counter_negative(-0.5));
    EXPECT_FALSE(counter_negative(0));
}

TEST(AltitudeCounter, AnAltitudeThatIsNotANumberOrFarBelowZeroGivesFiniteDrums) {
    AltitudeDrums d = altitude_drums(kNaN);
    EXPECT_EQ(d.tens + d.hundreds + d.thousands + d.tenthousands, 0.0);
    EXPECT_EQ(hundreds_pointer_feet(kNaN), 0.0);
    for (double feet : {-kInf, -1e15, -3e9}) {
        d = altitude_drums(feet);
        EXPECT_TRUE(std::isfinite(d.tens) && std::isfinite(d.hundreds)) << feet;
        EXPECT_TRUE(d.tens >= 0 && d.tens < 10 && d.hundreds >= 0 && d.hundreds < 10) << feet;
        EXPECT_TRUE(std::isfinite(hundreds_pointer_feet(feet))) << feet;
    }
}

TEST(AltimeterReferenceMarker, WrapsRoundTheDialInTenFootSteps) {
    EXPECT_EQ(ref_marker_down(0), 990);
    EXPECT_EQ(ref_marker_up(990), 0);
    EXPECT_EQ(ref_marker_down(10), 0);
    EXPECT_EQ(ref_marker_up(980), 990);
    EXPECT_EQ(ref_marker_up(500), 510);
}

// --------------------------------------------------------- altitude alert

TEST(AltitudeAlertBand, BothBoundsAreExclusive) {
    struct Case {
        double altitude;
        uint32_t selected;
        bool on;
    } cases[] = {
        {9700, 10000, false}, {9100, 10000, false}, {9600, 10000, true},   {9699.9, 10000, true},
        {9100.1, 10000, true}, {10300, 10000, false}, {10300.1, 10000, true}, {10900, 10000, false},
        {10000, 10000, false}, {300, 0, false},      {301, 0, true},        {-301, 0, true},
        {-900, 0, false},      {899.99, 0, true},    {kNaN, 0, false},      {99999, 99900, false},
    };
    for (const Case& c : cases) EXPECT_EQ(alert_band(c.altitude, c.selected), c.on) << c.altitude << " " << c.selected;
}

TEST(AltitudeAlertStep, ChimesOnTheFirstLitRefreshAndAfterTheCountWraps) {
    EXPECT_TRUE(alert_step(true, 0).chime);
    EXPECT_EQ(alert_step(true, 0).count, 1);
    EXPECT_FALSE(alert_step(true, 1).chime);
    EXPECT_EQ(alert_step(false, 1234).count, 0);
    EXPECT_FALSE(alert_step(false, 0).chime);
    // 65535 + 1 wraps to 0 (silent), and the next lit refresh is count 1 again.
    const AlertStep wrapped = alert_step(true, 65535);
    EXPECT_EQ(wrapped.count, 0);
    EXPECT_FALSE(wrapped.chime);
    EXPECT_TRUE(alert_step(true, wrapped.count).chime);
}

}  // namespace
