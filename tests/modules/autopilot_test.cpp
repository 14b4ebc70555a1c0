// The autopilot mode control panel of the main panel, driven through the
// host emulator: its records, the windows and lamps, every control, the
// start-up synchronisation, the per-refresh mode sequencing, the disconnect
// warning and the panel's sounds.
#include "support/module_test.h"
#include "support/elements.h"

#include <string>
#include <vector>

#include "frame/gauge_frame.h"
#include "sound/stand_in/fssound_stand_in.h"
#include "support/sound_calls.h"

namespace {
using namespace gauge;
using testing_support::ModuleTest;

// These strings serve three uses in the tests: the expected file names in load order, the keys for
// looking up a sound's handle, and the keys for forcing a load to fail.
constexpr const char* kSolenoid = "Sound\\Jetpanel_solenoid.wav";
constexpr const char* kToggle = "Sound\\Jetpanel_toggle_light.wav";
constexpr const char* kDisconnect = "Sound\\Jetpanel_ap_disc.wav";

// Chain positions as the panel's table lists them.
enum Pos : uint32_t {
    // Counts from the head of the chain at 0, the same index the rows array in
    // HeaderAndChainMatchThePanelTable uses. Position 10, for example, is the kIcon row with
    // bitmap 4636 at x 177. Several lamps share a bitmap, so the position is what tells them
    // apart.
    kLitPanel = 1,
    kCourseWindow = 8,
    kSpdLamp = 10,
    kSpeedWindow = 11,
    kHeadingWindow = 13,
    kVsLamp = 17,
    kAltLamp = 18,
    kVsWindow = 19,
    kAltitudeWindow = 20,
    kAltitudeKnob1000 = 21,
    kAltitudeKnob100 = 22,
    kVsWheel = 23,
    kLevelChangeLamp = 24,
};

// Child rectangles in list order.
enum Child : int {
    // Counts from 0 without the parent entry that opens the mouse list, so child n is mouse_list[n
    // + 1]. The rows in MouseRectanglesMatchThePanelTable follow the same order, and a rectangle
    // added to the panel has to shift both.
    kEngageBar,
    kAutothrottleSwitch,
    kFlightDirectorSwitch,
    kHeadingHold,
    kApproach,
    kNav,
    kCourseLeft,
    kCourseRight,
    kHeadingLeft,
    kHeadingRight,
    kSpeedLeft,
    kSpeedRight,
    kIasMach,
    kSpd,
    kVs,
    kAlt,
    kLevelChange,
    kWheelDown,
    kWheelUp,
    kAltitudeLeft,
    kAltitudeCentre,
    kAltitudeRight,
};

using testing_support::sound_calls;
// Adds one for each logged play of this handle, since the bool converts to 0 or 1. The log covers
// the time since the last clear, so a caller that wants a single refresh has to clear it first.
int plays_of(uint32_t handle) {
    int n = 0;
    for (const FsSoundCall& c : sound_calls()) n += c.op == kOpPlay && c.handle == handle;
    return n;
}

// Raw vertical speed (1/256 m/s) that synchronises to the given ft/min.
double vs_raw_for(double fpm) { return (fpm + (fpm > 0 ? 1 : fpm < 0 ? -1 : 0)) / 0.77; }

// SetUp loads the module and sets common host values but does not install the gauge. That leaves a
// test room to set the variables the gauge reads once at installation, or to make a sound fail to
// load. One of the install helpers has to run before a click or a refresh, because ap is null
// until then.
class Autopilot : public ModuleTest {
  protected:
    host::Gauge* ap = nullptr;

    void SetUp() override {
        // Tests force load and play results and do not undo them, so each one relies on this reset
        // for a fresh start.
        fssound_stand_in_reset();
        ASSERT_TRUE(load("jetpanel"));
        host.set(SimVar::PanelPower, 1);
        // 250 lies inside the 110 to 450 range. Outside it, a refresh would send a correcting
        // AutopilotAirspeedSet, and the tests that compare a refresh's complete key list would see
        // one event too many.
        host.set(SimVar::AutopilotAirspeedHoldKnots, 250);
    }

