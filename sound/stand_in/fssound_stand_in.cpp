// Stand-in for the outside sound library: same entry points, no audio.
#include "fssound_stand_in.h"

#include <cstring>

#include "../fssound_api.h"

#if !defined(_WIN32)
#include "platform/platform_control.h"
// The sound library is the platform's code, not the module's.
#define PLATFORM_SIDE PlatformContext platform_side(kPlatformContextHost)
#else
#define PLATFORM_SIDE
#endif

#if defined(_WIN32)
#define STAND_IN_EXPORT extern "C" __declspec(dllexport)
#else
#define STAND_IN_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {

constexpr int kMaxCalls = 4096;
constexpr int kMaxFiles = 64;
// Handle 0 means none, so the usable handles run from 1 to 1023.
constexpr int kMaxHandles = 1024;

struct FilePreset {
    char file[128];
    int32_t result;
};
// Entries are not reused until a reset: a released handle keeps its entry with live cleared, which
// is how a play on it can be told from a play on a loaded sound.
struct HandleState {
    bool live;
    int32_t play_result;  // -1: default
    bool playing;
};

FsSoundCall calls[kMaxCalls];
int call_count = 0;
FilePreset presets[kMaxFiles];
int preset_count = 0;
HandleState handles[kMaxHandles];
char handle_files[kMaxHandles][128];
uint32_t next_handle = 1;

// Callers record after working out their answer, so a load's entry can hold its result and handle.
// Once 4096 calls are stored, further ones are dropped and the earlier ones stay as they were.
void record(int32_t op, uint32_t handle, int32_t value, const char* file) {
    if (call_count >= kMaxCalls) return;
    FsSoundCall& c = calls[call_count++];
    c.op = op;
    c.handle = handle;
    c.value = value;
    c.file[0] = 0;
    if (file) {
        std::strncpy(c.file, file, sizeof c.file - 1);
        c.file[sizeof c.file - 1] = 0;
    }
}

// Null for 0 and for 1024 upwards, so callers skip such handles instead of indexing outside the
// table. It does not ask whether the handle is live; play and is-playing check that themselves.
HandleState* state(uint32_t handle) { return handle > 0 && handle < kMaxHandles ? &handles[handle] : nullptr; }

}  // namespace

STAND_IN_EXPORT void CDECL_CALL fssound_stand_in_reset() {
    call_count = 0;
    preset_count = 0;
    // Clearing the tables matters as well as the counters: load copies a file name without writing
    // a final NUL and relies on the last byte already being 0.
    std::memset(handles, 0, sizeof handles);
    std::memset(handle_files, 0, sizeof handle_files);
    next_handle = 1;
}

// An existing entry is overwritten, so a file has one answer at a time, the latest one given.
// Names compare exactly, including case.
STAND_IN_EXPORT void CDECL_CALL fssound_stand_in_set_load_result(const char* file, int32_t result) {
    for (int i = 0; i < preset_count; ++i)
        if (std::strcmp(presets[i].file, file) == 0) {
            presets[i].result = result;
            return;
        }
    if (preset_count >= kMaxFiles) return;
    std::strncpy(presets[preset_count].file, file, sizeof presets[0].file - 1);
    presets[preset_count].result = result;
    ++preset_count;
}

// Call this after the load that hands out the handle, since load puts the answer back to -1. A
// negative result also means the default.
STAND_IN_EXPORT void CDECL_CALL fssound_stand_in_set_play_result(uint32_t handle, int32_t result) {
    if (HandleState* s = state(handle)) s->play_result = result;
}

STAND_IN_EXPORT void CDECL_CALL fssound_stand_in_set_playing(uint32_t handle, int32_t playing) {
    if (HandleState* s = state(handle)) s->playing = playing != 0;
}

STAND_IN_EXPORT void CDECL_CALL fssound_stand_in_clear_calls() { call_count = 0; }

STAND_IN_EXPORT int32_t CDECL_CALL fssound_stand_in_call_count() { return call_count; }

STAND_IN_EXPORT int32_t CDECL_CALL fssound_stand_in_live_handles() {
    int32_t n = 0;
    for (uint32_t h = 1; h < next_handle; ++h) n += handles[h].live ? 1 : 0;
    return n;
}

