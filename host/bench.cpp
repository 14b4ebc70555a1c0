// gauge_bench: drive a gauge module through the host emulator from the
// command line.
//
//   gauge_bench MODULE [--gauge NAME]... [--set ID=VALUE]... [--refresh N]
//               [--click NAME:X,Y]... [--png FILE [--ambient A]]
//   gauge_bench --scenario FILE --out DIR [--gau]
//
// Loads MODULE (a .gau under Windows/Wine; natively a .so, or a real .gau
// mapped by the emulator's own PE loader), installs the named gauges (all of
// them by default), sets simulator variables, refreshes, clicks, and prints
// every element's visibility, value and text and every key event the module
// sent. --png draws the gauges as the host would after the last refresh
// (FILE for one gauge; FILE-<gauge>.png for each of several).
//
// --scenario flies a scenario file (scenarios/README.md) and writes its PNG
// frames, index.html and trace.txt into DIR; --gau draws the real .gau files
// of dist/Gauges instead of the native modules.
//
// --flight replays a flight (a CSV with the columns of flights/README.md) on
// the main panel at the host's 18 refreshes a second (--speed N: N flight
// seconds per second), the variables it lacks from flights/defaults.txt for
// each phase, writes frames, page and trace as a scenario does, reads every
// instrument back against the flight at every refresh, prints each
// disagreement and "readouts checked: N, disagreements: M", and fails when
// M > 0.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "host/emulator.h"
#if defined(GAUGE_BENCH_DRAWS)
#include <memory>

#include "host/render.h"
#include "host/scenario.h"
#endif

namespace {

const char* kind_name(uint32_t kind) {
    static const char* names[] = {"static", "needle", "string", "slider", "icon", "moving", "sprite"};
    return kind < 7 ? names[kind] : "?";
}

int usage() {
    std::fprintf(stderr,
                 "usage: gauge_bench MODULE [--gauge NAME]... [--set ID=VALUE]... [--refresh N] "
                 "[--click NAME:X,Y]... [--png FILE [--ambient A]]\n"
                 "       gauge_bench --scenario FILE --out DIR [--gau] [--no-frames]\n"
                 "       gauge_bench --flight FILE.csv --out DIR [--gau] [--defaults FILE] [--speed N] [--no-frames]\n");
    return 2;
}

#if defined(GAUGE_BENCH_DRAWS)
// The directory of this program, for the default module folders.
std::string program_dir(const char* argv0) {
    std::string p = argv0;
    const size_t slash = p.rfind('/');
    return slash == std::string::npos ? "." : p.substr(0, slash);
}

// The project's folders, from the program's place in build/<preset>/host.
std::string project_dir(const char* argv0) { return program_dir(argv0) + "/../../.."; }

int scenario_main(int argc, char** argv) {
    std::string file, out, flight, defaults, speed = "1";
    bool frames = true;
    host::ScenarioOptions opt;
    opt.module_dir = program_dir(argv[0]) + "/../gauges";
    opt.gau_dir = program_dir(argv[0]) + "/../../../dist/Gauges";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--gau") {
            opt.use_gau = true;
        } else if (i + 1 < argc && a == "--scenario") {
            file = argv[++i];
        } else if (i + 1 < argc && a == "--flight") {
            flight = argv[++i];
        } else if (i + 1 < argc && a == "--defaults") {
            defaults = argv[++i];
        } else if (i + 1 < argc && a == "--speed") {
            speed = argv[++i];
        } else if (a == "--no-frames") {
            frames = false;
        } else if (i + 1 < argc && a == "--out") {
            out = argv[++i];
        } else if (i + 1 < argc && a == "--modules") {
            opt.module_dir = argv[++i];
        } else if (i + 1 < argc && a == "--gau-dir") {
            opt.gau_dir = argv[++i];
        } else {
            return usage();
        }
    }
    if ((file.empty() == flight.empty()) || out.empty()) return usage();
    host::Scenario sc;
    std::string error;
    if (!flight.empty()) {
        // A flight on the main panel with the auto-land annunciator, as
        // scenarios/flight_panel.inc lays them out; defaults for what the
        // flight lacks from flights/defaults.txt.
        const std::string project = project_dir(argv[0]);
        if (defaults.empty()) defaults = project + "/flights/defaults.txt";
        if (!flight.empty() && flight[0] != '/') {
            char cwd[4096];
            if (getcwd(cwd, sizeof cwd)) flight = std::string(cwd) + "/" + flight;
        }
        if (!defaults.empty() && defaults[0] != '/') {
            char cwd[4096];
            if (getcwd(cwd, sizeof cwd)) defaults = std::string(cwd) + "/" + defaults;
        }
        const std::string text = "title Flight replay: " + flight.substr(flight.rfind('/') + 1) + "\ninclude flight_panel.inc\nflight \"" + flight + "\" defaults \"" + defaults +
                                 "\" speed " + speed + "\n";
        if (!host::parse_scenario_text(text, project + "/scenarios/flight.scn", &sc, &error)) {
            std::fprintf(stderr, "gauge_bench: %s\n", error.c_str());
            return 2;
        }
        host::add_flight_captures(&sc, 40);
        file = flight;
    } else if (!host::parse_scenario(file, &sc, &error)) {
        std::fprintf(stderr, "gauge_bench: %s\n", error.c_str());
        return 2;
    }
    opt.out_dir = out;
    opt.write_frames = frames;
    std::printf("scenario %s: %s\n", file.c_str(), sc.title.c_str());
    std::printf("  %s\n", opt.use_gau ? "drawing the real .gau files through the emulator's own PE loader"
                                       : "drawing the native modules");
    const int status = host::run_scenario(sc, opt);
    std::printf("  %s/index.html, %s/trace.txt%s\n", out.c_str(), out.c_str(), status ? " (with errors)" : "");
    return status;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
