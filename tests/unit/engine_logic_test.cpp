// What the engine instruments show, as plain computations: the rolling digit
// drums, the limits, the EGT conversion, the oil needles, the N1 reference,
// the TAT readout, the start switches and the engine lights; and the dial
// tables the needles and the artwork share.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "jetpanel/engines/engine_logic.h"
#include "jetpanel/engines/engine_scales.h"

namespace {
using namespace jetpanel::engines;
using gauge::KeyEvent;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// ------------------------------------------------------------ rolling drums

struct DrumCase {
    double value;
    int lowest_place;
    double d0, d1, d2, d3;
};

TEST(RollingDrums, ShowEachDigitAndRollLikeAnOdometer) {
    const DrumCase cases[] = {
        // N1 and N2: tenths, units, tens, hundreds
        {0, kTenthsDrum, 0, 0, 0, 0},
        {87.34, kTenthsDrum, 3.4, 7, 8, 0},
        {99.95, kTenthsDrum, 9.5, 9.5, 9.5, 0.5},  // all drums half way to 100.0
        {9.99, kTenthsDrum, 9.9, 9.9, 0.9, 0},      // the carry stops at the first drum not past 9
        {19.96, kTenthsDrum, 9.6, 9.6, 1.6, 0},
        {89.9, kTenthsDrum, 9, 9, 8, 0},            // a drum exactly at 9 does not roll the next
        {100, kTenthsDrum, 0, 0, 0, 1},
        {106, kTenthsDrum, 0, 6, 0, 1},
        {199.9, kTenthsDrum, 9, 9, 9, 1},           // the top of the four drums
        {199.99, kTenthsDrum, 9.9, 9.9, 9.9, 1.9},
        // Exact in decimal, not in binary: each reads as itself.
        {0.3, kTenthsDrum, 3, 0, 0, 0},
        {0.58, kTenthsDrum, 5.8, 0, 0, 0},
        {87.3, kTenthsDrum, 3, 7, 8, 0},
        {29.9, kTenthsDrum, 9, 9, 2, 0},
        // EGT: units, tens, hundreds, thousands
        {1234.5, kUnitsDrum, 4.5, 3, 2, 1},
        {1270, kUnitsDrum, 0, 7, 2, 1},             // not 1260: 12.7 - 12 is 0.6999... in binary
        {920, kUnitsDrum, 0, 2, 9, 0},
        {1999.5, kUnitsDrum, 9.5, 9.5, 9.5, 1.5},
        {1999, kUnitsDrum, 9, 9, 9, 1},             // the top of the four drums
        // Fuel flow: tens, hundreds, thousands, ten-thousands (units not shown)
        {5450, kTensDrum, 5, 4, 5, 0},
        {9995, kTensDrum, 9.5, 9.5, 9.5, 0.5},
        {2300, kTensDrum, 0, 3, 2, 0},              // not 2200: 2.3 - 2 is 0.2999... in binary
        {5, kTensDrum, 0.5, 0, 0, 0},
        {19990, kTensDrum, 9, 9, 9, 1},             // the top of the four drums
        // No minus sign on the drums: below zero, and not a number, read 0.
        {-0.04, kTenthsDrum, 0, 0, 0, 0},
        {-87.3, kTenthsDrum, 0, 0, 0, 0},
        {-15, kUnitsDrum, 0, 0, 0, 0},
        {kNaN, kTenthsDrum, 0, 0, 0, 0},
        {-kInf, kUnitsDrum, 0, 0, 0, 0},
        // Beyond the decimal conversion's limit the value reads as that limit (…0000).
        {kInf, kTenthsDrum, 0, 0, 0, 0},
        {1e300, kTensDrum, 0, 0, 0, 0},
        // Large but held: the last four digits.
        {123456.7, kTenthsDrum, 7, 6, 5, 4},
    };
    for (const DrumCase& c : cases) {
        const RollingDrums r = rolling_drums(c.value, c.lowest_place);
        const double want[4] = {c.d0, c.d1, c.d2, c.d3};
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(r.d[k], want[k], 1e-9) << "value " << c.value << " place " << c.lowest_place << " drum " << k;
            EXPECT_TRUE(std::isfinite(r.d[k]));
        }
    }
}

