// The marker beacon lights and the cockpit clock driven through the host:
// their records, each beacon's flash pattern over the refreshes it takes,
// the elapsed-time counter's start, stop and reset with the simulation rate,
// the sweep hand and the time of day.
#include "support/module_test.h"
#include "support/elements.h"

#include <string>
#include <vector>

#include "frame/gauge_frame.h"

namespace {
using namespace gauge;
using testing_support::ModuleTest;

using testing_support::ElementRow;
using testing_support::Failures;
using testing_support::failures_of;

// ------------------------------------------------------------ marker lights

constexpr uint32_t kOuterLamp = 1, kOuterSecond = 2, kMiddleLamp = 3, kInnerLamp = 4;

// Drives the "omi" gauge of the jetpanel module. The gauge stays installed for the whole test, so
// its flash counter carries over from one run() to the next, and the order of the calls decides
// which part of a pattern each one sees.
class MarkerLights : public ModuleTest {
  protected:
    host::Gauge* g = nullptr;
    void SetUp() override {
        ASSERT_TRUE(load("jetpanel"));
        // ASSERT rather than EXPECT: run() dereferences g, so a failed load or install has to stop
        // the test here.
        g = host.install("omi");
        ASSERT_NE(g, nullptr);
    }
    // One character per refresh: the lamp lit ('O' bottom, 'M' middle, 'I' top), '.' none.
    std::string run(double state, int refreshes) {
        host.set(SimVar::MarkerBeacon, state);
        std::string out;
        for (int i = 0; i < refreshes; ++i) {
            g->refresh();
            // The returned string has no letter for this element, so a lit one would go unnoticed
            // without its own check. It lies exactly over the outer lamp, at 9, 127.
            EXPECT_TRUE(g->hidden(kOuterSecond));
            // The lit lamps are counted because the chain of choices below names just the first
            // one it finds: with outer and middle both lit it would still write a plain 'O'.
            const int lit = g->visible(kOuterLamp) + g->visible(kMiddleLamp) + g->visible(kInnerLamp);
            EXPECT_LE(lit, 1);
            out += g->visible(kOuterLamp) ? 'O' : g->visible(kMiddleLamp) ? 'M' : g->visible(kInnerLamp) ? 'I' : '.';
        }
        return out;
    }
};

TEST_F(MarkerLights, ChainMatchesTheTable) {
    auto* hdr = static_cast<GaugeHeader700*>(g->header());
    // 0x2BC is 700 in decimal, which matches the 700 layout the header is cast to.
    EXPECT_EQ(hdr->version, 0x2BCu);
    EXPECT_EQ(hdr->size_mm, 100u);
    struct Row {
        uint32_t bitmap;
        int32_t x, y, w, h;
        uint32_t flags;
    } rows[] = {{6112, 0, 0, 64, 181, 0x1}, {6113, 9, 127, 52, 52, 0x7}, {6114, 9, 127, 52, 52, 0x7},
                {6115, 7, 66, 54, 54, 0x7}, {6116, 7, 4, 54, 54, 0x7}};
    std::vector<ElementRow> want;
    for (uint32_t p = 0; p < 5; ++p)
        want.push_back({.kind = kStaticImage, .bitmap = rows[p].bitmap, .x = rows[p].x, .y = rows[p].y,
                        .width = rows[p].w, .height = rows[p].h, .flags = rows[p].flags,
                        .failures = p == 0 ? Failures{} : Failures({{20, 3}, {21, 3}})});
    testing_support::expect_chain(host, *g, want);
    EXPECT_TRUE(g->children().empty());
    // The parent's end follows its start directly, so no click rectangle lies between them, in
    // agreement with the empty children list.
    EXPECT_EQ(g->mouse_list()[0].type, kMouseParent);
    EXPECT_EQ(g->mouse_list()[1].type, kMouseParentEnd);
    EXPECT_EQ(g->mouse_list()[2].type, kMouseEnd);
}

TEST_F(MarkerLights, EachBeaconFlashesItsOwnLampInItsPattern) {
    struct Case {
        double state;
        const char* pattern;  // 27 refreshes: three runs of the nine-refresh counter
    } cases[] = {
        {1, "....OO.......OO.......OO..."},
        {2, ".MMMMM....MMMMM....MMMMM..."},
        {3, "II..II...II..II...II..II..."},
    };
    // With a period of nine, state 1 lights refreshes 5-6, 14-15 and 23-24. Three full periods
    // show that the counter wraps without gaining or losing a refresh.
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.state, 27), c.pattern) << c.state;
        EXPECT_EQ(run(0, 1), ".");  // and no beacon restarts the counter
    }
}

