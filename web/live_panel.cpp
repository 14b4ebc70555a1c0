#include "live_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "host/catalogue.h"
#include "host/image.h"
#include "sound/stand_in/fssound_stand_in.h"
#include "platform/platform_control.h"

namespace host {
// The catalogue names (generated from frame/sim_ids.h for the bench).
namespace {
struct NamedId {
    const char* name;
    uint32_t id;
};
#include "sim_names.inc"
}  // namespace
}  // namespace host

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
    std::snprintf(b, sizeof b, "%.6g", v);
    return b;
}

const char* sim_var_name(uint32_t id) {
    for (const auto& n : kSimVarNames)
        if (n.id == id) return n.name;
    return nullptr;
}

std::string hex(uint32_t v) {
    char b[16];
    std::snprintf(b, sizeof b, "\"0x%X\"", v);
    return b;
}

}  // namespace

LivePanel::ModuleRun* LivePanel::module_for(const std::string& name) {
    for (ModuleRun& m : modules_)
        if (m.name == name) return &m;
    ModuleRun m;
    m.name = name;
    m.emu = std::make_unique<Emulator>();
    if (!m.emu->load(module_dir_ + "/" + name + ".so")) {
        error_ = "cannot load module " + name;
        for (const std::string& v : m.emu->violations()) error_ += ": " + v;
        return nullptr;
    }
    m.bitmaps = std::make_unique<ModuleBitmaps>(m.emu->module_handle());
    modules_.push_back(std::move(m));
    return &modules_.back();
}

bool LivePanel::open(const std::string& text, const std::string& name, const std::string& module_dir) {
    close();
    module_dir_ = module_dir;
    if (!parse_scenario_text(text, name, &scenario_, &error_)) return false;
    fssound_stand_in_reset();
    for (const std::string& f : scenario_.failing_sounds) fssound_stand_in_set_load_result(f.c_str(), 0);
    platform_set_library_dir(nullptr);  // no second-ADF module in the page
    for (const Placement& p : scenario_.gauges)
        if (!module_for(p.module)) return false;
    apply(0);
    for (const Placement& p : scenario_.gauges) {
        ModuleRun* m = module_for(p.module);
        m->emu->make_current();
        std::vector<std::string> names = p.gauge == "*" ? m->emu->gauge_names() : std::vector<std::string>{p.gauge};
        for (const std::string& n : names) {
            GaugeRun g;
            g.place = p;
            g.place.gauge = n;
            g.module = m;
            g.gauge = m->emu->install(n);
            if (!g.gauge) {
                error_ = "no gauge " + n + " in " + p.module;
                return false;
            }
            g.renderer = std::make_unique<GaugeRenderer>(*g.gauge, *m->bitmaps);
            gauges_.push_back(std::move(g));
        }
    }
    // "gauges all": packed in rows within the given width, as the bench packs them.
    int cx = 0, cy = 0, row = 0, x0 = 0, right = 0;
    const Placement* packing = nullptr;
    for (GaugeRun& g : gauges_) {
        const Placement* src = nullptr;
        for (const Placement& p : scenario_.gauges)
            if (p.gauge == "*" && p.module == g.module->name) src = &p;
        if (!src) continue;
        if (src != packing) {
            packing = src;
            x0 = cx = src->x;
            cy = src->y;
            right = src->x + src->width;
            row = 0;
        }
        const int w = g.renderer->width(), h = g.renderer->height();
        if (cx > x0 && cx + w > right) {
            cx = x0;
            cy += row + 6;
            row = 0;
        }
        g.place.x = cx;
        g.place.y = cy;
        g.place.width = g.place.height = 0;
        cx += w + 6;
        row = std::max(row, h);
    }
    width_ = scenario_.panel_width;
    height_ = scenario_.panel_height;
    if (width_ <= 0 || height_ <= 0) {
        width_ = height_ = 0;
        for (GaugeRun& g : gauges_) {
            width_ = std::max(width_, g.place.x + g.w() + 8);
            height_ = std::max(height_, g.place.y + g.h() + 8);
        }
    }
    collect();
    return true;
}

