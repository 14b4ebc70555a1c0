// Scenarios: a panel of gauges flown through the host emulator refresh by
// refresh, drawn as the host would, written out as PNG frames, one HTML page
// with a scrubber and a text trace. The file format is described in
// scenarios/README.md. Files are read in scenario_parse.cpp, flown by the
// runner of scenario_run.h (which the web page's live panel drives too) and
// reported by run_scenario in scenario_report.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace host {

struct CatalogueEntry;
class FlightReplay;

struct ScenarioOptions {
    std::string module_dir;        // where native modules are (<dir>/<module>.so)
    std::string gau_dir;           // where the real .gau files are (<dir>/<module>.gau)
    bool use_gau = false;          // draw the real .gau files through the emulator's PE loader
    std::string out_dir;           // frames, page and trace go here
    bool write_frames = true;      // PNG files and the HTML page (the trace is always written)
};

struct Placement {
    std::string module;
    std::string gauge;
    int x = 0, y = 0;
    int width = 0, height = 0;  // 0: the gauge's own size
};

struct Event {
    int refresh = 0;
    enum Kind { kSet, kSetU32, kRamp, kClick, kNamed, kAmbient, kAmbientRamp, kNote, kRemove } kind = kSet;
    uint32_t var = 0;
    double value = 0, to = 0;  // raw, or with `entry` physical values in the entry's unit
    const CatalogueEntry* entry = nullptr;  // set and ramp given in physical units
    int until = 0;
    std::string name;  // gauge (click, remove), named variable, note text
    int x = 0, y = 0;
};

struct Scenario {
    std::string title;
    std::string source;  // the file it was read from
    int panel_width = 0, panel_height = 0;  // 0: fitted to the gauges
    uint8_t background[3] = {24, 26, 28};
    std::vector<Placement> gauges;
    std::vector<Event> events;
    std::vector<std::string> failing_sounds;  // sound files whose load the sound library refuses
    std::string adf2_dir;                     // where the second-ADF module is looked for; empty: nowhere
    double rate = 18;                         // refreshes per simulated second
    int refreshes = 1;
    std::vector<int> captures;  // refresh numbers to draw (after that refresh)
    int capture_every = 0;
    int scale_percent = 100;   // the whole panel drawn at this size
    // A flight replayed refresh by refresh (the "flight" line or --flight):
    // its variables are set before each refresh, after the scenario's own
    // events of that refresh, and every refresh is read back against it.
    std::shared_ptr<FlightReplay> flight;
    bool read_back = true;  // compare what the instruments show with the flight's truth at every refresh
};

// Reads a scenario file. False, with "file:line: reason", on an error.
bool parse_scenario(const std::string& path, Scenario* out, std::string* error);
bool parse_scenario_text(const std::string& text, const std::string& name, Scenario* out, std::string* error);

// Flies the scenario and writes its outputs. Returns 0 on success; messages
// go to stderr. The trace's text is also returned through `trace` if given.
// With a flight, the read-back's findings are counted in `checked` and
// `disagreements` (if given) and printed to stdout.
int run_scenario(const Scenario& scenario, const ScenarioOptions& options, std::string* trace = nullptr,
                 long* checked = nullptr, long* disagreements = nullptr);

// A flight scenario's captures: about `frames` frames spread over the flight,
// and the auto-land annunciator armed as an ILS approach passes 2,400 ft
// radio altitude.
void add_flight_captures(Scenario* scenario, int frames);

// Simulator variable and key event names from the catalogue.
bool sim_var_by_name(const std::string& name, uint32_t* id);
const char* sim_var_name(uint32_t id);
// Every simulator variable of the catalogue: its name and id.
std::vector<std::pair<std::string, uint32_t>> sim_var_names();
const char* key_event_name(uint32_t id);

}  // namespace host
