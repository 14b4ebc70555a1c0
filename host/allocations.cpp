#include "allocations.h"

#include <cstddef>

#if !defined(_WIN32)
#include "platform/platform_control.h"
#endif

namespace host {
namespace {
const volatile int* g_context = nullptr;  // set once the platform is there
volatile uint64_t g_allocations = 0;
}  // namespace

extern bool g_hooked;

void note_allocation() {
#if !defined(_WIN32)
    if (g_context != nullptr && *g_context == kPlatformContextModule) g_allocations = g_allocations + 1;
#endif
}

#if defined(_WIN32) || defined(__EMSCRIPTEN__)
bool g_hooked = false;
#elif defined(__SANITIZE_ADDRESS__)
bool g_hooked = false;  // set when the sanitizer takes the hook
#else
bool g_hooked = true;
#endif
bool allocations_counted() { return g_hooked; }

uint64_t module_allocations() { return g_allocations; }

void start_counting_allocations() {
#if !defined(_WIN32)
    if (g_context == nullptr) g_context = platform_context_word();
#endif
}

}  // namespace host

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's own hook (its header is not always installed).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                         void (*free_hook)(const volatile void*));

namespace {
void on_malloc(const volatile void*, size_t) { host::note_allocation(); }
void on_free(const volatile void*) {}
struct InstallHook {
    InstallHook() { host::g_hooked = __sanitizer_install_malloc_and_free_hooks(on_malloc, on_free) != 0; }  // it wants both
} install_hook;
}  // namespace
#else
// The program's own malloc family, in front of the C library's: every call
// from a module (and from the C++ runtime on its behalf) comes here first.
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);

void* malloc(size_t n) {
    host::note_allocation();
    return __libc_malloc(n);
}
void* calloc(size_t n, size_t m) {
    host::note_allocation();
    return __libc_calloc(n, m);
}
void* realloc(void* p, size_t n) {
    host::note_allocation();
    return __libc_realloc(p, n);
}
void* memalign(size_t alignment, size_t n) {
    host::note_allocation();
    return __libc_memalign(alignment, n);
}
void* aligned_alloc(size_t alignment, size_t n) {
    host::note_allocation();
    return __libc_memalign(alignment, n);
}
int posix_memalign(void** out, size_t alignment, size_t n) {
    host::note_allocation();
    void* p = __libc_memalign(alignment, n);
    if (p == nullptr) return 12;  // ENOMEM
    *out = p;
    return 0;
}
}
#endif
#endif