TEST_F(MarkerLights, AChangeOfBeaconKeepsCountingButNoBeaconStartsAfresh) {
    // Middle for 18 refreshes: lit on 2-6 and 11-15.
    EXPECT_EQ(run(2, 18), ".MMMMM....MMMMM...");
    // Middle for four more, then the inner marker continues the count at 5.
    EXPECT_EQ(run(2, 4), ".MMM");
    // The four refreshes before this left the count at 4, so the inner pattern "II..II..." is
    // picked up at 5: lit on 5 and 6, dark on 7 to 9, lit again on 1. A restart on the change of
    // beacon would give "II..II" instead.
    EXPECT_EQ(run(3, 6), "II...I");
    EXPECT_EQ(run(0, 3), "...");
    // The count stood at 1 when the beacon went. Had it merely been held there, these two
    // refreshes would be 2 and 3 and read "I."; "II" fits a fresh start at 1.
    EXPECT_EQ(run(3, 2), "II");
}

TEST_F(MarkerLights, AnyOtherStateLeavesEveryLampDark) {
    // The state has to match exactly: 2.5 is not cut down to 2, nor 0.999 rounded up to 1.
    // Eighteen refreshes cover two periods, so a lamp lit at any point of a pattern would show.
    for (double state : {2.5, 0.999, 4.0, -1.0, 1e9}) EXPECT_EQ(run(state, 18), "..................") << state;
}

// ------------------------------------------------------------ clock

constexpr uint32_t kLitFace = 1, kTimeOfDay = 2, kElapsed = 3, kHand = 4, kLitHand = 5;

// Drives the "timer" gauge. A press only changes the counter's mode; the text and the hands are
// read after a later refresh, so the tests press first, then refresh, then check.
class Clock : public ModuleTest {
  protected:
    host::Gauge* g = nullptr;
    void SetUp() override {
        ASSERT_TRUE(load("jetpanel"));
        // Set before any counting, so that 18 refreshes make one second unless a test changes the
        // rate.
        host.set(SimVar::SimulationRate, 1.0);
        g = host.install("timer");
        ASSERT_NE(g, nullptr);
    }
    // Child 0 is the one area with a callback. Successive presses go from reset to running, to
    // stopped and back to reset, so what a press does depends on how many came before it.
    void press() { g->click_child(0); }
};

