// Single-purpose indicators: the auto-land sequencer over a simulated
// approach, the head-up heading readout, the cabin altitude and flap dials.
#include "support/module_test.h"

#include <cmath>
#include <limits>

#include "frame/gauge_frame.h"
#include "modules/indicators/indicators.h"

namespace {
using namespace gauge;
using testing_support::ModuleTest;

// The install tests compare this with the whole call log, so an extra, missing or reordered
// service fails them. Gauges that do more at initialisation append their own services to a copy of
// it.
const std::vector<uint32_t> kInstallOrder = {kElementListQuery, kElementListInstall, kMouseListInstall,
                                             kMouseListRegister, kElementListInitialize};
// Holds as it stands for a gauge whose update looks nothing up. The cabin altitude gauge puts a
// variable lookup between the first two entries, so its test spells out its own list.
const std::vector<uint32_t> kRefreshOrder = {kElementListUpdate, kElementListGenerate, kElementListPlot};
const std::vector<uint32_t> kKillOrder = {kMouseListUnregister, kElementListKill};

// The host logs key events as raw 32-bit ids, so the enum values are cast before they are
// compared.
uint32_t id(KeyEvent e) { return static_cast<uint32_t>(e); }

// ---------------------------------------------------------------- auto-land

const std::vector<uint32_t> kSetupBatch = {
    id(KeyEvent::GroundSpeedBrakeThrustAdvanced), id(KeyEvent::AutopilotAirspeedSet),
    id(KeyEvent::AutolandStartBatchC),            id(KeyEvent::AutolandStartBatchB),
    id(KeyEvent::AutolandStartBatchF),            id(KeyEvent::AirspeedHoldOn),
    id(KeyEvent::AutolandStartBatchD),            id(KeyEvent::AutolandStartBatchA),
    id(KeyEvent::AutolandStartBatchE)};
// Batch B goes out before batch A. Vector equality checks the order as well as the content.
const std::vector<uint32_t> kGate600 = {id(KeyEvent::AutolandBelow600BatchB), id(KeyEvent::AutolandBelow600BatchA)};
// The airspeed event also appears in the setup batch, and ids alone can't tell the two apart. The
// flown approach therefore checks the values too: 190 at setup, 160 here.
const std::vector<uint32_t> kGate500 = {id(KeyEvent::AutolandBelow500Batch), id(KeyEvent::AutopilotAirspeedSet),
                                        id(KeyEvent::AutobrakeStepClockwise), id(KeyEvent::AutobrakeStepClockwise),
                                        id(KeyEvent::AutobrakeStepClockwise)};
// The first event is the one the flap dial's lower area sends when clicked, so a change to its id
// touches both gauges.
const std::vector<uint32_t> kGate400 = {id(KeyEvent::AutolandBelow400FlapLowerBand), id(KeyEvent::AutolandBelow400Batch)};
// The same toggle event opens the sequence with value 1 when the autothrottle is not armed. Here
// it carries 0.
const std::vector<uint32_t> kGate20 = {id(KeyEvent::AutolandBelow20Batch), id(KeyEvent::AutothrottleArmToggle)};
const std::vector<uint32_t> kTouchdown = {id(KeyEvent::AutolandTouchdownBatchB), id(KeyEvent::AutolandTouchdownBatchA)};
const std::vector<uint32_t> kRollout = {id(KeyEvent::AutolandRolloutFlapUpperBand), id(KeyEvent::AutolandRolloutBatchB),
                                        id(KeyEvent::GroundSpeedBrakeThrustAdvanced),
                                        id(KeyEvent::AutolandRolloutBatchA)};

// Keeps order and duplicates, so the result can be compared directly with the log of an update
// that crosses several gates at once.
std::vector<uint32_t> concat(std::initializer_list<std::vector<uint32_t>> parts) {
    std::vector<uint32_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Starts airborne at 800 m and 70 m/s, above the highest gate and fast enough not to end the
// sequence. The first update after arming thus sends the setup events and no gate batch.
class Autoland : public ModuleTest {
  protected:
    host::Gauge* g = nullptr;
    void SetUp() override {
        g = install("autoland", "auto_land");
        // A fatal failure in SetUp makes the test framework skip the test body, which is why the
        // tests use g without checking it again.
        ASSERT_NE(g, nullptr);
        fly(800, 70);
    }
    // Changes the simulated variables without running an update. The gauge reacts at the next
    // step(), which then sees the three values together.
    void fly(double radio_altitude_m, double ground_speed_mps, double on_ground = 0) {
        host.set(SimVar::RadioAltitudeMetres, radio_altitude_m);
        host.set(SimVar::GroundSpeedMetresPerSecond, ground_speed_mps);
        host.set(SimVar::OnGround, on_ground);
    }
    // One update; the key events it sent.
    std::vector<uint32_t> step() {
        // Cleared first, so that the returned ids, and a later values_of() on the same log, cover
        // this update alone.
        host.clear_logs();
        g->refresh();
        return host.key_ids();
    }
    // The click is a toggle: a second call disarms. Whatever the click itself logs is wiped by the
    // next step(), so the tests see the events of the update that follows. The assertion leaves
    // this helper, not the calling test.
    void arm() {
        ASSERT_TRUE(g->click(100, 100));
        EXPECT_EQ(g->last_mouse_result(), 1);
    }
    std::string readout() { return g->text(1); }
};

// The header's callback is null, so the sequencer doesn't run from there. It runs from the
// callback of the readout element during the update.
TEST_F(Autoland, RecordsAsTheHostReadsThem) {
    auto* h = static_cast<GaugeHeader800*>(g->header());
    EXPECT_EQ(h->version, kVersion800);
    EXPECT_EQ(h->size_mm, 30u);
    EXPECT_EQ(h->callback, nullptr);
    EXPECT_EQ(host.linkage()->version, 0x800u);
    EXPECT_EQ(host.linkage()->initialize, host.linkage()->deinitialize);
    EXPECT_EQ(g->at(0).record->image_flags, 0x11u);
    auto* s = reinterpret_cast<String800*>(g->at(1).record);
    EXPECT_EQ(s->header.image_flags, kTransparent | kErase | kBright);
    // This width is what the readout has to respect: longer altitudes are clamped to fit it.
    EXPECT_EQ(s->char_count, 4);
    EXPECT_EQ(s->source[0].id, static_cast<uint32_t>(SimVar::RadioAltitudeMetres));
    EXPECT_STREQ(s->font, "Courier New");
    EXPECT_EQ(s->text_colour, rgb(255, 0, 0));
    EXPECT_EQ(s->draw_flags, 0x25u);
    const MouseRect* m = g->mouse_list();
    EXPECT_EQ(m[1].type, kMouseTooltip);
    EXPECT_STREQ(m[1].tooltip_text, "Auto Land");
    EXPECT_EQ(m[2].type, kMouseChild);
    EXPECT_EQ(m[2].width, 250);
    EXPECT_EQ(m[2].cursor, kCursorUpArrow);
}

TEST_F(Autoland, OwnRoutinesForwardToTheElementListServicesForItsRoot) {
    auto* h = static_cast<GaugeHeader800*>(g->header());
    const Routines& r = h->routines;
    ASSERT_TRUE(r.query && r.install && r.initialize && r.update && r.generate && r.draw && r.kill);
    // Installation has already logged calls of its own. Without the clear, the indices 0 to 4 used
    // below would point at those.
    host.clear_logs();
    r.query();
    r.initialize();
    r.generate(1);
    r.draw();
    // Called last on purpose: the lookups made by the readout's callback then fall behind the five
    // forwarded calls, and cutting the log to five entries removes them.
    r.update();
    // The update also runs the readout's callback, which looks variables up after it.
    auto offsets = host.service_offsets();
    offsets.resize(5);
    EXPECT_EQ(offsets, (std::vector<uint32_t>{kElementListQuery, kElementListInitialize, kElementListGenerate,
                                              kElementListPlot, kElementListUpdate}));
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(host.service_calls()[i].args[0], reinterpret_cast<uintptr_t>(g->root()));
    // Index 2 is the generate call. Its argument has to reach the service unchanged, after the
    // root element.
    EXPECT_EQ(host.service_calls()[2].args[1], 1u);
    // Shows that a direct call of the update routine still runs the readout's callback, which
    // writes this text while the sequence is disarmed.
    EXPECT_EQ(g->text(1), "OFF");
}

TEST_F(Autoland, ShowsOffUntilArmedAndClicksOnTheGroundArmNothing) {
    EXPECT_TRUE(step().empty());
    EXPECT_EQ(readout(), "OFF");
    fly(0, 40, 1.0);
    // The helper still passes, since the click is accepted and returns 1. The arming is what is
    // refused, as the empty update and the OFF text show.
    arm();
    EXPECT_TRUE(step().empty());
    EXPECT_EQ(readout(), "OFF");
    // 0.5 is not exactly "on the ground": the click arms.
    fly(800, 70, 0.5);
    arm();
    // The toggle comes ahead of the batch because the autothrottle variable has not been set to
    // armed.
    EXPECT_EQ(step(), concat({{id(KeyEvent::AutothrottleArmToggle)}, kSetupBatch}));
    EXPECT_EQ(readout(), " 800");
}

TEST_F(Autoland, FlownApproachFiresEachBatchOnceInOrder) {
    // The steps below build on one another: the gates already passed stay latched, so moving or
    // removing a step changes what the later ones send.
    arm();
    EXPECT_EQ(step(), concat({{id(KeyEvent::AutothrottleArmToggle)}, kSetupBatch}));
    EXPECT_EQ(host.values_of(KeyEvent::AutothrottleArmToggle), std::vector<uint32_t>{1});
    EXPECT_EQ(host.values_of(KeyEvent::AutopilotAirspeedSet), std::vector<uint32_t>{190});
    EXPECT_EQ(readout(), " 800");

    fly(600.0, 70);  // exactly 600: not below the gate
    EXPECT_TRUE(step().empty());
    fly(599.9, 70);
    EXPECT_EQ(step(), kGate600);
    // The readout cuts the fraction off and pads on the left to four characters: 599.9 gives a
    // space and 599, not 600.
    EXPECT_EQ(readout(), " 599");
    EXPECT_TRUE(step().empty());
    fly(480, 70);
    EXPECT_EQ(step(), kGate500);
    EXPECT_EQ(host.values_of(KeyEvent::AutopilotAirspeedSet), std::vector<uint32_t>{160});
    fly(399, 70);
    EXPECT_EQ(step(), kGate400);
    fly(19.5, 68);
    EXPECT_EQ(step(), kGate20);
    EXPECT_EQ(host.values_of(KeyEvent::AutothrottleArmToggle), std::vector<uint32_t>{0});
    EXPECT_EQ(readout(), "  19");
    // The touchdown batch goes with the on-ground variable turning 1.0. The speed of 65 is still
    // too high for the rollout batch.
    fly(0, 65, 1.0);
    EXPECT_EQ(step(), kTouchdown);
    // Here the speed alone changes, from 65 to 29.9, and that releases the rollout batch. At 20
    // nothing more is sent, since the batch has gone out and the speed is not yet low enough to
    // end the sequence.
    fly(0, 29.9, 1.0);
    EXPECT_EQ(step(), kRollout);
    fly(0, 20, 1.0);
    EXPECT_TRUE(step().empty());
    EXPECT_EQ(readout(), "   0");

    // The end of the sequence brings the autobrake back to position 1. From 4 that takes 4 - 1 = 3
    // anticlockwise steps. The setting is put in as an integer, unlike the variables set as
    // doubles.
    host.set_u32(SimVar::AutobrakeSetting, 4);
    fly(0, 14.9, 1.0);
    EXPECT_EQ(step(), std::vector<uint32_t>(3, id(KeyEvent::AutobrakeStepAnticlockwise)));
    EXPECT_EQ(readout(), "OFF");
    // Disarmed: the next updates send nothing, even in the air again.
    fly(800, 70);
    EXPECT_TRUE(step().empty());
    EXPECT_EQ(readout(), "OFF");
}

TEST_F(Autoland, JumpFrom700To350SendsThe600500And400BatchesInOneUpdate) {
    arm();
    fly(700, 70);
    // Takes the setup events out of the way, so that the next update holds nothing but the gate
    // batches.
    step();
    fly(350, 70);
    // The gates are tested one after the other within a single update, highest first. A fast
    // descent or a long gap between updates therefore skips no batch.
    EXPECT_EQ(step(), concat({kGate600, kGate500, kGate400}));
}

TEST_F(Autoland, LatchesHoldThroughAClimbSoEachGateFiresOnce) {
    arm();
    step();
    fly(450, 70);
    // From 800 to 450 two gates are crossed, 600 and 500. The 400 gate is still open and fires
    // further down.
    EXPECT_EQ(step(), concat({kGate600, kGate500}));
    fly(900, 70);  // go back up: the latches stay set, nothing refires
    EXPECT_TRUE(step().empty());
    fly(350, 70);
    EXPECT_EQ(step(), kGate400);
}

TEST_F(Autoland, ArmedAutothrottleIsNotToggledBySetup) {
    // With the autothrottle already armed the sequence leaves the toggle out. The rest of the
    // setup batch is unchanged.
    host.set(SimVar::AutothrottleArmed, 1.0);
    arm();
    EXPECT_EQ(step(), kSetupBatch);
}

TEST_F(Autoland, SecondClickDisarmsAndRearmingStartsAFreshSequence) {
    arm();
    step();
    fly(550, 70);
    // Sends the 600 batch and sets its latch, which is what the rearming below has to clear.
    step();
    arm();  // disarm
    EXPECT_TRUE(step().empty());
    EXPECT_EQ(readout(), "OFF");
    arm();
    // At 550 m the fresh sequence is already below 600, so that batch follows setup in the same
    // update. The toggle goes out again because nothing has set the autothrottle variable to armed
    // in the meantime.
    EXPECT_EQ(step(), concat({{id(KeyEvent::AutothrottleArmToggle)}, kSetupBatch, kGate600}));
}

// The low speed ends the sequence even at 800 m in the air. The rollout batch is absent although
// 10 is below 29.9, as the aircraft is not on the ground.
TEST_F(Autoland, SlowSpeedAtStartEndsTheSequenceInTheSameUpdate) {
    // From 0, position 1 is one step clockwise, the opposite direction to the return from 2 or
    // higher.
    host.set_u32(SimVar::AutobrakeSetting, 0);
    fly(800, 10);
    arm();
    EXPECT_EQ(step(), concat({{id(KeyEvent::AutothrottleArmToggle)}, kSetupBatch,
                              {id(KeyEvent::AutobrakeStepClockwise)}}));
    EXPECT_EQ(readout(), "OFF");
    EXPECT_TRUE(step().empty());
}

TEST_F(Autoland, ReadoutStaysWithinFourCharacters) {
    arm();
    struct Case {
        double metres;
        const char* text;
    };
    // The minus sign takes one of the four places, so the lower limit is -999 while the upper one
    // is 9999. Fractions are cut towards zero, which turns -0.5 into 0. Infinity clamps like a
    // large number, and NaN shows as 0.
    for (Case c : {Case{9999.9, "9999"}, Case{10000, "9999"}, Case{123456789, "9999"},
                   Case{std::numeric_limits<double>::infinity(), "9999"}, Case{-999.9, "-999"}, Case{-1000, "-999"},
                   Case{-5e12, "-999"}, Case{-0.5, "   0"}, Case{std::nan(""), "   0"}}) {
        // The speed stays at 70 so that the sequence remains armed. Otherwise the readout would
        // fall back to OFF and the cases would test nothing.
        fly(c.metres, 70);
        step();
        EXPECT_EQ(readout(), c.text) << c.metres;
    }
}

TEST(AutobrakeReturn, BringsEverySettingBackToPosition1) {
    struct Case {
        int32_t setting;
        KeyEvent event;
        int count;
    };
    // The count is the distance to position 1: 5 needs 4 steps back, 0 needs 1 forward. Setting 4
    // is covered by the flown approach.
    for (Case c : {Case{0, KeyEvent::AutobrakeStepClockwise, 1}, Case{2, KeyEvent::AutobrakeStepAnticlockwise, 1},
                   Case{3, KeyEvent::AutobrakeStepAnticlockwise, 2}, Case{5, KeyEvent::AutobrakeStepAnticlockwise, 4}}) {
        auto r = indicators::autobrake_to_position_1(c.setting);
        EXPECT_EQ(r.event, c.event) << c.setting;
        EXPECT_EQ(r.count, c.count) << c.setting;
    }
    // Position 1 needs no step, and settings outside 0 to 5 are left alone rather than stepped.
    // The event field is not checked here, as a count of 0 makes it irrelevant.
    for (int32_t none : {1, 6, -1, 1000}) EXPECT_EQ(indicators::autobrake_to_position_1(none).count, 0) << none;
}

// ---------------------------------------------------------------- HUD heading

class HudHeading : public ModuleTest {
  protected:
    host::Gauge* g = nullptr;
    void SetUp() override {
        g = install("hud_heading", "hud_heading");
        ASSERT_NE(g, nullptr);
    }
};

TEST_F(HudHeading, InstallsAndForwardsLikeEveryModuleOfTheOlderKind) {
    // Works because SetUp leaves the log of the installation in place. A clear or a refresh before
    // this line would break the comparison.
    EXPECT_EQ(host.service_offsets(), kInstallOrder);
    auto* s = reinterpret_cast<String610*>(g->at(1).record);
    EXPECT_EQ(s->char_count, 3);
    EXPECT_EQ(s->text_colour, rgb(0, 255, 0));
    EXPECT_EQ(s->header.image_flags, kErase | kBright);
    EXPECT_EQ(g->at(0).record->image_flags, 0u);
    EXPECT_TRUE(g->children().empty());
    host.clear_logs();
    g->refresh();
    EXPECT_EQ(host.service_offsets(), kRefreshOrder);
    host.clear_logs();
    g->remove();
    EXPECT_EQ(host.service_offsets(), kKillOrder);
}

TEST_F(HudHeading, ShowsThreeDigitsTruncatedWithLeadingZeros) {
    struct Case {
        double heading;
        const char* text;
    };
    // Truncation matters near north: 359.99 has to give 359, not 360. A heading of exactly 360 is
    // shown as it is and not wrapped to 000.
    for (Case c : {Case{5.7, "005"}, Case{359.99, "359"}, Case{0, "000"}, Case{90, "090"}, Case{360, "360"}}) {
        host.set(SimVar::HeadingForHud, c.heading);
        g->refresh();
        EXPECT_EQ(g->text(1), c.text) << c.heading;
        // The element's value keeps the full double, such as 5.7. The cut to whole degrees happens
        // when the text is made.
        EXPECT_EQ(g->value(1), c.heading);
    }
}

TEST_F(HudHeading, OutOfRangeHeadingsStayInsideTheBuffer) {
    // Checks the length and leaves the text itself open. 1234 has four digits, -5 needs a sign,
    // and NaN and 1e300 have no integer equivalent, so converting them unguarded would be
    // undefined behaviour in C++.
    for (double h : {1234.0, -5.0, std::nan(""), 1e300}) {
        host.set(SimVar::HeadingForHud, h);
        g->refresh();
        EXPECT_LE(g->text(1).size(), 3u) << h;
    }
}

// ------------------------------------------------------------ cabin altitude

class CabinAlt : public ModuleTest {
  protected:
    host::Gauge* g = nullptr;
    void SetUp() override {
        g = install("cabin_alt", "cabin_alt");
        ASSERT_NE(g, nullptr);
    }
    // Places the aircraft at a given height over ground 300 m up and returns the needle's value
    // after one update. For 1006 feet the altitude becomes 300 + 306.63 = 606.63 m, and the needle
    // shows 1000 after the six feet are taken off.
    double needle_at_height(double feet_above_ground) {
        const double ground_m = 300;
        // The raw elevation is in 1/256 metre, so 300 m is written as 76800. The altitude is in
        // plain metres.
        host.set(SimVar::GroundElevationRaw, ground_m * 256);
        host.set(SimVar::AltitudeMetres, ground_m + feet_above_ground / 3.28084);
        g->refresh();
        return g->value(1);
    }
};

TEST_F(CabinAlt, InitialiseBindsAltitudeThenGroundElevation) {
    auto expected = kInstallOrder;
    expected.insert(expected.end(), {kInitializeVar, kInitializeVar});
    EXPECT_EQ(host.service_offsets(), expected);
    const auto& calls = host.service_calls();
    // The five services of the common install order fill indices 0 to 4, so the two bindings are
    // calls 5 and 6.
    EXPECT_EQ(reinterpret_cast<VarRecord*>(calls[5].args[0])->id, static_cast<uint32_t>(SimVar::AltitudeMetres));
    EXPECT_EQ(reinterpret_cast<VarRecord*>(calls[6].args[0])->id, static_cast<uint32_t>(SimVar::GroundElevationRaw));
    EXPECT_EQ(host.initialized_records().size(), 2u);
    host.clear_logs();
    g->remove();
    // The two bound variables add nothing on removal: the services are the same as for a gauge
    // that binds none.
    EXPECT_EQ(host.service_offsets(), kKillOrder);
}

TEST_F(CabinAlt, NeedleRecordCarriesTheDialScale) {
    auto* n = reinterpret_cast<Needle610*>(g->at(1).record);
    EXPECT_EQ(n->header.image_flags, 0x4003u);
    EXPECT_EQ(g->at(0).record->image_flags, 0x4003u);
    EXPECT_EQ(n->word_104, 153u);
    EXPECT_EQ(n->word_108, 36u);
    EXPECT_EQ(n->max_degrees_per_refresh, 0);
    // Fatal on a mismatch, because the lines below index entries 8 and 9 of the table.
    ASSERT_EQ(n->nonlinearity_count, 10);
    EXPECT_EQ(n->nonlinearity[8].value, 8000.0);
    // The last entry catches heights beyond the printed scale. A value of 8994 lies between 8000
    // and 99999 and is held back by this table, not by the gauge's calculation.
    EXPECT_EQ(n->nonlinearity[9].value, 99999.0);
    EXPECT_EQ(n->nonlinearity[9].x, 21);
    EXPECT_EQ(n->header.offset_x, 7);
    EXPECT_EQ(n->header.failures[0].key, 1u);
    EXPECT_EQ(n->header.failures[0].action, 2u);
}

TEST_F(CabinAlt, NeedleShowsHeightAboveGroundLessSixFeetNeverBelowZero) {
    // 5 - 6 gives -1, which is clamped. The result is exactly 0, so no tolerance is needed; the
    // unclamped cases need one for the conversion between feet and metres.
    EXPECT_EQ(needle_at_height(5), 0.0);
    EXPECT_EQ(needle_at_height(-200), 0.0);
    EXPECT_NEAR(needle_at_height(1006), 1000.0, 1e-6);
    EXPECT_NEAR(needle_at_height(9000), 8994.0, 1e-6);  // past 8000: the stop just past the 8
    // Every update looks the ground elevation up afresh.
    host.clear_logs();
    g->refresh();
    // One lookup, not two: the altitude comes through the record bound at initialisation, and the
    // update asks for the ground elevation alone.
    EXPECT_EQ(host.service_offsets(),
              (std::vector<uint32_t>{kElementListUpdate, kLookupVar, kElementListGenerate, kElementListPlot}));
    EXPECT_EQ(reinterpret_cast<VarRecord*>(host.service_calls()[1].args[0])->id,
              static_cast<uint32_t>(SimVar::GroundElevationRaw));
}

// ------------------------------------------------------------ flap indicator

class FlapIndicator : public ModuleTest {
  protected:
    host::Gauge* g = nullptr;
    void SetUp() override {
        g = install("flap_indicator", "flap_indicator");
        ASSERT_NE(g, nullptr);
    }
};

TEST_F(FlapIndicator, EachInitialisationSendsTheSetUpEventOnce) {
    auto expected = kInstallOrder;
    expected.push_back(kTriggerKeyEvent);
    EXPECT_EQ(host.service_offsets(), expected);
    EXPECT_EQ(host.values_of(KeyEvent::FlapIndicatorInit), std::vector<uint32_t>{4});
    g->refresh(3);
    // The refreshes have added no second event, so sending belongs to initialisation and not to
    // the update.
    EXPECT_EQ(host.count(KeyEvent::FlapIndicatorInit), 1);
    g->remove();
    // Drops the event of the first installation, so the single value found below can come only
    // from the second one.
    host.clear_logs();
    host.install("flap_indicator");
    EXPECT_EQ(host.values_of(KeyEvent::FlapIndicatorInit), std::vector<uint32_t>{4});
}

TEST_F(FlapIndicator, NeedleFollowsFlapsInDegreesAtMostSixPerRefresh) {
    auto* n = reinterpret_cast<Needle610*>(g->at(1).record);
    EXPECT_EQ(n->max_degrees_per_refresh, 6);
    ASSERT_EQ(n->nonlinearity_count, 4);
    EXPECT_EQ(n->nonlinearity[3].value, 46.0);
    EXPECT_EQ(g->at(0).record->x, 9);
    struct Case {
        double position;
        double degrees;
    };
    // The position is scaled by 45/16383: 8191 gives 22.4986, which is within the tolerance of
    // 22.5.
    for (Case c : {Case{0, 0}, Case{8191, 22.5}, Case{16383, 45.0}}) {
        host.set(SimVar::TrailingEdgeFlaps, c.position);
        g->refresh();
        // One refresh is enough although the jump exceeds six degrees. The value read here is the
        // target, and the limit per refresh is checked above as a field of the needle record.
        EXPECT_NEAR(g->value(1), c.degrees, 0.01) << c.position;
    }
}

TEST_F(FlapIndicator, FourAreasSendTheirFlapEvents) {
    struct Case {
        int32_t x, y;
        KeyEvent event;
    };
    for (Case c : {Case{100, 50, KeyEvent::AutolandRolloutFlapUpperBand},
                   Case{100, 250, KeyEvent::AutolandBelow400FlapLowerBand}, Case{50, 150, KeyEvent::FlapDialMiddleLeft},
                   Case{200, 150, KeyEvent::FlapDialMiddleRight}}) {
        host.clear_logs();
        ASSERT_TRUE(g->click(c.x, c.y));
        // These areas return 0 from their mouse handling, whereas the auto-land click returns 1.
        EXPECT_EQ(g->last_mouse_result(), 0);
        ASSERT_EQ(host.key_events().size(), 1u);
        EXPECT_EQ(host.key_events()[0].id, id(c.event));
        EXPECT_EQ(host.key_events()[0].value, 0u);
    }
    EXPECT_FALSE(g->click(0, 0));
    EXPECT_FALSE(g->click(154, 150));  // between the middle areas
    // Each area is its own parent, closed by its own end.
    std::vector<uint32_t> types;
    // The walk relies on the end marker that closes the list.
    for (const MouseRect* m = g->mouse_list(); m->type != kMouseEnd; ++m) types.push_back(m->type);
    // Read as nesting: an outer parent at index 0, four pairs of parent and end at 1 to 8, and the
    // outer end at 9. Index 5, used below, therefore opens the third area.
    EXPECT_EQ(types, (std::vector<uint32_t>{1, 1, 3, 1, 3, 1, 3, 1, 3, 3}));
    EXPECT_EQ(g->mouse_list()[5].mouse_flags, kClickRepeat);
}

}  // namespace