void LivePanel::close() {
    gauges_.clear();
    for (auto it = modules_.rbegin(); it != modules_.rend(); ++it) {
        it->emu->make_current();
        it->emu->unload();
    }
    while (!modules_.empty()) {
        modules_.back().emu->make_current();
        modules_.pop_back();
    }
    scenario_ = Scenario{};
    truth_now_ = truth_before_ = Truth{};
    read_back_.reset();
    disagreements_seen_ = 0;
    refresh_ = 0;
    replay_ = false;
    ambient_ = 1;
    named_storage_.clear();
    scenario_named_.clear();
    named_seen_.clear();
    fs_calls_seen_ = 0;
    sound_files_.clear();
    settings_.clear();
    playing_.clear();
    log_.clear();
    error_.clear();
}

// The flight's variables and the scenario's events of refresh r, as the
// bench applies them.
void LivePanel::apply(int r) {
    if (scenario_.flight) {
        truth_before_ = r <= 1 ? scenario_.flight->truth(r) : std::move(truth_now_);
        truth_now_ = scenario_.flight->truth(r);
        for (ModuleRun& m : modules_) {
            m.emu->make_current();
            scenario_.flight->apply(*m.emu, truth_now_);
        }
    }
    for (const Event& e : scenario_.events) {
        const bool now = e.refresh == r;
        const bool in_ramp = (e.kind == Event::kRamp || e.kind == Event::kAmbientRamp) && r >= e.refresh && r <= e.until;
        if (!now && !in_ramp) continue;
        const double t = in_ramp ? double(r - e.refresh) / (e.until - e.refresh) : 0;
        switch (e.kind) {
            case Event::kSet: set_value(e, e.value); break;
            case Event::kSetU32: set_u32(e.var, static_cast<uint32_t>(e.value)); break;
            case Event::kRamp: set_value(e, e.value + (e.to - e.value) * t); break;
            case Event::kAmbient: ambient_ = e.value; break;
            case Event::kAmbientRamp: ambient_ = e.value + (e.to - e.value) * t; break;
            case Event::kNote: log("{\"refresh\":" + std::to_string(r) + ",\"note\":" + json_string(e.name) + "}"); break;
            case Event::kNamed: {
                auto it = scenario_named_.find(e.name);
                if (it == scenario_named_.end()) {
                    named_storage_.push_back(0);
                    it = scenario_named_.emplace(e.name, &named_storage_.back()).first;
                    for (ModuleRun& m : modules_) {
                        m.emu->make_current();
                        m.emu->publish(e.name, it->second);
                    }
                }
                *it->second = static_cast<int32_t>(e.value);
                break;
            }
            case Event::kClick:
            case Event::kRemove:
                for (GaugeRun& g : gauges_)
                    if (g.place.gauge == e.name && g.gauge->installed()) {
                        g.module->emu->make_current();
                        if (e.kind == Event::kRemove)
                            g.gauge->remove();
                        else
                            g.gauge->click(e.x, e.y);
                        break;
                    }
                break;
        }
    }
}

void LivePanel::refresh(int n) {
    for (int i = 0; i < n; ++i) {
        ++refresh_;
        if (replay_) apply(refresh_);
        for (GaugeRun& g : gauges_) {
            if (!g.gauge->installed()) continue;
            g.module->emu->make_current();
            g.gauge->refresh();
            g.renderer->step();
        }
        collect();
        if (replay_ && scenario_.flight && scenario_.read_back) {
            if (!read_back_) read_back_ = std::make_unique<ReadBack>();
            view_.panel = this;
            read_back_->check(refresh_, view_, truth_now_, truth_before_);
        }
    }
}

Gauge* LivePanel::View::gauge(const std::string& name) {
    for (GaugeRun& g : panel->gauges_)
        if (g.place.gauge == name && g.gauge->installed()) return g.gauge;
    return nullptr;
}
const GaugeRenderer* LivePanel::View::renderer(const std::string& name) {
    for (GaugeRun& g : panel->gauges_)
        if (g.place.gauge == name && g.gauge->installed()) return g.renderer.get();
    return nullptr;
}

std::string LivePanel::take_readback() {
    if (!read_back_) return "{\"checked\":0,\"disagreements\":0,\"new\":[]}";
    std::string out = "{\"checked\":" + std::to_string(read_back_->checked()) +
                      ",\"disagreements\":" + std::to_string(read_back_->disagreement_count()) + ",\"new\":[";
    const auto& list = read_back_->disagreements();
    for (size_t i = disagreements_seen_; i < list.size(); ++i) {
        const Disagreement& d = list[i];
        out += std::string(i > disagreements_seen_ ? "," : "") + "{\"refresh\":" + std::to_string(d.refresh) +
               ",\"instrument\":" + json_string(d.instrument) + ",\"shown\":" + json_number(d.shown) +
               ",\"truth\":" + json_number(d.truth) + ",\"tolerance\":" + json_number(d.tolerance) + "}";
    }
    disagreements_seen_ = list.size();
    return out + "]}";
}

