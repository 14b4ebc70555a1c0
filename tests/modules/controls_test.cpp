// The flight-control and landing-gear indicators of the main panel: flaps,
// trim, out_trim, speed_brake_light, rev, autobrake, gear_lights and yaw,
// each driven through the host emulator: their records as the host reads
// them, what they look up, what they show, the key events they send and the
// toggle click of the yaw panel.
#include "support/module_test.h"
#include "support/elements.h"

#include <algorithm>
#include <string>
#include <vector>

#include "frame/gauge_frame.h"
#include "sound/stand_in/fssound_stand_in.h"
#include "support/sound_calls.h"

namespace {
using namespace gauge;
using testing_support::ModuleTest;

// The same spelling serves as the key for handle lookups and forced load results, and as the
// expected file name of a load, so it must match the string the module passes to the sound library
// exactly.
const char* const kToggleClick = "Sound\\Jetpanel_toggle_light.wav";
const char* const kGauges[] = {"flaps", "trim", "out_trim", "speed_brake_light", "rev", "autobrake", "gear_lights", "yaw"};

using testing_support::sound_calls;

// Loads the module but installs no gauge, so a test can prepare host variables or sound results
// before the first install. The SpeedBrake and Yaw fixtures build on it and add their one gauge in
// SetUp.
class Controls : public ModuleTest {
  protected:
    void SetUp() override {
        // The reset comes before the module loads, so the sound calls a test counts start from its
        // own installs.
        fssound_stand_in_reset();
        ASSERT_TRUE(load("jetpanel"));
    }
    host::Gauge* add(const char* name) {
        host::Gauge* g = host.install(name);
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. A failed install therefore comes back as null, and the caller has to
        // check it before use.
        EXPECT_NE(g, nullptr) << name;
        return g;
    }
    // Variables the gauge looked up itself since the logs were cleared, in
    // the order it looked them up.
    std::vector<uint32_t> own_lookups() const {
        std::vector<uint32_t> ids;
        // The log holds the address of the variable record, and the id is read through that
        // address now, not when the call was made. The record must therefore still exist when this
        // runs. Calls at other offsets are skipped.
        for (const host::ServiceCall& c : host.service_calls())
            if (c.offset == 160) ids.push_back(reinterpret_cast<VarRecord*>(c.args[0])->id);
        return ids;
    }
};

// ------------------------------------------------------------ records

enum FailureKind { kNoList, kF, kDayNeedle };

// Rows of one gauge must stay together and in chain order: ElementChainsMatchTheirTables installs
// a gauge each time the name changes and counts the rows with that name to get the expected chain
// length.
struct ElementRow {
    const char* gauge;
    uint32_t position;
    uint32_t kind;
    // For an icon this is the first of a run of consecutive ids. The autobrake knob, with 5878 and
    // six images, covers 5878 to 5883.
    uint32_t bitmap;
    int32_t x, y;
    uint32_t flags;
    // Selects the expected failure list: kNoList wants a null pointer, while the other two want a
    // single entry with key 20, whose action is 3 for kF and 1 for kDayNeedle.
    FailureKind failures;
    int32_t width, height;  // of the element's (first) bitmap
};

// Every element of the eight chains, as the host finds it.
const ElementRow kElements[] = {
    {"flaps", 0, kStaticImage, 5808, 0, 0, 0x1, kNoList, 200, 254},
    {"flaps", 1, kStaticImage, 5814, 12, 13, 0x7, kNoList, 174, 174},
    {"flaps", 2, kNeedle, 5811, 98, 99, 0x83, kDayNeedle, 115, 115},
    {"flaps", 3, kNeedle, 5817, 98, 99, 0x87, kF, 115, 115},
    {"flaps", 4, kStaticImage, 5820, 5, 211, 0x7, kF, 87, 38},
    {"flaps", 5, kStaticImage, 5818, 108, 211, 0x7, kF, 86, 36},
    {"trim", 0, kStaticImage, 5728, 0, 0, 0x1, kNoList, 12, 98},
    {"trim", 1, kStaticImage, 5728, 0, 0, 0x7, kNoList, 12, 98},
    {"trim", 2, kSlider, 5731, 0, 43, 0x3, kNoList, 9, 10},
    {"trim", 3, kSlider, 5731, 0, 43, 0x7, kF, 9, 10},
    {"out_trim", 0, kStaticImage, 5984, 0, 0, 0x1, kNoList, 78, 36},
    {"out_trim", 1, kStaticImage, 5987, 0, 0, 0x7, kF, 78, 36},
    {"speed_brake_light", 0, kStaticImage, 5840, 0, 0, 0x1, kNoList, 78, 72},
    {"speed_brake_light", 1, kStaticImage, 5843, 0, 36, 0x7, kF, 78, 36},
    {"rev", 0, kStaticImage, 5824, 0, 0, 0x1, kNoList, 234, 36},
    {"rev", 1, kStaticImage, 5827, 0, 0, 0x7, kF, 78, 36},
    {"rev", 2, kStaticImage, 5830, 156, 0, 0x7, kF, 78, 36},
    {"autobrake", 0, kStaticImage, 5872, 0, 0, 0x1, kNoList, 188, 167},
    {"autobrake", 1, kStaticImage, 5875, 0, 0, 0x7, kF, 188, 167},
    {"autobrake", 2, kIcon, 5878, 34, 36, 0x3, kNoList, 130, 130},
    {"gear_lights", 0, kStaticImage, 5952, 0, 0, 0x1, kNoList, 200, 195},
    {"gear_lights", 1, kStaticImage, 5958, 102, 147, 0x7, kF, 98, 48},
    {"gear_lights", 2, kStaticImage, 5957, 104, 100, 0x7, kF, 96, 46},
    {"gear_lights", 3, kStaticImage, 5956, 0, 146, 0x7, kF, 97, 49},
    {"gear_lights", 4, kStaticImage, 5955, 1, 99, 0x7, kF, 97, 47},
    {"gear_lights", 5, kStaticImage, 5954, 52, 49, 0x7, kF, 96, 49},
    {"gear_lights", 6, kStaticImage, 5953, 52, 0, 0x7, kF, 98, 49},
    {"yaw", 0, kStaticImage, 5712, 0, 0, 0x1, kNoList, 330, 140},
    {"yaw", 1, kStaticImage, 5713, 0, 0, 0x7, kNoList, 330, 140},
    {"yaw", 2, kIcon, 5715, 236, 48, 0x3, kNoList, 70, 64},
    {"yaw", 3, kIcon, 5721, 123, 27, 0x3, kNoList, 44, 85},
    {"yaw", 4, kIcon, 5724, 5, 34, 0x6, kF, 55, 25},
    {"yaw", 5, kIcon, 5718, 56, 76, 0x3, kNoList, 35, 43},
};

TEST_F(Controls, HeadersAreVersion700With100MmAndTheSharedRoutines) {
    // Any header of the module would do as the reference. The install and kill routines are
    // compared by address, which shows that the gauges share the very same functions and not just
    // equal ones.
    auto* first = static_cast<GaugeHeader700*>(host.find_header("avionics_switch"));
    ASSERT_NE(first, nullptr);
    for (const char* name : kGauges) {
        auto* h = static_cast<GaugeHeader700*>(host.find_header(name));
        ASSERT_NE(h, nullptr) << name;
        // 0x2BC is 700 in decimal.
        EXPECT_EQ(h->version, 0x2BCu) << name;
        EXPECT_EQ(h->size_mm, 100u) << name;
        EXPECT_NE(h->callback, nullptr) << name;
        EXPECT_EQ(h->routines.install, first->routines.install) << name;
        EXPECT_EQ(h->routines.kill, first->routines.kill) << name;
        ASSERT_NE(h->mouse_list, nullptr) << name;
        EXPECT_EQ(h->mouse_list[0].type, 1u) << name;
        EXPECT_EQ(h->mouse_list[0].cursor, -1) << name;
        EXPECT_EQ(h->mouse_list[0].width, 0) << name;
    }
    // Without click areas the list is the empty parent alone.
    for (const char* name : {"flaps", "trim", "out_trim", "speed_brake_light", "rev", "gear_lights"}) {
        // With no child areas, entry 0 is followed at once by type 3 and then by type 0. Autobrake
        // and yaw are left out because their children begin at entry 1.
        const MouseRect* m = static_cast<GaugeHeader700*>(host.find_header(name))->mouse_list;
        EXPECT_EQ(m[1].type, 3u) << name;
        EXPECT_EQ(m[2].type, 0u) << name;
    }
}

TEST_F(Controls, ElementChainsMatchTheirTables) {
    std::string current;
    host::Gauge* g = nullptr;
    for (const ElementRow& row : kElements) {
        // Installs the gauge on the first row that names it; the rows after it reuse the same
        // instance.
        if (current != row.gauge) {
            current = row.gauge;
            g = add(row.gauge);
            ASSERT_NE(g, nullptr);
            // Counted over the whole table, so an element added to a chain without a row here
            // fails as well as a missing one. Flaps has six rows, so its chain must be six long.
            const size_t length = std::count_if(std::begin(kElements), std::end(kElements),
                                                [&](const ElementRow& r) { return current == r.gauge; });
            EXPECT_EQ(g->chain_length(), length) << row.gauge;
        }
        const std::string where = std::string(row.gauge) + " position " + std::to_string(row.position);
        const ElementHeader* e = g->at(row.position).record;
        {
            // The extra braces end the trace right after the helper, so it labels only failures
            // reported from inside it. The checks below add the position themselves.
            SCOPED_TRACE(where);
            testing_support::expect_element(host, e, {.kind = row.kind, .bitmap = row.bitmap, .x = row.x, .y = row.y,
                                                      .flags = row.flags});
        }
        EXPECT_EQ(e->gauge_header, g->header()) << where;
        switch (row.failures) {
            case kNoList:
                EXPECT_EQ(e->failures, nullptr) << where;
                break;
            case kF:
            case kDayNeedle:
                // Fatal, because the next lines read through the pointer.
                ASSERT_NE(e->failures, nullptr) << where;
                EXPECT_EQ(e->failures[0].key, 20u) << where;
                EXPECT_EQ(e->failures[0].action, row.failures == kF ? 3u : 1u) << where;
                // A zero key in the second entry ends the list, which proves that there is just
                // one failure entry.
                EXPECT_EQ(e->failures[1].key, 0u) << where;
                break;
        }
        int32_t w = 0, h = 0;
        host.bitmap_size(row.bitmap, &w, &h);
        EXPECT_EQ(w, row.width) << where;
        EXPECT_EQ(h, row.height) << where;
        if (row.kind == kIcon) {
            const auto* icon = reinterpret_cast<const Icon700*>(e);
            // Starts at 1 because image 0 was measured just above. Every further image must have
            // the same size: for yaw position 3, image 1 is bitmap 5722 and must also be 44 by 85.
            for (int32_t i = 1; i < icon->image_count; ++i) {
                int32_t wi = 0, hi = 0;
                host.bitmap_size(row.bitmap + i, &wi, &hi);
                EXPECT_EQ(wi, row.width) << where << " image " << i;
                EXPECT_EQ(hi, row.height) << where << " image " << i;
            }
        }
    }
}

TEST_F(Controls, NeedleSliderAndIconSources) {
    host::Gauge* flaps = add("flaps");
    host::Gauge* trim = add("trim");
    host::Gauge* autobrake = add("autobrake");
    host::Gauge* yaw = add("yaw");
    ASSERT_TRUE(flaps && trim && autobrake && yaw);

    // The flap needles point at the dial marks UP .. 40, turning freely.
    const int32_t points[9][2] = {{36, 96},  {48, 61},   {87, 38},   {125, 43}, {155, 74},
                                  {160, 104}, {151, 133}, {126, 155}, {95, 161}};
    // Each value belongs to the point with the same index above: a flap position of 10234, index
    // 5, points at (160, 104).
    const double values[9] = {0, 2046, 4093, 6140, 8187, 10234, 12281, 14328, 16382};
    // The day and the lit needle must carry identical tables, or the reading would shift when the
    // panel lights are switched.
    for (uint32_t p : {2u, 3u}) {
        auto* n = reinterpret_cast<const Needle700*>(flaps->at(p).record);
        EXPECT_EQ(n->source.id, 329u);
        EXPECT_EQ(n->header.offset_x, 57);
        EXPECT_EQ(n->header.offset_y, 57);
        EXPECT_EQ(n->max_degrees_per_refresh, 0);
        EXPECT_EQ(n->callback, nullptr);
        ASSERT_EQ(n->nonlinearity_count, 9);
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(n->nonlinearity[i].x, points[i][0]) << i;
            EXPECT_EQ(n->nonlinearity[i].y, points[i][1]) << i;
            EXPECT_EQ(n->nonlinearity[i].value, values[i]) << i;
            // The angle stays 0 in each entry, since the direction is given by the x and y of the
            // point.
            EXPECT_EQ(n->nonlinearity[i].degrees, 0) << i;
        }
    }
    for (uint32_t p : {2u, 3u}) {
        auto* s = reinterpret_cast<const Slider700*>(trim->at(p).record);
        // No source and no scale on x: the pointer moves vertically only.
        EXPECT_EQ(s->x_source.id, 0u);
        EXPECT_EQ(s->x_scale, 0.0);
        EXPECT_EQ(s->y_source.id, 783u);
        EXPECT_EQ(s->y_scale, 130.0);
    }
    auto* knob = reinterpret_cast<const Icon700*>(autobrake->at(2).record);
    EXPECT_EQ(knob->image_count, 6);
    // The knob must have a callback, whereas the yaw icons below must have none and show their
    // source as it is.
    EXPECT_NE(knob->callback, nullptr);
    // Indexed from position 2, so position 3 reads 363. Positions 4 and 5 share source 114: the
    // light at 4 has a single image and is switched by visibility, while the switch at 5 changes
    // between two images.
    const uint32_t yaw_sources[] = {10, 363, 114, 114};
    const int32_t yaw_images[] = {2, 2, 1, 2};
    for (uint32_t p = 2; p <= 5; ++p) {
        auto* icon = reinterpret_cast<const Icon700*>(yaw->at(p).record);
        EXPECT_EQ(icon->source.id, yaw_sources[p - 2]) << p;
        EXPECT_EQ(icon->image_count, yaw_images[p - 2]) << p;
        EXPECT_EQ(icon->callback, nullptr) << p;
    }
}