TEST(RollingDrums, StandOnWholeDigitsAndStopShortOfTheLowestDrumsSecondZero) {
    // Whole digits above the lowest drum unless the drum below is past 9.
    const RollingDrums r = rolling_drums(87.34, kTenthsDrum);
    EXPECT_EQ(r.d[1], 7.0);
    EXPECT_EQ(r.d[2], 8.0);
    EXPECT_EQ(r.d[3], 0.0);
    // Just below a whole unit the lowest drum stays under 10.
    for (double v : {9.99999, 99.999949, 1999.9999}) {
        const RollingDrums t = rolling_drums(v, kTenthsDrum);
        EXPECT_LE(t.d[0], kLowestDrumTop) << v;
        EXPECT_GE(t.d[0], 0.0) << v;
    }
}

// ------------------------------------------------------------ limits and conversions

TEST(EngineLimits, LightOnlyAboveTheLimit) {
    EXPECT_FALSE(above_limit(106, kN1LimitPercent));
    EXPECT_TRUE(above_limit(106.01, kN1LimitPercent));
    EXPECT_FALSE(above_limit(106, kN2LimitPercent));
    EXPECT_FALSE(above_limit(920, kEgtLimitCelsius));
    EXPECT_TRUE(above_limit(920.5, kEgtLimitCelsius));
    EXPECT_FALSE(above_limit(kNaN, kEgtLimitCelsius));
}

TEST(ExhaustGasTemperature, ConvertsTheRawValueAndReadsZeroWithoutPower) {
    EXPECT_EQ(egt_celsius(488.94, 1), 0.0);
    EXPECT_NEAR(egt_celsius(1234.5 * 1.8076 + 488.94, 1), 1234.5, 1e-9);
    EXPECT_EQ(egt_celsius(3000, 0), 0.0);
    // Power only needs to be non-zero here.
    EXPECT_NEAR(egt_celsius(488.94 + 1.8076 * 100, -1), 100, 1e-9);
    EXPECT_LT(egt_celsius(400, 1), 0.0);  // below 488.94: negative, and the drums show 0
}

TEST(OilNeedles, ReadZeroWithoutPanelPower) {
    EXPECT_EQ(oil_temperature_needle(560, 1), 560.0);
    EXPECT_EQ(oil_temperature_needle(560, 0), 0.0);
    EXPECT_EQ(oil_temperature_needle(560, -1), 0.0);
    EXPECT_EQ(oil_quantity_engine1(1), 4.1);
    EXPECT_EQ(oil_quantity_engine1(0), 0.0);
    EXPECT_NEAR(oil_quantity_engine2(1, 60), 3.8, 1e-12);
    EXPECT_NEAR(oil_quantity_engine2(1, 100), 3.6, 1e-12);
    EXPECT_EQ(oil_quantity_engine2(1, 0), 4.1);
    EXPECT_EQ(oil_quantity_engine2(1, -5), 4.1);
    EXPECT_EQ(oil_quantity_engine2(0, 60), 0.0);
    EXPECT_EQ(oil_quantity_engine2(-1, 60), 0.0);
}

// ------------------------------------------------------------ N1 reference

TEST(N1Reference, StepsWithinZeroToOneHundredTwenty) {
    EXPECT_EQ(kN1ReferenceInitial, 88);
    EXPECT_EQ(n1_reference_up(88), 89);
    EXPECT_EQ(n1_reference_up(119), 120);
    EXPECT_EQ(n1_reference_up(120), 120);
    EXPECT_EQ(n1_reference_up(500), 120);  // anything above comes back to 120
    EXPECT_EQ(n1_reference_down(1), 0);
    EXPECT_EQ(n1_reference_down(0), 0);
    EXPECT_EQ(n1_reference_down(120), 119);
}

