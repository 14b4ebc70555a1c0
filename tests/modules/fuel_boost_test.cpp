// The overhead fuel panel of the main panel (fuel_boost), driven through the
// host emulator with the sound library's stand-in recording: its records,
// the switch positions taken at install, clicks and their sounds (released
// when the window closes), the feed selection, the transit lights, the
// low-pressure lights and the caution flag they raise for the caution
// annunciator, and the fuel cut-off above 26000 ft.
#include "support/module_test.h"
#include "support/elements.h"

#include <string>
#include <vector>

#include "frame/gauge_frame.h"
#include "sound/stand_in/fssound_stand_in.h"
#include "support/sound_calls.h"
#include "support/module_symbol.h"

namespace {
using namespace gauge;
using testing_support::ModuleTest;

const char* const kRotary = "Sound\\Jetpanel_rotary_click.wav";
const char* const kToggle = "Sound\\Jetpanel_toggle_light.wav";

// Chain positions.
enum : uint32_t {
    kUnlitPanel,
    kLitPanel,
    kUnlitNeedle,
    kLitNeedle,
    kNeedleHub,
    kCrossfeedSelector,
    kCrossfeedOpen,
    kCrossfeedTransit,
    kEngine1Valve,
    kEngine1Transit,
    kEngine2Valve,
    kEngine2Transit,
};
// The pumps in the panel's order; their switch icons, low-pressure lights and
// mouse children (child 0 is the crossfeed selector).
enum Pump { kCentre1, kCentre2, kLeft1, kLeft2, kRight1, kRight2 };
constexpr uint32_t kPumpSwitch[] = {12, 13, 16, 17, 20, 21};
constexpr uint32_t kLowPressureLight[] = {14, 15, 18, 19, 22, 23};
constexpr SimVar kPumpTank[] = {SimVar::CentreTankFuelGallons, SimVar::CentreTankFuelGallons,
                                SimVar::LeftTankFuelGallons,   SimVar::LeftTankFuelGallons,
                                SimVar::RightTankFuelGallons,  SimVar::RightTankFuelGallons};

using testing_support::sound_calls;

class FuelBoost : public ModuleTest {
  protected:
    host::Gauge* g = nullptr;
    int32_t* caution = nullptr;  // the module-wide flag the caution annunciator reads

    void SetUp() override {
        fssound_stand_in_reset();
        ASSERT_TRUE(load("jetpanel"));
        // A shipped .gau is stripped and carries no symbols: the flag is then
        // watched only through the caution annunciator (caution_scenarios_test).
        caution = static_cast<int32_t*>(
            testing_support::module_symbol(host, "_ZN8jetpanel25fuel_low_pressure_cautionE"));
        host.set(SimVar::PanelPower, 1);
        host.set(SimVar::PanelLights, 0);
        host.set(SimVar::IndicatedAltitudeFeet, 10000);
        host.set(SimVar::LeftTankFuelGallons, 1000);
        host.set(SimVar::RightTankFuelGallons, 1000);
        host.set(SimVar::CentreTankFuelGallons, 1000);
        host.set(SimVar::Engine1FuelControlLever, 16384);
        host.set(SimVar::Engine2FuelControlLever, 16384);
        g = host.install("fuel_boost");
        ASSERT_NE(g, nullptr);
    }

