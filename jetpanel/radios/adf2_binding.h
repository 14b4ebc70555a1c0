// The main panel's binding to "adf2mod.dll", the outside library that gives
// the aircraft a second ADF receiver the host does not have. The second ADF
// head (adf2), the radio magnetic indicator (rmi) and the horizontal
// situation indicator (hsi_efis) share this one binding.
//
// Every operation goes through the dispatch table. Each entry starts as the
// module's own fallback; the first call of any operation (but the unbinding)
// loads the library and resolves its exports by name, and from then on a
// resolved operation calls straight into the library while a missing one
// keeps its fallback. Without the library every operation answers its
// fallback value: inactive, frequency 0, no signal, bearings 0.0, distance
// -1.0, an empty identifier.
//
// The library is released by the unbinding (Adf2Deactivate), which the three
// gauges make at removal while the receiver reports itself active; the last
// of them frees a library still loaded in any case, so that nothing stays
// loaded once no gauge uses the receiver.
#pragma once

#include <cstdint>

#include "frame/records.h"

namespace jetpanel {

// The library's calls, C calling convention.
using Adf2VoidFn = int32_t(CDECL_CALL*)();
using Adf2SetFrequencyFn = int32_t(CDECL_CALL*)(int32_t tenths_khz);
using Adf2FailureFn = int32_t(CDECL_CALL*)(int32_t* detail);
using Adf2DoubleFn = double(CDECL_CALL*)();
using Adf2IdFn = const char*(CDECL_CALL*)();

// Twelve entries, in the library's export order.
struct Adf2Table {
    Adf2VoidFn activate;                  // Adf2Activate
    Adf2VoidFn deactivate;                // Adf2Deactivate
    Adf2SetFrequencyFn set_frequency;     // Adf2SetFrequency, tenths of a kilohertz
    Adf2VoidFn is_active;                 // Adf2IsActive, non-zero = active
    Adf2FailureFn failure;                // Adf2Failure
    Adf2VoidFn frequency;                 // Adf2Frequency, tenths of a kilohertz
    Adf2VoidFn signal;                    // Adf2Signal, non-zero = a station is received
    Adf2DoubleFn bearing_mag_relative;    // Adf2BearingMagRelative, degrees
    Adf2DoubleFn bearing_mag;             // Adf2BearingMag
    Adf2DoubleFn bearing_true;            // Adf2BearingTrue
    Adf2IdFn id;                          // Adf2Id, station identifier text
    Adf2DoubleFn distance;                // Adf2Distance
};

struct Adf2Binding {
    Adf2Table table;
    int32_t failure_code;    // 1 after loading the library failed
    int32_t failure_detail;  // 4 after loading the library failed
    char ident[6];           // what the identifier fallback answers: empty
    void* library;           // from LoadLibraryA, or null
    void* module;            // from GetModuleHandleA, or null
    int32_t attempted;       // a binding attempt was made since the last unbinding
    int32_t bound;           // the library was found and all twelve exports resolved
    int32_t users;           // installed gauges that use the receiver
};

// The module's one binding.
extern Adf2Binding adf2_binding;

// The export names, in table order.
inline constexpr const char* kAdf2LibraryName = "adf2mod.dll";
inline constexpr const char* kAdf2ExportNames[12] = {
    "Adf2Activate", "Adf2Deactivate", "Adf2SetFrequency", "Adf2IsActive", "Adf2Failure", "Adf2Frequency",
    "Adf2Signal", "Adf2BearingMagRelative", "Adf2BearingMag", "Adf2BearingTrue", "Adf2Id", "Adf2Distance",
};

// The operations as the gauges call them: each through its table entry.
inline int32_t Adf2Activate() { return adf2_binding.table.activate(); }
inline int32_t Adf2SetFrequency(int32_t tenths_khz) { return adf2_binding.table.set_frequency(tenths_khz); }
inline int32_t Adf2IsActive() { return adf2_binding.table.is_active(); }
inline int32_t Adf2Failure(int32_t* detail) { return adf2_binding.table.failure(detail); }
inline int32_t Adf2Frequency() { return adf2_binding.table.frequency(); }
inline int32_t Adf2Signal() { return adf2_binding.table.signal(); }
inline double Adf2BearingMagRelative() { return adf2_binding.table.bearing_mag_relative(); }
inline double Adf2BearingMag() { return adf2_binding.table.bearing_mag(); }
inline double Adf2BearingTrue() { return adf2_binding.table.bearing_true(); }
inline const char* Adf2Id() { return adf2_binding.table.id(); }
inline double Adf2Distance() { return adf2_binding.table.distance(); }

// The unbinding the gauges make at removal: the library's own Adf2Deactivate
// when every export was bound, then the table back to its fallbacks, the
// failure cleared, the library freed and forgotten.
int32_t Adf2Deactivate();

// Service 2 of a gauge that uses the receiver: it counts as a user, and the
// receiver is activated unless it reports itself active already.
void adf2_user_install();
// Service 12 of such a gauge: unbind while the receiver reports itself
// active; the last user also frees a library still loaded whatever the
// receiver reports (its own Adf2IsActive may be missing, or it may have been
// deactivated by an earlier removal and bound again since), without calling
// the library's Adf2Deactivate a second time.
void adf2_user_remove();

}  // namespace jetpanel
