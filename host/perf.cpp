// gauge_perf: the scenarios of the instruction-exact benchmark.
//
//   gauge_perf --plan PLAN.tsv [--passes module,services,all] MODULE...
//
// Run under callgrind (valgrind --tool=callgrind --collect-atstart=no
// --dump-instr=yes) or, where callgrind cannot run 32-bit code, under
// qemu-i386 -singlestep -d nochain,exec: scripts/bench.sh does either and
// reads the counts. For every MODULE (a native .so or a real .gau, which the
// emulator maps with its own loader) and every scenario, each pass loads the
// module afresh, sets it up the same way, and runs the scenario once with
// counting switched on for:
//   module   - while module code runs (its own code, and the C runtime it calls);
//   services - while the host serves a call from module code (panel services
//              and the platform stand-ins);
//   all      - the whole scenario, the emulator's bookkeeping included.
// The gauges come from each module's Linkage, so every gauge built is measured.
// Scenarios: one refresh of all the module's gauges ("panel"), one refresh of
// each gauge alone when the module has several, install and removal of all
// gauges; refreshes with every input at zero and with ordinary inputs.
//
// PLAN.tsv gets one line per counted run, in order: the dump's number, the
// scenario, the pass, the module's load range and the heap allocations its
// callbacks made; markers.tsv-style lines before it give the addresses the
// qemu path watches for.
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "host/allocations.h"
#include "host/emulator.h"
#include "platform/platform_control.h"

namespace {

enum Pass { kModulePass, kServicesPass, kAllPass };
const char* const kPassNames[] = {"module", "services", "all"};

// The counting switch. Under callgrind the client requests toggle collection;
// the marker functions are what the qemu path looks for in its trace.
extern "C" __attribute__((noinline, used)) void perf_marker_on() { asm volatile(""); }
extern "C" __attribute__((noinline, used)) void perf_marker_off() { asm volatile(""); }
extern "C" __attribute__((noinline, used)) void perf_marker_dump() { asm volatile(""); }

Pass g_pass = kAllPass;
bool g_armed = false;  // inside the measured part of a scenario
bool g_collecting = false;
int g_depth = 0;  // module calls in progress
int g_context = kPlatformContextHost;

void set_collecting(bool on) {
    if (on == g_collecting) return;
    g_collecting = on;
    if (on)
        perf_marker_on();
    else
        perf_marker_off();
    CALLGRIND_TOGGLE_COLLECT;
}

void update() {
    bool want = false;
    if (g_armed) {
        switch (g_pass) {
            case kModulePass: want = g_context == kPlatformContextModule; break;
            case kServicesPass: want = g_context == kPlatformContextHost && g_depth > 0; break;
            case kAllPass: want = true; break;
        }
    }
    set_collecting(want);
}

extern "C" void on_context(int now) {
    g_context = now;
    update();
}

struct Observer : host::CallObserver {
    void module_call(bool entering) override {
        g_depth += entering ? 1 : -1;
        update();
    }
} g_observer;

FILE* g_plan = nullptr;
int g_dumps = 0;

// One counted run: the measured part between arm and disarm, then a dump.
template <class Setup, class Measure>
void counted(host::Emulator& emu, const std::string& path, const std::string& scenario, Pass pass, Setup setup,
             Measure measure) {
    if (!emu.load(path)) std::exit(1);
    setup();
    uintptr_t lo = 0, hi = 0;
    emu.module_range(&lo, &hi);
    const uint64_t allocations_before = host::module_allocations();
    g_pass = pass;
    CALLGRIND_ZERO_STATS;
    g_armed = true;
    update();
    measure();
    g_armed = false;
    update();
    perf_marker_dump();
    const std::string name = scenario + "|" + kPassNames[pass];
    CALLGRIND_DUMP_STATS_AT(name.c_str());
    ++g_dumps;
    std::fprintf(g_plan, "run\t%d\t%s\t%s\t0x%lx\t0x%lx\t%llu\n", g_dumps, scenario.c_str(), kPassNames[pass],
                 static_cast<unsigned long>(lo), static_cast<unsigned long>(hi),
                 static_cast<unsigned long long>(host::module_allocations() - allocations_before));
    std::fflush(g_plan);
    emu.unload();
}

// Inputs: every variable the module reads at zero, or at ordinary values
// from a fixed seed (panel lights and power on, so the lit sets are drawn).
void set_inputs(host::Emulator& emu, bool ordinary) {
    std::mt19937 rng(1);
    for (uint32_t id : emu.looked_up_ids()) {
        if (id == static_cast<uint32_t>(gauge::SimVar::Nav1StationIdent) ||
            id == static_cast<uint32_t>(gauge::SimVar::GpsWaypointIdent)) {
            emu.set_text(static_cast<gauge::SimVar>(id), ordinary ? "ABC" : "");
            continue;
        }
        emu.set(id, ordinary ? static_cast<double>(rng() % 10000) / 10.0 : 0.0);
    }
    if (ordinary) {
        emu.set(gauge::SimVar::PanelLights, 1.0);
    }
}

// Install the gauges, learn what they read, set the inputs and refresh a few
// times so that everything made once (sound loads, position tables) is made.
std::vector<host::Gauge*> prepare(host::Emulator& emu, const std::vector<std::string>& gauges, bool ordinary) {
    emu.track_lookups(true);
    std::vector<host::Gauge*> out;
    for (const std::string& g : gauges)
        if (host::Gauge* p = emu.install(g)) out.push_back(p);
    emu.refresh_all(2);
    set_inputs(emu, ordinary);
    emu.refresh_all(3);
    emu.clear_logs();
    emu.track_lookups(false);
    return out;
}

std::string base_name(const std::string& path) {
    size_t slash = path.rfind('/');
    std::string b = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = b.rfind('.');
    return dot == std::string::npos ? b : b.substr(0, dot);
}

}  // namespace

