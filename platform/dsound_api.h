// The DirectSound subset the two sound-effect modules use. On Windows this is
// the system's own API; in the native build the same names come from the
// recording stand-in library (dsound_stand_in.cpp), declared here from what
// the modules need: COM-style interfaces with standard-call methods in the
// documented vtable order, the buffer description (its original 20-byte
// form), the wave format, DirectSoundCreate, two interface ids and the
// result codes the modules look at.
#pragma once

#include "win32_api.h"

#if defined(_WIN32)
// The wave format lives in the multimedia header, which lean builds leave out.
#include <mmsystem.h>
#include <dsound.h>
#else

#include <cstdint>

// Signed, so failure codes, which have the top bit set, compare below zero, while DS_OK and S_OK
// are zero.
typedef int32_t HRESULT;
typedef float D3DVALUE;
struct GUID {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
};
// Interface ids travel by reference and so always name an id; LPCGUID is a pointer, so a device
// argument can also be null, which in DirectSound means the default device.
typedef const GUID& REFIID;
typedef const GUID* LPCGUID;
typedef GUID IID;

// With stdcall on 32-bit x86 the called method pops its own arguments. Caller and implementation
// must therefore agree on the convention and the argument sizes, or the stack pointer is off after
// the call.
#define DS_STDCALL __attribute__((stdcall))

#pragma pack(push, 1)
// The fields add up to 2+2+4+4+2+2+2 = 18 bytes. Without the one-byte packing, the 4-byte
// alignment of the DWORD-sized members would round the struct up to 20 and the assertion below
// would fail.
struct WAVEFORMATEX {
    uint16_t wFormatTag;
    uint16_t nChannels;
    uint32_t nSamplesPerSec;
    uint32_t nAvgBytesPerSec;
    uint16_t nBlockAlign;
    uint16_t wBitsPerSample;
    uint16_t cbSize;
};
#pragma pack(pop)
static_assert(sizeof(WAVEFORMATEX) == 18);
typedef WAVEFORMATEX* LPWAVEFORMATEX;

// The original buffer description: size 20, no 3D algorithm id.
struct DSBUFFERDESC1 {
    // Holds the size of this struct, by which DirectSound tells the forms of the description
    // apart: four 4-byte fields and a 4-byte pointer give 20. An 8-byte pointer would make it 24.
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwBufferBytes;
    DWORD dwReserved;
    // Null for a primary buffer, whose dwBufferBytes is 0 as well; a secondary buffer needs both.
    LPWAVEFORMATEX lpwfxFormat;
};
typedef DSBUFFERDESC1 DSBUFFERDESC;
typedef const DSBUFFERDESC* LPCDSBUFFERDESC;

// Declaration order fixes the vtable slots, here 0 to 2, and every interface below continues from
// slot 3. Adding, moving or overloading a virtual, or giving this type a virtual destructor, would
// shift the slots. Objects end through Release, not delete.
struct IUnknown {
    virtual HRESULT DS_STDCALL QueryInterface(REFIID iid, void** out) = 0;
    virtual uint32_t DS_STDCALL AddRef() = 0;
    virtual uint32_t DS_STDCALL Release() = 0;
};
typedef IUnknown* LPUNKNOWN;

