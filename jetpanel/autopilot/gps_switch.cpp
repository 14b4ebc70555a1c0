// GPS/NAV switch: whether the NAV1 course comes from the GPS (variable 848);
// a click on it has the host send the GPS-drives-NAV1 toggle. No gauge
// callback and no callbacks at all.
//
// Reads variables: GpsDrivesNav1 (848).
// Sends key events: GpsDrivesNav1Toggle.
#include "jetpanel/jetpanel.h"

namespace jetpanel {
namespace {
using namespace gauge;

constinit Chain<StaticImageB700, IconB700> chain{&gps_switch_header,
    image700(4352).at(0, 0).flags(kTransparent),
    icon700(4355, 2).at(26, 1).flags(kTransparent | kErase).source(SimVar::GpsDrivesNav1).no_failures(),
};

constinit MouseRectB mouse[] = {
    mouse_parent(),
    mouse_child(26, 1, 36, 23).hand().single().key(KeyEvent::GpsDrivesNav1Toggle),
    mouse_parent_end(),
    mouse_end(),
};
}  // namespace

constinit GaugeHeaderB700 gps_switch_header =
    header700("gps_switch", chain.element_list(), 64).routines(kSharedRoutines).mouse(mouse);

}  // namespace jetpanel
