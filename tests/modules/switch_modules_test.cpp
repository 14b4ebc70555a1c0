// Panel switches of the older kind: the four window toggle builds, the three
// fuel switch builds, the course knob and the gear handle.
#include "support/module_test.h"

#include <string>

#include "frame/gauge_frame.h"

namespace {
using namespace gauge;
using testing_support::ModuleTest;

// Offsets of the service calls one install is expected to make, in log order. The element list is
// queried and installed before the mouse list is set up, and initialising the elements comes last.
const std::vector<uint32_t> kInstallOrder = {kElementListQuery, kElementListInstall, kMouseListInstall,
                                             kMouseListRegister, kElementListInitialize};
const std::vector<uint32_t> kRefreshOrder = {kElementListUpdate, kElementListGenerate, kElementListPlot};
// The mouse list is unregistered before the elements it belongs with are killed.
const std::vector<uint32_t> kKillOrder = {kMouseListUnregister, kElementListKill};

// Every module of the older kind forwards the same way; checks the routines'
// arguments as well as their order.
void expect_install_calls(const host::Emulator& emu, const host::Gauge* g, std::vector<uint32_t> expected) {
    // The whole log is compared, so an extra or repeated call fails as well as a missing one. Call
    // this before any refresh or click has added to the log.
    EXPECT_EQ(emu.service_offsets(), expected);
    const auto& calls = emu.service_calls();
    const auto root = reinterpret_cast<uintptr_t>(g->root());
    const auto header = reinterpret_cast<uintptr_t>(g->header());
    for (const auto& c : calls) {
        // Offsets without a case pass through unchecked. The fuel switches' kInitializeVar is one
        // of these, so their own test checks its argument.
        switch (c.offset) {
            case kElementListQuery:
            case kElementListInstall:
            case kElementListInitialize:
                EXPECT_EQ(c.args[0], root);
                break;
            case kMouseListInstall:
            case kMouseListRegister:
                EXPECT_EQ(c.args[0], reinterpret_cast<uintptr_t>(g->mouse_list()));
                EXPECT_EQ(c.args[1], header);
                break;
        }
    }
}

// Clears the log before each step, so each comparison sees the calls of that step alone. It
// removes the gauge, so callers run it as their last step.
void expect_refresh_and_kill(host::Emulator& emu, host::Gauge* g) {
    emu.clear_logs();
    g->refresh();
    EXPECT_EQ(emu.service_offsets(), kRefreshOrder);
    emu.clear_logs();
    g->remove();
    EXPECT_EQ(emu.service_offsets(), kKillOrder);
}

GaugeHeader610* header_of(host::Gauge* g) { return static_cast<GaugeHeader610*>(g->header()); }

// ------------------------------------------------------------ panel toggles

struct ToggleBuild {
    const char* module;
    const char* gauge;
    // The id expected in the host's window toggle log, once for each click that lands.
    uint32_t window;
    // Whether both elements of the build carry kBright; of the four builds, panel_toggle_31 alone
    // does.
    bool bright;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// ToggleBuild. Failure messages then show the module name instead of raw bytes.
void PrintTo(const ToggleBuild& b, std::ostream* os) { *os << b.module; }

class PanelToggle : public ModuleTest, public ::testing::WithParamInterface<ToggleBuild> {
  protected:
    host::Gauge* g = nullptr;
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the bodies can use g
        // without testing it for null.
        ASSERT_TRUE(load(GetParam().module));
        g = host.install(GetParam().gauge);
        ASSERT_NE(g, nullptr);
    }
};

TEST_P(PanelToggle, InstallsLikeEveryModuleOfTheOlderKind) {
    expect_install_calls(host, g, kInstallOrder);
    EXPECT_EQ(host.gauge_names(), std::vector<std::string>{GetParam().gauge});
    EXPECT_EQ(header_of(g)->version, kVersion610);
    EXPECT_EQ(header_of(g)->size_mm, 112u);
    EXPECT_TRUE(host.initialized_records().empty());
    // Index 2 is the kMouseListInstall call in kInstallOrder. Its third argument points to two
    // 32-bit integers, width and then height.
    auto* size = reinterpret_cast<const int32_t*>(host.service_calls()[2].args[2]);
    EXPECT_EQ(size[0], 112);
    EXPECT_EQ(size[1], 128);
    expect_refresh_and_kill(host, g);
}

TEST_P(PanelToggle, CarriesTheBuildsImageFlagsAndNoFailureLists) {
    // The cast gives both branches of the conditional the same unsigned type. For panel_toggle_31
    // the expected flags are kTransparent | kBright on the base and kBright on the icon; for the
    // others they are kTransparent and 0.
    const uint32_t bright = GetParam().bright ? static_cast<uint32_t>(kBright) : 0u;
    EXPECT_EQ(g->at(0).record->image_flags, kTransparent | bright);
    EXPECT_EQ(g->at(1).record->image_flags, bright);
    EXPECT_EQ(g->at(0).record->failures, nullptr);
    EXPECT_EQ(g->at(1).record->failures, nullptr);
    EXPECT_EQ(g->at(1).kind(), kIcon);
    EXPECT_EQ(g->at(1).record->bitmap_id, 8192u);
    EXPECT_EQ(reinterpret_cast<Icon610*>(g->at(1).record)->image_count, 2);
    auto children = g->children();
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0]->width, 112);
    // Two less than the height of 128 in the size record, so rows 0 to 125 take clicks and rows
    // 126 and 127 don't.
    EXPECT_EQ(children[0]->height, 126);
    EXPECT_EQ(children[0]->cursor, kCursorHand);
    EXPECT_EQ(children[0]->mouse_flags, kClickSingle);
}