// Each gauge looks up its own variables, once each and in the order of the
// variable table, on every refresh, and answers no other service (yaw also
// loads and releases its click on 2 and 12). The icon and needle sources the
// host refreshes itself are not looked up again (yaw's battery switch, 363).
TEST_F(Controls, EachGaugeLooksUpExactlyItsVariablesAndIgnoresOtherServices) {
    struct Row {
        const char* gauge;
        std::vector<uint32_t> ids;
    } rows[] = {
        {"flaps", {10, 753, 329}},
        {"trim", {10, 753, 783}},
        {"out_trim", {783}},
        {"speed_brake_light", {325, 641, 660, 624, 643, 60, 128, 163}},
        {"rev", {641, 660, 624, 643}},
        {"autobrake", {10, 753, 743}},
        {"gear_lights", {329, 128, 332, 333, 334, 115}},
        {"yaw", {10, 753, 114}},
    };
    // Keeps speed_brake_light in the air, where it sends no key events.
    host.set(SimVar::OnGround, 0);
    for (const Row& row : rows) {
        host::Gauge* g = add(row.gauge);
        ASSERT_NE(g, nullptr);
        host.clear_logs();
        g->send(kServiceUpdate);
        // The lists are compared whole, so a missing, repeated or reordered lookup fails. Adding a
        // variable to a gauge means adding its id here in the same place.
        EXPECT_EQ(own_lookups(), row.ids) << row.gauge;

        // Taken after an update, so the flags hold a settled state. Any service below that shows
        // or hides an element would make the later comparison fail.
        std::vector<uint32_t> flags;
        for (uint32_t p = 0; p < g->chain_length(); ++p) flags.push_back(g->at(p).record->image_flags);
        host.clear_logs();
        fssound_stand_in_clear_calls();
        for (int32_t service : {0, 1, 3, 6, 7, 15, 99}) g->send(service);
        // Yaw is spared these two services because its load and release of the click would break
        // the check for zero sound calls below.
        if (std::string(row.gauge) != "yaw") {
            g->send(kServiceInstall);
            g->send(kServiceRemove);
        }
        EXPECT_TRUE(host.service_calls().empty()) << row.gauge;
        EXPECT_EQ(fssound_stand_in_call_count(), 0) << row.gauge;
        for (uint32_t p = 0; p < g->chain_length(); ++p)
            EXPECT_EQ(g->at(p).record->image_flags, flags[p]) << row.gauge << " position " << p;
    }
}

