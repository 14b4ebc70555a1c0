// The one refresh of every engine dial.
#include "jetpanel/engines/engine_dial.h"

namespace jetpanel::engines {

using gauge::SimVar;

void refresh_dial(gauge::ElementHeader* root, const DialRule& rule) {
    const PanelLighting panel = read_panel_lighting();
    const double source = rule.source == SimVar{} ? 0 : read_var(rule.source);

    const NightSet& set = rule.night;
    switch_lit_set(root, panel.n1(), {{set.lit_face}, {set.first_night_needle, set.needles}},
                   {{set.first_day_needle, set.needles}});

    // Small dials stop here with only their lit set switched; they have no state to write, and the
    // null check guards the writes below.
    if (rule.reading == Reading::kNone || rule.state == nullptr) return;
    const double value = rule.reading == Reading::kEgtCelsius ? egt_celsius(source, panel.power) : source;
    rule.state->value = value;
    if (rule.limit_light != kNoPosition) gauge::set_visible(root, rule.limit_light, above_limit(value, rule.limit));
    // With kUnitsDrum, 1279.5 gives 9.5, 7.5, 2 and 1, lowest drum first: the tens roll along
    // because the units are past 9.
    rule.state->drums = rolling_drums(value, rule.lowest_place);
}

}  // namespace jetpanel::engines
