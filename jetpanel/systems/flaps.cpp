// Flap position indicator: a needle over the UP..40 dial follows the
// trailing-edge flaps, and two lights below it tell the leading-edge flaps
// in transit or extended. Lit face and lit needle by night rule N1.
//
// Reads variables: TrailingEdgeFlaps (329), PanelLights (10), PanelPower (753).
#include "jetpanel/systems/controls_common.h"

namespace jetpanel {

extern gauge::GaugeHeaderB700 flaps_header;

namespace {
using namespace gauge;
using namespace controls;

enum Position : uint32_t {
    kFace = kDialFace,
    kLitFace = kDialLitFace,
    kDayNeedle = kDialDayPointer,
    kLitNeedle = kDialLitPointer,
    kTransitLight,
    kExtendedLight,
};

constexpr auto kDayNeedleFail = failure_list(Failure{20, 1});
constexpr auto kFlapTable = nonlinearity(kFlapDial);

constexpr NeedleB700 flap_needle(uint32_t bitmap, uint32_t flags, const FailureList<1>& failures) {
    return needle700(bitmap).at(kFlapPivotX, kFlapPivotY).pivot(kFlapNeedlePivotX, kFlapNeedlePivotY).flags(flags)
        .failures(failures).source(SimVar::TrailingEdgeFlaps).table(kFlapTable).max_turn(kFlapNeedleMaxTurn);
}

constinit Chain chain{&flaps_header,
    image700(5808).at(0, 0).flags(kTransparent),                  // 0 dial, UP .. 40
    image700(5814).at(12, 13).flags(kLit),                        // 1 lit dial
    flap_needle(5811, kDayMoving | kFlag80, kDayNeedleFail),      // 2 day needle
    flap_needle(5817, kLit | kFlag80, kLightFail),                // 3 lit needle
    lit_light(5820, 5, 211),                                      // 4 LE FLAPS TRANSIT
    lit_light(5818, 108, 211),                                    // 5 LE FLAPS EXT
};
static_assert(decltype(chain)::size == kExtendedLight + 1);

constinit MouseRectB mouse[] = {mouse_parent(), mouse_parent_end(), mouse_end()};

void refresh() {
    ElementHeader* root = chain.root();
    const PanelLighting panel = read_panel_lighting();
    const double flaps = read_var(SimVar::TrailingEdgeFlaps);

    switch_lit_set(root, panel.n1(), Elements<kDialLitFace, kDialLitPointer>{}, Elements<kDialDayPointer>{});

    const FlapLights le = flap_lights(flaps);
    set_visible(root, kTransitLight, le == FlapLights::kTransit);
    set_visible(root, kExtendedLight, le == FlapLights::kExtended);
}

void GAUGE_CALL callback(void*, int32_t service, uint32_t) {
    if (service == kServiceUpdate) refresh();
}
}  // namespace

constinit GaugeHeaderB700 flaps_header =
    header700("flaps", chain.element_list(), 100).routines(kSharedRoutines).mouse(mouse).callback(callback);

}  // namespace jetpanel