    void pump_click(Pump p) { g->click_child(1 + p); }
    int32_t pump_switch(Pump p) { return static_cast<int32_t>(g->value(kPumpSwitch[p])); }
    bool low_pressure_lit(Pump p) { return g->visible(kLowPressureLight[p]); }
    // The key events of one refresh.
    std::vector<uint32_t> refresh_events() {
        host.clear_logs();
        g->refresh();
        return host.key_ids();
    }
    int count_op(int op, const char* file) {
        int n = 0;
        for (const FsSoundCall& c : sound_calls())
            if (c.op == op && c.handle == fssound_stand_in_handle_of(file)) ++n;
        return n;
    }
    // Refreshes, counted from the next one, on which a light is shown.
    std::vector<int> shown_on(uint32_t position, int refreshes) {
        std::vector<int> out;
        for (int i = 1; i <= refreshes; ++i) {
            g->refresh();
            if (g->visible(position)) out.push_back(i);
        }
        return out;
    }
};

TEST_F(FuelBoost, HeaderChainAndMouseAreasMatchTheTable) {
    auto* h = static_cast<GaugeHeader700*>(g->header());
    EXPECT_EQ(h->version, 0x2BCu);
    EXPECT_EQ(h->size_mm, 100u);
    EXPECT_NE(h->callback, nullptr);
    EXPECT_EQ(h->routines.draw, static_cast<GaugeHeader700*>(host.find_header("avionics_switch"))->routines.draw);

    struct Row {
        uint32_t kind, bitmap;
        int32_t x, y;
        uint32_t flags;
        uint32_t fail_action;  // failure {20, action}; 0 = no failure record
        int32_t width, height;
    };
    const Row rows[] = {
        {kStaticImage, 6064, 0, 0, 0x1, 0, 450, 686},    {kStaticImage, 6065, 0, 0, 0x7, 0, 450, 686},
        {kNeedle, 6076, 223, 84, 0x83, 1, 55, 11},       {kNeedle, 6077, 223, 84, 0x87, 1, 55, 11},
        {kStaticImage, 6066, 200, 61, 0x3, 0, 47, 47},   {kIcon, 6067, 179, 228, 0x3, 0, 89, 89},
        {kStaticImage, 6078, 186, 166, 0x7, 3, 78, 36},  {kStaticImage, 6079, 186, 166, 0x7, 3, 78, 36},
        {kStaticImage, 6069, 66, 10, 0x7, 3, 78, 36},    {kStaticImage, 6070, 66, 10, 0x7, 3, 78, 36},
        {kStaticImage, 6069, 304, 10, 0x7, 3, 78, 36},   {kStaticImage, 6070, 304, 10, 0x7, 3, 78, 36},
        {kIcon, 6074, 158, 380, 0x3, 0, 50, 90},         {kIcon, 6074, 233, 380, 0x3, 0, 50, 90},
        {kStaticImage, 6073, 146, 328, 0x7, 3, 78, 36},  {kStaticImage, 6073, 224, 328, 0x7, 3, 78, 36},
        {kIcon, 6074, 69, 549, 0x3, 0, 50, 90},          {kIcon, 6074, 146, 549, 0x3, 0, 50, 90},
        {kStaticImage, 6073, 53, 494, 0x7, 3, 78, 36},   {kStaticImage, 6073, 132, 494, 0x7, 3, 78, 36},
        {kIcon, 6074, 249, 549, 0x3, 0, 50, 90},         {kIcon, 6074, 332, 549, 0x3, 0, 50, 90},
        {kStaticImage, 6073, 237, 494, 0x7, 3, 78, 36},  {kStaticImage, 6073, 316, 494, 0x7, 3, 78, 36},
    };
    ASSERT_EQ(g->chain_length(), 24u);
    for (uint32_t i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        ElementHeader* e = g->at(i).record;
        testing_support::expect_element(host, e,
                                        {.kind = rows[i].kind, .bitmap = rows[i].bitmap, .x = rows[i].x,
                                         .y = rows[i].y, .flags = rows[i].flags});
        EXPECT_EQ(e->next_list ? e->next_list[1] : nullptr, nullptr);
        if (rows[i].fail_action == 0) {
            EXPECT_TRUE(e->failures == nullptr || e->failures[0].key == 0);
        } else {
            ASSERT_NE(e->failures, nullptr);
            EXPECT_EQ(e->failures[0].key, 20u);
            EXPECT_EQ(e->failures[0].action, rows[i].fail_action);
            EXPECT_EQ(e->failures[1].key, 0u);
        }
        int32_t w = 0, hgt = 0;
        host.bitmap_size(rows[i].bitmap, &w, &hgt);
        EXPECT_EQ(w, rows[i].width);
        EXPECT_EQ(hgt, rows[i].height);
        if (e->kind == kIcon) {
            auto* icon = reinterpret_cast<Icon700*>(e);
            EXPECT_EQ(icon->image_count, 2);
            EXPECT_NE(icon->callback, nullptr);
            host.bitmap_size(rows[i].bitmap + 1, &w, &hgt);
            EXPECT_EQ(w, rows[i].width);  // the second image
            EXPECT_EQ(hgt, rows[i].height);
        }
    }
    for (uint32_t i : {kUnlitNeedle, kLitNeedle}) {
        SCOPED_TRACE(i);
        auto* n = reinterpret_cast<Needle700*>(g->at(i).record);
        EXPECT_EQ(n->header.offset_x, 0);
        EXPECT_EQ(n->header.offset_y, 5);
        EXPECT_EQ(n->source.id, 341u);
        ASSERT_EQ(n->nonlinearity_count, 2);
        EXPECT_EQ(n->nonlinearity[0].x, 164);
        EXPECT_EQ(n->nonlinearity[0].y, 109);
        EXPECT_EQ(n->nonlinearity[0].value, -50);
        EXPECT_EQ(n->nonlinearity[1].x, 281);
        EXPECT_EQ(n->nonlinearity[1].y, 109);
        EXPECT_EQ(n->nonlinearity[1].value, 50);
    }

    const int32_t boxes[][4] = {{179, 228, 88, 88}, {158, 380, 50, 90}, {233, 380, 50, 90}, {69, 549, 50, 90},
                                {146, 549, 50, 90}, {249, 549, 50, 90}, {332, 549, 50, 90}};
    auto children = g->children();
    ASSERT_EQ(children.size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const MouseRect* m = children[i];
        EXPECT_EQ(m->x, boxes[i][0]);
        EXPECT_EQ(m->y, boxes[i][1]);
        EXPECT_EQ(m->width, boxes[i][2]);
        EXPECT_EQ(m->height, boxes[i][3]);
        EXPECT_EQ(m->cursor, 5);
        EXPECT_EQ(m->mouse_flags, 0x20000000u);
        EXPECT_EQ(m->key_event, 0u);
        EXPECT_NE(m->function, nullptr);
    }
    EXPECT_EQ(g->mouse_list()[0].type, 1u);
    EXPECT_EQ(g->mouse_list()[8].type, 3u);
    EXPECT_EQ(g->mouse_list()[9].type, 0u);
}

TEST_F(FuelBoost, InstallAndRefreshLookUpTheirVariablesInOrder) {
    std::vector<uint32_t> looked_up;
    auto lookups = [&] {
        looked_up.clear();
        for (const host::ServiceCall& c : host.service_calls())
            if (c.offset == kLookupVar) looked_up.push_back(reinterpret_cast<VarRecord*>(c.args[0])->id);
    };
    host.clear_logs();
    g->send(kServiceInstall);
    lookups();
    EXPECT_EQ(looked_up, (std::vector<uint32_t>{753, 304, 303, 305}));
    host.clear_logs();
    g->send(kServiceUpdate);
    lookups();
    EXPECT_EQ(looked_up, (std::vector<uint32_t>{10, 753, 74, 304, 303, 305, 130, 165}));
}

TEST_F(FuelBoost, InstallSetsBothPumpsOfEachTankFromItsFuelAndThePower) {
    g->refresh();
    for (Pump p : {kCentre1, kCentre2, kLeft1, kLeft2, kRight1, kRight2}) EXPECT_EQ(pump_switch(p), 1) << p;

    struct Case {
        const char* name;
        double power, centre, left, right;
        int32_t centre_on, left_on, right_on;
    } cases[] = {
        {"power off", 0, 1000, 1000, 1000, 0, 0, 0},
        {"centre empty", 1, 0, 1000, 1000, 0, 1, 1},
        {"a trace of fuel", 0.5, 0.01, 0, 1000, 1, 0, 1},
        {"negative power", -1, 1000, 1000, 1000, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g->remove();
        host.set(SimVar::PanelPower, c.power);
        host.set(SimVar::CentreTankFuelGallons, c.centre);
        host.set(SimVar::LeftTankFuelGallons, c.left);
        host.set(SimVar::RightTankFuelGallons, c.right);
        g = host.install("fuel_boost");
        g->refresh();
        EXPECT_EQ(pump_switch(kCentre1), c.centre_on);
        EXPECT_EQ(pump_switch(kCentre2), c.centre_on);
        EXPECT_EQ(pump_switch(kLeft1), c.left_on);
        EXPECT_EQ(pump_switch(kLeft2), c.left_on);
        EXPECT_EQ(pump_switch(kRight1), c.right_on);
        EXPECT_EQ(pump_switch(kRight2), c.right_on);
    }
}

TEST_F(FuelBoost, ClicksFlipTheSwitchesWithTheirOwnSounds) {
    g->refresh();
    fssound_stand_in_clear_calls();
    g->click_child(0);
    EXPECT_EQ(g->last_mouse_result(), 0);
    g->refresh();
    EXPECT_EQ(g->value(kCrossfeedSelector), 1);
    EXPECT_EQ(count_op(kOpPlay, kRotary), 1);
    EXPECT_EQ(count_op(kOpPlay, kToggle), 0);
    for (Pump p : {kCentre1, kCentre2, kLeft1, kLeft2, kRight1, kRight2}) {
        SCOPED_TRACE(p);
        fssound_stand_in_clear_calls();
        pump_click(p);
        EXPECT_EQ(g->last_mouse_result(), 0);
        g->refresh();
        EXPECT_EQ(pump_switch(p), 0);
        EXPECT_EQ(count_op(kOpPlay, kToggle), 1);
        EXPECT_EQ(count_op(kOpPlay, kRotary), 0);
        for (const FsSoundCall& c : sound_calls()) EXPECT_EQ(c.op, kOpPlay);  // no settings call
    }
    g->click(200, 250);  // the crossfeed selector again, by its box
    g->refresh();
    EXPECT_EQ(g->value(kCrossfeedSelector), 0);
    EXPECT_FALSE(g->click(10, 300));  // nothing between the switches
}

TEST_F(FuelBoost, SoundsAreReleasedWhenTheWindowClosesAndReloadOnTheNextClick) {
    auto loads = sound_calls();
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0].op, kOpLoad);
    EXPECT_STREQ(loads[0].file, kRotary);
    EXPECT_EQ(loads[1].op, kOpLoad);
    EXPECT_STREQ(loads[1].file, kToggle);
    const uint32_t rotary = fssound_stand_in_handle_of(kRotary);
    const uint32_t toggle = fssound_stand_in_handle_of(kToggle);

