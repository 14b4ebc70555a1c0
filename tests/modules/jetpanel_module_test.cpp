// Rules that hold across all 64 gauges of the main panel: every header's
// shape and size, which gauges have a callback and which services each one
// acts on, the mouse lists taken together, and the sound files the panel
// loads.
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "frame/gauge_frame.h"
#include "support/adf2_library.h"

namespace {
using namespace gauge;
using testing_support::Adf2Library;
using testing_support::JetpanelWithAdf2;

// The services a gauge's callback acts on.
enum Handles {
    kNoCallback,    // header callback null
    // Kept apart from kNoCallback because the header test requires a non-null callback here. For
    // the services the two behave alike.
    kDoesNothing,   // a callback that acts on no service
    kOnly10,        // every refresh
    kInstall10Remove,      // 2, 10 and 12
    // Differs from the group above in the last service: this one cleans up on disconnect (15) and
    // ignores remove (12), the other does the reverse.
    kInstall10Disconnect,  // 2, 10 and 15
};

// The name is used both to install the gauge and to check the header at the same index, so the
// table's order matters as well as its content.
struct Row {
    const char* name;
    Handles handles;
};

// In Linkage order.
const Row kGauges[] = {
    {"avionics_switch", kNoCallback},   {"gps_switch", kNoCallback},
    {"gpws", kInstall10Remove},         {"autopilot", kInstall10Remove},
    {"airspeed", kOnly10},              {"altimeter", kOnly10},
    {"alt_alert", kInstall10Remove},    {"adi_efis_dual", kOnly10},
    {"adi_efis_single", kOnly10},       {"hydraulic", kInstall10Disconnect},
    {"anti_ice", kInstall10Disconnect}, {"toggle_overhead", kNoCallback},
    {"toggle_fuel_boost", kNoCallback}, {"toggle_hydraulic", kNoCallback},
    {"toggle_anti_ice", kNoCallback},   {"flaps", kOnly10},
    {"trim", kOnly10},                  {"out_trim", kOnly10},
    {"speed_brake_light", kOnly10},     {"rev", kOnly10},
    {"autobrake", kOnly10},             {"gear_lights", kOnly10},
    {"yaw", kInstall10Remove},          {"fuel_left", kOnly10},
    {"fuel_right", kOnly10},            {"fuel_center", kOnly10},
    {"fuel_boost", kInstall10Disconnect}, {"caution", kOnly10},
    {"fo_lights", kInstall10Remove},    {"capt_lights", kInstall10Remove},
    {"attend", kInstall10Remove},       {"checklist", kNoCallback},
    {"n1_1", kOnly10},                  {"n1_2", kOnly10},
    {"n2_1", kOnly10},                  {"n2_2", kOnly10},
    {"egt_1", kOnly10},                 {"egt_2", kOnly10},
    {"ff_1", kOnly10},                  {"ff_2", kOnly10},
    {"oil_press_1", kOnly10},           {"oil_press_2", kOnly10},
    {"oil_temp_1", kOnly10},            {"oil_temp_2", kOnly10},
    {"oil_qty_1", kOnly10},             {"oil_qty_2", kOnly10},
    {"vib_1", kOnly10},                 {"vib_2", kOnly10},
    {"tat", kDoesNothing},              {"starter", kInstall10Remove},
    {"engine_lights", kOnly10},         {"nav1", kOnly10},
    {"nav2", kOnly10},                  {"comm1", kOnly10},
    {"transp", kOnly10},                {"omi", kOnly10},
    {"timer", kOnly10},                 {"vsi_efis", kOnly10},
    {"compass", kOnly10},               {"pitot", kInstall10Remove},
    {"adf1", kInstall10Remove},         {"adf2", kInstall10Remove},
    {"hsi_efis", kInstall10Remove},     {"rmi", kInstall10Remove},
};
// The header test indexes this table from 0 to 63. A lost row would otherwise be read past the end
// at run time instead of stopping the build.
static_assert(sizeof kGauges / sizeof kGauges[0] == 64);

// Turns a row's group into a yes or no for one service, which the service test compares with what
// it observed. The default branch serves kNoCallback and kDoesNothing.
bool handles(Handles h, int32_t service) {
    switch (h) {
        case kOnly10: return service == kServiceUpdate;
        case kInstall10Remove:
            return service == kServiceInstall || service == kServiceUpdate || service == kServiceRemove;
        case kInstall10Disconnect:
            return service == kServiceInstall || service == kServiceUpdate || service == kServiceDisconnect;
        default: return false;
    }
}

// Everything the host and the libraries beside it can see of a module:
// host service calls (lookups, key events, ...), sound library calls, the
// second-ADF library's calls and whether it is loaded, and the image flags of
// every element of the gauge.
struct Observed {
    // The call counts are running totals, so a single snapshot means little. Two of them are
    // compared, one from before and one from after a service is sent.
    size_t host_calls = 0;
    int32_t sound_calls = 0;
    int32_t adf2_calls = 0;
    bool adf2_loaded = false;
    std::vector<uint32_t> flags;
    // The defaulted comparison covers the fields declared here, so a field added later takes part
    // without further work.
    bool operator==(const Observed&) const = default;
};

// Follows the first entry of each next_list downwards and records the other entries of that list
// along the way. The order is fixed, so two walks of an unchanged gauge give equal vectors.
void collect_flags(const ElementHeader* e, std::vector<uint32_t>& out) {
    for (; e != nullptr; e = e->next_list ? e->next_list[0] : nullptr) {
        out.push_back(e->image_flags);
        // An element may have no list at all, or one whose first entry is null. The loop below
        // tests that first entry too, because in an empty list the position after it lies past the
        // terminator.
        if (e->next_list)
            for (ElementHeader* const* sib = e->next_list + 1; e->next_list[0] && *sib; ++sib) out.push_back((*sib)->image_flags);
    }
}

class JetpanelModule : public JetpanelWithAdf2 {
  protected:
    // The second-ADF library has to be there from the start, since its calls and its loading are
    // part of what observe() records.
    void SetUp() override { start(Adf2Library::kEvery); }

