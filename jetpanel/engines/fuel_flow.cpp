// Fuel flow of each engine on a 0 to 12,000 dial with four rolling drums from
// the tens up (the units are not shown) and no limit light. The two gauges
// differ only in the variable they read.
//
// Reads variables: Engine1FuelFlow (638), Engine2FuelFlow (657), PanelLights (10), PanelPower (753).
// The lists include what `engine_dial.h` and `engine_dial.cpp` do for it.
#include "jetpanel/engines/engine_dial.h"

namespace jetpanel {
namespace {
using namespace gauge;
using namespace engines;

constexpr LargeDialLook kLook{
    .face = 5776,
    .lit_face = 5779,
    .lit_face_at = 5,
    .lit_face_failures = nullptr,
    .limit_x = 0,
    .limit_y = 0,
    .drum_x = {90, 77, 64, 54},
    .display_failures = kDisplayFailures.data(),
    .day_needle_flags = kDayNeedleFlags,
    .needle_from_gauge = false,
    .scale = scale_of(kFuelFlowScale),
    .needle_max_turn = 0,
    .needle_failures = kNeedleFailures.data(),
};

DialState state_1{};
DialState state_2{};

constinit auto chain_1 = plain_dial_chain<state_1>(&ff_1_header, kLook, SimVar::Engine1FuelFlow);
constinit auto chain_2 = plain_dial_chain<state_2>(&ff_2_header, kLook, SimVar::Engine2FuelFlow);

constexpr DialRule kRule1{SimVar::Engine1FuelFlow, Reading::kPlain, kTensDrum, kNoPosition, 0, plain_dial::kNight,
                          &state_1};
constexpr DialRule kRule2{SimVar::Engine2FuelFlow, Reading::kPlain, kTensDrum, kNoPosition, 0, plain_dial::kNight,
                          &state_2};

constinit NoClickAreas mouse_1 = no_click_areas();
constinit NoClickAreas mouse_2 = no_click_areas();
}  // namespace

constinit GaugeHeaderB700 ff_1_header = header700("ff_1", chain_1.element_list(), 100)
    .routines(kSharedRoutines).mouse(mouse_1.rects).callback(dial_callback<chain_1, kRule1>);
constinit GaugeHeaderB700 ff_2_header = header700("ff_2", chain_2.element_list(), 100)
    .routines(kSharedRoutines).mouse(mouse_2.rects).callback(dial_callback<chain_2, kRule2>);

}  // namespace jetpanel