    fssound_stand_in_clear_calls();
    g->send(kServiceRemove);  // not this gauge's business
    EXPECT_TRUE(sound_calls().empty());

    g->disconnect();
    auto unloads = sound_calls();
    ASSERT_EQ(unloads.size(), 2u);
    EXPECT_EQ(unloads[0].op, kOpUnload);
    EXPECT_EQ(unloads[0].handle, rotary);
    EXPECT_EQ(unloads[1].op, kOpUnload);
    EXPECT_EQ(unloads[1].handle, toggle);

    // The window reopens without a fresh install: the first click finds its
    // sound released, reloads it once and plays.
    fssound_stand_in_clear_calls();
    pump_click(kLeft1);
    auto calls = sound_calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].op, kOpPlay);
    EXPECT_EQ(calls[0].handle, 0u);  // the release forgot the handle with its sound
    EXPECT_EQ(calls[1].op, kOpLoad);
    EXPECT_STREQ(calls[1].file, kToggle);
    EXPECT_EQ(calls[2].op, kOpPlay);
    EXPECT_EQ(calls[2].handle, fssound_stand_in_handle_of(kToggle));
    EXPECT_NE(calls[2].handle, toggle);

    // A sound that never loaded stays silent.
    g->remove();
    fssound_stand_in_reset();
    fssound_stand_in_set_load_result(kRotary, 0);
    g = host.install("fuel_boost");
    fssound_stand_in_clear_calls();
    g->click_child(0);
    EXPECT_TRUE(sound_calls().empty());
}

