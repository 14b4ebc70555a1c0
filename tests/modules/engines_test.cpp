// The main panel's engine instruments driven through the host: the N1, N2,
// EGT and fuel flow dials with their rolling drums and limit lights, the oil
// and vibration dials, the TAT readout, the start switches and the engine
// lights. Most behaviour is told as tables over the gauges that share it.
#include "support/module_test.h"
#include "support/elements.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frame/gauge_frame.h"
#include "sound/stand_in/fssound_stand_in.h"
#include "support/sound_calls.h"

namespace {
using namespace gauge;
using testing_support::ModuleTest;

using Fails = std::vector<std::pair<uint32_t, uint32_t>>;
// Stands in the bitmap column for text elements, which draw characters and have no picture. The
// chain test compares it like other bitmap numbers but skips the size check for it.
constexpr uint32_t kStringBitmap = 0xFFFFFFFFu;
constexpr const char* kSolenoid = "Sound\\Jetpanel_solenoid.wav";

// nullopt: the element carries no failure list at all.
std::optional<Fails> failures_of(const ElementHeader* e) {
    // An absent list and an empty one have to stay distinct: the rows compare optionals, so an
    // element with an empty list would not match a row that expects nullopt. The shared helper is
    // reached only with a list present.
    if (!e->failures) return std::nullopt;
    return testing_support::failures_of(e);
}

using testing_support::sound_calls;
int sound_ops(int32_t op) {
    int n = 0;
    for (const FsSoundCall& c : sound_calls()) n += c.op == op;
    return n;
}

// Fixture for the dials, the TAT readout and the engine lights, and the base of the starter's
// fixture. Each test gets a freshly loaded module, which matters because the N1 reference and the
// switch positions outlive a removed gauge and would otherwise leak from test to test.
class Engines : public ModuleTest {
  protected:
    void SetUp() override {
        // The reset comes before the module is loaded and any gauge is installed, so the sound log
        // holds only this test's calls. The solenoid test depends on that when it expects exactly
        // one load after installation.
        fssound_stand_in_reset();
        ASSERT_TRUE(load("jetpanel"));
    }
    // Installs a gauge by name. An ASSERT cannot be used in a function that returns a value, so a
    // missing gauge is recorded as a failure and null is still returned; callers that must stop
    // there assert on the result themselves.
    host::Gauge* gauge(const std::string& name) {
        host::Gauge* g = host.install(name);
        EXPECT_NE(g, nullptr) << name;
        return g;
    }
    // Sets the two variables that most gauges here look up first. Nothing reacts until the gauge
    // is refreshed or sent an update, so a refresh has to follow before anything is checked.
    void panel(double lights, double power) {
        host.set(SimVar::PanelLights, lights);
        host.set(SimVar::PanelPower, power);
    }
    // Variables the gauge looked up while handling one service-10 call.
    std::vector<uint32_t> lookups_of_one_update(host::Gauge* g) {
        // Clearing first limits the log to this one update. The ids are kept in call order with
        // repeats, so the comparison also catches a changed order or a variable looked up twice.
        host.clear_logs();
        g->send(kServiceUpdate);
        std::vector<uint32_t> ids;
        // The log mixes all the services the gauge called. For a variable lookup the first
        // argument is the address of the variable record, and its id tells which variable was
        // asked for.
        for (const host::ServiceCall& c : host.service_calls())
            if (c.offset == kLookupVar) ids.push_back(reinterpret_cast<VarRecord*>(c.args[0])->id);
        return ids;
    }
    // Reads four neighbouring chain positions, lowest digit first. For N1 at 87.34 the result is
    // 3.4, 7, 8, 0: tenths, units, tens, hundreds. The starting position differs by dial: 4 on N1,
    // 3 on N2 and EGT, 2 on fuel flow.
    std::vector<double> drums(host::Gauge* g, uint32_t lowest) {
        std::vector<double> out;
        for (uint32_t p = lowest; p < lowest + 4; ++p) out.push_back(g->value(p, host::kY));
        return out;
    }
};

// ============================================================== records

struct Row {
    // One expected element of a chain. The flags are compared as a whole, so an element that
    // started out hidden would fail. The failure pairs are compared in order.
    uint32_t kind;
    uint32_t bitmap;
    int32_t x, y;
    uint32_t flags;
    std::optional<Fails> failures;
};

// The index of a row is the element's chain position, the same number the other tests pass to
// visible(), hidden(), value() and text(). Inserting or moving a row therefore shifts the
// positions used further down.
struct GaugeRecords {
    const char* name;
    std::vector<Row> rows;
};

// The order of the pairs counts: n1_1 carries the same two pairs as this list with {2, 0} first,
// and so it needs a list of its own.
const Fails kL3 = {{20, 3}, {2, 0}};
const Fails kL2 = {{20, 2}, {2, 0}};

// Positions: 0 face, 1 lit face, 2 limit light, 3 reference readout, 4 to 7 drums, 8 and 9 the day
// needles, 10 and 11 the night needles. In each needle pair the reference marker comes first and
// has no failure list. Face and lists are parameters because the two engines' gauges differ in
// them.
std::vector<Row> n1_rows(uint32_t face, const Fails& display, const Fails& needle) {
    return {
        {kStaticImage, face, 0, 0, 0x1, std::nullopt},
        {kStaticImage, 5654, 5, 5, 0x7, std::nullopt},
        {kStaticImage, 5667, 92, 64, 0x7, display},
        {kString, kStringBitmap, 48, 98, 0x7, display},
        {kMovingImage, 5658, 90, 27, 0x6, display},
        {kMovingImage, 5660, 77, 33, 0x6, display},
        {kMovingImage, 5660, 64, 33, 0x6, display},
        {kMovingImage, 5664, 54, 33, 0x6, display},
        {kNeedle, 5670, 75, 75, 0x3, std::nullopt},
        {kNeedle, 5651, 75, 75, 0x3, needle},
        {kNeedle, 5670, 75, 75, 0x87, std::nullopt},
        {kNeedle, 5657, 75, 75, 0x87, needle},
    };
}
// Without a readout and a reference marker the drums start at 3, and one needle each remains for
// day (7) and night (8). Both engines use identical records.
std::vector<Row> n2_rows() {
    return {
        {kStaticImage, 5744, 0, 0, 0x1, std::nullopt}, {kStaticImage, 5747, 5, 5, 0x7, std::nullopt},
        {kStaticImage, 5667, 92, 64, 0x7, kL3},        {kMovingImage, 5658, 90, 27, 0x6, kL3},
        {kMovingImage, 5660, 77, 33, 0x6, kL3},        {kMovingImage, 5660, 64, 33, 0x6, kL3},
        {kMovingImage, 5664, 54, 33, 0x6, kL3},        {kNeedle, 5651, 75, 75, 0x3, kL2},
        {kNeedle, 5657, 75, 75, 0x87, kL2},
    };
}
// Laid out like N2, but not interchangeable with it: the lit face sits at 6, 6 and carries a
// failure list, the light and the drums are a few pixels off, and the day needle has flags 0x83
// instead of 0x3.
std::vector<Row> egt_rows() {
    return {
        {kStaticImage, 5766, 0, 0, 0x1, std::nullopt}, {kStaticImage, 5769, 6, 6, 0x7, kL3},
        {kStaticImage, 5667, 93, 63, 0x7, kL3},        {kMovingImage, 5658, 88, 27, 0x6, kL3},
        {kMovingImage, 5660, 75, 33, 0x6, kL3},        {kMovingImage, 5660, 61, 33, 0x6, kL3},
        {kMovingImage, 5664, 51, 33, 0x6, kL3},        {kNeedle, 5651, 75, 75, 0x83, kL2},
        {kNeedle, 5657, 75, 75, 0x87, kL2},
    };
}
// Fuel flow has no limit light, so its drums start at 2 and its needles at 6. Position 2 is a drum
// here, which is why the limit light test leaves these gauges out.
std::vector<Row> ff_rows() {
    return {
        {kStaticImage, 5776, 0, 0, 0x1, std::nullopt}, {kStaticImage, 5779, 5, 5, 0x7, std::nullopt},
        {kMovingImage, 5658, 90, 27, 0x6, kL3},        {kMovingImage, 5660, 77, 33, 0x6, kL3},
        {kMovingImage, 5660, 64, 33, 0x6, kL3},        {kMovingImage, 5664, 54, 33, 0x6, kL3},
        {kNeedle, 5651, 75, 75, 0x3, kL2},             {kNeedle, 5657, 75, 75, 0x87, kL2},
    };
}
// Shared by the oil and vibration dials: face, lit face, day needle at 2, night needle at 3. Both
// needles take the same failure list.
std::vector<Row> small_rows(uint32_t face, uint32_t lit, uint32_t day, uint32_t night, const Fails& needle) {
    return {
        {kStaticImage, face, 0, 0, 0x1, std::nullopt},
        {kStaticImage, lit, 8, 8, 0x7, std::nullopt},
        {kNeedle, day, 75, 75, 0x83, needle},
        {kNeedle, night, 75, 75, 0x87, needle},
    };
}

// The expected chains of all nineteen gauges, built anew on each call and used by both the chain
// test and the mouse list test. Pairs are mostly alike, with exceptions worth keeping: the N1
// faces and lists, the oil quantity lists and the vibration faces. The four engine lights are 78
// wide and start at 0, 78, 156 and 234, which fills the 312 of their background exactly.
std::vector<GaugeRecords> all_records() {
    const Fails f3 = {{20, 3}};
    return {
        {"n1_1", n1_rows(5649, {{2, 0}, {20, 3}}, {{20, 2}})},
        {"n1_2", n1_rows(5648, {{20, 3}, {2, 0}}, {{20, 2}, {2, 0}})},
        {"n2_1", n2_rows()},
        {"n2_2", n2_rows()},
        {"egt_1", egt_rows()},
        {"egt_2", egt_rows()},
        {"ff_1", ff_rows()},
        {"ff_2", ff_rows()},
        {"oil_press_1", small_rows(5888, 5891, 5894, 5897, {{20, 1}})},
        {"oil_press_2", small_rows(5888, 5891, 5894, 5897, {{20, 1}})},
        {"oil_temp_1", small_rows(5904, 5907, 5910, 5913, {{20, 1}})},
        {"oil_temp_2", small_rows(5904, 5907, 5910, 5913, {{20, 1}})},
        {"oil_qty_1", small_rows(5920, 5923, 5926, 5929, {{20, 3}})},
        {"oil_qty_2", small_rows(5920, 5923, 5926, 5929, {{20, 1}})},
        {"vib_1", small_rows(5936, 5939, 5942, 5945, {{20, 2}})},
        {"vib_2", small_rows(5937, 5939, 5942, 5945, {{20, 2}})},
        {"tat",
         {{kStaticImage, 5760, 0, 0, 0x1, std::nullopt},
          {kStaticImage, 5763, 21, 51, 0x7, f3},
          {kString, kStringBitmap, 25, 63, 0x7, f3},
          {kString, kStringBitmap, 66, 51, 0x7, f3},
          {kString, kStringBitmap, 109, 69, 0x7, f3}}},
        {"starter",
         {{kStaticImage, 6016, 0, 0, 0x1, std::nullopt},
          {kStaticImage, 6019, 0, 0, 0x7, std::nullopt},
          {kIcon, 6022, 26, 38, 0x3, std::nullopt},
          {kIcon, 6022, 168, 38, 0x3, std::nullopt}}},
        {"engine_lights",
         {{kStaticImage, 6096, 0, 0, 0x1, std::nullopt},
          {kStaticImage, 6102, 0, 0, 0x7, f3},
          {kStaticImage, 6099, 78, 0, 0x7, f3},
          {kStaticImage, 6102, 156, 0, 0x7, f3},
          {kStaticImage, 6099, 234, 0, 0x7, f3}}},
    };
}

// A count of exactly one catches a gauge that is missing as well as one registered twice. The
// check on the first name pins the start of the module's list, so these gauges cannot be put in
// front.
TEST_F(Engines, EveryGaugeIsListedOnceAfterTheOthers) {
    const std::vector<std::string> names = host.gauge_names();
    const char* ours[] = {"n1_1",       "n1_2",       "n2_1",      "n2_2",      "egt_1", "egt_2",   "ff_1",
                          "ff_2",       "oil_press_1", "oil_press_2", "oil_temp_1", "oil_temp_2", "oil_qty_1",
                          "oil_qty_2",  "vib_1",      "vib_2",     "tat",       "starter", "engine_lights"};
    for (const char* n : ours) EXPECT_EQ(std::count(names.begin(), names.end(), n), 1) << n;
    EXPECT_EQ(names.front(), "avionics_switch");
}

TEST_F(Engines, ChainsMatchTheInstrumentTables) {
    for (const GaugeRecords& gr : all_records()) {
        SCOPED_TRACE(gr.name);
        host::Gauge* g = gauge(gr.name);
        ASSERT_NE(g, nullptr);
        auto* h = static_cast<GaugeHeader700*>(g->header());
        EXPECT_EQ(h->version, 0x2BCu);
        EXPECT_EQ(h->size_mm, 100u);
        EXPECT_NE(h->callback, nullptr);
        EXPECT_NE(h->routines.install, nullptr);  // the module's shared routines
        EXPECT_EQ(h->user_data, 0u);
        // Stops the gauge here if the lengths differ, because the loop below indexes the chain by
        // the rows and would run past the end of a shorter one.
        ASSERT_EQ(g->chain_length(), gr.rows.size());
        for (uint32_t p = 0; p < gr.rows.size(); ++p) {
            SCOPED_TRACE(p);
            const Row& r = gr.rows[p];
            const ElementHeader* e = g->at(p).record;
            // Nothing starts hidden.
            testing_support::expect_element(host, *g, p, {.kind = r.kind, .bitmap = r.bitmap, .x = r.x, .y = r.y,
                                                          .all_flags = r.flags});
            EXPECT_EQ(failures_of(e), r.failures);
            EXPECT_EQ(e->special_flags, 0u);
            // Text elements stop here, having no bitmap whose size could be asked for.
            if (r.bitmap == kStringBitmap) continue;
            int32_t w = 0, hh = 0;
            host.bitmap_size(r.bitmap, &w, &hh);
            // A product above zero needs both sides to be non-zero, so one check covers width and
            // height.
            EXPECT_GT(w * hh, 0) << "bitmap " << r.bitmap;
            if (r.kind != kMovingImage) continue;
            // A moving image uses two bitmaps with consecutive numbers, the strip and then the
            // window it is seen through. For the lowest drum these are 5658, 13 by 223, and 5659,
            // 13 by 34. Only the first number is in the record, so the second has to be checked
            // separately.
            host.bitmap_size(r.bitmap + 1, &w, &hh);
            EXPECT_GT(w * hh, 0) << "window bitmap " << r.bitmap + 1;
        }
    }
}

// Pins number, width and height together, since the chain test only asks that a bitmap has some
// size. It also covers bitmaps that no row names: the drum windows 5659, 5661 and 5665, and 6023
// to 6025, which follow the switch icon 6022.
TEST_F(Engines, BitmapSizesAreThoseOfTheTables) {
    const int32_t sizes[][3] = {
        {5648, 151, 151}, {5649, 151, 151}, {5651, 72, 8},    {5654, 139, 139}, {5657, 72, 8},   {5658, 13, 223},
        {5659, 13, 34},   {5660, 13, 231},  {5661, 13, 21},   {5664, 10, 42},   {5665, 10, 21},  {5667, 25, 25},
        {5670, 15, 17},   {5744, 151, 151}, {5747, 140, 140}, {5766, 152, 152}, {5769, 139, 139}, {5776, 151, 151},
        {5779, 140, 140}, {5760, 151, 151}, {5763, 108, 48},  {5888, 151, 151}, {5891, 134, 134}, {5894, 72, 8},
        {5897, 72, 8},    {5904, 151, 151}, {5907, 134, 134}, {5910, 61, 19},   {5913, 61, 19},  {5920, 151, 151},
        {5923, 134, 134}, {5926, 72, 8},    {5929, 72, 8},    {5936, 151, 151}, {5937, 151, 151}, {5939, 134, 134},
        {5942, 72, 8},    {5945, 72, 8},    {6016, 280, 120}, {6019, 280, 120}, {6022, 70, 71},  {6023, 70, 71},
        {6024, 70, 71},   {6025, 70, 71},   {6096, 312, 36},  {6099, 78, 36},   {6102, 78, 36},
    };
    for (const auto& s : sizes) {
        // Both start at zero so that a lookup which leaves them untouched fails the comparison
        // instead of passing on the previous bitmap's size.
        int32_t w = 0, h = 0;
        host.bitmap_size(static_cast<uint32_t>(s[0]), &w, &h);
        EXPECT_EQ(w, s[1]) << s[0];
        EXPECT_EQ(h, s[2]) << s[0];
    }
}

// The 13 marks of the large dials, the EGT's 12 and the small dials' tables.
const int32_t kLargeDialPoints[13][2] = {{124, 27}, {138, 50}, {143, 75}, {138, 100}, {123, 123}, {102, 137}, {75, 143},
                                         {49, 138}, {28, 124}, {12, 101}, {7, 75},    {12, 49},   {28, 27}};
// The EGT scale cannot reuse the large dial's marks. It begins at that dial's second mark, and
// three points differ by a pixel: 75, 144 for 75, 143, then 12, 102 for 12, 101 and 12, 48 for 12,
// 49.
const int32_t kEgtPoints[12][2] = {{138, 50}, {143, 75}, {138, 100}, {123, 123}, {102, 137}, {75, 144},
                                   {49, 138}, {28, 124}, {12, 102},  {7, 75},    {12, 48},   {28, 27}};

// Expected setup of one needle. A source of 0 with a callback means that the gauge computes the
// value; a source without a callback means that the needle follows the variable directly. Oil
// temperature has both. The table must hold all points, because its size is compared with the
// record's count; for a two-point scale, first and last are the whole table.
struct NeedleRow {
    const char* gauge;
    uint32_t position;
    int32_t pivot_x, pivot_y;
    uint32_t source;
    bool callback;
    int32_t max_turn;
    std::vector<std::pair<std::pair<int32_t, int32_t>, double>> table;  // every point, or first and last
};

// Puts step times i at mark i. A step of 10 gives the percent scale from 0 to 120, and a step of
// 1000 gives fuel flow from 0 to 12000 over the same thirteen marks.
std::vector<std::pair<std::pair<int32_t, int32_t>, double>> large_table(double step) {
    std::vector<std::pair<std::pair<int32_t, int32_t>, double>> t;
    for (int i = 0; i < 13; ++i) t.push_back({{kLargeDialPoints[i][0], kLargeDialPoints[i][1]}, step * i});
    return t;
}
// Twelve marks a hundred degrees apart, from 0 to 1100.
std::vector<std::pair<std::pair<int32_t, int32_t>, double>> egt_table() {
    std::vector<std::pair<std::pair<int32_t, int32_t>, double>> t;
    for (int i = 0; i < 12; ++i) t.push_back({{kEgtPoints[i][0], kEgtPoints[i][1]}, 100.0 * i});
    return t;
}

TEST_F(Engines, NeedlesTurnOnTheirScales) {
    const auto n1 = large_table(10);
    const auto ff = large_table(1000);
    const auto egt = egt_table();
    const decltype(n1) press = {{{132, 108}, 0}, {{141, 75}, 14500}};
    const decltype(n1) temp = {{{139, 88}, 398}, {{99, 135}, 489}, {{38, 129}, 579},
                               {{9, 75}, 669},   {{38, 20}, 759},  {{75, 9}, 849}};
    const decltype(n1) qty = {{{113, 21}, 0}, {{33, 24}, 4.75}};
    const decltype(n1) vib = {{{27, 120}, 0}, {{141, 75}, 5}};
    // The large dials list their day and night needles separately. The small ones are sampled once
    // per gauge: the day needle at position 2 for engine 1 and the night needle at 3 for engine 2.
    // The turn limit of 9 belongs only to the N1 needle of engine 2 and to oil quantity.
    const NeedleRow rows[] = {
        {"n1_1", 8, -53, 8, 0, true, 0, n1},       {"n1_1", 9, 20, 3, 624, false, 0, n1},
        {"n1_1", 10, -53, 8, 0, true, 0, n1},      {"n1_1", 11, 20, 3, 624, false, 0, n1},
        {"n1_2", 8, -53, 8, 0, true, 0, n1},       {"n1_2", 9, 20, 3, 643, false, 9, n1},
        {"n1_2", 10, -53, 8, 0, true, 0, n1},      {"n1_2", 11, 20, 3, 643, false, 9, n1},
        {"n2_1", 7, 20, 3, 625, false, 0, n1},     {"n2_1", 8, 20, 3, 625, false, 0, n1},
        {"n2_2", 7, 20, 3, 644, false, 0, n1},     {"n2_2", 8, 20, 3, 644, false, 0, n1},
        {"egt_1", 7, 20, 3, 0, true, 0, egt},      {"egt_1", 8, 20, 3, 0, true, 0, egt},
        {"egt_2", 7, 20, 3, 0, true, 0, egt},      {"egt_2", 8, 20, 3, 0, true, 0, egt},
        {"ff_1", 6, 20, 3, 638, false, 0, ff},     {"ff_1", 7, 20, 3, 638, false, 0, ff},
        {"ff_2", 6, 20, 3, 657, false, 0, ff},     {"ff_2", 7, 20, 3, 657, false, 0, ff},
        {"oil_press_1", 2, 20, 3, 562, false, 0, press}, {"oil_press_2", 3, 20, 3, 572, false, 0, press},
        {"oil_temp_1", 2, 9, 9, 561, true, 0, temp},     {"oil_temp_2", 3, 9, 9, 571, true, 0, temp},
        {"oil_qty_1", 2, 20, 3, 0, true, 9, qty},        {"oil_qty_2", 3, 20, 3, 0, true, 9, qty},
        {"vib_1", 2, 20, 3, 642, false, 0, vib},         {"vib_2", 3, 20, 3, 661, false, 0, vib},
    };
    for (const NeedleRow& r : rows) {
        SCOPED_TRACE(std::string(r.gauge) + " position " + std::to_string(r.position));
        // An unknown name gives null here instead of a crash on at(), and the assertion that
        // follows then ends the test with the gauge and position in the trace.
        auto* n = reinterpret_cast<Needle700*>(host.find_header(r.gauge) ? gauge(r.gauge)->at(r.position).record
                                                                         : nullptr);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->header.offset_x, r.pivot_x);
        EXPECT_EQ(n->header.offset_y, r.pivot_y);
        EXPECT_EQ(n->source.id, r.source);
        EXPECT_EQ(n->callback != nullptr, r.callback);
        EXPECT_EQ(n->callback_slot, 0u);
        EXPECT_EQ(n->max_degrees_per_refresh, r.max_turn);
        ASSERT_EQ(n->nonlinearity_count, static_cast<int32_t>(r.table.size()));
        for (size_t i = 0; i < r.table.size(); ++i) {
            EXPECT_EQ(n->nonlinearity[i].x, r.table[i].first.first) << i;
            EXPECT_EQ(n->nonlinearity[i].y, r.table[i].first.second) << i;
            EXPECT_EQ(n->nonlinearity[i].value, r.table[i].second) << i;
            // The records supply only points and values; the angle field is expected to be zero at
            // each point.
            EXPECT_EQ(n->nonlinearity[i].degrees, 0) << i;
        }
    }
}

