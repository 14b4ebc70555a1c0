// Scenarios of the main panel with several flight gauges on it at once: the
// autopilot mode control panel, both attitude directors, the altitude alert
// and the ground proximity warning working together through the module-wide
// state they share (the autopilot's mode record, the decision height, the
// windshear counter and the one variable record per simulator variable).
#include "support/module_test.h"

#include <string>
#include <vector>

#include "frame/gauge_frame.h"
#include "jetpanel/flight/adi_common.h"
#include "sound/stand_in/fssound_stand_in.h"

namespace {
using namespace gauge;
using testing_support::ModuleTest;
namespace adi = jetpanel::adi;

constexpr const char* kSolenoid = "Sound\\Jetpanel_solenoid.wav";
constexpr const char* kDisconnect = "Sound\\Jetpanel_ap_disc.wav";
constexpr const char* kChime = "Sound\\Jetpanel_alt_alert.wav";
constexpr const char* kMinimums = "Sound\\jetpanel_minimums.wav";

// Points inside the autopilot panel's controls (centres of their rectangles).
struct Point {
    int32_t x, y;
};
constexpr Point kEngageBar{776, 75};
constexpr Point kVsButton{642, 115};
constexpr Point kAltButton{531, 115};
constexpr Point kLevelChangeButton{315, 115};
constexpr Point kAltitudeKnobLeft{564, 76};
constexpr Point kAltitudeKnobCentre{588, 76};
constexpr Point kAltitudeKnobRight{613, 76};
// The attitude directors' decision-height buttons.
constexpr Point kDhUp{208, 166};
constexpr Point kDhDown{184, 166};

// Autopilot panel chain positions.
constexpr uint32_t kApSpdLamp = 10;
constexpr uint32_t kApVsLamp = 17;
constexpr uint32_t kApAltLamp = 18;
constexpr uint32_t kApVsWindow = 19;
constexpr uint32_t kApAltitudeWindow = 20;
constexpr uint32_t kApLevelChangeLamp = 24;
// Altitude alert: the lit legend.
constexpr uint32_t kAlertLit = 1;

// Annunciator images, as the attitude director's bitmaps are ordered.
constexpr int kBlank = 0;
constexpr int kFd = 1, kCmd = 2;                                // autopilot status
constexpr int kAltHld = 1, kVs = 3, kPitchMcpSpd = 4;           // pitch mode
constexpr int kThrottleMcpSpd = 1, kRetard = 3, kN1 = 4;        // autothrottle mode

// Key-event values are carried as unsigned 32-bit numbers.
constexpr uint32_t fpm(int32_t v) { return static_cast<uint32_t>(v); }
std::vector<uint32_t> keys(std::initializer_list<KeyEvent> list) {
    std::vector<uint32_t> out;
    for (KeyEvent k : list) out.push_back(static_cast<uint32_t>(k));
    return out;
}

int plays_of(uint32_t handle) {
    int n = 0;
    const int32_t count = fssound_stand_in_call_count();
    for (int32_t i = 0; i < count; ++i) {
        FsSoundCall c{};
        fssound_stand_in_call(i, &c);
        n += c.op == kOpPlay && c.handle == handle;
    }
    return n;
}

// Lit counts of the attitude directors' WINDSHEAR warning.
bool windshear_lit(int count) {
    return (count >= 1 && count <= 7) || (count >= 17 && count <= 23) || (count >= 33 && count <= 39) ||
           (count >= 49 && count <= 55);
}

class FlightCoreScenario : public ModuleTest {
  protected:
    host::Gauge* ap = nullptr;
    host::Gauge* dual = nullptr;
    host::Gauge* single = nullptr;
    host::Gauge* alert = nullptr;
    host::Gauge* gpws = nullptr;

    void SetUp() override {
        fssound_stand_in_reset();
        ASSERT_TRUE(load("jetpanel"));
        // Powered, airborne and level, well above the ground, gear up.
        host.set(SimVar::PanelPower, 1);
        host.set(SimVar::DisplayPower, 1);
        host.set(SimVar::AutopilotAirspeedHoldKnots, 250);
        host.set(SimVar::IndicatedAirspeedKnots, 250);
        host.set(SimVar::OnGround, 0);
        host.set(SimVar::RadioAltitudeMetres, 3000);
        host.set(SimVar::VerticalSpeedRaw, 0);
        host.set(SimVar::GearPosition, 0);
        host.set(SimVar::WindSpeed, 0);
    }

