// Panel window toggle button: a push button that opens and closes another
// panel window of the aircraft, with a released / pressed face that follows
// its own clicks only (a window closed by other means leaves the face as it
// was until the next click).
//
// One source, four builds: each names its gauge, the window it toggles and
// whether its images are drawn bright (the window-31 build).
//
// Reads no variable, sends no key event, plays no sound.
// Asks the host to toggle its panel window.
#include "frame/gauge_frame.h"

#ifndef PANEL_TOGGLE_NAME
#error "a panel_toggle build names its gauge: PANEL_TOGGLE_NAME"
#endif
#ifndef PANEL_TOGGLE_WINDOW
#error "a panel_toggle build names its panel window: PANEL_TOGGLE_WINDOW"
#endif
#ifndef PANEL_TOGGLE_BRIGHT
#define PANEL_TOGGLE_BRIGHT 0
#endif

namespace {
using namespace gauge;

constexpr uint32_t kWindow = PANEL_TOGGLE_WINDOW;
constexpr uint32_t kBrightFlag = PANEL_TOGGLE_BRIGHT ? static_cast<uint32_t>(kBright) : 0u;

extern GaugeHeaderB610 header;

// 0 released, 1 pressed after an odd number of clicks; shared by every
// instance of the gauge and never reset while the module stays loaded.
int32_t button_state = 0;

enum Position : uint32_t { kSurround, kFace };

double GAUGE_CALL face(VarRecord*) { return button_state != 0 ? 1.0 : 0.0; }

constinit Chain<StaticImageB610, IconB610> chain{&header,
    image610(4096).at(0, 0).flags(kTransparent | kBrightFlag),
    icon610(8192, 2).at(0, 0).flags(kBrightFlag).callback(face),
};

// The host hands back the toggle service's own result; the frame's helper
// drops it, so the slot is called here directly.
int32_t toggle_window(uint32_t window_id) {
    return detail::service<int32_t(GAUGE_CALL*)(uint32_t)>(kPanelWindowToggle)(window_id);
}

int32_t GAUGE_CALL press(ClickPoint*, uint32_t) {
    if (button_state == 0)
        button_state = 1;
    else if (button_state == 1)
        button_state = 0;
    return toggle_window(kWindow);
}

// The bottom two rows of the 128-pixel face are not part of the button.
constinit MouseRectB mouse[] = {
    mouse_parent(),
    mouse_child(0, 0, 112, 126).hand().single().call(press),
    mouse_parent_end(),
    mouse_end(),
};

using Forward = StaticForwarding<chain, mouse, header>;

constinit GaugeHeaderB610 header =
    header610(PANEL_TOGGLE_NAME, chain.element_list(), 112).routines(Forward::set());

}  // namespace

extern "C" {
GAUGE_EXPORTED constinit auto Linkage = gauge::module_linkage(gauge::module_nothing, gauge::module_nothing, 0, &header);
}