// Each drum gets its position from a callback on the y axis alone, with no source variable and a
// zero range on x. The range runs downwards, 10 to 0, and from 1 to 0 for the top drum, which only
// has to show 0 or 1: its strip 5664 is 42 high against 231 for the full digit strip 5660.
TEST_F(Engines, DrumsAreMovingImagesOnTheYAxisFedByTheGauge) {
    const struct {
        const char* gauge;
        uint32_t lowest;
    } dials[] = {{"n1_1", 4}, {"n1_2", 4}, {"n2_1", 3}, {"n2_2", 3}, {"egt_1", 3}, {"egt_2", 3}, {"ff_1", 2}, {"ff_2", 2}};
    for (const auto& d : dials) {
        host::Gauge* g = gauge(d.gauge);
        for (uint32_t k = 0; k < 4; ++k) {
            SCOPED_TRACE(std::string(d.gauge) + " drum " + std::to_string(k));
            auto* m = reinterpret_cast<MovingImage700*>(g->at(d.lowest + k).record);
            EXPECT_EQ(m->y_min, k == 3 ? 1.0 : 10.0);
            EXPECT_EQ(m->y_max, 0.0);
            EXPECT_EQ(m->x_min, 0.0);
            EXPECT_EQ(m->x_max, 0.0);
            EXPECT_EQ(m->x_source.id, 0u);
            EXPECT_EQ(m->y_source.id, 0u);
            EXPECT_EQ(m->x_callback, nullptr);
            EXPECT_NE(m->y_callback, nullptr);
        }
    }
}

