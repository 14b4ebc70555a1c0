// Marker beacon lights: three lamps, one per beacon, flashing in the
// beacon's pattern while it is received. One flash counter runs 1..9 while
// any beacon is received and starts again from the beginning after none.
//
// Reads variables: MarkerBeacon (354).
#include "jetpanel/jetpanel.h"
#include "jetpanel/radios/clock_logic.h"

namespace jetpanel {

extern gauge::GaugeHeaderB700 omi_header;

namespace {
using namespace gauge;
using namespace timekeeping;

uint16_t marker_flash_count = 0;

enum Position : uint32_t { kHousing, kOuterLamp, kOuterLampSecond, kMiddleLamp, kInnerLamp };

constexpr uint32_t kFlags7 = kTransparent | kErase | kBright;
constexpr auto kFail = failure_list(Failure{20, 3}, Failure{21, 3});

constinit Chain chain{&omi_header,
    image700(6112).at(0, 0).flags(kTransparent),                  // 0 housing
    image700(6113).at(9, 127).flags(kFlags7).failures(kFail),    // 1 bottom lamp: outer marker
    image700(6114).at(9, 127).flags(kFlags7).failures(kFail),    // 2 bottom lamp, second image (kept dark)
    image700(6115).at(7, 66).flags(kFlags7).failures(kFail),     // 3 middle lamp: middle marker
    image700(6116).at(7, 4).flags(kFlags7).failures(kFail),      // 4 top lamp: inner marker
};
static_assert(decltype(chain)::size == kInnerLamp + 1);

constinit MouseRectB mouse[] = {
    mouse_parent(),
    mouse_parent_end(),
    mouse_end(),
};

void GAUGE_CALL callback(void*, int32_t service, uint32_t) {
    if (service != kServiceUpdate) return;
    const MarkerStep step = marker_step(read_var(SimVar::MarkerBeacon), marker_flash_count);
    marker_flash_count = step.count;
    ElementHeader* root = chain.root();
    set_visible(root, kOuterLamp, step.lamp == MarkerLamp::kOuter);
    hide(root, kOuterLampSecond);
    set_visible(root, kMiddleLamp, step.lamp == MarkerLamp::kMiddle);
    set_visible(root, kInnerLamp, step.lamp == MarkerLamp::kInner);
}
}  // namespace

constinit GaugeHeaderB700 omi_header =
    header700("omi", chain.element_list(), 100).routines(kSharedRoutines).mouse(mouse).callback(callback);

}  // namespace jetpanel
