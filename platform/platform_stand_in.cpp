// Native stand-ins for the Win32 calls the modules make.
#include <dlfcn.h>
#if !defined(__EMSCRIPTEN__)
#include <link.h>
#endif
#include <strings.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform_control.h"

// Answers Win32 library, window, resource and memory calls with the host's own means: dlopen or an
// image loader for modules, registered tables for resources, malloc for local memory. A module
// handle is normally the load base, which is what ties a loaded library to the resource table
// registered under the same address. Two fixed tables hold the registrations and the loaded
// libraries, and both are searched from the start. Functions that load or allocate first switch
// the context word to the host and put it back on return.
#define PLATFORM_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// One module's resource table; a null module marks a free slot. The table is referenced, not
// copied, so it must outlive its registration.
struct Registered {
    HMODULE module;
    const ResourceEntry* table;
    uint32_t count;
};
constexpr int kMaxModules = 64;
Registered registered[kMaxModules];

// One loaded library; a null dl marks a free slot. dl is what the loader needs to look up or
// unload, while module is the handle callers see, and the two usually differ.
struct Loaded {
    void* dl;  // dlopen handle, or the image loader's image
    HMODULE module;
    // The bare file name, without a directory, so requests for the same name under different paths
    // share one entry.
    std::string name;
    int refs;
    bool image;  // a Windows image mapped by the image loader
};
constexpr int kMaxLoaded = 16;
Loaded loaded[kMaxLoaded];

std::string library_dir;
// Kept as a pointer, so the structure must stay alive. It must also stay set while an image is
// loaded, because lookup and unloading go through it.
const PlatformImageLoader* image_loader = nullptr;
int host_window_present = 1;
int local_alloc_fail_countdown = 0;
int local_blocks = 0;
// Only the addresses of these two are used, as distinct non-null window handles.
char host_window_token;
char active_window_token;
volatile int context = kPlatformContextHost;
void (*context_observer)(int) = nullptr;

// Works for any address inside a shared object; an address that belongs to none gives null.
HMODULE base_of(const void* address) {
    Dl_info info{};
    if (dladdr(address, &info) == 0) return nullptr;
    return info.dli_fbase;
}

// A Win32 name is either a small number passed as a pointer or a string. The number 101 matches
// only an entry with no name and id 101; "sign" matches "SIGN", as case is ignored.
bool name_matches(const char* wanted, uint32_t id, const char* name) {
    if (IS_INTRESOURCE(wanted)) return name == nullptr && id == static_cast<uint32_t>(reinterpret_cast<uintptr_t>(wanted));
    return name != nullptr && strcasecmp(wanted, name) == 0;
}

// A file that cannot be opened or is shorter than two bytes counts as not an image, and the caller
// then tries dlopen.
bool is_windows_image(const std::string& path) {
    char magic[2] = {0, 0};
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    const size_t n = std::fread(magic, 1, 2, f);
    std::fclose(f);
    return n == 2 && magic[0] == 'M' && magic[1] == 'Z';
}

const char* base_name(const char* path) {
    const char* slash = std::strrchr(path, '/');
    const char* back = std::strrchr(path, '\\');
    // Paths may mix both separators, and the later one wins: "a/b\c.dll" gives "c.dll".
    if (back && (!slash || back > slash)) slash = back;
    return slash ? slash + 1 : path;
}

}  // namespace

PLATFORM_EXPORT void platform_register_resources(const void* anchor, const ResourceEntry* table, uint32_t count) {
    HMODULE m = base_of(anchor);
    // Takes the first slot that is free or already belongs to the module. If there is none,
    // nothing is stored.
    for (auto& r : registered)
        if (r.module == m || r.module == nullptr) {
            r = Registered{m, table, count};
            return;
        }
}

PLATFORM_EXPORT void platform_unregister_resources(const void* anchor) {
    HMODULE m = base_of(anchor);
    for (auto& r : registered)
        if (r.module == m) r = Registered{};
}

PLATFORM_EXPORT void platform_register_module_resources(HMODULE m, const ResourceEntry* table, uint32_t count) {
    for (auto& r : registered)
        if (r.module == m || r.module == nullptr) {
            r = Registered{m, table, count};
            return;
        }
}

