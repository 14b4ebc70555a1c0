// Standby magnetic compass, drawn as a heading tape seen through a window
// behind a lubber line. Day and lit sets; the panel lights pick one.
//
// Reads variables: MagneticCompassHeading (83), PanelLights (10), PanelPower (753).
#include "jetpanel/flight/standby_logic.h"
#include "jetpanel/jetpanel.h"

namespace jetpanel {

extern gauge::GaugeHeaderB700 compass_header;

namespace {
using namespace gauge;

enum Position : uint32_t { kCase, kLitCase, kTape, kLitTape, kLubberLine, kLitLubberLine };

constexpr auto kTapeFail = failure_list(Failure{12, 1});

double GAUGE_CALL tape_x(MovingImage700* e) { return compass_tape(e->x_source.f64()); }
double GAUGE_CALL tape_y(MovingImage700*) { return 1; }

// The tape (its window at the next bitmap id) moves sideways only.
constexpr MovingImageB700 tape(uint32_t bitmap, uint32_t flags) {
    return moving700(bitmap).at(0, 3).flags(flags).failures(kTapeFail)
        .x_axis(SimVar::MagneticCompassHeading, 0, kCompassTapeDegrees).x_callback(tape_x)
        .y_axis(SimVar{}, 0, 0).y_callback(tape_y);
}

constinit Chain chain{&compass_header,
    image700(5968).at(0, 0).flags(kTransparent),            // 0 case, day
    image700(5971).at(0, 0).flags(kTransparent),            // 1 case, lit
    tape(5974, kTransparent | kErase),                      // 2 tape, day
    tape(5977, kTransparent | kErase | kBright),            // 3 tape, lit
    image700(5980).at(15, 0).flags(0),                      // 4 lubber line, day
    image700(5983).at(15, 0).flags(0),                      // 5 lubber line, lit
};
static_assert(decltype(chain)::size == kLitLubberLine + 1);

constinit MouseRectB mouse[] = {
    mouse_parent(),
    mouse_parent_end(),
    mouse_end(),
};

void GAUGE_CALL callback(void*, int32_t service, uint32_t) {
    if (service != kServiceUpdate) return;
    const PanelLighting panel = read_panel_lighting();
    // The day case is the root and stays; the lit case is drawn over it.
    switch_lit_set(chain.root(), panel.n1(), Elements<kLitCase, kLitTape, kLitLubberLine>{},
                   Elements<kTape, kLubberLine>{});
}
}  // namespace

constinit GaugeHeaderB700 compass_header =
    header700("compass", chain.element_list(), 100).routines(kSharedRoutines).mouse(mouse).callback(callback);

}  // namespace jetpanel
