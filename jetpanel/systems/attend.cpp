// Cabin signs and call panel: no smoking and fasten belts switches, the
// attendant and ground call buttons, and the guarded emergency exit lights
// switch with its not-armed light. The panel keeps every switch state itself
// for as long as the module is loaded; the exit lights switch feeds the
// master caution through exit_lights_unarmed. Chimes and the ground call horn
// sound only with panel power, as the clicks last saw it.
//
// Reads variables: PanelPower (753), PanelLights (10).
// Sends key events: GroundSpeedBrakeLogic.
// Plays: adjust sound, Jetpanel_ding.wav, Jetpanel_toggle_light.wav, Jetpanel_ding_dong.wav, Jetpanel_horn.wav.
// Writes shared state: exit_lights_unarmed.
#include "jetpanel/jetpanel.h"
#include "jetpanel/systems/cabin_logic.h"

namespace jetpanel {

extern gauge::GaugeHeaderB700 attend_header;

namespace {
using namespace gauge;

// Switch states, 1 = on; kept across installs and removals of the gauge.
int32_t no_smoking_sign = 1;
int32_t fasten_belts_sign = 0;
int32_t ground_call_on = 0;

constexpr auto kLitFail = failure_list(Failure{20, 3});
constexpr uint32_t kSwitchFlags = kTransparent | kErase;
constexpr uint32_t kLitFlags = kTransparent | kErase | kBright;
// The settings calls made before the chimes and the horn.
constexpr sound::Setting kChimeSetting = sound::setting_c(-1500);
constexpr sound::Setting kHornSetting = sound::setting_b(2000);

double GAUGE_CALL exit_switch(Icon700*) { return exit_lights_unarmed != 0 ? 0.0 : 1.0; }  // 1: guard closed, armed
double GAUGE_CALL belts_switch(Icon700*) { return fasten_belts_sign; }
double GAUGE_CALL no_smoking_switch(Icon700*) { return no_smoking_sign; }

enum Position : uint32_t {
    kLegends,
    kLitLegends,
    kGroundCallButton,
    kAttendantCallButton,
    kNotArmedLight,
    kExitLightsSwitch,
    kFastenBeltsSwitch,
    kNoSmokingSwitch,
};

constinit Chain chain{&attend_header,
    image700(5376).at(0, 0).flags(kTransparent),                                           // 0 legends
    image700(5379).at(0, 0).flags(kLitFlags).failures(kLitFail),                           // 1 lit legends
    image700(5391).at(123, 103).flags(kSwitchFlags),                                       // 2 ground call button
    image700(5391).at(24, 103).flags(kSwitchFlags),                                        // 3 attendant call button
    image700(5388).at(229, 73).flags(kLitFlags).failures(kLitFail),                        // 4 exit lights not armed
    icon700(5385, 2).at(265, 9).flags(kSwitchFlags).callback(exit_switch),                 // 5 guarded exit lights switch
    icon700(5382, 2).at(123, 34).flags(kSwitchFlags).callback(belts_switch),               // 6 fasten belts switch
    icon700(5382, 2).at(23, 33).flags(kSwitchFlags).callback(no_smoking_switch),           // 7 no smoking switch
};

// The panel power the clicks go by: as the last lookup by any gauge left it.
bool powered() { return peek_var(SimVar::PanelPower) > 0; }

// A sign switch sends the cabin sign event, clicks, and dings with power.
void flip_sign(int32_t& sign) {
    sign = cabin::toggled(sign);
    trigger_key_event(KeyEvent::GroundSpeedBrakeLogic, 0);
    sound::adjust_sound(ding_sound, kChimeSetting);
    sound::play_sound(toggle_sound);
    if (powered()) sound::play_sound(ding_sound);
}

int32_t GAUGE_CALL no_smoking_click(ClickPoint*, uint32_t) {
    flip_sign(no_smoking_sign);
    return 0;
}

int32_t GAUGE_CALL fasten_belts_click(ClickPoint*, uint32_t) {
    flip_sign(fasten_belts_sign);
    return 0;
}

int32_t GAUGE_CALL exit_lights_click(ClickPoint*, uint32_t) {
    exit_lights_unarmed = cabin::toggled(exit_lights_unarmed);
    sound::play_sound(toggle_sound);
    return 0;
}

int32_t GAUGE_CALL attendant_call_click(ClickPoint*, uint32_t) {
    sound::adjust_sound(ding_dong_sound, kChimeSetting);
    if (powered()) sound::play_sound(ding_dong_sound);
    return 0;
}

int32_t GAUGE_CALL ground_call_click(ClickPoint*, uint32_t) {
    // Panel power as the last lookup by any gauge left it, as for the other clicks.
    const cabin::GroundCallPress press = cabin::ground_call_press(ground_call_on, peek_var(SimVar::PanelPower));
    trigger_key_event(press.event, 0);
    ground_call_on = press.state;
    if (press.horn) {
        sound::adjust_sound(horn_sound, kHornSetting);
        sound::adjust_sound(horn_sound, kChimeSetting);
        sound::play_sound(horn_sound);
    }
    return 0;
}

constinit MouseRectB mouse[] = {
    mouse_parent(),
    mouse_child(23, 33, 35, 43).hand().single().call(no_smoking_click),
    mouse_child(124, 33, 35, 43).hand().single().call(fasten_belts_click),
    mouse_child(265, 9, 46, 130).hand().single().call(exit_lights_click),
    mouse_child(24, 103, 30, 25).hand().single().call(attendant_call_click),
    mouse_child(123, 103, 30, 25).hand().single().call(ground_call_click),
    mouse_parent_end(),
    mouse_end(),
};

sound::SoundSlot* const kSounds[] = {&horn_sound, &ding_sound, &ding_dong_sound, &toggle_sound};

void GAUGE_CALL callback(void*, int32_t service, uint32_t) {
    ElementHeader* root = chain.root();
    switch (service) {
        case kServiceInstall:
            for (sound::SoundSlot* s : kSounds) sound::load_sound(*s);
            // A panel installed with power starts with the exit lights armed.
            if (read_var(SimVar::PanelPower) > 0) exit_lights_unarmed = 0;
            break;
        case kServiceUpdate: {
            const PanelLighting panel = read_panel_lighting();
            set_visible(root, kLitLegends, panel.n2());
            set_visible(root, kNotArmedLight, panel.power > 0 && exit_lights_unarmed != 0);
            break;
        }
        case kServiceRemove:
            for (sound::SoundSlot* s : kSounds) sound::unload_sound(*s);
            break;
        default:
            break;
    }
}
}  // namespace

constinit GaugeHeaderB700 attend_header =
    header700("attend", chain.element_list(), 100).routines(kSharedRoutines).mouse(mouse).callback(callback);

}  // namespace jetpanel
