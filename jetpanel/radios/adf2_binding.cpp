// The second-ADF library binding: fallbacks, the binding attempt and the
// unbinding.
#include "jetpanel/radios/adf2_binding.h"

#include "platform/win32_api.h"

namespace jetpanel {
namespace {

void bind_attempt();

// Fallbacks: each first makes a binding attempt, then answers as a receiver
// that is not there.
int32_t CDECL_CALL activate_fallback() {
    bind_attempt();
    // A fully bound library has replaced this entry by now.
    if (adf2_binding.bound) adf2_binding.table.activate();
    return 0;
}
void reset();
int32_t CDECL_CALL deactivate_fallback() {
    reset();
    return 0;
}
int32_t CDECL_CALL set_frequency_fallback(int32_t) {
    bind_attempt();
    return 0;
}
int32_t CDECL_CALL zero_fallback() {
    bind_attempt();
    return 0;
}
int32_t CDECL_CALL failure_fallback(int32_t* detail) {
    bind_attempt();
    if (adf2_binding.bound) {
        adf2_binding.table.failure(detail);
    } else if (detail != nullptr) {
        *detail = adf2_binding.failure_detail;
    }
    return adf2_binding.failure_code;
}
double CDECL_CALL bearing_fallback() {
    bind_attempt();
    return 0.0;
}
const char* CDECL_CALL id_fallback() {
    bind_attempt();
    return adf2_binding.ident;
}
double CDECL_CALL distance_fallback() {
    bind_attempt();
    return -1.0;
}

constexpr Adf2Table kFallbacks = {
    activate_fallback,  deactivate_fallback, set_frequency_fallback, zero_fallback,
    failure_fallback,   zero_fallback,       zero_fallback,          bearing_fallback,
    bearing_fallback,   bearing_fallback,    id_fallback,            distance_fallback,
};

// Resolve one export into its entry; a missing export leaves the fallback.
template <class Fn>
bool resolve(HMODULE module, Fn& entry, const char* name) {
    FARPROC proc = GetProcAddress(module, name);
    if (proc == nullptr) return false;
    static_assert(sizeof proc == sizeof entry);
    __builtin_memcpy(&entry, &proc, sizeof entry);
    return true;
}

void bind_attempt() {
    Adf2Binding& b = adf2_binding;
    if (b.attempted) return;
    b.library = LoadLibraryA(kAdf2LibraryName);
    if (b.library == nullptr) {
        b.failure_code = 1;
        b.failure_detail = 4;
        b.attempted = 1;
        return;
    }
    b.module = GetModuleHandleA(kAdf2LibraryName);
    if (b.module == nullptr) {
        b.bound = 0;
        b.attempted = 1;
        return;
    }
    HMODULE m = static_cast<HMODULE>(b.module);
    Adf2Table& t = b.table;
    const char* const* name = kAdf2ExportNames;
    // Every export is looked up, in table order, whatever the ones before gave.
    bool all = true;
    all &= resolve(m, t.activate, name[0]);
    all &= resolve(m, t.deactivate, name[1]);
    all &= resolve(m, t.set_frequency, name[2]);
    all &= resolve(m, t.is_active, name[3]);
    all &= resolve(m, t.failure, name[4]);
    all &= resolve(m, t.frequency, name[5]);
    all &= resolve(m, t.signal, name[6]);
    all &= resolve(m, t.bearing_mag_relative, name[7]);
    all &= resolve(m, t.bearing_mag, name[8]);
    all &= resolve(m, t.bearing_true, name[9]);
    all &= resolve(m, t.id, name[10]);
    all &= resolve(m, t.distance, name[11]);
    b.bound = all ? 1 : 0;
    b.attempted = 1;
}

void reset() {
    Adf2Binding& b = adf2_binding;
    b.table = kFallbacks;
    b.failure_code = 0;
    b.failure_detail = 0;
    b.ident[0] = 0;
    b.module = nullptr;
    if (b.library != nullptr) FreeLibrary(static_cast<HMODULE>(b.library));
    b.library = nullptr;
    b.bound = 0;
    b.attempted = 0;
}

}  // namespace

constinit Adf2Binding adf2_binding = {kFallbacks, 0, 0, {}, nullptr, nullptr, 0, 0, 0};

int32_t Adf2Deactivate() {
    if (adf2_binding.bound) adf2_binding.table.deactivate();
    reset();
    return 0;
}

void adf2_user_install() {
    ++adf2_binding.users;
    if (Adf2IsActive() == 0) Adf2Activate();
}

void adf2_user_remove() {
    if (Adf2IsActive() != 0) Adf2Deactivate();
    if (adf2_binding.users > 0) --adf2_binding.users;
    // The receiver no longer reports itself active, so the library is not
    // asked anything more: it is only freed, as the unbinding frees it.
    if (adf2_binding.users == 0 && adf2_binding.library != nullptr) reset();
}

}  // namespace jetpanel