// What the modules did since the last look: key events (answered by the host
// model), panel windows, sounds and named variables.
void LivePanel::collect() {
    const std::string at = "{\"refresh\":" + std::to_string(refresh_) + ",";
    for (ModuleRun& m : modules_) {
        const auto keys = m.emu->key_events();
        for (; m.keys_seen < keys.size(); ++m.keys_seen) {
            const KeyEventSent& k = keys[m.keys_seen];
            const KeyAnswer a = answer_key_event(k.id, k.value, [&](uint32_t v) { return m.emu->raw(v); });
            for (const VarChange& c : a.changes)
                for (ModuleRun& o : modules_) o.emu->set_raw(c.var, c.raw);
            const char* nm = key_event_name(k.id);
            const char* var = a.changes.empty() ? nullptr : sim_var_name(a.changes[0].var);
            log(at + "\"key\":" + hex(k.id) + ",\"name\":" + json_string(nm ? nm : "?") + ",\"value\":" +
                std::to_string(k.value) + ",\"module\":" + json_string(m.name) + ",\"mouse\":" +
                (k.from_mouse_rect ? "true" : "false") + ",\"answer\":" +
                json_string(a.known ? std::string(var ? var : "") + " " + a.what : a.what) + "}");
        }
        const auto& wins = m.emu->window_toggles();
        for (; m.windows_seen < wins.size(); ++m.windows_seen)
            log(at + "\"window\":" + std::to_string(wins[m.windows_seen]) + ",\"module\":" + json_string(m.name) + "}");
    }
    const int calls = fssound_stand_in_call_count();
    for (; fs_calls_seen_ < calls; ++fs_calls_seen_) {
        FsSoundCall c{};
        if (!fssound_stand_in_call(fs_calls_seen_, &c)) continue;
        std::string op;
        if (c.op == kOpLoad && c.handle) {
            sound_files_[c.handle] = c.file;
            continue;
        } else if (c.op >= kOpSettingA && c.op <= kOpSettingC && c.handle) {
            settings_[c.handle][c.op - kOpSettingA] = c.value;
            continue;
        } else if (c.op == kOpPlay && c.handle) {
            // Every play is heard (a short sound plays again while the
            // library still counts it as playing).
            playing_.insert(c.handle);
            op = "start";
        } else if ((c.op == kOpStop || c.op == kOpUnload) && playing_.count(c.handle)) {
            playing_.erase(c.handle);
            op = "stop";
        } else {
            continue;
        }
        log(at + "\"sound\":" + json_string(op) + ",\"file\":" + json_string(sound_files_[c.handle]) +
            ",\"handle\":" + std::to_string(c.handle) + ",\"settings\":[" + std::to_string(settings_[c.handle][0]) +
            "," + std::to_string(settings_[c.handle][1]) + "," + std::to_string(settings_[c.handle][2]) + "]}");
    }
    for (ModuleRun& m : modules_)
        for (const std::string& n : m.emu->named_names()) {
            const NamedVar* v = m.emu->named(n);
            if (!v || !v->address) continue;
            for (ModuleRun& o : modules_) {
                const NamedVar* ov = o.emu->named(n);
                if (&o != &m && (!ov || ov->address != v->address) && !scenario_named_.count(n)) o.emu->publish(n, v->address, v->type);
            }
            int32_t value;
            std::memcpy(&value, v->address, sizeof value);
            auto seen = named_seen_.find(n);
            if (seen == named_seen_.end() || seen->second != value) {
                named_seen_[n] = value;
                log(at + "\"named\":" + json_string(n) + ",\"value\":" + std::to_string(value) + "}");
            }
        }
}

// What a gauge's picture depends on, hashed (FNV-1a): every element's
// visibility, values and text, and where each needle is shown now.
uint64_t LivePanel::signature(const GaugeRun& g) {
    uint64_t h = 1469598103934665603ull;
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
            const double a = g.renderer->needle_angle(el.record);
            mix(&a, sizeof a);
        }
    }
    return h | 1;
}

