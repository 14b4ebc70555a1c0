/*
 * Preloaded into Wine's 32-bit processes when they run through qemu-user
 * (qemu-i386 7.x), on kernels that cannot run 32-bit code themselves. It
 * mends three places where qemu-user differs from a kernel in ways Wine
 * depends on. The scripts hand it to qemu alone (QEMU_SET_ENV=LD_PRELOAD=...),
 * so no native process ever loads it; it would also be harmless there.
 *
 * 1. Reservations. Wine reserves its address space with MAP_FIXED_NOREPLACE,
 *    up to the top of the 4 GiB space, splitting every refused range in two
 *    and trying again down to 64 KiB pieces. qemu takes the flag as a mere
 *    hint: it searches the whole guest space page by page for another place
 *    (milliseconds each time), and the guest space ends below 4 GiB
 *    (QEMU_RESERVED_VA), so thousands of such searches come before Wine even
 *    reaches its server. A kernel refuses such a request at once: so do we,
 *    without asking qemu for what lies past the end of the guest space, and
 *    by undoing a mapping that qemu put elsewhere.
 *
 * 2. Thread descriptors. qemu keeps one descriptor table for all threads,
 *    so the thread-storage entry the C library points %gs at holds the base
 *    of whichever thread set it last, and a thread reloading %gs (every
 *    return from a signal handler does) lands on another thread's data.
 *    Wine's %fs (the Windows thread block) has the same trouble. Each thread
 *    therefore gets its own entry in the local descriptor table for %gs, and
 *    Wine is steered to its own per-thread local entries for %fs by failing
 *    its request for a shared thread-storage entry.
 *
 * 3. Trap numbers. qemu hands every fault to the handler with trap number
 *    -1, which Wine takes for an unknown trap: access violations turn into
 *    illegal instructions and stacks cannot grow through guard pages. The
 *    number a kernel would give is filled in from the signal before Wine's
 *    own handler runs.
 *
 * Built as a 32-bit shared object by scripts/wine_env.sh:
 *   gcc -m32 -O2 -shared -fPIC qemu_wine_fix.c -o qemu_wine_fix.so -ldl -lpthread
 */
#define _GNU_SOURCE
#include <asm/ldt.h>
#include <dlfcn.h>
#include <errno.h>
#include <pthread.h>
#include <signal.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <ucontext.h>

#if !defined(__i386__)
#error "qemu_wine_fix is for 32-bit x86 processes only"
#endif

#ifndef MAP_FIXED_NOREPLACE
#define MAP_FIXED_NOREPLACE 0x100000
#endif

#define EXPORT __attribute__((visibility("default")))

/* A system call straight to the kernel (here: to qemu), six arguments, the
 * sixth in %ebp. Returns the kernel's value: -errno on failure. */
static long raw_syscall(long nr, long a1, long a2, long a3, long a4, long a5, long a6)
{
    long block[2] = {nr, a6};
    long ret;
    __asm__ volatile("push %%ebp\n\t"
                     "mov 4(%%eax), %%ebp\n\t"
                     "mov (%%eax), %%eax\n\t"
                     "int $0x80\n\t"
                     "pop %%ebp"
                     : "=a"(ret)
                     : "a"(block), "b"(a1), "c"(a2), "d"(a3), "S"(a4), "D"(a5)
                     : "memory");
    return ret;
}

static long errno_result(long ret)
{
    if (ret < 0 && ret > -4096) {
        errno = (int)-ret;
        return -1;
    }
    return ret;
}

/* ---- 1. reservations ---------------------------------------------------- */

static uint64_t guest_end;  /* first address past the guest space; 0: unknown */

static void *map_pages(void *addr, size_t len, int prot, int flags, int fd, uint64_t offset)
{
    if (offset & 0xfff) {
        errno = EINVAL;
        return MAP_FAILED;
    }
    if ((flags & MAP_FIXED_NOREPLACE) && guest_end && (uint64_t)(uintptr_t)addr + len > guest_end) {
        errno = ENOMEM;  /* past the end of the guest's address space */
        return MAP_FAILED;
    }
    long ret = raw_syscall(SYS_mmap2, (long)addr, (long)len, prot, flags, fd, (long)(offset >> 12));
    if (ret < 0 && ret > -4096) {
        errno = (int)-ret;
        return MAP_FAILED;
    }
    void *got = (void *)ret;
    if ((flags & MAP_FIXED_NOREPLACE) && addr && got != addr) {
        /* Placed elsewhere: the range was taken. Undo it and say so. */
        raw_syscall(SYS_munmap, (long)got, (long)len, 0, 0, 0, 0);
        errno = EEXIST;
        return MAP_FAILED;
    }
    return got;
}

EXPORT void *mmap(void *addr, size_t len, int prot, int flags, int fd, off_t offset)
{
    return map_pages(addr, len, prot, flags, fd, (uint32_t)offset);
}

