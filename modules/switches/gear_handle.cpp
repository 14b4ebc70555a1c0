// Landing-gear lever. A click anywhere on it makes the host send the gear
// lever key event itself (the rectangle carries the event; there is no mouse
// function). The lever shows up only while the gear is fully retracted
// (position exactly 0); from the first step of extension on it shows down.
//
// Reads variables: GearPosition (331).
// Sends key events: GearLever.
#include "frame/gauge_frame.h"

namespace {
using namespace gauge;

extern GaugeHeaderB610 header;

enum Position : uint32_t { kSlot, kLever };

enum LeverImage : int { kLeverDown = 0, kLeverUp = 1 };

double GAUGE_CALL lever(VarRecord* gear_position) { return gear_position->f64() == 0 ? kLeverUp : kLeverDown; }

constexpr auto kLeverFailures = failure_list(Failure{1, 3});

constinit Chain<StaticImageB610, IconB610> chain{&header,
    image610(4096).at(0, 0).flags(kTransparent | kFlag4000),
    icon610(8192, 2).at(0, 0).flags(kTransparent | kErase | kFlag4000).failures(kLeverFailures)
        .source(SimVar::GearPosition).callback(lever),
};

constinit MouseRectB mouse[] = {
    mouse_parent(),
    mouse_rect(kMouseParent, 0, 0, 57, 149, kCursorNone).help(42034),
    mouse_child(0, 0, 57, 149).hand().single().key(KeyEvent::GearLever),
    mouse_parent_end(),
    mouse_end(),
};

using Forward = StaticForwarding<chain, mouse, header>;

constinit GaugeHeaderB610 header =
    header610("gear_handle", chain.element_list(), 100).routines(Forward::set());

}  // namespace

extern "C" {
GAUGE_EXPORTED constinit auto Linkage = gauge::module_linkage(gauge::module_nothing, gauge::module_nothing, 0, &header);
}