// Covers the fields that only text elements have. The character count limits what is shown: five
// fit a reading such as "120.0", three fit "TAT" and one fits "C". The two N1 readouts differ in
// one point, as only engine 1 has highlight ranges.
TEST_F(Engines, ReferenceReadoutAndTatStringsMatchTheirTables) {
    struct S {
        const char* gauge;
        uint32_t position;
        int32_t w, h, chars;
        const char* font;
        int32_t weight;
        uint32_t colour;
        uint32_t source;
        std::vector<std::array<int32_t, 3>> highlights;  // empty: none
    };
    const uint32_t green = rgb(35, 255, 17), amber = rgb(115, 66, 8);
    const S rows[] = {
        {"n1_1", 3, 55, 23, 5, "Quartz", 400, green, 0, {{16, 0, 1}, {16, 0, 2}}},
        {"n1_2", 3, 55, 23, 5, "Quartz", 400, green, 0, {}},
        {"tat", 2, 83, 32, 5, "Quartz", 900, amber, 350, {}},
        {"tat", 3, 50, 18, 3, "Arial", 900, amber, 0, {}},
        {"tat", 4, 17, 28, 1, "Arial", 400, amber, 0, {}},
    };
    for (const S& r : rows) {
        SCOPED_TRACE(std::string(r.gauge) + " position " + std::to_string(r.position));
        auto* s = reinterpret_cast<String700*>(gauge(r.gauge)->at(r.position).record);
        EXPECT_EQ(s->box_width, r.w);
        EXPECT_EQ(s->box_height, r.h);
        EXPECT_EQ(s->char_count, r.chars);
        EXPECT_STREQ(s->font, r.font);
        EXPECT_EQ(s->font_weight, r.weight);
        EXPECT_EQ(s->charset, 1);
        EXPECT_EQ(s->text_colour, r.colour);
        EXPECT_EQ(s->background_colour, 0u);
        EXPECT_EQ(s->highlight_colour, r.colour);
        EXPECT_EQ(s->draw_flags, 0x25u);
        EXPECT_EQ(s->source[0].id, r.source);
        EXPECT_EQ(s->source[1].id, 0u);
        EXPECT_EQ(s->source[2].id, 0u);
        EXPECT_NE(s->callback, nullptr);
        // No highlights means a null pointer, not an empty list. A list that exists ends with an
        // entry whose selection is 0, which is checked one past the expected ranges after the
        // loop.
        if (r.highlights.empty()) {
            EXPECT_EQ(s->highlights, nullptr);
        } else {
            ASSERT_NE(s->highlights, nullptr);
            for (size_t i = 0; i < r.highlights.size(); ++i) {
                EXPECT_EQ(s->highlights[i].selection, r.highlights[i][0]);
                EXPECT_EQ(s->highlights[i].first_char, r.highlights[i][1]);
                EXPECT_EQ(s->highlights[i].last_char, r.highlights[i][2]);
            }
            EXPECT_EQ(s->highlights[r.highlights.size()].selection, 0);
        }
    }
}

