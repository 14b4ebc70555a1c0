// The main panel's air-data instruments driven through the host: the
// airspeed/Mach indicator, the altimeter and the altitude alert light with
// its chime.
#include "support/module_test.h"
#include "support/elements.h"

#include <cmath>
#include <string>
#include <vector>

#include "frame/gauge_frame.h"
#include "sound/stand_in/fssound_stand_in.h"
#include "support/sound_calls.h"

namespace {
using namespace gauge;
using testing_support::ModuleTest;

using testing_support::sound_calls;
// The comparison yields 0 or 1, so the sum counts the matching calls logged since the sound log
// was last cleared or reset. Tests that want a count from a given moment clear the log first.
int sound_count(int32_t op) {
    int n = 0;
    for (const FsSoundCall& c : sound_calls()) n += c.op == op;
    return n;
}

// Ids of the simulator variables the host was asked to look up while the
// gauge handled one service-10 call.
std::vector<uint32_t> lookups_of_one_update(host::Emulator& host, host::Gauge* g) {
    // Clearing first keeps lookups from installation or an earlier update out of the result. The
    // ids come back in call order, so the tests that compare against a list also fix the order in
    // which the gauge asks.
    host.clear_logs();
    g->send(kServiceUpdate);
    std::vector<uint32_t> ids;
    // For a lookup call the first argument is the address of the variable's record, and the id is
    // read from that record here, after the update has run.
    for (const host::ServiceCall& c : host.service_calls())
        if (c.offset == kLookupVar) ids.push_back(reinterpret_cast<VarRecord*>(c.args[0])->id);
    return ids;
}

using testing_support::failures_of;

class AirData : public ModuleTest {
  protected:
    void SetUp() override {
        // The sound log is reset before a derived fixture installs its gauge. The alert's load
        // test relies on this: it expects exactly one logged call right after set-up.
        fssound_stand_in_reset();
        ASSERT_TRUE(load("jetpanel"));
    }
    // A failed install is reported here without ending the test, and the null pointer goes back to
    // the caller. The derived fixtures therefore assert on the result before a test body uses it.
    host::Gauge* gauge(const char* name) {
        host::Gauge* g = host.install(name);
        EXPECT_NE(g, nullptr);
        return g;
    }
    // Every bitmap the chain names exists, and every moving image has its window at the next id.
    void expect_bitmaps_present(host::Gauge* g) {
        // The product is above 0 just when both dimensions are set, so an empty bitmap fails too.
        // For a moving image with bitmap 5206 the window must be 5207, which means the ids in
        // between cannot be handed to other images.
        for (const host::Element& e : g->elements()) {
            int32_t w = 0, h = 0;
            host.bitmap_size(e.record->bitmap_id, &w, &h);
            EXPECT_GT(w * h, 0) << g->name() << " bitmap " << e.record->bitmap_id;
            if (e.kind() != kMovingImage) continue;
            host.bitmap_size(e.record->bitmap_id + 1, &w, &h);
            EXPECT_GT(w * h, 0) << g->name() << " window bitmap " << e.record->bitmap_id + 1;
        }
    }
};

// ============================================================== airspeed

class Airspeed : public AirData {
  protected:
    host::Gauge* g = nullptr;
    void SetUp() override {
        AirData::SetUp();
        g = gauge("airspeed");
        ASSERT_NE(g, nullptr);
    }
    // This just stores the two host variables. The gauge shows their effect after the next
    // refresh, so callers refresh before checking visibility.
    void set_panel(double lights, double power) {
        host.set(SimVar::PanelLights, lights);
        host.set(SimVar::PanelPower, power);
    }
};

// Chain positions that follow the panel lights alone. The shutters (7 and 19), the speed-mode
// flags (8 and 20) and the off flag (9) are left out because they depend on further conditions and
// have their own checks.
constexpr uint32_t kDaySet[] = {1, 2, 3, 4, 5, 6, 10, 11};
constexpr uint32_t kLitSet[] = {12, 13, 14, 15, 16, 17, 18, 21, 22};

// The row index is the chain position, and the other airspeed tests address elements by that same
// number. Inserting or moving an element therefore shifts the positions used in all of them. The
// records at 12 to 22 carry flag bit 0x4, which the ones at 0 to 11 lack.
TEST_F(Airspeed, ChainMatchesTheInstrumentsTable) {
    auto* h = static_cast<GaugeHeader700*>(g->header());
    // 0x2BC is 700, the number in the names of the record types this test casts to.
    EXPECT_EQ(h->version, 0x2BCu);
    EXPECT_EQ(h->size_mm, 100u);
    EXPECT_NE(h->callback, nullptr);
    // This must be a fatal check, because the loops below index the chain up to position 27.
    ASSERT_EQ(g->chain_length(), 28u);
    struct R {
        uint32_t kind, bitmap;
        int32_t x, y;
        uint32_t flags;
        bool fail;
    } rows[28] = {
        {kStaticImage, 5184, 0, 0, 0x1, false},    {kMovingImage, 5206, 148, 156, 0x2, true},
        {kMovingImage, 5209, 122, 166, 0x2, true}, {kMovingImage, 5212, 96, 166, 0x2, true},
        {kNeedle, 5193, 137, 134, 0x3, false},     {kMovingImage, 5199, 138, 63, 0x2, true},
        {kMovingImage, 5203, 112, 73, 0x2, true},  {kStaticImage, 5216, 112, 73, 0x2, false},
        {kStaticImage, 5219, 101, 16, 0x2, false}, {kStaticImage, 5222, 71, 76, 0x3, false},
        {kNeedle, 5196, 137, 134, 0x3, true},      {kNeedle, 5190, 137, 134, 0x3, true},
        {kStaticImage, 5187, 11, 8, 0x7, false},   {kMovingImage, 5206, 148, 156, 0x6, true},
        {kMovingImage, 5209, 122, 166, 0x6, true}, {kMovingImage, 5212, 96, 166, 0x6, true},
        {kNeedle, 5193, 137, 134, 0x7, false},     {kMovingImage, 5199, 138, 63, 0x6, true},
        {kMovingImage, 5203, 112, 73, 0x6, true},  {kStaticImage, 5216, 112, 73, 0x6, false},
        {kStaticImage, 5219, 101, 16, 0x6, false}, {kNeedle, 5196, 137, 134, 0x7, true},
        {kNeedle, 5190, 137, 134, 0x7, true},      {kNeedle, 5225, 135, 132, 0x3, false},
        {kNeedle, 5225, 135, 132, 0x3, false},     {kNeedle, 5225, 135, 132, 0x3, false},
        {kNeedle, 5225, 135, 132, 0x3, false},     {kNeedle, 5225, 135, 132, 0x3, false},
    };
    // Elements marked as failing must list exactly these two pairs, in this order; the rest must
    // list none.
    const std::vector<std::pair<uint32_t, uint32_t>> fail = {{20, 2}, {6, 1}};
    for (uint32_t p = 0; p < 28; ++p) {
        ElementHeader* e = g->at(p).record;
        EXPECT_EQ(e->kind, rows[p].kind) << p;
        EXPECT_EQ(e->bitmap_id, rows[p].bitmap) << p;
        EXPECT_EQ(e->x, rows[p].x) << p;
        EXPECT_EQ(e->y, rows[p].y) << p;
        EXPECT_EQ(e->image_flags, rows[p].flags) << p;  // nothing starts hidden
        EXPECT_EQ(failures_of(e), rows[p].fail ? fail : decltype(fail){}) << p;
        // An empty list from the helper does not tell whether the record has a failure table at
        // all, so the pointer itself is checked: null for rows without failures, set for the
        // others.
        EXPECT_EQ(e->failures == nullptr, !rows[p].fail) << p;
    }
    // Needles: pivot, turning limit, table and source.
    struct N {
        uint32_t position;
        int32_t pivot_x, pivot_y, max_turn, table;
        uint32_t source;
    } needles[] = {{4, -100, 10, 30, 13, 116}, {10, 6, 6, 30, 13, 63}, {11, 6, 6, 7, 13, 61},
                   {16, -100, 10, 30, 13, 116}, {21, 6, 6, 30, 13, 63}, {22, 6, 6, 7, 13, 61},
                   {23, -104, 4, 10, 2, 0},     {27, -104, 4, 10, 2, 0}};
    for (const N& n : needles) {
        // The cast is valid because every position listed above is a needle in the rows table,
        // whose kind has been compared by now. A position added here must be a needle as well.
        auto* r = reinterpret_cast<Needle700*>(g->at(n.position).record);
        EXPECT_EQ(r->header.offset_x, n.pivot_x) << n.position;
        EXPECT_EQ(r->header.offset_y, n.pivot_y) << n.position;
        EXPECT_EQ(r->max_degrees_per_refresh, n.max_turn) << n.position;
        EXPECT_EQ(r->nonlinearity_count, n.table) << n.position;
        EXPECT_EQ(r->source.id, n.source) << n.position;
    }
    // The table has 13 entries, so index 12 is the last one. Its 450 is the same upper end at
    // which the speed needles are expected to hold in the dial-limit test.
    auto* speed = reinterpret_cast<Needle700*>(g->at(11).record);
    EXPECT_EQ(speed->nonlinearity[0].x, 137);
    EXPECT_EQ(speed->nonlinearity[12].value, 450.0);
    // The markers use a two-entry table ending at 359, so the travel stop of 357 tested further
    // down stays inside it.
    auto* marker = reinterpret_cast<Needle700*>(g->at(23).record);
    EXPECT_EQ(marker->nonlinearity[1].x, 133);
    EXPECT_EQ(marker->nonlinearity[1].value, 359.0);
    // Drum ranges and the variables the records carry (the callbacks ignore them).
    struct M {
        uint32_t position;
        double min, max;
        uint32_t source;
    } drums[] = {{1, 10, 0, 0}, {2, 10, 0, 0}, {3, 9, 0, 61}, {5, 10, 0, 0}, {6, 9, 0, 64},
                 {13, 10, 0, 0}, {15, 9, 0, 61}, {18, 9, 0, 0}};
    // These ranges run backwards, with y_min at 10 or 9 and y_max at 0, unlike the altimeter's
    // setting windows, which run from 0 to 9. Swapping the two would be a change of record, not a
    // tidy-up.
    for (const M& m : drums) {
        auto* r = reinterpret_cast<MovingImage700*>(g->at(m.position).record);
        EXPECT_EQ(r->y_min, m.min) << m.position;
        EXPECT_EQ(r->y_max, m.max) << m.position;
        EXPECT_EQ(r->y_source.id, m.source) << m.position;
        // Source id 0 on x together with a callback on y means these drums move along y alone, by
        // the value their callback returns.
        EXPECT_EQ(r->x_source.id, 0u) << m.position;
        EXPECT_NE(r->y_callback, nullptr) << m.position;
    }
    expect_bitmaps_present(g);
}

TEST_F(Airspeed, MouseAreasAreTheKnobAndTheFiveMarkerKnobs) {
    auto children = g->children();
    // Fatal, since the loop reads twelve entries. They come in pairs, one pair per knob: the speed
    // knob first, then markers 1 to 5.
    ASSERT_EQ(children.size(), 12u);
    const int32_t boxes[12][4] = {{0, 221, 25, 50},   {25, 221, 25, 50},  {15, 15, 45, 45},  {61, 15, 45, 45},
                                  {175, 15, 45, 45},  {221, 15, 45, 45},  {85, 115, 45, 45}, {131, 115, 45, 45},
                                  {71, 215, 45, 45},  {117, 215, 45, 45}, {175, 215, 45, 45}, {221, 215, 45, 45}};
    for (size_t i = 0; i < 12; ++i) {
        const MouseRect* r = children[i];
        EXPECT_EQ(r->x, boxes[i][0]) << i;
        // The speed knob's halves touch (0 to 24 and 25 to 49), while the marker halves leave one
        // column free: the first marker's left half covers x 15 to 59 and its right half starts at
        // 61.
        EXPECT_EQ(r->y, boxes[i][1]) << i;
        EXPECT_EQ(r->width, boxes[i][2]) << i;
        EXPECT_EQ(r->height, boxes[i][3]) << i;
        EXPECT_EQ(r->cursor, i % 2 == 0 ? 2 : 1) << i;  // left half decreases, right half increases
        EXPECT_EQ(r->mouse_flags, 0x20200000u) << i;
        EXPECT_NE(r->function, nullptr) << i;
        EXPECT_EQ(r->key_event, 0u) << i;
    }
    // The knob's own functions send the speed events with value 0.
    EXPECT_TRUE(g->click(10, 240));
    EXPECT_EQ(g->last_mouse_result(), 0);
    EXPECT_TRUE(g->click(30, 240));
    // The left half was clicked first, so its event 0x10169 comes first. Both are sent by the
    // gauge's own functions and not by the mouse rectangle, which is why from_mouse_rect is false
    // and key_event is 0 in the records.
    ASSERT_EQ(host.key_events().size(), 2u);
    EXPECT_EQ(host.key_events()[0].id, 0x10169u);
    EXPECT_EQ(host.key_events()[0].value, 0u);
    EXPECT_FALSE(host.key_events()[0].from_mouse_rect);
    EXPECT_EQ(host.key_events()[1].id, 0x10168u);
    EXPECT_EQ(host.key_events()[1].value, 0u);
}

// This fixture installs no other gauge, so the speed of 287 must not reach the counter drums of
// either set, even after several refreshes.
TEST_F(Airspeed, CounterStandsStillWithoutAnAttitudeDirector) {
    host.set(SimVar::IndicatedAirspeedKnots, 287);
    g->refresh(3);
    for (uint32_t p : {1u, 2u, 3u, 13u, 14u, 15u}) {
        // Without this check a drum that received no value at all could pass as 0; the callback
        // has to have delivered one.
        EXPECT_TRUE(g->at(p).has_value[host::kY]) << p;
        EXPECT_EQ(g->value(p, host::kY), 0.0) << p;
    }
}

TEST_F(Airspeed, MachCounterAndShutter) {
    set_panel(0, 1);
    // The raw value has 20480 units per Mach: 0.78 x 20480 = 15974.4.
    host.set(SimVar::MachRaw, 15974.4);  // Mach 0.78
    g->refresh();
    // Position 5 is the hundredths drum and 6 the tenths drum, so Mach 0.78 gives 8 and 7. The
    // hundredths get a tolerance because the scaling is done in floating point, while the tenths
    // must be an exact whole digit.
    for (uint32_t p : {5u, 17u}) EXPECT_NEAR(g->value(p, host::kY), 8.0, 1e-9) << p;
    for (uint32_t p : {6u, 18u}) EXPECT_EQ(g->value(p, host::kY), 7.0) << p;
    EXPECT_TRUE(g->hidden(7));
    EXPECT_TRUE(g->hidden(19));
    // Below Mach 0.4 the shutter of the set on show closes over the counter.
    host.set(SimVar::MachRaw, 8191);
    // 8191 / 20480 is about 0.39995, one raw unit under the limit. The limit itself, 8192, counts
    // as open.
    g->refresh();
    EXPECT_TRUE(g->visible(7));
    EXPECT_TRUE(g->hidden(19));
    // Same speed, other lighting: the closed shutter has to move from position 7 to 19, so the two
    // are not shown together.
    set_panel(1.0, 1);
    g->refresh();
    EXPECT_TRUE(g->hidden(7));
    EXPECT_TRUE(g->visible(19));
    host.set(SimVar::MachRaw, 8192);  // exactly Mach 0.4: open
    g->refresh();
    EXPECT_TRUE(g->hidden(7));
    EXPECT_TRUE(g->hidden(19));
}

// The dial runs from 60 to 450 and values outside it are held at the nearer end, including a
// negative one: -3 reads 60 and 520 reads 450. Inside the range the speed needles and the
// hold-speed needles drop the fraction, so 212.8 reads 212.
TEST_F(Airspeed, NeedlesHoldAtTheEndsOfTheDial) {
    struct Case {
        double in, shown;
    } cases[] = {{40, 60}, {60, 60}, {212.8, 212}, {450, 450}, {520, 450}, {-3, 60}};
    for (const Case& c : cases) {
        host.set(SimVar::IndicatedAirspeedKnots, c.in);
        // The limit speed arrives in 1/128 knot, so multiplying by 128 gives all three needles the
        // same speed in knots.
        host.set(SimVar::MaxOperatingSpeedRaw, c.in * 128);
        host.set(SimVar::AutopilotAirspeedHoldKnots, c.in);
        g->refresh();
        // The full new value is expected after a single refresh, although the records limit the
        // turn to 7 or 30 degrees per refresh; that limit does not show in the value.
        for (uint32_t p : {11u, 22u, 4u, 16u}) EXPECT_EQ(g->value(p), c.shown) << c.in << " at " << p;
        const double vmo = c.in < 60 ? 60 : c.in > 450 ? 450 : c.in;  // not truncated
        for (uint32_t p : {10u, 21u}) EXPECT_NEAR(g->value(p), vmo, 1e-9) << c.in << " at " << p;
    }
}

// The lit set needs lights at exactly 1.0 in these cases plus non-zero power; 0.5 leaves the day
// set up. Without power the day set shows with the off flag at 9, whatever the lights say, so
// 1.0/0 gives day and off.
TEST_F(Airspeed, PanelLightsPickTheSetAndPowerTheOffFlags) {
    struct Case {
        double lights, power;
        bool lit, off;
    } cases[] = {{1.0, 1, true, false}, {0.5, 1, false, false}, {1.0, 0, false, true}, {0, 0, false, true},
                 {0, 28, false, false}, {1.0, -1, true, false}};  // any non-zero power lights the set
    for (const Case& c : cases) {
        set_panel(c.lights, c.power);
        g->refresh();
        for (uint32_t p : kDaySet) EXPECT_EQ(g->visible(p), !c.lit) << c.lights << "/" << c.power << " at " << p;
        for (uint32_t p : kLitSet) EXPECT_EQ(g->visible(p), c.lit) << c.lights << "/" << c.power << " at " << p;
        EXPECT_EQ(g->visible(9), c.off) << c.lights << "/" << c.power;
        EXPECT_TRUE(g->visible(0));
        // The five markers belong to neither set and stay up in every case.
        for (uint32_t p = 23; p <= 27; ++p) EXPECT_TRUE(g->visible(p));
    }
}

// With either hold engaged both flags are hidden. With neither, exactly one shows: 20 when the
// lights are non-zero and power is on, otherwise 8. That is a looser light test than the one that
// picks the sets, so 0.5 must stay among the cases.
TEST_F(Airspeed, SpeedModeFlagShowsWhileNeitherSpeedHoldIsEngaged) {
    struct Case {
        double lights, power, speed_hold, mach_hold;
        bool day_flag, lit_flag;
    } cases[] = {
        {0.5, 1, 0, 0, false, true},  // lights non-zero and powered: the lit flag, though the day set is up
        {0, 1, 0, 0, true, false},    {1.0, 0, 0, 0, true, false},
        {1.0, 1, 1, 0, false, false}, {0, 1, 0, 1, false, false},
    };
    for (const Case& c : cases) {
        set_panel(c.lights, c.power);
        host.set(SimVar::AutopilotAirspeedHold, c.speed_hold);
        host.set(SimVar::AutopilotMachHold, c.mach_hold);
        g->refresh();
        EXPECT_EQ(g->visible(8), c.day_flag) << c.lights << "/" << c.power << "/" << c.speed_hold;
        EXPECT_EQ(g->visible(20), c.lit_flag) << c.lights << "/" << c.power << "/" << c.speed_hold;
    }
}

TEST_F(Airspeed, ReferenceMarkersMoveOneDegreeAndKeepTheirSpacing) {
    // The markers hand over their values on refresh, so one is needed before the starting
    // positions can be read, and again after each batch of clicks.
    g->refresh();
    const double start[5] = {100, 135, 165, 180, 198};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(g->value(23 + i), start[i]);
    g->click(80, 30);  // marker 1 up
    g->click(100, 130);  // marker 3 down
    g->refresh();
    EXPECT_EQ(g->value(23), 101.0);
    EXPECT_EQ(g->value(25), 164.0);
    // Marker 2 down as far as it goes stops 5 above marker 1; marker 1 then cannot close up.
    for (int i = 0; i < 40; ++i) g->click(190, 30);
    // Marker 2 starts at 135 and stops at 101 + 5 = 106, so 29 of the 40 clicks move it and the
    // rest do nothing. Raising marker 1 to 102 would leave a gap of 4, so this click has no
    // effect.
    g->click(80, 30);
    g->refresh();
    EXPECT_EQ(g->value(24), 106.0);
    EXPECT_EQ(g->value(23), 101.0);
    // The first stops at 3, the last at 357.
    for (int i = 0; i < 120; ++i) g->click(20, 20);
    // More clicks than the travel needs, to run into the stops: marker 1 takes 98 steps from 101
    // to 3 and marker 5 takes 159 from 198 to 357.
    for (int i = 0; i < 200; ++i) g->click(240, 240);
    g->refresh();
    EXPECT_EQ(g->value(23), 3.0);
    EXPECT_EQ(g->value(27), 357.0);
    EXPECT_TRUE(host.key_events().empty());
    EXPECT_EQ(fssound_stand_in_call_count(), 0);  // the markers turn silently
}

TEST_F(Airspeed, LooksUpItsVariablesOnServiceTenOnly) {
    EXPECT_EQ(lookups_of_one_update(host, g), (std::vector<uint32_t>{10, 64, 115, 117, 753}));
    // The update above has just logged its lookups, so the log is emptied before checking that the
    // other services, including the unknown number 99, make no host call at all.
    host.clear_logs();
    for (int32_t s : {2, 6, 12, 15, 99}) g->send(s);
    EXPECT_TRUE(host.service_calls().empty());
}

// ============================================================= altimeter

class Altimeter : public AirData {
  protected:
    host::Gauge* g = nullptr;
    void SetUp() override {
        AirData::SetUp();
        g = gauge("altimeter");
        ASSERT_NE(g, nullptr);
    }
    void set_panel(double lights, double power) {
        host.set(SimVar::PanelLights, lights);
        host.set(SimVar::PanelPower, power);
    }
    // Counter drums of the day set (positions 10..13) and the lit set (18..21) as
    // ten-thousands, thousands, hundreds, tens.
    void expect_counter(double tt, double th, double hu, double te) {
        // Both sets are checked whichever is on show, so the hidden drums must keep their values
        // current too. Positions run from right to left: base is the tens drum and base + 3 the
        // ten-thousands, the reverse of the argument order.
        for (uint32_t base : {10u, 18u}) {
            EXPECT_EQ(g->value(base + 3, host::kY), tt) << base;
            EXPECT_EQ(g->value(base + 2, host::kY), th) << base;
            EXPECT_EQ(g->value(base + 1, host::kY), hu) << base;
            // The tens drum turns smoothly and can rest between digits, such as 9.9 for 99 feet,
            // hence the tolerance. The other three take whole digits and are compared exactly.
            EXPECT_NEAR(g->value(base, host::kY), te, 1e-6) << base;
        }
    }
};

TEST_F(Altimeter, ChainMatchesTheInstrumentsTable) {
    auto* h = static_cast<GaugeHeader700*>(g->header());
    EXPECT_EQ(h->version, 0x2BCu);
    EXPECT_EQ(h->size_mm, 100u);
    // Fatal, because the loop below reads positions 0 to 32.
    ASSERT_EQ(g->chain_length(), 33u);
    struct R {
        uint32_t kind, bitmap;
        int32_t x, y;
        uint32_t flags;
        bool fail;
        double y_min, y_max;
    } rows[33] = {
        {kStaticImage, 5232, 0, 0, 0x1, false, 0, 0},     {kStaticImage, 5233, 17, 18, 0x7, false, 0, 0},
        {kMovingImage, 5264, 194, 174, 0x2, false, 0, 9}, {kMovingImage, 5264, 155, 174, 0x2, false, 0, 9},
        {kMovingImage, 5264, 139, 174, 0x2, false, 0, 9}, {kMovingImage, 5264, 178, 174, 0x2, false, 0, 9},
        {kMovingImage, 5264, 64, 174, 0x2, false, 0, 9},  {kMovingImage, 5264, 80, 174, 0x2, false, 0, 9},
        {kMovingImage, 5264, 96, 174, 0x2, false, 0, 9},  {kMovingImage, 5264, 112, 174, 0x2, false, 0, 9},
        {kMovingImage, 5244, 158, 79, 0x2, true, 10, 0},  {kMovingImage, 5241, 132, 79, 0x2, true, 10, 0},
        {kMovingImage, 5235, 91, 79, 0x2, true, 10, 0},   {kMovingImage, 5238, 60, 79, 0x2, true, 9, 0},
        {kStaticImage, 5270, 60, 78, 0x2, false, 0, 0},   {kStaticImage, 5267, 60, 79, 0x3, false, 0, 0},
        {kNeedle, 5263, 132, 136, 0x3, true, 0, 0},       {kNeedle, 5260, 132, 136, 0x3, true, 0, 0},
        {kMovingImage, 5257, 158, 79, 0x6, true, 10, 0},  {kMovingImage, 5254, 132, 79, 0x6, true, 10, 0},
        {kMovingImage, 5248, 91, 79, 0x6, true, 10, 0},   {kMovingImage, 5251, 60, 79, 0x6, true, 9, 0},
        {kMovingImage, 5264, 194, 174, 0x6, false, 0, 9}, {kMovingImage, 5264, 155, 174, 0x6, false, 0, 9},
        {kMovingImage, 5264, 139, 174, 0x6, false, 0, 9}, {kMovingImage, 5264, 178, 174, 0x6, false, 0, 9},
        {kMovingImage, 5264, 64, 174, 0x6, false, 0, 9},  {kMovingImage, 5264, 80, 174, 0x6, false, 0, 9},
        {kMovingImage, 5264, 96, 174, 0x6, false, 0, 9},  {kMovingImage, 5264, 112, 174, 0x6, false, 0, 9},
        {kStaticImage, 5273, 60, 78, 0x6, false, 0, 0},   {kNeedle, 5263, 132, 136, 0x7, true, 0, 0},
        {kNeedle, 5260, 132, 136, 0x7, true, 0, 0},
    };
    // The second pair starts with 7 here, where the airspeed records have 6. The setting-window
    // drums at 2 to 9 and 22 to 29 list no failures, while the altitude drums and all four needles
    // do.
    const std::vector<std::pair<uint32_t, uint32_t>> fail = {{20, 2}, {7, 1}};
    for (uint32_t p = 0; p < 33; ++p) {
        ElementHeader* e = g->at(p).record;
        EXPECT_EQ(e->kind, rows[p].kind) << p;
        EXPECT_EQ(e->bitmap_id, rows[p].bitmap) << p;
        EXPECT_EQ(e->x, rows[p].x) << p;
        EXPECT_EQ(e->y, rows[p].y) << p;
        EXPECT_EQ(e->image_flags, rows[p].flags) << p;
        EXPECT_EQ(failures_of(e), rows[p].fail ? fail : decltype(fail){}) << p;
        EXPECT_EQ(e->failures == nullptr, !rows[p].fail) << p;
        // The range columns are compared for moving images alone; the zeros in the static and
        // needle rows are not checked.
        if (e->kind == kMovingImage) {
            auto* m = reinterpret_cast<MovingImage700*>(e);
            EXPECT_EQ(m->y_min, rows[p].y_min) << p;
            EXPECT_EQ(m->y_max, rows[p].y_max) << p;
            EXPECT_EQ(m->y_source.id, 0u) << p;  // only the pointers carry a variable
        }
    }
    for (uint32_t p : {16u, 17u, 31u, 32u}) {
        auto* n = reinterpret_cast<Needle700*>(g->at(p).record);
        EXPECT_EQ(n->max_degrees_per_refresh, 0) << p;
        EXPECT_EQ(n->nonlinearity_count, 11) << p;
        // One turn of the dial is 1000 feet. The pointer callback returns the remainder, so 35060
        // feet is expected as 60, and the reference marker wraps at the same figure.
        EXPECT_EQ(n->nonlinearity[10].value, 1000.0) << p;
        EXPECT_EQ(n->nonlinearity[5].y, 252) << p;
        // Positions 17 and 32 are the altitude pointers of the two sets. The other two, 16 and 31,
        // are the reference marker, which is set by clicks and has no variable.
        const bool pointer = p == 17 || p == 32;
        EXPECT_EQ(n->source.id, pointer ? 74u : 0u) << p;
        EXPECT_EQ(n->header.offset_x, pointer ? 10 : -100) << p;
        EXPECT_EQ(n->header.offset_y, pointer ? 11 : 9) << p;
    }
    expect_bitmaps_present(g);
}

TEST_F(Altimeter, BarometricKnobHalvesCarryTheHostsSettingEvents) {
    auto children = g->children();
    ASSERT_EQ(children.size(), 4u);
    const int32_t boxes[4][4] = {{0, 225, 36, 45}, {37, 225, 36, 45}, {206, 225, 36, 45}, {243, 225, 36, 45}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(children[i]->x, boxes[i][0]) << i;
        EXPECT_EQ(children[i]->y, boxes[i][1]) << i;
        EXPECT_EQ(children[i]->width, boxes[i][2]) << i;
        EXPECT_EQ(children[i]->height, boxes[i][3]) << i;
        EXPECT_EQ(children[i]->cursor, i % 2 == 0 ? 2 : 1) << i;
        EXPECT_EQ(children[i]->mouse_flags, 0x20200000u) << i;
    }
    // The two knobs work differently. The left one's rectangles name a key event and have no
    // function; the right one's, which turn the reference marker, have a function and no event.
    EXPECT_EQ(children[0]->key_event, 0x1015Cu);
    EXPECT_EQ(children[0]->function, nullptr);
    EXPECT_EQ(children[1]->key_event, 0x1015Bu);
    EXPECT_EQ(children[1]->function, nullptr);
    EXPECT_EQ(children[2]->key_event, 0u);
    EXPECT_NE(children[2]->function, nullptr);
    // A click on either half has the host send the event itself.
    EXPECT_TRUE(g->click(5, 230));
    // The last point inside the right half: 37 + 36 - 1 = 72 across and 225 + 45 - 1 = 269 down.
    EXPECT_TRUE(g->click(72, 269));
    ASSERT_EQ(host.key_events().size(), 2u);
    EXPECT_EQ(host.key_events()[0].id, 0x1015Cu);
    EXPECT_TRUE(host.key_events()[0].from_mouse_rect);
    EXPECT_EQ(host.key_events()[1].id, 0x1015Bu);
    EXPECT_TRUE(host.key_events()[1].from_mouse_rect);
    EXPECT_FALSE(g->click(36, 230));  // the gap between the halves
}

TEST_F(Altimeter, CounterPointerAndNegFlagAtTheListedAltitudes) {
    set_panel(0, 1);
    host.set(SimVar::IndicatedAltitudeFeet, 35060);
    g->refresh();
    // 35060 splits into 3, 5 and 0, and the remaining 60 feet put the tens drum at 6.0.
    expect_counter(3, 5, 0, 6.0);
    EXPECT_NEAR(g->value(17), 60, 1e-6);
    EXPECT_NEAR(g->value(32), 60, 1e-6);
    EXPECT_TRUE(g->hidden(14));
    EXPECT_TRUE(g->hidden(30));

    host.set(SimVar::IndicatedAltitudeFeet, -250);
    g->refresh();
    // Below zero the drums show the size of the altitude, 250 as 0, 0, 2 and 5.0, while the
    // pointer keeps the sign. The NEG flag is what tells the reader of the counter that the
    // altitude is negative.
    expect_counter(0, 0, 2, 5.0);
    EXPECT_NEAR(g->value(17), -250, 1e-6);
    EXPECT_TRUE(g->visible(14));
    EXPECT_TRUE(g->hidden(30));
    set_panel(1.0, 1);  // at night the lit NEG flag stands in
    g->refresh();
    EXPECT_TRUE(g->hidden(14));
    EXPECT_TRUE(g->visible(30));

    host.set(SimVar::IndicatedAltitudeFeet, 99999);
    g->refresh();
    expect_counter(9, 9, 9, 9.9);  // the tens drum still turns at exactly 99999
    host.set(SimVar::IndicatedAltitudeFeet, 100000);
    g->refresh();
    // From 100000 up the five-digit counter holds at nines, with the tens drum on a whole 9
    // instead of the 9.9 it had at 99999.
    expect_counter(9, 9, 9, 9);
    EXPECT_TRUE(g->hidden(30));
}

TEST_F(Altimeter, AnAltitudeThatIsNotANumberReadsZero) {
    // A NaN compares false with any number, so range limits alone do not catch it; the drums and
    // the pointer are expected to fall back to 0 and the NEG flag to stay off.
    host.set(SimVar::IndicatedAltitudeFeet, std::nan(""));
    g->refresh();
    expect_counter(0, 0, 0, 0);
    EXPECT_EQ(g->value(17), 0.0);
    EXPECT_TRUE(g->hidden(14));
}

TEST_F(Altimeter, SettingWindowsShowMillibarsAndInches) {
    host.set(SimVar::AltimeterSettingMillibars, 1013.2);
    host.set(SimVar::AltimeterSettingInHg, 29.92);
    g->refresh();
    // Positions: inHg hundredths, units, tens, tenths; mb thousands, hundreds, tens, units.
    const double shown[8] = {2, 9, 2, 9, 1, 0, 1, 3};
    // The expected digits are in chain order, not in reading order: 29.92 appears as 2, 9, 2, 9
    // for hundredths, units, tens and tenths. Positions 2 to 9 are the day set and 22 to 29 the
    // lit one. The .2 of 1013.2 millibars is dropped.
    for (uint32_t i = 0; i < 8; ++i) {
        EXPECT_EQ(g->value(2 + i, host::kY), shown[i]) << 2 + i;
        EXPECT_EQ(g->value(22 + i, host::kY), shown[i]) << 22 + i;
    }
}

// Settings the host holds exactly in decimal but a hair below in binary read
// as themselves, cut at the window's last digit.
TEST_F(Altimeter, SettingWindowsReadDecimalSettingsAsThemselves) {
    struct Case {
        double mb, inhg;
        double shown[8];  // inHg hundredths, units, tens, tenths; mb thousands, hundreds, tens, units
    } cases[] = {
        {1013, 29.90, {0, 9, 2, 9, 1, 0, 1, 3}},
        {1003, 29.99, {9, 9, 2, 9, 1, 0, 0, 3}},
        {998, 30.01, {1, 0, 3, 0, 0, 9, 9, 8}},
        {987.65, 31.475, {7, 1, 3, 4, 0, 9, 8, 7}},
    };
    // A setting held slightly low would lose a step if simply cut, so 29.90 would read 29.89.
    // Rounding to the nearest digit is no answer either: 987.65 has to read 987, not 988. The
    // cases pin both sides.
    for (const Case& c : cases) {
        host.set(SimVar::AltimeterSettingMillibars, c.mb);
        host.set(SimVar::AltimeterSettingInHg, c.inhg);
        g->refresh();
        for (uint32_t i = 0; i < 8; ++i) {
            EXPECT_EQ(g->value(2 + i, host::kY), c.shown[i]) << c.mb << "/" << c.inhg << " at " << 2 + i;
            EXPECT_EQ(g->value(22 + i, host::kY), c.shown[i]) << c.mb << "/" << c.inhg << " at " << 22 + i;
        }
    }
}

TEST_F(Altimeter, PanelLightsPickTheSetAndPowerTheOffFlag) {
    // The NEG flags at 14 and 30 and the off flag at 15 are in neither list, because they follow
    // altitude and power and not just the choice of set.
    std::vector<uint32_t> day = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 17};
    std::vector<uint32_t> lit = {1, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 31, 32};
    struct Case {
        double lights, power;
        bool lit, off;
    } cases[] = {{1.0, 1, true, false}, {0.99, 1, false, false}, {1.0, 0, false, true}, {0, 0, false, true},
                 {1.0, -1, true, false}};  // any non-zero power lights the set
    host.set(SimVar::IndicatedAltitudeFeet, 5000);
    // 0.99 still leaves the day set up, so the lit set needs the full 1.0. With power at 0 the day
    // set returns even at full lights, and the off flag appears with it.
    for (const Case& c : cases) {
        set_panel(c.lights, c.power);
        g->refresh();
        for (uint32_t p : day) EXPECT_EQ(g->visible(p), !c.lit) << c.lights << "/" << c.power << " at " << p;
        for (uint32_t p : lit) EXPECT_EQ(g->visible(p), c.lit) << c.lights << "/" << c.power << " at " << p;
        EXPECT_EQ(g->visible(15), c.off) << c.lights << "/" << c.power;
        EXPECT_TRUE(g->visible(0));
    }
}