// ------------------------------------------------------------ flaps

TEST_F(Controls, FlapNeedleFollowsTheFlapsAndTheLeadingEdgeLightsTheirBands) {
    host::Gauge* flaps = add("flaps");
    ASSERT_NE(flaps, nullptr);
    // The values sit on both sides of each change. The transit light shows at 1 and 2044, the
    // extended light at 2045 and 6149, transit again at 6150 and 8184, and extended from 8185 on.
    // Zero and negative positions light neither.
    struct Case {
        double flaps;
        bool transit, extended;
    } cases[] = {
        {0, false, false},    {-5, false, false},  {1, true, false},      {2044, true, false},
        {2045, false, true},  {6149, false, true}, {6150, true, false},   {8184, true, false},
        {8185, false, true},  {16383, false, true},
    };
    for (const Case& c : cases) {
        host.set(SimVar::TrailingEdgeFlaps, c.flaps);
        flaps->refresh();
        EXPECT_EQ(flaps->visible(4), c.transit) << c.flaps;
        EXPECT_EQ(flaps->visible(5), c.extended) << c.flaps;
        // Both needles carry the raw position whichever of them is visible, and it is not clamped:
        // -5 arrives as -5.
        EXPECT_EQ(flaps->value(2), c.flaps);
        EXPECT_EQ(flaps->value(3), c.flaps);
    }
}

