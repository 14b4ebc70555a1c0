// Air-data instruments of the main panel: what their drums, needles, setting
// windows, reference markers and the altitude alert light show, as plain
// functions of the simulator's values. The gauges (airspeed.cpp,
// altimeter.cpp, alt_alert.cpp) call these on every refresh and click; the
// tests call them directly.
//
// Inputs: indicated airspeed (knots), maximum operating speed (knots x 128),
// Mach number (x 20480), the speed hold value (knots), indicated altitude
// (feet), the altimeter setting (millibars and inches of mercury) and the
// selected altitude (feet). Outputs: drum positions on their 0..10 travel,
// needle values on their dial tables, digit values 0..9, marker angles and
// the alert light with its chime.
//
// Header-only so that the native unit tests need nothing but the frame.
#pragma once

#include <cstdint>

#include "frame/convert.h"
#include "frame/decimal.h"

namespace jetpanel {

// The whole part toward zero (32-bit, as the instrument's integers are) and
// the part after the point.
inline double whole(double v) { return static_cast<double>(gauge::to_s32(v)); }
inline double fraction(double v) { return v - whole(v); }

// ------------------------------------------------------------- airspeed

// Both dial needles and the selected-speed marker stop at the ends of the
// 60..450 kt scale. A value that is negative or not a number holds the
// needle at 60 kt rather than wrapping to the top of the scale.
inline constexpr double kDialMinKnots = 60;
inline constexpr double kDialMaxKnots = 450;

// Airspeed needle: indicated airspeed truncated to whole knots.
inline double airspeed_needle_knots(double indicated_kt) {
    if (!(indicated_kt >= kDialMinKnots)) return kDialMinKnots;
    if (indicated_kt >= kDialMaxKnots) return kDialMaxKnots;
    return gauge::to_u32(indicated_kt);
}

// Maximum-operating-speed needle: the host gives knots x 128, not truncated.
inline double max_speed_needle_knots(double vmo_raw) {
    const double kt = vmo_raw / 128;
    if (!(kt >= kDialMinKnots)) return kDialMinKnots;
    if (kt > kDialMaxKnots) return kDialMaxKnots;
    return kt;
}

// Selected-speed marker: the speed hold value as a 16-bit whole number of knots.
inline double selected_speed_knots(double hold_kt) {
    if (!(hold_kt >= 0)) return kDialMinKnots;
    const uint16_t kt = gauge::to_u16(hold_kt);
    if (kt < kDialMinKnots) return kDialMinKnots;
    if (kt > kDialMaxKnots) return kDialMaxKnots;
    return kt;
}

// Mach counter: the right drum shows hundredths (continuous, 0..9.999999),
// the left drum tenths, rolling while the right drum passes from 9 to 0.
struct MachDrums {
    double hundredths;
    double tenths;
};
inline constexpr double kMachScale = 2048;  // Mach x 20480 per tenth of Mach
inline constexpr double kMachDrumTop = 9.999999;
inline MachDrums mach_drums(double mach_raw) {
    // Tenths of Mach, read to the hundredth the right drum shows.
    const gauge::DecimalReadout r = gauge::decimal_readout(mach_raw / kMachScale, 1);
    double h = r.negative ? 0 : r.digit(0) + r.frac;
    if (h > kMachDrumTop) h = kMachDrumTop;
    double tenths = r.negative ? 0 : static_cast<double>(r.units / 10);
    if (h > 9) tenths += fraction(h);
    return MachDrums{h, tenths};
}
// The shutter covers the Mach counter below Mach 0.4.
inline bool mach_shutter_closed(double mach_raw) { return mach_raw < 8192; }

// The five reference markers, degrees clockwise from the top of the dial:
// kept ascending, at least 5 apart, the first at 3 or more, the last at 357
// or less. Each click moves one marker one degree (unsigned arithmetic).
inline constexpr int kSpeedMarkers = 5;
inline constexpr uint32_t kMarkerGap = 5;
inline constexpr uint32_t kFirstMarkerMin = 3;
inline constexpr uint32_t kLastMarkerMax = 357;

inline void speed_marker_down(uint32_t (&m)[kSpeedMarkers], int i) {
    if (i < 0 || i >= kSpeedMarkers) return;
    if (i == 0) {
        m[0] = m[0] - 1;
        if (m[0] < kFirstMarkerMin) m[0] = kFirstMarkerMin;
        return;
    }
    m[i] = m[i] - 1;
    if (m[i] - kMarkerGap < m[i - 1]) m[i] = m[i - 1] + kMarkerGap;
}

inline void speed_marker_up(uint32_t (&m)[kSpeedMarkers], int i) {
    if (i < 0 || i >= kSpeedMarkers) return;
    if (i == kSpeedMarkers - 1) {
        m[i] = m[i] + 1;
        if (m[i] > kLastMarkerMax) m[i] = kLastMarkerMax;
        return;
    }
    m[i] = m[i] + 1;
    if (m[i] + kMarkerGap >= m[i + 1]) m[i] = m[i + 1] - kMarkerGap;
}

// ------------------------------------------------------------- altimeter

// Setting windows, one digit drum each (0..9), showing the setting the host
// holds truncated at the window's last digit (1013 reads 1013, 29.90 reads
// 29.90, 987.65 reads 0987).
// Millibars: [0] units, [1] tens, [2] hundreds, [3] thousands; 1013.2 gives 3, 1, 0, 1.
inline void millibar_digits(double mb, uint8_t (&d)[4]) {
    const gauge::DecimalReadout r = gauge::decimal_readout(mb, 0);
    d[0] = r.digit(0);
    d[1] = r.digit(1);
    d[2] = r.digit(2);
    d[3] = gauge::to_u8(r.magnitude() / 1000);
}
// Inches of mercury: [0] tenths, [1] hundredths, [2] units, [3] tens; 29.92 gives 9, 2, 9, 2.
inline void inch_digits(double inhg, uint8_t (&d)[4]) {
    const gauge::DecimalReadout r = gauge::decimal_readout(inhg, 2);
    d[0] = r.digit(1);
    d[1] = r.digit(0);
    d[2] = r.digit(2);
    d[3] = gauge::to_u8(r.magnitude() / 1000);
}

// An altitude the counter and pointer can work with: a value that is not a
// number reads as 0 ft, and the value is held within a billion feet so that
// every drum stays a finite number (the counter reads 99999 long before).
inline double counter_altitude(double feet) {
    if (!(feet == feet)) return 0;
    if (feet > 1e9) return 1e9;
    if (feet < -1e9) return -1e9;
    return feet;
}

// Altitude counter. The tens drum (20-ft steps printed) turns continuously;
// each higher drum steps on whole digits and rolls with the fraction of the
// drum below while that one passes from 9 to 0. Below zero the lower drums
// count the depth and the upper two stay at 0 (the NEG flag shows the sign).
struct AltitudeDrums {
    double tens;
    double hundreds;
    double thousands;
    double tenthousands;
};
inline constexpr double kCounterTop = 99999;
inline double roll_from(double lower) { return lower > 9 ? fraction(lower) : 0; }
inline AltitudeDrums altitude_drums(double feet) {
    const double a = counter_altitude(feet);
    AltitudeDrums d{};
    // Each drum reads the altitude's magnitude at its own decimal place.
    const gauge::DecimalReadout tens = gauge::decimal_readout(a, -1);
    d.tens = a > kCounterTop ? 9.0 : tens.digit(0) + tens.frac;
    d.hundreds = a >= kCounterTop ? 9.0 : gauge::decimal_readout(a, -2).digit(0) + roll_from(d.tens);
    if (a > kCounterTop)
        d.thousands = 9.0;
    else if (a < 0)
        d.thousands = 0;
    else
        d.thousands = gauge::decimal_readout(a, -3).digit(0) + roll_from(d.hundreds);
    if (a >= kCounterTop)
        d.tenthousands = 9.0;
    else if (a < 0)
        d.tenthousands = 0;
    else
        d.tenthousands = static_cast<double>(gauge::decimal_units(a, -4)) + roll_from(d.thousands);
    return d;
}

// Hundreds pointer: the altitude modulo 1000 ft, with the altitude's sign.
inline double hundreds_pointer_feet(double feet) {
    const double a = counter_altitude(feet);
    return fraction(a / 1000) * 1000;
}
inline bool counter_negative(double feet) { return feet < 0; }

// Reference marker on the hundreds dial, 0..990 ft in steps of 10, wrapping
// round the dial at either end.
inline constexpr uint16_t kRefMarkerStep = 10;
inline constexpr uint16_t kRefMarkerTop = 990;
inline uint16_t ref_marker_down(uint16_t marker) {
    return marker >= kRefMarkerStep ? static_cast<uint16_t>(marker - kRefMarkerStep) : kRefMarkerTop;
}
inline uint16_t ref_marker_up(uint16_t marker) {
    return marker < kRefMarkerTop ? static_cast<uint16_t>(marker + kRefMarkerStep) : 0;
}

// --------------------------------------------------------- altitude alert

// The light is on while the aircraft is more than 300 ft and less than
// 900 ft from the selected altitude, above or below it.
inline constexpr double kAlertInner = 300;
inline constexpr double kAlertOuter = 900;
inline bool alert_band(double altitude_ft, uint32_t selected_ft) {
    double d = altitude_ft - static_cast<double>(selected_ft);
    if (d < 0) d = -d;
    return kAlertInner < d && d < kAlertOuter;
}

// One refresh of the alert: the count of refreshes in a row with the light
// on (16-bit, wrapping) and whether the chime sounds now, which it does on
// the first lit refresh and again each time the count wraps round to 1.
struct AlertStep {
    uint16_t count;
    bool chime;
};
inline AlertStep alert_step(bool in_band, uint16_t count) {
    const uint16_t next = in_band ? static_cast<uint16_t>(count + 1) : uint16_t{0};
    return AlertStep{next, next == 1};
}

}  // namespace jetpanel
