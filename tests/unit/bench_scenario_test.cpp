// A short scenario flown through the bench end to end: parsed from text,
// run against the native main panel module, its trace checked and its
// frames and page written.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "host/image.h"
#include "host/scenario.h"

namespace {

// The numbers here are chosen so the flight test can assert exact output. The nine events are five
// settings at refresh 0, a setting and a click at 3, a note at 4 and the ramp; changing their
// count or order shifts the indices the parse test reads. At 18 refreshes a second the twelve
// refreshes cover two thirds of a second.
const char* kScenario = R"(title Autopilot disconnect, short
module jetpanel
gauge autopilot 0 0
gauge altimeter 0 140
gauge gpws 300 140
panel 820 420
rate 18
refreshes 12
capture 2 last
at 0 set PanelPower 1
at 0 set AutopilotMasterEngaged 1
at 0 set IndicatedAltitudeFeet 12345
at 0 set RadioAltitudeMetres 3000
at 0 set GearPosition 16383
at 3 set AutopilotMasterEngaged 0
at 3 click autopilot 770 70
at 4 note disengaged
at 5..9 ramp IndicatedAltitudeFeet 12345 12000
)";

// A good text is parsed first and its fields checked, then each broken text must fail with a
// message that says where and why.
TEST(BenchScenario, ParsesAndRejectsWithTheLine) {
    host::Scenario sc;
    std::string error;
    ASSERT_TRUE(host::parse_scenario_text(kScenario, "short.scn", &sc, &error)) << error;
    EXPECT_EQ(sc.gauges.size(), 3u);
    EXPECT_EQ(sc.refreshes, 12);
    // Fatal on purpose: the lines below index into events and call back(), which would read out of
    // bounds on a shorter list.
    ASSERT_EQ(sc.events.size(), 9u);
    EXPECT_EQ(sc.events[2].var, 74u);  // by catalogue name
    EXPECT_EQ(sc.events.back().kind, host::Event::kRamp);
    EXPECT_EQ(sc.events.back().until, 9);

    struct Bad {
        const char* text;
        // Only a fragment of the expected message, matched with find, so wording after it may
        // change freely. The late-event case carries no line number in its fragment.
        const char* why;
    } bad[] = {
        {"module jetpanel\ngauge altimeter 0 0\nat 1 set NoSuchVariable 1\n", "short.scn:3: unknown simulator variable"},
        {"module jetpanel\ngauge altimeter 0 0\nat 5..2 ramp 74 0 1\n", "short.scn:3: a range"},
        {"gauge altimeter 0 0\n", "short.scn:1: a gauge before any module line"},
        {"module jetpanel\ngauge altimeter 0 0\nrefreshes 3\nat 9 set 74 1\n", "an event after the last refresh"},
        {"module jetpanel\ngauge altimeter 0 0\nwobble\n", "short.scn:3: unknown line"},
    };
    for (const Bad& b : bad) {
        EXPECT_FALSE(host::parse_scenario_text(b.text, "short.scn", &sc, &error)) << b.text;
        EXPECT_NE(error.find(b.why), std::string::npos) << error;
    }
}

TEST(BenchScenario, FliesDrawsAndTracesTheNativeModule) {
    host::Scenario sc;
    std::string error;
    ASSERT_TRUE(host::parse_scenario_text(kScenario, "short.scn", &sc, &error)) << error;
    host::ScenarioOptions opt;
    // GAUGE_MODULE_DIR comes from the build as a string literal, as GAUGE_SCENARIO_DIR does below.
    opt.module_dir = GAUGE_MODULE_DIR;
    opt.out_dir = ::testing::TempDir() + "/bench_scenario_test";
    std::string trace;
    ASSERT_EQ(host::run_scenario(sc, opt, &trace), 0) << trace;

    auto has = [&](const std::string& line) { return trace.find(line) != std::string::npos; };
    EXPECT_TRUE(has("drawing the native modules")) << trace;
    EXPECT_TRUE(has("panel 820 x 420, 3 gauge(s)"));
    EXPECT_TRUE(has("refresh 3 click autopilot at (770,70): hit"));
    EXPECT_TRUE(has("sound started Sound\\Jetpanel_ap_disc.wav"));
    EXPECT_TRUE(has("refresh 4 note: disengaged"));
    // The time is the refresh number over the rate: 2 / 18 = 0.111111 here, and 12 / 18 = 0.666667
    // for the frame captured at "last".
    EXPECT_TRUE(has("frame 1 refresh 2 time 0.111111 s"));
    EXPECT_TRUE(has("frame 2 refresh 12 time 0.666667 s"));
    // The altimeter's hundreds pointer: 345 ft, then 0 ft on the dial's top
    // point once the altitude has come down to 12000.
    EXPECT_TRUE(has("altimeter 17 needle shown 345 at ")) << trace;
    EXPECT_TRUE(has("altimeter 17 needle shown 0 at 0 deg")) << trace;
    EXPECT_FALSE(has("breach"));

    host::Image frame;
    ASSERT_TRUE(host::read_png(opt.out_dir + "/frame_0002.png", &frame, &error)) << error;
    EXPECT_EQ(frame.width, 820);
    EXPECT_EQ(frame.height, 420);
    std::ifstream page(opt.out_dir + "/index.html");
    std::stringstream text;
    text << page.rdbuf();
    // The picture must be embedded in the page as base64 rather than linked.
    EXPECT_NE(text.str().find("data:image/png;base64,"), std::string::npos);
    EXPECT_NE(text.str().find("type=\"range\""), std::string::npos);
    std::ifstream written(opt.out_dir + "/trace.txt");
    std::stringstream written_text;
    written_text << written.rdbuf();
    // The file must equal the returned trace character for character, so a line added to only one
    // of them fails here.
    EXPECT_EQ(written_text.str(), trace);
}

// Every shipped scenario reads without an error.
TEST(BenchScenario, ShippedScenariosParse) {
    for (const char* name : {"cold_and_dark", "takeoff_climb", "ils_autoland", "ap_disconnect", "night_lighting"}) {
        host::Scenario sc;
        std::string error;
        // A non-fatal check, so one broken scenario does not keep the remaining ones from being
        // tried.
        EXPECT_TRUE(host::parse_scenario(std::string(GAUGE_SCENARIO_DIR) + "/" + name + ".scn", &sc, &error)) << error;
        EXPECT_GT(sc.gauges.size(), 60u) << name;
    }
}

}  // namespace
