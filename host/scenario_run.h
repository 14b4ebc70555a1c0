// The scenario runner: a scenario's panel flown refresh by refresh through
// the host emulator, one emulator per module (their named variables shared,
// the sound library's calls followed), the scenario's events and flight
// applied at each refresh and the flight read back. The one runner of the
// project: the bench's report (run_scenario) and the web page's live panel
// both drive it step by step and hear what happened through a RunObserver.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "emulator.h"
#include "flight.h"
#include "readback.h"
#include "render.h"
#include "scenario.h"

namespace host {

struct ModuleRun {
    std::string name;
    std::unique_ptr<Emulator> emu;
    std::unique_ptr<ModuleBitmaps> bitmaps;
    size_t keys_seen = 0;
    size_t windows_seen = 0;
};

struct GaugeRun {
    Placement place;
    ModuleRun* module = nullptr;
    Gauge* gauge = nullptr;
    std::unique_ptr<GaugeRenderer> renderer;
    // Its size on the panel: its place's, or its own.
    int width() const { return place.width ? place.width : renderer->width(); }
    int height() const { return place.height ? place.height : renderer->height(); }
    // Drawn as the host draws it into the panel at its place (scaled where its size is not its own).
    void draw_into(Image& panel, double ambient) const;
};

// A sound library call that a listener hears.
struct SoundHeard {
    enum Kind { kStarted, kPlayedAgain, kStopped, kUnloadedWhilePlaying } kind;
    uint32_t handle;
    const std::string& file;
    const std::array<int32_t, 3>& settings;  // the three setting calls last made for the handle
};

// What a run tells its driver, as it happens. Every call has the refresh it
// happened in.
class RunObserver {
  public:
    virtual ~RunObserver() = default;
    // The scenario's own events as they are applied.
    virtual void note(int /*refresh*/, const std::string& /*text*/) {}
    virtual void clicked(int /*refresh*/, const Event& /*click*/, bool /*hit*/) {}
    virtual void removed(int /*refresh*/, const std::string& /*gauge*/) {}
    virtual void no_gauge(int /*refresh*/, const std::string& /*gauge*/) {}
    // What the modules did since the last look: each module's new key events
    // (keys[from..]) and panel windows, then the sounds, then named variables
    // that took a new value.
    virtual void keys(int /*refresh*/, ModuleRun& /*module*/, const std::vector<KeyEventSent>& /*keys*/,
                      size_t /*from*/) {}
    virtual void window_toggled(int /*refresh*/, const ModuleRun& /*module*/, uint32_t /*window*/) {}
    virtual void sound(int /*refresh*/, const SoundHeard& /*sound*/) {}
    virtual void named(int /*refresh*/, const std::string& /*name*/, int32_t /*value*/) {}
};

class ScenarioRun {
  public:
    explicit ScenarioRun(RunObserver* observer = nullptr) : observer_(observer ? observer : &silent_) {}
    ~ScenarioRun() { close(); }
    ScenarioRun(const ScenarioRun&) = delete;
    ScenarioRun& operator=(const ScenarioRun&) = delete;

    // Sets up the sound library and the second-ADF module, loads every
    // module, applies refresh 0's events and flight, then installs and places
    // every gauge with them in place. A module that does not load or a gauge
    // it lacks is listed in errors() and left out; the rest runs.
    void open(const Scenario& scenario, const ScenarioOptions& options);
    // Removes the gauges and unloads, each module's emulator serving its own calls.
    void close();

    // One host refresh of every installed gauge, then a look at what the
    // modules did. With the script, the scenario's events and the flight of
    // that refresh are applied before it and the flight is read back after.
    void step(bool scripted = true);
    // What the modules did since the last look, told to the observer.
    void collect();

    const Scenario& scenario() const { return scenario_; }
    const std::vector<std::string>& errors() const { return errors_; }
    int refresh_number() const { return refresh_; }
    int panel_width() const { return panel_width_; }
    int panel_height() const { return panel_height_; }
    std::deque<ModuleRun>& modules() { return modules_; }
    const std::deque<ModuleRun>& modules() const { return modules_; }
    std::vector<GaugeRun>& gauges() { return gauges_; }
    const std::vector<GaugeRun>& gauges() const { return gauges_; }
    const ReadBack& read_back() const { return read_back_; }
    const Truth& truth() const { return truth_now_; }

    // The outside light (0 dark .. 1 day), as the scenario's events set it.
    double ambient() const { return ambient_; }
    void set_ambient(double a) { ambient_ = a; }
    // Simulator variables, in every module's emulator.
    void set(uint32_t id, double value);
    void set_u32(uint32_t id, uint32_t value);
    // A set or ramp's value: raw as it stands, or physical through the catalogue.
    void set_value(const Event& e, double value);

  private:
    ModuleRun* module_for(const std::string& name);
    void install_gauges();
    void pack_gauges_all();
    void size_panel();
    void apply(int refresh);
    void apply_flight(int refresh);
    void publish_named(const Event& e);
    void click_or_remove(int refresh, const Event& e);
    void collect_keys_and_windows();
    void collect_sounds();
    void share_named();
    template <class Fn>
    void for_all(Fn fn);

    // The read-back's view of the panel: the first installed gauge of each name.
    struct View : PanelView {
        std::vector<GaugeRun>* gauges = nullptr;
        std::map<std::string, GaugeRun*> by_name;
        GaugeRun* find(const std::string& name);
        Gauge* gauge(const std::string& name) override;
        const GaugeRenderer* renderer(const std::string& name) override;
    };

    RunObserver* observer_;
    RunObserver silent_;
    Scenario scenario_;
    ScenarioOptions options_;
    std::vector<std::string> errors_;
    std::deque<ModuleRun> modules_;
    std::vector<GaugeRun> gauges_;
    int panel_width_ = 0, panel_height_ = 0;
    int refresh_ = 0;
    double ambient_ = 1;
    // Named variables the scenario sets, and the last value seen of each.
    std::deque<int32_t> named_storage_;
    std::map<std::string, int32_t*> scenario_named_;
    std::map<std::string, int32_t> named_seen_;
    // The sound library's record: files by handle, what is playing.
    std::map<uint32_t, std::string> sound_files_;
    std::map<uint32_t, std::array<int32_t, 3>> sound_settings_;
    std::set<uint32_t> playing_;
    // The flight's truth at this refresh and the one before, and its read-back.
    Truth truth_now_, truth_before_;
    View view_;
    ReadBack read_back_;
};

}  // namespace host