    // Reads counters and flags and sends nothing to the gauge, so taking a snapshot does not
    // disturb the next comparison.
    Observed observe(const GaugeHeader700* h) {
        Observed o;
        o.host_calls = host.service_calls().size();
        o.sound_calls = fssound_stand_in_call_count();
        for (int32_t n : rx.calls) o.adf2_calls += n;
        o.adf2_loaded = testing_support::adf2_library_loaded();
        // Starting from the first entry is enough, as the header test shows that each gauge has
        // exactly one root.
        collect_flags(h->element_list[0], o.flags);
        return o;
    }
};

TEST_F(JetpanelModule, HeadersShareTheirShapeRoutinesAndSizes) {
    // Fatal on a mismatch, since the loop below reads 64 headers by index.
    ASSERT_EQ(host.gauge_names().size(), 64u);
    EXPECT_EQ(host.linkage()->module_id, 0x13u);
    EXPECT_EQ(host.linkage()->flags, 0u);
    EXPECT_EQ(host.linkage()->priority, 0u);
    EXPECT_EQ(host.linkage()->version, 0u);
    const void* const* gauges = host.linkage()->gauges;  // 64 headers and a null
    const auto* first = static_cast<const GaugeHeader700*>(gauges[0]);
    EXPECT_STREQ(first->name, "avionics_switch");
    for (size_t i = 0; i < 64; ++i) {
        const auto* h = static_cast<const GaugeHeader700*>(gauges[i]);
        SCOPED_TRACE(kGauges[i].name);
        EXPECT_STREQ(h->name, kGauges[i].name);
        // 0x2BC is 700 in decimal, which fits the GaugeHeader700 layout used for the cast.
        EXPECT_EQ(h->version, 0x2BCu);
        EXPECT_EQ(h->size_mm, std::strcmp(h->name, "gps_switch") == 0 ? 64u : 100u);
        // A bytewise comparison with the first header: the gauges share one set of seven routines,
        // and what sets them apart lies in the element list, the mouse list and the callback.
        EXPECT_EQ(std::memcmp(&h->routines, &first->routines, sizeof h->routines), 0);
        for (auto r : {reinterpret_cast<const void*>(h->routines.query), reinterpret_cast<const void*>(h->routines.install),
                       reinterpret_cast<const void*>(h->routines.initialize), reinterpret_cast<const void*>(h->routines.update),
                       reinterpret_cast<const void*>(h->routines.generate), reinterpret_cast<const void*>(h->routines.draw),
                       reinterpret_cast<const void*>(h->routines.kill)})
            EXPECT_NE(r, nullptr);
        EXPECT_EQ(h->reserved_40, 0u);
        EXPECT_EQ(h->user_data, 0u);
        for (uint8_t b : h->reserved_48) EXPECT_EQ(b, 0);
        for (uint8_t b : h->reserved_92) EXPECT_EQ(b, 0);
        // Checked in both directions: a gauge in the kNoCallback group must have none, and a gauge
        // in another group must have one, even if it does nothing.
        EXPECT_EQ(h->callback == nullptr, kGauges[i].handles == kNoCallback);
        ASSERT_NE(h->element_list, nullptr);
        ASSERT_NE(h->element_list[0], nullptr);
        EXPECT_EQ(h->element_list[1], nullptr);  // exactly one root
        EXPECT_EQ(h->element_list[0]->kind, static_cast<uint32_t>(kStaticImage));
        // Transparent only; the hydraulic panel's background is drawn with no option at all.
        EXPECT_EQ(h->element_list[0]->image_flags, std::strcmp(h->name, "hydraulic") == 0 ? 0x0u : 0x1u);
    }
    // The terminator sits right behind the 64 headers, so code that walks the array without a
    // count stops there.
    EXPECT_EQ(gauges[64], nullptr);
}

TEST_F(JetpanelModule, MouseListsHold128ChildrenAnd42762OnOneParent) {
    // Totals over the whole panel. They catch an area that was lost or added in one gauge even
    // when the list itself is still well formed.
    int children = 0, with_function = 0, key_only = 0, help_42762 = 0;
    for (const Row& row : kGauges) {
        SCOPED_TRACE(row.name);
        const auto* h = static_cast<const GaugeHeader700*>(host.find_header(row.name));
        ASSERT_NE(h, nullptr);
        const MouseRect* m = h->mouse_list;
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m[0].type, static_cast<uint32_t>(kMouseParent));
        // The combined value is 0 only if all four fields are 0, so the parent has no area of its
        // own.
        EXPECT_EQ(m[0].x | m[0].y | m[0].width | m[0].height, 0);
        EXPECT_EQ(m[0].cursor, -1);
        if (m[0].help_id == 42762) {
            ++help_42762;
        } else {
            EXPECT_EQ(m[0].help_id, 0u);
        }
        size_t i = 1;
        // The children follow the parent without a gap and without nested parents. The first entry
        // of another type ends the loop, and i then points at what must be the parent's end.
        for (; m[i].type == kMouseChild; ++i) {
            ++children;
            const MouseRect& c = m[i];
            EXPECT_EQ(c.help_id, 0u);
            EXPECT_TRUE(c.mouse_flags == 0x20000000u || c.mouse_flags == 0x20200000u) << i;
            EXPECT_TRUE(c.cursor == 1 || c.cursor == 2 || c.cursor == 5) << i;
            // A child acts through its function or, without one, through a key event. An area with
            // neither would take a click and do nothing, which the check below rules out.
            if (c.function != nullptr) {
                ++with_function;
            } else {
                ++key_only;
                EXPECT_NE(c.key_event, 0u) << i;
            }
        }
        EXPECT_EQ(m[i].type, static_cast<uint32_t>(kMouseParentEnd));
        EXPECT_EQ(m[i + 1].type, static_cast<uint32_t>(kMouseEnd));
    }
    // The two kinds add up: 104 with a function and 24 with a key event alone make 128.
    EXPECT_EQ(children, 128);
    EXPECT_EQ(with_function, 104);
    EXPECT_EQ(key_only, 24);
    EXPECT_EQ(help_42762, 1);
}

