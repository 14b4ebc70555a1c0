// Chaos refreshes: every gauge of every module, driven by a seeded stream of
// hostile inputs. Every variable a module reads takes values a host can hand
// over (NaN, both infinities, +-1e308, negative zero, huge integers in the
// low 32 bits, raw bit patterns, random and null text), mouse clicks land on
// every rectangle and at random points, gauges are removed and installed
// again, and the module is reloaded. Nothing may crash, trip a sanitizer,
// write past a text buffer, allocate in a callback or break any other rule
// the host emulator checks.
//
// The CI run is short (GAUGE_CHAOS_REFRESHES, default 3000 panel refreshes
// per module, fixed seed). The long run is scripts/chaos.sh, which passes
// GAUGE_CHAOS_REFRESHES and GAUGE_CHAOS_SEED. The seed and the gauge at work
// are printed when anything goes wrong, also from a crash.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "support/gauge_driver.h"
#include "support/module_test.h"

#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace {
using namespace testing_support;

// What the chaos run is doing, for the crash report (fixed storage: it is
// written from a signal handler).
struct Where {
    char text[256];
} g_where;

void note_where(uint64_t seed, const std::string& module, const std::string& gauge, const char* action, long refresh) {
    std::snprintf(g_where.text, sizeof g_where.text,
                  "chaos: seed %llu, module %s, gauge \"%s\", %s, panel refresh %ld\n",
                  static_cast<unsigned long long>(seed), module.c_str(), gauge.c_str(), action, refresh);
}

extern "C" void report_where() {
#if !defined(_WIN32)
    ssize_t ignored = write(2, g_where.text, strnlen(g_where.text, sizeof g_where.text));
    (void)ignored;
#else
    std::fputs(g_where.text, stderr);
#endif
}

#if !defined(_WIN32)
extern "C" void on_fatal_signal(int sig) {
    report_where();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}
#endif

#if defined(__SANITIZE_ADDRESS__)
extern "C" void __sanitizer_set_death_callback(void (*callback)(void));
#endif