// Expects the same frame for each gauge: a parent with no area, cursor or function, then the click
// areas, then the two end markers. With no areas the markers are at 1 and 2, with N1's two at 3
// and 4, with the starter's four at 5 and 6.
TEST_F(Engines, MouseListsHoldAnEmptyParentOrTheTablesClickAreas) {
    struct Child {
        int32_t x, y, w, h, cursor;
        uint32_t flags;
    };
    // The order is part of the contract: child 0, on the right, raises the N1 reference and child
    // 1 lowers it, and the reference test clicks them by these indices.
    const std::vector<Child> n1 = {{136, 119, 16, 32, 1, 0x20200000}, {119, 119, 16, 32, 2, 0x20200000}};
    // Two areas per switch, the left towards GRD and the right towards FLT. The starter fixture's
    // points lie inside them: x 50 is in 35 to 67, 80 in 68 to 100, 190 in 177 to 209 and 225 in
    // 211 to 243.
    const std::vector<Child> starter = {{35, 38, 33, 72, 2, 0x20000000},
                                        {68, 38, 33, 72, 1, 0x20000000},
                                        {177, 38, 33, 72, 2, 0x20000000},
                                        {211, 38, 33, 72, 1, 0x20000000}};
    for (const GaugeRecords& gr : all_records()) {
        SCOPED_TRACE(gr.name);
        const std::string name = gr.name;
        // Calling rfind with start position 0 tests for a prefix, so both N1 gauges match. Gauges
        // other than these and the starter must have no click areas.
        const std::vector<Child> want = name.rfind("n1_", 0) == 0 ? n1 : name == "starter" ? starter : std::vector<Child>{};
        const MouseRect* m = static_cast<GaugeHeader700*>(host.find_header(gr.name))->mouse_list;
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m[0].type, kMouseParent);
        // The four numbers are combined bitwise, so the result is zero only if each of them is
        // zero.
        EXPECT_EQ(m[0].x | m[0].y | m[0].width | m[0].height, 0);
        EXPECT_EQ(m[0].cursor, -1);
        EXPECT_EQ(m[0].function, nullptr);
        for (size_t i = 0; i < want.size(); ++i) {
            const MouseRect& c = m[1 + i];
            EXPECT_EQ(c.type, kMouseChild) << i;
            EXPECT_EQ(c.x, want[i].x) << i;
            EXPECT_EQ(c.y, want[i].y) << i;
            EXPECT_EQ(c.width, want[i].w) << i;
            EXPECT_EQ(c.height, want[i].h) << i;
            EXPECT_EQ(c.cursor, want[i].cursor) << i;
            EXPECT_EQ(c.mouse_flags, want[i].flags) << i;
            EXPECT_EQ(c.key_event, 0u) << i;
            EXPECT_NE(c.function, nullptr) << i;
        }
        EXPECT_EQ(m[1 + want.size()].type, kMouseParentEnd);
        EXPECT_EQ(m[2 + want.size()].type, kMouseEnd);
    }
}

