// The caution annunciator's conditions, the two-way switch flip and the
// ground call button's presses, as pure decisions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "jetpanel/systems/cabin_logic.h"

namespace {
using namespace jetpanel::cabin;
using gauge::KeyEvent;

// Everything in order: yaw damper and pitot heat on, both supplies up,
// no flag raised, exit lights armed.
CautionInputs all_clear() {
    // The caution flags and the exit light input are not assigned here, so the "all clear" row
    // also relies on the struct's own defaults leaving them unraised.
    CautionInputs in;
    in.flight_controls_input = 1;
    in.yaw_damper = 1;
    in.pitot_heat = 1;
    in.panel_power = 1;
    in.supply_1 = 28;
    in.supply_2 = 28;
    return in;
}

// Each row changes as little as it can from the all-clear state, so a light that comes on can be
// traced to that change alone.
TEST(CabinLogic, CautionConditionsTestTheirOwnKindOfTruth) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing; one
        // that captured a variable would not convert.
        void (*change)(CautionInputs&);
        bool flight_controls, anti_ice, hydraulics, doors, electrical, fuel, master;
    };
    // Three kinds of test show up in the rows. The yaw damper and pitot heat are on at 1 but not
    // at 0.5, while a flag such as hyd_caution counts at any non-zero value, even -7. Supplies
    // compare against a limit: 25 is still good, 24.9 lights electrical. Losing panel power
    // silences anti-ice but not electrical, and the flight controls light also needs its input
    // above zero. Unarmed exit lights raise master with no other light, so master is more than the
    // sum of the six.
    const Case cases[] = {
        {"all clear", [](CautionInputs&) {}, false, false, false, false, false, false, false},
        {"yaw damper 0.5 is off", [](CautionInputs& i) { i.yaw_damper = 0.5; }, true, false, false, false, false, false, true},
        {"yaw damper off, input 0", [](CautionInputs& i) { i.yaw_damper = 0; i.flight_controls_input = 0; }, false, false, false, false, false, false, false},
        {"yaw damper off, input negative", [](CautionInputs& i) { i.yaw_damper = 0; i.flight_controls_input = -1; }, false, false, false, false, false, false, false},
        {"pitot heat 0.5 is off", [](CautionInputs& i) { i.pitot_heat = 0.5; }, false, true, false, false, false, false, true},
        {"pitot heat off, unpowered", [](CautionInputs& i) { i.pitot_heat = 0; i.panel_power = 0; }, false, false, false, false, false, false, false},
        {"supplies at 25", [](CautionInputs& i) { i.supply_1 = 25; i.supply_2 = 25; }, false, false, false, false, false, false, false},
        {"supply 1 at 24.9", [](CautionInputs& i) { i.supply_1 = 24.9; }, false, false, false, false, true, false, true},
        {"supply 2 at 24.9", [](CautionInputs& i) { i.supply_2 = 24.9; }, false, false, false, false, true, false, true},
        {"unpowered, supply lost", [](CautionInputs& i) { i.panel_power = 0; i.supply_2 = 0; }, false, false, false, false, true, false, true},
        {"hydraulic flag", [](CautionInputs& i) { i.hyd_caution = 1; }, false, false, true, false, false, false, true},
        {"door flag", [](CautionInputs& i) { i.door_caution = 1; }, false, false, false, true, false, false, true},
        {"fuel flag", [](CautionInputs& i) { i.fuel_low_pressure_caution = 1; }, false, false, false, false, false, true, true},
        {"any non-zero flag counts", [](CautionInputs& i) { i.hyd_caution = -7; }, false, false, true, false, false, false, true},
        {"exit lights unarmed: master only", [](CautionInputs& i) { i.exit_lights_unarmed = 1; }, false, false, false, false, false, false, true},
        {"undefined yaw damper is not on", [](CautionInputs& i) { i.yaw_damper = std::numeric_limits<double>::quiet_NaN(); }, true, false, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for every row, so that no change leaks into the next one.
        CautionInputs in = all_clear();
        c.change(in);
        const CautionLights out = caution_lights(in);
        EXPECT_EQ(out.flight_controls, c.flight_controls);
        EXPECT_EQ(out.anti_ice, c.anti_ice);
        EXPECT_EQ(out.hydraulics, c.hydraulics);
        EXPECT_EQ(out.doors, c.doors);
        EXPECT_EQ(out.electrical, c.electrical);
        EXPECT_EQ(out.fuel, c.fuel);
        EXPECT_EQ(out.master, c.master);
    }
}

// The flip is not a bitwise inversion: 5 and 255 both give 0, so a switch holding an odd value
// lands on a clean off at the first press. Both the signed 32-bit and the unsigned 8-bit forms are
// covered.
TEST(CabinLogic, SwitchFlipsOffToOnAndAnythingElseToOff) {
    EXPECT_EQ(toggled<int32_t>(0), 1);
    EXPECT_EQ(toggled<int32_t>(1), 0);
    EXPECT_EQ(toggled<int32_t>(5), 0);
    EXPECT_EQ(toggled<uint8_t>(0), 1);
    EXPECT_EQ(toggled<uint8_t>(255), 0);
}

// With power, state 0 goes to 1 and sounds the horn, and state 1 goes back to 0 silently; both
// send the button event. Otherwise the press sends GroundSpeedBrakeLogic and the state ends at 0
// whatever it was. A power of 0, -2 or NaN counts as none, and a state of 2 takes the same reset
// path even with power.
TEST(CabinLogic, GroundCallAlternatesWithPowerAndResetsWithout) {
    struct Case {
        int32_t state;
        double power;
        KeyEvent event;
        int32_t next;
        bool horn;
    };
    const Case cases[] = {
        {0, 1, KeyEvent::GroundCallButton, 1, true},
        {1, 1, KeyEvent::GroundCallButton, 0, false},
        {0, 0, KeyEvent::GroundSpeedBrakeLogic, 0, false},
        {1, 0, KeyEvent::GroundSpeedBrakeLogic, 0, false},
        {1, -2, KeyEvent::GroundSpeedBrakeLogic, 0, false},
        {2, 1, KeyEvent::GroundSpeedBrakeLogic, 0, false},
        {0, std::nan(""), KeyEvent::GroundSpeedBrakeLogic, 0, false},
    };
    for (const Case& c : cases) {
        // The state and power go into the trace because these rows have no name to identify a
        // failure by.
        SCOPED_TRACE(testing::Message() << "state " << c.state << " power " << c.power);
        const GroundCallPress p = ground_call_press(c.state, c.power);
        EXPECT_EQ(p.event, c.event);
        EXPECT_EQ(p.state, c.next);
        EXPECT_EQ(p.horn, c.horn);
    }
}

}  // namespace
