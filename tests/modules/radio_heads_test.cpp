// The NAV1, NAV2 and COM1 radio heads and the transponder driven through the
// host: their records as the host reads them, the frequency windows, the
// lit face, transfers through the host's frequency events, tuning from every
// knob area over the band edges and the COMM 25 kHz channel steps, and
// NAV1's lifting of the glideslope alert inhibit with and without the ground
// proximity warning on the panel.
#include "support/module_test.h"
#include "support/elements.h"

#include <string>
#include <vector>

#include "frame/gauge_frame.h"
#include "sound/stand_in/fssound_stand_in.h"

namespace {
using namespace gauge;
using testing_support::ModuleTest;

// Chain positions of a radio head.
constexpr uint32_t kLitFace = 1;
// Position 0 is the background image, which has no name here. These positions index the chain
// through at(), text(), value() and visible().
constexpr uint32_t kActive = 2;
constexpr uint32_t kStandby = 3;
// Found on COMM1 alone: its chain has five elements where the NAV heads have four, so a loop over
// positions must stop at chain_length().
constexpr uint32_t kChannelMark = 4;
// Child rectangles of a radio head, in list order.
enum Area { kTransfer, kMhzDown, kKhzDown, kKhzUp, kMhzUp };

// What differs between the three heads, so that one test body can run over all of them. The rest
// of a head's layout is in the tables of the records test.
struct HeadData {
    const char* name;
    SimVar active;
    KeyEvent transfer;
    // The key of the third failure entry. The other two, 21 and 20, are the same for all three
    // heads.
    uint32_t fail_key;
    // Selection numbers of the active window's two highlight ranges: first the three characters
    // before the point, then the point and the decimals.
    int32_t selections[2];
    // The standby text right after the module is loaded, before any transfer or tuning.
    const char* standby_at_load;
};
const HeadData kNav1{"nav1", SimVar::Nav1ActiveFrequencyBcd, KeyEvent::Nav1ActiveFrequencySet, 14, {6, 7}, "110.30"};
const HeadData kNav2{"nav2", SimVar::Nav2ActiveFrequencyBcd, KeyEvent::Nav2ActiveFrequencySet, 15, {8, 9}, "117.00"};
const HeadData kComm1{"comm1", SimVar::Com1ActiveFrequencyBcd, KeyEvent::Com1ActiveFrequencySet, 9, {4, 5}, "126.55"};
// The order matters: several tests keep their expected values in plain arrays and index them
// alongside this one. The records test also tells COMM1 apart by its address.
const HeadData* const kHeads[] = {&kNav1, &kNav2, &kComm1};

using testing_support::Failures;
using testing_support::failures_of;

// Fixture with the main panel module loaded, the panel powered and its lights off. Tests install
// the heads they need, and the helpers reach the standby frequency through clicks, as it has no
// host variable behind it.
class RadioHeads : public ModuleTest {
  protected:
    void SetUp() override {
        fssound_stand_in_reset();
        ASSERT_TRUE(load("jetpanel"));
        host.set(SimVar::PanelLights, 0);
        host.set(SimVar::PanelPower, 1);
    }
    host::Gauge* install_head(const HeadData& h) {
        host::Gauge* g = host.install(h.name);
        // EXPECT and not ASSERT, because the fatal form needs a function returning void. A null
        // gauge is therefore handed back, and the caller has to check it where it matters.
        EXPECT_NE(g, nullptr);
        return g;
    }
    // Put a standby frequency into a head the way a pilot can: tune the
    // active one and transfer it across (the host keeps its own value).
    void set_standby(host::Gauge* g, const HeadData& h, uint32_t bcd) {
        // The host's active frequency is saved here and put back after the click, so the caller
        // sees a changed standby and an unchanged active. The click also logs a key event carrying
        // the old standby, so a test that counts events has to clear the logs after this call.
        const uint64_t active = host.raw(static_cast<uint32_t>(h.active));
        host.set_u32(h.active, bcd);
        g->click_child(kTransfer);
        host.set_u32(h.active, static_cast<uint32_t>(active));
    }
    std::string standby_text(host::Gauge* g) {
        // The refresh brings the window's text up to date with clicks made since the last one. It
        // redraws the active window too, so a following text(kActive) is current as well.
        g->refresh();
        return g->text(kStandby);
    }
};

// ------------------------------------------------------------ records

TEST_F(RadioHeads, ChainsFontsAndKnobAreasMatchTheTables) {
    struct Layout {
        uint32_t head, face;
        int32_t face_x, face_y, face_w, face_h;
        int32_t active_x, active_y, standby_x, standby_y, box_w, box_h;
        MouseRect areas[5];
    };
    // The four knob areas lie edge to edge: 129 + 18 = 147, 147 + 17 = 164, 164 + 17 = 181.
    // Position, size, cursor and mouse flags are compared with these rows; the key event and the
    // function are checked apart from them.
    const Layout nav{5392, 5395, 6, 6, 160, 56, 27, 21, 119, 21, 57, 19,
                     {{2, 89, 22, 25, 24, 5, 0, 0x20000000, 0, {}, 0},
                      {2, 129, 48, 18, 36, 2, 0, 0x20200000, 0, {}, 0},
                      {2, 147, 48, 17, 36, 2, 0, 0x20200000, 0, {}, 0},
                      {2, 164, 48, 17, 36, 1, 0, 0x20200000, 0, {}, 0},
                      {2, 181, 48, 18, 36, 1, 0, 0x20200000, 0, {}, 0}}};
    const Layout comm{5408, 5411, 16, 6, 150, 75, 24, 22, 116, 22, 60, 17,
                      {{2, 89, 22, 22, 20, 5, 0, 0x20000000, 0, {}, 0},
                       {2, 132, 47, 16, 38, 2, 0, 0x20200000, 0, {}, 0},
                       {2, 148, 47, 16, 38, 2, 0, 0x20200000, 0, {}, 0},
                       {2, 164, 47, 16, 38, 1, 0, 0x20200000, 0, {}, 0},
                       {2, 180, 47, 16, 38, 1, 0, 0x20200000, 0, {}, 0}}};
    for (const HeadData* h : kHeads) {
        SCOPED_TRACE(h->name);
        const bool is_comm = h == &kComm1;
        const Layout& L = is_comm ? comm : nav;
        host::Gauge* g = install_head(*h);
        // Fatal, because everything below goes through g. It ends the whole test, so the heads
        // after this one are not checked either.
        ASSERT_NE(g, nullptr);
        auto* hdr = static_cast<GaugeHeader700*>(g->header());
        // 0x2BC is 700, the number in the record types' names.
        EXPECT_EQ(hdr->version, 0x2BCu);
        EXPECT_EQ(hdr->size_mm, 100u);
        EXPECT_NE(hdr->callback, nullptr);
        ASSERT_EQ(g->chain_length(), is_comm ? 5u : 4u);

        // The lit face, both windows and COMM1's channel mark must all carry these same three
        // failures, while the background carries none.
        const Failures fail = {{21, 3}, {20, 3}, {h->fail_key, 3}};
        ElementHeader* e = g->at(0).record;
        EXPECT_EQ(e->kind, kStaticImage);
        EXPECT_EQ(e->bitmap_id, L.head);
        // The hidden bit is masked out because it follows the current state of the gauge. The
        // remaining flags must match exactly.
        EXPECT_EQ(e->image_flags & ~kHidden, 0x1u);
        EXPECT_TRUE(failures_of(e).empty());
        int32_t w = 0, ht = 0;
        host.bitmap_size(L.head, &w, &ht);
        EXPECT_EQ(w, 202);
        EXPECT_EQ(ht, 85);

        e = g->at(kLitFace).record;
        testing_support::expect_element(host, e,
                                        {.kind = kStaticImage, .bitmap = L.face, .x = L.face_x, .y = L.face_y,
                                         .flags = 0x7u});
        EXPECT_EQ(failures_of(e), fail);
        host.bitmap_size(L.face, &w, &ht);
        EXPECT_EQ(w, L.face_w);
        EXPECT_EQ(ht, L.face_h);

        for (uint32_t p : {kActive, kStandby}) {
            SCOPED_TRACE(p);
            // The record is viewed as the full string element, which starts with the common
            // header. This holds just for the two window positions, and the kind is checked first.
            auto* s = reinterpret_cast<String700*>(g->at(p).record);
            EXPECT_EQ(s->header.kind, kString);
            EXPECT_EQ(s->header.bitmap_id, kNoBitmap);
            EXPECT_EQ(s->header.x, p == kActive ? L.active_x : L.standby_x);
            EXPECT_EQ(s->header.y, p == kActive ? L.active_y : L.standby_y);
            EXPECT_EQ(s->header.image_flags & ~kHidden, 0x6u);
            EXPECT_EQ(failures_of(&s->header), fail);
            EXPECT_EQ(s->box_width, L.box_w);
            EXPECT_EQ(s->box_height, L.box_h);
            // Room for three digits, the point and two decimals, as in 117.95.
            EXPECT_EQ(s->char_count, 6);
            EXPECT_STREQ(s->font, "Quartz");
            EXPECT_EQ(s->font_weight, 900);
            EXPECT_EQ(s->charset, 1);
            EXPECT_EQ(s->text_colour, rgb(152, 126, 6));
            EXPECT_EQ(s->background_colour, rgb(16, 16, 16));
            EXPECT_EQ(s->highlight_colour, rgb(152, 126, 6));
            EXPECT_EQ(s->draw_flags, 0x25u);
            EXPECT_NE(s->callback, nullptr);
            // The active window reads the host's variable. The standby window has no source at
            // all, since the head keeps that frequency itself, and its text has to come from the
            // callback.
            EXPECT_EQ(s->source[0].id, p == kActive ? static_cast<uint32_t>(h->active) : 0u);
            EXPECT_EQ(s->source[1].id, 0u);
            EXPECT_EQ(s->source[2].id, 0u);
            if (p == kActive) {
                // Must hold before the entries are indexed. In 117.95 the first range, characters
                // 0 to 2, is 117 and the second, 3 to 5, is .95; the third entry with selection 0
                // follows the two real ones.
                ASSERT_NE(s->highlights, nullptr);
                EXPECT_EQ(s->highlights[0].selection, h->selections[0]);
                EXPECT_EQ(s->highlights[0].first_char, 0);
                EXPECT_EQ(s->highlights[0].last_char, 2);
                EXPECT_EQ(s->highlights[1].selection, h->selections[1]);
                EXPECT_EQ(s->highlights[1].first_char, 3);
                EXPECT_EQ(s->highlights[1].last_char, 5);
                EXPECT_EQ(s->highlights[2].selection, 0);
            } else {
                EXPECT_EQ(s->highlights, nullptr);
            }
        }
        if (is_comm) {
            e = g->at(kChannelMark).record;
            testing_support::expect_element(host, e,
                                            {.kind = kStaticImage, .bitmap = 5414u, .x = 41, .y = 48, .flags = 0x7u});
            EXPECT_EQ(failures_of(e), fail);
            host.bitmap_size(5414, &w, &ht);
            EXPECT_EQ(w, 16);
            EXPECT_EQ(ht, 6);
        }

        // The list is one parent, the five areas at 1 to 5, the parent's end at 6 and the list's
        // end at 7.
        const MouseRect* m = g->mouse_list();
        EXPECT_EQ(m[0].type, kMouseParent);
        EXPECT_EQ(m[0].width, 0);
        EXPECT_EQ(m[0].cursor, -1);
        auto children = g->children();
        ASSERT_EQ(children.size(), 5u);
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(children[i]->x, L.areas[i].x);
            EXPECT_EQ(children[i]->y, L.areas[i].y);
            EXPECT_EQ(children[i]->width, L.areas[i].width);
            EXPECT_EQ(children[i]->height, L.areas[i].height);
            EXPECT_EQ(children[i]->cursor, L.areas[i].cursor);
            EXPECT_EQ(children[i]->mouse_flags, L.areas[i].mouse_flags);
            // No host event is tied to the area: a click has to run the module's own function,
            // which decides what to send. The transponder's areas are the other way round.
            EXPECT_EQ(children[i]->key_event, 0u);
            EXPECT_NE(children[i]->function, nullptr);
        }
        EXPECT_EQ(m[6].type, kMouseParentEnd);
        EXPECT_EQ(m[7].type, kMouseEnd);
    }
}

