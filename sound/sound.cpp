#include "sound.h"

#include "fssound_api.h"

namespace sound {

// A slot is shared: when another gauge loaded it already, its handle is
// released before the file is loaded again, or the library would keep a
// sound for every gauge that ever loaded the slot.
void load_sound(SoundSlot& s) {
    if (s.handle != 0) unload_sound(s);
    s.loaded = fssound_load(&s.handle, s.file);
}

static void apply(const SoundSlot& s, Setting setting) {
    switch (setting.which) {
        case Setting::kA: fssound_setting_a(s.handle, setting.value); break;
        case Setting::kB: fssound_setting_b(s.handle, setting.value); break;
        case Setting::kC: fssound_setting_c(s.handle, setting.value); break;
        case Setting::kNone: break;
    }
}

void play_sound(SoundSlot& s, Setting setting) {
    if (s.loaded == 0) return;
    apply(s, setting);
    if (fssound_play(s.handle, 0) != 0) return;
    load_sound(s);
    if (s.loaded == 1) fssound_play(s.handle, 0);
}

void adjust_sound(SoundSlot& s, Setting setting) {
    if (s.loaded != 0) apply(s, setting);
}

bool is_sound_playing(const SoundSlot& s) { return s.loaded != 0 && fssound_is_playing(s.handle) != 0; }

void stop_sound(SoundSlot& s) {
    if (is_sound_playing(s)) fssound_stop(s.handle);
}

// The handle is forgotten with its sound: a later play fails and reloads
// (the handle's number may be the library's for another sound by then).
void unload_sound(SoundSlot& s) {
    fssound_unload(&s.handle);
    s.handle = 0;
}

}  // namespace sound