    void install_in_air(double altitude_ft) {
        // Has to be set before install(): the start-up synchronisation branches on it, and the
        // gauge does not look it up again on a refresh.
        host.set(SimVar::OnGround, 0);
        host.set(SimVar::IndicatedAltitudeFeet, altitude_ft);
        install();
    }
    void install_on_ground() {
        host.set(SimVar::OnGround, 1);
        // Writes altitude 0 as well, so a test that wants the gauge installed on the ground but
        // flying later sets the altitude after this call.
        host.set(SimVar::IndicatedAltitudeFeet, 0);
        install();
    }
    void install() {
        // The result goes into a member because the ASSERT macros work only in functions returning
        // void.
        ap = host.install("autopilot");
        ASSERT_NE(ap, nullptr);
    }
    void click(Child c) { ap->click_child(c); }
    // No refresh runs between the clicks, so the steps add up in the gauge's own state and a stop
    // has to act on each click, not only when the panel redraws.
    void click(Child c, int times) {
        for (int i = 0; i < times; ++i) ap->click_child(c);
    }
    // One refresh; the key events it sent.
    std::vector<uint32_t> refresh_keys() {
        // Clearing first limits the result to this refresh. The log is left in place afterwards,
        // so callers go on to ask host.values_of or host.count about the same refresh.
        host.clear_logs();
        ap->refresh();
        return host.key_ids();
    }
    std::vector<uint32_t> f(std::initializer_list<KeyEvent> keys) {
        std::vector<uint32_t> out;
        for (KeyEvent k : keys) out.push_back(static_cast<uint32_t>(k));
        return out;
    }
    // Engage V/S at the given setting (synchronised from the vertical speed).
    void engage_vs(double fpm) {
        // The raw value is aimed one ft/min beyond the wanted setting, because the gauge truncates
        // to hundreds. For 3000 it is 3001 / 0.77, which converts back to about 3001 and truncates
        // to 3000; aiming at 3000 exactly could land a hair below and give 2900.
        host.set(SimVar::VerticalSpeedRaw, vs_raw_for(fpm));
        // The button toggles, so V/S has to be off when this helper is called; otherwise the press
        // would switch it off.
        click(kVs);
        // The press has already taken the setting. Returning to level flight keeps the speed from
        // affecting later refreshes, which read it for the level change rates, the Mach changeover
        // and the take-off capture.
        host.set(SimVar::VerticalSpeedRaw, 0);
    }
};

// ------------------------------------------------------------------ records

TEST_F(Autopilot, HeaderAndChainMatchThePanelTable) {
    auto* h = static_cast<GaugeHeader700*>(host.find_header("autopilot"));
    auto* first = static_cast<GaugeHeader700*>(host.find_header("avionics_switch"));
    ASSERT_TRUE(h && first);
    // 0x2BC is 700 in decimal, in line with the 700 structures the elements are cast to below.
    EXPECT_EQ(h->version, 0x2BCu);
    EXPECT_EQ(h->size_mm, 100u);
    EXPECT_NE(h->callback, nullptr);
    // The query and kill routines are expected to be the very same functions as those of the
    // avionics_switch gauge, so they are shared within the module and not specific to this panel.
    EXPECT_EQ(h->routines.query, first->routines.query);
    EXPECT_EQ(h->routines.kill, first->routines.kill);

    struct Row {
        uint32_t kind, bitmap;
        int32_t x, y;
        uint32_t flags;
        bool fail;
    };
    // The array index is the chain position. The rows with fail set are exactly those with flags
    // 0x7, so an element that gains or loses its failure list changes both columns. Positions 21
    // and 22 share one place, 588, 75, because they are the two faces of the altitude knob and one
    // of them is hidden at a time.
    const Row rows[25] = {
        {kStaticImage, 4608, 0, 0, 0x1, false},   {kStaticImage, 4611, 0, 0, 0x7, true},
        {kIcon, 4614, 753, 35, 0x3, false},       {kIcon, 4632, 119, 23, 0x3, false},
        {kIcon, 4634, 153, 8, 0x7, true},         {kIcon, 4617, 74, 81, 0x3, false},
        {kIcon, 4620, 104, 63, 0x7, true},        {kNeedle, 4623, 31, 85, 0x83, false},
        {kString, kNoBitmap, 35, 18, 0x7, true},  {kNeedle, 4630, 251, 87, 0x83, false},
        {kIcon, 4636, 177, 104, 0x7, true},       {kString, kNoBitmap, 188, 18, 0x7, true},
        {kNeedle, 4626, 385, 69, 0x83, false},    {kString, kNoBitmap, 352, 18, 0x7, true},
        {kIcon, 4638, 370, 104, 0x7, true},       {kIcon, 4636, 441, 104, 0x7, true},
        {kIcon, 4636, 441, 62, 0x7, true},        {kIcon, 4638, 628, 104, 0x7, true},
        {kIcon, 4636, 515, 104, 0x7, true},       {kString, kNoBitmap, 622, 18, 0x7, true},
        {kString, kNoBitmap, 496, 18, 0x7, true}, {kNeedle, 4629, 588, 75, 0x83, false},
        {kNeedle, 4643, 588, 75, 0x83, false},    {kMovingImage, 4640, 694, 60, 0x3, false},
        {kIcon, 4638, 298, 104, 0x7, true},
    };
    ElementHeader* e = h->element_list[0];
    // The header's list holds a single head and its null terminator; the other 24 elements hang
    // from that head through next_list.
    EXPECT_EQ(h->element_list[1], nullptr);
    for (int pos = 0; pos < 25; ++pos) {
        SCOPED_TRACE(testing::Message() << "position " << pos);
        // Catches a chain shorter than 25 before it is dereferenced. The check after the loop
        // catches a longer one.
        ASSERT_NE(e, nullptr);
        const Row& r = rows[pos];
        testing_support::expect_element(host, e,
                                        {.kind = r.kind, .bitmap = r.bitmap, .x = r.x, .y = r.y,
                                         .all_flags = r.flags});
        EXPECT_EQ(e->gauge_header, h);
        if (r.fail) {
            // The failure list has one entry, ended by key 0.
            ASSERT_NE(e->failures, nullptr);
            EXPECT_EQ(e->failures[0].key, 20u);
            EXPECT_EQ(e->failures[0].action, 3u);
            EXPECT_EQ(e->failures[1].key, 0u);
        } else {
            EXPECT_EQ(e->failures, nullptr);  // no list at all
        }
        if (r.kind == kIcon) {
            // Two images suit the lamps, whose values the other tests read as 0 or 1.
            EXPECT_EQ(reinterpret_cast<Icon700*>(e)->image_count, 2);
        }
        if (r.kind == kNeedle) {
            auto* n = reinterpret_cast<Needle700*>(e);
            EXPECT_EQ(n->nonlinearity_count, 0);
            EXPECT_EQ(n->max_degrees_per_refresh, 0);
        }
        if (r.kind == kString) {
            auto* s = reinterpret_cast<String700*>(e);
            EXPECT_STREQ(s->font, "Quartz");
            EXPECT_EQ(s->font_weight, 900);
            EXPECT_EQ(s->charset, 1);
            EXPECT_EQ(s->text_colour, rgb(236, 34, 34));
            EXPECT_EQ(s->background_colour, rgb(0, 0, 0));
            EXPECT_EQ(s->highlight_colour, rgb(236, 34, 34));
            EXPECT_EQ(s->draw_flags, 0x25u);
            EXPECT_EQ(s->highlights, nullptr);
            // The five strings share this first source. Their second and third sources differ and
            // are compared in the Text table further down.
            EXPECT_EQ(s->source[0].id, 1u);
            EXPECT_NE(s->callback, nullptr);
        }
        // A null next_list and an empty one are treated alike, as the end of the chain.
        ElementHeader* next = e->next_list ? e->next_list[0] : nullptr;
        if (next) {
            EXPECT_EQ(e->next_list[1], nullptr);  // a straight chain
        }
        e = next;
    }
    EXPECT_EQ(e, nullptr);

    // Walks from the head without null checks. That holds because the loop above has already
    // asserted that all 25 positions exist.
    auto at = [&](int pos) {
        ElementHeader* x = h->element_list[0];
        for (int i = 0; i < pos; ++i) x = x->next_list[0];
        return x;
    };
    // The fields b and c are the ids of the string's second and third sources; 0 means the slot is
    // unused. The course window at position 8 has both, 838 and 45, and the speed window at 11 has
    // 116 and 118.
    struct Text {
        int pos, w, h, chars;
        uint32_t b, c;
    };
    for (Text t : {Text{8, 67, 31, 3, 838, 45}, Text{11, 88, 31, 4, 116, 118}, Text{13, 68, 31, 3, 107, 0},
                   Text{19, 108, 31, 5, 120, 0}, Text{20, 108, 31, 5, 108, 0}}) {
        auto* s = reinterpret_cast<String700*>(at(t.pos));
        EXPECT_EQ(s->box_width, t.w);
        EXPECT_EQ(s->box_height, t.h);
        EXPECT_EQ(s->char_count, t.chars);
        EXPECT_EQ(s->source[1].id, t.b);
        EXPECT_EQ(s->source[2].id, t.c);
    }
    EXPECT_EQ(at(14)->special_flags, 0x7Au);
    EXPECT_EQ(at(20)->special_flags, 0x79u);
    EXPECT_EQ(at(7)->offset_x, 18);
    EXPECT_EQ(at(9)->offset_y, 17);
    EXPECT_EQ(at(21)->offset_x, 19);
    EXPECT_EQ(at(22)->offset_y, 18);
    // Each of these three needles reads a variable that is also a source of the window beside it:
    // 45 for the course at position 8, 116 for the speed at 11 and 107 for the heading at 13. The
    // knob therefore turns with the number shown.
    EXPECT_EQ(reinterpret_cast<Needle700*>(at(7))->source.id, 45u);
    EXPECT_EQ(reinterpret_cast<Needle700*>(at(9))->source.id, 116u);
    EXPECT_EQ(reinterpret_cast<Needle700*>(at(12))->source.id, 107u);
    // These icons draw straight from the host variable in their source, so they have no callback.
    // The four below do have one, since V/S, altitude hold, level change and speed mode are kept
    // by the gauge itself.
    for (int pos : {2, 3, 4, 5, 6, 14, 15, 16})
        EXPECT_EQ(reinterpret_cast<Icon700*>(at(pos))->callback, nullptr) << pos;
    for (int pos : {10, 17, 18, 24}) EXPECT_NE(reinterpret_cast<Icon700*>(at(pos))->callback, nullptr) << pos;
    uint32_t icon_sources[][2] = {{2, 103}, {3, 123}, {4, 123}, {5, 792}, {6, 792}, {14, 106}, {15, 112}, {16, 105}};
    for (auto& s : icon_sources) EXPECT_EQ(reinterpret_cast<Icon700*>(at(s[0]))->source.id, s[1]);
    auto* wheel = reinterpret_cast<MovingImage700*>(at(23));
    // The range is the negative of the setting: +6000 ft/min puts the wheel at y -6000, and -8000
    // puts it at 8000. VsWheelStopsAt6000AndMinus8000 reads both ends.
    EXPECT_EQ(wheel->y_min, -6000);
    EXPECT_EQ(wheel->y_max, 8000);
    // The wheel moves vertically only, so the x side has neither a source nor a callback.
    EXPECT_EQ(wheel->x_source.id, 0u);
    EXPECT_EQ(wheel->x_callback, nullptr);
    EXPECT_NE(wheel->y_callback, nullptr);
}

TEST_F(Autopilot, MouseRectanglesMatchThePanelTable) {
    auto* h = static_cast<GaugeHeader700*>(host.find_header("autopilot"));
    ASSERT_NE(h, nullptr);
    struct Row {
        int32_t x, y, w, h, cursor;
        uint32_t flags, key;  // key 0: a mouse function
    };
    // R is S with the bit 0x00200000 added. In the rows it marks the paired rectangles that step a
    // value down or up, with cursors 2 and 1, while plain S with cursor 5 marks the buttons and
    // switches.
    const uint32_t S = 0x20000000, R = 0x20200000;
    const Row rows[] = {
        {753, 35, 46, 80, 5, S, 0},        {119, 24, 37, 37, 5, S, 0},        {63, 83, 36, 38, 5, S, 0},
        {368, 102, 38, 27, 5, S, 0x10106}, {439, 102, 38, 27, 5, S, 0x100BC}, {439, 60, 38, 27, 5, S, 0x100C1},
        {7, 63, 23, 42, 2, R, 0x1007E},    {30, 63, 23, 42, 1, R, 0x1007F},   {367, 51, 18, 37, 2, R, 0x10158},
        {385, 51, 18, 37, 1, R, 0x10157},  {228, 64, 23, 46, 2, R, 0},        {251, 64, 23, 46, 1, R, 0},
        {162, 56, 21, 21, 5, S, 0},        {174, 99, 38, 27, 5, S, 0},        {623, 102, 38, 27, 5, S, 0},
        {512, 102, 38, 27, 5, S, 0},       {296, 102, 38, 27, 5, S, 0},       {674, 64, 29, 49, 2, R, 0},
        {703, 64, 29, 49, 1, R, 0},        {551, 55, 26, 42, 2, R, 0},        {577, 55, 23, 42, 5, S, 0},
        {600, 55, 26, 42, 1, R, 0},
    };
    const MouseRect* m = h->mouse_list;
    // The list opens with a type 1 parent entry of zero width and no cursor. The 22 type 2
    // children follow, then type 3 and finally type 0 to end the list.
    EXPECT_EQ(m[0].type, 1u);
    EXPECT_EQ(m[0].width, 0);
    EXPECT_EQ(m[0].cursor, -1);
    size_t i = 1;
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "child " << i - 1);
        const MouseRect& c = m[i++];
        EXPECT_EQ(c.type, 2u);
        EXPECT_EQ(c.x, r.x);
        EXPECT_EQ(c.y, r.y);
        EXPECT_EQ(c.width, r.w);
        EXPECT_EQ(c.height, r.h);
        EXPECT_EQ(c.cursor, r.cursor);
        EXPECT_EQ(c.mouse_flags, r.flags);
        EXPECT_EQ(c.key_event, r.key);
        // A rectangle has either a key event for the host to send or a mouse function, not both
        // and not neither.
        EXPECT_EQ(c.function == nullptr, r.key != 0);
    }
    // After the loop i is 23: the parent entry plus the 22 children.
    EXPECT_EQ(m[i].type, 3u);
    EXPECT_EQ(m[i + 1].type, 0u);
}

