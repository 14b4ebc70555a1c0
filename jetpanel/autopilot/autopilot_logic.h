// Mode logic of the autopilot mode control panel, free of the host: the knob
// and wheel steps, the button rules on the shared mode record, and the whole
// mode sequencing of one refresh and of the install as steps that only
// change the state handed to them.
//
// The gauge in autopilot.cpp looks its variables up, reads them into
// RefreshInputs (or InstallInputs), calls step() (or install_step()) once,
// which moves the mode record and the disconnect monitor on in place, and
// then writes what the step returned, in its order: the disconnect warning,
// the key events, the V/S window. Every mode rule (holds re-sent, commanded vertical speeds,
// altitude capture, Mach changeover, glideslope, takeoff capture, the
// disconnect monitor) lives here, and tests call step() directly.
//
// Units as the host gives them: altitude_ft in feet, vs_raw in 1/256 metre
// per second (x units::kFeetPerMinutePerRawVerticalSpeed = feet per minute;
// the thresholds compare the raw value), speeds in knots, vertical speed
// settings in feet per minute.
#pragma once

#include <cstdint>

#include "frame/convert.h"
#include "frame/decimal.h"
#include "frame/units.h"
#include "jetpanel/shared_state.h"

namespace jetpanel::autopilot_logic {

constexpr uint16_t kMinSpeedKnots = 110;
constexpr uint16_t kMaxSpeedKnots = 450;
constexpr double kMinVsFpm = -8000;
constexpr double kMaxVsFpm = 6000;
constexpr uint32_t kMaxSelectedAltitudeFt = 99900;
constexpr uint32_t kInstallAltitudeFt = 10000;  // selected altitude when not installed holding altitude

// ------------------------------------------------------------ knobs

// Speed knob, 1 knot a click; it never wraps past its limits.
constexpr uint16_t speed_knob_down(uint16_t knots) {
    return knots > kMinSpeedKnots ? static_cast<uint16_t>(knots - 1) : kMinSpeedKnots;
}
constexpr uint16_t speed_knob_up(uint16_t knots) {
    const uint16_t v = static_cast<uint16_t>(knots + 1);  // the setting is a 16-bit word
    return v > kMaxSpeedKnots ? kMaxSpeedKnots : v;
}

// V/S thumb-wheel, 100 ft/min a click, within -8000..6000.
constexpr double vs_wheel_down(double vs_fpm) { return vs_fpm - 100 < kMinVsFpm ? kMinVsFpm : vs_fpm - 100; }
constexpr double vs_wheel_up(double vs_fpm) { return vs_fpm + 100 > kMaxVsFpm ? kMaxVsFpm : vs_fpm + 100; }

// The current vertical speed rounded toward zero to whole hundreds of ft/min.
constexpr double synchronised_vs_fpm(double vs_raw) {
    return 100.0 * gauge::decimal_s32(vs_raw * gauge::units::kFeetPerMinutePerRawVerticalSpeed, -2);
}

// The altitude truncated toward zero to whole hundreds of feet, as the ALT
// button and the install synchronisation take it. Below sea level the
// hundreds come out negative and are kept as the 32-bit word they make.
constexpr uint32_t hundreds_of_feet(double altitude_ft) {
    return static_cast<uint32_t>(gauge::decimal_s32(altitude_ft, -2)) * 100u;
}

// Altitude knob: 1000 ft or 100 ft a click; a step that would pass 0 is
// refused rather than snapped, and the top is 99900.
constexpr uint32_t altitude_knob_down(uint32_t selected_ft, bool step_1000) {
    const uint32_t step = step_1000 ? 1000 : 100;
    return selected_ft >= step ? selected_ft - step : selected_ft;
}
constexpr uint32_t altitude_knob_up(uint32_t selected_ft, bool step_1000) {
    if (step_1000) {
        if (selected_ft < 99000) selected_ft += 1000;
    } else if (selected_ft < kMaxSelectedAltitudeFt) {
        selected_ft += 100;
    }
    return selected_ft > kMaxSelectedAltitudeFt ? kMaxSelectedAltitudeFt : selected_ft;
}

// ------------------------------------------------------------ buttons

// V/S button: engage at the current vertical speed (leaving altitude hold and
// level change for speed mode), or disengage.
inline void press_vs(AutopilotModeState& s, double vs_raw) {
    ++s.vertical_mode_presses;
    if (s.vs_mode == 0) {
        s.vs_setting_fpm = synchronised_vs_fpm(vs_raw);
        s.alt_hold_mode = 0;
        if (s.level_change_mode == 1) {
            s.level_change_mode = 0;
            s.speed_mode = 1;
        }
        s.vs_mode = 1;
    } else {
        s.vs_mode = 0;
    }
}

// ALT button: hold the present altitude (whole hundreds) or let go. True when
// the new selected altitude is to go to the host as the altitude-hold target.
inline bool press_alt(AutopilotModeState& s, double altitude_ft) {
    ++s.vertical_mode_presses;
    if (s.alt_hold_mode == 0) {
        s.vs_mode = 0;
        s.alt_hold_mode = 1;
        s.selected_altitude_ft = hundreds_of_feet(altitude_ft);
        return true;
    }
    s.alt_hold_mode = 0;
    return false;
}

// Level-change button: select (dropping V/S, keeping altitude hold as it is)
// or deselect. True when the speed was taken from the airspeed and is to go
// to the host as the airspeed hold value.
inline bool press_level_change(AutopilotModeState& s, double indicated_airspeed_kt) {
    ++s.vertical_mode_presses;
    if (s.level_change_mode == 0) {
        s.level_change_mode = 1;
        s.vs_mode = 0;
        if (s.speed_mode == 0) {
            s.speed_setting_kt = gauge::to_u16(indicated_airspeed_kt);
            return true;
        }
        return false;
    }
    s.level_change_mode = 0;
    return false;
}

// Turning the altitude knob while holding altitude changes to V/S at the
// current vertical speed, whether or not the step itself is taken.
inline void turn_altitude_knob(AutopilotModeState& s, bool up, bool step_1000, double vs_raw) {
    if (s.alt_hold_mode == 1) {
        s.vs_setting_fpm = synchronised_vs_fpm(vs_raw);
        s.alt_hold_mode = 0;
        s.vs_mode = 1;
    }
    s.selected_altitude_ft = up ? altitude_knob_up(s.selected_altitude_ft, step_1000)
                             : altitude_knob_down(s.selected_altitude_ft, step_1000);
}

// SPD lamp: lit in speed mode unless level change is selected.
constexpr double spd_lamp(const AutopilotModeState& s) { return s.speed_mode == 1 && s.level_change_mode == 0 ? 1 : 0; }

// ------------------------------------------------------------ sequencing

// The airspeed hold value to re-send when the host's is outside 110..450, else 0.
constexpr uint16_t speed_limit_to_send(uint16_t host_knots) {
    if (host_knots > kMaxSpeedKnots) return kMaxSpeedKnots;
    if (host_knots < kMinSpeedKnots) return kMinSpeedKnots;
    return 0;
}

// Capture within 250 ft either side of the selected altitude; exactly at it
// nothing is captured.
constexpr bool capture_due(uint32_t selected_ft, double altitude_ft) {
    const double sel = selected_ft;
    return (sel > altitude_ft && sel - altitude_ft < 250) || (sel < altitude_ft && altitude_ft - sel < 250);
}

// Vertical speed commanded in V/S mode: eased to 1500 ft/min within 1000 ft of the selection.
constexpr int32_t vs_mode_command_fpm(uint32_t selected_ft, double altitude_ft, double vs_setting_fpm) {
    const double sel = selected_ft;
    if (sel - altitude_ft < 1000 && vs_setting_fpm > 1500) return 1500;
    if (altitude_ft - sel < 1000 && vs_setting_fpm < -1500) return -1500;
    return gauge::to_s32(vs_setting_fpm);
}

constexpr bool level_change_descending(uint32_t selected_ft, double altitude_ft) {
    return static_cast<double>(selected_ft) < altitude_ft;
}
// Level change descent: -2200 ft/min below 11000 ft, -2800 above; -1500 when
// within 1000 ft of the selection and already coming down faster than that.
constexpr int32_t level_change_descent_fpm(uint32_t selected_ft, double altitude_ft, double vs_raw) {
    if (altitude_ft - static_cast<double>(selected_ft) < 1000 && vs_raw < -1500) return -1500;
    return altitude_ft < 11000 ? -2200 : -2800;
}
// Level change climb: the rate falls off with altitude; 1500 when within 1000
// ft of the selection and already going up faster than that.
constexpr int32_t level_change_climb_fpm(uint32_t selected_ft, double altitude_ft, double vs_raw) {
    if (static_cast<double>(selected_ft) - altitude_ft < 1000 && vs_raw > 1500) return 1500;
    if (altitude_ft < 10000) return 2500;
    if (altitude_ft < 20000) return 2250;
    if (altitude_ft < 30000) return 2000;
    return 1800;
}

// IAS/Mach changeover: to Mach climbing through the 26500..26510 ft band, back
// to IAS descending through 23490..23500 ft.
constexpr int32_t mach_changeover(int32_t mach_mode, double altitude_ft, double vs_raw) {
    if (26500 < altitude_ft && altitude_ft < 26510 && vs_raw > 0 && mach_mode == 0) mach_mode = 1;
    if (23490 < altitude_ft && altitude_ft < 23500 && vs_raw < 0 && mach_mode == 1) mach_mode = 0;
    return mach_mode;
}

// Automatic altitude capture after takeoff: flight director on, climbing,
// within 500 ft of the selection, and no vertical-mode press since the ground.
constexpr bool takeoff_capture_due(uint32_t selected_ft, double altitude_ft, double vs_raw, double flight_director,
                                   uint16_t vertical_mode_presses) {
    return static_cast<double>(selected_ft) - altitude_ft < 500 && vs_raw > 0 && flight_director != 0 &&
           vertical_mode_presses == 0;
}

// Autopilot disconnect monitor: samples the master at phases 1 and 2 of a
// four-refresh cycle; a disengagement sounds from the sample that sees it
// until the next sample sees the same state again.
struct DisconnectMonitor {
    uint8_t phase = 0;
    int32_t master_sample_a = 0;
    int32_t master_sample_b = 0;

