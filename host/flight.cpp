/*
 * Turns a recorded or simulated flight in CSV form into simulator variable values for successive
 * host refreshes. Loading parses the table, reads optional per-phase defaults, resolves column
 * indices, and scans the rows for lift-off, the highest point and touchdown. Truth generation maps
 * a refresh number to a flight time, resamples the columns there, picks the flight phase, lays
 * down that phase's defaults and then overwrites them with recorded or derived values. Applying a
 * truth writes its known values into an emulator. A load must succeed before a truth is asked for,
 * because resampling reads the first and last rows unconditionally.
 */
#include "flight.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

#include "catalogue.h"
#include "emulator.h"

namespace host {

namespace {

// Marks a value as unknown: missing columns, unknown names and variables without a value all yield
// it, and apply() skips it. Comparisons with it are false, which several tests below rely on.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kFeetPerMetre = 3.28084;
const char* const kPrefix = "/fdm/jsbsim/";

std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// The pointer must come from the catalogue table itself, not from a copy, since the index is its
// distance from the table's start. Truth::values is laid out by the same index.
size_t catalogue_index(const CatalogueEntry* e) { return static_cast<size_t>(e - catalogue_begin()); }

}  // namespace

// ------------------------------------------------------------ CSV

int CsvTable::column(const std::string& name) const {
    // With duplicate headings the first one wins.
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i] == name) return static_cast<int>(i);
    return -1;
}

// The first line that is neither blank nor a comment becomes the header; later ones are numeric
// rows. On failure the output may already hold the rows read so far, so use it only after a true
// return. Line numbers in errors count blank and comment lines too.
bool parse_csv(const std::string& text, CsvTable* out, std::string* error) {
    *out = CsvTable{};
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        line = trim(line);
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells;
        // An empty cell in the middle is kept and rejected below as not a number, but getline
        // yields nothing after a final comma, so "1,2," gives two cells.
        std::stringstream ss(line);
        std::string cell;
        while (std::getline(ss, cell, ',')) cells.push_back(trim(cell));
        if (out->columns.empty()) {
            for (std::string& c : cells) {
                // Strips the prefix only at the start of a heading, so
                // "/fdm/jsbsim/velocities/mach" is looked up as "velocities/mach".
                if (c.rfind(kPrefix, 0) == 0) c = c.substr(std::string(kPrefix).size());
                out->columns.push_back(c);
            }
            continue;
        }
        if (cells.size() != out->columns.size()) {
            *error = "line " + std::to_string(n) + ": " + std::to_string(cells.size()) + " cells for " +
                     std::to_string(out->columns.size()) + " columns";
            return false;
        }
        std::vector<double> row(cells.size());
        for (size_t i = 0; i < cells.size(); ++i) {
            char* end = nullptr;
            row[i] = std::strtod(cells[i].c_str(), &end);
            // The empty test is needed because strtod leaves end on the terminator for an empty
            // string, which would otherwise pass as 0.
            if (cells[i].empty() || *end) {
                *error = "line " + std::to_string(n) + ": not a number: \"" + cells[i] + "\"";
                return false;
            }
        }
        // Equal times are refused as well as earlier ones: the resampling searches the rows by
        // time and divides by the gap between neighbours.
        if (!out->rows.empty() && row[0] <= out->rows.back()[0]) {
            *error = "line " + std::to_string(n) + ": time does not increase";
            return false;
        }
        out->rows.push_back(std::move(row));
    }
    if (out->columns.empty() || out->rows.size() < 2) {
        *error = "a header and at least two rows are needed";
        return false;
    }
    return true;
}

// ------------------------------------------------------------ atmosphere

double isa_temperature_c(double h) { return h < 36089 ? 15 - 1.98120 * h / 1000 : -56.5; }

namespace {
// Pressure at h feet as a fraction of sea-level pressure. The two branches meet at 36089 ft, where
// both give about 0.2234.
double isa_pressure_ratio(double h) {
    if (h < 36089) return std::pow(1 - 6.8755856e-6 * h, 5.2558797);
    return 0.2233609 * std::exp(-4.806346e-5 * (h - 36089));
}
}  // namespace