// ------------------------------------------------------------ trim

TEST_F(Controls, TrimPointerCarriesTheTrimTimesItsScale) {
    host::Gauge* trim = add("trim");
    ASSERT_NE(trim, nullptr);
    for (double t : {0.0, 8000.0, -16383.0, 16383.0}) {
        host.set(SimVar::ElevatorTrim, t);
        trim->refresh();
        // Exact comparison works because the products are whole numbers that a double holds
        // without rounding, such as 8000 * 130 = 1040000.
        EXPECT_EQ(trim->value(2, host::kY), t * 130) << t;
        EXPECT_EQ(trim->value(3, host::kY), t * 130) << t;
        EXPECT_EQ(trim->value(2, host::kX), 0.0) << t;
    }
}

TEST_F(Controls, OutOfTrimLightAtTheEndsOfTheTrimTravel) {
    host::Gauge* out_trim = add("out_trim");
    ASSERT_NE(out_trim, nullptr);
    // The limit is inclusive and the same in both directions: 16381 stays dark and 16382 lights,
    // with either sign.
    const std::pair<double, bool> cases[] = {{0, false},     {16381, false}, {16382, true},  {16383, true},
                                             {-16381, false}, {-16382, true}, {-16383, true}};
    for (auto [trim, lit] : cases) {
        host.set(SimVar::ElevatorTrim, trim);
        out_trim->refresh();
        EXPECT_EQ(out_trim->visible(1), lit) << trim;
        EXPECT_TRUE(out_trim->visible(0));
    }
}

