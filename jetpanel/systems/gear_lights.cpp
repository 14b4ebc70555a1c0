// Landing gear lights: a red and a green light for each of the nose, left
// and right gear. Red while a gear runs, and while it is up with the flaps
// out and thrust lever 1 back; green when down and locked.
//
// Reads variables: NoseGearPosition (332), LeftGearPosition (333), RightGearPosition (334), TrailingEdgeFlaps
//   (329), Engine1ThrustLever (128), AutopilotAirspeedHold (115).
#include "jetpanel/systems/controls_common.h"

namespace jetpanel {

extern gauge::GaugeHeaderB700 gear_lights_header;

namespace {
using namespace gauge;
using namespace controls;

enum Position : uint32_t {
    kUnlitLights,
    kRightGreen,
    kRightRed,
    kLeftGreen,
    kLeftRed,
    kNoseGreen,
    kNoseRed,
};

constinit Chain chain{&gear_lights_header,
    image700(5952).at(0, 0).flags(kTransparent),  // 0 six unlit lights
    lit_light(5958, 102, 147),                    // 1 right gear green
    lit_light(5957, 104, 100),                    // 2 right gear red
    lit_light(5956, 0, 146),                      // 3 left gear green
    lit_light(5955, 1, 99),                       // 4 left gear red
    lit_light(5954, 52, 49),                      // 5 nose gear green
    lit_light(5953, 52, 0),                       // 6 nose gear red
};
static_assert(decltype(chain)::size == kNoseRed + 1);

constinit MouseRectB mouse[] = {mouse_parent(), mouse_parent_end(), mouse_end()};

struct Gear {
    SimVar position;
    uint32_t red;
    uint32_t green;
};
// In the order the lights are set.
constexpr Gear kGears[] = {
    {SimVar::NoseGearPosition, kNoseRed, kNoseGreen},
    {SimVar::LeftGearPosition, kLeftRed, kLeftGreen},
    {SimVar::RightGearPosition, kRightRed, kRightGreen},
};

void refresh() {
    GearInputs in;
    in.flaps = read_var(SimVar::TrailingEdgeFlaps);
    in.thrust1 = read_var(SimVar::Engine1ThrustLever);
    double positions[3];
    for (int i = 0; i < 3; ++i) positions[i] = read_var(kGears[i].position);
    in.airspeed_hold = read_var(SimVar::AutopilotAirspeedHold);

    ElementHeader* root = chain.root();
    for (int i = 0; i < 3; ++i) {
        const GearLight light = gear_light(positions[i], in);
        set_visible(root, kGears[i].red, light == GearLight::kRed);
        set_visible(root, kGears[i].green, light == GearLight::kGreen);
    }
}

void GAUGE_CALL callback(void*, int32_t service, uint32_t) {
    if (service == kServiceUpdate) refresh();
}
}  // namespace

constinit GaugeHeaderB700 gear_lights_header =
    header700("gear_lights", chain.element_list(), 100).routines(kSharedRoutines).mouse(mouse).callback(callback);

}  // namespace jetpanel
