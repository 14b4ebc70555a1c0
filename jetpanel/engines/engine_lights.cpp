// Low oil pressure and start valve open lights of both engines. They follow
// the host's oil pressure and starter variables alone, with or without panel
// power.
//
// Reads variables: Engine1StarterEngaged (563), Engine2StarterEngaged (573), Engine1OilPressure (562),
//   Engine2OilPressure (572), PanelLights (10), PanelPower (753).
// The lists include what `engine_dial.h` and `engine_dial.cpp` do for it.
#include "jetpanel/engines/engine_dial.h"

namespace jetpanel {
namespace {
using namespace gauge;
using namespace engines;

enum Position : uint32_t {
    kUnlit,
    kLowOilPressure1,
    kStartValve1,
    kLowOilPressure2,
    kStartValve2,
};

constexpr auto kFail = failure_list(Failure{20, 3});
constexpr uint32_t kLit = kTransparent | kErase | kBright;
constexpr uint32_t kLowOilPressureBitmap = 6102;
constexpr uint32_t kStartValveBitmap = 6099;

constinit Chain chain{&engine_lights_header,
    image700(6096).at(0, 0).flags(kTransparent),                                 // four unlit lights
    image700(kLowOilPressureBitmap).at(0, 0).flags(kLit).failures(kFail),        // engine 1 low oil pressure
    image700(kStartValveBitmap).at(78, 0).flags(kLit).failures(kFail),           // engine 1 start valve open
    image700(kLowOilPressureBitmap).at(156, 0).flags(kLit).failures(kFail),      // engine 2 low oil pressure
    image700(kStartValveBitmap).at(234, 0).flags(kLit).failures(kFail),          // engine 2 start valve open
};

constinit NoClickAreas mouse = no_click_areas();

void update(ElementHeader* root) {
    const double starter_1 = read_var(SimVar::Engine1StarterEngaged);
    const double starter_2 = read_var(SimVar::Engine2StarterEngaged);
    const double oil_pressure_1 = read_var(SimVar::Engine1OilPressure);
    const double oil_pressure_2 = read_var(SimVar::Engine2OilPressure);
    set_visible(root, kLowOilPressure1, low_oil_pressure(oil_pressure_1));
    set_visible(root, kStartValve1, start_valve_open(starter_1));
    set_visible(root, kLowOilPressure2, low_oil_pressure(oil_pressure_2));
    set_visible(root, kStartValve2, start_valve_open(starter_2));
}

void GAUGE_CALL callback(void*, int32_t service, uint32_t) {
    if (service == kServiceUpdate) update(chain.root());
}
}  // namespace

constinit GaugeHeaderB700 engine_lights_header = header700("engine_lights", chain.element_list(), 100)
    .routines(kSharedRoutines).mouse(mouse.rects).callback(callback);

}  // namespace jetpanel
