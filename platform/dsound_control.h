// Native build only: the control side of the DirectSound stand-in. It
// records every call the modules make and lets a test inject the failures a
// real sound device can give: no device, a buffer that cannot be created, an
// interface that cannot be had, a buffer lost to another program (Play and
// GetStatus then report it until Restore), Restore failing, a buffer still
// playing.
#pragma once

#include <cstdint>

#include "dsound_api.h"

#if !defined(_WIN32)

enum DsOp : int32_t {
    kDsCreate = 1,            // DirectSoundCreate
    kDsSetCooperativeLevel,   // a0 window, a1 level
    kDsCreateSoundBuffer,     // a0 flags, a1 bytes, a2 description size; object: the new buffer (null on failure)
    kDsQueryInterface,        // a0: 1 listener, 2 3D buffer, 0 other; object: the interface asked
    kDsRelease,               // object released (any kind); a0: references left
    kDsLock,                  // a0 offset, a1 bytes, a2 flags
    kDsUnlock,                // a0 bytes of part 1, a1 bytes of part 2
    kDsStop,
    kDsSetCurrentPosition,    // a0 position
    kDsPlay,                  // a0 reserved, a1 priority, a2 flags
    kDsRestore,
    kDsGetStatus,             // a0 the status reported
    kDsListenerSetPosition,   // f0..f2, a0 apply
    kDsListenerSetDoppler,    // f0, a0 apply
    kDsListenerSetRolloff,    // f0, a0 apply
    kDsListenerCommit,
    kDsOther,                 // any other method (the modules call none)
};

enum DsKind : int32_t { kDsDevice = 1, kDsPrimary, kDsSecondary, kDsListener, kDs3DBuffer };

struct DsCall {
    int32_t op;
    int32_t object;  // id of the object called (ids count from 1 in creation order; 0 for DirectSoundCreate)
    uint32_t a[3];
    float f[3];
    HRESULT result;
};

struct DsObjectInfo {
    int32_t kind;  // DsKind
    int32_t refs;  // references still held
    uint32_t flags, bytes;  // buffers: creation flags and size
    WAVEFORMATEX format;    // secondary buffers: the format they were created with
    int32_t playing, looping, lost;
    const uint8_t* contents;  // secondary buffers: the buffer's bytes
    // Secondary buffers: 1 from creation or Restore until a Lock and Unlock
    // wrote it; Play calls made meanwhile (each plays whatever the memory held).
    int32_t unfilled, unfilled_plays;
};

extern "C" {
// Forget every call, object and injection.
void dsound_reset();
void dsound_clear_calls();
int32_t dsound_call_count();
int32_t dsound_call(int32_t index, DsCall* out);
// Object ids in creation order; info by id (false when there is none).
int32_t dsound_object_count();
bool dsound_object(int32_t id, DsObjectInfo* out);
// Objects of all kinds with references left, and calls made on objects
// already released (each is a fault of the caller).
int32_t dsound_live_objects();
int32_t dsound_calls_after_release();

// Injections. A result of 0 turns each off.
void dsound_fail_create(HRESULT result);                 // DirectSoundCreate answers this
void dsound_fail_cooperative_level(HRESULT result);      // SetCooperativeLevel answers this
void dsound_fail_buffer(int32_t nth, HRESULT result);    // the nth CreateSoundBuffer from now (1 = next)
void dsound_fail_query_interface(int32_t which, HRESULT result);  // 1 listener, 2 3D buffer
void dsound_fail_lock(HRESULT result);
void dsound_fail_restore(HRESULT result);
void dsound_fail_listener_call(int32_t op, HRESULT result);  // a kDsListener* op answers this
// Lock hands out its region in two parts, the first of this many bytes (0: one part).
void dsound_split_lock(uint32_t first_part_bytes);
// Every secondary buffer is lost (Play answers DSERR_BUFFERLOST and GetStatus
// reports it) until it is restored; a restored buffer's bytes are no longer
// the samples (0x5A each) until they are filled in again.
void dsound_lose_buffers();
// A secondary buffer's playing state, as if it were still sounding or had ended.
void dsound_set_playing(int32_t id, int32_t playing);
}

#endif
