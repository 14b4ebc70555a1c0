// Decisions of the flight-control and landing-gear indicators as small pure
// functions: the leading-edge flap lights, the out-of-trim light, the
// reverser lights, the ground speed-brake logic, the gear lights, the
// autobrake knob and the yaw damper light. Inputs are in the units the
// simulator hands them: flap, gear and trim positions on the 0..16383
// (-16383..16383) scale, N1 in percent.
#pragma once

#include <cstdint>

#include "frame/convert.h"
#include "frame/sim_ids.h"

namespace jetpanel::controls {

// ------------------------------------------------------------ flaps

enum class FlapLights { kNone, kTransit, kExtended };

// The leading-edge flaps are in transit while the trailing edge runs between
// UP and 1 and between 5 and 10; at any other extended position they show
// extended. Flaps up, nothing is lit.
constexpr FlapLights flap_lights(double flaps) {
    if (flaps <= 0) return FlapLights::kNone;
    if ((flaps > 0 && flaps < 2045) || (flaps > 6149 && flaps < 8185)) return FlapLights::kTransit;
    return FlapLights::kExtended;
}

// ------------------------------------------------------------ trim

// The elevator is out of trim at the last step of its travel either way.
constexpr bool out_of_trim(double trim) { return trim >= 16382 || trim <= -16382; }

// ------------------------------------------------------------ reversers and speed brake

inline constexpr double kReverserUnlocked = 0.000001;

constexpr bool reverser_unlocked(double reverser) { return reverser > kReverserUnlocked; }
// A reverser light needs its engine turning as well.
constexpr bool reverser_light(double reverser, double n1) { return reverser_unlocked(reverser) && n1 > 0; }
constexpr bool speed_brake_armed(double armed) { return armed > 0; }

struct SpeedBrakeInputs {
    double on_ground = 0;  // exactly 1.0 = on the ground
    double reverser1 = 0;
    double reverser2 = 0;
    double n1_1 = 0;       // percent
    double n1_2 = 0;
    double thrust1 = 0;    // thrust lever positions
    double thrust2 = 0;
};

inline constexpr double kThrustAdvanced = 1000;

// The key event the ground speed-brake logic sends on this refresh, or
// KeyEvent{} (0) for none. Only on the ground: a reverser unlocked with an
// engine running; no reverser, an engine running and a thrust lever
// advanced; or both engines stopped.
constexpr gauge::KeyEvent ground_speed_brake_event(const SpeedBrakeInputs& in) {
    if (in.on_ground != 1.0) return gauge::KeyEvent{};
    const bool running = in.n1_1 > 0 || in.n1_2 > 0;
    if (reverser_unlocked(in.reverser1) || reverser_unlocked(in.reverser2))
        return running ? gauge::KeyEvent::GroundSpeedBrakeReverserUnlocked : gauge::KeyEvent{};
    if (running)
        return in.thrust1 > kThrustAdvanced || in.thrust2 > kThrustAdvanced
                   ? gauge::KeyEvent::GroundSpeedBrakeThrustAdvanced
                   : gauge::KeyEvent{};
    return gauge::KeyEvent::GroundSpeedBrakeLogic;
}

// ------------------------------------------------------------ gear

inline constexpr double kGearDownLocked = 16383;
inline constexpr double kThrustBack = 2000;

enum class GearLight { kOff, kRed, kGreen };

struct GearInputs {
    double thrust1 = 0;        // thrust lever of engine 1
    double flaps = 0;          // trailing-edge flaps
    double airspeed_hold = 0;  // exactly 1.0 keeps the red warning out
};

// Red while the gear runs, and while it is up with flaps out and thrust
// lever 1 back (unless the autopilot holds an airspeed); green when down
// and locked; otherwise dark.
constexpr GearLight gear_light(double position, const GearInputs& in) {
    if (position > 0 && position < kGearDownLocked) return GearLight::kRed;
    if (in.thrust1 < kThrustBack && in.flaps != 0 && position == 0 && in.airspeed_hold != 1.0) return GearLight::kRed;
    if (position >= kGearDownLocked) return GearLight::kGreen;
    return GearLight::kOff;
}

// ------------------------------------------------------------ autobrake

// Knob picture from the autobrake setting in the low 32 bits of the value:
// taken as a signed integer, through a floating value and back, and handed
// on as an unsigned number (0 RTO, 1 OFF, 2..4 settings 1..3, 5 MAX).
constexpr double autobrake_knob_image(uint32_t setting_low32) {
    const double setting = static_cast<double>(static_cast<int32_t>(setting_low32));
    return static_cast<double>(gauge::to_u32(setting));
}

// ------------------------------------------------------------ yaw damper

// The yaw damper light warns of a damper switched off, with panel power.
constexpr bool yaw_damper_light(double panel_power, double yaw_damper) { return panel_power > 0 && yaw_damper == 0; }

}  // namespace jetpanel::controls
