// The horizontal situation indicator through the host emulator: pointer
// angles, the readouts as the host draws them, the unpowered display, the
// GPS course switch of the autopilot panel changing the NAV source, and the
// second bearing pointer on the second ADF with each stand-in of the library.
#include <string>
#include <vector>

#include "frame/gauge_frame.h"
#include "frame/units.h"
#include "jetpanel/flight/hsi_logic.h"
#include "support/adf2_library.h"

namespace {
using namespace gauge;
using testing_support::Adf2Library;
using testing_support::JetpanelWithAdf2;

using enum jetpanel::hsi::Position;
// Lets the GPS angles, which the host holds in radians, be written in degrees. The round trip is
// not exact, so values that pass through it are compared with a tolerance.
constexpr double kRadiansPerDegree = 1 / gauge::units::kDegreesPerRadian;

// Base fixture without a second ADF library. SetUp does not install the gauge; each test calls
// install() itself, and hsi is null until then.
class Hsi : public JetpanelWithAdf2 {
  protected:
    host::Gauge* hsi = nullptr;
    void SetUp() override { start(Adf2Library::kNone); }
    void install() {
        // Powered, on a VOR with DME, flying TO it.
        host.set(SimVar::DisplayPower, 1);
        // The identifier and the distance are blanked without this signal, so most readout checks
        // depend on it.
        host.set(SimVar::Dme1Signal, 1);
        host.set(SimVar::Dme1DistanceNm, 12.3);
        host.set_u32(SimVar::Nav1ToFrom, 1);
        // The frequency is binary coded decimal without its leading 1: the digits 1090 are shown
        // as 110.90.
        host.set_u32(SimVar::Nav1ActiveFrequencyBcd, 0x1090);
        host.set_text(SimVar::Nav1StationIdent, "ABC");
        // The raw value is Mach times 20480, so this is Mach 0.5.
        host.set(SimVar::MachRaw, 0.5 * 20480);
        hsi = host.install("hsi_efis");
        ASSERT_NE(hsi, nullptr);
    }
};

TEST_F(Hsi, PointersTurnRelativeToTheHeading) {
    install();
    struct Case {
        double heading, course, expected;
    };
    // The pointer angle is course less heading, brought into 0 to 360: 10 - 350 = -340 becomes 20,
    // and 350 - 10 stays 340. The two rows cross north in opposite directions.
    for (const Case& c : {Case{350, 10, 20}, Case{10, 350, 340}, Case{123, 123, 0}}) {
        host.set(SimVar::Heading, c.heading);
        // One angle is given to the course, the selected heading and the wind, so a single
        // expected value serves all the pointers.
        host.set(SimVar::Nav1Course, c.course);
        host.set(SimVar::AutopilotSelectedHeading, c.course);
        host.set(SimVar::WindDirection, c.course);
        hsi->refresh();
        EXPECT_DOUBLE_EQ(hsi->value(kCoursePointer), c.expected) << c.heading;
        EXPECT_DOUBLE_EQ(hsi->value(kFromArrow), c.expected);
        // The half turn is added after the wrap and not wrapped again: for 340 the value is 520.
        // The bar just below turns the other way, with the sign reversed.
        EXPECT_DOUBLE_EQ(hsi->value(kToArrow), c.expected + 180);
        EXPECT_DOUBLE_EQ(hsi->value(kHeadingMarker), c.expected + 180);
        EXPECT_DOUBLE_EQ(hsi->value(kWindArrow), c.expected);
        EXPECT_DOUBLE_EQ(hsi->value(kWhiteBar, host::kRotation), -c.expected);
        EXPECT_DOUBLE_EQ(hsi->value(kRose, host::kRotation), c.heading);
    }
    // The last row left course and heading equal, so the bars are not turned here. A deviation of
    // 40 shifts both by -10, a quarter with the sign reversed, and both bars move whether shown or
    // not.
    host.set(SimVar::Nav1LocalizerDeviation, 40);
    host.set(SimVar::Nav1GlideslopeDeviation, -20);
    hsi->refresh();
    EXPECT_DOUBLE_EQ(hsi->value(kWhiteBar, host::kX), -10);
    EXPECT_DOUBLE_EQ(hsi->value(kMagentaBar, host::kX), -10);
    EXPECT_DOUBLE_EQ(hsi->value(kGlideslopePointer, host::kY), -7);
}

TEST_F(Hsi, ReadoutsAsTheHostDrawsThem) {
    install();
    host.set(SimVar::Heading, 5);
    host.set(SimVar::WindDirection, 270);
    // The readout multiplies the speed by 2.2369, so dividing here gives a displayed 10.
    host.set(SimVar::WindSpeed, 10 / 2.2369);
    host.set(SimVar::TotalAirTemperatureRaw, 15.0 / 256);
    hsi->refresh();
    EXPECT_EQ(hsi->text(kHeadingText), "005");
    EXPECT_EQ(hsi->text(kWindText), "270/10");
    // A short identifier is padded on the left to the five characters of the window.
    EXPECT_EQ(hsi->text(kIdentText), "  ABC");
    EXPECT_EQ(hsi->text(kDistanceText), "DME12.3");
    EXPECT_EQ(hsi->text(kNavSourceText), "VOR 1");
    // The 15 degrees are total temperature. The static value at Mach 0.5 is 288.15 / 1.05 = 274.4
    // K, where half the speed of sound is about 323 knots; leaving out that step would give about
    // 331.
    EXPECT_EQ(hsi->text(kSpeedText), "TAS 323");  // Mach 0.5 at 15 degrees C
    EXPECT_EQ(hsi->text(kFrequencyText), "110.90");
    // The element's value keeps the raw coded number while the text is formatted from it.
    EXPECT_EQ(hsi->value(kFrequencyText), 0x1090);

    struct Case {
        double nm;
        const char* shown;
    };
    // Decimals are cut, not rounded: 9.99 shows 9.9 and 0.58 shows 0.5. The decimal is dropped for
    // the larger values, and 1500 is held at 999, so the text keeps its seven characters.
    for (const Case& c : {Case{0, "DME 0.0"}, Case{9.99, "DME 9.9"}, Case{10, "DME10.0"}, Case{150, "DME 150"},
                          Case{1500, "DME 999"}, Case{0.58, "DME 0.5"}}) {
        host.set(SimVar::Dme1DistanceNm, c.nm);
        hsi->refresh();
        EXPECT_EQ(hsi->text(kDistanceText), c.shown) << c.nm;
    }
    host.set(SimVar::Dme1Signal, 0);
    hsi->refresh();
    EXPECT_EQ(hsi->text(kDistanceText), "DME ---");
    EXPECT_EQ(hsi->text(kIdentText), "     ");

    // Identifiers longer than the window are cut; a missing one shows nothing.
    host.set(SimVar::Dme1Signal, 1);
    host.set_text(SimVar::Nav1StationIdent, "LONGIDENT");
    hsi->refresh();
    EXPECT_EQ(hsi->text(kIdentText), "LONGI");
    // A zero in place of the string, as opposed to an empty string, must be taken as no
    // identifier.
    host.set_u32(SimVar::Nav1StationIdent, 0);
    hsi->refresh();
    EXPECT_EQ(hsi->text(kIdentText), "     ");

    // On a localizer: no speed, the source by the glideslope.
    host.set(SimVar::Nav1IsLocalizer, 1.0);
    host.set(SimVar::GlideslopeSignal, 1.0);
    hsi->refresh();
    EXPECT_EQ(hsi->text(kNavSourceText), "ILS 1");
    EXPECT_EQ(hsi->text(kSpeedText), "       ");
    host.set(SimVar::GlideslopeSignal, 0);
    hsi->refresh();
    EXPECT_EQ(hsi->text(kNavSourceText), "LOC 1");
}

// A readout is left alone when all the inputs it tests are -9999, so the last good text stays
// instead of being redrawn from the missing data.
TEST_F(Hsi, ReadoutsKeepTheirTextWhileEveryInputIsTheSentinel) {
    install();
    host.set(SimVar::Heading, 90);
    hsi->refresh();
    ASSERT_EQ(hsi->text(kHeadingText), "090");
    ASSERT_EQ(hsi->text(kDistanceText), "DME12.3");
    host.set(SimVar::Heading, -9999);
    host.set(SimVar::Dme1DistanceNm, -9999);
    // The distance tests both its sources, the DME and the GPS one, whichever is selected, so both
    // have to be missing for the text to stay.
    host.set(SimVar::GpsWaypointDistanceMetres, -9999);
    host.set(SimVar::WindDirection, -9999);
    host.set(SimVar::WindSpeed, -9999);
    hsi->refresh();
    EXPECT_EQ(hsi->text(kHeadingText), "090");
    EXPECT_EQ(hsi->text(kDistanceText), "DME12.3");
    // No wind was set before, so the first refresh wrote zeros, and those are what is kept.
    EXPECT_EQ(hsi->text(kWindText), "000/00");
    // One input off the sentinel is enough to rewrite.
    host.set(SimVar::GpsWaypointDistanceMetres, 0);
    hsi->refresh();
    // The DME distance is still -9999, so the rewrite shows dashes although the signal is present.
    EXPECT_EQ(hsi->text(kDistanceText), "DME ---");
}

// Each readout with only some of its inputs at the sentinel is rewritten; a
// further input (no DME, a localizer, the GPS course) makes the rewrite show.
TEST_F(Hsi, ReadoutsRewriteUnlessEveryInputTheyTestIsTheSentinel) {
    install();
    constexpr double kNoData = -9999;
    struct Input {
        SimVar var;
        double value;
    };
    struct Case {
        const char* what;
        uint32_t position;
        std::vector<Input> inputs;
        const char* shown;  // null: the text stays
    };
    // The last input of most rows would visibly change the text if a rewrite took place. Without
    // it a kept text and one rewritten with the same content could not be told apart.
    const Case cases[] = {
        {"ident, tick alone", kIdentText, {{SimVar::TickCounter, kNoData}, {SimVar::Dme1Signal, 0}}, "     "},
        {"ident, tick and station",
         kIdentText,
         {{SimVar::TickCounter, kNoData}, {SimVar::Nav1StationIdent, kNoData}, {SimVar::Dme1Signal, 0}},
         "     "},
        {"ident, all three",
         kIdentText,
         {{SimVar::TickCounter, kNoData},
          {SimVar::Nav1StationIdent, kNoData},
          {SimVar::GpsWaypointIdent, kNoData},
          {SimVar::Dme1Signal, 0}},
         nullptr},
        {"speed, Mach alone", kSpeedText, {{SimVar::MachRaw, kNoData}, {SimVar::Nav1IsLocalizer, 1}}, "       "},
        {"speed, Mach and TAT",
         kSpeedText,
         {{SimVar::MachRaw, kNoData}, {SimVar::TotalAirTemperatureRaw, kNoData}, {SimVar::Nav1IsLocalizer, 1}},
         "       "},
        {"speed, all three",
         kSpeedText,
         {{SimVar::MachRaw, kNoData},
          {SimVar::TotalAirTemperatureRaw, kNoData},
          {SimVar::GroundSpeedMetresPerSecond, kNoData},
          {SimVar::Nav1IsLocalizer, 1}},
         nullptr},
        // "%03d/%02d" of -9999 and 10, cut to the six characters of the window.
        {"wind, direction alone", kWindText, {{SimVar::WindDirection, kNoData}}, "-9999/"},
        {"wind, both", kWindText, {{SimVar::WindDirection, kNoData}, {SimVar::WindSpeed, kNoData}}, nullptr},
        {"frequency", kFrequencyText, {{SimVar::Nav1ActiveFrequencyBcd, kNoData}, {SimVar::GpsDrivesNav1, 1}},
         nullptr},
    };
    // Every input is put back before each row, since the row before left some at -9999. The
    // refresh that follows writes a full text, which is the one a null row expects to find
    // unchanged.
    for (const Case& c : cases) {
        host.set(SimVar::TickCounter, 7);
        host.set(SimVar::Dme1Signal, 1);
        host.set_text(SimVar::Nav1StationIdent, "ABC");
        host.set_u32(SimVar::GpsWaypointIdent, 0);
        host.set(SimVar::MachRaw, 0.5 * 20480);
        host.set(SimVar::TotalAirTemperatureRaw, 15.0 / 256);
        host.set(SimVar::GroundSpeedMetresPerSecond, 100);
        host.set(SimVar::Nav1IsLocalizer, 0);
        host.set(SimVar::WindDirection, 270);
        host.set(SimVar::WindSpeed, 10 / 2.2369);
        host.set_u32(SimVar::Nav1ActiveFrequencyBcd, 0x1090);
        host.set(SimVar::GpsDrivesNav1, 0);
        hsi->refresh();
        // A copy is taken because the next refresh may rewrite the text.
        const std::string before = hsi->text(c.position);
        for (const Input& in : c.inputs) host.set(in.var, in.value);
        hsi->refresh();
        EXPECT_EQ(hsi->text(c.position), c.shown ? std::string(c.shown) : before) << c.what;
    }
}

TEST_F(Hsi, UnpoweredDisplayKeepsOnlyRoseMaskMarkerAndCoursePointer) {
    install();
    host.set(SimVar::AdfSignal, 1);
    host.set(SimVar::GlideslopeSignal, 1.0);
    host.set(SimVar::Nav1IsLocalizer, 1.0);
    hsi->refresh();
    // Seen lit first, with the signals they need, so that their going dark below is due to the
    // power and not to a missing signal.
    EXPECT_TRUE(hsi->visible(kGlideslopeScale));
    EXPECT_TRUE(hsi->visible(kMagentaBar));
    EXPECT_TRUE(hsi->visible(kBearing1));
    host.set(SimVar::DisplayPower, 0);
    hsi->refresh();
    // Walks the positions by number, so it relies on the enum listing all the readouts without a
    // gap between these two names. The next loop does the same from the TO arrow to the wind
    // arrow.
    for (uint32_t p = kHeadingText; p <= kFrequencyText; ++p) EXPECT_TRUE(hsi->hidden(p)) << p;
    for (uint32_t p = kToArrow; p <= kWindArrow; ++p) EXPECT_TRUE(hsi->hidden(p)) << p;
    EXPECT_TRUE(hsi->hidden(kBearing1));
    EXPECT_TRUE(hsi->hidden(kBearing2));  // no library: no signal
    for (uint32_t p : {0u, 1u, 2u, 10u, 13u}) EXPECT_TRUE(hsi->visible(p)) << p;
}

TEST_F(Hsi, HeaderAndElementsAsTheHostReadsThem) {
    install();
    auto* h = static_cast<GaugeHeader700*>(hsi->header());
    EXPECT_EQ(h->size_mm, 100u);
    ASSERT_NE(h->mouse_list, nullptr);
    EXPECT_TRUE(hsi->children().empty());
    // The length is checked before the casts below, which read each record as the type expected at
    // its position. An element inserted earlier in the chain would make them read the wrong kind
    // of record.
    ASSERT_EQ(hsi->chain_length(), 21u);
    auto* ident = reinterpret_cast<String700*>(hsi->at(kIdentText).record);
    // This is the width that cuts a long identifier to five characters and pads a short one.
    EXPECT_EQ(ident->char_count, 5);
    EXPECT_STREQ(ident->font, "Glass Gauge");
    EXPECT_EQ(ident->font_weight, 400);
    EXPECT_EQ(ident->draw_flags, 0x24u);
    // Three sources, as many as the inputs that must all be missing before the identifier is left
    // alone.
    EXPECT_EQ(ident->source[0].id, 1u);
    EXPECT_EQ(ident->source[1].id, 47u);
    EXPECT_EQ(ident->source[2].id, 839u);
    auto* freq = reinterpret_cast<String700*>(hsi->at(kFrequencyText).record);
    EXPECT_EQ(freq->draw_flags, 0x26u);
    EXPECT_EQ(freq->text_colour, 0x10A800u);
    EXPECT_EQ(freq->highlight_colour, 0x10A800u);
    auto* distance = reinterpret_cast<String700*>(hsi->at(kDistanceText).record);
    EXPECT_EQ(distance->background_colour, 0x101010u);
    // The hidden bit changes with visibility, so it is masked out and only the fixed flags are
    // compared.
    EXPECT_EQ(distance->header.image_flags & ~kHidden, 0x6u);
    auto* marker = reinterpret_cast<Needle700*>(hsi->at(kHeadingMarker).record);
    EXPECT_EQ(marker->header.offset_y, -74);
    EXPECT_EQ(marker->header.image_flags & ~kHidden, 0x87u);
    EXPECT_EQ(marker->header.failures[0].key, 20u);
    EXPECT_EQ(marker->header.failures[0].action, 3u);
}

// ------------------------------------------------------------ GPS switch

// The autopilot panel's GPS course switch beside the HSI. A click has the
// host send the toggle event; the host then flips variable 848, as here.
class HsiWithGpsSwitch : public Hsi {
  protected:
    host::Gauge* gps_switch = nullptr;
    // Sets up both sources at once with different values for everything, so each readout shows
    // which source it was taken from.
    void SetUp() override {
        Hsi::SetUp();
        install();
        gps_switch = host.install("gps_switch");
        ASSERT_NE(gps_switch, nullptr);
        host.set(SimVar::Heading, 90);
        host.set(SimVar::Nav1Course, 120);
        host.set(SimVar::Nav1LocalizerDeviation, 40);
        host.set(SimVar::AdfRelativeBearing, 275);
        host.set(SimVar::AdfSignal, 1);
        host.set(SimVar::GpsDesiredCourseRadians, 180 * kRadiansPerDegree);
        host.set(SimVar::GpsCrossTrackDeviation, 1000);
        host.set(SimVar::GpsWaypointBearingRadians, -90 * kRadiansPerDegree);
        // 100000 m are 53.996 nautical miles, which the readout cuts to 53.9.
        host.set(SimVar::GpsWaypointDistanceMetres, 100000);
        host.set_text(SimVar::GpsWaypointIdent, "WPTNAMED");
        host.set(SimVar::GroundSpeedMetresPerSecond, 250 / 1.936);
    }
    void flip() {
        // Clears earlier events so that the count of one below belongs to this click.
        host.clear_logs();
        ASSERT_TRUE(gps_switch->click(30, 5));
        ASSERT_EQ(host.count(KeyEvent::GpsDrivesNav1Toggle), 1);
        // The gauge only sends the event; the variable is changed here, and both gauges are then
        // refreshed to see it. A test that left this out would find the source unchanged after the
        // click.
        host.set(SimVar::GpsDrivesNav1, host.get(SimVar::GpsDrivesNav1) == 0 ? 1.0 : 0.0);
        host.refresh_all();
    }
};

TEST_F(HsiWithGpsSwitch, TheSwitchMakesTheGpsTheNavSourceAndBack) {
    host.refresh_all();
    EXPECT_EQ(gps_switch->value(1), 0.0);
    EXPECT_EQ(hsi->text(kNavSourceText), "VOR 1");
    EXPECT_DOUBLE_EQ(hsi->value(kCoursePointer), 30);
    EXPECT_DOUBLE_EQ(hsi->value(kWhiteBar, host::kX), -10);
    // The ADF bearing is already relative, so the heading of 90 is not taken off again. The GPS
    // bearing further down is absolute and does have it subtracted.
    EXPECT_DOUBLE_EQ(hsi->value(kBearing1), 275);
    EXPECT_EQ(hsi->text(kIdentText), "  ABC");
    EXPECT_EQ(hsi->text(kDistanceText), "DME12.3");
    EXPECT_EQ(hsi->text(kFrequencyText), "110.90");
    EXPECT_EQ(hsi->text(kSpeedText).substr(0, 4), "TAS ");
    EXPECT_TRUE(hsi->visible(kToArrow));
    EXPECT_TRUE(hsi->visible(kWhiteBar));

    flip();
    EXPECT_EQ(gps_switch->value(1), 1.0);
    EXPECT_EQ(hsi->text(kNavSourceText), "GPS  ");
    EXPECT_NEAR(hsi->value(kCoursePointer), 90, 1e-3);     // 180 on a heading of 90
    EXPECT_NEAR(hsi->value(kBearing1), 180, 1e-3);         // -90 is 270, less the heading
    // The GPS cross track deviation has its own scaling: 1000 gives -2.75, where the localizer's
    // 40 gave -10.
    EXPECT_NEAR(hsi->value(kWhiteBar, host::kX), -11 * 0.25, 1e-9);
    EXPECT_NEAR(hsi->value(kMagentaBar, host::kRotation), -90, 1e-3);
    EXPECT_EQ(hsi->text(kIdentText), "WPTNA");
    EXPECT_EQ(hsi->text(kDistanceText), "GPS53.9");
    EXPECT_EQ(hsi->text(kSpeedText), "250 KTS");
    EXPECT_EQ(hsi->text(kFrequencyText), "      ");
    // The TO arrow goes although the VOR still reports TO, as it belongs to the other source.
    EXPECT_TRUE(hsi->hidden(kToArrow));
    EXPECT_TRUE(hsi->visible(kWhiteBar));
    EXPECT_TRUE(hsi->visible(kBearing1));

    // No active waypoint: bearing pointer 1 and both bars go, "GPS ---".
    host.set(SimVar::GpsWaypointBearingRadians, 0);
    // A bearing of exactly 0 is taken as no waypoint. The distance and identifier are still set at
    // this point, yet both readouts are blanked on the bearing alone.
    host.refresh_all();
    EXPECT_TRUE(hsi->hidden(kBearing1));
    EXPECT_TRUE(hsi->hidden(kWhiteBar));
    EXPECT_TRUE(hsi->hidden(kMagentaBar));
    EXPECT_EQ(hsi->text(kDistanceText), "GPS ---");
    EXPECT_EQ(hsi->text(kIdentText), "     ");

    // Switching back restores the VOR display in full while the GPS bearing is still 0, so the
    // missing waypoint affects the GPS source only.
    flip();
    EXPECT_EQ(hsi->text(kNavSourceText), "VOR 1");
    EXPECT_DOUBLE_EQ(hsi->value(kCoursePointer), 30);
    EXPECT_EQ(hsi->text(kIdentText), "  ABC");
    EXPECT_EQ(hsi->text(kFrequencyText), "110.90");
}

TEST_F(HsiWithGpsSwitch, OnALocalizerTheBarTurnsMagentaWhicheverTheSource) {
    host.set(SimVar::Nav1IsLocalizer, 1.0);
    host.refresh_all();
    EXPECT_TRUE(hsi->visible(kMagentaBar));
    EXPECT_TRUE(hsi->hidden(kWhiteBar));
    EXPECT_EQ(hsi->text(kNavSourceText), "LOC 1");
    // The colour follows the localizer flag and not the source: the text changes to GPS, but the
    // bar stays magenta until the flag is cleared below.
    flip();
    EXPECT_TRUE(hsi->visible(kMagentaBar));
    EXPECT_TRUE(hsi->hidden(kWhiteBar));
    EXPECT_EQ(hsi->text(kNavSourceText), "GPS  ");
    host.set(SimVar::Nav1IsLocalizer, 0);
    host.refresh_all();
    EXPECT_TRUE(hsi->hidden(kMagentaBar));
    EXPECT_TRUE(hsi->visible(kWhiteBar));
}

// ------------------------------------------------------------ second ADF

class HsiSecondAdf : public testing_support::Adf2Variants {};

// Runs once per library variant, each offering a different set of functions. The expectations are
// worked out from has(), so one body covers the complete library, partial ones and none.
TEST_P(HsiSecondAdf, BearingPointer2FollowsTheLibrary) {
    host.set(SimVar::DisplayPower, 1);
    host::Gauge* hsi = host.install("hsi_efis");
    ASSERT_NE(hsi, nullptr);
    EXPECT_EQ(rx.calls[kAdf2Activate], has(kAdf2Activate) ? 1 : 0);
    rx.signal = 1;
    rx.bearing_mag_relative = 45;
    hsi->refresh();
    // The pointer's visibility depends on the signal function alone. A library with a signal but
    // no bearing function still shows the pointer, at 0.
    const bool heard = has(kAdf2Signal);
    EXPECT_EQ(hsi->visible(kBearing2), heard);
    EXPECT_EQ(hsi->value(kBearing2), heard && has(kAdf2BearingMagRelative) ? 45.0 : 0.0);
    rx.signal = 0;
    // The count is kept so that the refresh without a signal can be shown not to ask for a bearing
    // at all; the value goes to 0 rather than staying at 45.
    const int asked = rx.calls[kAdf2BearingMagRelative];
    hsi->refresh();
    EXPECT_TRUE(hsi->hidden(kBearing2));
    EXPECT_EQ(hsi->value(kBearing2), 0.0);
    EXPECT_EQ(rx.calls[kAdf2BearingMagRelative], asked);
    hsi->remove();
    // Deactivation is expected from the complete library alone. The library must be unmapped after
    // removal in every variant, including those that were never activated.
    EXPECT_EQ(rx.calls[kAdf2Deactivate], GetParam() == Adf2Library::kEvery ? 1 : 0);
    EXPECT_EQ(rx.mapped, 0);
}

INSTANTIATE_FOR_EACH_ADF2_LIBRARY(HsiSecondAdf);

}  // namespace