    host::Gauge* put(const char* name) {
        host::Gauge* g = host.install(name);
        EXPECT_NE(g, nullptr) << name;
        return g;
    }
    // One refresh of the panel: the writers of shared state first, as a host
    // drawing the panel top to bottom might, then the readers.
    void refresh_panel(int times = 1) {
        for (int i = 0; i < times; ++i)
            for (host::Gauge* g : {gpws, ap, dual, single, alert})
                if (g) g->refresh();
    }
    void click(host::Gauge* g, Point p, int times = 1) {
        for (int i = 0; i < times; ++i) ASSERT_TRUE(g->click(p.x, p.y));
    }
    // An attitude director element addressed by its dual-build position.
    static uint32_t at(host::Gauge* g, adi::Position p) {
        return adi::position(g->name() == "adi_efis_single" ? adi::kSingleLayout : adi::kDualLayout, p);
    }
    double adi_value(host::Gauge* g, adi::Position p, host::Axis axis = host::kMain) {
        return g->value(at(g, p), axis);
    }
    int image(host::Gauge* g, adi::Position p) { return static_cast<int>(g->value(at(g, p))); }
    bool adi_shown(host::Gauge* g, adi::Position p) { return g->visible(at(g, p)); }
    // The vertical speeds the autopilot commanded on one refresh.
    std::vector<uint32_t> commanded_after_refresh() {
        host.clear_logs();
        refresh_panel();
        return host.values_of(KeyEvent::AutopilotVerticalSpeedSet);
    }
};

// Raw vertical speed (1/256 m/s) that the V/S button synchronises to the given ft/min.
double vs_raw_for(double ft_per_min) { return (ft_per_min + (ft_per_min > 0 ? 1 : -1)) / 0.77; }

// ------------------------------------------------------------------ 1

TEST_F(FlightCoreScenario, PressingAltHoldsTheCurrentAltitudeInHundredsAndTheDirectorAndAlertAgree) {
    host.set(SimVar::IndicatedAltitudeFeet, 12345);
    host.set(SimVar::AutopilotMasterEngaged, 1);
    host.set(SimVar::FlightDirectorOn, 1);
    ap = put("autopilot");  // in the air without the host's hold: selection 10000
    dual = put("adi_efis_dual");
    alert = put("alt_alert");
    refresh_panel();
    EXPECT_EQ(image(dual, adi::kStatusMode), kCmd);
    EXPECT_EQ(image(dual, adi::kPitchMode), kBlank);

    host.clear_logs();
    click(ap, kAltButton);
    EXPECT_EQ(host.key_ids(), keys({KeyEvent::AltitudeHoldTarget}));
    EXPECT_EQ(host.values_of(KeyEvent::AltitudeHoldTarget), std::vector<uint32_t>{12300});

    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        host.clear_logs();
        refresh_panel();
        // Speed mode off, then the hold re-asserted, then no vertical-speed mode.
        EXPECT_EQ(host.key_ids(), keys({KeyEvent::MachHoldOff, KeyEvent::AirspeedHoldOff,
                                        KeyEvent::VerticalSpeedHoldOff, KeyEvent::AltitudeHoldTarget,
                                        KeyEvent::AltitudeHoldOn, KeyEvent::VerticalSpeedHoldOff}));
        EXPECT_EQ(host.values_of(KeyEvent::AltitudeHoldTarget), std::vector<uint32_t>{12300});
        EXPECT_EQ(ap->value(kApAltLamp), 1);
        EXPECT_EQ(ap->text(kApAltitudeWindow), "12300");
        EXPECT_EQ(image(dual, adi::kPitchMode), kAltHld);
        EXPECT_EQ(image(dual, adi::kArmedPitchMode), kBlank);
        EXPECT_TRUE(alert->hidden(kAlertLit));  // 45 ft from the selection
    }
    EXPECT_EQ(plays_of(fssound_stand_in_handle_of(kChime)), 0);

    // A second press releases the hold; the hold events stop.
    click(ap, kAltButton);
    host.clear_logs();
    refresh_panel();
    EXPECT_EQ(host.count(KeyEvent::AltitudeHoldOn), 0);
    EXPECT_EQ(host.count(KeyEvent::AltitudeHoldOff), 1);
    EXPECT_EQ(image(dual, adi::kPitchMode), kBlank);
}

// ------------------------------------------------------------------ 2