TEST_F(Clock, ChainStringsHandsAndButtonsMatchTheTables) {
    auto* hdr = static_cast<GaugeHeader700*>(g->header());
    EXPECT_EQ(hdr->version, 0x2BCu);
    EXPECT_EQ(hdr->size_mm, 100u);
    // The positions below index the chain directly, so a shorter chain must end the test here.
    ASSERT_EQ(g->chain_length(), 6u);
    const Failures fail = {{20, 3}};
    struct Row {
        uint32_t kind, bitmap;
        int32_t x, y;
        uint32_t flags;
    } rows[] = {{kStaticImage, 5632, 0, 0, 0x1},   {kStaticImage, 5635, 3, 3, 0x7}, {kString, kNoBitmap, 33, 26, 0x7},
                {kString, kNoBitmap, 33, 61, 0x7}, {kNeedle, 5638, 51, 50, 0x83},   {kNeedle, 5638, 51, 50, 0x87}};
    for (uint32_t p = 0; p < 6; ++p) {
        SCOPED_TRACE(p);
        ElementHeader* e = g->at(p).record;
        testing_support::expect_element(host, e,
                                        {.kind = rows[p].kind, .bitmap = rows[p].bitmap, .x = rows[p].x,
                                         .y = rows[p].y, .flags = rows[p].flags});
        EXPECT_EQ(failures_of(e), p == 0 ? Failures{} : fail);
    }
    const int32_t sizes[][3] = {{5632, 103, 102}, {5635, 96, 95}, {5638, 45, 10}};
    for (const auto& s : sizes) {
        // Both start at 0, so a size that is not filled in fails the comparison instead of passing
        // on a leftover value.
        int32_t w = 0, ht = 0;
        host.bitmap_size(s[0], &w, &ht);
        EXPECT_EQ(w, s[1]) << s[0];
        EXPECT_EQ(ht, s[2]) << s[0];
    }
    for (uint32_t p : {kTimeOfDay, kElapsed}) {
        auto* s = reinterpret_cast<String700*>(g->at(p).record);
        EXPECT_EQ(s->box_width, 37);
        EXPECT_EQ(s->box_height, 14);
        EXPECT_EQ(s->char_count, 5);
        EXPECT_STREQ(s->font, "Quartz");
        EXPECT_EQ(s->font_weight, 400);
        EXPECT_EQ(s->charset, 1);
        EXPECT_EQ(s->text_colour, rgb(152, 126, 6));
        EXPECT_EQ(s->background_colour, 0u);
        EXPECT_EQ(s->highlight_colour, rgb(152, 126, 6));
        EXPECT_EQ(s->draw_flags, 0x25u);
        EXPECT_EQ(s->source[0].id, 1u);
    }
    auto* tod = reinterpret_cast<String700*>(g->at(kTimeOfDay).record);
    EXPECT_EQ(tod->source[1].id, 6u);
    EXPECT_EQ(tod->source[2].id, 7u);
    ASSERT_NE(tod->highlights, nullptr);
    // The highlighted characters are 0-1 for the hours and 3-4 for the minutes of a text such as
    // "09:05"; the colon at 2 belongs to neither. The entry with selection 0 closes the list.
    EXPECT_EQ(tod->highlights[0].selection, 24);
    EXPECT_EQ(tod->highlights[0].first_char, 0);
    EXPECT_EQ(tod->highlights[0].last_char, 1);
    EXPECT_EQ(tod->highlights[1].selection, 25);
    EXPECT_EQ(tod->highlights[1].first_char, 3);
    EXPECT_EQ(tod->highlights[1].last_char, 4);
    EXPECT_EQ(tod->highlights[2].selection, 0);
    auto* el = reinterpret_cast<String700*>(g->at(kElapsed).record);
    EXPECT_EQ(el->source[1].id, 0u);
    EXPECT_EQ(el->highlights, nullptr);
    for (uint32_t p : {kHand, kLitHand}) {
        auto* n = reinterpret_cast<Needle700*>(g->at(p).record);
        EXPECT_EQ(n->header.offset_x, 5);
        EXPECT_EQ(n->header.offset_y, 5);
        EXPECT_EQ(n->max_degrees_per_refresh, 0);
        ASSERT_EQ(n->nonlinearity_count, 3);
        const double values[] = {0, 30, 59};
        // Seen from the hand's centre at 51, 50, value 0 points straight up, 30 straight down and
        // 59 just left of the top. The dial therefore stops at 59, and the hand goes from there to
        // 0.
        const int32_t points[][2] = {{51, 4}, {51, 95}, {46, 5}};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(n->nonlinearity[i].x, points[i][0]);
            EXPECT_EQ(n->nonlinearity[i].y, points[i][1]);
            EXPECT_EQ(n->nonlinearity[i].value, values[i]);
            EXPECT_EQ(n->nonlinearity[i].degrees, 0);
        }
    }
    struct Area {
        int32_t x, y, w, h, cursor;
        uint32_t key;
        bool function;
    } areas[] = {{5, 1, 17, 19, 5, 0, true}, {33, 26, 18, 20, 1, 0x1007A, false}, {52, 26, 18, 20, 1, 0x1007C, false}};
    // An area has either a callback or a key event, not both. The two key areas split the 37-wide
    // time-of-day window: x 33 to 50 over the hours and 52 to 69 over the minutes.
    auto children = g->children();
    ASSERT_EQ(children.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(children[i]->x, areas[i].x);
        EXPECT_EQ(children[i]->y, areas[i].y);
        EXPECT_EQ(children[i]->width, areas[i].w);
        EXPECT_EQ(children[i]->height, areas[i].h);
        EXPECT_EQ(children[i]->cursor, areas[i].cursor);
        EXPECT_EQ(children[i]->mouse_flags, 0x20000000u);
        EXPECT_EQ(children[i]->key_event, areas[i].key);
        EXPECT_EQ(children[i]->function != nullptr, areas[i].function);
    }
}