TEST_F(FuelBoost, EveryOtherServiceLeavesThePanelAlone) {
    g->refresh();
    host.set(SimVar::PanelPower, 0);
    host.set(SimVar::LeftTankFuelGallons, 0);
    fssound_stand_in_clear_calls();
    host.clear_logs();
    for (int32_t service = -1; service <= 20; ++service)
        if (service != kServiceInstall && service != kServiceUpdate && service != kServiceDisconnect)
            g->send(service);
    EXPECT_TRUE(host.service_calls().empty());
    EXPECT_TRUE(sound_calls().empty());
    EXPECT_EQ(pump_switch(kLeft1), 1);
}

TEST_F(FuelBoost, FeedFollowsTheCrossfeedAndTheFullerTankOnEveryRefresh) {
    struct Case {
        const char* name;
        bool open;
        double left, right;
        KeyEvent feed;
    } cases[] = {
        {"open, left fuller", true, 1000, 900, KeyEvent::FuelFeedLeftTank},
        {"open, right fuller", true, 900, 1000, KeyEvent::FuelFeedRightTank},
        {"open, level", true, 950, 950, KeyEvent::FuelFeedBothTanks},
        {"open, a hair more on the left", true, 950.01, 950, KeyEvent::FuelFeedLeftTank},
        {"closed, left fuller", false, 1000, 900, KeyEvent::FuelFeedBothTanks},
        {"closed, right fuller", false, 900, 1000, KeyEvent::FuelFeedBothTanks},
    };
    bool open = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.open != open) {
            g->click_child(0);
            open = c.open;
        }
        host.set(SimVar::LeftTankFuelGallons, c.left);
        host.set(SimVar::RightTankFuelGallons, c.right);
        for (int i = 0; i < 3; ++i) {
            host.clear_logs();
            g->refresh();
            ASSERT_EQ(host.key_events().size(), 1u);
            EXPECT_EQ(host.key_events()[0].id, static_cast<uint32_t>(c.feed));
            EXPECT_EQ(host.key_events()[0].value, 0u);
        }
    }
}