// ------------------------------------------------------------ speed brake and reversers

class SpeedBrake : public Controls {
  protected:
    host::Gauge* light = nullptr;
    void SetUp() override {
        // The base goes first because it loads the module from which the gauge is installed.
        Controls::SetUp();
        light = add("speed_brake_light");
        ASSERT_NE(light, nullptr);
    }
    // Sets every input of the event logic at once, so no case inherits a value from the one before
    // it. Nothing reaches the gauge until the next refresh.
    void set(double on_ground, double rev1, double rev2, double n1_1, double n1_2, double lever1, double lever2) {
        host.set(SimVar::OnGround, on_ground);
        host.set(SimVar::Engine1ReverserPosition, rev1);
        host.set(SimVar::Engine2ReverserPosition, rev2);
        host.set(SimVar::Engine1N1Percent, n1_1);
        host.set(SimVar::Engine2N1Percent, n1_2);
        host.set(SimVar::Engine1ThrustLever, lever1);
        host.set(SimVar::Engine2ThrustLever, lever2);
    }
    // The events of three refreshes, each with value 0 and sent by the gauge.
    std::vector<uint32_t> three_refreshes() {
        // Clearing first means the returned ids come from these three refreshes alone. An event
        // sent on each refresh gives three ids, and one sent only on a change would give one.
        host.clear_logs();
        light->refresh(3);
        for (const host::KeyEventSent& k : host.key_events()) {
            EXPECT_EQ(k.value, 0u);
            // The gauge sends these itself; no click area is involved.
            EXPECT_FALSE(k.from_mouse_rect);
        }
        return host.key_ids();
    }
};

TEST_F(SpeedBrake, ArmedLightFollowsTheSpeedBrakeArming) {
    set(0, 0, 0, 50, 50, 0, 0);
    // Lit for any value above 0, so 0.1 is enough. A negative value leaves the light dark, which a
    // plain non-zero test would not.
    for (auto [armed, lit] : {std::pair{0.0, false}, {0.1, true}, {1.0, true}, {-1.0, false}}) {
        host.set(SimVar::SpeedBrakeArmed, armed);
        light->refresh();
        EXPECT_EQ(light->visible(1), lit) << armed;
    }
}

TEST_F(SpeedBrake, OnTheGroundOneEventEveryRefresh) {
    const uint32_t stopped = 0x10000, reverser = 0x10210, advanced = 0x10211;
    set(1.0, 0, 0, 0, 0, 0, 0);
    // Both N1 values at 0 count as stopped engines.
    EXPECT_EQ(three_refreshes(), (std::vector<uint32_t>{stopped, stopped, stopped}));
    // A reverser at 0.5 and one engine running: even with the levers at idle.
    set(1.0, 0.5, 0, 0, 25, 0, 0);
    // The open reverser is on engine 1 and the running engine is number 2, so the two conditions
    // need not be met by the same engine.
    EXPECT_EQ(three_refreshes(), (std::vector<uint32_t>{reverser, reverser, reverser}));
    set(1.0, 0, 0, 25, 25, 1500, 0);
    // One lever is enough: lever 1 at 1500 counts as advanced while lever 2 stays at 0. Below,
    // 1000 on both does not.
    EXPECT_EQ(three_refreshes(), (std::vector<uint32_t>{advanced, advanced, advanced}));
    // Running with both levers back, or a reverser out with the engines stopped: nothing.
    set(1.0, 0, 0, 25, 25, 1000, 1000);
    EXPECT_TRUE(three_refreshes().empty());
    set(1.0, 0.5, 0.5, 0, 0, 0, 0);
    EXPECT_TRUE(three_refreshes().empty());
}

TEST_F(SpeedBrake, InTheAirNoEventsAtAll) {
    // Only exactly 1.0 counts as on the ground, so 0.999999 and 2.0 are treated as airborne just
    // like 0.
    for (double flag : {0.0, 0.5, 0.999999, 2.0, -1.0}) {
        set(flag, 0, 0, 0, 0, 0, 0);
        EXPECT_TRUE(three_refreshes().empty()) << flag;
        set(flag, 0.5, 0, 30, 30, 5000, 5000);
        // With these inputs an aircraft on the ground would send an event, so the silence comes
        // from the ground flag alone.
        EXPECT_TRUE(three_refreshes().empty()) << flag;
    }
}

