// Decisions of the fuel system, as small pure functions: the tank gauges'
// weight readouts and quantity bar, and the boost pump panel's switches,
// low-pressure lights, caution, feed selection, valve transit lights and
// high-altitude fuel cut-off. Quantities are the host's gallons; weights are
// pounds, or kilograms while the host's unit system is not 0.
#pragma once

#include <cstdint>

#include "frame/convert.h"
#include "frame/decimal.h"
#include "frame/sim_ids.h"
#include "frame/text.h"

namespace jetpanel::fuel {

// ============================================================ tank gauges

inline constexpr double kPoundsPerKilogram = 2.205;

// The tank's fuel weight: gallons x pounds per gallon, in kilograms while the
// unit value is not 0.
constexpr double tank_weight(double quantity_gal, double pounds_per_gal, double units) {
    const double pounds = quantity_gal * pounds_per_gal;
    return units != 0 ? pounds / kPoundsPerKilogram : pounds;
}

// The large digits: whole thousands, at most 99, blank below 1000. Returns
// the weight in thousands as the readout holds it (after the 99 clamp).
inline double format_thousands(char* buf, int32_t chars, double weight) {
    double x = weight / 1000;
    if (x > 99) x = 99;
    const int64_t thousands = x >= 99 ? 99 : gauge::decimal_units(weight, -3);
    if (thousands >= 1)
        gauge::format_bounded(buf, chars, "%2d", static_cast<int>(thousands));
    else
        gauge::format_bounded(buf, chars, "  ");
    return x;
}

// The hundreds and tens of the weight, shown as a multiple of 10 (0..990;
// the units are never shown): three digits with leading zeros, or one blank
// and two digits below 100. Taken from the whole weight, so above 99,999 it
// goes on while the thousands stay at 99.
struct Hundreds {
    int32_t value;  // 0..990, negative for a negative weight
    bool below_100;
};
constexpr Hundreds hundreds_of(double weight) {
    const gauge::DecimalReadout tens = gauge::decimal_readout(weight, -1);
    const int32_t value = static_cast<int32_t>(tens.units % 100) * 10;
    return Hundreds{value, tens.negative || tens.units < 10};
}
inline double format_hundreds(char* buf, int32_t chars, double weight) {
    const Hundreds h = hundreds_of(weight);
    gauge::format_bounded(buf, chars, h.below_100 ? " %2d" : "%03d", static_cast<int>(h.value));
    return h.value;
}

inline const char* units_label(double units) { return units == 0 ? "LBS" : "KGS"; }

inline constexpr int32_t kBarSteps = 20;  // 21 images: 0 empty .. 20 full

// Quantity bar state, rounded to the nearest twentieth of the capacity. An
// empty tank of no capacity is empty; fuel in a tank of no capacity is full.
constexpr int32_t quantity_bar_state(double quantity_gal, double capacity_gal) {
    double v = quantity_gal / capacity_gal * kBarSteps + 0.5;
    if (v > kBarSteps)
        v = kBarSteps;
    else if (v < 0)
        v = 0;
    return gauge::to_s32(v);  // an undefined quotient reads 0
}

// ============================================================ boost pump panel

// The six pumps, two per tank, in the panel's order.
enum Pump : uint32_t { kCentre1, kCentre2, kLeft1, kLeft2, kRight1, kRight2, kPumpCount };

// At install both pumps of a tank run if it holds fuel and the panel has power.
constexpr int32_t pump_at_install(double quantity_gal, double panel_power) {
    return quantity_gal > 0 && panel_power > 0 ? 1 : 0;
}

// A click flips a switch: 0 to 1, anything else to 0.
constexpr int32_t flipped(int32_t position) { return position == 0 ? 1 : 0; }

// The panel's four-refresh cycle: 1, 2, 3, 0, ...
constexpr uint8_t next_cycle(uint8_t cycle) {
    const uint8_t next = static_cast<uint8_t>(cycle + 1);
    return next > 3 ? 0 : next;
}

// Watches a value for a change and times its in-transit light: the value is
// sampled at cycle 0 and at cycle 2, and for 50 refreshes after the two
// samples were seen to differ the transit light shows.
inline constexpr int32_t kTransitRefreshes = 50;
struct ChangeMonitor {
    int32_t sample_a = 0;
    int32_t sample_b = 0;
    int32_t transit_count = kTransitRefreshes;  // no transit light at load
};
// One refresh of a monitor; true while in transit (steady light hidden,
// transit light shown), false once it has run out (transit light hidden).
constexpr bool monitor_step(ChangeMonitor& m, uint8_t cycle, int32_t value) {
    if (cycle == 0) m.sample_a = value;
    if (cycle == 2) m.sample_b = value;
    if (m.sample_a != m.sample_b) m.transit_count = 0;
    if (m.transit_count < kTransitRefreshes) {
        ++m.transit_count;
        return true;
    }
    m.transit_count = kTransitRefreshes;
    return false;
}

// With the crossfeed open the engines feed from the fuller main tank (both
// when they hold the same); with it closed, each from both.
constexpr gauge::KeyEvent feed_event(int32_t crossfeed, double left_gal, double right_gal) {
    if (crossfeed == 1) {
        if (left_gal > right_gal) return gauge::KeyEvent::FuelFeedLeftTank;
        if (right_gal > left_gal) return gauge::KeyEvent::FuelFeedRightTank;
    }
    return gauge::KeyEvent::FuelFeedBothTanks;
}

// The engine fuel valve light: lit while the lever is not fully open.
inline constexpr double kLeverOpen = 16000;
constexpr bool valve_light(double lever) { return lever < kLeverOpen; }

// A pump's low-pressure light: with fuel in its tank (1 gallon counts) it
// lights when the pump is off; in an emptied tank it lights when the pump runs dry.
constexpr int32_t low_pressure(double quantity_gal, int32_t pump_switch) {
    if (quantity_gal < 1) return pump_switch == 1 ? 1 : 0;
    return pump_switch == 1 ? 0 : 1;
}

// A tank has lost its boost pressure: with fuel above 1 gallon both its
// lights are lit; at 1 gallon or less (empty for the caution) either is.
constexpr bool tank_lost_pressure(double quantity_gal, int32_t low_pressure_1, int32_t low_pressure_2) {
    if (quantity_gal > 1) return low_pressure_1 == 1 && low_pressure_2 == 1;
    if (quantity_gal <= 1) return low_pressure_1 == 1 || low_pressure_2 == 1;
    return false;  // a quantity that is not a number is neither
}

// Above 26000 ft an engine whose side tank and the centre tank have both
// lost all boost pressure starves: its fuel is cut off.
inline constexpr double kSuctionFeedCeilingFt = 26000;
constexpr bool engine_starved(double altitude_ft, const int32_t (&low)[kPumpCount], Pump side_1, Pump side_2) {
    return altitude_ft > kSuctionFeedCeilingFt && low[side_1] == 1 && low[side_2] == 1 && low[kCentre1] == 1 &&
           low[kCentre2] == 1;
}

}  // namespace jetpanel::fuel
