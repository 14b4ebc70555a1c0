// The resource sound player of the two sound-effect modules: WAVE sounds
// stored inside the module, each loaded into its own DirectSound buffer and
// played independently of the host's sound system.
//
// One piece of code, configured per module:
// - the attendant chime (kChimeStyle) opens a primary buffer with a 3D
//   listener, needs every sound to load or stays silent altogether, restarts
//   a sound from its beginning on every play and recovers a lost buffer when
//   Play reports it;
// - the turboprop master switch (kTurbopropStyle) has no listener, loses
//   only the sounds that fail, never restarts a sound still sounding, can
//   loop and stop, and recovers a lost buffer found by GetStatus before it
//   plays.
// A buffer restored but not refilled (Lock refused) stays silent until a
// later play refills it.
// Every failure leaves the sound silent; nothing is reported.
#pragma once

#include <cstdint>

#include "platform/dsound_api.h"

namespace sound_fx {

constexpr uint32_t kMaxSounds = 4;
constexpr uint32_t kMaxBuffersPerSound = 4;

struct PlayerStyle {
    const char* type_name;     // named resource type ("WAVE"), or null
    uint16_t type_id;          // numeric resource type (10, raw data) when no name
    DWORD buffer_flags;        // secondary buffer description flags
    uint32_t buffers_per_sound;
    bool listener;             // primary buffer and 3D listener at start-up
    bool all_or_nothing;       // one failed sound silences them all
    bool copy_name;            // the sound keeps its own copy of its resource name
    bool zero_before_fill;     // clear the locked region before copying the samples
    bool restart_playing;      // stop and rewind before play (else: leave a sounding buffer alone)
};

// Static, 3D, current-position-2: 0x10012.
inline constexpr PlayerStyle kChimeStyle{
    "WAVE", 0, DSBCAPS_STATIC | DSBCAPS_CTRL3D | DSBCAPS_GETCURRENTPOSITION2, 1, true, true, true, true, true};
// Static, 3D, frequency, pan, volume, current-position-2: 0x100f2.
inline constexpr PlayerStyle kTurbopropStyle{nullptr, 10,
                                             DSBCAPS_STATIC | DSBCAPS_CTRL3D | DSBCAPS_CTRLFREQUENCY |
                                                 DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME | DSBCAPS_GETCURRENTPOSITION2,
                                             1, false, false, false, false, false};
static_assert(kChimeStyle.buffer_flags == 0x10012 && kTurbopropStyle.buffer_flags == 0x100f2);

// One table entry's sound, in local memory.
struct Sound {
    IDirectSound* device;      // set once the buffer is filled
    char* name;                // own copy of the resource name (chime), else null
    const uint8_t* data;       // the samples as kept in the module's resource
    uint32_t length;
    uint32_t buffer_count;
    uint32_t current;
    // Bit b: buffer b was restored but its samples could not be copied back
    // yet. A restored buffer holds whatever the device left in it, so it is
    // refilled before it plays again.
    uint32_t to_refill;
    IDirectSound3DBuffer* buffer_3d;
    IDirectSoundBuffer* buffers[kMaxBuffersPerSound];
};

struct Player {
    const PlayerStyle* style;
    const char* const* names;  // the sound table: resource names by index
    uint32_t count;
    HMODULE instance;
    int32_t ready;  // 1 after a complete start-up
    IDirectSound* device;
    IDirectSoundBuffer* primary;
    IDirectSound3DListener* listener;
    Sound* sounds[kMaxSounds];
    IDirectSound3DBuffer* last_3d;  // the most recently obtained 3D interface
};

constexpr Player make_player(const PlayerStyle& style, const char* const* names, uint32_t count) {
    return Player{&style, names, count, nullptr, 0, nullptr, nullptr, nullptr, {}, nullptr};
}

// Start-up: the device at normal cooperation with window, the listener if
// the style has one, then every sound of the table from the module's resources.
void sound_startup(Player& p, HMODULE instance, HWND window);
// Play sound i once (flags 0) or looping (DSBPLAY_LOOPING).
void sound_play(Player& p, uint32_t i, DWORD flags);
// Stop sound i and rewind it.
void sound_stop(Player& p, uint32_t i);
// Release every buffer, interface and block the player holds.
void sound_shutdown(Player& p);

}  // namespace sound_fx
