// The two attitude director indicators of the main panel, driven through the
// host emulator: their records, the decision-height buttons both share, the
// airspeed drums, the radio altitude readouts and dial, the annunciators the
// host's own variables select, and the flight director.
#include <cmath>
#include <string>

#include "jetpanel/flight/adi_common.h"
#include "support/module_test.h"

namespace {
using namespace gauge;
using namespace jetpanel::adi;
using testing_support::ModuleTest;

// Fixture that loads the module and installs both indicators, so a test can change something on
// one and read it on the other. The usual course is to set host variables, refresh, and read the
// chain as the host drew it. Positions are named after the dual build and go through at() wherever
// the single build's chain may differ. A failed ASSERT in SetUp keeps the test body from running,
// so both pointers can be used unchecked.
class Adi : public ModuleTest {
  protected:
    host::Gauge* dual = nullptr;
    host::Gauge* single = nullptr;

    void SetUp() override {
        ASSERT_TRUE(load("jetpanel"));
        dual = host.install("adi_efis_dual");
        single = host.install("adi_efis_single");
        ASSERT_TRUE(dual && single);
    }
    // A dual-build position in the given gauge's chain.
    static uint32_t at(host::Gauge* g, Position p) {
        // The single build has no separate roll bar, so what follows the director sits one place
        // lower there: kLitTube is found at kLitTube - 1. On the dual gauge the names are the
        // chain positions themselves, which is why some tests pass them to it directly.
        return position(g->name() == "adi_efis_single" ? kSingleLayout : kDualLayout, p);
    }
    bool shown(host::Gauge* g, Position p) { return g->visible(at(g, p)); }
    std::string text(host::Gauge* g, Position p) { return g->text(at(g, p)); }
    double value(host::Gauge* g, Position p, host::Axis axis = host::kMain) { return g->value(at(g, p), axis); }
};

// ------------------------------------------------------------ records

TEST_F(Adi, HeadersAreVersion700At100mmWithTheGaugeCallbackAndTwoDecisionHeightButtons) {
    for (host::Gauge* g : {dual, single}) {
        auto* h = static_cast<GaugeHeader700*>(g->header());
        EXPECT_EQ(h->version, 0x2BCu);
        EXPECT_EQ(h->size_mm, 100u);
        EXPECT_NE(h->callback, nullptr);
        auto* first = static_cast<GaugeHeader700*>(host.find_header("avionics_switch"));
        // The query routine is compared with that of another gauge of the module, because all of
        // these headers are expected to share it; its address itself is not known to the test.
        EXPECT_EQ(h->routines.query, first->routines.query);
        const MouseRect* m = h->mouse_list;
        EXPECT_EQ(m[0].type, 1u);
        EXPECT_EQ(m[0].width, 0);
        // Child 0, at x 197, raises the decision height and child 1, at x 173, lowers it; the
        // click tests further down use these indexes. The key event is 0 and the function is set,
        // so a click runs the gauge's own code.
        const struct {
            int32_t x, cursor;
        } child[] = {{197, 1}, {173, 2}};
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(m[1 + i].type, 2u);
            EXPECT_EQ(m[1 + i].x, child[i].x);
            EXPECT_EQ(m[1 + i].y, 157);
            EXPECT_EQ(m[1 + i].width, 23);
            EXPECT_EQ(m[1 + i].height, 19);
            EXPECT_EQ(m[1 + i].cursor, child[i].cursor);
            EXPECT_EQ(m[1 + i].mouse_flags, 0x20200000u);
            EXPECT_EQ(m[1 + i].key_event, 0u);
            EXPECT_NE(m[1 + i].function, nullptr);
        }
        EXPECT_EQ(m[3].type, 3u);
        EXPECT_EQ(m[4].type, 0u);
    }
    EXPECT_EQ(dual->chain_length(), 41u);
    EXPECT_EQ(single->chain_length(), 40u);
}

TEST_F(Adi, EveryBitmapAndEveryMovingPicturesWindowIsInTheResources) {
    for (host::Gauge* g : {dual, single}) {
        for (const host::Element& el : g->elements()) {
            const ElementHeader* e = el.record;
            // Strings are drawn with a font and have no bitmap to look up.
            if (e->kind == kString) continue;
            int32_t w = 0, h = 0;
            // An icon's pictures have consecutive bitmap numbers from the one in its header, so
            // each of them is looked up; other kinds have a single picture.
            const int32_t images = e->kind == kIcon ? reinterpret_cast<const Icon700*>(e)->image_count : 1;
            for (int32_t i = 0; i < images; ++i) {
                host.bitmap_size(e->bitmap_id + i, &w, &h);
                EXPECT_GT(w * h, 0) << g->name() << " bitmap " << e->bitmap_id + i;
            }
            // Moving images and sprites use a second bitmap, their window, under the number after
            // their own. A picture added to the resources without it would fail here.
            if (e->kind == kMovingImage || e->kind == kSprite) {
                host.bitmap_size(e->bitmap_id + 1, &w, &h);
                EXPECT_GT(w * h, 0) << g->name() << " window of " << e->bitmap_id;
            }
        }
    }
    int32_t w = 0, h = 0;
    host.bitmap_size(4867, &w, &h);
    EXPECT_EQ(w, 286);
    EXPECT_EQ(h, 1374);
    host.bitmap_size(4986, &w, &h);
    EXPECT_EQ(w, 42);
    EXPECT_EQ(h, 41);
}

