// The ground proximity warning computer of the main panel: its lights, its
// seven voice callouts, the glideslope inhibit button, the minimums callout
// against the shared decision height and the windshear detector, driven
// through the host emulator with the sound library's stand-in recording.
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

// The seven names are compared with the file strings in the load calls, so each literal must match
// the gauge's own spelling exactly, backslash included.
const char* const kTooLowGear = "Sound\\jetpanel_too_low_gear.wav";
const char* const kTooLowTerrain = "Sound\\jetpanel_too_low_terrain.wav";
const char* const kPullUp = "Sound\\jetpanel_pull_up.wav";
const char* const kGlideslope = "Sound\\jetpanel_glideslope.wav";
const char* const kWindshear = "Sound\\jetpanel_windshear.wav";
const char* const kMinimums = "Sound\\jetpanel_minimums.wav";
const char* const kDontSink = "Sound\\jetpanel_dont_sink.wav";
// The order matters as well as the membership: the install test compares load call i with entry i,
// so reordering this array breaks it. Handles are turned back into file names through the same
// array, and a sound missing from it would drop out of played().
const char* const kCallouts[] = {kTooLowGear, kTooLowTerrain, kPullUp, kGlideslope, kWindshear, kMinimums, kDontSink};

// Chain positions.
constexpr uint32_t kBelowGlideslopeLight = 1;
// These are indices into the element chain, with the background at 0. They follow the order of the
// rows in the header test, so an element inserted there shifts every constant after it.
constexpr uint32_t kTooLowLight = 2;
constexpr uint32_t kPullUpLight = 3;
constexpr uint32_t kInhibitPressed = 4;

using testing_support::sound_calls;

// The cycle value at which each light flashes lit.
bool flash_lit(int cycle) {
    // The first window includes cycle 0 and is eight values long, while the other three are seven
    // long: 16, 32 and 48 are dark, 17, 33 and 49 are lit. Over one cycle of 65 refreshes that
    // makes 8 + 7 + 7 + 7 = 29 lit refreshes.
    return cycle <= 7 || (cycle >= 17 && cycle <= 23) || (cycle >= 33 && cycle <= 39) || (cycle >= 49 && cycle <= 55);
}

// Fixture that keeps its own copy of the gauge's refresh count, so that a test can predict on
// which refresh a flash or callout falls. The prediction holds while the gauge is refreshed
// through refresh() or the helpers built on it.
class Gpws : public ModuleTest {
  protected:
    host::Gauge* gpws = nullptr;
    // This must start at 0 together with the module. A test that reloads the module has to zero it
    // by hand, or every cycle value computed afterwards is off.
    int refreshes = 0;  // since module load: the alert cycle is refreshes % 65

    void SetUp() override {
        // Resetting before the load drops calls recorded by an earlier test, so that after SetUp
        // the log holds just what this install did. One test relies on that and reads the seven
        // loads straight away.
        fssound_stand_in_reset();
        ASSERT_TRUE(load("jetpanel"));
        cruise();
        gpws = host.install("gpws");
        ASSERT_NE(gpws, nullptr);
    }

    // High, level, gear up, on the glideslope: no warning of any kind.
    void cruise() {
        // 3000 m lies above the height limits the tests probe: 305 m for too low, don't sink and
        // glideslope, 763 m for pull up and 500 m for windshear. With the gear at 0, lowering this
        // value alone is therefore enough to raise the too low warning.
        host.set(SimVar::RadioAltitudeMetres, 3000);
        host.set(SimVar::VerticalSpeedRaw, 0);
        host.set(SimVar::GearPosition, 0);
        host.set(SimVar::Nav1GlideslopeDeviation, 0);
        host.set(SimVar::IndicatedAirspeedKnots, 250);
        host.set(SimVar::OnGround, 0);
        host.set(SimVar::WindSpeed, 0);
        host.set(SimVar::TogaActive, 0);
    }

    // Counts along with the gauge. Calling gpws->refresh() directly would advance the gauge's
    // alert cycle but not the count, and the two would stay apart for the rest of the test.
    void refresh(int n = 1) {
        for (int i = 0; i < n; ++i) {
            gpws->refresh();
            ++refreshes;
        }
    }
    // Refresh until the alert cycle has just reached the given value.
    void refresh_to_cycle(int cycle) {
        // The loop refreshes before it tests, so asking for the value already reached runs a whole
        // cycle: at refresh 1, refresh_to_cycle(1) stops at refresh 66. Tests use this to get the
        // next repeat of a callout. A value of 65 or more would never be reached.
        do refresh();
        while (refreshes % 65 != cycle);
    }

