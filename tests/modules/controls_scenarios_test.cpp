// The flight-control and landing-gear indicators together on one panel: an
// approach and landing with flaps, gear, autobrake and speed brake; the
// panel lights switching every indicator at once; and the yaw panel's click
// sharing its sound slot with the autopilot panel across installs.
#include "support/module_test.h"

#include <string>
#include <vector>

#include "frame/gauge_frame.h"
#include "sound/stand_in/fssound_stand_in.h"

namespace {
using namespace gauge;
using testing_support::ModuleTest;

const char* const kToggleClick = "Sound\\Jetpanel_toggle_light.wav";

// Chain positions as the gauges' tables give them.
constexpr uint32_t kLitFace = 1, kDayPointer = 2, kLitPointer = 3;     // flaps and trim
constexpr uint32_t kTransitLight = 4, kExtendedLight = 5;               // flaps
constexpr uint32_t kRightGreen = 1, kRightRed = 2, kLeftGreen = 3, kLeftRed = 4, kNoseGreen = 5, kNoseRed = 6;
constexpr uint32_t kAutobrakeKnob = 2;
constexpr uint32_t kYawDamperLight = 4;

class ControlsPanel : public ModuleTest {
  protected:
    host::Gauge* flaps = nullptr;
    host::Gauge* trim = nullptr;
    host::Gauge* out_trim = nullptr;
    host::Gauge* speed_brake = nullptr;
    host::Gauge* rev = nullptr;
    host::Gauge* autobrake = nullptr;
    host::Gauge* gear = nullptr;
    host::Gauge* yaw = nullptr;

    void SetUp() override {
        fssound_stand_in_reset();
        ASSERT_TRUE(load("jetpanel"));
        cruise();
        flaps = host.install("flaps");
        trim = host.install("trim");
        out_trim = host.install("out_trim");
        speed_brake = host.install("speed_brake_light");
        rev = host.install("rev");
        autobrake = host.install("autobrake");
        gear = host.install("gear_lights");
        yaw = host.install("yaw");
        ASSERT_TRUE(flaps && trim && out_trim && speed_brake && rev && autobrake && gear && yaw);
    }

