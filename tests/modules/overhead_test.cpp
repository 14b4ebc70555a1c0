// The overhead panels of the main panel: the hydraulic pump panel with its
// door lights and caution flags, the anti-ice panel with its timed valve
// lights, and the four panel-window buttons, driven through the host
// emulator with the sound library's stand-in recording.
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

const char* const kToggleClick = "Sound\\Jetpanel_toggle_light.wav";
const char* const kRotaryClick = "Sound\\Jetpanel_rotary_click.wav";

using testing_support::sound_calls;
int ops(int op, const char* file) {
    // A load is matched by its file, while the other operations are matched by the handle the file
    // has now. A play made with an older or zero handle is therefore not counted.
    int n = 0;
    for (const FsSoundCall& c : sound_calls())
        if (c.op == op && (op == kOpLoad ? std::string(c.file) == file : c.handle == fssound_stand_in_handle_of(file)))
            ++n;
    return n;
}
// The operations made, in order, as "op file" for the two clicks.
std::vector<std::string> sound_log() {
    std::vector<std::string> out;
    for (const FsSoundCall& c : sound_calls()) {
        // Starts with the file recorded in the call. For operations other than a load, a non-zero
        // handle that belongs to one of the two clicks supplies the name instead; handle 0 must
        // not match a sound that has none.
        std::string file = c.file;
        if (c.op != kOpLoad)
            for (const char* f : {kToggleClick, kRotaryClick})
                if (c.handle != 0 && c.handle == fssound_stand_in_handle_of(f)) file = f;
        out.push_back(std::to_string(c.op) + " " + file);
    }
    return out;
}
// Builds the same text as sound_log(), so that expected and recorded operations can be compared as
// strings.
std::string op(int code, const char* file) { return std::to_string(code) + " " + file; }

// One row of an element table.
struct Row {
    // Rows are listed in chain order, starting with the root, because check_tables() pairs row i
    // with the i-th element it reaches.
    uint32_t kind;
    uint32_t bitmap;
    // Read for icons only; the tables put 0 here for static images, which are checked as having
    // one bitmap.
    int32_t images;  // icons
    int32_t x, y;
    // Compared with the size of the bitmap in the resources, not with a field of the element
    // record.
    int32_t width, height;  // of the bitmap resource
    uint32_t flags;
    bool lamp_failures;  // {key 20, action 3}, else no failure list
};
struct Box {
    // A clickable area in panel coordinates. The right and bottom edges lie outside it: with x 66
    // and w 50, the last column that hits is 115.
    int32_t x, y, w, h;
};

class Overhead : public ModuleTest {
  protected:
    void SetUp() override {
        fssound_stand_in_reset();
        ASSERT_TRUE(load("jetpanel"));
        // A known starting state matters here because installing the hydraulic panel reads the
        // engine speeds and moves switches accordingly.
        parked_at_gate();
    }

    // Engines stopped, flaps up, parking brake set, anti-collision light off,
    // on the ground, panel dark.
    void parked_at_gate() {
        host.set(SimVar::Engine1N2Percent, 0);
        host.set(SimVar::Engine2N2Percent, 0);
        host.set(SimVar::TrailingEdgeFlaps, 0);
        // Must be above 32000, the limit the door lights compare with; 32000 itself counts as
        // released.
        host.set(SimVar::ParkingBrake, 32767);
        host.set(SimVar::AntiCollisionLight, 0);
        host.set(SimVar::OnGround, 1);
        host.set(SimVar::PanelLights, 0);
        host.set(SimVar::PanelPower, 1);
    }
    // Both engines running, brake released, beacon on.
    void engines_running(double n2 = 60) {
        // The default of 60 is above the 25 that both the engine-driven pumps and the switch-on at
        // install need. Flaps, on-ground flag and panel lights are left as they were.
        host.set(SimVar::Engine1N2Percent, n2);
        host.set(SimVar::Engine2N2Percent, n2);
        host.set(SimVar::ParkingBrake, 0);
        host.set(SimVar::AntiCollisionLight, 1);
    }

