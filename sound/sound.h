// Sound slots: one per sound file, module-wide, shared by every gauge that
// plays that file. Any gauge may load, play, stop or release a slot; a play
// on a slot whose handle another gauge released fails once and reloads it.
#pragma once

#include <cstdint>

namespace sound {

#pragma pack(push, 4)
struct SoundSlot {
    int32_t loaded;  // result of the last load: 1 = loaded; 0 silences the slot
    uint32_t handle;
    const char* file;
};
#pragma pack(pop)
static_assert(sizeof(SoundSlot) == 12);

// The settings call a gauge makes before a play, if any.
struct Setting {
    enum Which : uint8_t { kNone, kA, kB, kC } which;
    int32_t value;
};
constexpr Setting no_setting() { return Setting{Setting::kNone, 0}; }
constexpr Setting setting_a(int32_t v) { return Setting{Setting::kA, v}; }  // 0 or 10000
constexpr Setting setting_b(int32_t v) { return Setting{Setting::kB, v}; }  // 2000
constexpr Setting setting_c(int32_t v) { return Setting{Setting::kC, v}; }  // -1500

constexpr SoundSlot slot(const char* file) { return SoundSlot{0, 0, file}; }

// loaded = load(&handle, file), whatever the slot held before.
void load_sound(SoundSlot& s);
// With the slot loaded: the settings call, then play; a refused play reloads
// the file once and, if that loads, plays once more.
void play_sound(SoundSlot& s, Setting setting = no_setting());
// With the slot loaded: the settings call alone, for a gauge that sets a
// sound up apart from starting it (or makes more than one settings call).
void adjust_sound(SoundSlot& s, Setting setting);
// With the slot loaded and its sound playing: stop it.
void stop_sound(SoundSlot& s);
bool is_sound_playing(const SoundSlot& s);
// Releases the handle; the loaded flag is left as it is.
void unload_sound(SoundSlot& s);

}  // namespace sound
