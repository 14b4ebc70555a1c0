// What the engine instruments show, as plain functions of the host's values:
// the rolling digit drums of the large dials, the limit lights, the exhaust
// gas temperature in degrees Celsius, the oil needles without power, the N1
// reference setting and its readout, the total air temperature readout, the
// start switches and the engine lights. The gauges call these on every
// refresh and click; the tests call them directly.
#pragma once

#include <cstdint>

#include "frame/convert.h"
#include "frame/decimal.h"
#include "frame/sim_ids.h"
#include "frame/text.h"
#include "jetpanel/engines/engine_scales.h"

namespace jetpanel::engines {

// ------------------------------------------------------------ rolling drums

// Four digit drums, lowest first. Each drum's strip runs 0..9 and a second 0,
// so a position of 10 shows 0 again.
struct RollingDrums {
    double d[4];
};

// Decimal places of the lowest drum's digit.
inline constexpr int kTenthsDrum = 1;  // N1, N2: tenths, units, tens, hundreds
inline constexpr int kUnitsDrum = 0;   // EGT: units .. thousands
inline constexpr int kTensDrum = -1;   // fuel flow: tens .. ten-thousands

// The lowest drum stops just short of its second 0.
inline constexpr double kLowestDrumTop = 9.999999;

constexpr double fraction_of(double v) { return v - gauge::trunc_toward_zero(v); }

// The lowest drum turns smoothly with the value; every higher drum stands on
// its whole digit and rolls, by the same fraction, only while the drum below
// it passes 9, as an odometer does. All digits come from the one decimal
// reading of the value, so 1270 shows 1270 and not 1269.99...'s 1260.
// A readout has no minus sign: negative values, and values that are not a
// number, show 0 on every drum. Values beyond the decimal conversion's limit
// read as that limit, whose last four digits are 0.
constexpr RollingDrums rolling_drums(double value, int lowest_place) {
    RollingDrums r{};
    if (!(value >= 0)) return r;
    const gauge::DecimalReadout x = gauge::decimal_readout(value, lowest_place);
    const double lowest = x.digit(0) + x.frac;
    r.d[0] = lowest > kLowestDrumTop ? kLowestDrumTop : lowest;
    for (int k = 1; k < 4; ++k) r.d[k] = x.digit(k) + (r.d[k - 1] > 9 ? fraction_of(r.d[k - 1]) : 0.0);
    return r;
}

// ------------------------------------------------------------ limits

// The limits (kN1LimitPercent, kN2LimitPercent, kEgtLimitCelsius) stand in
// engine_scales.h, where the dials' red lines are drawn from them.

// A limit light comes on only above its limit, not at it.
constexpr bool above_limit(double value, double limit) { return value > limit; }

// ------------------------------------------------------------ exhaust gas temperature

inline constexpr double kEgtRawAtZeroCelsius = 488.94;
inline constexpr double kEgtRawPerCelsius = 1.8076;

// The EGT dial reads 0 while the panel power is 0, whatever the engine does.
constexpr double egt_celsius(double raw, double panel_power) {
    return panel_power != 0 ? (raw - kEgtRawAtZeroCelsius) / kEgtRawPerCelsius : 0;
}

// ------------------------------------------------------------ oil

// Without panel power the oil temperature needle drops below its scale's first mark.
constexpr double oil_temperature_needle(double rankine, double panel_power) { return panel_power > 0 ? rankine : 0; }

// Oil quantity, gallons: engine 1 shows a steady 4.1; engine 2's falls as its
// engine runs (3.6 gallons at 100 % N2). Both read 0 without panel power.
inline constexpr double kOilQuantityGallons = 4.1;
inline constexpr double kN2PercentPerGallon = 200;
constexpr double oil_quantity_engine1(double panel_power) { return panel_power > 0 ? kOilQuantityGallons : 0; }
constexpr double oil_quantity_engine2(double panel_power, double n2_percent) {
    if (!(panel_power > 0)) return 0;
    return n2_percent > 0 ? kOilQuantityGallons - n2_percent / kN2PercentPerGallon : kOilQuantityGallons;
}

// ------------------------------------------------------------ N1 reference

inline constexpr uint16_t kN1ReferenceInitial = 88;
inline constexpr uint16_t kN1ReferenceMax = 120;

constexpr uint16_t n1_reference_up(uint16_t r) {
    return r >= kN1ReferenceMax ? kN1ReferenceMax : static_cast<uint16_t>(r + 1);
}
constexpr uint16_t n1_reference_down(uint16_t r) { return r == 0 ? 0 : static_cast<uint16_t>(r - 1); }

// " 88.0", "  5.0", "100.0": whole percent right-aligned in three columns.
inline int format_n1_reference(char* buf, int32_t chars, uint16_t reference) {
    if (reference > 99) return gauge::format_bounded(buf, chars, "%3d.0", static_cast<int>(reference));
    return gauge::format_bounded(buf, chars, " %2d.0", static_cast<int>(reference));
}

// ------------------------------------------------------------ total air temperature

// Degrees Celsius from the host's value (x 256).
inline constexpr double kTatScale = 256;

// The readout's five characters: a sign column ("-" or blank), the whole
// degrees and one decimal, truncated, so 15.3 reads " 15.3", 5.25 "  5.2",
// -5.25 "- 5.2" and -15.3 "-15.3". Beyond three whole digits the window
// shows the leading digits only. Returns the magnitude in degrees.
inline double format_tat(char* buf, int32_t chars, double raw) {
    const double v = raw * kTatScale;
    const bool below_zero = v < 0;
    const double m = below_zero ? -v : v;
    const char* lead = below_zero ? (m < 10 ? "- " : "-") : (m < 10 ? "  " : " ");
    const gauge::DecimalReadout d = gauge::decimal_readout(m, 1);
    int64_t whole = d.units / 10;
    while (whole >= 10000) whole /= 10;  // the fifth character is the last one shown
    gauge::format_bounded(buf, chars, "%s%u.%u", lead, static_cast<unsigned>(whole), static_cast<unsigned>(d.digit(0)));
    return m;
}

// ------------------------------------------------------------ start switches

enum StartSwitch : uint8_t { kGrd = 0, kOff = 1, kLowIgn = 2, kFlt = 3 };

constexpr uint8_t start_switch_towards_grd(uint8_t position) {
    return position > kGrd ? static_cast<uint8_t>(position - 1) : position;
}
constexpr uint8_t start_switch_towards_flt(uint8_t position) {
    return position < kFlt ? static_cast<uint8_t>(position + 1) : position;
}

// The switch springs back from GRD to OFF once the engine's N2 passes this.
inline constexpr double kStarterCutoutN2Percent = 40;

struct StartSwitchEvents {
    gauge::KeyEvent starter;          // sent at GRD with panel power
    gauge::KeyEvent off_or_ignition;  // sent at OFF, LOW IGN and FLT
};
inline constexpr StartSwitchEvents kEngine1StartEvents{gauge::KeyEvent::Engine1StarterGround,
                                                       gauge::KeyEvent::Engine1StartSwitchOffOrIgnition};
inline constexpr StartSwitchEvents kEngine2StartEvents{gauge::KeyEvent::Engine2StarterGround,
                                                       gauge::KeyEvent::Engine2StartSwitchOffOrIgnition};

// What one start switch does on a refresh: the key event it sends (one every
// refresh), and whether it then springs back from GRD to OFF.
struct StartSwitchStep {
    gauge::KeyEvent event;
    bool springs_back;
};
constexpr StartSwitchStep start_switch_step(uint8_t position, double panel_power, double n2_percent,
                                            const StartSwitchEvents& events) {
    if (position == kGrd) {
        if (panel_power > 0) return {events.starter, n2_percent > kStarterCutoutN2Percent};
        return {gauge::KeyEvent::GroundSpeedBrakeLogic, false};
    }
    if (position <= kFlt) return {events.off_or_ignition, false};
    return {gauge::KeyEvent::GroundSpeedBrakeLogic, false};
}

// ------------------------------------------------------------ engine lights

inline constexpr double kLowOilPressure = 2000;
constexpr bool low_oil_pressure(double oil_pressure) { return oil_pressure < kLowOilPressure; }
constexpr bool start_valve_open(double starter_engaged) { return starter_engaged != 0; }

}  // namespace jetpanel::engines
