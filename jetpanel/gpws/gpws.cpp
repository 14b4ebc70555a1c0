// Ground proximity warning computer: two lights one above the other and
// seven voice callouts. The upper light flashes for too low and pull up; the
// lower light is lit below the glideslope and is also the push-button that
// inhibits the glideslope alert. It also runs the decision-height callout and
// a windshear detector whose counter the attitude directors flash from.
// Everything keeps time by one free-running 65-refresh alert cycle.
//
// Reads variables: RadioAltitudeMetres (614), VerticalSpeedRaw (65), GearPosition (331), Nav1GlideslopeDeviation
//   (41), IndicatedAirspeedKnots (61), OnGround (60), WindSpeed (343), TogaActive (124).
// Plays: jetpanel_too_low_gear.wav, jetpanel_too_low_terrain.wav, jetpanel_pull_up.wav, jetpanel_glideslope.wav,
//   jetpanel_windshear.wav, jetpanel_minimums.wav, jetpanel_dont_sink.wav.
// Writes shared state: windshear_count, gs_inhibit.
// Reads shared state: decision_height.
#include "jetpanel/gpws/gpws_logic.h"
#include "jetpanel/jetpanel.h"

namespace jetpanel {

extern gauge::GaugeHeaderB700 gpws_header;

namespace {
using namespace gauge;
using namespace gpws;

// Module-wide state of the computer.
uint16_t gpws_cycle = 0;
uint16_t inhibit_lamp_count = kInhibitLampRefreshes;
uint16_t minimums_count = 0;
double shear_sample_a = 0;
double shear_sample_b = 0;

constexpr auto kLightFailures = failure_list(Failure{20, 3});

enum Position : uint32_t { kBackground, kBelowGlideslopeLight, kTooLowLight, kPullUpLight, kInhibitPressed };

constinit Chain<StaticImageB700, StaticImageB700, StaticImageB700, StaticImageB700, StaticImageB700> chain{
    &gpws_header,
    image700(5750).at(0, 0).flags(kTransparent),
    image700(5756).at(0, 36).flags(kErase | kBright).failures(kLightFailures),
    image700(5753).at(0, 0).flags(kErase | kBright).failures(kLightFailures),
    image700(5753).at(0, 0).flags(kErase | kBright).failures(kLightFailures),
    image700(5757).at(0, 36).flags(kErase),
};

// The lower light is the inhibit button: it holds the glideslope alert off
// until NAV1 is retuned and shows itself pressed for a few refreshes.
int32_t GAUGE_CALL inhibit_button(ClickPoint*, uint32_t) {
    inhibit_lamp_count = 0;
    gs_inhibit = 1;
    return 0;
}

constinit MouseRectB mouse[] = {
    mouse_parent(),
    mouse_child(0, 36, 78, 36).hand().single().call(inhibit_button),
    mouse_parent_end(),
    mouse_end(),
};

// Callout slots in their fixed order 0..6.
sound::SoundSlot* const kCallouts[] = {&too_low_gear_sound, &too_low_terrain_sound, &pull_up_sound,
                                       &glideslope_sound,   &windshear_sound,       &minimums_sound,
                                       &dont_sink_sound};

ElementHeader* root() { return gpws_header.element_list[0]; }

void set_light(uint32_t position, bool lit) {
    if (lit)
        show(root(), position);
    else
        hide(root(), position);
}

Inputs read_inputs() {
    Inputs in;
    in.radio_altitude_m = read_var(SimVar::RadioAltitudeMetres);
    in.vertical_speed_raw = read_var(SimVar::VerticalSpeedRaw);
    in.gear_position = read_var(SimVar::GearPosition);
    in.glideslope_deviation = read_var(SimVar::Nav1GlideslopeDeviation);
    in.airspeed_kt = read_var(SimVar::IndicatedAirspeedKnots);
    in.on_ground = read_var(SimVar::OnGround);
    in.wind_speed = read_var(SimVar::WindSpeed);
    in.toga = read_var(SimVar::TogaActive);
    return in;
}

void refresh() {
    const Inputs in = read_inputs();
    gpws_cycle = next_cycle(gpws_cycle);
    const bool flash = flash_lit(gpws_cycle);

    if (too_low(in)) {
        set_light(kTooLowLight, flash);
        if (gpws_cycle == 1)
            sound::play_sound(too_low_says_terrain(in.airspeed_kt) ? too_low_terrain_sound : too_low_gear_sound);
    } else {
        sound::stop_sound(too_low_gear_sound);
        sound::stop_sound(too_low_terrain_sound);
        hide(root(), kTooLowLight);
    }

    if (pull_up(in)) {
        set_light(kPullUpLight, flash);
        if (gpws_cycle == 32) sound::play_sound(pull_up_sound);
    } else {
        sound::stop_sound(pull_up_sound);
        hide(root(), kPullUpLight);
    }

    if (dont_sink(in)) {
        if (gpws_cycle == 1 || gpws_cycle == 32) sound::play_sound(dont_sink_sound);
    } else {
        sound::stop_sound(dont_sink_sound);
    }

    if (below_glideslope(in, gs_inhibit)) {
        show(root(), kBelowGlideslopeLight);
        if (gpws_cycle == 32) sound::play_sound(glideslope_sound);
    } else {
        hide(root(), kBelowGlideslopeLight);
        sound::stop_sound(glideslope_sound);
    }

    const LampStep lamp = inhibit_lamp_step(inhibit_lamp_count);
    inhibit_lamp_count = lamp.count;
    set_light(kInhibitPressed, lamp.pressed_shown);

    const CalloutStep minimums =
        minimums_step(minimums_count, minimums_armed(in), below_decision_height(decision_height, in.radio_altitude_m));
    minimums_count = minimums.count;
    if (minimums.callout) sound::play_sound(minimums_sound);

    if (gpws_cycle == 0) shear_sample_a = in.wind_speed;
    if (gpws_cycle == 32) shear_sample_b = in.wind_speed;
    const CalloutStep shear = windshear_step(windshear_count, windshear(shear_sample_a, shear_sample_b, in));
    windshear_count = shear.count;
    if (shear.callout) sound::play_sound(windshear_sound);
}

void GAUGE_CALL callback(void*, int32_t service, uint32_t) {
    switch (service) {
        case kServiceInstall:
            for (sound::SoundSlot* s : kCallouts) sound::load_sound(*s);
            break;
        case kServiceUpdate: refresh(); break;
        case kServiceRemove:
            for (sound::SoundSlot* s : kCallouts) sound::unload_sound(*s);
            break;
        default: break;
    }
}
}  // namespace

constinit GaugeHeaderB700 gpws_header =
    header700("gpws", chain.element_list(), 100).routines(kSharedRoutines).mouse(mouse).callback(callback);

}  // namespace jetpanel
