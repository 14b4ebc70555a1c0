// Speed brake armed light, and the ground speed-brake logic behind it: on
// the ground it sends the host the event that deploys or stows the ground
// spoilers on every refresh, from the reversers, the engines and the thrust
// levers.
//
// Reads variables: SpeedBrakeArmed (325), Engine1ReverserPosition (641), Engine2ReverserPosition (660),
//   Engine1N1Percent (624), Engine2N1Percent (643), OnGround (60), Engine1ThrustLever (128), Engine2ThrustLever
//   (163).
#include "jetpanel/systems/controls_common.h"

namespace jetpanel {

extern gauge::GaugeHeaderB700 speed_brake_light_header;

namespace {
using namespace gauge;
using namespace controls;

enum Position : uint32_t { kUnlitLights, kArmedLight };

constinit Chain chain{&speed_brake_light_header,
    image700(5840).at(0, 0).flags(kTransparent),  // 0 unlit lights
    lit_light(5843, 0, 36),                       // 1 SPEED BRAKE ARMED
};
static_assert(decltype(chain)::size == kArmedLight + 1);

constinit MouseRectB mouse[] = {mouse_parent(), mouse_parent_end(), mouse_end()};

void refresh() {
    const double armed = read_var(SimVar::SpeedBrakeArmed);
    SpeedBrakeInputs in;
    in.reverser1 = read_var(SimVar::Engine1ReverserPosition);
    in.reverser2 = read_var(SimVar::Engine2ReverserPosition);
    in.n1_1 = read_var(SimVar::Engine1N1Percent);
    in.n1_2 = read_var(SimVar::Engine2N1Percent);
    in.on_ground = read_var(SimVar::OnGround);
    in.thrust1 = read_var(SimVar::Engine1ThrustLever);
    in.thrust2 = read_var(SimVar::Engine2ThrustLever);

    set_visible(chain.root(), kArmedLight, speed_brake_armed(armed));

    const KeyEvent event = ground_speed_brake_event(in);
    if (event != KeyEvent{}) trigger_key_event(event, 0);
}

void GAUGE_CALL callback(void*, int32_t service, uint32_t) {
    if (service == kServiceUpdate) refresh();
}
}  // namespace

constinit GaugeHeaderB700 speed_brake_light_header =
    header700("speed_brake_light", chain.element_list(), 100).routines(kSharedRoutines).mouse(mouse).callback(callback);

}  // namespace jetpanel