TEST_F(Adi, SingleBuildDiffersOnlyWhereTheInstrumentsDo) {
    // Takes a raw chain position with no translation for the single build. Up to the director's
    // first bar both chains agree; beyond it the caller must translate, as is done for the
    // selected speed below.
    auto record = [](host::Gauge* g, uint32_t p) { return g->at(p).record; };
    EXPECT_EQ(record(dual, kMask)->bitmap_id, 4870u);
    EXPECT_EQ(record(single, kMask)->bitmap_id, 5011u);
    for (Position p : {kGroundSpeedLabel, kGroundSpeed}) {
        EXPECT_EQ(record(dual, p)->image_flags, 0x6u);
        EXPECT_EQ(record(single, p)->image_flags, 0x7u);
        EXPECT_EQ(reinterpret_cast<String700*>(record(dual, p))->background_colour, 0x101010u);
        EXPECT_EQ(reinterpret_cast<String700*>(record(single, p))->background_colour, 0u);
    }
    EXPECT_EQ(record(dual, kLocFlag)->kind, static_cast<uint32_t>(kStaticImage));
    // The single build carries this flag as an icon with one picture and no callback, so there is
    // nothing for it to choose between.
    EXPECT_EQ(record(single, kLocFlag)->kind, static_cast<uint32_t>(kIcon));
    EXPECT_EQ(reinterpret_cast<Icon700*>(record(single, kLocFlag))->image_count, 1);
    EXPECT_EQ(reinterpret_cast<Icon700*>(record(single, kLocFlag))->callback, nullptr);
    EXPECT_EQ(record(dual, kPitchLimit)->bitmap_id, 4976u);
    EXPECT_EQ(record(single, kPitchLimit)->bitmap_id, 5014u);

    // The dual build draws the director with two sprites, one moving in y for pitch and one in x
    // for roll. The single build has one sprite that does both, moving in y and turning for bank.
    auto* pitch_bar = reinterpret_cast<Sprite700*>(record(dual, kFdPitchBar));
    auto* roll_bar = reinterpret_cast<Sprite700*>(record(dual, kFdRollBar));
    auto* v_bar = reinterpret_cast<Sprite700*>(record(single, kFdPitchBar));
    EXPECT_EQ(pitch_bar->header.bitmap_id, 4894u);
    EXPECT_EQ(roll_bar->header.bitmap_id, 4896u);
    EXPECT_EQ(v_bar->header.bitmap_id, 5008u);
    EXPECT_EQ(pitch_bar->header.offset_x, 127);
    EXPECT_EQ(v_bar->header.offset_x, 126);
    EXPECT_EQ(v_bar->header.offset_y, 106);
    EXPECT_EQ(pitch_bar->y_scale, -5);
    EXPECT_EQ(v_bar->y_scale, -5);
    EXPECT_EQ(roll_bar->x_scale, -1);
    EXPECT_EQ(v_bar->rotation_scale, -1);
    EXPECT_EQ(v_bar->texture_scale_x, 2.0f);

    auto* dual_speed = reinterpret_cast<String700*>(record(dual, kSelectedSpeed));
    auto* single_speed = reinterpret_cast<String700*>(record(single, position(kSingleLayout, kSelectedSpeed)));
    EXPECT_EQ(dual_speed->header.y, 25);
    EXPECT_EQ(dual_speed->box_width, 30);
    EXPECT_EQ(single_speed->header.y, 26);
    EXPECT_EQ(single_speed->box_width, 32);
    EXPECT_EQ(single_speed->box_height, 13);
    EXPECT_EQ(single_speed->text_colour, 0xFF00FFu);
    // After the director, the single build's chain is the dual's one position on.
    for (uint32_t p = kLitTube; p <= kSelectedSpeed; ++p) {
        // Only the bitmap and x are compared. The heights can differ: the selected speed stands at
        // y 25 in the dual build and 26 in the single.
        EXPECT_EQ(record(single, p - 1)->bitmap_id, record(dual, p)->bitmap_id) << p;
        EXPECT_EQ(record(single, p - 1)->x, record(dual, p)->x) << p;
    }
}

// Image flags and failure lists of the dual build, position by position;
// the single build follows with its director and later positions moved up.
TEST_F(Adi, ElementFlagsAndFailureListsFollowTheTable) {
    // Indexed by the dual build's positions, so an element added to or moved in the chain needs
    // the same change here.
    const uint32_t flags[41] = {
        0x1,  0x87, 0x6,  0x7,  0x6,  0x6,  0x6,  0x87, 0x6,  0x6,  0x7, 0x6, 0x7, 0x7,
        0x7,  0x7,  0x7,  0x7,  0x6,  0x7,  0x7,  0x7,  0x6,  0x7,  0x7, 0x87, 0x87, 0x7,
        0x3,  0x6,  0x87, 0x87, 0x87, 0x6,  0x87, 0x87, 0x87, 0x7,  0x7, 0x7, 0x7,
    };
    for (host::Gauge* g : {dual, single}) {
        for (uint32_t p = 0; p <= kSelectedSpeed; ++p) {
            // The single build has no element of its own for the roll bar, so there is nothing to
            // look up.
            if (g == single && p == kFdRollBar) continue;
            SCOPED_TRACE(testing::Message() << g->name() << " position " << p);
            const ElementHeader* e = g->at(at(g, static_cast<Position>(p))).record;
            // The two ground speed strings are the one exception to the shared table: 0x6 in the
            // dual build, 0x7 in the single.
            const uint32_t want = g == single && (p == kGroundSpeedLabel || p == kGroundSpeed) ? 0x7 : flags[p];
            // The hidden bit changes with what the gauge shows, so it is left out of the
            // comparison.
            EXPECT_EQ(e->image_flags & ~kHidden, want);
            if (p == kBackground || p == kBall) {
                EXPECT_EQ(e->failures, nullptr);  // no list at all
            } else {
                ASSERT_NE(e->failures, nullptr);
                EXPECT_EQ(e->failures[0].key, 20u);
                EXPECT_EQ(e->failures[0].action, 3u);
                // A key of 0 ends the list, so the entry with key 20 is the only one.
                EXPECT_EQ(e->failures[1].key, 0u);
            }
        }
    }
}