TEST_F(FlightCoreScenario, ClimbOutWithTheFlightDirectorCapturesTheSelectedAltitudeBy500FeetBelowIt) {
    host.set(SimVar::OnGround, 1);
    host.set(SimVar::IndicatedAltitudeFeet, 0);
    host.set(SimVar::RadioAltitudeMetres, 0);
    host.set(SimVar::FlightDirectorOn, 1);
    host.set(SimVar::FlightDirectorPitch, 5);
    ap = put("autopilot");  // on the ground: selection 10000, no press counted
    dual = put("adi_efis_dual");
    click(ap, kAltitudeKnobLeft, 5);  // 5000 in 1000-ft steps
    refresh_panel();
    EXPECT_EQ(ap->text(kApAltitudeWindow), "05000");
    EXPECT_EQ(image(dual, adi::kPitchMode), kBlank);  // on the ground

    // Lift-off. The autopilot does not look the ground flag up itself: it goes
    // on seeing the ground until another gauge of the panel has looked it up.
    host.set(SimVar::OnGround, 0);
    host.set(SimVar::VerticalSpeedRaw, 1000);
    host.clear_logs();
    ap->refresh();
    EXPECT_EQ(host.count(KeyEvent::OnGroundRefresh), 1);
    dual->refresh();
    host.clear_logs();
    ap->refresh();
    EXPECT_EQ(host.count(KeyEvent::OnGroundRefresh), 0);

    for (double altitude = 100; altitude <= 4500; altitude += 100) {
        SCOPED_TRACE(altitude);
        host.set(SimVar::IndicatedAltitudeFeet, altitude);
        host.set(SimVar::RadioAltitudeMetres, altitude * 0.3048);
        host.clear_logs();
        refresh_panel();
        EXPECT_EQ(host.count(KeyEvent::AltitudeHoldTarget), 0);
        EXPECT_EQ(ap->value(kApAltLamp), 0);
        EXPECT_EQ(image(dual, adi::kPitchMode), kBlank);
        // Without a vertical mode the director holds a fixed nose-up attitude.
        const double target = altitude * 0.3048 < 300 ? -12 : -10;
        EXPECT_EQ(adi_value(dual, adi::kFdPitchBar, host::kY), target * -5);
    }

    host.set(SimVar::IndicatedAltitudeFeet, 4510);  // 490 ft below: captured
    host.clear_logs();
    refresh_panel();
    const std::vector<uint32_t> sent = host.key_ids();
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(std::vector<uint32_t>(sent.end() - 3, sent.end()),
              keys({KeyEvent::VerticalSpeedHoldOff, KeyEvent::AltitudeHoldTarget, KeyEvent::AltitudeHoldOn}));
    EXPECT_EQ(host.values_of(KeyEvent::AltitudeHoldTarget), std::vector<uint32_t>{5000});
    EXPECT_EQ(ap->value(kApAltLamp), 1);
    EXPECT_EQ(image(dual, adi::kPitchMode), kAltHld);
    // With a vertical mode the director follows the host's pitch command.
    EXPECT_EQ(adi_value(dual, adi::kFdPitchBar, host::kY), 5 * -5);

    // From now on every refresh holds the selection; while still climbing
    // within 500 ft of it the climb-out capture is made again as well.
    host.set(SimVar::IndicatedAltitudeFeet, 4700);
    host.clear_logs();
    refresh_panel();
    EXPECT_EQ(host.values_of(KeyEvent::AltitudeHoldTarget), (std::vector<uint32_t>{5000, 5000}));
    EXPECT_EQ(host.count(KeyEvent::AltitudeHoldOn), 2);
    host.set(SimVar::VerticalSpeedRaw, 0);  // levelled off
    host.clear_logs();
    refresh_panel();
    EXPECT_EQ(host.values_of(KeyEvent::AltitudeHoldTarget), std::vector<uint32_t>{5000});
    EXPECT_EQ(host.count(KeyEvent::AltitudeHoldOn), 1);
    EXPECT_EQ(image(dual, adi::kPitchMode), kAltHld);
}

TEST_F(FlightCoreScenario, AnyVerticalModePressInTheAirStopsTheClimbOutCapture) {
    host.set(SimVar::OnGround, 1);
    host.set(SimVar::IndicatedAltitudeFeet, 0);
    host.set(SimVar::FlightDirectorOn, 1);
    ap = put("autopilot");
    dual = put("adi_efis_dual");
    click(ap, kAltitudeKnobLeft, 5);  // 5000
    refresh_panel();
    host.set(SimVar::OnGround, 0);
    host.set(SimVar::VerticalSpeedRaw, 1000);
    host.set(SimVar::IndicatedAltitudeFeet, 2000);
    refresh_panel();
    click(ap, kAltButton, 2);  // on and off again: two presses in the air
    for (double altitude : {4501.0, 4800.0, 4999.0}) {
        host.set(SimVar::IndicatedAltitudeFeet, altitude);
        host.clear_logs();
        refresh_panel();
        EXPECT_EQ(host.count(KeyEvent::AltitudeHoldTarget), 0) << altitude;
        EXPECT_EQ(image(dual, adi::kPitchMode), kBlank) << altitude;
        // Once a vertical mode has been pressed the director bar stands still.
        EXPECT_EQ(adi_value(dual, adi::kFdPitchBar, host::kY), 0) << altitude;
    }
}

// ------------------------------------------------------------------ 3