TEST_F(Altimeter, ReferenceMarkerWrapsRoundTheDial) {
    g->refresh();
    EXPECT_EQ(g->value(16), 0.0);
    g->click(210, 240);  // down from 0
    g->refresh();
    // One click is 10 feet, and stepping down from 0 gives 990 and not -10. Both sets share the
    // one marker, so 16 and 31 must agree.
    EXPECT_EQ(g->value(16), 990.0);
    EXPECT_EQ(g->value(31), 990.0);
    g->click(250, 240);  // up from 990
    g->click(250, 240);
    g->refresh();
    // Two clicks up from 990 go through 0 to 10; 1000 is not a separate stop on the way.
    EXPECT_EQ(g->value(16), 10.0);
    EXPECT_TRUE(host.key_events().empty());
}

TEST_F(Altimeter, LooksUpItsVariablesOnServiceTenOnly) {
    EXPECT_EQ(lookups_of_one_update(host, g), (std::vector<uint32_t>{74, 75, 76, 753, 10, 364}));
    host.clear_logs();
    for (int32_t s : {2, 6, 12, 15}) g->send(s);
    EXPECT_TRUE(host.service_calls().empty());
}

// ========================================================= altitude alert

constexpr const char* kChime = "Sound\\Jetpanel_alt_alert.wav";

