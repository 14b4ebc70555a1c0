// Endurance, as a host session lives: panels loaded and unloaded again and
// again as the user changes aircraft or views, and a long panel session with
// the inputs of a flight. For every module the process figures a host would
// suffer from (tests/support/process_figures.h) are taken after a warm-up and
// at the end; nothing may grow beyond a small constant.
//
// Two runs per module:
// - cycles: load, install every gauge, refresh, click every rectangle,
//   remove every gauge (half of them after their pop-up closed), unload;
//   the main panel once with each stand-in of the second-ADF library;
// - session: every gauge installed, refreshed 18 times a simulated second
//   with the inputs of a flight (taxi, take-off, climb, cruise, descent,
//   approach, landing), the pilot's clicks every few seconds.
//
// The CI run is short (GAUGE_SOAK_CYCLES, default 12 cycles per module and
// library; GAUGE_SOAK_REFRESHES, default 540 panel refreshes per module,
// half a simulated minute).
// scripts/soak.sh runs it long and writes docs/ENDURANCE.md from the rows
// each run appends to the file GAUGE_SOAK_REPORT names.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "support/adf2_library.h"
#include "support/gauge_driver.h"
#include "support/module_test.h"
#include "support/process_figures.h"

#if defined(_WIN32)
#include "platform/dsound_api.h"
#else
#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>
#endif

namespace {
using namespace testing_support;

constexpr int kRefreshesPerSecond = 18;

long env_long(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 0) : fallback;
}

const char* target_name() {
#if defined(_WIN32)
    return "real .gau under Wine";
#elif defined(__SANITIZE_ADDRESS__)
    return "native, ASan+UBSan";
#else
    return std::string(GAUGE_MODULE_SUFFIX) == ".gau" ? "real .gau, own loader" : "native";
#endif
}

// Figures of one run: after the warm-up, the highest seen, at the end.
class Track {
  public:
    explicit Track(std::string label) : label_(std::move(label)) {}

    void sample() {
        const Figures f = process_figures();
        for (int i = 0; i < kFigureCount; ++i) peak_.v[i] = sampled_ ? std::max(peak_.v[i], f.v[i]) : f.v[i];
        last_ = f;
        sampled_ = true;
    }
    void warm() {
        sample();
        warm_ = last_;
    }

    // Every figure's growth from the warm-up to the end within its constant;
    // a row per figure for the report.
    void judge(const char* run, long count, const char* unit) {
        sample();
        const char* path = std::getenv("GAUGE_SOAK_REPORT");
        FILE* report = path && *path ? std::fopen(path, "a") : nullptr;
        for (int i = 0; i < kFigureCount; ++i) {
            const FigureKind& k = figure_kind(i);
            if (last_.v[i] < 0 || warm_.v[i] < 0) continue;
            const int64_t growth = last_.v[i] - warm_.v[i];
            const bool judged = k.tolerance >= 0;
            const bool grew = judged && growth > k.tolerance;
            EXPECT_FALSE(grew) << label_ << ", " << run << " (" << count << " " << unit << "): " << k.name
                               << " grew from " << warm_.v[i] << " after the warm-up to " << last_.v[i]
                               << " at the end (peak " << peak_.v[i] << "), more than the " << k.tolerance
                               << " allowed";
            if (report)
                std::fprintf(report, "%s\t%s\t%s\t%ld\t%s\t%s\t%s\t%lld\t%lld\t%lld\t%lld\t%s\n", target_name(), run,
                             label_.c_str(), count, unit, k.name, k.unit, static_cast<long long>(warm_.v[i]),
                             static_cast<long long>(peak_.v[i]), static_cast<long long>(last_.v[i]),
                             static_cast<long long>(k.tolerance), !judged ? "reported" : grew ? "GREW" : "ok");
        }
        if (report) std::fclose(report);
        std::fprintf(stderr, "soak: %-28s %-8s %7ld %-9s heap %lld -> %lld B, threads %lld, handles %lld, libraries %lld, "
                     "sound buffers %lld\n",
                     label_.c_str(), run, count, unit, static_cast<long long>(warm_.v[kHeapBytes]),
                     static_cast<long long>(last_.v[kHeapBytes]), static_cast<long long>(last_.v[kThreads]),
                     static_cast<long long>(last_.v[kHandles]), static_cast<long long>(last_.v[kLibraries]),
                     static_cast<long long>(last_.v[kSoundBuffers]));
    }