TEST_F(FlightCoreScenario, VerticalSpeedAndLevelChangeCommandTheirRatesAndEndInAltitudeHold) {
    host.set(SimVar::IndicatedAltitudeFeet, 8000);
    host.set(SimVar::AutopilotMasterEngaged, 1);
    host.set(SimVar::FlightDirectorOn, 1);
    host.set(SimVar::AutothrottleArmed, 1);
    host.set(SimVar::IndicatedAirspeedKnots, 280);
    ap = put("autopilot");  // selection 10000, speed mode off
    host.set(SimVar::AutopilotAirspeedHold, 1);  // the host's speed hold, as the autothrottle flies it
    dual = put("adi_efis_dual");
    single = put("adi_efis_single");

    // V/S at +3000 ft/min toward 10000 ft.
    host.set(SimVar::VerticalSpeedRaw, vs_raw_for(3000));
    click(ap, kVsButton);
    struct VsCase {
        double altitude;
        int32_t commanded;
    };
    for (VsCase c : {VsCase{8000, 3000}, VsCase{9000, 3000}, VsCase{9001, 1500}, VsCase{9750, 1500}}) {
        host.set(SimVar::IndicatedAltitudeFeet, c.altitude);
        EXPECT_EQ(commanded_after_refresh(), std::vector<uint32_t>{fpm(c.commanded)}) << c.altitude;
        EXPECT_TRUE(ap->visible(kApVsWindow));
        EXPECT_EQ(ap->text(kApVsWindow), "+3000");
        for (host::Gauge* g : {dual, single}) EXPECT_EQ(image(g, adi::kPitchMode), kVs) << c.altitude;
    }
    host.set(SimVar::IndicatedAltitudeFeet, 9751);  // 249 ft below
    host.clear_logs();
    refresh_panel();
    EXPECT_EQ(host.values_of(KeyEvent::AltitudeHoldTarget), (std::vector<uint32_t>{0, 10000}));
    EXPECT_EQ(ap->value(kApVsLamp), 0);
    EXPECT_EQ(ap->value(kApAltLamp), 1);
    for (host::Gauge* g : {dual, single}) EXPECT_EQ(image(g, adi::kPitchMode), kAltHld);

    // Level change up to 25000: turning the knob first leaves the hold for V/S,
    // the level-change press then takes over from V/S.
    host.set(SimVar::VerticalSpeedRaw, 0);
    click(ap, kAltitudeKnobRight, 15);
    EXPECT_EQ(commanded_after_refresh(), std::vector<uint32_t>{0});
    EXPECT_EQ(ap->value(kApVsLamp), 1);
    EXPECT_EQ(ap->value(kApAltLamp), 0);
    EXPECT_EQ(ap->text(kApVsWindow), " 0000");
    // A vertical speed of zero is announced as an altitude hold.
    for (host::Gauge* g : {dual, single}) EXPECT_EQ(image(g, adi::kPitchMode), kAltHld);
    host.clear_logs();
    click(ap, kLevelChangeButton);
    EXPECT_EQ(host.values_of(KeyEvent::AutopilotAirspeedSet), std::vector<uint32_t>{280});
    struct LcCase {
        double altitude, vs_raw;
        int32_t commanded;
    };
    const LcCase climb[] = {{9751, 0, 2500},     {9999, 2000, 2500},  {10000, 2000, 2250}, {19999, 2000, 2250},
                            {20000, 2000, 2000}, {24000, 1600, 2000}, {24001, 1501, 1500}, {24001, 1500, 2000}};
    for (const LcCase& c : climb) {
        host.set(SimVar::IndicatedAltitudeFeet, c.altitude);
        host.set(SimVar::VerticalSpeedRaw, c.vs_raw);
        EXPECT_EQ(commanded_after_refresh(), std::vector<uint32_t>{fpm(c.commanded)}) << c.altitude << " " << c.vs_raw;
        EXPECT_TRUE(ap->hidden(kApVsWindow));
        EXPECT_EQ(ap->value(kApLevelChangeLamp), 1);
        EXPECT_EQ(ap->value(kApVsLamp), 0);
        EXPECT_EQ(ap->value(kApSpdLamp), 0);
        for (host::Gauge* g : {dual, single}) {
            EXPECT_EQ(image(g, adi::kPitchMode), kPitchMcpSpd) << c.altitude;
            EXPECT_EQ(image(g, adi::kThrottleMode), kN1) << c.altitude;
        }
    }
    host.set(SimVar::IndicatedAltitudeFeet, 24751);
    refresh_panel();
    EXPECT_EQ(host.values_of(KeyEvent::AltitudeHoldTarget).back(), 25000u);
    EXPECT_EQ(ap->value(kApLevelChangeLamp), 0);
    EXPECT_EQ(ap->value(kApAltLamp), 1);
    EXPECT_EQ(ap->value(kApSpdLamp), 1);  // the capture leaves speed mode on
    for (host::Gauge* g : {dual, single}) {
        EXPECT_EQ(image(g, adi::kPitchMode), kAltHld);
        EXPECT_EQ(image(g, adi::kThrottleMode), kThrottleMcpSpd);
    }

    // Level change down to 10000.
    host.set(SimVar::VerticalSpeedRaw, 0);
    host.set(SimVar::Engine1ThrustLever, 1000);
    click(ap, kAltitudeKnobLeft, 15);
    click(ap, kLevelChangeButton);
    const LcCase descent[] = {{24751, 0, -2800},     {11000, -3000, -2800}, {10999, -3000, -1500},
                              {11000, -1600, -2800}, {10999, -1600, -1500}, {10999, -1500, -2200},
                              {10999, 0, -2200},     {10251, -1501, -1500}};
    for (const LcCase& c : descent) {
        host.set(SimVar::IndicatedAltitudeFeet, c.altitude);
        host.set(SimVar::VerticalSpeedRaw, c.vs_raw);
        EXPECT_EQ(commanded_after_refresh(), std::vector<uint32_t>{fpm(c.commanded)}) << c.altitude << " " << c.vs_raw;
        for (host::Gauge* g : {dual, single}) {
            EXPECT_EQ(image(g, adi::kPitchMode), kPitchMcpSpd) << c.altitude;
            EXPECT_EQ(image(g, adi::kThrottleMode), kRetard) << c.altitude;
        }
    }
    host.set(SimVar::IndicatedAltitudeFeet, 10249);
    host.clear_logs();
    refresh_panel();
    EXPECT_EQ(host.values_of(KeyEvent::AltitudeHoldTarget), (std::vector<uint32_t>{0, 10000}));
    for (host::Gauge* g : {dual, single}) EXPECT_EQ(image(g, adi::kPitchMode), kAltHld);
}