// Installing this gauge already logs the loading of the chime, so tests that count plays clear the
// sound log before they start flying.
class AltAlert : public AirData {
  protected:
    host::Gauge* g = nullptr;
    void SetUp() override {
        AirData::SetUp();
        g = gauge("alt_alert");
        ASSERT_NE(g, nullptr);
    }
    int plays() { return sound_count(kOpPlay); }
    // The altitude stays set for the given number of refreshes. That number matters, because the
    // gauge counts the refreshes with the light on to decide when to chime.
    void fly(double altitude_ft, int refreshes = 1) {
        host.set(SimVar::IndicatedAltitudeFeet, altitude_ft);
        g->refresh(refreshes);
    }
};

TEST_F(AltAlert, LegendRecordsAndNoMouseAreas) {
    auto* h = static_cast<GaugeHeader700*>(g->header());
    EXPECT_EQ(h->size_mm, 100u);
    ASSERT_EQ(g->chain_length(), 2u);
    EXPECT_EQ(g->at(0).record->bitmap_id, 5168u);
    EXPECT_EQ(g->at(0).record->image_flags, 0x1u);
    EXPECT_EQ(g->at(0).record->failures, nullptr);
    EXPECT_EQ(g->at(1).record->bitmap_id, 5171u);
    EXPECT_EQ(g->at(1).record->x, 2);
    EXPECT_EQ(g->at(1).record->y, 2);
    EXPECT_EQ(g->at(1).record->image_flags, 0x6u);
    // A single failure pair with action 3, where the airspeed and altimeter records use 2 for the
    // same first number.
    EXPECT_EQ(failures_of(g->at(1).record), (std::vector<std::pair<uint32_t, uint32_t>>{{20, 3}}));
    EXPECT_TRUE(g->children().empty());
    // The gauge still supplies a mouse list, although it has no areas in it: the three entries are
    // of types 1, 3 and 0, and none is reported as a child.
    ASSERT_NE(g->mouse_list(), nullptr);
    EXPECT_EQ(g->mouse_list()[0].type, 1u);
    EXPECT_EQ(g->mouse_list()[1].type, 3u);
    EXPECT_EQ(g->mouse_list()[2].type, 0u);
    expect_bitmaps_present(g);
    EXPECT_EQ(lookups_of_one_update(host, g), (std::vector<uint32_t>{74, 65, 329}));
}