// A crash, a sanitizer's report (the undefined-behaviour checker ends with
// an abort when asked to: scripts/chaos.sh and the test presets do) or a
// failed check all print where the chaos run was.
void arm_crash_report() {
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(report_where);
    for (int sig : {SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(sig, on_fatal_signal);
#elif !defined(_WIN32)
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(sig, on_fatal_signal);
#endif
}

long env_long(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 0) : fallback;
}

uint64_t env_u64(const char* name, uint64_t fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtoull(v, nullptr, 0) : fallback;
}

// The hostile values.
class Chaos {
  public:
    explicit Chaos(uint64_t seed) : rng_(seed) {}

    uint64_t next() { return rng_(); }
    uint32_t below(uint32_t n) { return n == 0 ? 0 : static_cast<uint32_t>(rng_() % n); }
    bool one_in(uint32_t n) { return below(n) == 0; }

    void set_value(host::Emulator& host, uint32_t id) {
        if (is_text_var(id)) {
            if (one_in(4)) {
                host.set_raw(id, 0);  // a null text
                return;
            }
            std::string text(below(300), ' ');
            for (char& c : text) c = static_cast<char>(1 + below(255));
            host.set_text(static_cast<gauge::SimVar>(id), text);
            return;
        }
        const double inf = std::numeric_limits<double>::infinity();
        switch (below(16)) {
            case 0: host.set(id, std::numeric_limits<double>::quiet_NaN()); break;
            case 1: host.set(id, inf); break;
            case 2: host.set(id, -inf); break;
            case 3: host.set(id, 1e308); break;
            case 4: host.set(id, -1e308); break;
            case 5: host.set(id, -0.0); break;
            case 6: host.set_raw(id, next()); break;  // any bit pattern: signalling NaNs, denormals
            case 7: {  // a plain value with a huge integer in its low 32 bits
                double v = static_cast<double>(static_cast<int32_t>(below(4000))) - 2000.0;
                uint64_t raw;
                std::memcpy(&raw, &v, sizeof raw);
                host.set_raw(id, (raw & 0xFFFFFFFF00000000ull) | (0x80000000u | static_cast<uint32_t>(next())));
                break;
            }
            case 8: host.set_raw(id, static_cast<uint32_t>(next())); break;  // an integer alone
            case 9: host.set(id, static_cast<double>(static_cast<int64_t>(next()))); break;
            case 10: host.set(id, static_cast<double>(below(3))); break;
            case 11: host.set(id, static_cast<double>(static_cast<int32_t>(below(70000)) - 35000) / 7.0); break;
            case 12: host.set(id, std::ldexp(static_cast<double>(below(1000)) - 500.0, static_cast<int>(below(120)) - 60)); break;
            case 13: host.set(id, 4294967296.0 + below(10)); break;
            case 14: host.set(id, -2147483649.0 - below(10)); break;
            default: host.set(id, static_cast<double>(below(16384))); break;
        }
    }

  private:
    std::mt19937_64 rng_;
};

uint64_t module_seed(uint64_t seed, const std::string& module) {
    uint64_t h = seed ^ 0x9E3779B97F4A7C15ull;
    for (char c : module) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
    return h;
}

class ChaosRefresh : public ModuleTest {};

TEST_F(ChaosRefresh, EveryGaugeOfEveryModuleSurvivesHostileInputs) {
    const long refreshes = env_long("GAUGE_CHAOS_REFRESHES", 3000);
    const uint64_t seed = env_u64("GAUGE_CHAOS_SEED", 20240601);
    arm_crash_report();
    std::fprintf(stderr, "chaos: seed %llu, %ld panel refreshes per module\n", static_cast<unsigned long long>(seed),
                 refreshes);
    for (const std::string& module : all_modules()) {
        const uint64_t mseed = module_seed(seed, module);
        Chaos chaos(mseed);
        SCOPED_TRACE("chaos seed " + std::to_string(seed) + " (GAUGE_CHAOS_SEED), module " + module);
        note_where(seed, module, "", "load", 0);
        ASSERT_TRUE(load(module));
        host.track_lookups(true);
        std::vector<host::Gauge*> gauges = install_all(host);
        const std::vector<std::string> names = host.gauge_names();
        host.refresh_all(1);
        size_t violations_seen = 0;
        long gauge_refreshes = 0, clicks = 0, reinstalls = 0, reloads = 0;
        for (long r = 0; r < refreshes; ++r) {
            // Change a handful of inputs, now and then all of them.
            const auto& ids = host.looked_up_ids();
            if (!ids.empty()) {
                const bool all = chaos.one_in(50);
                for (uint32_t id : ids)
                    if (all || chaos.one_in(static_cast<uint32_t>(ids.size() < 4 ? 1 : ids.size() / 4)))
                        chaos.set_value(host, id);
            }
            // Named variables other gauges publish, as random whole numbers.
            for (const std::string& name : host.bound_names())
                if (chaos.one_in(8)) host.publish_value(name, static_cast<int32_t>(chaos.next()));
            for (size_t i = 0; i < gauges.size(); ++i) {
                host::Gauge* g = gauges[i];
                if (!g->installed()) continue;
                note_where(seed, module, g->name(), "refresh", r);
                g->refresh();
                ++gauge_refreshes;
                if (chaos.one_in(6) && g->mouse_list() != nullptr) {
                    ++clicks;
                    note_where(seed, module, g->name(), "click", r);
                    auto children = g->children();
                    if (!children.empty() && chaos.one_in(2)) {
                        const gauge::MouseRect* c = children[chaos.below(static_cast<uint32_t>(children.size()))];
                        g->click(c->x + static_cast<int32_t>(chaos.below(c->width > 0 ? c->width : 1)),
                                 c->y + static_cast<int32_t>(chaos.below(c->height > 0 ? c->height : 1)));
                    } else {
                        g->click(static_cast<int32_t>(chaos.below(600)) - 50, static_cast<int32_t>(chaos.below(600)) - 50);
                    }
                }
            }
            // Remove a gauge and install it again; now and then reload the module.
            if (chaos.one_in(40)) {
                const size_t i = chaos.below(static_cast<uint32_t>(gauges.size()));
                note_where(seed, module, gauges[i]->name(), "remove and install", r);
                if (chaos.one_in(5)) gauges[i]->disconnect();
                gauges[i]->remove();
                ++reinstalls;
                if (host::Gauge* again = host.install(names[i])) gauges[i] = again;
            }
            if (chaos.one_in(500)) {
                note_where(seed, module, "", "reload", r);
                ASSERT_TRUE(host.reload());
                ++reloads;
                gauges = install_all(host);
            }
            if (host.violations().size() != violations_seen) {
                ADD_FAILURE() << "chaos seed " << seed << ", module " << module << ", panel refresh " << r
                              << ": the host saw a breach (below)";
                violations_seen = host.violations().size();
                if (violations_seen > 20) break;
            }
            if (r % 64 == 0) host.clear_logs();
        }
        note_where(seed, module, "", "unload", refreshes);
        std::fprintf(stderr,
                     "chaos: %-17s %2zu gauge(s), %3zu variable(s) read, %ld panel refreshes (%ld gauge refreshes), "
                     "%ld clicks, %ld removals, %ld reloads\n",
                     module.c_str(), names.size(), host.looked_up_ids().size(), refreshes, gauge_refreshes, clicks,
                     reinstalls, reloads);
        host.unload();
        if (HasFailure()) {
            std::fprintf(stderr, "chaos: failed with seed %llu in module %s\n", static_cast<unsigned long long>(seed),
                         module.c_str());
            return;
        }
    }
}

}  // namespace