EXPORT void *mmap64(void *addr, size_t len, int prot, int flags, int fd, off64_t offset)
{
    return map_pages(addr, len, prot, flags, fd, (uint64_t)offset);
}

/* ---- 2. thread descriptors ---------------------------------------------- */

/* Local descriptor entries taken for %gs. Wine keeps its own entries at 512
 * and above when it sees the C library in the local table. */
enum { kFirstEntry = 16, kEntryEnd = 512 };
static unsigned char entry_taken[kEntryEnd];
static unsigned short shared_gs;  /* the C library's (shared) selector */
static pthread_key_t entry_key;
static pthread_mutex_t create_lock = PTHREAD_MUTEX_INITIALIZER;

static uintptr_t thread_base(void)
{
    uintptr_t base;  /* the thread control block starts with its own address */
    __asm__ volatile("movl %%gs:0, %0" : "=r"(base));
    return base;
}

static unsigned short current_gs(void)
{
    unsigned short sel;
    __asm__ volatile("movw %%gs, %0" : "=r"(sel));
    return sel;
}

static void load_gs(unsigned short sel)
{
    __asm__ volatile("movw %0, %%gs" : : "r"(sel) : "memory");
}

static void describe(struct user_desc *d, unsigned entry, uintptr_t base)
{
    memset(d, 0, sizeof *d);
    d->entry_number = entry;
    d->base_addr = (unsigned)base;
    d->limit = 0xfffff;
    d->seg_32bit = 1;
    d->limit_in_pages = 1;
    d->useable = 1;
}

static void release_entry(void *value)
{
    unsigned entry = (unsigned)(uintptr_t)value - 1;
    if (entry < kEntryEnd)
        __atomic_store_n(&entry_taken[entry], 0, __ATOMIC_RELEASE);
}

/* Moves the calling thread's %gs onto an entry of its own. Called with the
 * shared entry still describing this thread (at start-up and first thing in
 * a new thread, signals blocked). Without a free entry the thread stays on
 * the shared one, as it would be without this library. */
static void own_gs_entry(int releasable)
{
    for (unsigned entry = kFirstEntry; entry < kEntryEnd; ++entry) {
        if (__atomic_exchange_n(&entry_taken[entry], 1, __ATOMIC_ACQUIRE))
            continue;
        struct user_desc d;
        describe(&d, entry, thread_base());
        if (raw_syscall(SYS_modify_ldt, 1, (long)&d, sizeof d, 0, 0, 0) < 0) {
            release_entry((void *)(uintptr_t)(entry + 1));
            return;
        }
        load_gs((unsigned short)(entry * 8 + 7));  /* local table, ring 3 */
        if (releasable)
            pthread_setspecific(entry_key, (void *)(uintptr_t)(entry + 1));
        return;
    }
}

/* Points the shared entry at the calling thread. */
static void claim_shared_entry(void)
{
    struct user_desc d;
    describe(&d, shared_gs >> 3, thread_base());
    raw_syscall(SYS_set_thread_area, (long)&d, 0, 0, 0, 0, 0);
}

struct start_block {
    void *(*routine)(void *);
    void *arg;
    sigset_t mask;
};

static void *thread_start(void *p)
{
    struct start_block block = *(struct start_block *)p;
    own_gs_entry(1);
    free(p);
    pthread_sigmask(SIG_SETMASK, &block.mask, NULL);
    return block.routine(block.arg);
}

/* The C library gives a new thread the entry its creator's %gs names, and
 * qemu loads the new thread's %gs from the creator's selector. So the
 * creator stands on the shared entry while the thread is made (one creator
 * at a time, signals blocked so that nothing reloads %gs meanwhile), and the
 * new thread moves to an entry of its own before it unblocks signals. */
EXPORT int pthread_create(pthread_t *thread, const pthread_attr_t *attr,
                          void *(*routine)(void *), void *arg)
{
    static int (*real_create)(pthread_t *, const pthread_attr_t *, void *(*)(void *), void *);
    if (!real_create)
        real_create = (int (*)(pthread_t *, const pthread_attr_t *, void *(*)(void *), void *))
            dlsym(RTLD_NEXT, "pthread_create");
    if (!shared_gs)
        return real_create(thread, attr, routine, arg);

    struct start_block *block = malloc(sizeof *block);
    if (!block)
        return EAGAIN;
    block->routine = routine;
    block->arg = arg;
    sigset_t all, old;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &old);
    block->mask = old;

    pthread_mutex_lock(&create_lock);
    unsigned short own = current_gs();
    claim_shared_entry();
    load_gs(shared_gs);
    int ret = real_create(thread, attr, thread_start, block);
    claim_shared_entry();  /* the new thread took it over */
    load_gs(own);
    pthread_mutex_unlock(&create_lock);

    pthread_sigmask(SIG_SETMASK, &old, NULL);
    if (ret != 0)
        free(block);
    return ret;
}

/* A process forked while another thread makes a thread must not inherit
 * the lock held. */