// ------------------------------------------------------------ windows and face

TEST_F(RadioHeads, WindowsShowTheHostsActiveAndTheHeadsOwnStandbyFrequency) {
    // The host's form is four BCD digits without the leading 1: 0x1795 is shown as 117.95 and
    // 0x0800 as 108.00.
    host.set_u32(SimVar::Nav1ActiveFrequencyBcd, 0x1795);
    host.set_u32(SimVar::Nav2ActiveFrequencyBcd, 0x0800);
    host.set_u32(SimVar::Com1ActiveFrequencyBcd, 0x3697);
    const char* active[] = {"117.95", "108.00", "136.97"};
    const double active_value[] = {0x1795, 0x0800, 0x3697};
    // The element's value is the BCD number itself and not the frequency: 110.30 is 0x1030, which
    // is 4144 as a number.
    const double standby_value[] = {0x1030, 0x1700, 0x2655};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(kHeads[i]->name);
        host::Gauge* g = install_head(*kHeads[i]);
        g->refresh();
        EXPECT_EQ(g->text(kActive), active[i]);
        EXPECT_EQ(g->value(kActive), active_value[i]);
        EXPECT_EQ(g->text(kStandby), kHeads[i]->standby_at_load);
        EXPECT_EQ(g->value(kStandby), standby_value[i]);
    }
}

