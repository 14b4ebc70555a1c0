// Supersonic-airliner fuel gauges: the totalizer's five-character readout and
// the tank counter's rolling drums and low-fuel lamp, driven through the host.
#include "support/module_test.h"

#include <cmath>
#include <limits>

#include "frame/gauge_frame.h"
#include "modules/sst_fuel/sst_fuel.h"

namespace {
using namespace gauge;
using testing_support::ModuleTest;

// The ids of the records handed to the calls at the given service offset, in order.
std::vector<uint32_t> record_ids(const host::Emulator& host, uint32_t offset) {
    // Each call's first argument is read back as a VarRecord pointer, so this fits only offsets
    // whose calls pass one, such as kInitializeVar and kLookupVar. The ids are read now, not when
    // the call was logged, so the module's records must still be loaded.
    std::vector<uint32_t> ids;
    for (const host::ServiceCall& c : host.service_calls())
        if (c.offset == offset) ids.push_back(reinterpret_cast<VarRecord*>(c.args[0])->id);
    return ids;
}

// ================================================================ totalizer

class SstFuelTotal : public ModuleTest {
  protected:
    host::Gauge* g = nullptr;
    // SetUp leaves the load and install calls in the host's log. A test that wants only its own
    // calls clears the log first.
    void SetUp() override {
        g = install("sst_fuel_total", "Fuel Totalizer/0");
        ASSERT_NE(g, nullptr);
    }
    // Sets the host's values only; the gauge sees them at its next refresh.
    void tanks(double left, double centre, double right) {
        host.set(SimVar::LeftTankFuelGallons, left);
        host.set(SimVar::CentreTankFuelGallons, centre);
        host.set(SimVar::RightTankFuelGallons, right);
    }
};

TEST_F(SstFuelTotal, RecordsAsTheHostReadsThem) {
    auto* h = static_cast<GaugeHeader610*>(g->header());
    EXPECT_EQ(h->version, 0x262u);
    EXPECT_EQ(h->size_mm, 40u);
    EXPECT_EQ(h->mouse_list, nullptr);
    EXPECT_EQ(h->callback, nullptr);
    EXPECT_EQ(host.gauge_names(), std::vector<std::string>{"Fuel Totalizer/0"});
    EXPECT_EQ(host.linkage()->version, 0u);
    ASSERT_EQ(g->chain_length(), 2u);
    EXPECT_EQ(g->at(0).record->bitmap_id, 4096u);
    EXPECT_EQ(g->at(0).record->image_flags, 0x1u);
    // The cast relies on the header being the start of String610, as the chain holds plain element
    // headers.
    auto* s = reinterpret_cast<String610*>(g->at(1).record);
    EXPECT_EQ(s->header.kind, kString);
    EXPECT_EQ(s->header.image_flags, 0x6u);
    EXPECT_EQ(s->header.x, 4);
    EXPECT_EQ(s->header.y, 8);
    // The left tank is the string's own source. The other two, 303 and 305, are bound by the
    // module itself, as the install test below shows. An id of 0 ends the list.
    EXPECT_EQ(s->source[0].id, 304u);
    EXPECT_EQ(s->source[1].id, 0u);
    EXPECT_EQ(s->box_width, 74);
    EXPECT_EQ(s->box_height, 26);
    EXPECT_EQ(s->char_count, 5);
    EXPECT_STREQ(s->font, "Courier New");
    EXPECT_EQ(s->font_weight, 400);
    EXPECT_EQ(s->charset, 1);
    EXPECT_EQ(s->draw_flags, 0x25u);
    EXPECT_EQ(s->text_colour, rgb(200, 200, 200));
    EXPECT_EQ(s->background_colour, rgb(0, 0, 0));
    EXPECT_EQ(s->highlight_colour, rgb(92, 92, 92));
    EXPECT_NE(s->callback, nullptr);
    ASSERT_NE(s->header.failures, nullptr);
    EXPECT_EQ(s->header.failures[0].key, 1u);
    EXPECT_EQ(s->header.failures[0].action, 3u);
    EXPECT_EQ(s->header.failures[1].key, 0u);
    EXPECT_TRUE(g->children().empty());
}

TEST_F(SstFuelTotal, InstallBindsCentreAndRightTanksBetweenElementsAndMouse) {
    auto calls = host.service_calls();
    std::vector<uint32_t> offsets = host.service_offsets();
    // The whole sequence is compared, so an added, missing or reordered call fails here before the
    // indexed checks below read the log.
    EXPECT_EQ(offsets, (std::vector<uint32_t>{kElementListQuery, kElementListInstall, kInitializeVar, kInitializeVar,
                                              kMouseListInstall, kMouseListRegister, kElementListInitialize}));
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[1].args[0], reinterpret_cast<uintptr_t>(g->root()));
    EXPECT_EQ(calls[1].args[1], reinterpret_cast<uintptr_t>(host.module_handle()));
    EXPECT_EQ(record_ids(host, kInitializeVar), (std::vector<uint32_t>{303, 305}));
    EXPECT_EQ(host.initialized_records().size(), 2u);
    EXPECT_EQ(calls[4].args[1], reinterpret_cast<uintptr_t>(g->header()));
    // The third argument points at two int32 values, the gauge's width and height. The text box
    // fits inside: 4 + 74 = 78 of 82 across, 8 + 26 = 34 of 42 down.
    auto* size = reinterpret_cast<const int32_t*>(calls[4].args[2]);
    EXPECT_EQ(size[0], 82);
    EXPECT_EQ(size[1], 42);
    // Registering must name the same object that was passed to the mouse list install.
    EXPECT_EQ(calls[5].args[0], calls[4].args[0]);
}

