// The three fuel quantity gauges of the main panel (fuel_left, fuel_right,
// fuel_center), driven through the host emulator: their records, the panel
// power switch-off, the two-part weight readout with its units label and the
// quantity bar, each gauge reading its own tank.
#include "support/module_test.h"
#include "support/elements.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "frame/gauge_frame.h"

namespace {
using namespace gauge;
using testing_support::ModuleTest;

// One row per tank: the gauge's name in the module plus the two host variables it has to follow.
// The tests are written once against this row and run for each tank.
struct TankGauge {
    const char* name;
    SimVar quantity;
    SimVar capacity;
};
// GoogleTest finds this overload by argument-dependent lookup, so a failing parameter prints as
// its gauge name instead of a raw byte dump.
void PrintTo(const TankGauge& t, std::ostream* os) { *os << t.name; }

// Drives the parameterised tests and is also walked directly by SetUp, EachGaugeReadsItsOwnTank
// and the three-gauge test, which pairs rows with gallons by index and therefore expects exactly
// three rows.
const TankGauge kTanks[] = {
    {"fuel_left", SimVar::LeftTankFuelGallons, SimVar::LeftMainTankCapacityGallons},
    {"fuel_right", SimVar::RightTankFuelGallons, SimVar::RightMainTankCapacityGallons},
    {"fuel_center", SimVar::CentreTankFuelGallons, SimVar::CentreTankCapacityGallons},
};

// Chain positions.
constexpr uint32_t kDialFace = 1;
// The four strings sit at consecutive positions 2 to 5, which lets the text check address them as
// kThousands + i.
constexpr uint32_t kThousands = 2;
constexpr uint32_t kHundreds = 3;
constexpr uint32_t kCaption = 4;
constexpr uint32_t kUnits = 5;
// Last position in the chain. The power tests loop from kDialFace to kBar, so an element added
// after it would go unchecked until this bound moves.
constexpr uint32_t kBar = 6;

// Installs the gauge named by the test parameter on a powered panel with known fuel settings.
// Setting a variable does not redraw anything by itself, so tests call refresh() before reading
// text, values or visibility.
class FuelTank : public ModuleTest, public ::testing::WithParamInterface<TankGauge> {
  protected:
    host::Gauge* g = nullptr;

    void SetUp() override {
        ASSERT_TRUE(load("jetpanel"));
        host.set(SimVar::PanelPower, 1);
        host.set(SimVar::FuelWeightPerGallonPounds, 6.7);
        host.set(SimVar::UnitsKilograms, 0);
        // All three tanks start empty with the same non-zero capacity, so a gauge wired to a
        // neighbour's quantity would show nothing when a test fills only its own tank.
        for (const TankGauge& t : kTanks) {
            host.set(t.capacity, 4000);
            host.set(t.quantity, 0);
        }
        g = host.install(GetParam().name);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use g
        // without checking it again.
        ASSERT_NE(g, nullptr);
    }

    void quantity(double gallons) { host.set(GetParam().quantity, gallons); }
    void capacity(double gallons) { host.set(GetParam().capacity, gallons); }
};

// Compares the static records the module hands to the host with the expected table: header first,
// then mouse list, element chain, bar images and string details.
TEST_P(FuelTank, HeaderChainAndMouseListMatchTheTable) {
    auto* h = static_cast<GaugeHeader700*>(g->header());
    // 0x2BC is 700 decimal, matching the GaugeHeader700 layout that the cast above relies on.
    EXPECT_EQ(h->version, 0x2BCu);
    EXPECT_EQ(h->size_mm, 100u);
    EXPECT_NE(h->callback, nullptr);
    EXPECT_NE(h->routines.install, nullptr);
    // Both gauges must carry the same install routine pointer, that is, one routine serves several
    // gauges of the module.
    EXPECT_EQ(h->routines.install, static_cast<GaugeHeader700*>(host.find_header("avionics_switch"))->routines.install);

    // No clickable area: one parent entry of zero size, closed at once.
    const MouseRect* m = g->mouse_list();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m[0].type, 1u);
    EXPECT_EQ(m[0].width, 0);
    EXPECT_EQ(m[0].height, 0);
    EXPECT_EQ(m[0].cursor, -1);
    EXPECT_EQ(m[1].type, 3u);
    EXPECT_EQ(m[2].type, 0u);
    EXPECT_TRUE(g->children().empty());
    EXPECT_FALSE(g->click(50, 50));

