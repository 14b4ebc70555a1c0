// Decisions of the hydraulic and anti-ice overhead panels, as small pure
// functions: which low-pressure and door lights are lit, when a hydraulic
// system is lost, how an anti-ice valve's transit is timed from two samples
// of its switch, and when the wing anti-ice trips off on the ground.
// Engine speeds are N2 in percent; flap and parking-brake positions are the
// host's raw values (flaps 0 = fully up, parking brake above 32000 = set).
#pragma once

#include <cstdint>

namespace jetpanel::overhead {

// A two-position switch: a click turns 0 into 1 and anything else into 0.
constexpr int32_t toggled(int32_t position) { return position == 0 ? 1 : 0; }

// ------------------------------------------------------------ hydraulic

// An engine-driven pump gives pressure only while its engine turns at 25 %
// N2 or more; at install it must be above 25 % to bring the electric pump of
// the other system on with it.
inline constexpr double kPumpPressureN2 = 25;

struct PumpSwitches {
    int32_t eng1;   // engine-driven pump 1, system A
    int32_t elec2;  // electric pump 2, system A
    int32_t elec1;  // electric pump 1, system B
    int32_t eng2;   // engine-driven pump 2, system B
};

struct LowPressure {
    bool eng1;
    bool elec2;
    bool elec1;
    bool eng2;
};

constexpr LowPressure low_pressure(const PumpSwitches& s, double n2_engine1, double n2_engine2) {
    return LowPressure{n2_engine1 < kPumpPressureN2 || s.eng1 == 0, s.elec2 == 0, s.elec1 == 0,
                       n2_engine2 < kPumpPressureN2 || s.eng2 == 0};
}

constexpr bool any_low(const LowPressure& p) { return p.eng1 || p.elec2 || p.elec1 || p.eng2; }
// System B is fed by electric pump 1 and engine-driven pump 2.
constexpr bool system_b_lost(const LowPressure& p) { return p.elec1 && p.eng2; }
constexpr bool both_systems_lost(const LowPressure& p) { return p.eng1 && p.elec2 && p.elec1 && p.eng2; }

// Installing the panel with an engine running (above 25 %) switches on both
// pumps of that engine's system: engine 1 system A (engine-driven pump 1 and
// electric pump 2), engine 2 system B (engine-driven pump 2 and electric
// pump 1). Nothing is switched off.
constexpr PumpSwitches pumps_at_install(PumpSwitches s, double n2_engine1, double n2_engine2) {
    if (n2_engine1 > kPumpPressureN2) {
        s.eng1 = 1;
        s.elec2 = 1;
    }
    if (n2_engine2 > kPumpPressureN2) {
        s.eng2 = 1;
        s.elec1 = 1;
    }
    return s;
}

// The doors are taken to be open while the aircraft stands parked at the gate:
// flaps fully up, parking brake set, anti-collision light off and both engines
// below the given N2. The forward entry door opens once both engines are below
// 5 %; the aft service door only once they have stopped (below 0.1 %).
struct DoorInputs {
    double flaps = 0;           // 0 = fully up
    double n2_engine1 = 0;
    double n2_engine2 = 0;
    double parking_brake = 0;   // above 32000 = set
    double anti_collision = 0;  // 0 = off
};

inline constexpr double kParkingBrakeSet = 32000;
inline constexpr double kForwardDoorN2 = 5;
inline constexpr double kAftDoorN2 = 0.1;

constexpr bool parked_with_engines_below(const DoorInputs& in, double n2) {
    return in.flaps == 0 && in.n2_engine1 < n2 && in.n2_engine2 < n2 && in.parking_brake > kParkingBrakeSet &&
           in.anti_collision == 0;
}
constexpr bool forward_entry_door_open(const DoorInputs& in) { return parked_with_engines_below(in, kForwardDoorN2); }
constexpr bool aft_service_door_open(const DoorInputs& in) { return parked_with_engines_below(in, kAftDoorN2); }

// ------------------------------------------------------------ anti-ice

// The switches are sampled twice in every four refreshes (at phases 0 and 2);
// the phase steps 1, 2, 3, 0, 1, ... from its initial 0.
constexpr uint8_t next_phase(uint8_t phase) {
    const uint8_t next = static_cast<uint8_t>(phase + 1);
    return next > 3 ? 0 : next;
}

// A valve moves for 50 refreshes after its switch changes; the counter rests
// at 50, so nothing is in transit after load.
inline constexpr uint8_t kValveTransitRefreshes = 50;

struct Valve {
    int32_t sample_a = 0;  // switch taken at phase 0
    int32_t sample_b = 0;  // switch taken at phase 2
    uint8_t transit = kValveTransitRefreshes;
};

struct ValveLights {
    bool dim;     // valve open
    bool bright;  // valve moving
};

// One refresh of a valve: sample the switch, restart the transit while the two
// samples disagree, count it on, and say which of its two lights show. The
// bright light shows throughout the transit; the dim one whenever the switch is on.
constexpr ValveLights valve_step(Valve& v, uint8_t phase, int32_t switch_position) {
    if (phase == 0) v.sample_a = switch_position;
    if (phase == 2) v.sample_b = switch_position;
    if (v.sample_a != v.sample_b) v.transit = 0;
    bool bright = false;
    if (v.transit < kValveTransitRefreshes) {
        v.transit = static_cast<uint8_t>(v.transit + 1);
        bright = true;
    } else {
        v.transit = kValveTransitRefreshes;
    }
    return ValveLights{switch_position == 1, bright};
}

// On the ground the wing anti-ice trips off as engine 1 spools up past 70 % N2.
inline constexpr double kWingTripN2 = 70;
constexpr bool wing_anti_ice_trips(double on_ground, double n2_engine1, int32_t wing_anti_ice) {
    return on_ground != 0 && n2_engine1 > kWingTripN2 && wing_anti_ice != 0;
}

// The host's engine anti-ice is held on only while both engine switches are on.
constexpr bool engine_anti_ice_on(int32_t engine1, int32_t engine2) { return engine1 != 0 && engine2 != 0; }

}  // namespace jetpanel::overhead
