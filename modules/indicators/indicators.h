// Pure computations of the single-purpose indicators: the auto-land
// sequencer step, the autobrake return to position 1, the readout values of
// the auto-land and head-up heading readouts, the cabin altitude needle and
// the flap needle. The gauges wire these to their records and host services;
// tests call them directly.
#pragma once

#include <cstdint>

#include "frame/convert.h"
#include "frame/decimal.h"
#include "frame/sim_ids.h"
#include "frame/units.h"

namespace indicators {

using gauge::KeyEvent;

// ------------------------------------------------------------- auto-land

// The sequencer's module state: armed by a click in flight, started once the
// setup batch has gone out, the radio-altitude gate latches (once set they
// stay set until the sequence is reset) and a once-flag per batch.
struct AutolandState {
    int32_t armed = 0;
    int32_t started = 0;
    int32_t below600 = 0, below500 = 0, below400 = 0, below20 = 0;
    int32_t gate600_done = 0, gate500_done = 0, gate400_done = 0, gate20_done = 0;
    int32_t touchdown_done = 0, rollout_done = 0;

    // Everything but armed back to 0.
    void reset_sequence() { *this = AutolandState{armed}; }
};

// A click arms the sequence only in flight; any click while armed (or on the ground) disarms it.
inline void autoland_click(AutolandState& s, double on_ground) {
    s.armed = (s.armed == 0 && on_ground != 1.0) ? 1 : 0;
}

// Steps that bring the autobrake selector from its setting back to position 1:
// the event to send and how many times. Settings outside 0..5 send nothing.
struct AutobrakeReturn {
    KeyEvent event;
    int count;
};
inline AutobrakeReturn autobrake_to_position_1(int32_t setting) {
    if (setting == 0) return {KeyEvent::AutobrakeStepClockwise, 1};
    if (setting >= 2 && setting <= 5) return {KeyEvent::AutobrakeStepAnticlockwise, setting - 1};
    return {KeyEvent::AutobrakeStepAnticlockwise, 0};
}

enum class AutolandReadout { kOff, kRadioAltitude };

// One update of the sequencer (the readout's value callback). Io supplies:
//   double autothrottle_armed()  refresh variable 123 and read it
//   void refresh_approach()      refresh 614, 60 and 832 in that order
//   double radio_altitude_m(), on_ground(), ground_speed_mps()  read them
//   int32_t autobrake_setting()  refresh 743 and read its low 32 bits
//   void send(KeyEvent, uint32_t value)
template <class Io>
AutolandReadout autoland_step(AutolandState& s, Io& io) {
    const double autothrottle = io.autothrottle_armed();
    if (s.armed != 1) {
        s.reset_sequence();
        return AutolandReadout::kOff;
    }
    if (s.started == 0) {
        if (autothrottle != 1.0) io.send(KeyEvent::AutothrottleArmToggle, 1);
        io.send(KeyEvent::GroundSpeedBrakeThrustAdvanced, 0);
        io.send(KeyEvent::AutopilotAirspeedSet, 190);
        io.send(KeyEvent::AutolandStartBatchC, 0);
        io.send(KeyEvent::AutolandStartBatchB, 0);
        io.send(KeyEvent::AutolandStartBatchF, 0);
        io.send(KeyEvent::AirspeedHoldOn, 0);
        io.send(KeyEvent::AutolandStartBatchD, 0);
        io.send(KeyEvent::AutolandStartBatchA, 0);
        io.send(KeyEvent::AutolandStartBatchE, 0);
        s.started = 1;
    }
    io.refresh_approach();
    const double radio_altitude = io.radio_altitude_m();
    const double ground_speed = io.ground_speed_mps();

    // End of the landing roll: disarm and hand the autobrake back at position 1.
    if (ground_speed < 15) {
        s = AutolandState{};
        const AutobrakeReturn back = autobrake_to_position_1(io.autobrake_setting());
        for (int i = 0; i < back.count; ++i) io.send(back.event, 0);
        return AutolandReadout::kOff;
    }
    if (ground_speed < 30 && s.rollout_done == 0) {
        io.send(KeyEvent::AutolandRolloutFlapUpperBand, 0);
        io.send(KeyEvent::AutolandRolloutBatchB, 0);
        io.send(KeyEvent::GroundSpeedBrakeThrustAdvanced, 0);
        io.send(KeyEvent::AutolandRolloutBatchA, 0);
        s.rollout_done = 1;
    }
    if (io.on_ground() == 1.0 && s.touchdown_done == 0) {
        io.send(KeyEvent::AutolandTouchdownBatchB, 0);
        io.send(KeyEvent::AutolandTouchdownBatchA, 0);
        s.touchdown_done = 1;
    }
    if (radio_altitude < 600) s.below600 = 1;
    if (radio_altitude < 500) s.below500 = 1;
    if (radio_altitude < 400) s.below400 = 1;
    if (radio_altitude < 20) s.below20 = 1;

    if (s.below600 && !s.gate600_done) {
        io.send(KeyEvent::AutolandBelow600BatchB, 0);
        io.send(KeyEvent::AutolandBelow600BatchA, 0);
        s.gate600_done = 1;
    }
    if (s.below500 && !s.gate500_done) {
        io.send(KeyEvent::AutolandBelow500Batch, 0);
        io.send(KeyEvent::AutopilotAirspeedSet, 160);
        for (int i = 0; i < 3; ++i) io.send(KeyEvent::AutobrakeStepClockwise, 0);
        s.gate500_done = 1;
    }
    if (s.below400 && !s.gate400_done) {
        io.send(KeyEvent::AutolandBelow400FlapLowerBand, 0);
        io.send(KeyEvent::AutolandBelow400Batch, 0);
        s.gate400_done = 1;
    }
    if (s.below20 && !s.gate20_done) {
        io.send(KeyEvent::AutolandBelow20Batch, 0);
        io.send(KeyEvent::AutothrottleArmToggle, 0);
        s.gate20_done = 1;
    }
    return AutolandReadout::kRadioAltitude;
}

// The readout's "%4d" number: the radio altitude truncated toward zero, held
// to what four characters can show (-999 .. 9999).
inline int32_t autoland_readout_metres(double radio_altitude_m) {
    if (radio_altitude_m >= 10000) return 9999;
    if (radio_altitude_m <= -1000) return -999;
    return gauge::decimal_s32(radio_altitude_m, 0);  // toward zero; NaN reads 0
}

// ---------------------------------------------------------- HUD heading

// "%.3d" of the heading truncated toward zero: 5.7 -> 005, 359.99 -> 359.
inline int32_t hud_heading_degrees(double heading) { return gauge::decimal_s32(heading, 0); }

// ------------------------------------------------------- cabin altitude

// Height above the ground elevation in feet less 6, never below 0. The
// ground elevation comes in 1/256 metre.
inline double cabin_altitude_ft(double altitude_m, double ground_elevation_raw) {
    const double ground_m = ground_elevation_raw / 256;
    double feet = (altitude_m - ground_m) * gauge::units::kFeetPerMetre - 6;
    if (feet < 0) feet = 0;
    return feet;
}

// --------------------------------------------------------------- flaps

// Flap position 0..16383 as dial degrees 0..45.
inline double flap_needle_degrees(double flap_position) { return flap_position / 364; }

}  // namespace indicators
