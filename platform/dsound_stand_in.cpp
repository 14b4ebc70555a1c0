// Native stand-in for DirectSound: objects that keep their state in memory
// (secondary buffers hold real bytes), record every call, and answer with
// the failures a test injects. Objects are never freed before dsound_reset,
// so a call on a released object is caught and counted instead of crashing.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "dsound_control.h"
#include "platform_control.h"

// Plays the part of a sound device with objects held in one list and a log of calls held in
// another. DirectSoundCreate makes the device, the device makes buffers, and a buffer's
// QueryInterface makes the listener or the 3D interface; they all come from make, which hands out
// the ids. A method works out its answer from the injected failures and the object's own state,
// then returns through record, which appends the log entry. The exported dsound_ functions set
// those injections and read the two lists back. A device needs a successful SetCooperativeLevel
// before it will create a buffer. dsound_reset empties everything, so interface pointers obtained
// earlier must not be used after it.
#define DS_EXPORT extern "C" __attribute__((visibility("default")))

// The ids are defined here because Buffer::QueryInterface compares the caller's id with them by
// value.
DS_EXPORT const GUID IID_IDirectSound3DListener = {0x279AFA84, 0x4981, 0x11CE, {0xA5, 0x21, 0x00, 0x20, 0xAF, 0x0B, 0xE5, 0x60}};
DS_EXPORT const GUID IID_IDirectSound3DBuffer = {0x279AFA86, 0x4981, 0x11CE, {0xA5, 0x21, 0x00, 0x20, 0xAF, 0x0B, 0xE5, 0x60}};