// ============================================================== refresh

TEST_F(Engines, EachDialLooksUpLightsPowerAndItsOwnVariableOnService10Only) {
    // Ids in the exact order of lookup. The pressure and vibration dials list only 10 and 753
    // because their needles carry the variable in their own records. Oil quantity 2 also asks for
    // 644, the N2 of engine 2, while quantity 1 does not, as it holds a fixed value. The engine
    // lights ask for neither lights nor power.
    const struct {
        const char* gauge;
        std::vector<uint32_t> lookups;
    } rows[] = {
        {"n1_1", {10, 753, 624}},   {"n1_2", {10, 753, 643}},     {"n2_1", {10, 753, 625}},
        {"n2_2", {10, 753, 644}},   {"egt_1", {10, 753, 567}},    {"egt_2", {10, 753, 577}},
        {"ff_1", {10, 753, 638}},   {"ff_2", {10, 753, 657}},     {"oil_press_1", {10, 753}},
        {"oil_press_2", {10, 753}}, {"oil_temp_1", {10, 753}},    {"oil_temp_2", {10, 753}},
        {"oil_qty_1", {10, 753}},   {"oil_qty_2", {10, 753, 644}}, {"vib_1", {10, 753}},
        {"vib_2", {10, 753}},       {"tat", {}},                  {"starter", {10, 753, 625, 644}},
        {"engine_lights", {563, 573, 562, 572}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.gauge);
        host::Gauge* g = gauge(r.gauge);
        panel(1.0, 1);
        EXPECT_EQ(lookups_of_one_update(g), r.lookups);
        // Any other service changes nothing and looks nothing up (the starter
        // only loads and releases its sound on 2 and 12).
        std::vector<uint32_t> flags;
        for (const host::Element& e : g->elements()) flags.push_back(e.record->image_flags);
        // The preceding update ran with lights and power on. Turning both off means that a dial
        // which wrongly updated on another service would swap its lit set for the day set, and the
        // flag comparison would show it.
        panel(0, 0);
        host.clear_logs();
        for (int32_t service : {2, 6, 12, 15, 0, 99}) g->send(service);
        EXPECT_TRUE(host.key_events().empty());
        for (const host::ServiceCall& c : host.service_calls()) EXPECT_NE(c.offset, kLookupVar);
        std::vector<uint32_t> after;
        for (const host::Element& e : g->elements()) after.push_back(e.record->image_flags);
        EXPECT_EQ(after, flags);
    }
}

// Shared by two rules that disagree. The dials want lights of exactly 1.0, while the starter
// legends take any non-zero value, so lights at 0.5 with power is day for the dials and night for
// the legends. Both need power above zero.
struct NightCase {
    double lights, power;
    bool night;
};
// Night rule N1: lights exactly 1.0 and power above 0.
const NightCase kN1Cases[] = {
    {1.0, 1, true},  {1.0, 0.001, true}, {1.0, 28, true},  {0.5, 1, false}, {2.0, 1, false},
    {0, 1, false},   {1.0, 0, false},    {1.0, -1, false}, {0, 0, false},
};

TEST_F(Engines, EveryDialSwitchesToItsLitSetByNightRuleN1) {
    const struct {
        const char* gauge;
        std::vector<uint32_t> day, lit;
    } dials[] = {
        {"n1_1", {8, 9}, {1, 10, 11}}, {"n1_2", {8, 9}, {1, 10, 11}}, {"n2_1", {7}, {1, 8}},
        {"n2_2", {7}, {1, 8}},         {"egt_1", {7}, {1, 8}},        {"egt_2", {7}, {1, 8}},
        {"ff_1", {6}, {1, 7}},         {"ff_2", {6}, {1, 7}},         {"oil_press_1", {2}, {1, 3}},
        {"oil_press_2", {2}, {1, 3}},  {"oil_temp_1", {2}, {1, 3}},   {"oil_temp_2", {2}, {1, 3}},
        {"oil_qty_1", {2}, {1, 3}},    {"oil_qty_2", {2}, {1, 3}},    {"vib_1", {2}, {1, 3}},
        {"vib_2", {2}, {1, 3}},
    };
    for (const auto& d : dials) {
        host::Gauge* g = gauge(d.gauge);
        // Switching between day and night may touch only the hidden bit. The flags saved before
        // the first refresh are compared with that bit masked out after each case, so a refresh
        // that overwrote a whole flag word would be caught.
        std::vector<uint32_t> drawing;  // the drawing options, which never change
        for (const host::Element& e : g->elements()) drawing.push_back(e.record->image_flags);
        for (const NightCase& c : kN1Cases) {
            SCOPED_TRACE(std::string(d.gauge) + " lights " + std::to_string(c.lights) + " power " +
                         std::to_string(c.power));
            panel(c.lights, c.power);
            g->refresh();
            // The day and lit sets must be exact opposites in each case. If both were shown, two
            // needles would be drawn for one value; if neither was, the dial would have no needle.
            for (uint32_t p : d.day) EXPECT_EQ(g->visible(p), !c.night) << p;
            for (uint32_t p : d.lit) EXPECT_EQ(g->visible(p), c.night) << p;
            EXPECT_TRUE(g->visible(0));
            for (size_t i = 0; i < drawing.size(); ++i)
                EXPECT_EQ(g->elements()[i].record->image_flags & ~kHidden, drawing[i]) << "element " << i;
        }
    }
}

// A drum shows its digit and starts rolling once the drum below has passed 9, by the amount it is
// past it. N1 at 39.99 gives tenths 9.9, units 9 + 0.9 = 9.9 and tens 3 + 0.9 = 3.9, while
// hundreds stay at 0 because tens are below 9. The lowest drum is tenths for N1 and N2, whole
// degrees for EGT and tens for fuel flow, so 5450 reads 5, 4, 5, 0. Negative values show zeros.
TEST_F(Engines, DrumsRollWithTheEngineValues) {
    const struct {
        const char* gauge;
        SimVar var;
        double raw;
        uint32_t lowest;
        std::vector<double> drums;
    } rows[] = {
        {"n1_1", SimVar::Engine1N1Percent, 87.34, 4, {3.4, 7, 8, 0}},
        {"n1_2", SimVar::Engine2N1Percent, 99.95, 4, {9.5, 9.5, 9.5, 0.5}},
        {"n1_1", SimVar::Engine1N1Percent, 0, 4, {0, 0, 0, 0}},
        {"n1_2", SimVar::Engine2N1Percent, 101.3, 4, {3, 1, 0, 1}},
        {"n1_1", SimVar::Engine1N1Percent, -3, 4, {0, 0, 0, 0}},
        {"n2_1", SimVar::Engine1N2Percent, 58.2, 3, {2, 8, 5, 0}},
        {"n2_2", SimVar::Engine2N2Percent, 39.99, 3, {9.9, 9.9, 3.9, 0}},
        {"egt_1", SimVar::Engine1Egt, 488.94, 3, {0, 0, 0, 0}},
        {"egt_2", SimVar::Engine2Egt, 1234.5 * 1.8076 + 488.94, 3, {4.5, 3, 2, 1}},
        {"egt_1", SimVar::Engine1Egt, 1270 * 1.8076 + 488.94, 3, {0, 7, 2, 1}},
        {"egt_2", SimVar::Engine2Egt, 300, 3, {0, 0, 0, 0}},  // below 0 degrees: the drums show 0
        {"ff_1", SimVar::Engine1FuelFlow, 5450, 2, {5, 4, 5, 0}},
        {"ff_2", SimVar::Engine2FuelFlow, 9995, 2, {9.5, 9.5, 9.5, 0.5}},
        {"ff_1", SimVar::Engine1FuelFlow, 2300, 2, {0, 3, 2, 0}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.gauge) + " " + std::to_string(r.raw));
        host::Gauge* g = gauge(r.gauge);
        // Power is needed here because the EGT reads zero without it. With the lights off the
        // dials are on their day faces, and the drums roll all the same.
        panel(0, 1);
        host.set(r.var, r.raw);
        g->refresh();
        const std::vector<double> got = drums(g, r.lowest);
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[k], r.drums[k], 1e-6) << "drum " << k;
    }
}

