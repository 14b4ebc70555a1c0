// Master caution and master warning lamps: their lifecycle with the published
// lamp-test variables, the caution lamp's acknowledgement latches and re-arm
// step, and the lamp tests driven by another gauge.
#include "support/module_test.h"

#include <cstring>

#include "frame/gauge_frame.h"

namespace {
using namespace gauge;
using testing_support::ModuleTest;

// Chain positions passed to at() and value(). The values must follow the chain order: the root
// with bitmap 4096 is 0 and the icon with bitmap 8192 is 1.
enum LampPosition : uint32_t { kUnlit, kLit };

// The ids of the records handed to the calls at the given service offset, in order.
std::vector<uint32_t> record_ids(const host::Emulator& host, uint32_t offset) {
    std::vector<uint32_t> ids;
    // The first argument is read as a VarRecord pointer, so this may be used only with offsets
    // such as kInitializeVar and kLookupVar, whose first argument is one.
    for (const host::ServiceCall& c : host.service_calls())
        if (c.offset == offset) ids.push_back(reinterpret_cast<VarRecord*>(c.args[0])->id);
    return ids;
}

// The shape both lamps share; only the lit bitmap's size differs, in the resources.
void expect_lamp_records(host::Gauge* g, const char* name) {
    // Version 0x262 is 610 in decimal, which is what makes the GaugeHeader610 and Icon610 casts
    // here valid.
    auto* h = static_cast<GaugeHeader610*>(g->header());
    EXPECT_EQ(h->version, 0x262u);
    EXPECT_STREQ(h->name, name);
    EXPECT_EQ(h->size_mm, 41u);
    EXPECT_EQ(h->mouse_list, nullptr);
    EXPECT_EQ(h->callback, nullptr);
    // Fatal on purpose: the code below dereferences position 1, which a shorter chain would not
    // have.
    ASSERT_EQ(g->chain_length(), 2u);
    EXPECT_EQ(g->at(kUnlit).record->bitmap_id, 4096u);
    EXPECT_EQ(g->at(kUnlit).record->image_flags, 0x3u);
    auto* icon = reinterpret_cast<Icon610*>(g->at(kLit).record);
    EXPECT_EQ(icon->header.kind, kIcon);
    EXPECT_EQ(icon->header.bitmap_id, 8192u);
    EXPECT_EQ(icon->header.x, 0);
    EXPECT_EQ(icon->header.y, 0);
    EXPECT_EQ(icon->header.image_flags, 0x7u);
    EXPECT_EQ(icon->image_count, 1);
    EXPECT_EQ(icon->source.id, 109u);
    EXPECT_NE(icon->callback, nullptr);
    // The list is read up to its closing entry, so it must exist. One failure with key 1 and
    // action 3 comes first, and key 0 ends the list.
    ASSERT_NE(icon->header.failures, nullptr);
    EXPECT_EQ(icon->header.failures[0].key, 1u);
    EXPECT_EQ(icon->header.failures[0].action, 3u);
    EXPECT_EQ(icon->header.failures[1].key, 0u);
    auto children = g->children();
    // Exactly one child gives the mouse list a fixed shape: parent at 0, child at 1, parent end at
    // 2 and list end at 3, as the last checks expect.
    ASSERT_EQ(children.size(), 1u);
    const MouseRect* child = children[0];
    EXPECT_EQ(child->x, 0);
    EXPECT_EQ(child->y, 0);
    EXPECT_EQ(child->width, 41);
    EXPECT_EQ(child->height, 41);
    EXPECT_EQ(child->cursor, 5);
    EXPECT_EQ(child->mouse_flags, 0x20000000u);
    EXPECT_EQ(child->key_event, 0u);
    EXPECT_NE(child->function, nullptr);
    EXPECT_EQ(g->mouse_list()[0].type, kMouseParent);
    EXPECT_EQ(g->mouse_list()[0].cursor, -1);
    EXPECT_EQ(g->mouse_list()[2].type, kMouseParentEnd);
    EXPECT_EQ(g->mouse_list()[3].type, kMouseEnd);
}

// Another gauge of the aircraft writing a published lamp-test variable.
void set_named(host::Emulator& host, const char* name, int32_t value) {
    // An ASSERT in a helper returns from the helper only. If the name is not published the write
    // is skipped and the test is marked failed, but it runs on.
    const host::NamedVar* v = host.named(name);
    ASSERT_NE(v, nullptr) << name;
    // Writes straight into the integer the module published, without a service call, so the lamp
    // can see the new value at its next refresh.
    std::memcpy(v->address, &value, sizeof value);
}

// ================================================================= caution

class MasterCaution : public ModuleTest {
  protected:
    host::Gauge* g = nullptr;
    void SetUp() override {
        ASSERT_TRUE(load("master_caution"));
        // The inputs are set before the gauge is installed, so no test starts with a condition
        // left present by the host's own defaults.
        quiet();
        g = host.install("Master caution lite");
        ASSERT_NE(g, nullptr);
    }
    // No condition present: both inputs well above 10, airborne with input C at 0.
    void quiet() {
        // Inputs A and B raise the caution when low, so 50 is the quiet value for them, while
        // input C raises it when high and is quiet at 0.
        host.set(SimVar::MasterCautionInputA, 50);
        host.set(SimVar::Engine2SoundCautionInput, 50);
        host.set(SimVar::MasterCautionInputC, 0);
        host.set(SimVar::OnGround, 0);
    }
    void condition_c(double input, double on_ground) {
        // Condition C depends on two variables. Setting them together keeps a test from changing
        // the input while an older on-ground flag still applies.
        host.set(SimVar::MasterCautionInputC, input);
        host.set(SimVar::OnGround, on_ground);
    }
    bool lit_after_refresh() {
        // The refresh is part of the question: each call also runs the re-arm step and may change
        // the latches. Calling this twice is therefore not the same as calling it once.
        g->refresh();
        // The icon has a single image, so index 0 means lit. A dark lamp reports -1.
        return g->value(kLit) == 0;
    }
};

TEST_F(MasterCaution, RecordsAsTheHostReadsThem) {
    expect_lamp_records(g, "Master caution lite");
    EXPECT_EQ(host.gauge_names(), std::vector<std::string>{"Master caution lite"});
}

TEST_F(MasterCaution, InstallBindsInputsPublishesLampTestThenRegistersTheMouse) {
    auto calls = host.service_calls();
    // The order matters to a maintainer: the inputs are bound before the lamp test is published,
    // the mouse follows, and the element list is initialized last, which binds the four inputs
    // again.
    EXPECT_EQ(host.service_offsets(),
              (std::vector<uint32_t>{kElementListQuery, kElementListInstall, kInitializeVar, kInitializeVar,
                                     kInitializeVar, kInitializeVar, kRegisterVarByName, kMouseListInstall,
                                     kMouseListRegister, kElementListInitialize, kInitializeVar, kInitializeVar,
                                     kInitializeVar, kInitializeVar}));
    EXPECT_EQ(record_ids(host, kInitializeVar), (std::vector<uint32_t>{135, 170, 60, 326, 135, 170, 60, 326}));
    EXPECT_EQ(host.initialized_records().size(), 4u);  // the same four records both times
    // Guards the fixed indices below. Counting from 0, call 6 publishes the lamp test, 7 installs
    // the mouse list and 9 initializes the elements.
    ASSERT_EQ(calls.size(), 14u);
    EXPECT_EQ(calls[6].args[1], 0x13u);
    EXPECT_STREQ(reinterpret_cast<const char*>(calls[6].args[2]), "cautiontst");
    const host::NamedVar* test = host.named("cautiontst");
    ASSERT_NE(test, nullptr);
    // The address handed to the registration must be the very one the host publishes, since other
    // gauges write the lamp test through it.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(test->address), calls[6].args[0]);
    EXPECT_EQ(test->type, 0x13u);
    // Starts at -1 so that the 0 found afterwards can only have come from the published integer.
    int32_t value = -1;
    std::memcpy(&value, test->address, sizeof value);
    EXPECT_EQ(value, 0);
    // The third argument of the mouse list call points to two integers, a width and a height. The
    // height of 23 is smaller than the 41 of the mouse area in the records.
    auto* size = reinterpret_cast<const int32_t*>(calls[7].args[2]);
    EXPECT_EQ(size[0], 41);
    EXPECT_EQ(size[1], 23);
    EXPECT_EQ(calls[9].args[0], reinterpret_cast<uintptr_t>(g->root()));
}

TEST_F(MasterCaution, UpdateDrawsTheLampThenReArms) {
    // Drops the calls made during installation, so the log holds one refresh: an update, eight
    // lookups, a generate and a plot, eleven in all.
    host.clear_logs();
    g->refresh();
    std::vector<uint32_t> expected{kElementListUpdate};
    for (int i = 0; i < 8; ++i) expected.push_back(kLookupVar);  // four for the lamp, four for the re-arm step
    expected.insert(expected.end(), {kElementListGenerate, kElementListPlot});
    EXPECT_EQ(host.service_offsets(), expected);
    // The lamp is decided from the first four lookups and the latches are re-armed from the second
    // four. Swapping the steps would keep the ids the same but change which latches the lamp sees.
    EXPECT_EQ(record_ids(host, kLookupVar), (std::vector<uint32_t>{135, 170, 326, 60, 135, 170, 326, 60}));
}

TEST_F(MasterCaution, KillWithdrawsTheLampTestLast) {
    host.clear_logs();
    g->remove();
    // The name is withdrawn after the mouse and the elements are gone, so the variable stays
    // published while the gauge is being taken down.
    EXPECT_EQ(host.service_offsets(),
              (std::vector<uint32_t>{kMouseListUnregister, kElementListKill, kUnregisterVarByName}));
    EXPECT_STREQ(reinterpret_cast<const char*>(host.service_calls()[2].args[0]), "cautiontst");
    // Once withdrawn, the name can no longer be found by another gauge, even though the integer
    // behind it still lives in the module.
    EXPECT_FALSE(host.has_named("cautiontst"));
}

TEST_F(MasterCaution, ConditionsAreInclusiveAt10AndStrictAbove15000Airborne) {
    // Each row differs from the quiet state in one condition. For A and B, 10 lights and 10.01
    // does not; for C, 15000 stays dark and 15000.5 lights. An on-ground flag of 0.5 keeps C dark
    // just as 1.0 does.
    struct Case {
        double a, b, c, on_ground;
        bool lit;
    } cases[] = {
        {10, 50, 0, 0, true},         {10.01, 50, 0, 0, false},      {-3, 50, 0, 0, true},
        {50, 10, 0, 0, true},         {50, 10.01, 0, 0, false},      {50, 50, 15000, 0, false},
        {50, 50, 15000.5, 0, true},   {50, 50, 20000, 1.0, false},   {50, 50, 20000, 0.5, false},
    };
    // Nothing is clicked in this loop, so no latch is ever set and each row is judged on its
    // inputs alone.
    for (const Case& c : cases) {
        host.set(SimVar::MasterCautionInputA, c.a);
        host.set(SimVar::Engine2SoundCautionInput, c.b);
        condition_c(c.c, c.on_ground);
        EXPECT_EQ(lit_after_refresh(), c.lit) << c.a << " " << c.b << " " << c.c << " " << c.on_ground;
    }
    quiet();
    // The last row was dark and the quiet inputs raise nothing. The exact value is checked here
    // because lit_after_refresh() tells only zero from non-zero.
    EXPECT_EQ(g->value(kLit), -1.0) << "dark is -1";
}

TEST_F(MasterCaution, ClickAcknowledgesUntilTheConditionClearsAndReturns) {
    // With A at 5 and the other inputs quiet, only latch A is in play for the whole test.
    host.set(SimVar::MasterCautionInputA, 5);
    EXPECT_TRUE(lit_after_refresh());
    ASSERT_TRUE(g->click(20, 10));
    // The click handler reports 0 even when it has acknowledged something, so the result cannot be
    // used to tell whether a latch was set.
    EXPECT_EQ(g->last_mouse_result(), 0);
    EXPECT_FALSE(lit_after_refresh());
    host.set(SimVar::MasterCautionInputA, 10);  // still present: stays acknowledged
    EXPECT_FALSE(lit_after_refresh());
    // Clearing between two refreshes is not seen by the re-arm step.
    host.set(SimVar::MasterCautionInputA, 11);
    // The input went 9, 11, 9 in effect, but no refresh ran while it was at 11. The re-arm step
    // samples at updates only, so the acknowledgement survives.
    host.set(SimVar::MasterCautionInputA, 9);
    EXPECT_FALSE(lit_after_refresh());
    host.set(SimVar::MasterCautionInputA, 10.01);
    EXPECT_FALSE(lit_after_refresh());  // cleared: re-armed at this update
    host.set(SimVar::MasterCautionInputA, 9);
    EXPECT_TRUE(lit_after_refresh());
    // Acknowledging is internal to the gauge: the host is sent no key event for it.
    EXPECT_TRUE(host.key_events().empty());
}

TEST_F(MasterCaution, AcknowledgingTwoConditionsLeavesTheThirdArmed) {
    host.set(SimVar::MasterCautionInputA, 0);
    host.set(SimVar::Engine2SoundCautionInput, 0);
    EXPECT_TRUE(lit_after_refresh());
    // Both A and B are present at 0 and are acknowledged by this one click. C is absent, so its
    // latch stays armed.
    g->click_child(0);
    EXPECT_FALSE(lit_after_refresh());
    // C now arrives with its own latch still armed, which lights the lamp although A and B are
    // present and acknowledged.
    condition_c(20000, 0);
    EXPECT_TRUE(lit_after_refresh());
    g->click_child(0);
    EXPECT_FALSE(lit_after_refresh());
    // B alone re-arms and returns; A and C stay acknowledged.
    host.set(SimVar::Engine2SoundCautionInput, 11);
    EXPECT_FALSE(lit_after_refresh());
    host.set(SimVar::Engine2SoundCautionInput, 3);
    EXPECT_TRUE(lit_after_refresh());
}

TEST_F(MasterCaution, ClickOnTheGroundLeavesLatchCAsItWas) {
    condition_c(20000, 1.0);
    EXPECT_FALSE(lit_after_refresh());
    // A click acknowledges conditions that are present, not inputs that are merely high. On the
    // ground C does not count, so once airborne it must still light the lamp.
    g->click_child(0);  // C absent on the ground: not acknowledged
    condition_c(20000, 0);
    EXPECT_TRUE(lit_after_refresh());
}

TEST_F(MasterCaution, LatchCReArmsOnlyAirborneWithItsInputAtExactlyZero) {
    condition_c(20000, 0);
    EXPECT_TRUE(lit_after_refresh());
    g->click_child(0);
    EXPECT_FALSE(lit_after_refresh());
    // At 0.5 condition C is long gone, since it needs more than 15000, yet the latch is not
    // re-armed. Clearing the condition and re-arming it have different limits.
    condition_c(0.5, 0);  // nearly cleared
    g->refresh();
    condition_c(20000, 0);
    EXPECT_FALSE(lit_after_refresh());
    // The input is at 0 now, but the on-ground flag is 1.0, so this refresh must not re-arm the
    // latch either.
    condition_c(0, 1.0);  // cleared but on the ground
    g->refresh();
    condition_c(20000, 0);
    EXPECT_FALSE(lit_after_refresh());
    // Both requirements hold at the same refresh, which re-arms the latch; the next rise to 20000
    // lights the lamp again.
    condition_c(0, 0);
    g->refresh();
    condition_c(20000, 0);
    EXPECT_TRUE(lit_after_refresh());
}

TEST_F(MasterCaution, LampTestLightsWhateverTheLatches) {
    EXPECT_FALSE(lit_after_refresh());
    set_named(host, "cautiontst", 1);
    EXPECT_TRUE(lit_after_refresh());
    host.set(SimVar::MasterCautionInputA, 2);
    // The click still sets latch A during a lamp test, as the later dark reading with A at 2
    // proves.
    g->click_child(0);  // acknowledged, yet the test keeps it lit
    EXPECT_TRUE(lit_after_refresh());
    // A negative value lights the lamp too, so the test must not be narrowed to 1 or to positive
    // numbers.
    set_named(host, "cautiontst", -7);
    EXPECT_TRUE(lit_after_refresh());
    set_named(host, "cautiontst", 0);
    EXPECT_FALSE(lit_after_refresh());  // back to the conditions: A is acknowledged
    // B was at 50 when the click came, so its latch was never set and its condition can light the
    // lamp on its own.
    host.set(SimVar::Engine2SoundCautionInput, 2);
    EXPECT_TRUE(lit_after_refresh());
}

TEST_F(MasterCaution, LatchesAndLampTestOutliveTheGaugeButNotTheModule) {
    host.set(SimVar::MasterCautionInputA, 2);
    g->click_child(0);
    set_named(host, "cautiontst", 1);
    g->remove();
    EXPECT_FALSE(host.has_named("cautiontst"));
    // Installing again publishes the same integer without clearing it. A module that reset it at
    // install would show a dark lamp here, since A is acknowledged.
    g = host.install("Master caution lite");
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(lit_after_refresh());  // the module's lamp-test integer kept its value
    set_named(host, "cautiontst", 0);
    EXPECT_FALSE(lit_after_refresh());  // and A is still acknowledged
    // Left at 1 on purpose, so that the 0 read after the reload shows the module's data starting
    // afresh.
    set_named(host, "cautiontst", 1);
    // A reload resets the module's latches and lamp test while the host keeps its variables, so A
    // is still at 2. The gauge must be installed again before it is used.
    ASSERT_TRUE(host.reload());
    g = host.install("Master caution lite");
    ASSERT_NE(g, nullptr);
    int32_t value = -1;
    std::memcpy(&value, host.named("cautiontst")->address, sizeof value);
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(lit_after_refresh());  // latch A back to 0 with A still present
}

// ================================================================= warning

class MasterWarning : public ModuleTest {
  protected:
    host::Gauge* g = nullptr;
    void SetUp() override {
        // This helper takes the module and the gauge name and does both the loading and the
        // installing.
        g = install("master_warning", "Master warning lite");
        ASSERT_NE(g, nullptr);
    }
};

TEST_F(MasterWarning, RecordsAsTheHostReadsThem) {
    expect_lamp_records(g, "Master warning lite");
    EXPECT_EQ(host.gauge_names(), std::vector<std::string>{"Master warning lite"});
}

TEST_F(MasterWarning, LifecyclePublishesAndWithdrawsTheLampTestAndBindsNothing) {
    auto calls = host.service_calls();
    // Same order as the caution lamp with its variable bindings left out: the warning lamp has no
    // inputs to bind.
    EXPECT_EQ(host.service_offsets(), (std::vector<uint32_t>{kElementListQuery, kElementListInstall, kRegisterVarByName,
                                                             kMouseListInstall, kMouseListRegister,
                                                             kElementListInitialize}));
    // Guards the indices below: call 2 publishes the lamp test and call 3 installs the mouse list.
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[2].args[1], 0x13u);
    EXPECT_STREQ(reinterpret_cast<const char*>(calls[2].args[2]), "mwarningtst");
    const host::NamedVar* test = host.named("mwarningtst");
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(test->address), calls[2].args[0]);
    auto* size = reinterpret_cast<const int32_t*>(calls[3].args[2]);
    EXPECT_EQ(size[0], 41);
    EXPECT_EQ(size[1], 23);
    EXPECT_TRUE(host.initialized_records().empty());

    host.clear_logs();
    g->refresh();
    // No lookup appears between the update and the plot, so the lamp is decided from the module's
    // own data alone.
    EXPECT_EQ(host.service_offsets(),
              (std::vector<uint32_t>{kElementListUpdate, kElementListGenerate, kElementListPlot}));

    host.clear_logs();
    g->remove();
    EXPECT_EQ(host.service_offsets(),
              (std::vector<uint32_t>{kMouseListUnregister, kElementListKill, kUnregisterVarByName}));
    EXPECT_STREQ(reinterpret_cast<const char*>(host.service_calls()[2].args[0]), "mwarningtst");
    EXPECT_FALSE(host.has_named("mwarningtst"));
}

TEST_F(MasterWarning, DarkButForTheLampTestAndDeafToClicks) {
    // The caution inputs mean nothing to the warning lamp.
    host.set(SimVar::MasterCautionInputA, 0);
    host.set(SimVar::MasterCautionInputC, 20000);
    g->refresh();
    EXPECT_EQ(g->value(kLit), -1.0);
    // The point is the last pixel of the 41 by 41 mouse area, whose valid coordinates run from 0
    // to 40.
    ASSERT_TRUE(g->click(40, 40));
    EXPECT_EQ(g->last_mouse_result(), 0);
    g->refresh();
    EXPECT_EQ(g->value(kLit), -1.0);
    set_named(host, "mwarningtst", 1);
    g->refresh();
    EXPECT_EQ(g->value(kLit), 0.0);
    // A click during the lamp test neither darkens the lamp nor clears the variable; writing 0
    // does.
    g->click_child(0);
    g->refresh();
    EXPECT_EQ(g->value(kLit), 0.0);
    set_named(host, "mwarningtst", 0);
    g->refresh();
    EXPECT_EQ(g->value(kLit), -1.0);
    EXPECT_TRUE(host.key_events().empty());
}

}  // namespace