static void fork_prepare(void) { pthread_mutex_lock(&create_lock); }
static void fork_done(void) { pthread_mutex_unlock(&create_lock); }

/* Wine asks for a thread-storage entry (number -1: any free one) for %fs;
 * told there is none, it gives every thread a local entry of its own. */
EXPORT long syscall(long nr, ...)
{
    va_list ap;
    long a[6];
    va_start(ap, nr);
    for (int i = 0; i < 6; ++i)
        a[i] = va_arg(ap, long);
    va_end(ap);
    if (nr == SYS_set_thread_area && a[0] &&
        ((struct user_desc *)a[0])->entry_number == (unsigned)-1) {
        errno = ENOSYS;
        return -1;
    }
    return errno_result(raw_syscall(nr, a[0], a[1], a[2], a[3], a[4], a[5]));
}

/* ---- 3. trap numbers ---------------------------------------------------- */

enum { kTrapDivide = 0, kTrapBreakpoint = 3, kTrapOverflow = 4, kTrapDebug = 1,
       kTrapInvalidOpcode = 6, kTrapProtection = 13, kTrapPageFault = 14,
       kTrapFloat = 16, kTrapAlignment = 17 };

static int kernel_trap(int sig, const siginfo_t *info)
{
    switch (sig) {
    case SIGSEGV:
        return info->si_code == SI_KERNEL ? kTrapProtection : kTrapPageFault;
    case SIGBUS:
        return info->si_code == BUS_ADRALN ? kTrapAlignment : kTrapPageFault;
    case SIGILL:
        return kTrapInvalidOpcode;
    case SIGFPE:
        return info->si_code == FPE_INTDIV ? kTrapDivide
             : info->si_code == FPE_INTOVF ? kTrapOverflow
             : kTrapFloat;
    case SIGTRAP:
        return info->si_code == TRAP_TRACE ? kTrapDebug : kTrapBreakpoint;
    }
    return -1;
}

static int mends_trap(int sig)
{
    return sig == SIGSEGV || sig == SIGBUS || sig == SIGILL || sig == SIGFPE || sig == SIGTRAP;
}

static struct sigaction wanted[NSIG];

static void fault_trampoline(int sig, siginfo_t *info, void *context)
{
    ucontext_t *uc = context;
    if (uc && (int)uc->uc_mcontext.gregs[REG_TRAPNO] == -1)
        uc->uc_mcontext.gregs[REG_TRAPNO] = kernel_trap(sig, info);
    const struct sigaction *w = &wanted[sig];
    if (w->sa_flags & SA_SIGINFO)
        w->sa_sigaction(sig, info, context);
    else
        w->sa_handler(sig);
}

EXPORT int sigaction(int sig, const struct sigaction *act, struct sigaction *old)
{
    static int (*real_sigaction)(int, const struct sigaction *, struct sigaction *);
    if (!real_sigaction)
        real_sigaction = (int (*)(int, const struct sigaction *, struct sigaction *))
            dlsym(RTLD_NEXT, "sigaction");
    if (sig <= 0 || sig >= NSIG || !mends_trap(sig))
        return real_sigaction(sig, act, old);

    struct sigaction previous;
    if (real_sigaction(sig, NULL, &previous) != 0)
        return -1;
    if (previous.sa_sigaction == fault_trampoline)
        previous = wanted[sig];
    if (act) {
        struct sigaction installed = *act;
        if (act->sa_handler != SIG_DFL && act->sa_handler != SIG_IGN) {
            wanted[sig] = *act;
            installed.sa_sigaction = fault_trampoline;
            installed.sa_flags |= SA_SIGINFO;
        }
        if (real_sigaction(sig, &installed, NULL) != 0)
            return -1;
    }
    if (old)
        *old = previous;
    return 0;
}

/* ---- start-up ----------------------------------------------------------- */

/* Children that qemu starts get the preload again from QEMU_SET_ENV; native
 * children (the 64-bit server, shells) must not see a 32-bit library in
 * LD_PRELOAD, so it leaves the environment here. */
static void forget_preload(void)
{
    const char *list = getenv("LD_PRELOAD");
    if (list && strstr(list, "qemu_wine_fix") && !strchr(list, ' ') && !strchr(list, ':'))
        unsetenv("LD_PRELOAD");
}

__attribute__((constructor)) static void qemu_wine_fix_init(void)
{
    forget_preload();
    const char *reserved = getenv("QEMU_RESERVED_VA");
    if (reserved)
        guest_end = strtoull(reserved, NULL, 0);
    unsigned short gs = current_gs();
    if (!gs || (gs & 4))
        return;  /* no thread storage in the global table: nothing to mend */
    if (pthread_key_create(&entry_key, release_entry) != 0 ||
        pthread_atfork(fork_prepare, fork_done, fork_done) != 0)
        return;
    shared_gs = gs;
    own_gs_entry(0);
}
