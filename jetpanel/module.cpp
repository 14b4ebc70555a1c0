// The main panel module's Linkage: module id 0x13 and its gauges in list order.
#include "jetpanel/jetpanel.h"

namespace {
#define JETPANEL_GAUGE(name) &jetpanel::name##_header,
constexpr const void* kGauges[] = {
#include "jetpanel/gauge_list.inc"
};
#undef JETPANEL_GAUGE
}  // namespace

extern "C" {
GAUGE_EXPORTED constinit gauge::ModuleLinkage<sizeof kGauges / sizeof kGauges[0]> Linkage =
    gauge::module_linkage_of(gauge::module_nothing, gauge::module_nothing, 0, kGauges);
}
