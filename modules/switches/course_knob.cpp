// NAV1 course selector knob. The left half turns the course down, the right
// half up, through host key events; the knob picture steps through its six
// rotation images one per click so the knob is seen to turn. The picture
// counts clicks only: a course set by other means does not move it.
//
// Sends key events: Nav1CourseDecrease, Nav1CourseIncrease.
#include "frame/gauge_frame.h"

namespace {
using namespace gauge;

extern GaugeHeaderB610 header;

enum Position : uint32_t { kSurround, kKnob };

constexpr double kRotationImages = 6;

constinit Chain<StaticImageB610, IconB610> chain{&header,
    image610(4096).at(0, 0).flags(kTransparent),
    // No source and no callback: the image index is the value of the icon's own empty record.
    icon610(8192, 6).at(0, 0).flags(kTransparent | kErase),
};

VarRecord& rotation() { return chain.at<kKnob>().source; }

int32_t GAUGE_CALL turn_down(ClickPoint*, uint32_t) {
    double index = rotation().f64() - 1;
    if (index == -1) index = kRotationImages - 1;
    rotation().set_f64(index);
    trigger_key_event(KeyEvent::Nav1CourseDecrease, 0);
    return 0;
}

int32_t GAUGE_CALL turn_up(ClickPoint*, uint32_t) {
    double index = rotation().f64() + 1;
    if (index == kRotationImages) index = 0;
    rotation().set_f64(index);
    trigger_key_event(KeyEvent::Nav1CourseIncrease, 0);
    return 0;
}

// The three columns between x = 18 and x = 21 belong to neither half.
constinit MouseRectB mouse[] = {
    mouse_parent().help(42030),
    mouse_child(0, 0, 18, 39).down_arrow().repeat().call(turn_down),
    mouse_child(21, 0, 18, 39).up_arrow().repeat().call(turn_up),
    mouse_parent_end(),
    mouse_end(),
};

using Forward = StaticForwarding<chain, mouse, header>;

constinit GaugeHeaderB610 header =
    header610("course_knob", chain.element_list(), 100).routines(Forward::set());

}  // namespace

extern "C" {
GAUGE_EXPORTED constinit auto Linkage = gauge::module_linkage(gauge::module_nothing, gauge::module_nothing, 0, &header);
}