TEST_P(PanelToggle, EachClickFlipsTheFaceAndTogglesTheBuildsWindow) {
    g->refresh();
    EXPECT_EQ(g->value(1), 0.0);
    ASSERT_TRUE(g->click(56, 60));
    g->refresh();
    EXPECT_EQ(g->value(1), 1.0);
    EXPECT_EQ(host.window_toggles(), std::vector<uint32_t>{GetParam().window});
    // A second click near the corner shows that the active area reaches well beyond the middle of
    // the face, and that the same area flips the picture back.
    ASSERT_TRUE(g->click(1, 1));
    g->refresh();
    EXPECT_EQ(g->value(1), 0.0);
    // The host logs each toggle request rather than an open or closed state, so two clicks on
    // build 30 give {30, 30}. The extra parentheses keep the comma inside the braces from
    // splitting the macro's arguments.
    EXPECT_EQ(host.window_toggles(), (std::vector<uint32_t>{GetParam().window, GetParam().window}));
    EXPECT_TRUE(host.key_events().empty());
}

TEST_P(PanelToggle, BottomTwoRowsOfTheFaceDoNothing) {
    EXPECT_FALSE(g->click(56, 126));
    EXPECT_FALSE(g->click(56, 127));
    g->refresh();
    EXPECT_EQ(g->value(1), 0.0);
    EXPECT_TRUE(host.window_toggles().empty());
}

TEST_P(PanelToggle, EveryInstanceSharesOneButtonStateUntilTheModuleReloads) {
    host::Gauge* second = host.install(GetParam().gauge);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(g->click(10, 10));
    // The click went to the first instance and only the second is refreshed, so a 1 here must come
    // from state the two share.
    second->refresh();
    EXPECT_EQ(second->value(1), 1.0);
    // Removing the gauge does not reset the state; reloading the module does.
    g->remove();
    second->remove();
    // Both earlier instances are gone by now, so the 1 read below was kept by the module and not
    // by a living gauge.
    host::Gauge* again = host.install(GetParam().gauge);
    again->refresh();
    EXPECT_EQ(again->value(1), 1.0);
    ASSERT_TRUE(host.reload());
    again = host.install(GetParam().gauge);
    again->refresh();
    EXPECT_EQ(again->value(1), 0.0);
}

// GoogleTest allows only letters, digits and underscores in these name suffixes, so the module
// name is used; the gauge names contain dots.
INSTANTIATE_TEST_SUITE_P(Builds, PanelToggle,
                         ::testing::Values(ToggleBuild{"panel_toggle_30", "Panel.toggle.30", 30, false},
                                           ToggleBuild{"panel_toggle_31", "Panel.toggle.31", 31, true},
                                           ToggleBuild{"panel_toggle_32", "Panel.toggle.32", 32, false},
                                           ToggleBuild{"panel_toggle_34", "Panel.toggle.34", 34, false}),
                         [](const auto& info) { return std::string(info.param.module); });

// ------------------------------------------------------------ fuel switches

// Each fuel switch module is named for the engine it cuts off.
struct FuelBuild {
    const char* module;
    int engine;
    SimVar lever;
    KeyEvent event;
};
void PrintTo(const FuelBuild& b, std::ostream* os) { *os << b.module; }