namespace {

// The answers to force, where 0 means no injection. They stay in force until changed, except the
// CreateSoundBuffer failure, which is used up when it fires.
struct Injections {
    HRESULT create = 0, cooperative = 0, lock = 0, restore = 0;
    // Counts down on each CreateSoundBuffer call and fires on reaching 0; at 0 it is idle.
    int32_t buffer_nth = 0;
    HRESULT buffer = 0;
    // Indexed by the same numbers the log uses, 1 for the listener and 2 for the 3D buffer;
    // element 0 is not used.
    HRESULT query[3] = {0, 0, 0};
    // Indexed directly by DsOp, hence the size of kDsOther + 1. dsound_fail_listener_call lets
    // only the four listener operations be set.
    HRESULT listener[kDsOther + 1] = {};
    // Size in bytes of the first part that Lock hands out; 0 or a value not below the locked
    // length gives a single part.
    uint32_t split = 0;
};

struct Object;
// Owns the objects; the one with id n sits at index n - 1. Holding pointers keeps each object at
// its address while the list grows, so interfaces already handed out stay valid.
std::vector<std::unique_ptr<Object>> objects;
std::vector<DsCall> calls;
Injections inject;
// Raised by record and release when they are reached on an object with no references left.
int32_t after_release = 0;

// A byte comparison is exact here, since a GUID's fields (4, 2, 2 and 8 bytes) leave no padding
// between them.
bool same(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Every object records its calls through this.
struct Object {
    // Must be virtual, because the list deletes listeners, buffers and devices through pointers to
    // Object.
    virtual ~Object() = default;
    int32_t id = 0;
    DsObjectInfo info{};
    // The sample memory of a secondary buffer; it stays empty for the other kinds, so Lock on a
    // primary buffer finds no room and is refused.
    std::vector<uint8_t> bytes;

    // Logs the call and hands the result straight back, so that a method can end with "return
    // record(...)". A call on a released object is still logged, and counted as well.
    HRESULT record(int32_t op, HRESULT result, uint32_t a0 = 0, uint32_t a1 = 0, uint32_t a2 = 0, float f0 = 0,
                   float f1 = 0, float f2 = 0) {
        // Growing the log may allocate, and that memory must count as the platform's rather than
        // the calling module's.
        PlatformContext platform(kPlatformContextHost);
        if (info.refs <= 0) ++after_release;
        calls.push_back(DsCall{op, id, {a0, a1, a2}, {f0, f1, f2}, result});
        return result;
    }
    // The count stops at 0 instead of going negative. With one reference held, the first Release
    // logs and returns 0 and is in order; a second one also returns 0 but raises after_release.
    uint32_t release() {
        PlatformContext platform(kPlatformContextHost);
        if (info.refs > 0) --info.refs;
        else ++after_release;
        calls.push_back(DsCall{kDsRelease, id, {static_cast<uint32_t>(info.refs), 0, 0}, {0, 0, 0}, 0});
        return static_cast<uint32_t>(info.refs);
    }
};

// Creates an object with one reference, which belongs to the caller, while the list keeps
// ownership of the memory. Reaching 0 references therefore frees nothing.
template <class T>
T* make(int32_t kind) {
    PlatformContext platform(kPlatformContextHost);
    auto o = std::make_unique<T>();
    // Taken before the object is added, so an empty list gives id 1 and a list of three gives id
    // 4.
    o->id = static_cast<int32_t>(objects.size()) + 1;
    o->info.kind = kind;
    o->info.refs = 1;
    T* raw = o.get();
    objects.push_back(std::move(o));
    return raw;
}

// The listener interface of a primary buffer. It counts its own references, apart from those of
// the buffer that produced it, so both have to be released.
struct Listener final : Object, IDirectSound3DListener {
    HRESULT DS_STDCALL QueryInterface(REFIID, void** out) override {
        // The out pointer is cleared even though the request is refused, so the caller is not left
        // with a stale value.
        if (out) *out = nullptr;
        return record(kDsQueryInterface, E_NOINTERFACE);
    }
    uint32_t DS_STDCALL AddRef() override { return static_cast<uint32_t>(++info.refs); }
    uint32_t DS_STDCALL Release() override { return release(); }
    HRESULT DS_STDCALL GetAllParameters(void*) override { return record(kDsOther, 0); }
    HRESULT DS_STDCALL GetDistanceFactor(D3DVALUE*) override { return record(kDsOther, 0); }
    HRESULT DS_STDCALL GetDopplerFactor(D3DVALUE*) override { return record(kDsOther, 0); }
    HRESULT DS_STDCALL GetOrientation(void*, void*) override { return record(kDsOther, 0); }
    HRESULT DS_STDCALL GetPosition(void*) override { return record(kDsOther, 0); }
    HRESULT DS_STDCALL GetRolloffFactor(D3DVALUE*) override { return record(kDsOther, 0); }
    HRESULT DS_STDCALL GetVelocity(void*) override { return record(kDsOther, 0); }
    HRESULT DS_STDCALL SetAllParameters(const void*, DWORD) override { return record(kDsOther, 0); }
    HRESULT DS_STDCALL SetDistanceFactor(D3DVALUE, DWORD) override { return record(kDsOther, 0); }
    // The values are logged even when an injected failure is returned, so a test can see what was
    // attempted. The apply argument goes in a0 and the factor in f0.
    HRESULT DS_STDCALL SetDopplerFactor(D3DVALUE f, DWORD apply) override {
        return record(kDsListenerSetDoppler, inject.listener[kDsListenerSetDoppler], apply, 0, 0, f);
    }
    HRESULT DS_STDCALL SetOrientation(D3DVALUE, D3DVALUE, D3DVALUE, D3DVALUE, D3DVALUE, D3DVALUE, DWORD) override {
        return record(kDsOther, 0);
    }
    HRESULT DS_STDCALL SetPosition(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) override {
        return record(kDsListenerSetPosition, inject.listener[kDsListenerSetPosition], apply, 0, 0, x, y, z);
    }
    HRESULT DS_STDCALL SetRolloffFactor(D3DVALUE f, DWORD apply) override {
        return record(kDsListenerSetRolloff, inject.listener[kDsListenerSetRolloff], apply, 0, 0, f);
    }
    HRESULT DS_STDCALL SetVelocity(D3DVALUE, D3DVALUE, D3DVALUE, DWORD) override { return record(kDsOther, 0); }
    // Only logs the commit: the setters hold nothing back whatever their apply argument, so there
    // is no deferred state to put into effect.
    HRESULT DS_STDCALL CommitDeferredSettings() override {
        return record(kDsListenerCommit, inject.listener[kDsListenerCommit]);
    }
};

// The 3D interface of a secondary buffer, with its own id and its own reference count. Its setters
// are logged as kDsOther without their values.
struct Buffer3D final : Object, IDirectSound3DBuffer {
    HRESULT DS_STDCALL QueryInterface(REFIID, void** out) override {
        if (out) *out = nullptr;
        return record(kDsQueryInterface, E_NOINTERFACE);
    }
    uint32_t DS_STDCALL AddRef() override { return static_cast<uint32_t>(++info.refs); }
    uint32_t DS_STDCALL Release() override { return release(); }
    HRESULT DS_STDCALL GetAllParameters(void*) override { return record(kDsOther, 0); }
    HRESULT DS_STDCALL GetConeAngles(DWORD*, DWORD*) override { return record(kDsOther, 0); }
    HRESULT DS_STDCALL GetConeOrientation(void*) override { return record(kDsOther, 0); }
    HRESULT DS_STDCALL GetConeOutsideVolume(int32_t*) override { return record(kDsOther, 0); }
    HRESULT DS_STDCALL GetMaxDistance(D3DVALUE*) override { return record(kDsOther, 0); }
    HRESULT DS_STDCALL GetMinDistance(D3DVALUE*) override { return record(kDsOther, 0); }
    HRESULT DS_STDCALL GetMode(DWORD*) override { return record(kDsOther, 0); }
    HRESULT DS_STDCALL GetPosition(void*) override { return record(kDsOther, 0); }
    HRESULT DS_STDCALL GetVelocity(void*) override { return record(kDsOther, 0); }
    HRESULT DS_STDCALL SetAllParameters(const void*, DWORD) override { return record(kDsOther, 0); }
    HRESULT DS_STDCALL SetConeAngles(DWORD, DWORD, DWORD) override { return record(kDsOther, 0); }
    HRESULT DS_STDCALL SetConeOrientation(D3DVALUE, D3DVALUE, D3DVALUE, DWORD) override { return record(kDsOther, 0); }
    HRESULT DS_STDCALL SetConeOutsideVolume(int32_t, DWORD) override { return record(kDsOther, 0); }
    HRESULT DS_STDCALL SetMaxDistance(D3DVALUE, DWORD) override { return record(kDsOther, 0); }
    HRESULT DS_STDCALL SetMinDistance(D3DVALUE, DWORD) override { return record(kDsOther, 0); }
    HRESULT DS_STDCALL SetMode(DWORD, DWORD) override { return record(kDsOther, 0); }
    HRESULT DS_STDCALL SetPosition(D3DVALUE, D3DVALUE, D3DVALUE, DWORD) override { return record(kDsOther, 0); }
    HRESULT DS_STDCALL SetVelocity(D3DVALUE, D3DVALUE, D3DVALUE, DWORD) override { return record(kDsOther, 0); }
};

// A primary or secondary sound buffer; info.kind tells which. Its state is the trio playing,
// looping and lost, plus unfilled, which Restore sets and a matched Lock and Unlock clears.
struct Buffer final : Object, IDirectSoundBuffer {
    // Set by a successful Lock and cleared by Unlock, which uses it to tell a matched call from a
    // stray one.
    bool locked = false;

    // A listener comes only from a primary buffer, and a 3D interface only from a secondary one
    // created with DSBCAPS_CTRL3D; other requests get E_NOINTERFACE. Each success makes a new
    // object with a new id, even when the same interface is asked for twice.
    HRESULT DS_STDCALL QueryInterface(REFIID iid, void** out) override {
        if (out == nullptr) return record(kDsQueryInterface, DSERR_INVALIDPARAM);
        *out = nullptr;
        const bool primary = info.kind == kDsPrimary;
        if (primary && same(iid, IID_IDirectSound3DListener)) {
            // The injection is looked at only once the request is known to be valid, and before
            // make, so a forced failure leaves no extra object behind.
            if (inject.query[1]) return record(kDsQueryInterface, inject.query[1], 1);
            // The cast on the next step matters: the interface is the second base of Listener, so
            // its address differs from that of the object, and a plain conversion to void* would
            // give the caller the wrong one.
            Listener* l = make<Listener>(kDsListener);
            *out = static_cast<IDirectSound3DListener*>(l);
            // The new object's id goes into a1, which links this log entry to the listener's own
            // entries.
            return record(kDsQueryInterface, DS_OK, 1, static_cast<uint32_t>(l->id));
        }
        if (!primary && same(iid, IID_IDirectSound3DBuffer) && (info.flags & DSBCAPS_CTRL3D)) {
            if (inject.query[2]) return record(kDsQueryInterface, inject.query[2], 2);
            Buffer3D* b = make<Buffer3D>(kDs3DBuffer);
            *out = static_cast<IDirectSound3DBuffer*>(b);
            return record(kDsQueryInterface, DS_OK, 2, static_cast<uint32_t>(b->id));
        }
        return record(kDsQueryInterface, E_NOINTERFACE);
    }
    uint32_t DS_STDCALL AddRef() override { return static_cast<uint32_t>(++info.refs); }
    uint32_t DS_STDCALL Release() override { return release(); }
    HRESULT DS_STDCALL GetCaps(void*) override { return record(kDsOther, 0); }
    HRESULT DS_STDCALL GetCurrentPosition(DWORD*, DWORD*) override { return record(kDsOther, 0); }
    HRESULT DS_STDCALL GetFormat(WAVEFORMATEX*, DWORD, DWORD*) override { return record(kDsOther, 0); }
    HRESULT DS_STDCALL GetVolume(int32_t*) override { return record(kDsOther, 0); }
    HRESULT DS_STDCALL GetPan(int32_t*) override { return record(kDsOther, 0); }
    HRESULT DS_STDCALL GetFrequency(DWORD*) override { return record(kDsOther, 0); }
    HRESULT DS_STDCALL GetStatus(DWORD* status) override {
        if (status == nullptr) return record(kDsGetStatus, DSERR_INVALIDPARAM);
        DWORD s = 0;
        // Lost hides playing: a buffer that was sounding when it was lost reports only
        // DSBSTATUS_BUFFERLOST. A looping one that is not lost reports both the playing and the
        // looping bit.
        if (info.lost) s |= DSBSTATUS_BUFFERLOST;
        else if (info.playing) s |= DSBSTATUS_PLAYING | (info.looping ? DSBSTATUS_LOOPING : 0);
        *status = s;
        return record(kDsGetStatus, DS_OK, s);
    }
    HRESULT DS_STDCALL Initialize(void*, LPCDSBUFFERDESC) override { return record(kDsOther, 0); }
    // Gives out pointers straight into bytes, so what the caller writes is visible at once through
    // info.contents. The checks run in order: injected failure, lost buffer, then arguments.
    HRESULT DS_STDCALL Lock(DWORD offset, DWORD n, void** p1, DWORD* n1, void** p2, DWORD* n2,
                            DWORD flags) override {
        if (inject.lock) return record(kDsLock, inject.lock, offset, n, flags);
        if (info.lost) return record(kDsLock, DSERR_BUFFERLOST, offset, n, flags);
        // Testing offset first keeps the subtraction from wrapping, and comparing n with what
        // remains avoids overflow in offset + n. For a buffer of 100 bytes, offset 90 with n 20 is
        // refused because only 10 remain; a region does not wrap round to the start.
        if (p1 == nullptr || n1 == nullptr || offset > bytes.size() || n > bytes.size() - offset || n == 0)
            return record(kDsLock, DSERR_INVALIDPARAM, offset, n, flags);
        uint32_t first = n;
        // With a split of 16 and n of 64, the first part is 16 bytes and the second 48, directly
        // after it in memory. A caller that fills only the first part leaves the rest as it was.
        if (inject.split && inject.split < n) first = inject.split;
        *p1 = bytes.data() + offset;
        *n1 = first;
        // The second pair may be null. When there is one part, the second pointer is null and its
        // length 0.
        if (p2) *p2 = first < n ? bytes.data() + offset + first : nullptr;
        if (n2) *n2 = n - first;
        locked = true;
        return record(kDsLock, DS_OK, offset, n, flags);
    }
    HRESULT DS_STDCALL Play(DWORD reserved, DWORD priority, DWORD flags) override {
        if (info.lost) return record(kDsPlay, DSERR_BUFFERLOST, reserved, priority, flags);
        // Playing unfilled memory is allowed and merely counted, so a test can detect it
        // afterwards.
        if (info.unfilled) ++info.unfilled_plays;
        info.playing = 1;
        // Set anew on each Play, so playing a looping buffer again without the flag ends the
        // looping.
        info.looping = (flags & DSBPLAY_LOOPING) ? 1 : 0;
        return record(kDsPlay, DS_OK, reserved, priority, flags);
    }
    HRESULT DS_STDCALL SetCurrentPosition(DWORD position) override {
        return record(kDsSetCurrentPosition, info.lost ? DSERR_BUFFERLOST : DS_OK, position);
    }
    HRESULT DS_STDCALL SetFormat(const WAVEFORMATEX*) override { return record(kDsOther, 0); }
    HRESULT DS_STDCALL SetVolume(int32_t) override { return record(kDsOther, 0); }
    HRESULT DS_STDCALL SetPan(int32_t) override { return record(kDsOther, 0); }
    HRESULT DS_STDCALL SetFrequency(DWORD) override { return record(kDsOther, 0); }
    HRESULT DS_STDCALL Stop() override {
        info.playing = 0;
        info.looping = 0;
        return record(kDsStop, DS_OK);
    }
    // The pointers are ignored and the lengths only logged; what counts is whether a Lock came
    // before. A stray Unlock is refused and leaves unfilled as it was.
    HRESULT DS_STDCALL Unlock(void*, DWORD n1, void*, DWORD n2) override {
        HRESULT r = locked ? DS_OK : DSERR_INVALIDPARAM;
        if (locked) info.unfilled = 0;
        locked = false;
        return record(kDsUnlock, r, n1, n2);
    }
    HRESULT DS_STDCALL Restore() override {
        // A forced failure returns before any state changes, so a lost buffer stays lost and
        // Restore can be tried again.
        if (inject.restore) return record(kDsRestore, inject.restore);
        info.lost = 0;
        info.playing = 0;
        // The memory comes back, not the samples: whatever the device left in it.
        if (!bytes.empty()) std::memset(bytes.data(), 0x5A, bytes.size());
        // Marks the contents as stale until the next Lock and Unlock. The refill pattern differs
        // from the 0xA5 of a new buffer, so a dump shows which of the two was never written.
        info.unfilled = 1;
        return record(kDsRestore, DS_OK);
    }
};

// The device object, whose one piece of state of its own is whether a cooperative level has been
// set.
struct Device final : Object, IDirectSound {
    bool cooperative = false;

    HRESULT DS_STDCALL QueryInterface(REFIID, void** out) override {
        if (out) *out = nullptr;
        return record(kDsQueryInterface, E_NOINTERFACE);
    }
    uint32_t DS_STDCALL AddRef() override { return static_cast<uint32_t>(++info.refs); }
    uint32_t DS_STDCALL Release() override { return release(); }
    HRESULT DS_STDCALL CreateSoundBuffer(LPCDSBUFFERDESC desc, LPDIRECTSOUNDBUFFER* out, LPUNKNOWN outer) override {
        if (out) *out = nullptr;
        // Read with a null check up front because refused calls log these values too, as 0 when
        // there is no description.
        const uint32_t flags = desc ? desc->dwFlags : 0, n = desc ? desc->dwBufferBytes : 0,
                       size = desc ? desc->dwSize : 0;
        // Counted before the arguments are checked, so refused calls count as well. With a
        // countdown of 3, two calls go through the normal path and the third returns the injected
        // result, after which the countdown rests at 0.
        if (inject.buffer_nth > 0 && --inject.buffer_nth == 0) {
            HRESULT r = inject.buffer;
            inject.buffer = 0;
            return record(kDsCreateSoundBuffer, r, flags, n, size);
        }
        if (desc == nullptr || out == nullptr || outer != nullptr || size != sizeof(DSBUFFERDESC1))
            return record(kDsCreateSoundBuffer, DSERR_INVALIDPARAM, flags, n, size);
        // Both kinds of buffer need the cooperative level first; before that even a valid
        // description is answered with DSERR_PRIOLEVELNEEDED.
        if (!cooperative) return record(kDsCreateSoundBuffer, DSERR_PRIOLEVELNEEDED, flags, n, size);
        const bool primary = (flags & DSBCAPS_PRIMARYBUFFER) != 0;
        // A primary buffer must give neither size nor format. A secondary one needs a format with
        // nonzero channels and block alignment, and a size from 4 to 0x0FFFFFFF bytes.
        if (primary ? (n != 0 || desc->lpwfxFormat != nullptr)
                    : (desc->lpwfxFormat == nullptr || n < 4 || n > 0x0FFFFFFF ||
                       desc->lpwfxFormat->nChannels == 0 || desc->lpwfxFormat->nBlockAlign == 0))
            return record(kDsCreateSoundBuffer, DSERR_INVALIDPARAM, flags, n, size);
        Buffer* b = make<Buffer>(primary ? kDsPrimary : kDsSecondary);
        b->info.flags = flags;
        b->info.bytes = n;
        if (!primary) {
            // Fresh memory is not silence: filling must write every byte.
            PlatformContext platform(kPlatformContextHost);
            b->bytes.assign(n, 0xA5);
            // Stays valid until dsound_reset, because bytes is sized once here and not resized
            // later.
            b->info.contents = b->bytes.data();
            b->info.unfilled = 1;
            std::memcpy(&b->info.format, desc->lpwfxFormat, sizeof(WAVEFORMATEX));
            // cbSize has no meaning for PCM and callers may leave it unset, so it is zeroed to
            // make stored formats comparable.
            if (b->info.format.wFormatTag == WAVE_FORMAT_PCM) b->info.format.cbSize = 0;
        }
        *out = static_cast<IDirectSoundBuffer*>(b);
        return record(kDsCreateSoundBuffer, DS_OK, flags, n, size);
    }
    HRESULT DS_STDCALL GetCaps(void*) override { return record(kDsOther, 0); }
    HRESULT DS_STDCALL DuplicateSoundBuffer(LPDIRECTSOUNDBUFFER, LPDIRECTSOUNDBUFFER*) override {
        return record(kDsOther, DSERR_GENERIC);
    }
    // A forced failure comes before the window check. A failed call does not undo an earlier
    // success, and the level is logged without being checked.
    HRESULT DS_STDCALL SetCooperativeLevel(HWND window, DWORD level) override {
        HRESULT r = inject.cooperative ? inject.cooperative : (window == nullptr ? DSERR_INVALIDPARAM : DS_OK);
        if (r == DS_OK) cooperative = true;
        // Only the low 32 bits of the window handle fit in the log entry.
        return record(kDsSetCooperativeLevel, r, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(window)), level);
    }
    HRESULT DS_STDCALL Compact() override { return record(kDsOther, 0); }
    HRESULT DS_STDCALL GetSpeakerConfig(DWORD*) override { return record(kDsOther, 0); }
    HRESULT DS_STDCALL SetSpeakerConfig(DWORD) override { return record(kDsOther, 0); }
    HRESULT DS_STDCALL Initialize(LPCGUID) override { return record(kDsOther, 0); }
};

}  // namespace