TEST(N1Reference, ReadoutRightAlignsTheWholePercent) {
    const struct {
        uint16_t reference;
        const char* text;
    } cases[] = {{88, " 88.0"}, {5, "  5.0"}, {0, "  0.0"}, {99, " 99.0"}, {100, "100.0"}, {120, "120.0"}};
    for (const auto& c : cases) {
        char buf[8] = {};
        format_n1_reference(buf, 5, c.reference);
        EXPECT_EQ(std::string(buf), c.text) << c.reference;
    }
}

// ------------------------------------------------------------ total air temperature

TEST(TotalAirTemperature, ReadsASignColumnAndOneDecimal) {
    const struct {
        double celsius;
        const char* text;
        double returned;
    } cases[] = {
        {15.3, " 15.3", 15.3},
        {5.25, "  5.2", 5.25},
        {-5.25, "- 5.2", 5.25},
        {-15.3, "-15.3", 15.3},
        {0, "  0.0", 0},
        {-0.0, "  0.0", 0},
        {-0.4, "- 0.4", 0.4},
        {0.58, "  0.5", 0.58},
        {29.9, " 29.9", 29.9},
        {-56.7, "-56.7", 56.7},
        {9.99, "  9.9", 9.99},
        {10, " 10.0", 10},
        {100, " 100.", 100},
        {-123.4, "-123.", 123.4},
        {12345.6, " 1234", 12345.6},  // only the leading digits fit
        {-98765.4, "-9876", 98765.4},
        {1e300, " 1000", 1e300},
    };
    for (const auto& c : cases) {
        char buf[8];
        std::fill(std::begin(buf), std::end(buf), '#');
        const double m = format_tat(buf, 5, c.celsius / kTatScale);
        EXPECT_EQ(std::string(buf), c.text) << c.celsius;
        EXPECT_DOUBLE_EQ(m, c.returned) << c.celsius;
        EXPECT_EQ(buf[6], '#');  // nothing past the five characters and the terminator
    }
}

// ------------------------------------------------------------ start switches

TEST(StartSwitch, ClicksStopAtGroundAndFlight) {
    EXPECT_EQ(start_switch_towards_grd(kGrd), kGrd);
    EXPECT_EQ(start_switch_towards_grd(kOff), kGrd);
    EXPECT_EQ(start_switch_towards_grd(kFlt), kLowIgn);
    EXPECT_EQ(start_switch_towards_flt(kFlt), kFlt);
    EXPECT_EQ(start_switch_towards_flt(kGrd), kOff);
    EXPECT_EQ(start_switch_towards_flt(kLowIgn), kFlt);
}

TEST(StartSwitch, SendsOneEventEachRefreshAndSpringsBackPastFortyPercent) {
    const struct {
        uint8_t position;
        double power, n2;
        KeyEvent event;
        bool springs_back;
    } cases[] = {
        {kGrd, 1, 0, KeyEvent::Engine1StarterGround, false},
        {kGrd, 1, 40.0, KeyEvent::Engine1StarterGround, false},
        {kGrd, 1, 40.1, KeyEvent::Engine1StarterGround, true},
        {kGrd, 0.01, 90, KeyEvent::Engine1StarterGround, true},
        {kGrd, 0, 0, KeyEvent::GroundSpeedBrakeLogic, false},   // no power: no starter
        {kGrd, 0, 90, KeyEvent::GroundSpeedBrakeLogic, false},
        {kGrd, -1, 90, KeyEvent::GroundSpeedBrakeLogic, false},
        {kGrd, kNaN, 90, KeyEvent::GroundSpeedBrakeLogic, false},
        {kGrd, 1, kNaN, KeyEvent::Engine1StarterGround, false},
        {kOff, 1, 0, KeyEvent::Engine1StartSwitchOffOrIgnition, false},
        {kOff, 0, 90, KeyEvent::Engine1StartSwitchOffOrIgnition, false},
        {kLowIgn, 1, 0, KeyEvent::Engine1StartSwitchOffOrIgnition, false},
        {kFlt, 1, 60, KeyEvent::Engine1StartSwitchOffOrIgnition, false},
        {4, 1, 0, KeyEvent::GroundSpeedBrakeLogic, false},
        {255, 1, 50, KeyEvent::GroundSpeedBrakeLogic, false},
    };
    for (const auto& c : cases) {
        const StartSwitchStep s = start_switch_step(c.position, c.power, c.n2, kEngine1StartEvents);
        EXPECT_EQ(s.event, c.event) << int(c.position) << " " << c.power << " " << c.n2;
        EXPECT_EQ(s.springs_back, c.springs_back) << int(c.position) << " " << c.power << " " << c.n2;
    }
    EXPECT_EQ(start_switch_step(kGrd, 1, 0, kEngine2StartEvents).event, KeyEvent::Engine2StarterGround);
    EXPECT_EQ(start_switch_step(kFlt, 1, 0, kEngine2StartEvents).event, KeyEvent::Engine2StartSwitchOffOrIgnition);
}