TEST_F(RadioHeads, ActiveWindowReadsEveryDigitAsTheHostHoldsIt) {
    // Both kinds of head get the same cases, in band or not, because the active window shows what
    // the host holds without checking it against the band.
    host::Gauge* nav1 = install_head(kNav1);
    host::Gauge* comm1 = install_head(kComm1);
    struct Case {
        uint32_t bcd;
        const char* text;
    } cases[] = {{0x0800, "108.00"}, {0x1795, "117.95"}, {0x1095, "110.95"}, {0x1800, "118.00"},
                 {0x3697, "136.97"}, {0x2252, "122.52"}, {0x2257, "122.57"}, {0x0000, "100.00"},
                 {0xFFFF, "11515."}};  // nibbles above nine: cut at the window's six characters
    // In the last case each nibble prints as 15, so the full text would be 11515.1515, and its
    // first six characters are 11515. with the point at the end.
    for (const Case& c : cases) {
        host.set_u32(SimVar::Nav1ActiveFrequencyBcd, c.bcd);
        host.set_u32(SimVar::Com1ActiveFrequencyBcd, c.bcd);
        nav1->refresh();
        comm1->refresh();
        EXPECT_EQ(nav1->text(kActive), c.text);
        EXPECT_EQ(comm1->text(kActive), c.text);
    }
}

