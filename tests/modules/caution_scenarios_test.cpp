// The caution annunciator on a panel with every gauge that raises one of its
// flags: the hydraulic panel (hydraulics and doors), the overhead fuel panel
// (fuel low pressure) and the cabin panel (exit lights not armed). Everything
// is driven as a crew and the simulation would: simulator variables and
// clicks inside the panels' switch boxes; the flags are seen only through
// the annunciator's lights. A writer that is not on the panel, or has been
// removed, leaves its flag as it last wrote it.
#include "support/caution_panel.h"

namespace {
using namespace gauge;
using namespace testing_support::caution;

struct Point {
    int32_t x, y;
};
// Inside the switch boxes of the hydraulic panel...
constexpr Point kHydEng1Pump{91, 130}, kHydElec2Pump{172, 130}, kHydElec1Pump{276, 130}, kHydEng2Pump{355, 130};
// ...and of the overhead fuel panel.
constexpr Point kCentre1Pump{183, 425}, kCentre2Pump{258, 425};
constexpr Point kLeft1Pump{94, 594}, kLeft2Pump{171, 594};
constexpr Point kRight1Pump{274, 594}, kRight2Pump{357, 594};

constexpr Lit kHyd{true, false, false, true, false, false, false};
constexpr Lit kHydAndDoors{true, false, false, true, true, false, false};
constexpr Lit kFuelLit{true, false, false, false, false, false, true};

class CautionScenarios : public CautionPanel {
  protected:
    void SetUp() override {
        CautionPanel::SetUp();
        if (HasFatalFailure()) return;
        in_flight();
        host.set(SimVar::IndicatedAltitudeFeet, 10000);
        host.set(SimVar::LeftTankFuelGallons, 1000);
        host.set(SimVar::RightTankFuelGallons, 1000);
        host.set(SimVar::CentreTankFuelGallons, 1000);
        host.set(SimVar::Engine1FuelControlLever, 16384);
        host.set(SimVar::Engine2FuelControlLever, 16384);
    }

    // Both engines running, brake released, beacon on, flaps up.
    void in_flight() {
        host.set(SimVar::Engine1N2Percent, 60);
        host.set(SimVar::Engine2N2Percent, 60);
        host.set(SimVar::TrailingEdgeFlaps, 0);
        host.set(SimVar::ParkingBrake, 0);
        host.set(SimVar::AntiCollisionLight, 1);
        host.set(SimVar::OnGround, 0);
    }
    // At the gate: engines down to 3 % N2, parking brake set, beacon off.
    void parked_at_gate() {
        host.set(SimVar::Engine1N2Percent, 3);
        host.set(SimVar::Engine2N2Percent, 3);
        host.set(SimVar::TrailingEdgeFlaps, 0);
        host.set(SimVar::ParkingBrake, 32767);
        host.set(SimVar::AntiCollisionLight, 0);
        host.set(SimVar::OnGround, 1);
    }