    // Compares a gauge's static records with the expected tables. It walks the elements as a
    // single chain, in which each has at most one child, and then the mouse list as one parent
    // with the given children. The header callback and the mouse functions are expected to be both
    // present or both absent.
    void check_tables(const char* name, bool has_callback, const std::vector<Row>& rows,
                      const std::vector<Box>& boxes) {
        SCOPED_TRACE(name);
        auto* h = static_cast<GaugeHeader700*>(host.find_header(name));
        // Fatal, since the header is read right away; the name in the trace tells which gauge was
        // not found.
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->version, 0x2BCu);
        EXPECT_EQ(h->size_mm, 100u);
        EXPECT_EQ(h->callback != nullptr, has_callback);
        ASSERT_EQ(h->element_list[1], nullptr);  // exactly one root
        ElementHeader* e = h->element_list[0];
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "position " << i);
            ASSERT_NE(e, nullptr);
            const Row& r = rows[i];
            testing_support::expect_element(
                host, e, {.kind = r.kind, .bitmap = r.bitmap, .x = r.x, .y = r.y, .all_flags = r.flags});
            // Each element points back to its own gauge's header, which would catch a record
            // copied from another panel.
            EXPECT_EQ(e->gauge_header, h);
            // An icon's images use consecutive bitmap ids, and each must have the size given in
            // the row. Two images from 6074 mean that 6074 and 6075 are both checked for 50 by 90.
            for (int k = 0; k < (r.kind == kIcon ? r.images : 1); ++k) {
                int32_t w = 0, hgt = 0;
                host.bitmap_size(r.bitmap + k, &w, &hgt);
                EXPECT_EQ(w, r.width) << "bitmap " << r.bitmap + k;
                EXPECT_EQ(hgt, r.height) << "bitmap " << r.bitmap + k;
            }
            if (r.kind == kIcon) {
                auto* icon = reinterpret_cast<Icon700*>(e);
                EXPECT_EQ(icon->image_count, r.images);
                // The icon binds no variable, so its value has to come from the callback, which
                // must then be set.
                EXPECT_EQ(icon->source.id, 0u);
                EXPECT_EQ(icon->callback_slot, 0u);
                EXPECT_NE(icon->callback, nullptr);
            }
            if (r.lamp_failures) {
                ASSERT_NE(e->failures, nullptr);
                EXPECT_EQ(e->failures[0].key, 20u);
                EXPECT_EQ(e->failures[0].action, 3u);
                EXPECT_EQ(e->failures[1].key, 0u);
            } else {
                EXPECT_EQ(e->failures, nullptr);
            }
            const bool last = i + 1 == rows.size();
            // The end of the chain may be written in two ways, with no child list or with an empty
            // one. Both are accepted, and one element too many fails.
            if (last) {
                EXPECT_TRUE(e->next_list == nullptr || e->next_list[0] == nullptr);
                e = nullptr;
            } else {
                // The next step reads the child list, so a chain that ends too early stops the
                // check here.
                ASSERT_NE(e->next_list, nullptr);
                EXPECT_EQ(e->next_list[1], nullptr);  // each element the only child of the one before
                e = e->next_list[0];
            }
        }
        const MouseRect* m = h->mouse_list;
        // The list has no stored length. With four boxes the children are at 1 to 4, the parent
        // end at 5 and the list end at 6.
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m[0].type, static_cast<uint32_t>(kMouseParent));
        EXPECT_EQ(m[0].x, 0);
        EXPECT_EQ(m[0].y, 0);
        EXPECT_EQ(m[0].width, 0);
        EXPECT_EQ(m[0].height, 0);
        EXPECT_EQ(m[0].cursor, -1);
        for (size_t i = 0; i < boxes.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "child " << i);
            // Shifted by one because the parent entry comes first; boxes[0] is compared with m[1].
            const MouseRect& c = m[1 + i];
            EXPECT_EQ(c.type, static_cast<uint32_t>(kMouseChild));
            EXPECT_EQ(c.x, boxes[i].x);
            EXPECT_EQ(c.y, boxes[i].y);
            EXPECT_EQ(c.width, boxes[i].w);
            EXPECT_EQ(c.height, boxes[i].h);
            EXPECT_EQ(c.cursor, 5);
            EXPECT_EQ(c.mouse_flags, 0x20000000u);
            EXPECT_EQ(c.function != nullptr, has_callback);
        }
        EXPECT_EQ(m[1 + boxes.size()].type, static_cast<uint32_t>(kMouseParentEnd));
        EXPECT_EQ(m[2 + boxes.size()].type, static_cast<uint32_t>(kMouseEnd));
    }
};

// ============================================================ hydraulic

// Chain positions.
constexpr uint32_t kHydLegends = 1;
// Each light directly follows its switch in the chain. The pumps run from left to right as engine
// 1, electric 2, electric 1, engine 2, so electric 2 comes before electric 1.
constexpr uint32_t kEng1Switch = 2, kEng1Light = 3;
constexpr uint32_t kElec2Switch = 4, kElec2Light = 5;
constexpr uint32_t kElec1Switch = 6, kElec1Light = 7;
constexpr uint32_t kEng2Switch = 8, kEng2Light = 9;
constexpr uint32_t kForwardDoor = 10, kAftDoor = 11;
// Click points inside each pump switch.
struct Point {
    // In panel coordinates, with the same origin as the mouse areas.
    int32_t x, y;
};
// Each point lies well inside its 50 by 90 area: x 80 in 66 to 115, 160 in 147 to 196, 270 in 251
// to 300 and 350 in 330 to 379, with y 120 in 85 to 174.
constexpr Point kEng1Click{80, 120}, kElec2Click{160, 120}, kElec1Click{270, 120}, kEng2Click{350, 120};

class Hydraulic : public Overhead {
  protected:
    host::Gauge* hyd = nullptr;

    void install() {
        // Not called from SetUp, so that a test can choose the engine speeds first; the panel
        // reads them while it is being installed. The method also hides the two-argument install()
        // of the base fixture.
        hyd = host.install("hydraulic");
        ASSERT_NE(hyd, nullptr);
    }
    // Switch positions as the panel draws them: eng1, elec2, elec1, eng2.
    std::vector<int> switches() {
        // Refreshes before reading, so a call also sends whatever key events a refresh sends.
        // Tests that count events have to clear the log afterwards.
        hyd->refresh();
        return {int(hyd->value(kEng1Switch)), int(hyd->value(kElec2Switch)), int(hyd->value(kElec1Switch)),
                int(hyd->value(kEng2Switch))};
    }
    std::vector<bool> lights() {
        // Unlike switches(), this does not refresh. The caller must do so after a change, or it
        // reads the lights as they were last drawn.
        return {hyd->visible(kEng1Light), hyd->visible(kElec2Light), hyd->visible(kElec1Light),
                hyd->visible(kEng2Light)};
    }
    void click(Point p) { ASSERT_TRUE(hyd->click(p.x, p.y)); }
};

TEST_F(Hydraulic, HeaderChainAndMouseAreasMatchTheTables) {
    // The flags shared by the legends and the lamps, which are shown or hidden; the switches use
    // 0x3 and the background 0x0.
    const uint32_t L = 0x7;
    check_tables("hydraulic", true,
                 {{kStaticImage, 6080, 0, 0, 0, 450, 314, 0x0, false},
                  {kStaticImage, 6083, 0, 76, 81, 296, 93, L, false},
                  {kIcon, 6074, 2, 66, 85, 50, 90, 0x3, false},
                  {kStaticImage, 6073, 0, 51, 37, 78, 36, L, true},
                  {kIcon, 6074, 2, 147, 85, 50, 90, 0x3, false},
                  {kStaticImage, 6073, 0, 130, 37, 78, 36, L, true},
                  {kIcon, 6074, 2, 251, 85, 50, 90, 0x3, false},
                  {kStaticImage, 6073, 0, 238, 37, 78, 36, L, true},
                  {kIcon, 6074, 2, 330, 85, 50, 90, 0x3, false},
                  {kStaticImage, 6073, 0, 317, 37, 78, 36, L, true},
                  {kStaticImage, 6086, 0, 59, 239, 78, 36, L, true},
                  {kStaticImage, 6089, 0, 299, 276, 78, 36, L, true}},
                 {{66, 85, 50, 90}, {147, 85, 50, 90}, {251, 85, 50, 90}, {330, 85, 50, 90}});
}

