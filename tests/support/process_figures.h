// What a host process would suffer from as a session goes on: memory, heap,
// handles, GDI and USER objects, threads, loaded libraries, live sound
// buffers and sound library handles, copies of the second-ADF library, and
// the heap allocations the emulator counted in module callbacks. Read
// natively from /proc/self and the stand-ins' own counts; under Wine through
// Win32 (the real DirectSound's buffers through counting hooks on its
// interfaces, sound_buffer_hooks.h).
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <string>
#include <vector>

#include "adf2mod/adf2mod_control.h"
#include "host/allocations.h"
#include "sound/stand_in/fssound_stand_in.h"

#if defined(_WIN32)
#include <windows.h>
#include <psapi.h>
#include <tlhelp32.h>
#include "support/sound_buffer_hooks.h"
#else
#include <dirent.h>
#include <malloc.h>
#include "host/pe_loader.h"
#include "platform/dsound_control.h"
#include "platform/platform_control.h"
#endif

#if defined(__SANITIZE_ADDRESS__)
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace testing_support {

// One figure: its name, its unit and how much it may grow over a run after
// the warm-up (a small constant: allocator and page granularity for memory,
// nothing at all for counted objects).
struct FigureKind {
    const char* name;
    const char* unit;
    int64_t tolerance;
};

// The figures in the order they are reported. -1: not available here.
enum Figure {
    kHeapBytes,       // heap in use (malloc'ed natively; busy blocks of every process heap under Wine)
    kMappedKb,        // address space mapped (natively /proc/self/maps), committed (Wine)
    kResidentKb,      // resident set (natively VmRSS), working set (Wine)
    kHandles,         // open file descriptors natively, kernel object handles under Wine
    kGdiObjects,      // Wine only
    kUserObjects,     // Wine only
    kThreads,
    kLibraries,       // shared objects / modules loaded
    kLocalBlocks,     // LocalAlloc blocks outstanding (the platform stand-in)
    kSoundBuffers,    // DirectSound objects alive: created minus released (stand-in or hooks on the real one)
    kSoundHandles,    // sound library handles alive (loaded minus unloaded)
    kAdf2Copies,      // copies of the second-ADF library mapped
    kModuleAllocations,  // heap allocations by module code inside callbacks (the emulator's counter)
    kFigureCount,
};

inline const FigureKind& figure_kind(int f) {
    // Memory may move by allocator granularity and page rounding; under
    // qemu-user the resident set is qemu's own (its translation cache grows as
    // freshly mapped code is translated again), so it is reported, not judged.
    static const FigureKind kinds[kFigureCount] = {
        {"heap in use", "bytes", 256 * 1024},
#if defined(__SANITIZE_ADDRESS__)
        // The sanitizer keeps freed blocks in its quarantine, which grows up
        // to its cap by design: the heap in use is judged instead.
        {"address space", "KiB", -1},
#else
        {"address space", "KiB", 4096},
#endif
        {"resident", "KiB", -1},
        {"handles", "", 4},
        {"GDI objects", "", 0},
        {"USER objects", "", 0},
        {"threads", "", 1},
        {"libraries", "", 0},
        {"LocalAlloc blocks", "", 0},
        {"sound buffers", "", 0},
        {"sound library handles", "", 0},
        {"second-ADF copies", "", 0},
        {"allocations in callbacks", "", 0},
    };
    return kinds[f];
}

struct Figures {
    int64_t v[kFigureCount];
};

#if defined(_WIN32)
namespace detail {
// Handles this process holds, from the system's handle table (Wine answers
// GetProcessHandleCount with 0; its server lists every handle).
struct SystemHandle {
    ULONG owner;
    BYTE type, flags;
    USHORT value;
    void* object;
    ULONG access;
};
inline int64_t handles_of_this_process() {
    typedef LONG(WINAPI * Query)(ULONG, void*, ULONG, ULONG*);
    static Query query = reinterpret_cast<Query>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
    if (query == nullptr) return -1;
    static std::vector<uint8_t> buffer(1 << 16);
    for (int tries = 0; tries < 8; ++tries) {
        ULONG needed = 0;
        const LONG status = query(16, buffer.data(), static_cast<ULONG>(buffer.size()), &needed);  // handle information
        if (status == static_cast<LONG>(0xC0000004)) {  // too small
            buffer.resize(std::max<size_t>(buffer.size() * 2, needed + 4096));
            continue;
        }
        if (status < 0) return -1;
        const ULONG count = *reinterpret_cast<ULONG*>(buffer.data());
        const auto* entries = reinterpret_cast<const SystemHandle*>(buffer.data() + sizeof(ULONG));
        int64_t n = 0;
        for (ULONG i = 0; i < count; ++i) n += entries[i].owner == GetCurrentProcessId() ? 1 : 0;
        return n;
    }
    return -1;
}
}  // namespace detail
#else
namespace detail {
inline int64_t status_field(const char* key) {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    int64_t out = -1;
    const size_t n = std::strlen(key);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, key, n) == 0 && line[n] == ':') {
            out = std::strtoll(line + n + 1, nullptr, 10);
            break;
        }
    std::fclose(f);
    return out;
}