TEST_F(Controls, ReverserLightsPerEngine) {
    host::Gauge* rev = add("rev");
    ASSERT_NE(rev, nullptr);
    // A light needs its own reverser open and its own engine turning. The last row pins the limit:
    // 0.000001 is still closed, and 0.0000011 counts as open.
    struct Case {
        double rev1, rev2, n1_1, n1_2;
        bool light1, light2;
    } cases[] = {
        {0, 0, 50, 50, false, false},
        {0.5, 0, 50, 50, true, false},
        {0, 0.5, 50, 50, false, true},
        {0.5, 0.5, 50, 0, true, false},       // engine 2 stopped
        {0.000001, 0.0000011, 50, 50, false, true},
    };
    for (const Case& c : cases) {
        host.set(SimVar::Engine1ReverserPosition, c.rev1);
        host.set(SimVar::Engine2ReverserPosition, c.rev2);
        host.set(SimVar::Engine1N1Percent, c.n1_1);
        host.set(SimVar::Engine2N1Percent, c.n1_2);
        rev->refresh();
        EXPECT_EQ(rev->visible(1), c.light1) << c.rev1 << " " << c.rev2;
        EXPECT_EQ(rev->visible(2), c.light2) << c.rev1 << " " << c.rev2;
    }
    // Checked once after all cases: this gauge only shows the reversers, and the events belong to
    // speed_brake_light.
    EXPECT_TRUE(host.key_events().empty());
}

// ------------------------------------------------------------ autobrake

TEST_F(Controls, AutobrakeKnobFollowsTheHostsSettingInTheLowWord) {
    host::Gauge* autobrake = add("autobrake");
    ASSERT_NE(autobrake, nullptr);
    // The setting is an integer in the low 32 bits, not a floating value.
    for (uint32_t s = 0; s <= 5; ++s) {
        // set_u32 matters here. Written as a double, 3.0 has the bits 0x4008000000000000, whose
        // low 32 bits are 0, so the knob would read a setting of 0.
        host.set_u32(SimVar::AutobrakeSetting, s);
        autobrake->refresh();
        EXPECT_EQ(autobrake->value(2), static_cast<double>(s)) << s;
    }
}

TEST_F(Controls, AutobrakeClickAreasOnlyHaveTheHostStepTheSetting) {
    host::Gauge* autobrake = add("autobrake");
    ASSERT_NE(autobrake, nullptr);
    const MouseRect* m = autobrake->mouse_list();
    ASSERT_EQ(autobrake->children().size(), 2u);
    // Entry 0 is the parent, so the children start at 1.
    const MouseRect& cw = m[1];
    const MouseRect& acw = m[2];
    EXPECT_EQ((std::vector<int32_t>{cw.x, cw.y, cw.width, cw.height, cw.cursor}),
              (std::vector<int32_t>{99, 32, 70, 135, 1}));
    EXPECT_EQ((std::vector<int32_t>{acw.x, acw.y, acw.width, acw.height, acw.cursor}),
              (std::vector<int32_t>{28, 32, 70, 135, 2}));
    for (const MouseRect* r : {&cw, &acw}) {
        EXPECT_EQ(r->mouse_flags, 0x20000000u);
        // No function: the host sends the key event of the area itself, which is why the events
        // below are marked as coming from a mouse area. The yaw switches work the other way round.
        EXPECT_EQ(r->function, nullptr);
    }
    EXPECT_EQ(cw.key_event, 0x102FAu);
    EXPECT_EQ(acw.key_event, 0x102FBu);

    host.set_u32(SimVar::AutobrakeSetting, 3);
    autobrake->refresh();
    // The areas lie side by side: clockwise spans x 99 to 168 and the other 28 to 97, both y 32 to
    // 166. So x 130 falls in the first and x 60 in the second.
    EXPECT_TRUE(autobrake->click(130, 100));
    EXPECT_TRUE(autobrake->click(60, 100));
    autobrake->refresh();
    EXPECT_EQ(autobrake->value(2), 3.0);  // the knob waits for the host
    ASSERT_EQ(host.key_events().size(), 2u);
    EXPECT_EQ(host.key_events()[0].id, 0x102FAu);
    EXPECT_TRUE(host.key_events()[0].from_mouse_rect);
    EXPECT_EQ(host.key_events()[1].id, 0x102FBu);
    host.set_u32(SimVar::AutobrakeSetting, 4);
    autobrake->refresh();
    EXPECT_EQ(autobrake->value(2), 4.0);
}

// ------------------------------------------------------------ gear