// The three modules all install a gauge of the same name, so the module loaded decides which
// engine is under test.
class FuelSwitch : public ModuleTest, public ::testing::WithParamInterface<FuelBuild> {
  protected:
    host::Gauge* g = nullptr;
    void SetUp() override {
        ASSERT_TRUE(load(GetParam().module));
        g = host.install("Fuel switch");
        ASSERT_NE(g, nullptr);
    }
    // Sets the host's variable without refreshing the gauge; a test that reads the picture has to
    // refresh afterwards.
    void lever(double v) { host.set(GetParam().lever, v); }
};

TEST_P(FuelSwitch, InitialiseBindsTheLeverRecordAfterTheElementList) {
    // A copy of the common order with one more call at the end, six in all: the lever's variable
    // is bound once the elements are initialised.
    auto expected = kInstallOrder;
    expected.push_back(kInitializeVar);
    expect_install_calls(host, g, expected);
    ASSERT_EQ(host.initialized_records().size(), 1u);
    const VarRecord* record = *host.initialized_records().begin();
    EXPECT_EQ(record->id, static_cast<uint32_t>(GetParam().lever));
    // back() is the variable call because the expected order puts it last.
    EXPECT_EQ(host.service_calls().back().args[0], reinterpret_cast<uintptr_t>(record));
    // The one lever record is the legend's own source record.
    EXPECT_EQ(record, &reinterpret_cast<Icon610*>(g->at(1).record)->source);
    EXPECT_EQ(header_of(g)->size_mm, 100u);
    expect_refresh_and_kill(host, g);
}

TEST_P(FuelSwitch, RecordsCarryTheLegendScaleAndFailureLists) {
    auto* legend = reinterpret_cast<Icon610*>(g->at(1).record);
    EXPECT_EQ(legend->source.id, static_cast<uint32_t>(GetParam().lever));
    EXPECT_EQ(legend->value_100, 1.0);
    EXPECT_EQ(legend->image_count, 2);
    EXPECT_EQ(legend->header.bitmap_id, 4096u);
    EXPECT_EQ(legend->header.image_flags, kTransparent | kErase | kBright);
    EXPECT_EQ(g->at(0).record->bitmap_id, 255u);
    EXPECT_EQ(g->at(0).record->image_flags, kTransparent);
    for (uint32_t pos : {0u, 1u}) {
        const FailureRecord* f = g->at(pos).record->failures;
        ASSERT_NE(f, nullptr);
        // Both elements have a list of one entry, followed by an entry whose key is 0.
        EXPECT_EQ(f[0].key, 1u);
        EXPECT_EQ(f[0].action, 2u);
        EXPECT_EQ(f[1].key, 0u);
    }
    // Two parents (the second boxed), one child, one parent end.
    const MouseRect* m = g->mouse_list();
    std::vector<uint32_t> types;
    // The walk stops at the kMouseEnd entry, which is not copied into types.
    for (; m->type != kMouseEnd; ++m) types.push_back(m->type);
    EXPECT_EQ(types, (std::vector<uint32_t>{kMouseParent, kMouseParent, kMouseChild, kMouseParentEnd}));
    // Entry 1 is the boxed parent, 40 by 70, so the clicks at (20, 35) in the tests below land in
    // its middle.
    EXPECT_EQ(g->mouse_list()[1].width, 40);
    EXPECT_EQ(g->mouse_list()[1].height, 70);
}

TEST_P(FuelSwitch, LeverAtCutOffLightsTheLegendAndAClickOpensItFully) {
    lever(0);
    g->refresh();
    EXPECT_EQ(g->value(1), 0.0);
    ASSERT_TRUE(g->click(20, 35));
    EXPECT_EQ(g->last_mouse_result(), 0);
    // With the lever at 0 the click sends 16384. The total count below shows that no other key
    // event went out with it.
    EXPECT_EQ(host.values_of(GetParam().event), std::vector<uint32_t>{16384});
    EXPECT_EQ(host.key_events().size(), 1u);
}

TEST_P(FuelSwitch, PartOpenLeverDarkensTheLegendAndAClickCutsItOff) {
    // 8000 lies between the two ends, 0 and 16384. The click sends 0, so a part-open lever is
    // treated as open.
    lever(8000);
    g->refresh();
    EXPECT_EQ(g->value(1), 8000.0);  // past the lit image: the host shows the dark one
    ASSERT_TRUE(g->click(20, 35));
    EXPECT_EQ(host.values_of(GetParam().event), std::vector<uint32_t>{0});
}

