// Fuel quantity gauge of one tank: a round indicator with a 21-step quantity
// bar and the tank's fuel weight in two parts (thousands in large digits,
// hundreds and tens in small ones), the caption FUEL and the units label LBS
// or KGS. The three tanks' gauges (fuel_left, fuel_right, fuel_center) are
// this one template given the two simulator variables that name the tank.
//
// Inputs: the tank's quantity and capacity (gallons), the fuel weight per
// gallon, the unit system and the panel power. Outputs: element values and
// visibility; without panel power only the background shows. No click areas,
// no key events.
#pragma once

#include "jetpanel/fuel/fuel_logic.h"
#include "jetpanel/jetpanel.h"

namespace jetpanel::fuel {

struct Tank {
    gauge::SimVar quantity;  // gallons
    gauge::SimVar capacity;  // gallons
};

enum TankPosition : uint32_t {
    kTankBackground,  // always shown
    kTankDialFace,
    kThousandsReadout,
    kHundredsReadout,
    kCaption,
    kUnitsLabel,
    kQuantityBar,
};

// ------------------------------------------------------------ value callbacks

// The readouts read their own records, which the host refreshes before
// calling them: the unit system, the tank's quantity, the weight per gallon.
inline double readout_weight(const gauge::String700* e) {
    return tank_weight(e->source[1].f64(), e->source[2].f64(), e->source[0].f64());
}
inline double GAUGE_CALL thousands_text(gauge::String700* e) {
    return format_thousands(e->buffer, e->char_count, readout_weight(e));
}
inline double GAUGE_CALL hundreds_text(gauge::String700* e) {
    return format_hundreds(e->buffer, e->char_count, readout_weight(e));
}
inline double GAUGE_CALL caption_text(gauge::String700* e) {
    gauge::write_text(e, "FUEL");
    return 0;
}
inline double GAUGE_CALL units_text(gauge::String700* e) {
    gauge::write_text(e, "%s", units_label(e->source[0].f64()));
    return 0;
}
// The bar reads the tank's records as this gauge's refresh looked them up.
template <Tank T>
double GAUGE_CALL quantity_bar(gauge::Icon700*) {
    return quantity_bar_state(peek_var(T.quantity), peek_var(T.capacity));
}

// Without panel power everything but the background goes dark.
template <Tank T>
void GAUGE_CALL tank_callback(void* header, int32_t service, uint32_t) {
    if (service != gauge::kServiceUpdate) return;
    const double power = read_var(gauge::SimVar::PanelPower);
    read_var(T.capacity);
    read_var(T.quantity);
    gauge::ElementHeader* root = static_cast<gauge::GaugeHeader700*>(header)->element_list[0];
    for (uint32_t p = kTankDialFace; p <= kQuantityBar; ++p) gauge::set_visible(root, p, power > 0);
}

// ------------------------------------------------------------ element chain

inline constexpr auto kTankFailures = gauge::failure_list(gauge::Failure{20, 3});
inline constexpr uint32_t kAmber = gauge::rgb(115, 66, 8);
inline constexpr uint32_t kDarkBrown = gauge::rgb(17, 9, 1);

constexpr gauge::StringB700 tank_text(int32_t x, int32_t y, int32_t w, int32_t h, int32_t chars, int32_t weight) {
    return gauge::string700().at(x, y).flags(gauge::kErase | gauge::kBright).failures(kTankFailures).box(w, h)
        .font("Quartz", weight, 1).colours(kAmber, kDarkBrown, kAmber).align(gauge::kTextCentred).chars(chars);
}

using TankChain = gauge::Chain<gauge::StaticImageB700, gauge::StaticImageB700, gauge::StringB700, gauge::StringB700,
                               gauge::StringB700, gauge::StringB700, gauge::IconB700>;

template <Tank T>
constexpr TankChain tank_chain(const void* header) {
    using namespace gauge;
    using V = SimVar;
    return TankChain{header,
        image700(5680).at(0, 0).flags(kTransparent),                                                   // 0 background
        image700(5681).at(5, 5).flags(kTransparent | kErase | kBright).failures(kTankFailures),        // 1 dial face
        tank_text(23, 42, 25, 26, 2, 900).sources(V::UnitsKilograms, T.quantity, V::FuelWeightPerGallonPounds)
            .callback(thousands_text),                                                                  // 2 thousands
        tank_text(48, 46, 35, 16, 3, 900).sources(V::UnitsKilograms, T.quantity, V::FuelWeightPerGallonPounds)
            .callback(hundreds_text),                                                                   // 3 hundreds
        tank_text(38, 26, 30, 14, 4, 400).callback(caption_text),                                       // 4 FUEL
        tank_text(53, 60, 22, 10, 3, 400).sources(V::UnitsKilograms).callback(units_text),              // 5 LBS / KGS
        icon700(5683, 21).at(12, 12).flags(kTransparent | kErase | kBright).failures(kTankFailures)
            .callback(quantity_bar<T>),                                                                 // 6 quantity bar
    };
}
static_assert(TankChain::size == kQuantityBar + 1);

// No click area: one parent entry of zero size, closed at once.
template <Tank T>
inline constinit gauge::MouseRectB tank_mouse[] = {
    gauge::mouse_parent(),
    gauge::mouse_parent_end(),
    gauge::mouse_end(),
};

template <Tank T>
constexpr gauge::GaugeHeaderB700 tank_header(const char* name, TankChain& chain) {
    return gauge::header700(name, chain.element_list(), 100).routines(kSharedRoutines).mouse(tank_mouse<T>)
        .callback(tank_callback<T>);
}

}  // namespace jetpanel::fuel
