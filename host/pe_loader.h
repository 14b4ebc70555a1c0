// A small loader for the real .gau files in the native (32-bit Linux) host
// emulator, for machines where Wine cannot run: it maps a PE32 DLL, applies
// its base relocations, binds its imports to stand-ins (the C runtime
// functions the static MinGW runtime calls, the platform stand-in library
// for KERNEL32/USER32, the sound stand-ins for FSSound.dll and DSOUND.dll),
// runs its TLS callbacks and entry point, and serves its exports and its
// resource directory. Imports it cannot bind abort with their name when
// called, so a module that needs more than the stand-ins offer fails loudly.
// Once it has mapped a module it is also the platform stand-in's loader of
// Windows images: a mapped module's LoadLibraryA of a Windows DLL in the
// library directory maps that DLL the same way (imports of further DLLs bind
// to stand-ins of the same name in the test program), GetProcAddress finds
// its exports by name and FreeLibrary unmaps it after its detach.
#pragma once

#if !defined(_WIN32)

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/platform_control.h"

namespace host {

class PeModule {
  public:
    // Loads and initialises the module; on failure returns null and says why.
    static PeModule* load(const std::string& path, std::string* error);
    // Runs the entry point for process detach and unmaps the image.
    static void unload(PeModule* module);
    // Images mapped now (they are anonymous memory: /proc/self/maps does not name them).
    static int images_mapped();

    void* base() const { return base_; }
    uint32_t size() const { return size_; }
    void* export_address(const char* name) const;
    // Imports bound to a trap because no stand-in provides them ("dll!name").
    const std::vector<std::string>& unbound_imports() const { return unbound_; }

  private:
    void* base_ = nullptr;
    uint32_t size_ = 0;
    uint32_t entry_rva_ = 0;
    std::vector<std::string> unbound_;
    std::vector<ResourceEntry> resources_;
    std::deque<std::string> resource_names_;
};

}  // namespace host

#endif