struct IDirectSoundBuffer : IUnknown {
    virtual HRESULT DS_STDCALL GetCaps(void* caps) = 0;
    virtual HRESULT DS_STDCALL GetCurrentPosition(DWORD* play, DWORD* write) = 0;
    virtual HRESULT DS_STDCALL GetFormat(WAVEFORMATEX* format, DWORD size, DWORD* written) = 0;
    virtual HRESULT DS_STDCALL GetVolume(int32_t* volume) = 0;
    virtual HRESULT DS_STDCALL GetPan(int32_t* pan) = 0;
    virtual HRESULT DS_STDCALL GetFrequency(DWORD* frequency) = 0;
    virtual HRESULT DS_STDCALL GetStatus(DWORD* status) = 0;
    virtual HRESULT DS_STDCALL Initialize(void* device, LPCDSBUFFERDESC desc) = 0;
    // The buffer is circular, so a locked range can come back in two parts. Locking 300 bytes at
    // offset 800 of a 1000-byte buffer gives 200 bytes in part1 and 100 in part2, which starts at
    // the buffer's beginning. Without a wrap part2 is null.
    virtual HRESULT DS_STDCALL Lock(DWORD offset, DWORD bytes, void** part1, DWORD* bytes1, void** part2,
                                    DWORD* bytes2, DWORD flags) = 0;
    virtual HRESULT DS_STDCALL Play(DWORD reserved, DWORD priority, DWORD flags) = 0;
    virtual HRESULT DS_STDCALL SetCurrentPosition(DWORD position) = 0;
    virtual HRESULT DS_STDCALL SetFormat(const WAVEFORMATEX* format) = 0;
    // Volume is in hundredths of a decibel of attenuation: 0 is full level and -10000 silence.
    virtual HRESULT DS_STDCALL SetVolume(int32_t volume) = 0;
    virtual HRESULT DS_STDCALL SetPan(int32_t pan) = 0;
    virtual HRESULT DS_STDCALL SetFrequency(DWORD frequency) = 0;
    virtual HRESULT DS_STDCALL Stop() = 0;
    // Takes the two pointers that Lock returned, with the byte counts actually written to each
    // part.
    virtual HRESULT DS_STDCALL Unlock(void* part1, DWORD bytes1, void* part2, DWORD bytes2) = 0;
    // Brings back the memory of a lost buffer but not its samples, which must be written again
    // before playing.
    virtual HRESULT DS_STDCALL Restore() = 0;
};
typedef IDirectSoundBuffer* LPDIRECTSOUNDBUFFER;

struct IDirectSound : IUnknown {
    virtual HRESULT DS_STDCALL CreateSoundBuffer(LPCDSBUFFERDESC desc, LPDIRECTSOUNDBUFFER* out, LPUNKNOWN outer) = 0;
    virtual HRESULT DS_STDCALL GetCaps(void* caps) = 0;
    // The duplicate shares the original's sample memory, so writing to one changes what both play,
    // while each keeps its own play position.
    virtual HRESULT DS_STDCALL DuplicateSoundBuffer(LPDIRECTSOUNDBUFFER original, LPDIRECTSOUNDBUFFER* out) = 0;
    virtual HRESULT DS_STDCALL SetCooperativeLevel(HWND window, DWORD level) = 0;
    virtual HRESULT DS_STDCALL Compact() = 0;
    virtual HRESULT DS_STDCALL GetSpeakerConfig(DWORD* config) = 0;
    virtual HRESULT DS_STDCALL SetSpeakerConfig(DWORD config) = 0;
    virtual HRESULT DS_STDCALL Initialize(LPCGUID device) = 0;
};
typedef IDirectSound* LPDIRECTSOUND;

struct IDirectSound3DListener : IUnknown {
    virtual HRESULT DS_STDCALL GetAllParameters(void* all) = 0;
    virtual HRESULT DS_STDCALL GetDistanceFactor(D3DVALUE* factor) = 0;
    virtual HRESULT DS_STDCALL GetDopplerFactor(D3DVALUE* factor) = 0;
    virtual HRESULT DS_STDCALL GetOrientation(void* front, void* top) = 0;
    virtual HRESULT DS_STDCALL GetPosition(void* position) = 0;
    virtual HRESULT DS_STDCALL GetRolloffFactor(D3DVALUE* factor) = 0;
    virtual HRESULT DS_STDCALL GetVelocity(void* velocity) = 0;
    virtual HRESULT DS_STDCALL SetAllParameters(const void* all, DWORD apply) = 0;
    virtual HRESULT DS_STDCALL SetDistanceFactor(D3DVALUE factor, DWORD apply) = 0;
    virtual HRESULT DS_STDCALL SetDopplerFactor(D3DVALUE factor, DWORD apply) = 0;
    virtual HRESULT DS_STDCALL SetOrientation(D3DVALUE xf, D3DVALUE yf, D3DVALUE zf, D3DVALUE xt, D3DVALUE yt,
                                              D3DVALUE zt, DWORD apply) = 0;
    virtual HRESULT DS_STDCALL SetPosition(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) = 0;
    virtual HRESULT DS_STDCALL SetRolloffFactor(D3DVALUE factor, DWORD apply) = 0;
    virtual HRESULT DS_STDCALL SetVelocity(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) = 0;
    // Applies the changes made with DS3D_DEFERRED in one go, those on 3D buffers included;
    // DS3D_IMMEDIATE changes don't wait for it.
    virtual HRESULT DS_STDCALL CommitDeferredSettings() = 0;
};
typedef IDirectSound3DListener* LPDIRECTSOUND3DLISTENER;

