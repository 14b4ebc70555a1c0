// Elevator trim indicator: a pointer slides along the vertical trim scale
// with the host's elevator trim. The scale drawn bright and a lit pointer
// replace the day pointer by night rule N2.
//
// Reads variables: ElevatorTrim (783), PanelLights (10), PanelPower (753).
#include "jetpanel/systems/controls_common.h"

namespace jetpanel {

extern gauge::GaugeHeaderB700 trim_header;

namespace {
using namespace gauge;
using namespace controls;

enum Position : uint32_t {
    kScale = kDialFace,
    kLitScale = kDialLitFace,
    kDayPointer = kDialDayPointer,
    kLitPointer = kDialLitPointer,
};

constinit Chain chain{&trim_header,
    image700(5728).at(0, 0).flags(kTransparent),                                                        // 0 scale
    image700(5728).at(0, 0).flags(kLit),                                                                // 1 lit scale
    slider700(5731).at(0, kTrimPointerRestY).flags(kDayMoving)
        .y_axis(SimVar::ElevatorTrim, kTrimSliderScale),                                                // 2 day pointer
    slider700(5731).at(0, kTrimPointerRestY).flags(kLit).failures(kLightFail)
        .y_axis(SimVar::ElevatorTrim, kTrimSliderScale),                                                // 3 lit pointer
};
static_assert(decltype(chain)::size == kLitPointer + 1);

constinit MouseRectB mouse[] = {mouse_parent(), mouse_parent_end(), mouse_end()};

void refresh() {
    const PanelLighting panel = read_panel_lighting();
    read_var(SimVar::ElevatorTrim);
    switch_lit_set(chain.root(), panel.n2(), Elements<kDialLitFace, kDialLitPointer>{}, Elements<kDialDayPointer>{});
}

void GAUGE_CALL callback(void*, int32_t service, uint32_t) {
    if (service == kServiceUpdate) refresh();
}
}  // namespace

constinit GaugeHeaderB700 trim_header =
    header700("trim", chain.element_list(), 100).routines(kSharedRoutines).mouse(mouse).callback(callback);

}  // namespace jetpanel