TEST_F(SstFuelTotal, RefreshLooksUpRightThenCentreInsideTheUpdate) {
    host.clear_logs();
    g->refresh();
    // Both lookups fall between the update and the generate step, so the text is built from the
    // quantities of this refresh. The left tank makes no lookup call of its own in this log.
    EXPECT_EQ(host.service_offsets(), (std::vector<uint32_t>{kElementListUpdate, kLookupVar, kLookupVar,
                                                             kElementListGenerate, kElementListPlot}));
    EXPECT_EQ(record_ids(host, kLookupVar), (std::vector<uint32_t>{303, 305}));
}

TEST_F(SstFuelTotal, ReadoutShowsKilogramsRightAlignedInFiveCharacters) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The text is the sum of the tanks times 2.99444, cut to a whole number and held between -9999
    // and 99999, the widest values five characters can show. For example, -5000 gallons make
    // -14972.2 kg and show -9999. The 1e12 row would expose a 32-bit conversion made ahead of the
    // clamp, and a NaN total shows as 0.
    struct Case {
        double left, centre, right;
        const char* text;
    } cases[] = {
        {0, 0, 0, "    0"},
        {100, 300, 600, " 2994"},       // 1000 gallons: 2994.44 truncated
        {-1, 0, 0, "   -2"},            // truncated toward zero
        {11000, 11000, 11395, "99999"},  // 33,395 gallons: 99,999.6 kg
        // Past what five characters hold: kept at the window's limits.
        {20000, 20000, 20000, "99999"},
        {1e12, 0, 0, "99999"},
        {-5000, 0, 0, "-9999"},
        {nan, 0, 0, "    0"},
    };
    // All three tanks are set for each case, so nothing carries over from the row before, not even
    // the NaN.
    for (const Case& c : cases) {
        tanks(c.left, c.centre, c.right);
        g->refresh();
        EXPECT_EQ(g->text(1), c.text) << c.left << " " << c.centre << " " << c.right;
    }
}

TEST_F(SstFuelTotal, ReadoutReturnsTheUntruncatedTotal) {
    tanks(100, 300, 600);
    g->refresh();
    // The tight tolerance tells the returned 2994.44 from the 2994 in the text.
    EXPECT_NEAR(g->value(1), 2994.44, 1e-9);
    tanks(20000, 20000, 20000);
    g->refresh();
    EXPECT_NEAR(g->value(1), 60000 * 2.99444, 1e-6);  // the clamp is for the text only
}

TEST_F(SstFuelTotal, KillUnregistersTheMouseThenKillsTheElements) {
    host.clear_logs();
    g->remove();
    EXPECT_EQ(host.service_offsets(), (std::vector<uint32_t>{kMouseListUnregister, kElementListKill}));
}

// ============================================================ tank counter

enum CounterPosition : uint32_t { kFace, kUnits, kTens, kHundreds, kThousands, kLamp };

// Gallons that make the given kilograms on the counter.
double gallons_for_kg(double kg) { return kg / sst_fuel::kCounterKgPerGallon; }

// A strip position shows a digit when it is within tolerance of 10 x digit,
// 100 being the wrapped 0.
::testing::AssertionResult shows(double position, double expected) {
    // Positions lie on a loop of 100, so the distance is taken the shorter way round. A position
    // of 99.99995 against an expected 0 gives 99.99995 one way and 0.00005 the other, which
    // passes.
    double d = std::fmod(std::fabs(position - expected), 100.0);
    d = std::min(d, 100.0 - d);
    // A NaN position fails this comparison and so ends in the failure below.
    if (d < 1e-4) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "position " << position << ", expected " << expected;
}

