// The flight-control and landing-gear indicators' pure decisions: the
// leading-edge flap bands, the out-of-trim ends, the ground speed-brake
// logic, the gear lights, the autobrake knob and the trim pointer's travel.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "host/emulator.h"
#include "jetpanel/systems/controls_logic.h"
#include "jetpanel/systems/controls_scales.h"

namespace {
using namespace jetpanel::controls;
using gauge::KeyEvent;

// Samples sit on both sides of each edge: transit above 0 up to 2044, extended from 2045 to 6149,
// transit again from 6150 to 8184, then extended from 8185. Extended therefore appears in two
// separate bands, and a single threshold could not replace them.
TEST(ControlsLogic, LeadingEdgeLightsChangeAtTheBandEdges) {
    struct Case {
        double flaps;
        FlapLights lights;
    } cases[] = {
        {-1, FlapLights::kNone},      {0, FlapLights::kNone},        {0.5, FlapLights::kTransit},
        {2044, FlapLights::kTransit}, {2045, FlapLights::kExtended}, {4093, FlapLights::kExtended},
        {6149, FlapLights::kExtended}, {6150, FlapLights::kTransit}, {8184, FlapLights::kTransit},
        {8185, FlapLights::kExtended}, {16383, FlapLights::kExtended},
    };
    for (const Case& c : cases) EXPECT_EQ(flap_lights(c.flaps), c.lights) << c.flaps;
}

// The limit is symmetric and inclusive: 16382 lights in either direction, 16381 in neither.
TEST(ControlsLogic, OutOfTrimAtTheLastStepEitherWay) {
    EXPECT_FALSE(out_of_trim(16381));
    EXPECT_TRUE(out_of_trim(16382));
    EXPECT_TRUE(out_of_trim(16383));
    EXPECT_FALSE(out_of_trim(-16381));
    EXPECT_TRUE(out_of_trim(-16382));
    EXPECT_FALSE(out_of_trim(0));
}

TEST(ControlsLogic, ReverserLightNeedsUnlockAndARunningEngine) {
    EXPECT_FALSE(reverser_light(0.000001, 50));  // exactly the threshold: still locked
    EXPECT_TRUE(reverser_light(0.0000011, 50));
    EXPECT_FALSE(reverser_light(0.5, 0));
    EXPECT_FALSE(reverser_light(0.5, -1));
    EXPECT_TRUE(reverser_light(0.5, 0.1));
}

TEST(ControlsLogic, GroundSpeedBrakeEvents) {
    struct Case {
        const char* what;
        // Filled by position in the rows below: on-ground flag, the two reversers, the two
        // engines, the two thrust levers. Reordering the struct's fields would silently change
        // what the rows mean.
        SpeedBrakeInputs in;
        KeyEvent event;
    } cases[] = {
        {"engines stopped on the ground", {1.0, 0, 0, 0, 0, 0, 0}, KeyEvent::GroundSpeedBrakeLogic},
        {"engines at -1 count as stopped", {1.0, 0, 0, -1, -1, 0, 0}, KeyEvent::GroundSpeedBrakeLogic},
        {"airborne, engines stopped", {0, 0, 0, 0, 0, 0, 0}, KeyEvent{}},
        {"on-ground flag 0.5 is airborne", {0.5, 0.5, 0, 50, 0, 5000, 0}, KeyEvent{}},
        {"on-ground flag 2 is airborne", {2, 0, 0, 0, 0, 0, 0}, KeyEvent{}},
        {"reverser unlocked, idle levers", {1.0, 0.5, 0, 0, 30, 0, 0}, KeyEvent::GroundSpeedBrakeReverserUnlocked},
        {"second reverser unlocked", {1.0, 0, 0.5, 30, 0, 0, 0}, KeyEvent::GroundSpeedBrakeReverserUnlocked},
        {"reverser unlocked, engines stopped", {1.0, 0.5, 0.5, 0, 0, 0, 0}, KeyEvent{}},
        {"running, lever 1 at exactly 1000", {1.0, 0, 0, 30, 30, 1000, 0}, KeyEvent{}},
        {"running, lever 1 past 1000", {1.0, 0, 0, 30, 0, 1001, 0}, KeyEvent::GroundSpeedBrakeThrustAdvanced},
        {"running, lever 2 past 1000", {1.0, 0, 0, 0, 30, 0, 1001}, KeyEvent::GroundSpeedBrakeThrustAdvanced},
        {"reverser at the threshold is locked", {1.0, 0.000001, 0, 30, 0, 2000, 0},
         KeyEvent::GroundSpeedBrakeThrustAdvanced},
    };
    // KeyEvent{} is the zero value and stands for no event. Only a flag of exactly 1.0 counts as
    // on the ground, since both 0.5 and 2 give nothing. One running engine is enough, even when it
    // is not the one whose reverser is unlocked or whose lever is advanced. With both engines
    // stopped, an unlocked reverser suppresses the event that stopped engines otherwise send.
    for (const Case& c : cases) EXPECT_EQ(ground_speed_brake_event(c.in), c.event) << c.what;
}

// At position 0 the light depends on the other inputs: red when thrust is below 2000 with flaps
// out, unless the hold flag is exactly 1.0. The last check reuses the approach inputs because they
// give red at 0, so the off result at -1 must come from the position.
TEST(ControlsLogic, GearLights) {
    const GearInputs clean{0, 0, 0};
    const GearInputs approach{0, 1, 0};           // thrust back, flaps 1
    const GearInputs held{0, 1, 1.0};             // ... with the airspeed hold on
    const GearInputs half_hold{0, 1, 0.5};        // a hold flag that is not exactly 1.0
    const GearInputs power{2000, 1, 0};           // thrust lever at 2000 is not back
    EXPECT_EQ(gear_light(0, clean), GearLight::kOff);
    EXPECT_EQ(gear_light(0, approach), GearLight::kRed);
    EXPECT_EQ(gear_light(0, held), GearLight::kOff);
    EXPECT_EQ(gear_light(0, half_hold), GearLight::kRed);
    EXPECT_EQ(gear_light(0, power), GearLight::kOff);
    EXPECT_EQ(gear_light(0, GearInputs{1999, 1, 0}), GearLight::kRed);
    // Between the ends the gear is red, and from 16383 upwards green, whichever of these inputs is
    // given; 1 and 16382 are the outermost positions still red.
    for (const GearInputs& in : {clean, approach, held, power}) {
        EXPECT_EQ(gear_light(8000, in), GearLight::kRed);
        EXPECT_EQ(gear_light(1, in), GearLight::kRed);
        EXPECT_EQ(gear_light(16382, in), GearLight::kRed);
        EXPECT_EQ(gear_light(16383, in), GearLight::kGreen);
        EXPECT_EQ(gear_light(20000, in), GearLight::kGreen);
    }
    // Below 0 is neither up nor running.
    EXPECT_EQ(gear_light(-1, approach), GearLight::kOff);
}

TEST(ControlsLogic, AutobrakeKnobReadsTheLowWordAsAnInteger) {
    for (uint32_t s = 0; s <= 5; ++s) EXPECT_EQ(autobrake_knob_image(s), static_cast<double>(s));
    // A negative setting passes through as the unsigned number of its bits.
    EXPECT_EQ(autobrake_knob_image(0xFFFFFFFFu), 4294967295.0);
    // With only the top bit set, a conversion through a signed integer would give -2147483648
    // instead.
    EXPECT_EQ(autobrake_knob_image(0x80000000u), 2147483648.0);
}

TEST(ControlsLogic, YawDamperLightNeedsPowerAndTheDamperOff) {
    EXPECT_TRUE(yaw_damper_light(1, 0));
    EXPECT_FALSE(yaw_damper_light(0, 0));
    EXPECT_FALSE(yaw_damper_light(-1, 0));
    EXPECT_FALSE(yaw_damper_light(1, 1));
    // Here a half value is enough to keep the light out, unlike the yaw damper test in
    // caution_lights, which takes 0.5 as off.
    EXPECT_FALSE(yaw_damper_light(1, 0.5));
}

TEST(ControlsScales, FlapDialRunsUpToFortyInIncreasingValues) {
    // Fatal because entry 8 is read below and must exist.
    ASSERT_EQ(gauge::dial_size(kFlapDial), 9u);
    EXPECT_EQ(kFlapDial[0].value, 0);
    EXPECT_EQ(kFlapDial[8].value, 16382);
    // Strictly greater, so two neighbouring entries with equal values fail as well.
    for (size_t i = 1; i < 9; ++i) EXPECT_GT(kFlapDial[i].value, kFlapDial[i - 1].value);
}

TEST(ControlsScales, TrimPointerStaysOnTheScaleByTheHostsSliderRule) {
    // Through the emulator's slider rule, over the whole trim range.
    auto place = [](double trim) {
        return host::slider_place(trim * kTrimSliderScale, kTrimPointerRestY, kTrimPointerHeight, kTrimScaleHeight);
    };
    // Zero trim must add no offset at all, leaving the pointer exactly at its rest position.
    EXPECT_EQ(place(0), kTrimPointerRestY);
    // The step grows with distance from zero: about 2048 at the ends, 0.25 at the centre, so the
    // middle is sampled finely in few iterations. The sweep need not land on 16383, which is why
    // both ends are checked separately afterwards.
    for (double trim = -16383; trim <= 16383; trim += 0.25 + std::fabs(trim) / 8) {
        EXPECT_GE(place(trim), 0) << trim;
        // The place is the pointer's near edge, so its height is added to test the far edge
        // against the scale.
        EXPECT_LE(place(trim) + kTrimPointerHeight, kTrimScaleHeight) << trim;
    }
    // Full trim must reach the very ends, not merely stay inside them; a scale factor that is too
    // small would pass the loop but fail here.
    EXPECT_EQ(place(-16383), 0);
    EXPECT_EQ(place(16383), kTrimScaleHeight - kTrimPointerHeight);
}

}  // namespace
