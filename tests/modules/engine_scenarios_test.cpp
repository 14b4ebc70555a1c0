// Scenarios of the main panel with the engine instruments installed together:
// a ground start of engine 1 through the start switch, with a small stand-in
// for the host's engine answering the switch's key events, and the panel
// lights switching every engine dial at once.
#include "support/module_test.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "frame/gauge_frame.h"
#include "sound/stand_in/fssound_stand_in.h"

namespace {
using namespace gauge;
using testing_support::ModuleTest;

constexpr const char* kSolenoid = "Sound\\Jetpanel_solenoid.wav";

int solenoid_plays() {
    int n = 0;
    const uint32_t handle = fssound_stand_in_handle_of(kSolenoid);
    for (int32_t i = 0; i < fssound_stand_in_call_count(); ++i) {
        FsSoundCall c{};
        fssound_stand_in_call(i, &c);
        n += c.op == kOpPlay && c.handle == handle;
    }
    return n;
}

// Chain positions used below.
constexpr uint32_t kN1Limit = 2, kN1Tenths = 4, kN1Units = 5, kN1Tens = 6;
constexpr uint32_t kN2Tens = 5;
constexpr uint32_t kEgtLimit = 2, kEgtTens = 4, kEgtHundreds = 5, kEgtDayNeedle = 7;
constexpr uint32_t kStartSwitch1 = 2;
constexpr uint32_t kLowOil1 = 1, kStartValve1 = 2, kLowOil2 = 3, kStartValve2 = 4;
constexpr uint32_t kOilPressureDayNeedle = 2;

// The host's engine 1, as far as the start needs it: the starter turns the
// core while its key event arrives; past 25 % N2 the engine lights and
// accelerates on its own to idle, then follows the thrust the test asks for.
struct EngineOne {
    double n2 = 0;
    double n1 = 0;
    double egt_c = 0;
    bool starter = false;
    bool lit = false;
    double target_n1 = 22;