// ------------------------------------------------------------------ controls

TEST_F(Autopilot, HostControlsSendTheirKeyEventsAndMouseFunctionsReturnZero) {
    install_in_air(5000);
    host.clear_logs();
    click(kEngageBar);
    EXPECT_EQ(ap->last_mouse_result(), 0);
    // These are the seven children whose rectangles carry a key event of their own. Together with
    // the engage bar they give the eight ids expected below, in click order.
    for (Child c : {kHeadingHold, kApproach, kNav, kCourseLeft, kCourseRight, kHeadingLeft, kHeadingRight}) click(c);
    EXPECT_EQ(host.key_ids(), f({KeyEvent::AutopilotMasterToggle, KeyEvent::HeadingHoldToggle,
                                 KeyEvent::ApproachHoldToggle, KeyEvent::Nav1LockToggle, KeyEvent::Nav1CourseDecrease,
                                 KeyEvent::Nav1CourseIncrease, KeyEvent::SelectedHeadingDecrease,
                                 KeyEvent::SelectedHeadingIncrease}));
    // The engage bar's rectangle has key 0, so its mouse function sends the event. The heading
    // hold rectangle carries 0x10106 and the host sends it on the gauge's behalf, which is what
    // from_mouse_rect tells apart.
    EXPECT_FALSE(host.key_events()[0].from_mouse_rect);
    EXPECT_EQ(host.key_events()[0].value, 0u);
    EXPECT_TRUE(host.key_events()[1].from_mouse_rect);
    // Runs through all 22 children. Only the return value matters here, so it makes no difference
    // which modes the presses leave switched on.
    for (int c = 0; c < 22; ++c) {
        click(static_cast<Child>(c));
        EXPECT_EQ(ap->last_mouse_result(), 0) << c;
    }
}

TEST_F(Autopilot, SpeedKnobStopsAt110And450) {
    struct Case {
        double host_knots;
        Child side;
        uint32_t sent;
    };
    install_in_air(5000);
    // A click at the stop still sends the limit: left at 110 sends 110 again. A host value below
    // the range is brought up to it, so left at 90 gives 110 and not 89.
    for (Case c : {Case{110, kSpeedLeft, 110}, Case{111, kSpeedLeft, 110}, Case{90, kSpeedLeft, 110},
                   Case{450, kSpeedRight, 450}, Case{449, kSpeedRight, 450}, Case{250, kSpeedRight, 251}}) {
        host.set(SimVar::AutopilotAirspeedHoldKnots, c.host_knots);
        ap->refresh();  // the knob starts from the host's value
        // Drops what the refresh sent. For 90 knots the refresh itself already sends 110, which
        // would otherwise count as a second event.
        host.clear_logs();
        click(c.side);
        EXPECT_EQ(host.values_of(KeyEvent::AutopilotAirspeedSet), std::vector<uint32_t>{c.sent}) << c.host_knots;
    }
}

TEST_F(Autopilot, SpeedKnobInMachSendsOnlyTheMachStepsAndLeavesTheKnots) {
    install_in_air(5000);
    click(kIasMach);
    host.clear_logs();
    click(kSpeedLeft);
    click(kSpeedRight);
    // The whole key list is compared, which also proves that no AutopilotAirspeedSet goes out in
    // Mach.
    EXPECT_EQ(host.key_ids(), f({KeyEvent::MachHoldValueDecrease, KeyEvent::MachHoldValueIncrease}));
    click(kIasMach);
    host.clear_logs();
    click(kSpeedRight);  // knots continue from the host's 250, untouched by the Mach clicks
    EXPECT_EQ(host.values_of(KeyEvent::AutopilotAirspeedSet), std::vector<uint32_t>{251});
}

TEST_F(Autopilot, VsWheelStopsAt6000AndMinus8000) {
    install_in_air(5000);
    engage_vs(0);
    // The wheel moves 100 ft/min a click, so 70 clicks would reach 7000 without the stop. The 150
    // clicks down would then go from 6000 to -9000, and are held at -8000.
    click(kWheelUp, 70);
    ap->refresh();
    EXPECT_EQ(ap->text(kVsWindow), "+6000");
    EXPECT_EQ(ap->value(kVsWheel, host::kY), -6000);
    click(kWheelDown, 150);
    ap->refresh();
    EXPECT_EQ(ap->text(kVsWindow), "-8000");
    EXPECT_EQ(ap->value(kVsWheel, host::kY), 8000);
    EXPECT_EQ(ap->value(kVsWindow), 8000);  // the magnitude shown
    // Shows that the stored setting stopped and not just the display. Had it run on to -9000, one
    // click up would still read -8000.
    click(kWheelUp);
    ap->refresh();
    EXPECT_EQ(ap->text(kVsWindow), "-7900");
}

TEST_F(Autopilot, VsWindowShowsSignAndFourDigits) {
    install_in_air(5000);
    struct Case {
        double fpm;
        const char* text;
    };
    for (Case c : {Case{1500, "+1500"}, Case{-700, "-0700"}, Case{0, " 0000"}}) {
        // V/S has to be off here, as engage_vs presses a toggle; the click at the end of the loop
        // body restores that for the next case.
        engage_vs(c.fpm);
        ap->refresh();
        ASSERT_EQ(ap->value(kVsLamp), 1);
        // The window has five places: a sign and four digits. Zero leaves the sign place blank
        // instead of showing a plus.
        EXPECT_EQ(ap->text(kVsWindow), c.text);
        EXPECT_EQ(ap->value(kVsWindow), c.fpm < 0 ? -c.fpm : c.fpm);
        click(kVs);  // off again
    }
}

TEST_F(Autopilot, VerticalSpeedSynchronisesTowardZeroInHundreds) {
    install_in_air(5000);
    host.set(SimVar::VerticalSpeedRaw, 1000);  // 770 ft/min
    click(kVs);
    ap->refresh();
    EXPECT_EQ(ap->text(kVsWindow), "+0700");
    // Switches V/S off so that the following press is an engagement again, which is when the
    // setting is taken from the present vertical speed.
    click(kVs);
    host.set(SimVar::VerticalSpeedRaw, -1000);
    click(kVs);
    ap->refresh();
    // -770 becomes -700. Rounding down instead of toward zero would give -800.
    EXPECT_EQ(ap->text(kVsWindow), "-0700");
}

TEST_F(Autopilot, AltitudeWindowAndKnobSteps) {
    install_on_ground();  // selected altitude starts at 10000
    ap->refresh();
    EXPECT_EQ(ap->text(kAltitudeWindow), "10000");
    // 10000 less nine steps of 1000 is 1000; five steps of 100 then leave 500.
    click(kAltitudeLeft, 9);
    click(kAltitudeCentre);  // 100-ft steps
    click(kAltitudeLeft, 5);
    ap->refresh();
    EXPECT_EQ(ap->text(kAltitudeWindow), "00500");
    EXPECT_EQ(ap->value(kAltitudeKnob100), 500);
    click(kAltitudeCentre);  // back to 1000-ft steps
    click(kAltitudeLeft);
    ap->refresh();
    EXPECT_EQ(ap->text(kAltitudeWindow), "00500");  // refused, not snapped to 0
    click(kAltitudeRight);
    ap->refresh();
    EXPECT_EQ(ap->text(kAltitudeWindow), "01500");
    EXPECT_EQ(ap->value(kAltitudeKnob1000), 1500);
    EXPECT_EQ(ap->value(kAltitudeWindow), 1500);
}