double isa_mach(double tas_kt, double h) {
    // Speed of sound in knots, scaled by the square root of absolute temperature: 661.5 at 15 °C
    // and about 573.6 at -56.5 °C, so 450 kt true in the cold upper layer is about Mach 0.785.
    const double a = 661.4786 * std::sqrt((isa_temperature_c(h) + 273.15) / 288.15);
    return tas_kt / a;
}

double isa_cas_from_mach(double mach, double h) {
    // Finds the impact pressure at altitude relative to sea-level pressure, then the speed that
    // would give the same impact pressure at sea level. Mach 0.78 at 35,000 ft gives a qc of about
    // 0.116 and so about 264 kt; at sea level the result is simply 661.4786 times Mach.
    const double delta = isa_pressure_ratio(h);
    const double qc = delta * (std::pow(1 + 0.2 * mach * mach, 3.5) - 1);
    return 661.4786 * std::sqrt(5 * (std::pow(qc + 1, 2.0 / 7) - 1));
}

// ------------------------------------------------------------ phases

namespace {
// The order must match the numeric values of Phase: phase_name() indexes by them, and the defaults
// parser uses a name's position as its bit in the phase mask.
const char* const kPhaseNames[] = {"parked", "ground", "takeoff", "climb", "cruise", "descent", "approach", "landing"};
}

const char* phase_name(Phase p) { return kPhaseNames[static_cast<int>(p)]; }

double Truth::get(const std::string& short_name) const {
    // NaN means either an unknown name or a variable this truth has no value for; the caller
    // cannot tell the two apart.
    const CatalogueEntry* e = catalogue_by_name(short_name);
    return e ? values[catalogue_index(e)] : kNaN;
}

double Truth::get(uint32_t id) const {
    const CatalogueEntry* e = catalogue_by_id(id);
    return e ? values[catalogue_index(e)] : kNaN;
}

// ------------------------------------------------------------ loading

bool FlightReplay::load_files(const std::string& csv_path, const std::string& defaults_path, double rate, double speed,
                              std::string* error) {
    std::ifstream in(csv_path);
    if (!in) {
        *error = "cannot read " + csv_path;
        return false;
    }
    std::stringstream csv;
    csv << in.rdbuf();
    std::string defaults;
    // An empty defaults path is allowed and means no defaults; a path that is given but cannot be
    // read is an error.
    if (!defaults_path.empty()) {
        std::ifstream d(defaults_path);
        if (!d) {
            *error = "cannot read " + defaults_path;
            return false;
        }
        std::stringstream ds;
        ds << d.rdbuf();
        defaults = ds.str();
    }
    // The flight is named after the file without directory or extension: "runs/hop.csv" becomes
    // "hop". A file called just ".csv" keeps its name because of the length test.
    std::string name = csv_path.substr(csv_path.rfind('/') == std::string::npos ? 0 : csv_path.rfind('/') + 1);
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".csv") == 0) name.resize(name.size() - 4);
    std::string why;
    if (!load(csv.str(), defaults, name, rate, speed, &why)) {
        *error = csv_path + ": " + why;
        return false;
    }
    return true;
}

