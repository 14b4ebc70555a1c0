// Elevator out-of-trim light: lit while the elevator trim stands at the last
// step of its travel either way.
//
// Reads variables: ElevatorTrim (783).
#include "jetpanel/systems/controls_common.h"

namespace jetpanel {

extern gauge::GaugeHeaderB700 out_trim_header;

namespace {
using namespace gauge;
using namespace controls;

enum Position : uint32_t { kUnlitLight, kOutOfTrimLight };

constinit Chain chain{&out_trim_header,
    image700(5984).at(0, 0).flags(kTransparent),  // 0 unlit light
    lit_light(5987, 0, 0),                        // 1 ELEV OUT OF TRIM
};
static_assert(decltype(chain)::size == kOutOfTrimLight + 1);

constinit MouseRectB mouse[] = {mouse_parent(), mouse_parent_end(), mouse_end()};

void GAUGE_CALL callback(void*, int32_t service, uint32_t) {
    if (service != kServiceUpdate) return;
    set_visible(chain.root(), kOutOfTrimLight, out_of_trim(read_var(SimVar::ElevatorTrim)));
}
}  // namespace

constinit GaugeHeaderB700 out_trim_header =
    header700("out_trim", chain.element_list(), 100).routines(kSharedRoutines).mouse(mouse).callback(callback);

}  // namespace jetpanel
