// Sanitizer defaults of the test programs. The leak checker stops the other
// threads of the process to scan them, which it cannot do where 32-bit
// programs run through qemu-user; leaks of the modules would show as
// outstanding LocalAlloc blocks and stand-in objects in the tests instead.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
// An undefined-behaviour report ends the program with an abort, so that a
// test's own crash handler (the chaos run's) can say where it was.
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1:abort_on_error=1"; }