TEST_F(Clock, TimeOfDayReadsTheHostsClockAndItsDigitsAreTheHostsToSet) {
    struct Case {
        double hour, minute;
        const char* text;
    } cases[] = {{0, 0, "00:00"}, {9, 5, "09:05"}, {23, 59, "23:59"}, {14.99, 7.5, "14:07"}};
    // Fractions are dropped, not rounded: 14.99 hours and 7.5 minutes read "14:07".
    for (const Case& c : cases) {
        host.set(SimVar::ClockHour, c.hour);
        host.set(SimVar::ClockMinute, c.minute);
        g->refresh();
        EXPECT_EQ(g->text(kTimeOfDay), c.text);
        EXPECT_EQ(g->value(kTimeOfDay), 0);
    }
    host.clear_logs();
    // x 40 falls in the hours area and x 60 in the minutes area. The clicks reach the host as key
    // events, and the log was cleared first so that these two are its only entries.
    g->click(40, 30);
    g->click(60, 30);
    ASSERT_EQ(host.key_events().size(), 2u);
    EXPECT_EQ(host.key_events()[0].id, 0x1007Au);
    EXPECT_EQ(host.key_events()[1].id, 0x1007Cu);
    EXPECT_TRUE(host.key_events()[0].from_mouse_rect);
}

TEST_F(Clock, LitFaceAndLitHandByPanelLightsExactlyOneWithPower) {
    struct Case {
        double lights, power;
        bool lit;
    } cases[] = {{1.0, 1, true}, {1.0, 0, false}, {0.5, 1, false}, {0, 0, false}, {1.0, 0.5, true}};
    // The two hands trade places, so one of them shows in every case. Lights must be 1.0, as 0.5
    // leaves the face unlit, while half power is enough.
    for (const Case& c : cases) {
        host.set(SimVar::PanelLights, c.lights);
        host.set(SimVar::PanelPower, c.power);
        g->refresh();
        EXPECT_EQ(g->visible(kLitFace), c.lit);
        EXPECT_EQ(g->visible(kLitHand), c.lit);
        EXPECT_EQ(g->visible(kHand), !c.lit);
        EXPECT_TRUE(g->visible(kTimeOfDay));
        EXPECT_TRUE(g->visible(kElapsed));
    }
}

TEST_F(Clock, ElapsedTimeCountsEighteenRefreshesToTheSecondWhileRunning) {
    g->refresh(10);
    EXPECT_EQ(g->text(kElapsed), "00:00");  // reset: nothing counts
    press();                                 // running
    // The window shows the count before each update's own step.
    g->refresh(18);
    EXPECT_EQ(g->text(kElapsed), "00:00");
    g->refresh();
    EXPECT_EQ(g->text(kElapsed), "00:01");
    EXPECT_EQ(g->value(kHand), 1);
    EXPECT_EQ(g->value(kLitHand), 1);
    // This brings the total to 1080 refreshes since the press. The last one shows a count of 1079,
    // and 1079 / 18 cuts down to 59 seconds.
    g->refresh(1080 - 19);
    EXPECT_EQ(g->text(kElapsed), "00:59");
    EXPECT_EQ(g->value(kHand), 59);
    g->refresh();
    EXPECT_EQ(g->text(kElapsed), "01:00");  // a count of 1080: one minute
    EXPECT_EQ(g->value(kHand), 0);
}

