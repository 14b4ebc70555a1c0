// The ground proximity warning's pure decisions: the latches' wrap-arounds,
// the decision-height conversion and what undefined inputs do.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "jetpanel/gpws/gpws_logic.h"

namespace {
using namespace jetpanel::gpws;

// Steps the warning counters and probes the yes-or-no conditions at their exact limits. The step
// functions take the old count and return the new one, so the tests hold the count and feed it
// back to play successive refreshes.
TEST(GpwsLogic, AlertCycleRuns65ValuesAndFlashesFourTimes) {
    uint16_t cycle = 0;
    int lit = 0;
    for (int i = 1; i <= 65; ++i) {
        cycle = next_cycle(cycle);
        EXPECT_EQ(cycle, i % 65);
        lit += flash_lit(cycle);
    }
    // 29 of the 65 values are lit, in one stretch of eight and three of seven.
    EXPECT_EQ(lit, 8 + 7 + 7 + 7);
    for (uint16_t c : {8, 16, 24, 32, 40, 48, 56, 64}) EXPECT_FALSE(flash_lit(c)) << c;
}

TEST(GpwsLogic, MinimumsLatchWrapsFrom100To2SoItNeverCallsAgainWhileArmed) {
    CalloutStep s{0, false};
    int callouts = 0;
    for (int i = 0; i < 1000; ++i) {
        // The first step from 0 makes the only callout. The later wraps land on 2 and not on 1, so
        // the calling value is passed over for all 1000 steps.
        s = minimums_step(s.count, true, true);
        callouts += s.callout;
        ASSERT_LE(s.count, 100);
        ASSERT_GE(s.count, 1);
    }
    EXPECT_EQ(callouts, 1);
    EXPECT_EQ(minimums_step(100, true, true).count, 2);
    EXPECT_EQ(minimums_step(57, true, false).count, 57);  // armed, above: held
    // Disarming clears the count even while below the height, which lets a later arming call
    // again.
    EXPECT_EQ(minimums_step(57, false, true).count, 0);
}

TEST(GpwsLogic, DecisionHeightConvertsWithTheShortFactor) {
    EXPECT_TRUE(below_decision_height(200, 60.95));
    EXPECT_FALSE(below_decision_height(200, 60.96));
    // This pair places the factor between 0.304789 and 0.304795. The 200-foot pair is too coarse
    // to tell it from 0.3048.
    EXPECT_TRUE(below_decision_height(1000, 304.789));
    EXPECT_FALSE(below_decision_height(1000, 304.795));  // 0.3048 would still call at 304.795
    EXPECT_FALSE(below_decision_height(0, 0));
}

TEST(GpwsLogic, WindshearCounterWrapsAfter99AndCallsAt1_33_66) {
    uint16_t count = 0;
    std::vector<int> calls;
    for (int i = 1; i <= 201; ++i) {
        CalloutStep s = windshear_step(count, true);
        count = s.count;
        if (s.callout) calls.push_back(i);
    }
    // The count returns to 0 after 99, so the pattern repeats every 100 steps: 1, 33 and 66 come
    // back as 101, 133 and 166.
    EXPECT_EQ(calls, (std::vector<int>{1, 33, 66, 101, 133, 166, 201}));
    EXPECT_EQ(windshear_step(99, true).count, 0);
    EXPECT_EQ(windshear_step(40, false).count, 0);
}

TEST(GpwsLogic, UndefinedInputsRaiseNoWarning) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Inputs in;
    in.radio_altitude_m = nan;
    in.vertical_speed_raw = -6000;
    in.gear_position = 1;
    in.glideslope_deviation = -80;
    // Comparisons with NaN are false, so a condition stays quiet only if it is written as a direct
    // comparison; a negated one such as !(h > limit) would turn true here.
    EXPECT_FALSE(too_low(in));
    EXPECT_FALSE(pull_up(in));
    EXPECT_FALSE(below_glideslope(in, 0));
    EXPECT_FALSE(minimums_armed(in));
    EXPECT_FALSE(below_decision_height(200, nan));
    EXPECT_FALSE(windshear(nan, 0, Inputs{}));
    // Now the altitude is valid and the vertical speed is NaN, so the other operand is tested too.
    in.radio_altitude_m = 100;
    in.vertical_speed_raw = nan;
    EXPECT_FALSE(too_low(in));
    EXPECT_FALSE(dont_sink(in));
}

}  // namespace
