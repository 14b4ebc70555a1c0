// Flight replay: a recorded or simulated flight (a CSV time series with the
// columns of flights/README.md) resampled to the host's refreshes and turned
// into the simulator variables the gauges read, through the catalogue.
//
// Every refresh has a truth: the physical value of every catalogue variable
// (from the flight's columns, derived from them, or from the defaults file
// for the flight's phase) and the phase itself. The replay sets the raw
// values from it; the read-back check compares the instruments with it.
// Plain C++ without outside libraries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

class Emulator;
struct CatalogueEntry;

// A CSV file: one header line of column names, then rows of numbers.
struct CsvTable {
    std::vector<std::string> columns;  // as in the header, without the "/fdm/jsbsim/" prefix
    std::vector<std::vector<double>> rows;
    int column(const std::string& name) const;  // -1 if absent
};
bool parse_csv(const std::string& text, CsvTable* out, std::string* error);

// The flight's phases, for the defaults file and the read-back.
enum class Phase { kParked, kGround, kTakeoff, kClimb, kCruise, kDescent, kApproach, kLanding };
const char* phase_name(Phase p);

// The physical truth at one refresh: one value per catalogue entry (NaN where
// nothing gives one), in the entry's unit.
struct Truth {
    double time = 0;  // the flight's own time, s
    Phase phase = Phase::kParked;
    std::vector<double> values;
    double get(const std::string& short_name) const;
    double get(uint32_t id) const;
};

class FlightReplay {
  public:
    // The flight and the defaults file (lines "PHASE[,PHASE...] NAME VALUE [UNIT]",
    // PHASE one of the names of phase_name() or "all"). `rate` refreshes per
    // second; `speed` > 1 replays faster (flight seconds per real second).
    bool load(const std::string& csv_text, const std::string& defaults_text, const std::string& name, double rate,
              double speed, std::string* error);
    bool load_files(const std::string& csv_path, const std::string& defaults_path, double rate, double speed,
                    std::string* error);

    const std::string& name() const { return name_; }
    int refreshes() const { return refreshes_; }
    double rate() const { return rate_; }
    double speed() const { return speed_; }
    // Whether the flight carries the approach's localizer, glideslope and DME.
    bool has_ils() const { return col_loc_ >= 0; }
    // The truth at refresh r (1-based; 0 gives the first row's).
    Truth truth(int refresh) const;
    // Sets every variable the truth has into the emulator.
    void apply(Emulator& em, const Truth& truth) const;

  private:
    struct Default {
        uint32_t phases;  // bit per Phase
        const CatalogueEntry* entry;
        double value;     // in the entry's unit
    };
    double column_at(int col, double t) const;
    double column_step(int col, double t) const;
    Phase phase_at(double t, double height_agl, double vs_fpm, double gs_kt, bool on_ground, double n1) const;

    std::string name_;
    CsvTable csv_;
    std::vector<Default> defaults_;
    double rate_ = 18, speed_ = 1;
    int refreshes_ = 0;
    double t0_ = 0, t1_ = 0;
    bool simulated_ = false;  // the simulator's columns (attitude, engines, ...) rather than a recorded flight's
    double departure_elevation_ft_ = 0, arrival_elevation_ft_ = 0;
    double highest_time_ = 0, liftoff_time_ = 1e300, touchdown_time_ = 1e300;
    // Column indices (simulated flights).
    int col_time_ = -1, col_alt_ = -1, col_agl_ = -1, col_ias_ = -1, col_tas_ = -1, col_mach_ = -1, col_vs_ = -1,
        col_gs_ = -1, col_phi_ = -1, col_theta_ = -1, col_psi_ = -1, col_n1_[2] = {-1, -1}, col_n2_[2] = {-1, -1},
        col_ff_[2] = {-1, -1}, col_egt_[2] = {-1, -1}, col_tat_ = -1, col_sat_ = -1, col_flap_ = -1, col_gear_ = -1,
        col_throttle_[2] = {-1, -1}, col_wow_main_ = -1, col_wow_nose_ = -1, col_fuel_ = -1, col_loc_ = -1,
        col_gs_dev_ = -1, col_gs_valid_ = -1, col_dme_ = -1, col_rwy_x_ = -1, col_reverser_ = -1, col_brake_ = -1,
        col_speedbrake_ = -1;
    // Recorded flights.
    int col_ff_total_kgh_ = -1;
};

// International standard atmosphere: calibrated airspeed and Mach from true
// airspeed (kt) at a pressure altitude (ft); static temperature in C.
double isa_temperature_c(double altitude_ft);
double isa_mach(double tas_kt, double altitude_ft);
double isa_cas_from_mach(double mach, double altitude_ft);

}  // namespace host
