// The host's answer to key events (host/key_model): each kind of rule on the
// values that matter (limits, the wrap of a circle, BCD, a value never set).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>

#include "frame/sim_ids.h"
#include "host/key_model.h"
#include "host/raw_value.h"

namespace {

using gauge::KeyEvent;
using gauge::SimVar;
using host::double_of;
using host::raw_of;


// Sends key events to host::answer_key_event and checks the variable changes it answers with. Sim
// plays the host's memory: it keeps raw 64-bit values by variable number, lets the rules read them
// through a callback and stores the changes that come back, so events sent in a row build on each
// other. A variable holds either a double or an integer in its low half, and a test has to read it
// back with get() or low() to match.
struct Sim {
    std::map<uint32_t, uint64_t> vars;
    // The changes are stored only after the whole answer is made, so a rule sees the values from
    // before the event. Reading goes through find(), which yields 0 for an unset variable without
    // creating it; the check that vars stays empty depends on that.
    host::KeyAnswer send(KeyEvent e, uint32_t value = 0) {
        host::KeyAnswer a = host::answer_key_event(static_cast<uint32_t>(e), value, [&](uint32_t v) {
            auto it = vars.find(v);
            return it == vars.end() ? uint64_t{0} : it->second;
        });
        for (const host::VarChange& c : a.changes) vars[c.var] = c.raw;
        return a;
    }
    // Indexing the map adds a zero entry for a variable that was never set, so calling this makes
    // vars non-empty.
    double get(SimVar v) { return double_of(vars[static_cast<uint32_t>(v)]); }
    uint32_t low(SimVar v) { return static_cast<uint32_t>(vars[static_cast<uint32_t>(v)]); }
    void set(SimVar v, double d) { vars[static_cast<uint32_t>(v)] = raw_of(d); }
};

TEST(KeyModel, TogglesFlipAndOnOffEventsSet) {
    Sim sim;
    EXPECT_TRUE(sim.send(KeyEvent::AutopilotMasterToggle).known);
    EXPECT_EQ(sim.get(SimVar::AutopilotMasterEngaged), 1);
    sim.send(KeyEvent::AutopilotMasterToggle);
    EXPECT_EQ(sim.get(SimVar::AutopilotMasterEngaged), 0);
    // Any non-zero value counts as on.
    sim.set(SimVar::LandingLights, 0.5);
    sim.send(KeyEvent::LandingLightsSwitch);
    EXPECT_EQ(sim.get(SimVar::LandingLights), 0);
    sim.send(KeyEvent::AltitudeHoldOn);
    // The second event must leave the hold on, which tells a rule that sets from one that toggles.
    sim.send(KeyEvent::AltitudeHoldOn);
    EXPECT_EQ(sim.get(SimVar::AutopilotAltitudeHold), 1);
    sim.send(KeyEvent::AltitudeHoldOff);
    EXPECT_EQ(sim.get(SimVar::AutopilotAltitudeHold), 0);
}

TEST(KeyModel, CirclesWrapBothWays) {
    struct Case {
        KeyEvent event;
        SimVar var;
        // Each event moves by one unit. 359 + 1 gives 0 and not 360, and 0.5 - 1 gives 359.5, so
        // the wrap keeps the fraction.
        double from, to;
    } cases[] = {
        {KeyEvent::SelectedHeadingIncrease, SimVar::AutopilotSelectedHeading, 359, 0},
        {KeyEvent::SelectedHeadingDecrease, SimVar::AutopilotSelectedHeading, 0, 359},
        {KeyEvent::SelectedHeadingIncrease, SimVar::AutopilotSelectedHeading, 90, 91},
        {KeyEvent::Nav1CourseDecrease, SimVar::Nav1Course, 0.5, 359.5},
        {KeyEvent::ClockHoursAdjust, SimVar::ClockHour, 23, 0},
        {KeyEvent::ClockMinutesAdjust, SimVar::ClockMinute, 59, 0},
        {KeyEvent::ClockMinutesAdjust, SimVar::ClockMinute, NAN, 0},  // never set: from the start of the circle
    };
    for (const Case& c : cases) {
        // A new Sim for each case keeps the result of one from becoming the start of the next.
        Sim sim;
        sim.set(c.var, c.from);
        sim.send(c.event);
        EXPECT_DOUBLE_EQ(sim.get(c.var), c.to) << static_cast<uint32_t>(c.event) << " from " << c.from;
    }
}

TEST(KeyModel, StepsStopAtTheirLimits) {
    Sim sim;
    sim.set(SimVar::AltimeterSettingMillibars, 1084);
    sim.send(KeyEvent::BarometricSettingIncrease);
    EXPECT_EQ(sim.get(SimVar::AltimeterSettingMillibars), 1084);
    // The refused increase leaves nothing behind, so one step down shows at once.
    sim.send(KeyEvent::BarometricSettingDecrease);
    EXPECT_EQ(sim.get(SimVar::AltimeterSettingMillibars), 1083);
    // Mach steps stay on hundredths however often they are taken.
    sim.set(SimVar::AutopilotMachHoldValue, 0.78);
    // 21 steps lead from 0.78 to the limit of 0.99 and the other 9 change nothing. Plain repeated
    // adding of 0.01 would gather rounding error, which the comparison below allows only within a
    // few units in the last place.
    for (int i = 0; i < 30; ++i) sim.send(KeyEvent::MachHoldValueIncrease);
    EXPECT_DOUBLE_EQ(sim.get(SimVar::AutopilotMachHoldValue), 0.99);
    // The autobrake selector: an integer in the low half, 0 .. 5.
    sim.vars[static_cast<uint32_t>(SimVar::AutobrakeSetting)] = 0xABCD000000000004ull;
    sim.send(KeyEvent::AutobrakeStepClockwise);
    // The first step went from 4 to 5; this one meets the limit.
    sim.send(KeyEvent::AutobrakeStepClockwise);
    EXPECT_EQ(sim.low(SimVar::AutobrakeSetting), 5u);
    EXPECT_EQ(sim.vars[static_cast<uint32_t>(SimVar::AutobrakeSetting)] >> 32, 0xABCD0000u);  // high half kept
    // Five steps reach 0 and two more are refused; an unsigned subtraction without a limit would
    // wrap to a huge number.
    for (int i = 0; i < 7; ++i) sim.send(KeyEvent::AutobrakeStepAnticlockwise);
    EXPECT_EQ(sim.low(SimVar::AutobrakeSetting), 0u);
}

TEST(KeyModel, SetEventsWriteTheirValue) {
    Sim sim;
    sim.send(KeyEvent::Com1ActiveFrequencySet, 0x1830);  // 118.30, BCD
    EXPECT_EQ(sim.low(SimVar::Com1ActiveFrequencyBcd), 0x1830u);
    sim.send(KeyEvent::AdfFrequencySetAlt, 0x3450);
    EXPECT_EQ(sim.low(SimVar::AdfFrequencyBcd), 0x3450u);
    // The event carries only an unsigned value, so -1500 travels as 4294965796 and the rule has to
    // read it as signed before storing a double.
    sim.send(KeyEvent::AutopilotVerticalSpeedSet, static_cast<uint32_t>(-1500));
    EXPECT_EQ(sim.get(SimVar::AutopilotVerticalSpeedHoldValue), -1500);
    sim.send(KeyEvent::AutopilotAirspeedSet, 250);
    EXPECT_EQ(sim.get(SimVar::AutopilotAirspeedHoldKnots), 250);
    sim.send(KeyEvent::Engine2FuelControlLeverSet, 16384);
    EXPECT_EQ(sim.get(SimVar::Engine2FuelControlLever), 16384);
}

TEST(KeyModel, GearLeverMovesEveryLeg) {
    Sim sim;
    for (SimVar leg : {SimVar::GearPosition, SimVar::NoseGearPosition, SimVar::LeftGearPosition, SimVar::RightGearPosition})
        sim.set(leg, 16383);
    sim.send(KeyEvent::GearLever);
    for (SimVar leg : {SimVar::GearPosition, SimVar::NoseGearPosition, SimVar::LeftGearPosition, SimVar::RightGearPosition})
        EXPECT_EQ(sim.get(leg), 0);
    // The same event works as a toggle: from 0 it brings the legs back to 16383.
    sim.send(KeyEvent::GearLever);
    EXPECT_EQ(sim.get(SimVar::NoseGearPosition), 16383);
}

TEST(KeyModel, EventsWithoutAVariableChangeNothing) {
    Sim sim;
    for (KeyEvent e : {KeyEvent::TransponderLeftKnobRightHalf, KeyEvent::FuelFeedLeftTank, KeyEvent::GroundCallButton,
                       KeyEvent::AutolandStartBatchA, KeyEvent::OverheadPanelWindowButton}) {
        // The value 7 is there to be ignored: it must not turn up in any change.
        const host::KeyAnswer a = sim.send(e, 7);
        EXPECT_FALSE(a.known);
        EXPECT_TRUE(a.changes.empty());
        // Even an event without a rule gets a description.
        EXPECT_FALSE(a.what.empty());
    }
    EXPECT_TRUE(sim.vars.empty());
    // A number outside the listed events gets the same answer. It is passed directly because
    // send() takes a KeyEvent.
    EXPECT_FALSE(host::answer_key_event(0x1FFFF, 0, [](uint32_t) { return uint64_t{0}; }).known);
}

}  // namespace
