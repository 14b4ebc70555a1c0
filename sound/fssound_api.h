// The outside sound library's entry points, C calling convention. On Windows
// they are bound by ordinal (1 load, 5 is-playing, 7 play, 10-12 settings,
// 13 stop, 14 unload) through an import library made from fssound.def.
#pragma once

#include <cstdint>

#include "../frame/records.h"

extern "C" {
int32_t CDECL_CALL fssound_load(uint32_t* handle, const char* file);
int32_t CDECL_CALL fssound_is_playing(uint32_t handle);
int32_t CDECL_CALL fssound_play(uint32_t handle, int32_t zero);
int32_t CDECL_CALL fssound_setting_a(uint32_t handle, int32_t value);
int32_t CDECL_CALL fssound_setting_b(uint32_t handle, int32_t value);
int32_t CDECL_CALL fssound_setting_c(uint32_t handle, int32_t value);
int32_t CDECL_CALL fssound_stop(uint32_t handle);
int32_t CDECL_CALL fssound_unload(uint32_t* handle);
}