#if defined(GAUGE_BENCH_DRAWS)
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--scenario" || std::string(argv[i]) == "--flight") return scenario_main(argc, argv);
#endif
    std::string module = argv[1];
    std::vector<std::string> names;
    std::string png;
    double ambient = 1;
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
        } else if (a == "--png") {
            png = v;
        } else if (a == "--ambient") {
            ambient = std::strtod(v.c_str(), nullptr);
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
#if defined(GAUGE_BENCH_DRAWS)
    host::ModuleBitmaps bitmaps(emu.module_handle());
    std::vector<std::unique_ptr<host::GaugeRenderer>> renderers;
    for (host::Gauge* g : gauges) renderers.push_back(std::make_unique<host::GaugeRenderer>(*g, bitmaps));
    if (!png.empty())
        std::printf("drawing %s\n", emu.is_windows_image() ? "the real .gau through the emulator's own PE loader"
                                                           : "the native module");
    for (int r = 0; r < refreshes; ++r) {
        emu.refresh_all(1);
        for (auto& rr : renderers) rr->step();
    }
#else
    if (!png.empty()) {
        std::fprintf(stderr, "gauge_bench: this build does not draw\n");
        return 2;
    }
    emu.refresh_all(refreshes);
#endif
    for (auto& c : clicks) {
        auto colon = c.rfind(':');
        auto comma = c.find(',', colon == std::string::npos ? 0 : colon);
        if (colon == std::string::npos || comma == std::string::npos) return usage();
        std::string gname = c.substr(0, colon);
        int x = std::atoi(c.c_str() + colon + 1), y = std::atoi(c.c_str() + comma + 1);
        for (host::Gauge* g : gauges)
            if (g->name() == gname) std::printf("click %s at (%d,%d): %s\n", gname.c_str(), x, y, g->click(x, y) ? "hit" : "missed");
    }
    if (!clicks.empty()) {
        emu.refresh_all(1);
#if defined(GAUGE_BENCH_DRAWS)
        for (auto& rr : renderers) rr->step();
#endif
    }
#if defined(GAUGE_BENCH_DRAWS)
    for (size_t i = 0; !png.empty() && i < gauges.size(); ++i) {
        std::string path = png;
        if (gauges.size() > 1) {
            const size_t dot = path.rfind('.');
            path = (dot == std::string::npos ? path : path.substr(0, dot)) + "-" + gauges[i]->name() + ".png";
        }
        if (!host::write_png(path, renderers[i]->draw(ambient))) {
            std::fprintf(stderr, "gauge_bench: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("gauge \"%s\" drawn into %s (%d x %d)\n", gauges[i]->name().c_str(), path.c_str(),
                    renderers[i]->width(), renderers[i]->height());
    }
#endif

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
