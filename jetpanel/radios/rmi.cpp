// Radio magnetic indicator: a compass card turning with the heading, two
// bearing needles with a source selector knob under each (needle 1: VOR or
// the host's ADF; needle 2: VOR or the second ADF of the outside library),
// two four-drum DME distance windows with covers, and a power-off flag.
// Every display element exists unlit and lit; the panel lights pick one.
//
// Reads variables: RmiNeedle1VorBearing (550), AdfRelativeBearing (39), RmiNeedle2VorBearing (59), Heading (81),
//   DisplayPower (755), Dme1DistanceNm (31), Dme2DistanceNm (35), Dme1Signal (49), Dme2Signal (58), PanelLights
//   (10), PanelPower (753).
// Plays: Jetpanel_double_click.wav.
// The lists include what `adf2_binding.h` and `adf2_binding.cpp` do for it.
#include "jetpanel/jetpanel.h"
#include "jetpanel/radios/adf2_binding.h"
#include "jetpanel/radios/rmi_logic.h"

namespace jetpanel {
namespace {
using namespace gauge;
using namespace rmi;

// Selectors (1 VOR, 0 ADF) and the DME digits, recomputed every refresh.
int32_t needle1_selector = kVor;
int32_t needle2_selector = kVor;
DmeDigits dme1_digits = {0, 0, 0, 0};
DmeDigits dme2_digits = {0, 0, 0, 0};

enum Position : uint32_t {
    kBody,
    kCard,
    kNeedle1,
    kNeedle2,
    kLeftKnobVor,
    kRightKnobVor,
    kLeftSelector,
    kRightSelector,
    kDme1Tenths,  // 8..11
    kDme1Hundreds = kDme1Tenths + 3,
    kDme2Tenths,  // 12..15
    kDme2Hundreds = kDme2Tenths + 3,
    kLitFace,
    kLitCard,
    kLitNeedle1,
    kLitNeedle2,
    kLitLeftSelector,
    kLitRightSelector,
    kLitDme1Tenths,  // 22..25
    kLitDme1Hundreds = kLitDme1Tenths + 3,
    kLitDme2Tenths,  // 26..29
    kLitDme2Hundreds = kLitDme2Tenths + 3,
    kDme1Cover,
    kDme2Cover,
    kPowerOffFlag,
};

// The bearings as this gauge's refresh looked them up.
double GAUGE_CALL needle1_angle(Needle700*) {
    return needle_angle(peek_var(needle1_selector == kVor ? SimVar::RmiNeedle1VorBearing : SimVar::AdfRelativeBearing));
}
double GAUGE_CALL needle2_angle(Needle700*) {
    if (needle2_selector == kVor) return needle_angle(peek_var(SimVar::RmiNeedle2VorBearing));
    // Without a station (or without the library) the needle lies at 0.
    return Adf2Signal() != 0 ? needle_angle(Adf2BearingMagRelative()) : 0.0;
}
double GAUGE_CALL left_selector(Icon700*) { return needle1_selector; }
double GAUGE_CALL right_selector(Icon700*) { return needle2_selector; }
template <const DmeDigits* Dme, double DmeDigits::*Digit>
double GAUGE_CALL dme_digit(MovingImage700*) { return Dme->*Digit; }

constexpr auto kF11 = failure_list(Failure{11, 1});
constexpr auto kF14 = failure_list(Failure{14, 3});
constexpr auto kF15 = failure_list(Failure{15, 3});
constexpr uint32_t kNeedleFlags = kFlag80 | kTransparent | kErase;

constexpr SpriteB700 card(uint32_t bitmap, uint32_t flags) {
    return sprite700(bitmap).at(14, 33).flags(flags).failures(kF11).pivot(65, 83)
        .rotation_axis(SimVar::Heading, 1.0).texture_scale(2.0f, 2.0f);
}
constexpr NeedleB700 needle(uint32_t bitmap, uint32_t flags, Needle700::Callback angle) {
    return needle700(bitmap).at(65, 83).flags(flags).failures(kF11).pivot(41, 7).callback(angle);
}
template <class Fail>
constexpr MovingImageB700 drum(uint32_t bitmap, int32_t x, uint32_t flags, const Fail& fail,
                               MovingImage700::Callback digit) {
    return moving700(bitmap).at(x, 11).flags(flags).failures(fail).y_axis(SimVar{}, 0, 9).y_callback(digit);
}
constexpr IconB700 selector(uint32_t bitmap, int32_t x, uint32_t flags, Icon700::Callback state) {
    return icon700(bitmap, 2).at(x, 107).flags(flags).callback(state);
}

using D = DmeDigits;
constexpr const DmeDigits* kDme1 = &dme1_digits;
constexpr const DmeDigits* kDme2 = &dme2_digits;

constinit Chain chain{&rmi_header,
    image700(5440).at(0, 0).flags(kTransparent),                                         //  0 body
    card(5443, kFlag80),                                                                 //  1 card, unlit
    needle(5446, kNeedleFlags, needle1_angle),                                           //  2 needle 1
    needle(5449, kNeedleFlags, needle2_angle),                                           //  3 needle 2
    image700(5452).at(2, 128).flags(kTransparent | kErase),                              //  4 left knob at VOR
    image700(5455).at(101, 129).flags(kTransparent | kErase),                            //  5 right knob at VOR
    selector(5456, 7, kTransparent | kErase, left_selector),                             //  6 left selector
    selector(5459, 79, kTransparent | kErase, right_selector),                           //  7 right selector
    drum(5469, 53, kErase, kF14, dme_digit<kDme1, &D::tenths>),                          //  8 DME 1, unlit
    drum(5466, 41, kErase, kF14, dme_digit<kDme1, &D::units>),                           //  9
    drum(5466, 29, kErase, kF14, dme_digit<kDme1, &D::tens>),                            // 10
    drum(5466, 17, kErase, kF14, dme_digit<kDme1, &D::hundreds>),                        // 11
    drum(5469, 104, kErase, kF15, dme_digit<kDme2, &D::tenths>),                         // 12 DME 2, unlit
    drum(5466, 92, kErase, kF15, dme_digit<kDme2, &D::units>),                           // 13
    drum(5466, 80, kErase, kF15, dme_digit<kDme2, &D::tens>),                            // 14
    drum(5466, 68, kErase, kF15, dme_digit<kDme2, &D::hundreds>),                        // 15
    image700(5472).at(7, 8).flags(kTransparent | kBright),                               // 16 lit face
    card(5475, kFlag80 | kBright),                                                       // 17 card, lit
    needle(5478, kNeedleFlags | kBright, needle1_angle),                                 // 18 needle 1, lit
    needle(5481, kNeedleFlags | kBright, needle2_angle),                                 // 19 needle 2, lit
    selector(5456, 7, kTransparent | kErase | kBright, left_selector),                   // 20 left selector, lit
    selector(5459, 79, kTransparent | kErase | kBright, right_selector),                 // 21 right selector, lit
    drum(5486, 53, kErase | kBright, kF14, dme_digit<kDme1, &D::tenths>),                // 22 DME 1, lit
    drum(5484, 41, kErase | kBright, kF14, dme_digit<kDme1, &D::units>),                 // 23
    drum(5484, 29, kErase | kBright, kF14, dme_digit<kDme1, &D::tens>),                  // 24
    drum(5484, 17, kErase | kBright, kF14, dme_digit<kDme1, &D::hundreds>),              // 25
    drum(5486, 104, kErase | kBright, kF15, dme_digit<kDme2, &D::tenths>),               // 26 DME 2, lit
    drum(5484, 92, kErase | kBright, kF15, dme_digit<kDme2, &D::units>),                 // 27
    drum(5484, 80, kErase | kBright, kF15, dme_digit<kDme2, &D::tens>),                  // 28
    drum(5484, 68, kErase | kBright, kF15, dme_digit<kDme2, &D::hundreds>),              // 29
    image700(5488).at(17, 15).flags(kErase),                                             // 30 DME 1 cover
    image700(5488).at(70, 15).flags(kErase),                                             // 31 DME 2 cover
    image700(5491).at(7, 34).flags(kTransparent | kErase),                               // 32 power-off flag
};
static_assert(decltype(chain)::size == kPowerOffFlag + 1);

int32_t GAUGE_CALL left_knob(ClickPoint*, uint32_t) {
    needle1_selector = 1 - needle1_selector;
    sound::play_sound(double_click_sound);
    return 0;
}
int32_t GAUGE_CALL right_knob(ClickPoint*, uint32_t) {
    needle2_selector = 1 - needle2_selector;
    sound::play_sound(double_click_sound);
    return 0;
}

constinit MouseRectB mouse[] = {
    mouse_parent(),
    mouse_child(4, 129, 25, 25).hand().single().call(left_knob),
    mouse_child(103, 129, 25, 25).hand().single().call(right_knob),
    mouse_parent_end(),
    mouse_end(),
};

// One DME window: its lit or unlit drums while a distance is received and
// shown, blank otherwise.
void dme_window(ElementHeader* root, uint32_t unlit, uint32_t lit, bool shown, bool lit_set) {
    for (uint32_t i = 0; i < 4; ++i) {
        set_visible(root, lit + i, shown && lit_set);
        set_visible(root, unlit + i, shown && !lit_set);
    }
}

void refresh() {
    ElementHeader* root = chain.root();
    read_var(SimVar::Heading);
    read_var(SimVar::AdfRelativeBearing);
    read_var(SimVar::RmiNeedle1VorBearing);
    read_var(SimVar::RmiNeedle2VorBearing);
    const double display = read_var(SimVar::DisplayPower);
    const double dme1 = read_var(SimVar::Dme1DistanceNm);
    const double dme2 = read_var(SimVar::Dme2DistanceNm);
    const double dme1_signal = read_var(SimVar::Dme1Signal);
    const double dme2_signal = read_var(SimVar::Dme2Signal);
    const double lights = read_var(SimVar::PanelLights);
    const double power = read_var(SimVar::PanelPower);

    dme1_digits = dme_digits(dme1);
    dme2_digits = dme_digits(dme2);

    set_visible(root, kLeftKnobVor, needle1_selector == kVor);
    set_visible(root, kRightKnobVor, needle2_selector == kVor);

    // The lit sets ask for power not 0; the power-off flag goes only above 0.
    const bool lit = PanelLighting{lights, power}.full_lights_any_power();
    dme_window(root, kDme1Tenths, kLitDme1Tenths, dme1_signal > 0 && dme1 >= 0 && display != 0, lit);
    dme_window(root, kDme2Tenths, kLitDme2Tenths, dme2_signal > 0 && dme2 >= 0 && display != 0, lit);

    switch_lit_set(root, lit, Run<kLitFace, kLitRightSelector>{},
                   Elements<kCard, kNeedle1, kNeedle2, kLeftSelector, kRightSelector>{});

    set_visible(root, kDme1Cover, display == 0);
    set_visible(root, kDme2Cover, display == 0);
    set_visible(root, kPowerOffFlag, !(power > 0));
}

void GAUGE_CALL callback(void*, int32_t service, uint32_t) {
    switch (service) {
        case kServiceInstall:
            sound::load_sound(double_click_sound);
            adf2_user_install();
            break;
        case kServiceUpdate:
            refresh();
            break;
        case kServiceRemove:
            sound::unload_sound(double_click_sound);
            adf2_user_remove();
            break;
        default:
            break;
    }
}
}  // namespace

constinit GaugeHeaderB700 rmi_header =
    header700("rmi", chain.element_list(), 100).routines(kSharedRoutines).mouse(mouse).callback(callback);

}  // namespace jetpanel
