#include "shared_state.h"

namespace jetpanel {

using namespace gauge;

uint32_t decision_height = 200;
uint16_t windshear_count = 0;
int32_t gs_inhibit = 0;
double speed_drum_ones = 0;
double speed_drum_tens = 0;
double speed_drum_hundreds = 0;
int32_t hyd_caution = 0;
int32_t door_caution = 0;
int32_t fuel_low_pressure_caution = 0;
int32_t exit_lights_unarmed = 1;

AutopilotModeState autopilot_mode_state = {};
int32_t alt_step_1000 = 1;

namespace {
// Open addressing over the variable id; 512 slots for the catalogue's 151
// ids. A record is claimed on the first use of its id, never freed.
constexpr uint32_t kSlots = 512;
VarRecord records[kSlots];
}  // namespace

VarRecord& shared_var(SimVar id) {
    const uint32_t key = static_cast<uint32_t>(id);
    uint32_t i = (key * 2654435761u) % kSlots;
    while (records[i].id != 0 && records[i].id != key) i = (i + 1) % kSlots;
    records[i].id = key;
    return records[i];
}

double read_var(SimVar id) {
    VarRecord& r = shared_var(id);
    lookup_var(&r);
    return r.f64();
}

uint32_t read_var_u32(SimVar id) {
    VarRecord& r = shared_var(id);
    lookup_var(&r);
    return r.u32();
}

double peek_var(SimVar id) { return shared_var(id).f64(); }

bool night_rule_n1(double panel_lights, double panel_power) { return panel_lights == 1.0 && panel_power > 0; }
bool night_rule_n2(double panel_lights, double panel_power) { return panel_power > 0 && panel_lights != 0; }

}  // namespace jetpanel
