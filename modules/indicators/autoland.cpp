// Auto-land button with a four-character readout. A click in flight arms an
// automatic approach-and-landing sequence that the readout's value callback
// runs on every update: it sets up the autopilot and autothrottle, fires a
// batch of key events at each radio-altitude gate (600, 500, 400, 20 m), at
// touchdown and in the roll-out, and disarms itself with the autobrake back
// at position 1 once the ground speed falls below 15. While armed the
// readout shows the radio altitude, otherwise "OFF".
//
// Reads variables: RadioAltitudeMetres (614), OnGround (60), GroundSpeedMetresPerSecond (832), AutothrottleArmed
//   (123), AutobrakeSetting (743).
#include "frame/gauge_frame.h"
#include "modules/indicators/indicators.h"

namespace {
using namespace gauge;
using namespace indicators;

extern GaugeHeaderB800 header;
// The forwarding routines reach the gauge's root through this pointer.
GaugeHeaderB800* const self_header = &header;

AutolandState state;

VarRecord radio_altitude_var = var(SimVar::RadioAltitudeMetres);
VarRecord on_ground_var = var(SimVar::OnGround);
VarRecord ground_speed_var = var(SimVar::GroundSpeedMetresPerSecond);
VarRecord autothrottle_var = var(SimVar::AutothrottleArmed);
VarRecord autobrake_var = var(SimVar::AutobrakeSetting);

// The sequencer's view of the host: the module's records and trigger_key_event.
struct HostIo {
    double autothrottle_armed() {
        lookup_var(&autothrottle_var);
        return autothrottle_var.f64();
    }
    void refresh_approach() {
        lookup_var(&radio_altitude_var);
        lookup_var(&on_ground_var);
        lookup_var(&ground_speed_var);
    }
    double radio_altitude_m() { return radio_altitude_var.f64(); }
    double on_ground() { return on_ground_var.f64(); }
    double ground_speed_mps() { return ground_speed_var.f64(); }
    int32_t autobrake_setting() {
        lookup_var(&autobrake_var);
        return static_cast<int32_t>(autobrake_var.u32());
    }
    void send(KeyEvent event, uint32_t value) { trigger_key_event(event, value); }
};

enum Position : uint32_t { kFace, kReadout };

// The readout holds four characters; altitudes that "%4d" would print wider
// are held at 9999 / -999 so the text never runs past the host's buffer.
double GAUGE_CALL readout(String800* e) {
    const double r = e->source[0].f64();
    HostIo io;
    if (autoland_step(state, io) == AutolandReadout::kOff)
        write_text(e, "OFF");
    else
        write_text(e, "%4d", static_cast<int>(autoland_readout_metres(r)));
    return r;
}

constinit Chain<StaticImageB700, StringB800> chain{&header,
    image800(1000).at(0, 0).flags(kTransparent | kFlag10),
    string800().at(40, 50).flags(kTransparent | kErase | kBright).sources(SimVar::RadioAltitudeMetres)
        .box(200, 200).chars(4).font("Courier New", 400, 1).align(kTextCentred)
        .colours(rgb(255, 0, 0), rgb(0, 0, 0), rgb(92, 92, 92)).callback(readout),
};

int32_t GAUGE_CALL arm(ClickPoint*, uint32_t) {
    lookup_var(&on_ground_var);
    autoland_click(state, on_ground_var.f64());
    return 1;
}

constinit MouseRectB mouse[] = {
    mouse_parent(),
    mouse_tooltip("Auto Land"),
    mouse_child(0, 0, 250, 250).up_arrow().single().call(arm),
    mouse_parent_end(),
    mouse_end(),
};

// The gauge's own seven routines: each hands its root element to the host's
// element-list service (the host installs and removes the mouse list of a
// version-800 header itself).
ElementHeader* root() { return self_header->element_list[0]; }
void GAUGE_CALL query() { element_list_query(root()); }
void GAUGE_CALL install(void* resource_handle) { element_list_install(root(), resource_handle); }
void GAUGE_CALL initialize() { element_list_initialize(root()); }
void GAUGE_CALL update() { element_list_update(root()); }
void GAUGE_CALL generate(uint32_t phase) { element_list_generate(root(), phase); }
void GAUGE_CALL draw() { element_list_plot(root()); }
void GAUGE_CALL kill() { element_list_kill(root()); }

constinit GaugeHeaderB800 header = header800("auto_land", chain.element_list(), 30)
    .routines(Routines{query, install, initialize, update, generate, draw, kill})
    .mouse(mouse);

}  // namespace

extern "C" {
GAUGE_EXPORTED constinit auto Linkage = gauge::module_linkage(gauge::module_nothing, gauge::module_nothing, 0x800, &header);
}