// Address space mapped and distinct libraries (file mappings of shared
// objects and modules) from /proc/self/maps (the guest's own view under qemu-user).
inline void maps(int64_t* mapped_kb, int64_t* libraries) {
    *mapped_kb = 0;
    *libraries = 0;
    FILE* f = std::fopen("/proc/self/maps", "r");
    if (!f) return;
    char line[1024];
    std::vector<std::string> seen;
    while (std::fgets(line, sizeof line, f)) {
        unsigned long lo = 0, hi = 0;
        if (std::sscanf(line, "%lx-%lx", &lo, &hi) == 2) *mapped_kb += static_cast<int64_t>((hi - lo) / 1024);
        const char* path = std::strchr(line, '/');
        if (!path) continue;
        std::string p(path);
        while (!p.empty() && (p.back() == '\n' || p.back() == ' ')) p.pop_back();
        auto ends = [&](const char* tail) {
            const size_t n = std::strlen(tail);
            return p.size() >= n && p.compare(p.size() - n, n, tail) == 0;
        };
        if (!ends(".so") && p.find(".so.") == std::string::npos && !ends(".gau") && !ends(".dll")) continue;
        bool known = false;
        for (const std::string& s : seen) known = known || s == p;
        if (!known) seen.push_back(p);
    }
    std::fclose(f);
    *libraries = static_cast<int64_t>(seen.size());
}

inline int64_t open_fds() {
    DIR* d = opendir("/proc/self/fd");
    if (!d) return -1;
    int64_t n = 0;
    while (dirent* e = readdir(d))
        if (e->d_name[0] != '.') ++n;
    closedir(d);
    return n - 1;  // the directory being read
}

inline int64_t heap_in_use() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    struct mallinfo2 m = mallinfo2();
    return static_cast<int64_t>(m.uordblks + m.hblkhd);
#endif
}
}  // namespace detail
#endif

// Sound library handles alive, across stand-in resets (the soak resets the
// stand-in between cycles so that its handle numbers do not run out, and
// keeps what was still alive then).
inline int64_t& sound_handles_carried() {
    static int64_t n = 0;
    return n;
}