TEST_F(Adi, StringsCarryTheirFontColoursAndAlignment) {
    struct Case {
        Position p;
        int32_t chars;
        uint32_t text, background, align;
        int32_t weight;
    };
    // Red is in the low byte of a colour: the yellow altitude is 0x00F7F7, with red and green at
    // F7 and no blue.
    const Case cases[] = {
        {kGroundSpeedLabel, 2, 0xF7F7F7, 0x101010, 0x26, 400},
        {kGroundSpeed, 3, 0xF7F7F7, 0x101010, 0x26, 400},
        {kRadioAltitude, 4, 0xF7F7F7, 0x101010, 0x26, 400},
        {kMach, 4, 0xF7F7F7, 0x000000, 0x26, 400},
        {kDecisionHeight, 5, 0x00AD00, 0x101010, 0x26, 400},
        {kWhiteRadioAltitude, 4, 0xF7F7F7, 0x101010, 0x26, 400},
        {kYellowRadioAltitude, 4, 0x00F7F7, 0x101010, 0x26, 400},
        {kWindshear, 9, 0x0000F7, 0x000000, 0x25, 900},
        {kSelectedSpeed, 3, 0xFF00FF, 0x000000, 0x25, 400},
    };
    for (const Case& c : cases) {
        auto* s = reinterpret_cast<String700*>(dual->at(c.p).record);
        ASSERT_EQ(s->header.kind, static_cast<uint32_t>(kString)) << c.p;
        EXPECT_EQ(s->char_count, c.chars) << c.p;
        EXPECT_EQ(s->text_colour, c.text) << c.p;
        // The highlight colour is expected to equal the text colour, so one column of the table
        // serves for both.
        EXPECT_EQ(s->highlight_colour, c.text) << c.p;
        EXPECT_EQ(s->background_colour, c.background) << c.p;
        EXPECT_EQ(s->draw_flags, c.align) << c.p;
        EXPECT_EQ(s->font_weight, c.weight) << c.p;
        EXPECT_STREQ(s->font, "Glass Gauge") << c.p;
        ASSERT_NE(s->header.failures, nullptr);
        EXPECT_EQ(s->header.failures[0].key, 20u);
        EXPECT_EQ(s->header.failures[0].action, 3u);
    }
}

// ------------------------------------------------------------ decision height

TEST_F(Adi, DecisionHeightStartsAt200AndAClickOnEitherGaugeChangesWhatBothShow) {
    host.refresh_all();
    EXPECT_EQ(dual->text(kDecisionHeight), "DH200");
    EXPECT_EQ(value(dual, kWhiteDhMarker), 200);
    // The point lies in the first button, which covers x from 197 and y from 157, 23 wide and 19
    // high. The click points of 180, 160 below fall in the second, from x 173.
    EXPECT_TRUE(dual->click(200, 160));  // up
    host.refresh_all();
    EXPECT_EQ(text(dual, kDecisionHeight), "DH205");
    EXPECT_EQ(text(single, kDecisionHeight), "DH205");
    EXPECT_EQ(value(single, kYellowDhMarker), 205);
    single->click(180, 160);  // down
    single->click(180, 160);
    host.refresh_all();
    EXPECT_EQ(text(dual, kDecisionHeight), "DH195");
    EXPECT_EQ(text(single, kDecisionHeight), "DH195");
    EXPECT_EQ(dual->last_mouse_result(), 0);
    // The height is the module's own value, so changing it sends nothing to the host.
    EXPECT_TRUE(host.key_events().empty());
}

TEST_F(Adi, DecisionHeightStopsAt999AndAt0) {
    for (int i = 0; i < 159; ++i) dual->click_child(0);  // 200 + 159 x 5 = 995
    host.refresh_all();
    EXPECT_EQ(text(dual, kDecisionHeight), "DH995");
    // 995 + 5 would be 1000, which is cut to 999, the most that three digits can show.
    dual->click_child(0);
    host.refresh_all();
    EXPECT_EQ(text(dual, kDecisionHeight), "DH999");
    dual->click_child(0);
    host.refresh_all();
    EXPECT_EQ(text(single, kDecisionHeight), "DH999");
    // The step down is taken from 999 itself and gives 994; the value does not return to a
    // multiple of 5.
    single->click_child(1);
    host.refresh_all();
    EXPECT_EQ(text(dual, kDecisionHeight), "DH994");
    // From 994, 198 clicks lead to 4 and the next one stops at 0 instead of going to -1. The
    // remaining clicks must leave it there.
    for (int i = 0; i < 300; ++i) single->click_child(1);
    host.refresh_all();
    EXPECT_EQ(text(dual, kDecisionHeight), "DH  0");
    single->click_child(1);
    host.refresh_all();
    EXPECT_EQ(text(single, kDecisionHeight), "DH  0");
    EXPECT_EQ(value(single, kWhiteDhMarker), 0);
}

TEST_F(Adi, DecisionHeightSurvivesReinstallingTheGaugeAndReturnsTo200OnModuleReload) {
    dual->click_child(0);
    // Removing the gauge must not reset the height, which belongs to the module: the new gauge
    // still shows 205. Only the reload below brings back the starting 200.
    dual->remove();
    host::Gauge* again = host.install("adi_efis_dual");
    again->refresh();
    EXPECT_EQ(again->text(kDecisionHeight), "DH205");
    ASSERT_TRUE(host.reload());
    host::Gauge* fresh = host.install("adi_efis_dual");
    fresh->refresh();
    EXPECT_EQ(fresh->text(kDecisionHeight), "DH200");
}

// ------------------------------------------------------------ airspeed

TEST_F(Adi, SpeedDrumsRollWithTheAirspeedAndStopAt045And999) {
    struct Case {
        double ias, hundreds, tens, ones, tape;
    };
    // A drum starts to roll to its next digit only while the drum below it passes from 9 to 0. At
    // 129.5 the units stand at 9.5, so the tens are half way at 2.5 and the hundreds rest at 1; at
    // 199.5 all three are between digits. Below 45 both drums and tape read 45. Above 999 only the
    // drums stop, while the tape is still given 1200.
    const Case cases[] = {
        {45.0, 0, 4, 5, 45},       {123.4, 1, 2, 3.4, 123.4}, {129.5, 1, 2.5, 9.5, 129.5},
        {199.5, 1.5, 9.5, 9.5, 199.5}, {30, 0, 4, 5, 45},     {999, 9, 9, 9, 999},
        {1200, 9, 9, 9, 1200},
    };
    for (const Case& c : cases) {
        host.set(SimVar::IndicatedAirspeedKnots, c.ias);
        host.refresh_all();
        for (host::Gauge* g : {dual, single}) {
            EXPECT_NEAR(value(g, kHundredsDrum, host::kY), c.hundreds, 1e-9) << c.ias;
            EXPECT_NEAR(value(g, kTensDrum, host::kY), c.tens, 1e-9) << c.ias;
            EXPECT_NEAR(value(g, kUnitsDrum, host::kY), c.ones, 1e-9) << c.ias;
            EXPECT_EQ(value(g, kSpeedTape, host::kY), c.tape) << c.ias;
        }
    }
}

