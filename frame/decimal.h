// The one decimal conversion behind every digit a gauge shows.
//
// A readout shows a value truncated at its last digit: 29.92 inHg in a
// hundredths window reads 29.92, 987.65 mb in a units window reads 0987.
// Binary doubles hold most decimal settings a hair below themselves (29.90
// is 29.899999..., 0.58 x 100 is 57.999...), so truncating a scaled double
// loses a whole unit. Here the value is scaled to the readout's last unit
// once, a result within a hair of a whole unit is taken as that unit, and
// only then is it truncated; every digit comes from that one integer.
//
//   DecimalReadout r = decimal_readout(inches, 2);   // 29.90 -> units 2990
//   r.digit(0) == 0, r.digit(1) == 9, r.digit(2) == 9, r.digit(3) == 2
//
// `places` is the number of decimals the readout shows (2 for hundredths, 0
// for whole units, -2 for a readout whose last digit counts hundreds).
// Defined for every double: NaN reads 0, and values beyond +/-1e15 units
// saturate there.
#pragma once

#include <cstdint>

namespace gauge {

struct DecimalReadout {
    int64_t units;  // the value in its last shown unit, truncated toward zero
    double frac;    // how far the value is into the next unit, 0 <= frac < 1 (toward zero)
    bool negative;  // the value is below zero (also when units is 0, as for -0.4)

    // The decimal digit `place` steps above the last shown one (0 = the last
    // shown digit itself), of the magnitude.
    constexpr uint8_t digit(int place) const {
        int64_t m = units < 0 ? -units : units;
        for (int i = 0; i < place && m != 0; ++i) m /= 10;
        return static_cast<uint8_t>(m % 10);
    }
    // The magnitude in whole units, as a readout's integer (saturated at 32 bits).
    constexpr uint32_t magnitude() const {
        const int64_t m = units < 0 ? -units : units;
        return m > 0xFFFFFFFFll ? 0xFFFFFFFFu : static_cast<uint32_t>(m);
    }
};

inline constexpr double kDecimalReadoutLimit = 1e15;
// How close to a whole unit a scaled value must be to count as that unit: far
// below any digit a readout shows, far above a double's rounding at 1e15.
inline constexpr double kDecimalSnap = 1e-6;

constexpr double decimal_scale(int places) {
    double s = 1;
    for (int i = 0; i < places; ++i) s *= 10;
    for (int i = 0; i > places; --i) s /= 10;
    return s;
}

constexpr DecimalReadout decimal_readout(double value, int places) {
    DecimalReadout r{0, 0, false};
    if (!(value == value)) return r;  // NaN reads 0
    r.negative = value < 0;
    double m = (r.negative ? -value : value) * decimal_scale(places);
    if (m >= kDecimalReadoutLimit) {
        r.units = r.negative ? -static_cast<int64_t>(kDecimalReadoutLimit) : static_cast<int64_t>(kDecimalReadoutLimit);
        return r;
    }
    int64_t whole = static_cast<int64_t>(m);
    double frac = m - static_cast<double>(whole);
    if (frac >= 1 - kDecimalSnap) {  // a hair below the next unit is that unit
        ++whole;
        frac = 0;
    } else if (frac < kDecimalSnap) {
        frac = 0;
    }
    r.units = r.negative ? -whole : whole;
    r.frac = frac;
    return r;
}

// The shorthand most readouts need: the value truncated at `places` decimals,
// as a signed count of that unit.
constexpr int64_t decimal_units(double value, int places) { return decimal_readout(value, places).units; }
// The same as the 32-bit number a readout prints (beyond 32 bits it wraps, as
// the gauges' other integer conversions do; the text stays bounded anyway).
constexpr int32_t decimal_s32(double value, int places) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(decimal_units(value, places))));
}

}  // namespace gauge
