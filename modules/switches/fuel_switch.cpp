// Engine fuel cut-off switch with its ENG n FUEL OFF legend. A click opens
// the engine's fuel control lever fully when it stands at cut-off and cuts
// it off from any other position; the legend is lit (image 0) while the
// lever reads 0 and dark for any other lever value.
//
// One source, three builds, one per engine of the tri-jet. The builds are
// numbered from the tail engine forward (build 1 serves engine 3, build 3
// engine 1); each module file is named for the engine it serves, so
// FUEL_SWITCH_ENGINE (fuel_switch_<engine>) picks the build whose engine it is.
#include "frame/gauge_frame.h"

#ifndef FUEL_SWITCH_ENGINE
#error "a fuel_switch module names the engine it serves: FUEL_SWITCH_ENGINE=1, 2 or 3"
#endif

namespace {
using namespace gauge;

struct Build {
    int engine;
    SimVar lever;
    KeyEvent set_lever;
};
constexpr Build kBuilds[] = {
    {3, SimVar::Engine3FuelControlLever, KeyEvent::Engine3FuelControlLeverSet},  // build 1: ENG 3 FUEL OFF
    {2, SimVar::Engine2FuelControlLever, KeyEvent::Engine2FuelControlLeverSet},  // build 2: ENG 2 FUEL OFF
    {1, SimVar::Engine1FuelControlLever, KeyEvent::Engine1FuelControlLeverSet},  // build 3: ENG 1 FUEL OFF
};
constexpr Build build_for(int engine) {
    for (const Build& b : kBuilds)
        if (b.engine == engine) return b;
    return Build{0, SimVar{}, KeyEvent{}};
}
constexpr Build kBuild = build_for(FUEL_SWITCH_ENGINE);
static_assert(kBuild.engine == FUEL_SWITCH_ENGINE, "the tri-jet has engines 1, 2 and 3");

constexpr uint32_t kLeverOpen = 16384;
constexpr uint32_t kLeverCutOff = 0;

extern GaugeHeaderB610 header;

enum Position : uint32_t { kBase, kLegend };

// The legend's image is the lever position itself: 0 lights it, anything else is past the lit image.
double GAUGE_CALL legend(VarRecord* source) { return source->f64(); }

constexpr auto kFailures = failure_list(Failure{1, 2});

constinit Chain<StaticImageB610, IconB610> chain{&header,
    image610(255).at(0, 0).flags(kTransparent).failures(kFailures),
    icon610(4096, 2).at(0, 0).flags(kTransparent | kErase | kBright).failures(kFailures)
        .source(kBuild.lever).callback(legend).value_100_value(1.0),
};

// The module's one variable record: the legend's source, which the click
// handler refreshes and initialise binds (0 cut off .. 16384 fully open).
VarRecord& lever() { return chain.at<kLegend>().source; }

int32_t GAUGE_CALL flip(ClickPoint*, uint32_t) {
    lookup_var(&lever());
    trigger_key_event(kBuild.set_lever, lever().f64() == 0 ? kLeverOpen : kLeverCutOff);
    return 0;
}

constinit MouseRectB mouse[] = {
    mouse_parent(),
    mouse_rect(kMouseParent, 0, 0, 40, 70, kCursorNone),
    mouse_child(0, 0, 40, 70).hand().single().call(flip),
    mouse_parent_end(),
    mouse_end(),
};

using Forward = StaticForwarding<chain, mouse, header>;

void GAUGE_CALL initialize() {
    element_list_initialize(chain.root());
    initialize_var(&lever());
}

constinit GaugeHeaderB610 header = header610("Fuel switch", chain.element_list(), 100)
    .routines(Routines{Forward::query, Forward::install, initialize, Forward::update, Forward::generate,
                       Forward::draw, Forward::kill});

}  // namespace

extern "C" {
GAUGE_EXPORTED constinit auto Linkage = gauge::module_linkage(gauge::module_nothing, gauge::module_nothing, 0, &header);
}
