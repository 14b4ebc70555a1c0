// The stand-ins' shared record.
#include "adf2mod_control.h"

#include <cstring>

namespace {
Adf2StandIn record;
}

ADF2CTL_API Adf2StandIn* ADF2CTL_CALL adf2_stand_in() { return &record; }

ADF2CTL_API void ADF2CTL_CALL adf2_stand_in_reset() {
    // The mapped count is carried over the memset because copies loaded before a reset still
    // report -1 when they unmap; without it the count would go negative.
    const int32_t mapped = record.mapped;
    std::memset(&record, 0, sizeof record);
    record.mapped = mapped;
    record.distance = 12.5;
    std::strcpy(record.ident, "ADFTWO");
}

ADF2CTL_API void ADF2CTL_CALL adf2_stand_in_mapped(int32_t delta) {
    record.mapped += delta;
    if (delta > 0) ++record.loads;
    if (delta < 0) ++record.unloads;
}