// Copies one entry out and returns 1, or returns 0 for a bad index or a null out. Index 0 is the
// first call since the last reset or clear.
STAND_IN_EXPORT int32_t CDECL_CALL fssound_stand_in_call(int32_t index, FsSoundCall* out) {
    if (index < 0 || index >= call_count || out == nullptr) return 0;
    *out = calls[index];
    return 1;
}

STAND_IN_EXPORT uint32_t CDECL_CALL fssound_stand_in_handle_of(const char* file) {
    // Walks down from the newest handle: with next_handle at 4 it tries 3, 2, 1, and with 1 it
    // tries none. Released handles still match, as unload keeps the file name.
    for (uint32_t h = next_handle; h-- > 1;)
        if (std::strcmp(handle_files[h], file) == 0) return h;
    return 0;
}

// ------------------------------------------------------------ the library

STAND_IN_EXPORT int32_t CDECL_CALL fssound_load(uint32_t* handle, const char* file) {
    PLATFORM_SIDE;
    int32_t result = 1;
    for (int i = 0; i < preset_count; ++i)
        if (file && std::strcmp(presets[i].file, file) == 0) result = presets[i].result;
    uint32_t h = 0;
    // A refused load leaves the caller's handle untouched and is recorded with handle 0.
    if (result == 1 && next_handle < kMaxHandles) {
        h = next_handle++;
        handles[h] = HandleState{true, -1, false};
        if (file) std::strncpy(handle_files[h], file, sizeof handle_files[h] - 1);
        if (handle) *handle = h;
    }
    record(kOpLoad, h, result, file);
    return result;
}

STAND_IN_EXPORT int32_t CDECL_CALL fssound_is_playing(uint32_t handle) {
    PLATFORM_SIDE;
    HandleState* s = state(handle);
    int32_t playing = (s && s->live && s->playing) ? 1 : 0;
    // The query is recorded too, so stop_sound on a loaded slot leaves 5 then 13 when the sound is
    // playing, and only 5 when it is not.
    record(kOpIsPlaying, handle, playing, nullptr);
    return playing;
}

STAND_IN_EXPORT int32_t CDECL_CALL fssound_play(uint32_t handle, int32_t zero) {
    PLATFORM_SIDE;
    HandleState* s = state(handle);
    int32_t result = 0;
    // A handle that is not live gives 0, which drives the reload in play_sound: after unload_sound
    // the log reads play with handle 0, load, then play with the new handle.
    if (s && s->live) result = s->play_result >= 0 ? s->play_result : 1;
    if (result != 0 && s) s->playing = true;
    record(kOpPlay, handle, zero, nullptr);
    return result;
}

STAND_IN_EXPORT int32_t CDECL_CALL fssound_setting_a(uint32_t handle, int32_t value) {
    PLATFORM_SIDE;
    record(kOpSettingA, handle, value, nullptr);
    return 1;
}
STAND_IN_EXPORT int32_t CDECL_CALL fssound_setting_b(uint32_t handle, int32_t value) {
    PLATFORM_SIDE;
    record(kOpSettingB, handle, value, nullptr);
    return 1;
}
STAND_IN_EXPORT int32_t CDECL_CALL fssound_setting_c(uint32_t handle, int32_t value) {
    PLATFORM_SIDE;
    record(kOpSettingC, handle, value, nullptr);
    return 1;
}

STAND_IN_EXPORT int32_t CDECL_CALL fssound_stop(uint32_t handle) {
    PLATFORM_SIDE;
    if (HandleState* s = state(handle)) s->playing = false;
    record(kOpStop, handle, 0, nullptr);
    return 1;
}

STAND_IN_EXPORT int32_t CDECL_CALL fssound_unload(uint32_t* handle) {
    PLATFORM_SIDE;
    // The caller's variable is only read, not zeroed; unload_sound clears the slot's handle
    // itself.
    uint32_t h = handle ? *handle : 0;
    if (HandleState* s = state(h)) {
        s->live = false;
        s->playing = false;
    }
    record(kOpUnload, h, 0, nullptr);
    return 1;
}