  private:
    std::string label_;
    Figures warm_{}, peak_{}, last_{};
    bool sampled_ = false;
};

// The inputs of a flight of one simulated hour, as the host hands them over
// at a moment of it (seconds from the start; a longer session flies again).
class Flight {
  public:
    void set_inputs(host::Emulator& host, long refresh) {
        const double t = static_cast<double>(refresh) / kRefreshesPerSecond;
        const double h = std::fmod(t, 3600.0);  // the flight's own clock
        // Profile: taxi 0-300 s, take-off roll to 360, climb to 1500, cruise
        // to 2700, descent to 3300, approach and landing to 3540, rollout.
        double alt_ft, ias, vs_fpm;
        if (h < 300) alt_ft = 0, ias = 15, vs_fpm = 0;
        else if (h < 360) alt_ft = 0, ias = 15 + (h - 300) * 2.5, vs_fpm = 0;
        else if (h < 1500) alt_ft = (h - 360) * 30.7, ias = std::min(290.0, 165 + (h - 360) * 0.5), vs_fpm = 1842;
        else if (h < 2700) alt_ft = 35000, ias = 290, vs_fpm = 0;
        else if (h < 3300) alt_ft = 35000 - (h - 2700) * 55.0, ias = 290 - (h - 2700) * 0.2, vs_fpm = -3300;
        else if (h < 3540) alt_ft = std::max(0.0, 2000 - (h - 3300) * 8.4), ias = 140, vs_fpm = h < 3538 ? -700 : 0;
        else alt_ft = 0, ias = std::max(10.0, 140 - (h - 3540) * 2.0), vs_fpm = 0;
        const bool ground = alt_ft <= 0;
        const double heading = std::fmod(90 + 40 * std::sin(h / 400) + h * 0.02 + 360, 360);
        const double bank = ground ? 0 : 20 * std::sin(h / 60);
        const double pitch = ground ? 0 : -(vs_fpm / 600 + 2.5 + std::sin(h / 23));
        const double n1 = ground ? (h > 300 && h < 360 ? 95 : 25) : (vs_fpm > 0 ? 92 : vs_fpm < 0 ? 40 : 85);
        const double gear = (h < 420 || h > 3360) ? 16383 : 0;
        const double flaps = (h < 480 || h > 3300) ? 8192 : 0;
        const double fuel = 6000 - h;
        ++tick_;
        for (uint32_t id : host.looked_up_ids()) {
            using gauge::SimVar;
            switch (static_cast<SimVar>(id)) {
                case SimVar::TickCounter: host.set(id, static_cast<double>(tick_)); break;
                case SimVar::ClockHour: host.set(id, std::fmod(14 + t / 3600, 24)); break;
                case SimVar::ClockMinute: host.set(id, std::fmod(t / 60, 60)); break;
                case SimVar::OnGround: host.set(id, ground ? 1 : 0); break;
                case SimVar::IndicatedAirspeedKnots: host.set(id, ias); break;
                case SimVar::VerticalSpeedRaw: host.set(id, vs_fpm * 0.3048 / 60 * 256); break;
                case SimVar::AltitudeMetres: host.set(id, alt_ft * 0.3048); break;
                case SimVar::IndicatedAltitudeFeet: host.set(id, alt_ft); break;
                case SimVar::RadioAltitudeMetres: host.set(id, alt_ft * 0.3048); break;
                case SimVar::PitchAttitude: host.set(id, pitch); break;
                case SimVar::BankAngle: host.set(id, bank); break;
                case SimVar::Heading:
                case SimVar::MagneticCompassHeading:
                case SimVar::HeadingForHud: host.set(id, heading); break;
                case SimVar::MachRaw: host.set(id, ias / 600 * 20480); break;
                case SimVar::GearPosition:
                case SimVar::NoseGearPosition:
                case SimVar::LeftGearPosition:
                case SimVar::RightGearPosition: host.set(id, gear); break;
                case SimVar::TrailingEdgeFlaps: host.set(id, flaps); break;
                case SimVar::Engine1N1Percent:
                case SimVar::Engine2N1Percent: host.set(id, n1 + std::sin(h / 7)); break;
                case SimVar::LeftTankFuelGallons:
                case SimVar::RightTankFuelGallons:
                case SimVar::CentreTankFuelGallons: host.set(id, fuel); break;
                case SimVar::Nav1GlideslopeDeviation: host.set(id, 60 * std::sin(h / 30)); break;
                case SimVar::Nav1LocalizerDeviation: host.set(id, 100 * std::sin(h / 45)); break;
                case SimVar::MarkerBeacon: host.set(id, h > 3400 && h < 3520 ? 1 + static_cast<int>(h / 40) % 3 : 0); break;
                case SimVar::SimulationRate: host.set(id, 1); break;
                case SimVar::Nav1StationIdent:
                case SimVar::GpsWaypointIdent: {
                    static const char* const idents[] = {"ABC", "KLMN", "XY", "QRST"};
                    host.set_text(static_cast<SimVar>(id), idents[static_cast<long>(h / 600) % 4]);
                    break;
                }
                default: {
                    // Everything else: switches thrown now and then, slow
                    // values that move through their range.
                    const uint32_t mix = id * 2654435761u;
                    if (mix % 3 == 0) host.set(id, (static_cast<long>(h / (60 + mix % 240)) & 1) ? 1 : 0);
                    else host.set(id, 50 + 49 * std::sin(h / (20 + mix % 200) + mix % 7));
                    break;
                }
            }
        }
    }

