// The electronic vertical speed display, the standby compass and the pitot
// heat panel driven through the host: their records, the pointer held at the
// ends of its scale, the compass tape against the heading, the day and lit
// sets, and the pitot switches with their caution lights, their click sound
// and the key event that keeps the host's pitot heat in step on every refresh.
#include "support/module_test.h"
#include "support/elements.h"

#include <cmath>
#include <limits>
#include <vector>

#include "frame/gauge_frame.h"
#include "sound/stand_in/fssound_stand_in.h"
#include "support/sound_calls.h"

namespace {
using namespace gauge;
using testing_support::ModuleTest;

constexpr const char* kToggle = "Sound\\Jetpanel_toggle_light.wav";

using testing_support::failures_of;

using testing_support::sound_calls;

// One expected element, written positionally in the tables below. Unlike the optional fields of
// ElementRow, each field here is filled and so compared; an empty fail list means that no failure
// may be attached.
struct Row {
    uint32_t kind, bitmap;
    int32_t x, y, w, h;
    uint32_t flags;
    std::vector<std::pair<uint32_t, uint32_t>> fail;
};

class StandbyInstruments : public ModuleTest {
  protected:
    void SetUp() override {
        // The reset comes before the load so that the call log holds only what this test causes;
        // the pitot sound test counts on exactly one load call after its install.
        fssound_stand_in_reset();
        ASSERT_TRUE(load("jetpanel"));
    }
    host::Gauge* gauge(const char* name) {
        host::Gauge* g = host.install(name);
        EXPECT_NE(g, nullptr);
        return g;
    }
    // Checks the gauge header first, then turns each Row into an ElementRow and leaves the
    // comparison to the shared helper. Row order is chain order, so a row's index is the position
    // that value() and visible() take in the tests.
    void expect_chain(host::Gauge* g, const std::vector<Row>& rows) {
        auto* hdr = static_cast<GaugeHeader700*>(g->header());
        EXPECT_EQ(hdr->version, 0x2BCu);
        EXPECT_EQ(hdr->size_mm, 100u);
        EXPECT_NE(hdr->callback, nullptr);
        std::vector<testing_support::ElementRow> want;
        // all_flags and no_failure_list stay unset, so the hidden bit is masked out of the flags,
        // and an empty fail list also passes an element that carries no list.
        for (const Row& r : rows)
            want.push_back({.kind = r.kind, .bitmap = r.bitmap, .x = r.x, .y = r.y, .width = r.w, .height = r.h,
                            .flags = r.flags, .failures = r.fail});
        testing_support::expect_chain(host, *g, want);
    }
};

// ------------------------------------------------------------ vsi_efis

TEST_F(StandbyInstruments, VsiChainAndPointerScaleMatchTheTable) {
    host::Gauge* g = gauge("vsi_efis");
    expect_chain(g, {{kStaticImage, 5520, 0, 0, 296, 297, 0x1, {}},
                     {kStaticImage, 5523, 20, 19, 256, 257, 0x7, {{20, 3}, {19, 1}}},
                     {kStaticImage, 5529, 162, 141, 72, 14, 0x6, {{20, 3}, {19, 1}}},
                     {kNeedle, 5526, 149, 148, 89, 19, 0x87, {{19, 1}}}});
    // The cast is valid only because position 3 is the needle, as the last row of the table above
    // requires.
    auto* n = reinterpret_cast<Needle700*>(g->at(3).record);
    EXPECT_EQ(n->header.offset_x, 0);
    EXPECT_EQ(n->header.offset_y, 9);
    EXPECT_EQ(n->max_degrees_per_refresh, 8);
    EXPECT_EQ(n->source.id, 65u);
    // Each entry is x, y and feet per minute, rising from -6000 to 6000. Steps are 500 up to 3000
    // either way and 1000 beyond. Climb and descent share the same x and mirror each other in y
    // about roughly 148: 500 sits at (68, 90) and -500 at (68, 206).
    const int32_t table[][3] = {{254, 159, -6000}, {248, 186, -5000}, {236, 210, -4000}, {208, 234, -3000},
                                {192, 239, -2500}, {175, 247, -2000}, {149, 247, -1500}, {113, 248, -1000},
                                {68, 206, -500},   {22, 150, 0},      {68, 90, 500},     {113, 49, 1000},
                                {149, 49, 1500},   {175, 49, 2000},   {192, 57, 2500},   {208, 63, 3000},
                                {236, 86, 4000},   {248, 110, 5000},  {254, 136, 6000}};
    // This has to be fatal, since the loop below reads 19 entries and would run past a shorter
    // table.
    ASSERT_EQ(n->nonlinearity_count, 19);
    for (int i = 0; i < 19; ++i) {
        EXPECT_EQ(n->nonlinearity[i].x, table[i][0]) << i;
        EXPECT_EQ(n->nonlinearity[i].y, table[i][1]) << i;
        EXPECT_EQ(n->nonlinearity[i].value, table[i][2]) << i;
    }
    const MouseRect* m = g->mouse_list();
    // The parent rectangle closes straight after it opens, with no child between, so the display
    // offers nothing to click.
    EXPECT_EQ(m[0].type, kMouseParent);
    EXPECT_EQ(m[1].type, kMouseParentEnd);
    EXPECT_EQ(m[2].type, kMouseEnd);
}

TEST_F(StandbyInstruments, VsiPointerShowsFeetPerMinuteHeldAtSixThousand) {
    host::Gauge* g = gauge("vsi_efis");
    // The raw value is scaled by 0.768 and then limited: 1000 gives 768, while 10000 would give
    // 7680 and is held at 6000. The limit is reached at a raw value of 7812.5.
    struct Case {
        double raw, fpm;
    } cases[] = {{0, 0}, {1000, 768}, {-1000, -768}, {10000, 6000}, {-10000, -6000}, {1e9, 6000}, {-1e9, -6000}};
    for (const Case& c : cases) {
        host.set(SimVar::VerticalSpeedRaw, c.raw);
        g->refresh();
        EXPECT_DOUBLE_EQ(g->value(3), c.fpm) << c.raw;
    }
}

TEST_F(StandbyInstruments, VsiFaceNeedsPanelPowerAndTcasOffShowsWithTheDisplaysOff) {
    host::Gauge* g = gauge("vsi_efis");
    // The two inputs act independently. The face needs power above zero, so 0.01 shows it and -1
    // does not. The TCAS off image needs a display value of exactly zero, so 0.5 and -1 both hide
    // it, and it shows even without panel power.
    struct Case {
        double power, display;
        bool face, tcas_off;
    } cases[] = {{1, 1, true, false}, {1, 0, true, true}, {0, 1, false, false}, {0, 0, false, true},
                 {-1, 0.5, false, false}, {0.01, -1, true, false}};
    for (const Case& c : cases) {
        host.set(SimVar::PanelPower, c.power);
        host.set(SimVar::DisplayPower, c.display);
        g->refresh();
        EXPECT_EQ(g->visible(1), c.face) << c.power << "/" << c.display;
        // The pointer must come and go with the face, or it would be left over a dark display.
        EXPECT_EQ(g->visible(3), c.face) << c.power << "/" << c.display;
        EXPECT_EQ(g->visible(2), c.tcas_off) << c.power << "/" << c.display;
        EXPECT_TRUE(g->visible(0));
    }
}

// ------------------------------------------------------------ compass

TEST_F(StandbyInstruments, CompassChainMatchesTheTable) {
    host::Gauge* g = gauge("compass");
    expect_chain(g, {{kStaticImage, 5968, 0, 0, 59, 31, 0x1, {}},
                     {kStaticImage, 5971, 0, 0, 59, 31, 0x1, {}},
                     {kMovingImage, 5974, 0, 3, 412, 19, 0x3, {{12, 1}}},
                     {kMovingImage, 5977, 0, 3, 412, 19, 0x7, {{12, 1}}},
                     {kStaticImage, 5980, 15, 0, 6, 31, 0x0, {}},
                     {kStaticImage, 5983, 15, 0, 6, 31, 0x0, {}}});
    // Position 2 is the day tape and 3 the lit one. Both need the same source and range, or the
    // card would jump when the lighting changes.
    for (uint32_t p : {2u, 3u}) {
        auto* m = reinterpret_cast<MovingImage700*>(g->at(p).record);
        EXPECT_EQ(m->x_source.id, 83u);
        EXPECT_EQ(m->x_min, 0);
        EXPECT_EQ(m->x_max, 360);
        // Equal limits leave the tape no vertical travel.
        EXPECT_EQ(m->y_min, 0);
        EXPECT_EQ(m->y_max, 0);
        int32_t w = 0, ht = 0;
        host.bitmap_size(m->header.bitmap_id + 1, &w, &ht);  // the window the tape shows through
        EXPECT_EQ(w, 45);
        EXPECT_EQ(ht, 19);
    }
    EXPECT_TRUE(g->children().empty());
}

TEST_F(StandbyInstruments, CompassTapeRunsAgainstTheHeadingWithinOneTurn) {
    host::Gauge* g = gauge("compass");
    // The tape value is 360 minus the heading: 90 gives 270 and 271.5 gives 88.5. A result outside
    // 0 to 360 becomes 0 instead of wrapping, so -10 (370) and 360.5 (-0.5) both give 0, and so
    // does a heading that is not a number. Headings 0 and 360 therefore land on opposite ends of
    // the tape.
    struct Case {
        double heading, tape;
    } cases[] = {{0, 360}, {360, 0}, {90, 270}, {271.5, 88.5}, {-10, 0}, {360.5, 0},
                 {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const Case& c : cases) {
        host.set(SimVar::MagneticCompassHeading, c.heading);
        g->refresh();
        for (uint32_t p : {2u, 3u}) {
            EXPECT_DOUBLE_EQ(g->value(p, host::kX), c.tape) << c.heading;
            EXPECT_EQ(g->value(p, host::kY), 1) << c.heading;
        }
    }
}

TEST_F(StandbyInstruments, CompassLitSetByPanelLightsExactlyOneWithPower) {
    host::Gauge* g = gauge("compass");
    // Lights must equal 1.0, so a half setting keeps the day set; power only has to be present,
    // and 0.2 is enough.
    struct Case {
        double lights, power;
        bool lit;
    } cases[] = {{1.0, 1, true}, {1.0, 0, false}, {0.5, 1, false}, {0, 1, false}, {1.0, 0.2, true}};
    for (const Case& c : cases) {
        host.set(SimVar::PanelLights, c.lights);
        host.set(SimVar::PanelPower, c.power);
        g->refresh();
        // The odd positions are the lit set and 2 and 4 the day set. Checking both against the
        // same flag proves that the sets swap, with neither both shown nor both hidden.
        for (uint32_t p : {1u, 3u, 5u}) EXPECT_EQ(g->visible(p), c.lit) << p;
        for (uint32_t p : {2u, 4u}) EXPECT_EQ(g->visible(p), !c.lit) << p;
        EXPECT_TRUE(g->visible(0));
    }
}

// ------------------------------------------------------------ pitot

class Pitot : public StandbyInstruments {
  protected:
    host::Gauge* g = nullptr;
    // Chain positions, in drawing order: side B and its switch come before side A and its switch.
    // The mouse rectangles run the other way, A first.
    static constexpr uint32_t kLitLegends = 1, kSideB = 2, kSwitchB = 3, kSideA = 4, kSwitchA = 5;
    // The heat is set before the install because the switches take their starting position from it
    // then; a later change does not move them.
    void install_with_heat(double heat) {
        host.set(SimVar::PitotHeat, heat);
        host.set(SimVar::PanelPower, 1);
        g = gauge("pitot");
    }
    // The pitot heat events sent over n refreshes, one entry per event.
    std::vector<uint32_t> heat_events(int n) {
        // Clearing first keeps events from earlier refreshes or clicks out of the count.
        host.clear_logs();
        g->refresh(n);
        std::vector<uint32_t> out;
        for (const host::KeyEventSent& k : host.key_events()) {
            EXPECT_EQ(k.value, 0u);
            out.push_back(k.id);
        }
        return out;
    }
    // Both points lie inside the switch rectangles: A spans x 82 to 116, B spans 136 to 170, and
    // both span y 38 to 80.
    void click_a() { g->click(90, 50); }
    void click_b() { g->click(150, 50); }
};

TEST_F(Pitot, ChainAndSwitchesMatchTheTable) {
    install_with_heat(0);
    expect_chain(g, {{kStaticImage, 5152, 0, 0, 252, 121, 0x1, {}},
                     {kStaticImage, 5155, 73, 5, 107, 101, 0x7, {}},
                     {kStaticImage, 5164, 185, 3, 65, 88, 0x6, {{20, 3}}},
                     {kIcon, 5158, 136, 38, 35, 43, 0x3, {}},
                     {kStaticImage, 5161, 2, 2, 65, 117, 0x6, {{20, 3}}},
                     {kIcon, 5158, 82, 38, 35, 43, 0x3, {}}});
    // Both switches use the same pair of bitmaps, starting at 5158, and their value of 0 or 1
    // selects the image.
    for (uint32_t p : {kSwitchA, kSwitchB})
        EXPECT_EQ(reinterpret_cast<Icon700*>(g->at(p).record)->image_count, 2);
    int32_t w = 0, ht = 0;
    host.bitmap_size(5159, &w, &ht);  // the switch's second image
    EXPECT_EQ(w, 35);
    EXPECT_EQ(ht, 43);
    auto children = g->children();
    ASSERT_EQ(children.size(), 2u);
    // Left to right, switch A and then B, each matching the place of its icon in the chain above.
    const int32_t xs[] = {82, 136};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(children[i]->x, xs[i]);
        EXPECT_EQ(children[i]->y, 38);
        EXPECT_EQ(children[i]->width, 35);
        EXPECT_EQ(children[i]->height, 43);
        EXPECT_EQ(children[i]->cursor, 5);
        EXPECT_EQ(children[i]->mouse_flags, 0x20000000u);
        EXPECT_NE(children[i]->function, nullptr);
    }
}

TEST_F(Pitot, StartsInTheHostsStateAndSendsHeatOnlyWhileBothSwitchesAreOn) {
    install_with_heat(1.0);
    const uint32_t on = static_cast<uint32_t>(KeyEvent::PitotHeatOn);
    const uint32_t off = static_cast<uint32_t>(KeyEvent::PitotHeatOff);
    // Exactly one event for each refresh, even though nothing has changed; a gauge that sent only
    // on changes would fail here.
    EXPECT_EQ(heat_events(5), std::vector<uint32_t>(5, on));
    EXPECT_EQ(g->value(kSwitchA), 1);
    EXPECT_EQ(g->value(kSwitchB), 1);
    // A side's caution shows while its own switch is off, so with both on neither is lit.
    EXPECT_TRUE(g->hidden(kSideA));
    EXPECT_TRUE(g->hidden(kSideB));

    click_a();
    EXPECT_EQ(g->last_mouse_result(), 0);
    EXPECT_EQ(heat_events(3), std::vector<uint32_t>(3, off));
    EXPECT_EQ(g->value(kSwitchA), 0);
    EXPECT_TRUE(g->visible(kSideA));
    EXPECT_TRUE(g->hidden(kSideB));

    click_b();
    EXPECT_EQ(heat_events(3), std::vector<uint32_t>(3, off));
    EXPECT_TRUE(g->visible(kSideB));
    // A is on again but B is still off, so the event stays off while A's caution goes out.
    click_a();
    EXPECT_EQ(heat_events(2), std::vector<uint32_t>(2, off));
    EXPECT_TRUE(g->hidden(kSideA));
    click_b();
    EXPECT_EQ(heat_events(2), std::vector<uint32_t>(2, on));
    // The host's own pitot heat afterwards changes nothing on the panel.
    host.set(SimVar::PitotHeat, 0);
    EXPECT_EQ(heat_events(2), std::vector<uint32_t>(2, on));
}

TEST_F(Pitot, AnythingButExactlyOneAtInstallLeavesBothSwitchesOff) {
    for (double heat : {0.0, 0.5, 2.0}) {
        // A fresh load for each value keeps switch positions from the previous round out of this
        // one.
        ASSERT_TRUE(host.reload());
        install_with_heat(heat);
        // This call also runs the refresh that the switch and caution checks below depend on.
        EXPECT_EQ(heat_events(1), std::vector<uint32_t>{static_cast<uint32_t>(KeyEvent::PitotHeatOff)}) << heat;
        EXPECT_EQ(g->value(kSwitchA), 0);
        EXPECT_EQ(g->value(kSwitchB), 0);
        EXPECT_TRUE(g->visible(kSideA));
        EXPECT_TRUE(g->visible(kSideB));
    }
}

TEST_F(Pitot, CautionLightsNeedPowerAndTheLegendsLightByLightsAndPower) {
    install_with_heat(0);
    // Any of the tested light settings above zero lights the legends, 0.5 included, unlike the
    // compass, which needs exactly 1. The cautions ignore the lights and need only positive power,
    // since a heat of 0 at install leaves both switches off.
    struct Case {
        double lights, power;
        bool legends, cautions;
    } cases[] = {{1.0, 1, true, true}, {0.5, 1, true, true}, {0, 1, false, true},
                 {1.0, 0, false, false}, {1.0, -1, false, false}};
    for (const Case& c : cases) {
        host.set(SimVar::PanelLights, c.lights);
        host.set(SimVar::PanelPower, c.power);
        g->refresh();
        EXPECT_EQ(g->visible(kLitLegends), c.legends) << c.lights << "/" << c.power;
        EXPECT_EQ(g->visible(kSideA), c.cautions) << c.lights << "/" << c.power;
        EXPECT_EQ(g->visible(kSideB), c.cautions) << c.lights << "/" << c.power;
        // Unpowered, the panel still holds the host's heat to its switches.
        EXPECT_EQ(heat_events(1), std::vector<uint32_t>{static_cast<uint32_t>(KeyEvent::PitotHeatOff)});
    }
}

TEST_F(Pitot, EachClickPlaysTheToggleSoundWithItsSettingAndOneReload) {
    install_with_heat(0);
    auto calls = sound_calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].op, kOpLoad);
    EXPECT_STREQ(calls[0].file, kToggle);
    // Taken before the forced reload below, which is why the last play of that sequence is checked
    // against a new lookup and not against this value.
    const uint32_t handle = fssound_stand_in_handle_of(kToggle);

    fssound_stand_in_clear_calls();
    click_a();
    calls = sound_calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].op, kOpSettingA);
    EXPECT_EQ(calls[0].handle, handle);
    EXPECT_EQ(calls[0].value, 10000);
    EXPECT_EQ(calls[1].op, kOpPlay);
    EXPECT_EQ(calls[1].handle, handle);

    // A refused play reloads the file once and plays it again.
    fssound_stand_in_set_play_result(handle, 0);
    fssound_stand_in_clear_calls();
    // The expected order is setting, play, unload, load, play: the setting is not sent again after
    // the reload, and there is only one retry.
    click_b();
    calls = sound_calls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].op, kOpSettingA);
    EXPECT_EQ(calls[1].op, kOpPlay);
    EXPECT_EQ(calls[2].op, kOpUnload);  // the refused sound is released first
    EXPECT_EQ(calls[3].op, kOpLoad);
    EXPECT_EQ(calls[4].op, kOpPlay);
    EXPECT_EQ(calls[4].handle, fssound_stand_in_handle_of(kToggle));

    // Removal releases the slot; a click after a failed load stays silent but still switches.
    g->remove();
    // The log still holds the calls of the last click, so only its final entry can speak for the
    // removal.
    calls = sound_calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().op, kOpUnload);
    // With a load result of 0 the gauge must still install and work without its sound.
    fssound_stand_in_set_load_result(kToggle, 0);
    g = gauge("pitot");
    fssound_stand_in_clear_calls();
    click_a();  // both were on; A goes off
    EXPECT_TRUE(sound_calls().empty());
    EXPECT_EQ(heat_events(1), std::vector<uint32_t>{static_cast<uint32_t>(KeyEvent::PitotHeatOff)});
    // The on event that follows needs both switches on, so it also shows that B was on after the
    // second install.
    click_a();
    EXPECT_TRUE(sound_calls().empty());
    EXPECT_EQ(heat_events(1), std::vector<uint32_t>{static_cast<uint32_t>(KeyEvent::PitotHeatOn)});
}

TEST_F(Pitot, OnlyInstallRefreshAndRemovalDoAnything) {
    install_with_heat(0);
    // The install has already loaded the sound, so both logs are emptied before the other services
    // are sent.
    fssound_stand_in_clear_calls();
    host.clear_logs();
    // The range reaches below zero and up to 20 to cover unknown service numbers too; the three
    // that do real work are skipped.
    for (int32_t s = -1; s <= 20; ++s)
        if (s != kServiceInstall && s != kServiceUpdate && s != kServiceRemove) g->send(s);
    EXPECT_TRUE(sound_calls().empty());
    EXPECT_TRUE(host.key_events().empty());
}

}  // namespace
