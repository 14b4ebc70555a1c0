// The light switch panels, the cabin signs and call panel and the checklist
// strip of the main panel, driven through the host emulator with the sound
// library's stand-in recording every call.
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

// Sound files are named by path here because the path is how a test tells one sound from another.
// The module's calls are recorded by handle, ops() turns each handle back into one of these five
// paths, and the builders below make the entries to compare with. A typical test installs a gauge,
// sets variables, refreshes so the module looks them up, clears the logs, clicks, and then
// compares the key events and sound calls that are left.
const char* const kToggle = "Sound\\Jetpanel_toggle_light.wav";
const char* const kLanding = "Sound\\Jetpanel_landing.wav";
const char* const kDing = "Sound\\Jetpanel_ding.wav";
const char* const kDingDong = "Sound\\Jetpanel_ding_dong.wav";
const char* const kHorn = "Sound\\Jetpanel_horn.wav";

// Chain positions.
constexpr uint32_t kLitLegends = 1;
// This position and the three below hold for the "attend" panel only and index the rows of its
// table test: row 4 is the 25 by 55 image at 229,73, and rows 5 to 7 are the icons at x 265, 123
// and 23.
constexpr uint32_t kNotArmedLight = 4;
constexpr uint32_t kExitSwitch = 5;
constexpr uint32_t kBeltsSwitch = 6;
constexpr uint32_t kNoSmokingSwitch = 7;

// Click points inside each rectangle.
struct Point {
    int32_t x, y;
};
// These are coordinates on the "attend" panel, so they must stay inside its mouse rectangles. For
// example 30,40 falls in the rectangle at 23,33 of size 35 by 43, which spans x 23 to 57 and y 33
// to 75.
constexpr Point kNoSmoking{30, 40};
constexpr Point kBelts{130, 40};
constexpr Point kExitLights{280, 60};
constexpr Point kAttendantCall{30, 110};
constexpr Point kGroundCall{130, 110};

using testing_support::sound_calls;

// One sound call as a test reads it: the op, the file whose handle it used, its value.
struct Op {
    int op;
    std::string file;
    int32_t value;
    // Comparing whole vectors of Op checks the order and the number of calls as well as their
    // contents, so one extra call fails a test.
    bool operator==(const Op& o) const { return op == o.op && file == o.file && value == o.value; }
};
// GoogleTest finds this operator through Op's own namespace and uses it to print readable entries
// when two lists differ.
std::ostream& operator<<(std::ostream& os, const Op& o) { return os << "{" << o.op << ", " << o.file << ", " << o.value << "}"; }

// Translates the calls recorded since the last clear. Handles are matched against the files'
// handles at the moment ops() runs, not when the call was made, so a test that spans a reload of
// the same file reads sound_calls() directly.
std::vector<Op> ops() {
    const char* const files[] = {kToggle, kLanding, kDing, kDingDong, kHorn};
    std::vector<Op> out;
    for (const FsSoundCall& c : sound_calls()) {
        // A load names its file itself. Any other call starts as "?", and keeps it when no listed
        // file owns the handle, so a stray call shows up in the comparison instead of being
        // dropped.
        std::string file = c.op == kOpLoad ? c.file : "?";
        if (c.op != kOpLoad)
            for (const char* f : files)
                if (fssound_stand_in_handle_of(f) == c.handle) file = f;
        // The value of a load is replaced by 0 so that load_op() matches whatever was recorded.
        // Other calls keep theirs, which means play_op() and unload_op() also require a recorded
        // value of 0.
        out.push_back({c.op, file, c.op == kOpLoad ? 0 : c.value});
    }
    return out;
}
Op play_op(const char* f) { return {kOpPlay, f, 0}; }
Op setting_b_op(const char* f, int32_t v) { return {kOpSettingB, f, v}; }
Op setting_c_op(const char* f, int32_t v) { return {kOpSettingC, f, v}; }
Op load_op(const char* f) { return {kOpLoad, f, 0}; }
Op unload_op(const char* f) { return {kOpUnload, f, 0}; }

class Cabin : public ModuleTest {
  protected:
    void SetUp() override {
        fssound_stand_in_reset();
        ASSERT_TRUE(load("jetpanel"));
        host.set(SimVar::PanelPower, 1);
        host.set(SimVar::PanelLights, 0);
    }