TEST_F(Adi, AirspeedIndicatorCounterShowsTheDrumsTheAttitudeDirectorComputes) {
    if (host.find_header("airspeed") == nullptr) GTEST_SKIP() << "no airspeed indicator in this build";
    host::Gauge* airspeed = host.install("airspeed");
    ASSERT_NE(airspeed, nullptr);
    // At this speed the units and tens are both between digits, so a counter that merely cut the
    // speed into whole digits would fail.
    host.set(SimVar::IndicatedAirspeedKnots, 129.5);
    // The attitude director goes first, because the airspeed indicator shows the drum values
    // computed there. In the other order it would draw before this speed had been worked out.
    dual->refresh();
    airspeed->refresh();
    // The counter's units, tens and hundreds drums are its chain positions 1..3.
    EXPECT_NEAR(airspeed->value(1, host::kY), 9.5, 1e-9);
    EXPECT_NEAR(airspeed->value(2, host::kY), 2.5, 1e-9);
    EXPECT_NEAR(airspeed->value(3, host::kY), 1.0, 1e-9);
}

TEST_F(Adi, SelectedSpeedMarkerAndSpeedMarkMeasureFromTheTapesReading) {
    host.set(SimVar::DisplayPower, 1);
    host.set(SimVar::IndicatedAirspeedKnots, 250);
    host.set(SimVar::AutopilotAirspeedHoldKnots, 230);
    host.set(SimVar::MaxOperatingSpeedRaw, 340 * 128);
    host.refresh_all();
    // The marker is given the difference between tape and selected speed, 250 - 230 = 20, not the
    // speed itself. For the speed mark, 340 x 128 counts as 315 on the tape, so at 250 it stands
    // at -65.
    EXPECT_EQ(value(dual, kSelectedSpeedMarker, host::kY), 20);
    EXPECT_EQ(value(dual, kSpeedMark, host::kY), 250 - 315);
    // The tape does not go below 45, so a speed of 10 is measured as 45. Both differences come out
    // as 0 only if the selected speed and the speed mark are held at 45 in the same way.
    host.set(SimVar::IndicatedAirspeedKnots, 10);
    host.set(SimVar::AutopilotAirspeedHoldKnots, 0);
    host.set(SimVar::MaxOperatingSpeedRaw, 0);
    host.refresh_all();
    EXPECT_EQ(value(single, kSelectedSpeedMarker, host::kY), 0);
    EXPECT_EQ(value(single, kSpeedMark, host::kY), 0);
}

TEST_F(Adi, SelectedSpeedReadoutKeepsItsLastTextWhileTheHoldValueIsTheSentinel) {
    host.set(SimVar::AutopilotAirspeedHoldKnots, 250.9);
    host.refresh_all();
    EXPECT_EQ(text(dual, kSelectedSpeed), "250");
    // The fraction is dropped before the value is compared, so -9999.7 counts as the sentinel as
    // well as -9999. In both cases the readout must keep 250 rather than go blank or show the
    // number.
    for (double sentinel : {-9999.0, -9999.7}) {
        host.set(SimVar::AutopilotAirspeedHoldKnots, sentinel);
        host.refresh_all();
        EXPECT_EQ(text(dual, kSelectedSpeed), "250");
        EXPECT_EQ(text(single, kSelectedSpeed), "250");
    }
    // The readout shows the selected speed as it is, padded with zeros to three digits; the limit
    // of 45 that holds for the marker does not apply here.
    host.set(SimVar::AutopilotAirspeedHoldKnots, 5);
    host.refresh_all();
    EXPECT_EQ(text(single, kSelectedSpeed), "005");
}

TEST_F(Adi, MachShowsThousandthsAbovePoint400AndGroundSpeedInWholeKnots) {
    // The raw value has 20480 steps to Mach 1: 16077 / 20480 = 0.785.
    host.set(SimVar::MachRaw, 16077);  // Mach .785
    host.set(SimVar::GroundSpeedRaw, 405);  // 238.95 kt
    host.refresh_all();
    EXPECT_EQ(text(dual, kMach), ".785");
    EXPECT_EQ(text(dual, kGroundSpeed), "238");
    EXPECT_EQ(text(dual, kGroundSpeedLabel), "GS");
    // Exactly 0.400 is still blank, as the Mach number must be above that to be shown. The ground
    // speed of 10 raw is 5.9 knots and reads 5, since the fraction is cut and not rounded.
    host.set(SimVar::MachRaw, 0.4 * 20480);
    host.set(SimVar::GroundSpeedRaw, 10);
    host.refresh_all();
    EXPECT_EQ(text(single, kMach), "    ");
    EXPECT_EQ(text(single, kGroundSpeed), "  5");
    // Mach 1.2 does not fit behind the point, so the readout stops at .999.
    host.set(SimVar::MachRaw, 1.2 * 20480);
    host.refresh_all();
    EXPECT_EQ(text(single, kMach), ".999");
}

// ------------------------------------------------------------ radio altitude

