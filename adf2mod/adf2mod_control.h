// Control side of the stand-ins of the second-ADF library "adf2mod.dll".
//
// The stand-in library itself is loaded and freed by the module under test,
// so its answers and its record of calls live here, in a small library the
// tests load for the whole run (natively a shared object, on Windows
// Adf2Ctl.dll beside the test program), which every loaded copy of the
// stand-in reaches.
#pragma once

#include <cstdint>

#include "../frame/records.h"

#if defined(_WIN32) && defined(ADF2CTL_BUILD)
#define ADF2CTL_API extern "C" __declspec(dllexport)
#elif defined(_WIN32)
#define ADF2CTL_API extern "C" __declspec(dllimport)
#else
#define ADF2CTL_API extern "C" __attribute__((visibility("default")))
#endif

// Called from code built for Windows, which keeps the stack 4-byte aligned.
#if defined(_WIN32)
#define ADF2CTL_CALL CDECL_CALL
#else
#define ADF2CTL_CALL CDECL_CALL __attribute__((force_align_arg_pointer))
#endif

// Export order of the library, as the module's table holds it.
enum Adf2Export : int32_t {
    kAdf2Activate,
    kAdf2Deactivate,
    kAdf2SetFrequency,
    kAdf2IsActive,
    kAdf2Failure,
    kAdf2Frequency,
    kAdf2Signal,
    kAdf2BearingMagRelative,
    kAdf2BearingMag,
    kAdf2BearingTrue,
    kAdf2Id,
    kAdf2Distance,
    kAdf2ExportCount,
};

// Shared between code built for Windows and natively: one layout for both.
#pragma pack(push, 4)
struct Adf2StandIn {
    // What the receiver answers. Adf2Activate and Adf2Deactivate set
    // `active`; Adf2SetFrequency sets `frequency` (the library echoes it).
    int32_t active;
    int32_t frequency;  // tenths of a kilohertz
    int32_t signal;
    double bearing_mag_relative;
    double bearing_mag;
    double bearing_true;
    double distance;
    char ident[32];
    // What it was asked.
    int32_t calls[kAdf2ExportCount];
    int32_t last_set_frequency;
    // Copies of the library mapped now, and loads and unloads since the reset.
    int32_t mapped;
    int32_t loads;
    int32_t unloads;
};
#pragma pack(pop)
static_assert(sizeof(Adf2StandIn) == 140);

// The one record; reset forgets the calls and answers (mapped copies stay counted).
ADF2CTL_API Adf2StandIn* ADF2CTL_CALL adf2_stand_in();
ADF2CTL_API void ADF2CTL_CALL adf2_stand_in_reset();
// The library reports each copy mapped (+1) and unmapped (-1).
ADF2CTL_API void ADF2CTL_CALL adf2_stand_in_mapped(int32_t delta);