TEST_F(RadioHeads, OnlyTheFaceLightsUpAndOnlyByPanelLightsExactlyOneWithPower) {
    struct Case {
        double lights, power;
        bool lit;
    } cases[] = {{1.0, 1, true}, {1.0, 0.01, true}, {1.0, 0, false}, {1.0, -1, false},
                 {0.5, 1, false}, {2.0, 1, false}, {0, 1, false}};
    // The lights value must equal 1.0, so 0.5 and 2.0 both leave the face dark. For power anything
    // above zero is enough, 0.01 included, while 0 and -1 are not.
    for (const HeadData* h : kHeads) {
        host::Gauge* g = install_head(*h);
        for (const Case& c : cases) {
            host.set(SimVar::PanelLights, c.lights);
            host.set(SimVar::PanelPower, c.power);
            g->refresh();
            EXPECT_EQ(g->visible(kLitFace), c.lit) << h->name << " " << c.lights << "/" << c.power;
            // The rest of the chain stays visible without light or power, and the windows keep
            // their text; the face is the one element that is switched.
            for (uint32_t p = 0; p < g->chain_length(); ++p) {
                if (p == kLitFace) continue;
                EXPECT_TRUE(g->visible(p)) << h->name << " " << p;
            }
            EXPECT_FALSE(g->text(kActive).empty());
            EXPECT_FALSE(g->text(kStandby).empty());
        }
    }
}

TEST_F(RadioHeads, OtherServicesAndRefreshesSendNothing) {
    for (const HeadData* h : kHeads) {
        host::Gauge* g = install_head(*h);
        for (int32_t s = -1; s <= 20; ++s)
            if (s != kServiceUpdate) g->send(s);
        g->refresh(5);
    }
    // Checked once after the loop, so it covers the installs, services and refreshes of all three
    // heads together.
    EXPECT_TRUE(host.key_events().empty());
}

// ------------------------------------------------------------ transfer

TEST_F(RadioHeads, TransferSwapsTheWindowsThroughTheHeadsFrequencyEvent) {
    const uint32_t incoming[] = {0x1095, 0x1135, 0x2252};
    // The standby frequencies at load in BCD, in the order of kHeads. A transfer sends this value
    // out and takes the incoming one as the new standby.
    const uint32_t outgoing[] = {0x1030, 0x1700, 0x2655};
    const char* shown[] = {"110.95", "111.35", "122.52"};
    for (int i = 0; i < 3; ++i) {
        const HeadData& h = *kHeads[i];
        SCOPED_TRACE(h.name);
        host::Gauge* g = install_head(h);
        g->refresh();
        host.clear_logs();
        // The host's value is read at the click itself, without a refresh in between.
        host.set_u32(h.active, incoming[i]);
        g->click_child(kTransfer);
        EXPECT_EQ(g->last_mouse_result(), 0);
        ASSERT_EQ(host.key_events().size(), 1u);
        EXPECT_EQ(host.key_events()[0].id, static_cast<uint32_t>(h.transfer));
        EXPECT_EQ(host.key_events()[0].value, outgoing[i]);
        // The event comes from the area's function and not from a key event set in the mouse
        // rectangle.
        EXPECT_FALSE(host.key_events()[0].from_mouse_rect);
        EXPECT_EQ(standby_text(g), shown[i]);
    }
}

TEST_F(RadioHeads, TransferTakesAnOutOfBandFrequencyOverAndTheMegahertzRingBringsItBack) {
    host::Gauge* g = install_head(kNav1);
    // 118.00 lies just above the NAV band, which runs from 108 to 117 megahertz. A transfer takes
    // it over as it is; the limits apply when the knob is turned.
    set_standby(g, kNav1, 0x1800);
    EXPECT_EQ(standby_text(g), "118.00");
    g->click_child(kMhzUp);
    // The step wraps by the ten megahertz of the band and does not restart at its lower edge: 118
    // + 1 = 119, less 10 gives 109.
    EXPECT_EQ(standby_text(g), "109.00");
    // And back: the old standby goes to the host unchanged.
    host.clear_logs();
    g->click_child(kTransfer);
    EXPECT_EQ(host.values_of(KeyEvent::Nav1ActiveFrequencySet), std::vector<uint32_t>{0x0900});
}

TEST_F(RadioHeads, StandbyFrequenciesSurviveRemovalAndReinstallButNotAModuleReload) {
    host::Gauge* g = install_head(kComm1);
    // Moves the standby off its load value, 126.55 to 127.55, so that keeping it and resetting it
    // can be told apart below.
    g->click_child(kMhzUp);
    EXPECT_EQ(standby_text(g), "127.55");
    g->remove();
    g = install_head(kComm1);
    EXPECT_EQ(standby_text(g), "127.55");
    // The frequency lives in the module and not in the installed gauge: removing the gauge keeps
    // it, loading the module again restores the initial value. The gauge pointer is fetched anew
    // after either step.
    ASSERT_TRUE(host.reload());
    g = install_head(kComm1);
    EXPECT_EQ(standby_text(g), "126.55");
}

// ------------------------------------------------------------ tuning