    // Fatal on purpose: the loops below index the chain up to position 6.
    ASSERT_EQ(g->chain_length(), 7u);
    struct Row {
        uint32_t kind, bitmap;
        int32_t x, y;
        uint32_t flags;
        int32_t width, height;  // bitmap, or the string's box
    };
    const Row rows[] = {
        {kStaticImage, 5680, 0, 0, 0x1, 101, 101}, {kStaticImage, 5681, 5, 5, 0x7, 90, 78},
        {kString, kNoBitmap, 23, 42, 0x6, 25, 26}, {kString, kNoBitmap, 48, 46, 0x6, 35, 16},
        {kString, kNoBitmap, 38, 26, 0x6, 30, 14}, {kString, kNoBitmap, 53, 60, 0x6, 22, 10},
        {kIcon, 5683, 12, 12, 0x7, 77, 67},
    };
    for (uint32_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        ElementHeader* e = g->at(i).record;
        testing_support::expect_element(host, e,
                                        {.kind = rows[i].kind, .bitmap = rows[i].bitmap, .x = rows[i].x,
                                         .y = rows[i].y, .flags = rows[i].flags});
        EXPECT_EQ(e->gauge_header, g->header());
        EXPECT_EQ(e->next_list ? e->next_list[1] : nullptr, nullptr);  // each the only child
        // The background may have no failure list or an empty one. The other six each need exactly
        // one entry, key 20 with action 3, followed by a zero key that ends the list.
        if (i == 0) {
            EXPECT_TRUE(e->failures == nullptr || e->failures[0].key == 0);
        } else {
            ASSERT_NE(e->failures, nullptr);
            EXPECT_EQ(e->failures[0].key, 20u);
            EXPECT_EQ(e->failures[0].action, 3u);
            EXPECT_EQ(e->failures[1].key, 0u);
        }
        // The record's kind decides which layout the cast may assume. Strings carry their own box
        // size, while for images the size comes from the bitmap resource.
        if (e->kind == kString) {
            auto* s = reinterpret_cast<String700*>(e);
            EXPECT_EQ(s->box_width, rows[i].width);
            EXPECT_EQ(s->box_height, rows[i].height);
        } else {
            int32_t w = 0, hgt = 0;
            host.bitmap_size(rows[i].bitmap, &w, &hgt);
            EXPECT_EQ(w, rows[i].width);
            EXPECT_EQ(hgt, rows[i].height);
        }
    }
    // Twenty-one bar images, 5683 empty to 5703 full, all the same size.
    auto* bar = reinterpret_cast<Icon700*>(g->at(kBar).record);
    // Twenty steps need twenty-one pictures: state 0 is 5683 and state 20 is 5683 + 20 = 5703.
    EXPECT_EQ(bar->image_count, 21);
    EXPECT_EQ(bar->source.id, 0u);
    for (uint32_t id = 5683; id <= 5703; ++id) {
        int32_t w = 0, hgt = 0;
        host.bitmap_size(id, &w, &hgt);
        // Packs both dimensions into one number so a single check covers them: 77 * 1000 + 67 =
        // 77067.
        EXPECT_EQ(w * 1000 + hgt, 77067) << id;
    }

    struct Text {
        int32_t chars, weight;
        std::vector<uint32_t> sources;
    };
    // The enumerator's numeric value is the id stored in the records, so the expected source list
    // differs per tank only in this entry.
    const uint32_t q = static_cast<uint32_t>(GetParam().quantity);
    const Text texts[] = {{2, 900, {335, q, 306}}, {3, 900, {335, q, 306}}, {4, 400, {0, 0, 0}}, {3, 400, {335, 0, 0}}};
    for (uint32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(kThousands + i);
        auto* s = reinterpret_cast<String700*>(g->at(kThousands + i).record);
        EXPECT_EQ(s->char_count, texts[i].chars);
        EXPECT_STREQ(s->font, "Quartz");
        EXPECT_EQ(s->font_weight, texts[i].weight);
        EXPECT_EQ(s->charset, 1);
        EXPECT_EQ(s->draw_flags, 0x25u);
        EXPECT_EQ(s->text_colour, 0x00084273u);  // RGB(115,66,8)
        // Same byte order as the text colour, red lowest: 0x11, 0x09, 0x01 is RGB(17,9,1).
        EXPECT_EQ(s->background_colour, 0x00010911u);
        EXPECT_EQ(s->highlight_colour, s->text_colour);
        EXPECT_EQ((std::vector<uint32_t>{s->source[0].id, s->source[1].id, s->source[2].id}), texts[i].sources);
        EXPECT_NE(s->callback, nullptr);
    }
}

