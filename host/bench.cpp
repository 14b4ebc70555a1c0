// gauge_bench: drive a gauge module through the host emulator from the
// command line.
//
//   gauge_bench MODULE [--gauge NAME]... [--set ID=VALUE]... [--refresh N]
//               [--click NAME:X,Y]...
//
// Loads MODULE (a .gau under Windows/Wine, a native .so otherwise), installs
// the named gauges (all of them by default), sets simulator variables,
// refreshes, clicks, and prints every element's visibility, value and text
// and every key event the module sent.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/emulator.h"

namespace {

const char* kind_name(uint32_t kind) {
    static const char* names[] = {"static", "needle", "string", "slider", "icon", "moving", "sprite"};
    return kind < 7 ? names[kind] : "?";
}

int usage() {
    std::fprintf(stderr,
                 "usage: gauge_bench MODULE [--gauge NAME]... [--set ID=VALUE]... [--refresh N] "
                 "[--click NAME:X,Y]...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    std::string module = argv[1];
    std::vector<std::string> names;
    std::vector<std::pair<uint32_t, double>> sets;
    std::vector<std::string> clicks;
    int refreshes = 1;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (i + 1 >= argc) return usage();
        std::string v = argv[++i];
        if (a == "--gauge") {
            names.push_back(v);
        } else if (a == "--set") {
            auto eq = v.find('=');
            if (eq == std::string::npos) return usage();
            sets.emplace_back(static_cast<uint32_t>(std::strtoul(v.c_str(), nullptr, 0)), std::strtod(v.c_str() + eq + 1, nullptr));
        } else if (a == "--refresh") {
            refreshes = std::atoi(v.c_str());
        } else if (a == "--click") {
            clicks.push_back(v);
        } else {
            return usage();
        }
    }

    host::Emulator emu;
    if (!emu.load(module)) return 1;
    if (names.empty()) names = emu.gauge_names();
    std::printf("module %s: %zu gauge(s)\n", module.c_str(), emu.gauge_names().size());
    for (auto& s : sets) emu.set(s.first, s.second);

    std::vector<host::Gauge*> gauges;
    for (auto& n : names)
        if (host::Gauge* g = emu.install(n)) gauges.push_back(g);
    emu.refresh_all(refreshes);
    for (auto& c : clicks) {
        auto colon = c.rfind(':');
        auto comma = c.find(',', colon == std::string::npos ? 0 : colon);
        if (colon == std::string::npos || comma == std::string::npos) return usage();
        std::string gname = c.substr(0, colon);
        int x = std::atoi(c.c_str() + colon + 1), y = std::atoi(c.c_str() + comma + 1);
        for (host::Gauge* g : gauges)
            if (g->name() == gname) std::printf("click %s at (%d,%d): %s\n", gname.c_str(), x, y, g->click(x, y) ? "hit" : "missed");
    }
    if (!clicks.empty()) emu.refresh_all(1);

    for (host::Gauge* g : gauges) {
        std::printf("gauge \"%s\" (version %u, %zu elements in the chain)\n", g->name().c_str(),
                    g->version() == 0x262 ? 610u : g->version() == 0x2BC ? 700u : 800u, g->chain_length());
        for (size_t p = 0; p < g->chain_length(); ++p) {
            host::Element& e = g->at(static_cast<uint32_t>(p));
            std::printf("  %2zu %-7s %-7s", p, kind_name(e.kind()), e.hidden() ? "hidden" : "shown");
            if (e.kind() == 2)
                std::printf(" \"%s\"", e.text.c_str());
            else if (e.kind() != 0)
                std::printf(" %g", e.value[0]);
            if (e.has_value[1]) std::printf(" y=%g", e.value[1]);
            std::printf("\n");
        }
    }
    for (auto& k : emu.key_events()) std::printf("key event 0x%X value %u%s\n", k.id, k.value, k.from_mouse_rect ? " (mouse rectangle)" : "");
    for (auto w : emu.window_toggles()) std::printf("panel window %u toggled\n", w);
    for (auto* g : gauges) g->remove();
    emu.unload();
    return emu.violations().empty() ? 0 : 1;
}
