// The fuel system's pure decisions: the tank gauges' two-part weight
// readout and quantity bar, and the boost pump panel's thresholds, caution,
// feed selection and change monitor.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "jetpanel/fuel/fuel_logic.h"

namespace {
using namespace jetpanel::fuel;
using gauge::KeyEvent;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Keeps the two texts together with the numbers their formatters return, because text and number
// can differ: a blank thousands text may go with a value of 0.855.
struct Readout {
    std::string thousands;
    std::string hundreds;
    double thousands_value;
    double hundreds_value;
};
// Both readouts into buffers of their elements' sizes (2 and 3 characters).
Readout readout(double weight) {
    // The buffers start full of question marks and without a terminator, so a formatter that
    // leaves a place unwritten shows up in the strings built below. The sizes are the character
    // counts plus one.
    char big[3] = {'?', '?', '?'};
    char small[4] = {'?', '?', '?', '?'};
    Readout r;
    r.thousands_value = format_thousands(big, 2, weight);
    r.hundreds_value = format_hundreds(small, 3, weight);
    r.thousands = big;
    r.hundreds = small;
    return r;
}

TEST(FuelLogic, WeightReadoutSplitsThousandsFromHundredsAndTens) {
    // The last digit is dropped, not rounded: 12345 reads 12 and 340. Leading zeros appear once
    // there are thousands to follow, so 1009 gives "000" but 9 gives "  0". Above 99999 the
    // thousands hold at 99 while the hundreds still come from the real weight: 123456 gives 99 and
    // 450.
    struct Case {
        double weight;
        const char* thousands;
        const char* hundreds;
        double hundreds_value;
    } cases[] = {
        {12345, "12", "340", 340},  {855, "  ", "850", 850},   {55, "  ", " 50", 50},
        {0, "  ", "  0", 0},        {99, "  ", " 90", 90},     {100, "  ", "100", 100},
        {999.99, "  ", "990", 990}, {1000, " 1", "000", 0},    {1009, " 1", "000", 0},
        {9, "  ", "  0", 0},        {99999, "99", "990", 990}, {150000, "99", "000", 0},
        {123456, "99", "450", 450},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weight);
        const Readout r = readout(c.weight);
        EXPECT_EQ(r.thousands, c.thousands);
        EXPECT_EQ(r.hundreds, c.hundreds);
        EXPECT_EQ(r.hundreds_value, c.hundreds_value);
    }
    // The thousands readout gives the weight in thousands, held at 99.
    EXPECT_DOUBLE_EQ(readout(12345).thousands_value, 12.345);
    // The value keeps its fraction even though the thousands text is blank for this weight.
    EXPECT_DOUBLE_EQ(readout(855).thousands_value, 0.855);
    EXPECT_EQ(readout(150000).thousands_value, 99);
}

