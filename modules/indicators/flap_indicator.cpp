// Flap position dial marked 0, 15, 30 and 45: the needle follows the flap
// position in degrees, turning at most 6 degrees per refresh. Four click
// areas on the dial send flap key events, and every initialisation of the
// element list sends the flap indicator's set-up event with value 4.
//
// Reads variables: TrailingEdgeFlaps (329).
// Sends key events: AutolandRolloutFlapUpperBand, AutolandBelow400FlapLowerBand, FlapDialMiddleLeft,
//   FlapDialMiddleRight, FlapIndicatorInit.
#include "frame/gauge_frame.h"
#include "modules/indicators/indicator_scales.h"
#include "modules/indicators/indicators.h"

namespace {
using namespace gauge;

extern GaugeHeaderB610 header;

enum Position : uint32_t { kDial, kNeedle };

double GAUGE_CALL flap_degrees(VarRecord* flap_position) {
    return indicators::flap_needle_degrees(flap_position->f64());
}

constexpr auto kFailures = failure_list(Failure{1, 2});
constexpr auto kFlapScale = nonlinearity(indicators::kFlapDial);

constinit Chain<StaticImageB610, NeedleB610> chain{&header,
    image610(4096).at(9, 0).flags(kTransparent | kErase | kBright).failures(kFailures),
    needle610(8192).at(92, 105).pivot(16, 16).flags(kTransparent | kErase | kBright).failures(kFailures)
        .source(SimVar::TrailingEdgeFlaps).callback(flap_degrees).table(kFlapScale).max_turn(6),
};

template <KeyEvent Event>
int32_t GAUGE_CALL send(ClickPoint*, uint32_t) {
    trigger_key_event(Event, 0);
    return 0;
}

constexpr MouseRectB area(int32_t x, int32_t y, int32_t w, int32_t h, int32_t cursor) {
    return mouse_rect(kMouseParent, x, y, w, h, cursor);
}

// Each area is a parent rectangle of its own with a mouse function.
constinit MouseRectB mouse[] = {
    mouse_parent(),
    area(25, 6, 302, 100, kCursorDownArrow).single().call(send<KeyEvent::AutolandRolloutFlapUpperBand>),
    mouse_parent_end(),
    area(25, 202, 302, 100, kCursorUpArrow).single().call(send<KeyEvent::AutolandBelow400FlapLowerBand>),
    mouse_parent_end(),
    area(4, 100, 150, 100, kCursorDownArrow).repeat().call(send<KeyEvent::FlapDialMiddleLeft>),
    mouse_parent_end(),
    area(155, 100, 151, 100, kCursorUpArrow).repeat().call(send<KeyEvent::FlapDialMiddleRight>),
    mouse_parent_end(),
    mouse_parent_end(),
    mouse_end(),
};

using Forward = StaticForwarding<chain, mouse, header>;

void GAUGE_CALL initialize() {
    element_list_initialize(chain.root());
    trigger_key_event(KeyEvent::FlapIndicatorInit, 4);
}

constinit GaugeHeaderB610 header = header610("flap_indicator", chain.element_list(), 57)
    .routines(Routines{Forward::query, Forward::install, initialize, Forward::update, Forward::generate,
                       Forward::draw, Forward::kill});

}  // namespace

extern "C" {
GAUGE_EXPORTED constinit auto Linkage = gauge::module_linkage(gauge::module_nothing, gauge::module_nothing, 0, &header);
}