// Each gauge alone in a freshly loaded module: install (service 2), then
// every other service id once, the ones it handles last. A service the
// gauge acts on shows in what the host or the libraries see; any other id
// leaves everything as it was.
TEST_F(JetpanelModule, EachGaugeActsOnItsOwnServicesAndIgnoresEveryOther) {
    // Leaves out 2, 10, 12 and 15, the ids that some gauge acts on. The negative, large and
    // neighbouring ids show that a callback compares for exact values.
    const int32_t ignored[] = {-1, 0, 1, 3, 4, 5, 6, 7, 8, 9, 11, 13, 14, 16, 17, 20, 100, 0x7FFFFFFF};
    for (const Row& row : kGauges) {
        SCOPED_TRACE(row.name);
        // A fresh load per gauge keeps state left by the previous one from hiding or causing a
        // change. The header is looked up after it, because a pointer from the earlier load may no
        // longer be valid.
        ASSERT_TRUE(host.reload());
        // The libraries beside the host count on their own, and reloading the module is not relied
        // on to reset them.
        fssound_stand_in_reset();
        adf2_stand_in_reset();
        const auto* h = static_cast<const GaugeHeader700*>(host.find_header(row.name));
        ASSERT_NE(h, nullptr);
        host.clear_logs();

        Observed before = observe(h);
        host::Gauge* g = host.install(row.name);
        ASSERT_NE(g, nullptr);
        Observed after = observe(h);
        // Holds both ways: a gauge that handles the installation must leave a trace, and one of
        // the kOnly10 group must leave none.
        EXPECT_EQ(!(after == before), handles(row.handles, kServiceInstall)) << "service 2";

        for (int32_t service : ignored) {
            // Taken anew for each service, so that a change is charged to the id just sent and not
            // to an earlier one.
            before = observe(h);
            g->send(service);
            EXPECT_TRUE(observe(h) == before) << "service " << service;
        }
        // Remove comes last because it ends the gauge's work. A gauge that cleans up on remove has
        // to ignore the disconnect before it, and one that cleans up on disconnect must then have
        // nothing left to do on remove.
        for (int32_t service : {kServiceUpdate, kServiceDisconnect, kServiceRemove}) {
            before = observe(h);
            g->send(service);
            EXPECT_EQ(!(observe(h) == before), handles(row.handles, service)) << "service " << service;
        }
    }
}