// The comparison is strict: N1 and N2 at 106 stay dark and 106.01 lights up; EGT is dark at 920
// degrees and lit at 920.5. EGT inputs are written in degrees and converted to the raw value,
// times 1.8076 plus 488.94. The light is at position 2 on all the gauges listed.
TEST_F(Engines, LimitLightsComeOnOnlyAboveTheirLimits) {
    const struct {
        const char* gauge;
        SimVar var;
        double raw;
        bool lit;
    } rows[] = {
        {"n1_1", SimVar::Engine1N1Percent, 106, false},
        {"n1_1", SimVar::Engine1N1Percent, 106.01, true},
        {"n1_2", SimVar::Engine2N1Percent, 106, false},
        {"n1_2", SimVar::Engine2N1Percent, 106.01, true},
        {"n2_1", SimVar::Engine1N2Percent, 106, false},
        {"n2_1", SimVar::Engine1N2Percent, 106.01, true},
        {"n2_2", SimVar::Engine2N2Percent, 107, true},
        {"egt_1", SimVar::Engine1Egt, 920 * 1.8076 + 488.94, false},
        {"egt_1", SimVar::Engine1Egt, 920.5 * 1.8076 + 488.94, true},
        {"egt_2", SimVar::Engine2Egt, 920.5 * 1.8076 + 488.94, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.gauge) + " " + std::to_string(r.raw));
        host::Gauge* g = gauge(r.gauge);
        panel(0, 1);
        host.set(r.var, r.raw);
        g->refresh();
        EXPECT_EQ(g->visible(2), r.lit);
        // Going back to zero checks that the light follows the value and does not latch. For the
        // EGT a raw 0 is about 270 degrees below zero, which is also under the limit.
        host.set(r.var, 0);
        g->refresh();
        EXPECT_TRUE(g->hidden(2));
    }
}

// The EGT works out its own degrees and so can drop to zero without power, taking needles, drums
// and limit light with it. The N2 and fuel flow needles are bound to the variable itself, and
// their drums do not depend on power either.
TEST_F(Engines, PowerOnlyPicksTheDayFaceForN2AndFuelFlowButZeroesTheEgt) {
    host::Gauge* n2 = gauge("n2_1");
    host::Gauge* ff = gauge("ff_2");
    host::Gauge* egt = gauge("egt_1");
    host.set(SimVar::Engine1N2Percent, 58.2);
    host.set(SimVar::Engine2FuelFlow, 5450);
    host.set(SimVar::Engine1Egt, 950 * 1.8076 + 488.94);
    panel(1.0, 1);
    host.refresh_all();
    EXPECT_NEAR(egt->value(7), 950, 1e-6);  // both needles show the gauge's degrees
    EXPECT_NEAR(egt->value(8), 950, 1e-6);
    EXPECT_TRUE(egt->visible(2));
    panel(1.0, 0);
    host.refresh_all();
    EXPECT_EQ(egt->value(7), 0.0);
    EXPECT_EQ(egt->value(8), 0.0);
    EXPECT_EQ(drums(egt, 3), (std::vector<double>{0, 0, 0, 0}));
    EXPECT_TRUE(egt->hidden(2));
    EXPECT_EQ(n2->value(7), 58.2);  // the host shows the needle's own variable
    EXPECT_NEAR(drums(n2, 3)[1], 8, 1e-9);
    EXPECT_EQ(ff->value(6), 5450);
    EXPECT_NEAR(drums(ff, 2)[0], 5, 1e-9);
    // EGT counts any non-zero power as powered.
    panel(0, -1);
    // With power at -1 the EGT reads its 950 degrees again, although the same value counts as no
    // power for the night rule and for the oil temperature and quantity needles. These tests of
    // power cannot be merged into one.
    host.refresh_all();
    EXPECT_NEAR(egt->value(7), 950, 1e-6);
}

// Both gauges run in the same refresh with different values, so anything the two engines shared by
// mistake, such as the computed drums or the limit state, would show up as the other engine's
// number.
TEST_F(Engines, EnginesAreIndependent) {
    host::Gauge* one = gauge("n1_1");
    host::Gauge* two = gauge("n1_2");
    host.set(SimVar::Engine1N1Percent, 87.34);
    host.set(SimVar::Engine2N1Percent, 107);
    host.refresh_all();
    EXPECT_NEAR(one->value(4, host::kY), 3.4, 1e-9);
    EXPECT_TRUE(one->hidden(2));
    EXPECT_NEAR(two->value(5, host::kY), 7, 1e-9);
    EXPECT_TRUE(two->visible(2));
    EXPECT_EQ(one->value(9), 87.34);
    EXPECT_EQ(two->value(11), 107);
}

// ============================================================== N1 reference

TEST_F(Engines, N1ReferenceClicksStepTheMarkerAndReadoutWithinZeroTo120) {
    // The reference is a number the pilot sets, kept per engine and starting at 88. Clicks change
    // it at once, but the readout at 3 and the markers at 8 and 10 are checked only after a
    // refresh. The text is five characters with one decimal, padded on the left.
    host::Gauge* one = gauge("n1_1");
    host::Gauge* two = gauge("n1_2");
    host.refresh_all();
    EXPECT_EQ(one->text(3), " 88.0");
    EXPECT_EQ(one->value(3), 88);
    EXPECT_EQ(one->value(8), 88);
    EXPECT_EQ(one->value(10), 88);
    ASSERT_TRUE(one->click(140, 130));  // increase
    EXPECT_EQ(one->last_mouse_result(), 0);
    one->refresh();
    EXPECT_EQ(one->text(3), " 89.0");
    ASSERT_TRUE(one->click(125, 130));  // decrease
    ASSERT_TRUE(one->click(125, 130));
    one->refresh();
    EXPECT_EQ(one->text(3), " 87.0");
    EXPECT_EQ(one->value(8), 87);
    two->refresh();
    EXPECT_EQ(two->text(3), " 88.0");  // each engine has its own
    // Forty steps from 88 would reach 128, so the value has to stop at 120.
    for (int i = 0; i < 40; ++i) two->click_child(0);
    two->refresh();
    EXPECT_EQ(two->text(3), "120.0");
    EXPECT_EQ(two->value(10), 120);
    for (int i = 0; i < 200; ++i) two->click_child(1);
    two->refresh();
    EXPECT_EQ(two->text(3), "  0.0");
    EXPECT_EQ(two->value(8), 0);
    // Five steps up from the bottom must give 5. If the 200 downward clicks had gone on counting
    // below zero and only the display had been limited, the value would still be far under zero
    // here.
    for (int i = 0; i < 5; ++i) two->click_child(0);
    two->refresh();
    EXPECT_EQ(two->text(3), "  5.0");
    EXPECT_TRUE(host.key_events().empty());  // the reference is not sent to the simulator
}

// Twelve clicks take 88 to 100, and that value is still there after the gauge is removed and
// installed again. It therefore belongs to the module and not to the installed gauge, and only
// reloading the module restores 88.
TEST_F(Engines, N1ReferenceSurvivesReinstallingAndReturnsTo88OnModuleReload) {
    host::Gauge* one = gauge("n1_1");
    for (int i = 0; i < 12; ++i) one->click_child(0);
    one->remove();
    one = gauge("n1_1");
    one->refresh();
    EXPECT_EQ(one->text(3), "100.0");
    ASSERT_TRUE(host.reload());
    one = gauge("n1_1");
    one->refresh();
    EXPECT_EQ(one->text(3), " 88.0");
}

