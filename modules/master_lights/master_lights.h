// Master annunciator lamps of a twin-jet airliner: the parts the MASTER
// CAUTION and MASTER WARNING lamps share, and the caution lamp's logic.
//
// Each lamp is an unlit face with a one-image lit icon over it; the icon's
// callback answers 0 (drawn) or -1 (not drawn). The whole face is one button.
// Each module publishes a 32-bit lamp-test integer under a name; while another
// gauge holds it non-zero the lamp is lit whatever else is going on.
//
// The caution lamp watches three conditions. A click acknowledges those
// present at that moment (sets their latches); a latched condition lights the
// lamp again only after it has cleared (the latch is re-armed on an update)
// and come back.
#pragma once

#include <cstdint>

#include "frame/gauge_frame.h"

namespace master_lights {

// ------------------------------------------------------------ the records

enum Position : uint32_t { kUnlitLamp, kLitLamp };

inline constexpr auto kLitLampFailures = gauge::failure_list(gauge::Failure{1, 3});

constexpr gauge::StaticImageB610 unlit_lamp() {
    return gauge::image610(4096).at(0, 0).flags(gauge::kTransparent | gauge::kErase);
}
// The lit lamp's own source is only there so the host refreshes the icon; its value is not used.
constexpr gauge::IconB610 lit_lamp(gauge::RecordCallback610 lamp) {
    return gauge::icon610(8192, 1)
        .at(0, 0)
        .flags(gauge::kTransparent | gauge::kErase | gauge::kBright)
        .source(gauge::SimVar::MasterCautionIconSource)
        .failures(kLitLampFailures)
        .callback(lamp);
}
constexpr gauge::MouseRectB lamp_button(gauge::MouseFunction click) {
    return gauge::mouse_child(0, 0, 41, 41).hand().single().call(click);
}

constexpr double kLampDrawn = 0;
constexpr double kLampDark = -1;

// ------------------------------------------------------ the caution logic

struct CautionInputs {
    double input_a;    // simulator variable 135
    double input_b;    // simulator variable 170
    double input_c;    // simulator variable 326
    double on_ground;  // simulator variable 60, 1.0 on the ground
};

struct Conditions {
    bool a, b, c;
};
constexpr Conditions present(const CautionInputs& in) {
    return {in.input_a <= 10, in.input_b <= 10, in.input_c > 15000 && in.on_ground == 0};
}

// Acknowledgement latches: 1 once a click has seen the condition, 0 again once it has cleared.
struct Latches {
    int32_t a, b, c;
};

// A click acknowledges the conditions present; latches of absent ones stay as they are.
constexpr void acknowledge(Latches& latches, const CautionInputs& in) {
    const Conditions now = present(in);
    if (now.a) latches.a = 1;
    if (now.b) latches.b = 1;
    if (now.c) latches.c = 1;
}

// Re-arm: a condition that has cleared may light the lamp again when it returns.
// Condition C re-arms only airborne with its input at exactly 0.
constexpr void rearm(Latches& latches, const CautionInputs& in) {
    if (in.input_a > 10) latches.a = 0;
    if (in.input_b > 10) latches.b = 0;
    if (in.on_ground == 0 && in.input_c == 0) latches.c = 0;
}

// Lit while a present condition has not been acknowledged, or during a lamp test.
constexpr double caution_lamp(const Latches& latches, const CautionInputs& in, int32_t lamp_test) {
    const Conditions now = present(in);
    double result = kLampDark;
    if (now.a && latches.a == 0) result = kLampDrawn;
    if (now.b && latches.b == 0) result = kLampDrawn;
    if (now.c && latches.c == 0) result = kLampDrawn;
    if (lamp_test != 0) return kLampDrawn;
    return result;
}

constexpr double warning_lamp(int32_t lamp_test) { return lamp_test != 0 ? kLampDrawn : kLampDark; }

}  // namespace master_lights
