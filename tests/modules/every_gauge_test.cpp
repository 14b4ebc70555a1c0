// Every gauge of every module, found through its module's Linkage: no heap
// allocation in any callback (install, every refresh, every click, removal,
// module reload), with the inputs at zero, at one and at ordinary values.
// The host emulator counts the allocations module code makes while it is
// inside a callback and reports each as a breach, which fails the test.
#include <random>

#include "host/allocations.h"
#include "support/gauge_driver.h"
#include "support/module_test.h"

namespace {
using namespace testing_support;

class EveryGauge : public ModuleTest {};

TEST_F(EveryGauge, NoHeapAllocationInAnyCallback) {
    if (!host::allocations_counted()) GTEST_SKIP() << "this build cannot count heap allocations";
    for (const std::string& module : all_modules()) {
        SCOPED_TRACE(module);
        ASSERT_TRUE(load(module));
        host.track_lookups(true);
        std::vector<host::Gauge*> gauges = install_all(host);
        host.refresh_all(2);  // learns which variables the gauges read
        std::mt19937 rng(7);
        for (int round = 0; round < 4; ++round) {
            for (uint32_t id : host.looked_up_ids()) {
                if (is_text_var(id)) {
                    host.set_text(static_cast<gauge::SimVar>(id), round == 0 ? "" : "ABCDEFGHIJKLMNOP");
                    continue;
                }
                const double ordinary = static_cast<double>(rng() % 20001) / 10.0 - 1000.0;
                host.set(id, round == 0 ? 0.0 : round == 1 ? 1.0 : ordinary);
            }
            host.refresh_all(3);
            for (host::Gauge* g : gauges) click_every_rectangle(*g);
            host.refresh_all(2);
            host.clear_logs();
        }
        for (host::Gauge* g : gauges) g->remove();
        ASSERT_TRUE(host.reload());
        gauges = install_all(host);
        host.refresh_all(2);
        for (host::Gauge* g : gauges) g->remove();
        EXPECT_EQ(host.callback_allocations(), 0u) << module;
        host.unload();
    }
}

}  // namespace
