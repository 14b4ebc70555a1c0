// Exhaust gas temperature of each engine in degrees Celsius, converted from
// the host's raw value, on a 0 to 1100 degree dial with four rolling drums to
// the degree and a limit light above 920. Without panel power the dial reads
// 0. The two gauges differ only in the variable they read.
//
// Reads variables: Engine1Egt (567), Engine2Egt (577), PanelLights (10), PanelPower (753).
// The lists include what `engine_dial.h` and `engine_dial.cpp` do for it.
#include "jetpanel/engines/engine_dial.h"

namespace jetpanel {
namespace {
using namespace gauge;
using namespace engines;

constexpr LargeDialLook kLook{
    .face = 5766,
    .lit_face = 5769,
    .lit_face_at = 6,
    .lit_face_failures = kDisplayFailures.data(),
    .limit_x = 93,
    .limit_y = 63,
    .drum_x = {88, 75, 61, 51},
    .display_failures = kDisplayFailures.data(),
    .day_needle_flags = kDayNeedleFlags | kFlag80,
    .needle_from_gauge = true,
    .scale = scale_of(kEgtScale),
    .needle_max_turn = 0,
    .needle_failures = kNeedleFailures.data(),
};

// egt_celsius and the drums of each engine.
DialState state_1{};
DialState state_2{};

constinit auto chain_1 = limit_dial_chain<state_1>(&egt_1_header, kLook, SimVar{});
constinit auto chain_2 = limit_dial_chain<state_2>(&egt_2_header, kLook, SimVar{});

constexpr DialRule kRule1{SimVar::Engine1Egt, Reading::kEgtCelsius, kUnitsDrum, limit_dial::kLimitLight,
                          kEgtLimitCelsius, limit_dial::kNight, &state_1};
constexpr DialRule kRule2{SimVar::Engine2Egt, Reading::kEgtCelsius, kUnitsDrum, limit_dial::kLimitLight,
                          kEgtLimitCelsius, limit_dial::kNight, &state_2};

constinit NoClickAreas mouse_1 = no_click_areas();
constinit NoClickAreas mouse_2 = no_click_areas();
}  // namespace

constinit GaugeHeaderB700 egt_1_header = header700("egt_1", chain_1.element_list(), 100)
    .routines(kSharedRoutines).mouse(mouse_1.rects).callback(dial_callback<chain_1, kRule1>);
constinit GaugeHeaderB700 egt_2_header = header700("egt_2", chain_2.element_list(), 100)
    .routines(kSharedRoutines).mouse(mouse_2.rects).callback(dial_callback<chain_2, kRule2>);

}  // namespace jetpanel