    // The handle is looked up afresh on each use because a reinstall or a reload may hand out
    // another number for the same file.
    uint32_t handle(const char* file) { return fssound_stand_in_handle_of(file); }
    // Ops made on one callout's handle since the calls were last cleared.
    int count(int op, const char* file) {
        // Both the operation and the handle must match, so a stop on one callout is not mistaken
        // for a stop on another. The log is left as it is, and repeated counts over it agree.
        int n = 0;
        for (const FsSoundCall& c : sound_calls())
            if (c.op == op && c.handle == handle(file)) ++n;
        return n;
    }
    int plays(const char* file) { return count(kOpPlay, file); }
    // The callouts played, in order, by file.
    std::vector<std::string> played() {
        // Walks the log in call order and maps each played handle back to its file, so the result
        // shows sequence as well as number: a callout played twice appears twice.
        std::vector<std::string> out;
        for (const FsSoundCall& c : sound_calls())
            if (c.op == kOpPlay)
                for (const char* f : kCallouts)
                    if (handle(f) == c.handle) out.push_back(f);
        return out;
    }
    // Refreshes (counted from load) on which the callout started, over n refreshes.
    std::vector<int> play_refreshes(const char* file, int n) {
        // The log is cleared before each refresh so that a play can be pinned to one refresh. As a
        // result earlier calls are gone when this returns, and only those of the last refresh
        // remain to be counted. The numbers returned are absolute, not relative to the start of
        // the call.
        std::vector<int> out;
        for (int i = 0; i < n; ++i) {
            fssound_stand_in_clear_calls();
            refresh();
            if (plays(file) > 0) out.push_back(refreshes);
        }
        return out;
    }
};

// Checks the static layout before any refresh, when no light has been switched yet.
TEST_F(Gpws, HeaderChainAndInhibitButtonMatchTheTables) {
    auto* h = static_cast<GaugeHeader700*>(host.find_header("gpws"));
    ASSERT_NE(h, nullptr);
    // 0x2BC is 700 in decimal, the number in the header type's name. The cast above relies on the
    // gauge having that layout.
    EXPECT_EQ(h->version, 0x2BCu);
    EXPECT_EQ(h->size_mm, 100u);
    EXPECT_NE(h->callback, nullptr);
    struct Row {
        uint32_t bitmap;
        int32_t x, y, w, h;
        uint32_t flags;
        bool fails;
    };
    // Rows are in chain order. The third and fourth share a bitmap and a place, because the too
    // low and pull up lights are two elements over the same upper half; the second and fifth
    // likewise share the lower half. The background and the pressed button carry no failure list.
    const Row rows[] = {{5750, 0, 0, 78, 72, 0x1, false},
                        {5756, 0, 36, 78, 36, 0x6, true},
                        {5753, 0, 0, 78, 36, 0x6, true},
                        {5753, 0, 0, 78, 36, 0x6, true},
                        {5757, 0, 36, 78, 36, 0x2, false}};
    std::vector<testing_support::ElementRow> want;
    for (const Row& r : rows)
        want.push_back({.kind = kStaticImage, .bitmap = r.bitmap, .x = r.x, .y = r.y, .width = r.w, .height = r.h,
                        .flags = r.flags,
                        .failures = r.fails ? std::optional(testing_support::Failures{{20, 3}}) : std::nullopt,
                        .no_failure_list = !r.fails});  // no list at all
    testing_support::expect_chain(host, *gpws, want);
    for (uint32_t i = 0; i < 5; ++i) EXPECT_TRUE(gpws->visible(i));  // nothing starts hidden
    auto children = gpws->children();
    ASSERT_EQ(children.size(), 1u);
    const MouseRect* m = children[0];
    EXPECT_EQ(m->x, 0);
    // The rectangle covers y 36 to 71, the lower half of the 72 high gauge, which is where the
    // glideslope light and the pressed button image are drawn.
    EXPECT_EQ(m->y, 36);
    EXPECT_EQ(m->width, 78);
    EXPECT_EQ(m->height, 36);
    EXPECT_EQ(m->cursor, 5);
    EXPECT_EQ(m->mouse_flags, 0x20000000u);
    EXPECT_NE(m->function, nullptr);
    EXPECT_EQ(gpws->mouse_list()[0].type, 1u);
    EXPECT_EQ(gpws->mouse_list()[0].width, 0);
}

TEST_F(Gpws, FirstRefreshSetsEveryLightAndReadsItsVariablesInOrder) {
    // Clears what install logged, so the variable lookups gathered below come from the first
    // refresh alone.
    host.clear_logs();
    refresh();
    // Visibility is settled by the refresh, not by the chain: these four were visible after
    // install and disappear now because cruise raises no warning and the button is not pressed.
    for (uint32_t p : {kBelowGlideslopeLight, kTooLowLight, kPullUpLight, kInhibitPressed}) EXPECT_TRUE(gpws->hidden(p));
    EXPECT_TRUE(gpws->visible(0));
    std::vector<uint32_t> looked_up;
    for (const host::ServiceCall& c : host.service_calls())
        if (c.offset == kLookupVar) looked_up.push_back(reinterpret_cast<VarRecord*>(c.args[0])->id);
    const std::vector<uint32_t> order = {614, 65, 331, 41, 61, 60, 343, 124};
    // The size is asserted first because the next line takes begin() + 8, which would run past the
    // end of a shorter vector. Only the first eight lookups are fixed; a refresh may make more
    // after them.
    ASSERT_GE(looked_up.size(), order.size());
    EXPECT_EQ(std::vector<uint32_t>(looked_up.begin(), looked_up.begin() + 8), order);
}