TEST_F(FlightCoreScenario, LevelChangeWaitsForTheAutothrottleAndTheDirectorsShowNoSpeedMode) {
    host.set(SimVar::IndicatedAltitudeFeet, 15000);
    host.set(SimVar::AutopilotMasterEngaged, 1);
    host.set(SimVar::FlightDirectorOn, 1);
    ap = put("autopilot");
    dual = put("adi_efis_dual");
    click(ap, kLevelChangeButton);  // selection 10000, descending, autothrottle not armed
    host.clear_logs();
    refresh_panel();
    EXPECT_EQ(host.count(KeyEvent::AutopilotVerticalSpeedSet), 0);
    EXPECT_EQ(host.count(KeyEvent::VerticalSpeedHoldOff), 1);
    EXPECT_EQ(image(dual, adi::kPitchMode), kBlank);
    host.set(SimVar::AutothrottleArmed, 1);
    EXPECT_EQ(commanded_after_refresh(), std::vector<uint32_t>{fpm(-2800)});
    EXPECT_EQ(image(dual, adi::kPitchMode), kPitchMcpSpd);
}

// ------------------------------------------------------------------ 4

class FlightCoreDisconnect : public FlightCoreScenario {
  protected:
    int ap_refreshes = 0;  // since module load: the warning's phase is this modulo 4
    uint32_t disc = 0, solenoid = 0;

    void SetUp() override {
        FlightCoreScenario::SetUp();
        host.set(SimVar::IndicatedAltitudeFeet, 20000);
        host.set(SimVar::AutopilotMasterEngaged, 1);
        host.set(SimVar::FlightDirectorOn, 1);
        ap = put("autopilot");
        dual = put("adi_efis_dual");
        gpws = put("gpws");
        ASSERT_TRUE(ap && dual && gpws);
        disc = fssound_stand_in_handle_of(kDisconnect);
        solenoid = fssound_stand_in_handle_of(kSolenoid);
        ASSERT_NE(disc, 0u);
        ASSERT_NE(solenoid, 0u);
        step(8);
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            refresh_panel();
            ++ap_refreshes;
        }
    }
    // The sound calls of the autopilot's own slots (the warning computer
    // checks its callouts on every refresh as well).
    std::vector<FsSoundCall> autopilot_sound_calls() {
        std::vector<FsSoundCall> out;
        for (int32_t i = 0; i < fssound_stand_in_call_count(); ++i) {
            FsSoundCall c{};
            fssound_stand_in_call(i, &c);
            const bool ours = c.op == kOpLoad ? (std::string(c.file) == kDisconnect || std::string(c.file) == kSolenoid)
                                              : (c.handle == disc || c.handle == solenoid ||
                                                 c.handle == fssound_stand_in_handle_of(kSolenoid));
            if (ours) out.push_back(c);
        }
        return out;
    }
    // Plays of the disconnect warning on each of the next refreshes.
    std::vector<int> plays_per_refresh(int n) {
        std::vector<int> out;
        for (int i = 0; i < n; ++i) {
            fssound_stand_in_clear_calls();
            step();
            out.push_back(plays_of(disc));
        }
        return out;
    }
};

