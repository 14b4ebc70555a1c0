// The caution annunciator of the main panel, where the caution flags of the
// other panels meet (fixture: support/caution_panel.h).
#include "support/caution_panel.h"
#include "support/elements.h"

#include <vector>

namespace {
using namespace gauge;
using namespace testing_support::caution;

TEST_F(CautionPanel, ChainMatchesItsTableAndHasNoClickArea) {
    install_panel({});
    struct Row {
        uint32_t bitmap;
        int32_t x, y, w, h;
        uint32_t flags;
    };
    const Row rows[] = {{5856, 0, 0, 237, 81, 0x1},  {5857, 60, 7, 42, 41, 0x6},   {5858, 110, 20, 60, 18, 0x6},
                        {5859, 173, 60, 60, 18, 0x6}, {5860, 110, 40, 58, 18, 0x6}, {5861, 179, 41, 48, 16, 0x6},
                        {5862, 184, 22, 40, 14, 0x6}, {5863, 123, 63, 39, 13, 0x6}};
    ASSERT_EQ(caution->chain_length(), 8u);
    ASSERT_EQ(caution->elements().size(), 8u);
    for (uint32_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const ElementHeader* e = caution->at(i).record;
        testing_support::expect_element(host, e,
                                        {.kind = kStaticImage, .bitmap = rows[i].bitmap, .x = rows[i].x,
                                         .y = rows[i].y, .width = rows[i].w, .height = rows[i].h,
                                         .all_flags = rows[i].flags});
        if (i == 0) {
            EXPECT_EQ(e->failures, nullptr);
        } else {
            ASSERT_NE(e->failures, nullptr);
            EXPECT_EQ(e->failures[0].key, 20u);
            EXPECT_EQ(e->failures[0].action, 3u);
            EXPECT_EQ(e->failures[1].key, 0u);
        }
    }
    EXPECT_TRUE(caution->children().empty());
    const MouseRect* m = caution->mouse_list();
    EXPECT_EQ(m[0].type, 1u);
    EXPECT_EQ(m[1].type, 3u);
    EXPECT_EQ(m[2].type, 0u);
    EXPECT_FALSE(caution->click(80, 25));
}

TEST_F(CautionPanel, LooksUpItsSixInputsInOrderOnRefreshAndIgnoresEveryOtherService) {
    install_panel({});
    host.clear_logs();
    for (int32_t service : {2, 6, 12, 15, 0, 99}) caution->send(service);
    EXPECT_TRUE(host.service_calls().empty());
    refresh();
    std::vector<uint32_t> looked_up;
    for (const host::ServiceCall& c : host.service_calls())
        if (c.offset == kLookupVar) looked_up.push_back(reinterpret_cast<VarRecord*>(c.args[0])->id);
    EXPECT_EQ(looked_up, (std::vector<uint32_t>{824, 13, 753, 114, 761, 763}));
    EXPECT_EQ(fssound_stand_in_call_count(), 0);
    EXPECT_TRUE(host.key_events().empty());
}

// With the exit lights armed by a powered cabin panel, each light follows its
// own condition and the master caution follows them all.
TEST_F(CautionPanel, SystemLightsFollowTheirConditionsAndTheMasterFollowsThemAll) {
    install_panel({"attend"});
    EXPECT_EQ(refresh(), kDark);
    struct Case {
        const char* what;
        SimVar var;
        double value;
        Lit lit;
    };
    const Case cases[] = {
        {"yaw damper 0.5 counts as off", SimVar::YawDamper, 0.5, {true, true, false, false, false, false, false}},
        {"yaw damper off", SimVar::YawDamper, 0, {true, true, false, false, false, false, false}},
        {"no flight-controls input", SimVar::FlightControlsAnnunciatorInput, 0, kDark},
        {"pitot heat off", SimVar::PitotHeat, 0, {true, false, true, false, false, false, false}},
        {"pitot heat 0.5 counts as off", SimVar::PitotHeat, 0.5, {true, false, true, false, false, false, false}},
        {"supply 1 at 25 holds", SimVar::ElectricalSupply1, 25, kDark},
        {"supply 1 at 24.9 is lost", SimVar::ElectricalSupply1, 24.9, {true, false, false, false, false, true, false}},
        {"supply 2 at 24.9 is lost", SimVar::ElectricalSupply2, 24.9, {true, false, false, false, false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        all_clear();
        host.set(c.var, c.value);
        if (c.var == SimVar::YawDamper) host.set(SimVar::FlightControlsAnnunciatorInput, 1);
        if (c.var == SimVar::FlightControlsAnnunciatorInput) host.set(SimVar::YawDamper, 0);
        EXPECT_EQ(refresh(), c.lit);
    }
    all_clear();
    EXPECT_EQ(refresh(), kDark);  // every light goes out again
}

TEST_F(CautionPanel, UnpoweredPanelKeepsTheAntiIceLightOutButNotTheElectricalLight) {
    install_panel({"attend"});
    host.set(SimVar::PanelPower, 0);
    host.set(SimVar::PitotHeat, 0);
    EXPECT_EQ(refresh(), kDark);
    host.set(SimVar::ElectricalSupply2, 0);
    EXPECT_EQ(refresh(), (Lit{true, false, false, false, false, true, false}));
    host.set(SimVar::ElectricalSupply2, 28);
    host.set(SimVar::PanelPower, 0.25);
    EXPECT_EQ(refresh(), (Lit{true, false, true, false, false, false, false}));
}

// Without their writers the hydraulic, door and fuel flags stay as loaded (0),
// and without the cabin panel the exit lights stay unarmed: the master
// caution is lit from load on with every annunciator dark.
TEST_F(CautionPanel, WithoutWritersTheFlagsStayAtZeroAndTheUnarmedExitLightsHoldTheMaster) {
    install_panel({});
    EXPECT_EQ(refresh(), kMasterOnly);
    host.set(SimVar::YawDamper, 0);
    EXPECT_EQ(refresh(), (Lit{true, true, false, false, false, false, false}));
    host.set(SimVar::YawDamper, 1);
    EXPECT_EQ(refresh(), kMasterOnly);
}

TEST_F(CautionPanel, ExitLightsSwitchLeftUnarmedHoldsOnlyTheMasterCaution) {
    host.set(SimVar::PanelPower, 0);  // loaded and installed unpowered: not armed
    install_panel({"attend"});
    host::Gauge* attend = writer("attend");
    ASSERT_NE(attend, nullptr);
    host.set(SimVar::PitotHeat, 0);  // no anti-ice light without power
    EXPECT_EQ(refresh(), kMasterOnly);
    EXPECT_TRUE(attend->hidden(4));

    host.set(SimVar::PanelPower, 1);
    host.set(SimVar::PitotHeat, 1);
    EXPECT_EQ(refresh(), kMasterOnly);  // power alone does not arm them
    EXPECT_TRUE(attend->visible(4));    // the not-armed light now shows

    ASSERT_TRUE(attend->click(kExitSwitchX, kExitSwitchY));  // armed
    EXPECT_EQ(lit(), kMasterOnly);                          // the annunciator changes on its refresh
    EXPECT_EQ(refresh(), kDark);
    EXPECT_TRUE(attend->hidden(4));

    ASSERT_TRUE(attend->click(kExitSwitchX, kExitSwitchY));  // unarmed again
    EXPECT_EQ(refresh(), kMasterOnly);
    ASSERT_TRUE(attend->click(kExitSwitchX, kExitSwitchY));
    EXPECT_EQ(refresh(), kDark);
}

TEST_F(CautionPanel, ExitLightsStateOutlivesTheCabinPanel) {
    install_panel({"attend"});
    EXPECT_EQ(refresh(), kDark);  // a powered install armed them
    ASSERT_TRUE(writer("attend")->click(kExitSwitchX, kExitSwitchY));
    writer("attend")->remove();  // the writer goes; its flag stays as it left it
    EXPECT_EQ(refresh(), kMasterOnly);
    EXPECT_EQ(refresh(), kMasterOnly);
    // Installed again with power, the cabin panel arms them.
    host.install("attend");
    EXPECT_EQ(refresh(), kDark);
}

}  // namespace