TEST_F(Gpws, InstallLoadsTheSevenCalloutsAndRemovalReleasesThemAll) {
    // No refresh has run yet, so the log holds the install's calls and nothing else. The exact
    // count of seven also rules out a play or stop during install.
    auto loads = sound_calls();
    ASSERT_EQ(loads.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(loads[i].op, kOpLoad);
        EXPECT_STREQ(loads[i].file, kCallouts[i]);
        EXPECT_EQ(loads[i].value, 1);
        EXPECT_EQ(loads[i].handle, handle(kCallouts[i]));
    }
    // A callout whose file failed to load is released all the same, with
    // whatever handle its slot still holds: none, since the removal before
    // forgot the handle with its sound (a stale number could be another
    // sound's by then).
    gpws->remove();
    // The reset wipes the seven unloads of the removal just made. Without it the next log would
    // start with those and the count of seven loads below would fail.
    fssound_stand_in_reset();
    fssound_stand_in_set_load_result(kMinimums, 0);
    gpws = host.install("gpws");
    std::vector<uint32_t> handles;
    for (const FsSoundCall& c : sound_calls()) handles.push_back(c.handle);
    ASSERT_EQ(handles.size(), 7u);
    EXPECT_EQ(handles[5], 0u);  // refused: no handle handed out
    fssound_stand_in_clear_calls();
    gpws->remove();
    // The unloads come in load order and carry the same handles, with 0 in sixth place for the
    // refused file. Removal therefore does not skip a slot that holds no sound.
    auto unloads = sound_calls();
    ASSERT_EQ(unloads.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(unloads[i].op, kOpUnload);
        EXPECT_EQ(unloads[i].handle, handles[i]);
    }
}

TEST_F(Gpws, ServicesOtherThanInstallRefreshAndRemoveChangeNothing) {
    // With the gear up, level flight and 250 knots from cruise, 100 m is enough for the terrain
    // callout on the very first refresh, at cycle 1.
    host.set(SimVar::RadioAltitudeMetres, 100);  // too low, gear up
    refresh();
    EXPECT_EQ(played(), std::vector<std::string>{kTooLowTerrain});
    fssound_stand_in_clear_calls();
    // Each round sends 22 service numbers less the three excluded ones, so 57 messages arrive in
    // all. If any of them counted as a refresh, the repeat at refresh 66, which is 1 + 65, would
    // come early.
    for (int round = 0; round < 3; ++round)
        for (int32_t service = -1; service <= 20; ++service)
            if (service != 2 && service != 10 && service != 12) gpws->send(service);
    EXPECT_TRUE(sound_calls().empty());
    EXPECT_TRUE(gpws->visible(kTooLowLight));
    // The alert cycle did not move: the callout comes back 65 refreshes later.
    EXPECT_EQ(play_refreshes(kTooLowTerrain, 65), std::vector<int>{66});
}

TEST_F(Gpws, UpperLightsFlashTogetherOnTheCycleRhythm) {
    host.set(SimVar::RadioAltitudeMetres, 100);
    host.set(SimVar::VerticalSpeedRaw, -5001);  // too low and pull up at once
    // 130 refreshes are two full cycles, so the wrap from 64 to 0 is covered, where the lights
    // come on again at 0 and stay lit through 7.
    for (int i = 0; i < 130; ++i) {
        refresh();
        SCOPED_TRACE(refreshes);
        EXPECT_EQ(gpws->visible(kTooLowLight), flash_lit(refreshes % 65));
        EXPECT_EQ(gpws->visible(kPullUpLight), flash_lit(refreshes % 65));
        // The deviation is still 0 from cruise and the gear is up, so the light in the lower half
        // must stay dark whatever the upper two do.
        EXPECT_TRUE(gpws->hidden(kBelowGlideslopeLight));
    }
}

// One row of inputs and the expected outcome, shared by the too low and pull up tests. The gear
// runs from 0 for up to 16383 for fully down.
struct Envelope {
    const char* name;
    double gear, radio_altitude_m, vertical_speed;
    bool active;
};

// Each bound is tried on the value itself and just inside it, with the other two inputs well
// within the envelope. A row thus fails for one reason only: the warning needs gear below 16383,
// height below 305 m and climb below 50.
TEST_F(Gpws, TooLowWarningBoundsAreStrict) {
    const Envelope cases[] = {
        {"gear fully down", 16383, 100, 0, false},    {"gear almost down", 16382, 100, 0, true},
        {"at 305 m", 0, 305, 0, false},               {"just below 305 m", 0, 304.99, 0, true},
        {"climbing 50", 0, 100, 50, false},           {"climbing 49.99", 0, 100, 49.99, true},
    };
    for (const Envelope& c : cases) {
        SCOPED_TRACE(c.name);
        host.set(SimVar::GearPosition, c.gear);
        host.set(SimVar::RadioAltitudeMetres, c.radio_altitude_m);
        host.set(SimVar::VerticalSpeedRaw, c.vertical_speed);
        fssound_stand_in_clear_calls();
        // Cycle 1 is both a lit value and the one on which the too low callout starts. The log was
        // cleared just before, and one cycle at most passes until here, so an active case gives
        // exactly one play.
        refresh_to_cycle(1);
        EXPECT_EQ(gpws->visible(kTooLowLight), c.active);
        EXPECT_EQ(plays(kTooLowTerrain), c.active ? 1 : 0);
        // Cycle 10 falls in the dark gap from 8 to 16, so the light is out even while the warning
        // holds. This tells a flashing light from a steady one.
        refresh_to_cycle(10);
        EXPECT_TRUE(gpws->hidden(kTooLowLight));  // between flashes either way
        EXPECT_TRUE(gpws->hidden(kPullUpLight));
    }
}