TEST_F(FlightCoreDisconnect, DisengagingSoundsTheWarningFromTheSampleThatSeesItUntilTheNextThatAgrees) {
    // The warning samples the engage state on the first and second of every
    // four refreshes; the disengagement is sounded on one to three refreshes
    // depending on where in that cycle it falls.
    const std::vector<int> expected[4] = {
        {1, 0, 0, 0, 0, 0, 0, 0},  // next refresh samples first: the second sample agrees one later
        {1, 1, 1, 0, 0, 0, 0, 0},  // next refresh samples second: three refreshes to the next first sample
        {0, 0, 1, 0, 0, 0, 0, 0},
        {0, 1, 0, 0, 0, 0, 0, 0},
    };
    for (int phase = 0; phase < 4; ++phase) {
        SCOPED_TRACE(phase);
        host.set(SimVar::AutopilotMasterEngaged, 1);
        step(8);
        while (ap_refreshes % 4 != phase) step();
        EXPECT_EQ(image(dual, adi::kStatusMode), kCmd);
        host.set(SimVar::AutopilotMasterEngaged, 0);
        EXPECT_EQ(plays_per_refresh(8), expected[phase]);
        EXPECT_EQ(image(dual, adi::kStatusMode), kFd);
    }
    // Engaging again is silent.
    fssound_stand_in_clear_calls();
    host.set(SimVar::AutopilotMasterEngaged, 1);
    step(8);
    EXPECT_EQ(plays_of(disc), 0);
    EXPECT_EQ(plays_of(solenoid), 0);
}

TEST_F(FlightCoreDisconnect, EngageBarClickIsTheHostsToggleAndTheWarningFollowsTheHostState) {
    host.clear_logs();
    click(ap, kEngageBar);
    EXPECT_EQ(host.key_ids(), keys({KeyEvent::AutopilotMasterToggle}));
    // Nothing sounds until the host reports the autopilot off.
    fssound_stand_in_clear_calls();
    step(4);
    EXPECT_EQ(plays_of(disc), 0);
    host.set(SimVar::AutopilotMasterEngaged, 0);
    step(4);
    const int n = plays_of(disc);
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 3);
}

TEST_F(FlightCoreDisconnect, WarningThatWillNotReloadFallsBackToTheSolenoidOnce) {
    fssound_stand_in_set_play_result(disc, 0);
    fssound_stand_in_set_load_result(kDisconnect, 0);
    while (ap_refreshes % 4 != 0) step();
    host.set(SimVar::AutopilotMasterEngaged, 0);
    fssound_stand_in_clear_calls();
    step();  // the first sample sees it
    const std::vector<FsSoundCall> calls = autopilot_sound_calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].op, kOpPlay);
    EXPECT_EQ(calls[0].handle, disc);
    EXPECT_EQ(calls[1].op, kOpUnload);  // the refused warning is released first
    EXPECT_EQ(calls[2].op, kOpLoad);
    EXPECT_EQ(std::string(calls[2].file), kDisconnect);
    EXPECT_EQ(calls[3].op, kOpPlay);
    EXPECT_EQ(calls[3].handle, solenoid);

    // The warning's slot is now marked not loaded: later disengagements are silent.
    host.set(SimVar::AutopilotMasterEngaged, 1);
    step(8);
    fssound_stand_in_clear_calls();
    host.set(SimVar::AutopilotMasterEngaged, 0);
    step(8);
    EXPECT_TRUE(autopilot_sound_calls().empty());
}

TEST_F(FlightCoreDisconnect, RefusedSolenoidIsReloadedOnceAndPlayedWhenTheWarningCannotBe) {
    fssound_stand_in_set_play_result(disc, 0);
    fssound_stand_in_set_load_result(kDisconnect, 0);
    fssound_stand_in_set_play_result(solenoid, 0);
    while (ap_refreshes % 4 != 0) step();
    host.set(SimVar::AutopilotMasterEngaged, 0);
    fssound_stand_in_clear_calls();
    step();
    const std::vector<FsSoundCall> calls = autopilot_sound_calls();
    ASSERT_EQ(calls.size(), 7u);  // each refused sound is released before its file loads again
    EXPECT_EQ(calls[3].op, kOpPlay);
    EXPECT_EQ(calls[3].handle, solenoid);
    EXPECT_EQ(calls[4].op, kOpUnload);
    EXPECT_EQ(calls[4].handle, solenoid);
    EXPECT_EQ(calls[5].op, kOpLoad);
    EXPECT_EQ(std::string(calls[5].file), kSolenoid);
    EXPECT_EQ(calls[6].op, kOpPlay);
    EXPECT_NE(calls[6].handle, 0u);
    EXPECT_EQ(calls[6].handle, fssound_stand_in_handle_of(kSolenoid));
}