class SstFuelGauge : public ModuleTest {
  protected:
    host::Gauge* g = nullptr;
    void SetUp() override {
        g = install("sst_fuel_gauge", "sst_fuel_gauge");
        ASSERT_NE(g, nullptr);
    }
    // The ten-thousands drum: the second entry of the thousands drum's next list.
    host::Element* ten_thousands() {
        // A negative chain position marks an element outside the main chain. This gauge has one,
        // and drums() needs it to be there.
        for (const host::Element& e : g->elements())
            if (e.chain_position < 0) return const_cast<host::Element*>(&e);
        return nullptr;
    }
    // Drum positions from the ten-thousands down to the units.
    std::vector<double> drums() {
        // Highest digit first, the reverse of the chain order, so that d[0] to d[4] read like the
        // number itself. The values are those of the last refresh.
        return {ten_thousands()->value[host::kY], g->value(kThousands, host::kY), g->value(kHundreds, host::kY),
                g->value(kTens, host::kY), g->value(kUnits, host::kY)};
    }
    void show_mass(double kg) {
        // The round trip from kilograms to gallons and back leaves small rounding errors, which is
        // why the tests compare with a tolerance.
        host.set(SimVar::LeftTankFuelGallons, gallons_for_kg(kg));
        g->refresh();
    }
};

TEST_F(SstFuelGauge, RecordsAsTheHostReadsThem) {
    auto* h = static_cast<GaugeHeader610*>(g->header());
    EXPECT_EQ(h->version, 0x262u);
    EXPECT_EQ(h->size_mm, 57u);
    EXPECT_EQ(h->mouse_list, nullptr);
    EXPECT_EQ(h->callback, nullptr);
    EXPECT_EQ(host.gauge_names(), std::vector<std::string>{"sst_fuel_gauge"});
    // Six in the chain though the gauge has seven elements: the ten-thousands drum hangs beside
    // it.
    ASSERT_EQ(g->chain_length(), 6u);
    EXPECT_EQ(g->at(kFace).record->bitmap_id, 4096u);
    EXPECT_EQ(g->at(kFace).record->image_flags, 0x4001u);
    EXPECT_EQ(g->at(kLamp).record->bitmap_id, 8192u);
    EXPECT_EQ(g->at(kLamp).record->image_flags, 0x4003u);
    EXPECT_EQ(g->at(kLamp).record->x, 140);
    EXPECT_EQ(g->at(kLamp).record->y, 12);
    EXPECT_EQ(g->at(kLamp).kind(), kStaticImage);

    // The thousands drum's next list: the lamp continues the chain, the ten-thousands drum rides along.
    ElementHeader** list = g->at(kThousands).record->next_list;
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list[0], g->at(kLamp).record);
    ASSERT_NE(list[1], nullptr);
    // A null entry ends the list.
    EXPECT_EQ(list[2], nullptr);
    ASSERT_NE(ten_thousands(), nullptr);
    EXPECT_EQ(ten_thousands()->record, list[1]);
    EXPECT_EQ(g->at(kLamp).record->next_list, nullptr);

    // The drums stand 26 apart, from the units at 105 down to the ten-thousands at 1, and all five
    // use the same strip bitmap.
    struct Drum {
        ElementHeader* record;
        int32_t x;
    } strips[] = {{g->at(kUnits).record, 105}, {g->at(kTens).record, 79}, {g->at(kHundreds).record, 53},
                  {g->at(kThousands).record, 27}, {list[1], 1}};
    for (const Drum& d : strips) {
        auto* m = reinterpret_cast<MovingImage610*>(d.record);
        EXPECT_EQ(m->header.kind, kMovingImage);
        EXPECT_EQ(m->header.bitmap_id, 16384u);
        EXPECT_EQ(m->header.x, d.x);
        EXPECT_EQ(m->header.y, 1);
        EXPECT_EQ(m->header.image_flags, 0x4003u);
        // No source and no callback for x: the strips move only vertically.
        EXPECT_EQ(m->x_source.id, 0u);
        EXPECT_EQ(m->x_callback, nullptr);
        // The declared source is the tick counter, not the tank. The position comes from the y
        // callback, which looks the tank up itself.
        EXPECT_EQ(m->y_source.id, 1u);
        EXPECT_EQ(m->y_min, 0.0);
        // Ten digits of 10 each, with 100 showing the 0 again.
        EXPECT_EQ(m->y_max, 100.0);
        EXPECT_NE(m->y_callback, nullptr);
        ASSERT_NE(m->header.failures, nullptr);
        EXPECT_EQ(m->header.failures[0].key, 6u);
        EXPECT_EQ(m->header.failures[0].action, 2u);
        EXPECT_EQ(m->header.failures[1].key, 0u);
    }
    EXPECT_TRUE(g->children().empty());
}

