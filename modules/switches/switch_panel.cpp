// Switch panel: a two-position toggle switch that only changes its own
// picture. A click on the upper half puts the lever in position 0, on the
// lower half in position 1. No key events, no simulator variables: the lever
// image is the value field of the icon's own empty variable record.
//
// Reads no variable, sends no key event, plays no sound.
#include "frame/gauge_frame.h"

namespace {
using namespace gauge;

extern GaugeHeaderB610 header;

enum Position : uint32_t { kBase, kLever };

constexpr auto kLeverFailures = failure_list(Failure{2, 0});

constinit Chain<StaticImageB610, IconB610> chain{&header,
    image610(4096).at(0, 0).flags(kTransparent | kFlag4000),
    icon610(8192, 2).at(0, 0).flags(kErase | kFlag4000).failures(kLeverFailures),
};

// The lever's position: the value of the icon's own record (no id, never looked up).
void set_lever(double position) { chain.at<kLever>().source.set_f64(position); }

int32_t GAUGE_CALL upper_half(ClickPoint*, uint32_t) {
    set_lever(0.0);
    return 1;
}
int32_t GAUGE_CALL lower_half(ClickPoint*, uint32_t) {
    set_lever(1.0);
    return 1;
}

constinit MouseRectB mouse[] = {
    mouse_parent(),
    mouse_child(0, 0, 20, 10).up_arrow().single().call(upper_half),
    mouse_child(0, 10, 20, 10).down_arrow().single().call(lower_half),
    mouse_parent_end(),
    mouse_end(),
};

using Forward = StaticForwarding<chain, mouse, header>;

constinit GaugeHeaderB610 header =
    header610("switch_panel", chain.element_list(), 57).routines(Forward::set());

}  // namespace

extern "C" {
GAUGE_EXPORTED constinit auto Linkage = gauge::module_linkage(gauge::module_nothing, gauge::module_nothing, 0, &header);
}
