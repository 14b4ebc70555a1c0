// The radio heads' and navigation displays' pure computations: the ADF
// knob rules at their edges, the drum and DME digits on values that binary
// doubles hold a hair off, and the HSI's pointer angles, visibility and
// readouts at their limits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "jetpanel/flight/hsi_logic.h"
#include "jetpanel/radios/adf_logic.h"
#include "jetpanel/radios/rmi_logic.h"

namespace {
using namespace jetpanel;

// ------------------------------------------------------------ ADF 1 knob

struct KnobCase {
    const char* what;
    uint32_t adf, extended;  // the host's words before the click
    adf::HostFrequency (*step)(adf::HostFrequency);
    uint32_t sent_adf, sent_extended;
};

TEST(Adf1Knob, StepsTheHostFrequencyAsTheKnobTurns) {
    const KnobCase cases[] = {
        {"950.0 hundreds up into the 1000s", 0x950, 0x000, adf::hundreds_up, 0x0500, 0x100},
        {"1050.0 hundreds down into the 900s", 0x050, 0x100, adf::hundreds_down, 0x9500, 0x000},
        {"1650.5 hundreds up stays", 0x650, 0x105, adf::hundreds_up, 0x6500, 0x105},
        {"1050.0 hundreds up", 0x050, 0x100, adf::hundreds_up, 0x1500, 0x100},
        {"350.0 hundreds down", 0x350, 0x000, adf::hundreds_down, 0x2500, 0x000},
        {"250.0 hundreds down stays", 0x250, 0x000, adf::hundreds_down, 0x2500, 0x000},
        {"345.5 fine up", 0x345, 0x005, adf::fine_up, 0x3460, 0x000},
        {"346.0 fine down", 0x346, 0x000, adf::fine_down, 0x3450, 0x005},
        {"349.5 fine up wraps the units in the ten", 0x349, 0x005, adf::fine_up, 0x3400, 0x000},
        {"340.0 fine down wraps the units in the ten", 0x340, 0x000, adf::fine_down, 0x3490, 0x005},
        {"395.0 tens up wraps the tens", 0x395, 0x000, adf::tens_up, 0x3050, 0x000},
        {"305.0 tens down wraps the tens", 0x305, 0x000, adf::tens_down, 0x3950, 0x000},
        {"1050.0 fine down, units from 0 to 9", 0x050, 0x100, adf::fine_down, 0x0590, 0x105},
        {"1059.5 fine up, units from 9 to 0", 0x059, 0x105, adf::fine_up, 0x0500, 0x100},
        {"1055.0 fine up", 0x055, 0x100, adf::fine_up, 0x0550, 0x105},
        // Down from a half kilohertz drops the tenths only, the units stay.
        {"345.5 fine down", 0x345, 0x005, adf::fine_down, 0x3450, 0x000},
        {"1050.5 fine down", 0x050, 0x105, adf::fine_down, 0x0500, 0x100},
    };
    for (const KnobCase& c : cases) {
        const adf::HostWords w = adf::host_words(c.step(adf::split(c.adf, c.extended)));
        EXPECT_EQ(w.adf, c.sent_adf) << c.what;
        EXPECT_EQ(w.extended, c.sent_extended) << c.what;
    }
}

TEST(Adf1Drums, ReadTheHostWordsDigitByDigit) {
    // Thousands and tenths come from the extended word, the rest from the ADF word.
    EXPECT_EQ(adf::adf1_drum(0x105, 2), 1.0);
    EXPECT_EQ(adf::adf1_drum(0x105, 0), 5.0);
    for (int place = 0; place < 3; ++place) EXPECT_EQ(adf::adf1_drum(0x987, place), 7.0 + place) << place;
    EXPECT_EQ(adf::adf1_drum(0x000, 2), 0.0);
    // A nibble above 9 is shown as it stands, not carried into the next drum.
    EXPECT_EQ(adf::adf1_drum(0x1A5, 1), 10.0);
    EXPECT_EQ(adf::adf1_drum(0x1A5, 2), 1.0);
}

// ------------------------------------------------------------ ADF 2 knob

TEST(Adf2Knob, PartsStepAndWrapWithinTheirRanges) {
    using adf::Adf2Parts;
    EXPECT_EQ(adf::tenths_khz(adf::kAdf2Start), 3640u);
    EXPECT_EQ(adf::tenths_khz(adf::tens_up(Adf2Parts{3000, 900, 0})), 3000u);     // 390.0 -> 300.0
    EXPECT_EQ(adf::tenths_khz(adf::hundreds_up(Adf2Parts{16000, 0, 0})), 16000u);  // 1600.0 stays
    EXPECT_EQ(adf::tenths_khz(adf::fine_down(Adf2Parts{3000, 0, 0})), 3095u);      // 300.0 -> 309.5
    EXPECT_EQ(adf::tenths_khz(adf::hundreds_down(Adf2Parts{2000, 500, 5})), 2505u);  // stops at 2000
    EXPECT_EQ(adf::tenths_khz(adf::hundreds_down(Adf2Parts{3000, 500, 5})), 2505u);
    EXPECT_EQ(adf::tenths_khz(adf::tens_down(Adf2Parts{3000, 0, 5})), 3905u);
    EXPECT_EQ(adf::tenths_khz(adf::fine_up(Adf2Parts{3000, 0, 95})), 3000u);
    EXPECT_EQ(adf::tenths_khz(adf::fine_up(Adf2Parts{3000, 0, 90})), 3095u);
}

TEST(Adf2Drums, DigitsOfTheReportedFrequency) {
    const uint32_t f = 16995;  // 1699.5 kHz
    EXPECT_EQ(adf::adf2_drum(f, adf::kThousandsDrum), 1.0);
    EXPECT_EQ(adf::adf2_drum(f, adf::kHundredsDrum), 6.0);
    EXPECT_EQ(adf::adf2_drum(f, adf::kTensDrum), 9.0);
    EXPECT_EQ(adf::adf2_drum(f, adf::kUnitsDrum), 9.0);
    EXPECT_EQ(adf::adf2_drum(f, adf::kTenthsDrum), 5.0);
    for (int d = adf::kTenthsDrum; d <= adf::kThousandsDrum; ++d) EXPECT_EQ(adf::adf2_drum(0, adf::Drum(d)), 0.0);
}

// ------------------------------------------------------------ RMI DME

TEST(RmiDme, DigitsOfDistancesThatAreExactInDecimal) {
    struct Case {
        double nm, hundreds, tens, units, tenths;
    };
    const Case cases[] = {
        {45.6, 0, 4, 5, 6},  {123.4, 1, 2, 3, 4}, {0, 0, 0, 0, 0},     {0.58, 0, 0, 0, 5}, {29.9, 0, 2, 9, 9},
        {0.3, 0, 0, 0, 3},   {99.9, 0, 9, 9, 9},  {1234.5, 12, 3, 4, 5}, {8.7, 0, 0, 8, 7}, {NAN, 0, 0, 0, 0},
        {-45.6, 0, -4, -5, -6},
    };
    for (const Case& c : cases) {
        const rmi::DmeDigits d = rmi::dme_digits(c.nm);
        EXPECT_EQ(d.hundreds, c.hundreds) << c.nm;
        EXPECT_EQ(d.tens, c.tens) << c.nm;
        EXPECT_EQ(d.units, c.units) << c.nm;
        EXPECT_EQ(d.tenths, c.tenths) << c.nm;
    }
}

// ------------------------------------------------------------ HSI

TEST(HsiAngles, RelativeToTheHeadingWithinOneTurn) {
    EXPECT_EQ(hsi::wrap(10, 350), 20);
    EXPECT_EQ(hsi::wrap(350, 10), 340);
    EXPECT_EQ(hsi::wrap(123, 123), 0);
    // The GPS course comes in radians; the OBS in degrees.
    EXPECT_NEAR(hsi::course(1, M_PI / 2, 200), 90.0, 1e-4);
    EXPECT_EQ(hsi::course(0, M_PI / 2, 200), 200);
    EXPECT_EQ(hsi::course(0.5, 1, 200), hsi::kDegreesPerRadian);
    // Bearing pointer 1: the ADF as it comes, or the waypoint relative to the heading.
    EXPECT_EQ(hsi::bearing_pointer_1(0, 275, 1, 90), 275);
    EXPECT_NEAR(hsi::bearing_pointer_1(1, 0, -M_PI / 2, 90), 180.0, 1e-3);  // -90 + 360 = 270, less the heading
    EXPECT_NEAR(hsi::bearing_pointer_1(1, 0, M_PI / 2, 90), 0.0, 1e-3);
    // The GPS cross-track deviation in needle units, at most 120 either way.
    EXPECT_EQ(hsi::white_bar_deviation(0, -37, 5000), -37);
    EXPECT_NEAR(hsi::white_bar_deviation(1, -37, 1000), 11.0, 1e-9);
    EXPECT_EQ(hsi::white_bar_deviation(1, 0, 20000), 120);
    EXPECT_EQ(hsi::white_bar_deviation(1, 0, -20000), -120);
}

TEST(HsiVisibility, PointersAndBarsByNavSource) {
    hsi::Inputs nav{1, 1, 0, 1, 0, 1, 0, 1};
    hsi::Visibility v = hsi::visibility(nav);
    EXPECT_TRUE(v.readouts && v.to_arrow && v.bearing_1 && v.white_bar && v.glideslope);
    EXPECT_FALSE(v.from_arrow || v.magenta_bar);
    nav.to_from = 2;
    EXPECT_TRUE(hsi::visibility(nav).from_arrow);
    nav.to_from = 3;  // neither
    EXPECT_FALSE(hsi::visibility(nav).to_arrow || hsi::visibility(nav).from_arrow);
    nav.localizer = 1.0;
    v = hsi::visibility(nav);
    EXPECT_TRUE(v.magenta_bar);
    EXPECT_FALSE(v.white_bar);

    // The GPS drives the course, no waypoint: bearing 1 and both bars down.
    hsi::Inputs gps{1, 1, 1.0, 1, 0, 1, 0, 1};
    v = hsi::visibility(gps);
    EXPECT_FALSE(v.bearing_1 || v.white_bar || v.magenta_bar || v.to_arrow || v.glideslope);
    gps.gps_bearing = 0.3;
    v = hsi::visibility(gps);
    EXPECT_TRUE(v.bearing_1 && v.white_bar);
    // A switch value neither 0 nor 1.0 keeps bearing 1 up and the arrows down.
    hsi::Inputs odd{1, 1, 0.5, 1, 0, 0, 0, 1};
    v = hsi::visibility(odd);
    EXPECT_TRUE(v.bearing_1 && v.white_bar && v.glideslope);
    EXPECT_FALSE(v.to_arrow);
    // Unpowered (negative counts as on for the readouts, not for the rest).
    hsi::Inputs off{0, 1, 0, 1, 1, 1, 1, 1};
    v = hsi::visibility(off);
    EXPECT_FALSE(v.readouts || v.bearing_1 || v.to_arrow || v.magenta_bar || v.glideslope);
    off.display_power = -1;
    v = hsi::visibility(off);
    EXPECT_TRUE(v.readouts && v.bearing_1 && v.glideslope);
    EXPECT_FALSE(v.to_arrow || v.magenta_bar);
}

TEST(HsiDistance, OneDecimalOnePlaceNarrowerFromTenToAHundred) {
    struct Case {
        double nm;
        const char* shown;
    };
    const Case cases[] = {
        {0, "DME 0.0"},    {9.99, "DME 9.9"},   {10, "DME10.0"},    {12.345678, "DME12.3"}, {5.3, "DME 5.3"},
        {0.58, "DME 0.5"}, {29.9, "DME29.9"},   {99.9, "DME99.9"},  {100, "DME 100"},       {150, "DME 150"},
        {999, "DME 999"},  {1500, "DME 999"},   {-0.1, "DME ---"},  {NAN, "DME ---"},
    };
    for (const Case& c : cases) {
        char buf[16];
        std::memset(buf, '#', sizeof buf);
        hsi::distance_text(buf, 7, 0, 1, c.nm, 0, 0);
        EXPECT_STREQ(buf, c.shown) << c.nm;
        EXPECT_EQ(buf[8], '#');
    }
    char buf[16];
    hsi::distance_text(buf, 7, 0, 0, 12, 0, 0);
    EXPECT_STREQ(buf, "DME ---");  // no station
    hsi::distance_text(buf, 7, 1, 1, 12, 0, 1000);
    EXPECT_STREQ(buf, "GPS ---");  // no waypoint
    hsi::distance_text(buf, 7, 1, 0, 12, 0.5, 10000);
    EXPECT_STREQ(buf, "GPS 5.3");  // 10 km = 5.39 nm
    hsi::distance_text(buf, 7, 1, 0, 12, 0.5, 100000);
    EXPECT_STREQ(buf, "GPS53.9");
    hsi::distance_text(buf, 7, 1, 0, 12, 0.5, 1e9);
    EXPECT_STREQ(buf, "GPS 999");
}

TEST(HsiReadouts, TextsAtTheirLimits) {
    char buf[16];
    hsi::heading_text(buf, 3, 5);
    EXPECT_STREQ(buf, "005");
    hsi::heading_text(buf, 3, 359.99);
    EXPECT_STREQ(buf, "359");
    hsi::heading_text(buf, 3, 1234);
    EXPECT_STREQ(buf, "123");  // cut at the box
    hsi::wind_text(buf, 6, 270, 10 / 2.2369);
    EXPECT_STREQ(buf, "270/10");
    hsi::wind_text(buf, 6, 45.9, 100);
    EXPECT_STREQ(buf, "045/99");
    hsi::wind_text(buf, 6, 0, 0);
    EXPECT_STREQ(buf, "000/00");

    hsi::ident_text(buf, 5, true, "ABC");
    EXPECT_STREQ(buf, "  ABC");
    hsi::ident_text(buf, 5, true, "LONGNAME");
    EXPECT_STREQ(buf, "LONGN");
    hsi::ident_text(buf, 5, true, nullptr);
    EXPECT_STREQ(buf, "     ");
    hsi::ident_text(buf, 5, false, "ABC");
    EXPECT_STREQ(buf, "     ");

    EXPECT_STREQ(hsi::nav_source(1.0, 1.0, 1), "GPS  ");
    EXPECT_STREQ(hsi::nav_source(0, 1.0, 1), "ILS 1");
    EXPECT_STREQ(hsi::nav_source(0, 1.0, 0), "LOC 1");
    EXPECT_STREQ(hsi::nav_source(0, 0.5, 1), "VOR 1");
    EXPECT_STREQ(hsi::nav_source(0.5, 0, 0), "VOR 1");

    hsi::nav_frequency_text(buf, 7, 0, 0x1090);
    EXPECT_STREQ(buf, "110.90");
    hsi::nav_frequency_text(buf, 7, 0, 0x0835);
    EXPECT_STREQ(buf, "108.35");
    // Each nibble as it stands: 0x10A0 is not read as 111.00.
    hsi::nav_frequency_text(buf, 7, 0, 0x10A0);
    EXPECT_STREQ(buf, "110.100");
    hsi::nav_frequency_text(buf, 7, 1, 0x1090);
    EXPECT_STREQ(buf, "      ");

    hsi::speed_text(buf, 7, 1, 0, 250 / 1.936, 0, 0);
    EXPECT_STREQ(buf, "250 KTS");
    hsi::speed_text(buf, 7, 1, 0, 1000, 0, 0);
    EXPECT_STREQ(buf, "999 KTS");
    hsi::speed_text(buf, 7, 0, 1, 100, 0, 0);
    EXPECT_STREQ(buf, "       ");
    // Mach 0.8 at 15 degrees C total: TAS = 39 x 0.8 x sqrt(288.15 / 1.128).
    const double tas = hsi::true_airspeed(0.8 * 20480, 15.0 / 256);
    EXPECT_NEAR(tas, 39 * 0.8 * std::sqrt(288.15 / 1.128), 1e-9);
    hsi::speed_text(buf, 7, 0, 0, 0, 0.8 * 20480, 15.0 / 256);
    EXPECT_STREQ(buf, ("TAS " + std::to_string(static_cast<int>(tas))).c_str());
    hsi::speed_text(buf, 7, 0, 0, 0, 0, -1000);  // no air: the root of a negative reads 0
    EXPECT_STREQ(buf, "TAS   0");
}

}  // namespace
