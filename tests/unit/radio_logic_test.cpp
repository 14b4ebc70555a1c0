// The radio heads', transponder's, marker lights' and clock's decisions as
// plain computations: frequency windows, band edges and wrapping, the COMM
// 25 kHz channel steps, transfers, flash patterns and elapsed time; and the
// vertical speed pointer, compass tape and pitot heat event.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "jetpanel/flight/standby_logic.h"
#include "jetpanel/radios/clock_logic.h"
#include "jetpanel/radios/radio_logic.h"

namespace {
using namespace jetpanel;
using namespace jetpanel::radio;
using namespace jetpanel::timekeeping;

// NaN fails comparisons with any number, so a range check written one way lets it through and
// written the other way stops it. The cases below pin the outcome: no marker lamp, a clock rate of
// 0, hour 00, the pointer at 0 and the tape at 0.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The buffer is filled with '#' and returned up to its first NUL, so a formatter that left out the
// terminator would give trailing '#' characters and fail the comparison. With the default of six
// characters the terminator lands in buf[6].
std::string window(const FrequencyDigits& f, int32_t chars = 6) {
    char buf[16];
    std::memset(buf, '#', sizeof buf);
    format_frequency(buf, chars, f);
    return buf;
}

// ------------------------------------------------------------ windows

TEST(FrequencyText, ShowsEveryBandEdgeAsItself) {
    // Values are hundredths of a megahertz above 100 MHz: 1795 is 117.95 and 5 is 100.05, so the
    // leading 1 is not part of the value and zeros must be kept. A 25 kHz channel loses its last
    // digit: 122.525 is held as 2252 and shown as 122.52.
    struct Case {
        uint32_t plain;
        const char* text;
    } cases[] = {
        {800, "108.00"},  {1795, "117.95"}, {1030, "110.30"}, {1700, "117.00"}, {1800, "118.00"},
        {3697, "136.97"}, {2252, "122.52"}, {2257, "122.57"}, {2655, "126.55"}, {5, "100.05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plain);
        // Both routes to the digits, from the plain decimal and from the binary coded form, must
        // end in the same text.
        EXPECT_EQ(window(decimal_digits(c.plain)), c.text);
        EXPECT_EQ(window(bcd_digits(to_bcd(c.plain))), c.text);
    }
}

TEST(FrequencyText, StandbyDigitsMatchTheBinaryCodedFormOfTheSameValue) {
    // The standby window reads the plain decimal; the host's form of the same
    // frequency must give the very same four digits, whatever the value.
    for (uint32_t v = 0; v <= 120000; v += (v < 20000 ? 1 : 7)) {
        const FrequencyDigits a = decimal_digits(v);
        const FrequencyDigits b = bcd_digits(to_bcd(v));
        // The digit arrays are compared as raw bytes. The sweep takes each value below 20000, then
        // steps by 7, which shares no factor with 10, so the last digit still goes through 0 to 9.
        // ASSERT ends the test at the first mismatch instead of reporting thousands.
        ASSERT_EQ(std::memcmp(a.d, b.d, sizeof a.d), 0) << v;
    }
    // 99999999 fills all eight nibbles of a 32-bit word, and the other two have ten digits, more
    // than the word can hold. The two conversions must still agree on the digits they keep.
    for (uint32_t v : {0xFFFFFFFFu, 4294967294u, 99999999u}) {
        const FrequencyDigits a = decimal_digits(v);
        const FrequencyDigits b = bcd_digits(to_bcd(v));
        EXPECT_EQ(std::memcmp(a.d, b.d, sizeof a.d), 0) << v;
    }
}

TEST(FrequencyText, NibblesAboveNineAreNeverWrittenPastTheWindow) {
    // 0xFFFF prints four two-digit numbers: the text is cut at six characters.
    char buf[16];
    std::memset(buf, '#', sizeof buf);
    // A nibble of 15 is written as "15", so the text begins 1, 15, 15 and a point, which is
    // already six characters. The return value is the number of characters kept.
    EXPECT_EQ(format_frequency(buf, 6, bcd_digits(0xFFFF)), 6);
    EXPECT_STREQ(buf, "11515.");
    // buf[6] holds the terminator, so buf[7] is the first byte that must stay untouched.
    EXPECT_EQ(buf[7], '#');
}

// The code is taken nibble by nibble and leading zeros stay, so 0x0007 reads "0007" and not "7".
TEST(SquawkText, ShowsTheCodeDigitByDigit) {
    struct Case {
        uint32_t bcd;
        const char* text;
    } cases[] = {{0x1200, "1200"}, {0x7700, "7700"}, {0x0000, "0000"}, {0x7777, "7777"}, {0x0007, "0007"}};
    for (const Case& c : cases) {
        char buf[8];
        format_squawk(buf, 4, c.bcd);
        EXPECT_STREQ(buf, c.text);
    }
}

// ------------------------------------------------------------ transfer

TEST(FrequencyTransfer, SwapsThroughTheDigitBaseConversion) {
    // The active side is binary coded and the standby side plain decimal, so each value changes
    // form as it crosses: 0x1095 becomes 1095 and 1030 becomes 0x1030.
    const Transfer t = transfer(0x1095, 1030);
    EXPECT_EQ(t.standby, 1095u);
    EXPECT_EQ(t.active_bcd, 0x1030u);
    // Out of band values are taken over unchanged.
    EXPECT_EQ(transfer(0x1800, 1795).standby, 1800u);
    EXPECT_EQ(transfer(0x3697, 1800).active_bcd, 0x1800u);
}

// ------------------------------------------------------------ NAV tuning

TEST(NavTuning, EveryKnobAreaAtTheBandEdgesAndInside) {
    // The wraps agree with a shift of 900, not a jump to the band edge: 1795 - 900 = 895 and 800 +
    // 900 = 1700. The same shift brings 1800 to 900 and 700 to 1600.
    struct Case {
        uint32_t from;
        Knob knob;
        uint32_t to;
    } cases[] = {
        // megahertz ring wraps 117 <-> 108 and keeps the kilohertz
        {1795, Knob::kMhzUp, 895},   {1700, Knob::kMhzUp, 800},   {1695, Knob::kMhzUp, 1795},
        {1030, Knob::kMhzUp, 1130},  {800, Knob::kMhzDown, 1700}, {895, Knob::kMhzDown, 1795},
        {900, Knob::kMhzDown, 800},  {1030, Knob::kMhzDown, 930},
        // kilohertz ring: .95 <-> .00 within the same megahertz, no carry
        {1795, Knob::kKhzUp, 1700},  {1790, Knob::kKhzUp, 1795},  {800, Knob::kKhzUp, 805},
        {1030, Knob::kKhzUp, 1035},  {800, Knob::kKhzDown, 895},  {1700, Knob::kKhzDown, 1795},
        {805, Knob::kKhzDown, 800},  {1035, Knob::kKhzDown, 1030},
        // an out-of-band value taken over by a transfer comes back on the next MHz step
        {1800, Knob::kMhzUp, 900},   {700, Knob::kMhzDown, 1600},
    };
    // Knob has to be cast to print in the message, because a scoped enum has no stream output of
    // its own.
    for (const Case& c : cases) {
        EXPECT_EQ(nav_tune(c.from, c.knob), c.to) << c.from << " knob " << static_cast<int>(c.knob);
    }
}

TEST(NavTuning, TheRingsNeverLeaveTheBand) {
    for (uint32_t mhz = 800; mhz <= 1700; mhz += 100)
        for (uint32_t khz = 0; khz <= 95; khz += 5)
            for (Knob k : {Knob::kMhzDown, Knob::kKhzDown, Knob::kKhzUp, Knob::kMhzUp}) {
                // Ten megahertz values, twenty kilohertz values and four knob areas make 800
                // single clicks. Each result must also stay a multiple of 5, the 50 kHz grid.
                const uint32_t to = nav_tune(mhz + khz, k);
                EXPECT_GE(to, 800u);
                EXPECT_LE(to, 1795u);
                EXPECT_EQ(to % 5, 0u);
            }
}

// ------------------------------------------------------------ COMM tuning

// Runs clicks from a standby value, starting with both step phases clear.
std::vector<uint32_t> comm_clicks(uint32_t from, bool spacing, std::initializer_list<Knob> knobs) {
    TuningState s{from, 0, 0};
    std::vector<uint32_t> out;
    for (Knob k : knobs) {
        // The whole returned state goes into the next click, not just the frequency, because the
        // phases decide whether that click begins a run or continues one.
        s = comm_tune(s, k, spacing);
        out.push_back(s.standby);
    }
    return out;
}

// The ring has nineteen megahertz positions, so a wrap moves the value by 1800 and keeps the
// kilohertz: 3697 goes to 1897 and back. The result is the same with and without channel spacing.
TEST(CommTuning, MegahertzRingWrapsBetween118And136) {
    EXPECT_EQ(comm_clicks(3697, false, {Knob::kMhzUp}), std::vector<uint32_t>{1897});
    EXPECT_EQ(comm_clicks(3600, true, {Knob::kMhzUp}), std::vector<uint32_t>{1800});
    EXPECT_EQ(comm_clicks(1800, false, {Knob::kMhzDown}), std::vector<uint32_t>{3600});
    EXPECT_EQ(comm_clicks(1897, true, {Knob::kMhzDown}), std::vector<uint32_t>{3697});
    EXPECT_EQ(comm_clicks(1900, false, {Knob::kMhzDown}), std::vector<uint32_t>{1800});
    EXPECT_EQ(comm_clicks(2655, false, {Knob::kMhzUp, Knob::kMhzDown}), (std::vector<uint32_t>{2755, 2655}));
}

TEST(CommTuning, FiftyKilohertzStepsWithoutChannelSpacing) {
    // A click goes to the neighbouring multiple of 5, so a value between two of them is rounded in
    // the direction of the turn: 2252 goes up to 2255 or down to 2250. Passing the end stays in
    // the same megahertz, as 2297 to 2200 shows.
    struct Case {
        uint32_t from;
        Knob knob;
        uint32_t to;
    } cases[] = {
        {2295, Knob::kKhzUp, 2200},   {2200, Knob::kKhzDown, 2295}, {2250, Knob::kKhzUp, 2255},
        {2255, Knob::kKhzDown, 2250}, {2252, Knob::kKhzUp, 2255},   {2252, Knob::kKhzDown, 2250},
        {2257, Knob::kKhzUp, 2260},   {2257, Knob::kKhzDown, 2255}, {2297, Knob::kKhzUp, 2200},
        {2292, Knob::kKhzUp, 2295},   {3697, Knob::kKhzDown, 3695}, {1802, Knob::kKhzDown, 1800},
    };
    for (const Case& c : cases) {
        // Without spacing the phases make no difference.
        for (uint8_t up : {0, 1})
            for (uint8_t down : {0, 1}) {
                const TuningState s = comm_tune(TuningState{c.from, up, down}, c.knob, false);
                EXPECT_EQ(s.standby, c.to) << c.from << " knob " << static_cast<int>(c.knob);
            }
    }
}

// With the last digit dropped, the 25 kHz channels read .00, .02, .05, .07, so one channel is a
// step of 2 or 3. From 2250 the first click up gives 2252, the second rounds to 2255 and the third
// adds a full 5 to reach 2260. Turning back starts with one channel again, to 2257.
TEST(CommTuning, ChannelSpacingMovesOneChannelAtTheStartOfEachRun) {
    using K = Knob;
    // .50 up up up, then down down down
    EXPECT_EQ(comm_clicks(2250, true, {K::kKhzUp, K::kKhzUp, K::kKhzUp, K::kKhzDown, K::kKhzDown, K::kKhzDown}),
              (std::vector<uint32_t>{2252, 2255, 2260, 2257, 2255, 2250}));
    // .50 down: one channel to .47, then 50 kHz steps rounding the channel
    EXPECT_EQ(comm_clicks(2250, true, {K::kKhzDown, K::kKhzDown, K::kKhzDown}),
              (std::vector<uint32_t>{2247, 2245, 2240}));
    // Each change of direction starts a new run with one channel.
    EXPECT_EQ(comm_clicks(2250, true, {K::kKhzUp, K::kKhzDown, K::kKhzUp, K::kKhzDown}),
              (std::vector<uint32_t>{2252, 2250, 2252, 2250}));
    // A megahertz click leaves the run as it is.
    EXPECT_EQ(comm_clicks(2250, true, {K::kKhzUp, K::kMhzUp, K::kKhzUp}),
              (std::vector<uint32_t>{2252, 2352, 2355}));
}

TEST(CommTuning, FirstChannelStepAtEveryKilohertzCase) {
    // The values at the ends follow from the 3 unit step kept within the megahertz: 2298 + 3 =
    // 2301 becomes 2201, and 2200 - 3 = 2197 becomes 2297.
    struct Case {
        uint32_t from;
        Knob knob;
        uint32_t to;
    } cases[] = {
        // first step up: .x0/.x5 +2, .x2/.x7 +3, other units back to the ten, .97 and above round to .00
        {2250, Knob::kKhzUp, 2252}, {2255, Knob::kKhzUp, 2257}, {2252, Knob::kKhzUp, 2255},
        {2257, Knob::kKhzUp, 2260}, {2253, Knob::kKhzUp, 2250}, {2296, Knob::kKhzUp, 2290},
        {2295, Knob::kKhzUp, 2297}, {2297, Knob::kKhzUp, 2200}, {2298, Knob::kKhzUp, 2201},
        // first step down: .x0/.x5 -3, .x2/.x7 -2, other units back to the ten, .02 -> .00, .00/.01 -> .97/.98
        {2260, Knob::kKhzDown, 2257}, {2255, Knob::kKhzDown, 2252}, {2257, Knob::kKhzDown, 2255},
        {2252, Knob::kKhzDown, 2250}, {2264, Knob::kKhzDown, 2260}, {2205, Knob::kKhzDown, 2202},
        {2203, Knob::kKhzDown, 2200}, {2202, Knob::kKhzDown, 2200}, {2200, Knob::kKhzDown, 2297},
        {2201, Knob::kKhzDown, 2298},
    };
    for (const Case& c : cases) {
        const TuningState s = comm_tune(TuningState{c.from, 0, 0}, c.knob, true);
        EXPECT_EQ(s.standby, c.to) << c.from << " knob " << static_cast<int>(c.knob);
        // The first click marks its own direction as running and leaves the other clear, which is
        // what makes the next click the same way a 50 kHz one.
        EXPECT_EQ(s.up_phase, c.knob == Knob::kKhzUp ? 1 : 0);
        EXPECT_EQ(s.down_phase, c.knob == Knob::kKhzDown ? 1 : 0);
    }
}

TEST(CommTuning, LaterStepsOfARunRoundToFiftyKilohertz) {
    struct Case {
        uint32_t from;
        Knob knob;
        uint32_t to;
    } cases[] = {
        {2297, Knob::kKhzUp, 2200}, {2295, Knob::kKhzUp, 2200}, {2292, Knob::kKhzUp, 2295},
        {2290, Knob::kKhzUp, 2295}, {2200, Knob::kKhzDown, 2295}, {2202, Knob::kKhzDown, 2200},
        {2207, Knob::kKhzDown, 2205}, {2210, Knob::kKhzDown, 2205},
    };
    for (const Case& c : cases) {
        // Setting the phase of the clicked direction makes this click a continuation. That changes
        // the result: 2295 up gives 2200 here but 2297 as a first step, and 2200 down gives 2295
        // instead of 2297.
        const uint8_t up = c.knob == Knob::kKhzUp, down = c.knob == Knob::kKhzDown;
        const TuningState s = comm_tune(TuningState{c.from, up, down}, c.knob, true);
        EXPECT_EQ(s.standby, c.to) << c.from << " knob " << static_cast<int>(c.knob);
    }
}

TEST(CommTuning, NoRunOfClicksLeavesTheBand) {
    // From every channel of the band, ten clicks of each knob area in both
    // spacings stay within 118.00 .. 136.97.
    for (uint32_t mhz = 1800; mhz <= 3600; mhz += 100)
        for (uint32_t khz : {0u, 2u, 5u, 7u, 50u, 52u, 95u, 97u})
            for (bool spacing : {false, true})
                for (Knob k : {Knob::kMhzDown, Knob::kKhzDown, Knob::kKhzUp, Knob::kMhzUp}) {
                    // Nineteen megahertz values, eight kilohertz values, two spacings and four
                    // knob areas make 1216 runs, each starting with clear phases. Starts on both
                    // sides of each edge let ten clicks cross it.
                    TuningState s{mhz + khz, 0, 0};
                    for (int i = 0; i < 10; ++i) {
                        s = comm_tune(s, k, spacing);
                        ASSERT_GE(s.standby, 1800u) << mhz + khz;
                        ASSERT_LE(s.standby, 3697u) << mhz + khz;
                    }
                }
}

// ------------------------------------------------------------ marker lights

std::string pattern(double state, int refreshes) {
    // The counter returned by one refresh feeds the next, so the character at index i shows the
    // lamp after i + 1 refreshes from zero.
    std::string out;
    uint16_t count = 0;
    for (int i = 0; i < refreshes; ++i) {
        const MarkerStep s = marker_step(state, count);
        count = s.count;
        out += s.lamp == MarkerLamp::kNone ? '.' : s.lamp == MarkerLamp::kOuter ? 'O' : s.lamp == MarkerLamp::kMiddle ? 'M' : 'I';
    }
    return out;
}

TEST(MarkerFlash, EachBeaconFlashesItsPatternEveryNineRefreshes) {
    // Counting from 1 within each nine, the outer lamp is lit on refreshes 5 and 6, the middle on
    // 2 to 6, and the inner on 1, 2, 5 and 6. Eighteen refreshes show the pattern twice, which
    // also proves the restart.
    EXPECT_EQ(pattern(1, 18), "....OO.......OO...");
    EXPECT_EQ(pattern(2, 18), ".MMMMM....MMMMM...");
    EXPECT_EQ(pattern(3, 18), "II..II...II..II...");
    for (double other : {0.0, 2.5, 4.0, -1.0, kNaN}) EXPECT_EQ(pattern(other, 18), "..................") << other;
}

TEST(MarkerFlash, CounterRunsOneToNineAndNoBeaconResetsIt) {
    uint16_t count = 0;
    // The assignment inside the check carries the count forward, so the loop leaves it at 8 for
    // the next line.
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(count = marker_step(2, count).count, i);
    EXPECT_EQ(marker_step(2, count).count, 0);  // the ninth refresh starts again
    // Starting again from 0 means the next beacon begins at the start of its pattern, not partway
    // through.
    EXPECT_EQ(marker_step(0, 5).count, 0);
    EXPECT_EQ(marker_step(2.5, 5).count, 6);  // an unknown state still counts
}

// ------------------------------------------------------------ elapsed time

std::string elapsed(uint32_t count, uint16_t quarters) {
    char buf[8];
    format_elapsed(buf, 5, elapsed_time(count, quarters));
    return buf;
}

// Seconds are count x quarters / 72, rounded down: 18 x 4 / 72 = 1, and 540 x 8 / 72 = 60. The
// text is minutes and seconds below one hour, then hours and minutes: 68400 x 4 / 72 = 3800 s is 1
// h 3 min 20 s, shown as "01:03". Hours run past 24, as the 36:00 case shows.
TEST(ElapsedTime, EighteenRefreshesMakeASecondAtRealTime) {
    EXPECT_EQ(rate_quarters(1.0), 4);
    EXPECT_EQ(rate_quarters(2.0), 8);
    EXPECT_EQ(rate_quarters(0.1), 0);
    EXPECT_EQ(rate_quarters(0.25), 1);
    EXPECT_EQ(rate_quarters(kNaN), 0);
    struct Case {
        uint32_t count;
        uint16_t quarters;
        const char* text;
        // Checked apart from the text, which no longer shows the seconds once an hour has passed.
        uint8_t seconds;
    } cases[] = {
        {0, 4, "00:00", 0},       {17, 4, "00:00", 0},      {18, 4, "00:01", 1},    {1079, 4, "00:59", 59},
        {1080, 4, "01:00", 0},    {64799, 4, "59:59", 59},  {64800, 4, "01:00", 0}, {68400, 4, "01:03", 20},
        {540, 8, "01:00", 0},     {1000000, 0, "00:00", 0}, {2332800, 4, "36:00", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(elapsed(c.count, c.quarters), c.text) << c.count;
        EXPECT_EQ(elapsed_time(c.count, c.quarters).seconds, c.seconds) << c.count;
    }
    // Hours are kept in 8 bits: 256 hours read as 0 again, minutes and seconds shown.
    EXPECT_EQ(elapsed(256u * 64800u, 4), "00:00");
}

TEST(ElapsedTime, ButtonCyclesResetRunningStopped) {
    EXPECT_EQ(next_mode(kReset), kRunning);
    EXPECT_EQ(next_mode(kRunning), kStopped);
    EXPECT_EQ(next_mode(kStopped), kReset);
    // The mode decides what a refresh does to the count: reset clears it, running adds one,
    // stopped holds it. The running count wraps from its 32-bit maximum to 0.
    EXPECT_EQ(next_count(41, kReset), 0u);
    EXPECT_EQ(next_count(41, kRunning), 42u);
    EXPECT_EQ(next_count(41, kStopped), 41u);
    EXPECT_EQ(next_count(0xFFFFFFFFu, kRunning), 0u);
}

TEST(TimeOfDay, HoursAndMinutesReadAsThemselves) {
    // Fractions are dropped, so 30.9 reads 30, except just below a whole number. Hour and minute
    // are handled separately: a minute that comes out as 60 is not carried into the hour. An
    // oversized hour is written in full and cut at five characters, which pushes the minutes out.
    struct Case {
        double hour, minute;
        const char* text;
    } cases[] = {
        {0, 0, "00:00"}, {9, 5, "09:05"}, {23, 59, "23:59"}, {12.7, 30.9, "12:30"},
        {11.9999999999, 59.9999999999, "12:60"},  // a hair below a whole number is that number
        {kNaN, 7, "00:07"}, {123456, 7, "12345"},
    };
    for (const Case& c : cases) {
        char buf[8];
        format_time_of_day(buf, 5, c.hour, c.minute);
        EXPECT_STREQ(buf, c.text) << c.hour << ":" << c.minute;
    }
}

// ------------------------------------------------------------ flight trio

TEST(VsiPointer, PointerIsHeldAtTheEndsOfTheScale) {
    // The pointer value is the input x 0.768, held within 6000 either way. 7812.5 is where the
    // limit is just reached: 7812.5 x 0.768 = 6000.
    EXPECT_DOUBLE_EQ(vsi_pointer_fpm(1000), 768);
    EXPECT_DOUBLE_EQ(vsi_pointer_fpm(-1000), -768);
    EXPECT_DOUBLE_EQ(vsi_pointer_fpm(10000), 6000);
    EXPECT_DOUBLE_EQ(vsi_pointer_fpm(-10000), -6000);
    EXPECT_DOUBLE_EQ(vsi_pointer_fpm(7812.5), 6000);
    EXPECT_DOUBLE_EQ(vsi_pointer_fpm(kNaN), 0);
}

TEST(CompassTape, RunsAgainstTheHeadingWithinOneTurn) {
    // The tape is 360 minus the heading, so heading 0 gives 360 and not 0. A heading outside 0 to
    // 360 is not brought back into the turn: -10 and 370 both give 0.
    struct Case {
        double heading, tape;
    } cases[] = {{0, 360}, {360, 0}, {90, 270}, {359.5, 0.5}, {-10, 0}, {370, 0}, {kNaN, 0}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(compass_tape(c.heading), c.tape) << c.heading;
}

TEST(PitotHeatEvent, OnOnlyWithBothSwitchesOn) {
    EXPECT_EQ(pitot_heat_event(1, 1), gauge::KeyEvent::PitotHeatOn);
    EXPECT_EQ(pitot_heat_event(1, 0), gauge::KeyEvent::PitotHeatOff);
    EXPECT_EQ(pitot_heat_event(0, 1), gauge::KeyEvent::PitotHeatOff);
    EXPECT_EQ(pitot_heat_event(0, 0), gauge::KeyEvent::PitotHeatOff);
    EXPECT_EQ(toggled(0), 1);
    EXPECT_EQ(toggled(1), 0);
    // Any nonzero value counts as on, so 7 toggles to 0.
    EXPECT_EQ(toggled(7), 0);
}

}  // namespace