TEST_F(FuelBoost, CrossfeedTransitLightRunsFor50RefreshesAfterTheLastChangeSeen) {
    g->refresh(60);  // past any change seen at load
    EXPECT_TRUE(g->hidden(kCrossfeedTransit));
    EXPECT_TRUE(g->hidden(kCrossfeedOpen));
    // The panel's cycle runs 1, 2, 3, 0 from load, so every 60 refreshes leave
    // it at 0. After a click, sample B sees the change on the 2nd refresh and
    // sample A catches up on the 4th: the count last restarts on the 3rd and
    // the light stays up through the 52nd, 50 refreshes after that.
    std::vector<int> expected;
    for (int i = 2; i <= 52; ++i) expected.push_back(i);
    g->click_child(0);  // open
    EXPECT_EQ(shown_on(kCrossfeedTransit, 60), expected);

    g->click_child(0);
    g->click_child(0);  // closed and opened again between two samples: no change seen
    EXPECT_TRUE(shown_on(kCrossfeedTransit, 60).empty());

    g->click_child(0);  // close
    EXPECT_EQ(shown_on(kCrossfeedTransit, 60), expected);
    EXPECT_TRUE(g->hidden(kCrossfeedOpen));
}

TEST_F(FuelBoost, OpenLightAndTransitLightShowTogetherWhileTheValveMoves) {
    g->refresh(60);
    g->click_child(0);  // open
    std::vector<int> open_and_moving, open_only;
    for (int i = 1; i <= 60; ++i) {
        g->refresh();
        EXPECT_TRUE(g->visible(kCrossfeedOpen)) << i;  // open from the first refresh
        if (g->visible(kCrossfeedTransit)) open_and_moving.push_back(i);
    }
    EXPECT_EQ(open_and_moving.size(), 51u);
}