bool FlightReplay::load(const std::string& csv_text, const std::string& defaults_text, const std::string& name,
                        double rate, double speed, std::string* error) {
    // Members are overwritten as parsing proceeds, so a false return leaves a mixture of old and
    // new state, and the object needs another successful load before use.
    name_ = name;
    // A zero or negative rate or speed falls back to 18 refreshes per second and real time, which
    // also keeps the later divisions valid.
    rate_ = rate > 0 ? rate : 18;
    speed_ = speed > 0 ? speed : 1;
    if (!parse_csv(csv_text, &csv_, error)) return false;

    // The defaults: phases, a catalogue name, a value, a unit.
    defaults_.clear();
    std::istringstream din(defaults_text);
    std::string line;
    int n = 0;
    while (std::getline(din, line)) {
        ++n;
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        std::istringstream ws(line);
        std::string phases, var, value, unit;
        if (!(ws >> phases)) continue;
        if (!(ws >> var >> value)) {
            *error = "defaults line " + std::to_string(n) + ": PHASES NAME VALUE [UNIT]";
            return false;
        }
        ws >> unit;
        Default d{};
        std::stringstream ps(phases);
        std::string p;
        while (std::getline(ps, p, ',')) {
            bool known = false;
            for (int i = 0; i < 8; ++i)
                if (p == kPhaseNames[i] || p == "all") {
                    // Sets one bit per listed phase, so "climb,cruise" gives 8 | 16 = 0x18, while
                    // "all" matches on each pass and fills all eight bits.
                    d.phases |= p == "all" ? 0xFFu : 1u << i;
                    known = true;
                }
            if (!known) {
                *error = "defaults line " + std::to_string(n) + ": unknown phase " + p;
                return false;
            }
        }
        d.entry = catalogue_by_name(var);
        char* end = nullptr;
        d.value = std::strtod(value.c_str(), &end);
        // The order matters: the null entry is caught before its unit is read. A value without a
        // unit is taken to be in the catalogue's unit already; otherwise it is converted in place.
        if (!d.entry || *end || (!unit.empty() && !convert_unit(d.value, unit, d.entry->unit, &d.value))) {
            *error = "defaults line " + std::to_string(n) + ": cannot read \"" + trim(line) + "\"";
            return false;
        }
        // File order is kept because truth() applies the defaults in sequence, so a later line
        // overrides an earlier one for the same variable and phase.
        defaults_.push_back(d);
    }

    auto col = [&](const char* c) { return csv_.column(c); };
    // A missing column is -1, so the larger index picks whichever of the two headings is present.
    // The time has to be column 0 because the rest of the code reads it as row[0].
    col_time_ = std::max(col("Time"), col("time_s"));
    if (col_time_ != 0) {
        *error = "the first column must be the time (Time or time_s)";
        return false;
    }
    // Columns may carry the simulator's property names or those of a recorded flight. Optional
    // ones stay at -1, and truth() then derives the value or leaves it to the defaults.
    col_alt_ = std::max(col("position/h-sl-ft"), col("pressure_altitude_ft"));
    col_agl_ = col("position/h-agl-ft");
    col_ias_ = col("velocities/vc-kts");
    col_tas_ = std::max(col("velocities/vtrue-kts"), col("true_airspeed_kt"));
    col_mach_ = col("velocities/mach");
    col_vs_ = std::max(col("velocities/h-dot-fps"), col("vertical_speed_fpm"));
    col_gs_ = std::max(col("velocities/vg-fps"), col("ground_speed_kt"));
    col_phi_ = col("attitude/phi-deg");
    col_theta_ = col("attitude/theta-deg");
    col_psi_ = col("attitude/psi-deg");
    for (int e = 0; e < 2; ++e) {
        // The first engine has no index in its property names and the second has "[1]", as in
        // "propulsion/engine/n1" and "propulsion/engine[1]/n1".
        const std::string k = e ? "[1]" : "";
        col_n1_[e] = col(("propulsion/engine" + k + "/n1").c_str());
        col_n2_[e] = col(("propulsion/engine" + k + "/n2").c_str());
        col_ff_[e] = col(("propulsion/engine" + k + "/fuel-flow-rate-pps").c_str());
        col_egt_[e] = col(("ap/egt-est-degC" + k).c_str());
        col_throttle_[e] = col(("fcs/throttle-cmd-norm" + k).c_str());
    }
    col_tat_ = col("propulsion/tat-c");
    col_sat_ = col("atmosphere/T-R");
    col_flap_ = col("fcs/flap-pos-deg");
    col_gear_ = col("gear/gear-pos-norm");
    col_wow_main_ = col("gear/unit[1]/WOW");
    col_wow_nose_ = col("gear/unit/WOW");
    col_fuel_ = col("propulsion/total-fuel-lbs");
    col_loc_ = col("ap/loc-dev-deg");
    col_gs_dev_ = col("ap/gs-dev-deg");
    col_gs_valid_ = col("ap/gs-valid");
    col_dme_ = col("ap/dme-nm");
    col_rwy_x_ = col("ap/rwy-x-ft");
    col_reverser_ = col("propulsion/engine/reverser-angle-rad");
    col_brake_ = col("fcs/left-brake-cmd-norm");
    col_speedbrake_ = col("fcs/spoiler-pos-norm");
    col_ff_total_kgh_ = col("fuel_flow_total_kgh");
    // The altitude heading alone decides the units of vertical and ground speed: feet per second
    // for a simulated flight, ft/min and knots for a recorded one. It is also true when both
    // altitude headings are missing, but the check below rejects that case.
    simulated_ = col_alt_ == col("position/h-sl-ft");
    if (col_alt_ < 0 || col_gs_ < 0 || col_vs_ < 0 || (col_ias_ < 0 && col_tas_ < 0)) {
        *error = "the altitude, ground speed, vertical speed and an airspeed column are needed";
        return false;
    }

    t0_ = csv_.rows.front()[0];
    t1_ = csv_.rows.back()[0];
    // A speed above 1 steps through the flight faster, so fewer refreshes cover it: 100 s at rate
    // 18 and speed 2 takes 900.
    refreshes_ = std::max(1, static_cast<int>(std::floor((t1_ - t0_) * rate_ / speed_)));

    // Field elevations, the highest point, lift-off and touchdown.
    const double vs_scale = simulated_ ? 60 : 1;
    // Field elevation is altitude minus height above ground in the first row, and likewise in the
    // last row for arrival. Without a height column the altitude itself is taken, which presumes
    // the flight starts and ends on the ground.
    departure_elevation_ft_ = csv_.rows.front()[col_alt_] - (col_agl_ >= 0 ? csv_.rows.front()[col_agl_] : 0);
    arrival_elevation_ft_ = csv_.rows.back()[col_alt_] - (col_agl_ >= 0 ? csv_.rows.back()[col_agl_] : 0);
    double highest = -1e300;
    // 1e300 stands for "not seen", so a flight without a touchdown compares as before it at all
    // its times.
    liftoff_time_ = touchdown_time_ = 1e300;
    bool airborne_seen = false;
    for (const auto& row : csv_.rows) {
        if (row[col_alt_] > highest) {
            highest = row[col_alt_];
            highest_time_ = row[0];
        }
        // Without a weight-on-wheels column, a row counts as on the ground when it is less than 60
        // ft above the lower field and its vertical speed is under 250 ft/min either way.
        const bool on_ground = col_wow_main_ >= 0 ? row[col_wow_main_] > 0.5
                                                  : row[col_alt_] - std::min(departure_elevation_ft_, arrival_elevation_ft_) < 60 &&
                                                        std::fabs(row[col_vs_] * vs_scale) < 250;
        // Only the first airborne row sets lift-off and only the first ground row after it sets
        // touchdown; later bounces or landings do not move them.
        if (!on_ground && !airborne_seen && liftoff_time_ > 1e299) liftoff_time_ = row[0];
        if (!on_ground) airborne_seen = true;
        if (on_ground && airborne_seen && touchdown_time_ > 1e299) touchdown_time_ = row[0];
    }
    // A flight that starts in the air was airborne from its start; one that
    // never climbs much above where it starts is past its top from the start.
    if (col_wow_main_ >= 0 && csv_.rows.front()[col_wow_main_] < 0.5) liftoff_time_ = t0_ - 1;
    if (!simulated_ && csv_.rows.front()[col_alt_] - departure_elevation_ft_ > 500) liftoff_time_ = t0_ - 1;
    // The strict comparison with t0_ is why an airborne start was given a lift-off one second
    // early. Moving the top to t0_ makes all later times count as past it, which selects the
    // arrival elevation and the approach phases.
    if (liftoff_time_ < t0_ && highest - csv_.rows.front()[col_alt_] < 500) highest_time_ = t0_;
    return true;
}