    // Clean, gear up, engines at cruise thrust, autobrake OFF, day panel powered.
    void cruise() {
        host.set(SimVar::PanelLights, 0);
        host.set(SimVar::PanelPower, 1);
        host.set(SimVar::TrailingEdgeFlaps, 0);
        host.set(SimVar::ElevatorTrim, 0);
        host.set(SimVar::SpeedBrakeArmed, 0);
        host.set(SimVar::Engine1ReverserPosition, 0);
        host.set(SimVar::Engine2ReverserPosition, 0);
        host.set(SimVar::Engine1N1Percent, 85);
        host.set(SimVar::Engine2N1Percent, 85);
        host.set(SimVar::OnGround, 0);
        host.set(SimVar::Engine1ThrustLever, 12000);
        host.set(SimVar::Engine2ThrustLever, 12000);
        host.set_u32(SimVar::AutobrakeSetting, 1);
        host.set(SimVar::NoseGearPosition, 0);
        host.set(SimVar::LeftGearPosition, 0);
        host.set(SimVar::RightGearPosition, 0);
        host.set(SimVar::AutopilotAirspeedHold, 0);
        host.set(SimVar::YawDamper, 1);
        host.set(SimVar::BatterySwitch, 1);
    }
    void gear_at(double p) {
        host.set(SimVar::NoseGearPosition, p);
        host.set(SimVar::LeftGearPosition, p);
        host.set(SimVar::RightGearPosition, p);
    }
    std::vector<uint32_t> gear_lit() {
        std::vector<uint32_t> out;
        for (uint32_t p = kRightGreen; p <= kNoseRed; ++p)
            if (gear->visible(p)) out.push_back(p);
        return out;
    }
    // What every switchable element of the eight gauges shows, for comparing panels.
    std::vector<bool> panel_state() {
        std::vector<bool> out;
        for (host::Gauge* g : {flaps, trim, out_trim, speed_brake, rev, autobrake, gear, yaw})
            for (uint32_t p = 0; p < g->chain_length(); ++p) out.push_back(g->visible(p));
        return out;
    }
};

TEST_F(ControlsPanel, ApproachAndLanding) {
    host.refresh_all();
    EXPECT_FALSE(flaps->visible(kTransitLight));
    EXPECT_FALSE(flaps->visible(kExtendedLight));
    EXPECT_TRUE(gear_lit().empty());
    EXPECT_EQ(autobrake->value(kAutobrakeKnob), 1.0);  // OFF
    EXPECT_TRUE(host.key_events().empty());

    // Flaps 1 on the way out: the leading edge runs, then is out.
    host.set(SimVar::Engine1ThrustLever, 1500);
    host.set(SimVar::Engine2ThrustLever, 1500);
    host.set(SimVar::TrailingEdgeFlaps, 1200);
    host.refresh_all();
    EXPECT_TRUE(flaps->visible(kTransitLight));
    EXPECT_FALSE(flaps->visible(kExtendedLight));
    EXPECT_EQ(flaps->value(kDayPointer), 1200);
    // Flaps out, thrust back and the gear still up: all three red.
    EXPECT_EQ(gear_lit(), (std::vector<uint32_t>{kRightRed, kLeftRed, kNoseRed}));
    host.set(SimVar::TrailingEdgeFlaps, 2046);
    host.refresh_all();
    EXPECT_FALSE(flaps->visible(kTransitLight));
    EXPECT_TRUE(flaps->visible(kExtendedLight));

    // Gear down: red in transit, then green; flaps through 5 to 15.
    gear_at(6000);
    host.set(SimVar::TrailingEdgeFlaps, 7000);
    host.refresh_all();
    EXPECT_EQ(gear_lit(), (std::vector<uint32_t>{kRightRed, kLeftRed, kNoseRed}));
    EXPECT_TRUE(flaps->visible(kTransitLight));
    host.set(SimVar::NoseGearPosition, 16383);
    host.refresh_all();
    EXPECT_EQ(gear_lit(), (std::vector<uint32_t>{kRightRed, kLeftRed, kNoseGreen}));
    gear_at(16383);
    host.set(SimVar::TrailingEdgeFlaps, 10234);
    host.refresh_all();
    EXPECT_EQ(gear_lit(), (std::vector<uint32_t>{kRightGreen, kLeftGreen, kNoseGreen}));
    EXPECT_TRUE(flaps->visible(kExtendedLight));
    EXPECT_FALSE(flaps->visible(kTransitLight));

    // Autobrake to 2: two clicks clockwise; the host steps the setting.
    host.clear_logs();
    EXPECT_TRUE(autobrake->click(130, 90));
    EXPECT_TRUE(autobrake->click(130, 90));
    EXPECT_EQ(host.key_ids(), (std::vector<uint32_t>{0x102FA, 0x102FA}));
    host.set_u32(SimVar::AutobrakeSetting, 3);
    // Speed brake armed.
    host.set(SimVar::SpeedBrakeArmed, 1);
    host.refresh_all();
    EXPECT_EQ(autobrake->value(kAutobrakeKnob), 3.0);
    EXPECT_TRUE(speed_brake->visible(1));
    EXPECT_EQ(host.key_ids(), (std::vector<uint32_t>{0x102FA, 0x102FA}));  // nothing sent in the air

    // Touchdown at idle: nothing until a reverser unlocks, then the
    // reverser event on every refresh and both REV lights.
    host.set(SimVar::OnGround, 1.0);
    host.set(SimVar::Engine1ThrustLever, 0);
    host.set(SimVar::Engine2ThrustLever, 0);
    host.set(SimVar::Engine1N1Percent, 30);
    host.set(SimVar::Engine2N1Percent, 30);
    host.clear_logs();
    host.refresh_all(2);
    EXPECT_TRUE(host.key_events().empty());
    host.set(SimVar::Engine1ReverserPosition, 0.4);
    host.set(SimVar::Engine2ReverserPosition, 0.4);
    host.refresh_all(2);
    EXPECT_EQ(host.key_ids(), (std::vector<uint32_t>{0x10210, 0x10210}));
    EXPECT_TRUE(rev->visible(1));
    EXPECT_TRUE(rev->visible(2));

    // Reversers stowed, flaps up, engines shut down at the gate.
    host.set(SimVar::Engine1ReverserPosition, 0);
    host.set(SimVar::Engine2ReverserPosition, 0);
    host.set(SimVar::TrailingEdgeFlaps, 0);
    host.set(SimVar::Engine1N1Percent, 0);
    host.set(SimVar::Engine2N1Percent, 0);
    host.clear_logs();
    host.refresh_all(2);
    EXPECT_EQ(host.key_ids(), (std::vector<uint32_t>{0x10000, 0x10000}));
    EXPECT_FALSE(rev->visible(1));
    EXPECT_FALSE(flaps->visible(kTransitLight));
    EXPECT_FALSE(flaps->visible(kExtendedLight));
    EXPECT_EQ(gear_lit(), (std::vector<uint32_t>{kRightGreen, kLeftGreen, kNoseGreen}));
}

// The flap dial follows night rule N1 (lights exactly 1.0), the trim,
// autobrake and yaw panels rule N2 (lights non-zero); both want panel power
// above 0. The plain annunciator lights do not change with the panel lights.
TEST_F(ControlsPanel, PanelLightsSwitchEveryIndicatorAtOnce) {
    host.set(SimVar::ElevatorTrim, 16383);
    host.set(SimVar::SpeedBrakeArmed, 1);
    host.set(SimVar::TrailingEdgeFlaps, 1000);
    gear_at(8000);
    host.refresh_all();
    const std::vector<bool> lights_out_at_day = [&] {
        std::vector<bool> v;
        for (host::Gauge* g : {out_trim, speed_brake, rev, gear})
            for (uint32_t p = 0; p < g->chain_length(); ++p) v.push_back(g->visible(p));
        return v;
    }();

    struct Case {
        double lights, power;
        bool n1, n2;
    } cases[] = {
        {0, 1, false, false},    {0.5, 1, false, true},  {1.0, 1, true, true},     {2.0, 1, false, true},
        {-1, 1, false, true},    {1.0, 0, false, false}, {1.0, -1, false, false},  {0.5, -0.5, false, false},
        {1.0, 0.01, true, true},
    };
    for (const Case& c : cases) {
        const std::string what = "lights " + std::to_string(c.lights) + ", power " + std::to_string(c.power);
        host.set(SimVar::PanelLights, c.lights);
        host.set(SimVar::PanelPower, c.power);
        host.refresh_all();
        EXPECT_EQ(flaps->visible(kLitFace), c.n1) << what;
        EXPECT_EQ(flaps->visible(kLitPointer), c.n1) << what;
        EXPECT_EQ(flaps->visible(kDayPointer), !c.n1) << what;
        EXPECT_EQ(trim->visible(kLitFace), c.n2) << what;
        EXPECT_EQ(trim->visible(kLitPointer), c.n2) << what;
        EXPECT_EQ(trim->visible(kDayPointer), !c.n2) << what;
        EXPECT_EQ(autobrake->visible(1), c.n2) << what;
        EXPECT_EQ(yaw->visible(1), c.n2) << what;
        // The knobs, switches and backgrounds stay drawn.
        for (host::Gauge* g : {flaps, trim, autobrake, yaw}) EXPECT_TRUE(g->visible(0)) << g->name() << " " << what;
        EXPECT_TRUE(autobrake->visible(kAutobrakeKnob)) << what;
        for (uint32_t p : {2u, 3u, 5u}) EXPECT_TRUE(yaw->visible(p)) << what;
        std::vector<bool> lights_out;
        for (host::Gauge* g : {out_trim, speed_brake, rev, gear})
            for (uint32_t p = 0; p < g->chain_length(); ++p) lights_out.push_back(g->visible(p));
        EXPECT_EQ(lights_out, lights_out_at_day) << what;
    }
    // Back to day: the same panel as before the lights came on.
    host.set(SimVar::PanelLights, 0);
    host.set(SimVar::PanelPower, 1);
    host.refresh_all();
    const std::vector<bool> day = panel_state();
    host.set(SimVar::PanelLights, 1);
    host.refresh_all();
    host.set(SimVar::PanelLights, 0);
    host.refresh_all();
    EXPECT_EQ(panel_state(), day);
}

// The yaw panel's click is the module's one toggle-click slot: the
// autopilot panel releasing it leaves the yaw switches to reload it once.
TEST_F(ControlsPanel, ToggleClickSlotIsSharedWithTheAutopilotPanel) {
    host::Gauge* autopilot = host.install("autopilot");
    ASSERT_NE(autopilot, nullptr);
    const uint32_t released = fssound_stand_in_handle_of(kToggleClick);
    autopilot->remove();
    host.clear_logs();
    fssound_stand_in_clear_calls();
    yaw->click_child(0);
    std::vector<FsSoundCall> calls(fssound_stand_in_call_count());
    for (int i = 0; i < static_cast<int>(calls.size()); ++i) fssound_stand_in_call(i, &calls[i]);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].op, kOpPlay);
    EXPECT_EQ(calls[0].handle, 0u);  // the release forgot the handle with its sound
    EXPECT_EQ(calls[1].op, kOpLoad);
    EXPECT_EQ(calls[2].op, kOpPlay);
    EXPECT_EQ(calls[2].handle, fssound_stand_in_handle_of(kToggleClick));
    EXPECT_NE(calls[2].handle, released);
    EXPECT_EQ(host.key_ids(), (std::vector<uint32_t>{0x10101}));
}

// Nothing of these panels is kept by the gauges themselves: removed and
// installed again, each shows the host's state at once.
TEST_F(ControlsPanel, ReinstalledIndicatorsShowTheHostsStateAtOnce) {
    host.set_u32(SimVar::AutobrakeSetting, 5);
    host.set(SimVar::YawDamper, 0);
    gear_at(16383);
    host.refresh_all();
    autobrake->remove();
    yaw->remove();
    gear->remove();
    autobrake = host.install("autobrake");
    yaw = host.install("yaw");
    gear = host.install("gear_lights");
    ASSERT_TRUE(autobrake && yaw && gear);
    autobrake->refresh();
    yaw->refresh();
    gear->refresh();
    EXPECT_EQ(autobrake->value(kAutobrakeKnob), 5.0);
    EXPECT_EQ(yaw->value(5), 0.0);
    EXPECT_TRUE(yaw->visible(kYawDamperLight));
    EXPECT_EQ(gear_lit(), (std::vector<uint32_t>{kRightGreen, kLeftGreen, kNoseGreen}));
}

}  // namespace
