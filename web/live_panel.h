// The live panel behind the web page: a panel of gauges (a scenario file's
// layout) flown refresh by refresh through the host emulator, one emulator
// per module, drawn by the bench's renderer into one RGBA picture for a
// canvas. The page sets variables, clicks, reads the log of what the
// modules did, and can replay a scenario's own events.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/emulator.h"
#include "host/flight.h"
#include "host/key_model.h"
#include "host/readback.h"
#include "host/render.h"
#include "host/scenario.h"

namespace web {

class LivePanel {
  public:
    // Reads the scenario text (its includes relative to name), loads every
    // module from module_dir, installs every gauge. False with error().
    bool open(const std::string& text, const std::string& name, const std::string& module_dir);
    void close();
    const std::string& error() const { return error_; }

    int width() const { return width_; }
    int height() const { return height_; }
    int refresh_number() const { return refresh_; }
    int scenario_refreshes() const { return scenario_.refreshes; }
    double rate() const { return scenario_.rate; }

    // n host refreshes; with replay on, the scenario's events for each.
    void refresh(int n);
    void set_replay(bool on) { replay_ = on; }
    // A replayed flight (the scenario's "flight" line): its variables are set
    // at each refresh as the bench sets them, and every refresh is read back.
    bool has_flight() const { return scenario_.flight != nullptr; }
    // The read-back so far as JSON: readouts checked, disagreements, and the
    // disagreements found since the last call (refresh, instrument, shown,
    // truth, tolerance).
    std::string take_readback();
    // The panel as the host draws it now: RGBA, width * height * 4 bytes.
    // Only gauges whose picture can have changed (an element's value, text,
    // visibility or a needle's shown angle, the outside light) are drawn
    // again; dirty() lists the rectangles drawn (x, y, w, h each).
    const uint8_t* draw();
    const std::vector<int32_t>& dirty() const { return dirty_; }

    // Simulator variables, in every module's emulator.
    void set(uint32_t id, double value);
    void set_u32(uint32_t id, uint32_t value);
    double get(uint32_t id) const;
    void set_ambient(double a) { ambient_ = a; }

    // A click at a panel point: the topmost shown gauge there takes it.
    // Returns 1 when a mouse rectangle took it, 0 otherwise.
    int click(int x, int y);
    // The cursor of the mouse rectangle at a panel point: -2 where none is.
    int cursor(int x, int y) const;
    // Whether the rectangle at a panel point repeats while held.
    bool repeats(int x, int y) const;
    // Gauges inside the rectangle (a closed window) are not drawn or clicked;
    // they go on refreshing, as the panel does not know the window is closed.
    void hide_rect(int x, int y, int w, int h, bool hidden);

    // What happened since the last call, as JSON lines (one object each).
    std::string take_log();
    // Every gauge: module, name, place and size, as a JSON array.
    std::string gauges_json() const;
    // Catalogue of one module's gauges (records, variables read, key events, click areas).
    std::string catalogue_json();
    // One gauge drawn alone (RGBA); its size through *w, *h.
    const uint8_t* draw_gauge(int index, int* w, int* h);

  private:
    struct ModuleRun {
        std::string name;
        std::unique_ptr<host::Emulator> emu;
        std::unique_ptr<host::ModuleBitmaps> bitmaps;
        size_t keys_seen = 0, windows_seen = 0;
    };
    struct GaugeRun {
        host::Placement place;
        ModuleRun* module = nullptr;
        host::Gauge* gauge = nullptr;
        std::unique_ptr<host::GaugeRenderer> renderer;
        bool hidden = false;
        uint64_t drawn = 0;  // signature of the picture last drawn (0: none)
        int w() const { return place.width ? place.width : renderer->width(); }
        int h() const { return place.height ? place.height : renderer->height(); }
    };
    ModuleRun* module_for(const std::string& name);
    void apply(int r);
    void set_value(const host::Event& e, double v);
    void collect();
    const GaugeRun* gauge_at(int x, int y) const;
    const gauge::MouseRect* rect_at(const GaugeRun& g, int gx, int gy) const;
    void log(const std::string& json) { log_ += json + "\n"; }

    // The read-back's view of the panel: the first installed gauge of each name.
    struct View : host::PanelView {
        LivePanel* panel = nullptr;
        host::Gauge* gauge(const std::string& name) override;
        const host::GaugeRenderer* renderer(const std::string& name) override;
    };

    host::Scenario scenario_;
    host::Truth truth_now_, truth_before_;
    std::unique_ptr<host::ReadBack> read_back_;
    size_t disagreements_seen_ = 0;
    View view_;
    std::string module_dir_;
    std::string error_;
    std::deque<ModuleRun> modules_;
    std::vector<GaugeRun> gauges_;
    int width_ = 0, height_ = 0;
    int refresh_ = 0;
    bool replay_ = false;
    double ambient_ = 1;
    std::deque<int32_t> named_storage_;
    std::map<std::string, int32_t*> scenario_named_;
    std::map<std::string, int32_t> named_seen_;
    int fs_calls_seen_ = 0;
    std::map<uint32_t, std::string> sound_files_;
    std::set<uint32_t> playing_;
    std::map<uint32_t, std::array<int32_t, 3>> settings_;  // the three setting calls made for a handle
    std::string log_;
    host::Image frame_;
    std::vector<uint8_t> rgba_;
    std::vector<int32_t> dirty_;
    std::vector<uint8_t> gauge_rgba_;
    bool redraw_all_ = true;
    double drawn_ambient_ = -1;
    static uint64_t signature(const GaugeRun& g);
};

}  // namespace web
