// Avionics master switch: the switch picture follows the host's avionics
// master (variable 740); a click on it has the host send the avionics master
// toggle. No gauge callback and no callbacks at all.
//
// Reads variables: AvionicsMasterSwitch (740).
// Sends key events: AvionicsMasterToggle.
#include "jetpanel/jetpanel.h"

namespace jetpanel {
namespace {
using namespace gauge;

constinit Chain<StaticImageB700, IconB700> chain{&avionics_switch_header,
    image700(4096).at(0, 0).flags(kTransparent),
    icon700(4099, 2).at(0, 0).flags(kTransparent | kErase).source(SimVar::AvionicsMasterSwitch).no_failures(),
};

constinit MouseRectB mouse[] = {
    mouse_parent(),
    mouse_child(0, 0, 5, 21).hand().single().key(KeyEvent::AvionicsMasterToggle),
    mouse_parent_end(),
    mouse_end(),
};
}  // namespace

constinit GaugeHeaderB700 avionics_switch_header =
    header700("avionics_switch", chain.element_list(), 100).routines(kSharedRoutines).mouse(mouse);

}  // namespace jetpanel
