// What the radio, navigation and standby instruments ask the host for on one
// refresh: the simulator variables each gauge callback looks up on service
// 10, in order, and that the services a gauge does not handle make no host
// call at all.
#include "support/module_test.h"

#include <string>
#include <vector>

#include "frame/gauge_frame.h"

namespace {
using namespace gauge;
using testing_support::ModuleTest;

// The logs are cleared just before the send, so lookups made during install or an earlier refresh
// never reach the result.
std::vector<uint32_t> lookups_of(host::Emulator& host, host::Gauge* g, int32_t service) {
    host.clear_logs();
    g->send(service);
    std::vector<uint32_t> ids;
    // Other calls on the host's service table are skipped by offset, and each id is read from the
    // record that the call's first argument points to.
    for (const host::ServiceCall& c : host.service_calls())
        if (c.offset == kLookupVar) ids.push_back(reinterpret_cast<VarRecord*>(c.args[0])->id);
    return ids;
}

struct RefreshLookups {
    const char* gauge;
    // Compared as a whole vector, so a swapped, repeated or extra lookup fails just as a missing
    // one does.
    std::vector<uint32_t> ids;  // service 10, in order
    bool update_only;           // handles service 10 alone
};

class RadioLookups : public ModuleTest {};

TEST_F(RadioLookups, EachGaugeLooksUpItsOwnListOnEveryRefresh) {
    const RefreshLookups cases[] = {
        {"hsi_efis", {20, 24, 39, 43, 44, 49, 81, 755, 836, 837, 838, 848, 858}, false},
        {"vsi_efis", {753, 755}, true},
        {"compass", {10, 753}, true},
        {"pitot", {10, 753, 13}, false},
        {"nav1", {10, 753, 24}, true},
        {"nav2", {10, 753, 27}, true},
        {"comm1", {10, 753, 23, 618}, true},
        {"adf1", {10, 753, 16, 18}, false},
        {"adf2", {10, 753}, false},
        {"rmi", {81, 39, 550, 59, 755, 31, 35, 49, 58, 10, 753}, false},
        {"transp", {10, 753}, true},
        {"omi", {354}, true},
        {"timer", {10, 753, 336}, true},
    };
    ASSERT_TRUE(load("jetpanel"));
    for (const RefreshLookups& c : cases) {
        SCOPED_TRACE(c.gauge);
        host::Gauge* g = host.install(c.gauge);
        ASSERT_NE(g, nullptr);
        // For adf1 this must give 10, 753, 16, 18 in exactly that order.
        EXPECT_EQ(lookups_of(host, g, kServiceUpdate), c.ids);
        if (c.update_only) {
            // Service 10 is left out because it is the one these gauges answer, and clearing the
            // logs on each pass ties a stray call to the service named in the message.
            for (int32_t s : {2, 6, 12, 15, 99}) {
                host.clear_logs();
                g->send(s);
                EXPECT_TRUE(host.service_calls().empty()) << "service " << s;
            }
        }
        g->remove();
    }
}

TEST_F(RadioLookups, InstallLookupsOfTheHeadsThatTakeTheHostsState) {
    ASSERT_TRUE(load("jetpanel"));
    const RefreshLookups cases[] = {
        {"adf1", {16, 18}, false},
        {"pitot", {10, 753, 13}, false},
    };
    for (const RefreshLookups& c : cases) {
        SCOPED_TRACE(c.gauge);
        // Here the install itself is measured, so lookups_of(), which needs a gauge already
        // installed, cannot serve. For adf1 only 16 and 18 are expected, without the 10 and 753
        // that lead its refresh list.
        host.clear_logs();
        ASSERT_NE(host.install(c.gauge), nullptr);
        std::vector<uint32_t> ids;
        for (const host::ServiceCall& call : host.service_calls())
            if (call.offset == kLookupVar) ids.push_back(reinterpret_cast<VarRecord*>(call.args[0])->id);
        EXPECT_EQ(ids, c.ids);
    }
}

}  // namespace