// ============================================================== oil and vibration

TEST_F(Engines, OilNeedlesReadZeroWithoutPanelPower) {
    // Temperature and quantity are computed in the gauge and fall to zero without power; pressure
    // and vibration follow their variables. Quantity 2 depends on N2: 4.1 at 0 and 3.8 at 60.
    // Engine 1 is given an N2 of 90 to show that its 4.1 does not move.
    host::Gauge* t1 = gauge("oil_temp_1");
    host::Gauge* t2 = gauge("oil_temp_2");
    host::Gauge* q1 = gauge("oil_qty_1");
    host::Gauge* q2 = gauge("oil_qty_2");
    host::Gauge* p1 = gauge("oil_press_1");
    host::Gauge* v2 = gauge("vib_2");
    host.set(SimVar::Engine1OilTemperature, 560);
    host.set(SimVar::Engine2OilTemperature, 600);
    host.set(SimVar::Engine1N2Percent, 90);
    host.set(SimVar::Engine2N2Percent, 60);
    host.set(SimVar::Engine1OilPressure, 7250);
    host.set(SimVar::Engine2Vibration, 1.5);
    panel(0, 1);
    host.refresh_all();
    // Both needles are read although one of them is hidden at any time, since the day and the
    // night needle must agree when the lights switch over.
    for (uint32_t p : {2u, 3u}) {
        EXPECT_EQ(t1->value(p), 560);
        EXPECT_EQ(t2->value(p), 600);
        EXPECT_EQ(q1->value(p), 4.1);  // engine 1 holds 4.1 whatever its N2
        EXPECT_NEAR(q2->value(p), 3.8, 1e-12);
        EXPECT_EQ(p1->value(p), 7250);
        EXPECT_EQ(v2->value(p), 1.5);
    }
    host.set(SimVar::Engine2N2Percent, 0);
    host.refresh_all();
    EXPECT_EQ(q2->value(2), 4.1);
    // Zero and a negative value both count as no power for these needles, unlike the EGT, which
    // takes -1 as powered.
    for (double power : {0.0, -1.0}) {
        panel(1.0, power);
        host.refresh_all();
        for (uint32_t p : {2u, 3u}) {
            EXPECT_EQ(t1->value(p), 0);
            EXPECT_EQ(t2->value(p), 0);
            EXPECT_EQ(q1->value(p), 0);
            EXPECT_EQ(q2->value(p), 0);
            EXPECT_EQ(p1->value(p), 7250);  // oil pressure and vibration read their variables regardless
            EXPECT_EQ(v2->value(p), 1.5);
        }
    }
}

// ============================================================== TAT

TEST_F(Engines, TatReadsDegreesToATenthWithItsLabels) {
    // The gauge multiplies the raw value by 256, so the test divides by it. The minus sign has the
    // first column to itself and the digits stay in place: -5.25 reads "- 5.2". 5.25 is exact in
    // binary and shows as 5.2, not 5.3. Five characters are the limit, so 150 loses its last digit
    // and reads " 150.".
    host::Gauge* g = gauge("tat");
    const struct {
        double celsius;
        const char* text;
    } rows[] = {{15.3, " 15.3"}, {5.25, "  5.2"}, {-5.25, "- 5.2"}, {-15.3, "-15.3"},
                {0, "  0.0"},    {29.9, " 29.9"}, {-0.4, "- 0.4"},  {150, " 150."}};
    for (const auto& r : rows) {
        host.set(SimVar::TotalAirTemperatureRaw, r.celsius / 256);
        panel(0, 0);  // no power needed
        g->refresh();
        EXPECT_EQ(g->text(2), r.text) << r.celsius;
        // The element's value is the magnitude; the sign appears only in the text.
        EXPECT_NEAR(g->value(2), std::fabs(r.celsius), 1e-9) << r.celsius;
        EXPECT_EQ(g->text(3), "TAT");
        EXPECT_EQ(g->text(4), "C");
        EXPECT_EQ(g->value(3), 0);
        EXPECT_EQ(g->value(4), 0);
    }
    for (uint32_t p = 0; p < 5; ++p) EXPECT_TRUE(g->visible(p));
}

// ============================================================== engine lights

TEST_F(Engines, EngineLightsFollowOilPressureAndStarters) {
    // The pressure light is on strictly below 2000: 1999 lights it and 2000 does not. The valve
    // light takes any non-zero starter value, including 0.5 and -1. The mixed rows give the
    // engines different states, so crossed wiring between the two would fail.
    host::Gauge* g = gauge("engine_lights");
    const struct {
        double oil1, starter1, oil2, starter2;
        bool low1, valve1, low2, valve2;
    } rows[] = {
        {2000, 0, 2000, 0, false, false, false, false},
        {1999, 0, 2000, 1, true, false, false, true},
        {5000, 0.5, 1999, 0, false, true, true, false},
        {0, -1, 0, 1, true, true, true, true},
    };
    panel(0, 0);  // with or without power
    for (const auto& r : rows) {
        host.set(SimVar::Engine1OilPressure, r.oil1);
        host.set(SimVar::Engine1StarterEngaged, r.starter1);
        host.set(SimVar::Engine2OilPressure, r.oil2);
        host.set(SimVar::Engine2StarterEngaged, r.starter2);
        g->refresh();
        EXPECT_EQ(g->visible(1), r.low1) << r.oil1;
        EXPECT_EQ(g->visible(2), r.valve1) << r.starter1;
        EXPECT_EQ(g->visible(3), r.low2) << r.oil2;
        EXPECT_EQ(g->visible(4), r.valve2) << r.starter2;
        EXPECT_TRUE(g->visible(0));
    }
}

// ============================================================== starter

class Starter : public Engines {
  protected:
    host::Gauge* g = nullptr;
    // The base has to run first because it loads the module from which the starter is installed.
    // Installing it also loads the solenoid sound, so each starter test begins with that load
    // already in the log. Panel power is left to the tests.
    void SetUp() override {
        Engines::SetUp();
        g = gauge("starter");
        ASSERT_NE(g, nullptr);
    }
    // Key events of one refresh.
    std::vector<uint32_t> refresh_events() {
        // Returns only what this refresh sent, in order, engine 1 before engine 2. Each event must
        // carry the value 0 and come from the gauge's own code, not from a mouse area with a key
        // event attached.
        host.clear_logs();
        g->refresh();
        std::vector<uint32_t> out;
        for (const host::KeyEventSent& k : host.key_events()) {
            EXPECT_EQ(k.value, 0u);
            EXPECT_FALSE(k.from_mouse_rect);
            out.push_back(k.id);
        }
        return out;
    }
    // Points inside each switch's halves.
    void towards_grd(int sw) { ASSERT_TRUE(g->click(sw == 1 ? 50 : 190, 70)); }
    // The assertion leaves only this helper when a click misses, and the test itself runs on. A
    // click moves the switch by one position, from 0 at GRD through 1 at OFF to 3 at FLT.
    void towards_flt(int sw) { ASSERT_TRUE(g->click(sw == 1 ? 80 : 225, 70)); }
};

TEST_F(Starter, SwitchesStartAtOffAndSendTheIgnitionEventsEveryRefresh) {
    panel(0, 1);
    // Repeating the refresh with nothing changed shows that the events are sent each time and not
    // only when a switch moves.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(refresh_events(), (std::vector<uint32_t>{0x10189, 0x1018F}));
    EXPECT_EQ(g->value(2), 1);
    EXPECT_EQ(g->value(3), 1);
}

