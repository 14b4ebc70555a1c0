// switch_panel: the older kind's lifecycle and a lever that only moves its picture.
#include "support/module_test.h"

#include "frame/gauge_frame.h"

namespace {
using namespace gauge;
using testing_support::ModuleTest;

// Loads the module and installs its one gauge for each test, so the service log already holds the
// install calls when a body starts.
class SwitchPanel : public ModuleTest {
  protected:
    host::Gauge* g = nullptr;
    void SetUp() override {
        ASSERT_TRUE(load("switch_panel"));
        g = host.install("switch_panel");
        ASSERT_NE(g, nullptr);
    }
};

TEST_F(SwitchPanel, InstallRunsQueryInstallInitialiseInOrder) {
    auto calls = host.service_calls();
    // Fatal on purpose, because the lines below index the log up to entry 4.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].offset, kElementListQuery);
    EXPECT_EQ(calls[1].offset, kElementListInstall);
    EXPECT_EQ(calls[1].args[1], reinterpret_cast<uintptr_t>(host.module_handle()));
    EXPECT_EQ(calls[2].offset, kMouseListInstall);
    EXPECT_EQ(calls[2].args[1], reinterpret_cast<uintptr_t>(g->header()));
    EXPECT_EQ(calls[3].offset, kMouseListRegister);
    EXPECT_EQ(calls[4].offset, kElementListInitialize);
    // The three element list calls must all be given the same root; the two mouse list calls are
    // left out because their first argument is not checked here.
    for (auto& c : calls) {
        if (c.offset == kElementListQuery || c.offset == kElementListInstall || c.offset == kElementListInitialize) {
            EXPECT_EQ(c.args[0], reinterpret_cast<uintptr_t>(g->root()));
        }
    }
    // The size record handed to the mouse list is the root image's: 20 x 20.
    auto* size = reinterpret_cast<const int32_t*>(calls[2].args[2]);
    EXPECT_EQ(size[0], 20);
    EXPECT_EQ(size[1], 20);
}

TEST_F(SwitchPanel, RecordsAsTheHostReadsThem) {
    auto* h = static_cast<GaugeHeader610*>(g->header());
    // 0x262 is 610 in decimal, the number in the header type's name.
    EXPECT_EQ(h->version, 0x262u);
    EXPECT_EQ(h->size_mm, 57u);
    // The header has no mouse list although the gauge has two click areas; the list is handed over
    // by the kMouseListInstall call instead.
    EXPECT_EQ(h->mouse_list, nullptr);
    EXPECT_EQ(h->callback, nullptr);
    EXPECT_EQ(host.linkage()->module_id, 0x13u);
    EXPECT_EQ(host.gauge_names(), std::vector<std::string>{"switch_panel"});
    host::Element& base = g->at(0);
    host::Element& lever = g->at(1);
    EXPECT_EQ(base.record->image_flags, 0x4001u);
    EXPECT_EQ(lever.record->image_flags, 0x4002u);
    EXPECT_EQ(lever.kind(), kIcon);
    EXPECT_EQ(reinterpret_cast<Icon610*>(lever.record)->image_count, 2);
    ASSERT_NE(lever.record->failures, nullptr);
    EXPECT_EQ(lever.record->failures[0].key, 2u);
    EXPECT_EQ(lever.record->failures[0].action, 0u);
    EXPECT_EQ(lever.record->failures[1].key, 0u);
    auto children = g->children();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0]->cursor, 1);
    EXPECT_EQ(children[1]->cursor, 2);
    // The second half starts at row 10, so a click at (10, 15) falls in it and one at (3, 2) in
    // the first.
    EXPECT_EQ(children[1]->y, 10);
}

TEST_F(SwitchPanel, HalvesSetTheLeverAndRepeatsStay) {
    g->refresh();
    EXPECT_EQ(g->value(1), 0.0);
    ASSERT_TRUE(g->click(10, 15));
    EXPECT_EQ(g->last_mouse_result(), 1);
    g->refresh();
    EXPECT_EQ(g->value(1), 1.0);
    // The same half is clicked again and the value stays 1: a half sets the lever to its own
    // position instead of flipping it.
    ASSERT_TRUE(g->click(10, 15));
    g->refresh();
    EXPECT_EQ(g->value(1), 1.0);
    ASSERT_TRUE(g->click(3, 2));
    g->refresh();
    EXPECT_EQ(g->value(1), 0.0);
    EXPECT_FALSE(g->click(25, 5));  // outside both halves
    EXPECT_TRUE(host.key_events().empty());
}

TEST_F(SwitchPanel, RefreshForwardsUpdateGenerateDraw) {
    // Drops the five install calls so that the refresh's three stand alone.
    host.clear_logs();
    g->refresh();
    EXPECT_EQ(host.service_offsets(),
              (std::vector<uint32_t>{kElementListUpdate, kElementListGenerate, kElementListPlot}));
}

TEST_F(SwitchPanel, KillUnregistersThenKillsAndReloadStartsAtZero) {
    // Moves the lever to 1 first; otherwise the 0 read after the reload would not show that the
    // state was reset.
    g->click(10, 15);
    host.clear_logs();
    g->remove();
    EXPECT_EQ(host.service_offsets(), (std::vector<uint32_t>{kMouseListUnregister, kElementListKill}));
    ASSERT_TRUE(host.reload());
    // A new gauge is installed after the reload because the old one was removed.
    host::Gauge* again = host.install("switch_panel");
    ASSERT_NE(again, nullptr);
    again->refresh();
    EXPECT_EQ(again->value(1), 0.0);
}

}  // namespace