TEST_F(Controls, GearLights) {
    host::Gauge* gear = add("gear_lights");
    ASSERT_NE(gear, nullptr);
    constexpr uint32_t kRightGreen = 1, kRightRed = 2, kLeftGreen = 3, kLeftRed = 4, kNoseGreen = 5, kNoseRed = 6;
    // Refreshes after setting the positions, so flaps, thrust and autopilot must be set before the
    // call. That is why set_gear(0, 0, 0) is repeated after each such change. The arguments run
    // nose, left, right, but the chain runs right, left, nose.
    auto set_gear = [&](double nose, double left, double right) {
        host.set(SimVar::NoseGearPosition, nose);
        host.set(SimVar::LeftGearPosition, left);
        host.set(SimVar::RightGearPosition, right);
        gear->refresh();
    };
    auto lit = [&]() {
        std::vector<uint32_t> out;
        for (uint32_t p = 1; p <= 6; ++p)
            if (gear->visible(p)) out.push_back(p);
        return out;
    };
    // Gear up with flaps at 1 and thrust lever 1 back: all three red.
    host.set(SimVar::TrailingEdgeFlaps, 1);
    // Only lever 1 is set in this test, as the gauge does not look up the second one.
    host.set(SimVar::Engine1ThrustLever, 0);
    host.set(SimVar::AutopilotAirspeedHold, 0);
    set_gear(0, 0, 0);
    EXPECT_EQ(lit(), (std::vector<uint32_t>{kRightRed, kLeftRed, kNoseRed}));
    // ... but not with the autopilot holding an airspeed.
    host.set(SimVar::AutopilotAirspeedHold, 1.0);
    set_gear(0, 0, 0);
    EXPECT_TRUE(lit().empty());
    // In transit red, down and locked green, whatever the flaps.
    host.set(SimVar::TrailingEdgeFlaps, 0);
    // With the flaps at 0, the right gear at 0 shows nothing, while the nose at 8000 is in transit
    // and the left at 16383 is down.
    set_gear(8000, 16383, 0);
    EXPECT_EQ(lit(), (std::vector<uint32_t>{kLeftGreen, kNoseRed}));
    host.set(SimVar::TrailingEdgeFlaps, 16383);
    // The ends of the transit range: 1 is already red, and 16382, one short of fully down, is
    // still red.
    set_gear(16383, 16382, 1);
    EXPECT_EQ(lit(), (std::vector<uint32_t>{kRightRed, kLeftRed, kNoseGreen}));
    set_gear(16383, 16383, 16383);
    EXPECT_EQ(lit(), (std::vector<uint32_t>{kRightGreen, kLeftGreen, kNoseGreen}));
    // Thrust lever 1 at 2000 is not back: gear up shows nothing.
    host.set(SimVar::AutopilotAirspeedHold, 0);
    // The flaps are still at 16383 from above, so the lever alone decides: 2000 gives no red, and
    // 1999 lights all three.
    host.set(SimVar::Engine1ThrustLever, 2000);
    set_gear(0, 0, 0);
    EXPECT_TRUE(lit().empty());
    host.set(SimVar::Engine1ThrustLever, 1999);
    set_gear(0, 0, 0);
    EXPECT_EQ(lit().size(), 3u);
}

// ------------------------------------------------------------ yaw

class Yaw : public Controls {
  protected:
    host::Gauge* yaw = nullptr;
    void SetUp() override {
        Controls::SetUp();
        yaw = add("yaw");
        ASSERT_NE(yaw, nullptr);
    }
    // Looks up the handle at the time of the call. A reload changes it, so a test that needs the
    // earlier one must save it first.
    uint32_t click_handle() { return fssound_stand_in_handle_of(kToggleClick); }
};

TEST_F(Yaw, InstallLoadsTheToggleClickAndRemovalReleasesIt) {
    // The log has not been cleared since SetUp, so the one call found is the load made by the
    // install there.
    std::vector<FsSoundCall> calls = sound_calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].op, kOpLoad);
    EXPECT_STREQ(calls[0].file, kToggleClick);
    // Saved before the removal, to check that the release names this very sound.
    const uint32_t handle = click_handle();
    EXPECT_NE(handle, 0u);
    fssound_stand_in_clear_calls();
    yaw->remove();
    calls = sound_calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].op, kOpUnload);
    EXPECT_EQ(calls[0].handle, handle);
}