TEST_F(Adi, RadioAltitudeIsDigitalFrom304MetresAndADialBelow) {
    host.set(SimVar::RadioAltitudeMetres, 304);
    host.refresh_all();
    for (host::Gauge* g : {dual, single}) {
        EXPECT_TRUE(shown(g, kRadioAltitude));
        EXPECT_TRUE(shown(g, kDecisionHeight));
        // The white and yellow dial elements stand next to each other in the chain, so one loop
        // over positions covers both sets.
        for (uint32_t p = kWhiteRadioAltitude; p <= kYellowDhMarker; ++p) EXPECT_FALSE(shown(g, Position(p))) << p;
    }
    // 304 m is 997 ft, cut down to the ten below it.
    EXPECT_EQ(text(dual, kRadioAltitude), " 990");

    host.set(SimVar::RadioAltitudeMetres, 303.9);
    host.refresh_all();
    for (host::Gauge* g : {dual, single}) {
        EXPECT_FALSE(shown(g, kRadioAltitude));
        EXPECT_FALSE(shown(g, kDecisionHeight));
        for (Position p : {kWhiteRadioAltitude, kWhiteArcSecondHalf, kWhiteArcFirstHalf, kWhiteDhMarker})
            EXPECT_TRUE(shown(g, p)) << p;
        for (Position p : {kYellowRadioAltitude, kYellowArcSecondHalf, kYellowArcFirstHalf, kYellowDhMarker})
            EXPECT_FALSE(shown(g, p)) << p;
    }
    // The arc turns by 1.18 degrees a metre, so just below the change to digits it has nearly
    // closed the circle: 303.9 x 1.18 = 358.6. The second half turns by the whole angle, while the
    // first half stops at 180.
    EXPECT_NEAR(value(dual, kWhiteArcSecondHalf, host::kRotation), -303.9 * 1.18, 1e-9);
    EXPECT_EQ(value(dual, kWhiteArcFirstHalf, host::kRotation), -180);

    // The second half appears from 152 m, where 152 x 1.18 = 179.4 degrees has all but filled the
    // first half. The two readings on either side of that value pin the limit down.
    host.set(SimVar::RadioAltitudeMetres, 151.9);
    host.refresh_all();
    EXPECT_FALSE(shown(dual, kWhiteArcSecondHalf));
    EXPECT_TRUE(shown(dual, kWhiteArcFirstHalf));
    host.set(SimVar::RadioAltitudeMetres, 152);
    host.refresh_all();
    EXPECT_TRUE(shown(single, kWhiteArcSecondHalf));
}

TEST_F(Adi, DialTurnsYellowWhenDescendingThroughTheDecisionHeight) {
    // The dial turns yellow only when the aircraft is both descending and at or below the decision
    // height, so the vertical speed is set along with the altitude.
    host.set(SimVar::VerticalSpeedRaw, -1);
    host.set(SimVar::RadioAltitudeMetres, 200 * 0.30479);  // exactly at the 200 ft minimums
    host.refresh_all();
    for (host::Gauge* g : {dual, single}) {
        for (Position p : {kWhiteRadioAltitude, kWhiteArcSecondHalf, kWhiteArcFirstHalf, kWhiteDhMarker})
            EXPECT_FALSE(shown(g, p)) << p;
        EXPECT_TRUE(shown(g, kYellowRadioAltitude));
        EXPECT_TRUE(shown(g, kYellowDhMarker));
        EXPECT_TRUE(shown(g, kYellowArcFirstHalf));
        // At about 61 m the arc is still within its first half, so the second stays hidden in
        // yellow just as it would in white.
        EXPECT_FALSE(shown(g, kYellowArcSecondHalf));
    }
    // 200 x 0.30479 is 60.958 m, which at 3.28084 feet to the metre is 199.99 ft. Cut down to
    // whole tens, that reads 190 although the aircraft is at the minimums.
    EXPECT_EQ(text(dual, kYellowRadioAltitude), " 190");
    host.set(SimVar::VerticalSpeedRaw, 0);  // level: not through the minimums
    host.refresh_all();
    EXPECT_TRUE(shown(dual, kWhiteRadioAltitude));
    EXPECT_FALSE(shown(dual, kYellowRadioAltitude));

    // Minimums above 500 ft: the yellow dial shows the whole arc.
    for (int i = 0; i < 100; ++i) dual->click_child(0);  // 200 + 100 x 5 = 700
    host.set(SimVar::VerticalSpeedRaw, -1);
    // 160 m is above the 152 m from which the second half is drawn and below the new minimums of
    // 700 ft, about 213 m. With the starting 200 ft the yellow dial could never reach its second
    // half.
    host.set(SimVar::RadioAltitudeMetres, 160);
    host.refresh_all();
    for (host::Gauge* g : {dual, single}) {
        EXPECT_TRUE(shown(g, kYellowArcSecondHalf));
        EXPECT_TRUE(shown(g, kYellowArcFirstHalf));
        EXPECT_FALSE(shown(g, kWhiteArcSecondHalf));
    }
}

TEST_F(Adi, OnTheGroundOnlyTheWhiteDialShowsMinus4) {
    host.set(SimVar::OnGround, 1);
    host.set(SimVar::RadioAltitudeMetres, 0);
    host.refresh_all();
    // The -4 belongs to the white readout on the ground alone; the yellow and the digital one show
    // the plain 0 from the same variables.
    EXPECT_EQ(text(dual, kWhiteRadioAltitude), "  -4");
    EXPECT_EQ(text(single, kWhiteRadioAltitude), "  -4");
    EXPECT_EQ(text(dual, kYellowRadioAltitude), "   0");
    EXPECT_EQ(text(dual, kRadioAltitude), "   0");
    // Descending onto the runway the yellow dial is the one shown, and it reads 0.
    host.set(SimVar::VerticalSpeedRaw, -10);
    host.refresh_all();
    EXPECT_TRUE(shown(dual, kYellowRadioAltitude));
    EXPECT_EQ(text(dual, kYellowRadioAltitude), "   0");
}

