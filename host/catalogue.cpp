/*
 * Turns values in everyday units into the raw numbers the host holds for its simulator variables,
 * and back. One constant table pairs variables with a unit and a conversion rule; a second lists
 * the units a caller may use instead. On the way in, physical_to_raw finds the row by name, brings
 * the value to the row's unit and hands it to to_raw; raw_to_physical goes the other way, through
 * from_raw and then convert_unit. Flap settings and BCD digits have pairs of inverse helpers, so a
 * change to one half needs the matching change in the other. The functions keep no state, so calls
 * may come in any order.
 */
#include "catalogue.h"

#include <cmath>
#include <cstring>

#include "../frame/sim_ids.h"
#include "../jetpanel/systems/controls_scales.h"

namespace host {

namespace {

using C = Conversion;
using gauge::SimVar;

// Being constexpr, this leaves the rows of kCatalogue constant expressions, so the table is filled
// before any code runs and other static initialisers can already read it.
constexpr uint32_t id(SimVar v) { return static_cast<uint32_t>(v); }

// Knots per metre per second and feet per metre as the gauges take them.
constexpr double kFeetPerMetre = 3.28084;
// A row's scale multiplies the physical value, so the table takes the reciprocal of this constant:
// 768 ft/min x 1 / 0.768 gives a raw 1000.
constexpr double kVsFeetPerMinutePerUnit = 0.768;  // one unit of variable 65 (1/256 m/s)
// Kept apart from the exact 1.943844 in kUnits, because a value has to read back as the gauge
// shows it: 100 kt becomes 100 / 1.936 = 51.65 raw, and the gauge's own factor brings it to 100
// again.
constexpr double kGroundSpeedKnotsPerMps = 1.936;  // variable 832
// The same speed on another raw scale: 100 kt is 100 / 0.59 = 169.5 here against 51.65 in variable
// 832, so the two constants cannot be swapped.
constexpr double kGroundSpeedKnotsPerUnit = 0.59;  // variable 551
// Also used as a reciprocal: a wind of 22.369 kt is stored as 10.
constexpr double kWindReadoutPerUnit = 2.2369;     // variable 343 as the HSI reads it out
// 50.8 units per degree. The table negates it, so 1 degree right of the centreline is stored as
// -50.8 and 2.5 degrees as -127.
constexpr double kLocUnitsPerDegree = 127 / 2.5;   // localizer: full deflection at 2.5 degrees
// About 181.4 units per degree, used with its sign unchanged: 0.35 degrees above the path is
// stored as +63.5.
constexpr double kGsUnitsPerDegree = 127 / 0.7;    // glideslope: full deflection at 0.7 degrees

// One entry per variable of frame/sim_ids.h, in its order.
const CatalogueEntry kCatalogue[] = {
    {"TickCounter", id(SimVar::TickCounter), "count", C::kLinear, 1, 0},
    {"GroundElevation", id(SimVar::GroundElevationRaw), "m", C::kLinear, 256, 0},
    {"ClockHour", id(SimVar::ClockHour), "h", C::kLinear, 1, 0},
    {"ClockMinute", id(SimVar::ClockMinute), "min", C::kLinear, 1, 0},
    {"PanelLights", id(SimVar::PanelLights), "fraction", C::kLinear, 1, 0},
    {"StrobeLights", id(SimVar::StrobeLights), "bool", C::kLinear, 1, 0},
    {"PitotHeat", id(SimVar::PitotHeat), "bool", C::kLinear, 1, 0},
    {"LandingLights", id(SimVar::LandingLights), "bool", C::kLinear, 1, 0},
    {"Adf", id(SimVar::AdfFrequencyBcd), "kHz", C::kAdfBcd, 1, 0},
    {"AdfExtended", id(SimVar::AdfExtendedFrequencyBcd), "raw", C::kInteger, 1, 0},
    {"AdfSignal", id(SimVar::AdfSignal), "bool", C::kLinear, 1, 0},
    {"Com1", id(SimVar::Com1ActiveFrequencyBcd), "MHz", C::kNavBcd, 1, 0},
    {"Nav1", id(SimVar::Nav1ActiveFrequencyBcd), "MHz", C::kNavBcd, 1, 0},
    {"Nav2", id(SimVar::Nav2ActiveFrequencyBcd), "MHz", C::kNavBcd, 1, 0},
    {"Dme1", id(SimVar::Dme1DistanceNm), "nm", C::kLinear, 1, 0},
    {"Dme2", id(SimVar::Dme2DistanceNm), "nm", C::kLinear, 1, 0},
    {"Transponder", id(SimVar::TransponderCodeBcd), "code", C::kCodeBcd, 1, 0},
    {"AdfBearing", id(SimVar::AdfRelativeBearing), "deg", C::kLinear, 1, 0},
    // Localizer: positive with the aircraft right of the centreline (the needle to the left).
    {"LocalizerDeviation", id(SimVar::Nav1LocalizerDeviation), "deg", C::kLinear, -kLocUnitsPerDegree, 0},
    // Glideslope: positive above the path; the host's units are negative below it.
    {"GlideslopeDeviation", id(SimVar::Nav1GlideslopeDeviation), "deg", C::kLinear, kGsUnitsPerDegree, 0},
    {"Nav1ToFrom", id(SimVar::Nav1ToFrom), "flag", C::kInteger, 1, 0},
    {"GlideslopeSignal", id(SimVar::GlideslopeSignal), "bool", C::kLinear, 1, 0},
    {"Nav1Course", id(SimVar::Nav1Course), "deg", C::kLinear, 1, 0},
    {"Nav1Ident", id(SimVar::Nav1StationIdent), "text", C::kText, 1, 0},
    {"Dme1Signal", id(SimVar::Dme1Signal), "bool", C::kLinear, 1, 0},
    {"Dme2Signal", id(SimVar::Dme2Signal), "bool", C::kLinear, 1, 0},
    {"RmiNeedle2Bearing", id(SimVar::RmiNeedle2VorBearing), "deg", C::kLinear, 1, 0},
    {"OnGround", id(SimVar::OnGround), "bool", C::kLinear, 1, 0},
    {"IndicatedAirspeed", id(SimVar::IndicatedAirspeedKnots), "kt", C::kLinear, 1, 0},
    {"Vmo", id(SimVar::MaxOperatingSpeedRaw), "kt", C::kLinear, 128, 0},
    {"Mach", id(SimVar::MachRaw), "mach", C::kLinear, 20480, 0},
    {"VerticalSpeed", id(SimVar::VerticalSpeedRaw), "ft/min", C::kLinear, 1 / kVsFeetPerMinutePerUnit, 0},
    {"SlipBall", id(SimVar::SlipBallDeflection), "raw", C::kLinear, 1, 0},
    {"Altitude", id(SimVar::AltitudeMetres), "m", C::kLinear, 1, 0},
    {"IndicatedAltitude", id(SimVar::IndicatedAltitudeFeet), "ft", C::kLinear, 1, 0},
    {"AltimeterMillibars", id(SimVar::AltimeterSettingMillibars), "hPa", C::kLinear, 1, 0},
    {"AltimeterInHg", id(SimVar::AltimeterSettingInHg), "inHg", C::kLinear, 1, 0},
    // Pitch nose up positive; the host's is nose up negative.
    {"Pitch", id(SimVar::PitchAttitude), "deg", C::kLinear, -1, 0},
    // Bank right wing down positive; the host's is the other way (the sphere turns by -bank).
    {"Bank", id(SimVar::BankAngle), "deg", C::kLinear, -1, 0},
    {"Heading", id(SimVar::Heading), "deg", C::kLinear, 1, 0},
    {"CompassHeading", id(SimVar::MagneticCompassHeading), "deg", C::kLinear, 1, 0},
    {"HudHeading", id(SimVar::HeadingForHud), "deg", C::kLinear, 1, 0},
    {"AutopilotMaster", id(SimVar::AutopilotMasterEngaged), "bool", C::kLinear, 1, 0},
    {"AutopilotNav1Lock", id(SimVar::AutopilotNav1Lock), "bool", C::kLinear, 1, 0},
    {"AutopilotHeadingHold", id(SimVar::AutopilotHeadingHold), "bool", C::kLinear, 1, 0},
    {"SelectedHeading", id(SimVar::AutopilotSelectedHeading), "deg", C::kLinear, 1, 0},
    {"AutopilotAltitudeHold", id(SimVar::AutopilotAltitudeHold), "bool", C::kLinear, 1, 0},
    {"MasterCautionIconSource", id(SimVar::MasterCautionIconSource), "raw", C::kLinear, 1, 0},
    {"AutopilotGlideslopeHold", id(SimVar::AutopilotGlideslopeHold), "bool", C::kLinear, 1, 0},
    {"AutopilotApproachHold", id(SimVar::AutopilotApproachHold), "bool", C::kLinear, 1, 0},
    {"AutopilotThirdLateralHold", id(SimVar::AutopilotThirdLateralHold), "bool", C::kLinear, 1, 0},
    {"YawDamper", id(SimVar::YawDamper), "bool", C::kLinear, 1, 0},
    {"AutopilotAirspeedHold", id(SimVar::AutopilotAirspeedHold), "bool", C::kLinear, 1, 0},
    {"SelectedAirspeed", id(SimVar::AutopilotAirspeedHoldKnots), "kt", C::kLinear, 1, 0},
    {"AutopilotMachHold", id(SimVar::AutopilotMachHold), "bool", C::kLinear, 1, 0},
    {"SelectedMach", id(SimVar::AutopilotMachHoldValue), "mach", C::kLinear, 1, 0},
    {"SelectedVerticalSpeed", id(SimVar::AutopilotVerticalSpeedHoldValue), "ft/min", C::kLinear, 1, 0},
    {"AutothrottleArmed", id(SimVar::AutothrottleArmed), "bool", C::kLinear, 1, 0},
    {"Toga", id(SimVar::TogaActive), "bool", C::kLinear, 1, 0},
    {"ThrustLever1", id(SimVar::Engine1ThrustLever), "fraction", C::kLinear, 16383, 0},
    {"FuelLever1", id(SimVar::Engine1FuelControlLever), "bool", C::kLinear, 16384, 0},
    {"MasterCautionInputA", id(SimVar::MasterCautionInputA), "raw", C::kLinear, 1, 0},
    {"ThrustLever2", id(SimVar::Engine2ThrustLever), "fraction", C::kLinear, 16383, 0},
    {"FuelLever2", id(SimVar::Engine2FuelControlLever), "bool", C::kLinear, 16384, 0},
    {"Engine2SoundCautionInput", id(SimVar::Engine2SoundCautionInput), "raw", C::kLinear, 1, 0},
    {"FuelLever3", id(SimVar::Engine3FuelControlLever), "bool", C::kLinear, 16384, 0},
    {"OilQuantity", id(SimVar::OilQuantity), "raw", C::kLinear, 1, 0},
    {"CentreTankCapacity", id(SimVar::CentreTankCapacityGallons), "gal", C::kLinear, 1, 0},
    {"LeftTankCapacity", id(SimVar::LeftMainTankCapacityGallons), "gal", C::kLinear, 1, 0},
    {"RightTankCapacity", id(SimVar::RightMainTankCapacityGallons), "gal", C::kLinear, 1, 0},
    {"RightTankFuel", id(SimVar::RightTankFuelGallons), "gal", C::kLinear, 1, 0},
    {"LeftTankFuel", id(SimVar::LeftTankFuelGallons), "gal", C::kLinear, 1, 0},
    {"CentreTankFuel", id(SimVar::CentreTankFuelGallons), "gal", C::kLinear, 1, 0},
    {"FuelWeightPerGallon", id(SimVar::FuelWeightPerGallonPounds), "lb/gal", C::kLinear, 1, 0},
    {"ParkingBrake", id(SimVar::ParkingBrake), "bool", C::kLinear, 32767, 0},
    {"Mfd1IconInput", id(SimVar::Mfd1IconInput), "raw", C::kLinear, 1, 0},
    {"SpeedBrakeArmed", id(SimVar::SpeedBrakeArmed), "bool", C::kLinear, 1, 0},
    {"MasterCautionInputC", id(SimVar::MasterCautionInputC), "raw", C::kLinear, 1, 0},
    {"Flaps", id(SimVar::TrailingEdgeFlaps), "detent", C::kFlapDetent, 1, 0},
    {"Gear", id(SimVar::GearPosition), "fraction", C::kLinear, 16383, 0},
    {"NoseGear", id(SimVar::NoseGearPosition), "fraction", C::kLinear, 16383, 0},
    {"LeftGear", id(SimVar::LeftGearPosition), "fraction", C::kLinear, 16383, 0},
    {"RightGear", id(SimVar::RightGearPosition), "fraction", C::kLinear, 16383, 0},
    {"UnitsKilograms", id(SimVar::UnitsKilograms), "bool", C::kLinear, 1, 0},
    {"SimulationRate", id(SimVar::SimulationRate), "x", C::kLinear, 1, 0},
    {"FuelPanelDialSource", id(SimVar::FuelPanelDialSource), "raw", C::kLinear, 1, 0},
    {"WindSpeed", id(SimVar::WindSpeed), "kt", C::kLinear, 1 / kWindReadoutPerUnit, 0},
    {"WindDirection", id(SimVar::WindDirection), "deg", C::kLinear, 1, 0},
    {"Tat", id(SimVar::TotalAirTemperatureRaw), "C", C::kLinear, 1.0 / 256, 0},
    {"Marker", id(SimVar::MarkerBeacon), "marker", C::kLinear, 1, 0},
    {"Battery", id(SimVar::BatterySwitch), "bool", C::kLinear, 1, 0},
    {"AltimeterUnusedLookup", id(SimVar::AltimeterUnusedLookup), "raw", C::kLinear, 1, 0},
    {"AntiCollisionLight", id(SimVar::AntiCollisionLight), "bool", C::kLinear, 1, 0},
    {"TaxiLight", id(SimVar::TaxiLight), "bool", C::kLinear, 1, 0},
    {"Mfd2IconInput", id(SimVar::Mfd2IconInput), "raw", C::kLinear, 1, 0},
    {"RmiNeedle1Bearing", id(SimVar::RmiNeedle1VorBearing), "deg", C::kLinear, 1, 0},
    {"GroundSpeedAdi", id(SimVar::GroundSpeedRaw), "kt", C::kLinear, 1 / kGroundSpeedKnotsPerUnit, 0},
    // Oil temperature in degrees Rankine as the dial's marks are placed: 489 at 0 C, 1.8 per degree.
    {"OilTemperature1", id(SimVar::Engine1OilTemperature), "C", C::kLinear, 1.8, 489},
    // Oil pressure: the dial's 0..100 psi over the host's 0..14500.
    {"OilPressure1", id(SimVar::Engine1OilPressure), "psi", C::kLinear, 145, 0},
    {"Starter1", id(SimVar::Engine1StarterEngaged), "bool", C::kLinear, 1, 0},
    {"Egt1", id(SimVar::Engine1Egt), "C", C::kLinear, 1.8076, 488.94},
    {"OilTemperature2", id(SimVar::Engine2OilTemperature), "C", C::kLinear, 1.8, 489},
    {"OilPressure2", id(SimVar::Engine2OilPressure), "psi", C::kLinear, 145, 0},
    {"Starter2", id(SimVar::Engine2StarterEngaged), "bool", C::kLinear, 1, 0},
    {"Egt2", id(SimVar::Engine2Egt), "C", C::kLinear, 1.8076, 488.94},
    {"OilTemperature3", id(SimVar::Engine3OilTemperature), "C", C::kLinear, 1.8, 489},
    {"OilPressure3", id(SimVar::Engine3OilPressure), "psi", C::kLinear, 145, 0},
    {"Starter3", id(SimVar::Engine3StarterEngaged), "bool", C::kLinear, 1, 0},
    {"Egt3", id(SimVar::Engine3Egt), "C", C::kLinear, 1.8076, 488.94},
    {"RadioAltitude", id(SimVar::RadioAltitudeMetres), "m", C::kLinear, 1, 0},
    {"Com25Khz", id(SimVar::Com25KhzSpacing), "bool", C::kLinear, 1, 0},
    {"NavigationLights", id(SimVar::NavigationLights), "bool", C::kLinear, 1, 0},
    {"LogoLight", id(SimVar::LogoLight), "bool", C::kLinear, 1, 0},
    {"WingLights", id(SimVar::WingLights), "bool", C::kLinear, 1, 0},
    {"N1_1", id(SimVar::Engine1N1Percent), "%", C::kLinear, 1, 0},
    {"N2_1", id(SimVar::Engine1N2Percent), "%", C::kLinear, 1, 0},
    {"FuelFlow1", id(SimVar::Engine1FuelFlow), "lb/h", C::kLinear, 1, 0},
    {"Reverser1", id(SimVar::Engine1ReverserPosition), "fraction", C::kLinear, 1, 0},
    {"Vibration1", id(SimVar::Engine1Vibration), "units", C::kLinear, 1, 0},
    {"N1_2", id(SimVar::Engine2N1Percent), "%", C::kLinear, 1, 0},
    {"N2_2", id(SimVar::Engine2N2Percent), "%", C::kLinear, 1, 0},
    {"FuelFlow2", id(SimVar::Engine2FuelFlow), "lb/h", C::kLinear, 1, 0},
    {"Reverser2", id(SimVar::Engine2ReverserPosition), "fraction", C::kLinear, 1, 0},
    {"Vibration2", id(SimVar::Engine2Vibration), "units", C::kLinear, 1, 0},
    {"N1_3", id(SimVar::Engine3N1Percent), "%", C::kLinear, 1, 0},
    {"N2_3", id(SimVar::Engine3N2Percent), "%", C::kLinear, 1, 0},
    {"FuelFlow3", id(SimVar::Engine3FuelFlow), "lb/h", C::kLinear, 1, 0},
    {"AvionicsMaster", id(SimVar::AvionicsMasterSwitch), "bool", C::kLinear, 1, 0},
    // 0 RTO, 1 OFF, 2..4 autobrake 1..3, 5 MAX.
    {"Autobrake", id(SimVar::AutobrakeSetting), "setting", C::kInteger, 1, 0},
    {"PanelPower", id(SimVar::PanelPower), "bool", C::kLinear, 1, 0},
    {"DisplayPower", id(SimVar::DisplayPower), "bool", C::kLinear, 1, 0},
    {"Bus1", id(SimVar::ElectricalSupply1), "V", C::kLinear, 1, 0},
    {"Bus2", id(SimVar::ElectricalSupply2), "V", C::kLinear, 1, 0},
    {"ElevatorTrim", id(SimVar::ElevatorTrim), "fraction", C::kLinear, 16383, 0},
    {"Mfd2FuelQuantity", id(SimVar::Mfd2FuelQuantity), "lb", C::kLinear, 1, 0},
    {"FlightDirector", id(SimVar::FlightDirectorOn), "bool", C::kLinear, 1, 0},
    {"FlightDirectorPitch", id(SimVar::FlightDirectorPitch), "deg", C::kLinear, -1, 0},
    {"FlightDirectorBank", id(SimVar::FlightDirectorBank), "deg", C::kLinear, -1, 0},
    {"Mfd1Tat", id(SimVar::Mfd1TotalAirTemperature), "C", C::kLinear, 1, 0},
    {"FlightControlsAnnunciatorInput", id(SimVar::FlightControlsAnnunciatorInput), "raw", C::kLinear, 1, 0},
    {"GroundSpeed", id(SimVar::GroundSpeedMetresPerSecond), "kt", C::kLinear, 1 / kGroundSpeedKnotsPerMps, 0},
    {"GpsWaypointDistance", id(SimVar::GpsWaypointDistanceMetres), "m", C::kLinear, 1, 0},
    {"GpsWaypointBearing", id(SimVar::GpsWaypointBearingRadians), "rad", C::kLinear, 1, 0},
    {"GpsCrossTrack", id(SimVar::GpsCrossTrackDeviation), "raw", C::kLinear, 1, 0},
    {"GpsDesiredCourse", id(SimVar::GpsDesiredCourseRadians), "rad", C::kLinear, 1, 0},
    {"GpsWaypointIdent", id(SimVar::GpsWaypointIdent), "text", C::kText, 1, 0},
    {"GpsDrivesNav1", id(SimVar::GpsDrivesNav1), "bool", C::kLinear, 1, 0},
    {"Nav1IsLocalizer", id(SimVar::Nav1IsLocalizer), "bool", C::kLinear, 1, 0},
    {"Engine1StartIcon", id(SimVar::Engine1StartStateIcon), "bool", C::kLinear, 1, 0},
    {"Engine2StartIcon", id(SimVar::Engine2StartStateIcon), "bool", C::kLinear, 1, 0},
    {"Engine3StartIcon", id(SimVar::Engine3StartStateIcon), "bool", C::kLinear, 1, 0},
};

// A unit and its linear path to the base unit of its quantity: base = value x factor + offset.
// convert_unit goes through the base, so a new unit needs one row and no pairwise factors.
struct Unit {
    const char* name;
    // Two units convert into each other only when this text is equal. It is a plain label, so a
    // misspelt one silently cuts a unit off from its group.
    const char* quantity;
    // Must not be zero, since convert_unit divides by the target's factor.
    double factor;  // to the quantity's base unit
    // Expressed in the base unit, not in the unit of the row: Fahrenheit has -160 / 9 (that is -32
    // x 5 / 9), not -32.
    double offset;  // added after the factor (temperatures)
};
// The base of each quantity is the row with factor 1 and offset 0: metres for length, m/s for
// speed, C for temperature, degrees for angle, pounds for mass, lb/h for flow, gallons for volume
// and hPa for pressure. Changing a base means recomputing all rows of that quantity. Length and
// distance are separate labels, so feet do not convert to nautical miles.
const Unit kUnits[] = {
    {"ft", "length", 1 / kFeetPerMetre, 0}, {"m", "length", 1, 0},
    {"nm", "distance", 1852, 0},            {"km", "distance", 1000, 0},
    {"kt", "speed", 1 / 1.943844, 0},       {"m/s", "speed", 1, 0},
    {"km/h", "speed", 1 / 3.6, 0},          {"ft/min", "climb", 1 / (kFeetPerMetre * 60), 0},
    {"fpm", "climb", 1 / (kFeetPerMetre * 60), 0},
    {"C", "temperature", 1, 0},             {"K", "temperature", 1, -273.15},
    {"F", "temperature", 5.0 / 9, -160.0 / 9},
    {"deg", "angle", 1, 0},                 {"rad", "angle", 57.29577951308232, 0},
    {"lb", "mass", 1, 0},                   {"kg", "mass", 2.2046226, 0},
    {"lb/h", "flow", 1, 0},                 {"kg/h", "flow", 2.2046226, 0},
    {"lb/s", "flow", 3600, 0},              {"gal", "volume", 1, 0},
    {"l", "volume", 1 / 3.785411784, 0},    {"fraction", "fraction", 1, 0},
    {"%", "percent", 1, 0},                 {"hPa", "pressure", 1, 0},
    {"inHg", "pressure", 33.8639, 0},
};

// Matches the spelling exactly, case included, so "KT" is not found. Units such as "bool", "raw"
// or "mach" have no row and give null.
const Unit* unit_named(const std::string& n) {
    for (const Unit& u : kUnits)
        if (n == u.name) return &u;
    return nullptr;
}

// The ids' catalogue names (frame/sim_ids.h) are not at hand here without the
// generated list, so a long name is matched through the short one's entry.
}  // namespace

// The table is private to this file, so other code walks it through this pointer and
// catalogue_end. It points to static storage: nobody frees it, and entry pointers stay valid for
// the whole run.
const CatalogueEntry* catalogue_begin() { return kCatalogue; }
// One past the last entry, so it is a loop limit and must not be read. The count comes from
// sizeof, and a new row needs no edit here.
const CatalogueEntry* catalogue_end() { return kCatalogue + sizeof kCatalogue / sizeof kCatalogue[0]; }

// A linear search from the top, so if two rows had the same id only the first would be found.
const CatalogueEntry* catalogue_by_id(uint32_t want) {
    for (const CatalogueEntry* e = catalogue_begin(); e != catalogue_end(); ++e)
        if (e->id == want) return e;
    return nullptr;
}

// Compares the characters of the short name, case included; an empty or unknown name gives null.
const CatalogueEntry* catalogue_by_name(const std::string& name) {
    for (const CatalogueEntry* e = catalogue_begin(); e != catalogue_end(); ++e)
        if (name == e->name) return e;
    return nullptr;
}

// Writes to out only when it returns true; on false the caller's variable keeps its old content.
// The value is taken by copy, so out may point to the very variable it was passed from, as
// physical_to_raw does.
bool convert_unit(double value, const std::string& from, const std::string& to, double* out) {
    // Has to come before the table lookup: units without a row, such as "bool" or "raw", still
    // convert to themselves this way.
    if (from == to) {
        *out = value;
        return true;
    }
    // Percent and fraction are one quantity.
    if (from == "%" && to == "fraction") {
        *out = value / 100;
        return true;
    }
    // Both directions need their own case because kUnits gives "%" and "fraction" different
    // quantities, which the general path below would refuse.
    if (from == "fraction" && to == "%") {
        *out = value * 100;
        return true;
    }
    const Unit* f = unit_named(from);
    const Unit* t = unit_named(to);
    // The null test must come first, as the comparison reads through both pointers. strcmp
    // compares the text; comparing the pointers would rely on equal literals sharing one address.
    if (!f || !t || std::strcmp(f->quantity, t->quantity) != 0) return false;
    // Into the base unit with the source row, then back out with the target row in reverse order,
    // offset before factor. 59 F to K: 59 x 5/9 - 160/9 = 15 C, then (15 + 273.15) / 1 = 288.15.
    const double base = value * f->factor + f->offset;
    *out = (base - t->offset) / t->factor;
    return true;
}

// Finds the pair of detents around the angle and interpolates linearly between their dial values,
// so angles between detents work too.
double flap_detent_raw(double degrees) {
    constexpr auto& dial = jetpanel::controls::kFlapDial;
    // Paired with the dial by index: dial[i].value is the raw position for kDetents[i]. The dial
    // therefore needs these nine points first, in this order. flap_raw_detent has its own copy of
    // the list, and the two must stay equal to remain inverses.
    constexpr double kDetents[] = {0, 1, 2, 5, 10, 15, 25, 30, 40};
    constexpr int n = sizeof kDetents / sizeof kDetents[0];
    // Written as a negated comparison so that NaN also ends here, along with zero and negative
    // angles.
    if (!(degrees > 0)) return 0;
    // The first upper detent that is not below the angle wins, which works only while the list
    // ascends.
    for (int i = 0; i + 1 < n; ++i)
        if (degrees <= kDetents[i + 1]) {
            // For 12 degrees i is 4 (10 to 15), so t = 2 / 5 = 0.4 and the result lies 40% of the
            // way from dial[4].value to dial[5].value.
            const double t = (degrees - kDetents[i]) / (kDetents[i + 1] - kDetents[i]);
            return dial[i].value + t * (dial[i + 1].value - dial[i].value);
        }
    // Beyond 40 degrees the result stays at the last dial value instead of extrapolating.
    return dial[n - 1].value;
}

// The inverse of flap_detent_raw: the same search and interpolation with the two scales exchanged.
// It relies on the dial values ascending.
double flap_raw_detent(double raw) {
    constexpr auto& dial = jetpanel::controls::kFlapDial;
    constexpr double kDetents[] = {0, 1, 2, 5, 10, 15, 25, 30, 40};
    constexpr int n = sizeof kDetents / sizeof kDetents[0];
    // NaN, zero and negative readings all count as flaps up.
    if (!(raw > 0)) return 0;
    for (int i = 0; i + 1 < n; ++i)
        if (raw <= dial[i + 1].value) {
            // From the second interval on, raw is above dial[i].value, since the previous step did
            // not take it, so the divisor is greater than zero. A raw value midway between dial[4]
            // and dial[5] gives t = 0.5 and 12.5 degrees.
            const double t = (raw - dial[i].value) / (dial[i + 1].value - dial[i].value);
            return kDetents[i] + t * (kDetents[i + 1] - kDetents[i]);
        }
    // Readings above the last dial value are reported as 40 degrees.
    return kDetents[n - 1];
}

namespace {
// Two decimal digits of v (0..99) as BCD.
uint32_t bcd(uint32_t v, int digits) {
    // Takes decimal digits from the right and puts each in its own four bits. 1030 with four
    // digits gives 0, 3, 0, 1 and so 0x1030. Higher digits are dropped: 12345 becomes 0x2345. Up
    // to eight digits fit the result.
    uint32_t out = 0;
    for (int i = 0; i < digits; ++i) {
        out |= (v % 10) << (4 * i);
        v /= 10;
    }
    return out;
}
uint32_t unbcd(uint32_t b, int digits) {
    // The inverse of bcd: each group of four bits is weighted by its power of ten, so 0x350 gives
    // 0 + 5 x 10 + 3 x 100 = 350. Bits above the requested digits are ignored. A group is not
    // checked to be 9 or less; 0xA would count as ten.
    uint32_t out = 0, mul = 1;
    for (int i = 0; i < digits; ++i) {
        out += ((b >> (4 * i)) & 0xF) * mul;
        mul *= 10;
    }
    return out;
}
}  // namespace

// Expects p in the entry's own unit; physical_to_raw converts it beforehand. The number is
// returned as a double even for the integer kinds, and u32 tells the caller which form to store.
RawValue to_raw(const CatalogueEntry& e, double p) {
    RawValue r;
    switch (e.conversion) {
        // EGT of 500 C: 500 x 1.8076 + 488.94 = 1392.74.
        case C::kLinear: r.value = p * e.scale + e.offset; break;
        case C::kInteger:
            r.value = std::round(p * e.scale + e.offset);
            r.u32 = true;
            break;
        case C::kFlapDetent: r.value = flap_detent_raw(p); break;
        case C::kNavBcd: {
            // 110.30 MHz -> 1030: the hundredths of the frequency less 100 MHz, four digits.
            const double hundredths = std::round(p * 100) - 10000;
            // The clamp keeps frequencies below 100 MHz from reaching the unsigned cast, which is
            // undefined for negative numbers. Rounding before the cast matters because p x 100 may
            // land just under the whole number, and truncation would lose a hundredth.
            r.value = bcd(static_cast<uint32_t>(hundredths < 0 ? 0 : hundredths) % 10000, 4);
            r.u32 = true;
            break;
        }
        case C::kAdfBcd:
            // The cast truncates, so a fraction of a kHz is dropped, and the remainder drops the
            // thousands: 1234.5 becomes 234 and is stored as 0x234.
            r.value = bcd(static_cast<uint32_t>(p < 0 ? 0 : p) % 1000, 3);
            r.u32 = true;
            break;
        case C::kCodeBcd:
            // The code's decimal digits become the hex digits: 1200 is stored as 0x1200, which is
            // 4608 as a plain number.
            r.value = bcd(static_cast<uint32_t>(p < 0 ? 0 : std::round(p)) % 10000, 4);
            r.u32 = true;
            break;
        // Text has no number; the result keeps its defaults, 0 and not an integer.
        case C::kText: break;
    }
    return r;
}

// Takes both readings of the same eight bytes, and the conversion picks one: linear and flap
// entries use raw, integer and BCD entries use low. The other argument is ignored and may hold a
// meaningless number.
double from_raw(const CatalogueEntry& e, double raw, uint32_t low) {
    switch (e.conversion) {
        // Undoes to_raw in reverse order, offset first, so a row's scale must not be zero.
        case C::kLinear: return (raw - e.offset) / e.scale;
        case C::kInteger: return (static_cast<double>(low) - e.offset) / e.scale;
        case C::kFlapDetent: return flap_raw_detent(raw);
        // Restores the 100 MHz that to_raw took off: 0x1030 gives 100 + 1030 / 100.0 = 110.30. The
        // divisor has to be a double, or the hundredths would be lost.
        case C::kNavBcd: return 100 + unbcd(low, 4) / 100.0;
        // Gives 0 to 999 for decimal digits. The thousands are not in this variable, so 1234 kHz
        // comes back as 234.
        case C::kAdfBcd: return unbcd(low, 3);
        case C::kCodeBcd: return unbcd(low, 4);
        case C::kText: return 0;
    }
    // Reached only if conversion holds a value outside the enumerators.
    return 0;
}

// On failure out is left untouched, so the returned pointer has to be tested before out is used.
// The entry is returned because the caller also needs its id to know which variable to set.
const CatalogueEntry* physical_to_raw(const std::string& name, double value, const std::string& unit, RawValue* out) {
    const CatalogueEntry* e = catalogue_by_name(name);
    if (!e || e->conversion == C::kText) return nullptr;
    // The conversion must precede to_raw, whose scale applies to the entry's unit only. Tat given
    // as 59 F first becomes 15 C and then 15 / 256 = 0.05859375.
    if (!unit.empty() && !convert_unit(value, unit, e->unit, &value)) return nullptr;
    *out = to_raw(*e, value);
    return e;
}

// The inverse of physical_to_raw for an entry already looked up.
bool raw_to_physical(const CatalogueEntry& e, uint64_t raw, const std::string& unit, double* out) {
    if (e.conversion == C::kText) return false;
    double as_float;
    // Copies the bit pattern; a cast would instead turn the integer's numeric value into a double.
    std::memcpy(&as_float, &raw, sizeof as_float);
    // The cast keeps the low 32 bits of the number whatever the byte order of the machine.
    const double value = from_raw(e, as_float, static_cast<uint32_t>(raw));
    if (unit.empty()) {
        *out = value;
        return true;
    }
    // Goes from the entry's unit to the requested one, the opposite direction to physical_to_raw:
    // an Altitude of 304.8 m asked for in "ft" gives 1000.
    return convert_unit(value, e.unit, unit, out);
}

}  // namespace host
