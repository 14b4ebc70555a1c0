// Stand-in of the second-ADF library "adf2mod.dll": a receiver that echoes
// the frequency it is given and answers what the test set in the shared
// record (adf2mod_control.h). Built twice: with every export, and with
// ADF2_SOME_EXPORTS only Adf2Activate, Adf2Deactivate, Adf2SetFrequency,
// Adf2Signal, Adf2BearingMagRelative and Adf2Id (no Adf2IsActive, so the
// receiver never reports itself active, and no Adf2Frequency).
#include "adf2mod_control.h"

#if defined(_WIN32)
#include <windows.h>
#define ADF2_EXPORT extern "C" __declspec(dllexport)
#else
#define ADF2_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {
Adf2StandIn& rx() { return *adf2_stand_in(); }
void count(Adf2Export e) { ++rx().calls[e]; }
}  // namespace

ADF2_EXPORT int32_t CDECL_CALL Adf2Activate() {
    count(kAdf2Activate);
    rx().active = 1;
    return 1;
}
ADF2_EXPORT int32_t CDECL_CALL Adf2Deactivate() {
    count(kAdf2Deactivate);
    rx().active = 0;
    return 1;
}
ADF2_EXPORT int32_t CDECL_CALL Adf2SetFrequency(int32_t tenths_khz) {
    count(kAdf2SetFrequency);
    rx().frequency = tenths_khz;
    rx().last_set_frequency = tenths_khz;
    return 1;
}
ADF2_EXPORT int32_t CDECL_CALL Adf2Signal() {
    count(kAdf2Signal);
    return rx().signal;
}
ADF2_EXPORT double CDECL_CALL Adf2BearingMagRelative() {
    count(kAdf2BearingMagRelative);
    return rx().bearing_mag_relative;
}
ADF2_EXPORT const char* CDECL_CALL Adf2Id() {
    count(kAdf2Id);
    return rx().ident;
}

#if !defined(ADF2_SOME_EXPORTS)
ADF2_EXPORT int32_t CDECL_CALL Adf2IsActive() {
    count(kAdf2IsActive);
    return rx().active;
}
ADF2_EXPORT int32_t CDECL_CALL Adf2Failure(int32_t* detail) {
    count(kAdf2Failure);
    if (detail) *detail = 0;
    return 0;
}
ADF2_EXPORT int32_t CDECL_CALL Adf2Frequency() {
    count(kAdf2Frequency);
    return rx().frequency;
}
ADF2_EXPORT double CDECL_CALL Adf2BearingMag() {
    count(kAdf2BearingMag);
    return rx().bearing_mag;
}
ADF2_EXPORT double CDECL_CALL Adf2BearingTrue() {
    count(kAdf2BearingTrue);
    return rx().bearing_true;
}
ADF2_EXPORT double CDECL_CALL Adf2Distance() {
    count(kAdf2Distance);
    return rx().distance;
}
#endif

// Each mapped copy reports itself to the shared record.
#if defined(_WIN32)
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) adf2_stand_in_mapped(1);
    if (reason == DLL_PROCESS_DETACH) adf2_stand_in_mapped(-1);
    return TRUE;
}
#else
__attribute__((constructor)) static void mapped() { adf2_stand_in_mapped(1); }
__attribute__((destructor)) static void unmapped() { adf2_stand_in_mapped(-1); }
#endif