  private:
    long tick_ = 0;
};

// The modules of the run: every one, or those GAUGE_SOAK_MODULES names
// (comma-separated), so that a long run can share them out between processes.
std::vector<std::string> soak_modules() {
    const char* only = std::getenv("GAUGE_SOAK_MODULES");
    std::vector<std::string> out;
    for (const std::string& m : all_modules())
        if (!only || !*only || ("," + std::string(only) + ",").find("," + m + ",") != std::string::npos) out.push_back(m);
    return out;
}

// The second-ADF libraries the main panel cycles with: every stand-in, or
// those GAUGE_SOAK_ADF2 names ("every,some,none"), for the same sharing out.
bool soak_adf2(Adf2Library v) {
    const char* only = std::getenv("GAUGE_SOAK_ADF2");
    return !only || !*only || ("," + std::string(only) + ",").find("," + std::string(adf2_variant_name(v)) + ",") != std::string::npos;
}

// The pilot: now a knob or a switch on one gauge, somewhere in its rectangles.
void pilot_click(std::mt19937& rng, std::vector<host::Gauge*>& gauges) {
    if (gauges.empty()) return;
    host::Gauge* g = gauges[rng() % gauges.size()];
    if (!g->installed() || g->mouse_list() == nullptr) return;
    auto children = g->children();
    if (children.empty()) return;
    const gauge::MouseRect* c = children[rng() % children.size()];
    g->click(c->x + static_cast<int32_t>(rng() % static_cast<uint32_t>(c->width > 0 ? c->width : 1)),
             c->y + static_cast<int32_t>(rng() % static_cast<uint32_t>(c->height > 0 ? c->height : 1)));
}

class Soak : public ModuleTest {
  protected:
    // Between cycles and samples: the host's logs and the stand-ins' records
    // are the test's, not the module's.
    void forget_logs() {
        host.clear_logs();
        fssound_stand_in_clear_calls();
#if !defined(_WIN32)
        dsound_clear_calls();
#endif
    }

    bool load_module(const std::string& module) {
        if (!load(module)) return false;
#if defined(_WIN32)
        hook_module_sound(static_cast<HMODULE>(host.module_handle()));
#endif
        return true;
    }

    // One cycle of a panel change: load, install all, refresh, click every
    // rectangle, refresh, remove all, unload.
    void cycle(const std::string& module, long n, Flight& flight) {
        ASSERT_TRUE(load_module(module));
        host.track_lookups(true);
        std::vector<host::Gauge*> gauges = install_all(host);
        for (int r = 0; r < 3; ++r) {
            flight.set_inputs(host, n * 997 + r);
            host.refresh_all();
        }
        for (host::Gauge* g : gauges) click_every_rectangle(*g);
        host.refresh_all();
        for (size_t i = 0; i < gauges.size(); ++i) {
            if ((i + static_cast<size_t>(n)) % 2 == 0) gauges[i]->disconnect();
            gauges[i]->remove();
        }
        host.unload();
        forget_logs();
        reset_stand_ins();
    }

    void run_cycles(const std::string& module, const std::string& label, long cycles) {
        Track track(label);
        Flight flight;
        const long warm = std::max(2L, cycles / 5);
        const long every = std::max(1L, cycles / 40);
        for (long n = 0; n < cycles + warm; ++n) {
            cycle(module, n, flight);
            if (HasFatalFailure() || host.violations().size() > 20) return;
            if (n + 1 == warm) track.warm();
            else if (n >= warm && (n - warm) % every == 0) track.sample();
        }
        track.judge("cycles", cycles, "cycles");
    }
};

