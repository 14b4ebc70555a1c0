// Electronic vertical speed display: a pointer over a +/-6000 ft/min scale
// and a TCAS OFF legend. The face and pointer need panel power; the legend
// shows while the displays themselves are unpowered.
//
// Reads variables: VerticalSpeedRaw (65), PanelPower (753), DisplayPower (755).
#include "jetpanel/flight/standby_logic.h"
#include "jetpanel/flight/vsi_dial.h"
#include "jetpanel/jetpanel.h"

namespace jetpanel {

extern gauge::GaugeHeaderB700 vsi_efis_header;

namespace {
using namespace gauge;

enum Position : uint32_t { kBezel, kFace, kTcasOff, kPointer };

constexpr uint32_t kFlags6 = kErase | kBright;
constexpr uint32_t kFlags7 = kTransparent | kErase | kBright;
constexpr auto kDisplayFail = failure_list(Failure{20, 3}, Failure{19, 1});
constexpr auto kPointerFail = failure_list(Failure{19, 1});
constexpr auto kScale = nonlinearity(vsi::kVsiDial);

double GAUGE_CALL pointer(Needle700* e) { return vsi_pointer_fpm(e->source.f64()); }

constinit Chain chain{&vsi_efis_header,
    image700(5520).at(0, 0).flags(kTransparent),                                        // 0 bezel
    image700(5523).at(20, 19).flags(kFlags7).failures(kDisplayFail),                   // 1 face and scale
    image700(5529).at(162, 141).flags(kFlags6).failures(kDisplayFail),                 // 2 TCAS OFF
    needle700(5526).at(vsi::kPointerPivotX, vsi::kPointerPivotY).flags(kFlags7 | kFlag80).failures(kPointerFail).pivot(0, 9)
        .source(SimVar::VerticalSpeedRaw).table(kScale).max_turn(8).callback(pointer), // 3 pointer
};
static_assert(decltype(chain)::size == kPointer + 1);

constinit MouseRectB mouse[] = {
    mouse_parent(),
    mouse_parent_end(),
    mouse_end(),
};

void GAUGE_CALL callback(void*, int32_t service, uint32_t) {
    if (service != kServiceUpdate) return;
    const bool powered = read_var(SimVar::PanelPower) > 0;
    const bool displays_on = read_var(SimVar::DisplayPower) != 0;
    ElementHeader* root = chain.root();
    set_visible(root, kFace, powered);
    set_visible(root, kPointer, powered);
    set_visible(root, kTcasOff, !displays_on);
}
}  // namespace

constinit GaugeHeaderB700 vsi_efis_header =
    header700("vsi_efis", chain.element_list(), 100).routines(kSharedRoutines).mouse(mouse).callback(callback);

}  // namespace jetpanel