TEST_F(Autopilot, AltitudeKnobTopIs99900) {
    install_in_air(99550);
    // 99550 is truncated to 99500, which puts the selection within one 1000-ft step of the top.
    click(kAlt);  // selects 99500
    ap->refresh();
    EXPECT_EQ(ap->text(kAltitudeWindow), "99500");
    click(kAltitudeRight);
    ap->refresh();
    EXPECT_EQ(ap->text(kAltitudeWindow), "99500");  // not a step below 99000
    click(kAltitudeCentre);
    click(kAltitudeRight);
    ap->refresh();
    EXPECT_EQ(ap->text(kAltitudeWindow), "99600");
    // Three of these clicks go from 99600 to 99900. The other two would pass the top and are
    // refused.
    click(kAltitudeRight, 5);
    ap->refresh();
    EXPECT_EQ(ap->text(kAltitudeWindow), "99900");
}

TEST_F(Autopilot, AltButtonSelectsThePresentAltitudeInHundreds) {
    install_in_air(35099.9);
    host.clear_logs();
    click(kAlt);
    // The target goes out with the press itself, before a refresh has run. 35099.9 is truncated to
    // hundreds, not rounded.
    EXPECT_EQ(host.values_of(KeyEvent::AltitudeHoldTarget), std::vector<uint32_t>{35000});
    ap->refresh();
    EXPECT_EQ(ap->text(kAltitudeWindow), "35000");
    EXPECT_EQ(ap->value(kAltLamp), 1);
    host.clear_logs();
    click(kAlt);  // off again: nothing sent
    EXPECT_TRUE(host.key_ids().empty());
    ap->refresh();
    EXPECT_EQ(ap->value(kAltLamp), 0);
}

TEST_F(Autopilot, CourseWindowFollowsGpsOrNav1) {
    install_in_air(5000);
    host.set(SimVar::GpsDrivesNav1, 1);
    // -0.001 rad is about -0.06 degrees. It has to be brought into 0 to 360 before it is
    // truncated: 359.94 reads 359, while truncating first would give 0.
    host.set(SimVar::GpsDesiredCourseRadians, -0.001);
    host.set(SimVar::Nav1Course, 5.9);
    ap->refresh();
    EXPECT_EQ(ap->text(kCourseWindow), "359");
    EXPECT_EQ(ap->value(kCourseWindow), 359);
    host.set(SimVar::GpsDrivesNav1, 0);
    ap->refresh();
    EXPECT_EQ(ap->text(kCourseWindow), "005");
}

TEST_F(Autopilot, SpeedAndHeadingWindows) {
    install_in_air(5000);
    host.set(SimVar::AutopilotAirspeedHoldKnots, 250.9);
    host.set(SimVar::AutopilotMachHoldValue, 0.785);
    host.set(SimVar::AutopilotSelectedHeading, 7.5);
    ap->refresh();
    // The fraction is cut off, so 250.9 knots reads 250 and a heading of 7.5 reads 007.
    EXPECT_EQ(ap->text(kSpeedWindow), " 250");
    EXPECT_EQ(ap->text(kHeadingWindow), "007");
    click(kIasMach);
    ap->refresh();
    EXPECT_EQ(ap->text(kSpeedWindow), " .78");
    // The value behind the window is in hundredths of Mach and keeps its fraction; only the text
    // is cut to two digits.
    EXPECT_DOUBLE_EQ(ap->value(kSpeedWindow), 78.5);
    // Mach hold values exact in decimal read as themselves.
    for (auto [mach, shown] : {std::pair{0.58, " .58"}, {0.57, " .57"}, {0.29, " .29"}, {0.82, " .82"}}) {
        // In binary floating point 0.58 * 100 comes out just under 58, and 0.57 and 0.29 behave
        // the same way. Plain truncation would show .57, .56 and .28, so the conversion has to
        // allow for that error.
        host.set(SimVar::AutopilotMachHoldValue, mach);
        ap->refresh();
        EXPECT_EQ(ap->text(kSpeedWindow), shown) << mach;
    }
}

TEST_F(Autopilot, VsPressClearsLevelChangeAndTurnsSpeedModeOn) {
    install_in_air(5000);
    host.set(SimVar::AutothrottleArmed, 1);
    click(kLevelChange);
    ap->refresh();
    EXPECT_EQ(ap->value(kLevelChangeLamp), 1);
    EXPECT_EQ(ap->value(kSpdLamp), 0);
    click(kVs);
    ap->refresh();
    // One V/S press does three things: it drops level change, engages V/S and switches speed mode
    // on. The speed lamp was dark a refresh earlier, with level change selected.
    EXPECT_EQ(ap->value(kLevelChangeLamp), 0);
    EXPECT_EQ(ap->value(kVsLamp), 1);
    EXPECT_EQ(ap->value(kSpdLamp), 1);
    EXPECT_EQ(ap->value(kAltLamp), 0);
}

TEST_F(Autopilot, LevelChangePressLeavesAltitudeHoldAsItWas) {
    install_in_air(5000);
    click(kAlt);
    click(kLevelChange);
    ap->refresh();
    // Both lamps are lit together: the level change press clears V/S but does not touch altitude
    // hold.
    EXPECT_EQ(ap->value(kAltLamp), 1);
    EXPECT_EQ(ap->value(kLevelChangeLamp), 1);
}

TEST_F(Autopilot, LevelChangeWhileVsOnClearsVsAndLeavesAltitudeHoldOff) {
    install_in_air(5000);
    click(kVs);
    click(kLevelChange);
    ap->refresh();
    EXPECT_EQ(ap->value(kVsLamp), 0);
    EXPECT_EQ(ap->value(kAltLamp), 0);
    EXPECT_EQ(ap->value(kLevelChangeLamp), 1);
}

TEST_F(Autopilot, SpdLampIsDarkWhileLevelChangeIsSelected) {
    install_in_air(5000);
    click(kSpd);
    ap->refresh();
    EXPECT_EQ(ap->value(kSpdLamp), 1);
    click(kLevelChange);
    ap->refresh();
    EXPECT_EQ(ap->value(kSpdLamp), 0);
    // Deselecting level change brings the lamp back without another press of the speed button, so
    // speed mode stayed on underneath and only its lamp was masked.
    click(kLevelChange);
    ap->refresh();
    EXPECT_EQ(ap->value(kSpdLamp), 1);
}

TEST_F(Autopilot, LevelChangeWithSpeedModeOffTakesTheAirspeed) {
    install_in_air(5000);
    host.set(SimVar::IndicatedAirspeedKnots, 287.8);
    host.clear_logs();
    click(kLevelChange);
    // With speed mode off, the press takes the present airspeed as the selected speed, truncated
    // from 287.8 to 287.
    EXPECT_EQ(host.values_of(KeyEvent::AutopilotAirspeedSet), std::vector<uint32_t>{287});
    click(kLevelChange);
    click(kSpd);
    host.clear_logs();
    click(kLevelChange);  // in speed mode the selected speed stands
    EXPECT_TRUE(host.key_ids().empty());
}

// A button looks up the variable it takes a value from, and only then.
TEST_F(Autopilot, ModeButtonsLookUpOnlyTheVariableThePressTakes) {
    install_in_air(5000);
    // Clears the log, clicks once and returns the ids the press looked up, in order. A lookup's
    // first argument is the variable record, which holds the id.
    auto press = [&](Child c) {
        host.clear_logs();
        click(c);
        std::vector<uint32_t> looked_up;
        for (const host::ServiceCall& call : host.service_calls())
            if (call.offset == kLookupVar) looked_up.push_back(reinterpret_cast<VarRecord*>(call.args[0])->id);
        return looked_up;
    };
    using Ids = std::vector<uint32_t>;
    // The presses depend on their order: each pair switches a mode on and then off, and each line
    // starts from the state the previous one left.
    EXPECT_EQ(press(kVs), Ids{65});           // V/S on: synchronised from the vertical speed
    EXPECT_EQ(press(kVs), Ids{});             // V/S off
    EXPECT_EQ(press(kAlt), Ids{74});          // altitude hold on: the present altitude
    EXPECT_EQ(press(kAlt), Ids{});            // altitude hold off
    EXPECT_EQ(press(kLevelChange), Ids{61});  // selected with speed mode off: the airspeed
    EXPECT_EQ(press(kLevelChange), Ids{});    // deselected
    click(kSpd);
    EXPECT_EQ(press(kLevelChange), Ids{});    // selected in speed mode: the speed stands
}