TEST_F(Adi, RadioAltitudeAbove2500FeetIsBlank) {
    host.set(SimVar::RadioAltitudeMetres, 762.5);  // 2501 ft: reads 2500
    host.refresh_all();
    // The readout is cut to whole tens before it is compared with the limit, so 2501 ft still
    // shows 2500.
    EXPECT_EQ(text(dual, kRadioAltitude), "2500");
    host.set(SimVar::RadioAltitudeMetres, 800);
    // 800 m is about 2625 ft. The ground flag is set as well to prove that the blank comes before
    // the -4 of the white readout.
    host.set(SimVar::OnGround, 1);
    host.refresh_all();
    EXPECT_EQ(text(dual, kRadioAltitude), "    ");
    EXPECT_EQ(text(dual, kWhiteRadioAltitude), "    ");
    EXPECT_EQ(text(dual, kYellowRadioAltitude), "    ");
}

// ------------------------------------------------------------ visibility

TEST_F(Adi, DisplayPowerFlightDirectorAndNavigationSourcePickTheSymbols) {
    // First pass with all of the host's switches off: the symbols below must be hidden in both
    // builds.
    host.refresh_all();
    for (host::Gauge* g : {dual, single})
        for (Position p : {kSphere, kGroundSpeedLabel, kGroundSpeed, kMach, kSelectedSpeedMarker, kSpeedMark,
                           kFdPitchBar, kLocalizerScale, kRisingRunway, kLocFlag, kGlideslopeScale,
                           kGlideslopePointer, kPitchLimit, kLitTube})
            EXPECT_FALSE(shown(g, p)) << g->name() << " " << p;
    // Asked of the dual build alone, since the single build has no roll bar of its own.
    EXPECT_FALSE(shown(dual, kFdRollBar));

    // All conditions are switched on together, so this pass shows that the symbols appear but not
    // which variable brings out which one. Flags and scales are told apart further down.
    host.set(SimVar::DisplayPower, 1);
    host.set(SimVar::FlightDirectorOn, 1);
    host.set(SimVar::Nav1IsLocalizer, 1);
    host.set(SimVar::GlideslopeSignal, 1);
    host.set(SimVar::TrailingEdgeFlaps, 1);
    host.refresh_all();
    for (host::Gauge* g : {dual, single}) {
        for (Position p : {kSphere, kGroundSpeedLabel, kGroundSpeed, kMach, kSelectedSpeedMarker, kSpeedMark,
                           kFdPitchBar, kLocalizerScale, kRisingRunway, kGlideslopeScale, kGlideslopePointer,
                           kPitchLimit})
            EXPECT_TRUE(shown(g, p)) << g->name() << " " << p;
        // A localizer alone does not raise the flag; the course must also come from the GPS, which
        // is set next.
        EXPECT_FALSE(shown(g, kLocFlag));
    }
    EXPECT_TRUE(shown(dual, kFdRollBar));

    // The course from the GPS: LOC flag instead of the localizer and glideslope scales.
    host.set(SimVar::GpsDrivesNav1, 1);
    host.set(SimVar::FlightDirectorOn, 0.5);  // non-zero is enough for the bars
    host.refresh_all();
    for (host::Gauge* g : {dual, single}) {
        EXPECT_TRUE(shown(g, kLocFlag));
        for (Position p : {kLocalizerScale, kRisingRunway, kGlideslopeScale, kGlideslopePointer})
            EXPECT_FALSE(shown(g, p)) << p;
        EXPECT_TRUE(shown(g, kFdPitchBar));
    }
    host.set(SimVar::Nav1IsLocalizer, 0.5);  // the flag wants exactly 1.0
    host.refresh_all();
    EXPECT_FALSE(shown(dual, kLocFlag));
}

TEST_F(Adi, LitInclinometerFollowsNightRuleN2) {
    struct Case {
        double lights, power;
        bool lit;
    };
    // For this element lights and power need only be non-zero: 0.5 with 0.1 lights it. The ADF
    // heads want the lights at exactly 1.0, so the two rules cannot share one test.
    for (Case c : {Case{1, 1, true}, Case{0.5, 0.1, true}, Case{1, 0, false}, Case{0, 1, false}}) {
        host.set(SimVar::PanelLights, c.lights);
        host.set(SimVar::PanelPower, c.power);
        host.refresh_all();
        EXPECT_EQ(shown(dual, kLitTube), c.lit) << c.lights << " " << c.power;
        EXPECT_EQ(shown(single, kLitTube), c.lit);
    }
}

TEST_F(Adi, WindshearStaysHiddenWhileTheCounterIsZero) {
    host.refresh_all(3);
    for (host::Gauge* g : {dual, single}) {
        EXPECT_FALSE(shown(g, kWindshear));
        // The text is in place even while the element is hidden, so only its visibility decides
        // whether the warning is seen.
        EXPECT_EQ(text(g, kWindshear), "WINDSHEAR");
    }
}

TEST_F(Adi, OnlyTheRefreshServiceChangesAnything) {
    // This first refresh fixes the state with the display off. The variables change only
    // afterwards, so anything that shows up before service 10 is sent must have come from one of
    // the other services.
    host.refresh_all();
    host.set(SimVar::DisplayPower, 1);
    host.set(SimVar::RadioAltitudeMetres, 1000);
    for (int32_t service : {2, 6, 12, 15, 99}) dual->send(service);
    EXPECT_FALSE(dual->visible(kSphere));
    EXPECT_FALSE(dual->visible(kRadioAltitude));
    dual->send(10);
    EXPECT_TRUE(dual->visible(kSphere));
    // 1000 m is above the 304 m limit, so the digital readout replaces the dial as soon as the
    // refresh is handled.
    EXPECT_TRUE(dual->visible(kRadioAltitude));
}

// ------------------------------------------------------------ attitude and director

