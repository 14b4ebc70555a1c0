// Oil temperature of each engine on a face marked -50 to 200 degrees
// Celsius; the host's value is in degrees Rankine as the marks are placed.
// Without panel power the needle drops below the scale. The two gauges
// differ only in the variable their needles read.
//
// Reads variables: PanelPower (753), Engine1OilTemperature (561), Engine2OilTemperature (571), PanelLights (10).
// The lists include what `engine_dial.h` and `engine_dial.cpp` do for it.
#include "jetpanel/engines/engine_dial.h"

namespace jetpanel {
namespace {
using namespace gauge;
using namespace engines;

// Panel power as this gauge's refresh looked it up.
double GAUGE_CALL needle_value(Needle700* e) {
    return oil_temperature_needle(e->source.f64(), peek_var(SimVar::PanelPower));
}

constexpr auto kFailures = failure_list(Failure{20, 1});

constexpr SmallDialLook kLook{
    .face = 5904,
    .lit_face = 5907,
    .day_needle = 5910,
    .night_needle = 5913,
    .needle_pivot_x = 9,
    .needle_pivot_y = 9,
    .scale = scale_of(kOilTemperatureScale),
    .needle_max_turn = 0,
    .needle_failures = kFailures.data(),
};

constinit auto chain_1 = small_dial_chain(&oil_temp_1_header, kLook, SimVar::Engine1OilTemperature, needle_value);
constinit auto chain_2 = small_dial_chain(&oil_temp_2_header, kLook, SimVar::Engine2OilTemperature, needle_value);
constexpr DialRule kRule = small_dial_rule();
constinit NoClickAreas mouse_1 = no_click_areas();
constinit NoClickAreas mouse_2 = no_click_areas();
}  // namespace

constinit GaugeHeaderB700 oil_temp_1_header = header700("oil_temp_1", chain_1.element_list(), 100)
    .routines(kSharedRoutines).mouse(mouse_1.rects).callback(dial_callback<chain_1, kRule>);
constinit GaugeHeaderB700 oil_temp_2_header = header700("oil_temp_2", chain_2.element_list(), 100)
    .routines(kSharedRoutines).mouse(mouse_2.rects).callback(dial_callback<chain_2, kRule>);

}  // namespace jetpanel