TEST_P(FuelSwitch, ClickReadsTheLeverAfreshEachTime) {
    lever(16384);
    // Marks the end of the log before the click, which makes calls[calls_before] the first call
    // the click itself causes.
    const size_t calls_before = host.service_calls().size();
    ASSERT_TRUE(g->click(20, 35));
    // The click refreshes the legend's source record, the module's only one.
    const auto& calls = host.service_calls();
    ASSERT_GT(calls.size(), calls_before);
    EXPECT_EQ(calls[calls_before].offset, 160u);
    EXPECT_EQ(calls[calls_before].args[0], reinterpret_cast<uintptr_t>(&reinterpret_cast<Icon610*>(g->at(1).record)->source));
    lever(0);  // the host has cut the engine off; no refresh in between
    ASSERT_TRUE(g->click(20, 35));
    // The first click saw 16384 and sent 0; the second saw 0 and sent 16384. A value kept from the
    // first click would have sent 0 twice.
    EXPECT_EQ(host.values_of(GetParam().event), (std::vector<uint32_t>{0, 16384}));
}

// The legend the module's artwork is drawn with names the engine whose lever
// the switch moves.
struct ArtRow {
    const char* module;
    uint32_t id;
    const char* role;
};
// The table is built by defining ART_BITMAP before the include, so each row expands to a module,
// an id and a role. The gauges, width and height columns are dropped.
constexpr ArtRow kArtRows[] = {
#define ART_BITMAP(module, gauges, id, width, height, role) {module, id, role},
#include "assets/art/bitmap_table.inc"
#undef ART_BITMAP
};

TEST_P(FuelSwitch, LegendArtworkNamesTheEngineWhoseLeverItMoves) {
    // Engine 2, for example, gives "ENG 2 FUEL OFF".
    const std::string legend = "ENG " + std::to_string(GetParam().engine) + " FUEL OFF";
    int rows = 0;
    for (const ArtRow& r : kArtRows) {
        // The std::string makes this a comparison of text and not of pointers. Id 4096 is the
        // legend's bitmap_id checked above.
        if (std::string(r.module) != GetParam().module || (r.id != 4096 && r.id != 4099)) continue;
        // rfind with position 0 can match only at the start, so this tests for a prefix and the
        // role may go on after it.
        EXPECT_EQ(std::string(r.role).rfind(legend, 0), 0u) << r.id << ": " << r.role;
        ++rows;
    }
    // Without this count the test would pass with nothing checked if the table had no rows for the
    // module.
    EXPECT_EQ(rows, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Builds, FuelSwitch,
    ::testing::Values(FuelBuild{"fuel_switch_1", 1, SimVar::Engine1FuelControlLever, KeyEvent::Engine1FuelControlLeverSet},
                      FuelBuild{"fuel_switch_2", 2, SimVar::Engine2FuelControlLever, KeyEvent::Engine2FuelControlLeverSet},
                      FuelBuild{"fuel_switch_3", 3, SimVar::Engine3FuelControlLever, KeyEvent::Engine3FuelControlLeverSet}),
    [](const auto& info) { return std::string(info.param.module); });

// ------------------------------------------------------------ course knob

class CourseKnob : public ModuleTest {
  protected:
    host::Gauge* g = nullptr;
    void SetUp() override {
        g = install("course_knob", "course_knob");
        ASSERT_NE(g, nullptr);
    }
    // Refreshes before reading, so the result reflects the clicks made so far. The refresh also
    // adds service calls to the log.
    double picture() {
        g->refresh();
        return g->value(1);
    }
};

TEST_F(CourseKnob, InstallsLikeEveryModuleOfTheOlderKind) {
    expect_install_calls(host, g, kInstallOrder);
    EXPECT_EQ(g->mouse_list()[0].help_id, 42030u);
    auto children = g->children();
    ASSERT_EQ(children.size(), 2u);
    // Child 0 is the half that turns down and child 1 the half that turns up.
    EXPECT_EQ(children[0]->cursor, kCursorDownArrow);
    EXPECT_EQ(children[1]->cursor, kCursorUpArrow);
    EXPECT_EQ(children[0]->mouse_flags, kClickRepeat);
    EXPECT_EQ(children[1]->mouse_flags, kClickRepeat);
    EXPECT_EQ(reinterpret_cast<Icon610*>(g->at(1).record)->image_count, 6);
    EXPECT_EQ(g->at(1).record->image_flags, kTransparent | kErase);
    expect_refresh_and_kill(host, g);
}

TEST_F(CourseKnob, TurningDownFromTheFirstImageWrapsToTheLast) {
    EXPECT_EQ(picture(), 0.0);
    ASSERT_TRUE(g->click(5, 20));
    // The six images are numbered 0 to 5, so one step down from 0 gives 5.
    EXPECT_EQ(picture(), 5.0);
    EXPECT_EQ(host.values_of(KeyEvent::Nav1CourseDecrease), std::vector<uint32_t>{0});
    EXPECT_EQ(host.key_events().size(), 1u);
}

TEST_F(CourseKnob, SixTurnsEitherWayBringThePictureBackWithOneEventEach) {
    std::vector<double> up;
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(g->click(30, 20));
        up.push_back(picture());
    }
    EXPECT_EQ(up, (std::vector<double>{1, 2, 3, 4, 5, 0}));
    EXPECT_EQ(host.count(KeyEvent::Nav1CourseIncrease), 6);
    // No refresh comes between these clicks, so the steps 5, 4, 3, 2, 1, 0 have to be counted by
    // the clicks themselves.
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(g->click(0, 0));
    EXPECT_EQ(picture(), 0.0);
    EXPECT_EQ(host.count(KeyEvent::Nav1CourseDecrease), 6);
    for (uint32_t v : host.values_of(KeyEvent::Nav1CourseIncrease)) EXPECT_EQ(v, 0u);
}