TEST_F(Autopilot, AltitudeKnobInAltitudeHoldSwitchesToVsEvenWhenTheStepIsRefused) {
    install_in_air(99950);
    click(kAlt);  // 99900, the top
    // Moves the aircraft 1900 ft away from the selected 99900. Within 250 ft the refresh would
    // capture the altitude at once and end the V/S mode this test wants to see.
    host.set(SimVar::IndicatedAltitudeFeet, 98000);
    host.set(SimVar::VerticalSpeedRaw, vs_raw_for(-400));
    // The step would pass the top and is refused, yet the click still leaves altitude hold for V/S
    // and synchronises it, here to -400.
    click(kAltitudeRight);
    host.set(SimVar::VerticalSpeedRaw, 0);
    ap->refresh();
    EXPECT_EQ(ap->text(kAltitudeWindow), "99900");
    EXPECT_EQ(ap->value(kAltLamp), 0);
    EXPECT_EQ(ap->value(kVsLamp), 1);
    EXPECT_EQ(ap->text(kVsWindow), "-0400");
    EXPECT_TRUE(ap->visible(kVsWindow));
}

TEST_F(Autopilot, ToggleSwitchesPlayTheToggleWithTheirSettingThenSendTheKey) {
    install_in_air(5000);
    const uint32_t toggle = fssound_stand_in_handle_of(kToggle);
    fssound_stand_in_clear_calls();
    host.clear_logs();
    click(kAutothrottleSwitch);
    auto c = sound_calls();
    // The setting has to reach the sound before the play. It is 10000 for the autothrottle switch
    // and 0 for the flight director switch, though both use the same toggle sound.
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].op, kOpSettingA);
    EXPECT_EQ(c[0].handle, toggle);
    EXPECT_EQ(c[0].value, 10000);
    EXPECT_EQ(c[1].op, kOpPlay);
    EXPECT_EQ(c[1].handle, toggle);
    EXPECT_EQ(host.key_ids(), f({KeyEvent::AutothrottleArmToggle}));
    EXPECT_EQ(host.key_events()[0].value, 0u);

    fssound_stand_in_clear_calls();
    host.clear_logs();
    click(kFlightDirectorSwitch);
    c = sound_calls();
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].op, kOpSettingA);
    EXPECT_EQ(c[0].value, 0);
    EXPECT_EQ(c[1].op, kOpPlay);
    EXPECT_EQ(host.key_ids(), f({KeyEvent::FlightDirectorToggle}));
}

TEST_F(Autopilot, ToggleSwitchesWithoutTheSoundOnlySendTheKey) {
    // Has to come before installation, because that is when the gauge loads its sounds.
    fssound_stand_in_set_load_result(kToggle, 0);
    install_in_air(5000);
    fssound_stand_in_clear_calls();
    host.clear_logs();
    click(kAutothrottleSwitch);
    click(kFlightDirectorSwitch);
    EXPECT_TRUE(sound_calls().empty());
    EXPECT_EQ(host.key_ids(), f({KeyEvent::AutothrottleArmToggle, KeyEvent::FlightDirectorToggle}));
}

// ------------------------------------------------------------------ start-up

TEST_F(Autopilot, InstallLooksUpItsVariablesAndLoadsTheSoundsInOrder) {
    host.set(SimVar::OnGround, 1);
    // Drops the lookups made while the module was loading, so the list below holds only those of
    // the installation.
    host.clear_logs();
    install();
    std::vector<uint32_t> looked_up;
    for (const host::ServiceCall& c : host.service_calls())
        if (c.offset == kLookupVar) looked_up.push_back(reinterpret_cast<VarRecord*>(c.args[0])->id);
    // The comparison covers order as well as content, so a lookup added, dropped or moved at
    // installation fails it.
    EXPECT_EQ(looked_up, (std::vector<uint32_t>{117, 115, 108, 74, 60, 753, 116}));
    std::vector<std::string> loaded;
    for (const FsSoundCall& c : sound_calls())
        if (c.op == kOpLoad) loaded.push_back(c.file);
    EXPECT_EQ(loaded, (std::vector<std::string>{kSolenoid, kToggle, kDisconnect}));
}

TEST_F(Autopilot, InstalledOnTheGroundWithAltitudeHoldSelects10000) {
    host.set(SimVar::AutopilotAltitudeHold, 1);
    host.clear_logs();
    install_on_ground();
    EXPECT_EQ(host.key_events().size(), 1u);
    // On the ground the host's altitude hold is not taken over. The reference is set to the
    // default 10000 and the lamp stays dark, although the present altitude is 0.
    EXPECT_EQ(host.values_of(KeyEvent::AutopilotAltitudeReference), std::vector<uint32_t>{10000});
    ap->refresh(3);
    EXPECT_EQ(host.count(KeyEvent::AutopilotAltitudeReference), 1);  // once, at installation
    EXPECT_EQ(ap->value(kAltLamp), 0);
    EXPECT_EQ(ap->text(kAltitudeWindow), "10000");
}

TEST_F(Autopilot, InstalledInTheAirWithAltitudeHoldHoldsTheTruncatedAltitude) {
    host.set(SimVar::AutopilotAltitudeHold, 1);
    host.clear_logs();
    install_in_air(12345);
    // Installation sends the truncated altitude as AutopilotAltitudeReference. The refresh that
    // follows sends the same 12300 as AltitudeHoldTarget, because altitude hold is now on.
    EXPECT_EQ(host.values_of(KeyEvent::AutopilotAltitudeReference), std::vector<uint32_t>{12300});
    ap->refresh();
    EXPECT_EQ(ap->value(kAltLamp), 1);
    EXPECT_EQ(ap->text(kAltitudeWindow), "12300");
    EXPECT_EQ(host.values_of(KeyEvent::AltitudeHoldTarget), std::vector<uint32_t>{12300});
}

TEST_F(Autopilot, AltitudeHoldExactlyOneCountsOnlyWhenExactlyOne) {
    host.set(SimVar::AutopilotAltitudeHold, 0.5);
    install_in_air(12345);
    ap->refresh();
    // 0.5 is not zero, yet it does not count as on: the lamp stays dark and the selected altitude
    // keeps its default of 10000 instead of 12300.
    EXPECT_EQ(ap->value(kAltLamp), 0);
    EXPECT_EQ(ap->text(kAltitudeWindow), "10000");
}

TEST_F(Autopilot, InstallTakesMachAndSpeedModesFromTheHost) {
    host.set(SimVar::AutopilotMachHold, 1);
    host.set(SimVar::AutopilotMachHoldValue, 0.8);
    install_on_ground();
    ap->refresh();
    EXPECT_EQ(ap->text(kSpeedWindow), " .80");
    // Mach hold brings speed mode with it even on the ground, unlike airspeed hold, which the next
    // test shows is taken only in the air.
    EXPECT_EQ(ap->value(kSpdLamp), 1);
}

TEST_F(Autopilot, InstallTakesAirspeedHoldOnlyInTheAir) {
    host.set(SimVar::AutopilotAirspeedHold, 1);
    install_on_ground();
    ap->refresh();
    EXPECT_EQ(ap->value(kSpdLamp), 0);
    // Installing again repeats the start-up with the same host values, so the only difference
    // between the two halves is being in the air.
    ap->remove();
    install_in_air(3000);
    ap->refresh();
    EXPECT_EQ(ap->value(kSpdLamp), 1);
    EXPECT_EQ(ap->text(kSpeedWindow), " 250");
}

TEST_F(Autopilot, WithoutPanelPowerTheSpeedIsForcedTo110AndTheLitPanelIsOut) {
    host.set(SimVar::PanelPower, 0);
    host.set(SimVar::PanelLights, 1);
    host.clear_logs();
    install_in_air(5000);
    // The host's speed is 250, well inside the range, so it is the missing power and not the range
    // check that sends 110.
    EXPECT_EQ(host.values_of(KeyEvent::AutopilotAirspeedSet), std::vector<uint32_t>{110});
    host.clear_logs();
    ap->refresh(2);
    // The speed is sent again on each refresh while the power is off, not once when it fails.
    EXPECT_EQ(host.values_of(KeyEvent::AutopilotAirspeedSet), (std::vector<uint32_t>{110, 110}));
    EXPECT_TRUE(ap->hidden(kLitPanel));
}

