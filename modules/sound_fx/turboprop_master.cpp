// Turboprop master switch: a three-position master bar (centre off, down,
// up) for a twin turboprop. Down or up, it holds 41 switch variables of the
// aircraft's other gauges at 1 (centred, at 0) on every update. Every click
// plays the switch sound. Put down straight from the centre it is on ground
// power: if the aircraft then rolls faster than 5 knots, the ground power
// unit is run over: a crash, a damaged propeller sound looping until engine
// 2's input falls below 100, and key events every update while rolling plus
// one more 18 ticks after the last of them.
#include "frame/gauge_frame.h"
#include "resource_sound.h"

namespace {
using namespace gauge;

extern GaugeHeaderB610 header;

enum Position : uint32_t { kHousing, kBarDown, kBarUp, kBarCentred };
enum Bar : int32_t { kCentre = 0, kDown = 1, kUp = 2 };

constexpr double kRollingKnots = 5.0;
constexpr double kPropellerStopInput = 100.0;
constexpr int32_t kEndDelayTicks = 18;
constexpr int32_t kEndSent = -1;

// --- module state
int32_t bar = kCentre;
int32_t ground_power = 0;
int32_t deadline_tick = 0;

// The other gauges' switch variables, written in this order.
constexpr const char* kSwitchNames[] = {
    "batt1_on",    "volts_on",    "startvolts1_on", "gen_on",         "nav_on",      "land_on",     "pitot_on",
    "strobe_on",   "av_on",       "lowvolts_on",    "gen2_on",        "volts2_on",   "startvolts2_on", "batt2_on",
    "flaps_on",    "gen3_on",     "volts3_on",      "startvolts3_on", "batt3_on",    "gen4_on",     "volts4_on",
    "startvolts4_on", "batt4_on", "acamps_on",      "aclamp_off",     "acamps2_on",  "aclamp2_off", "acamps3_on",
    "aclamp3_off", "acamps4_on",  "aclamp4_off",    "spare0",         "spare1",      "spare2",      "spare3",
    "spare4",      "spare5",      "spare6",         "spare7",         "spare8",      "spare9",
};
constexpr uint32_t kSwitchCount = sizeof kSwitchNames / sizeof kSwitchNames[0];
static_assert(kSwitchCount == 41);

// Stand-alone records sit 32 bytes apart.
struct NamedRecord {
    VarRecord record;
    uint32_t pad;
};
static_assert(sizeof(NamedRecord) == 32);
constinit NamedRecord switches[kSwitchCount] = {};

constinit VarRecord airspeed = var(SimVar::IndicatedAirspeedKnots);
constinit VarRecord engine2_input = var(SimVar::Engine2SoundCautionInput);
constinit VarRecord tick_counter = var(SimVar::TickCounter);

constexpr const char* kSounds[] = {"GPUCRASH", "DAMPROP", "MASTER"};
enum SoundIndex : uint32_t { kCrash, kDamagedProp, kSwitchClunk };
constinit sound_fx::Player player = sound_fx::make_player(sound_fx::kTurbopropStyle, kSounds, 3);

constinit Chain<StaticImageB610, IconB610, IconB610, IconB610> chain{&header,
    image610(4096).at(0, 0).flags(kTransparent),
    icon610(8198, 1).at(0, 0).flags(kTransparent | kErase | kHidden),
    icon610(8195, 1).at(0, 0).flags(kTransparent | kErase | kHidden),
    icon610(8192, 1).at(0, 0).flags(kTransparent | kErase),
};

ElementHeader* root() { return chain.root(); }

// Move the bar: the old picture hidden, the new one shown.
void move_bar(Position from, Position to, int32_t position) {
    hide_element(root(), from);
    show_element(root(), to);
    bar = position;
}

int32_t GAUGE_CALL upper_band(ClickPoint*, uint32_t) {
    sound_fx::sound_play(player, kSwitchClunk, 0);
    if (bar == kCentre) {
        move_bar(kBarCentred, kBarUp, kUp);
        ground_power = 0;
    } else if (bar == kUp) {
        move_bar(kBarUp, kBarCentred, kCentre);
        ground_power = 0;
    } else if (bar == kDown) {
        move_bar(kBarDown, kBarUp, kUp);
    }
    return 0;
}

int32_t GAUGE_CALL lower_band(ClickPoint*, uint32_t) {
    sound_fx::sound_play(player, kSwitchClunk, 0);
    if (bar == kCentre) {
        move_bar(kBarCentred, kBarDown, kDown);
        ground_power = 1;
    } else if (bar == kDown) {
        move_bar(kBarDown, kBarCentred, kCentre);
        ground_power = 0;
    } else if (bar == kUp) {
        move_bar(kBarUp, kBarDown, kDown);
    }
    return 0;
}

constinit MouseRectB mouse[] = {
    mouse_parent(),
    mouse_child(15, 7, 94, 26).hand().single().call(upper_band),
    mouse_child(15, 34, 94, 26).hand().single().call(lower_band),
    mouse_parent_end(),
    mouse_end(),
};

void update_step() {
    const int32_t forced = (bar == kDown || bar == kUp) ? 1 : 0;
    for (NamedRecord& s : switches)
        if (s.record.host_data != nullptr) *static_cast<int32_t*>(s.record.host_data) = forced;
    lookup_var(&airspeed);
    lookup_var(&engine2_input);
    lookup_var(&tick_counter);
    if (ground_power != 1) return;
    const double tick = tick_counter.f64();
    if (airspeed.f64() > kRollingKnots) {
        sound_fx::sound_play(player, kCrash, 0);
        sound_fx::sound_play(player, kDamagedProp, DSBPLAY_LOOPING);
        trigger_key_event(KeyEvent::GroundPowerRolling, 0);
        trigger_key_event(KeyEvent::GroundPowerRollingPair, 0);
        deadline_tick = to_s32(tick + kEndDelayTicks);
    }
    if (static_cast<double>(deadline_tick) == tick) {
        trigger_key_event(KeyEvent::GroundPowerRollingEnd, 0);
        deadline_tick = kEndSent;
    }
    if (engine2_input.f64() < kPropellerStopInput) sound_fx::sound_stop(player, kDamagedProp);
}

// The routines with nothing of this module's own around them.
using Forward = StaticForwarding<chain, mouse, header>;
constexpr auto& query = Forward::query;
void GAUGE_CALL install(void* resource_handle) {
    element_list_install(root(), resource_handle);
    sound_fx::sound_startup(player, static_cast<HMODULE>(resource_handle), GetActiveWindow());
    mouse_list_install(mouse, &header, root_image_size(root()));
    mouse_list_register(mouse, &header);
}
void GAUGE_CALL initialize() {
    element_list_initialize(root());
    for (uint32_t i = 0; i < kSwitchCount; ++i) initialize_var_by_name(&switches[i].record, kSwitchNames[i]);
}
void GAUGE_CALL update() {
    update_step();
    element_list_update(root());
}
constexpr auto& generate = Forward::generate;
constexpr auto& draw = Forward::draw;
void GAUGE_CALL kill() {
    sound_fx::sound_shutdown(player);
    kill_lists(root(), mouse, &header);
}

constinit GaugeHeaderB610 header = header610("Turboprop Master Switch", chain.element_list(), 100)
                                       .routines(Routines{query, install, initialize, update, generate, draw, kill});

}  // namespace

extern "C" {
GAUGE_EXPORTED constinit auto Linkage = gauge::module_linkage(gauge::module_nothing, gauge::module_nothing, 0, &header);
}