// The injected failure takes precedence over the argument checks. These entries are logged
// directly with object 0, since no object exists yet to record them; on success a0 carries the new
// device's id.
DS_EXPORT HRESULT WINAPI DirectSoundCreate(LPCGUID, LPDIRECTSOUND* out, LPUNKNOWN outer) {
    PlatformContext platform(kPlatformContextHost);
    HRESULT r = inject.create;
    if (r == 0 && (out == nullptr || outer != nullptr)) r = DSERR_INVALIDPARAM;
    if (out) *out = nullptr;
    if (r != 0) {
        calls.push_back(DsCall{kDsCreate, 0, {0, 0, 0}, {0, 0, 0}, r});
        return r;
    }
    Device* d = make<Device>(kDsDevice);
    *out = static_cast<IDirectSound*>(d);
    calls.push_back(DsCall{kDsCreate, 0, {static_cast<uint32_t>(d->id), 0, 0}, {0, 0, 0}, DS_OK});
    return DS_OK;
}

DS_EXPORT void dsound_reset() {
    objects.clear();
    calls.clear();
    // Replacing the whole structure switches every injection off at once.
    inject = Injections{};
    after_release = 0;
}
DS_EXPORT void dsound_clear_calls() { calls.clear(); }
DS_EXPORT int32_t dsound_call_count() { return static_cast<int32_t>(calls.size()); }
// The index counts from 0 in call order, and clearing the log starts it again. Returns 1 when out
// was filled, 0 for a bad index or a null out.
DS_EXPORT int32_t dsound_call(int32_t index, DsCall* out) {
    if (index < 0 || index >= dsound_call_count() || out == nullptr) return 0;
    *out = calls[static_cast<size_t>(index)];
    return 1;
}
DS_EXPORT int32_t dsound_object_count() { return static_cast<int32_t>(objects.size()); }
// Copies the state as it is now, though contents in the copy still points at the live bytes.
// Released objects can still be looked up.
DS_EXPORT bool dsound_object(int32_t id, DsObjectInfo* out) {
    if (id < 1 || id > dsound_object_count() || out == nullptr) return false;
    *out = objects[static_cast<size_t>(id - 1)]->info;
    return true;
}
// Counts objects, not references: one buffer held three times adds 1.
DS_EXPORT int32_t dsound_live_objects() {
    int32_t n = 0;
    for (auto& o : objects)
        if (o->info.refs > 0) ++n;
    return n;
}
DS_EXPORT int32_t dsound_calls_after_release() { return after_release; }
DS_EXPORT void dsound_fail_create(HRESULT result) { inject.create = result; }
DS_EXPORT void dsound_fail_cooperative_level(HRESULT result) { inject.cooperative = result; }
DS_EXPORT void dsound_fail_buffer(int32_t nth, HRESULT result) {
    inject.buffer_nth = nth;
    inject.buffer = result;
}
DS_EXPORT void dsound_fail_query_interface(int32_t which, HRESULT result) {
    // Other values are ignored, which also keeps the index inside the array.
    if (which == 1 || which == 2) inject.query[which] = result;
}
DS_EXPORT void dsound_fail_lock(HRESULT result) { inject.lock = result; }
DS_EXPORT void dsound_fail_restore(HRESULT result) { inject.restore = result; }
DS_EXPORT void dsound_fail_listener_call(int32_t op, HRESULT result) {
    // The four listener operations are consecutive in DsOp, so a range test is enough; reordering
    // that enum would break it.
    if (op >= kDsListenerSetPosition && op <= kDsListenerCommit) inject.listener[op] = result;
}
DS_EXPORT void dsound_split_lock(uint32_t first_part_bytes) { inject.split = first_part_bytes; }
// Affects only buffers that exist and are still held at this moment; ones created later start out
// intact. The playing flag is left alone until Stop, Restore or dsound_set_playing changes it.
DS_EXPORT void dsound_lose_buffers() {
    for (auto& o : objects)
        if (o->info.kind == kDsSecondary && o->info.refs > 0) o->info.lost = 1;
}
DS_EXPORT void dsound_set_playing(int32_t id, int32_t playing) {
    if (id >= 1 && id <= dsound_object_count()) objects[static_cast<size_t>(id - 1)]->info.playing = playing;
}
