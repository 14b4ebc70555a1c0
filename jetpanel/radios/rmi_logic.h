// Radio magnetic indicator: the DME readout digits and the bearing needles,
// as small pure functions.
#pragma once

#include <cstdint>

#include "frame/decimal.h"

namespace jetpanel::rmi {

// The four drums of a DME window: hundreds, tens, units and tenths of a
// nautical mile. Every digit comes from the distance read in tenths, so 45.6
// reads 0 4 5 6 however the double holds it. The hundreds drum takes the
// whole hundreds (1234.5 gives 12, beyond the drum's 0..9); a negative
// distance gives negative digits (its window is blanked anyway).
struct DmeDigits {
    double hundreds;
    double tens;
    double units;
    double tenths;
};
constexpr DmeDigits dme_digits(double distance_nm) {
    const gauge::DecimalReadout r = gauge::decimal_readout(distance_nm, 1);
    const double sign = r.negative ? -1.0 : 1.0;
    const int64_t tenths = r.units < 0 ? -r.units : r.units;
    return DmeDigits{sign * static_cast<double>(tenths / 1000), sign * r.digit(2), sign * r.digit(1),
                     sign * r.digit(0)};
}

// Needles are drawn lying on their side: a relative bearing turns them from
// 90 degrees back to the top of the dial.
constexpr double needle_angle(double relative_bearing_deg) { return relative_bearing_deg - 90; }

// Selector positions: 1 VOR (the start), 0 ADF.
inline constexpr int32_t kVor = 1;
inline constexpr int32_t kAdf = 0;

}  // namespace jetpanel::rmi
