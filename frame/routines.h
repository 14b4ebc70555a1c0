// Forwarding sets of the seven lifecycle routines (gauge header 12..36).
//
// Each routine hands the gauge's root element to the matching host
// element-list service; install and kill also install/register and
// unregister the mouse rectangle list. A module of the older kind that does
// its own work around these writes its seven routines from the building
// blocks below; one that does nothing else uses ForwardingRoutines directly.
#pragma once

#include "host_services.h"
#include "records.h"

namespace gauge {

// install: element_list_install, then mouse_list_install with the root
// image's pixel size, then mouse_list_register.
inline void install_lists(ElementHeader* root, void* resource_handle, const MouseRect* mouse, const void* header) {
    element_list_install(root, resource_handle);
    mouse_list_install(mouse, header, root_image_size(root));
    mouse_list_register(mouse, header);
}
// kill: mouse_list_unregister, then element_list_kill.
inline void kill_lists(ElementHeader* root, const MouseRect* mouse, const void* header) {
    mouse_list_unregister(mouse, header);
    element_list_kill(root);
}

// Source supplies: static ElementHeader* root(); static const MouseRect* mouse();
// static const void* header().
template <class Source>
struct ForwardingRoutines {
    static void GAUGE_CALL query() { element_list_query(Source::root()); }
    static void GAUGE_CALL install(void* resource_handle) {
        install_lists(Source::root(), resource_handle, Source::mouse(), Source::header());
    }
    static void GAUGE_CALL initialize() { element_list_initialize(Source::root()); }
    static void GAUGE_CALL update() { element_list_update(Source::root()); }
    static void GAUGE_CALL generate(uint32_t phase) { element_list_generate(Source::root(), phase); }
    static void GAUGE_CALL draw() { element_list_plot(Source::root()); }
    static void GAUGE_CALL kill() { kill_lists(Source::root(), Source::mouse(), Source::header()); }
    static constexpr Routines set() { return Routines{query, install, initialize, update, generate, draw, kill}; }
};

// The source of a gauge whose chain, mouse list and header are static
// records of the module: StaticForwarding<chain, mouse, header>::set().
template <auto& ChainRecord, auto& MouseList, auto& Header>
struct StaticGauge {
    static ElementHeader* root() { return ChainRecord.root(); }
    static const MouseRect* mouse() { return MouseList; }
    static const void* header() { return &Header; }
};
template <auto& ChainRecord, auto& MouseList, auto& Header>
using StaticForwarding = ForwardingRoutines<StaticGauge<ChainRecord, MouseList, Header>>;

// The module initialise and de-initialise routines: nothing to do anywhere.
inline void GAUGE_CALL module_nothing() {}

}  // namespace gauge