    // Installing already makes the load calls, which is why some tests check ops() straight after
    // put() and others clear first. The check is non-fatal because a fatal one cannot be used in a
    // function that returns a value.
    host::Gauge* put(const char* name) {
        host::Gauge* g = host.install(name);
        EXPECT_NE(g, nullptr);
        return g;
    }
    // The host's view of an element by its record (siblings have no chain position).
    const host::Element& element(host::Gauge* g, const ElementHeader* record) {
        // Records are compared by address, so two icons with the same bitmap and size are still
        // told apart.
        for (const host::Element& e : g->elements())
            if (e.record == record) return e;
        // The function has to return a reference, so the failure is recorded and the first element
        // merely stands in for the result.
        ADD_FAILURE() << "no such element";
        return g->elements().front();
    }
    // The switch icons hanging as siblings in the lit legends' next list, in list order.
    std::vector<ElementHeader*> switch_icons(host::Gauge* g) {
        std::vector<ElementHeader*> out;
        // The list is an array of pointers ended by a null one. An element without a list has a
        // null next_list, which gives an empty result.
        for (ElementHeader** p = g->at(kLitLegends).record->next_list; p && *p; ++p) out.push_back(*p);
        return out;
    }
    // Reads the values as the last refresh left them, in the same order as switch_icons(). A test
    // has to refresh after a click or a variable change before it compares these.
    std::vector<double> switch_values(host::Gauge* g) {
        std::vector<double> out;
        for (ElementHeader* e : switch_icons(g)) out.push_back(element(g, e).value[host::kMain]);
        return out;
    }
    void click(host::Gauge* g, Point p) { EXPECT_TRUE(g->click(p.x, p.y)) << p.x << "," << p.y; }
    // Besides collecting the ids, this requires every event to carry value 0 and to have been sent
    // by the gauge's code, not by a mouse rectangle. The checklist strip breaks the second rule on
    // purpose, so its test reads the host's log itself.
    std::vector<uint32_t> keys() {
        std::vector<uint32_t> out;
        for (const host::KeyEventSent& k : host.key_events()) {
            EXPECT_EQ(k.value, 0u);
            EXPECT_FALSE(k.from_mouse_rect);
            out.push_back(k.id);
        }
        return out;
    }
    // Both logs are emptied together so that the next comparison sees only what follows. Call it
    // after the install and refresh that prepare a step.
    void clear() {
        host.clear_logs();
        fssound_stand_in_clear_calls();
    }
};

// ------------------------------------------------------------ the records

struct Row {
    uint32_t kind;
    uint32_t bitmap;
    int32_t x, y, w, h;
    uint32_t flags;
    bool lit_failures;  // {20, 3}; otherwise no failure list
    int32_t images;     // icons
    uint32_t source;    // icons: source variable, 0 = value from a callback
};

// The helper compares what all kinds of element share; the rest applies to icons only, so images
// and source in a static image's row are not looked at.
void expect_element(host::Emulator& host, const ElementHeader* e, const Row& r) {
    testing_support::expect_element(
        host, e,
        {.kind = r.kind, .bitmap = r.bitmap, .x = r.x, .y = r.y, .width = r.w, .height = r.h, .all_flags = r.flags,
         .failures = r.lit_failures ? std::optional(testing_support::Failures{{20, 3}}) : std::nullopt,
         .no_failure_list = !r.lit_failures});
    int32_t w = 0, h = 0;
    if (r.kind == kIcon) {
        auto* icon = reinterpret_cast<const Icon700*>(e);
        EXPECT_EQ(icon->image_count, r.images);
        EXPECT_EQ(icon->source.id, r.source);
        // An icon takes its value either from a source variable or from a callback, never both. A
        // row with source 619 therefore demands a null callback, and one with source 0 demands
        // that a callback is present.
        EXPECT_EQ(icon->callback == nullptr, r.source != 0);
        // The size is taken from the bitmap numbered one above the icon's own: the row with 6054
        // is measured against 6055, which must be 175 by 45.
        host.bitmap_size(r.bitmap + 1, &w, &h);
        EXPECT_EQ(w, r.w);
        EXPECT_EQ(h, r.h);
    }
}

struct Rect {
    int32_t x, y, w, h;
    uint32_t key;  // carried by the rectangle, 0 when a function answers it
};

