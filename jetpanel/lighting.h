// Panel lighting: the one place that reads the panel lights and the panel
// power and says, per rule, whether a gauge shows its lit set; and the one
// way to switch a lit/day set. A maintainer changes a night rule here.
//
//   rule N1   lights exactly 1.0 and power above 0 (engine dials, flaps,
//             hydraulics, anti-ice, fuel boost, compass, radio heads, ADFs,
//             clock, transponder, autopilot)
//   rule N2   power above 0 and lights non-zero (trim, autobrake, yaw,
//             starter, pitot, light panels, attendant panel, ADI tube)
//   own      lights exactly 1.0 and power non-zero, negative too: the
//             rule of the airspeed indicator, the altimeter and the RMI
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "frame/gauge_frame.h"
#include "jetpanel/shared_state.h"

namespace jetpanel {

struct PanelLighting {
    double lights;  // panel lights (variable 10)
    double power;   // panel power (variable 753)

    constexpr bool n1() const { return lights == 1.0 && power > 0; }
    constexpr bool n2() const { return power > 0 && lights != 0; }
    // The airspeed indicator's, the altimeter's and the RMI's own rule.
    constexpr bool full_lights_any_power() const { return lights == 1.0 && power != 0; }
};

// Look both up now, the lights first.
inline PanelLighting read_panel_lighting() {
    const double lights = read_var(gauge::SimVar::PanelLights);
    return {lights, read_var(gauge::SimVar::PanelPower)};
}

// A set of chain positions fixed when the gauge is built: Elements<kLitFace,
// kLitHand>, Run<kFirst, kLast> (both ends included), joined with +. The
// switch then shows and hides each position by its constant, as a gauge
// written out by hand would.
template <uint32_t... P>
struct Elements {};
template <uint32_t... A, uint32_t... B>
constexpr Elements<A..., B...> operator+(Elements<A...>, Elements<B...>) {
    return {};
}
namespace detail {
template <uint32_t First, uint32_t... I>
constexpr Elements<(First + I)...> run_from(std::integer_sequence<uint32_t, I...>) {
    return {};
}
}  // namespace detail
template <uint32_t First, uint32_t Last>
using Run = decltype(detail::run_from<First>(std::make_integer_sequence<uint32_t, Last - First + 1>{}));

// At night the lit set shows and the day set hides; by day the reverse.
template <uint32_t... Lit, uint32_t... Day>
inline void switch_lit_set(gauge::ElementHeader* root, bool night, Elements<Lit...>, Elements<Day...>) {
    (gauge::set_visible(root, Lit, night), ...);
    (gauge::set_visible(root, Day, !night), ...);
}

// The same for sets known only at run time (a template's data): runs of
// consecutive positions.
struct Positions {
    uint32_t first;
    uint32_t count = 1;
};
inline void switch_lit_set(gauge::ElementHeader* root, bool night, std::initializer_list<Positions> lit,
                           std::initializer_list<Positions> day) {
    for (const Positions& p : lit)
        for (uint32_t i = 0; i < p.count; ++i) gauge::set_visible(root, p.first + i, night);
    for (const Positions& p : day)
        for (uint32_t i = 0; i < p.count; ++i) gauge::set_visible(root, p.first + i, !night);
}

}  // namespace jetpanel
