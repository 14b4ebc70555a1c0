// The Win32 subset the modules call. On Windows this is the system's own
// API; in the native build the same names come from the stand-in library
// (platform_stand_in.cpp), which maps module loading to dlopen and serves
// resources compiled into each module.
#pragma once

#if defined(_WIN32)
#include <windows.h>
#else

#include <cstdint>

#define WINAPI __attribute__((stdcall))

typedef void* HMODULE;
typedef HMODULE HINSTANCE;
typedef void* HRSRC;
typedef void* HGLOBAL;
typedef void* HLOCAL;
typedef void* HWND;
typedef const char* LPCSTR;
typedef char* LPSTR;
typedef int BOOL;
typedef uint32_t DWORD;
typedef uint32_t UINT;
typedef uintptr_t SIZE_T;
typedef int (WINAPI* FARPROC)();

#define MAKEINTRESOURCEA(i) (reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(static_cast<uint16_t>(i))))
#define MAKEINTRESOURCE MAKEINTRESOURCEA
#define IS_INTRESOURCE(p) ((reinterpret_cast<uintptr_t>(p) >> 16) == 0)
#define RT_BITMAP MAKEINTRESOURCEA(2)
#define RT_RCDATA MAKEINTRESOURCEA(10)
#define LMEM_FIXED 0x0000
#define LMEM_ZEROINIT 0x0040
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)

extern "C" {
HMODULE WINAPI LoadLibraryA(LPCSTR name);
HMODULE WINAPI GetModuleHandleA(LPCSTR name);
FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR name);
BOOL WINAPI FreeLibrary(HMODULE module);
HWND WINAPI FindWindowExA(HWND parent, HWND child_after, LPCSTR class_name, LPCSTR window_name);
HWND WINAPI GetActiveWindow();
HRSRC WINAPI FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
HGLOBAL WINAPI LoadResource(HMODULE module, HRSRC resource);
void* WINAPI LockResource(HGLOBAL data);
DWORD WINAPI SizeofResource(HMODULE module, HRSRC resource);
int __attribute__((cdecl)) wsprintfA(LPSTR out, LPCSTR fmt, ...);
HLOCAL WINAPI LocalAlloc(UINT flags, SIZE_T bytes);
HLOCAL WINAPI LocalFree(HLOCAL mem);
}

#endif
