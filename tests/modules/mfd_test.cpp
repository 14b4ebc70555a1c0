// The two engine-data displays: readouts, needle scalings and the
// engine-start icons.
#include "support/module_test.h"

#include "frame/gauge_frame.h"

namespace {
using namespace gauge;
using testing_support::ModuleTest;

class MfdOne : public ModuleTest {
  protected:
    host::Gauge* g = nullptr;
    void SetUp() override {
        // The module and the gauge share one name, so the helper is given it twice.
        g = install("mfd_one", "mfd_one");
        ASSERT_NE(g, nullptr);
    }
};

TEST_F(MfdOne, HeaderAndLinkageOfTheNewestKind) {
    auto* h = static_cast<GaugeHeader800*>(g->header());
    // Version 0x320 is 800 in decimal, which justifies the 800 casts below. The Linkage uses 0x800
    // instead, so the two numbers must not be mixed up.
    EXPECT_EQ(h->version, 0x320u);
    EXPECT_EQ(h->size_mm, 100u);
    EXPECT_EQ(h->routines.query, nullptr);
    EXPECT_EQ(h->routines.kill, nullptr);
    EXPECT_EQ(host.linkage()->version, 0x800u);
    EXPECT_TRUE(g->children().empty());
    // Fixes the chain length, because the tests address elements by position; inserting one would
    // shift each position after it.
    EXPECT_EQ(g->chain_length(), 28u);
    for (auto& e : g->elements()) EXPECT_EQ(e.record->image_flags, 0x83u);
    auto* n2 = reinterpret_cast<Needle800*>(g->at(1).record);
    // The needle's scale is given by two points, and the second maps a value of 100 to x 32.
    EXPECT_EQ(n2->nonlinearity_count, 2);
    EXPECT_EQ(n2->nonlinearity[1].x, 32);
    EXPECT_EQ(n2->nonlinearity[1].value, 100.0);
    EXPECT_EQ(n2->header.offset_x, 19);
    auto* first = reinterpret_cast<String800*>(g->at(2).record);
    EXPECT_EQ(first->background_colour, rgb(2, 2, 2));
    EXPECT_EQ(first->char_count, 16960);
    EXPECT_STREQ(first->font, "Arial");
    EXPECT_EQ(reinterpret_cast<Icon800*>(g->at(24).record)->word_92, 3u);
}

TEST_F(MfdOne, ReadoutsRoundAndScale) {
    host.set(SimVar::Engine1N2Percent, 87.6);
    host.set(SimVar::Engine1Egt, 1290.4);
    host.set(SimVar::Engine1FuelFlow, 12345);
    host.set(SimVar::Mfd1TotalAirTemperature, -4.4);
    g->refresh();
    // Text is rounded and padded to three places: 87.6 gives " 88" and -4.4 gives " -4". Fuel flow
    // is divided by 1000, so 12345 gives "12.3". For temperature, (1290.4 - 516) / 1.8 is about
    // 430.22 and prints as "430".
    EXPECT_EQ(g->text(2), " 88");
    EXPECT_EQ(g->text(8), "430");
    EXPECT_EQ(g->text(19), "12.3");
    EXPECT_EQ(g->text(22), " -4");
    EXPECT_NEAR(g->value(7), (1290.4 - 516) / 1.8, 1e-9);  // needles stay in double precision
    // The readout is held to a looser tolerance than the needle, although both come from the same
    // formula.
    EXPECT_NEAR(g->value(8), 430.22, 0.01);
}

TEST_F(MfdOne, EngineStartIconComparesExactlyAndStrictly) {
    struct Case {
        double flag, n1, starter, expected;
    } cases[] = {{1.0, 20.0, 1, 1}, {1.0, 20.1, 1, 2}, {0.5, 50.0, 0, 0}, {1.0, 50.0, 0, 2}, {0, 0, 1, 1}};
    // The result is 2 only with the flag at exactly 1 and N1 above 20. Otherwise it follows the
    // starter: N1 at 20.0 gives 1, and a flag of 0.5 with the starter off gives 0 even at N1 50.
    for (const Case& c : cases) {
        host.set(SimVar::Engine1StartStateIcon, c.flag);
        host.set(SimVar::Engine1N1Percent, c.n1);
        host.set(SimVar::Engine1StarterEngaged, c.starter);
        g->refresh();
        EXPECT_EQ(g->value(24), c.expected) << c.flag << " " << c.n1;
    }
}

TEST_F(MfdOne, ServiceSixRefreshesTheModuleRecordsInOrder) {
    host.clear_logs();
    g->send(kServicePreUpdate);
    std::vector<uint32_t> ids;
    for (auto& c : host.service_calls())
        if (c.offset == kLookupVar) ids.push_back(reinterpret_cast<VarRecord*>(c.args[0])->id);
    // The order is part of the check: these six records are looked up on this service alone,
    // without a refresh.
    EXPECT_EQ(ids, (std::vector<uint32_t>{895, 624, 643, 662, 896, 897}));
    host.clear_logs();
    // These service ids must not reach the host at all, so the log has to be empty and not merely
    // free of lookups.
    for (int32_t id : {2, 10, 12, 15, 99}) g->send(id);
    EXPECT_TRUE(host.service_calls().empty());
}

TEST_F(MfdOne, ParkingBrakeIconIsAFraction) {
    host.set(SimVar::ParkingBrake, 16000);
    g->refresh();
    // The input is divided by 32000, so 16000 gives 0.5 and the icon's value is not a whole image
    // index.
    EXPECT_EQ(g->value(23), 0.5);
}

class MfdTwo : public ModuleTest {
  protected:
    host::Gauge* g = nullptr;
    void SetUp() override {
        g = install("mfd_two", "mfd_two");
        ASSERT_NE(g, nullptr);
    }
};

TEST_F(MfdTwo, FuelShowsEveryDigitAndOilRowsScale) {
    // Seven digits, to show that the fuel readout neither scales the quantity nor cuts it to a
    // fixed width.
    host.set(SimVar::Mfd2FuelQuantity, 1234567);
    // The inputs are built backwards from the reading: 200 * 45 is 9000 and shows 45, 516 + 180 is
    // 696 and shows 100, and 600 * 12 is 7200 and shows 12.
    host.set(SimVar::Engine2OilPressure, 200 * 45.0);
    host.set(SimVar::Engine3OilTemperature, 516 + 1.8 * 100);
    host.set(SimVar::OilQuantity, 600 * 12.0);
    host.set(SimVar::Mfd2IconInput, 1);
    g->refresh();
    EXPECT_EQ(g->text(1), "1234567");
    EXPECT_EQ(g->text(6), " 45");
    EXPECT_EQ(g->value(3), 45.0);
    EXPECT_EQ(g->text(13), "100");
    // One oil quantity variable feeds three readouts, so they must agree.
    EXPECT_EQ(g->text(17), " 12");
    EXPECT_EQ(g->text(18), " 12");
    EXPECT_EQ(g->text(19), " 12");
    EXPECT_EQ(g->value(16), 12.0);
    EXPECT_EQ(g->value(20), 1.0);
    // Position 10 is a needle with three scale points rather than two, so its scale may bend at
    // 150.
    auto* hot = reinterpret_cast<Needle800*>(g->at(10).record);
    EXPECT_EQ(hot->nonlinearity_count, 3);
    EXPECT_EQ(hot->nonlinearity[1].value, 150.0);
}

}  // namespace
