// The live panel behind the web page: a panel of gauges (a scenario file's
// layout) flown refresh by refresh by the host's scenario runner, one
// emulator per module, drawn by the bench's renderer into one RGBA picture
// for a canvas. The page sets variables, clicks, reads the log of what the
// modules did (their key events answered by the host's key model), and can
// replay a scenario's own events.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/image.h"
#include "host/scenario_run.h"

namespace web {

class LivePanel : private host::RunObserver {
  public:
    // Reads the scenario text (its includes relative to name), loads every
    // module from module_dir, installs every gauge. False with error().
    bool open(const std::string& text, const std::string& name, const std::string& module_dir);
    void close();
    const std::string& error() const { return error_; }

    int width() const { return run_.panel_width(); }
    int height() const { return run_.panel_height(); }
    int refresh_number() const { return run_.refresh_number(); }
    int scenario_refreshes() const { return run_.scenario().refreshes; }
    double rate() const { return run_.scenario().rate; }

    // n host refreshes; with replay on, the scenario's events for each.
    void refresh(int n);
    void set_replay(bool on) { replay_ = on; }
    // A replayed flight (the scenario's "flight" line): its variables are set
    // at each refresh as the bench sets them, and every refresh is read back.
    bool has_flight() const { return run_.scenario().flight != nullptr; }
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
    void set(uint32_t id, double value) { run_.set(id, value); }
    void set_u32(uint32_t id, uint32_t value) { run_.set_u32(id, value); }
    double get(uint32_t id) const;
    void set_ambient(double a) { run_.set_ambient(a); }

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
    // How the page shows each gauge of the run (same order).
    struct Shown {
        bool hidden = false;
        uint64_t drawn = 0;  // signature of the picture last drawn (0: none)
    };
    const host::GaugeRun* gauge_at(int x, int y) const;
    const gauge::MouseRect* rect_at(const host::GaugeRun& g, int gx, int gy) const;
    void log(const std::string& json) { log_ += json + "\n"; }
    static uint64_t signature(const host::GaugeRun& g);

    // What the run tells the page, as lines of the log.
    void note(int refresh, const std::string& text) override;
    void keys(int refresh, host::ModuleRun& module, const std::vector<host::KeyEventSent>& keys, size_t from) override;
    void window_toggled(int refresh, const host::ModuleRun& module, uint32_t window) override;
    void sound(int refresh, const host::SoundHeard& sound) override;
    void named(int refresh, const std::string& name, int32_t value) override;

    host::ScenarioRun run_{this};
    std::vector<Shown> shown_;
    size_t disagreements_seen_ = 0;
    std::string error_;
    bool replay_ = false;
    std::string log_;
    host::Image frame_;
    std::vector<uint8_t> rgba_;
    std::vector<int32_t> dirty_;
    std::vector<uint8_t> gauge_rgba_;
    bool redraw_all_ = true;
    double drawn_ambient_ = -1;
};

}  // namespace web
