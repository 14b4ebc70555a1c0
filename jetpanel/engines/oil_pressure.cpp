// Oil pressure of each engine: a needle over a face marked 0 to 100, which
// spans the host's 0 to 14500. The two gauges differ only in the variable
// their needles read.
//
// Reads variables: Engine1OilPressure (562), Engine2OilPressure (572), PanelLights (10), PanelPower (753).
// The lists include what `engine_dial.h` and `engine_dial.cpp` do for it.
#include "jetpanel/engines/engine_dial.h"

namespace jetpanel {
namespace {
using namespace gauge;
using namespace engines;

constexpr auto kFailures = failure_list(Failure{20, 1});

constexpr SmallDialLook kLook{
    .face = 5888,
    .lit_face = 5891,
    .day_needle = 5894,
    .night_needle = 5897,
    .needle_pivot_x = 20,
    .needle_pivot_y = 3,
    .scale = scale_of(kOilPressureScale),
    .needle_max_turn = 0,
    .needle_failures = kFailures.data(),
};

constinit auto chain_1 = small_dial_chain(&oil_press_1_header, kLook, SimVar::Engine1OilPressure, nullptr);
constinit auto chain_2 = small_dial_chain(&oil_press_2_header, kLook, SimVar::Engine2OilPressure, nullptr);
constexpr DialRule kRule = small_dial_rule();
constinit NoClickAreas mouse_1 = no_click_areas();
constinit NoClickAreas mouse_2 = no_click_areas();
}  // namespace

constinit GaugeHeaderB700 oil_press_1_header = header700("oil_press_1", chain_1.element_list(), 100)
    .routines(kSharedRoutines).mouse(mouse_1.rects).callback(dial_callback<chain_1, kRule>);
constinit GaugeHeaderB700 oil_press_2_header = header700("oil_press_2", chain_2.element_list(), 100)
    .routines(kSharedRoutines).mouse(mouse_2.rects).callback(dial_callback<chain_2, kRule>);

}  // namespace jetpanel
