// The main panel module's frame: its Linkage, the shared forwarding routines
// and its first two gauges, the avionics and GPS switches.
#include "support/module_test.h"

#include "frame/gauge_frame.h"

namespace {
using namespace gauge;
using testing_support::ModuleTest;

// Loads the jetpanel module before each test. A fatal failure in SetUp makes GoogleTest skip the
// test body, so no test reads a host without a module.
class Jetpanel : public ModuleTest {
  protected:
    void SetUp() override { ASSERT_TRUE(load("jetpanel")); }
};

TEST_F(Jetpanel, LinkageListsAvionicsSwitchFirst) {
    EXPECT_EQ(host.linkage()->module_id, 0x13u);
    EXPECT_EQ(host.linkage()->version, 0u);
    auto names = host.gauge_names();
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[0], "avionics_switch");
    EXPECT_EQ(names[1], "gps_switch");
    // Both Linkage entries hold the same function pointer, so whatever it does must suit loading
    // and unloading alike.
    EXPECT_EQ(host.linkage()->initialize, host.linkage()->deinitialize);
}

TEST_F(Jetpanel, SwitchHeadersAndRecords) {
    // The casts to GaugeHeader700 fit because the version field is 0x2BC, which is 700 in decimal;
    // another header layout would put the later fields elsewhere.
    auto* avionics = static_cast<GaugeHeader700*>(host.find_header("avionics_switch"));
    auto* gps = static_cast<GaugeHeader700*>(host.find_header("gps_switch"));
    ASSERT_TRUE(avionics && gps);
    EXPECT_EQ(avionics->version, 0x2BCu);
    EXPECT_EQ(avionics->size_mm, 100u);
    EXPECT_EQ(gps->size_mm, 64u);
    EXPECT_EQ(avionics->callback, nullptr);
    EXPECT_EQ(gps->callback, nullptr);
    for (GaugeHeader700* h : {avionics, gps}) {
        ElementHeader* root = h->element_list[0];
        EXPECT_EQ(root->image_flags, 0x1u);
        ElementHeader* icon = root->next_list[0];
        EXPECT_EQ(icon->image_flags, 0x3u);
        ASSERT_NE(icon->failures, nullptr);
        EXPECT_EQ(icon->failures[0].key, 0u);  // an empty failure list
        EXPECT_EQ(reinterpret_cast<Icon700*>(icon)->image_count, 2);
        EXPECT_EQ(reinterpret_cast<Icon700*>(icon)->callback, nullptr);
        // The list carries no length. Its types run 1, 2, 3 and then 0, and the 0 entry ends it,
        // so each switch has exactly one clickable child.
        const MouseRect* m = h->mouse_list;
        EXPECT_EQ(m[0].type, 1u);
        EXPECT_EQ(m[1].type, 2u);
        EXPECT_EQ(m[1].cursor, 5);
        EXPECT_EQ(m[1].mouse_flags, 0x20000000u);
        EXPECT_EQ(m[1].function, nullptr);
        EXPECT_EQ(m[2].type, 3u);
        EXPECT_EQ(m[3].type, 0u);
    }
    EXPECT_EQ(gps->element_list[0]->next_list[0]->x, 26);
}

TEST_F(Jetpanel, SwitchIconsFollowTheHostAndClicksSendTheToggles) {
    host::Gauge* avionics = host.install("avionics_switch");
    host::Gauge* gps = host.install("gps_switch");
    ASSERT_TRUE(avionics && gps);
    host.set(SimVar::AvionicsMasterSwitch, 1);
    host.set(SimVar::GpsDrivesNav1, 0);
    host.refresh_all();
    EXPECT_EQ(avionics->value(1), 1.0);
    EXPECT_EQ(gps->value(1), 0.0);
    EXPECT_TRUE(avionics->click(2, 10));
    EXPECT_TRUE(gps->click(30, 5));
    // A click at x 5 falls left of the GPS icon, whose x is 26, and must miss. That is why two key
    // events are expected from three clicks.
    EXPECT_FALSE(gps->click(5, 5));
    ASSERT_EQ(host.key_events().size(), 2u);
    EXPECT_EQ(host.key_events()[0].id, 0x102F5u);
    EXPECT_TRUE(host.key_events()[0].from_mouse_rect);
    EXPECT_EQ(host.key_events()[1].id, 0x10347u);
    host.set(SimVar::GpsDrivesNav1, 1);
    host.refresh_all();
    EXPECT_EQ(gps->value(1), 1.0);
}

TEST_F(Jetpanel, SharedRoutinesWorkOnTheFirstGaugesRoot) {
    host::Gauge* avionics = host.install("avionics_switch");
    ASSERT_NE(avionics, nullptr);
    auto* gps = static_cast<GaugeHeader700*>(host.find_header("gps_switch"));
    auto* first = static_cast<GaugeHeader700*>(host.find_header("avionics_switch"));
    EXPECT_EQ(gps->routines.query, first->routines.query);
    // Installing already made service calls, so the log is emptied before the four routines are
    // called by hand.
    host.clear_logs();
    gps->routines.query();
    gps->routines.update();
    gps->routines.generate(3);
    gps->routines.draw();
    auto calls = host.service_calls();
    ASSERT_EQ(calls.size(), 4u);
    // The routines are reached through the GPS header, yet each call carries the avionics root.
    // Calling them for the second gauge therefore works on the first one.
    for (auto& c : calls) EXPECT_EQ(c.args[0], reinterpret_cast<uintptr_t>(first->element_list[0]));
    EXPECT_EQ(calls[2].args[1], 3u);
}

}  // namespace