TEST_F(SstFuelGauge, TickCounterIsBoundAtInitialiseAndLookedUpBeforeTheElements) {
    auto calls = host.service_calls();
    EXPECT_EQ(host.service_offsets(), (std::vector<uint32_t>{kElementListQuery, kElementListInstall, kMouseListInstall,
                                                             kMouseListRegister, kInitializeVar, kElementListInitialize}));
    auto* size = reinterpret_cast<const int32_t*>(calls[2].args[2]);
    EXPECT_EQ(size[0], 164);
    EXPECT_EQ(size[1], 41);
    EXPECT_EQ(record_ids(host, kInitializeVar), (std::vector<uint32_t>{1}));
    EXPECT_EQ(host.initialized_records().size(), 1u);

    host.clear_logs();
    g->refresh();
    // The tick record is looked up ahead of the update, so the elements find the current tick when
    // they are worked out.
    std::vector<uint32_t> expected{kLookupVar, kElementListUpdate};
    for (int drum = 0; drum < 5; ++drum) expected.push_back(kLookupVar);  // each drum reads the tank itself
    expected.insert(expected.end(), {kElementListGenerate, kElementListPlot});
    EXPECT_EQ(host.service_offsets(), expected);
    EXPECT_EQ(record_ids(host, kLookupVar), (std::vector<uint32_t>{1, 304, 304, 304, 304, 304}));

    host.clear_logs();
    g->remove();
    EXPECT_EQ(host.service_offsets(), (std::vector<uint32_t>{kMouseListUnregister, kElementListKill}));
}

TEST_F(SstFuelGauge, TenThousandGallonsRead30006Point8) {
    host.set(SimVar::LeftTankFuelGallons, 10000);
    g->refresh();
    std::vector<double> d = drums();
    // 30006.818 kg has the digits 3, 0, 0, 0 and 6.818. The units are below 9, so every higher
    // drum stands exactly on its digit.
    EXPECT_NEAR(d[0], 30, 1e-6);
    EXPECT_NEAR(d[1], 0, 1e-6);
    EXPECT_NEAR(d[2], 0, 1e-6);
    EXPECT_NEAR(d[3], 0, 1e-6);
    EXPECT_NEAR(d[4], 68.18181818, 1e-6);  // units at 6.8 kg
}