// The speed picks the wording, with 190 itself still on the gear side. The second step runs a full
// cycle, from refresh 1 to 66, because the choice is heard only when the callout starts again.
TEST_F(Gpws, TooLowCalloutSaysGearAt190KnotsAndTerrainAbove) {
    host.set(SimVar::RadioAltitudeMetres, 100);
    host.set(SimVar::IndicatedAirspeedKnots, 190);
    refresh_to_cycle(1);
    host.set(SimVar::IndicatedAirspeedKnots, 190.5);
    refresh_to_cycle(1);
    EXPECT_EQ(played(), (std::vector<std::string>{kTooLowGear, kTooLowTerrain}));
}

TEST_F(Gpws, TooLowCalloutRepeatsEveryCycleAndStopsWhenTheWarningEnds) {
    host.set(SimVar::RadioAltitudeMetres, 100);
    host.set(SimVar::IndicatedAirspeedKnots, 150);
    EXPECT_EQ(play_refreshes(kTooLowGear, 140), (std::vector<int>{1, 66, 131}));
    fssound_stand_in_clear_calls();
    host.set(SimVar::GearPosition, 16383);  // gear down ends it mid-callout
    // The callout started at refresh 131 still counts as playing at refresh 141. The gauge asks
    // both too low callouts whether they play and stops just the one that does, which is why the
    // silent one shows a query but no stop.
    refresh();
    EXPECT_EQ(count(kOpStop, kTooLowGear), 1);
    EXPECT_EQ(count(kOpStop, kTooLowTerrain), 0);  // loaded but not playing
    EXPECT_EQ(count(kOpIsPlaying, kTooLowTerrain), 1);
    EXPECT_TRUE(gpws->hidden(kTooLowLight));
}

// The gear is fully down in all rows, which keeps the too low warning out, so the upper half shows
// pull up alone. Both limits are strict: a sink of 5000 or a height of 763 m gives nothing.
TEST_F(Gpws, PullUpNeedsASinkRateBeyond5000BelowAbout2500Feet) {
    const Envelope cases[] = {
        {"sink exactly 5000", 16383, 700, -5000, false},
        {"at 763 m", 16383, 763, -6000, false},
        {"sink 5001", 16383, 762.9, -5001, true},
    };
    for (const Envelope& c : cases) {
        SCOPED_TRACE(c.name);
        host.set(SimVar::GearPosition, c.gear);
        host.set(SimVar::RadioAltitudeMetres, c.radio_altitude_m);
        host.set(SimVar::VerticalSpeedRaw, c.vertical_speed);
        fssound_stand_in_clear_calls();
        // Stopping at 31 proves the callout has not come early. The two refreshes after it pass
        // 32, where it starts, and reach 33, where the light is lit again; at 32 itself the light
        // is dark and could not be checked.
        refresh_to_cycle(31);
        EXPECT_EQ(plays(kPullUp), 0);
        refresh_to_cycle(33);
        EXPECT_EQ(gpws->visible(kPullUpLight), c.active);
        EXPECT_EQ(plays(kPullUp), c.active ? 1 : 0);
        EXPECT_TRUE(gpws->hidden(kTooLowLight));
    }
    // Still active: the callout comes at cycle 32 of each cycle, and stops
    // when the sink rate is reduced.
    EXPECT_EQ(play_refreshes(kPullUp, 65), std::vector<int>{refreshes + 64});
    fssound_stand_in_clear_calls();
    host.set(SimVar::VerticalSpeedRaw, -4000);
    refresh();
    EXPECT_EQ(count(kOpStop, kPullUp), 1);
    EXPECT_TRUE(gpws->hidden(kPullUpLight));
}