// Checks the whole array layout. Entry 0 is a parent of type 1 with no width, the children follow
// without gaps, and a type 3 and a type 0 entry close the list. With five rectangles the children
// are entries 1 to 5 and the closing entries are 6 and 7.
void expect_mouse(const host::Gauge* g, const std::vector<Rect>& rects) {
    const MouseRect* m = g->mouse_list();
    EXPECT_EQ(m[0].type, 1u);
    EXPECT_EQ(m[0].width, 0);
    auto children = g->children();
    // This check is fatal because the loop indexes both lists by the same i and would run past the
    // end of a shorter one.
    ASSERT_EQ(children.size(), rects.size());
    for (size_t i = 0; i < rects.size(); ++i) {
        SCOPED_TRACE(i);
        const MouseRect* c = children[i];
        EXPECT_EQ(c, &m[i + 1]);
        EXPECT_EQ(c->x, rects[i].x);
        EXPECT_EQ(c->y, rects[i].y);
        EXPECT_EQ(c->width, rects[i].w);
        EXPECT_EQ(c->height, rects[i].h);
        EXPECT_EQ(c->cursor, 5);
        EXPECT_EQ(c->mouse_flags, 0x20000000u);
        EXPECT_EQ(c->key_event, rects[i].key);
        // A rectangle either carries a key event or has a function, so a key of 0 in the table
        // means that the function must be set.
        EXPECT_EQ(c->function == nullptr, rects[i].key != 0);
    }
    EXPECT_EQ(m[rects.size() + 1].type, 3u);
    EXPECT_EQ(m[rects.size() + 2].type, 0u);
}

TEST_F(Cabin, HeadersAreVersion700At100mmWithTheSharedRoutines) {
    // "avionics_switch" serves only as the reference: the other gauges must point to the very same
    // query and kill routines.
    auto* first = static_cast<GaugeHeader700*>(host.find_header("avionics_switch"));
    ASSERT_NE(first, nullptr);
    for (const char* name : {"caution", "fo_lights", "capt_lights", "attend", "checklist"}) {
        SCOPED_TRACE(name);
        auto* h = static_cast<GaugeHeader700*>(host.find_header(name));
        ASSERT_NE(h, nullptr);
        // 0x2BC is 700 in decimal, the version in the header type's name.
        EXPECT_EQ(h->version, 0x2BCu);
        EXPECT_EQ(h->size_mm, 100u);
        EXPECT_EQ(h->routines.query, first->routines.query);
        EXPECT_EQ(h->routines.kill, first->routines.kill);
        // Of the five gauges only the checklist goes without a callback; the strip is a fixed
        // image whose rectangle carries its own key.
        EXPECT_EQ(h->callback == nullptr, std::string(name) == "checklist");
        EXPECT_NE(h->mouse_list, nullptr);
    }
}

TEST_F(Cabin, ExteriorLightsPanelMatchesItsTables) {
    host::Gauge* g = put("fo_lights");
    ASSERT_EQ(g->chain_length(), 3u);
    expect_element(host, g->at(0).record, {kStaticImage, 6032, 0, 0, 290, 109, 0x1, false, 0, 0});
    expect_element(host, g->at(1).record, {kStaticImage, 6035, 0, 0, 290, 109, 0x7, false, 0, 0});
    // List order: logo, steady position, strobe, anti-collision, wing.
    const Row icons[] = {{kIcon, 6038, 2, 39, 35, 43, 0x3, false, 2, 620},
                         {kIcon, 6038, 108, 39, 35, 43, 0x3, false, 2, 619},
                         {kIcon, 6038, 54, 39, 35, 43, 0x3, false, 2, 11},
                         {kIcon, 6038, 175, 39, 35, 43, 0x3, false, 2, 368},
                         {kIcon, 6038, 245, 39, 35, 43, 0x3, false, 2, 621}};
    auto list = switch_icons(g);
    ASSERT_EQ(list.size(), 5u);
    // The first icon is both the head of the sibling list and chain position 2. That is why the
    // chain is only three long although the panel has five switches.
    EXPECT_EQ(list[0], g->at(2).record);
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        expect_element(host, list[i], icons[i]);
        // The siblings must be leaves, because the list hangs on the legends and not on the icons.
        EXPECT_EQ(list[i]->next_list, nullptr);
    }
    // Rectangles run from left to right while the icon list does not: the second rectangle, at x
    // 54, belongs to the third icon. The last two start at y 40, one below their icons, and must
    // be kept as they are in the table.
    expect_mouse(g, {{2, 39, 35, 43, 0}, {54, 39, 35, 43, 0}, {108, 39, 35, 43, 0}, {175, 40, 35, 43, 0},
                     {245, 40, 35, 43, 0}});
}