// ------------------------------------------------------------------ every refresh

TEST_F(Autopilot, LitPanelNeedsLightsExactlyOnAndPower) {
    install_in_air(5000);
    struct Case {
        double lights, power;
        bool lit;
    };
    // The two variables are judged differently: the lights must be exactly 1, so 0.5 is dark,
    // while a power of 0.1 is already enough.
    for (Case c : {Case{1, 1, true}, Case{1, 0.1, true}, Case{0.5, 1, false}, Case{1, 0, false}, Case{0, 1, false}}) {
        host.set(SimVar::PanelLights, c.lights);
        host.set(SimVar::PanelPower, c.power);
        ap->refresh();
        EXPECT_EQ(ap->visible(kLitPanel), c.lit) << c.lights << " " << c.power;
    }
}

TEST_F(Autopilot, AltitudeKnobFaceFollowsTheStep) {
    install_in_air(5000);
    ap->refresh();
    EXPECT_TRUE(ap->visible(kAltitudeKnob1000));
    EXPECT_TRUE(ap->hidden(kAltitudeKnob100));
    click(kAltitudeCentre);
    ap->refresh();
    EXPECT_TRUE(ap->hidden(kAltitudeKnob1000));
    EXPECT_TRUE(ap->visible(kAltitudeKnob100));
}

TEST_F(Autopilot, VsWindowShowsOnlyInVsMode) {
    install_in_air(5000);
    ap->refresh();
    EXPECT_TRUE(ap->hidden(kVsWindow));
    click(kVs);
    ap->refresh();
    EXPECT_TRUE(ap->visible(kVsWindow));
    click(kVs);
    ap->refresh();
    EXPECT_TRUE(ap->hidden(kVsWindow));
}

TEST_F(Autopilot, RefreshLooksUpItsVariablesButNotOnGround) {
    install_in_air(5000);
    host.clear_logs();
    // Sends the update service alone, so the list below is what that service looks up.
    ap->send(kServiceUpdate);
    std::vector<uint32_t> looked_up;
    for (const host::ServiceCall& c : host.service_calls())
        if (c.offset == kLookupVar) looked_up.push_back(reinterpret_cast<VarRecord*>(c.args[0])->id);
    EXPECT_EQ(looked_up, (std::vector<uint32_t>{10, 753, 848, 74, 65, 111, 41, 61, 116, 123, 792, 124, 103}));
}

TEST_F(Autopilot, AltPressHoldsAltitudeWithTheSameKeyEventsOnEveryRefresh) {
    install_in_air(8765.4);
    host.clear_logs();
    click(kAlt);
    EXPECT_EQ(host.values_of(KeyEvent::AltitudeHoldTarget), std::vector<uint32_t>{8700});
    // The vertical speed hold is released twice, once before the target is set and once after
    // altitude hold goes on. The loop shows that the sequence is repeated in full on each refresh
    // and not only when the mode changes.
    const auto expected = f({KeyEvent::MachHoldOff, KeyEvent::AirspeedHoldOff, KeyEvent::VerticalSpeedHoldOff,
                             KeyEvent::AltitudeHoldTarget, KeyEvent::AltitudeHoldOn,
                             KeyEvent::VerticalSpeedHoldOff});
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(refresh_keys(), expected);
        EXPECT_EQ(host.values_of(KeyEvent::AltitudeHoldTarget), std::vector<uint32_t>{8700});
    }
    click(kAlt);
    EXPECT_EQ(refresh_keys(), f({KeyEvent::MachHoldOff, KeyEvent::AirspeedHoldOff, KeyEvent::AltitudeHoldOff,
                                 KeyEvent::VerticalSpeedHoldOff}));
}

TEST_F(Autopilot, SpeedModeKeepsTheMatchingHoldOn) {
    install_in_air(5000);
    click(kSpd);
    // The hold that does not apply is switched off before the matching one goes on; after the
    // switch to Mach the same two steps run with the roles reversed.
    EXPECT_EQ(refresh_keys(), f({KeyEvent::MachHoldOff, KeyEvent::AirspeedHoldOn, KeyEvent::AltitudeHoldOff,
                                 KeyEvent::VerticalSpeedHoldOff}));
    click(kIasMach);
    EXPECT_EQ(refresh_keys(), f({KeyEvent::AirspeedHoldOff, KeyEvent::MachHoldOn, KeyEvent::AltitudeHoldOff,
                                 KeyEvent::VerticalSpeedHoldOff}));
}

TEST_F(Autopilot, HostSpeedOutsideItsRangeIsSentBackToTheLimit) {
    install_in_air(5000);
    struct Case {
        double knots;
        std::vector<uint32_t> sent;
    };
    // The limits belong to the range, so 450 and 110 send nothing, while 460 is answered with 450
    // and 109.9 with 110.
    for (const Case& c : {Case{460, {450}}, Case{450, {}}, Case{110, {}}, Case{109.9, {110}}}) {
        host.set(SimVar::AutopilotAirspeedHoldKnots, c.knots);
        refresh_keys();
        EXPECT_EQ(host.values_of(KeyEvent::AutopilotAirspeedSet), c.sent) << c.knots;
    }
}

TEST_F(Autopilot, VsModeCommandsEaseToward1500AndCaptureWithin250Feet) {
    install_in_air(9100);  // selected altitude 10000
    engage_vs(3000);
    EXPECT_EQ(refresh_keys(), f({KeyEvent::MachHoldOff, KeyEvent::AirspeedHoldOff, KeyEvent::AltitudeHoldOff,
                                 KeyEvent::VerticalModeNonZeroVsSetting, KeyEvent::AutopilotVerticalSpeedSet,
                                 KeyEvent::AltitudeHoldTarget, KeyEvent::VerticalSpeedHoldOn,
                                 KeyEvent::AltitudeHoldOn}));
    // The aircraft is 900 ft below the selected 10000, so the setting of 3000 is eased to 1500. At
    // 1100 ft below, the next step gets the full 3000.
    EXPECT_EQ(host.values_of(KeyEvent::AutopilotVerticalSpeedSet), std::vector<uint32_t>{1500});
    EXPECT_EQ(host.values_of(KeyEvent::AltitudeHoldTarget), std::vector<uint32_t>{0});

    host.set(SimVar::IndicatedAltitudeFeet, 8900);  // 1100 ft below: the setting itself
    refresh_keys();
    EXPECT_EQ(host.values_of(KeyEvent::AutopilotVerticalSpeedSet), std::vector<uint32_t>{3000});

    host.set(SimVar::IndicatedAltitudeFeet, 10000);  // exactly at it: no capture
    refresh_keys();
    EXPECT_EQ(ap->value(kVsLamp), 1);

    host.set(SimVar::IndicatedAltitudeFeet, 9760);  // 240 below: captured in this refresh
    auto keys = refresh_keys();
    ASSERT_GE(keys.size(), 3u);
    EXPECT_EQ(std::vector<uint32_t>(keys.end() - 3, keys.end()),
              f({KeyEvent::VerticalSpeedHoldOff, KeyEvent::AltitudeHoldTarget, KeyEvent::AltitudeHoldOn}));
    // The V/S part of the refresh runs first and sends its target of 0. The capture then follows
    // in the same refresh with 10000, 240 ft being within the 250 limit.
    EXPECT_EQ(host.values_of(KeyEvent::AltitudeHoldTarget), (std::vector<uint32_t>{0, 10000}));
    EXPECT_EQ(ap->value(kVsLamp), 0);
    EXPECT_EQ(ap->value(kAltLamp), 1);
}

TEST_F(Autopilot, VsModeDescentAndZeroSetting) {
    install_in_air(10900);  // 900 ft above the selected 10000
    engage_vs(-2000);
    refresh_keys();
    // The event value is unsigned, so -1500 travels as 4294965796 and the expected value needs the
    // same cast.
    EXPECT_EQ(host.values_of(KeyEvent::AutopilotVerticalSpeedSet), std::vector<uint32_t>{static_cast<uint32_t>(-1500)});
    // Switches V/S off first, so that engage_vs switches it on again with the new setting.
    click(kVs);
    engage_vs(0);
    refresh_keys();
    // A setting of zero has its own mode event, and the command stays 0 instead of being eased
    // toward 1500.
    EXPECT_EQ(host.count(KeyEvent::VerticalModeZeroVsSetting), 1);
    EXPECT_EQ(host.count(KeyEvent::VerticalModeNonZeroVsSetting), 0);
    EXPECT_EQ(host.values_of(KeyEvent::AutopilotVerticalSpeedSet), std::vector<uint32_t>{0});
}

