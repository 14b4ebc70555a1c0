// The page's host: the live panel behind plain C functions the page's script
// calls (through the WebAssembly module's exports). One panel at a time.
#include <emscripten/emscripten.h>

#include <cmath>
#include <cstring>
#include <string>

#include "host/catalogue.h"
#include "live_panel.h"

namespace {
web::LivePanel g_panel;
std::string g_text;  // the last string handed to the page
const char* keep(std::string s) {
    g_text = std::move(s);
    return g_text.c_str();
}
}  // namespace

extern "C" {

// Opens a panel from scenario text (name: where its includes are found
// from); modules are read from module_dir. 1 on success, else 0 and web_error().
EMSCRIPTEN_KEEPALIVE int web_open(const char* text, const char* name, const char* module_dir) {
    return g_panel.open(text, name, module_dir) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE void web_close() { g_panel.close(); }
EMSCRIPTEN_KEEPALIVE const char* web_error() { return keep(g_panel.error()); }
EMSCRIPTEN_KEEPALIVE int web_width() { return g_panel.width(); }
EMSCRIPTEN_KEEPALIVE int web_height() { return g_panel.height(); }
EMSCRIPTEN_KEEPALIVE int web_refresh_number() { return g_panel.refresh_number(); }
EMSCRIPTEN_KEEPALIVE int web_scenario_refreshes() { return g_panel.scenario_refreshes(); }
EMSCRIPTEN_KEEPALIVE double web_rate() { return g_panel.rate(); }
EMSCRIPTEN_KEEPALIVE void web_refresh(int n) { g_panel.refresh(n); }
EMSCRIPTEN_KEEPALIVE void web_set_replay(int on) { g_panel.set_replay(on != 0); }
EMSCRIPTEN_KEEPALIVE int web_has_flight() { return g_panel.has_flight() ? 1 : 0; }
// The read-back of a replayed flight: {"checked", "disagreements", "new": [...]}.
EMSCRIPTEN_KEEPALIVE const char* web_take_readback() { return keep(g_panel.take_readback()); }
EMSCRIPTEN_KEEPALIVE const uint8_t* web_draw() { return g_panel.draw(); }
// The rectangles the last draw changed: x, y, w, h each.
EMSCRIPTEN_KEEPALIVE int web_dirty_count() { return static_cast<int>(g_panel.dirty().size() / 4); }
EMSCRIPTEN_KEEPALIVE const int32_t* web_dirty() { return g_panel.dirty().data(); }
EMSCRIPTEN_KEEPALIVE void web_set(uint32_t id, double value) { g_panel.set(id, value); }
EMSCRIPTEN_KEEPALIVE void web_set_u32(uint32_t id, uint32_t value) { g_panel.set_u32(id, value); }
EMSCRIPTEN_KEEPALIVE double web_get(uint32_t id) { return g_panel.get(id); }
// A variable by its catalogue short name in physical units (unit "" for the
// catalogue's own, or another of the same quantity), converted as the gauges
// scale it: the page's controls move the simulator through these alone.
EMSCRIPTEN_KEEPALIVE int web_set_physical(const char* name, double value, const char* unit) {
    host::RawValue raw;
    const host::CatalogueEntry* e = host::physical_to_raw(name, value, unit, &raw);
    if (e == nullptr) return 0;
    if (raw.u32)
        g_panel.set_u32(e->id, static_cast<uint32_t>(raw.value));
    else
        g_panel.set(e->id, raw.value);
    return 1;
}
// Its value now in that unit; NaN for an unknown name or unit.
EMSCRIPTEN_KEEPALIVE double web_get_physical(const char* name, const char* unit) {
    const host::CatalogueEntry* e = host::catalogue_by_name(name);
    const double held = e != nullptr ? g_panel.get(e->id) : 0;
    uint64_t raw;
    std::memcpy(&raw, &held, sizeof raw);
    double value = NAN;
    if (e == nullptr || !host::raw_to_physical(*e, raw, unit, &value)) return NAN;
    return value;
}
// The catalogue's unit of a variable, "" for an unknown name.
EMSCRIPTEN_KEEPALIVE const char* web_unit(const char* name) {
    const host::CatalogueEntry* e = host::catalogue_by_name(name);
    return e != nullptr ? e->unit : "";
}
EMSCRIPTEN_KEEPALIVE void web_set_ambient(double a) { g_panel.set_ambient(a); }
EMSCRIPTEN_KEEPALIVE int web_click(int x, int y) { return g_panel.click(x, y); }
EMSCRIPTEN_KEEPALIVE int web_cursor(int x, int y) { return g_panel.cursor(x, y); }
EMSCRIPTEN_KEEPALIVE int web_repeats(int x, int y) { return g_panel.repeats(x, y) ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE void web_hide_rect(int x, int y, int w, int h, int hidden) { g_panel.hide_rect(x, y, w, h, hidden != 0); }
EMSCRIPTEN_KEEPALIVE const char* web_take_log() { return keep(g_panel.take_log()); }
EMSCRIPTEN_KEEPALIVE const char* web_gauges_json() { return keep(g_panel.gauges_json()); }
EMSCRIPTEN_KEEPALIVE const char* web_catalogue_json() { return keep(g_panel.catalogue_json()); }
static int g_gauge_w = 0, g_gauge_h = 0;
EMSCRIPTEN_KEEPALIVE const uint8_t* web_draw_gauge(int index) { return g_panel.draw_gauge(index, &g_gauge_w, &g_gauge_h); }
EMSCRIPTEN_KEEPALIVE int web_gauge_width() { return g_gauge_w; }
EMSCRIPTEN_KEEPALIVE int web_gauge_height() { return g_gauge_h; }

}  // extern "C"

int main() { return 0; }