// Switch 1 goes 1, 2, 3 and stays at 3; switch 2 goes 1, 0 and stays at 0. Later one step back
// takes switch 1 to 2, and two steps up take switch 2 from 0 to 2.
TEST_F(Starter, ClicksMoveOnePositionAndStopAtTheEnds) {
    panel(0, 1);
    towards_flt(1);
    EXPECT_EQ(g->last_mouse_result(), 0);
    towards_flt(1);
    towards_flt(1);  // already at FLT
    towards_grd(2);
    towards_grd(2);  // already at GRD
    // N2 is kept under 40 so that the refresh does not spring switch 2 out of GRD before its
    // position is read.
    host.set(SimVar::Engine2N2Percent, 10);
    EXPECT_EQ(refresh_events(), (std::vector<uint32_t>{0x10189, 0x102FD}));
    EXPECT_EQ(g->value(2), 3);
    EXPECT_EQ(g->value(3), 0);
    towards_grd(1);
    towards_flt(2);
    towards_flt(2);
    g->refresh();
    EXPECT_EQ(g->value(2), 2);
    EXPECT_EQ(g->value(3), 2);
    EXPECT_EQ(sound_ops(kOpPlay), 0);  // the switches click silently
}

// The limit is strict: N2 of 40.0 holds the switch and 40.1 releases it. The event goes out before
// the switch is moved, so the releasing refresh still sends the starter event and OFF's event
// first appears one refresh later.
TEST_F(Starter, GroundStartHoldsTheStarterUntilN2PassesFortyThenSpringsBackWithAClick) {
    panel(0, 1);
    towards_grd(1);
    host.set(SimVar::Engine1N2Percent, 40.0);
    // Drops the load logged at installation, so the single call expected below can only be the
    // click.
    fssound_stand_in_clear_calls();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(refresh_events(), (std::vector<uint32_t>{0x102FC, 0x1018F}));
    EXPECT_EQ(g->value(2), 0);
    EXPECT_EQ(sound_ops(kOpPlay), 0);
    host.set(SimVar::Engine1N2Percent, 40.1);
    EXPECT_EQ(refresh_events(), (std::vector<uint32_t>{0x102FC, 0x1018F}));  // once more, then OFF
    EXPECT_EQ(g->value(2), 1);
    const std::vector<FsSoundCall> calls = sound_calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].op, kOpPlay);
    EXPECT_EQ(calls[0].handle, fssound_stand_in_handle_of(kSolenoid));
    EXPECT_EQ(refresh_events(), (std::vector<uint32_t>{0x10189, 0x1018F}));
    EXPECT_EQ(sound_ops(kOpPlay), 1);
}

// An N2 of 60 would release the switch at once with power on. Without power it stays at GRD and
// sends 0x10000 instead of the starter event. When power returns, the first refresh sends the
// starter event once and springs back.
TEST_F(Starter, WithoutPowerGroundSendsTheOtherEventAndNeverSpringsBack) {
    towards_grd(2);
    host.set(SimVar::Engine2N2Percent, 60);
    for (double power : {0.0, -1.0}) {
        panel(1.0, power);
        EXPECT_EQ(refresh_events(), (std::vector<uint32_t>{0x10189, 0x10000}));
        EXPECT_EQ(g->value(3), 0);
    }
    panel(0, 1);
    EXPECT_EQ(refresh_events(), (std::vector<uint32_t>{0x10189, 0x102FD}));
    EXPECT_EQ(g->value(3), 1);
}

// The positions are kept by the module, like the N1 reference. Switch 2 is left at GRD and the
// power is off, so the refresh after reinstalling cannot release it and hide a lost position.
TEST_F(Starter, PositionsSurviveReinstallingAndReturnToOffOnModuleReload) {
    towards_flt(1);
    towards_grd(2);
    g->remove();
    g = gauge("starter");
    panel(0, 0);
    EXPECT_EQ(refresh_events(), (std::vector<uint32_t>{0x10189, 0x10000}));
    EXPECT_EQ(g->value(2), 2);
    EXPECT_EQ(g->value(3), 0);
    ASSERT_TRUE(host.reload());
    g = gauge("starter");
    EXPECT_EQ(refresh_events(), (std::vector<uint32_t>{0x10189, 0x1018F}));
    EXPECT_EQ(g->value(2), 1);
    EXPECT_EQ(g->value(3), 1);
}

// Any non-zero light value will do, even -1 or 0.5, as long as power is above zero. The switch
// icons at 2 and 3 stay visible in both states; only the legends change.
TEST_F(Starter, LitLegendsFollowNightRuleN2) {
    const NightCase cases[] = {{1.0, 1, true},  {0.5, 1, true},  {-1, 1, true},    {0, 1, false},
                               {1.0, 0, false}, {1.0, -1, false}, {0.5, 0.01, true}, {0, 0, false}};
    for (const NightCase& c : cases) {
        panel(c.lights, c.power);
        g->refresh();
        EXPECT_EQ(g->visible(1), c.night) << c.lights << " " << c.power;
        EXPECT_TRUE(g->visible(0));
        EXPECT_TRUE(g->visible(2));
        EXPECT_TRUE(g->visible(3));
    }
}

TEST_F(Starter, SolenoidLoadsAtInstallIsReleasedAtRemovalAndReloadsOnceOnARefusedPlay) {
    // Installed in SetUp: one load of the solenoid.
    std::vector<FsSoundCall> calls = sound_calls();
    // Ends the test unless there is exactly one call, before the entries are indexed.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].op, kOpLoad);
    EXPECT_STREQ(calls[0].file, kSolenoid);
    const uint32_t first = fssound_stand_in_handle_of(kSolenoid);
    // A play the library refuses reloads the file and plays once more.
    fssound_stand_in_set_play_result(first, 0);
    // Clears the load from the log, so the four calls below are those of one refresh: play,
    // unload, load, play. Moving switch 1 to GRD with N2 at 45 is what triggers the click.
    fssound_stand_in_clear_calls();
    panel(0, 1);
    towards_grd(1);
    host.set(SimVar::Engine1N2Percent, 45);
    g->refresh();
    calls = sound_calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].op, kOpPlay);
    EXPECT_EQ(calls[0].handle, first);
    EXPECT_EQ(calls[1].op, kOpUnload);  // the refused sound is released first
    EXPECT_EQ(calls[1].handle, first);
    EXPECT_EQ(calls[2].op, kOpLoad);
    EXPECT_STREQ(calls[2].file, kSolenoid);
    EXPECT_EQ(calls[3].op, kOpPlay);
    EXPECT_EQ(calls[3].handle, fssound_stand_in_handle_of(kSolenoid));
    // The refusal was set for the old handle only, and the reload yields a new one. The second
    // play must use the new handle, and removal must later release that one and not the first.
    EXPECT_NE(calls[3].handle, first);
    fssound_stand_in_clear_calls();
    g->remove();
    calls = sound_calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].op, kOpUnload);
    EXPECT_EQ(calls[0].handle, fssound_stand_in_handle_of(kSolenoid));
}

// The instance from SetUp has already loaded its sound, so it is removed first. The failing result
// must be in place before the gauge is installed again, because installation is when the file is
// loaded.
TEST_F(Starter, ASolenoidThatDidNotLoadStaysSilent) {
    g->remove();
    fssound_stand_in_reset();
    fssound_stand_in_set_load_result(kSolenoid, 0);
    g = gauge("starter");
    panel(0, 1);
    towards_grd(1);
    host.set(SimVar::Engine1N2Percent, 45);
    fssound_stand_in_clear_calls();
    EXPECT_EQ(refresh_events(), (std::vector<uint32_t>{0x102FC, 0x1018F}));
    EXPECT_EQ(g->value(2), 1);  // springs back all the same
    // The failed load was cleared from the log beforehand, so an empty log means neither a play
    // nor another load was tried. This differs from a refused play, which reloads the file once.
    EXPECT_TRUE(sound_calls().empty());
}

}  // namespace