TEST_F(Soak, LoadInstallRefreshClickRemoveUnloadCyclesGrowNothing) {
    const long cycles = env_long("GAUGE_SOAK_CYCLES", 12);
    for (const std::string& module : soak_modules()) {
        SCOPED_TRACE("module " + module);
        if (module == "jetpanel") {
            for (Adf2Library v : {Adf2Library::kEvery, Adf2Library::kSome, Adf2Library::kNone}) {
                if (!soak_adf2(v)) continue;
                adf2_stand_in_reset();
                use_adf2_library(v);
                run_cycles(module, module + " (adf2mod: " + adf2_variant_name(v) + ")", cycles);
                forget_adf2_library();
            }
        } else {
            run_cycles(module, module, cycles);
        }
        if (HasFailure()) return;
    }
}

TEST_F(Soak, LongPanelSessionOfAFlightGrowsNothing) {
    const long refreshes = env_long("GAUGE_SOAK_REFRESHES", 540);
    for (const std::string& module : soak_modules()) {
        SCOPED_TRACE("module " + module);
        if (module == "jetpanel") use_adf2_library(Adf2Library::kEvery);
        ASSERT_TRUE(load_module(module));
        host.track_lookups(true);
        std::vector<host::Gauge*> gauges = install_all(host);
        Track track(module);
        Flight flight;
        std::mt19937 rng(static_cast<uint32_t>(module.size() * 7919));
        const long warm = std::max(128L, refreshes / 10);
        const long minute = 60 * kRefreshesPerSecond;
        size_t violations_seen = 0;
        for (long r = 0; r < refreshes; ++r) {
            flight.set_inputs(host, r);
            for (const std::string& name : host.bound_names())
                if (r % 90 == 0) host.publish_value(name, static_cast<int32_t>((r / 90) % 5));
            host.refresh_all();
            if (r % (4 * kRefreshesPerSecond) == 0) pilot_click(rng, gauges);
            if (r % 16 == 15) forget_logs();  // the host's logs keep their capacity from here on
            if (r + 1 == warm) track.warm();
            else if (r >= warm && (r - warm) % minute == 0) track.sample();
            if (host.violations().size() != violations_seen) {
                violations_seen = host.violations().size();
                ADD_FAILURE() << module << ", session refresh " << r << ": the host saw a breach";
                if (violations_seen > 20) break;
            }
        }
        track.judge("session", refreshes, "refreshes");
        host.unload();
        forget_adf2_library();
        forget_logs();
        reset_stand_ins();
        if (HasFailure()) return;
    }
}

// The figures see what a module could leave behind: a thread, a handle, a
// library, a block of local memory, a GDI object.
#if defined(_WIN32)
DWORD WINAPI wait_for(void* event) {
    WaitForSingleObject(static_cast<HANDLE>(event), INFINITE);
    return 0;
}
#else
void* wait_for(void* fd) {
    char c;
    ssize_t ignored = read(*static_cast<int*>(fd), &c, 1);
    (void)ignored;
    return nullptr;
}
#endif

class SoakFigures : public ModuleTest {};

TEST_F(SoakFigures, SeeAThreadAHandleALibraryAndMemoryLeftBehind) {
    ASSERT_TRUE(load("sst_fuel_total"));  // the real .gau's own loader then maps Windows libraries too
    use_adf2_library(Adf2Library::kEvery);
    const Figures before = process_figures();
#if defined(_WIN32)
    HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE thread = CreateThread(nullptr, 0, wait_for, event, 0, nullptr);
    HMODULE lib = LoadLibraryA("adf2mod.dll");
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    ASSERT_TRUE(event && thread && lib && brush);
#else
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, nullptr, wait_for, &pipe_fds[0]), 0);
    HMODULE lib = LoadLibraryA("adf2mod.dll");
    HLOCAL block = LocalAlloc(LMEM_FIXED, 64);
    ASSERT_TRUE(lib && block);
#endif
    const Figures during = process_figures();
    EXPECT_EQ(during.v[kThreads] - before.v[kThreads], 1);
    EXPECT_EQ(during.v[kLibraries] - before.v[kLibraries], 1);
    EXPECT_EQ(during.v[kAdf2Copies] - before.v[kAdf2Copies], 1);