TEST_F(CourseKnob, GapBetweenTheHalvesAndOutsideCourseChangesDoNothing) {
    // Columns 18 to 20 belong to neither half; the other tests click at x 0 and 5 for down and x
    // 30 for up.
    for (int x : {18, 19, 20}) EXPECT_FALSE(g->click(x, 20));
    // The picture stays at 0 when the course changes, since it follows the clicks on the knob and
    // not the simulator's value.
    host.set(SimVar::Nav1Course, 270);
    EXPECT_EQ(picture(), 0.0);
    EXPECT_TRUE(host.key_events().empty());
}

// ------------------------------------------------------------ gear handle

class GearHandle : public ModuleTest {
  protected:
    host::Gauge* g = nullptr;
    void SetUp() override {
        g = install("gear_handle", "gear_handle");
        ASSERT_NE(g, nullptr);
    }
};

TEST_F(GearHandle, InstallsLikeEveryModuleOfTheOlderKind) {
    expect_install_calls(host, g, kInstallOrder);
    EXPECT_EQ(g->at(0).record->image_flags, 0x4001u);
    EXPECT_EQ(g->at(1).record->image_flags, 0x4003u);
    const FailureRecord* f = g->at(1).record->failures;
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f[0].key, 1u);
    EXPECT_EQ(f[0].action, 3u);
    EXPECT_EQ(g->mouse_list()[1].help_id, 42034u);
    expect_refresh_and_kill(host, g);
}

TEST_F(GearHandle, LeverShowsUpOnlyWhileTheGearIsFullyRetracted) {
    struct Case {
        double position;
        double image;
    };
    // Position 1 is the boundary case: the smallest step away from 0 already switches the picture
    // from image 1 to image 0.
    for (Case c : {Case{0, 1}, Case{1, 0}, Case{8000, 0}, Case{16383, 0}}) {
        host.set(SimVar::GearPosition, c.position);
        g->refresh();
        EXPECT_EQ(g->value(1), c.image) << "gear position " << c.position;
    }
}

TEST_F(GearHandle, ClickLetsTheHostSendTheGearEventWhateverTheLeverShows) {
    // The two positions show different images, yet both clicks must give the same event.
    for (double position : {0.0, 16383.0}) {
        host.set(SimVar::GearPosition, position);
        g->refresh();
        ASSERT_TRUE(g->click(28, 74));
    }
    ASSERT_EQ(host.key_events().size(), 2u);
    for (const auto& k : host.key_events()) {
        EXPECT_EQ(k.id, static_cast<uint32_t>(KeyEvent::GearLever));
        EXPECT_TRUE(k.from_mouse_rect);
    }
    // The mouse area has no callback, which fits the from_mouse_rect mark on both events: the host
    // sends them from the area's own record.
    EXPECT_EQ(g->children()[0]->function, nullptr);
}

}  // namespace