TEST_F(FlightCoreScenario, WarningFileMissingAtInstallLeavesDisengagementSilent) {
    fssound_stand_in_set_load_result(kDisconnect, 0);
    host.set(SimVar::IndicatedAltitudeFeet, 20000);
    host.set(SimVar::AutopilotMasterEngaged, 1);
    ap = put("autopilot");
    dual = put("adi_efis_dual");
    refresh_panel(8);
    fssound_stand_in_clear_calls();
    host.set(SimVar::AutopilotMasterEngaged, 0);
    refresh_panel(8);
    EXPECT_EQ(fssound_stand_in_call_count(), 0);
}

// ------------------------------------------------------------------ 5

TEST_F(FlightCoreScenario, WindshearFlashesOnBothAttitudeDirectorsInTheWarningsRhythm) {
    host.set(SimVar::RadioAltitudeMetres, 400);
    gpws = put("gpws");
    dual = put("adi_efis_dual");
    single = put("adi_efis_single");
    // The windshear detector as the warning computer works: it samples the
    // speed at cycle 0 and cycle 32 of its 65-refresh cycle and counts
    // 1..99, 0, 1.. while the two samples differ by more than 5.
    int refresh = 0, cycle = 0, count = 0, lit_refreshes = 0;
    double sample_a = 0, sample_b = 0;
    auto fly = [&] {
        ++refresh;
        host.set(SimVar::WindSpeed, (refresh % 65) < 32 ? 0 : 10);  // a gust in every second half
        refresh_panel();
    };
    while (refresh < 300) {
        fly();
        const double wind = (refresh % 65) < 32 ? 0 : 10;
        cycle = cycle + 1 > 64 ? 0 : cycle + 1;
        if (cycle == 0) sample_a = wind;
        if (cycle == 32) sample_b = wind;
        const double d = sample_a - sample_b;
        count = (d < -5 || d > 5) ? (count + 1 > 99 ? 0 : count + 1) : 0;
        for (host::Gauge* g : {dual, single})
            ASSERT_EQ(adi_shown(g, adi::kWindshear), windshear_lit(count))
                << g->name() << " refresh " << refresh << " count " << count;
        lit_refreshes += windshear_lit(count);
    }
    EXPECT_GT(lit_refreshes, 50);
    for (host::Gauge* g : {dual, single}) EXPECT_EQ(g->text(at(g, adi::kWindshear)), "WINDSHEAR");

    // Touching down clears the counter: both warnings go out on that refresh.
    for (int i = 0; i < 100 && !adi_shown(dual, adi::kWindshear); ++i) fly();
    ASSERT_TRUE(adi_shown(dual, adi::kWindshear));
    host.set(SimVar::OnGround, 1);
    refresh_panel();
    EXPECT_FALSE(adi_shown(dual, adi::kWindshear));
    EXPECT_FALSE(adi_shown(single, adi::kWindshear));
}

TEST_F(FlightCoreScenario, WithoutTheWarningComputerWindshearNeverFlashes) {
    host.set(SimVar::RadioAltitudeMetres, 400);
    dual = put("adi_efis_dual");
    single = put("adi_efis_single");
    for (int refresh = 1; refresh <= 130; ++refresh) {
        host.set(SimVar::WindSpeed, (refresh % 65) < 32 ? 0 : 10);
        refresh_panel();
        ASSERT_FALSE(adi_shown(dual, adi::kWindshear)) << refresh;
        ASSERT_FALSE(adi_shown(single, adi::kWindshear)) << refresh;
    }
}

// ------------------------------------------------------------------ 6