#if defined(_WIN32)
    EXPECT_EQ(during.v[kHandles] - before.v[kHandles], 2);  // the event and the thread
    // Counted where the system implements the call (Wine does not).
    if (during.v[kGdiObjects] >= 0) EXPECT_EQ(during.v[kGdiObjects] - before.v[kGdiObjects], 1);
    DeleteObject(brush);
    SetEvent(event);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    CloseHandle(event);
#else
    EXPECT_EQ(during.v[kHandles] - before.v[kHandles], 2);  // both ends of the pipe
    EXPECT_EQ(during.v[kLocalBlocks] - before.v[kLocalBlocks], 1);
    EXPECT_GE(during.v[kHeapBytes] - before.v[kHeapBytes], 64);
    LocalFree(block);
    ASSERT_EQ(write(pipe_fds[1], "x", 1), 1);
    pthread_join(thread, nullptr);
    close(pipe_fds[0]);
    close(pipe_fds[1]);
#endif
    FreeLibrary(lib);
    forget_adf2_library();
    Figures after = process_figures();
#if !defined(_WIN32)
    // A joined thread can stay listed in /proc/self/task for a moment after
    // pthread_join returns (the kernel finishes its exit after waking the joiner).
    for (int wait = 0; wait < 200 && after.v[kThreads] != before.v[kThreads]; ++wait) {
        usleep(5000);
        after = process_figures();
    }
#endif
    for (int f : {kThreads, kLibraries, kAdf2Copies, kHandles, kLocalBlocks})
        EXPECT_EQ(after.v[f], before.v[f]) << figure_kind(f).name;
}

// The main panel's gauges share a slot per sound file: with every gauge
// installed the sound library holds one sound per file, none once removed.
TEST_F(SoakFigures, MainPanelHoldsOneSoundPerFileAndNoneOnceRemoved) {
    fssound_stand_in_reset();
    ASSERT_TRUE(load("jetpanel"));
    std::vector<host::Gauge*> gauges = install_all(host);
    EXPECT_EQ(fssound_stand_in_live_handles(), 17);
    for (host::Gauge* g : gauges) g->remove();
    EXPECT_EQ(fssound_stand_in_live_handles(), 0);
    host.unload();
}

#if defined(_WIN32)
// Under Wine the sound buffers are the real DirectSound's: the hooks a
// module's import is pointed at know each interface until its last release.
TEST_F(SoakFigures, HooksOnTheRealDirectSoundKnowEveryLiveInterface) {
    using namespace sound_hooks;
    if (g_create == nullptr)
        g_create = reinterpret_cast<CreateFn>(
            reinterpret_cast<void*>(GetProcAddress(LoadLibraryA("dsound.dll"), "DirectSoundCreate")));
    ASSERT_NE(g_create, nullptr);
    const int64_t before = sound_buffers_alive();
    IDirectSound* device = nullptr;
    ASSERT_EQ(create_hook(nullptr, reinterpret_cast<void**>(&device), nullptr), S_OK);  // as a module's import
    ASSERT_EQ(device->SetCooperativeLevel(GetDesktopWindow(), DSSCL_NORMAL), DS_OK);
    WAVEFORMATEX format{WAVE_FORMAT_PCM, 1, 22050, 44100, 2, 16, 0};
    DSBUFFERDESC desc{sizeof(DSBUFFERDESC), DSBCAPS_STATIC | DSBCAPS_CTRL3D, 4410, 0, &format, {}};
    IDirectSoundBuffer* buffer = nullptr;
    ASSERT_EQ(device->CreateSoundBuffer(&desc, &buffer, nullptr), DS_OK);
    const GUID iid_3d = {0x279AFA86, 0x4981, 0x11CE, {0xA5, 0x21, 0x00, 0x20, 0xAF, 0x0B, 0xE5, 0x60}};
    void* buffer_3d = nullptr;
    ASSERT_EQ(buffer->QueryInterface(iid_3d, &buffer_3d), S_OK);
    EXPECT_EQ(sound_buffers_alive() - before, 3);  // device, buffer, its 3D interface
    buffer->AddRef();
    buffer->Release();  // a reference left: still alive
    EXPECT_EQ(sound_buffers_alive() - before, 3);
    static_cast<IUnknown*>(buffer_3d)->Release();
    buffer->Release();
    EXPECT_EQ(sound_buffers_alive() - before, 1);
    device->Release();
    EXPECT_EQ(sound_buffers_alive(), before);
}
#endif

}  // namespace