// Power counts as on only above zero: 0.001 is enough, while 0 and -1 hide everything but the
// background. The cases alternate so that elements must also come back after being hidden.
TEST_P(FuelTank, OnlyTheBackgroundShowsWithoutPanelPower) {
    quantity(2000);
    struct Case {
        double power;
        bool shown;
    } cases[] = {{1, true}, {0, false}, {0.001, true}, {-1, false}, {28, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.power);
        host.set(SimVar::PanelPower, c.power);
        g->refresh();
        EXPECT_TRUE(g->visible(0));
        for (uint32_t p = kDialFace; p <= kBar; ++p) EXPECT_EQ(g->visible(p), c.shown) << p;
    }
}

TEST_P(FuelTank, RefreshLooksUpPowerCapacityAndQuantityInThatOrder) {
    // Drops the calls logged during installation, leaving only those made by the single update
    // below.
    host.clear_logs();
    g->send(kServiceUpdate);
    std::vector<uint32_t> looked_up;
    // Keeps the variable lookups and ignores other services. For a lookup, the first argument
    // points at the variable record, whose id is collected in call order.
    for (const host::ServiceCall& c : host.service_calls())
        if (c.offset == kLookupVar) looked_up.push_back(reinterpret_cast<VarRecord*>(c.args[0])->id);
    EXPECT_EQ(looked_up, (std::vector<uint32_t>{753, static_cast<uint32_t>(GetParam().capacity),
                                                static_cast<uint32_t>(GetParam().quantity)}));
    EXPECT_TRUE(host.key_events().empty());
}

TEST_P(FuelTank, EveryOtherServiceLeavesTheGaugeAlone) {
    g->refresh();
    // Power is cut after the refresh, so any service that ran the update logic would hide the
    // elements and fail the visibility check below.
    host.set(SimVar::PanelPower, 0);
    host.clear_logs();
    for (int32_t service = -1; service <= 20; ++service)
        if (service != kServiceUpdate) g->send(service);
    EXPECT_TRUE(host.service_calls().empty());
    for (uint32_t p = kDialFace; p <= kBar; ++p) EXPECT_TRUE(g->visible(p)) << p;
}

// Whole tens of pounds that binary holds a hair below themselves read as
// themselves, in both parts of the readout.
TEST_P(FuelTank, ReadoutShowsTheTankWeightInThousandsAndHundreds) {
    struct Case {
        double gallons, pounds_per_gal;
        const char* thousands;
        const char* hundreds;
        double hundreds_value;
    } cases[] = {
        {1842.5373134328358, 6.7, "12", "340", 340},  // 12,345 lb
        {855, 1, "  ", "850", 850},     {55, 1, "  ", " 50", 50},     {0, 6.7, "  ", "  0", 0},
        {150000, 1, "99", "000", 0},    {0.58, 1000, "  ", "580", 580}, {300, 6.7, " 2", "010", 10},
        {4100, 6.7, "27", "470", 470},  {8.2, 1000, " 8", "200", 200},  {2300, 1, " 2", "300", 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gallons << " gal x " << c.pounds_per_gal);
        quantity(c.gallons);
        host.set(SimVar::FuelWeightPerGallonPounds, c.pounds_per_gal);
        g->refresh();
        EXPECT_EQ(g->text(kThousands), c.thousands);
        EXPECT_EQ(g->text(kHundreds), c.hundreds);
        EXPECT_EQ(g->value(kHundreds), c.hundreds_value);
        EXPECT_EQ(g->text(kCaption), "FUEL");
        EXPECT_EQ(g->value(kCaption), 0);
        EXPECT_EQ(g->text(kUnits), "LBS");
    }
    quantity(1842.5373134328358);
    host.set(SimVar::FuelWeightPerGallonPounds, 6.7);
    g->refresh();
    // The thousands value keeps its fraction and only the text drops it, whereas the hundreds
    // value is already cut to tens. At the upper limit the value itself becomes exactly 99.
    EXPECT_NEAR(g->value(kThousands), 12.345, 1e-9);
    quantity(150000);
    g->refresh();
    EXPECT_EQ(g->value(kThousands), 99);
}

TEST_P(FuelTank, AnyUnitValueButZeroShowsKilograms) {
    host.set(SimVar::FuelWeightPerGallonPounds, 1);
    quantity(4410);  // 2000 kg
    // The unit switch tests for non-zero, so 0.5 and -1 both select kilograms, unlike panel power,
    // where -1 means off.
    for (double units : {1.0, 0.5, -1.0}) {
        SCOPED_TRACE(units);
        host.set(SimVar::UnitsKilograms, units);
        g->refresh();
        EXPECT_EQ(g->text(kUnits), "KGS");
        EXPECT_EQ(g->text(kThousands), " 2");
        EXPECT_EQ(g->text(kHundreds), "000");
    }
    host.set(SimVar::UnitsKilograms, 0);
    g->refresh();
    EXPECT_EQ(g->text(kUnits), "LBS");
    EXPECT_EQ(g->text(kThousands), " 4");
    EXPECT_EQ(g->text(kHundreds), "410");
}

