// The one refresh of every engine dial.
#include "jetpanel/engines/engine_dial.h"

namespace jetpanel::engines {

using gauge::SimVar;

namespace {
void switch_lit_set(gauge::ElementHeader* root, const NightSet& set, bool night) {
    gauge::set_visible(root, set.lit_face, night);
    for (uint32_t i = 0; i < set.needles; ++i) {
        gauge::set_visible(root, set.first_day_needle + i, !night);
        gauge::set_visible(root, set.first_night_needle + i, night);
    }
}
}  // namespace

void refresh_dial(gauge::ElementHeader* root, const DialRule& rule) {
    const double lights = read_var(SimVar::PanelLights);
    const double power = read_var(SimVar::PanelPower);
    const double source = rule.source == SimVar{} ? 0 : read_var(rule.source);

    switch_lit_set(root, rule.night, night_rule_n1(lights, power));

    if (rule.reading == Reading::kNone || rule.state == nullptr) return;
    const double value = rule.reading == Reading::kEgtCelsius ? egt_celsius(source, power) : source;
    rule.state->value = value;
    if (rule.limit_light != kNoPosition) gauge::set_visible(root, rule.limit_light, above_limit(value, rule.limit));
    rule.state->drums = rolling_drums(value, rule.lowest_place);
}

}  // namespace jetpanel::engines
