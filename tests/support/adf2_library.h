// Which stand-in of the second-ADF library "adf2mod.dll" a loaded module
// finds: every export, only some, or none at all (the library absent). Each
// variant sits in a directory of its own; natively the platform stand-in's
// LoadLibraryA looks there (mapping a real Windows DLL with the emulator's PE
// loader when the module is a real .gau), on Windows the DLL search path.
#pragma once

#include <string>

#include "adf2mod/adf2mod_control.h"
#include "platform/win32_api.h"
#if !defined(_WIN32)
#include "platform/platform_control.h"
#endif

namespace testing_support {

enum class Adf2Library { kEvery, kSome, kNone };

inline const char* adf2_variant_name(Adf2Library v) {
    switch (v) {
        case Adf2Library::kEvery: return "every";
        case Adf2Library::kSome: return "some";
        default: return "none";
    }
}

inline void use_adf2_library(Adf2Library v) {
    const std::string dir = std::string(GAUGE_ADF2_DIR) + "/" + adf2_variant_name(v);
#if defined(_WIN32)
    SetDllDirectoryA(dir.c_str());
#else
    platform_set_library_dir(dir.c_str());
#endif
}

// Back to the start: no library directory at all.
inline void forget_adf2_library() {
#if defined(_WIN32)
    SetDllDirectoryA(nullptr);
#else
    platform_set_library_dir(nullptr);
#endif
}

// Whether any copy of the library is loaded in the process now.
inline bool adf2_library_loaded() { return GetModuleHandleA("adf2mod.dll") != nullptr || adf2_stand_in()->mapped != 0; }

}  // namespace testing_support
