// The hydraulic and anti-ice panels' pure decisions: low-pressure lights and
// lost systems, the pumps an install brings on, the door lights, and the
// timing of an anti-ice valve's transit from its two switch samples.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "jetpanel/systems/overhead_logic.h"

namespace {
using namespace jetpanel::overhead;

TEST(OverheadLogic, LowPressureLightsFollowSwitchesAndEngineSpeed) {
    struct Case {
        PumpSwitches s;
        double n2_1, n2_2;
        bool eng1, elec2, elec1, eng2, b_lost, all_lost;
    };
    const Case cases[] = {
        // Both engines at exactly 25 %: the engine-driven pumps give pressure.
        {{1, 1, 1, 1}, 25, 25, false, false, false, false, false, false},
        {{1, 1, 1, 1}, 24.99, 25, true, false, false, false, false, false},
        {{1, 1, 1, 1}, 60, 24.99, false, false, false, true, false, false},
        // A switched-off engine pump is low however fast its engine turns.
        {{0, 1, 1, 0}, 90, 90, true, false, false, true, false, false},
        // Electric pump 1 off with engine 2 stopped: system B lost, A still pressed.
        {{1, 1, 0, 1}, 60, 10, false, false, true, true, true, false},
        {{0, 0, 0, 0}, 90, 90, true, true, true, true, true, true},
        {{1, 0, 0, 1}, 0, 0, true, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.s.eng1 << c.s.elec2 << c.s.elec1 << c.s.eng2 << " N2 " << c.n2_1 << "/"
                                        << c.n2_2);
        const LowPressure p = low_pressure(c.s, c.n2_1, c.n2_2);
        EXPECT_EQ(p.eng1, c.eng1);
        EXPECT_EQ(p.elec2, c.elec2);
        EXPECT_EQ(p.elec1, c.elec1);
        EXPECT_EQ(p.eng2, c.eng2);
        EXPECT_EQ(any_low(p), c.eng1 || c.elec2 || c.elec1 || c.eng2);
        EXPECT_EQ(system_b_lost(p), c.b_lost);
        EXPECT_EQ(both_systems_lost(p), c.all_lost);
    }
}

TEST(OverheadLogic, InstallSwitchesOnTheRunningEnginesSystemsAndNothingOff) {
    const PumpSwitches initial{1, 0, 0, 1};
    auto same = [](PumpSwitches a, PumpSwitches b) {
        return a.eng1 == b.eng1 && a.elec2 == b.elec2 && a.elec1 == b.elec1 && a.eng2 == b.eng2;
    };
    EXPECT_TRUE(same(pumps_at_install(initial, 25, 25), initial));  // must exceed 25
    EXPECT_TRUE(same(pumps_at_install(initial, 25.01, 0), PumpSwitches{1, 1, 0, 1}));
    EXPECT_TRUE(same(pumps_at_install(initial, 0, 25.01), PumpSwitches{1, 0, 1, 1}));
    EXPECT_TRUE(same(pumps_at_install(PumpSwitches{0, 0, 0, 0}, 80, 80), PumpSwitches{1, 1, 1, 1}));
    EXPECT_TRUE(same(pumps_at_install(PumpSwitches{0, 1, 1, 0}, 0, 0), PumpSwitches{0, 1, 1, 0}));
}

TEST(OverheadLogic, DoorLightsNeedTheAircraftParkedWithEnginesDown) {
    DoorInputs parked;
    parked.parking_brake = 32767;
    struct Case {
        const char* what;
        DoorInputs in;
        bool forward, aft;
    };
    auto with = [&](auto change) {
        DoorInputs in = parked;
        change(in);
        return in;
    };
    const Case cases[] = {
        {"engines stopped", parked, true, true},
        {"N2 3 on both", with([](DoorInputs& d) { d.n2_engine1 = d.n2_engine2 = 3; }), true, false},
        {"N2 0.1 on one", with([](DoorInputs& d) { d.n2_engine2 = 0.1; }), true, false},
        {"N2 0.09 on both", with([](DoorInputs& d) { d.n2_engine1 = d.n2_engine2 = 0.09; }), true, true},
        {"N2 exactly 5", with([](DoorInputs& d) { d.n2_engine1 = 5; }), false, false},
        {"flaps at 1", with([](DoorInputs& d) { d.flaps = 1; }), false, false},
        {"brake exactly 32000", with([](DoorInputs& d) { d.parking_brake = 32000; }), false, false},
        {"anti-collision on", with([](DoorInputs& d) { d.anti_collision = 1; }), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(forward_entry_door_open(c.in), c.forward);
        EXPECT_EQ(aft_service_door_open(c.in), c.aft);
    }
}

TEST(OverheadLogic, PhaseRunsOneTwoThreeZeroFromLoad) {
    uint8_t phase = 0;
    std::vector<int> seen;
    for (int i = 0; i < 8; ++i) seen.push_back(phase = next_phase(phase));
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0, 1, 2, 3, 0}));
}