TEST_F(Adi, SphereBankPointerAndRunwayFollowTheirVariables) {
    // The values are picked to reach both scales and limits. The sphere moves 5 for each degree of
    // pitch, the bank pointer stops at 60 and the runway's sideways travel at -127. The ball takes
    // a fifth of the deflection, 10 giving 2, and the glideslope pointer 0.35 of the deviation, 20
    // giving 7.
    host.set(SimVar::PitchAttitude, -3);
    host.set(SimVar::BankAngle, 75);
    host.set(SimVar::Nav1LocalizerDeviation, -200);
    host.set(SimVar::RadioAltitudeMetres, 30);
    host.set(SimVar::SlipBallDeflection, 10);
    host.set(SimVar::Nav1GlideslopeDeviation, 20);
    host.refresh_all();
    EXPECT_EQ(dual->value(kSphere, host::kY), -15);
    EXPECT_EQ(dual->value(kSphere, host::kRotation), -75);
    EXPECT_EQ(dual->value(kBankPointer), 60);
    EXPECT_EQ(dual->value(kRisingRunway, host::kX), -127);
    EXPECT_NEAR(dual->value(kRisingRunway, host::kY), 30 * 3.28084, 1e-9);
    EXPECT_EQ(dual->value(kPitchLimit, host::kY), -3);
    EXPECT_EQ(value(single, kBall, host::kX), 2);
    EXPECT_NEAR(single->value(kGlideslopePointer, host::kY), 7, 1e-9);
    auto* needle = reinterpret_cast<Needle700*>(dual->at(kBankPointer).record);
    EXPECT_EQ(needle->max_degrees_per_refresh, 20);
    EXPECT_EQ(needle->nonlinearity_count, 11);
    // The first point of the needle's table is the same -60 at which the pointer stops, so the
    // value never falls below the table's start.
    EXPECT_EQ(needle->nonlinearity[0].value, -60);
    host.set(SimVar::BankAngle, -61);
    // 100 m would be 328 ft, but the runway stops at 200.
    host.set(SimVar::RadioAltitudeMetres, 100);
    host.refresh_all();
    EXPECT_EQ(single->value(kBankPointer), -60);
    EXPECT_EQ(single->value(kRisingRunway, host::kY), 200);
}

TEST_F(Adi, DirectorHoldsAFixedNoseUpTargetWithoutVerticalModes) {
    host.set(SimVar::FlightDirectorOn, 1);
    host.set(SimVar::PitchAttitude, 2);
    host.set(SimVar::OnGround, 1);
    host.set(SimVar::RadioAltitudeMetres, 0);
    host.refresh_all();
    // Nose up is negative. On the ground the target is -12, the present pitch of 2 is taken off,
    // and the bar's scale of -5 turns the -14 into 70. In the air the target is -10, which gives
    // 60.
    EXPECT_EQ(dual->value(kFdPitchBar, host::kY), (-12 - 2) * -5);
    EXPECT_EQ(single->value(kFdPitchBar, host::kY), (-12 - 2) * -5);
    host.set(SimVar::OnGround, 0);
    host.set(SimVar::VerticalSpeedRaw, -5);
    host.refresh_all();
    EXPECT_EQ(dual->value(kFdPitchBar, host::kY), (-10 - 2) * -5);
    // With approach hold the bar follows the host's command, limited to -15..10.
    host.set(SimVar::AutopilotApproachHold, 1);
    // Even after the pitch of 2 is taken off, 20 is above the upper limit, so the bar stops at 10
    // x -5 = -50. At -20 it stops at the lower limit, -15 x -5 = 75.
    host.set(SimVar::FlightDirectorPitch, 20);
    host.refresh_all();
    EXPECT_EQ(single->value(kFdPitchBar, host::kY), 10 * -5);
    host.set(SimVar::FlightDirectorPitch, -20);
    host.refresh_all();
    EXPECT_EQ(dual->value(kFdPitchBar, host::kY), -15 * -5);
}

TEST_F(Adi, DirectorRollCommandIsLimitedTo28DegreesEitherWay) {
    host.set(SimVar::BankAngle, 40);
    host.set(SimVar::FlightDirectorBank, 0);
    host.refresh_all();
    // The bar shows the commanded bank less the present one: 0 - 40 = -40 is limited to -28, while
    // 50 - 40 = 10 further down passes unchanged. The dual build moves its roll bar sideways by
    // this amount and the single build turns its only bar.
    EXPECT_EQ(dual->value(kFdRollBar, host::kX), -28);
    EXPECT_EQ(single->value(kFdPitchBar, host::kRotation), -28);
    host.set(SimVar::FlightDirectorBank, 50);
    host.refresh_all();
    EXPECT_EQ(dual->value(kFdRollBar, host::kX), 10);
    EXPECT_EQ(single->value(kFdPitchBar, host::kRotation), 10);
}

TEST_F(Adi, TakeoffPowerSwitchesTheDirectorOnWhileItIsOff) {
    host.set(SimVar::TogaActive, 1);
    dual->refresh();
    // Each gauge sends the toggle from its own refresh, so refreshing the second one makes the
    // count 2.
    EXPECT_EQ(host.values_of(KeyEvent::FlightDirectorToggle), std::vector<uint32_t>{0});
    single->refresh();
    EXPECT_EQ(host.count(KeyEvent::FlightDirectorToggle), 2);
    host.clear_logs();
    // Takeoff power with the director already on must send nothing, and neither must a director
    // that is off without takeoff power. One count after both passes covers the two cases.
    host.set(SimVar::FlightDirectorOn, 1);
    host.refresh_all();
    host.set(SimVar::FlightDirectorOn, 0);
    host.set(SimVar::TogaActive, 0);
    host.refresh_all();
    EXPECT_EQ(host.count(KeyEvent::FlightDirectorToggle), 0);
}

// ------------------------------------------------------------ annunciators

