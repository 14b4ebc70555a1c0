// Control side of the stand-in sound library used by the tests: it records
// every call and lets a test decide, per file, what a load answers and, per
// handle, what a play answers and whether the sound is playing.
#pragma once

#include <cstdint>

#include "../../frame/records.h"

#if defined(_WIN32) && defined(FSSOUND_STAND_IN_BUILD)
#define FSSOUND_STAND_IN_API extern "C" __declspec(dllexport)
#elif defined(_WIN32)
#define FSSOUND_STAND_IN_API extern "C" __declspec(dllimport)
#else
#define FSSOUND_STAND_IN_API extern "C"
#endif

enum FsSoundOp : int32_t {
    kOpLoad = 1,
    kOpIsPlaying = 5,
    kOpPlay = 7,
    kOpSettingA = 10,
    kOpSettingB = 11,
    kOpSettingC = 12,
    kOpStop = 13,
    kOpUnload = 14,
};

struct FsSoundCall {
    int32_t op;       // the ordinal called
    uint32_t handle;  // the handle passed (load: the handle handed out, 0 if refused)
    int32_t value;    // play/setting argument; load: the result returned
    char file[128];   // load only
};

// Forget every call, handle and preset answer; handles start again at 1.
FSSOUND_STAND_IN_API void CDECL_CALL fssound_stand_in_reset();
// What load answers for this file from now on (default 1; a result other than 1 hands out no handle).
FSSOUND_STAND_IN_API void CDECL_CALL fssound_stand_in_set_load_result(const char* file, int32_t result);
// What play answers for this handle (default 1 while the handle is live; a released handle plays 0).
FSSOUND_STAND_IN_API void CDECL_CALL fssound_stand_in_set_play_result(uint32_t handle, int32_t result);
// Whether is-playing reports the handle as playing (a successful play sets it, stop clears it).
FSSOUND_STAND_IN_API void CDECL_CALL fssound_stand_in_set_playing(uint32_t handle, int32_t playing);
// Forget the calls recorded so far; handles and answers stay as they are.
FSSOUND_STAND_IN_API void CDECL_CALL fssound_stand_in_clear_calls();
FSSOUND_STAND_IN_API int32_t CDECL_CALL fssound_stand_in_call_count();
// Handles handed out and not unloaded yet.
FSSOUND_STAND_IN_API int32_t CDECL_CALL fssound_stand_in_live_handles();
FSSOUND_STAND_IN_API int32_t CDECL_CALL fssound_stand_in_call(int32_t index, FsSoundCall* out);
// The handle most recently handed out for a file, 0 if none.
FSSOUND_STAND_IN_API uint32_t CDECL_CALL fssound_stand_in_handle_of(const char* file);
