// Autobrake selector: a six-position knob (RTO, OFF, 1, 2, 3, MAX) that
// follows the host's autobrake setting. Its two halves have the host step
// the setting clockwise or anticlockwise; the knob moves only when the
// host's setting does. Lit face by night rule N2.
//
// Reads variables: AutobrakeSetting (743), PanelLights (10), PanelPower (753).
// Sends key events: AutobrakeStepClockwise, AutobrakeStepAnticlockwise.
#include "jetpanel/systems/controls_common.h"

namespace jetpanel {

extern gauge::GaugeHeaderB700 autobrake_header;

namespace {
using namespace gauge;
using namespace controls;

enum Position : uint32_t { kFace, kLitFace, kKnob };

double GAUGE_CALL knob_image(Icon700* e) { return autobrake_knob_image(e->source.u32()); }

constinit Chain chain{&autobrake_header,
    image700(5872).at(0, 0).flags(kTransparent),                                                 // 0 face
    image700(5875).at(0, 0).flags(kLit).failures(kLightFail),                                    // 1 lit face
    icon700(5878, 6).at(34, 36).flags(kDayMoving).source(SimVar::AutobrakeSetting).callback(knob_image),  // 2 knob
};
static_assert(decltype(chain)::size == kKnob + 1);

constinit MouseRectB mouse[] = {
    mouse_parent(),
    mouse_child(99, 32, 70, 135).up_arrow().single().key(KeyEvent::AutobrakeStepClockwise),
    mouse_child(28, 32, 70, 135).down_arrow().single().key(KeyEvent::AutobrakeStepAnticlockwise),
    mouse_parent_end(),
    mouse_end(),
};

void refresh() {
    const PanelLighting panel = read_panel_lighting();
    read_var(SimVar::AutobrakeSetting);
    set_visible(chain.root(), kLitFace, panel.n2());
}

void GAUGE_CALL callback(void*, int32_t service, uint32_t) {
    if (service == kServiceUpdate) refresh();
}
}  // namespace

constinit GaugeHeaderB700 autobrake_header =
    header700("autobrake", chain.element_list(), 100).routines(kSharedRoutines).mouse(mouse).callback(callback);

}  // namespace jetpanel