TEST_F(RadioHeads, EveryKnobAreaTunesOnlyTheStandbyAndWrapsAtTheBandEdges) {
    struct Case {
        const HeadData* head;
        uint32_t from;  // as the host's form, transferred in
        Area area;
        const char* to;
    } cases[] = {
        {&kNav1, 0x1795, kKhzUp, "117.00"},   {&kNav1, 0x1795, kMhzUp, "108.95"},
        {&kNav1, 0x0800, kMhzDown, "117.00"}, {&kNav1, 0x0800, kKhzDown, "108.95"},
        {&kNav1, 0x1030, kKhzUp, "110.35"},   {&kNav1, 0x1030, kKhzDown, "110.25"},
        {&kNav1, 0x1030, kMhzUp, "111.30"},   {&kNav1, 0x1030, kMhzDown, "109.30"},
        {&kNav2, 0x1795, kKhzUp, "117.00"},   {&kNav2, 0x1700, kMhzUp, "108.00"},
        {&kNav2, 0x0895, kMhzDown, "117.95"}, {&kNav2, 0x0900, kKhzDown, "109.95"},
        {&kComm1, 0x3697, kMhzUp, "118.97"},  {&kComm1, 0x1800, kMhzDown, "136.00"},
        {&kComm1, 0x3695, kKhzUp, "136.00"},  {&kComm1, 0x1800, kKhzDown, "118.95"},
        {&kComm1, 0x2252, kKhzUp, "122.55"},  {&kComm1, 0x2252, kKhzDown, "122.50"},
        {&kComm1, 0x2297, kKhzUp, "122.00"},  {&kComm1, 0x2655, kMhzDown, "125.55"},
    };
    // The two rings wrap on their own. Kilohertz up from 117.95 gives 117.00 with no carry, and
    // megahertz up from it gives 108.95 with the decimals kept. Without 25 kHz spacing a COMM
    // frequency between two 50 kHz steps goes to the next one in the direction turned: 122.52
    // becomes 122.55 going up and 122.50 going down.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.head->name) + " from " + std::to_string(c.from) + " area " +
                     std::to_string(c.area));
        host::Gauge* g = install_head(*c.head);
        set_standby(g, *c.head, c.from);
        // Shown as 112.34, a value that no case starts from or ends on, so a click that touched
        // the active window would show up.
        host.set_u32(c.head->active, 0x1234);
        g->refresh();
        // The transfer inside set_standby has logged an event, which would otherwise break the
        // check for no events below.
        host.clear_logs();
        g->click_child(c.area);
        EXPECT_EQ(g->last_mouse_result(), 0);
        EXPECT_TRUE(host.key_events().empty());  // tuning never reaches the host
        EXPECT_EQ(standby_text(g), c.to);
        EXPECT_EQ(g->text(kActive), "112.34");
        g->remove();
    }
}

TEST_F(RadioHeads, RepeatedKnobClicksRunRoundTheWholeBand) {
    // 20 kilohertz clicks come back to the start; 10 megahertz clicks do on NAV, 19 on COMM.
    struct Case {
        const HeadData* head;
        Area area;
        // The decimals take 1000 / 50 = 20 steps. The megahertz take 10 steps on NAV, 108 to 117,
        // and 19 on COMM, 118 to 136.
        int clicks;
    } cases[] = {{&kNav1, kKhzUp, 20}, {&kNav1, kKhzDown, 20}, {&kNav1, kMhzUp, 10}, {&kNav1, kMhzDown, 10},
                 {&kComm1, kKhzUp, 20}, {&kComm1, kKhzDown, 20}, {&kComm1, kMhzUp, 19}, {&kComm1, kMhzDown, 19}};
    for (const Case& c : cases) {
        host::Gauge* g = install_head(*c.head);
        // Read from the head and not assumed, since the standby outlives the removal at the end of
        // each case.
        const std::string start = standby_text(g);
        std::vector<std::string> seen;
        for (int i = 1; i <= c.clicks; ++i) {
            g->click_child(c.area);
            seen.push_back(standby_text(g));
            if (i < c.clicks) {
                // An earlier return to the start would mean a shorter cycle than expected, which
                // the final comparison alone could miss.
                EXPECT_NE(seen.back(), start) << c.head->name << " area " << c.area << " click " << i;
            }
        }
        EXPECT_EQ(seen.back(), start) << c.head->name << " area " << c.area;
        g->remove();
    }
}