// ------------------------------------------------------------ resampling

double FlightReplay::column_at(int c, double t) const {
    // Linear interpolation between the rows around t, holding the first or last row outside the
    // recorded span.
    if (c < 0) return kNaN;
    const auto& rows = csv_.rows;
    if (t <= rows.front()[0]) return rows.front()[c];
    if (t >= rows.back()[0]) return rows.back()[c];
    // Finds the first row later than t. The two returns above ensure that it is neither the first
    // row nor the end, so the row before it exists.
    const auto it = std::upper_bound(rows.begin(), rows.end(), t, [](double v, const std::vector<double>& r) { return v < r[0]; });
    const auto& b = *it;
    const auto& a = *(it - 1);
    const double f = (t - a[0]) / (b[0] - a[0]);
    // Headings wrap: interpolate the short way round.
    if (c == col_psi_) {
        // Brings the difference into -180 to 180. From 350 to 10 it is fmod(200, 360) - 180 = 20,
        // so halfway gives 360, which the next line wraps to 0.
        double d = std::fmod(b[c] - a[c] + 540, 360) - 180;
        return std::fmod(a[c] + f * d + 360, 360);
    }
    return a[c] + f * (b[c] - a[c]);
}

double FlightReplay::column_step(int c, double t) const {
    // Holds the value of the latest row at or before t. It serves flags such as weight on wheels,
    // where a blend of 0 and 1 would be no real state. Past the end the search returns the end, so
    // the last row is used.
    if (c < 0) return kNaN;
    const auto& rows = csv_.rows;
    if (t <= rows.front()[0]) return rows.front()[c];
    const auto it = std::upper_bound(rows.begin(), rows.end(), t, [](double v, const std::vector<double>& r) { return v < r[0]; });
    return (*(it - 1))[c];
}

