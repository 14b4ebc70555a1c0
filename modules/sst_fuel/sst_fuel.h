// Supersonic-airliner fuel gauges: the arithmetic behind the figures.
//
// The totalizer adds the left, centre and right tank quantities (gallons) and
// prints kilograms in a five-character window. The tank counter turns one
// tank's quantity into five odometer drums (ten-thousands down to units of
// kilograms) and runs a low-fuel lamp beside them. Inputs are the host's
// quantities in gallons and its tick counter; outputs are the readout's
// number, the drum positions (0..100 on each strip, 10 per digit) and the
// lamp's state.
#pragma once

#include <cstdint>

#include "frame/convert.h"
#include "frame/decimal.h"

namespace sst_fuel {

// ------------------------------------------------------------- totalizer

constexpr double kTotalizerKgPerGallon = 2.99444;

// Kilograms on board; the sum is taken left + centre + right, as the gauge reads them.
constexpr double total_fuel_kg(double left_gal, double centre_gal, double right_gal) {
    return (left_gal + centre_gal + right_gal) * kTotalizerKgPerGallon;
}

// The figure printed in the five-character window: the total truncated toward
// zero, held within what five characters can show (99999 at the top, -9999
// at the bottom, where the minus sign takes a character). NaN shows 0.
constexpr int32_t kReadoutMaxKg = 99999;
constexpr int32_t kReadoutMinKg = -9999;
constexpr int32_t readout_kg(double total_kg) {
    if (total_kg >= kReadoutMaxKg) return kReadoutMaxKg;
    if (total_kg <= kReadoutMinKg) return kReadoutMinKg;
    return gauge::decimal_s32(total_kg, 0);
}

// ---------------------------------------------------------- tank counter

constexpr double kCounterKgPerGallon = 3.000681818181818;

enum class Drum { kTenThousands, kThousands, kHundreds, kTens, kUnits };

constexpr double frac(double x) { return x - gauge::trunc_toward_zero(x); }

// Fuel mass in units of 10000 kg: the ten-thousands drum's digit value.
constexpr double counter_mass(double quantity_gal) { return quantity_gal / 10000 * kCounterKgPerGallon; }

// The digit value under a drum: the mass read at the drum's own decimal
// place, its digit plus how far it is into the next one (the top drum keeps
// every digit above it).
constexpr double digit_value(Drum drum, double quantity_gal) {
    const gauge::DecimalReadout r = gauge::decimal_readout(counter_mass(quantity_gal), static_cast<int>(drum));
    const double sign = r.negative ? -1.0 : 1.0;
    if (drum == Drum::kTenThousands) return static_cast<double>(r.units) + sign * r.frac;
    return sign * (r.digit(0) + r.frac);
}

// A higher drum stands on its digit and turns over to the next one only while
// the units drum passes its last kilogram from 9 to 10: the roll starts when
// the digit's fraction reaches the threshold and the gain stretches the
// remaining fraction over one whole digit.
struct Roll {
    double threshold;
    double gain;
};
constexpr Roll roll_of(Drum drum) {
    switch (drum) {
        case Drum::kTenThousands: return {0.9999, 10000};
        case Drum::kThousands: return {0.999, 1000};
        case Drum::kHundreds: return {0.99, 100};
        case Drum::kTens: return {0.9, 10};
        case Drum::kUnits: break;
    }
    return {0, 0};
}

// Strip position of a drum, 0..100 (10 per digit, 100 the wrapped 0).
constexpr double drum_position(Drum drum, double quantity_gal) {
    const double x = digit_value(drum, quantity_gal);
    if (drum == Drum::kUnits) return x * 10;  // the units drum turns continuously
    const Roll roll = roll_of(drum);
    const double f = frac(x);
    const double r = f >= roll.threshold ? (f - roll.threshold) * roll.gain : 0;
    return (gauge::trunc_toward_zero(x) + r) * 10;
}

// ---------------------------------------------------------- low-fuel lamp

// Below 500 gallons the lamp flashes, six ticks on and six off; between 500
// and 1000 it burns steadily; exactly 500, or 1000 and more, it stays dark.
constexpr bool low_fuel_lamp_lit(double last_quantity_gal, double ticks) {
    if (last_quantity_gal < 500 && (gauge::to_s64(ticks / 6) % 2) != 0) return true;
    return last_quantity_gal > 500 && last_quantity_gal < 1000;
}

}  // namespace sst_fuel