TEST_F(Autopilot, LevelChangeCommandsClimbAndDescentRates) {
    host.set(SimVar::AutothrottleArmed, 1);
    install_in_air(15000);
    // Ten steps of 1000 from the default 10000.
    click(kAltitudeRight, 10);  // 20000
    click(kSpd);
    click(kLevelChange);
    EXPECT_EQ(refresh_keys(), f({KeyEvent::MachHoldOff, KeyEvent::AirspeedHoldOn, KeyEvent::AltitudeHoldOff,
                                 KeyEvent::VerticalModeZeroVsSetting, KeyEvent::AutopilotVerticalSpeedSet,
                                 KeyEvent::AltitudeHoldTarget, KeyEvent::VerticalSpeedHoldOn,
                                 KeyEvent::AltitudeHoldOn}));
    // The climb rate comes from level change itself. The V/S setting is still 0, which is why the
    // zero-setting event precedes it and the V/S window stays hidden.
    EXPECT_EQ(host.values_of(KeyEvent::AutopilotVerticalSpeedSet), std::vector<uint32_t>{2250});
    EXPECT_TRUE(ap->hidden(kVsWindow));

    struct Case {
        double altitude_ft, vs_raw;
        int32_t fpm;
    };
    click(kAltitudeLeft, 15);  // 5000
    // The selected altitude is 5000. At 7000 ft above it and already descending at 2310 ft/min the
    // command is -2800; at 5999 ft above and level it is -2200. At 900 ft above, the vertical
    // speed decides: raw -1600, about -1232 ft/min, eases to -1500, while raw -1500, about -1155,
    // still gets -2200.
    for (Case c : {Case{12000, -3000, -2800}, Case{10999, 0, -2200}, Case{5900, -1600, -1500}, Case{5900, -1500, -2200}}) {
        host.set(SimVar::IndicatedAltitudeFeet, c.altitude_ft);
        host.set(SimVar::VerticalSpeedRaw, c.vs_raw);
        refresh_keys();
        EXPECT_EQ(host.values_of(KeyEvent::AutopilotVerticalSpeedSet),
                  std::vector<uint32_t>{static_cast<uint32_t>(c.fpm)})
            << c.altitude_ft << " " << c.vs_raw;
    }
}

TEST_F(Autopilot, LevelChangeWithSpeedModeOffHoldsSpeedItselfAndCaptureEngagesSpeedMode) {
    host.set(SimVar::AutothrottleArmed, 1);
    install_in_air(9000);  // climbing to 10000
    click(kLevelChange);
    host.set(SimVar::VerticalSpeedRaw, 2000);
    // Speed mode is off, so the usual first step releases both speed holds. Level change then
    // switches airspeed hold on again for itself, which is why MachHoldOff appears twice.
    EXPECT_EQ(refresh_keys(), f({KeyEvent::MachHoldOff, KeyEvent::AirspeedHoldOff, KeyEvent::AltitudeHoldOff,
                                 KeyEvent::VerticalModeZeroVsSetting, KeyEvent::MachHoldOff,
                                 KeyEvent::AirspeedHoldOn, KeyEvent::AutopilotVerticalSpeedSet,
                                 KeyEvent::AltitudeHoldTarget, KeyEvent::VerticalSpeedHoldOn,
                                 KeyEvent::AltitudeHoldOn}));
    // With 1000 ft to go and about 1540 ft/min the command is 2500. At 500 ft to go it drops to
    // 1500, and at 200 ft the altitude is captured.
    EXPECT_EQ(host.values_of(KeyEvent::AutopilotVerticalSpeedSet), std::vector<uint32_t>{2500});
    host.set(SimVar::IndicatedAltitudeFeet, 9500);
    refresh_keys();
    EXPECT_EQ(host.values_of(KeyEvent::AutopilotVerticalSpeedSet), std::vector<uint32_t>{1500});
    host.set(SimVar::IndicatedAltitudeFeet, 9800);
    refresh_keys();
    EXPECT_EQ(ap->value(kLevelChangeLamp), 0);
    EXPECT_EQ(ap->value(kAltLamp), 1);
    // The capture also switches speed mode on, though the speed button was not pressed: level
    // change was holding the speed until now.
    EXPECT_EQ(ap->value(kSpdLamp), 1);
}

TEST_F(Autopilot, LevelChangeWithoutAutothrottleIsNotFlown) {
    install_in_air(15000);
    click(kLevelChange);
    // The complete list matches that of a refresh with no mode selected, so no vertical speed is
    // commanded although the lamp stays lit.
    EXPECT_EQ(refresh_keys(), f({KeyEvent::MachHoldOff, KeyEvent::AirspeedHoldOff, KeyEvent::AltitudeHoldOff,
                                 KeyEvent::VerticalSpeedHoldOff}));
    EXPECT_TRUE(ap->hidden(kVsWindow));
    EXPECT_EQ(ap->value(kLevelChangeLamp), 1);
}

TEST_F(Autopilot, MachChangeoverInsideTheAltitudeBands) {
    install_in_air(26000);
    host.set(SimVar::AutopilotMachHoldValue, 0.8);
    struct Case {
        double altitude_ft, vs_raw;
        const char* speed_text;
    };
    // The cases run in order and the display carries over from one to the next. Climbing, Mach
    // takes over between 26500 and 26510 ft with both ends excluded; 26505 in level flight does
    // not count. Descending, 23500 still shows Mach and 23495 goes back to knots.
    for (Case c : {Case{26500, 100, " 250"}, Case{26510, 100, " 250"}, Case{26505, 0, " 250"},
                   Case{26505, 100, " .80"}, Case{23500, -100, " .80"}, Case{23495, -100, " 250"}}) {
        host.set(SimVar::IndicatedAltitudeFeet, c.altitude_ft);
        host.set(SimVar::VerticalSpeedRaw, c.vs_raw);
        ap->refresh();
        EXPECT_EQ(ap->text(kSpeedWindow), c.speed_text) << c.altitude_ft << " " << c.vs_raw;
    }
}

TEST_F(Autopilot, EstablishedOnTheGlideslopeEndsTheVerticalModes) {
    install_in_air(3000);
    click(kAlt);
    host.set(SimVar::AutopilotGlideslopeHold, 1);
    host.set(SimVar::Nav1GlideslopeDeviation, 1);
    ap->refresh();
    // Glideslope hold alone is not enough: with a deviation of 1 the aircraft is not yet
    // established and altitude hold stays. The modes end once the deviation is 0.
    EXPECT_EQ(ap->value(kAltLamp), 1);
    host.set(SimVar::Nav1GlideslopeDeviation, 0);
    ap->refresh();
    EXPECT_EQ(ap->value(kAltLamp), 0);
}

TEST_F(Autopilot, OnTheGroundEveryRefreshSendsTheGroundEventFromTheSharedRecord) {
    install_on_ground();
    host.clear_logs();
    ap->refresh(3);
    EXPECT_EQ(host.count(KeyEvent::OnGroundRefresh), 3);
    // The gauge keeps reading the record filled in earlier, so it still sees the aircraft on the
    // ground and sends the event once more.
    host.set(SimVar::OnGround, 0);  // not looked up again by this gauge
    host.clear_logs();
    ap->refresh();
    EXPECT_EQ(host.count(KeyEvent::OnGroundRefresh), 1);
}

TEST_F(Autopilot, TakeoffCaptureNeedsNoPressSinceTheGround) {
    install_on_ground();
    host.set(SimVar::FlightDirectorOn, 1);
    host.set(SimVar::VerticalSpeedRaw, 1000);
    // Two presses leave level change as it was, but they still count as presses since the ground
    // until a refresh there clears them.
    click(kLevelChange, 2);  // presses on the ground are forgotten on the next refresh
    ap->refresh();
    EXPECT_EQ(ap->value(kAltLamp), 0);  // 10000 ft to go
    // 499 ft below the selected 10000 and climbing. This is a wider margin than the 250 ft of the
    // V/S capture, and no vertical mode is selected.
    host.set(SimVar::IndicatedAltitudeFeet, 9501);
    host.clear_logs();
    ap->refresh();
    EXPECT_EQ(ap->value(kAltLamp), 1);
    EXPECT_EQ(host.values_of(KeyEvent::AltitudeHoldTarget), std::vector<uint32_t>{10000});
}