Phase FlightReplay::phase_at(double t, double agl, double vs, double gs, bool on_ground, double n1) const {
    // The tests run in priority order, with agl in feet, vs in ft/min and gs in knots. On the
    // ground, 40 kt separates a take-off or landing roll from taxiing, and N1 below 15 separates
    // parked from taxiing.
    if (on_ground) {
        if (t >= touchdown_time_) return gs >= 40 ? Phase::kLanding : (n1 < 15 ? Phase::kParked : Phase::kGround);
        if (gs >= 40) return Phase::kTakeoff;
        return n1 < 15 ? Phase::kParked : Phase::kGround;
    }
    const bool before_top = t < highest_time_;
    // Take-off lasts until 1,500 ft above the field or 300 s after lift-off, whichever comes
    // first.
    if (before_top && agl < 1500 && t - liftoff_time_ < 300) return Phase::kTakeoff;
    if (vs > 300) return Phase::kClimb;
    // Tested before the descent rate, so 3,000 ft above ground at -700 ft/min past the top is an
    // approach, not a descent. A climb above 300 ft/min was caught earlier, so a go-around reads
    // as a climb.
    if (!before_top && agl < 3500) return Phase::kApproach;
    // A dip before the highest point still counts as part of the climb.
    if (vs < -300) return before_top ? Phase::kClimb : Phase::kDescent;
    if (agl > 8000) return Phase::kCruise;
    return before_top ? Phase::kClimb : Phase::kApproach;
}

// ------------------------------------------------------------ truth

