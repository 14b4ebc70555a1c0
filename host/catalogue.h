// The simulator variable catalogue in physical units: for every variable of
// frame/sim_ids.h, a short name, the physical unit it is given in and the
// conversion from that unit to the raw value the host delivers, exactly as
// the gauges scale it (TAT x 256 = degrees C, Mach x 20480, vertical speed x
// 0.768 = ft/min, EGT as (raw - 488.94) / 1.8076 degrees C, flaps by detent
// on the 0..16383 scale, frequencies in binary-coded decimal, ...).
//
// Scenarios, flight replay and the read-back check all convert through this
// one table. Plain C++ without outside libraries.
#pragma once

#include <cstdint>
#include <string>

namespace host {

// How a physical value becomes the raw 8-byte value.
enum class Conversion : uint8_t {
    kLinear,      // raw = physical x scale + offset, a 64-bit float
    kInteger,     // the same, rounded, as an unsigned integer in the low 32 bits
    kFlapDetent,  // flap detent in degrees (0, 1, 2, 5, 10, 15, 25, 30, 40) on the 0..16383 scale
    kNavBcd,      // MHz (108.00..117.95 / 118.000..136.975) as four BCD digits without the leading 1
    kAdfBcd,      // kHz: hundreds, tens and units as BCD (the thousands and tenths go to variable 18)
    kCodeBcd,     // a four-digit code (transponder) as BCD
    kText,        // a host string; not convertible
};

struct CatalogueEntry {
    const char* name;  // short name in physical units ("IndicatedAirspeed", "Tat", "Flaps", "Nav1")
    uint32_t id;       // frame/sim_ids.h
    const char* unit;  // the physical unit ("kt", "ft", "m", "ft/min", "C", "mach", "%", "lb/h", ...)
    Conversion conversion;
    double scale;      // kLinear / kInteger: raw = physical x scale + offset
    double offset;
};

// The whole table, one entry per simulator variable id.
const CatalogueEntry* catalogue_begin();
const CatalogueEntry* catalogue_end();
// By short name, by the id's catalogue name (SimVar enum name) or by id; null if none.
const CatalogueEntry* catalogue_by_name(const std::string& name);
const CatalogueEntry* catalogue_by_id(uint32_t id);

// A value in `unit` converted to the entry's own unit: the same unit, or one of
// the same quantity (ft / m, kt / m/s / km/h, ft/min / m/s, C / K / F, deg / rad,
// lb / kg, lb/h / kg/h / lb/s, gal / l, hPa / inHg, fraction / %). False for units of
// another quantity.
bool convert_unit(double value, const std::string& from, const std::string& to, double* out);

// The raw value the host holds for a physical value in the entry's unit.
// `u32` says whether it goes to the low 32 bits as an integer.
struct RawValue {
    double value = 0;
    bool u32 = false;
};
RawValue to_raw(const CatalogueEntry& e, double physical);
// The physical value in the entry's unit of a raw value (a float, or for the
// integer kinds the low 32 bits).
double from_raw(const CatalogueEntry& e, double raw_float, uint32_t raw_low32);

// The variable of that short name given in `unit` (empty: the entry's own
// unit) as the raw value the host holds; null for an unknown name, a text
// variable or a unit of another quantity.
const CatalogueEntry* physical_to_raw(const std::string& name, double value, const std::string& unit, RawValue* out);
// A variable's raw 8 bytes as a physical value in `unit` (empty: the entry's
// own); false for a text variable or a unit of another quantity.
bool raw_to_physical(const CatalogueEntry& e, uint64_t raw, const std::string& unit, double* out);

// Flap detents in degrees and their place on the 0..16383 scale.
double flap_detent_raw(double degrees);
double flap_raw_detent(double raw);

}  // namespace host
