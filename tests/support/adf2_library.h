// Which stand-in of the second-ADF library "adf2mod.dll" a loaded module
// finds: every export, only some, or none at all (the library absent). Each
// variant sits in a directory of its own; natively the platform stand-in's
// LoadLibraryA looks there (mapping a real Windows DLL with the emulator's PE
// loader when the module is a real .gau), on Windows the DLL search path.
#pragma once

#include <cstring>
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

// ------------------------------------------------------------ fixtures

#include "support/module_test.h"
#include "sound/stand_in/fssound_stand_in.h"

namespace testing_support {

// Whether a stand-in variant exports an entry point.
inline bool exports(Adf2Library v, Adf2Export e) {
    if (v == Adf2Library::kEvery) return true;
    if (v == Adf2Library::kNone) return false;
    return e == kAdf2Activate || e == kAdf2Deactivate || e == kAdf2SetFrequency || e == kAdf2Signal ||
           e == kAdf2BearingMagRelative || e == kAdf2Id;
}

// The main panel with a chosen stand-in of the second-ADF library; after
// each test the module is unloaded and no copy of the library may remain.
class JetpanelWithAdf2 : public ModuleTest {
  protected:
    Adf2StandIn& rx = *adf2_stand_in();
    Adf2Library library = Adf2Library::kNone;

    void start(Adf2Library v) {
        library = v;
        fssound_stand_in_reset();
        adf2_stand_in_reset();
        use_adf2_library(v);
        ASSERT_TRUE(load("jetpanel"));
    }
    bool has(Adf2Export e) const { return exports(library, e); }

    void TearDown() override {
        host.unload();
        EXPECT_FALSE(adf2_library_loaded()) << "adf2mod.dll is still loaded after the module was unloaded";
        forget_adf2_library();
        ModuleTest::TearDown();
    }
};

// The same test once per stand-in: every export, some, none.
class Adf2Variants : public JetpanelWithAdf2, public ::testing::WithParamInterface<Adf2Library> {
  protected:
    void SetUp() override { start(GetParam()); }
};
inline std::string adf2_variant_label(const ::testing::TestParamInfo<Adf2Library>& info) {
    return adf2_variant_name(info.param);
}
#define INSTANTIATE_FOR_EACH_ADF2_LIBRARY(Suite)                                                                \
    INSTANTIATE_TEST_SUITE_P(Adf2mod, Suite,                                                                    \
                             ::testing::Values(testing_support::Adf2Library::kEvery,                            \
                                               testing_support::Adf2Library::kSome,                             \
                                               testing_support::Adf2Library::kNone),                            \
                             testing_support::adf2_variant_label)

// Sound calls the stand-in recorded for one file's handle.
inline int sound_ops(int32_t op, const char* file) {
    int n = 0;
    const uint32_t handle = fssound_stand_in_handle_of(file);
    for (int32_t i = 0; i < fssound_stand_in_call_count(); ++i) {
        FsSoundCall c{};
        fssound_stand_in_call(i, &c);
        n += c.op == op && (op == kOpLoad ? std::strcmp(c.file, file) == 0 : c.handle == handle);
    }
    return n;
}

}  // namespace testing_support