TEST_F(Hydraulic, InstallSwitchesOnTheSystemOfEachEngineRunningAboveTwentyFive) {
    struct Case {
        double n2_1, n2_2;
        std::vector<int> expected;
    };
    // Engine 1 governs the second value and engine 2 the third. The engine-driven pumps read 1 in
    // each row because they start switched on.
    const Case cases[] = {
        {0, 0, {1, 0, 0, 1}},
        {25, 25, {1, 0, 0, 1}},  // at exactly 25 the electric pumps stay off
        {25.01, 0, {1, 1, 0, 1}},
        {0, 40, {1, 0, 1, 1}},
        {60, 60, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "N2 " << c.n2_1 << " / " << c.n2_2);
        // Switch positions live in the module and survive a removed gauge, so without a reload a
        // pump turned on by one row would still be on in the next.
        ASSERT_TRUE(host.reload());
        host.set(SimVar::Engine1N2Percent, c.n2_1);
        host.set(SimVar::Engine2N2Percent, c.n2_2);
        install();
        EXPECT_EQ(switches(), c.expected);
    }
}

TEST_F(Hydraulic, SwitchPositionsOutliveTheGaugeButAnInstallWithEnginesRunningTurnsPumpsOn) {
    install();
    // From the initial 1, 0, 0, 1 these two clicks give 0, 1, 0, 1, a state that differs from both
    // the initial one and the all-on one.
    click(kEng1Click);
    click(kElec2Click);
    EXPECT_EQ(switches(), (std::vector<int>{0, 1, 0, 1}));
    hyd->remove();
    install();
    EXPECT_EQ(switches(), (std::vector<int>{0, 1, 0, 1}));
    // The positions become 0, 1, 0, 0. With engine 1 at 30 the next install turns on engine pump 1
    // and electric pump 2, giving 1, 1, 0, 0; the other system stays off because engine 2 is at 0.
    click(kEng2Click);
    hyd->disconnect();
    hyd->remove();
    host.set(SimVar::Engine1N2Percent, 30);  // engine 1 running: system A pumps back on
    install();
    EXPECT_EQ(switches(), (std::vector<int>{1, 1, 0, 0}));
    // A fresh load starts from the initial positions again.
    ASSERT_TRUE(host.reload());
    // The host keeps its variables over a reload, so engine 1 must be stopped again or the install
    // would switch electric pump 2 on.
    host.set(SimVar::Engine1N2Percent, 0);
    install();
    EXPECT_EQ(switches(), (std::vector<int>{1, 0, 0, 1}));
}

TEST_F(Hydraulic, ClicksToggleTheirOwnPumpAndIgnoreTheRest) {
    install();
    const Point points[] = {kEng1Click, kElec2Click, kElec1Click, kEng2Click};
    std::vector<int> expected = {1, 0, 0, 1};
    for (int i = 0; i < 4; ++i) {
        click(points[i]);
        // The list accumulates over the loop, so each check also proves that the earlier switches
        // have not moved.
        expected[i] = 1 - expected[i];
        EXPECT_EQ(switches(), expected) << "after click " << i;
        EXPECT_EQ(hyd->last_mouse_result(), 0);
    }
    // Outside the switches (over the lights, between switches) nothing is hit.
    EXPECT_FALSE(hyd->click(60, 50));
    EXPECT_FALSE(hyd->click(125, 120));
    EXPECT_FALSE(hyd->click(66 + 50, 85));
    EXPECT_EQ(switches(), expected);
}

TEST_F(Hydraulic, LowPressureLightsFollowPumpsAndEngines) {
    install();  // engines stopped: electric pumps off
    // Called after the install on purpose: engines that start later do not switch the electric
    // pumps on, which leaves those two lights on.
    engines_running();
    hyd->refresh();
    EXPECT_EQ(lights(), (std::vector<bool>{false, true, true, false}));
    click(kElec2Click);
    click(kElec1Click);
    hyd->refresh();
    EXPECT_EQ(lights(), (std::vector<bool>{false, false, false, false}));
    // Exactly 25 % still gives pressure; just below it does not.
    host.set(SimVar::Engine1N2Percent, 25);
    host.set(SimVar::Engine2N2Percent, 24.9);
    hyd->refresh();
    EXPECT_EQ(lights(), (std::vector<bool>{false, false, false, true}));
    // Engine 1 still turns fast enough, so its light can come on only because the switch is now
    // off.
    click(kEng1Click);
    hyd->refresh();
    EXPECT_EQ(lights(), (std::vector<bool>{true, false, false, true}));
}