// Negative, not-a-number and huge inputs must still fit the two- and three-character strings and
// keep the bar state within 0 to 20.
TEST_P(FuelTank, OddQuantitiesStayInsideTheReadouts) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double gallons;
        const char* thousands;
        const char* hundreds;
        int32_t bar;
    } cases[] = {
        {-200, "  ", " -3", 0},  // -1340 lb: " -340" cut at three characters
        {nan, "  ", "  0", 0},
        {1e30, "99", "000", 20},
        {inf, "99", "000", 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gallons);
        quantity(c.gallons);
        g->refresh();  // the fixture fails the test on any write past a buffer
        EXPECT_EQ(g->text(kThousands), c.thousands);
        EXPECT_EQ(g->text(kHundreds), c.hundreds);
        EXPECT_EQ(g->value(kBar), c.bar);
    }
}

// The state is twenty times quantity over capacity, rounded to nearest and held within 0 to 20: 96
// of 4000 gives 0.48 and shows 0, 120 gives 0.6 and shows 1. With zero capacity, any fuel reads
// full and no fuel reads empty.
TEST_P(FuelTank, QuantityBarShowsTwentiethsOfTheCapacity) {
    struct Case {
        double gallons, capacity;
        double state;
    } cases[] = {
        {4000, 4000, 20}, {96, 4000, 0},  {120, 4000, 1},   {5000, 4000, 20}, {2000, 4000, 10},
        {0, 4000, 0},     {5, 0, 20},     {0, 0, 0},        {-10, 4000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gallons << " of " << c.capacity);
        quantity(c.gallons);
        capacity(c.capacity);
        g->refresh();
        EXPECT_EQ(g->value(kBar), c.state);
    }
}

// The bar reads the records this gauge's own refresh looked up: each gauge
// shows its own tank whatever the other tanks hold.
TEST_P(FuelTank, EachGaugeReadsItsOwnTank) {
    // Fills every tank to 100 of 100 first, then overrides this gauge's own. Reading a neighbour
    // would give a full bar of 20 and "100" instead of 10 and " 1", "500".
    for (const TankGauge& t : kTanks) {
        host.set(t.quantity, 100);
        host.set(t.capacity, 100);
    }
    host.set(SimVar::FuelWeightPerGallonPounds, 1);
    quantity(1500);
    capacity(3000);
    g->refresh();
    EXPECT_EQ(g->value(kBar), 10);
    EXPECT_EQ(g->text(kThousands), " 1");
    EXPECT_EQ(g->text(kHundreds), "500");
}

// The gauge name becomes the test's suffix, so names in kTanks must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Tanks, FuelTank, ::testing::ValuesIn(kTanks),
                         [](const ::testing::TestParamInfo<TankGauge>& info) { return std::string(info.param.name); });

// Separate from FuelTank because its test installs all three gauges itself and takes no parameter,
// so it also has to load the module and set power and fuel weight.
class FuelTanks : public ModuleTest {};

// All three on one panel, after the module's earlier gauges in Linkage.
TEST_F(FuelTanks, ThreeGaugesOnOnePanelEachShowTheirTank) {
    ASSERT_TRUE(load("jetpanel"));
    const auto names = host.gauge_names();
    for (const TankGauge& t : kTanks) EXPECT_NE(std::find(names.begin(), names.end(), t.name), names.end()) << t.name;
    host.set(SimVar::PanelPower, 1);
    host.set(SimVar::FuelWeightPerGallonPounds, 1);
    const double gallons[] = {1000, 2000, 3000};
    std::vector<host::Gauge*> gauges;
    for (int i = 0; i < 3; ++i) {
        host.set(kTanks[i].quantity, gallons[i]);
        host.set(kTanks[i].capacity, 4000);
        gauges.push_back(host.install(kTanks[i].name));
        ASSERT_NE(gauges.back(), nullptr);
    }
    // One pass over all gauges after every tank is set, so state shared between them would show up
    // as a wrong reading.
    host.refresh_all();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(kTanks[i].name);
        EXPECT_EQ(gauges[i]->text(kThousands), std::string(" ") + std::to_string(i + 1));
        // With 4000 capacity, 1000, 2000 and 3000 gallons are a quarter, a half and three
        // quarters, giving bar states 5, 10 and 15.
        EXPECT_EQ(gauges[i]->value(kBar), 5 * (i + 1));
    }
}

}  // namespace