// The condition is a climb from 0 up to but not including 500, with the gear exactly 0, takeoff
// power on and the height below 305 m. A real sink, even of 0.01, does not count.
TEST_F(Gpws, DontSinkCallsTwicePerCycleOnlyWithGearUpAndTakeoffPower) {
    struct Case {
        const char* name;
        double vertical_speed, gear, toga;
        bool active;
    } cases[] = {
        {"level counts", 0, 0, 1, true},         {"climbing 499.99", 499.99, 0, 1, true},
        {"climbing 500", 500, 0, 1, false},      {"sinking slightly", -0.01, 0, 1, false},
        {"gear moving", 499, 1, 1, false},       {"no takeoff power", 100, 0, 0, false},
    };
    // 200 m with the gear up also raises the too low warning in several rows. That does no harm
    // here, since only plays of this one callout are looked at.
    host.set(SimVar::RadioAltitudeMetres, 200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.set(SimVar::VerticalSpeedRaw, c.vertical_speed);
        host.set(SimVar::GearPosition, c.gear);
        host.set(SimVar::TogaActive, c.toga);
        // Starting from cycle 0 makes the expected numbers plain offsets: the callout comes at
        // cycles 1 and 32, so at start + 1 and start + 32, and the 65 refreshes that follow cover
        // each once.
        refresh_to_cycle(0);
        const int start = refreshes;
        const std::vector<int> expected = c.active ? std::vector<int>{start + 1, start + 32} : std::vector<int>{};
        EXPECT_EQ(play_refreshes(kDontSink, 65), expected);
    }
    // Ends mid-callout: silenced.
    host.set(SimVar::VerticalSpeedRaw, 0);
    host.set(SimVar::GearPosition, 0);
    host.set(SimVar::TogaActive, 1);
    refresh_to_cycle(1);
    fssound_stand_in_clear_calls();
    // The callout began on the refresh before, at cycle 1. Raising the height to exactly 305 m
    // leaves the envelope, and one refresh must be enough to stop it.
    host.set(SimVar::RadioAltitudeMetres, 305);
    refresh();
    EXPECT_EQ(count(kOpStop, kDontSink), 1);
}