TEST_F(Hydraulic, LostSystemsSendTheirKeyEventsOnEveryRefresh) {
    install();
    engines_running();
    // Electric pump 1 off and engine 2 stopped, the other two on: system B only.
    click(kElec2Click);
    host.set(SimVar::Engine2N2Percent, 10);
    host.clear_logs();
    // The event is repeated for as long as the loss lasts, not sent once when it begins: three
    // refreshes, three events.
    hyd->refresh(3);
    EXPECT_EQ(host.count(KeyEvent::HydraulicSystemBPumpsLow), 3);
    EXPECT_EQ(host.count(KeyEvent::HydraulicAllPumpsLow), 0);
    EXPECT_EQ(host.count(KeyEvent::HydraulicAllPumpsLowOnGround), 0);
    for (const host::KeyEventSent& k : host.key_events()) EXPECT_EQ(k.value, 0u);

    // All four switches off in flight: both events, not the ground one.
    host.set(SimVar::Engine2N2Percent, 60);
    click(kEng1Click);
    click(kElec2Click);
    click(kEng2Click);
    host.set(SimVar::OnGround, 0);
    host.install("anti_ice")->refresh();  // a gauge that looks the on-ground flag up
    // The anti-ice panel sends an event of its own at each refresh, so the log is cleared after it
    // and before the hydraulic refreshes.
    host.clear_logs();
    hyd->refresh(2);
    // Each refresh sends the pair in this order, so the list alternates instead of grouping equal
    // ids.
    EXPECT_EQ(host.key_ids(), (std::vector<uint32_t>{0x10217, 0x1009F, 0x10217, 0x1009F}));
}

TEST_F(Hydraulic, OnGroundEventUsesTheFlagAsAnotherGaugeLastLookedItUp) {
    host.set(SimVar::OnGround, 0);
    host::Gauge* anti_ice = host.install("anti_ice");
    anti_ice->refresh();  // looks up "airborne"
    install();
    click(kEng1Click);
    click(kEng2Click);  // all four pumps off
    // The host now says on the ground, but the shared record still holds the airborne value from
    // the anti-ice refresh.
    host.set(SimVar::OnGround, 1);
    host.clear_logs();
    hyd->refresh();
    EXPECT_EQ(host.count(KeyEvent::HydraulicAllPumpsLow), 1);
    EXPECT_EQ(host.count(KeyEvent::HydraulicAllPumpsLowOnGround), 0);  // not looked up by the panel itself
    // This lookup brings the shared record up to date, and from the next hydraulic refresh the
    // ground event is sent in addition to the general one.
    anti_ice->refresh();
    host.clear_logs();
    hyd->refresh(2);
    EXPECT_EQ(host.count(KeyEvent::HydraulicAllPumpsLowOnGround), 2);
    EXPECT_EQ(host.count(KeyEvent::HydraulicAllPumpsLow), 2);
}

// Variable ids looked up since the logs were last cleared.
std::vector<uint32_t> lookups(const host::Emulator& host) {
    std::vector<uint32_t> out;
    // Matching the offset first is what makes it valid to read the first argument as a VarRecord.
    for (const host::ServiceCall& c : host.service_calls())
        if (c.offset == kLookupVar) out.push_back(reinterpret_cast<VarRecord*>(c.args[0])->id);
    return out;
}

TEST_F(Hydraulic, InstallLooksUpBothEnginesAndEachRefreshItsSevenVariablesInOrder) {
    host.clear_logs();
    install();
    // These two ids come back in the refresh list below, so the engine speeds read at install are
    // read again at each refresh.
    EXPECT_EQ(lookups(host), (std::vector<uint32_t>{625, 644}));
    host.clear_logs();
    hyd->refresh();
    EXPECT_EQ(lookups(host), (std::vector<uint32_t>{10, 753, 625, 644, 368, 323, 329}));
}

TEST_F(Hydraulic, DoorLightsShowWhileParkedWithEnginesDown) {
    install();
    // One n2 value is set on both engines, so no row here covers engines that differ.
    struct Case {
        const char* what;
        double flaps, n2, brake, beacon;
        bool forward, aft;
    };
    const Case cases[] = {
        {"engines stopped", 0, 0, 32767, 0, true, true},
        {"N2 3 on both", 0, 3, 32767, 0, true, false},
        {"N2 0.1 on both", 0, 0.1, 32767, 0, true, false},
        {"N2 exactly 5", 0, 5, 32767, 0, false, false},
        {"flaps at 1", 1, 0, 32767, 0, false, false},
        {"brake exactly 32000", 0, 0, 32000, 0, false, false},
        {"anti-collision light on", 0, 0, 32767, 1, false, false},
    };
    // All five inputs are written in each pass, so no row inherits a value. The forward light
    // needs N2 below 5, while the aft light already goes out at 0.1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.set(SimVar::TrailingEdgeFlaps, c.flaps);
        host.set(SimVar::Engine1N2Percent, c.n2);
        host.set(SimVar::Engine2N2Percent, c.n2);
        host.set(SimVar::ParkingBrake, c.brake);
        host.set(SimVar::AntiCollisionLight, c.beacon);
        hyd->refresh();
        EXPECT_EQ(hyd->visible(kForwardDoor), c.forward);
        EXPECT_EQ(hyd->visible(kAftDoor), c.aft);
    }
}

TEST_F(Hydraulic, ToggleClickLoadsAtInstallIsReleasedOnlyOnDisconnectAndReloadsOnTheNextPlay) {
    install();
    EXPECT_EQ(sound_log(), (std::vector<std::string>{op(kOpLoad, kToggleClick)}));
    // Cleared before the click so that a reload caused by it could not be mistaken for the load at
    // install.
    fssound_stand_in_clear_calls();
    click(kElec1Click);
    EXPECT_EQ(sound_log(), (std::vector<std::string>{op(kOpPlay, kToggleClick)}));  // no settings call

    // Removal alone (service 12) releases nothing; the window closing (15) does.
    fssound_stand_in_clear_calls();
    hyd->send(kServiceRemove);
    EXPECT_TRUE(sound_calls().empty());
    hyd->disconnect();
    EXPECT_EQ(sound_log(), (std::vector<std::string>{op(kOpUnload, kToggleClick)}));

    // The slot still says loaded: the next click's play is refused and reloads once.
    fssound_stand_in_clear_calls();
    // Taken before the click, because the reload gives the same file a new handle.
    const uint32_t released = fssound_stand_in_handle_of(kToggleClick);
    click(kElec1Click);
    auto calls = sound_calls();
    // The sequence is a refused play, one load and a second play. Fatal, because the three entries
    // are indexed below.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].op, kOpPlay);
    EXPECT_EQ(calls[0].handle, 0u);  // the release forgot the handle with its sound
    EXPECT_NE(released, 0u);
    EXPECT_EQ(calls[1].op, kOpLoad);
    EXPECT_STREQ(calls[1].file, kToggleClick);
    EXPECT_EQ(calls[2].op, kOpPlay);
    EXPECT_EQ(calls[2].handle, calls[1].handle);
    EXPECT_NE(calls[2].handle, released);
}

