// Module-wide state of the main panel that crosses gauges. Every variable
// here exists once per loaded module, takes its initial value when the
// module is loaded, and is read and written directly by the gauges named
// beside it: there are no accessors, notifications or copies.
#pragma once

#include <cstdint>

#include "frame/gauge_frame.h"

namespace jetpanel {

// Decision height set by the crew on either attitude director, feet (0..999,
// steps of 5). Read by both attitude directors and the minimums callout.
extern uint32_t decision_height;
// Windshear repeat counter, 0 = no windshear (0..99). Written by the ground
// proximity warning, read by the attitude directors' windshear annunciation.
extern uint16_t windshear_count;
// Glideslope alert inhibited: set by the warning's inhibit button, cleared by
// every transfer and tuning click of the NAV1 radio head.
extern int32_t gs_inhibit;
// Airspeed counter drum positions (0..10), written by the attitude directors'
// value callbacks and read by them and by the airspeed indicator.
extern double speed_drum_ones;
extern double speed_drum_tens;
extern double speed_drum_hundreds;
// Caution flags raised by the overhead panels for the caution annunciator.
extern int32_t hyd_caution;
extern int32_t door_caution;
extern int32_t fuel_low_pressure_caution;
// Emergency exit lights switch not armed (1 at load). Written by the cabin
// panel's guarded switch and its install with the panel powered; read by the
// caution annunciator's master caution.
extern int32_t exit_lights_unarmed;

// The autopilot's own speed and vertical modes. Only the autopilot gauge
// writes it; the attitude directors read the mode fields and the altitude
// alert reads selected_altitude_ft.
struct AutopilotModeState {
    int32_t mach_mode;             // 1: speed window and speed hold in Mach
    int32_t speed_mode;            // SPD engaged: airspeed or Mach hold kept on
    int32_t vs_mode;               // vertical-speed mode engaged
    int32_t alt_hold_mode;         // altitude-hold mode engaged
    int32_t level_change_mode;     // level change selected
    int32_t level_change_descent;  // level change being flown, descending
    int32_t level_change_climb;    // level change being flown, climbing
    int32_t level_change_active;   // level change selected and autothrottle armed
    uint16_t vertical_mode_presses;  // V/S, ALT and level-change presses since last on the ground
    double vs_setting_fpm;         // feet per minute, whole hundreds, -8000..6000
    uint16_t speed_setting_kt;     // knots, 110..450
    uint32_t selected_altitude_ft; // feet, 0..99900
};
extern AutopilotModeState autopilot_mode_state;
// The altitude knob steps 1000 ft while this is 1 and 100 ft while it is 0.
extern int32_t alt_step_1000;

// One variable record per simulator variable for the whole module: a gauge
// that reads a record without looking it up sees the last lookup by any gauge.
// The catalogue's ids are all below kDirectVars and index the records
// directly; any other id gets a record from a small overflow table.
constexpr uint32_t kDirectVars = 1024;
extern gauge::VarRecord direct_vars[kDirectVars];
gauge::VarRecord& overflow_var(uint32_t id);
inline gauge::VarRecord& shared_var(gauge::SimVar id) {
    const auto key = static_cast<uint32_t>(id);
    if (key >= kDirectVars) return overflow_var(key);
    gauge::VarRecord& r = direct_vars[key];
    r.id = key;
    return r;
}
// Look the variable up now and read it as a double / its low 32 bits.
double read_var(gauge::SimVar id);
uint32_t read_var_u32(gauge::SimVar id);
// Read the shared record as the last lookup by any gauge left it. A gauge
// peeks a record its own refresh or install has just looked up (the value
// callbacks run after the refresh); where it means the panel's last lookup
// by whichever gauge, it says so where it reads. A value the gauge needs
// fresh and has not looked up itself goes through read_var.
inline double peek_var(gauge::SimVar id) { return shared_var(id).f64(); }

}  // namespace jetpanel
