// Heap allocations made by module code while the host is inside one of the
// module's callbacks. The test and bench programs carry an allocation hook
// (malloc and its family natively, the sanitizer's hook under
// AddressSanitizer); it counts only while the emulator has marked module code
// as running, not while the host serves a call or a platform stand-in works.
// A real .gau mapped by the emulator's own loader reaches the heap through
// its C runtime imports, which the emulator binds, so its allocations are
// counted the same way.
#pragma once

#include <cstdint>

namespace host {

// False where no hook can be installed (the Windows build run under Wine).
bool allocations_counted();
// Allocations counted so far in this process.
uint64_t module_allocations();
// Start counting (the emulator does this when it is constructed).
void start_counting_allocations();

}  // namespace host
