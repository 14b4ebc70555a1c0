// Golden images: a few real gauges drawn by the bench at known readings and
// compared with the pictures in tests/golden/ (per channel within kTolerance,
// and at most kMaxOff pixels off). When the artwork or the drawing changes,
// look at the new pictures and regenerate them with
//
//   GAUGE_GOLDEN_UPDATE=1 build/native/tests/native_tests --gtest_filter='*GoldenImage*'
//
// The same pictures are drawn from the real .gau files too (when the Windows
// build is there), through the emulator's own PE loader, and must match.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "host/emulator.h"
#include "host/image.h"
#include "host/render.h"

namespace {

// Draws gauges at fixed simulator readings and compares each result with a stored PNG. A kGoldens
// entry names the module, the gauge and a lambda that sets the readings; draw() turns it into a
// picture with an emulator of its own, and compare() checks that picture or, in update mode,
// stores it. Two parameterized tests share this path, one for the native module and one for the
// .gau file, so both are held to the same picture. The test parameter is an index into kGoldens.
constexpr int kTolerance = 8;
// Counts pixels, not channels: 40 pixels off still pass and the 41st fails. A channel that differs
// by exactly 8 is not off, one that differs by 9 is.
constexpr int kMaxOff = 40;

struct Golden {
    const char* file;
    const char* module;
    const char* gauge;
    std::function<void(host::Emulator&)> set;
    // Rounds of refresh and step run before the picture is taken; only the state after the last
    // round is compared, so changing the number can change the picture.
    int refreshes;
};

const Golden kGoldens[] = {
    {"altimeter_12345ft.png", "jetpanel", "altimeter",
     [](host::Emulator& h) {
         h.set(gauge::SimVar::PanelPower, 1);
         h.set(gauge::SimVar::IndicatedAltitudeFeet, 12345);
         h.set(gauge::SimVar::AltimeterSettingMillibars, 1013);
         h.set(gauge::SimVar::AltimeterSettingInHg, 29.92);
     },
     3},
    {"autopilot_alt_hold_lit.png", "jetpanel", "autopilot",
     [](host::Emulator& h) {
         h.set(gauge::SimVar::PanelPower, 1);
         h.set(gauge::SimVar::PanelLights, 1);
         h.set(gauge::SimVar::IndicatedAltitudeFeet, 12345);
         h.set(gauge::SimVar::IndicatedAirspeedKnots, 250);
         h.set(gauge::SimVar::AutopilotAirspeedHoldKnots, 250);
         h.set(gauge::SimVar::AutopilotMasterEngaged, 1);
     },
     3},
    {"n1_1_87_6.png", "jetpanel", "n1_1",
     [](host::Emulator& h) {
         h.set(gauge::SimVar::PanelPower, 1);
         h.set(gauge::SimVar::Engine1N1Percent, 87.6);
     },
     40},
    {"egt_2_lit_650.png", "jetpanel", "egt_2",
     [](host::Emulator& h) {
         h.set(gauge::SimVar::PanelPower, 1);
         h.set(gauge::SimVar::PanelLights, 1);
         h.set(gauge::SimVar::Engine2Egt, 650);
     },
     40},
    // Course on the heading points up, the heading bug 30 degrees right, the
    // ADF station 30 degrees right, a TO arrow ahead.
    {"hsi_course_on_heading_270.png", "jetpanel", "hsi_efis",
     [](host::Emulator& h) {
         h.set(gauge::SimVar::DisplayPower, 1);
         h.set(gauge::SimVar::Heading, 270);
         h.set(gauge::SimVar::Nav1Course, 270);
         h.set(gauge::SimVar::AutopilotSelectedHeading, 300);
         h.set(gauge::SimVar::AdfSignal, 1);
         h.set(gauge::SimVar::AdfRelativeBearing, 30);
         h.set(gauge::SimVar::Dme1Signal, 1);
         // Written as an integer, unlike the other readings, which go in as doubles.
         h.set_u32(gauge::SimVar::Nav1ToFrom, 1);
         h.set(gauge::SimVar::WindDirection, 300);
         h.set(gauge::SimVar::WindSpeed, 10);
     },
     2},
    // Needle 1 on a station straight ahead, needle 2 on one to the right.
    {"rmi_ahead_and_right.png", "jetpanel", "rmi",
     [](host::Emulator& h) {
         h.set(gauge::SimVar::PanelPower, 1);
         h.set(gauge::SimVar::DisplayPower, 1);
         h.set(gauge::SimVar::Heading, 45);
         h.set(gauge::SimVar::RmiNeedle1VorBearing, 0);
         h.set(gauge::SimVar::RmiNeedle2VorBearing, 90);
     },
     2},
    {"hud_heading_273.png", "hud_heading", "hud_heading",
     [](host::Emulator& h) { h.set(gauge::SimVar::HeadingForHud, 273.9); }, 2},
};

// On a failed load or install the returned image is empty and *why says what went wrong. Breaches
// are appended to *why even when a picture was drawn, so the caller must find it empty before
// using the image.
host::Image draw(const Golden& g, const std::string& path, std::string* why) {
    host::Emulator emu;
    if (!emu.load(path)) {
        *why = "cannot load " + path;
        return {};
    }
    // The readings go in after the load and before the install, so whatever the gauge reads while
    // being installed already has its value.
    g.set(emu);
    host::Gauge* gauge = emu.install(g.gauge);
    if (!gauge) {
        *why = std::string("no gauge ") + g.gauge;
        return {};
    }
    // Declared after emu, so the bitmaps and the renderer are destroyed before the emulator that
    // holds the module.
    host::ModuleBitmaps bitmaps(emu.module_handle());
    host::GaugeRenderer renderer(*gauge, bitmaps);
    for (int i = 0; i < g.refreshes; ++i) {
        gauge->refresh();
        renderer.step();
    }
    host::Image img = renderer.draw();
    for (const std::string& v : emu.violations()) *why += "host contract breach: " + v + "; ";
    return img;
}

void compare(const host::Image& got, const Golden& g, const std::string& what) {
    const std::string file = std::string(GAUGE_GOLDEN_DIR) + "/" + g.file;
    // Only the presence of the variable counts: setting it to 0 also rewrites the pictures.
    if (std::getenv("GAUGE_GOLDEN_UPDATE")) {
        ASSERT_TRUE(host::write_png(file, got)) << file;
        return;
    }
    host::Image want;
    std::string error;
    ASSERT_TRUE(host::read_png(file, &want, &error)) << error << " (regenerate with GAUGE_GOLDEN_UPDATE=1)";
    // The sizes must stop the function when they differ, because the loop below indexes both pixel
    // arrays with the bounds of the first.
    ASSERT_EQ(got.width, want.width) << what;
    ASSERT_EQ(got.height, want.height) << what;
    int off = 0;
    // Pixels are three consecutive channel bytes, so i moves from pixel to pixel.
    for (size_t i = 0; i < got.pixels.size(); i += 3)
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(got.pixels[i + c]) - int(want.pixels[i + c])) > kTolerance) {
                ++off;
                // One channel out of tolerance is enough; leaving here keeps a pixel from being
                // counted up to three times.
                break;
            }
    EXPECT_LE(off, kMaxOff) << what << ": " << off << " pixels differ from " << file;
    // The check above does not end the function, so a failing picture still reaches this line and
    // is kept in the temporary directory under the golden's name, to be looked at beside it.
    if (off > kMaxOff) host::write_png(::testing::TempDir() + "/" + g.file, got);
}