TEST_F(RadioHeads, CommChannelSpacingMovesOneChannelAtTheStartOfEachRun) {
    host::Gauge* g = install_head(kComm1);
    // With this on, channels lie 25 kHz apart. The window has two decimals, so 122.525 shows as
    // 122.52 and 122.575 as 122.57.
    host.set(SimVar::Com25KhzSpacing, 1);
    set_standby(g, kComm1, 0x2250);
    g->refresh();
    std::vector<std::string> seen;
    for (Area a : {kKhzUp, kKhzUp, kKhzUp, kKhzDown, kKhzDown, kKhzDown}) {
        g->click_child(a);
        seen.push_back(standby_text(g));
    }
    // The first click in a direction moves 25 kHz, .50 to .52; later ones go to the next multiple
    // of 50 kHz, .52 to .55 and then .60. Turning back starts a new run, so the first step down is
    // one channel again, .60 to .57, then .55 and .50.
    EXPECT_EQ(seen, (std::vector<std::string>{"122.52", "122.55", "122.60", "122.57", "122.55", "122.50"}));

    // A transfer starts a new run: the next step up is one channel again.
    g->click_child(kKhzUp);
    EXPECT_EQ(standby_text(g), "122.52");
    g->click_child(kKhzUp);
    EXPECT_EQ(standby_text(g), "122.55");
    // The click before this was also a step up. Had the run carried on over the transfer, the next
    // step would reach 122.55 and not 122.52.
    set_standby(g, kComm1, 0x2250);
    g->click_child(kKhzUp);
    EXPECT_EQ(standby_text(g), "122.52");

    // At the ends of the megahertz: first step up from .97 and down from .00 and .02.
    struct Case {
        uint32_t from;
        Area area;
        const char* to;
    } edges[] = {{0x2297, kKhzUp, "122.00"}, {0x2200, kKhzDown, "122.97"}, {0x2202, kKhzDown, "122.00"}};
    // Each transfer starts a new run, so every case tests a single 25 kHz step. .975 + .025 wraps
    // to .00 within the same megahertz, and .00 down wraps to .97.
    for (const Case& c : edges) {
        set_standby(g, kComm1, c.from);
        g->click_child(c.area);
        EXPECT_EQ(standby_text(g), c.to) << c.from;
    }
}

TEST_F(RadioHeads, CommSpacingIsReadAtTheClickAndWithoutItEveryStepIsFiftyKilohertz) {
    host::Gauge* g = install_head(kComm1);
    g->refresh();
    set_standby(g, kComm1, 0x2250);
    // Switched on after the last refresh: the click sees it.
    host.set(SimVar::Com25KhzSpacing, 1);
    g->click_child(kKhzUp);
    EXPECT_EQ(standby_text(g), "122.52");
    // With the spacing off, the first step after a transfer is 50 kHz as well: .95 goes to .00,
    // and one step down from there wraps back to .95, not .97.
    host.set(SimVar::Com25KhzSpacing, 0);
    set_standby(g, kComm1, 0x2295);
    g->click_child(kKhzUp);
    EXPECT_EQ(standby_text(g), "122.00");
    g->click_child(kKhzDown);
    EXPECT_EQ(standby_text(g), "122.95");
}

// ------------------------------------------------------------ glideslope inhibit

class GlideslopeInhibit : public RadioHeads {
  protected:
    const char* kGlideslope = "Sound\\jetpanel_glideslope.wav";
    // The helpers refresh() and press_inhibit() go through this pointer, so a test that removes
    // the warning must assign the new gauge here before using them again.
    host::Gauge* gpws = nullptr;
    host::Gauge* nav1 = nullptr;
    int refreshes = 0;  // of the warning computer since module load: its cycle is refreshes % 65

    void SetUp() override {
        // Has to come first: it loads the module that both gauges below are installed from.
        RadioHeads::SetUp();
        // Below the glideslope on an approach, gear down: the glideslope alert.
        host.set(SimVar::RadioAltitudeMetres, 100);
        host.set(SimVar::VerticalSpeedRaw, 0);
        host.set(SimVar::GearPosition, 16383);
        host.set(SimVar::Nav1GlideslopeDeviation, -80);
        host.set(SimVar::IndicatedAirspeedKnots, 150);
        host.set(SimVar::OnGround, 0);
        gpws = host.install("gpws");
        nav1 = install_head(kNav1);
        ASSERT_NE(gpws, nullptr);
        ASSERT_NE(nav1, nullptr);
    }
    // Steps both gauges together, the warning computer before NAV1 in each round. It needs both
    // installed.
    void refresh(int n = 1) {
        for (int i = 0; i < n; ++i) {
            gpws->refresh();
            nav1->refresh();
            ++refreshes;
        }
    }
    int glideslope_plays() {
        const uint32_t handle = fssound_stand_in_handle_of(kGlideslope);
        int n = 0;
        for (int32_t i = 0; i < fssound_stand_in_call_count(); ++i) {
            FsSoundCall c{};
            fssound_stand_in_call(i, &c);
            // The comparison adds 1 for a play of this sound and 0 for other calls, so other
            // sounds do not count.
            n += c.op == kOpPlay && c.handle == handle;
        }
        return n;
    }
    // Over one full 65-refresh alert cycle: refreshes with the light lit, and callouts.
    std::pair<int, int> one_cycle(host::Gauge* computer) {
        // Drops earlier plays, so the count covers this cycle alone. As 65 refreshes pass through
        // the whole cycle wherever it stands at the start, an active alert gives one callout
        // whatever was refreshed before.
        fssound_stand_in_clear_calls();
        int lit = 0;
        for (int i = 0; i < 65; ++i) {
            refresh();
            // Chain position 1 of the computer is its light. The gauge passed in has to be the one
            // in gpws, since that is the one refresh() drives.
            lit += computer->visible(1);
        }
        return {lit, glideslope_plays()};
    }
    void press_inhibit() { gpws->click_child(0); }
};

