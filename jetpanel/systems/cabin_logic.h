// Decisions of the annunciator and cabin gauges as small pure functions: which
// caution lights are lit, how a two-way switch flips, and what a press of the
// ground call button does. Simulator values come in as the host hands them.
#pragma once

#include <cstdint>

#include "frame/sim_ids.h"

namespace jetpanel::cabin {

// An electrical supply value below this counts as lost.
inline constexpr double kSupplyLostBelow = 25;

struct CautionInputs {
    double flight_controls_input = 0;  // above 0 arms the flight-controls light
    double yaw_damper = 0;             // exactly 1.0 = on
    double pitot_heat = 0;             // exactly 1.0 = on
    double panel_power = 0;            // above 0 = powered
    double supply_1 = 0;
    double supply_2 = 0;
    int32_t hyd_caution = 0;
    int32_t door_caution = 0;
    int32_t fuel_low_pressure_caution = 0;
    int32_t exit_lights_unarmed = 0;
};

struct CautionLights {
    bool master = false;
    bool flight_controls = false;
    bool anti_ice = false;
    bool hydraulics = false;
    bool doors = false;
    bool electrical = false;
    bool fuel = false;
};

// The master caution stays lit while any system light is lit or the exit
// lights are not armed; the exit lights have no annunciator of their own.
constexpr CautionLights caution_lights(const CautionInputs& in) {
    CautionLights out;
    out.flight_controls = in.flight_controls_input > 0 && in.yaw_damper != 1.0;
    out.anti_ice = in.panel_power > 0 && in.pitot_heat != 1.0;
    out.hydraulics = in.hyd_caution != 0;
    out.doors = in.door_caution != 0;
    out.fuel = in.fuel_low_pressure_caution != 0;
    out.electrical = in.supply_1 < kSupplyLostBelow || in.supply_2 < kSupplyLostBelow;
    out.master = out.flight_controls || out.anti_ice || out.hydraulics || out.doors || out.electrical || out.fuel ||
                 in.exit_lights_unarmed != 0;
    return out;
}

// A two-way switch: off becomes on, anything else off.
template <class T>
constexpr T toggled(T state) {
    return state == 0 ? T{1} : T{0};
}

// One press of the ground call button: the key event it sends, the button's
// new state and whether the horn sounds. With power the button alternates and
// the horn sounds on the press that turns it on; without power (or from a
// state that is neither 0 nor 1) the press sends the cabin sign event and
// leaves the button off.
struct GroundCallPress {
    gauge::KeyEvent event;
    int32_t state;
    bool horn;
};
constexpr GroundCallPress ground_call_press(int32_t state, double panel_power) {
    if (state == 0 && panel_power > 0) return {gauge::KeyEvent::GroundCallButton, 1, true};
    if (state == 1 && panel_power > 0) return {gauge::KeyEvent::GroundCallButton, 0, false};
    return {gauge::KeyEvent::GroundSpeedBrakeLogic, 0, false};
}

}  // namespace jetpanel::cabin
