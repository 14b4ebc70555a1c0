// Windows build only (the soak under Wine): counting hooks on the real
// DirectSound. A loaded module's import of DirectSoundCreate is pointed at a
// hook that notes the device; the device's CreateSoundBuffer and every
// interface's QueryInterface and Release are hooked in their method tables,
// so each DirectSound object the module holds (device, primary and
// secondary buffers, 3D buffers, listener) is known from the moment it is
// handed out until its last reference is released. The real DirectSound
// does all the work; the hooks only keep the set of live interfaces.
#pragma once

#if defined(_WIN32)

#include <windows.h>

#include <cstdint>
#include <cstring>

namespace testing_support {
namespace sound_hooks {

typedef HRESULT(WINAPI* CreateFn)(const GUID*, void**, void*);
typedef HRESULT(WINAPI* QueryFn)(void*, const GUID*, void**);
typedef ULONG(WINAPI* ReleaseFn)(void*);
typedef HRESULT(WINAPI* CreateBufferFn)(void*, const void*, void**, void*);

struct Table {
    void** vtable;
    QueryFn query;
    ReleaseFn release;
    CreateBufferFn create_buffer;  // the device's only
};

constexpr int kMaxTables = 16;
constexpr int kMaxLive = 256;
inline Table g_tables[kMaxTables];
inline int g_table_count = 0;
inline void* g_live[kMaxLive];
inline int g_live_count = 0;
inline int g_overflow = 0;
inline CreateFn g_create = nullptr;

inline Table* table_of(void* object) {
    void** vt = *static_cast<void***>(object);
    for (int i = 0; i < g_table_count; ++i)
        if (g_tables[i].vtable == vt) return &g_tables[i];
    return nullptr;
}

inline void note_live(void* object) {
    for (int i = 0; i < g_live_count; ++i)
        if (g_live[i] == object) return;
    if (g_live_count < kMaxLive) g_live[g_live_count++] = object;
    else ++g_overflow;
}

inline void note_gone(void* object) {
    for (int i = 0; i < g_live_count; ++i)
        if (g_live[i] == object) {
            g_live[i] = g_live[--g_live_count];
            return;
        }
}

inline void patch(void** slot, void* to) {
    DWORD old = 0;
    VirtualProtect(slot, sizeof(void*), PAGE_READWRITE, &old);
    *slot = to;
    VirtualProtect(slot, sizeof(void*), old, &old);
    FlushInstructionCache(GetCurrentProcess(), slot, sizeof(void*));
}

inline void hook_object(void* object, bool device);

inline ULONG WINAPI release_hook(void* self) {
    Table* t = table_of(self);
    const ULONG left = t->release(self);
    if (left == 0) note_gone(self);
    return left;
}

inline HRESULT WINAPI query_hook(void* self, const GUID* iid, void** out) {
    Table* t = table_of(self);
    const HRESULT r = t->query(self, iid, out);
    if (r == S_OK && out != nullptr && *out != nullptr) hook_object(*out, false);
    return r;
}

inline HRESULT WINAPI create_buffer_hook(void* self, const void* desc, void** out, void* outer) {
    Table* t = table_of(self);
    const HRESULT r = t->create_buffer(self, desc, out, outer);
    if (r == S_OK && out != nullptr && *out != nullptr) hook_object(*out, false);
    return r;
}

// Note an interface handed to the module and hook its method table once.
inline void hook_object(void* object, bool device) {
    note_live(object);
    if (table_of(object) != nullptr || g_table_count >= kMaxTables) return;
    void** vt = *static_cast<void***>(object);
    Table& t = g_tables[g_table_count++];
    t.vtable = vt;
    t.query = reinterpret_cast<QueryFn>(vt[0]);
    t.release = reinterpret_cast<ReleaseFn>(vt[2]);
    patch(&vt[0], reinterpret_cast<void*>(&query_hook));
    patch(&vt[2], reinterpret_cast<void*>(&release_hook));
    if (device) {
        t.create_buffer = reinterpret_cast<CreateBufferFn>(vt[3]);
        patch(&vt[3], reinterpret_cast<void*>(&create_buffer_hook));
    }
}

inline HRESULT WINAPI create_hook(const GUID* guid, void** out, void* outer) {
    const HRESULT r = g_create(guid, out, outer);
    if (r == S_OK && out != nullptr && *out != nullptr) hook_object(*out, true);
    return r;
}

}  // namespace sound_hooks

// Point a loaded module's import of DSOUND's DirectSoundCreate at the hook
// (the real DirectSound stays loaded for the rest of the run, so the hooked
// method tables stay valid). Returns whether the module imports it.
inline bool hook_module_sound(HMODULE module) {
    using namespace sound_hooks;
    if (module == nullptr) return false;
    HMODULE dsound = LoadLibraryA("dsound.dll");
    if (g_create == nullptr && dsound != nullptr)
        g_create = reinterpret_cast<CreateFn>(reinterpret_cast<void*>(GetProcAddress(dsound, "DirectSoundCreate")));
    if (g_create == nullptr) return false;
    auto* base = reinterpret_cast<uint8_t*>(module);
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (dir.VirtualAddress == 0) return false;
    bool hooked = false;
    for (auto* d = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress); d->Name != 0; ++d) {
        if (lstrcmpiA(reinterpret_cast<const char*>(base + d->Name), "DSOUND.dll") != 0) continue;
        auto* iat = reinterpret_cast<IMAGE_THUNK_DATA32*>(base + d->FirstThunk);
        for (; iat->u1.Function != 0; ++iat)
            if (reinterpret_cast<void*>(static_cast<uintptr_t>(iat->u1.Function)) == reinterpret_cast<void*>(g_create)) {
                patch(reinterpret_cast<void**>(&iat->u1.Function), reinterpret_cast<void*>(&create_hook));
                hooked = true;
            }
    }
    return hooked;
}

// DirectSound interfaces handed to modules and not released yet (more than
// the hooks can hold counts as well).
inline int64_t sound_buffers_alive() { return sound_hooks::g_live_count + sound_hooks::g_overflow; }

}  // namespace testing_support

#endif
