/*
 * Runs a scenario's gauges refresh by refresh and hands the results out as pixels and JSON text.
 * After a successful open, refresh steps the run, draw repaints what changed, and take_log and
 * take_readback hand over what has gathered since they were last called. Events of the run (key
 * events, sounds, notes, windows, named values) become JSON objects passed to log. Mouse methods
 * go from a panel point to the topmost gauge, then to that gauge's own scale, then to a mouse
 * rectangle. The entries of shown_ match run_.gauges() by index, so the two must stay the same
 * length.
 */
#include "live_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>

#include "host/key_model.h"

namespace web {

using namespace host;

namespace {

std::string json_string(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            // Room for a backslash, the u, four digits and the terminator: seven bytes.
            char b[8];
            std::snprintf(b, sizeof b, "\\u%04x", c);
            out += b;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// A number for JSON: null where it is not finite (a needle read off its scale).
std::string json_number(double v) {
    if (!std::isfinite(v)) return "null";
    char b[32];
    // Six significant digits: 1234567 comes out as 1.23457e+06, which JSON accepts.
    std::snprintf(b, sizeof b, "%.6g", v);
    return b;
}

// Quoted for JSON: "0x1A2B".
std::string json_hex(uint32_t v) { return "\"" + hex(v) + "\""; }

}  // namespace

bool LivePanel::open(const std::string& text, const std::string& name, const std::string& module_dir) {
    // Must come before parsing, because it clears error_, which the parser may then fill.
    close();
    Scenario scenario;
    if (!parse_scenario_text(text, name, &scenario, &error_)) return false;
    scenario.adf2_dir.clear();  // no second-ADF module in the page
    ScenarioOptions options;
    options.module_dir = module_dir;
    run_.open(scenario, options);
    // One entry per gauge, in gauge order; draw, gauge_at and hide_rect use the gauge's index here
    // without checking it.
    shown_.assign(run_.gauges().size(), Shown{});
    // Only the first error is kept. The run is left as it stands until the next close or open.
    if (!run_.errors().empty()) {
        error_ = run_.errors().front();
        return false;
    }
    run_.collect();
    return true;
}

void LivePanel::close() {
    run_.close();
    shown_.clear();
    // This is an index into the run's list of disagreements, so it has to start again with each
    // new run.
    disagreements_seen_ = 0;
    replay_ = false;
    log_.clear();
    error_.clear();
}

void LivePanel::refresh(int n) {
    for (int i = 0; i < n; ++i) run_.step(replay_);
}

// The two totals cover the whole run, while "new" holds just the entries added since the last
// call. With five in the list and three already seen, entries 3 and 4 are written and the mark
// moves to 5.
std::string LivePanel::take_readback() {
    const ReadBack& read_back = run_.read_back();
    std::string out = "{\"checked\":" + std::to_string(read_back.checked()) +
                      ",\"disagreements\":" + std::to_string(read_back.disagreement_count()) + ",\"new\":[";
    const auto& list = read_back.disagreements();
    for (size_t i = disagreements_seen_; i < list.size(); ++i) {
        const Disagreement& d = list[i];
        out += std::string(i > disagreements_seen_ ? "," : "") + "{\"refresh\":" + std::to_string(d.refresh) +
               ",\"instrument\":" + json_string(d.instrument) + ",\"shown\":" + json_number(d.shown) +
               ",\"truth\":" + json_number(d.truth) + ",\"tolerance\":" + json_number(d.tolerance) + "}";
    }
    disagreements_seen_ = list.size();
    return out + "]}";
}

void LivePanel::note(int r, const std::string& text) {
    log("{\"refresh\":" + std::to_string(r) + ",\"note\":" + json_string(text) + "}");
}

// Each key event answered by the host's model, its change written into every module's emulator.
void LivePanel::keys(int r, ModuleRun& m, const std::vector<KeyEventSent>& keys, size_t from) {
    // Starts at from, so events before that index are not answered again.
    for (size_t i = from; i < keys.size(); ++i) {
        const KeyEventSent k = keys[i];
        // The model reads present values from the emulator of the module that sent the key.
        const KeyAnswer a = answer_key_event(k.id, k.value, [&](uint32_t v) { return m.emu->raw(v); });
        // Written before the next event is answered, so later keys in one batch build on the
        // changes of earlier ones.
        for (const VarChange& c : a.changes)
            for (ModuleRun& o : run_.modules()) o.emu->set_raw(c.var, c.raw);
        const char* nm = key_event_name(k.id);
        // Names just the first changed variable in the log, even when the answer changes several.
        const char* var = a.changes.empty() ? nullptr : sim_var_name(a.changes[0].var);
        log("{\"refresh\":" + std::to_string(r) + ",\"key\":" + json_hex(k.id) + ",\"name\":" + json_string(nm ? nm : "?") +
            ",\"value\":" + std::to_string(k.value) + ",\"module\":" + json_string(m.name) + ",\"mouse\":" +
            (k.from_mouse_rect ? "true" : "false") + ",\"answer\":" +
            json_string(a.known ? std::string(var ? var : "") + " " + a.what : a.what) + "}");
    }
}

void LivePanel::window_toggled(int r, const ModuleRun& m, uint32_t window) {
    log("{\"refresh\":" + std::to_string(r) + ",\"window\":" + std::to_string(window) + ",\"module\":" +
        json_string(m.name) + "}");
}

// Every play is heard (a short sound plays again while the library still
// counts it as playing), and every stop or unload of a playing sound.
void LivePanel::sound(int r, const SoundHeard& s) {
    // Both starting kinds are logged as "start"; whatever else arrives is logged as "stop".
    const bool start = s.kind == SoundHeard::kStarted || s.kind == SoundHeard::kPlayedAgain;
    log("{\"refresh\":" + std::to_string(r) + ",\"sound\":" + json_string(start ? "start" : "stop") +
        ",\"file\":" + json_string(s.file) + ",\"handle\":" + std::to_string(s.handle) + ",\"settings\":[" +
        std::to_string(s.settings[0]) + "," + std::to_string(s.settings[1]) + "," + std::to_string(s.settings[2]) + "]}");
}

void LivePanel::named(int r, const std::string& name, int32_t value) {
    log("{\"refresh\":" + std::to_string(r) + ",\"named\":" + json_string(name) + ",\"value\":" +
        std::to_string(value) + "}");
}

// What a gauge's picture depends on, hashed (FNV-1a): every element's
// visibility, values and text, and where each needle is shown now.
uint64_t LivePanel::signature(const GaugeRun& g) {
    uint64_t h = 1469598103934665603ull;
    // Each byte is XORed in before the multiplication, so the order of the mixed fields matters
    // and must stay the same between calls.
    auto mix = [&](const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    for (const Element& el : g.gauge->elements()) {
        const uint32_t flags = el.record->image_flags;
        mix(&flags, sizeof flags);
        mix(el.value, sizeof el.value);
        mix(el.text.data(), el.text.size());
        if (el.kind() == gauge::kNeedle) {
            // The angle is mixed in besides the value, so a needle shown at a new angle changes
            // the signature even if the value stands still.
            const double a = g.renderer->needle_angle(el.record);
            mix(&a, sizeof a);
        }
    }
    // Setting the lowest bit keeps the result from being 0, which draw stores to mean "not drawn
    // yet". Two hashes that differ only in that bit count as equal.
    return h | 1;
}

// Repaints the gauges whose signature changed and leaves their rectangles in dirty_, four numbers
// each: x, y, width, height. The returned pixels belong to rgba_ and a later draw may overwrite or
// move them.
const uint8_t* LivePanel::draw() {
    dirty_.clear();
    const Scenario& sc = run_.scenario();
    const Rgb bg{sc.background[0], sc.background[1], sc.background[2]};
    const int width = run_.panel_width(), height = run_.panel_height();
    const double ambient = run_.ambient();
    if (frame_.width != width || frame_.height != height || rgba_.size() != size_t(width) * height * 4) {
        frame_ = Image(width, height);
        // Also sets every alpha byte to 255; the copy loop below writes just the three colours.
        rgba_.assign(static_cast<size_t>(width) * height * 4, 255);
        redraw_all_ = true;
    }
    // The signature leaves out the ambient light, so a change of it has to force a full redraw
    // here.
    if (ambient != drawn_ambient_) redraw_all_ = true;
    drawn_ambient_ = ambient;
    if (redraw_all_) {
        frame_.fill_rect(0, 0, width, height, bg);
        // No signature is 0, so every installed, visible gauge is painted again below.
        for (Shown& s : shown_) s.drawn = 0;
        dirty_.insert(dirty_.end(), {0, 0, width, height});
    }
    for (size_t i = 0; i < run_.gauges().size(); ++i) {
        GaugeRun& g = run_.gauges()[i];
        Shown& shown = shown_[i];
        if (!g.gauge->installed() || shown.hidden) continue;
        const uint64_t sig = signature(g);
        if (sig == shown.drawn) continue;
        shown.drawn = sig;
        // Clears the gauge's place first, so that pixels it does not paint keep nothing of its
        // former picture.
        frame_.fill_rect(g.place.x, g.place.y, g.width(), g.height(), bg);
        g.draw_into(frame_, ambient);
        // On a full redraw the rectangle of the whole panel is already in the list.
        if (!redraw_all_) dirty_.insert(dirty_.end(), {g.place.x, g.place.y, g.width(), g.height()});
    }
    redraw_all_ = false;
    // The drawn rectangles into the RGBA picture the page shows.
    for (size_t i = 0; i < dirty_.size(); i += 4) {
        // Clips to the panel, since a gauge may stick out over its edge: x -5 with width 20 copies
        // columns 0 to 14.
        const int x0 = std::max(0, dirty_[i]), y0 = std::max(0, dirty_[i + 1]);
        const int x1 = std::min(width, dirty_[i] + dirty_[i + 2]), y1 = std::min(height, dirty_[i + 1] + dirty_[i + 3]);
        for (int y = y0; y < y1; ++y) {
            // The frame has three bytes a pixel and the RGBA picture four. In a panel 10 wide,
            // pixel (2, 1) is number 12, at byte 36 here and byte 48 there.
            const uint8_t* src = &frame_.pixels[(static_cast<size_t>(y) * width + x0) * 3];
            uint8_t* dst = &rgba_[(static_cast<size_t>(y) * width + x0) * 4];
            for (int x = x0; x < x1; ++x, src += 3, dst += 4) {
                dst[0] = src[0];
                dst[1] = src[1];
                dst[2] = src[2];
            }
        }
    }
    return rgba_.data();
}

// Reads from the first module's emulator and gives 0 when there are no modules.
double LivePanel::get(uint32_t id) const {
    return run_.modules().empty() ? 0 : run_.modules().front().emu->get(static_cast<SimVar>(id));
}

const GaugeRun* LivePanel::gauge_at(int x, int y) const {
    // Goes backwards because draw paints in index order: where gauges overlap, the last one is on
    // top and takes the point.
    for (size_t i = run_.gauges().size(); i-- > 0;) {
        const GaugeRun& g = run_.gauges()[i];
        if (shown_[i].hidden || !g.gauge->installed()) continue;
        // Right and bottom edges are outside: a gauge at x 100 with width 50 covers 100 to 149.
        if (x >= g.place.x && y >= g.place.y && x < g.place.x + g.width() && y < g.place.y + g.height()) return &g;
    }
    return nullptr;
}

// The rectangle a click at a gauge point goes to, as the emulator hit-tests.
const gauge::MouseRect* LivePanel::rect_at(const GaugeRun& g, int gx, int gy) const {
    // Child rectangles win over parents that hold the same point.
    for (const gauge::MouseRect* r : g.gauge->children())
        if (gx >= r->x && gx < r->x + r->width && gy >= r->y && gy < r->y + r->height) return r;
    // The list ends at a kMouseEnd record and may be null. A parent with neither function nor key
    // event is passed over, so a later one can still match.
    for (const gauge::MouseRect* r = g.gauge->mouse_list(); r && r->type != gauge::kMouseEnd; ++r)
        if (r->type == gauge::kMouseParent && (r->function || r->key_event) && gx >= r->x && gx < r->x + r->width &&
            gy >= r->y && gy < r->y + r->height)
            return r;
    return nullptr;
}

namespace {
// A gauge drawn into another size takes points scaled back to its own.
void to_gauge(int px, int py, int x0, int y0, int w, int h, int own_w, int own_h, int* gx, int* gy) {
    *gx = (px - x0) * own_w / (w ? w : 1);
    *gy = (py - y0) * own_h / (h ? h : 1);
}
}  // namespace

// Returns 1 only if the gauge itself reports a hit; a point outside every click area never reaches
// the gauge.
int LivePanel::click(int x, int y) {
    const GaugeRun* g = gauge_at(x, y);
    if (!g || !g->gauge->mouse_list()) return 0;
    int gx, gy;
    // A gauge 100 wide drawn 200 wide at x 100 turns panel x 150 into (150 - 100) * 100 / 200 =
    // 25.
    to_gauge(x, y, g->place.x, g->place.y, g->width(), g->height(), g->renderer->width(), g->renderer->height(), &gx, &gy);
    if (!rect_at(*g, gx, gy)) return 0;
    // Each module has its own emulator, so the gauge's one must be current before its click code
    // runs.
    g->module->emu->make_current();
    const bool hit = g->gauge->click(gx, gy);
    run_.collect();
    return hit ? 1 : 0;
}

int LivePanel::cursor(int x, int y) const {
    const GaugeRun* g = gauge_at(x, y);
    if (!g || !g->gauge->mouse_list()) return -2;
    int gx, gy;
    to_gauge(x, y, g->place.x, g->place.y, g->width(), g->height(), g->renderer->width(), g->renderer->height(), &gx, &gy);
    const gauge::MouseRect* r = rect_at(*g, gx, gy);
    // -2 stands for "no click area here", the same answer as for a point without a gauge.
    return r ? r->cursor : -2;
}

bool LivePanel::repeats(int x, int y) const {
    const GaugeRun* g = gauge_at(x, y);
    if (!g || !g->gauge->mouse_list()) return false;
    int gx, gy;
    to_gauge(x, y, g->place.x, g->place.y, g->width(), g->height(), g->renderer->width(), g->renderer->height(), &gx, &gy);
    const gauge::MouseRect* r = rect_at(*g, gx, gy);
    // Compares with the whole mask, so if it has several bits, all of them must be set.
    return r && (r->mouse_flags & gauge::kClickRepeat) == gauge::kClickRepeat;
}

void LivePanel::hide_rect(int x, int y, int w, int h, bool hidden) {
    for (size_t i = 0; i < run_.gauges().size(); ++i) {
        const GaugeRun& g = run_.gauges()[i];
        // Takes only gauges lying wholly inside the rectangle; one that sticks out by a pixel
        // keeps its state. Gauges already in the wanted state cause no redraw.
        if (g.place.x >= x && g.place.y >= y && g.place.x + g.width() <= x + w && g.place.y + g.height() <= y + h &&
            shown_[i].hidden != hidden) {
            shown_[i].hidden = hidden;
            // Hidden state is not part of the signature, and draw skips hidden gauges, so only a
            // full redraw wipes the old picture.
            redraw_all_ = true;
        }
    }
}

std::string LivePanel::take_log() {
    std::string out;
    // The swap empties log_, so each entry is handed out once.
    out.swap(log_);
    return out;
}

// Gives places and sizes as drawn on the panel, whereas the catalogue gives each gauge's own size.
// An entry's position is the index that draw_gauge takes.
std::string LivePanel::gauges_json() const {
    std::string out = "[";
    for (size_t i = 0; i < run_.gauges().size(); ++i) {
        const GaugeRun& g = run_.gauges()[i];
        if (i) out += ",";
        out += "{\"module\":" + json_string(g.module->name) + ",\"gauge\":" + json_string(g.place.gauge) +
               ",\"x\":" + std::to_string(g.place.x) + ",\"y\":" + std::to_string(g.place.y) +
               ",\"w\":" + std::to_string(g.width()) + ",\"h\":" + std::to_string(g.height()) + "}";
    }
    return out + "]";
}

// Every gauge from its own records: its size, the variables it looks up
// (through install and one refresh of its own), the key events its mouse
// rectangles name and those it sent, and its click areas.
std::string LivePanel::catalogue_json() {
    std::string out = "[";
    for (size_t i = 0; i < run_.gauges().size(); ++i) {
        GaugeRun& g = run_.gauges()[i];
        Emulator& emu = *g.module->emu;
        emu.make_current();
        // Marks where the list stands, so that only keys sent by the refresh below are counted for
        // this gauge.
        const size_t keys_before = emu.key_events().size();
        emu.track_lookups(true);
        // Drops lookups recorded earlier, which could belong to another gauge of the same module.
        emu.clear_lookups();
        g.gauge->refresh();
        std::set<uint32_t> vars = emu.looked_up_ids();
        emu.track_lookups(false);
        std::set<uint32_t> keys;
        for (size_t k = keys_before; k < emu.key_events().size(); ++k) keys.insert(emu.key_events()[k].id);
        if (i) out += ",";
        out += "{\"module\":" + json_string(g.module->name) + ",\"gauge\":" + json_string(g.place.gauge) +
               ",\"version\":" + std::to_string(g.gauge->version()) + ",\"w\":" + std::to_string(g.renderer->width()) +
               ",\"h\":" + std::to_string(g.renderer->height()) + ",\"elements\":" + std::to_string(g.gauge->elements().size()) +
               ",\"vars\":[";
        bool first = true;
        for (uint32_t v : vars) {
            const char* n = sim_var_name(v);
            out += std::string(first ? "" : ",") + "{\"id\":" + std::to_string(v) + ",\"name\":" + json_string(n ? n : "?") + "}";
            first = false;
        }
        out += "],\"rects\":[";
        first = true;
        for (const gauge::MouseRect* r = g.gauge->mouse_list(); r && r->type != gauge::kMouseEnd; ++r) {
            // The same test for parents as in rect_at, so the areas listed are those that can take
            // a click.
            if (r->type != gauge::kMouseChild && !(r->type == gauge::kMouseParent && (r->function || r->key_event))) continue;
            // The set merges a key named by several rectangles, or also sent by the refresh, into
            // one entry.
            if (r->key_event) keys.insert(r->key_event);
            out += std::string(first ? "" : ",") + "{\"x\":" + std::to_string(r->x) + ",\"y\":" + std::to_string(r->y) +
                   ",\"w\":" + std::to_string(r->width) + ",\"h\":" + std::to_string(r->height) +
                   ",\"cursor\":" + std::to_string(r->cursor) + ",\"flags\":" + json_hex(r->mouse_flags) +
                   ",\"key\":" + (r->key_event ? json_hex(r->key_event) : "null") +
                   ",\"function\":" + (r->function ? "true" : "false") + "}";
            first = false;
        }
        out += "],\"keys\":[";
        first = true;
        for (uint32_t k : keys) {
            const char* n = key_event_name(k);
            out += std::string(first ? "" : ",") + "{\"id\":" + json_hex(k) + ",\"name\":" + json_string(n ? n : "?") + "}";
            first = false;
        }
        out += "]}";
    }
    run_.collect();
    // Throws away what the catalogue's own refreshes logged, and with it any entries not yet
    // taken; call take_log first if they matter.
    log_.clear();
    return out + "]";
}

// Draws one gauge at its own size, leaving the panel picture and signatures alone. A bad index
// gives null and a size of 0 by 0. The pixels stay in gauge_rgba_, which the next call reuses.
const uint8_t* LivePanel::draw_gauge(int index, int* w, int* h) {
    *w = *h = 0;
    if (index < 0 || static_cast<size_t>(index) >= run_.gauges().size()) return nullptr;
    GaugeRun& g = run_.gauges()[index];
    const Image own = g.renderer->draw(run_.ambient());
    *w = own.width;
    *h = own.height;
    gauge_rgba_.resize(static_cast<size_t>(*w) * *h * 4);
    for (size_t i = 0, n = static_cast<size_t>(*w) * *h; i < n; ++i) {
        // Widens three bytes a pixel to four, with full alpha.
        std::memcpy(&gauge_rgba_[i * 4], &own.pixels[i * 3], 3);
        gauge_rgba_[i * 4 + 3] = 255;
    }
    return gauge_rgba_.data();
}

}  // namespace web
