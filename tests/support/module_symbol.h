// Finds a module-wide variable of the loaded module by its symbol, so that a
// test can watch state that crosses gauges (a caution flag, say) even when
// the gauge that reads it is not on the panel. The module exports only its
// two records; the address comes from the symbol table the linker leaves in
// the module file (ELF .symtab natively, the COFF symbol table of a .gau, or
// of its debug file beside it once the .gau is stripped), placed at the
// module's load base as the emulator reports it.
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/emulator.h"

namespace testing_support {

namespace detail {
inline uint32_t u32_at(const std::vector<unsigned char>& f, size_t at) {
    if (at + 4 > f.size()) return 0;
    return f[at] | (f[at + 1] << 8) | (f[at + 2] << 16) | (static_cast<uint32_t>(f[at + 3]) << 24);
}
inline uint16_t u16_at(const std::vector<unsigned char>& f, size_t at) {
    if (at + 2 > f.size()) return 0;
    return static_cast<uint16_t>(f[at] | (f[at + 1] << 8));
}
inline std::string c_string_at(const std::vector<unsigned char>& f, size_t at) {
    std::string s;
    while (at < f.size() && f[at] != 0) s.push_back(static_cast<char>(f[at++]));
    return s;
}

// Whether the zero-terminated name at `at` is `name`, without copying it.
inline bool name_at(const std::vector<unsigned char>& f, size_t at, const std::string& name) {
    if (at >= f.size() || f.size() - at <= name.size()) return false;
    return std::memcmp(&f[at], name.data(), name.size()) == 0 && f[at + name.size()] == 0;
}

// Offset of the symbol from the load base, or 0 when it is not there.
inline uint32_t elf_symbol(const std::vector<unsigned char>& f, const std::string& name) {
    const uint32_t shoff = u32_at(f, 32);
    const uint16_t shentsize = u16_at(f, 46), shnum = u16_at(f, 48);
    for (uint32_t i = 0; i < shnum; ++i) {
        const size_t sh = shoff + i * shentsize;
        if (u32_at(f, sh + 4) != 2) continue;  // SHT_SYMTAB
        const size_t strtab = u32_at(f, shoff + u32_at(f, sh + 24) * shentsize + 16);
        const uint32_t offset = u32_at(f, sh + 16), size = u32_at(f, sh + 20);
        for (size_t s = offset; s + 16 <= offset + size; s += 16)
            if (name_at(f, strtab + u32_at(f, s), name)) return u32_at(f, s + 4);
    }
    return 0;
}

// Relative address of the symbol in the mapped image, or 0. Names of the
// i686 toolchain carry a leading underscore.
inline uint32_t pe_symbol(const std::vector<unsigned char>& f, const std::string& name) {
    const size_t pe = u32_at(f, 0x3C);
    const size_t file_header = pe + 4;
    const uint16_t sections = u16_at(f, file_header + 2);
    const uint32_t symbols = u32_at(f, file_header + 8), count = u32_at(f, file_header + 12);
    const size_t section_table = file_header + 20 + u16_at(f, file_header + 16);
    const size_t strings = symbols + count * 18;
    for (uint32_t i = 0; symbols != 0 && i < count; ++i) {
        const size_t s = symbols + i * 18;
        std::string sym;
        if (u32_at(f, s) == 0)
            sym = c_string_at(f, strings + u32_at(f, s + 4));
        else
            sym.assign(reinterpret_cast<const char*>(&f[s]), strnlen(reinterpret_cast<const char*>(&f[s]), 8));
        const int16_t section = static_cast<int16_t>(u16_at(f, s + 12));
        if ((sym == name || sym == "_" + name) && section > 0 && section <= sections)
            return u32_at(f, section_table + (section - 1) * 40 + 12) + u32_at(f, s + 8);
        i += f[s + 17];  // auxiliary records
    }
    return 0;
}
}  // namespace detail

// The address of the module variable with this (mangled) name, or null.
// The symbol's offset is found once per module file and name (a module file
// is large, and reading it for every test is slow under the sanitizers).
inline void* module_symbol(const host::Emulator& host, const std::string& name) {
    if (host.module_handle() == nullptr) return nullptr;
    static std::string cached_path, cached_name;
    static uint32_t cached_offset = 0;
    if (cached_path != host.path() || cached_name != name) {
        auto symbol_in = [&](const std::string& path) -> uint32_t {
            std::ifstream in(path, std::ios::binary | std::ios::ate);
            const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
            std::vector<unsigned char> f(size > 0 ? static_cast<size_t>(size) : 0);
            in.seekg(0);
            if (!f.empty()) in.read(reinterpret_cast<char*>(f.data()), size);
            if (f.size() >= 64 && std::memcmp(f.data(), "\x7f" "ELF", 4) == 0) return detail::elf_symbol(f, name);
            if (f.size() >= 64 && f[0] == 'M' && f[1] == 'Z') return detail::pe_symbol(f, name);
            return 0;
        };
        uint32_t offset = symbol_in(host.path());
        // A shipped .gau is stripped: its symbols are in dist/debug/<file>.debug,
        // the file its .gnu_debuglink names, with the same section layout.
        const size_t slash = host.path().find_last_of('/');
        if (offset == 0 && slash != std::string::npos) {
            const std::string dir = host.path().substr(0, slash);
            const size_t up = dir.find_last_of('/');
            if (up != std::string::npos)
                offset = symbol_in(dir.substr(0, up) + "/debug/" + host.path().substr(slash + 1) + ".debug");
        }
        cached_path = host.path();
        cached_name = name;
        cached_offset = offset;
    }
    if (cached_offset == 0) return nullptr;
    return static_cast<char*>(host.module_handle()) + cached_offset;
}

}  // namespace testing_support