TEST_F(AltAlert, LoadsTheChimeAtInstallAndReleasesItAtRemoval) {
    // Read straight after set-up, so the one call is the load made while the gauge was installed,
    // before any refresh.
    auto calls = sound_calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].op, kOpLoad);
    EXPECT_EQ(std::string(calls[0].file), kChime);
    // Taken while the sound is still loaded, so that the later unload can be matched to the handle
    // that load produced.
    const uint32_t handle = fssound_stand_in_handle_of(kChime);
    fssound_stand_in_clear_calls();
    g->disconnect();  // closing the window releases nothing
    g->send(6);
    EXPECT_EQ(fssound_stand_in_call_count(), 0);
    // Removal sends two services, yet the sound must be unloaded just once.
    g->remove();  // 15 then 12
    calls = sound_calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].op, kOpUnload);
    EXPECT_EQ(calls[0].handle, handle);
}

// With the selection at 0 the altitude is itself the difference. Both limits are outside the band:
// 300 is off and 300.5 on, 899.9 is on and 900 off, and the same holds below the selection. A NaN
// fails both comparisons and leaves the light off.
TEST_F(AltAlert, LightsStrictlyBetween300And900FeetFromTheSelection) {
    // The selected altitude stays at its load value 0 without the autopilot panel.
    struct Case {
        double altitude;
        bool on;
    } cases[] = {{0, false},   {300, false},  {300.5, true}, {600, true},   {899.9, true},
                 {900, false}, {-300, false}, {-301, true},  {-899, true},  {-900, false},
                 {5000, false}, {std::nan(""), false}};
    for (const Case& c : cases) {
        fly(c.altitude);
        EXPECT_EQ(g->visible(1), c.on) << c.altitude;
        EXPECT_TRUE(g->visible(0)) << c.altitude;
    }
}