TEST_F(SstFuelGauge, HigherDrumsRollOnlyWhileTheUnitsPassTheirLastKilogram) {
    // A drum moves only when every digit below it is 9, and then by the fraction of the last
    // kilogram. At 12399.5 the units stand at 95, the tens at 95 and the hundreds at 35, but the
    // thousands stay at 20 because the hundreds digit is 3.
    struct Case {
        double kg;
        double ten_thousands, thousands, hundreds, tens, units;
    } cases[] = {
        {12390.0, 10, 20, 30, 90, 0},
        {12399.5, 10, 20, 35, 95, 95},  // tens half-way 9 to 0, hundreds half-way 3 to 4
        {12399.0, 10, 20, 30, 90, 90},  // the units at 9: nothing rolls yet
        {12998.9, 10, 20, 90, 90, 89},
        {12999.5, 10, 25, 95, 95, 95},
        {19999.5, 15, 95, 95, 95, 95},  // every drum half-way over
        {0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        show_mass(c.kg);
        std::vector<double> d = drums();
        EXPECT_TRUE(shows(d[0], c.ten_thousands)) << c.kg << " kg, ten-thousands";
        EXPECT_TRUE(shows(d[1], c.thousands)) << c.kg << " kg, thousands";
        EXPECT_TRUE(shows(d[2], c.hundreds)) << c.kg << " kg, hundreds";
        EXPECT_TRUE(shows(d[3], c.tens)) << c.kg << " kg, tens";
        EXPECT_TRUE(shows(d[4], c.units)) << c.kg << " kg, units";
    }
}

TEST(SstFuelDrums, TensDrumTurnsSmoothlyAndOnlyOnceThroughTheLastKilogram) {
    using sst_fuel::Drum;
    double previous = sst_fuel::drum_position(Drum::kTens, gallons_for_kg(12380.0));
    // Counts the steps on which the drum moved. The last kilogram holds 1 / 0.025 = 40 steps, and
    // the bounds below allow one more or less for rounding.
    int moves = 0;
    for (int step = 1; step <= 400; ++step) {
        const double kg = 12380.0 + step * 0.025;  // up to 12390 kg
        const double tens = sst_fuel::drum_position(Drum::kTens, gallons_for_kg(kg));
        EXPECT_GE(tens, previous - 1e-6) << kg;
        // A step of 0.025 kg is a fortieth of the last kilogram, and so a fortieth of the 10 units
        // between two digits: 0.25.
        EXPECT_LE(tens - previous, 0.25 + 1e-6) << kg;  // no jump: at most a quarter kilogram of travel
        if (tens > previous + 1e-6) ++moves;
        previous = tens;
    }
    // It stands on 8 for the first nine kilograms and moves for the last one only.
    EXPECT_LE(moves, 41);
    EXPECT_GE(moves, 39);
    EXPECT_TRUE(shows(previous, 90));
}

class SstFuelLamp : public SstFuelGauge {
  protected:
    // The lamp's visibility at each tick from first to last.
    std::vector<bool> lamp_over_ticks(int first, int last) {
        // Entry i belongs to tick first + i. Each step also redraws the drums, so a quantity set
        // just before the call reaches the lamp from the second entry on.
        std::vector<bool> lit;
        for (int t = first; t <= last; ++t) {
            host.set(SimVar::TickCounter, t);
            g->refresh();
            lit.push_back(g->visible(kLamp));
        }
        return lit;
    }
};

TEST_F(SstFuelLamp, FlashesSixTicksOnSixOffBelow500Gallons) {
    host.set(SimVar::LeftTankFuelGallons, 499);
    // No settling refresh is needed here: on the first tick the lamp still takes the tank as
    // empty, which flashes just as 499 gallons does.
    std::vector<bool> lit = lamp_over_ticks(0, 35);
    for (int t = 0; t <= 35; ++t) EXPECT_EQ(lit[t], (t / 6) % 2 == 1) << "tick " << t;
}

TEST_F(SstFuelLamp, SteadyBetween500And1000DarkAtTheEnds) {
    // Both limits are exclusive: exactly 500 gallons neither flashes nor lights steadily, and
    // exactly 1000 is dark.
    struct Case {
        double gallons;
        bool steady_lit;
    } cases[] = {{500.0, false}, {500.01, true}, {750, true}, {999.99, true}, {1000, false}, {20000, false}};
    for (const Case& c : cases) {
        host.set(SimVar::LeftTankFuelGallons, c.gallons);
        g->refresh();  // the drums read the new quantity; the lamp follows from the next refresh
        // Ticks 0 to 23 span two full flash periods of 12, so a flashing lamp could not pass as
        // steady or dark.
        for (bool lit : lamp_over_ticks(0, 23)) EXPECT_EQ(lit, c.steady_lit) << c.gallons << " gallons";
    }
}

TEST_F(SstFuelLamp, FollowsTheQuantityTheUnitsDrumReadOnThePreviousRefresh) {
    // Until the drums have been drawn once the lamp treats the tank as empty and flashes.
    host.set(SimVar::LeftTankFuelGallons, 750);
    // Tick 6 begins the lit half of the flash, and tick 12 below begins the dark half.
    host.set(SimVar::TickCounter, 6);
    g->refresh();
    EXPECT_TRUE(g->visible(kLamp));
    host.set(SimVar::TickCounter, 12);
    g->refresh();
    EXPECT_TRUE(g->visible(kLamp));  // steady now, although the flash would be off
    host.set(SimVar::LeftTankFuelGallons, 1000);
    // The lamp is worked out before the units drum reads 1000, so this refresh still shows the
    // state for 750 gallons, and the next one goes dark.
    g->refresh();
    EXPECT_TRUE(g->visible(kLamp));
    g->refresh();
    EXPECT_TRUE(g->hidden(kLamp));
    // A module reload starts from an empty tank again.
    ASSERT_TRUE(host.reload());
    g = host.install("sst_fuel_gauge");
    ASSERT_NE(g, nullptr);
    // The tick must lie in the lit half again; in the dark half an empty tank would look the same
    // as 1000 gallons.
    host.set(SimVar::TickCounter, 6);
    g->refresh();
    EXPECT_TRUE(g->visible(kLamp));  // 1000 gallons would be dark: this is the flash of an empty tank
}

}  // namespace
