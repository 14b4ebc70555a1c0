// Engine vibration on a face marked 0 to 5. The two gauges differ in the
// variable their needles read and in their face.
//
// Reads variables: Engine1Vibration (642), Engine2Vibration (661), PanelLights (10), PanelPower (753).
// The lists include what `engine_dial.h` and `engine_dial.cpp` do for it.
#include "jetpanel/engines/engine_dial.h"

namespace jetpanel {
namespace {
using namespace gauge;
using namespace engines;

constexpr auto kFailures = failure_list(Failure{20, 2});

constexpr SmallDialLook look(uint32_t face) {
    return SmallDialLook{
        .face = face,
        .lit_face = 5939,
        .day_needle = 5942,
        .night_needle = 5945,
        .needle_pivot_x = 20,
        .needle_pivot_y = 3,
        .scale = scale_of(kVibrationScale),
        .needle_max_turn = 0,
        .needle_failures = kFailures.data(),
    };
}

constinit auto chain_1 = small_dial_chain(&vib_1_header, look(5936), SimVar::Engine1Vibration, nullptr);
constinit auto chain_2 = small_dial_chain(&vib_2_header, look(5937), SimVar::Engine2Vibration, nullptr);
constexpr DialRule kRule = small_dial_rule();
constinit NoClickAreas mouse_1 = no_click_areas();
constinit NoClickAreas mouse_2 = no_click_areas();
}  // namespace

constinit GaugeHeaderB700 vib_1_header = header700("vib_1", chain_1.element_list(), 100)
    .routines(kSharedRoutines).mouse(mouse_1.rects).callback(dial_callback<chain_1, kRule>);
constinit GaugeHeaderB700 vib_2_header = header700("vib_2", chain_2.element_list(), 100)
    .routines(kSharedRoutines).mouse(mouse_2.rects).callback(dial_callback<chain_2, kRule>);

}  // namespace jetpanel