struct IDirectSound3DBuffer : IUnknown {
    virtual HRESULT DS_STDCALL GetAllParameters(void* all) = 0;
    virtual HRESULT DS_STDCALL GetConeAngles(DWORD* inside, DWORD* outside) = 0;
    virtual HRESULT DS_STDCALL GetConeOrientation(void* orientation) = 0;
    virtual HRESULT DS_STDCALL GetConeOutsideVolume(int32_t* volume) = 0;
    virtual HRESULT DS_STDCALL GetMaxDistance(D3DVALUE* distance) = 0;
    virtual HRESULT DS_STDCALL GetMinDistance(D3DVALUE* distance) = 0;
    virtual HRESULT DS_STDCALL GetMode(DWORD* mode) = 0;
    virtual HRESULT DS_STDCALL GetPosition(void* position) = 0;
    virtual HRESULT DS_STDCALL GetVelocity(void* velocity) = 0;
    virtual HRESULT DS_STDCALL SetAllParameters(const void* all, DWORD apply) = 0;
    virtual HRESULT DS_STDCALL SetConeAngles(DWORD inside, DWORD outside, DWORD apply) = 0;
    virtual HRESULT DS_STDCALL SetConeOrientation(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) = 0;
    virtual HRESULT DS_STDCALL SetConeOutsideVolume(int32_t volume, DWORD apply) = 0;
    virtual HRESULT DS_STDCALL SetMaxDistance(D3DVALUE distance, DWORD apply) = 0;
    virtual HRESULT DS_STDCALL SetMinDistance(D3DVALUE distance, DWORD apply) = 0;
    virtual HRESULT DS_STDCALL SetMode(DWORD mode, DWORD apply) = 0;
    virtual HRESULT DS_STDCALL SetPosition(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) = 0;
    virtual HRESULT DS_STDCALL SetVelocity(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) = 0;
};
typedef IDirectSound3DBuffer* LPDIRECTSOUND3DBUFFER;

extern "C" {
// C linkage keeps these names unmangled, so the definitions must be declared the same way to link.
extern const GUID IID_IDirectSound3DListener;
extern const GUID IID_IDirectSound3DBuffer;
HRESULT WINAPI DirectSoundCreate(LPCGUID device, LPDIRECTSOUND* out, LPUNKNOWN outer);
}

#define DS_OK 0
#define S_OK 0
// The literal exceeds the int32_t range, so the cast turns it into the negative value with the
// same bits, here -2147467262.
#define E_NOINTERFACE static_cast<HRESULT>(0x80004002u)
#define DSERR_GENERIC static_cast<HRESULT>(0x80004005u)
#define DSERR_INVALIDPARAM static_cast<HRESULT>(0x80070057u)
#define DSERR_OUTOFMEMORY static_cast<HRESULT>(0x8007000Eu)
#define DSERR_NODRIVER static_cast<HRESULT>(0x88780078u)
#define DSERR_BUFFERLOST static_cast<HRESULT>(0x88780096u)
#define DSERR_PRIOLEVELNEEDED static_cast<HRESULT>(0x88780046u)

#define DSSCL_NORMAL 0x00000001
// Capability bits are combined in dwFlags; CTRL3D with CTRLVOLUME, for example, is 0x90.
#define DSBCAPS_PRIMARYBUFFER 0x00000001
#define DSBCAPS_STATIC 0x00000002
#define DSBCAPS_CTRL3D 0x00000010
#define DSBCAPS_CTRLFREQUENCY 0x00000020
#define DSBCAPS_CTRLPAN 0x00000040
#define DSBCAPS_CTRLVOLUME 0x00000080
#define DSBCAPS_GETCURRENTPOSITION2 0x00010000
#define DSBPLAY_LOOPING 0x00000001
// GetStatus returns these as bits, so test with a mask: a looping sound that is playing reads 1 +
// 4 = 5, not 1.
#define DSBSTATUS_PLAYING 0x00000001
#define DSBSTATUS_BUFFERLOST 0x00000002
#define DSBSTATUS_LOOPING 0x00000004
#define DS3D_IMMEDIATE 0x00000000
#define DS3D_DEFERRED 0x00000001
#define WAVE_FORMAT_PCM 1

#endif