// The monitors start with both samples at 0. Levers already open at load
// are a change the first sample B sees (refresh 2); sample A catches up on
// refresh 4, so both engine transit lights run 2..52 with the steady lights
// out. The crossfeed, closed at load like its samples, shows nothing.
TEST_F(FuelBoost, LeversOpenAtLoadRunBothEngineTransitLightsOnce) {
    std::vector<int> expected;
    for (int i = 2; i <= 52; ++i) expected.push_back(i);
    std::vector<int> engine1, engine2, crossfeed;
    for (int i = 1; i <= 120; ++i) {
        g->refresh();
        if (g->visible(kEngine1Transit)) engine1.push_back(i);
        if (g->visible(kEngine2Transit)) engine2.push_back(i);
        if (g->visible(kCrossfeedTransit)) crossfeed.push_back(i);
        EXPECT_TRUE(g->hidden(kEngine1Valve)) << i;
        EXPECT_TRUE(g->hidden(kEngine2Valve)) << i;
    }
    EXPECT_EQ(engine1, expected);
    EXPECT_EQ(engine2, expected);
    EXPECT_TRUE(crossfeed.empty());

    // Levers cut off at load: the samples agree from the start, no transit.
    ASSERT_TRUE(host.reload());
    host.set(SimVar::Engine1FuelControlLever, 0);
    host.set(SimVar::Engine2FuelControlLever, 0);
    g = host.install("fuel_boost");
    EXPECT_TRUE(shown_on(kEngine1Transit, 60).empty());
    EXPECT_TRUE(g->visible(kEngine1Valve));
    EXPECT_TRUE(g->hidden(kEngine2Transit));
}

TEST_F(FuelBoost, EngineValveLightsWhileTheLeverIsNotFullyOpenAndTransitAfterAMove) {
    g->refresh(60);
    EXPECT_TRUE(g->hidden(kEngine1Valve));
    EXPECT_TRUE(g->hidden(kEngine2Valve));
    EXPECT_TRUE(g->hidden(kEngine1Transit));
    EXPECT_TRUE(g->hidden(kEngine2Transit));

    struct Case {
        double lever;
        bool lit;
    } cases[] = {{16000, false}, {15999.99, true}, {0, true}, {16384, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lever);
        host.set(SimVar::Engine2FuelControlLever, c.lever);
        g->refresh(60);  // the transit has run out
        EXPECT_EQ(g->visible(kEngine2Valve), c.lit);
        EXPECT_TRUE(g->hidden(kEngine2Transit));
        EXPECT_TRUE(g->hidden(kEngine1Valve));
    }

    // A lever moved by less than a whole unit is no change; a cut-off is.
    host.set(SimVar::Engine1FuelControlLever, 16384.5);
    EXPECT_TRUE(shown_on(kEngine1Transit, 8).empty());
    host.set(SimVar::Engine1FuelControlLever, 0);
    std::vector<int> transit = shown_on(kEngine1Transit, 60);
    ASSERT_FALSE(transit.empty());
    EXPECT_LE(transit.front(), 4);
    EXPECT_EQ(transit.size(), 51u);
    EXPECT_TRUE(g->visible(kEngine1Valve));  // steady again once the transit is over
    EXPECT_TRUE(g->hidden(kEngine2Transit));
}

