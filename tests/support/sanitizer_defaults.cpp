// Sanitizer defaults of the test programs. The leak checker stops the other
// threads of the process to scan them, which it cannot do where 32-bit
// programs run through qemu-user; leaks of the modules would show as
// outstanding LocalAlloc blocks and stand-in objects in the tests instead.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sys/utsname.h>
#include <unistd.h>

extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
// An undefined-behaviour report ends the program with an abort, so that a
// test's own crash handler (the chaos run's) can say where it was.
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1:abort_on_error=1"; }

namespace {

constexpr unsigned long kSanitizedSpace = 0xc0000000ul;

// AddressSanitizer covers memory up to 3 GiB when the kernel does not call
// itself 64-bit and no writable mapping (the stack) lies above 3 GiB: so it
// is under qemu-user, whose guest space still reaches 4 GiB, and a module
// qemu maps up there has no shadow (docs/ARCHITECTURE.md, "AddressSanitizer
// through qemu-user"). The test presets and scripts/chaos.sh cut qemu's
// guest space to 3 GiB; a program started by hand starts itself again with
// the same, before any module is loaded. A kernel that runs 32-bit code
// itself ignores the variable (and there the stack is above 3 GiB anyway).
__attribute__((constructor)) void keep_qemu_within_sanitized_memory(int, char** argv, char**) {
    if (const char* space = std::getenv("QEMU_RESERVED_VA"); space && std::strtoul(space, nullptr, 0) - 1 < kSanitizedSpace)
        return;
    int on_stack = 0;
    if (reinterpret_cast<uintptr_t>(&on_stack) >= kSanitizedSpace) return;
    utsname machine;
    if (uname(&machine) != 0 || std::strstr(machine.machine, "64")) return;
    char self[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return;
    self[n] = '\0';
    setenv("QEMU_RESERVED_VA", "0xc0000000", 1);
    execv(self, argv);  // on failure, carry on as before
}

}  // namespace
