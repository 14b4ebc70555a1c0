// N2 (core speed) of each engine, percent, on a 0 to 120 % dial with four
// rolling drums to a tenth of a percent and a limit light above 106 %. The
// two gauges differ only in the variable they read.
//
// Reads variables: Engine1N2Percent (625), Engine2N2Percent (644), PanelLights (10), PanelPower (753).
// The lists include what `engine_dial.h` and `engine_dial.cpp` do for it.
#include "jetpanel/engines/engine_dial.h"

namespace jetpanel {
namespace {
using namespace gauge;
using namespace engines;

constexpr LargeDialLook kLook{
    .face = 5744,
    .lit_face = 5747,
    .lit_face_at = 5,
    .lit_face_failures = nullptr,
    .limit_x = 92,
    .limit_y = 64,
    .drum_x = {90, 77, 64, 54},
    .display_failures = kDisplayFailures.data(),
    .day_needle_flags = kDayNeedleFlags,
    .needle_from_gauge = false,
    .scale = scale_of(kN2Scale),
    .needle_max_turn = 0,
    .needle_failures = kNeedleFailures.data(),
};

DialState state_1{};
DialState state_2{};

constinit auto chain_1 = limit_dial_chain<state_1>(&n2_1_header, kLook, SimVar::Engine1N2Percent);
constinit auto chain_2 = limit_dial_chain<state_2>(&n2_2_header, kLook, SimVar::Engine2N2Percent);

constexpr DialRule kRule1{SimVar::Engine1N2Percent, Reading::kPlain, kTenthsDrum, limit_dial::kLimitLight,
                          kN2LimitPercent, limit_dial::kNight, &state_1};
constexpr DialRule kRule2{SimVar::Engine2N2Percent, Reading::kPlain, kTenthsDrum, limit_dial::kLimitLight,
                          kN2LimitPercent, limit_dial::kNight, &state_2};

constinit NoClickAreas mouse_1 = no_click_areas();
constinit NoClickAreas mouse_2 = no_click_areas();
}  // namespace

constinit GaugeHeaderB700 n2_1_header = header700("n2_1", chain_1.element_list(), 100)
    .routines(kSharedRoutines).mouse(mouse_1.rects).callback(dial_callback<chain_1, kRule1>);
constinit GaugeHeaderB700 n2_2_header = header700("n2_2", chain_2.element_list(), 100)
    .routines(kSharedRoutines).mouse(mouse_2.rects).callback(dial_callback<chain_2, kRule2>);

}  // namespace jetpanel