const uint8_t* LivePanel::draw() {
    dirty_.clear();
    const Rgb bg{scenario_.background[0], scenario_.background[1], scenario_.background[2]};
    if (frame_.width != width_ || frame_.height != height_ || rgba_.size() != size_t(width_) * height_ * 4) {
        frame_ = Image(width_, height_);
        rgba_.assign(static_cast<size_t>(width_) * height_ * 4, 255);
        redraw_all_ = true;
    }
    if (ambient_ != drawn_ambient_) redraw_all_ = true;
    drawn_ambient_ = ambient_;
    if (redraw_all_) {
        frame_.fill_rect(0, 0, width_, height_, bg);
        for (GaugeRun& g : gauges_) g.drawn = 0;
        dirty_.insert(dirty_.end(), {0, 0, width_, height_});
    }
    for (GaugeRun& g : gauges_) {
        if (!g.gauge->installed() || g.hidden) continue;
        const uint64_t sig = signature(g);
        if (sig == g.drawn) continue;
        g.drawn = sig;
        const int w = g.renderer->width(), h = g.renderer->height();
        frame_.fill_rect(g.place.x, g.place.y, g.w(), g.h(), bg);
        if (g.place.width && (g.place.width != w || g.place.height != h)) {
            Image own = g.renderer->draw(ambient_);
            frame_.paste_scaled(own, g.place.x, g.place.y, g.place.width, g.place.height);
        } else {
            g.renderer->draw_into(frame_, g.place.x, g.place.y, ambient_);
        }
        if (!redraw_all_) dirty_.insert(dirty_.end(), {g.place.x, g.place.y, g.w(), g.h()});
    }
    redraw_all_ = false;
    // The drawn rectangles into the RGBA picture the page shows.
    for (size_t i = 0; i < dirty_.size(); i += 4) {
        const int x0 = std::max(0, dirty_[i]), y0 = std::max(0, dirty_[i + 1]);
        const int x1 = std::min(width_, dirty_[i] + dirty_[i + 2]), y1 = std::min(height_, dirty_[i + 1] + dirty_[i + 3]);
        for (int y = y0; y < y1; ++y) {
            const uint8_t* src = &frame_.pixels[(static_cast<size_t>(y) * width_ + x0) * 3];
            uint8_t* dst = &rgba_[(static_cast<size_t>(y) * width_ + x0) * 4];
            for (int x = x0; x < x1; ++x, src += 3, dst += 4) {
                dst[0] = src[0];
                dst[1] = src[1];
                dst[2] = src[2];
            }
        }
    }
    return rgba_.data();
}

// An event's value: raw, or in its catalogue entry's physical unit.
void LivePanel::set_value(const Event& e, double v) {
    if (!e.entry) return set(e.var, v);
    const RawValue raw = to_raw(*e.entry, v);
    if (raw.u32)
        set_u32(e.var, static_cast<uint32_t>(raw.value));
    else
        set(e.var, raw.value);
}

void LivePanel::set(uint32_t id, double value) {
    for (ModuleRun& m : modules_) m.emu->set(id, value);
}
void LivePanel::set_u32(uint32_t id, uint32_t value) {
    for (ModuleRun& m : modules_) m.emu->set_u32(static_cast<SimVar>(id), value);
}
double LivePanel::get(uint32_t id) const {
    return modules_.empty() ? 0 : modules_.front().emu->get(static_cast<SimVar>(id));
}

const LivePanel::GaugeRun* LivePanel::gauge_at(int x, int y) const {
    for (auto it = gauges_.rbegin(); it != gauges_.rend(); ++it) {
        const GaugeRun& g = *it;
        if (g.hidden || !g.gauge->installed()) continue;
        if (x >= g.place.x && y >= g.place.y && x < g.place.x + g.w() && y < g.place.y + g.h()) return &g;
    }
    return nullptr;
}