PLATFORM_EXPORT void platform_unregister_module_resources(HMODULE m) {
    for (auto& r : registered)
        if (r.module == m) r = Registered{};
}

PLATFORM_EXPORT uint32_t platform_module_resource_table(HMODULE m, const ResourceEntry** table) {
    // The null test keeps a null module from matching a free slot.
    for (auto& r : registered)
        if (r.module != nullptr && r.module == m) {
            *table = r.table;
            return r.count;
        }
    *table = nullptr;
    return 0;
}

PLATFORM_EXPORT HMODULE platform_module_of(const void* address) { return base_of(address); }
PLATFORM_EXPORT void platform_set_library_dir(const char* dir) { library_dir = dir ? dir : ""; }
PLATFORM_EXPORT void platform_set_image_loader(const PlatformImageLoader* loader) { image_loader = loader; }
PLATFORM_EXPORT void platform_set_host_window(int present) { host_window_present = present; }
PLATFORM_EXPORT void platform_fail_local_alloc(int nth) { local_alloc_fail_countdown = nth; }
PLATFORM_EXPORT int platform_local_blocks() { return local_blocks; }
// The word is changed before the observer runs, so both agree on the new value. The observer is
// called even if the context stays the same.
PLATFORM_EXPORT int platform_swap_context(int now) {
    int before = context;
    context = now;
    if (context_observer) context_observer(now);
    return before;
}
PLATFORM_EXPORT void platform_set_context_observer(void (*observer)(int)) { context_observer = observer; }
PLATFORM_EXPORT const volatile int* platform_context_word() { return &context; }

// ------------------------------------------------------------ loading

PLATFORM_EXPORT HMODULE WINAPI LoadLibraryA(LPCSTR name) {
    PlatformContext platform(kPlatformContextHost);
    if (name == nullptr || library_dir.empty()) return nullptr;
    const char* file = base_name(name);
    for (auto& l : loaded)
        if (l.dl && strcasecmp(l.name.c_str(), file) == 0) {
            ++l.refs;
            return l.module;
        }
    std::string path = library_dir + "/" + file;
    // Checked before dlopen, which cannot load a Windows image.
    if (image_loader && is_windows_image(path)) {
        HMODULE base = nullptr;
        void* image = image_loader->map(path.c_str(), &base);
        if (image == nullptr) return nullptr;
        for (auto& l : loaded)
            if (l.dl == nullptr) {
                l = Loaded{image, base, file, 1, true};
                return base;
            }
        // All slots are taken, so the image just mapped is given back rather than left without an
        // owner.
        image_loader->unmap(image);
        return nullptr;
    }
    void* dl = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (dl == nullptr) return nullptr;
    // The handle is the load base, as on Windows (and as resources are registered).
    HMODULE module = nullptr;
#if !defined(__EMSCRIPTEN__)
    link_map* map = nullptr;
    // l_addr is the address the object was loaded at. Where it is not available, the dlopen handle
    // serves as the module handle instead.
    if (dlinfo(dl, RTLD_DI_LINKMAP, &map) == 0 && map) module = reinterpret_cast<HMODULE>(map->l_addr);
#endif
    if (module == nullptr) module = dl;
    for (auto& l : loaded)
        if (l.dl == nullptr) {
            l = Loaded{dl, module, file, 1, false};
            return module;
        }
    dlclose(dl);
    return nullptr;
}

// Finds only libraries loaded through LoadLibraryA and adds no reference, so the result must not
// be freed on its own account.
PLATFORM_EXPORT HMODULE WINAPI GetModuleHandleA(LPCSTR name) {
    PlatformContext platform(kPlatformContextHost);
    if (name == nullptr) return nullptr;
    const char* file = base_name(name);
    for (auto& l : loaded)
        if (l.dl && strcasecmp(l.name.c_str(), file) == 0) return l.module;
    return nullptr;
}

