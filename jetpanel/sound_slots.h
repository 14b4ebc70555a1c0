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

}  // namespace jetpanel
