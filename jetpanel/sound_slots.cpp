/*
 * Defines the one object behind each slot, binding it to a file path relative to no fixed folder.
 * Loading and unloading are left to the gauges, and because they share the object, a gauge that
 * unloads a slot acts on the same one the others play.
 */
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
// The anti-ice panel loads this at install and unloads it when its window closes, together with
// the toggle sound.
sound::SoundSlot rotary_click_sound = sound::slot("Sound\\Jetpanel_rotary_click.wav");

// These file names start in lower case, unlike the ones above, which matters only where file names
// are case-sensitive.
sound::SoundSlot too_low_gear_sound = sound::slot("Sound\\jetpanel_too_low_gear.wav");
sound::SoundSlot too_low_terrain_sound = sound::slot("Sound\\jetpanel_too_low_terrain.wav");
sound::SoundSlot pull_up_sound = sound::slot("Sound\\jetpanel_pull_up.wav");
sound::SoundSlot glideslope_sound = sound::slot("Sound\\jetpanel_glideslope.wav");
sound::SoundSlot windshear_sound = sound::slot("Sound\\jetpanel_windshear.wav");
sound::SoundSlot minimums_sound = sound::slot("Sound\\jetpanel_minimums.wav");
sound::SoundSlot dont_sink_sound = sound::slot("Sound\\jetpanel_dont_sink.wav");

}  // namespace jetpanel
