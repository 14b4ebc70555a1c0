#include "pe_loader.h"

#if !defined(_WIN32)

#include <dlfcn.h>
#include <strings.h>
#include <asm/ldt.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <utility>

namespace host {

namespace {

#define STDCALL __attribute__((stdcall, force_align_arg_pointer))
#define CDECL __attribute__((cdecl, force_align_arg_pointer))

// ------------------------------------------------- C runtime stand-ins

int crt_errno = 0;
// Imported as data: the import slot receives the address of this variable and the module reads the
// value through it.
int mb_cur_max = 1;
// Only the addresses matter. The module computes a record's address as base plus 32 bytes per
// record, so stderr is at iob + 64; the contents are not read here.
char iob[3][32];  // the runtime's stdin, stdout, stderr records
char decimal_point[] = ".";
char empty_text[] = "";
// Laid out like the start of the C library's lconv: ten string pointers, the first being the
// decimal point, then fields that read as zero.
char* lconv_fields[16] = {decimal_point, empty_text, empty_text, empty_text, empty_text,
                          empty_text,    empty_text, empty_text, empty_text, empty_text};

// Turns the address of a module-side stream record into the host's stream. A pointer that is
// neither of the first two records is taken as stderr.
FILE* stream_of(void* f) {
    if (f == iob[0]) return stdin;
    if (f == iob[1]) return stdout;
    return stderr;
}

// Module allocations come from the host's own heap, so a block from crt_malloc, crt_calloc or
// crt_realloc must be released through crt_free or the host's free.
CDECL void* crt_malloc(size_t n) { return std::malloc(n); }
CDECL void* crt_calloc(size_t n, size_t m) { return std::calloc(n, m); }
CDECL void* crt_realloc(void* p, size_t n) { return std::realloc(p, n); }
CDECL void crt_free(void* p) { std::free(p); }
// The runtime hands msvcrt its math error handler at start-up; the C library
// here reports no math errors through one, so there is nothing to keep.
CDECL void crt_setusermatherr(void*) {}
CDECL void* crt_memcpy(void* d, const void* s, size_t n) { return std::memcpy(d, s, n); }
CDECL void* crt_memset(void* d, int c, size_t n) { return std::memset(d, c, n); }
CDECL void* crt_memmove(void* d, const void* s, size_t n) { return std::memmove(d, s, n); }
CDECL int crt_memcmp(const void* a, const void* b, size_t n) { return std::memcmp(a, b, n); }
CDECL size_t crt_strlen(const char* s) { return std::strlen(s); }
CDECL int crt_strcmp(const char* a, const char* b) { return std::strcmp(a, b); }
CDECL int crt_strncmp(const char* a, const char* b, size_t n) { return std::strncmp(a, b, n); }
CDECL const char* crt_strchr(const char* s, int c) { return std::strchr(s, c); }
CDECL char* crt_strncpy(char* d, const char* s, size_t n) { return std::strncpy(d, s, n); }
CDECL char* crt_strerror(int e) { return std::strerror(e); }
CDECL int crt_atoi(const char* s) { return std::atoi(s); }
// Counted by hand because wide characters are 16 bits on Windows and 32 bits in the Linux C
// library, whose wcslen would misread the text.
CDECL size_t crt_wcslen(const uint16_t* s) {
    size_t n = 0;
    while (s[n]) ++n;
    return n;
}
CDECL void crt_abort() { std::abort(); }
// Must not return: the module's start-up code calls it when it cannot go on.
CDECL void crt_amsg_exit(int code) {
    std::fprintf(stderr, "pe loader: module runtime error %d\n", code);
    std::abort();
}
CDECL int* crt_errno_location() { return &crt_errno; }
// Runs a table of initialiser pointers from begin up to, but not including, end. Null entries are
// skipped, since the linker may leave padding between them.
CDECL void crt_initterm(void (**begin)(), void (**end)()) {
    for (; begin < end; ++begin)
        if (*begin) (*begin)();
}
CDECL void crt_lock(int) {}
CDECL void crt_unlock(int) {}
CDECL void* crt_localeconv() { return lconv_fields; }
// Answers "C" whatever locale is asked for, which agrees with the "." that crt_localeconv reports.
CDECL const char* crt_setlocale(int, const char*) { return "C"; }
CDECL int crt_fputc(int c, void* f) { return std::fputc(c, stream_of(f)); }
CDECL size_t crt_fwrite(const void* p, size_t n, size_t m, void* f) { return std::fwrite(p, n, m, stream_of(f)); }
// The module's va_list can be passed straight on because on i386 both sides represent it as a
// plain pointer into the argument area of the stack.
CDECL int crt_vfprintf(void* f, const char* fmt, va_list args) { return std::vfprintf(stream_of(f), fmt, args); }
CDECL int crt_fprintf(void* f, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    int n = std::vfprintf(stream_of(f), fmt, args);
    va_end(args);
    return n;
}
CDECL int crt_vsnprintf(char* d, size_t n, const char* fmt, va_list args) { return std::vsnprintf(d, n, fmt, args); }
CDECL void* crt_onexit(void* fn) { return fn; }  // modules are unloaded explicitly; exit-time hooks are not run

// ------------------------------------------------- KERNEL32 stand-ins

STDCALL void k_critical_section(void*) {}
STDCALL uint32_t k_get_last_error() { return 0; }
STDCALL void* k_get_module_handle_w(const uint16_t*) { return nullptr; }
STDCALL int k_is_dbcs_lead_byte_ex(uint32_t, uint8_t) { return 0; }
// Widens each byte to 16 bits without a code page, so 0xE9 becomes 0x00E9. A negative n means the
// text is zero-terminated and the terminator counts; m == 0 only asks for the size. For "abc" with
// n = -1 and m = 0 the answer is 4.
STDCALL int k_multi_byte_to_wide_char(uint32_t, uint32_t, const char* s, int n, uint16_t* d, int m) {
    if (n < 0) n = static_cast<int>(std::strlen(s)) + 1;
    if (m == 0) return n;
    int k = n < m ? n : m;
    // The cast to unsigned comes first, because a signed char of 0xE9 would otherwise widen to
    // 0xFFE9.
    for (int i = 0; i < k; ++i) d[i] = static_cast<uint8_t>(s[i]);
    return k;
}
// The reverse conversion, with the same rules for n and m. Units of 128 and above become '?', so
// only ASCII survives the trip.
STDCALL int k_wide_char_to_multi_byte(uint32_t, uint32_t, const uint16_t* s, int n, char* d, int m, const char*,
                                      int*) {
    if (n < 0) n = static_cast<int>(crt_wcslen(s)) + 1;
    if (m == 0) return n;
    int k = n < m ? n : m;
    for (int i = 0; i < k; ++i) d[i] = s[i] < 128 ? static_cast<char>(s[i]) : '?';
    return k;
}
STDCALL void k_sleep(uint32_t ms) { usleep(ms * 1000); }
STDCALL void* k_tls_get_value(uint32_t) { return nullptr; }
STDCALL int k_tls_set_value(uint32_t, void*) { return 1; }
STDCALL uint32_t k_tls_alloc() { return 0; }
STDCALL int k_virtual_protect(void*, size_t, uint32_t, uint32_t* old) {
    if (old) *old = 0x40;  // the image is mapped read-write-execute as a whole
    return 1;
}
// Seven 4-byte fields, 28 bytes in all on i386. The module reads them by offset, so order and
// widths must stay as they are.
struct MemoryInfo {
    void* base;
    void* allocation_base;
    uint32_t allocation_protect;
    uint32_t region_size;
    uint32_t state;
    uint32_t protect;
    uint32_t type;
};
// Set by PeModule::load before any code of the new image runs, because the runtime's start-up may
// already ask k_virtual_query about its image.
void* g_last_image = nullptr;
// Describes just the one 4 KB page holding the address: 0x12345 gives base 0x12000. A buffer too
// small for the record gets 0, the call's failure result.
STDCALL size_t k_virtual_query(const void* address, MemoryInfo* info, size_t length) {
    if (length < sizeof(MemoryInfo)) return 0;
    uintptr_t page = reinterpret_cast<uintptr_t>(address) & ~uintptr_t{0xFFF};
    *info = MemoryInfo{reinterpret_cast<void*>(page), g_last_image, 0x40, 0x1000, 0x1000, 0x40, 0x1000000};
    return sizeof(MemoryInfo);
}
STDCALL uint32_t k_get_current_thread_id() { return 1; }
STDCALL uint32_t k_get_current_process_id() { return static_cast<uint32_t>(getpid()); }

struct Binding {
    const char* name;
    void* address;
};

// Names are compared exactly, including leading underscores. Most entries are functions, but
// __mb_cur_max and _iob are data, bound by the address of the variable itself.
const Binding kCrt[] = {
    {"malloc", (void*)crt_malloc},       {"calloc", (void*)crt_calloc},     {"realloc", (void*)crt_realloc},
    {"free", (void*)crt_free},           {"memcpy", (void*)crt_memcpy},     {"memset", (void*)crt_memset},
    {"memmove", (void*)crt_memmove},     {"memcmp", (void*)crt_memcmp},     {"strlen", (void*)crt_strlen},
    {"strcmp", (void*)crt_strcmp},       {"strncmp", (void*)crt_strncmp},   {"strchr", (void*)crt_strchr},
    {"strncpy", (void*)crt_strncpy},     {"strerror", (void*)crt_strerror}, {"atoi", (void*)crt_atoi},
    {"wcslen", (void*)crt_wcslen},       {"abort", (void*)crt_abort},       {"_amsg_exit", (void*)crt_amsg_exit},
    {"_errno", (void*)crt_errno_location}, {"_initterm", (void*)crt_initterm}, {"_lock", (void*)crt_lock},
    {"_unlock", (void*)crt_unlock},      {"localeconv", (void*)crt_localeconv}, {"setlocale", (void*)crt_setlocale},
    {"fputc", (void*)crt_fputc},         {"fwrite", (void*)crt_fwrite},     {"vfprintf", (void*)crt_vfprintf},
    {"fprintf", (void*)crt_fprintf},     {"_vsnprintf", (void*)crt_vsnprintf}, {"_onexit", (void*)crt_onexit},
    {"__dllonexit", (void*)crt_onexit},  {"__mb_cur_max", &mb_cur_max},     {"_iob", iob},
    {"__setusermatherr", (void*)crt_setusermatherr},
};
const Binding kKernel[] = {
    {"DeleteCriticalSection", (void*)k_critical_section},
    {"EnterCriticalSection", (void*)k_critical_section},
    {"InitializeCriticalSection", (void*)k_critical_section},
    {"LeaveCriticalSection", (void*)k_critical_section},
    {"GetLastError", (void*)k_get_last_error},
    {"GetModuleHandleW", (void*)k_get_module_handle_w},
    {"IsDBCSLeadByteEx", (void*)k_is_dbcs_lead_byte_ex},
    {"MultiByteToWideChar", (void*)k_multi_byte_to_wide_char},
    {"WideCharToMultiByte", (void*)k_wide_char_to_multi_byte},
    {"Sleep", (void*)k_sleep},
    {"TlsGetValue", (void*)k_tls_get_value},
    {"TlsSetValue", (void*)k_tls_set_value},
    {"TlsAlloc", (void*)k_tls_alloc},
    {"VirtualProtect", (void*)k_virtual_protect},
    {"VirtualQuery", (void*)k_virtual_query},
    {"GetCurrentThreadId", (void*)k_get_current_thread_id},
    {"GetCurrentProcessId", (void*)k_get_current_process_id},
};
// The outside sound library's ordinals.
const std::map<uint32_t, const char*> kSoundOrdinals = {
    {1, "fssound_load"},       {5, "fssound_is_playing"}, {7, "fssound_play"},  {10, "fssound_setting_a"},
    {11, "fssound_setting_b"}, {12, "fssound_setting_c"}, {13, "fssound_stop"}, {14, "fssound_unload"},
};

// A call to an import nobody provides: say which and stop.
std::vector<std::string> g_trap_names;
// One instance per N, because a function reached through an import slot cannot tell which import
// led to it; N is the index of its name in g_trap_names. It never returns, so the calling
// convention and argument count of the missing import do not matter.
template <int N>
CDECL void trap() {
    std::fprintf(stderr, "pe loader: the module called %s, which no stand-in provides\n", g_trap_names[N].c_str());
    std::abort();
}
template <int... N>
constexpr std::array<void*, sizeof...(N)> make_traps(std::integer_sequence<int, N...>) {
    return {reinterpret_cast<void*>(&trap<N>)...};
}
// Sets the number of imports that can be named when they trap: 64 over the whole process.
const auto kTraps = make_traps(std::make_integer_sequence<int, 64>{});

// The name's position picks the trap, so g_trap_names may only grow: removing a name would make
// existing traps report the wrong import. The count runs across loads. The 65th name has index 64,
// past the table, and its slot gets a plain abort without a message.
void* trap_for(const std::string& what) {
    g_trap_names.push_back(what);
    size_t i = g_trap_names.size() - 1;
    return i < kTraps.size() ? kTraps[i] : reinterpret_cast<void*>(&crt_abort);
}

// Finds the address for one import, given by name or, when name is null, by ordinal. DLL names are
// compared without regard to case, as Windows does. A null result tells the caller to record the
// import as unbound and use a trap.
void* bind(const std::string& dll, const char* name, uint32_t ordinal) {
    auto in = [&](const Binding* table, size_t n) -> void* {
        for (size_t i = 0; i < n; ++i)
            if (std::strcmp(table[i].name, name) == 0) return table[i].address;
        return nullptr;
    };
    if (strcasecmp(dll.c_str(), "FSSound.dll") == 0) {
        auto it = kSoundOrdinals.find(ordinal);
        // The sound library is bound by ordinal only. The ordinal is turned into a function name,
        // which must be visible in the running process.
        return (name == nullptr && it != kSoundOrdinals.end()) ? dlsym(RTLD_DEFAULT, it->second) : nullptr;
    }
    if (name == nullptr) return nullptr;
    if (strcasecmp(dll.c_str(), "msvcrt.dll") == 0) return in(kCrt, std::size(kCrt));
    if (strcasecmp(dll.c_str(), "KERNEL32.dll") == 0)
        if (void* p = in(kKernel, std::size(kKernel))) return p;
    // KERNEL32, USER32 and DSOUND calls the modules make on purpose come from
    // the platform and DirectSound stand-in libraries under the same names.
    return dlsym(RTLD_DEFAULT, name);
}

// Reads a little-endian value at an unaligned offset by copying it. Past the end of the file the
// result is zero, so a truncated header shows up as a failed signature or machine check.
template <class T>
T read_at(const std::vector<uint8_t>& file, size_t offset) {
    T v{};
    if (offset + sizeof(T) <= file.size()) std::memcpy(&v, file.data() + offset, sizeof(T));
    return v;
}

}  // namespace

// Code built for Windows finds its thread block through %fs (the runtime's
// start-up reads the block's self pointer at 0x18 and the stack base at 4).
// Give this thread one: an LDT segment over a zeroed block, loaded into %fs.
// glibc on i386 uses %gs for its own thread data, so %fs is free.
static bool ensure_thread_block() {
    static bool done = false;
    static uint32_t block[1024];
    static uint32_t tls_slots[64];
    // Every one of the 64 slots points at this one zeroed block, so whichever module index the
    // code uses, its thread data lands here.
    static uint8_t tls_data[4096];
    if (done) return true;
    const uint32_t self = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(block));
    block[0] = 0xFFFFFFFFu;  // no exception handler registered
    uint32_t here;
    const uint32_t stack = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&here));
    // The address of a local stands in for the current stack position: the base is put 64 KB above
    // it and the limit 8 MB below, or at 0 if the subtraction would wrap.
    block[1] = stack + 0x10000;               // stack base
    block[2] = stack > 0x800000 ? stack - 0x800000 : 0;  // stack limit
    block[6] = self;                          // 0x18: the block itself
    for (auto& slot : tls_slots) slot = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(tls_data));
    block[11] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(tls_slots));  // 0x2C: thread-local storage
    user_desc d{};
    d.entry_number = 0;
    d.base_addr = self;
    // The limit is the last valid offset, not the size: 1024 words of 4 bytes give 4095.
    d.limit = sizeof block - 1;
    d.seg_32bit = 1;
    d.useable = 1;
    if (syscall(SYS_modify_ldt, 1, &d, sizeof d) != 0) return false;
    // Works out to 7: index 0 in the upper bits, 4 to select the LDT rather than the GDT, and 3
    // for user privilege.
    const uint16_t selector = (0 << 3) | 4 | 3;  // LDT entry 0, privilege 3
    asm volatile("movw %w0, %%fs" : : "q"(selector));
    done = true;
    return true;
}