TEST_F(Cabin, LandingLightsPanelMatchesItsTables) {
    host::Gauge* g = put("capt_lights");
    ASSERT_EQ(g->chain_length(), 3u);
    expect_element(host, g->at(0).record, {kStaticImage, 6048, 0, 0, 350, 96, 0x1, false, 0, 0});
    expect_element(host, g->at(1).record, {kStaticImage, 6051, 0, 0, 350, 96, 0x7, false, 0, 0});
    // The two middle icons have source 0, so their values come from callbacks, while the first and
    // last read variables 14 and 369.
    const Row icons[] = {{kIcon, 6054, 13, 36, 175, 45, 0x3, false, 2, 14},
                         {kIcon, 6057, 197, 41, 35, 39, 0x3, false, 2, 0},
                         {kIcon, 6057, 238, 41, 35, 39, 0x3, false, 2, 0},
                         {kIcon, 6057, 307, 41, 35, 39, 0x3, false, 2, 369}};
    auto list = switch_icons(g);
    ASSERT_EQ(list.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        expect_element(host, list[i], icons[i]);
    }
    // Three rectangles serve four icons. The middle one spans x 197 to 272 and so covers the icons
    // at 197 and 238 together with the gap between them.
    expect_mouse(g, {{13, 36, 175, 47, 0}, {197, 41, 76, 39, 0}, {307, 41, 36, 39, 0}});
}

TEST_F(Cabin, CabinPanelAndChecklistMatchTheirTables) {
    host::Gauge* g = put("attend");
    const Row rows[] = {{kStaticImage, 5376, 0, 0, 360, 138, 0x1, false, 0, 0},
                        {kStaticImage, 5379, 0, 0, 360, 138, 0x7, true, 0, 0},
                        {kStaticImage, 5391, 123, 103, 35, 35, 0x3, false, 0, 0},
                        {kStaticImage, 5391, 24, 103, 35, 35, 0x3, false, 0, 0},
                        {kStaticImage, 5388, 229, 73, 25, 55, 0x7, true, 0, 0},
                        {kIcon, 5385, 265, 9, 46, 130, 0x3, false, 2, 0},
                        {kIcon, 5382, 123, 34, 35, 43, 0x3, false, 2, 0},
                        {kIcon, 5382, 23, 33, 35, 43, 0x3, false, 2, 0}};
    ASSERT_EQ(g->chain_length(), 8u);
    ASSERT_EQ(g->elements().size(), 8u);  // one straight chain
    for (uint32_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        expect_element(host, g->at(i).record, rows[i]);
    }
    // The rectangles do not follow the chain order: the first three lie over rows 7, 6 and 5, and
    // the last two over rows 3 and 2.
    expect_mouse(g, {{23, 33, 35, 43, 0}, {124, 33, 35, 43, 0}, {265, 9, 46, 130, 0}, {24, 103, 30, 25, 0},
                     {123, 103, 30, 25, 0}});

    host::Gauge* c = put("checklist");
    ASSERT_EQ(c->chain_length(), 1u);
    expect_element(host, c->at(0).record, {kStaticImage, 5792, 0, 0, 132, 7, 0x1, false, 0, 0});
    // The rectangle is one pixel smaller than the image each way, and it is the only one here with
    // a key event of its own.
    expect_mouse(c, {{0, 0, 131, 6, 0x10154}});
}

// ------------------------------------------------------------ lighting