TEST_F(FuelBoost, LowPressureLightsFromTheSwitchesAndTheTankContents) {
    struct Case {
        double gallons;
        bool pump_on;
        bool lit;
    } cases[] = {
        {1000, true, false}, {1000, false, true}, {1.001, false, true}, {1, false, true}, {1, true, false},
        {0.999, true, true}, {0.5, true, true},   {0.5, false, false},  {0, true, true}, {0, false, false},
    };
    g->refresh();  // the switch icons show the positions taken at install
    for (Pump p : {kCentre1, kLeft2, kRight1}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "pump " << p << ", " << c.gallons << " gal, on " << c.pump_on);
            if ((pump_switch(p) == 1) != c.pump_on) pump_click(p);
            host.set(kPumpTank[p], c.gallons);
            g->refresh();
            EXPECT_EQ(pump_switch(p) == 1, c.pump_on);
            EXPECT_EQ(low_pressure_lit(p), c.lit);
        }
        host.set(kPumpTank[p], 1000);
        if (pump_switch(p) == 0) pump_click(p);
    }
}

// The caution annunciator reads the flag; the panel writes it on every
// refresh from the lights as they stood before that refresh.
TEST_F(FuelBoost, CautionFlagFollowsALostTankOneRefreshBehindTheLights) {
    if (caution == nullptr) GTEST_SKIP() << "neither the module file nor a debug file beside it carries symbols";
    g->refresh();
    EXPECT_EQ(*caution, 0);

    pump_click(kCentre1);
    g->refresh(3);
    EXPECT_TRUE(low_pressure_lit(kCentre1));
    EXPECT_EQ(*caution, 0);  // one pump of two still gives pressure

    pump_click(kCentre2);
    g->refresh();
    EXPECT_TRUE(low_pressure_lit(kCentre2));
    EXPECT_EQ(*caution, 0);  // worked out before the lights
    g->refresh();
    EXPECT_EQ(*caution, 1);

    pump_click(kCentre1);
    pump_click(kCentre2);
    g->refresh();
    EXPECT_FALSE(low_pressure_lit(kCentre1));
    EXPECT_EQ(*caution, 1);
    g->refresh();
    EXPECT_EQ(*caution, 0);

    // Exactly 1 gallon counts as fuel for the lights and as empty for the caution.
    host.set(SimVar::RightTankFuelGallons, 1);
    pump_click(kRight2);
    g->refresh();
    EXPECT_TRUE(low_pressure_lit(kRight2));
    EXPECT_FALSE(low_pressure_lit(kRight1));
    EXPECT_EQ(*caution, 0);
    g->refresh();
    EXPECT_EQ(*caution, 1);
    pump_click(kRight2);
    g->refresh(2);
    EXPECT_EQ(*caution, 0);

    // A pump running in a drained tank: its light, and the caution.
    host.set(SimVar::LeftTankFuelGallons, 0.5);
    g->refresh(2);
    EXPECT_TRUE(low_pressure_lit(kLeft1));
    EXPECT_TRUE(low_pressure_lit(kLeft2));
    EXPECT_EQ(*caution, 1);
}

TEST_F(FuelBoost, CautionFlagKeepsItsLastValueOnceThePanelIsGone) {
    if (caution == nullptr) GTEST_SKIP() << "neither the module file nor a debug file beside it carries symbols";
    pump_click(kLeft1);
    pump_click(kLeft2);
    g->refresh(2);
    ASSERT_EQ(*caution, 1);
    g->remove();
    host.set(SimVar::LeftTankFuelGallons, 0);
    host.refresh_all(3);
    EXPECT_EQ(*caution, 1);  // nobody writes it now

    // Back on the panel, with the tank refilled and both pumps on at install.
    host.set(SimVar::LeftTankFuelGallons, 1000);
    g = host.install("fuel_boost");
    EXPECT_EQ(*caution, 1);
    g->refresh(2);
    EXPECT_EQ(*caution, 0);
    g->remove();
    EXPECT_EQ(*caution, 0);

    // Module reloaded: the flag starts at 0 again.
    g = host.install("fuel_boost");
    pump_click(kLeft1);
    pump_click(kLeft2);
    g->refresh(2);
    ASSERT_EQ(*caution, 1);
    ASSERT_TRUE(host.reload());
    caution = static_cast<int32_t*>(testing_support::module_symbol(host, "_ZN8jetpanel25fuel_low_pressure_cautionE"));
    ASSERT_NE(caution, nullptr);
    EXPECT_EQ(*caution, 0);
}