// The envelope is a deviation below -55, a height between 20 and 305 m with both ends excluded,
// and a gear that has left 0. The gear condition is the reverse of don't sink, which wants it
// fully up.
TEST_F(Gpws, GlideslopeLightIsSteadyInsideItsEnvelopeOnly) {
    struct Case {
        const char* name;
        double deviation, radio_altitude_m, gear;
        bool active;
    } cases[] = {
        {"well below", -55.01, 100, 16383, true},      {"deviation -55", -55, 100, 16383, false},
        {"at 20 m", -80, 20, 16383, false},            {"just above 20 m", -80, 20.01, 16383, true},
        {"at 305 m", -80, 305, 16383, false},          {"gear up", -80, 100, 0, false},
        {"gear just moving", -80, 100, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.set(SimVar::Nav1GlideslopeDeviation, c.deviation);
        host.set(SimVar::RadioAltitudeMetres, c.radio_altitude_m);
        host.set(SimVar::GearPosition, c.gear);
        fssound_stand_in_clear_calls();
        // Counts lit refreshes over one whole cycle. A steady light gives 65, a flashing one would
        // give 29, so the total alone tells them apart.
        int lit = 0;
        std::vector<int> calls;
        for (int i = 0; i < 65; ++i) {
            refresh();
            lit += gpws->visible(kBelowGlideslopeLight);
            // The log is not cleared inside this loop, so the play count only grows. A count above
            // the number of entries noted so far means a callout started on this very refresh.
            if (plays(kGlideslope) > static_cast<int>(calls.size())) calls.push_back(refreshes % 65);
        }
        EXPECT_EQ(lit, c.active ? 65 : 0);
        EXPECT_EQ(calls, c.active ? std::vector<int>{32} : std::vector<int>{});
    }
}

TEST_F(Gpws, InhibitButtonSilencesTheGlideslopeAlertAndShowsPressedFor8Refreshes) {
    host.set(SimVar::Nav1GlideslopeDeviation, -80);
    host.set(SimVar::RadioAltitudeMetres, 100);
    host.set(SimVar::GearPosition, 16383);
    // The callout starts at cycle 32, so at 33 it is one refresh old and there is something for
    // the button to silence.
    refresh_to_cycle(33);  // the glideslope callout is playing
    ASSERT_TRUE(gpws->visible(kBelowGlideslopeLight));
    ASSERT_TRUE(gpws->hidden(kInhibitPressed));
    fssound_stand_in_clear_calls();
    // The point at y 50 lies in the button's rectangle, which begins at y 36. The one at y 20 lies
    // above it and must not be taken.
    EXPECT_TRUE(gpws->click(40, 50));
    EXPECT_EQ(gpws->last_mouse_result(), 0);
    EXPECT_FALSE(gpws->click(40, 20));  // the upper light is no button
    for (int i = 1; i <= 8; ++i) {
        refresh();
        EXPECT_TRUE(gpws->visible(kInhibitPressed)) << i;
        EXPECT_TRUE(gpws->hidden(kBelowGlideslopeLight)) << i;
    }
    // One stop over all eight refreshes: once the callout is silent, the gauge does not stop it
    // again.
    EXPECT_EQ(count(kOpStop, kGlideslope), 1);
    refresh();
    EXPECT_TRUE(gpws->hidden(kInhibitPressed));
    // A second press mid-way starts the 8 refreshes again.
    gpws->click_child(0);
    refresh(5);
    gpws->click_child(0);
    // These are refreshes 6 to 13 after the first press, which on its own would have let the
    // button go at the ninth. Still pressed at the thirteenth means the count began anew.
    refresh(8);
    EXPECT_TRUE(gpws->visible(kInhibitPressed));
    refresh();
    EXPECT_TRUE(gpws->hidden(kInhibitPressed));
    // Nothing in the computer lifts the inhibit, not even a reinstall.
    fssound_stand_in_clear_calls();
    // The glideslope condition still holds throughout. 200 refreshes cover three full cycles, and
    // the 70 after the reinstall cover another, so cycle 32 is passed each time and a lifted
    // inhibit would be heard.
    refresh(200);
    gpws->remove();
    gpws = host.install("gpws");
    refresh(70);
    EXPECT_TRUE(gpws->hidden(kBelowGlideslopeLight));
    EXPECT_EQ(plays(kGlideslope), 0);
}

// Unlike the other warnings, this callout is not tied to the alert cycle: it sounds on the first
// refresh below the height, here the eleventh, and then stays quiet for the other 299.
TEST_F(Gpws, MinimumsSoundsOnceBelowTheSharedDecisionHeightOf200Feet) {
    host.set(SimVar::GearPosition, 16383);
    host.set(SimVar::VerticalSpeedRaw, -300);
    host.set(SimVar::RadioAltitudeMetres, 60.96);  // 200 ft is 60.958 m here
    refresh(10);
    EXPECT_EQ(plays(kMinimums), 0);
    host.set(SimVar::RadioAltitudeMetres, 60.95);
    EXPECT_EQ(play_refreshes(kMinimums, 300), std::vector<int>{11});
    // Levelling off re-arms it; the next refresh below sounds it again.
    host.set(SimVar::VerticalSpeedRaw, 0);
    // A single refresh in level flight is needed for the gauge to notice the lapse. Changing the
    // speed to 0 and back between two refreshes would leave the callout latched.
    refresh();
    host.set(SimVar::VerticalSpeedRaw, -1);
    EXPECT_EQ(play_refreshes(kMinimums, 3), std::vector<int>{refreshes + 1});
}

TEST_F(Gpws, MinimumsReArmsWhenAnyArmingConditionFails) {
    host.set(SimVar::GearPosition, 16383);
    host.set(SimVar::VerticalSpeedRaw, -300);
    host.set(SimVar::RadioAltitudeMetres, 50);
    // Sounds the callout once, so the first row starts latched. Each row ends with another callout
    // and so leaves the same state for the next; the rows depend on that.
    refresh();
    struct Disarm {
        const char* name;
        SimVar var;
        double value, restore;
    } cases[] = {
        {"gear up", SimVar::GearPosition, 0, 16383},
        {"on the ground", SimVar::OnGround, 1, 0},
        {"at 30 m", SimVar::RadioAltitudeMetres, 30, 50},
        {"climbing", SimVar::VerticalSpeedRaw, 10, -300},
    };
    // Each row breaks one condition, checks for silence, then restores it and expects the callout
    // on the first refresh. The row at exactly 30 m shows the lower height limit is strict too.
    for (const Disarm& c : cases) {
        SCOPED_TRACE(c.name);
        fssound_stand_in_clear_calls();
        refresh(5);
        EXPECT_EQ(plays(kMinimums), 0);  // latched
        host.set(c.var, c.value);
        refresh(3);
        EXPECT_EQ(plays(kMinimums), 0);
        host.set(c.var, c.restore);
        refresh();
        EXPECT_EQ(plays(kMinimums), 1);
    }
}

TEST_F(Gpws, MinimumsAndWindshearCalloutsAreNeverCutShort) {
    host.set(SimVar::GearPosition, 16383);
    host.set(SimVar::VerticalSpeedRaw, -300);
    host.set(SimVar::RadioAltitudeMetres, 50);
    // The two speed samples start at 0, so a steady 20 counts as a change of 20 at the first cycle
    // 32 refresh. At 50 m, off the ground, that starts the windshear callout at refresh 32.
    host.set(SimVar::WindSpeed, 20);
    refresh_to_cycle(33);
    EXPECT_EQ(plays(kMinimums), 1);
    EXPECT_EQ(plays(kWindshear), 1);
    fssound_stand_in_clear_calls();
    cruise();  // both conditions end while the callouts still play
    refresh(70);
    EXPECT_EQ(count(kOpStop, kMinimums), 0);
    EXPECT_EQ(count(kOpStop, kWindshear), 0);
    // The gauge does not even ask whether these two play, unlike the others, which it queries and
    // stops once their condition ends.
    EXPECT_EQ(count(kOpIsPlaying, kMinimums), 0);
    EXPECT_EQ(count(kOpIsPlaying, kWindshear), 0);
}

// Speed sampled low at cycle 0 and high at cycle 32: the two samples differ by
// 10 from the first cycle-32 refresh on, so the windshear condition holds.
class GpwsShear : public Gpws {
  protected:
    void SetUp() override {
        Gpws::SetUp();
        // 400 m is below the 500 m limit for windshear but above the 305 m of the too low, don't
        // sink and glideslope warnings.
        host.set(SimVar::RadioAltitudeMetres, 400);
    }
    std::vector<int> shear_callouts(int n) {
        std::vector<int> out;
        for (int i = 0; i < n; ++i) {
            // The speed is set for the refresh about to happen, hence the + 1. Cycle 0 then
            // samples 0 and cycle 32 samples 10; using refreshes itself would set each value one
            // refresh late and miss both sampling points.
            host.set(SimVar::WindSpeed, (refreshes + 1) % 65 < 32 ? 0 : 10);
            fssound_stand_in_clear_calls();
            refresh();
            if (plays(kWindshear) > 0) out.push_back(refreshes);
        }
        return out;
    }
};

// The counter has a period of 100 refreshes of its own, apart from the alert cycle of 65: the
// callouts at 32, 132 and 232 lie 100 apart, at cycles 32, 2 and 37.
TEST_F(GpwsShear, WindshearCalloutRepeatsAt1_33And66AndTheCounterWrapsAfter99) {
    // Counter 1 at refresh 32, 33 at 64, 66 at 97, wraps to 0 at 131, 1 again at 132.
    EXPECT_EQ(shear_callouts(235), (std::vector<int>{32, 64, 97, 132, 164, 197, 232}));
}

TEST_F(GpwsShear, WindshearCounterRestartsWhenTheConditionLapses) {
    EXPECT_EQ(shear_callouts(40), std::vector<int>{32});
    host.set(SimVar::OnGround, 1);
    // Refresh 41 on the ground sets the counter back to 0. The two samples still differ, so at
    // refresh 42 the condition holds at once and the count begins again at 1, with its callout.
    shear_callouts(1);
    host.set(SimVar::OnGround, 0);
    EXPECT_EQ(shear_callouts(2), std::vector<int>{42});
    // Exactly 500 m ends the condition at refresh 44, and 499.99 m brings it back at 45, so the
    // height limit is strict.
    host.set(SimVar::RadioAltitudeMetres, 500);
    shear_callouts(1);
    host.set(SimVar::RadioAltitudeMetres, 499.99);
    EXPECT_EQ(shear_callouts(2), std::vector<int>{45});
}

TEST_F(GpwsShear, AttitudeDirectorFlashesWindshearWhileTheCounterRuns) {
    constexpr uint32_t kWindshearText = 39;  // the dual attitude director's WINDSHEAR
    host::Gauge* adi = host.install("adi_efis_dual");
    ASSERT_NE(adi, nullptr);
    // Nearly the windows of the gauge's own lights, but with 0 excluded: a counter of 0 means no
    // windshear and has to be dark.
    auto lit = [](int count) {
        return (count >= 1 && count <= 7) || (count >= 17 && count <= 23) || (count >= 33 && count <= 39) ||
               (count >= 49 && count <= 55);
    };
    int flashes_on = 0;
    for (int i = 0; i < 235; ++i) {
        // The warning computer is refreshed first, so the attitude director sees the counter value
        // of this same refresh. The other way round the flashes would appear one refresh late.
        shear_callouts(1);
        adi->refresh();
        // Refresh 32 gives 1, 130 gives 99 and 131 gives 0 again. The case below 32 is split off
        // because the counter has not started there.
        const int count = refreshes < 32 ? 0 : (refreshes - 31) % 100;
        EXPECT_EQ(adi->visible(kWindshearText), lit(count)) << "refresh " << refreshes;
        // Guards against a test that passes with the text dark throughout, if the expected counter
        // never reached a lit window.
        flashes_on += adi->visible(kWindshearText);
    }
    EXPECT_GT(flashes_on, 0);
    // On the ground the counter drops to 0 and the warning goes out at once.
    host.set(SimVar::OnGround, 1);
    // The text has to be lit before it can be seen to go out. After 235 refreshes the counter is
    // 204 % 100 = 4, which is lit, so the loop is skipped; it matters if the number of refreshes
    // above is changed.
    while (!adi->visible(kWindshearText)) {
        host.set(SimVar::OnGround, 0);
        shear_callouts(1);
        adi->refresh();
    }
    host.set(SimVar::OnGround, 1);
    shear_callouts(1);
    adi->refresh();
    EXPECT_TRUE(adi->hidden(kWindshearText));
}

TEST_F(Gpws, MinimumsFollowsTheDecisionHeightSetOnTheAttitudeDirector) {
    host::Gauge* adi = host.install("adi_efis_dual");
    ASSERT_NE(adi, nullptr);
    host.set(SimVar::GearPosition, 16383);
    host.set(SimVar::VerticalSpeedRaw, -300);
    // Twenty clicks for 100 ft make 5 ft a click. The height is shared between the two gauges, so
    // no refresh of the attitude director is needed before the warning computer uses it.
    for (int i = 0; i < 20; ++i) adi->click_child(1);  // 200 ft down to 100 ft
    host.set(SimVar::RadioAltitudeMetres, 30.48);   // 100 ft is 30.479 m: not below
    refresh(3);
    EXPECT_EQ(plays(kMinimums), 0);
    host.set(SimVar::RadioAltitudeMetres, 30.47);
    refresh();
    EXPECT_EQ(plays(kMinimums), 1);
    // A decision height of 0 never calls minimums.
    for (int i = 0; i < 25; ++i) adi->click_child(1);
    // The callout at 30.47 m left the latch set. Levelling off for one refresh clears it, as
    // otherwise the silence below would prove nothing about the decision height.
    host.set(SimVar::VerticalSpeedRaw, 0);
    refresh();
    host.set(SimVar::VerticalSpeedRaw, -300);
    fssound_stand_in_clear_calls();
    // All three heights are above the 30 m floor, the last by a hair, so the arming conditions
    // hold and the decision height alone keeps the callout quiet.
    for (double ra : {100.0, 31.0, 30.01}) {
        host.set(SimVar::RadioAltitudeMetres, ra);
        refresh(3);
    }
    EXPECT_EQ(plays(kMinimums), 0);
}

// The change counts in either direction and must exceed 5. With 5.01 the counter starts at refresh
// 32 and reaches 33 at refresh 64; at 65 the cycle 0 sample takes the same speed, the difference
// is gone and nothing follows.
TEST_F(GpwsShear, ASpeedChangeOfExactly5IsNoWindshear) {
    struct Case {
        double speed;
        std::vector<int> callouts;
    } cases[] = {{5, {}}, {-5, {}}, {5.01, {32, 64}}, {-5.01, {32, 64}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        // From load both samples are 0: the first cycle-32 sample alone makes the difference.
        host.reload();
        // The reloaded module starts its cycle from 0, so the fixture's count has to follow.
        refreshes = 0;
        fssound_stand_in_reset();
        cruise();
        host.set(SimVar::RadioAltitudeMetres, 400);
        // The wind is set after cruise(), which would put it back to 0.
        host.set(SimVar::WindSpeed, c.speed);
        gpws = host.install("gpws");
        ASSERT_NE(gpws, nullptr);
        EXPECT_EQ(play_refreshes(kWindshear, 130), c.callouts);
    }
}

TEST_F(Gpws, MissingCalloutFileStaysSilentWhileItsLightStillShows) {
    gpws->remove();
    fssound_stand_in_reset();
    fssound_stand_in_set_load_result(kGlideslope, 0);
    fssound_stand_in_set_load_result(kTooLowTerrain, 0);
    gpws = host.install("gpws");
    host.set(SimVar::Nav1GlideslopeDeviation, -80);
    host.set(SimVar::RadioAltitudeMetres, 100);
    // A gear in between meets both conditions at once: not yet fully down for too low, and no
    // longer fully up for the glideslope.
    host.set(SimVar::GearPosition, 8000);
    fssound_stand_in_clear_calls();
    // On the way to 33 the cycle passes 1 and 32, where the two missing callouts would have
    // started, and at 33 the flashing light is lit as well as the steady one.
    refresh_to_cycle(33);
    EXPECT_TRUE(gpws->visible(kBelowGlideslopeLight));
    EXPECT_TRUE(gpws->visible(kTooLowLight));
    EXPECT_TRUE(played().empty());  // terrain (250 kt) and glideslope are both missing
    fssound_stand_in_clear_calls();
    host.set(SimVar::RadioAltitudeMetres, 400);  // both warnings end
    refresh();
    for (const FsSoundCall& c : sound_calls()) EXPECT_TRUE(c.op == kOpIsPlaying || c.op == kOpStop) << c.op;
    // Of the seven callouts two have no sound to ask about, and minimums and windshear are not
    // queried at all, which leaves three.
    EXPECT_EQ(sound_calls().size(), 3u);  // is-playing on gear, pull up and don't sink; no stop
    EXPECT_EQ(count(kOpStop, kTooLowGear), 0);
}

TEST_F(Gpws, ARefusedCalloutIsReloadedOnceAndPlayed) {
    host.set(SimVar::RadioAltitudeMetres, 100);
    // The refusal is attached to the handle the callout holds now, so it has to be set after the
    // install that handed it out.
    fssound_stand_in_set_play_result(handle(kTooLowTerrain), 0);
    fssound_stand_in_clear_calls();
    refresh();
    auto c = sound_calls();
    // At least four, since the queries for the other callouts come after these. The assertion also
    // keeps the indexing below within the log.
    ASSERT_GE(c.size(), 4u);
    EXPECT_EQ(c[0].op, kOpPlay);
    EXPECT_EQ(c[0].value, 0);
    EXPECT_EQ(c[1].op, kOpUnload);  // the refused callout is released first
    EXPECT_EQ(c[1].handle, c[0].handle);
    EXPECT_EQ(c[2].op, kOpLoad);
    EXPECT_STREQ(c[2].file, kTooLowTerrain);
    EXPECT_EQ(c[3].op, kOpPlay);
    EXPECT_EQ(c[3].handle, c[2].handle);
}

}  // namespace
