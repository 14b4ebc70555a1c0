// Thrust reverser lights: one per engine, lit while its reverser is unlocked
// and the engine turns.
//
// Reads variables: Engine1ReverserPosition (641), Engine2ReverserPosition (660), Engine1N1Percent (624),
//   Engine2N1Percent (643).
#include "jetpanel/systems/controls_common.h"

namespace jetpanel {

extern gauge::GaugeHeaderB700 rev_header;

namespace {
using namespace gauge;
using namespace controls;

enum Position : uint32_t { kUnlitLights, kEngine1Light, kEngine2Light };

constinit Chain chain{&rev_header,
    image700(5824).at(0, 0).flags(kTransparent),  // 0 three unlit lights
    lit_light(5827, 0, 0),                        // 1 engine 1 REV
    lit_light(5830, 156, 0),                      // 2 engine 2 REV
};
static_assert(decltype(chain)::size == kEngine2Light + 1);

constinit MouseRectB mouse[] = {mouse_parent(), mouse_parent_end(), mouse_end()};

void refresh() {
    const double reverser1 = read_var(SimVar::Engine1ReverserPosition);
    const double reverser2 = read_var(SimVar::Engine2ReverserPosition);
    const double n1_1 = read_var(SimVar::Engine1N1Percent);
    const double n1_2 = read_var(SimVar::Engine2N1Percent);
    ElementHeader* root = chain.root();
    set_visible(root, kEngine1Light, reverser_light(reverser1, n1_1));
    set_visible(root, kEngine2Light, reverser_light(reverser2, n1_2));
}

void GAUGE_CALL callback(void*, int32_t service, uint32_t) {
    if (service == kServiceUpdate) refresh();
}
}  // namespace

constinit GaugeHeaderB700 rev_header =
    header700("rev", chain.element_list(), 100).routines(kSharedRoutines).mouse(mouse).callback(callback);

}  // namespace jetpanel