TEST_F(GlideslopeInhibit, EveryNav1TransferAndTuningClickBringsTheAlertBack) {
    // The baseline: with the conditions from SetUp and no inhibit the light is lit in all 65
    // refreshes and the callout plays once. The zeros further down mean something only against
    // this.
    ASSERT_EQ(one_cycle(gpws), std::make_pair(65, 1));
    for (Area area : {kTransfer, kMhzDown, kKhzDown, kKhzUp, kMhzUp}) {
        SCOPED_TRACE(area);
        press_inhibit();
        EXPECT_EQ(one_cycle(gpws), std::make_pair(0, 0));  // inhibited
        // The transfer counts as retuning just like the four knob areas, whatever frequency
        // results.
        nav1->click_child(area);
        refresh();
        EXPECT_TRUE(gpws->visible(1));  // the very next refresh
        EXPECT_EQ(one_cycle(gpws), std::make_pair(65, 1));
    }
}

TEST_F(GlideslopeInhibit, Nav2AndComm1LeaveTheInhibitAlone) {
    host::Gauge* nav2 = install_head(kNav2);
    host::Gauge* comm1 = install_head(kComm1);
    press_inhibit();
    // The inner loop runs over the areas as numbers, from the first to the last, and so relies on
    // the enum having no gaps.
    for (host::Gauge* g : {nav2, comm1})
        for (int area = kTransfer; area <= kMhzUp; ++area) g->click_child(area);
    EXPECT_EQ(one_cycle(gpws), std::make_pair(0, 0));
}

TEST_F(GlideslopeInhibit, RetuningNav1WithoutTheWarningOnThePanelStillLiftsIt) {
    press_inhibit();
    EXPECT_EQ(one_cycle(gpws), std::make_pair(0, 0));
    gpws->remove();
    // The computer is gone; NAV1 alone is refreshed and retuned.
    nav1->refresh(3);
    // The inhibit is held in the module and not in the warning gauge, so NAV1 can lift it while no
    // computer is installed, and the reinstalled one starts with the alert active.
    nav1->click_child(kKhzUp);
    nav1->refresh();
    gpws = host.install("gpws");
    EXPECT_EQ(one_cycle(gpws), std::make_pair(65, 1));
}

TEST_F(GlideslopeInhibit, WithoutARetuneTheInhibitOutlastsTheWarningsReinstall) {
    press_inhibit();
    gpws->remove();
    nav1->refresh(3);
    // The counterpart of the test above, with the same steps but no tuning click. It shows that
    // the click lifts the inhibit there, and not the removal or the reinstall.
    gpws = host.install("gpws");
    EXPECT_EQ(one_cycle(gpws), std::make_pair(0, 0));
}

// ------------------------------------------------------------ transponder

class Transponder : public ModuleTest {
  protected:
    // Installed once in SetUp and shared by the test body. Panel lights and power are left alone
    // there; the test of the lit face sets both.
    host::Gauge* g = nullptr;
    void SetUp() override {
        ASSERT_TRUE(load("jetpanel"));
        g = host.install("transp");
        ASSERT_NE(g, nullptr);
    }
};

