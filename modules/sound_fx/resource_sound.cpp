// The resource sound player; see resource_sound.h for the two styles.
#include "resource_sound.h"

#include <cstring>

#include "riff_reader.h"

namespace sound_fx {
namespace {

template <class T>
void release(T*& object) {
    if (object != nullptr) object->Release();
    object = nullptr;
}

LPCSTR resource_type(const PlayerStyle& style) {
    return style.type_name != nullptr ? style.type_name : MAKEINTRESOURCEA(style.type_id);
}

// The sound's resource found in the module, located and parsed; the size the
// module gives for it bounds the parse.
bool load_wave(const Player& p, const char* name, RiffWave* wave) {
    HRSRC found = FindResourceA(p.instance, name, resource_type(*p.style));
    if (found == nullptr) return false;
    HGLOBAL loaded = LoadResource(p.instance, found);
    if (loaded == nullptr) return false;
    const void* image = LockResource(loaded);
    if (image == nullptr) return false;
    return parse_riff_wave(image, SizeofResource(p.instance, found), wave);
}

// The format as stored, when the chunk holds the whole record it describes;
// otherwise a zero-padded copy, so that the device never reads past the chunk.
const WAVEFORMATEX* bounded_format(const RiffWave& wave, WAVEFORMATEX* scratch) {
    std::memset(scratch, 0, sizeof *scratch);
    const uint32_t whole = sizeof(WAVEFORMATEX);
    std::memcpy(scratch, wave.format, wave.format_length < whole ? wave.format_length : whole);
    if (wave.format_length >= whole && wave.format_length - whole >= scratch->cbSize)
        return reinterpret_cast<const WAVEFORMATEX*>(wave.format);
    scratch->cbSize = 0;
    return scratch;
}

// Copy the samples into the buffer's locked region (both parts, if the
// device hands out two).
bool fill(IDirectSoundBuffer* buffer, const uint8_t* data, uint32_t length, bool zero_first) {
    if (buffer == nullptr || data == nullptr || length == 0) return false;
    void* part1 = nullptr;
    void* part2 = nullptr;
    DWORD bytes1 = 0, bytes2 = 0;
    if (buffer->Lock(0, length, &part1, &bytes1, &part2, &bytes2, 0) < 0) return false;
    const uint32_t copy1 = bytes1 < length ? bytes1 : length;
    if (part1 != nullptr) {
        if (zero_first) std::memset(part1, 0, bytes1);
        std::memcpy(part1, data, copy1);
    }
    if (part2 != nullptr && bytes2 != 0) {
        const uint32_t rest = length - copy1;
        std::memcpy(part2, data + copy1, bytes2 < rest ? bytes2 : rest);
    }
    buffer->Unlock(part1, bytes1, part2, bytes2);
    return true;
}

void free_sound(Sound*& s) {
    if (s == nullptr) return;
    release(s->buffer_3d);
    for (uint32_t b = s->buffer_count; b-- > 0;) release(s->buffers[b]);
    if (s->name != nullptr) LocalFree(s->name);
    LocalFree(s);
    s = nullptr;
}

// One table entry from its resource: the sound's block (and name copy), its
// buffers created and filled, then its 3D interface.
Sound* build_sound(Player& p, const char* name) {
    const PlayerStyle& style = *p.style;
    Sound* s = static_cast<Sound*>(LocalAlloc(LPTR, sizeof(Sound)));
    if (s == nullptr) return nullptr;
    if (style.copy_name) {
        const size_t bytes = std::strlen(name) + 1;
        s->name = static_cast<char*>(LocalAlloc(LMEM_FIXED, bytes));
        if (s->name == nullptr) {
            free_sound(s);
            return nullptr;
        }
        std::memcpy(s->name, name, bytes);
    }
    RiffWave wave;
    if (!load_wave(p, name, &wave)) {
        free_sound(s);
        return nullptr;
    }
    s->data = wave.data;
    s->length = wave.data_length;
    WAVEFORMATEX scratch;
    DSBUFFERDESC1 desc{sizeof(DSBUFFERDESC1), style.buffer_flags, wave.data_length, 0,
                       const_cast<WAVEFORMATEX*>(bounded_format(wave, &scratch))};
    const uint32_t count = style.buffers_per_sound < kMaxBuffersPerSound ? style.buffers_per_sound : kMaxBuffersPerSound;
    for (uint32_t b = 0; b < count; ++b) {
        IDirectSoundBuffer* buffer = nullptr;
        HRESULT made = p.device->CreateSoundBuffer(reinterpret_cast<LPCDSBUFFERDESC>(&desc), &buffer, nullptr);
        if (made != DS_OK || buffer == nullptr) {
            free_sound(s);
            return nullptr;
        }
        s->buffers[b] = buffer;
        s->buffer_count = b + 1;
        if (!fill(buffer, s->data, s->length, style.zero_before_fill)) {
            free_sound(s);
            return nullptr;
        }
    }
    s->device = p.device;
    void* interface_3d = nullptr;
    if (s->buffers[0]->QueryInterface(IID_IDirectSound3DBuffer, &interface_3d) != DS_OK || interface_3d == nullptr) {
        free_sound(s);
        return nullptr;
    }
    s->buffer_3d = static_cast<IDirectSound3DBuffer*>(interface_3d);
    p.last_3d = s->buffer_3d;
    return s;
}

// Everything start-up made, in the reverse order of creation.
void release_all(Player& p) {
    for (uint32_t i = p.count; i-- > 0;) free_sound(p.sounds[i]);
    release(p.listener);
    release(p.primary);
    release(p.device);
    p.last_3d = nullptr;
    p.ready = 0;
}

bool open_listener(Player& p) {
    DSBUFFERDESC1 desc{sizeof(DSBUFFERDESC1), DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRL3D, 0, 0, nullptr};
    if (p.device->CreateSoundBuffer(reinterpret_cast<LPCDSBUFFERDESC>(&desc), &p.primary, nullptr) != DS_OK ||
        p.primary == nullptr)
        return false;
    void* listener = nullptr;
    if (p.primary->QueryInterface(IID_IDirectSound3DListener, &listener) != DS_OK || listener == nullptr) return false;
    p.listener = static_cast<IDirectSound3DListener*>(listener);
    // The listener a little behind the panel, with a strong Doppler effect and a gentle roll-off.
    return p.listener->SetPosition(0.0f, 0.0f, -1.0f, DS3D_DEFERRED) == DS_OK &&
           p.listener->SetDopplerFactor(9.9f, DS3D_DEFERRED) == DS_OK &&
           p.listener->SetRolloffFactor(0.25f, DS3D_DEFERRED) == DS_OK &&
           p.listener->CommitDeferredSettings() == DS_OK;
}

constexpr uint32_t bit(uint32_t buffer) { return 1u << buffer; }

// Chime style: Play reported the buffer lost, or an earlier restore could not
// refill it; bring it back with the samples reloaded from the module. True
// when the buffer holds the samples again.
bool restore_lost(Player& p, uint32_t i) {
    Sound* s = p.sounds[i];
    RiffWave wave;
    if (!load_wave(p, p.names[i], &wave)) return false;
    if (s->buffers[0]->Restore() < 0) return false;
    // From here the buffer's memory is the device's, not the chime's.
    s->to_refill |= bit(0);
    if (!fill(s->buffers[0], wave.data, wave.data_length, p.style->zero_before_fill)) return false;
    s->to_refill &= ~bit(0);
    return true;
}

// Turboprop style: refill buffer b of sound s from the kept resource data.
bool refill(const Player& p, Sound* s, uint32_t b) {
    s->to_refill |= bit(b);
    if (!fill(s->buffers[b], s->data, s->length, p.style->zero_before_fill)) return false;
    s->to_refill &= ~bit(b);
    return true;
}

DWORD status_of(IDirectSoundBuffer* buffer) {
    DWORD status = 0;
    if (buffer->GetStatus(&status) != DS_OK) return 0;
    return status;
}

}  // namespace

void sound_startup(Player& p, HMODULE instance, HWND window) {
    p.instance = instance;
    p.ready = 0;
    if (p.count > kMaxSounds) p.count = kMaxSounds;
    if (DirectSoundCreate(nullptr, &p.device, nullptr) != DS_OK || p.device == nullptr) {
        p.device = nullptr;
        return;
    }
    if (p.device->SetCooperativeLevel(window, DSSCL_NORMAL) != DS_OK ||
        (p.style->listener && !open_listener(p))) {
        release_all(p);
        return;
    }
    bool all = true;
    for (uint32_t i = 0; i < p.count; ++i) {
        p.sounds[i] = build_sound(p, p.names[i]);
        if (p.sounds[i] == nullptr) {
            all = false;
            if (p.style->all_or_nothing) break;
        }
    }
    if (!all && p.style->all_or_nothing) {
        release_all(p);
        return;
    }
    p.ready = 1;
}

void sound_play(Player& p, uint32_t i, DWORD flags) {
    if (i >= p.count) return;
    if (p.style->restart_playing) {
        if (p.ready == 0) return;
        for (uint32_t k = 0; k < p.count; ++k)
            if (p.sounds[k] == nullptr || p.sounds[k]->buffers[0] == nullptr) return;
        // A chime restored earlier but never refilled is brought back first
        // (Restore again, in case it was lost once more); never played stale.
        if ((p.sounds[i]->to_refill & bit(0)) != 0 && !restore_lost(p, i)) return;
        IDirectSoundBuffer* b = p.sounds[i]->buffers[0];
        b->Stop();
        b->SetCurrentPosition(0);
        // Lost: brought back, but the interrupted chime is not replayed.
        if (b->Play(0, 0, flags) == DSERR_BUFFERLOST) restore_lost(p, i);
        return;
    }
    Sound* s = p.sounds[i];
    if (s == nullptr || s->buffer_count == 0) return;
    if ((flags & DSBPLAY_LOOPING) != 0 && s->buffer_count > 1) return;
    IDirectSoundBuffer* b = s->buffers[s->current];
    DWORD status = status_of(b);
    if (status & DSBSTATUS_PLAYING) {
        // One buffer: a sound already sounding is not restarted. Several: take the next.
        if (s->buffer_count == 1) return;
        s->current = (s->current + 1) % s->buffer_count;
        b = s->buffers[s->current];
        status = status_of(b);
        if (status & DSBSTATUS_PLAYING) {
            b->Stop();
            b->SetCurrentPosition(0);
        }
    }
    if (status & DSBSTATUS_BUFFERLOST) {
        if (b->Restore() < 0) return;
        if (!refill(p, s, s->current)) return;
    } else if ((s->to_refill & bit(s->current)) != 0 && !refill(p, s, s->current)) {
        return;  // restored earlier, still not refilled: silent rather than stale
    }
    b->Play(0, 0, flags);
}

void sound_stop(Player& p, uint32_t i) {
    if (i >= p.count || p.sounds[i] == nullptr) return;
    Sound* s = p.sounds[i];
    for (uint32_t b = 0; b < s->buffer_count; ++b) {
        s->buffers[b]->Stop();
        s->buffers[b]->SetCurrentPosition(0);
    }
}

void sound_shutdown(Player& p) {
    if (p.style->all_or_nothing && p.ready == 0) return;
    for (uint32_t i = 0; i < p.count; ++i) free_sound(p.sounds[i]);
    release(p.primary);
    release(p.listener);
    release(p.device);
    p.last_3d = nullptr;
    p.ready = 0;
}

}  // namespace sound_fx
