// Master warning lamp "Master warning lite": red, with no conditions of its
// own; lit only while another gauge holds "mwarningtst" for a lamp test. A
// click on it does nothing.
//
// Reads no variable, sends no key event, plays no sound.
// Publishes the named variable "mwarningtst" (the lamp test) from install to kill.
#include "modules/master_lights/master_lights.h"

namespace {
using namespace gauge;
using namespace master_lights;

extern GaugeHeaderB610 header;

// Published as "mwarningtst" from install to kill; no gauge of ours writes it.
int32_t warning_test = 0;

constexpr char kLampTestName[] = "mwarningtst";

double GAUGE_CALL lamp(VarRecord*) { return warning_lamp(warning_test); }

int32_t GAUGE_CALL ignore_click(ClickPoint*, uint32_t) { return 0; }

constinit Chain<StaticImageB610, IconB610> chain{&header,
    unlit_lamp(),
    lit_lamp(lamp),
};

constinit MouseRectB mouse[] = {
    mouse_parent(),
    lamp_button(ignore_click),
    mouse_parent_end(),
    mouse_end(),
};

ElementHeader* root() { return chain.root(); }

// The routines with nothing of this module's own around them.
using Forward = StaticForwarding<chain, mouse, header>;
constexpr auto& query = Forward::query;
void GAUGE_CALL install(void* resource_handle) {
    element_list_install(root(), resource_handle);
    register_var_by_name(&warning_test, kNamedVarType, kLampTestName);
    mouse_list_install(mouse, &header, root_image_size(root()));
    mouse_list_register(mouse, &header);
}
constexpr auto& initialize = Forward::initialize;
constexpr auto& update = Forward::update;
constexpr auto& generate = Forward::generate;
constexpr auto& draw = Forward::draw;
void GAUGE_CALL kill() {
    kill_lists(root(), mouse, &header);
    unregister_var_by_name(kLampTestName);
}

constinit GaugeHeaderB610 header = header610("Master warning lite", chain.element_list(), 41)
                                       .routines(Routines{query, install, initialize, update, generate, draw, kill});

}  // namespace

extern "C" {
GAUGE_EXPORTED constinit auto Linkage = gauge::module_linkage(gauge::module_nothing, gauge::module_nothing, 0, &header);
}
