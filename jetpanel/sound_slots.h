// The main panel's sound slots: one per file, shared by every gauge that
// plays it (any of them may load, play, stop or release it).
#pragma once

#include "sound/sound.h"

namespace jetpanel {

extern sound::SoundSlot solenoid_sound;       // "Sound\\Jetpanel_solenoid.wav"
extern sound::SoundSlot toggle_sound;         // "Sound\\Jetpanel_toggle_light.wav"
extern sound::SoundSlot ap_disconnect_sound;  // "Sound\\Jetpanel_ap_disc.wav"
extern sound::SoundSlot landing_sound;        // "Sound\\Jetpanel_landing.wav"
extern sound::SoundSlot alt_alert_sound;      // "Sound\\Jetpanel_alt_alert.wav"
extern sound::SoundSlot ding_dong_sound;      // "Sound\\Jetpanel_ding_dong.wav"
extern sound::SoundSlot ding_sound;           // "Sound\\Jetpanel_ding.wav"
extern sound::SoundSlot horn_sound;           // "Sound\\Jetpanel_horn.wav"
extern sound::SoundSlot double_click_sound;   // "Sound\\Jetpanel_double_click.wav"
extern sound::SoundSlot rotary_click_sound;   // "Sound\\Jetpanel_rotary_click.wav"

// The ground proximity warning's seven voice callouts.
extern sound::SoundSlot too_low_gear_sound;     // "Sound\\jetpanel_too_low_gear.wav"
extern sound::SoundSlot too_low_terrain_sound;  // "Sound\\jetpanel_too_low_terrain.wav"
extern sound::SoundSlot pull_up_sound;          // "Sound\\jetpanel_pull_up.wav"
extern sound::SoundSlot glideslope_sound;       // "Sound\\jetpanel_glideslope.wav"
extern sound::SoundSlot windshear_sound;        // "Sound\\jetpanel_windshear.wav"
extern sound::SoundSlot minimums_sound;         // "Sound\\jetpanel_minimums.wav"
extern sound::SoundSlot dont_sink_sound;        // "Sound\\jetpanel_dont_sink.wav"

}  // namespace jetpanel