inline Figures process_figures() {
    Figures out{};
    for (int64_t& v : out.v) v = -1;
#if defined(_WIN32)
    HANDLE self = GetCurrentProcess();
    PROCESS_MEMORY_COUNTERS_EX pmc{};
    pmc.cb = sizeof pmc;
    if (GetProcessMemoryInfo(self, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&pmc), sizeof pmc))
        out.v[kResidentKb] = static_cast<int64_t>(pmc.WorkingSetSize / 1024);
    // Committed memory as Wine's own virtual memory manager knows it.
    int64_t committed = 0;
    MEMORY_BASIC_INFORMATION mbi;
    for (uintptr_t a = 0x10000; a < 0xFFFF0000u && VirtualQuery(reinterpret_cast<void*>(a), &mbi, sizeof mbi);) {
        if (mbi.State == MEM_COMMIT) committed += static_cast<int64_t>(mbi.RegionSize);
        const uintptr_t next = reinterpret_cast<uintptr_t>(mbi.BaseAddress) + mbi.RegionSize;
        if (next <= a) break;
        a = next;
    }
    out.v[kMappedKb] = committed / 1024;
    // Busy blocks of every heap of the process.
    HANDLE heaps[64];
    const DWORD nheaps = GetProcessHeaps(64, heaps);
    int64_t busy = 0;
    for (DWORD i = 0; i < nheaps && i < 64; ++i) {
        if (!HeapLock(heaps[i])) continue;
        PROCESS_HEAP_ENTRY e{};
        while (HeapWalk(heaps[i], &e))
            if (e.wFlags & PROCESS_HEAP_ENTRY_BUSY) busy += static_cast<int64_t>(e.cbData);
        HeapUnlock(heaps[i]);
    }
    out.v[kHeapBytes] = busy;
    out.v[kHandles] = detail::handles_of_this_process();
    // Wine has the call but counts nothing (it answers 0, "not implemented"):
    // then the figures are not available rather than zero.
    SetLastError(0);
    out.v[kGdiObjects] = GetGuiResources(self, GR_GDIOBJECTS);
    if (out.v[kGdiObjects] == 0 && GetLastError() == ERROR_CALL_NOT_IMPLEMENTED) out.v[kGdiObjects] = -1;
    SetLastError(0);
    out.v[kUserObjects] = GetGuiResources(self, GR_USEROBJECTS);
    if (out.v[kUserObjects] == 0 && GetLastError() == ERROR_CALL_NOT_IMPLEMENTED) out.v[kUserObjects] = -1;
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snap != INVALID_HANDLE_VALUE) {
        int64_t threads = 0;
        THREADENTRY32 te{};
        te.dwSize = sizeof te;
        for (BOOL ok = Thread32First(snap, &te); ok; ok = Thread32Next(snap, &te))
            if (te.th32OwnerProcessID == GetCurrentProcessId()) ++threads;
        CloseHandle(snap);
        out.v[kThreads] = threads;
    }
    HMODULE modules[1024];
    DWORD needed = 0;
    if (EnumProcessModules(self, modules, sizeof modules, &needed)) out.v[kLibraries] = needed / sizeof(HMODULE);
    out.v[kSoundBuffers] = sound_buffers_alive();
#else
    out.v[kHeapBytes] = detail::heap_in_use();
    detail::maps(&out.v[kMappedKb], &out.v[kLibraries]);
    out.v[kLibraries] += host::PeModule::images_mapped();  // real .gau and .dll images of the own loader
    out.v[kResidentKb] = detail::status_field("VmRSS");
    out.v[kHandles] = detail::open_fds();
    out.v[kThreads] = detail::status_field("Threads");
    out.v[kLocalBlocks] = platform_local_blocks();
    out.v[kSoundBuffers] = dsound_live_objects();
    if (host::allocations_counted()) out.v[kModuleAllocations] = static_cast<int64_t>(host::module_allocations());
#endif
    out.v[kSoundHandles] = sound_handles_carried() + fssound_stand_in_live_handles();
    out.v[kAdf2Copies] = adf2_stand_in()->mapped;
    return out;
}

// Between cycles, with nothing of a module loaded: forget the stand-ins'
// records (their logs and handle numbers are the test's, not the module's),
// carrying over anything still alive so a leak stays counted.
inline void reset_stand_ins() {
    sound_handles_carried() += fssound_stand_in_live_handles();
    fssound_stand_in_reset();
#if !defined(_WIN32)
    if (dsound_live_objects() == 0) dsound_reset();
    else dsound_clear_calls();  // objects still held stay (the module may use them yet) and count on
#endif
}

}  // namespace testing_support