TEST_F(Hydraulic, AToggleClickThatNeverLoadedStaysSilent) {
    // Has to come before the install, which is when the sound is loaded.
    fssound_stand_in_set_load_result(kToggleClick, 0);
    install();
    fssound_stand_in_clear_calls();
    click(kEng1Click);
    // Neither a play nor another load is tried. The reload on a click belongs to a slot that says
    // loaded, which a failed first load does not leave behind.
    EXPECT_TRUE(sound_calls().empty());
    EXPECT_EQ(switches(), (std::vector<int>{0, 0, 0, 1}));  // the switch moves all the same
}

// ------------------------------------------------ caution flags, end to end

// The caution annunciator reads hyd_caution and door_caution and shows them
// at its positions 4 (hydraulics) and 5 (doors).
constexpr uint32_t kCautionHydraulics = 4;
constexpr uint32_t kCautionDoors = 5;

class CautionFlags : public Hydraulic {
  protected:
    host::Gauge* caution = nullptr;

    void SetUp() override {
        Hydraulic::SetUp();
        // The skip ends SetUp here and the test body is not run, so the null caution pointer is
        // never used.
        if (!host.find_header("caution")) GTEST_SKIP() << "no caution annunciator in this module";
        caution = host.install("caution");
        ASSERT_NE(caution, nullptr);
        install();
    }
    // The panel writes, then the annunciator reads.
    void refresh() {
        // In the other order the annunciator would show the flags as the previous hydraulic
        // refresh left them, one step late.
        hyd->refresh();
        caution->refresh();
    }
    bool hyd_caution() { return caution->visible(kCautionHydraulics); }
    bool door_caution() { return caution->visible(kCautionDoors); }
};

TEST_F(CautionFlags, PumpsOffWithEnginesRunningRaiseHydraulicsDoorOpenRaisesDoorsAndClearingResetsBoth) {
    refresh();  // parked at the gate: forward door open, engines stopped
    EXPECT_TRUE(door_caution());
    // With the engines stopped the engine-driven pumps give no pressure and the electric ones are
    // off, so the hydraulic flag is up at the gate as well.
    EXPECT_TRUE(hyd_caution());
    engines_running();
    refresh();  // electric pumps off, engines running
    EXPECT_FALSE(door_caution());
    EXPECT_TRUE(hyd_caution());
    EXPECT_TRUE(hyd->visible(kElec2Light) && hyd->visible(kElec1Light));
    // With both electric pumps on and the engines at 60, no pump is low any more and the hydraulic
    // flag has to drop.
    ASSERT_TRUE(hyd->click(kElec2Click.x, kElec2Click.y));
    ASSERT_TRUE(hyd->click(kElec1Click.x, kElec1Click.y));
    refresh();
    EXPECT_FALSE(hyd_caution());
    EXPECT_FALSE(door_caution());
    // One engine-driven pump switched off raises it again.
    ASSERT_TRUE(hyd->click(kEng2Click.x, kEng2Click.y));
    refresh();
    EXPECT_TRUE(hyd_caution());
}

TEST_F(CautionFlags, RemovingThePanelLeavesTheFlagsAsLastWritten) {
    refresh();  // parked: both flags raised
    ASSERT_TRUE(hyd_caution() && door_caution());
    hyd->remove();
    // These values would clear the door flag if the panel were still there to write it, so a flag
    // that stays up shows that nobody else updates it.
    engines_running();
    caution->refresh(3);
    EXPECT_TRUE(hyd_caution());
    EXPECT_TRUE(door_caution());

    // Cleared, then removed: they stay clear whatever happens next.
    install();  // engines running: all four pumps on
    refresh();
    ASSERT_FALSE(hyd_caution());
    ASSERT_FALSE(door_caution());
    hyd->remove();
    // The reverse trap: parked at the gate, an installed panel would raise both flags again.
    parked_at_gate();
    caution->refresh(3);
    EXPECT_FALSE(hyd_caution());
    EXPECT_FALSE(door_caution());
}

// ============================================================ anti-ice

constexpr uint32_t kAntiIceLegends = 1;
// Three positions for each valve, in the order switch, dim light, bright light. The bright image
// comes after the dim one at the same place and covers it.
constexpr uint32_t kWingSwitch = 2, kWingDim = 3, kWingBright = 4;
constexpr uint32_t kEng1AiSwitch = 5, kEng1Dim = 6, kEng1Bright = 7;
constexpr uint32_t kEng2AiSwitch = 8, kEng2Dim = 9, kEng2Bright = 10;
// The wing switch picture is 56 high but its click area is 90. The point at y 150 lies inside
// both, as the picture covers 122 to 177.
constexpr Point kWingClick{120, 150}, kEng1AiClick{260, 150}, kEng2AiClick{340, 150};
// Refreshes a valve's bright light shows: the two refreshes its samples
// disagree (each restarts the count), then counts 1 to 49.
constexpr size_t kTransit = 51;

class AntiIce : public Overhead {
  protected:
    host::Gauge* ai = nullptr;

    void SetUp() override {
        Overhead::SetUp();
        // Installed for each test, since no test here needs to prepare the host before the panel's
        // first install. The sound log therefore already holds two loads when a test begins.
        install();
    }
    void install() {
        ai = host.install("anti_ice");
        ASSERT_NE(ai, nullptr);
    }
    void click(Point p) { ASSERT_TRUE(ai->click(p.x, p.y)); }