TEST_F(Cabin, LitLegendsFollowPanelPowerAboveZeroAndPanelLightsNonZero) {
    host::Gauge* panels[] = {put("fo_lights"), put("capt_lights"), put("attend")};
    struct Case {
        double lights, power;
        bool lit;
    };
    // The negative cases separate the two rules: lights at -1 still light the legends because any
    // non-zero value counts, while power at -1 leaves them dark because it must be above zero.
    const Case cases[] = {{1, 1, true},    {0.5, 1, true}, {-1, 1, true},   {1, 0.001, true},
                          {0, 1, false},   {1, 0, false},  {1, -1, false},  {0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lights " << c.lights << " power " << c.power);
        host.set(SimVar::PanelLights, c.lights);
        host.set(SimVar::PanelPower, c.power);
        host.refresh_all();
        for (host::Gauge* g : panels) {
            SCOPED_TRACE(g->name());
            EXPECT_EQ(g->visible(kLitLegends), c.lit);
            EXPECT_TRUE(g->visible(0));
        }
    }
}

TEST_F(Cabin, LightPanelsLookUpLightsThenPowerAndIgnoreOtherServices) {
    for (const char* name : {"fo_lights", "capt_lights", "attend"}) {
        SCOPED_TRACE(name);
        host::Gauge* g = put(name);
        // Cleared after the install so that only the lookups of one refresh are in the log.
        clear();
        g->refresh();
        std::vector<uint32_t> looked_up;
        for (const host::ServiceCall& s : host.service_calls())
            if (s.offset == kLookupVar) looked_up.push_back(reinterpret_cast<VarRecord*>(s.args[0])->id);
        // At least two, not exactly two, because a panel may look up further variables; only the
        // order of the first two is fixed. The check is fatal because both are indexed next.
        ASSERT_GE(looked_up.size(), 2u);
        EXPECT_EQ(looked_up[0], 10u);
        EXPECT_EQ(looked_up[1], 753u);
        clear();
        for (int32_t service : {0, 1, 3, 6, 7, 13, 15, 99}) g->send(service);
        EXPECT_TRUE(host.service_calls().empty());
        EXPECT_TRUE(sound_calls().empty());
    }
}

// ------------------------------------------------------------ light panels

TEST_F(Cabin, ExteriorSwitchesFollowTheirLightsAndClicksSendTheirEventsThenClick) {
    host::Gauge* g = put("fo_lights");
    EXPECT_EQ(ops(), (std::vector<Op>{load_op(kToggle)}));
    // List order: logo 620, steady position 619, strobe 11, anti-collision 368, wing 621.
    host.set(SimVar::LogoLight, 1);
    host.set(SimVar::NavigationLights, 0);
    host.set(SimVar::StrobeLights, 1);
    host.set(SimVar::AntiCollisionLight, 0);
    host.set(SimVar::WingLights, 1);
    g->refresh();
    EXPECT_EQ(switch_values(g), (std::vector<double>{1, 0, 1, 0, 1}));
    host.set(SimVar::LogoLight, 0);
    host.set(SimVar::NavigationLights, 1);
    host.set(SimVar::WingLights, 0);
    g->refresh();
    EXPECT_EQ(switch_values(g), (std::vector<double>{0, 1, 1, 0, 0}));

    struct Case {
        Point at;
        uint32_t key;
    };
    // Listed in rectangle order, not in the icon order used above: the click at 60,50 lands on the
    // strobe switch, third in the list. The points at y 81 lie near the lower edge of rectangles
    // that end at y 82.
    const Case clicks[] = {{{10, 50}, 0x10348}, {{60, 50}, 0x10018}, {{120, 50}, 0x1034B},
                           {{180, 81}, 0x102BF}, {{250, 81}, 0x1034A}};
    for (const Case& c : clicks) {
        SCOPED_TRACE(c.key);
        clear();
        click(g, c.at);
        EXPECT_EQ(g->last_mouse_result(), 0);
        EXPECT_EQ(keys(), (std::vector<uint32_t>{c.key}));
        EXPECT_EQ(ops(), (std::vector<Op>{play_op(kToggle)}));
    }
    // Between the switches nothing answers.
    clear();
    // x 45 lies between the first rectangle, which ends at 36, and the second, which starts at 54.
    // The click() helper cannot be used because it expects an answer.
    EXPECT_FALSE(g->click(45, 50));
    EXPECT_TRUE(host.key_events().empty());
    clear();
    g->remove();
    EXPECT_EQ(ops(), (std::vector<Op>{unload_op(kToggle)}));
}

TEST_F(Cabin, LandingPanelClicksAndTheTwoTurnoffSwitchesMoveTogether) {
    host::Gauge* g = put("capt_lights");
    EXPECT_EQ(ops(), (std::vector<Op>{load_op(kToggle), load_op(kLanding)}));
    host.set(SimVar::LandingLights, 1);
    host.set(SimVar::TaxiLight, 0);
    g->refresh();
    // The order is landing, the two turnoff switches, taxi. The turnoff pair starts at 0 in a
    // freshly loaded module.
    EXPECT_EQ(switch_values(g), (std::vector<double>{1, 0, 0, 0}));

    clear();
    click(g, {100, 80});
    EXPECT_EQ(keys(), (std::vector<uint32_t>{0x100D7}));
    EXPECT_EQ(ops(), (std::vector<Op>{play_op(kLanding)}));

    clear();
    click(g, {320, 50});
    EXPECT_EQ(keys(), (std::vector<uint32_t>{0x102C0}));
    EXPECT_EQ(ops(), (std::vector<Op>{play_op(kToggle)}));

    // Either half of the shared box flips both turnoff switches.
    for (Point p : {Point{200, 50}, Point{270, 79}, Point{235, 41}}) {
        // The points cover the left icon, the bottom row of the box at y 79, and the six-pixel gap
        // between the icons at x 235, on the top row.
        SCOPED_TRACE(p.x);
        // The starting value is read anew each time because every pass flips what the last one
        // left: 0 to 1, 1 to 0, 0 to 1.
        const double before = switch_values(g)[1];
        clear();
        click(g, p);
        EXPECT_EQ(keys(), (std::vector<uint32_t>{0x10000}));
        EXPECT_EQ(ops(), (std::vector<Op>{play_op(kToggle)}));
        g->refresh();
        const auto v = switch_values(g);
        EXPECT_EQ(v[1], 1 - before);
        EXPECT_EQ(v[2], v[1]);
    }
    EXPECT_EQ(switch_values(g)[1], 1.0);  // three flips from off

    // The turnoff lights are the module's own: they outlive the gauge.
    clear();
    g->remove();
    EXPECT_EQ(ops(), (std::vector<Op>{unload_op(kToggle), unload_op(kLanding)}));
    g = put("capt_lights");
    g->refresh();
    EXPECT_EQ(switch_values(g)[1], 1.0);
    EXPECT_EQ(switch_values(g)[2], 1.0);
    // ... but not a reload of the module.
    ASSERT_TRUE(host.reload());
    g = put("capt_lights");
    g->refresh();
    EXPECT_EQ(switch_values(g)[1], 0.0);
}

TEST_F(Cabin, ToggleClickReleasedByAnotherPanelReloadsOnceOnTheNextPlay) {
    host::Gauge* fo = put("fo_lights");
    host::Gauge* capt = put("capt_lights");
    // Taken before the removal so the handle used at the end can be shown to be a new one.
    const uint32_t released = fssound_stand_in_handle_of(kToggle);
    fo->remove();  // releases the shared toggle click, leaving it flagged loaded
    clear();
    click(capt, {320, 50});
    const std::vector<FsSoundCall> calls = sound_calls();
    // One click gives three calls: a play with handle 0, a load because that play could not work,
    // and a play with the new handle. They are compared one by one because the handles matter
    // here, not just the files.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].op, kOpPlay);
    EXPECT_EQ(calls[0].handle, 0u);  // the release forgot the handle with its sound
    EXPECT_EQ(calls[1].op, kOpLoad);
    EXPECT_STREQ(calls[1].file, kToggle);
    EXPECT_EQ(calls[2].op, kOpPlay);
    EXPECT_EQ(calls[2].handle, fssound_stand_in_handle_of(kToggle));
    EXPECT_NE(calls[2].handle, released);
    // A click file that will not load silences the slot from then on.
    capt->remove();
    // The result has to be set before the gauge is installed, since that is when the file is
    // loaded.
    fssound_stand_in_set_load_result(kToggle, 0);
    capt = put("capt_lights");
    clear();
    click(capt, {320, 50});
    click(capt, {200, 50});
    // An empty list means that neither a play nor another load was tried, while the key events
    // below show that the switches still work.
    EXPECT_TRUE(ops().empty());
    EXPECT_EQ(keys(), (std::vector<uint32_t>{0x102C0, 0x10000}));
}

// ------------------------------------------------------------ cabin panel

TEST_F(Cabin, InstallLoadsFourSoundsAndRemovalReleasesThem) {
    host::Gauge* g = put("attend");
    EXPECT_EQ(ops(), (std::vector<Op>{load_op(kHorn), load_op(kDing), load_op(kDingDong), load_op(kToggle)}));
    clear();
    g->remove();
    EXPECT_EQ(ops(), (std::vector<Op>{unload_op(kHorn), unload_op(kDing), unload_op(kDingDong), unload_op(kToggle)}));
}

TEST_F(Cabin, PoweredInstallArmsTheExitLights) {
    host::Gauge* g = put("attend");
    g->refresh();
    EXPECT_EQ(g->value(kExitSwitch), 1.0);  // guard closed
    EXPECT_TRUE(g->hidden(kNotArmedLight));
    // The switch opens and closes at any time, with the toggle click.
    clear();
    click(g, kExitLights);
    g->refresh();
    EXPECT_EQ(g->value(kExitSwitch), 0.0);
    EXPECT_TRUE(g->visible(kNotArmedLight));
    EXPECT_EQ(ops(), (std::vector<Op>{play_op(kToggle)}));
    // The exit light switch is kept inside the module, so no event reaches the simulator.
    EXPECT_TRUE(host.key_events().empty());
    // Reinstalled with power, the panel arms them again.
    g->remove();
    // The click above left the lights unarmed, so a value of 1 after this can only come from the
    // powered install.
    g = put("attend");
    g->refresh();
    EXPECT_EQ(g->value(kExitSwitch), 1.0);
    EXPECT_TRUE(g->hidden(kNotArmedLight));
}

TEST_F(Cabin, UnpoweredLoadLeavesTheExitLightsUnarmedUntilAPoweredInstallOrAClick) {
    // Set before put(), because the power at the time of the install decides whether the lights
    // are armed.
    host.set(SimVar::PanelPower, 0);
    host::Gauge* g = put("attend");
    g->refresh();
    EXPECT_EQ(g->value(kExitSwitch), 0.0);
    EXPECT_TRUE(g->hidden(kNotArmedLight));  // no power, no light
    host.set(SimVar::PanelPower, 1);
    g->refresh();
    EXPECT_EQ(g->value(kExitSwitch), 0.0);  // power alone does not arm them
    EXPECT_TRUE(g->visible(kNotArmedLight));
    host.set(SimVar::PanelPower, 0.5);
    g->refresh();
    EXPECT_TRUE(g->visible(kNotArmedLight));
    host.set(SimVar::PanelPower, -1);
    g->refresh();
    EXPECT_TRUE(g->hidden(kNotArmedLight));
    // A click arms them without power.
    click(g, kExitLights);
    g->refresh();
    EXPECT_EQ(g->value(kExitSwitch), 1.0);
    // A fresh module starts unarmed again and a powered install arms it.
    ASSERT_TRUE(host.reload());
    host.set(SimVar::PanelPower, 1);
    g = put("attend");
    g->refresh();
    EXPECT_EQ(g->value(kExitSwitch), 1.0);
}

TEST_F(Cabin, SignSwitchesSendTheSignEventClickAndDingOnlyWithPower) {
    host::Gauge* g = put("attend");
    g->refresh();
    // The two signs start in opposite states, so the loop below covers a switch going off as well
    // as one going on.
    EXPECT_EQ(g->value(kNoSmokingSwitch), 1.0);
    EXPECT_EQ(g->value(kBeltsSwitch), 0.0);

    struct Case {
        Point at;
        uint32_t position;
    };
    for (const Case& c : {Case{kNoSmoking, kNoSmokingSwitch}, Case{kBelts, kBeltsSwitch}}) {
        SCOPED_TRACE(c.position);
        const double before = g->value(c.position);
        // The pass before ended without power, so it is restored here. The refresh that follows is
        // needed too, because a click goes by the power last looked up.
        host.set(SimVar::PanelPower, 1);
        g->refresh();
        clear();
        click(g, c.at);
        EXPECT_EQ(g->last_mouse_result(), 0);
        g->refresh();
        EXPECT_EQ(g->value(c.position), 1 - before);
        EXPECT_EQ(keys(), (std::vector<uint32_t>{0x10000}));
        // The settings call for the chime comes before either sound and is made with or without
        // power; only the chime's play depends on the power.
        EXPECT_EQ(ops(), (std::vector<Op>{setting_c_op(kDing, -1500), play_op(kToggle), play_op(kDing)}));

        // Without power: the sign toggles and the switch clicks, no ding.
        host.set(SimVar::PanelPower, 0);
        g->refresh();
        clear();
        click(g, c.at);
        g->refresh();
        EXPECT_EQ(g->value(c.position), before);
        EXPECT_EQ(keys(), (std::vector<uint32_t>{0x10000}));
        EXPECT_EQ(ops(), (std::vector<Op>{setting_c_op(kDing, -1500), play_op(kToggle)}));
    }
}

TEST_F(Cabin, ClicksGoByThePanelPowerLastLookedUpByAnyGauge) {
    host::Gauge* g = put("attend");
    host::Gauge* lights = put("fo_lights");
    host.set(SimVar::PanelPower, 0);
    // This refresh makes 0 the last power value the module has seen. The change to 1 below stays
    // unknown to it until some gauge looks the variable up again.
    g->refresh();
    host.set(SimVar::PanelPower, 1);  // not looked up yet
    clear();
    click(g, kAttendantCall);
    EXPECT_EQ(ops(), (std::vector<Op>{setting_c_op(kDingDong, -1500)}));
    lights->refresh();  // another gauge of the module looks it up
    clear();
    click(g, kAttendantCall);
    EXPECT_EQ(ops(), (std::vector<Op>{setting_c_op(kDingDong, -1500), play_op(kDingDong)}));
    EXPECT_TRUE(host.key_events().empty());
}

TEST_F(Cabin, ChimeThatDidNotLoadMakesNoSettingsCallAndTheSwitchStillClicks) {
    fssound_stand_in_set_load_result(kDing, 0);
    fssound_stand_in_set_load_result(kDingDong, 0);
    host::Gauge* g = put("attend");
    g->refresh();
    clear();
    click(g, kNoSmoking);
    click(g, kAttendantCall);
    // Two clicks leave a single call: the sign switch still plays its toggle sound, but neither
    // chime gets even the settings call that it has when loaded.
    EXPECT_EQ(ops(), (std::vector<Op>{play_op(kToggle)}));
    EXPECT_EQ(keys(), (std::vector<uint32_t>{0x10000}));
}

TEST_F(Cabin, GroundCallAlternatesWithPowerAndHornsOnlyOnTheFirstPress) {
    host::Gauge* g = put("attend");
    g->refresh();
    clear();
    click(g, kGroundCall);
    EXPECT_EQ(ops(), (std::vector<Op>{setting_b_op(kHorn, 2000), setting_c_op(kHorn, -1500), play_op(kHorn)}));
    click(g, kGroundCall);
    // The logs were not cleared between the presses, so both events are listed, and the three
    // sound calls below are still those of the first press.
    EXPECT_EQ(keys(), (std::vector<uint32_t>{0x10177, 0x10177}));
    EXPECT_EQ(ops().size(), 3u);  // no sound on the second press

    // On again, then the power goes: the press sends the sign event and the
    // button returns to off, so the next powered press horns again.
    click(g, kGroundCall);
    host.set(SimVar::PanelPower, 0);
    g->refresh();
    clear();
    // Two presses show that an unpowered press sets the button to off and does not flip it.
    // Flipping would take it from on to off and back to on, and the next powered press would then
    // be a silent one.
    click(g, kGroundCall);
    click(g, kGroundCall);
    EXPECT_EQ(keys(), (std::vector<uint32_t>{0x10000, 0x10000}));
    EXPECT_TRUE(ops().empty());
    host.set(SimVar::PanelPower, 1);
    g->refresh();
    clear();
    click(g, kGroundCall);
    EXPECT_EQ(keys(), (std::vector<uint32_t>{0x10177}));
    EXPECT_EQ(ops().back(), play_op(kHorn));
}

TEST_F(Cabin, SwitchStatesOutliveTheGaugeButNotTheModule) {
    host::Gauge* g = put("attend");
    g->refresh();
    click(g, kNoSmoking);
    click(g, kBelts);
    click(g, kGroundCall);  // on
    // The power goes off before the removal so that the next install does not arm the exit lights
    // and hide the state that was kept.
    host.set(SimVar::PanelPower, 0);
    g->refresh();
    click(g, kExitLights);  // unarmed; an unpowered install keeps it so
    g->remove();
    g = put("attend");
    g->refresh();
    // Both signs are the reverse of their starting values of 1 and 0, so these can only be the
    // clicked states carried over.
    EXPECT_EQ(g->value(kNoSmokingSwitch), 0.0);
    EXPECT_EQ(g->value(kBeltsSwitch), 1.0);
    EXPECT_EQ(g->value(kExitSwitch), 0.0);
    host.set(SimVar::PanelPower, 1);
    g->refresh();
    clear();
    click(g, kGroundCall);  // was on: turns off without the horn
    EXPECT_EQ(keys(), (std::vector<uint32_t>{0x10177}));
    EXPECT_TRUE(ops().empty());

    ASSERT_TRUE(host.reload());
    // Without power the install leaves the exit lights alone, so the 0 below is the starting state
    // of the fresh module.
    host.set(SimVar::PanelPower, 0);
    g = put("attend");
    g->refresh();
    EXPECT_EQ(g->value(kNoSmokingSwitch), 1.0);
    EXPECT_EQ(g->value(kBeltsSwitch), 0.0);
    EXPECT_EQ(g->value(kExitSwitch), 0.0);
}

// ------------------------------------------------------------ checklist

TEST_F(Cabin, ChecklistStripHasTheHostSendItsEvent) {
    host::Gauge* g = put("checklist");
    g->refresh();
    click(g, {65, 3});
    ASSERT_EQ(host.key_events().size(), 1u);
    EXPECT_EQ(host.key_events()[0].id, 0x10154u);
    // Here the host sends the key held by the rectangle, so the event is marked as coming from it,
    // unlike those that keys() accepts.
    EXPECT_TRUE(host.key_events()[0].from_mouse_rect);
    // The rectangle is 131 wide from x 0, so 130 is the last column that answers and 132 is
    // outside.
    EXPECT_FALSE(g->click(132, 3));
}

}  // namespace