// Runs a valve at rest through refreshes, its switch moved from `from` to
// `to` at refresh `change_at`, the phase starting after `start_phase`.
// Returns the lights of every refresh.
std::vector<ValveLights> run_valve(int refreshes, int change_at, int32_t from, int32_t to, uint8_t start_phase) {
    Valve v;
    v.sample_a = v.sample_b = from;
    uint8_t phase = start_phase;
    std::vector<ValveLights> out;
    for (int i = 0; i < refreshes; ++i) {
        phase = next_phase(phase);
        out.push_back(valve_step(v, phase, i >= change_at ? to : from));
    }
    return out;
}

TEST(OverheadLogic, ValveShowsBrightForFiftyOneRefreshesAfterEitherChangeAtAnyPhase) {
    for (uint8_t start = 0; start < 4; ++start) {
        for (int32_t to : {1, 0}) {
            SCOPED_TRACE(testing::Message() << "phase before change " << int(start) << ", switched to " << to);
            const int change_at = 10;
            const auto lights = run_valve(100, change_at, 1 - to, to, start);
            int first = -1, last = -1;
            for (int i = 0; i < static_cast<int>(lights.size()); ++i) {
                if (lights[i].bright) {
                    if (first < 0) first = i;
                    last = i;
                }
                // The dim light follows the switch throughout, bright or not.
                EXPECT_EQ(lights[i].dim, (i >= change_at ? to : 1 - to) == 1) << i;
            }
            ASSERT_GE(first, change_at);
            EXPECT_LE(first - change_at, 3);  // the samples disagree within four refreshes
            // One run without a gap: the two refreshes the samples disagree,
            // each restarting the count, then 49 more while it counts to 50.
            for (int i = first; i <= last; ++i) EXPECT_TRUE(lights[i].bright) << i;
            EXPECT_EQ(last - first + 1, 51);
        }
    }
}

TEST(OverheadLogic, ValveAtRestAfterLoadShowsNoBrightLight) {
    for (int32_t position : {0, 1}) {
        Valve v;  // counter at 50, samples 0
        v.sample_a = v.sample_b = position;
        uint8_t phase = 0;
        for (int i = 0; i < 8; ++i) {
            phase = next_phase(phase);
            const ValveLights l = valve_step(v, phase, position);
            EXPECT_FALSE(l.bright);
            EXPECT_EQ(l.dim, position == 1);
            EXPECT_EQ(v.transit, kValveTransitRefreshes);
        }
    }
}

TEST(OverheadLogic, WingTripsOnlyOnTheGroundAboveSeventyPercent) {
    EXPECT_TRUE(wing_anti_ice_trips(1, 70.5, 1));
    EXPECT_TRUE(wing_anti_ice_trips(0.5, 70.5, 1));  // on-ground flag tested for non-zero
    EXPECT_FALSE(wing_anti_ice_trips(1, 70, 1));
    EXPECT_FALSE(wing_anti_ice_trips(0, 95, 1));
    EXPECT_FALSE(wing_anti_ice_trips(1, 95, 0));
}

}  // namespace