TEST_F(Autopilot, TakeoffCaptureIsOffWhenInstalledInTheAirOrWithoutFlightDirector) {
    install_in_air(9600);
    host.set(SimVar::FlightDirectorOn, 1);
    host.set(SimVar::VerticalSpeedRaw, 1000);
    // Each of the three parts leaves one condition unmet at 400 ft to go: here the installation in
    // the air, then the flight director, and last the climb.
    ap->refresh();
    EXPECT_EQ(ap->value(kAltLamp), 0);
    ap->remove();
    install_on_ground();
    // Set after the installation because install_on_ground writes 0. The vertical speed of 1000
    // from the first part still stands.
    host.set(SimVar::IndicatedAltitudeFeet, 9600);
    host.set(SimVar::FlightDirectorOn, 0);
    ap->refresh();
    EXPECT_EQ(ap->value(kAltLamp), 0);
    host.set(SimVar::FlightDirectorOn, 1);
    host.set(SimVar::VerticalSpeedRaw, 0);
    ap->refresh();
    EXPECT_EQ(ap->value(kAltLamp), 0);
}

TEST_F(Autopilot, GoAroundSignalsWhenTheAirspeedReachesTheSelectedSpeed) {
    install_in_air(2000);
    host.set(SimVar::AutopilotAirspeedHoldKnots, 150);
    host.set(SimVar::TogaActive, 1);
    struct Case {
        double ias;
        int sent;
    };
    // The airspeed has to reach the selected 150, equality included. The event is not latched: 180
    // sends it again on the next refresh.
    for (Case c : {Case{149.9, 0}, Case{150, 1}, Case{180, 1}}) {
        host.set(SimVar::IndicatedAirspeedKnots, c.ias);
        refresh_keys();
        EXPECT_EQ(host.count(KeyEvent::TogaSpeedAtOrBelowAirspeed), c.sent) << c.ias;
    }
    host.set(SimVar::TogaActive, 0);
    refresh_keys();
    EXPECT_EQ(host.count(KeyEvent::TogaSpeedAtOrBelowAirspeed), 0);
}

// ------------------------------------------------------------------ sounds

class AutopilotDisconnect : public Autopilot {
  protected:
    // Handles as they were at installation. A reload may give the sound another one, so
    // RefusedPlayReloadsAndPlaysAgain asks for the handle anew.
    uint32_t disc = 0, solenoid = 0;
    // Installed with the autopilot engaged, then a whole sampling cycle.
    void SetUp() override {
        Autopilot::SetUp();
        host.set(SimVar::AutopilotMasterEngaged, 1);
        install_in_air(20000);
        // Four refreshes make one sampling cycle, so both samples have seen the autopilot engaged
        // and the next refresh is phase 1 again. The timings expected in the tests count from
        // there.
        ap->refresh(4);
        disc = fssound_stand_in_handle_of(kDisconnect);
        solenoid = fssound_stand_in_handle_of(kSolenoid);
        fssound_stand_in_clear_calls();
    }
    // Plays of the disconnect sound on each of the next refreshes.
    std::vector<int> plays_per_refresh(int refreshes) {
        std::vector<int> out;
        for (int i = 0; i < refreshes; ++i) {
            // Cleared inside the loop so that each entry counts the plays of a single refresh.
            fssound_stand_in_clear_calls();
            ap->refresh();
            out.push_back(plays_of(disc));
        }
        return out;
    }
};

TEST_F(AutopilotDisconnect, SoundsFromTheSampleThatSeesItToTheNextSampleThatAgrees) {
    host.set(SimVar::AutopilotMasterEngaged, 0);  // seen at the next refresh's sample (phase 1)
    // One sample sees the change at phase 1 and the other at phase 2, so they disagree for just
    // one refresh and the sound is played once.
    EXPECT_EQ(plays_per_refresh(8), (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(AutopilotDisconnect, ADisengagementSeenBySampleBSoundsThreeRefreshes) {
    ap->refresh();  // phase 1 sampled engaged
    host.set(SimVar::AutopilotMasterEngaged, 0);
    // Here phase 1 has passed, so sample B sees the change first, at phase 2. The other sample
    // catches up only at the next phase 1, which leaves phases 2, 3 and 4 with a play each.
    EXPECT_EQ(plays_per_refresh(6), (std::vector<int>{1, 1, 1, 0, 0, 0}));
}

TEST_F(AutopilotDisconnect, EngagingIsSilent) {
    host.set(SimVar::AutopilotMasterEngaged, 0);
    // Two whole cycles let the disengagement sound run its course, so that the log cleared next
    // holds only what engaging causes.
    ap->refresh(8);
    fssound_stand_in_clear_calls();
    host.set(SimVar::AutopilotMasterEngaged, 1);
    ap->refresh(8);
    EXPECT_TRUE(sound_calls().empty());
}

TEST_F(AutopilotDisconnect, RefusedPlayReloadsAndPlaysAgain) {
    // The refusal is set for the present handle. The sound loaded in its place is played without
    // trouble, which makes four calls in all.
    fssound_stand_in_set_play_result(disc, 0);
    host.set(SimVar::AutopilotMasterEngaged, 0);
    ap->refresh();
    auto c = sound_calls();
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0].op, kOpPlay);
    EXPECT_EQ(c[1].op, kOpUnload);  // the refused sound is released first
    EXPECT_EQ(c[1].handle, disc);
    EXPECT_EQ(c[2].op, kOpLoad);
    EXPECT_STREQ(c[2].file, kDisconnect);
    EXPECT_EQ(c[3].op, kOpPlay);
    EXPECT_EQ(c[3].handle, fssound_stand_in_handle_of(kDisconnect));
}

TEST_F(AutopilotDisconnect, FailedReloadFallsBackToTheSolenoid) {
    fssound_stand_in_set_play_result(disc, 0);
    // Set after the installation, so the first load succeeded and only the reload fails.
    fssound_stand_in_set_load_result(kDisconnect, 0);
    host.set(SimVar::AutopilotMasterEngaged, 0);
    ap->refresh();
    auto c = sound_calls();
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0].op, kOpPlay);
    EXPECT_EQ(c[0].handle, disc);
    EXPECT_EQ(c[1].op, kOpUnload);
    EXPECT_EQ(c[2].op, kOpLoad);
    EXPECT_EQ(c[3].op, kOpPlay);
    EXPECT_EQ(c[3].handle, solenoid);
    // The disconnect slot is now flagged unloaded: the next disengagement is silent.
    host.set(SimVar::AutopilotMasterEngaged, 1);
    ap->refresh(8);
    fssound_stand_in_clear_calls();
    host.set(SimVar::AutopilotMasterEngaged, 0);
    ap->refresh(4);
    EXPECT_TRUE(sound_calls().empty());
}

TEST_F(Autopilot, DisconnectSoundNotLoadedAtInstallStaysSilent) {
    // The load fails at installation, so the slot starts out unloaded. Unlike a failed reload,
    // this does not fall back to the solenoid.
    fssound_stand_in_set_load_result(kDisconnect, 0);
    host.set(SimVar::AutopilotMasterEngaged, 1);
    install_in_air(20000);
    ap->refresh(4);
    fssound_stand_in_clear_calls();
    host.set(SimVar::AutopilotMasterEngaged, 0);
    ap->refresh(4);
    EXPECT_TRUE(sound_calls().empty());
}

TEST_F(Autopilot, RemovalReleasesTheThreeSoundsInOrderWhateverTheirFlags) {
    fssound_stand_in_set_load_result(kToggle, 0);
    install_in_air(5000);
    const uint32_t solenoid = fssound_stand_in_handle_of(kSolenoid);
    const uint32_t disc = fssound_stand_in_handle_of(kDisconnect);
    fssound_stand_in_clear_calls();
    ap->remove();
    auto c = sound_calls();
    ASSERT_EQ(c.size(), 3u);
    // The unload is called for all three slots in load order, including the toggle, whose failed
    // load left it with handle 0.
    for (const FsSoundCall& call : c) EXPECT_EQ(call.op, kOpUnload);
    EXPECT_EQ(c[0].handle, solenoid);
    EXPECT_EQ(c[1].handle, 0u);  // the toggle never loaded
    EXPECT_EQ(c[2].handle, disc);
}

TEST_F(Autopilot, UnknownServicesDoNothing) {
    install_in_air(5000);
    host.clear_logs();
    fssound_stand_in_clear_calls();
    // None of these numbers is a service the gauge acts on, the negative one included: it makes no
    // call to the host and no sound for them.
    for (int32_t service : {0, 1, 3, 6, 15, 99, -1}) ap->send(service);
    EXPECT_TRUE(host.service_calls().empty());
    EXPECT_TRUE(sound_calls().empty());
}

}  // namespace
