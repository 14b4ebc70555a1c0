/*
 * Runs a scenario in a set of emulators, one per module, and turns what the modules did into
 * observer calls. Opening loads the modules, applies refresh 0, then installs, places and measures
 * the gauges. Each later step writes the flight and events into every emulator, refreshes the
 * installed gauges, then collects keys, windows, sounds and named variables. Module code runs
 * against the current emulator, so make_current() comes before each call into a module. Gauges and
 * the read-back's view hold plain pointers into the run's containers, which is why those
 * containers and the order of closing matter.
 */
#include "scenario_run.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "../platform/platform_control.h"
#include "../sound/stand_in/fssound_stand_in.h"
#include "catalogue.h"

namespace host {

// ------------------------------------------------------------ opening

void GaugeRun::draw_into(Image& panel, double ambient) const {
    // A place width of zero means the gauge's own size, drawn straight into the panel. A 100 x 50
    // gauge placed at 200 x 100 is first drawn to its own image and then pasted at twice the size.
    const int w = renderer->width(), h = renderer->height();
    if (place.width && (place.width != w || place.height != h)) {
        const Image own = renderer->draw(ambient);
        panel.paste_scaled(own, place.x, place.y, place.width, place.height);
    } else {
        renderer->draw_into(panel, place.x, place.y, ambient);
    }
}

// Closing first lets one ScenarioRun be opened again and again, with nothing left over from the
// last scenario.
void ScenarioRun::open(const Scenario& scenario, const ScenarioOptions& options) {
    close();
    scenario_ = scenario;
    options_ = options;
    // The sound library and the second-ADF module. "stand-in": the build's
    // second-ADF stand-in with every export (the native library beside the
    // modules, or the Windows DLL of the win32 build for the real .gau files).
    fssound_stand_in_reset();
    // Set before any gauge is installed, because a gauge may load its sounds during its install,
    // as the autopilot panel does.
    for (const std::string& f : scenario_.failing_sounds) fssound_stand_in_set_load_result(f.c_str(), 0);
    std::string adf2_dir = scenario_.adf2_dir;
    if (adf2_dir == "stand-in")
        adf2_dir = options_.use_gau ? options_.gau_dir + "/../../build/win32/tests/adf2mod/every"
                                    : options_.module_dir + "/../adf2mod/every";
    platform_set_library_dir(adf2_dir.empty() ? nullptr : adf2_dir.c_str());

    // set() and publish reach only emulators already in modules_, so every module is loaded before
    // apply(0). The gauges come after it because an install callback may read simulator variables.
    for (const Placement& p : scenario_.gauges) module_for(p.module);
    apply(0);
    install_gauges();
    pack_gauges_all();
    size_panel();
    view_.gauges = &gauges_;
}

// One emulator per module, loaded on first use.
ModuleRun* ScenarioRun::module_for(const std::string& name) {
    // Placements that name the same module share one emulator, and with it the module's state.
    for (ModuleRun& m : modules_)
        if (m.name == name) return &m;
    ModuleRun m;
    m.name = name;
    m.emu = std::make_unique<Emulator>();
    const std::string path =
        options_.use_gau ? options_.gau_dir + "/" + name + ".gau" : options_.module_dir + "/" + name + ".so";
    // On failure the local ModuleRun is dropped with its emulator and never enters modules_;
    // callers get null and skip the placement.
    if (!m.emu->load(path)) {
        std::string error = "cannot load module " + name;
        for (const std::string& v : m.emu->violations()) error += ": " + v;
        errors_.push_back(error);
        return nullptr;
    }
    m.bitmaps = std::make_unique<ModuleBitmaps>(m.emu->module_handle());
    modules_.push_back(std::move(m));
    // The pointer stays good as more modules are added, because push_back on a deque does not move
    // its elements. GaugeRun::module relies on this.
    return &modules_.back();
}

void ScenarioRun::install_gauges() {
    for (const Placement& p : scenario_.gauges) {
        ModuleRun* m = module_for(p.module);
        if (!m) continue;
        m->emu->make_current();
        std::vector<std::string> names = p.gauge == "*" ? m->emu->gauge_names() : std::vector<std::string>{p.gauge};
        for (const std::string& name : names) {
            GaugeRun g;
            g.place = p;
            // The real name replaces "*", so that clicks, removals, the read-back and the packing
            // can match the gauge by name.
            g.place.gauge = name;
            g.module = m;
            g.gauge = m->emu->install(name);
            if (!g.gauge) {
                errors_.push_back("no gauge " + name + " in " + p.module);
                continue;
            }
            g.renderer = std::make_unique<GaugeRenderer>(*g.gauge, *m->bitmaps);
            gauges_.push_back(std::move(g));
        }
    }
}

// "gauges all": packed in rows from the given corner, within the given width;
// a gauge the scenario also places itself keeps its own place.
void ScenarioRun::pack_gauges_all() {
    // Example: corner (10, 20), width 300, gauges 140, 140 and 100 wide. The first two go to x 10
    // and 156; the third would run from 302 to 402, past the right edge at 310, so it starts a new
    // row. If the taller of the first two is 100 high, that row is at y 126.
    int cx = 0, cy = 0, row = 0, x0 = 0, right = 0;
    const Placement* packing = nullptr;
    for (GaugeRun& g : gauges_) {
        const Placement* src = nullptr;
        for (const Placement& p : scenario_.gauges)
            if (p.gauge == "*" && p.module == g.module->name) src = &p;
        bool listed = false;
        for (const Placement& p : scenario_.gauges)
            if (p.gauge == g.place.gauge && p.module == g.module->name) listed = true;
        if (!src || listed) continue;
        // A different "*" placement starts its own block. Gauges were installed in placement
        // order, so those of one block arrive together.
        if (src != packing) {
            packing = src;
            x0 = cx = src->x;
            cy = src->y;
            right = src->x + src->width;
            row = 0;
        }
        const int w = g.renderer->width(), h = g.renderer->height();
        // The first gauge of a row is never wrapped, so one wider than the block still gets a
        // place. With a block width of zero, each gauge gets its own row.
        if (cx > x0 && cx + w > right) {
            cx = x0;
            cy += row + 6;
            row = 0;
        }
        g.place.x = cx;
        g.place.y = cy;
        // The copied size was that of the whole block; zero puts the gauge back to its own size.
        g.place.width = g.place.height = 0;
        cx += w + 6;
        row = std::max(row, h);
    }
}

// The scenario's panel size, or one fitted to the gauges.
void ScenarioRun::size_panel() {
    panel_width_ = scenario_.panel_width;
    panel_height_ = scenario_.panel_height;
    // If only one dimension is given, both are still fitted and the given one acts as a minimum. A
    // gauge 60 wide at x 100 asks for a panel width of 168.
    if (panel_width_ > 0 && panel_height_ > 0) return;
    for (const GaugeRun& g : gauges_) {
        panel_width_ = std::max(panel_width_, g.place.x + g.width() + 8);
        panel_height_ = std::max(panel_height_, g.place.y + g.height() + 8);
    }
}

void ScenarioRun::close() {
    // Gauges go first, since they point into the modules.
    gauges_.clear();
    // All modules are unloaded, last loaded first, while every emulator still exists; only then
    // are the emulators destroyed. Modules share named variables by address, so one may still
    // refer to another's during its unload.
    for (auto it = modules_.rbegin(); it != modules_.rend(); ++it) {
        it->emu->make_current();
        it->emu->unload();
    }
    while (!modules_.empty()) {
        modules_.back().emu->make_current();
        modules_.pop_back();
    }
    scenario_ = Scenario{};
    errors_.clear();
    panel_width_ = panel_height_ = 0;
    refresh_ = 0;
    ambient_ = 1;
    // Cleared only after the emulators are gone, as they were given addresses inside this storage.
    named_storage_.clear();
    scenario_named_.clear();
    named_seen_.clear();
    sound_files_.clear();
    sound_settings_.clear();
    playing_.clear();
    truth_now_ = truth_before_ = Truth{};
    view_.by_name.clear();
    read_back_ = ReadBack{};
}

// ------------------------------------------------------------ refreshing

void ScenarioRun::step(bool scripted) {
    // Refresh 0 belongs to open(), so the first step is refresh 1. Unscripted steps count too: a
    // one-time event due on such a refresh is passed over.
    ++refresh_;
    if (scripted) apply(refresh_);
    for (GaugeRun& g : gauges_) {
        if (!g.gauge->installed()) continue;
        g.module->emu->make_current();
        g.gauge->refresh();
        g.renderer->step();
    }
    collect();
    if (scripted && scenario_.flight && scenario_.read_back) read_back_.check(refresh_, view_, truth_now_, truth_before_);
}

template <class Fn>
void ScenarioRun::for_all(Fn fn) {
    // Leaves the last module's emulator current, so code that goes on to a particular gauge must
    // select its emulator again.
    for (ModuleRun& m : modules_) {
        m.emu->make_current();
        fn(*m.emu);
    }
}

void ScenarioRun::set(uint32_t id, double value) {
    for_all([&](Emulator& em) { em.set(id, value); });
}

void ScenarioRun::set_u32(uint32_t id, uint32_t value) {
    for_all([&](Emulator& em) { em.set_u32(static_cast<SimVar>(id), value); });
}

void ScenarioRun::set_value(const Event& e, double v) {
    // Without a catalogue entry the value is already raw. With one, to_raw() converts it and also
    // decides whether it is written as an integer or a double.
    if (!e.entry) return set(e.var, v);
    const RawValue raw = to_raw(*e.entry, v);
    if (raw.u32)
        set_u32(e.var, static_cast<uint32_t>(raw.value));
    else
        set(e.var, raw.value);
}

// The flight's variables and the scenario's events of a refresh.
void ScenarioRun::apply(int r) {
    // The flight goes first, so an event that sets the same variable on the same refresh has the
    // last word.
    apply_flight(r);
    for (const Event& e : scenario_.events) {
        const bool now = e.refresh == r;
        // Ramps include both ends. From 100 to 200 over refreshes 10 to 20, refresh 15 gives t =
        // 0.5 and writes 150, and refresh 20 writes 200. Nothing is written afterwards, so the end
        // value stays until something else changes it.
        const bool in_ramp = (e.kind == Event::kRamp || e.kind == Event::kAmbientRamp) && r >= e.refresh && r <= e.until;
        if (!now && !in_ramp) continue;
        const double t = in_ramp ? double(r - e.refresh) / (e.until - e.refresh) : 0;
        switch (e.kind) {
            case Event::kSet: set_value(e, e.value); break;
            case Event::kSetU32: set_u32(e.var, static_cast<uint32_t>(e.value)); break;
            case Event::kRamp: set_value(e, e.value + (e.to - e.value) * t); break;
            case Event::kAmbient: ambient_ = e.value; break;
            case Event::kAmbientRamp: ambient_ = e.value + (e.to - e.value) * t; break;
            case Event::kNote: observer_->note(r, e.name); break;
            case Event::kNamed: publish_named(e); break;
            case Event::kClick:
            case Event::kRemove: click_or_remove(r, e); break;
        }
    }
}

void ScenarioRun::apply_flight(int r) {
    if (!scenario_.flight) return;
    // At refreshes 0 and 1 both truths are of the same refresh, so no change shows between them.
    // From 2 on, the last truth is moved here before the next line replaces it.
    truth_before_ = r <= 1 ? scenario_.flight->truth(r) : std::move(truth_now_);
    truth_now_ = scenario_.flight->truth(r);
    for_all([&](Emulator& em) { scenario_.flight->apply(em, truth_now_); });
}

// A named variable the scenario sets: one value every module sees.
void ScenarioRun::publish_named(const Event& e) {
    auto it = scenario_named_.find(e.name);
    if (it == scenario_named_.end()) {
        // A deque keeps earlier elements in place as it grows, so published addresses stay valid.
        // Each name is published once; later events only write through the pointer, dropping any
        // fraction (2.9 becomes 2).
        named_storage_.push_back(0);
        it = scenario_named_.emplace(e.name, &named_storage_.back()).first;
        for_all([&](Emulator& em) { em.publish(e.name, it->second); });
    }
    *it->second = static_cast<int32_t>(e.value);
}

// A click or a removal goes to the first installed gauge of the name.
void ScenarioRun::click_or_remove(int r, const Event& e) {
    for (GaugeRun& g : gauges_) {
        if (!g.gauge || g.place.gauge != e.name || !g.gauge->installed()) continue;
        g.module->emu->make_current();
        if (e.kind == Event::kRemove) {
            g.gauge->remove();
            observer_->removed(r, e.name);
        } else {
            const bool hit = g.gauge->click(e.x, e.y);
            observer_->clicked(r, e, hit);
        }
        return;
    }
    observer_->no_gauge(r, e.name);
}

// ------------------------------------------------------------ what the modules did

void ScenarioRun::collect() {
    collect_keys_and_windows();
    collect_sounds();
    share_named();
}

void ScenarioRun::collect_keys_and_windows() {
    for (ModuleRun& m : modules_) {
        const auto& keys = m.emu->key_events();
        // keys_seen is how far into the module's growing record the observer has been told. With 5
        // events and 3 seen, it gets the whole list and starts at index 3.
        if (m.keys_seen < keys.size()) observer_->keys(refresh_, m, keys, m.keys_seen);
        m.keys_seen = keys.size();
        const auto& wins = m.emu->window_toggles();
        for (; m.windows_seen < wins.size(); ++m.windows_seen) observer_->window_toggled(refresh_, m, wins[m.windows_seen]);
    }
}

void ScenarioRun::collect_sounds() {
    const int calls = fssound_stand_in_call_count();
    // Loads and settings are only remembered by handle, since the play that needs them may come
    // many refreshes later. Play, play, stop, stop on one handle is heard as started, played
    // again, stopped, and then nothing, because the second stop finds no playing handle to erase.
    for (int i = 0; i < calls; ++i) {
        FsSoundCall c{};
        if (!fssound_stand_in_call(i, &c)) continue;
        if (std::getenv("BENCH_SOUND_DEBUG"))
            std::fprintf(stderr, "r%d op %d h %u v %d %s\n", refresh_, c.op, c.handle, c.value, c.file);
        SoundHeard::Kind kind;
        if (c.op == kOpLoad && c.handle) {
            sound_files_[c.handle] = c.file;
            continue;
        } else if (c.op >= kOpSettingA && c.op <= kOpSettingC && c.handle) {
            sound_settings_[c.handle][c.op - kOpSettingA] = c.value;
            continue;
        } else if (c.op == kOpPlay && c.handle) {
            // A short sound plays again while the library still counts it as playing.
            kind = playing_.insert(c.handle).second ? SoundHeard::kStarted : SoundHeard::kPlayedAgain;
        } else if ((c.op == kOpStop || c.op == kOpUnload) && playing_.erase(c.handle)) {
            kind = c.op == kOpStop ? SoundHeard::kStopped : SoundHeard::kUnloadedWhilePlaying;
        } else {
            continue;
        }
        // SoundHeard refers to the map entries themselves, so an observer that keeps the file or
        // settings must copy them. A handle with no load or setting on record gets an empty name
        // and zeros.
        observer_->sound(refresh_, SoundHeard{kind, c.handle, sound_files_[c.handle], sound_settings_[c.handle]});
    }
    // The stand-in records a few thousand calls: start its record afresh
    // each look so that a long scenario's later sounds are heard too.
    fssound_stand_in_clear_calls();
}

// Named variables: each module's shared with the others, new values reported.
void ScenarioRun::share_named() {
    for (ModuleRun& m : modules_)
        for (const std::string& n : m.emu->named_names()) {
            const NamedVar* v = m.emu->named(n);
            if (!v || !v->address) continue;
            // Where modules hold a name at different addresses, the earlier module's is handed to
            // the others. Names set by the scenario are left alone, as publish_named() gave every
            // module the same storage.
            for (ModuleRun& o : modules_) {
                const NamedVar* ov = o.emu->named(n);
                if (&o != &m && (!ov || ov->address != v->address) && !scenario_named_.count(n))
                    o.emu->publish(n, v->address, v->type);
            }
            int32_t value;
            std::memcpy(&value, v->address, sizeof value);
            auto seen = named_seen_.find(n);
            // The first sight of a name is reported even when its value is zero. The record is
            // kept by name, so a variable shared by several modules is reported once per change,
            // and a change undone between two looks goes unnoticed.
            if (seen == named_seen_.end() || seen->second != value) {
                named_seen_[n] = value;
                observer_->named(refresh_, n, value);
            }
        }
}

// ------------------------------------------------------------ the read-back's view

GaugeRun* ScenarioRun::View::find(const std::string& n) {
    auto it = by_name.find(n);
    if (it != by_name.end()) return it->second;
    GaugeRun* found = nullptr;
    for (GaugeRun& g : *gauges)
        if (g.place.gauge == n && g.gauge && g.gauge->installed()) {
            found = &g;
            break;
        }
    // A miss is remembered as null too, and both kinds of answer last until close(). The pointers
    // hold because gauges_ does not grow after open().
    return by_name[n] = found;
}

Gauge* ScenarioRun::View::gauge(const std::string& n) {
    GaugeRun* g = find(n);
    // Asked again here because the gauge may have been removed since find() remembered it.
    return g && g->gauge->installed() ? g->gauge : nullptr;
}

const GaugeRenderer* ScenarioRun::View::renderer(const std::string& n) {
    GaugeRun* g = find(n);
    return g ? g->renderer.get() : nullptr;
}

}  // namespace host