// LoadLibraryA from a mapped module (the platform stand-in's) finds a Windows
// DLL: map it with this same loader, so that a real .gau loads a real DLL.
namespace {
// Returns the PeModule as an opaque handle and writes the mapped address to *base only on success.
// The handle, not the base, is what image_export and unmap_image take.
__attribute__((force_align_arg_pointer)) void* map_image(const char* path, HMODULE* base) {
    std::string error;
    PeModule* image = PeModule::load(path, &error);
    if (image == nullptr) {
        std::fprintf(stderr, "pe loader: cannot load %s\n", error.c_str());
        return nullptr;
    }
    for (const std::string& u : image->unbound_imports())
        std::fprintf(stderr, "pe loader: %s: import %s has no stand-in\n", path, u.c_str());
    *base = static_cast<HMODULE>(image->base());
    return image;
}
__attribute__((force_align_arg_pointer)) void* image_export(void* image, const char* name) {
    return static_cast<PeModule*>(image)->export_address(name);
}
__attribute__((force_align_arg_pointer)) void unmap_image(void* image) {
    PeModule::unload(static_cast<PeModule*>(image));
}
const PlatformImageLoader kImageLoader = {map_image, image_export, unmap_image};
}  // namespace

// Searches the export names one by one. The position of the match indexes the ordinal table, and
// the number found there indexes the function table; the two positions can differ, so names[i]
// does not belong to functions[i]. Works from the headers in the mapped image, which is why load
// copies them there.
void* PeModule::export_address(const char* wanted) const {
    auto* b = static_cast<uint8_t*>(base_);
    uint32_t pe = *reinterpret_cast<uint32_t*>(b + 0x3C);
    // The optional header starts 24 bytes after the PE signature and its directory table 96 bytes
    // further on; exports are the first entry.
    uint32_t dir_rva = *reinterpret_cast<uint32_t*>(b + pe + 24 + 96);
    if (dir_rva == 0) return nullptr;
    uint32_t count = *reinterpret_cast<uint32_t*>(b + dir_rva + 24);
    auto* functions = reinterpret_cast<uint32_t*>(b + *reinterpret_cast<uint32_t*>(b + dir_rva + 28));
    auto* names = reinterpret_cast<uint32_t*>(b + *reinterpret_cast<uint32_t*>(b + dir_rva + 32));
    auto* ordinals = reinterpret_cast<uint16_t*>(b + *reinterpret_cast<uint32_t*>(b + dir_rva + 36));
    for (uint32_t i = 0; i < count; ++i)
        if (std::strcmp(reinterpret_cast<char*>(b + names[i]), wanted) == 0) return b + functions[ordinals[i]];
    return nullptr;
}