// The sound files of the whole panel, as the gauges load them.
TEST_F(JetpanelModule, SoundFilesAreTheSeventeenOfThePanel) {
    // The gauges are installed together in one load, without a reload between them. No update is
    // sent, so the files have to be loaded without one.
    for (const Row& row : kGauges) ASSERT_NE(host.install(row.name), nullptr) << row.name;
    // A set, because gauges may share a sound: a file loaded more than once counts once, and the
    // order of loading plays no part.
    std::set<std::string> loaded;
    for (int32_t i = 0; i < fssound_stand_in_call_count(); ++i) {
        FsSoundCall c{};
        fssound_stand_in_call(i, &c);
        // The log holds other sound operations as well, and the file name is taken from load calls
        // alone.
        if (c.op == kOpLoad) loaded.insert(c.file);
    }
    // The comparison is case-sensitive: ten names begin with a capital J and seven with a small
    // one. Making them uniform here would fail the test even though some file systems treat both
    // spellings alike.
    const std::set<std::string> expected = {
        "Sound\\Jetpanel_solenoid.wav",         "Sound\\Jetpanel_toggle_light.wav", "Sound\\Jetpanel_ap_disc.wav",
        "Sound\\Jetpanel_landing.wav",          "Sound\\Jetpanel_alt_alert.wav",    "Sound\\Jetpanel_ding_dong.wav",
        "Sound\\Jetpanel_ding.wav",             "Sound\\Jetpanel_horn.wav",         "Sound\\Jetpanel_double_click.wav",
        "Sound\\Jetpanel_rotary_click.wav",     "Sound\\jetpanel_too_low_gear.wav", "Sound\\jetpanel_too_low_terrain.wav",
        "Sound\\jetpanel_pull_up.wav",          "Sound\\jetpanel_glideslope.wav",   "Sound\\jetpanel_windshear.wav",
        "Sound\\jetpanel_minimums.wav",         "Sound\\jetpanel_dont_sink.wav",
    };
    EXPECT_EQ(loaded, expected);
}

}  // namespace