TEST_F(Yaw, SwitchesSendTheirEventsAndTheTogglesClick) {
    const MouseRect* m = yaw->mouse_list();
    ASSERT_EQ(yaw->children().size(), 3u);
    // In child order these lie over the pictures at chain positions 5, 3 and 2. The middle area is
    // one pixel wider than its 44-pixel picture.
    const int32_t boxes[3][4] = {{56, 76, 35, 43}, {123, 27, 45, 85}, {236, 48, 70, 64}};
    for (int i = 0; i < 3; ++i) {
        const MouseRect& r = m[1 + i];
        EXPECT_EQ((std::vector<int32_t>{r.x, r.y, r.width, r.height}),
                  (std::vector<int32_t>{boxes[i][0], boxes[i][1], boxes[i][2], boxes[i][3]}));
        EXPECT_EQ(r.cursor, 5);
        EXPECT_EQ(r.mouse_flags, 0x20000000u);
        EXPECT_EQ(r.key_event, 0u);
        // The gauge's own function sends the event, so key_event stays 0 and the sent event is not
        // marked as coming from a mouse area.
        EXPECT_NE(r.function, nullptr);
    }
    const uint32_t handle = click_handle();
    struct Case {
        int child;
        uint32_t event;
        bool click_sound;
    } cases[] = {{0, 0x10101, true}, {1, 0x10346, true}, {2, 0x100D6, false}};
    for (const Case& c : cases) {
        host.clear_logs();
        fssound_stand_in_clear_calls();
        yaw->click_child(c.child);
        EXPECT_EQ(yaw->last_mouse_result(), 0);
        ASSERT_EQ(host.key_events().size(), 1u) << c.child;
        EXPECT_EQ(host.key_events()[0].id, c.event);
        EXPECT_EQ(host.key_events()[0].value, 0u);
        EXPECT_FALSE(host.key_events()[0].from_mouse_rect);
        std::vector<FsSoundCall> calls = sound_calls();
        if (c.click_sound) {
            ASSERT_EQ(calls.size(), 1u) << c.child;
            EXPECT_EQ(calls[0].op, kOpPlay);
            EXPECT_EQ(calls[0].handle, handle);
            EXPECT_EQ(calls[0].value, 0);
        } else {
            EXPECT_TRUE(calls.empty()) << c.child;
        }
    }
}

TEST_F(Yaw, ARefusedClickReloadsOnceAndPlaysAgain) {
    const uint32_t old_handle = click_handle();
    // The refusal is tied to this handle only, so the sound loaded in its place gets a new handle
    // and can play.
    fssound_stand_in_set_play_result(old_handle, 0);
    fssound_stand_in_clear_calls();
    yaw->click_child(0);
    std::vector<FsSoundCall> calls = sound_calls();
    // The exact count limits the recovery to one round: play, unload, load, play.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].op, kOpPlay);
    EXPECT_EQ(calls[0].handle, old_handle);
    EXPECT_EQ(calls[1].op, kOpUnload);  // the refused sound is released first
    EXPECT_EQ(calls[1].handle, old_handle);
    EXPECT_EQ(calls[2].op, kOpLoad);
    EXPECT_STREQ(calls[2].file, kToggleClick);
    EXPECT_EQ(calls[3].op, kOpPlay);
    EXPECT_EQ(calls[3].handle, click_handle());
    EXPECT_NE(click_handle(), old_handle);
}

TEST_F(Controls, YawClickThatCannotLoadStaysSilent) {
    // Has to be set before the install, which is when the click is loaded. That is why this test
    // uses Controls and not the Yaw fixture.
    fssound_stand_in_set_load_result(kToggleClick, 0);
    host::Gauge* yaw = add("yaw");
    ASSERT_NE(yaw, nullptr);
    fssound_stand_in_clear_calls();
    yaw->click_child(0);
    yaw->click_child(1);
    // Neither click tries to play or to load again after the failed load at install, yet the key
    // events checked below still go out.
    EXPECT_EQ(fssound_stand_in_call_count(), 0);
    EXPECT_EQ(host.key_ids(), (std::vector<uint32_t>{0x10101, 0x10346}));
}

TEST_F(Yaw, SwitchPicturesFollowTheHostAndTheLightWarnsOfADamperOff) {
    host.set(SimVar::PanelLights, 1);
    host.set(SimVar::BatterySwitch, 1);
    host.set(SimVar::YawDamper, 0);
    host.set(SimVar::PanelPower, 1);
    yaw->refresh();
    // Positions 2 and 3 show the panel lights and the battery switch, both set to 1 above.
    EXPECT_EQ(yaw->value(2), 1.0);
    EXPECT_EQ(yaw->value(3), 1.0);
    EXPECT_EQ(yaw->value(5), 0.0);
    EXPECT_TRUE(yaw->visible(4));
    host.set(SimVar::YawDamper, 1);
    yaw->refresh();
    EXPECT_EQ(yaw->value(5), 1.0);
    EXPECT_FALSE(yaw->visible(4));
    // Damper off without panel power: the light stays out.
    host.set(SimVar::YawDamper, 0);
    for (double power : {0.0, -1.0}) {
        host.set(SimVar::PanelPower, power);
        yaw->refresh();
        EXPECT_FALSE(yaw->visible(4)) << power;
    }
    // Any power above 0 is enough for the light, even 0.01.
    host.set(SimVar::PanelPower, 0.01);
    yaw->refresh();
    EXPECT_TRUE(yaw->visible(4));
}

}  // namespace