// The rectangle a click at a gauge point goes to, as the emulator hit-tests.
const gauge::MouseRect* LivePanel::rect_at(const GaugeRun& g, int gx, int gy) const {
    for (const gauge::MouseRect* r : g.gauge->children())
        if (gx >= r->x && gx < r->x + r->width && gy >= r->y && gy < r->y + r->height) return r;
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

int LivePanel::click(int x, int y) {
    const GaugeRun* g = gauge_at(x, y);
    if (!g || !g->gauge->mouse_list()) return 0;
    int gx, gy;
    to_gauge(x, y, g->place.x, g->place.y, g->w(), g->h(), g->renderer->width(), g->renderer->height(), &gx, &gy);
    if (!rect_at(*g, gx, gy)) return 0;
    g->module->emu->make_current();
    const bool hit = g->gauge->click(gx, gy);
    collect();
    return hit ? 1 : 0;
}

int LivePanel::cursor(int x, int y) const {
    const GaugeRun* g = gauge_at(x, y);
    if (!g || !g->gauge->mouse_list()) return -2;
    int gx, gy;
    to_gauge(x, y, g->place.x, g->place.y, g->w(), g->h(), g->renderer->width(), g->renderer->height(), &gx, &gy);
    const gauge::MouseRect* r = rect_at(*g, gx, gy);
    return r ? r->cursor : -2;
}

bool LivePanel::repeats(int x, int y) const {
    const GaugeRun* g = gauge_at(x, y);
    if (!g || !g->gauge->mouse_list()) return false;
    int gx, gy;
    to_gauge(x, y, g->place.x, g->place.y, g->w(), g->h(), g->renderer->width(), g->renderer->height(), &gx, &gy);
    const gauge::MouseRect* r = rect_at(*g, gx, gy);
    return r && (r->mouse_flags & gauge::kClickRepeat) == gauge::kClickRepeat;
}

void LivePanel::hide_rect(int x, int y, int w, int h, bool hidden) {
    for (GaugeRun& g : gauges_)
        if (g.place.x >= x && g.place.y >= y && g.place.x + g.w() <= x + w && g.place.y + g.h() <= y + h &&
            g.hidden != hidden) {
            g.hidden = hidden;
            redraw_all_ = true;
        }
}

std::string LivePanel::take_log() {
    std::string out;
    out.swap(log_);
    return out;
}

std::string LivePanel::gauges_json() const {
    std::string out = "[";
    for (size_t i = 0; i < gauges_.size(); ++i) {
        const GaugeRun& g = gauges_[i];
        if (i) out += ",";
        out += "{\"module\":" + json_string(g.module->name) + ",\"gauge\":" + json_string(g.place.gauge) +
               ",\"x\":" + std::to_string(g.place.x) + ",\"y\":" + std::to_string(g.place.y) +
               ",\"w\":" + std::to_string(g.w()) + ",\"h\":" + std::to_string(g.h()) + "}";
    }
    return out + "]";
}

// Every gauge from its own records: its size, the variables it looks up
// (through install and one refresh of its own), the key events its mouse
// rectangles name and those it sent, and its click areas.
std::string LivePanel::catalogue_json() {
    std::string out = "[";
    for (size_t i = 0; i < gauges_.size(); ++i) {
        GaugeRun& g = gauges_[i];
        Emulator& emu = *g.module->emu;
        emu.make_current();
        const size_t keys_before = emu.key_events().size();
        emu.track_lookups(true);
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
            if (r->type != gauge::kMouseChild && !(r->type == gauge::kMouseParent && (r->function || r->key_event))) continue;
            if (r->key_event) keys.insert(r->key_event);
            out += std::string(first ? "" : ",") + "{\"x\":" + std::to_string(r->x) + ",\"y\":" + std::to_string(r->y) +
                   ",\"w\":" + std::to_string(r->width) + ",\"h\":" + std::to_string(r->height) +
                   ",\"cursor\":" + std::to_string(r->cursor) + ",\"flags\":" + hex(r->mouse_flags) +
                   ",\"key\":" + (r->key_event ? hex(r->key_event) : "null") +
                   ",\"function\":" + (r->function ? "true" : "false") + "}";
            first = false;
        }
        out += "],\"keys\":[";
        first = true;
        for (uint32_t k : keys) {
            const char* n = key_event_name(k);
            out += std::string(first ? "" : ",") + "{\"id\":" + hex(k) + ",\"name\":" + json_string(n ? n : "?") + "}";
            first = false;
        }
        out += "]}";
    }
    collect();
    log_.clear();
    return out + "]";
}

const uint8_t* LivePanel::draw_gauge(int index, int* w, int* h) {
    *w = *h = 0;
    if (index < 0 || static_cast<size_t>(index) >= gauges_.size()) return nullptr;
    GaugeRun& g = gauges_[index];
    const Image own = g.renderer->draw(ambient_);
    *w = own.width;
    *h = own.height;
    gauge_rgba_.resize(static_cast<size_t>(*w) * *h * 4);
    for (size_t i = 0, n = static_cast<size_t>(*w) * *h; i < n; ++i) {
        std::memcpy(&gauge_rgba_[i * 4], &own.pixels[i * 3], 3);
        gauge_rgba_[i * 4 + 3] = 255;
    }
    return gauge_rgba_.data();
}

}  // namespace web