TEST_F(AltAlert, ChimesOnceOnEnteringTheBandAndAgainOnlyAfterTheLightWentOff) {
    fssound_stand_in_clear_calls();
    fly(100, 3);
    EXPECT_EQ(plays(), 0);
    fly(600);
    EXPECT_EQ(plays(), 1);  // on the first refresh with the light on
    fly(700, 50);
    // The gauge sees the altitude on refreshes alone, so the step from 700 to -600 does not pass
    // through the dark zone around the selection, and no second chime is due.
    fly(-600, 50);  // jumping across the selection inside the band keeps the light on
    EXPECT_EQ(plays(), 1);
    fly(900);  // off for one refresh
    EXPECT_EQ(plays(), 1);
    // A single dark refresh at 900 was enough to start the count afresh, so re-entering the band
    // at 899 chimes again.
    fly(899);
    EXPECT_EQ(plays(), 2);
    auto calls = sound_calls();
    ASSERT_EQ(calls.size(), 2u);  // no settings call before the play
    EXPECT_EQ(calls[0].op, kOpPlay);
    EXPECT_EQ(calls[0].handle, fssound_stand_in_handle_of(kChime));
    EXPECT_EQ(calls[0].value, 0);
}

TEST_F(AltAlert, CountWrapsAfter65535LitRefreshesAndChimesAgain) {
    fssound_stand_in_clear_calls();
    host.set(SimVar::IndicatedAltitudeFeet, 500);
    // The count of lit refreshes is 16 bits wide and the chime plays when it is 1. The 65536th
    // update brings it to 0 with the light still on, which plays nothing; the next one makes it 1
    // again. Sending the service directly advances the count by exactly one each time.
    for (int i = 0; i < 65536; ++i) g->send(kServiceUpdate);  // count 1 .. 65535, then 0
    EXPECT_EQ(plays(), 1);
    g->send(kServiceUpdate);  // count 1 again
    EXPECT_EQ(plays(), 2);
    g->refresh();
    EXPECT_EQ(plays(), 2);
    EXPECT_TRUE(g->visible(1));
}

