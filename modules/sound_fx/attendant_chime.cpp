// Attendant call: a cabin-attendant call button with its call light. A click
// plays the cabin chime (the module's own WAVE resource "SIGN", through
// DirectSound with a 3D listener) and lights the call light for 80 ticks of
// the simulator's tick counter. Without a sound device the light still works.
//
// Reads variables: TickCounter. Plays sounds: the module's "SIGN" resource.
#include <cmath>

#include "frame/gauge_frame.h"
#include "resource_sound.h"

namespace {
using namespace gauge;

extern GaugeHeaderB610 header;

enum Position : uint32_t { kPanel, kCallLight };

// The call light stays lit this many ticks after the last click.
constexpr double kCallLightTicks = 80.0;

// --- module state
constinit VarRecord tick_counter = var(SimVar::TickCounter);
double call_tick = 0.0;
HWND host_window = nullptr;

constexpr const char* kSounds[] = {"SIGN"};
enum SoundIndex : uint32_t { kChime };
constinit sound_fx::Player player = sound_fx::make_player(sound_fx::kChimeStyle, kSounds, 1);

double GAUGE_CALL call_light(VarRecord*);

constexpr auto kFailures = failure_list(Failure{1, 2});

constinit Chain<StaticImageB610, IconB610> chain{&header,
    image610(1000).at(0, 0).flags(kTransparent).failures(kFailures),
    icon610(3000, 1).at(3, 3).flags(kTransparent | kErase | kBright).failures(kFailures).callback(call_light),
};

// Lit (image 0) within 80 ticks of the last click, else not drawn (-1).
double GAUGE_CALL call_light(VarRecord*) {
    lookup_var(&tick_counter);
    return std::fabs(tick_counter.f64() - call_tick) < kCallLightTicks ? 0.0 : -1.0;
}

int32_t GAUGE_CALL call_button(ClickPoint*, uint32_t) {
    sound_fx::sound_play(player, kChime, 0);
    lookup_var(&tick_counter);
    call_tick = tick_counter.f64();
    return 0;
}

constinit MouseRectB mouse[] = {
    mouse_parent().help(42003),
    mouse_child(10, 50, 10, 10).hand().single().call(call_button),
    mouse_parent_end(),
    mouse_end(),
};

ElementHeader* root() { return chain.root(); }
// The routines with nothing of this module's own around them.
using Forward = StaticForwarding<chain, mouse, header>;

constexpr auto& query = Forward::query;
void GAUGE_CALL install(void* resource_handle) {
    initialize_var(&tick_counter);
    install_lists(root(), resource_handle, mouse, &header);
    host_window = FindWindowExA(nullptr, nullptr, "FS98MAIN", nullptr);
    sound_fx::sound_startup(player, static_cast<HMODULE>(resource_handle), host_window);
}
constexpr auto& initialize = Forward::initialize;
constexpr auto& update = Forward::update;
constexpr auto& generate = Forward::generate;
constexpr auto& draw = Forward::draw;
void GAUGE_CALL kill() {
    sound_fx::sound_shutdown(player);
    kill_lists(root(), mouse, &header);
}

constinit GaugeHeaderB610 header = header610("Attendant Call", chain.element_list(), 89)
                                       .routines(Routines{query, install, initialize, update, generate, draw, kill});

}  // namespace

extern "C" {
GAUGE_EXPORTED constinit auto Linkage = gauge::module_linkage(gauge::module_nothing, gauge::module_nothing, 0, &header);
}