int main(int argc, char** argv) {
    std::string plan_path;
    std::vector<Pass> passes = {kModulePass, kServicesPass, kAllPass};
    std::vector<std::string> modules;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--plan" && i + 1 < argc) {
            plan_path = argv[++i];
        } else if (a == "--passes" && i + 1 < argc) {
            passes.clear();
            std::string list = argv[++i];
            for (int p = 0; p < 3; ++p)
                if (list.find(kPassNames[p]) != std::string::npos) passes.push_back(static_cast<Pass>(p));
        } else {
            modules.push_back(a);
        }
    }
    if (plan_path.empty() || modules.empty()) {
        std::fprintf(stderr, "usage: gauge_perf --plan PLAN.tsv [--passes module,services,all] MODULE...\n");
        return 2;
    }
    g_plan = std::fopen(plan_path.c_str(), "w");
    if (!g_plan) return 1;
    std::fprintf(g_plan, "markers\t%p\t%p\t%p\n", reinterpret_cast<void*>(&perf_marker_on),
                 reinterpret_cast<void*>(&perf_marker_off), reinterpret_cast<void*>(&perf_marker_dump));
    std::fprintf(g_plan, "valgrind\t%d\n", static_cast<int>(RUNNING_ON_VALGRIND));
    std::fflush(g_plan);
    // The code of the libraries loaded now, for the qemu path to tell the C
    // runtime from the rest by address.
    if (FILE* maps = std::fopen("/proc/self/maps", "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, maps)) {
            unsigned long lo, hi;
            char perms[8], path[400] = "";
            if (std::sscanf(line, "%lx-%lx %7s %*s %*s %*s %399[^\n]", &lo, &hi, perms, path) >= 3 && perms[2] == 'x')
                std::fprintf(g_plan, "map\t0x%lx\t0x%lx\t%s\n", lo, hi, path);
        }
        std::fclose(maps);
    }

    host::Emulator emu;
    host::set_call_observer(&g_observer);
    platform_set_context_observer(on_context);

    for (const std::string& path : modules) {
        if (!emu.load(path)) return 1;
        const std::vector<std::string> names = emu.gauge_names();
        emu.unload();
        const std::string module = base_name(path);
        std::fprintf(g_plan, "module\t%s\t%s\t%zu\n", module.c_str(), path.c_str(), names.size());

        for (Pass pass : passes) {
            for (bool ordinary : {false, true}) {
                const std::string state = ordinary ? "ordinary" : "zero";
                counted(emu, path, module + "\tpanel\t" + state, pass, [&] { prepare(emu, names, ordinary); },
                        [&] { emu.refresh_all(1); });
                if (names.size() > 1)
                    for (const std::string& g : names)
                        counted(emu, path, module + "\tgauge:" + g + "\t" + state, pass,
                                [&] { prepare(emu, {g}, ordinary); }, [&] { emu.refresh_all(1); });
            }
            // Install and removal of every gauge, on a module loaded afresh.
            counted(emu, path, module + "\tinstall+remove\t-", pass, [] {}, [&] {
                std::vector<host::Gauge*> gauges;
                for (const std::string& g : names)
                    if (host::Gauge* p = emu.install(g)) gauges.push_back(p);
                for (host::Gauge* g : gauges) g->remove();
            });
        }
    }
    host::set_call_observer(nullptr);
    platform_set_context_observer(nullptr);
    std::fclose(g_plan);
    if (!emu.violations().empty()) {
        std::fprintf(stderr, "gauge_perf: the host saw %zu breach(es)\n", emu.violations().size());
        return 1;
    }
    return 0;
}
