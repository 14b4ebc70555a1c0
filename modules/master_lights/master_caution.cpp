// Master caution lamp "Master caution lite": amber, lit while one of three
// monitored conditions is present and not yet acknowledged by a click on the
// lamp, or while another gauge holds "cautiontst" for a lamp test.
//
// Reads variables: MasterCautionInputA (135), Engine2SoundCautionInput (170), MasterCautionInputC (326), OnGround
//   (60).
// Publishes the named variable "cautiontst" (the lamp test) from install to kill.
#include "modules/master_lights/master_lights.h"

namespace {
using namespace gauge;
using namespace master_lights;

extern GaugeHeaderB610 header;

// Published as "cautiontst" from install to kill; no gauge of ours writes it.
int32_t caution_test = 0;
Latches latches{0, 0, 0};

VarRecord input_a = var(SimVar::MasterCautionInputA);
VarRecord input_b = var(SimVar::Engine2SoundCautionInput);
VarRecord input_c = var(SimVar::MasterCautionInputC);
VarRecord on_ground = var(SimVar::OnGround);

constexpr char kLampTestName[] = "cautiontst";

// The records are refreshed in this order wherever the inputs are read.
CautionInputs read_inputs() {
    lookup_var(&input_a);
    lookup_var(&input_b);
    lookup_var(&input_c);
    lookup_var(&on_ground);
    return CautionInputs{input_a.f64(), input_b.f64(), input_c.f64(), on_ground.f64()};
}

void initialize_inputs() {
    initialize_var(&input_a);
    initialize_var(&input_b);
    initialize_var(&on_ground);
    initialize_var(&input_c);
}

double GAUGE_CALL lamp(VarRecord*) { return caution_lamp(latches, read_inputs(), caution_test); }

int32_t GAUGE_CALL acknowledge_click(ClickPoint*, uint32_t) {
    acknowledge(latches, read_inputs());
    return 0;
}

constinit Chain<StaticImageB610, IconB610> chain{&header,
    unlit_lamp(),
    lit_lamp(lamp),
};

constinit MouseRectB mouse[] = {
    mouse_parent(),
    lamp_button(acknowledge_click),
    mouse_parent_end(),
    mouse_end(),
};

ElementHeader* root() { return chain.root(); }

// The routines with nothing of this module's own around them.
using Forward = StaticForwarding<chain, mouse, header>;
constexpr auto& query = Forward::query;
void GAUGE_CALL install(void* resource_handle) {
    element_list_install(root(), resource_handle);
    initialize_inputs();
    register_var_by_name(&caution_test, kNamedVarType, kLampTestName);
    mouse_list_install(mouse, &header, root_image_size(root()));
    mouse_list_register(mouse, &header);
}
void GAUGE_CALL initialize() {
    element_list_initialize(root());
    initialize_inputs();
}
void GAUGE_CALL update() {
    element_list_update(root());
    rearm(latches, read_inputs());
}
constexpr auto& generate = Forward::generate;
constexpr auto& draw = Forward::draw;
void GAUGE_CALL kill() {
    kill_lists(root(), mouse, &header);
    unregister_var_by_name(kLampTestName);
}

constinit GaugeHeaderB610 header = header610("Master caution lite", chain.element_list(), 41)
                                       .routines(Routines{query, install, initialize, update, generate, draw, kill});

}  // namespace

extern "C" {
GAUGE_EXPORTED constinit auto Linkage = gauge::module_linkage(gauge::module_nothing, gauge::module_nothing, 0, &header);
}
