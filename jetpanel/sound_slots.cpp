#include "sound_slots.h"

namespace jetpanel {

sound::SoundSlot solenoid_sound = sound::slot("Sound\\Jetpanel_solenoid.wav");
sound::SoundSlot toggle_sound = sound::slot("Sound\\Jetpanel_toggle_light.wav");
sound::SoundSlot ap_disconnect_sound = sound::slot("Sound\\Jetpanel_ap_disc.wav");
sound::SoundSlot landing_sound = sound::slot("Sound\\Jetpanel_landing.wav");
sound::SoundSlot alt_alert_sound = sound::slot("Sound\\Jetpanel_alt_alert.wav");
sound::SoundSlot ding_dong_sound = sound::slot("Sound\\Jetpanel_ding_dong.wav");
sound::SoundSlot ding_sound = sound::slot("Sound\\Jetpanel_ding.wav");
sound::SoundSlot horn_sound = sound::slot("Sound\\Jetpanel_horn.wav");
sound::SoundSlot double_click_sound = sound::slot("Sound\\Jetpanel_double_click.wav");
sound::SoundSlot rotary_click_sound = sound::slot("Sound\\Jetpanel_rotary_click.wav");

}  // namespace jetpanel