TEST_F(Adi, AnnunciatorsShowTheHostsAutopilotModes) {
    struct Setting {
        SimVar id;
        double value;
    };
    struct Case {
        const char* what;
        std::vector<Setting> vars;
        int status, roll, pitch, throttle, armed_roll, armed_pitch;
    };
    // The throttle cases sit on both sides of each limit. With takeoff power it shows 4 below 65
    // knots and 2 from there on, then 5 once the radio altitude reaches 103 m. In the approach
    // case heading hold keeps the active roll mode at 1, and the approach is seen in the armed
    // roll mode instead.
    const Case cases[] = {
        {"all off", {}, 0, 0, 0, 0, 0, 0},
        {"director only, on the ground", {{SimVar::FlightDirectorOn, 1}, {SimVar::OnGround, 1}}, 1, 0, 0, 0, 0, 0},
        {"autopilot, heading hold", {{SimVar::AutopilotMasterEngaged, 1}, {SimVar::AutopilotHeadingHold, 1}},
         2, 1, 0, 0, 0, 0},
        {"autopilot, NAV from the GPS",
         {{SimVar::AutopilotMasterEngaged, 1}, {SimVar::AutopilotNav1Lock, 1}, {SimVar::GpsDrivesNav1, 1}},
         2, 3, 0, 0, 0, 0},
        {"director airborne, approach armed under heading hold",
         {{SimVar::FlightDirectorOn, 1}, {SimVar::AutopilotHeadingHold, 1}, {SimVar::AutopilotApproachHold, 1},
          {SimVar::GlideslopeSignal, 1}, {SimVar::RadioAltitudeMetres, 300}, {SimVar::VerticalSpeedRaw, -1}},
         1, 1, 2, 0, 1, 3},
        {"autopilot, approach below 20 m descending",
         {{SimVar::AutopilotMasterEngaged, 1}, {SimVar::AutopilotApproachHold, 1},
          {SimVar::RadioAltitudeMetres, 19}, {SimVar::VerticalSpeedRaw, -1}},
         2, 2, 5, 0, 0, 0},
        {"autothrottle, takeoff roll", {{SimVar::AutothrottleArmed, 1}, {SimVar::TogaActive, 1},
                                        {SimVar::IndicatedAirspeedKnots, 64}}, 0, 0, 0, 4, 0, 0},
        {"autothrottle, takeoff climb below 103 m",
         {{SimVar::AutothrottleArmed, 1}, {SimVar::TogaActive, 1}, {SimVar::IndicatedAirspeedKnots, 65},
          {SimVar::RadioAltitudeMetres, 102}}, 0, 0, 0, 2, 0, 0},
        {"autothrottle, takeoff climb above 103 m",
         {{SimVar::AutothrottleArmed, 1}, {SimVar::TogaActive, 1}, {SimVar::IndicatedAirspeedKnots, 160},
          {SimVar::RadioAltitudeMetres, 103}}, 0, 0, 0, 5, 0, 0},
        {"autothrottle with speed hold", {{SimVar::AutothrottleArmed, 1}, {SimVar::AutopilotMasterEngaged, 1},
                                          {SimVar::AutopilotMachHold, 1}}, 2, 0, 0, 1, 0, 0},
        {"autothrottle merely armed", {{SimVar::AutothrottleArmed, 1}}, 0, 0, 0, 5, 0, 0},
    };
    for (const Case& c : cases) {
        // Clears every variable that the cases use, so nothing is carried over from the case
        // before. A case using a further variable needs it added to this list.
        for (SimVar id : {SimVar::AutopilotMasterEngaged, SimVar::FlightDirectorOn, SimVar::OnGround,
                          SimVar::AutopilotHeadingHold, SimVar::AutopilotNav1Lock, SimVar::GpsDrivesNav1,
                          SimVar::AutopilotApproachHold, SimVar::GlideslopeSignal, SimVar::RadioAltitudeMetres,
                          SimVar::VerticalSpeedRaw, SimVar::AutothrottleArmed, SimVar::TogaActive,
                          SimVar::IndicatedAirspeedKnots, SimVar::AutopilotMachHold})
            host.set(id, 0);
        for (const Setting& s : c.vars) host.set(s.id, s.value);
        host.refresh_all();
        for (host::Gauge* g : {dual, single}) {
            EXPECT_EQ(value(g, kStatusMode), c.status) << c.what;
            EXPECT_EQ(value(g, kRollMode), c.roll) << c.what;
            EXPECT_EQ(value(g, kPitchMode), c.pitch) << c.what;
            EXPECT_EQ(value(g, kThrottleMode), c.throttle) << c.what;
            EXPECT_EQ(value(g, kArmedRollMode), c.armed_roll) << c.what;
            EXPECT_EQ(value(g, kArmedPitchMode), c.armed_pitch) << c.what;
        }
    }
}

// ------------------------------------------------------------ text buffers

TEST_F(Adi, ExtremeAndMissingValuesNeverOverrunAReadout) {
    // Converting NaN, infinity or a number too large for the integer type is undefined in C++, so
    // the gauges have to limit these values before they turn them into digits or text.
    const double extremes[] = {1e12, -1e12, NAN, INFINITY, -INFINITY, 99999, -99999};
    for (double v : extremes) {
        for (SimVar id : {SimVar::GroundSpeedRaw, SimVar::RadioAltitudeMetres, SimVar::MachRaw,
                          SimVar::AutopilotAirspeedHoldKnots, SimVar::IndicatedAirspeedKnots,
                          SimVar::MaxOperatingSpeedRaw, SimVar::BankAngle, SimVar::PitchAttitude,
                          SimVar::FlightDirectorPitch, SimVar::FlightDirectorBank, SimVar::Nav1LocalizerDeviation})
            host.set(id, v);
        host.refresh_all();
        for (host::Gauge* g : {dual, single}) {
            for (const host::Element& el : g->elements()) {
                if (el.kind() != kString) continue;
                // char_count is what the record promises the host, so a longer text would be an
                // overrun even if it happened to fit in memory.
                EXPECT_LE(el.text.size(), static_cast<size_t>(reinterpret_cast<String700*>(el.record)->char_count));
            }
        }
        for (host::Gauge* g : {dual, single}) {
            for (Position p : {kUnitsDrum, kTensDrum, kHundredsDrum}) {
                const double drum = value(g, p, host::kY);
                // Both comparisons are false for NaN, so a drum that let one through fails here.
                // The upper limit is 10 and not 9 because a rolling drum may stand between 9 and
                // the next 0.
                EXPECT_TRUE(drum >= 0 && drum <= 10) << v << " " << p << " " << drum;
            }
        }
    }
    // The host contract checks (TearDown) report any write past a buffer.
}

}  // namespace