TEST_F(AltAlert, RefusedPlayReloadsTheChimeOnce) {
    // The refusal is tied to the handle loaded at installation, so it has to be set after the
    // gauge exists and before the first play.
    fssound_stand_in_set_play_result(fssound_stand_in_handle_of(kChime), 0);
    fssound_stand_in_clear_calls();
    fly(500);
    auto calls = sound_calls();
    // Exactly four calls: play, unload, load, play. The gauge makes one attempt to recover within
    // the same refresh and then stops.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].op, kOpPlay);
    EXPECT_EQ(calls[1].op, kOpUnload);  // the refused sound is released, not left to the library
    EXPECT_EQ(calls[1].handle, calls[0].handle);
    EXPECT_EQ(calls[2].op, kOpLoad);
    EXPECT_EQ(std::string(calls[2].file), kChime);
    EXPECT_EQ(calls[3].op, kOpPlay);
    EXPECT_EQ(calls[3].handle, fssound_stand_in_handle_of(kChime));
}

TEST_F(AltAlert, ChimeThatDidNotLoadStaysSilentButTheLightStillWorks) {
    // The fixture's gauge has already loaded its chime, so it is removed and a new one installed.
    // The failing load result must be set between the reset and the install, since loading happens
    // during installation.
    g->remove();
    fssound_stand_in_reset();
    fssound_stand_in_set_load_result(kChime, 0);
    g = gauge("alt_alert");
    ASSERT_NE(g, nullptr);
    fssound_stand_in_clear_calls();
    fly(500, 3);
    EXPECT_TRUE(g->visible(1));
    // Three lit refreshes without a single sound call: the gauge neither plays a chime it does not
    // have nor tries to load it again.
    EXPECT_EQ(fssound_stand_in_call_count(), 0);
}

}  // namespace