Truth FlightReplay::truth(int refresh) const {
    Truth tr;
    const size_t count = static_cast<size_t>(catalogue_end() - catalogue_begin());
    tr.values.assign(count, kNaN);
    // Refreshes count from 1: 0 and 1 both give the start, and each further one advances by speed
    // / rate seconds.
    const double t = t0_ + std::max(0, refresh - 1) * speed_ / rate_;
    tr.time = t;
    // A name the catalogue lacks is ignored. A NaN does get stored, and so can replace a phase
    // default with "unknown".
    auto set = [&](const char* name, double v) {
        if (const CatalogueEntry* e = catalogue_by_name(name)) tr.values[catalogue_index(e)] = v;
    };

    const double alt = column_at(col_alt_, t);
    const double vs = column_at(col_vs_, t) * (simulated_ ? 60 : 1);  // ft/min
    const double gs = column_at(col_gs_, t) * (simulated_ ? 0.5925 : 1);  // kt
    const double field = t < highest_time_ ? departure_elevation_ft_ : arrival_elevation_ft_;
    const double agl = col_agl_ >= 0 ? column_at(col_agl_, t) : std::max(0.0, alt - field);
    // Either the main or the nose wheel is enough. If there is no nose column its value is NaN,
    // the comparison is false and the main wheel decides alone.
    bool on_ground;
    if (col_wow_main_ >= 0)
        on_ground = column_step(col_wow_main_, t) > 0.5 || column_step(col_wow_nose_, t) > 0.5;
    else
        on_ground = t < liftoff_time_ || t >= touchdown_time_;

    double ias, mach, tas = column_at(col_tas_, t);
    // With an airspeed column, only Mach may need deriving. Without one, Mach comes from true
    // airspeed and the calibrated speed from Mach, in that order.
    if (col_ias_ >= 0) {
        ias = column_at(col_ias_, t);
        mach = col_mach_ >= 0 ? column_at(col_mach_, t) : isa_mach(tas, alt);
    } else {
        mach = isa_mach(tas, alt);
        ias = isa_cas_from_mach(mach, alt);
    }
    if (ias < 0) ias = 0;

    // Engines: the simulator's, or from the recorded total fuel flow.
    double n1[2], n2[2], ff[2], egt[2], throttle[2];
    for (int e = 0; e < 2; ++e) {
        if (col_n1_[e] >= 0) {
            n1[e] = column_at(col_n1_[e], t);
            n2[e] = column_at(col_n2_[e], t);
            ff[e] = column_at(col_ff_[e], t) * 3600;
            egt[e] = col_egt_[e] >= 0 ? column_at(col_egt_[e], t) : 378 + (n1[e] - 30) * 5.3;
            throttle[e] = col_throttle_[e] >= 0 ? column_at(col_throttle_[e], t) : (n1[e] - 30) / 62;
        } else {
            // Recorded: fuel flow per engine; N1 from its share of take-off fuel flow at this
            // pressure, idle 30 %, take-off 92 %; N2 and EGT follow N1 as on the simulated engines.
            const double kgh = col_ff_total_kgh_ >= 0 ? column_at(col_ff_total_kgh_, t) : 0;
            // Total kg/h to lb/h for each of two engines. 2,400 kg/h is about 2,646 lb/h each; at
            // sea level that is a share of 0.286, giving N1 near 63, N2 near 80 and throttle 0.53.
            ff[e] = kgh * 2.2046226 / 2;
            const double delta = isa_pressure_ratio(alt);
            const double idle = 900 * delta, full = 7000 * std::pow(delta, 0.7);
            double share = (ff[e] - idle) / (full - idle);
            // Flow below idle would give a negative share and break the square root. Under 100
            // lb/h the engine counts as stopped and N1 is 0 rather than idle.
            share = std::clamp(share, 0.0, 1.0);
            n1[e] = ff[e] < 100 ? 0 : 30 + 62 * std::sqrt(share);
            n2[e] = n1[e] <= 0 ? 0 : 60 + (n1[e] - 30) * 38 / 62;
            egt[e] = n1[e] <= 0 ? 30 : 378 + (n1[e] - 30) * 5.3;
            throttle[e] = std::sqrt(share);
        }
    }
    // The faster engine decides, so the aircraft is parked only when both are below 15.
    const double n1_max = std::max(n1[0], n1[1]);
    tr.phase = phase_at(t, agl, vs, gs, on_ground, n1_max);

    // Defaults of the phase first; the flight's own and derived values override them.
    for (const Default& d : defaults_)
        if (d.phases & (1u << static_cast<int>(tr.phase))) tr.values[catalogue_index(d.entry)] = d.value;

    set("IndicatedAirspeed", ias);
    set("Mach", mach);
    set("IndicatedAltitude", alt);  // standard setting: pressure altitude
    set("Altitude", alt / kFeetPerMetre);
    set("RadioAltitude", agl / kFeetPerMetre);
    set("GroundElevation", (alt - agl) / kFeetPerMetre);
    set("VerticalSpeed", vs);
    set("GroundSpeed", gs);
    set("GroundSpeedAdi", gs);
    set("OnGround", on_ground ? 1 : 0);
    // The column is in degrees Rankine: 518.67 / 1.8 - 273.15 = 15 °C. Without a measured total
    // temperature, ram rise is added next: at 15 °C and Mach 0.5 it is 288.15 * 0.05, giving about
    // 29.4 °C.
    const double sat = col_sat_ >= 0 ? column_at(col_sat_, t) / 1.8 - 273.15 : isa_temperature_c(alt);
    set("Tat", col_tat_ >= 0 ? column_at(col_tat_, t) : sat * 1 + (sat + 273.15) * 0.2 * mach * mach);
    set("Mfd1Tat", tr.get("Tat"));
    const char* n1n[] = {"N1_1", "N1_2"};
    const char* n2n[] = {"N2_1", "N2_2"};
    const char* ffn[] = {"FuelFlow1", "FuelFlow2"};
    const char* egtn[] = {"Egt1", "Egt2"};
    const char* thn[] = {"ThrustLever1", "ThrustLever2"};
    const char* fln[] = {"FuelLever1", "FuelLever2"};
    const char* opn[] = {"OilPressure1", "OilPressure2"};
    const char* otn[] = {"OilTemperature1", "OilTemperature2"};
    // Oil figures rise in proportion up to N2 60 and on another slope above it: N2 80 gives a
    // pressure of 35 + 10 = 45 and a temperature of 70 + 16 + 10 = 96.
    for (int e = 0; e < 2; ++e) {
        set(n1n[e], n1[e]);
        set(n2n[e], n2[e]);
        set(ffn[e], ff[e]);
        set(egtn[e], egt[e]);
        set(thn[e], std::clamp(throttle[e], 0.0, 1.0));
        // Fuel on, oil pressure and temperature from the core's speed; a stopped
        // engine is at the outside air temperature.
        set(fln[e], n2[e] > 20 || ff[e] > 0 ? 1 : 0);
        set(opn[e], n2[e] < 1 ? 0 : std::min(1.0, n2[e] / 60) * 35 + std::max(0.0, n2[e] - 60) * 0.5);
        set(otn[e], n2[e] < 1 ? std::max(sat, 0.0) + 5 : std::min(n2[e] / 60, 1.0) * 70 + std::max(0.0, n2[e] - 60) * 0.8 + 10);
    }
    if (col_reverser_ >= 0) {
        // Scales the angle so that pi radians is 1. The first engine's column drives both
        // reversers.
        const double rev = column_at(col_reverser_, t) / 3.14159265358979;
        set("Reverser1", rev);
        set("Reverser2", rev);
    }

    // Attitude: the simulator's, or a climb angle from the vertical and true speed and a
    // body angle of attack of 2.5 degrees in the air.
    if (col_theta_ >= 0) {
        set("Pitch", column_at(col_theta_, t));
        set("Bank", column_at(col_phi_, t));
    } else {
        // At 2,000 ft/min and 300 kt true, 33.3 over 506 ft/s gives about 3.8 degrees, so pitch is
        // about 6.3. At 30 kt or less, or with unknown true airspeed, the angle is 0.
        const double gamma = tas > 30 ? std::asin(std::clamp(vs / 60 / (tas * 1.68781), -1.0, 1.0)) * 57.2957795 : 0;
        set("Pitch", on_ground ? 0 : gamma + 2.5);
        set("Bank", 0);
    }
    if (col_psi_ >= 0) {
        const double psi = column_at(col_psi_, t);
        // No magnetic variation here: magnetic heading is the true heading.
        set("Heading", psi);
        set("CompassHeading", psi);
        set("HudHeading", psi);
    } else {
        // Without a heading column the phase defaults applied above are the only source; if they
        // give none, all three headings stay unknown.
        const double h = tr.get("Heading");
        set("CompassHeading", h);
        set("HudHeading", h);
    }

    // Flaps and gear: the simulator's, or the schedule a crew flies.
    if (col_flap_ >= 0) {
        set("Flaps", column_at(col_flap_, t));
    } else {
        double flaps = 0;
        // The departure schedule: flaps 5 below 180 kt, 1 below 200 kt, otherwise up. The arrival
        // schedule replaces it in its own phases, for example 15 at 160 kt, and the last rule
        // retracts them once the landing roll is over.
        if (tr.phase == Phase::kTakeoff || (tr.phase == Phase::kClimb && ias < 200 && agl < 5000) ||
            ((tr.phase == Phase::kGround || tr.phase == Phase::kParked) && t < highest_time_))
            flaps = ias < 180 ? 5 : ias < 200 ? 1 : 0;
        if (tr.phase == Phase::kApproach || tr.phase == Phase::kLanding || tr.phase == Phase::kDescent)
            flaps = ias < 150 ? 30 : ias < 165 ? 15 : ias < 190 ? 5 : ias < 210 ? 1 : 0;
        if ((tr.phase == Phase::kGround || tr.phase == Phase::kParked) && t >= touchdown_time_) flaps = 0;
        set("Flaps", flaps);
    }
    // Derived gear stays down for 6 s after lift-off and retracts over the next 8, so it is half
    // up at 10 s. Past the top it extends between 2,000 and 1,800 ft above ground, reading 0.5 at
    // 1,900.
    double gear;
    if (col_gear_ >= 0)
        gear = column_at(col_gear_, t);
    else if (on_ground)
        gear = 1;
    else if (t < highest_time_)
        gear = std::clamp(1 - (t - liftoff_time_ - 6) / 8, 0.0, 1.0);  // up a few seconds after lift-off
    else
        gear = agl < 1800 ? 1 : agl < 2000 ? (2000 - agl) / 200 : 0;
    set("Gear", gear);
    set("NoseGear", gear);
    set("LeftGear", gear);
    set("RightGear", gear);

    // Fuel: the total in the three tanks (mains first), in gallons.
    if (col_fuel_ >= 0) {
        // Pounds to gallons at 6.7 lb each. 67,000 lb is 10,000 gallons: 4,500 in each main tank
        // and 1,000 in the centre, which stays empty up to a total of 9,000.
        const double gal = column_at(col_fuel_, t) / 6.7;
        const double main = std::min(gal / 2, 4500.0);
        set("LeftTankFuel", main);
        set("RightTankFuel", main);
        set("CentreTankFuel", gal - 2 * main);
    }
    // Sets the brake only when stopped with the pedal past half. The next line clears it when
    // airborne or moving, overriding any default; a stationary aircraft without the pedal keeps
    // the phase default.
    if (col_brake_ >= 0 && column_at(col_brake_, t) > 0.5 && gs < 1) set("ParkingBrake", 1);
    if (!on_ground || gs > 1) set("ParkingBrake", 0);

    // The approach's radios.
    if (col_loc_ >= 0) {
        set("LocalizerDeviation", std::clamp(column_at(col_loc_, t), -2.5, 2.5));
        // Read as a step because it is a flag. A missing column gives NaN, hence no signal, and
        // the deviation is then forced to 0.
        const bool gs_valid = column_step(col_gs_valid_, t) > 0.5;
        set("GlideslopeSignal", gs_valid ? 1 : 0);
        set("GlideslopeDeviation", gs_valid ? std::clamp(column_at(col_gs_dev_, t), -0.7, 0.7) : 0);
        set("Dme1", column_at(col_dme_, t));
        set("Dme1Signal", 1);
        set("Nav1IsLocalizer", 1);
        // Markers: the outer 4.5 nm, the middle 3,500 ft and the inner 1,000 ft before the
        // threshold, each heard over a cone about as wide as the height above it.
        const double x = column_at(col_rwy_x_, t);
        // Positions are feet along the runway axis, negative before the threshold. Where cones
        // overlap the later one wins: at x = -2000 and 2,000 ft up the radius is 1,600, so middle
        // and inner both match and the marker is 3.
        double marker = 0;
        const double at[] = {-4.5 * 6076.12, -3500, -1000};
        for (int m = 0; m < 3; ++m)
            if (std::fabs(x - at[m]) < std::max(200.0, agl * 0.8)) marker = m + 1;
        set("Marker", marker);
    }
    // Comes last so that it overrides a phase default, disarming below 60 ft on an approach that
    // has localizer data.
    if (!on_ground && tr.phase == Phase::kApproach && col_loc_ >= 0 && agl < 60) set("AutothrottleArmed", 0);
    return tr;
}

void FlightReplay::apply(Emulator& em, const Truth& tr) const {
    for (const CatalogueEntry* e = catalogue_begin(); e != catalogue_end(); ++e) {
        const double v = tr.values[catalogue_index(e)];
        // Unknown values are skipped rather than cleared, so the emulator keeps what an earlier
        // call or test set. Text variables cannot be carried as a double.
        if (std::isnan(v) || e->conversion == Conversion::kText) continue;
        const RawValue raw = to_raw(*e, v);
        // The converted value says how it is stored: as a 32-bit integer, with any fraction cut
        // off by the cast, or as a double.
        if (raw.u32)
            em.set_u32(static_cast<SimVar>(e->id), static_cast<uint32_t>(raw.value));
        else
            em.set(e->id, raw.value);
    }
}

}  // namespace host