TEST_F(FlightCoreScenario, DecisionHeightSetOnTheSingleMovesTheDualsReadoutAndTheMinimumsCallout) {
    host.set(SimVar::RadioAltitudeMetres, 400);
    gpws = put("gpws");
    dual = put("adi_efis_dual");
    single = put("adi_efis_single");
    const uint32_t minimums = fssound_stand_in_handle_of(kMinimums);
    refresh_panel();
    EXPECT_EQ(dual->text(at(dual, adi::kDecisionHeight)), "DH200");

    click(single, kDhDown, 20);  // 100 ft
    refresh_panel();
    EXPECT_EQ(dual->text(at(dual, adi::kDecisionHeight)), "DH100");
    EXPECT_EQ(single->text(at(single, adi::kDecisionHeight)), "DH100");
    EXPECT_EQ(adi_value(dual, adi::kWhiteDhMarker), 100);

    // Approach: gear down, descending. 100 ft is 30.479 m for both instruments.
    host.set(SimVar::GearPosition, 16383);
    host.set(SimVar::VerticalSpeedRaw, -300);
    fssound_stand_in_clear_calls();
    for (double ra : {200.0, 100.0, 61.0, 30.48}) {
        host.set(SimVar::RadioAltitudeMetres, ra);
        refresh_panel();
        EXPECT_TRUE(adi_shown(dual, adi::kWhiteRadioAltitude)) << ra;
        EXPECT_FALSE(adi_shown(dual, adi::kYellowRadioAltitude)) << ra;
    }
    EXPECT_EQ(plays_of(minimums), 0);  // the old 200 ft (60.958 m) was passed silently
    host.set(SimVar::RadioAltitudeMetres, 30.47);
    refresh_panel();
    EXPECT_EQ(plays_of(minimums), 1);
    for (host::Gauge* g : {dual, single}) {
        EXPECT_TRUE(adi_shown(g, adi::kYellowRadioAltitude)) << g->name();
        EXPECT_FALSE(adi_shown(g, adi::kWhiteRadioAltitude)) << g->name();
    }
    refresh_panel(5);
    EXPECT_EQ(plays_of(minimums), 1);  // once per descent

    // Go around, raise the decision height on the single to 300 ft (91.437 m), come back.
    host.set(SimVar::VerticalSpeedRaw, 300);
    host.set(SimVar::RadioAltitudeMetres, 400);
    refresh_panel();
    click(single, kDhUp, 40);
    refresh_panel();
    EXPECT_EQ(dual->text(at(dual, adi::kDecisionHeight)), "DH300");
    EXPECT_EQ(adi_value(dual, adi::kWhiteDhMarker), 300);
    host.set(SimVar::VerticalSpeedRaw, -300);
    fssound_stand_in_clear_calls();
    host.set(SimVar::RadioAltitudeMetres, 91.44);
    refresh_panel();
    EXPECT_EQ(plays_of(minimums), 0);
    EXPECT_TRUE(adi_shown(dual, adi::kWhiteRadioAltitude));
    host.set(SimVar::RadioAltitudeMetres, 91.43);
    refresh_panel();
    EXPECT_EQ(plays_of(minimums), 1);
    EXPECT_TRUE(adi_shown(dual, adi::kYellowRadioAltitude));
}

// ------------------------------------------------------------------ 7

TEST_F(FlightCoreScenario, AltitudeAlertWatchesTheAltitudeSelectedOnTheAutopilotKnob) {
    host.set(SimVar::IndicatedAltitudeFeet, 20000);
    ap = put("autopilot");  // selection 10000
    alert = put("alt_alert");
    const uint32_t chime = fssound_stand_in_handle_of(kChime);
    click(ap, kAltitudeKnobRight, 5);   // 15000 in 1000-ft steps
    click(ap, kAltitudeKnobCentre);     // now 100-ft steps
    click(ap, kAltitudeKnobRight, 3);   // 15300
    refresh_panel();
    EXPECT_EQ(ap->text(kApAltitudeWindow), "15300");
    EXPECT_TRUE(ap->visible(22));  // the 100-ft knob face

    struct Case {
        double altitude;
        bool lit;
        int chimes;  // total so far
    };
    const Case flight[] = {
        {15300, false, 0}, {15000, false, 0},  // exactly 300 ft: outside the band
        {14999, true, 1},  {14700, true, 1},   // chimes once on entering
        {14400, false, 1},                     // exactly 900 ft: outside
        {14401, true, 2},  {16199, true, 2},   // across the selection inside the band: no new chime
        {16200, false, 2}, {16000, true, 3},
    };
    fssound_stand_in_clear_calls();
    for (const Case& c : flight) {
        host.set(SimVar::IndicatedAltitudeFeet, c.altitude);
        refresh_panel();
        EXPECT_EQ(alert->visible(kAlertLit), c.lit) << c.altitude;
        EXPECT_TRUE(alert->visible(0)) << c.altitude;
        EXPECT_EQ(plays_of(chime), c.chimes) << c.altitude;
    }

    // At 16000 ft, the knob walks the selection up through the aircraft:
    // the light follows each new selection.
    struct Turn {
        int clicks;
        uint32_t selected;
        bool lit;
        int chimes;
    };
    for (Turn t : {Turn{3, 15600, true, 3}, Turn{4, 16000, false, 3}, Turn{3, 16300, false, 3},
                   Turn{1, 16400, true, 4}}) {
        click(ap, kAltitudeKnobRight, t.clicks);
        refresh_panel();
        EXPECT_EQ(ap->text(kApAltitudeWindow), std::to_string(t.selected)) << t.selected;
        EXPECT_EQ(alert->visible(kAlertLit), t.lit) << t.selected;
        EXPECT_EQ(plays_of(chime), t.chimes) << t.selected;
    }
}

}  // namespace
