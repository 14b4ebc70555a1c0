// ADF receiver control heads adf1 and adf2: five rolling digit drums
// (thousands, hundreds, tens, units, tenths of a kilohertz) behind an unlit
// and a lit window, and a triple tuning knob (outer ring hundreds, middle
// ring tens, inner knob half kilohertz), left half down, right half up.
//
// adf1 reads and tunes the host's ADF; adf2 tunes the second receiver of the
// outside library (adf2_binding.h). The two heads share this element table,
// the knob's mouse areas and the panel-light switching; each gauge file
// gives its drum callbacks, knob functions and failure list.
#pragma once

#include "jetpanel/jetpanel.h"
#include "jetpanel/radios/adf_logic.h"

namespace jetpanel::adf {

enum Position : uint32_t {
    kHead,
    kLitFace,
    kTenths,  // 2..6: unlit drums
    kUnits,
    kTens,
    kHundreds,
    kThousands,
    kLitTenths,  // 7..11: lit drums
    kLitUnits,
    kLitTens,
    kLitHundreds,
    kLitThousands,
};

// One drum strip (5466, window 5467) for all ten drums.
inline constexpr uint32_t kDrumStrip = 5466;
inline constexpr int32_t kDrumY = 13;

struct DrumCallbacks {
    gauge::MovingImage700::Callback tenths, units, tens, hundreds, thousands;
};

namespace kinds {
using S = gauge::StaticImageB700;
using M = gauge::MovingImageB700;
using AdfChain = gauge::Chain<S, S, M, M, M, M, M, M, M, M, M, M>;
}  // namespace kinds
using kinds::AdfChain;

// The drums name the host's words as their sources: the extended word for
// the tenths and thousands drums, the ADF word for the others.
template <class Fail>
constexpr gauge::MovingImageB700 drum(int32_t x, uint32_t flags, const Fail* fail, gauge::SimVar source,
                                      gauge::MovingImage700::Callback value) {
    gauge::MovingImageB700 m = gauge::moving700(kDrumStrip).at(x, kDrumY).flags(flags).y_axis(source, 0, 9)
                                   .y_callback(value);
    if (fail) m.failures(*fail);
    return m;
}

template <class Fail>
constexpr AdfChain adf_chain(const void* header, const Fail& fail, DrumCallbacks cb) {
    using namespace gauge;
    constexpr SimVar kWord = SimVar::AdfFrequencyBcd, kExt = SimVar::AdfExtendedFrequencyBcd;
    constexpr uint32_t kUnlit = kErase, kLit = kErase | kBright;
    const Fail* none = nullptr;
    return {header,
        /*  0 */ image700(5504).at(0, 0).flags(kTransparent),
        /*  1 */ image700(5507).at(8, 11).flags(kTransparent | kErase | kBright).failures(fail),
        /*  2 */ drum(121, kUnlit, none, kExt, cb.tenths),
        /*  3 */ drum(104, kUnlit, none, kWord, cb.units),
        /*  4 */ drum(92, kUnlit, none, kWord, cb.tens),
        /*  5 */ drum(80, kUnlit, none, kWord, cb.hundreds),
        /*  6 */ drum(68, kUnlit, none, kExt, cb.thousands),
        /*  7 */ drum(121, kLit, &fail, kExt, cb.tenths),
        /*  8 */ drum(104, kLit, &fail, kWord, cb.units),
        /*  9 */ drum(92, kLit, &fail, kWord, cb.tens),
        /* 10 */ drum(80, kLit, &fail, kWord, cb.hundreds),
        /* 11 */ drum(68, kLit, &fail, kExt, cb.thousands),
    };
}

struct KnobFunctions {
    gauge::MouseFunction hundreds_down, tens_down, fine_down, fine_up, tens_up, hundreds_up;
};
// The knob, left to right: outer ring, middle ring and inner knob turning
// down, then the inner knob, middle ring and outer ring turning up. Every
// child repeats while held.
struct AdfMouseList {
    gauge::MouseRectB rects[9];
};
constexpr AdfMouseList adf_mouse(KnobFunctions k) {
    using namespace gauge;
    return {{
        mouse_parent(),
        mouse_child(69, 40, 10, 44).down_arrow().repeat().call(k.hundreds_down),
        mouse_child(79, 40, 10, 44).hand().repeat().call(k.tens_down),
        mouse_child(89, 40, 10, 44).down_arrow().repeat().call(k.fine_down),
        mouse_child(99, 40, 10, 44).up_arrow().repeat().call(k.fine_up),
        mouse_child(109, 40, 10, 44).hand().repeat().call(k.tens_up),
        mouse_child(119, 40, 10, 44).up_arrow().repeat().call(k.hundreds_up),
        mouse_parent_end(),
        mouse_end(),
    }};
}

// The lit set: the face and the lit drums; the day set: the unlit drums.
inline void switch_adf_lit_set(gauge::ElementHeader* root, bool night) {
    switch_lit_set(root, night, Elements<kLitFace>{} + Run<kLitTenths, kLitThousands>{}, Run<kTenths, kThousands>{});
}

}  // namespace jetpanel::adf