class GoldenImage : public ::testing::TestWithParam<int> {};

TEST_P(GoldenImage, NativeModuleDrawsAsTheGoldenPicture) {
    const Golden& g = kGoldens[GetParam()];
    std::string why;
    const host::Image img = draw(g, std::string(GAUGE_MODULE_DIR) + "/" + g.module + ".so", &why);
    // Must come before compare(): in update mode a failed or rule-breaking drawing would otherwise
    // overwrite the golden picture.
    ASSERT_TRUE(why.empty()) << why;
    compare(img, g, std::string("native ") + g.gauge);
}

TEST_P(GoldenImage, RealGauFileDrawsTheSame) {
#if defined(GAUGE_GAU_DIR)
    const Golden& g = kGoldens[GetParam()];
    const std::string path = std::string(GAUGE_GAU_DIR) + "/" + g.module + ".gau";
    // Update mode skips this test so that only the native drawing writes the pictures; the .gau
    // drawing is then compared with them in a normal run.
    if (!std::ifstream(path) || std::getenv("GAUGE_GOLDEN_UPDATE")) GTEST_SKIP() << path << " not built";
    std::string why;
    const host::Image img = draw(g, path, &why);
    ASSERT_TRUE(why.empty()) << why;
    compare(img, g, std::string(".gau ") + g.gauge);
#else
    GTEST_SKIP() << "the real .gau files are not drawn under the sanitizers";
#endif
}

// The range excludes its end, so the indices cover the table exactly and a new entry gets both
// tests without further changes.
INSTANTIATE_TEST_SUITE_P(Gauges, GoldenImage, ::testing::Range(0, int(std::size(kGoldens))),
                         [](const auto& info) {
                             // The file name up to its first dot becomes the test's name, for
                             // example n1_1_87_6. gtest wants these names unique and made of
                             // letters, digits and underscores, which limits how a golden file may
                             // be called.
                             std::string n = kGoldens[info.param].file;
                             return n.substr(0, n.find('.'));
                         });

}  // namespace
