// Oil quantity of each engine in gallons on a face marked 0 to 4; the needle
// turns at most 9 degrees a refresh. Engine 1 shows a steady 4.1 gallons,
// engine 2's falls as its N2 rises; both read 0 without panel power.
//
// Reads variables: PanelPower (753), Engine2N2Percent (644), PanelLights (10).
// The lists include what `engine_dial.h` and `engine_dial.cpp` do for it.
#include "jetpanel/engines/engine_dial.h"

namespace jetpanel {
namespace {
using namespace gauge;
using namespace engines;

// The needles read the records this gauge's refresh looked up (panel power;
// the second engine's N2 for oil_qty_2).
double GAUGE_CALL engine1_gallons(Needle700*) { return oil_quantity_engine1(peek_var(SimVar::PanelPower)); }
double GAUGE_CALL engine2_gallons(Needle700*) {
    return oil_quantity_engine2(peek_var(SimVar::PanelPower), peek_var(SimVar::Engine2N2Percent));
}

constexpr auto kNeedleFailures1 = failure_list(Failure{20, 3});
constexpr auto kNeedleFailures2 = failure_list(Failure{20, 1});

constexpr SmallDialLook look(const FailureRecord* needle_failures) {
    return SmallDialLook{
        .face = 5920,
        .lit_face = 5923,
        .day_needle = 5926,
        .night_needle = 5929,
        .needle_pivot_x = 20,
        .needle_pivot_y = 3,
        .scale = scale_of(kOilQuantityScale),
        .needle_max_turn = 9,
        .needle_failures = needle_failures,
    };
}

constinit auto chain_1 = small_dial_chain(&oil_qty_1_header, look(kNeedleFailures1.data()), SimVar{}, engine1_gallons);
constinit auto chain_2 = small_dial_chain(&oil_qty_2_header, look(kNeedleFailures2.data()), SimVar{}, engine2_gallons);
constexpr DialRule kRule1 = small_dial_rule();
constexpr DialRule kRule2 = small_dial_rule(SimVar::Engine2N2Percent);
constinit NoClickAreas mouse_1 = no_click_areas();
constinit NoClickAreas mouse_2 = no_click_areas();
}  // namespace

constinit GaugeHeaderB700 oil_qty_1_header = header700("oil_qty_1", chain_1.element_list(), 100)
    .routines(kSharedRoutines).mouse(mouse_1.rects).callback(dial_callback<chain_1, kRule1>);
constinit GaugeHeaderB700 oil_qty_2_header = header700("oil_qty_2", chain_2.element_list(), 100)
    .routines(kSharedRoutines).mouse(mouse_2.rects).callback(dial_callback<chain_2, kRule2>);

}  // namespace jetpanel
