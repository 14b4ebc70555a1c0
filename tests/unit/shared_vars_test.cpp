// The main panel's one record per simulator variable: ids of the catalogue
// index the records directly; any other id gets a record of its own from the
// overflow table, and the same record every time.
#include <gtest/gtest.h>

#include <set>

#include "jetpanel/shared_state.h"

namespace {
using gauge::SimVar;
using jetpanel::shared_var;

TEST(SharedVars, CatalogueIdsHaveOneRecordEach) {
    gauge::VarRecord& lights = shared_var(SimVar::PanelLights);
    EXPECT_EQ(lights.id, static_cast<uint32_t>(SimVar::PanelLights));
    EXPECT_EQ(&shared_var(SimVar::PanelLights), &lights);
    EXPECT_NE(&shared_var(SimVar::TickCounter), &lights);
    const double v = 0.25;
    __builtin_memcpy(lights.value, &v, sizeof v);
    EXPECT_EQ(jetpanel::peek_var(SimVar::PanelLights), 0.25);
}

TEST(SharedVars, IdsBeyondTheCatalogueGetRecordsOfTheirOwn) {
    const auto id = [](uint32_t n) { return static_cast<SimVar>(n); };
    gauge::VarRecord& a = shared_var(id(jetpanel::kDirectVars));
    gauge::VarRecord& b = shared_var(id(0xFFFFFFF0u));
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a.id, jetpanel::kDirectVars);
    EXPECT_EQ(b.id, 0xFFFFFFF0u);
    EXPECT_EQ(&shared_var(id(jetpanel::kDirectVars)), &a);
    EXPECT_EQ(&shared_var(id(0xFFFFFFF0u)), &b);
    // More such ids than the overflow table holds: every one still gets a
    // record (the last ones share the table's last slot), and none crashes.
    std::set<gauge::VarRecord*> own;
    gauge::VarRecord* spare = nullptr;
    for (uint32_t n = 0; n < 200; ++n) {
        gauge::VarRecord* r = &shared_var(id(5000 + n));
        if (r->id == 5000 + n) {
            EXPECT_TRUE(own.insert(r).second) << n;
        } else {
            if (spare == nullptr) spare = r;
            EXPECT_EQ(r, spare) << n;
        }
    }
    EXPECT_LE(own.size(), 62u);  // the table's 64 slots, two taken above
    EXPECT_NE(spare, nullptr);
    EXPECT_EQ(&shared_var(id(jetpanel::kDirectVars)), &a);  // earlier records keep their ids
}
}  // namespace