// Gallons times pounds per gallon that are whole tens in decimal but land a
// hair below them in binary must read as themselves.
TEST(FuelLogic, WeightsExactInDecimalReadAsThemselves) {
    // A tiny binary error would cost a whole step here. 300 * 6.7 is 2010, and anything just below
    // it would read 000 instead of 010. 2205 pounds are 1000 kilograms, and just below that the
    // thousands would vanish and 990 appear.
    struct Case {
        double quantity_gal, pounds_per_gal, units;
        const char* thousands;
        const char* hundreds;
    } cases[] = {
        {580, 1, 0, "  ", "580"},  {0.58, 1000, 0, "  ", "580"}, {2300, 1, 0, " 2", "300"},
        {4100, 1, 0, " 4", "100"}, {8.2, 1000, 0, " 8", "200"},  {300, 6.7, 0, " 2", "010"},
        {4100, 6.7, 0, "27", "470"}, {2205, 1, 1, " 1", "000"},  {4410, 1, 1, " 2", "000"},
        {29.9, 100, 0, " 2", "990"}, {0.1 * 3, 1000, 0, "  ", "300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.quantity_gal << " gal x " << c.pounds_per_gal);
        // Runs the conversion and both readouts in sequence, so a rounding error from any of the
        // steps can show in the text.
        const Readout r = readout(tank_weight(c.quantity_gal, c.pounds_per_gal, c.units));
        EXPECT_EQ(r.thousands, c.thousands);
        EXPECT_EQ(r.hundreds, c.hundreds);
    }
}

TEST(FuelLogic, KilogramsForAnyUnitValueButZero) {
    EXPECT_EQ(tank_weight(1000, 6.7, 0), 6700);
    EXPECT_DOUBLE_EQ(tank_weight(1000, 6.7, 1), 6700 / 2.205);
    // The setting is compared with zero, not with 1, so a negative value selects kilograms too.
    EXPECT_DOUBLE_EQ(tank_weight(1000, 6.7, -3), 6700 / 2.205);
    EXPECT_STREQ(units_label(0), "LBS");
    EXPECT_STREQ(units_label(1), "KGS");
    // 0.5 shows that the comparison is made on the double. Cut to an integer first, it would be 0
    // and select pounds.
    EXPECT_STREQ(units_label(0.5), "KGS");
}

// Negative, undefined and huge weights stay inside the readouts' buffers;
// an undefined weight reads as none.
TEST(FuelLogic, OddWeightsStayInsideTheReadouts) {
    const Readout nan = readout(kNaN);
    EXPECT_EQ(nan.thousands, "  ");
    EXPECT_EQ(nan.hundreds, "  0");
    EXPECT_EQ(nan.hundreds_value, 0);

    const Readout negative = readout(-1234);
    EXPECT_EQ(negative.thousands, "  ");
    EXPECT_EQ(negative.hundreds, " -2");  // " -230", cut at the window's three characters
    // The returned value keeps all of -230 although the text lost its last two characters.
    EXPECT_EQ(negative.hundreds_value, -230);
    EXPECT_EQ(readout(-55).hundreds, " -5");

    for (double huge : {1e12, 1e300, kInf}) {
        SCOPED_TRACE(huge);
        const Readout r = readout(huge);
        EXPECT_EQ(r.thousands, "99");
        EXPECT_EQ(r.thousands_value, 99);
        EXPECT_EQ(r.hundreds, "000");
    }
    EXPECT_EQ(readout(-kInf).thousands, "  ");
    // Here the length alone is checked: the text must fill its three characters and end there,
    // whatever they are.
    EXPECT_EQ(readout(-kInf).hundreds.size(), 3u);
}

TEST(FuelLogic, QuantityBarRoundsToTwentiethsOfTheCapacity) {
    // The state is quantity / capacity * 20, rounded and held between 0 and 20: 474 of 1000 is
    // 9.48 and gives 9, 476 is 9.52 and gives 10. With no capacity, 5 / 0 is infinite and gives a
    // full bar, while 0 / 0 is NaN and gives an empty one.
    struct Case {
        double quantity, capacity;
        int32_t state;
    } cases[] = {
        {1000, 1000, 20}, {1500, 1000, 20}, {24, 1000, 0},  {30, 1000, 1},   {0, 1000, 0},
        {500, 1000, 10},  {474, 1000, 9},   {476, 1000, 10}, {980, 1000, 20}, {970, 1000, 19},
        {-50, 1000, 0},   {5, 0, 20},       {0, 0, 0},       {-5, 0, 0},      {kNaN, 1000, 0},
        {500, kNaN, 0},   {kInf, 1000, 20}, {1000, kInf, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.quantity << " of " << c.capacity);
        EXPECT_EQ(quantity_bar_state(c.quantity, c.capacity), c.state);
    }
}

// ------------------------------------------------------------ boost pump panel

TEST(FuelLogic, PumpsRunAtInstallOnlyWithFuelAndPower) {
    EXPECT_EQ(pump_at_install(100, 1), 1);
    EXPECT_EQ(pump_at_install(0.01, 0.01), 1);
    EXPECT_EQ(pump_at_install(0, 1), 0);
    EXPECT_EQ(pump_at_install(100, 0), 0);
    EXPECT_EQ(pump_at_install(100, -1), 0);
    // A comparison with NaN is false, so an undefined quantity counts as no fuel.
    EXPECT_EQ(pump_at_install(kNaN, 1), 0);
    EXPECT_EQ(flipped(0), 1);
    EXPECT_EQ(flipped(1), 0);
    // Any nonzero state counts as on and flips to 0, so a stray 7 does not stay on.
    EXPECT_EQ(flipped(7), 0);
}

TEST(FuelLogic, LowPressureLightAroundOneGallon) {
    // The light depends on both inputs: with the pump on it is lit below 1 gallon, with the pump
    // off from 1 gallon up. Exactly 1 belongs to the upper side. NaN is not below 1, so it behaves
    // like a large quantity.
    struct Case {
        double quantity;
        int32_t pump_on;
        int32_t lit;
    } cases[] = {
        {0, 1, 1},   {0.5, 1, 1},   {0.999, 1, 1}, {1, 1, 0},     {1.001, 1, 0},   {5000, 1, 0},
        {0, 0, 0},   {0.5, 0, 0},   {0.999, 0, 0}, {1, 0, 1},     {1.001, 0, 1},   {5000, 0, 1},
        {-3, 1, 1},  {kNaN, 1, 0},  {kNaN, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.quantity << " gal, pump " << c.pump_on);
        EXPECT_EQ(low_pressure(c.quantity, c.pump_on), c.lit);
    }
}

TEST(FuelLogic, TankLosesPressureWithBothLightsAboveOneGallonAndEitherAtOrBelow) {
    // Above 1 gallon both lights are needed; at exactly 1 or below, one is enough. NaN is neither
    // above nor at or below, so even two lights report no loss.
    struct Case {
        double quantity;
        int32_t a, b;
        bool lost;
    } cases[] = {
        {1.001, 1, 1, true}, {1.001, 1, 0, false}, {1.001, 0, 1, false}, {1.001, 0, 0, false},
        {1, 1, 1, true},     {1, 1, 0, true},      {1, 0, 1, true},      {1, 0, 0, false},
        {0, 0, 1, true},     {-2, 1, 0, true},     {5000, 1, 1, true},   {kNaN, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.quantity << " gal, lights " << c.a << c.b);
        EXPECT_EQ(tank_lost_pressure(c.quantity, c.a, c.b), c.lost);
    }
}

TEST(FuelLogic, EngineStarvesAbove26000FeetWithItsSideAndTheCentreAllLow) {
    const int32_t all_low[kPumpCount] = {1, 1, 1, 1, 1, 1};
    // The limit itself does not count: exactly 26000 is still fed, and an undefined altitude never
    // starves the engine.
    EXPECT_FALSE(engine_starved(26000, all_low, kLeft1, kLeft2));
    EXPECT_TRUE(engine_starved(26000.01, all_low, kLeft1, kLeft2));
    EXPECT_TRUE(engine_starved(26000.01, all_low, kRight1, kRight2));
    EXPECT_FALSE(engine_starved(kNaN, all_low, kLeft1, kLeft2));
    // One pump at a time is given pressure. A centre pump or one on the engine's own side ends the
    // starvation, while a pump on the other side changes nothing.
    for (uint32_t p = 0; p < kPumpCount; ++p) {
        int32_t low[kPumpCount] = {1, 1, 1, 1, 1, 1};
        low[p] = 0;
        const bool centre = p == kCentre1 || p == kCentre2;
        EXPECT_EQ(engine_starved(30000, low, kLeft1, kLeft2), !(centre || p == kLeft1 || p == kLeft2)) << p;
        EXPECT_EQ(engine_starved(30000, low, kRight1, kRight2), !(centre || p == kRight1 || p == kRight2)) << p;
    }
}

TEST(FuelLogic, CrossfeedFeedsFromTheFullerTank) {
    // The fuller tank wins by any margin, as 900.001 against 900 shows, and equal tanks feed both.
    // With the first argument 0 the quantities are ignored. NaN makes both comparisons false and
    // ends at both tanks.
    EXPECT_EQ(feed_event(1, 1000, 900), KeyEvent::FuelFeedLeftTank);
    EXPECT_EQ(feed_event(1, 900, 1000), KeyEvent::FuelFeedRightTank);
    EXPECT_EQ(feed_event(1, 900, 900), KeyEvent::FuelFeedBothTanks);
    EXPECT_EQ(feed_event(1, 900.001, 900), KeyEvent::FuelFeedLeftTank);
    EXPECT_EQ(feed_event(0, 1000, 900), KeyEvent::FuelFeedBothTanks);
    EXPECT_EQ(feed_event(0, 900, 1000), KeyEvent::FuelFeedBothTanks);
    EXPECT_EQ(feed_event(1, kNaN, 900), KeyEvent::FuelFeedBothTanks);
}

TEST(FuelLogic, ValveLightWhileTheLeverIsBelow16000) {
    EXPECT_TRUE(valve_light(0));
    EXPECT_TRUE(valve_light(15999.9));
    // The limit is strict: at exactly 16000 the light is already off.
    EXPECT_FALSE(valve_light(16000));
    EXPECT_FALSE(valve_light(16384));
}

TEST(FuelLogic, CycleRunsOneTwoThreeZero) {
    uint8_t c = 0;
    std::string seen;
    for (int i = 0; i < 8; ++i) seen += std::to_string(c = next_cycle(c));
    EXPECT_EQ(seen, "12301230");
    // A value outside 0 to 3 goes back to 0 instead of counting on to 201, so a bad starting value
    // mends itself after one step.
    EXPECT_EQ(next_cycle(200), 0);
}

// The monitor sees a change only between its two samples (cycle 0 and 2),
// then keeps the transit light for 50 refreshes after the samples agree.
TEST(FuelLogic, ChangeMonitorShowsTransitFor50RefreshesAfterTheSamplesLastDiffered) {
    ChangeMonitor m;
    uint8_t cycle = 0;
    int value = 0;
    // The cycle moves on before the monitor sees it, and value is captured by reference, so a
    // change below takes effect at the next refresh.
    auto step = [&] { return monitor_step(m, cycle = next_cycle(cycle), value); };
    // Eight refreshes are two full cycles and end at cycle 0. The refresh counts checked below
    // depend on this starting phase.
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(step());  // nothing shows at load
    value = 1;
    // Cycle 1, then sample B at cycle 2: the samples differ from here.
    EXPECT_FALSE(step());
    int shown = 0, first = 0;
    // Starts at 2 because the call just above was refresh 1. Running to 100 goes well past the end
    // of the light, so one that came on again would raise the count.
    for (int i = 2; i <= 100; ++i) {
        if (step()) {
            if (shown == 0) first = i;
            ++shown;
        }
    }
    EXPECT_EQ(first, 2);
    // Samples differ at refreshes 2 and 3; sample A catches up at refresh 4
    // (cycle 0), so the count last restarted at refresh 3: lit 2..52.
    EXPECT_EQ(shown, 51);
    // The counter stops at its limit rather than running on, so a long quiet time cannot overflow
    // it and bring the light back.
    EXPECT_EQ(m.transit_count, kTransitRefreshes);
}

}  // namespace