    // One refresh; true when the warning is to sound now.
    constexpr bool step(double autopilot_master) {
        phase = static_cast<uint8_t>(phase + 1);
        if (phase > 3) phase = 0;
        if (phase == 1) master_sample_a = gauge::to_s32(autopilot_master);
        if (phase == 2) master_sample_b = gauge::to_s32(autopilot_master);
        return master_sample_a != master_sample_b && autopilot_master == 0;
    }
};

// ------------------------------------------------------------ one refresh and the install

// A key event the gauge is to send, with its value.
struct KeyEventToSend {
    gauge::KeyEvent event;
    uint32_t value;
};

// The key events of one step, in the order they are to be sent. Only the
// count starts at zero: the list is filled, never cleared.
template <uint32_t N>
struct KeyEventList {
    static constexpr uint32_t kCapacity = N;
    uint32_t count = 0;
    KeyEventToSend events[N];

    constexpr void send(gauge::KeyEvent event, uint32_t value = 0) { events[count++] = {event, value}; }
};

// The most a refresh sends: the unpowered speed and its limit (2), the speed
// holds (2), altitude hold (3), level change flown and captured (10), the
// takeoff capture (3), on the ground (1) and go-around (1).
constexpr uint32_t kMaxRefreshKeyEvents = 22;

// What one refresh reads, as the gauge looked it up at its start (on_ground
// as the panel's shared record last had it).
struct RefreshInputs {
    double panel_power;            // > 0 powered
    double altitude_ft;            // indicated altitude
    double vs_raw;                 // vertical speed, 1/256 m/s
    double autopilot_master;       // nonzero engaged
    double airspeed_hold_kt;       // the host's airspeed hold value
    double autothrottle_armed;     // exactly 1.0 armed
    double glideslope_hold;        // exactly 1.0 on
    double glideslope_deviation;   // 0 centred
    double on_ground;              // nonzero on the ground
    double flight_director;        // nonzero on
    double toga_active;            // nonzero: takeoff/go-around power
    double indicated_airspeed_kt;
};

// What one refresh writes after the step, in this order.
struct RefreshOutputs {
    bool disconnect_warning;  // sound the disconnect warning now (if its slot is loaded)
    KeyEventList<kMaxRefreshKeyEvents> keys;
    bool vs_window_shown;
};

namespace sequencing {
using gauge::KeyEvent;
using Keys = KeyEventList<kMaxRefreshKeyEvents>;

// Capture: level off at the selected altitude in the host's altitude hold.
constexpr void capture(Keys& k, uint32_t selected_ft) {
    k.send(KeyEvent::VerticalSpeedHoldOff);
    k.send(KeyEvent::AltitudeHoldTarget, selected_ft);
    k.send(KeyEvent::AltitudeHoldOn);
}

// Speed mode keeps the airspeed (or Mach) hold on and the other one off.
constexpr void hold_speed(Keys& k, int32_t mach_mode) {
    if (mach_mode == 0) {
        k.send(KeyEvent::MachHoldOff);
        k.send(KeyEvent::AirspeedHoldOn);
    } else {
        k.send(KeyEvent::AirspeedHoldOff);
        k.send(KeyEvent::MachHoldOn);
    }
}

constexpr void announce_vs_setting(Keys& k, double vs_setting_fpm) {
    k.send(vs_setting_fpm == 0 ? KeyEvent::VerticalModeZeroVsSetting : KeyEvent::VerticalModeNonZeroVsSetting);
}

// A vertical mode flown through the host's altitude hold: the commanded rate,
// no target, its vertical speed hold on.
constexpr void fly_vertical_speed(Keys& k, int32_t fpm) {
    k.send(KeyEvent::AutopilotVerticalSpeedSet, static_cast<uint32_t>(fpm));
    k.send(KeyEvent::AltitudeHoldTarget, 0);
    k.send(KeyEvent::VerticalSpeedHoldOn);
    k.send(KeyEvent::AltitudeHoldOn);
}

constexpr void clear_level_change_flight(AutopilotModeState& m) {
    m.level_change_descent = 0;
    m.level_change_climb = 0;
    m.level_change_active = 0;
}
}  // namespace sequencing

// One refresh of the mode sequencing: takes the modes and the disconnect
// monitor to their next state and returns what the gauge is to write; every
// hold the modes need is re-sent, whatever the host did in between. The state
// is changed in place and the step is always inlined into the gauge's
// refresh: nothing is copied in or out of a call.
[[gnu::always_inline]] constexpr RefreshOutputs step(AutopilotModeState& m, DisconnectMonitor& disconnect,
                                                     const RefreshInputs& in) {
    using namespace sequencing;
    RefreshOutputs out;
    Keys& k = out.keys;
    const double altitude_ft = in.altitude_ft;
    const double vs_raw = in.vs_raw;

    out.disconnect_warning = disconnect.step(in.autopilot_master);

    if (in.panel_power == 0) {
        m.speed_setting_kt = kMinSpeedKnots;
        k.send(KeyEvent::AutopilotAirspeedSet, kMinSpeedKnots);
    }

    // The host's speed hold value is what lasts; it is held within 110..450.
    m.speed_setting_kt = gauge::to_u16(in.airspeed_hold_kt);
    if (const uint16_t limit = speed_limit_to_send(m.speed_setting_kt)) k.send(KeyEvent::AutopilotAirspeedSet, limit);

    if (m.speed_mode == 1) {
        hold_speed(k, m.mach_mode);
    } else {
        k.send(KeyEvent::MachHoldOff);
        k.send(KeyEvent::AirspeedHoldOff);
    }
    m.mach_mode = mach_changeover(m.mach_mode, altitude_ft, vs_raw);

    if (m.alt_hold_mode == 1)
        capture(k, m.selected_altitude_ft);
    else
        k.send(KeyEvent::AltitudeHoldOff);

    if (m.vs_mode == 1) {
        clear_level_change_flight(m);
        announce_vs_setting(k, m.vs_setting_fpm);
        out.vs_window_shown = true;
        fly_vertical_speed(k, vs_mode_command_fpm(m.selected_altitude_ft, altitude_ft, m.vs_setting_fpm));
        if (capture_due(m.selected_altitude_ft, altitude_ft)) {
            capture(k, m.selected_altitude_ft);
            m.vs_mode = 0;
            m.alt_hold_mode = 1;
        }
    } else if (m.level_change_mode == 1 && in.autothrottle_armed == 1.0) {
        m.level_change_active = 1;
        announce_vs_setting(k, m.vs_setting_fpm);
        if (m.speed_mode == 0) hold_speed(k, m.mach_mode);
        out.vs_window_shown = false;
        if (level_change_descending(m.selected_altitude_ft, altitude_ft)) {
            m.level_change_descent = 1;
            fly_vertical_speed(k, level_change_descent_fpm(m.selected_altitude_ft, altitude_ft, vs_raw));
        } else {
            m.level_change_climb = 1;
            fly_vertical_speed(k, level_change_climb_fpm(m.selected_altitude_ft, altitude_ft, vs_raw));
        }
        if (capture_due(m.selected_altitude_ft, altitude_ft)) {
            capture(k, m.selected_altitude_ft);
            m.vs_mode = 0;
            m.level_change_mode = 0;
            m.alt_hold_mode = 1;
            m.speed_mode = 1;
            clear_level_change_flight(m);
        }
    } else {
        out.vs_window_shown = false;
        k.send(KeyEvent::VerticalSpeedHoldOff);
        clear_level_change_flight(m);
    }

    // Established on the glideslope: the glideslope hold owns the vertical path.
    if (in.glideslope_hold == 1.0 && in.glideslope_deviation == 0) {
        m.alt_hold_mode = 0;
        m.vs_mode = 0;
        m.level_change_mode = 0;
    }

    const bool on_ground = in.on_ground != 0;
    if (on_ground) m.vertical_mode_presses = 0;
    if (takeoff_capture_due(m.selected_altitude_ft, altitude_ft, vs_raw, in.flight_director, m.vertical_mode_presses)) {
        capture(k, m.selected_altitude_ft);
        m.vs_mode = 0;
        m.alt_hold_mode = 1;
    }
    if (on_ground) k.send(KeyEvent::OnGroundRefresh);

    if (in.toga_active != 0 && static_cast<double>(m.speed_setting_kt) - in.indicated_airspeed_kt <= 0)
        k.send(KeyEvent::TogaSpeedAtOrBelowAirspeed);
    return out;
}

// What the install reads from the host.
struct InstallInputs {
    double mach_hold;         // exactly 1.0 on
    double airspeed_hold;     // exactly 1.0 on
    double altitude_hold;     // exactly 1.0 on
    double altitude_ft;
    double on_ground;         // exactly 1.0 on the ground, 0 in the air
    double panel_power;       // 0 unpowered
    double airspeed_hold_kt;  // the host's airspeed hold value
};

// The unpowered speed and the altitude reference.
using InstallKeys = KeyEventList<2>;

// Synchronise the panel's modes with the host's holds when the gauge is
// installed; returns the key events to send.
constexpr InstallKeys install_step(AutopilotModeState& m, const InstallInputs& in) {
    using gauge::KeyEvent;
    InstallKeys keys;
    if (in.mach_hold == 1.0) {
        m.mach_mode = 1;
        m.speed_mode = 1;
    }
    if (in.airspeed_hold == 1.0 && in.on_ground != 1.0) m.speed_mode = 1;
    if (in.panel_power == 0) {
        m.speed_setting_kt = kMinSpeedKnots;
        keys.send(KeyEvent::AutopilotAirspeedSet, kMinSpeedKnots);
    } else {
        m.speed_setting_kt = gauge::to_u16(in.airspeed_hold_kt);
    }
    if (in.altitude_hold == 1.0 && in.on_ground != 1.0) {
        m.selected_altitude_ft = hundreds_of_feet(in.altitude_ft);
        m.alt_hold_mode = 1;
    } else {
        m.selected_altitude_ft = kInstallAltitudeFt;
    }
    keys.send(KeyEvent::AutopilotAltitudeReference, m.selected_altitude_ft);
    // Installed in the air: no automatic capture until the next time on the ground.
    if (in.on_ground == 0) m.vertical_mode_presses = 1;
    return keys;
}

}  // namespace jetpanel::autopilot_logic