PLATFORM_EXPORT FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR name) {
    PlatformContext platform(kPlatformContextHost);
    // Lookup by ordinal is refused here, since a small number passed as a pointer would be read as
    // a string further on.
    if (module == nullptr || name == nullptr || IS_INTRESOURCE(name)) return nullptr;
    for (auto& l : loaded)
        if (l.dl && l.module == module)
            return reinterpret_cast<FARPROC>(l.image ? image_loader->export_address(l.dl, name) : dlsym(l.dl, name));
    return nullptr;
}

PLATFORM_EXPORT BOOL WINAPI FreeLibrary(HMODULE module) {
    PlatformContext platform(kPlatformContextHost);
    for (auto& l : loaded)
        if (l.dl && l.module == module) {
            // The library goes only with its last reference; until then the call still reports
            // success.
            if (--l.refs == 0) {
                if (l.image)
                    image_loader->unmap(l.dl);
                else
                    dlclose(l.dl);
                l = Loaded{};
            }
            return 1;
        }
    return 0;
}

// ------------------------------------------------------------ windows

PLATFORM_EXPORT HWND WINAPI FindWindowExA(HWND, HWND, LPCSTR class_name, LPCSTR) {
    if (!host_window_present || class_name == nullptr) return nullptr;
    return &host_window_token;
}

PLATFORM_EXPORT HWND WINAPI GetActiveWindow() { return host_window_present ? &active_window_token : nullptr; }

// ------------------------------------------------------------ resources

PLATFORM_EXPORT HRSRC WINAPI FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) {
    if (name == nullptr || type == nullptr) return nullptr;
    for (auto& r : registered) {
        if (r.module == nullptr || r.module != module) continue;
        for (uint32_t i = 0; i < r.count; ++i) {
            const ResourceEntry& e = r.table[i];
            if (name_matches(type, e.type_id, e.type_name) && name_matches(name, e.name_id, e.name))
                return const_cast<ResourceEntry*>(&e);
        }
    }
    return nullptr;
}

// Returns the module's own bytes without a copy, so there is nothing to free and LockResource can
// pass the pointer through.
PLATFORM_EXPORT HGLOBAL WINAPI LoadResource(HMODULE, HRSRC resource) {
    if (resource == nullptr) return nullptr;
    return const_cast<unsigned char*>(static_cast<ResourceEntry*>(resource)->data);
}

PLATFORM_EXPORT void* WINAPI LockResource(HGLOBAL data) { return data; }

PLATFORM_EXPORT DWORD WINAPI SizeofResource(HMODULE, HRSRC resource) {
    return resource ? static_cast<ResourceEntry*>(resource)->size : 0;
}

// ------------------------------------------------------------ the rest

PLATFORM_EXPORT int __attribute__((cdecl)) wsprintfA(LPSTR out, LPCSTR fmt, ...) {
    // wsprintfA's own limit: 1024 characters including the terminator.
    va_list args;
    va_start(args, fmt);
    // vsnprintf returns the length the whole text would need, so 2000 means it was cut and 1023 is
    // reported. The caller's buffer must hold up to 1024 bytes if the text can be that long.
    int n = vsnprintf(out, 1024, fmt, args);
    va_end(args);
    return n < 0 ? 0 : (n > 1023 ? 1023 : n);
}

PLATFORM_EXPORT HLOCAL WINAPI LocalAlloc(UINT flags, SIZE_T bytes) {
    PlatformContext platform(kPlatformContextHost);
    // Set to 3, the countdown lets two calls through and fails the third, then rests at 0.
    if (local_alloc_fail_countdown > 0 && --local_alloc_fail_countdown == 0) return nullptr;
    // A request for 0 bytes allocates 1, so null can only mean failure.
    void* p = (flags & LMEM_ZEROINIT) ? std::calloc(1, bytes ? bytes : 1) : std::malloc(bytes ? bytes : 1);
    if (p) ++local_blocks;
    return p;
}

// Null is accepted and leaves the block count alone. Returning null is how the Win32 call reports
// success.
PLATFORM_EXPORT HLOCAL WINAPI LocalFree(HLOCAL mem) {
    PlatformContext platform(kPlatformContextHost);
    if (mem) {
        std::free(mem);
        --local_blocks;
    }
    return nullptr;
}