    // What one valve's lights did over n refreshes: 'B' bright only, 'b' both,
    // 'd' dim only, '.' neither.
    std::string trace(uint32_t dim, uint32_t bright, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) {
            // Each character costs one refresh, so tracing moves the valve timers on. The string
            // is a record over time, not a repeated look at one state.
            ai->refresh();
            const bool d = ai->visible(dim), b = ai->visible(bright);
            out += b ? (d ? 'b' : 'B') : (d ? 'd' : '.');
        }
        return out;
    }
};

TEST_F(AntiIce, HeaderChainAndMouseAreasMatchTheTables) {
    const uint32_t L = 0x7;
    check_tables("anti_ice", true,
                 {{kStaticImage, 6128, 0, 0, 0, 450, 217, 0x1, false},
                  {kStaticImage, 6129, 0, 65, 101, 283, 106, L, false},
                  {kIcon, 6130, 2, 97, 122, 50, 56, 0x2, false},
                  {kStaticImage, 6134, 0, 57, 58, 157, 36, L, true},
                  {kStaticImage, 6135, 0, 57, 58, 157, 36, L, true},
                  {kIcon, 6132, 2, 238, 119, 50, 90, 0x3, false},
                  {kStaticImage, 6136, 0, 237, 58, 78, 36, L, true},
                  {kStaticImage, 6137, 0, 237, 58, 78, 36, L, true},
                  {kIcon, 6132, 2, 320, 119, 50, 90, 0x3, false},
                  {kStaticImage, 6136, 0, 316, 58, 78, 36, L, true},
                  {kStaticImage, 6137, 0, 316, 58, 78, 36, L, true}},
                 {{97, 122, 50, 90}, {238, 119, 50, 90}, {320, 119, 50, 90}});
}

TEST_F(AntiIce, NoValveMovesAfterLoad) {
    // Eight refreshes are twice the four within which a change is noticed, so a valve that wrongly
    // starts moving could not slip through.
    EXPECT_EQ(trace(kWingDim, kWingBright, 8), "........");
    EXPECT_EQ(ai->value(kWingSwitch), 0);
    EXPECT_EQ(ai->value(kEng1AiSwitch), 0);
    EXPECT_EQ(ai->value(kEng2AiSwitch), 0);
    for (uint32_t p : {kEng1Dim, kEng1Bright, kEng2Dim, kEng2Bright}) EXPECT_TRUE(ai->hidden(p)) << p;
}

TEST_F(AntiIce, ValveLightIsBrightThroughTheTransitThenDimWhileOpen) {
    ai->refresh(5);  // settle on some phase: a change is seen within four refreshes whatever the phase
    for (int after = 0; after < 4; ++after) {
        SCOPED_TRACE(testing::Message() << "clicked " << after << " refreshes into the cycle");
        // Each pass also traces 70 + 70 refreshes, a multiple of four, so the offsets add up to 0,
        // 1, 3 and 6. Taken modulo four these are 0, 1, 3 and 2, so the clicks meet four different
        // phases.
        ai->refresh(after);
        click(kEng1AiClick);  // on
        // 70 leaves room for the whole course: at most 3 refreshes before the samples disagree, 51
        // of bright light and at least 16 at rest.
        std::string t = trace(kEng1Dim, kEng1Bright, 70);
        // Dim while on from the first refresh; the bright light covers it for
        // about 50 refreshes once the samples disagree; then dim alone.
        const size_t first = t.find('b');
        ASSERT_NE(first, std::string::npos) << t;
        EXPECT_LE(first, 3u) << t;
        EXPECT_EQ(t.substr(0, first), std::string(first, 'd')) << t;
        // Searching from the first 'b' for the first other character gives the length of the
        // unbroken run, so a flicker in the middle would shorten it and fail.
        const size_t run = t.find_first_not_of('b', first) - first;
        EXPECT_EQ(run, kTransit) << t;
        EXPECT_EQ(t.substr(first + run), std::string(70 - first - run, 'd')) << t;

        // Also puts the switch back to off, so the first click of the next pass turns it on again.
        click(kEng1AiClick);  // off: bright alone through the transit, then dark
        t = trace(kEng1Dim, kEng1Bright, 70);
        const size_t off_first = t.find('B');
        ASSERT_NE(off_first, std::string::npos) << t;
        EXPECT_LE(off_first, 3u) << t;
        EXPECT_EQ(t.substr(0, off_first), std::string(off_first, '.')) << t;
        const size_t off_run = t.find_first_not_of('B', off_first) - off_first;
        EXPECT_EQ(off_run, kTransit) << t;
        EXPECT_EQ(t.substr(off_first + off_run), std::string(70 - off_first - off_run, '.')) << t;
    }
}

TEST_F(AntiIce, EachSwitchDrivesOnlyItsOwnValveLights) {
    click(kWingClick);
    // Six refreshes are enough for the change to be noticed and far fewer than the 51 of the
    // transit, so both lights must be on.
    ai->refresh(6);
    EXPECT_TRUE(ai->visible(kWingDim) && ai->visible(kWingBright));
    for (uint32_t p : {kEng1Dim, kEng1Bright, kEng2Dim, kEng2Bright}) EXPECT_TRUE(ai->hidden(p)) << p;
    click(kEng2AiClick);
    ai->refresh(6);
    EXPECT_TRUE(ai->visible(kEng2Dim) && ai->visible(kEng2Bright));
    EXPECT_TRUE(ai->hidden(kEng1Dim) && ai->hidden(kEng1Bright));
    EXPECT_EQ(ai->value(kWingSwitch), 1);
    EXPECT_EQ(ai->value(kEng1AiSwitch), 0);
    EXPECT_EQ(ai->value(kEng2AiSwitch), 1);
}