TEST_F(FuelBoost, EngineFuelIsCutOffAbove26000FeetWhenItsSideAndTheCentreLoseAllPressure) {
    for (Pump p : {kLeft1, kLeft2, kCentre1, kCentre2}) pump_click(p);
    const KeyEvent feed = KeyEvent::FuelFeedBothTanks;
    const uint32_t cut1 = static_cast<uint32_t>(KeyEvent::Engine1FuelControlLeverSet);
    const uint32_t cut2 = static_cast<uint32_t>(KeyEvent::Engine2FuelControlLeverSet);

    struct Case {
        double altitude;
        std::vector<uint32_t> events;
    } cases[] = {
        {26000, {static_cast<uint32_t>(feed)}},
        {26000.01, {static_cast<uint32_t>(feed), cut1}},
        {35000, {static_cast<uint32_t>(feed), cut1}},
        {25999, {static_cast<uint32_t>(feed)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.altitude);
        host.set(SimVar::IndicatedAltitudeFeet, c.altitude);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(refresh_events(), c.events);  // on every refresh
    }
    host.set(SimVar::IndicatedAltitudeFeet, 30000);
    refresh_events();
    EXPECT_EQ(host.values_of(KeyEvent::Engine1FuelControlLeverSet), std::vector<uint32_t>{0});

    // One left pump back on: engine 1 keeps its fuel. Right side and centre lost: engine 2 is cut.
    pump_click(kLeft2);
    pump_click(kRight1);
    pump_click(kRight2);
    EXPECT_EQ(refresh_events(), (std::vector<uint32_t>{static_cast<uint32_t>(feed), cut2}));
    // A centre pump on: pressure for both sides.
    pump_click(kCentre1);
    EXPECT_EQ(refresh_events(), std::vector<uint32_t>{static_cast<uint32_t>(feed)});
    // Drained tanks with their pumps running dry count as lost too.
    pump_click(kLeft1);
    pump_click(kCentre2);  // left and centre pumps all on, right pumps off
    host.set(SimVar::LeftTankFuelGallons, 0);
    host.set(SimVar::CentreTankFuelGallons, 0.5);
    host.set(SimVar::RightTankFuelGallons, 0);
    EXPECT_EQ(refresh_events(), (std::vector<uint32_t>{static_cast<uint32_t>(feed), cut1}));
}

TEST_F(FuelBoost, PanelLightsExactlyOnWithPowerShowTheLitPanelAndNeedle) {
    struct Case {
        double lights, power;
        bool lit;
    } cases[] = {{1, 1, true}, {0.99, 1, false}, {1, 0, false}, {0, 1, false}, {1, 0.01, true}, {2, 1, false}};
    host.set(SimVar::FuelPanelDialSource, 25);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lights << " / " << c.power);
        host.set(SimVar::PanelLights, c.lights);
        host.set(SimVar::PanelPower, c.power);
        g->refresh();
        EXPECT_EQ(g->visible(kLitPanel), c.lit);
        EXPECT_EQ(g->visible(kLitNeedle), c.lit);
        EXPECT_EQ(g->visible(kUnlitNeedle), !c.lit);
        EXPECT_TRUE(g->visible(kUnlitPanel));
        EXPECT_TRUE(g->visible(kNeedleHub));
        EXPECT_EQ(g->value(kUnlitNeedle), 25);
    }
}

}  // namespace
