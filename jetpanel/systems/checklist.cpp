// Checklist strip: a thin strip whose click has the host send the event that
// opens the checklist. No gauge callback and no mouse function.
//
// Sends key events: ChecklistStrip.
#include "jetpanel/jetpanel.h"

namespace jetpanel {
namespace {
using namespace gauge;

constinit Chain chain{&checklist_header,
    image700(5792).at(0, 0).flags(kTransparent),  // 0 the strip
};

constinit MouseRectB mouse[] = {
    mouse_parent(),
    mouse_child(0, 0, 131, 6).hand().single().key(KeyEvent::ChecklistStrip),
    mouse_parent_end(),
    mouse_end(),
};
}  // namespace

constinit GaugeHeaderB700 checklist_header =
    header700("checklist", chain.element_list(), 100).routines(kSharedRoutines).mouse(mouse);

}  // namespace jetpanel