TEST_F(Clock, ElapsedTimeShowsHoursAndMinutesFromTheFirstHour) {
    press();
    // The last of these shows a count of 64799, one short of 3600 x 18, hence still minutes and
    // seconds. From 64800 on the same five characters hold hours and minutes, so 1080 more
    // refreshes add one minute.
    g->refresh(64800);
    EXPECT_EQ(g->text(kElapsed), "59:59");
    g->refresh();
    EXPECT_EQ(g->text(kElapsed), "01:00");  // a count of 64800: now hours and minutes
    g->refresh(1080);
    EXPECT_EQ(g->text(kElapsed), "01:01");
}

TEST_F(Clock, ButtonStopsThenResetsTheCounter) {
    host.set(SimVar::TickCounter, 70000.7);  // returned as a 16-bit count: 4464
    press();
    // The extra refresh is needed because the window shows the count before its own step: refresh
    // 271 shows 270, and 270 / 18 is 15 seconds.
    g->refresh(18 * 15 + 1);
    EXPECT_EQ(g->text(kElapsed), "00:15");
    EXPECT_EQ(g->value(kElapsed), 4464);
    // At 15 s the sweep hand sits between the dial's 0 and 30 s points.
    EXPECT_EQ(g->value(kHand), 15);
    press();  // stopped: frozen, and the window's value is 0
    g->refresh(100);
    EXPECT_EQ(g->text(kElapsed), "00:15");
    EXPECT_EQ(g->value(kElapsed), 0);
    EXPECT_EQ(g->value(kHand), 15);
    press();  // reset: the update that resets still shows the old count
    g->refresh();
    EXPECT_EQ(g->text(kElapsed), "00:15");
    EXPECT_EQ(g->value(kElapsed), 4464);
    g->refresh();
    EXPECT_EQ(g->text(kElapsed), "00:00");
    EXPECT_EQ(g->value(kHand), 0);
    g->refresh(50);
    EXPECT_EQ(g->text(kElapsed), "00:00");
    press();  // and running again from zero
    g->refresh(18 * 2 + 1);
    EXPECT_EQ(g->text(kElapsed), "00:02");
}

TEST_F(Clock, SimulationRateScalesTheCountPerRefresh) {
    host.set(SimVar::SimulationRate, 2.0);
    press();
    // Refresh 541 shows a count of 540, which at rate 2 is worth 1080, or 60 seconds. The rate is
    // applied to the whole count when it is shown, not to what each refresh adds.
    g->refresh(541);
    EXPECT_EQ(g->text(kElapsed), "01:00");  // 540 refreshes at twice real time
    // A tenth of real time rounds down to nothing per refresh.
    host.set(SimVar::SimulationRate, 0.1);
    g->refresh(500);
    EXPECT_EQ(g->text(kElapsed), "00:00");
    // The count kept running underneath: back at real time it reads 1041 refreshes.
    host.set(SimVar::SimulationRate, 1.0);
    g->refresh();
    // The count is 541 + 500 = 1041, and 1041 / 18 cuts down to 57 seconds. The earlier stretch at
    // double rate is now valued at real time as well.
    EXPECT_EQ(g->text(kElapsed), "00:57");
}

// The count and its running mode must not be tied to the installed gauge: the module stays loaded
// while the gauge is removed, and the new one carries on from the old count.
TEST_F(Clock, TheCounterOnlyRunsWhileTheWindowIsUpdatedAndOutlastsAReinstall) {
    press();
    g->refresh(18 * 3 + 1);
    EXPECT_EQ(g->text(kElapsed), "00:03");
    // Service 10 alone moves nothing: the count follows the window's updates.
    for (int i = 0; i < 500; ++i) g->send(kServiceUpdate);
    g->remove();
    // Removing the gauge ends the use of the old pointer, so g is set to the new one. The 500
    // service calls would have added some 27 seconds had they counted.
    g = host.install("timer");
    g->refresh();
    EXPECT_EQ(g->text(kElapsed), "00:03");
}

}  // namespace