namespace {
int g_images_mapped = 0;  // images mapped now, for the soak's count of loaded libraries
}  // namespace

// Returns null and fills *error, if given, on failure. Until the mapping is made a failure has
// nothing to undo; from then on each exit must release it, first with munmap and, once the
// PeModule exists, through unload.
PeModule* PeModule::load(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) -> PeModule* {
        if (error) *error = path + ": " + why;
        return nullptr;
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot open");
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (file.size() < 0x40 || file[0] != 'M' || file[1] != 'Z') return fail("not an MZ file");
    if (!ensure_thread_block()) return fail("cannot give this thread a Windows thread block");
    platform_set_image_loader(&kImageLoader);
    const uint32_t pe = read_at<uint32_t>(file, 0x3C);
    if (read_at<uint32_t>(file, pe) != 0x00004550) return fail("no PE signature");
    if (read_at<uint16_t>(file, pe + 4) != 0x14C) return fail("not an i386 image");
    const uint16_t sections = read_at<uint16_t>(file, pe + 6);
    const uint16_t optional_size = read_at<uint16_t>(file, pe + 20);
    const size_t opt = pe + 24;
    if (read_at<uint16_t>(file, opt) != 0x10B) return fail("not PE32");
    const uint32_t entry = read_at<uint32_t>(file, opt + 16);
    const uint32_t image_base = read_at<uint32_t>(file, opt + 28);
    const uint32_t image_size = read_at<uint32_t>(file, opt + 56);
    const uint32_t header_size = read_at<uint32_t>(file, opt + 60);
    // Each directory entry is 8 bytes, address then size, so entry 5 is read at opt + 136 and opt
    // + 140.
    auto dir = [&](int i, uint32_t* rva, uint32_t* size) {
        *rva = read_at<uint32_t>(file, opt + 96 + 8 * i);
        *size = read_at<uint32_t>(file, opt + 100 + 8 * i);
    };
    if (image_size == 0 || image_size > (256u << 20) || header_size > file.size()) return fail("bad image size");

    void* mem = mmap(nullptr, image_size, PROT_READ | PROT_WRITE | PROT_EXEC, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mem == MAP_FAILED) return fail("cannot map the image");
    auto* b = static_cast<uint8_t*>(mem);
    std::memcpy(b, file.data(), header_size);
    const size_t section_table = opt + optional_size;
    for (uint16_t i = 0; i < sections; ++i) {
        const size_t s = section_table + 40 * i;
        const uint32_t vsize = read_at<uint32_t>(file, s + 8), rva = read_at<uint32_t>(file, s + 12);
        const uint32_t raw_size = read_at<uint32_t>(file, s + 16), raw = read_at<uint32_t>(file, s + 20);
        // Copies the smaller of the two sizes, because raw data is padded to the file's alignment;
        // a virtual size of 0 means the raw size counts. With vsize 0x3000 and raw size 0x200,
        // 0x200 bytes are copied and the rest stays zero from the anonymous mapping, as
        // uninitialised data needs.
        const uint32_t n = raw_size < vsize || vsize == 0 ? raw_size : vsize;
        if (rva + (vsize > n ? vsize : n) > image_size || raw + n > file.size()) {
            munmap(mem, image_size);
            return fail("section outside the image or the file");
        }
        std::memcpy(b + rva, file.data() + raw, n);
    }

    auto* module = new PeModule;
    ++g_images_mapped;
    module->base_ = mem;
    module->size_ = image_size;
    module->entry_rva_ = entry;

    // Base relocations: everything was linked for image_base.
    uint32_t rva, size;
    dir(5, &rva, &size);
    // Unsigned arithmetic makes this work in both directions: linked for 0x10000000 and mapped at
    // 0x08000000, delta is 0xF8000000, and adding it wraps to the right address.
    const uint32_t delta = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(mem)) - image_base;
    for (uint32_t off = 0; rva && off + 8 <= size;) {
        const uint32_t page = *reinterpret_cast<uint32_t*>(b + rva + off);
        const uint32_t block = *reinterpret_cast<uint32_t*>(b + rva + off + 4);
        // A block includes its own 8-byte header, so a smaller size is malformed, and a size of 0
        // would keep the loop from advancing.
        if (block < 8) break;
        for (uint32_t k = 8; k + 2 <= block; k += 2) {
            const uint16_t e = *reinterpret_cast<uint16_t*>(b + rva + off + k);
            // The top 4 bits are the type and the low 12 the offset in the page: 0x3A10 patches
            // the 32-bit word at page + 0xA10. Type 3 is the full 32-bit fix-up; others, such as
            // the type 0 padding, are skipped.
            if ((e >> 12) == 3) *reinterpret_cast<uint32_t*>(b + page + (e & 0xFFF)) += delta;
        }
        off += block;
    }

    // Imports.
    dir(1, &rva, &size);
    // Import descriptors are 20 bytes each, and one with a zero name address ends the list.
    for (uint32_t d = rva; rva && *reinterpret_cast<uint32_t*>(b + d + 12) != 0; d += 20) {
        const std::string dll = reinterpret_cast<char*>(b + *reinterpret_cast<uint32_t*>(b + d + 12));
        uint32_t lookup = *reinterpret_cast<uint32_t*>(b + d);
        const uint32_t iat = *reinterpret_cast<uint32_t*>(b + d + 16);
        // Some linkers leave out the separate lookup table. The address table then holds the same
        // entries until it is bound, and each slot is read before it is overwritten.
        if (lookup == 0) lookup = iat;
        for (uint32_t i = 0;; ++i) {
            const uint32_t thunk = *reinterpret_cast<uint32_t*>(b + lookup + 4 * i);
            if (thunk == 0) break;
            // The high bit marks an import by ordinal, held in the low 16 bits. Otherwise the
            // entry is the address of a 2-byte hint followed by the name, hence the + 2.
            const char* name = (thunk & 0x80000000u) ? nullptr : reinterpret_cast<char*>(b + thunk + 2);
            const uint32_t ordinal = (thunk & 0x80000000u) ? (thunk & 0xFFFF) : 0;
            void* target = bind(dll, name, ordinal);
            if (!target) {
                std::string what = dll + "!" + (name ? name : "#" + std::to_string(ordinal));
                module->unbound_.push_back(what);
                target = trap_for(what);
            }
            *reinterpret_cast<uint32_t*>(b + iat + 4 * i) = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(target));
        }
    }

    // Resources: type / name / language, as FindResourceA will look them up.
    dir(2, &rva, &size);
    if (rva) {
        // Walks one directory table: a 16-byte header with the counts of named and numbered
        // entries at 12 and 14, then 8 bytes per entry. Offsets are relative to the start of the
        // resource directory.
        auto entries = [&](uint32_t table_off, auto&& each) {
            const uint16_t named = *reinterpret_cast<uint16_t*>(b + rva + table_off + 12);
            const uint16_t ids = *reinterpret_cast<uint16_t*>(b + rva + table_off + 14);
            for (uint32_t i = 0; i < uint32_t(named) + ids; ++i) {
                const uint32_t name = *reinterpret_cast<uint32_t*>(b + rva + table_off + 16 + 8 * i);
                const uint32_t target = *reinterpret_cast<uint32_t*>(b + rva + table_off + 20 + 8 * i);
                each(name, target);
            }
        };
        auto label = [&](uint32_t name, uint32_t* id, const char** text) {
            *id = 0;
            *text = nullptr;
            // The high bit marks a name rather than a number. The name is a 16-bit length followed
            // by that many 16-bit characters with no terminator, so it is copied into a string of
            // the module's, keeping the low byte of each character.
            if (name & 0x80000000u) {
                const uint8_t* s = b + rva + (name & 0x7FFFFFFFu);
                const uint16_t n = *reinterpret_cast<const uint16_t*>(s);
                std::string ascii;
                for (uint16_t k = 0; k < n; ++k) ascii += static_cast<char>(*reinterpret_cast<const uint16_t*>(s + 2 + 2 * k));
                module->resource_names_.push_back(ascii);
                *text = module->resource_names_.back().c_str();
            } else {
                *id = name;
            }
        };
        entries(0, [&](uint32_t type_name, uint32_t type_dir) {
            // The high bit of an entry's target only says that it leads to another table; it has
            // to be masked off to get the offset.
            entries(type_dir & 0x7FFFFFFFu, [&](uint32_t res_name, uint32_t res_dir) {
                entries(res_dir & 0x7FFFFFFFu, [&](uint32_t, uint32_t data_entry) {
                    ResourceEntry e{};
                    label(type_name, &e.type_id, &e.type_name);
                    label(res_name, &e.name_id, &e.name);
                    // Unlike the offsets in the tables, the data's address is relative to the
                    // image base, so rva is not added here.
                    e.data = b + *reinterpret_cast<uint32_t*>(b + rva + data_entry);
                    e.size = *reinterpret_cast<uint32_t*>(b + rva + data_entry + 4);
                    module->resources_.push_back(e);
                });
            });
        });
        // Registered only once the list is complete, because another push_back could move the
        // entries that data() points to.
        platform_register_module_resources(mem, module->resources_.data(),
                                           static_cast<uint32_t>(module->resources_.size()));
    }

    g_last_image = mem;
    // TLS callbacks, then the entry point, both for process attach.
    using DllEntry = int(__attribute__((stdcall)) *)(void*, uint32_t, void*);
    dir(9, &rva, &size);
    if (rva) {
        // This field holds an absolute address rather than one relative to the image, and the
        // relocations above have already corrected it, so b is not added. The list it points to
        // ends with a zero.
        const uint32_t callbacks = *reinterpret_cast<uint32_t*>(b + rva + 12);
        for (auto* cb = reinterpret_cast<uint32_t*>(static_cast<uintptr_t>(callbacks)); cb && *cb; ++cb)
            reinterpret_cast<DllEntry>(static_cast<uintptr_t>(*cb))(mem, 1, nullptr);
    }
    // An image without an entry point counts as attached. If the entry point answers 0, unload
    // still calls it once more for detach before the mapping goes.
    if (entry && reinterpret_cast<DllEntry>(b + entry)(mem, 1, nullptr) == 0) {
        unload(module);
        return fail("the module's entry point refused to attach");
    }
    return module;
}

// Ends the module's life and frees it; null is ignored. The order matters: the detach call needs
// the code still mapped, and the resource entries point into both the image and the PeModule, so
// they are unregistered before either goes.
void PeModule::unload(PeModule* module) {
    if (!module) return;
    using DllEntry = int(__attribute__((stdcall)) *)(void*, uint32_t, void*);
    if (module->entry_rva_) reinterpret_cast<DllEntry>(static_cast<uint8_t*>(module->base_) + module->entry_rva_)(module->base_, 0, nullptr);
    platform_unregister_module_resources(module->base_);
    munmap(module->base_, module->size_);
    delete module;
    --g_images_mapped;
}

int PeModule::images_mapped() { return g_images_mapped; }

}  // namespace host

#endif
