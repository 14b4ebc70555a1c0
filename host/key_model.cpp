/*
 * Works out what a key event would change in the simulator's variables, without changing them
 * itself. The event's row in a constant table names a variable and an action; the current raw
 * value is fetched through the caller's callback, the action computes the new one, and the answer
 * carries the variable ids with their new raw values and a readable text of the change. A raw
 * value is 64 bits that hold either a double or a 32-bit integer in the low half, and the action
 * decides which.
 */
#include "key_model.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "../frame/sim_ids.h"
#include "raw_value.h"

namespace host {
namespace {

using gauge::KeyEvent;
using gauge::SimVar;

// The action also fixes the storage format: kSetU32 and kStepU32 write an integer into the low
// half, the others write a double. A row must therefore pair its variable with an action of the
// matching format.
enum class Act {
    kSetDouble,   // the variable takes the event's value (a number)
    kSetU32,      // the variable takes the event's value as a 32-bit integer (BCD, settings)
    kSetSigned,   // the value is a signed 32-bit number (feet per minute)
    kToggle,      // 0 <-> 1
    kOn,          // 1
    kOff,         // 0
    kStep,        // + step, kept within lo..hi
    kWrap,        // + step, around lo..hi (hi excluded)
    kStepU32,     // + step as a 32-bit integer within lo..hi
    kGear,        // the gear lever: every leg between up (0) and down (16383)
};

// Only kStep, kWrap and kStepU32 read step, lo and hi; other rows leave them at 0. A decrease is a
// negative step.
struct Rule {
    KeyEvent event;
    Act act;
    SimVar var;
    double step = 0, lo = 0, hi = 0;
};

// One line per key event the catalogue gives a variable for.
constexpr Rule kRules[] = {
    {KeyEvent::StrobeLightSwitch, Act::kToggle, SimVar::StrobeLights},
    {KeyEvent::GearLever, Act::kGear, SimVar::GearPosition},
    {KeyEvent::AutopilotMasterToggle, Act::kToggle, SimVar::AutopilotMasterEngaged},
    {KeyEvent::ClockHoursAdjust, Act::kWrap, SimVar::ClockHour, 1, 0, 24},
    {KeyEvent::ClockMinutesAdjust, Act::kWrap, SimVar::ClockMinute, 1, 0, 60},
    {KeyEvent::Nav1CourseDecrease, Act::kWrap, SimVar::Nav1Course, -1, 0, 360},
    {KeyEvent::Nav1CourseIncrease, Act::kWrap, SimVar::Nav1Course, 1, 0, 360},
    {KeyEvent::Com1ActiveFrequencySet, Act::kSetU32, SimVar::Com1ActiveFrequencyBcd},
    {KeyEvent::Nav1ActiveFrequencySet, Act::kSetU32, SimVar::Nav1ActiveFrequencyBcd},
    {KeyEvent::Nav2ActiveFrequencySet, Act::kSetU32, SimVar::Nav2ActiveFrequencyBcd},
    {KeyEvent::ApproachHoldToggle, Act::kToggle, SimVar::AutopilotApproachHold},
    {KeyEvent::Nav1LockToggle, Act::kToggle, SimVar::AutopilotNav1Lock},
    {KeyEvent::PanelLightsKnob, Act::kToggle, SimVar::PanelLights},
    {KeyEvent::LandingLightsSwitch, Act::kToggle, SimVar::LandingLights},
    {KeyEvent::YawDamperSwitch, Act::kToggle, SimVar::YawDamper},
    {KeyEvent::HeadingHoldToggle, Act::kToggle, SimVar::AutopilotHeadingHold},
    {KeyEvent::AutothrottleArmToggle, Act::kToggle, SimVar::AutothrottleArmed},
    {KeyEvent::SelectedHeadingIncrease, Act::kWrap, SimVar::AutopilotSelectedHeading, 1, 0, 360},
    {KeyEvent::SelectedHeadingDecrease, Act::kWrap, SimVar::AutopilotSelectedHeading, -1, 0, 360},
    {KeyEvent::BarometricSettingIncrease, Act::kStep, SimVar::AltimeterSettingMillibars, 1, 948, 1084},
    {KeyEvent::BarometricSettingDecrease, Act::kStep, SimVar::AltimeterSettingMillibars, -1, 948, 1084},
    {KeyEvent::MachHoldValueIncrease, Act::kStep, SimVar::AutopilotMachHoldValue, 0.01, 0, 0.99},
    {KeyEvent::MachHoldValueDecrease, Act::kStep, SimVar::AutopilotMachHoldValue, -0.01, 0, 0.99},
    {KeyEvent::Engine1FuelControlLeverSet, Act::kSetDouble, SimVar::Engine1FuelControlLever},
    {KeyEvent::Engine2FuelControlLeverSet, Act::kSetDouble, SimVar::Engine2FuelControlLever},
    {KeyEvent::Engine3FuelControlLeverSet, Act::kSetDouble, SimVar::Engine3FuelControlLever},
    {KeyEvent::AutopilotVerticalSpeedSet, Act::kSetSigned, SimVar::AutopilotVerticalSpeedHoldValue},
    {KeyEvent::AutopilotAirspeedSet, Act::kSetDouble, SimVar::AutopilotAirspeedHoldKnots},
    {KeyEvent::AdfExtendedFrequencySet, Act::kSetU32, SimVar::AdfExtendedFrequencyBcd},
    {KeyEvent::PitotHeatOn, Act::kOn, SimVar::PitotHeat},
    {KeyEvent::PitotHeatOff, Act::kOff, SimVar::PitotHeat},
    {KeyEvent::AltitudeHoldOn, Act::kOn, SimVar::AutopilotAltitudeHold},
    {KeyEvent::AltitudeHoldOff, Act::kOff, SimVar::AutopilotAltitudeHold},
    {KeyEvent::MachHoldOn, Act::kOn, SimVar::AutopilotMachHold},
    {KeyEvent::MachHoldOff, Act::kOff, SimVar::AutopilotMachHold},
    {KeyEvent::AirspeedHoldOn, Act::kOn, SimVar::AutopilotAirspeedHold},
    {KeyEvent::AirspeedHoldOff, Act::kOff, SimVar::AutopilotAirspeedHold},
    {KeyEvent::AdfFrequencySet, Act::kSetU32, SimVar::AdfFrequencyBcd},
    {KeyEvent::AdfFrequencySetAlt, Act::kSetU32, SimVar::AdfFrequencyBcd},
    {KeyEvent::AntiCollisionLightSwitch, Act::kToggle, SimVar::AntiCollisionLight},
    {KeyEvent::TaxiLightSwitch, Act::kToggle, SimVar::TaxiLight},
    {KeyEvent::FlightDirectorToggle, Act::kToggle, SimVar::FlightDirectorOn},
    {KeyEvent::AvionicsMasterToggle, Act::kToggle, SimVar::AvionicsMasterSwitch},
    {KeyEvent::AutobrakeStepClockwise, Act::kStepU32, SimVar::AutobrakeSetting, 1, 0, 5},
    {KeyEvent::AutobrakeStepAnticlockwise, Act::kStepU32, SimVar::AutobrakeSetting, -1, 0, 5},
    {KeyEvent::BatterySwitchToggle, Act::kToggle, SimVar::BatterySwitch},
    {KeyEvent::GpsDrivesNav1Toggle, Act::kToggle, SimVar::GpsDrivesNav1},
    {KeyEvent::LogoLightSwitch, Act::kToggle, SimVar::LogoLight},
    {KeyEvent::WingLightSwitch, Act::kToggle, SimVar::WingLights},
    {KeyEvent::NavigationLightSwitch, Act::kToggle, SimVar::NavigationLights},
};

// Ten significant digits hide binary rounding noise: 0.1 + 0.2 prints as 0.3.
std::string number(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.10g", v);
    return b;
}

}  // namespace

// BCD digits read directly in hexadecimal: a value coded as 0x2345 prints with the digits 2345.
std::string hex(uint32_t v) {
    char b[16];
    std::snprintf(b, sizeof b, "0x%X", v);
    return b;
}

// The event's value matters only to the kSet actions; the rest work from the old value or a
// constant. The caller has to apply the changes.
KeyAnswer answer_key_event(uint32_t id, uint32_t value, ReadRaw read, void* context) {
    KeyAnswer a;
    const Rule* rule = nullptr;
    // The search runs through the whole table, so if two rows shared an event the later one would
    // win.
    for (const Rule& r : kRules)
        if (static_cast<uint32_t>(r.event) == id) rule = &r;
    if (!rule) {
        a.what = "no variable named for this event: nothing changed";
        return a;
    }
    // From here on a change is always reported, even when the new value equals the old, as when
    // stepping up at the upper limit.
    a.known = true;
    const uint32_t var = static_cast<uint32_t>(rule->var);
    const uint64_t old_raw = read(context, var);
    // The same bits are read both as a double and as an integer; only the reading that fits the
    // action means anything.
    const double old = double_of(old_raw);
    const uint32_t old_u32 = static_cast<uint32_t>(old_raw);
    auto put = [&](double v) {
        a.changes.push_back({var, raw_of(v)});
        a.what = number(old) + " -> " + number(v);
    };
    auto put_u32 = [&](uint32_t v, bool as_hex) {
        // The low half holds the integer; the high half is left as it was.
        a.changes.push_back({var, (old_raw & 0xFFFFFFFF00000000ull) | v});
        a.what = as_hex ? hex(old_u32) + " -> " + hex(v) : std::to_string(old_u32) + " -> " + std::to_string(v);
    };
    switch (rule->act) {
        case Act::kSetDouble: put(value); break;
        // The event carries its value unsigned, so the cast restores the sign: 4294966796 becomes
        // -500. Without it a descent would turn into a huge climb.
        case Act::kSetSigned: put(static_cast<int32_t>(value)); break;
        case Act::kSetU32: put_u32(value, true); break;
        // Any nonzero value counts as on. That includes NaN, which compares unequal to 0, so a
        // variable without a value goes to 0.
        case Act::kToggle: put(old != 0 ? 0 : 1); break;
        case Act::kOn: put(1); break;
        case Act::kOff: put(0); break;
        // Rounding to six decimals keeps repeated steps of 0.01 from piling up binary error.
        case Act::kStep: {
            // A value the simulator never gave (NaN) steps from the low limit.
            double v = std::isnan(old) ? rule->lo : std::round((old + rule->step) * 1e6) / 1e6;
            // Both limits can be reached: 1084 + 1 gives 1085 and is held at 1084.
            put(v < rule->lo ? rule->lo : v > rule->hi ? rule->hi : v);
            break;
        }
        // Works on the distance from lo. With limits 0 and 360, 359 + 1 leaves remainder 0.
        case Act::kWrap: {
            const double span = rule->hi - rule->lo;
            double v = std::isnan(old) ? rule->lo : std::fmod(old + rule->step - rule->lo, span);
            // fmod keeps the sign of its first argument, so 0 - 1 leaves -1; adding the span gives
            // 359.
            if (v < 0) v += span;
            put(v + rule->lo);
            break;
        }
        // The sum is signed and 64 bits wide, so 0 - 1 is -1 and is held at 0; in unsigned
        // arithmetic it would wrap to 4294967295 and end at the upper limit.
        case Act::kStepU32: {
            const int64_t v = static_cast<int64_t>(static_cast<int32_t>(old_u32)) + static_cast<int64_t>(rule->step);
            put_u32(static_cast<uint32_t>(v < rule->lo ? rule->lo : v > rule->hi ? rule->hi : v), false);
            break;
        }
        case Act::kGear: {
            // A lever past the middle of its travel goes up, otherwise down; NaN fails the
            // comparison and gives down. Only GearPosition is read, but the lever and all three
            // legs get the same target, so they agree at once.
            const double target = old > 8191 ? 0 : 16383;
            for (SimVar leg : {SimVar::GearPosition, SimVar::NoseGearPosition, SimVar::LeftGearPosition, SimVar::RightGearPosition})
                a.changes.push_back({static_cast<uint32_t>(leg), raw_of(target)});
            a.what = std::string("gear ") + (target ? "down" : "up");
            break;
        }
    }
    return a;
}

}  // namespace host
