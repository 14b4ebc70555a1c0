// The four 19 x 19 buttons that open and close the overhead, fuel boost,
// hydraulic and anti-ice panel windows. Each is one picture and one click
// area that carries its key event: the host sends the event itself, so the
// buttons have no gauge callback, no mouse function and no sound. One shape,
// four sets of data.
//
// Sends key events: OverheadPanelWindowButton, FuelBoostPanelWindowButton, HydraulicPanelWindowButton,
//   AntiIcePanelWindowButton.
#include "jetpanel/jetpanel.h"

namespace jetpanel {
namespace {
using namespace gauge;

struct WindowButton {
    Chain<StaticImageB700> chain;
    MouseRectB mouse[4];
};

constexpr WindowButton window_button(const void* header, uint32_t bitmap, KeyEvent event) {
    return WindowButton{
        Chain<StaticImageB700>{header, image700(bitmap).at(0, 0).flags(kTransparent)},
        {
            mouse_parent(),
            mouse_child(0, 0, 19, 19).hand().single().key(event),
            mouse_parent_end(),
            mouse_end(),
        },
    };
}

constexpr GaugeHeaderB700 button_header(const char* name, WindowButton& b) {
    return header700(name, b.chain.element_list(), 100).routines(kSharedRoutines).mouse(b.mouse);
}

constinit WindowButton overhead_button = window_button(&toggle_overhead_header, 6000, KeyEvent::OverheadPanelWindowButton);
constinit WindowButton fuel_boost_button = window_button(&toggle_fuel_boost_header, 6001, KeyEvent::FuelBoostPanelWindowButton);
constinit WindowButton hydraulic_button = window_button(&toggle_hydraulic_header, 6002, KeyEvent::HydraulicPanelWindowButton);
constinit WindowButton anti_ice_button = window_button(&toggle_anti_ice_header, 6003, KeyEvent::AntiIcePanelWindowButton);
}  // namespace

constinit GaugeHeaderB700 toggle_overhead_header = button_header("toggle_overhead", overhead_button);
constinit GaugeHeaderB700 toggle_fuel_boost_header = button_header("toggle_fuel_boost", fuel_boost_button);
constinit GaugeHeaderB700 toggle_hydraulic_header = button_header("toggle_hydraulic", hydraulic_button);
constinit GaugeHeaderB700 toggle_anti_ice_header = button_header("toggle_anti_ice", anti_ice_button);

}  // namespace jetpanel