TEST_F(AntiIce, EngineAntiIceEventEveryRefreshNeedsBothEngineSwitches) {
    struct Step {
        Point click;
        KeyEvent expected;
    };
    host.clear_logs();
    ai->refresh(2);
    // The off event is sent from the first refresh, with no switch touched, and repeated at each
    // one.
    EXPECT_EQ(host.key_ids(), (std::vector<uint32_t>{0x101EE, 0x101EE}));
    // The steps build on each other: engine 1 on, engine 2 on, wing on, engine 1 off. The last
    // leaves engine 2 and the wing on, which is still not enough.
    const Step steps[] = {{kEng1AiClick, KeyEvent::EngineAntiIceOff},  // only engine 1
                          {kEng2AiClick, KeyEvent::EngineAntiIceOn},   // both
                          {kWingClick, KeyEvent::EngineAntiIceOn},     // the wing does not count
                          {kEng1AiClick, KeyEvent::EngineAntiIceOff}}; // only engine 2
    for (const Step& s : steps) {
        click(s.click);
        host.clear_logs();
        ai->refresh(3);
        ASSERT_EQ(host.key_events().size(), 3u);
        for (const host::KeyEventSent& k : host.key_events()) {
            EXPECT_EQ(k.id, static_cast<uint32_t>(s.expected));
            EXPECT_EQ(k.value, 0u);
        }
    }
}

TEST_F(AntiIce, WingSwitchTripsOnTheGroundAsEngineOneSpoolsUp) {
    click(kWingClick);
    // Needs at least 3 + 51 = 54 refreshes; with fewer, the bright light of the opening valve
    // could be mistaken for that of the trip.
    ai->refresh(60);  // the valve is open and at rest
    ASSERT_EQ(trace(kWingDim, kWingBright, 4), "dddd");
    host.set(SimVar::Engine1N2Percent, 70);
    ai->refresh(4);
    EXPECT_EQ(ai->value(kWingSwitch), 1);  // 70 is not above 70

    host.set(SimVar::Engine1N2Percent, 70.5);
    fssound_stand_in_clear_calls();
    // A single refresh must both move the switch and play the click. The limit is strict: 70 left
    // the switch on and 70.5 trips it.
    ai->refresh();
    EXPECT_EQ(ai->value(kWingSwitch), 0);
    EXPECT_EQ(sound_log(), (std::vector<std::string>{op(kOpPlay, kToggleClick)}));  // the toggle click, not the rotary
    fssound_stand_in_clear_calls();
    // The valve closes: bright for about 50 refreshes, then dark; no further click.
    const std::string t = trace(kWingDim, kWingBright, 70);
    const size_t first = t.find('B');
    ASSERT_NE(first, std::string::npos) << t;
    EXPECT_LE(first, 3u) << t;
    const size_t run = t.find_first_not_of('B', first) - first;
    EXPECT_EQ(t.substr(0, first), std::string(first, '.')) << t;
    EXPECT_EQ(run, kTransit) << t;
    // Finding no other character after the run means that the light stays dark, so the valve moves
    // once and does not start again.
    EXPECT_EQ(t.find_first_not_of('.', first + run), std::string::npos) << t;
    // The trip sounds only when it moves the switch. Although N2 stays above 70, the following 70
    // refreshes are silent.
    EXPECT_TRUE(sound_calls().empty());
}

TEST_F(AntiIce, WingSwitchStaysOnInFlight) {
    // Airborne, the speed of 95 must not trip the switch; on the ground 70.5 was enough.
    host.set(SimVar::OnGround, 0);
    host.set(SimVar::Engine1N2Percent, 95);
    click(kWingClick);
    ai->refresh(20);
    EXPECT_EQ(ai->value(kWingSwitch), 1);
    EXPECT_TRUE(ai->visible(kWingDim));
}

TEST_F(AntiIce, RefreshLooksUpItsFourVariablesInOrder) {
    host.clear_logs();
    ai->refresh();
    // Ids 10, 753 and 625 are among those the hydraulic panel looks up itself. Id 60 is not, so it
    // must be the on-ground flag that the other panel takes over from here.
    EXPECT_EQ(lookups(host), (std::vector<uint32_t>{10, 753, 60, 625}));
}

TEST_F(AntiIce, SoundsLoadAtInstallPlayOnClicksAndAreReleasedOnDisconnect) {
    // The rotary click is loaded first, and the disconnect below releases the two in the same
    // order.
    EXPECT_EQ(sound_log(), (std::vector<std::string>{op(kOpLoad, kRotaryClick), op(kOpLoad, kToggleClick)}));
    fssound_stand_in_clear_calls();
    click(kWingClick);
    click(kEng1AiClick);
    click(kEng2AiClick);
    // Only the wing switch uses the rotary click; the two engine switches share the toggle click.
    EXPECT_EQ(sound_log(), (std::vector<std::string>{op(kOpPlay, kRotaryClick), op(kOpPlay, kToggleClick),
                                                     op(kOpPlay, kToggleClick)}));
    fssound_stand_in_clear_calls();
    ai->send(kServiceRemove);
    EXPECT_TRUE(sound_calls().empty());
    ai->disconnect();
    EXPECT_EQ(sound_log(), (std::vector<std::string>{op(kOpUnload, kRotaryClick), op(kOpUnload, kToggleClick)}));
    // The next rotary click reloads its sound once and plays.
    fssound_stand_in_clear_calls();
    click(kWingClick);
    // The refused play carries no valid handle, so ops() does not count it. That is why the plays
    // number one here while the total is three.
    EXPECT_EQ(ops(kOpLoad, kRotaryClick), 1);
    EXPECT_EQ(ops(kOpPlay, kRotaryClick), 1);  // the handle after the reload
    EXPECT_EQ(sound_calls().size(), 3u);       // refused play, reload, play
}