    // The full panel, installed powered with the engines running and fuel in
    // every tank: every pump on, the exit lights armed.
    void install_all() {
        install_panel({"hydraulic", "fuel_boost", "attend"});
        for (const char* name : {"hydraulic", "fuel_boost", "attend"}) ASSERT_NE(writer(name), nullptr) << name;
    }
    host::Gauge* hydraulic() { return writer("hydraulic"); }
    host::Gauge* fuel_boost() { return writer("fuel_boost"); }
    host::Gauge* attend() { return writer("attend"); }
    void click(host::Gauge* g, Point p) { ASSERT_TRUE(g->click(p.x, p.y)) << p.x << "," << p.y; }
};

TEST_F(CautionScenarios, AFullPanelInstalledPoweredInFlightIsDark) {
    install_all();
    EXPECT_EQ(refresh(), kDark);
    EXPECT_EQ(refresh(), kDark);
}

TEST_F(CautionScenarios, BoostPumpsOffOnATankWithFuelLightTheirLightsFuelAndTheMasterCaution) {
    install_all();
    refresh();
    constexpr uint32_t kLeft1Light = 18, kLeft2Light = 19, kRight1Light = 22;

    click(fuel_boost(), kLeft1Pump);
    EXPECT_EQ(refresh(), kDark);  // the other pump of the tank still gives pressure
    EXPECT_TRUE(fuel_boost()->visible(kLeft1Light));

    click(fuel_boost(), kLeft2Pump);
    EXPECT_EQ(refresh(), kDark);  // the flag is worked out from the lights of the refresh before
    EXPECT_TRUE(fuel_boost()->visible(kLeft2Light));
    EXPECT_EQ(refresh(), kFuelLit);
    EXPECT_EQ(refresh(), kFuelLit);

    click(fuel_boost(), kLeft1Pump);
    click(fuel_boost(), kLeft2Pump);
    refresh();
    EXPECT_EQ(refresh(), kDark);

    // A tank down to its last gallon: one pump off is enough.
    host.set(SimVar::RightTankFuelGallons, 1);
    click(fuel_boost(), kRight1Pump);
    refresh();
    EXPECT_TRUE(fuel_boost()->visible(kRight1Light));
    EXPECT_EQ(refresh(), kFuelLit);
    click(fuel_boost(), kRight1Pump);
    refresh();
    EXPECT_EQ(refresh(), kDark);

    // The centre tank alike.
    click(fuel_boost(), kCentre1Pump);
    click(fuel_boost(), kCentre2Pump);
    refresh();
    EXPECT_EQ(refresh(), kFuelLit);
}

TEST_F(CautionScenarios, HydraulicPumpsOffWithTheEnginesRunningLightHydraulics) {
    install_all();
    EXPECT_EQ(refresh(), kDark);
    const Point pumps[] = {kHydElec1Pump, kHydEng1Pump, kHydElec2Pump, kHydEng2Pump};
    for (const Point& p : pumps) {
        SCOPED_TRACE(p.x);
        click(hydraulic(), p);
        EXPECT_EQ(refresh(), kHyd);  // any one pump without pressure is enough
    }
    for (const Point& p : pumps) click(hydraulic(), p);
    EXPECT_EQ(refresh(), kDark);

    // The engines alone: an engine-driven pump below 25 % N2 gives no pressure.
    host.set(SimVar::Engine2N2Percent, 24.9);
    EXPECT_EQ(refresh(), kHyd);
    host.set(SimVar::Engine2N2Percent, 25);
    EXPECT_EQ(refresh(), kDark);
}

TEST_F(CautionScenarios, ForwardEntryDoorOpenAtTheGateLightsDoors) {
    install_all();
    refresh();
    parked_at_gate();  // the engine-driven pumps lose their pressure too
    EXPECT_EQ(refresh(), kHydAndDoors);
    constexpr uint32_t kForwardDoorLight = 10, kAftDoorLight = 11;
    EXPECT_TRUE(hydraulic()->visible(kForwardDoorLight));
    EXPECT_TRUE(hydraulic()->hidden(kAftDoorLight));  // the aft door waits for the engines to stop

    host.set(SimVar::AntiCollisionLight, 1);  // beacon on: doors closed
    EXPECT_EQ(refresh(), kHyd);
    host.set(SimVar::AntiCollisionLight, 0);
    host.set(SimVar::TrailingEdgeFlaps, 1);
    EXPECT_EQ(refresh(), kHyd);
    host.set(SimVar::TrailingEdgeFlaps, 0);
    host.set(SimVar::ParkingBrake, 32000);
    EXPECT_EQ(refresh(), kHyd);
    host.set(SimVar::ParkingBrake, 32767);
    EXPECT_EQ(refresh(), kHydAndDoors);

    in_flight();
    EXPECT_EQ(refresh(), kDark);
}

TEST_F(CautionScenarios, ExitLightsLeftUnarmedLightTheMasterCautionAlone) {
    install_all();
    EXPECT_EQ(refresh(), kDark);
    click(attend(), {kExitSwitchX, kExitSwitchY});
    EXPECT_EQ(refresh(), kMasterOnly);
    click(attend(), {kExitSwitchX, kExitSwitchY});
    EXPECT_EQ(refresh(), kDark);
}

TEST_F(CautionScenarios, EveryConditionAtOnceThenEachClearedInTurnUntilTheMasterCautionGoesOut) {
    install_all();
    refresh();
    parked_at_gate();
    click(fuel_boost(), kLeft1Pump);
    click(fuel_boost(), kLeft2Pump);
    click(attend(), {kExitSwitchX, kExitSwitchY});
    refresh();
    EXPECT_EQ(refresh(), (Lit{true, false, false, true, true, false, true}));

    click(fuel_boost(), kLeft1Pump);
    refresh();
    EXPECT_EQ(refresh(), kHydAndDoors);
    host.set(SimVar::AntiCollisionLight, 1);
    EXPECT_EQ(refresh(), kHyd);
    in_flight();
    EXPECT_EQ(refresh(), kMasterOnly);
    click(attend(), {kExitSwitchX, kExitSwitchY});
    EXPECT_EQ(refresh(), kDark);
}

// Writers that are not on the panel: their flags stay as the module loaded
// them, whatever the aircraft does.
TEST_F(CautionScenarios, WithoutTheHydraulicPanelHydraulicsAndDoorsStayOut) {
    install_panel({"fuel_boost", "attend"});
    parked_at_gate();
    EXPECT_EQ(refresh(), kDark);
    EXPECT_EQ(refresh(), kDark);
}

TEST_F(CautionScenarios, WithoutTheFuelPanelFuelStaysOut) {
    install_panel({"hydraulic", "attend"});
    host.set(SimVar::LeftTankFuelGallons, 0.5);
    host.set(SimVar::CentreTankFuelGallons, 0);
    EXPECT_EQ(refresh(), kDark);
    EXPECT_EQ(refresh(), kDark);
}

TEST_F(CautionScenarios, WithoutTheCabinPanelTheExitLightsStayUnarmed) {
    install_panel({"hydraulic", "fuel_boost"});
    EXPECT_EQ(refresh(), kMasterOnly);
    EXPECT_EQ(refresh(), kMasterOnly);
}

// Writers removed after raising their flags: the flags stay raised.
TEST_F(CautionScenarios, HydraulicAndDoorFlagsOutliveTheHydraulicPanel) {
    install_all();
    refresh();
    parked_at_gate();
    EXPECT_EQ(refresh(), kHydAndDoors);
    hydraulic()->remove();
    in_flight();  // nothing would light either now
    EXPECT_EQ(refresh(), kHydAndDoors);
    EXPECT_EQ(refresh(), kHydAndDoors);

    // Back on the panel with the engines running: all pumps on, both flags cleared.
    host::Gauge* again = host.install("hydraulic");
    refresh();  // installed after the annunciator, it writes after it reads
    EXPECT_EQ(refresh(), kDark);

    // Removed with its flags down, the panel leaves them down.
    again->remove();
    parked_at_gate();
    EXPECT_EQ(refresh(), kDark);
}

TEST_F(CautionScenarios, FuelFlagOutlivesTheFuelPanel) {
    install_all();
    refresh();
    click(fuel_boost(), kRight1Pump);
    click(fuel_boost(), kRight2Pump);
    refresh();
    EXPECT_EQ(refresh(), kFuelLit);
    fuel_boost()->remove();
    host.set(SimVar::RightTankFuelGallons, 0);  // pumps off in an empty tank light nothing
    EXPECT_EQ(refresh(), kFuelLit);
    EXPECT_EQ(refresh(), kFuelLit);

    // Installed again with fuel and power: both pumps on, the flag falls.
    host.set(SimVar::RightTankFuelGallons, 1000);
    host.install("fuel_boost");
    refresh();  // the flag from the lights as they stood at removal
    refresh();  // installed after the annunciator, it writes after it reads
    EXPECT_EQ(refresh(), kDark);
}

TEST_F(CautionScenarios, UnarmedExitLightsOutliveTheCabinPanel) {
    install_all();
    refresh();
    click(attend(), {kExitSwitchX, kExitSwitchY});
    EXPECT_EQ(refresh(), kMasterOnly);
    attend()->remove();
    EXPECT_EQ(refresh(), kMasterOnly);
    EXPECT_EQ(refresh(), kMasterOnly);
}

}  // namespace
