// Altitude alert: the ALTITUDE ALERT legend lights while the aircraft is
// between 300 and 900 ft from the altitude selected on the autopilot panel
// (both bounds exclusive), and the chime sounds on the first refresh the
// light is on. The light counts its refreshes in a 16-bit counter that wraps
// round after 65535 refreshes, which sounds the chime again.
//
// Reads variables: IndicatedAltitudeFeet (74), VerticalSpeedRaw (65), TrailingEdgeFlaps (329).
// Plays: Jetpanel_alt_alert.wav.
// Reads shared state: autopilot_mode_state.
#include "jetpanel/flight/air_data.h"
#include "jetpanel/jetpanel.h"

namespace jetpanel {

extern gauge::GaugeHeaderB700 alt_alert_header;

namespace {
using namespace gauge;

// Refreshes in a row the light has been on.
uint16_t alt_alert_count = 0;

enum Position : uint32_t { kLegend, kLitLegend };

constexpr auto kLitFail = failure_list(Failure{20, 3});

constinit Chain chain{&alt_alert_header,
    image700(5168).at(0, 0).flags(kTransparent),                                      // 0 unlit legend
    image700(5171).at(2, 2).flags(kErase | kBright).failures(kLitFail),               // 1 lit legend
};

constinit MouseRectB mouse[] = {mouse_parent(), mouse_parent_end(), mouse_end()};

void GAUGE_CALL callback(void*, int32_t service, uint32_t) {
    switch (service) {
        case kServiceInstall:
            sound::load_sound(alt_alert_sound);
            break;
        case kServiceUpdate: {
            const double altitude = read_var(SimVar::IndicatedAltitudeFeet);
            read_var(SimVar::VerticalSpeedRaw);
            read_var(SimVar::TrailingEdgeFlaps);
            const bool on = alert_band(altitude, autopilot_mode_state.selected_altitude_ft);
            set_visible(chain.root(), kLitLegend, on);
            const AlertStep step = alert_step(on, alt_alert_count);
            alt_alert_count = step.count;
            if (step.chime) sound::play_sound(alt_alert_sound);
            break;
        }
        case kServiceRemove:
            sound::unload_sound(alt_alert_sound);
            break;
        default:
            break;
    }
}
}  // namespace

constinit GaugeHeaderB700 alt_alert_header =
    header700("alt_alert", chain.element_list(), 100).routines(kSharedRoutines).mouse(mouse).callback(callback);

}  // namespace jetpanel