TEST(EngineLights, LowOilPressureBelowTwoThousandAndValveOnAnyStarterValue) {
    EXPECT_FALSE(low_oil_pressure(2000));
    EXPECT_TRUE(low_oil_pressure(1999));
    EXPECT_TRUE(low_oil_pressure(-1));
    EXPECT_FALSE(low_oil_pressure(kNaN));
    EXPECT_TRUE(start_valve_open(1));
    EXPECT_TRUE(start_valve_open(0.5));
    EXPECT_TRUE(start_valve_open(-1));
    EXPECT_FALSE(start_valve_open(0));
}

// ------------------------------------------------------------ dial tables

template <size_t N>
void expect_ascending(const gauge::DialPoint (&t)[N], const char* name) {
    for (size_t i = 1; i < N; ++i) EXPECT_LT(t[i - 1].value, t[i].value) << name << " point " << i;
}

TEST(EngineScales, ValuesRiseThroughEveryTable) {
    expect_ascending(kN1Dial, "N1");
    expect_ascending(kN2Dial, "N2");
    expect_ascending(kFuelFlowDial, "fuel flow");
    expect_ascending(kEgtDial, "EGT");
    expect_ascending(kOilPressureDial, "oil pressure");
    expect_ascending(kOilTemperatureDial, "oil temperature");
    expect_ascending(kOilQuantityDial, "oil quantity");
    expect_ascending(kVibrationDial, "vibration");
}

// The large dials' points sit on the circle of marks, to the pixel.
template <size_t N>
void expect_on_marks(const gauge::DialPoint (&t)[N], int first_mark, double value_per_mark, const char* name) {
    constexpr double kPi = 3.14159265358979323846;
    for (size_t i = 0; i < N; ++i) {
        const double deg = kLargeDialFirstMarkDeg + kLargeDialDegPerMark * static_cast<double>(first_mark + i);
        const double x = kLargeDialPivotX + kLargeDialRadius * std::sin(deg * kPi / 180);
        const double y = kLargeDialPivotY - kLargeDialRadius * std::cos(deg * kPi / 180);
        EXPECT_NEAR(t[i].x, x, 1.5) << name << " point " << i;
        EXPECT_NEAR(t[i].y, y, 1.5) << name << " point " << i;
        EXPECT_DOUBLE_EQ(t[i].value, value_per_mark * static_cast<double>(i)) << name << " point " << i;
    }
}

TEST(EngineScales, LargeDialsShareOneCircleOfMarks) {
    expect_on_marks(kN1Dial, 0, 10, "N1");
    expect_on_marks(kN2Dial, 0, 10, "N2");
    expect_on_marks(kFuelFlowDial, 0, 1000, "fuel flow");
    expect_on_marks(kEgtDial, 1, 100, "EGT");  // starts one mark on, 0 where the others show 10 %
    EXPECT_EQ(gauge::dial_size(kN1Dial), 13u);
    EXPECT_EQ(gauge::dial_size(kEgtDial), 12u);
}

}  // namespace
