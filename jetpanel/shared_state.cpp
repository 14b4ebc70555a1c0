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

VarRecord direct_vars[kDirectVars];

namespace {
// Open addressing over ids outside the catalogue's range; a record is claimed
// on the first use of its id, never freed. When every slot is taken the last
// one is shared (no catalogue id ever gets here).
constexpr uint32_t kOverflowSlots = 64;
VarRecord overflow[kOverflowSlots];
}  // namespace

VarRecord& overflow_var(uint32_t key) {
    uint32_t i = (key * 2654435761u) % kOverflowSlots;
    for (uint32_t probes = 0; probes < kOverflowSlots; ++probes, i = (i + 1) % kOverflowSlots) {
        if (overflow[i].id == key) return overflow[i];
        if (overflow[i].id == 0) {
            overflow[i].id = key;
            return overflow[i];
        }
    }
    return overflow[kOverflowSlots - 1];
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

}  // namespace jetpanel