    void step(const std::vector<host::KeyEventSent>& events) {
        starter = std::any_of(events.begin(), events.end(), [](const host::KeyEventSent& k) {
            return k.id == static_cast<uint32_t>(KeyEvent::Engine1StarterGround);
        });
        if (starter) n2 = std::min(n2 + 4, 60.0);
        if (n2 > 25) lit = true;
        if (lit) {
            n2 = std::min(n2 + 3, 62.0);
            n1 = std::abs(target_n1 - n1) < 0.05 ? target_n1 : n1 + (target_n1 - n1) * 0.5;
            egt_c = std::min(egt_c + 60, n1 > 100 ? 930.0 : 450.0);
        }
    }
    void publish(host::Emulator& host) const {
        host.set(SimVar::Engine1N2Percent, n2);
        host.set(SimVar::Engine1N1Percent, n1);
        host.set(SimVar::Engine1Egt, egt_c * 1.8076 + 488.94);
        host.set(SimVar::Engine1OilPressure, n2 * 145);  // 0..14500 over 0..100 % N2
        host.set(SimVar::Engine1StarterEngaged, starter ? 1 : 0);
    }
};

class EngineScenarios : public ModuleTest {
  protected:
    void SetUp() override {
        fssound_stand_in_reset();
        ASSERT_TRUE(load("jetpanel"));
    }
};

TEST_F(EngineScenarios, GroundStartOfEngineOne) {
    host::Gauge* starter = host.install("starter");
    host::Gauge* lights = host.install("engine_lights");
    host::Gauge* n1 = host.install("n1_1");
    host::Gauge* n2 = host.install("n2_1");
    host::Gauge* egt = host.install("egt_1");
    host::Gauge* oil = host.install("oil_press_1");
    ASSERT_TRUE(starter && lights && n1 && n2 && egt && oil);
    host.set(SimVar::PanelPower, 1);
    host.set(SimVar::PanelLights, 0);
    host.set(SimVar::Engine2OilPressure, 0);
    EngineOne engine;
    engine.publish(host);
    auto run = [&] {
        host.clear_logs();
        host.refresh_all();
        engine.step(host.key_events());
        engine.publish(host);
    };

    // Cold and dark: both low oil pressure lights, no start valve, switches at OFF.
    run();
    EXPECT_TRUE(lights->visible(kLowOil1));
    EXPECT_TRUE(lights->visible(kLowOil2));
    EXPECT_TRUE(lights->hidden(kStartValve1));
    EXPECT_EQ(starter->value(kStartSwitch1), 1);
    EXPECT_EQ(host.count(KeyEvent::Engine1StartSwitchOffOrIgnition), 1);

    // Start switch 1 to GRD: the starter key event goes out every refresh and
    // the host engages the starter, so the start valve light comes on.
    ASSERT_TRUE(starter->click(50, 70));
    run();
    EXPECT_EQ(host.count(KeyEvent::Engine1StarterGround), 1);
    EXPECT_EQ(host.count(KeyEvent::Engine1StartSwitchOffOrIgnition), 0);
    run();
    EXPECT_TRUE(lights->visible(kStartValve1));
    EXPECT_EQ(starter->value(kStartSwitch1), 0);

    // N2 climbs through 40 % with the switch held at GRD; the oil pressure
    // light goes out on the way.
    int refreshes = 0;
    bool oil_light_went_out = false;
    while (engine.n2 <= 40 && refreshes < 50) {
        run();
        ++refreshes;
        EXPECT_EQ(host.count(KeyEvent::Engine1StarterGround), 1);
        EXPECT_EQ(starter->value(kStartSwitch1), 0);
        EXPECT_TRUE(lights->visible(kStartValve1));
        if (lights->hidden(kLowOil1)) oil_light_went_out = true;
    }
    ASSERT_GT(engine.n2, 40);
    EXPECT_TRUE(oil_light_went_out);
    EXPECT_EQ(solenoid_plays(), 0);

    // The refresh that sees N2 past 40 sends the starter once more and springs
    // the switch back to OFF with the solenoid's click.
    run();
    EXPECT_EQ(host.count(KeyEvent::Engine1StarterGround), 1);
    EXPECT_EQ(starter->value(kStartSwitch1), 1);
    EXPECT_EQ(solenoid_plays(), 1);
    run();
    EXPECT_EQ(host.count(KeyEvent::Engine1StarterGround), 0);
    EXPECT_EQ(host.count(KeyEvent::Engine1StartSwitchOffOrIgnition), 1);
    run();  // the host has let go of the starter
    EXPECT_TRUE(lights->hidden(kStartValve1));
    EXPECT_TRUE(lights->hidden(kLowOil1));
    EXPECT_TRUE(lights->visible(kLowOil2));  // engine 2 is still cold
    EXPECT_GT(oil->value(kOilPressureDayNeedle), 2000);

    // The engine settles at idle: N2 62 %, N1 22 %, EGT 450 degrees, no limits.
    run();
    for (int i = 0; i < 20; ++i) run();
    EXPECT_EQ(solenoid_plays(), 1);
    EXPECT_NEAR(n2->value(kN2Tens, host::kY), 6, 1e-9);
    EXPECT_NEAR(n1->value(kN1Tens, host::kY), 2, 1e-9);
    EXPECT_NEAR(n1->value(kN1Units, host::kY), 2, 1e-9);
    EXPECT_NEAR(egt->value(kEgtHundreds, host::kY), 4, 1e-9);
    EXPECT_NEAR(egt->value(kEgtTens, host::kY), 5, 1e-9);
    EXPECT_NEAR(egt->value(kEgtDayNeedle), 450, 1e-6);
    EXPECT_TRUE(n1->hidden(kN1Limit));
    EXPECT_TRUE(egt->hidden(kEgtLimit));

    // Full thrust past the limits: N1 107 %, EGT 930 degrees.
    engine.target_n1 = 107;
    for (int i = 0; i < 40; ++i) run();
    EXPECT_TRUE(n1->visible(kN1Limit));
    EXPECT_TRUE(egt->visible(kEgtLimit));
    EXPECT_NEAR(n1->value(kN1Tenths, host::kY), 0, 1e-3);
    EXPECT_NEAR(n1->value(kN1Units, host::kY), 7, 1e-3);
}

TEST_F(EngineScenarios, PanelLightsSwitchEveryEngineDialAtOnce) {
    // Each dial with its day needles and its lit face and night needles.
    const struct {
        const char* gauge;
        std::vector<uint32_t> day, lit;
    } dials[] = {
        {"n1_1", {8, 9}, {1, 10, 11}}, {"n1_2", {8, 9}, {1, 10, 11}}, {"n2_1", {7}, {1, 8}},
        {"n2_2", {7}, {1, 8}},         {"egt_1", {7}, {1, 8}},        {"egt_2", {7}, {1, 8}},
        {"ff_1", {6}, {1, 7}},         {"ff_2", {6}, {1, 7}},         {"oil_press_1", {2}, {1, 3}},
        {"oil_press_2", {2}, {1, 3}},  {"oil_temp_1", {2}, {1, 3}},   {"oil_temp_2", {2}, {1, 3}},
        {"oil_qty_1", {2}, {1, 3}},    {"oil_qty_2", {2}, {1, 3}},    {"vib_1", {2}, {1, 3}},
        {"vib_2", {2}, {1, 3}},
    };
    std::vector<host::Gauge*> gauges;
    for (const auto& d : dials) {
        gauges.push_back(host.install(d.gauge));
        ASSERT_NE(gauges.back(), nullptr) << d.gauge;
    }
    host::Gauge* starter = host.install("starter");
    host::Gauge* tat = host.install("tat");
    host::Gauge* lights = host.install("engine_lights");
    ASSERT_TRUE(starter && tat && lights);

    const struct {
        double lights, power;
        bool dials_lit, legends_lit;
    } steps[] = {
        {0, 1, false, false},
        {1.0, 1, true, true},
        {0.5, 1, false, true},   // the dials want exactly 1.0, the start switch legends any light
        {1.0, 0, false, false},  // no power: day faces everywhere
        {1.0, 1, true, true},
        {0, 1, false, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE("lights " + std::to_string(s.lights) + " power " + std::to_string(s.power));
        host.set(SimVar::PanelLights, s.lights);
        host.set(SimVar::PanelPower, s.power);
        host.refresh_all();
        for (size_t i = 0; i < gauges.size(); ++i) {
            for (uint32_t p : dials[i].day) EXPECT_EQ(gauges[i]->visible(p), !s.dials_lit) << dials[i].gauge << " " << p;
            for (uint32_t p : dials[i].lit) EXPECT_EQ(gauges[i]->visible(p), s.dials_lit) << dials[i].gauge << " " << p;
        }
        EXPECT_EQ(starter->visible(1), s.legends_lit);
        for (uint32_t p = 0; p < 5; ++p) EXPECT_TRUE(tat->visible(p));  // the TAT readout has no lit set
    }
}

}  // namespace