TEST_F(Transponder, ChainWindowAndKnobAreasMatchTheTables) {
    auto* hdr = static_cast<GaugeHeader700*>(g->header());
    EXPECT_EQ(hdr->version, 0x2BCu);
    EXPECT_EQ(hdr->size_mm, 100u);
    ASSERT_EQ(g->chain_length(), 4u);
    const Failures fail = {{17, 3}, {21, 3}, {20, 3}};
    // Width and height are those of the bitmap and are compared for images alone. The string's row
    // holds zeros there, and its box is checked separately below.
    struct Row {
        uint32_t kind, bitmap;
        int32_t x, y, w, h;
        uint32_t flags;
    } rows[] = {{kStaticImage, 5424, 0, 0, 202, 77, 0x1},
                {kStaticImage, 5427, 22, 3, 158, 69, 0x7},
                {kString, kNoBitmap, 71, 19, 0, 0, 0x6},
                {kStaticImage, 5430, 71, 11, 28, 8, 0x6}};
    for (uint32_t p = 0; p < 4; ++p) {
        SCOPED_TRACE(p);
        ElementHeader* e = g->at(p).record;
        testing_support::expect_element(host, e,
                                        {.kind = rows[p].kind, .bitmap = rows[p].bitmap, .x = rows[p].x,
                                         .y = rows[p].y, .flags = rows[p].flags});
        // As on the radio heads, the background carries no failures and the rest of the chain
        // shares one set. Here its own key is 17.
        EXPECT_EQ(failures_of(e), p == 0 ? Failures{} : fail);
        if (rows[p].kind == kStaticImage) {
            int32_t w = 0, ht = 0;
            host.bitmap_size(rows[p].bitmap, &w, &ht);
            EXPECT_EQ(w, rows[p].w);
            EXPECT_EQ(ht, rows[p].h);
        }
    }
    auto* s = reinterpret_cast<String700*>(g->at(2).record);
    EXPECT_EQ(s->box_width, 57);
    EXPECT_EQ(s->box_height, 18);
    // Four digits and no point, unlike the six characters of a radio window.
    EXPECT_EQ(s->char_count, 4);
    EXPECT_EQ(s->source[0].id, 38u);
    EXPECT_STREQ(s->font, "Quartz");
    EXPECT_EQ(s->font_weight, 900);
    EXPECT_EQ(s->charset, 1);
    EXPECT_EQ(s->text_colour, rgb(152, 126, 6));
    EXPECT_EQ(s->background_colour, rgb(16, 16, 16));
    EXPECT_EQ(s->highlight_colour, rgb(152, 126, 6));
    EXPECT_EQ(s->draw_flags, 0x25u);
    ASSERT_NE(s->highlights, nullptr);
    for (int i = 0; i < 4; ++i) {
        // Each digit is a range of its own, selections 10 to 13. They follow on from the radio
        // heads, which use 4 and 5 for COMM1, 6 and 7 for NAV1, and 8 and 9 for NAV2, so no number
        // is used twice.
        EXPECT_EQ(s->highlights[i].selection, 10 + i);
        EXPECT_EQ(s->highlights[i].first_char, i);
        EXPECT_EQ(s->highlights[i].last_char, i);
    }
    // Selection 0 follows the last real entry, as in the radio heads' lists.
    EXPECT_EQ(s->highlights[4].selection, 0);

    const MouseRect* m = g->mouse_list();
    EXPECT_EQ(m[0].type, kMouseParent);
    EXPECT_EQ(m[0].help_id, 42762u);
    EXPECT_EQ(m[0].cursor, -1);
    // Each knob is split into two halves 12 wide that touch: 70 + 12 = 82 and 133 + 12 = 145. The
    // left halves have cursor 5 and the right ones cursor 1.
    struct Area {
        int32_t x, cursor;
        KeyEvent key;
    } areas[] = {{70, 5, KeyEvent::TransponderLeftKnobLeftHalf}, {82, 1, KeyEvent::TransponderLeftKnobRightHalf},
                 {133, 5, KeyEvent::TransponderRightKnobLeftHalf}, {145, 1, KeyEvent::TransponderRightKnobRightHalf}};
    auto children = g->children();
    ASSERT_EQ(children.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(children[i]->x, areas[i].x);
        EXPECT_EQ(children[i]->y, 45);
        EXPECT_EQ(children[i]->width, 12);
        EXPECT_EQ(children[i]->height, 32);
        EXPECT_EQ(children[i]->cursor, areas[i].cursor);
        EXPECT_EQ(children[i]->mouse_flags, 0x20200000u);
        EXPECT_EQ(children[i]->key_event, static_cast<uint32_t>(areas[i].key));
        // With a key event set and no function, the host sends the event itself and no module code
        // runs on a click.
        EXPECT_EQ(children[i]->function, nullptr);
    }
}

TEST_F(Transponder, ShowsTheHostsCodeAndItsKnobsAreTheHostsOwnEvents) {
    struct Case {
        uint32_t bcd;
        const char* text;
    } cases[] = {{0x1200, "1200"}, {0x7700, "7700"}, {0x7500, "7500"}, {0x0042, "0042"}, {0x0000, "0000"}};
    for (const Case& c : cases) {
        host.set_u32(SimVar::TransponderCodeBcd, c.bcd);
        g->refresh();
        EXPECT_EQ(g->text(2), c.text);
        // The text is the four BCD digits with leading zeros kept, so 0x0042 reads 0042, while the
        // value stays the raw number: 0x1200 is 4608.
        EXPECT_EQ(g->value(2), c.bcd);
    }
    host.clear_logs();
    for (int i = 0; i < 4; ++i) g->click_child(i);
    std::vector<uint32_t> ids;
    for (const host::KeyEventSent& k : host.key_events()) {
        EXPECT_TRUE(k.from_mouse_rect);
        ids.push_back(k.id);
    }
    // Written as numbers on purpose of the check: the table test compares against the KeyEvent
    // names and would follow a change in their values, while this one would fail. In each knob the
    // left half has the higher number.
    EXPECT_EQ(ids, (std::vector<uint32_t>{0x10074, 0x10073, 0x10076, 0x10075}));
}

TEST_F(Transponder, LitFaceByPanelLightsExactlyOneWithPower) {
    struct Case {
        double lights, power;
        bool lit;
    } cases[] = {{1.0, 1, true}, {1.0, 0, false}, {0.5, 1, false}, {0, 1, false}};
    for (const Case& c : cases) {
        host.set(SimVar::PanelLights, c.lights);
        host.set(SimVar::PanelPower, c.power);
        g->refresh();
        EXPECT_EQ(g->visible(1), c.lit) << c.lights << "/" << c.power;
        // The code window and the small image at position 3 stay visible whether or not the face
        // is lit.
        EXPECT_TRUE(g->visible(2));
        EXPECT_TRUE(g->visible(3));
    }
}

}  // namespace
