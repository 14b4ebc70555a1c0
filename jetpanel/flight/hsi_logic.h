// Horizontal situation indicator: the decisions behind its pointers, bars
// and readouts, as small pure functions.
//
// The NAV source is the NAV1 receiver, or the GPS while the autopilot panel's
// GPS course switch has the GPS drive the course (variable 848). Pointer
// angles are heading-up: relative to the heading H, reduced to 0..360.
#pragma once

#include <cmath>
#include <cstdint>

#include "frame/decimal.h"
#include "frame/panel_helpers.h"
#include "frame/text.h"
#include "frame/units.h"

namespace jetpanel::hsi {

using gauge::units::kDegreesPerRadian;
inline constexpr double kSentinel = -9999;

// The chain positions of the indicator (hsi_efis).
enum Position : uint32_t {
    kBackground,
    kRose,
    kMask,
    kHeadingText,  // 3..9: readouts
    kWindText,
    kIdentText,
    kDistanceText,
    kNavSourceText,
    kSpeedText,
    kFrequencyText,
    kHeadingMarker,
    kBearing1,
    kBearing2,
    kCoursePointer,
    kToArrow,
    kFromArrow,
    kWhiteBar,
    kMagentaBar,
    kGlideslopeScale,
    kGlideslopePointer,
    kWindArrow,
};

// An angle relative to the heading, 0..360 for inputs within a turn.
constexpr double wrap(double x, double heading) { return x >= heading ? x - heading : x + 360 - heading; }

// The course the pointer and the deviation bars follow: the GPS desired
// course while the GPS course switch is on (any non-zero value), else the OBS.
constexpr double course(double gps_drives, double gps_course_rad, double nav1_course_deg) {
    return gps_drives != 0 ? gps_course_rad * kDegreesPerRadian : nav1_course_deg;
}

// Bearing pointer 1: the ADF's relative bearing as it comes with the switch
// off; otherwise the bearing to the GPS waypoint, relative to the heading.
constexpr double bearing_pointer_1(double gps_drives, double adf_bearing_deg, double gps_bearing_rad, double heading) {
    if (gps_drives == 0) return adf_bearing_deg;
    double b = gps_bearing_rad * kDegreesPerRadian;
    if (gps_bearing_rad < 0) b += 360;
    return wrap(b, heading);
}

// The white deviation bar's offset: the NAV1 deviation, or the GPS
// cross-track deviation in needle units, at most 120 either way.
constexpr double white_bar_deviation(double gps_drives, double nav1_deviation, double cross_track) {
    if (gps_drives == 0) return nav1_deviation;
    const double d = cross_track * 0.011;
    return d < -120 ? -120 : (d > 120 ? 120 : d);
}

// ------------------------------------------------------------ visibility

struct Inputs {
    double display_power;  // 755
    double dme_signal;     // 49
    double gps_drives;     // 848
    uint32_t to_from;      // 43, low 32 bits: 1 TO, 2 FROM
    double gps_bearing;    // 836, 0 = no waypoint
    double adf_signal;     // 20
    double localizer;      // 858
    double gs_signal;      // 44
};

struct Visibility {
    bool readouts;     // the seven texts and the wind arrow
    bool to_arrow;
    bool from_arrow;
    bool bearing_1;
    bool magenta_bar;
    bool white_bar;
    bool glideslope;   // scale and pointer
};

constexpr Visibility visibility(const Inputs& in) {
    const bool powered = in.display_power > 0;
    const bool gps = in.gps_drives == 1.0;
    const bool arrows = powered && in.dme_signal > 0 && in.gps_drives == 0;
    bool bearing_1 = true;  // a switch value other than 0 and 1.0 leaves it up
    if (gps)
        bearing_1 = in.gps_bearing != 0;
    else if (in.gps_drives == 0)
        bearing_1 = in.adf_signal != 0;
    return Visibility{
        .readouts = in.display_power != 0,
        .to_arrow = arrows && in.to_from == 1,
        .from_arrow = arrows && in.to_from == 2,
        .bearing_1 = in.display_power != 0 && bearing_1,
        .magenta_bar = powered && in.localizer == 1.0,
        .white_bar = powered && in.localizer != 1.0 && (gps ? in.gps_bearing != 0 : in.dme_signal > 0),
        .glideslope = in.display_power != 0 && in.gs_signal == 1.0 && !gps,
    };
}

// ------------------------------------------------------------ readouts
// Each writes into a string element's buffer of `chars` characters plus the
// terminator, cut at `chars`. Whole numbers and digits come from the one
// decimal conversion, so a value the host holds as 10 or 0.58 reads as itself.

// A readout's whole number, truncated toward zero (NaN reads 0).
constexpr long long whole(double v) { return static_cast<long long>(gauge::decimal_units(v, 0)); }
constexpr double at_most(double v, double ceiling) { return v > ceiling ? ceiling : v; }

// "%03d" of the heading.
inline void heading_text(char* buf, int32_t chars, double heading) {
    gauge::format_bounded(buf, chars, "%03lld", whole(heading));
}

// Wind direction and speed (readout factor 2.2369, at most 99): "270/15".
inline void wind_text(char* buf, int32_t chars, double direction, double speed) {
    gauge::format_bounded(buf, chars, "%03lld/%02lld", whole(direction), whole(at_most(speed * gauge::units::kWindReadoutPerWindSpeed, 99)));
}

// A station or waypoint identifier right-aligned in five places, or five
// spaces when there is none to show (a missing text counts as empty).
inline void ident_text(char* buf, int32_t chars, bool shown, const char* ident) {
    gauge::format_bounded(buf, chars, "%5s", shown && ident != nullptr ? ident : "");
}

// "DME 5.3", "DME12.3", "DME 150": the distance to one decimal, one place
// narrower from 10 to 100, the whole text cut at the element's width.
inline void distance_value_text(char* buf, int32_t chars, const char* prefix, double d) {
    const gauge::DecimalReadout r = gauge::decimal_readout(d, 1);
    const long long tenths = r.units < 0 ? -r.units : r.units;
    gauge::format_bounded(buf, chars, "%s%s%s%lld.%lld", prefix, d >= 10 && d < 100 ? "" : " ", r.negative ? "-" : "",
                          tenths / 10, tenths % 10);
}
// NAV1: the DME distance while a station is received (at most 999), else
// "DME ---". GPS: the distance to the waypoint in nautical miles, or
// "GPS ---" without a waypoint.
inline void distance_text(char* buf, int32_t chars, double gps_drives, double dme_signal, double dme_nm,
                          double gps_bearing, double gps_metres) {
    if (gps_drives != 1.0) {
        const double d = at_most(dme_nm, 999);
        if (dme_signal > 0 && d >= 0)
            distance_value_text(buf, chars, "DME", d);
        else
            gauge::format_bounded(buf, chars, "DME ---");
    } else if (gps_bearing == 0) {
        gauge::format_bounded(buf, chars, "GPS ---");
    } else {
        distance_value_text(buf, chars, "GPS", at_most(gps_metres * gauge::units::kNauticalMilesPerMetre, 999));
    }
}

// "GPS  ", "ILS 1", "LOC 1" or "VOR 1".
constexpr const char* nav_source(double gps_drives, double localizer, double gs_signal) {
    if (gps_drives == 1.0) return "GPS  ";
    if (localizer != 1.0) return "VOR 1";
    return gs_signal != 0 ? "ILS 1" : "LOC 1";
}

// True airspeed, knots, from Mach x 20480 and the total air temperature
// (x 256 = degrees Celsius).
inline double true_airspeed(double mach_raw, double tat_raw) {
    const double m = mach_raw * 3.2 / 65536;
    const double t = tat_raw * 256;
    return std::sqrt((t + 273.15) / (0.2 * m * m + 1)) * 39 * m;
}
// GPS ground speed "250 KTS", nothing on a localizer, else "TAS 450".
inline void speed_text(char* buf, int32_t chars, double gps_drives, double localizer, double ground_speed_mps,
                       double mach_raw, double tat_raw) {
    if (gps_drives != 0)
        gauge::format_bounded(buf, chars, "%3lld KTS", whole(at_most(ground_speed_mps * gauge::units::kKnotsPerMetrePerSecond, 999)));
    else if (localizer != 0)
        gauge::format_bounded(buf, chars, "%7s", "");
    else
        gauge::format_bounded(buf, chars, "TAS %3lld", whole(at_most(true_airspeed(mach_raw, tat_raw), 999)));
}

// The NAV1 frequency "110.90" from its binary-coded word 0x1090 (its four
// nibbles, a nibble above 9 printed as its value), or six spaces while the
// GPS drives the course.
inline void nav_frequency_text(char* buf, int32_t chars, double gps_drives, uint32_t frequency_bcd) {
    if (gps_drives != 0) {
        gauge::format_bounded(buf, chars, "%6s", "");
        return;
    }
    // One binary-coded digit per four bits, from the highest, each as it stands.
    const uint32_t b = frequency_bcd;
    gauge::format_bounded(buf, chars, "1%u%u.%u%u", (b >> 12) & 0xF, (b >> 8) & 0xF, (b >> 4) & 0xF, b & 0xF);
}

}  // namespace jetpanel::hsi
