// Driving every gauge of a module the way a host can: all of them installed
// from the module's Linkage, every variable they read set, every mouse
// rectangle clicked. Shared by the tests that cover all gauges at once
// (allocations, chaos), so that a gauge added to a module is covered as soon
// as it is in its Linkage.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/emulator.h"

namespace testing_support {

// Catalogue variables whose value is the address of a host-owned string.
inline bool is_text_var(uint32_t id) {
    return id == static_cast<uint32_t>(gauge::SimVar::Nav1StationIdent) ||
           id == static_cast<uint32_t>(gauge::SimVar::GpsWaypointIdent);
}

// Install every gauge the module lists, in Linkage order.
inline std::vector<host::Gauge*> install_all(host::Emulator& host) {
    std::vector<host::Gauge*> out;
    for (const std::string& name : host.gauge_names())
        if (host::Gauge* g = host.install(name)) out.push_back(g);
    return out;
}

// Click every child rectangle of a gauge at its centre and at its corners,
// and the gauge's parent rectangles where they take clicks themselves.
inline void click_every_rectangle(host::Gauge& g) {
    if (g.mouse_list() == nullptr || !g.installed()) return;
    for (const gauge::MouseRect* r = g.mouse_list(); r->type != gauge::kMouseEnd; ++r) {
        if (r->type != gauge::kMouseChild && !(r->type == gauge::kMouseParent && (r->function || r->key_event)))
            continue;
        const int32_t x1 = r->x + (r->width > 0 ? r->width - 1 : 0), y1 = r->y + (r->height > 0 ? r->height - 1 : 0);
        g.click(r->x + r->width / 2, r->y + r->height / 2);
        g.click(r->x, r->y);
        g.click(x1, y1);
    }
}

}  // namespace testing_support
