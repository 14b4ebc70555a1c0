// Native build only: how a module's compiled-in resources reach the
// stand-in Win32 resource calls, and the knobs tests turn.
#pragma once

#include <cstdint>

#include "win32_api.h"

#if !defined(_WIN32)

struct ResourceEntry {
    uint32_t type_id;       // numeric type (2 bitmap, 10 raw data), or 0 when type_name is set
    const char* type_name;  // named type ("WAVE"), or null
    uint32_t name_id;       // numeric name, or 0 when name is set
    const char* name;       // named resource ("SIGN"), or null
    const unsigned char* data;
    uint32_t size;
};

extern "C" {
// A module registers its table when it is loaded (anchor: any address inside
// the module) and withdraws it when unloaded; its handle is its load base.
void platform_register_resources(const void* anchor, const ResourceEntry* table, uint32_t count);
void platform_unregister_resources(const void* anchor);
// The same for a module mapped by other means (a Windows image loaded by the
// host emulator): its handle is its base.
void platform_register_module_resources(HMODULE module, const ResourceEntry* table, uint32_t count);
void platform_unregister_module_resources(HMODULE module);
// The resources registered for a module: the table and its length (0 when none).
uint32_t platform_module_resource_table(HMODULE module, const ResourceEntry** table);
// The module handle of the shared object that contains address.
HMODULE platform_module_of(const void* address);
// Where LoadLibraryA looks for a bare file name ("adf2mod.dll"); null: nowhere.
void platform_set_library_dir(const char* dir);
// A loader of Windows images: when one is set, LoadLibraryA hands it every
// file it finds that is a Windows image (it starts with "MZ"), and
// GetProcAddress and FreeLibrary on that handle go to it as well. The host
// emulator sets its own PE loader here, so that a real .gau it mapped loads
// a real Windows DLL. map returns the loader's image (null on failure) and
// its load base, which becomes the module handle.
struct PlatformImageLoader {
    void* (*map)(const char* path, HMODULE* base);
    void* (*export_address)(void* image, const char* name);
    void (*unmap)(void* image);
};
void platform_set_image_loader(const PlatformImageLoader* loader);
// Whether the host's main window can be found (FindWindowExA) and the active window.
void platform_set_host_window(int present);
// Make the n-th LocalAlloc from now fail (1 = the next one); 0 turns it off.
void platform_fail_local_alloc(int nth);
// Outstanding LocalAlloc blocks.
int platform_local_blocks();

// Whose code runs now, so that the host can tell a module's own heap
// allocations from the platform's: the host emulator marks the module's
// callbacks and its own services, the stand-ins mark their own work (loading
// a library, local memory, DirectSound objects) as the platform's.
enum { kPlatformContextHost = 0, kPlatformContextModule = 1 };
int platform_swap_context(int context);  // returns the context it replaces
// The word that holds the context, for an allocation hook to read cheaply.
const volatile int* platform_context_word();
// Called with the new context on every change (the benchmark's counting
// switch); null: nobody.
void platform_set_context_observer(void (*observer)(int context));
}

// Marks a stretch of code as running in the given context, restoring the
// previous one at the end of the scope.
class PlatformContext {
  public:
    explicit PlatformContext(int context) : saved_(platform_swap_context(context)) {}
    ~PlatformContext() { platform_swap_context(saved_); }
    PlatformContext(const PlatformContext&) = delete;
    PlatformContext& operator=(const PlatformContext&) = delete;

  private:
    int saved_;
};

#endif