TEST_F(AntiIce, SwitchesAndValveTimersOutliveClosingTheWindow) {
    click(kEng1AiClick);
    click(kEng2AiClick);
    // At most 3 refreshes of waiting and 51 of transit are needed, so after 10 the valves are
    // certainly still moving.
    ai->refresh(10);  // valves in transit
    ai->disconnect();
    ai->remove();
    install();
    host.clear_logs();
    ai->refresh();
    EXPECT_EQ(ai->value(kEng1AiSwitch), 1);
    EXPECT_EQ(ai->value(kEng2AiSwitch), 1);
    EXPECT_EQ(host.count(KeyEvent::EngineAntiIceOn), 1);
    EXPECT_TRUE(ai->visible(kEng1Bright));  // still moving
    // This makes 10 + 1 + 50 = 61 refreshes since the clicks, past the 54 needed at most, so the
    // bright light is out and the dim one is left alone.
    ai->refresh(50);
    EXPECT_TRUE(ai->hidden(kEng1Bright));
    EXPECT_TRUE(ai->visible(kEng1Dim));
}

// ============================================================ both panels

TEST_F(Overhead, LitLegendsFollowPanelLightsExactlyOneWithPower) {
    host::Gauge* hyd = host.install("hydraulic");
    host::Gauge* ai = host.install("anti_ice");
    ASSERT_TRUE(hyd && ai);
    // Panel lights must equal 1 exactly, so 0.5 and 2 both stay dark. Power needs only to be above
    // 0: 0.01 lights the legends, while 0 and -1 do not.
    struct Case {
        double lights, power;
        bool lit;
    };
    const Case cases[] = {{1.0, 1, true}, {1.0, 0.01, true}, {1.0, 0, false}, {0.5, 1, false}, {2, 1, false},
                          {0, 1, false},  {1.0, -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lights " << c.lights << " power " << c.power);
        host.set(SimVar::PanelLights, c.lights);
        host.set(SimVar::PanelPower, c.power);
        hyd->refresh();
        ai->refresh();
        EXPECT_EQ(hyd->visible(kHydLegends), c.lit);
        EXPECT_EQ(ai->visible(kAntiIceLegends), c.lit);
    }
}

TEST_F(Overhead, PanelsIgnoreServicesTheyDoNotHandle) {
    host::Gauge* hyd = host.install("hydraulic");
    host::Gauge* ai = host.install("anti_ice");
    ASSERT_TRUE(hyd && ai);
    // One normal refresh first, so that the panels have drawn before the other services arrive;
    // its events and lookups are then cleared.
    hyd->refresh();
    ai->refresh();
    fssound_stand_in_clear_calls();
    host.clear_logs();
    for (int32_t s : {0, 1, 3, 6, 12, 13, 14, 16, 99}) {
        hyd->send(s);
        ai->send(s);
    }
    EXPECT_TRUE(sound_calls().empty());
    EXPECT_TRUE(host.key_events().empty());
    // Calls to the host are allowed here as long as none of them is a variable lookup.
    for (const host::ServiceCall& c : host.service_calls()) EXPECT_NE(c.offset, kLookupVar);
}

// ============================================================ window buttons

struct Button {
    // Also used as the test's name suffix, so it must be unique and made of letters, digits and
    // underscores.
    const char* gauge;
    uint32_t bitmap;
    uint32_t key_event;
};

// Takes the Overhead fixture for loading and check_tables(), and the parameter interface to run
// each test once for each button.
class WindowButton : public Overhead, public testing::WithParamInterface<Button> {};

TEST_P(WindowButton, OnePictureAndOneClickAreaThatCarriesTheKeyEvent) {
    const Button& b = GetParam();
    // The false argument demands that neither the header nor the mouse area has a function, so the
    // key event stored in the area is all a click can act on.
    check_tables(b.gauge, false, {{kStaticImage, b.bitmap, 0, 0, 0, 19, 19, 0x1, false}}, {{0, 0, 19, 19}});
    auto* h = static_cast<GaugeHeader700*>(host.find_header(b.gauge));
    ASSERT_NE(h, nullptr);
    // check_tables() does not look at key events, so the one in the single child, at index 1, is
    // compared here.
    EXPECT_EQ(h->mouse_list[1].key_event, b.key_event);
}

TEST_P(WindowButton, AClickHasTheHostSendItsEventWithNoSoundAndNoWindowCall) {
    const Button& b = GetParam();
    host::Gauge* g = host.install(b.gauge);
    ASSERT_NE(g, nullptr);
    g->refresh();
    fssound_stand_in_clear_calls();
    host.clear_logs();
    ASSERT_TRUE(g->click(0, 0));
    // The two opposite corners of the 19 by 19 picture both hit, while 19 in either direction is
    // already outside.
    ASSERT_TRUE(g->click(18, 18));
    EXPECT_FALSE(g->click(19, 10));
    EXPECT_FALSE(g->click(10, 19));
    ASSERT_EQ(host.key_events().size(), 2u);
    for (const host::KeyEventSent& k : host.key_events()) {
        EXPECT_EQ(k.id, b.key_event);
        // Shows that the host sent the event from the mouse area itself and not on a call from the
        // module.
        EXPECT_TRUE(k.from_mouse_rect);
    }
    EXPECT_TRUE(host.window_toggles().empty());
    EXPECT_TRUE(sound_calls().empty());
    g->remove();
}

// The last argument names each instance after its gauge, so a failure shows the button instead of
// an index.
INSTANTIATE_TEST_SUITE_P(Overhead, WindowButton,
                         testing::Values(Button{"toggle_overhead", 6000, 0x10176},
                                         Button{"toggle_fuel_boost", 6001, 0x10178},
                                         Button{"toggle_hydraulic", 6002, 0x10179},
                                         Button{"toggle_anti_ice", 6003, 0x1017A}),
                         [](const testing::TestParamInfo<Button>& i) { return std::string(i.param.gauge); });

}  // namespace
