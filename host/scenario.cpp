/*
 * Reads a line-based scenario text into a Scenario and plays it against emulated gauge modules.
 * Parsing reports the first problem through an error string and a false return; relative paths are
 * taken from the file that names them. Running loads one emulator per module, applies refresh 0,
 * installs the gauges, then repeats the same steps for each refresh: events, gauge refreshes,
 * collection of what the gauges did, read-back check, capture. Calls into a module's gauges come
 * after make_current() on its emulator. The trace is built in memory and the captured frames go to
 * PNG files and one HTML page.
 */
#include "scenario.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "../platform/platform_control.h"
#include "../sound/stand_in/fssound_stand_in.h"
#include "catalogue.h"
#include "emulator.h"
#include "flight.h"
#include "readback.h"
#include "image.h"
#include "render.h"

namespace host {

// ------------------------------------------------------------ catalogue names

namespace {
// The generated tables included below are walked as NamedId entries, so this type has to be
// declared ahead of the include and in the same namespace.
struct NamedId {
    const char* name;
    uint32_t id;
};
// Generated at configure time from frame/sim_ids.h.
#include "sim_names.inc"
}  // namespace

// Exact, case-sensitive search from the start of the table; on a miss *id keeps its old value, so
// callers must test the result.
bool sim_var_by_name(const std::string& name, uint32_t* id) {
    for (const NamedId& v : kSimVarNames)
        if (name == v.name) {
            *id = v.id;
            return true;
        }
    return false;
}

// Copies the whole table in its generated order, names into strings of their own.
std::vector<std::pair<std::string, uint32_t>> sim_var_names() {
    std::vector<std::pair<std::string, uint32_t>> out;
    for (const NamedId& v : kSimVarNames) out.emplace_back(v.name, v.id);
    return out;
}

// Gives null for an id outside the table, which collect() prints as "?". If two names share an id,
// the first in the table wins.
const char* key_event_name(uint32_t id) {
    for (const NamedId& k : kKeyEventNames)
        if (k.id == id) return k.name;
    return nullptr;
}

// ------------------------------------------------------------ parsing

namespace {

// Splits at white space. A '#' at the start of a word ends the line, but inside a word it is an
// ordinary character. Quotes keep spaces together and can give an empty word. For example, at 5
// note "two words" # x gives four words: at, 5, note and two words.
std::vector<std::string> split_words(const std::string& line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size() || line[i] == '#') break;
        std::string w;
        // Only a quote at the start of a word opens a quoted one; there is no escape for a quote
        // inside it, and an unclosed quote takes the rest of the line.
        if (line[i] == '"') {
            ++i;
            while (i < line.size() && line[i] != '"') w += line[i++];
            // Steps over the closing quote. After an unclosed one, i ends up one past the size,
            // which the "less than" tests of the loops still stop on.
            ++i;
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) w += line[i++];
        }
        words.push_back(w);
    }
    return words;
}

// Accepts a decimal or 0x number only if the whole word is used up, so "12ft" fails. *v may
// already hold the part that was read when the result is false.
bool number(const std::string& s, double* v) {
    if (s.empty()) return false;
    char* end = nullptr;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
        *v = static_cast<double>(std::strtoul(s.c_str(), &end, 16));
    else
        *v = std::strtod(s.c_str(), &end);
    return end && *end == 0;
}

// Works through number(), so "0x10" and "1e3" count as integers and "1.5" does not. The limit of
// 1e9 keeps the cast inside a 32-bit int, and *v is written only on success.
bool integer(const std::string& s, int* v) {
    double d;
    if (!number(s, &d) || d != std::floor(d) || std::fabs(d) > 1e9) return false;
    *v = static_cast<int>(d);
    return true;
}

// A bare file name gives ".", and a file directly under the root gives an empty string, to which
// resolve() adds the slash, so the result is still an absolute path.
std::string directory_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

// Makes a path relative to the directory of the file that mentions it, not to the working
// directory: "a/b.txt" naming "c.txt" gives "a/c.txt". Absolute and empty paths pass unchanged.
std::string resolve(const std::string& base_file, const std::string& path) {
    if (path.empty() || path[0] == '/') return path;
    return directory_of(base_file) + "/" + path;
}

// A panel definition: INI-style windows whose gauge lines read
// "gaugeNN=module!gauge, x, y[, w, h]". The gauges of one window (the first
// that has any, unless one is named), moved by (dx, dy) on the bench's panel.
bool read_panel_file(const std::string& path, const std::string& window, int dx, int dy, std::vector<Placement>* out,
                     std::string* error) {
    std::ifstream in(path);
    if (!in) {
        *error = "cannot read the panel definition " + path;
        return false;
    }
    std::string line, current;
    // While this is empty no window has been chosen; the first gauge line met fixes it to the
    // window that line stands in.
    std::string wanted = window;
    bool any = false;
    while (std::getline(in, line)) {
        // getline() leaves the carriage return of a file with Windows line ends, and it would
        // otherwise stay in the section and gauge text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == ';' || line[first] == '/') continue;
        if (line[first] == '[') {
            current = line.substr(first + 1, line.find(']') - first - 1);
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = line.substr(first, eq - first);
        while (!key.empty() && std::isspace(static_cast<unsigned char>(key.back()))) key.pop_back();
        // The key is compared in lower case, so Gauge00 and GAUGE00 both count. Window names are
        // compared as written.
        std::string lower = key;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower.rfind("gauge", 0) != 0) continue;
        if (wanted.empty()) wanted = current;
        if (current != wanted) continue;
        std::string value = line.substr(eq + 1);
        // With commas turned into spaces the value can go through split_words(): "pfd!main, 10,
        // 20" becomes three words, and with dx 100 and dy 0 the gauge lands at (110, 20).
        for (char& c : value)
            if (c == ',') c = ' ';
        std::vector<std::string> w = split_words(value);
        // The first word must hold a '!' between module and gauge. Position is required; a size is
        // read only when both its numbers are there.
        const size_t bang = w.empty() ? std::string::npos : w[0].find('!');
        Placement p;
        if (bang == std::string::npos || w.size() < 3 || !integer(w[1], &p.x) || !integer(w[2], &p.y) ||
            (w.size() >= 5 && (!integer(w[3], &p.width) || !integer(w[4], &p.height)))) {
            *error = path + ": cannot read the gauge line \"" + line + "\"";
            return false;
        }
        p.module = w[0].substr(0, bang);
        p.gauge = w[0].substr(bang + 1);
        p.x += dx;
        p.y += dy;
        out->push_back(p);
        any = true;
    }
    // A window name that matches nothing ends here as well, so a misspelt window is an error and
    // not an empty panel.
    if (!any) {
        *error = path + ": no gauge lines" + (window.empty() ? "" : " in window [" + window + "]");
        return false;
    }
    return true;
}

}  // namespace

namespace {
// Declared ahead because parse_scenario_text() calls it from outside this namespace block. With
// top false, as for an included file, the closing checks on gauges and event times are left out.
bool parse_body(const std::string& text, const std::string& name, Scenario* s, std::string* error, bool top);

// A set or ramp's variable and values. A catalogue short name ("Tat",
// "IndicatedAirspeed", "Flaps", "Nav1") takes physical values in its own
// unit or in UNIT; an id's catalogue name or number takes raw values, or
// physical ones when a UNIT follows; the unit "raw" always means raw.
bool physical_value(const std::string& var, const std::vector<std::string>& values, const std::string& unit, Event* e,
                    std::string* why) {
    // Holds one value for a set and two for a ramp, so callers may pass no more than two. The
    // second stays 0 for a set and is stored in e->to, which a set does not use.
    double v[2] = {0, 0};
    for (size_t i = 0; i < values.size(); ++i)
        if (!number(values[i], &v[i])) {
            *why = "not a number: " + values[i];
            return false;
        }
    const CatalogueEntry* entry = catalogue_by_name(var);
    // A short name found in the catalogue means physical values by default; the branch below, for
    // an id name or number, makes them physical only when a unit was given.
    bool physical = entry != nullptr;
    if (entry) {
        e->var = entry->id;
    } else {
        double d;
        if (number(var, &d) && d >= 0 && d == std::floor(d))
            e->var = static_cast<uint32_t>(d);
        else if (!sim_var_by_name(var, &e->var)) {
            *why = "unknown simulator variable " + var;
            return false;
        }
        // May come back null for an id the catalogue does not know. That is accepted for raw
        // values and refused further down once a unit asks for a physical one.
        entry = catalogue_by_id(e->var);
        physical = !unit.empty();
    }
    if (unit == "raw") physical = false;
    if (physical) {
        // Text entries have no number to convert, so they are refused in the same way as ids
        // without an entry.
        if (!entry || entry->conversion == Conversion::kText) {
            *why = "no physical unit for " + var;
            return false;
        }
        for (double& x : v)
            if (!unit.empty() && !convert_unit(x, unit, entry->unit, &x)) {
                *why = var + " is given in " + entry->unit + ", not " + unit;
                return false;
            }
        // The entry is stored only for physical values: set_value() takes its presence as the sign
        // to convert, and its absence as a raw value.
        e->entry = entry;
    }
    e->value = v[0];
    e->to = v[1];
    return true;
}
}

// The name has two uses: it heads the error messages and it is the base for the relative paths in
// the text.
bool parse_scenario_text(const std::string& text, const std::string& name, Scenario* s, std::string* error) {
    return parse_body(text, name, s, error, true);
}

namespace {
// Starts by resetting *s, so whatever the caller had in it is lost. Lines are read in order and
// take effect at once, except for the flight, which is loaded after the last line. On failure *s
// may be partly filled.
bool parse_body(const std::string& text, const std::string& name, Scenario* s, std::string* error, bool top) {
    *s = Scenario{};
    s->source = name;
    std::istringstream in(text);
    std::string line, module;
    std::string flight_path, flight_defaults;
    double flight_speed = 1;
    bool refreshes_given = false;
    int n = 0;
    // Builds "name:line: reason" from the current n and returns false, so a caller can write
    // return fail(...). Errors that belong to no single line set n to 0 first.
    auto fail = [&](const std::string& why) {
        *error = name + ":" + std::to_string(n) + ": " + why;
        return false;
    };
    // Takes a whole number from 0 up as the id itself, anything else as a catalogue name. It
    // serves setu lines; set and ramp go through physical_value().
    auto var_id = [&](const std::string& w, uint32_t* id) {
        double d;
        if (number(w, &d) && d >= 0 && d == std::floor(d)) {
            *id = static_cast<uint32_t>(d);
            return true;
        }
        return sim_var_by_name(w, id);
    };
    while (std::getline(in, line)) {
        ++n;
        std::vector<std::string> w = split_words(line);
        if (w.empty()) continue;
        const std::string& cmd = w[0];
        if (cmd == "include" && w.size() == 2) {
            // The included file's lines, read as if they stood here.
            std::ifstream inc(resolve(name, w[1]));
            if (!inc) return fail("cannot read " + resolve(name, w[1]));
            Scenario part;
            std::stringstream body;
            body << inc.rdbuf();
            std::string why;
            // The current module is handed in as a line of its own, so bare gauge names in the
            // included text find it. A module line inside the included text does not change the
            // module here.
            std::string with_module = (module.empty() ? "" : "module " + module + "\n") + body.str();
            if (!parse_body(with_module, resolve(name, w[1]), &part, &why, false)) {
                *error = why;
                return false;
            }
            // The included text was parsed into a separate Scenario because parse_body() clears
            // its target. Gauges and events are appended at this point in the order; a flight
            // replaces an earlier one.
            s->gauges.insert(s->gauges.end(), part.gauges.begin(), part.gauges.end());
            s->events.insert(s->events.end(), part.events.begin(), part.events.end());
            if (part.flight) s->flight = part.flight;
            // A non-zero width is the sign that the included text had a panel line; its background
            // colour comes along with the size.
            if (part.panel_width) {
                s->panel_width = part.panel_width;
                s->panel_height = part.panel_height;
                std::copy(part.background, part.background + 3, s->background);
            }
            continue;
        }
        if (cmd == "title") {
            s->title.clear();
            for (size_t i = 1; i < w.size(); ++i) s->title += (i > 1 ? " " : "") + w[i];
        } else if (cmd == "module" && w.size() == 2) {
            module = w[1];
        } else if (cmd == "gauge" && (w.size() == 4 || w.size() == 6)) {
            Placement p;
            const size_t bang = w[1].find('!');
            // "pfd!main" names its module itself, while a bare "main" takes the one from the last
            // module line.
            p.module = bang == std::string::npos ? module : w[1].substr(0, bang);
            p.gauge = bang == std::string::npos ? w[1] : w[1].substr(bang + 1);
            if (p.module.empty()) return fail("a gauge before any module line");
            if (!integer(w[2], &p.x) || !integer(w[3], &p.y)) return fail("gauge position must be whole numbers");
            // A size must be above zero because run_scenario() reads a width of 0 as "draw at the
            // gauge's own size".
            if (w.size() == 6 && (!integer(w[4], &p.width) || !integer(w[5], &p.height) || p.width <= 0 || p.height <= 0))
                return fail("gauge size must be positive whole numbers");
            s->gauges.push_back(p);
        } else if (cmd == "gauges" && w.size() == 5 && w[1] == "all") {
            // The name "*" is expanded in run_scenario() to the gauges the module offers. The
            // width stored here is that of the rows they are packed into, not the size of a gauge.
            Placement p;
            p.module = module;
            p.gauge = "*";
            if (module.empty()) return fail("gauges all before any module line");
            if (!integer(w[2], &p.x) || !integer(w[3], &p.y) || !integer(w[4], &p.width) || p.width <= 0)
                return fail("gauges all X Y WIDTH");
            s->gauges.push_back(p);
        } else if (cmd == "panel_file" && (w.size() == 2 || w.size() == 3 || w.size() == 5)) {
            int dx = 0, dy = 0;
            if (w.size() == 5 && (!integer(w[3], &dx) || !integer(w[4], &dy))) return fail("panel_file PATH [WINDOW [X Y]]");
            std::string why;
            if (!read_panel_file(resolve(name, w[1]), w.size() >= 3 ? w[2] : "", dx, dy, &s->gauges, &why)) return fail(why);
        } else if (cmd == "panel" && (w.size() == 3 || w.size() == 6)) {
            // A width or height of zero or less is accepted and makes run_scenario() fit the panel
            // to its gauges.
            if (!integer(w[1], &s->panel_width) || !integer(w[2], &s->panel_height)) return fail("panel W H [R G B]");
            // The word count in the loop condition skips the colour altogether for the short form,
            // which leaves the background as it was.
            for (int i = 0; w.size() == 6 && i < 3; ++i) {
                int c;
                if (!integer(w[3 + i], &c) || c < 0 || c > 255) return fail("panel colour: three numbers 0..255");
                s->background[i] = static_cast<uint8_t>(c);
            }
        } else if (cmd == "scale" && w.size() == 2) {
            if (!integer(w[1], &s->scale_percent) || s->scale_percent < 5 || s->scale_percent > 400)
                return fail("scale: a percentage 5..400");
        } else if (cmd == "sound" && w.size() == 2 && w[1] == "stand-in") {
        } else if (cmd == "sound" && w.size() == 3 && w[1] == "fail") {
            s->failing_sounds.push_back(w[2]);
        } else if (cmd == "adf2" && w.size() == 2) {
            s->adf2_dir = w[1] == "none" ? "" : w[1] == "stand-in" ? w[1] : resolve(name, w[1]);
        } else if (cmd == "flight" && w.size() >= 2) {
            // flight FILE [defaults FILE] [speed N]: replayed refresh by refresh.
            flight_path = resolve(name, w[1]);
            // Options come as pairs of keyword and value, in either order. The path is only noted
            // here; loading waits until the rate is final.
            for (size_t i = 2; i + 1 < w.size(); i += 2) {
                if (w[i] == "defaults") {
                    flight_defaults = resolve(name, w[i + 1]);
                } else if (w[i] != "speed" || !number(w[i + 1], &flight_speed) || flight_speed <= 0) {
                    return fail("flight FILE [defaults FILE] [speed N]");
                }
            }
            // The command and its file make two words and each option adds two, so an odd count
            // means a keyword without its value.
            if (w.size() % 2 != 0) return fail("flight FILE [defaults FILE] [speed N]");
        } else if (cmd == "rate" && w.size() == 2) {
            if (!number(w[1], &s->rate) || s->rate <= 0) return fail("rate: refreshes per second, above 0");
        } else if (cmd == "refreshes" && w.size() == 2) {
            if (!integer(w[1], &s->refreshes) || s->refreshes < 1) return fail("refreshes: at least 1");
            // An explicit count wins over the length of the flight, wherever in the file the two
            // lines stand.
            refreshes_given = true;
        } else if (cmd == "capture" && w.size() == 3 && w[1] == "every") {
            if (!integer(w[2], &s->capture_every) || s->capture_every < 1) return fail("capture every N: N at least 1");
        } else if (cmd == "capture" && w.size() >= 2) {
            for (size_t i = 1; i < w.size(); ++i) {
                int r;
                if (w[i] == "last") {
                    // "last" is kept as -1 because the number of refreshes may still change on a
                    // later line or with the flight; run_scenario() puts in the real number.
                    r = -1;
                } else if (!integer(w[i], &r) || r < 1) {
                    return fail("capture: refresh numbers from 1, or 'last'");
                }
                s->captures.push_back(r);
            }
        } else if (cmd == "at" && w.size() >= 3) {
            Event e;
            // Stays -1 for a single refresh. The event branches below test it, so a ramp without a
            // range, or a set with one, falls through to the error at the end.
            int until = -1;
            const size_t dots = w[1].find("..");
            if (dots != std::string::npos) {
                // "10..20" gives refresh 10 and until 20. The end must lie after the start, since
                // apply() divides by their difference.
                if (!integer(w[1].substr(0, dots), &e.refresh) || !integer(w[1].substr(dots + 2), &until) ||
                    until <= e.refresh)
                    return fail("a range of refreshes reads FROM..TO with TO after FROM");
            } else if (!integer(w[1], &e.refresh)) {
                return fail("at: a refresh number");
            }
            // Refresh 0 is allowed: its events are applied before the gauges are installed.
            if (e.refresh < 0) return fail("at: refresh numbers from 0");
            const std::string& what = w[2];
            if (what == "setu" && w.size() == 5 && until < 0) {
                e.kind = Event::kSetU32;
                if (!var_id(w[3], &e.var)) return fail("unknown simulator variable " + w[3]);
                if (!number(w[4], &e.value)) return fail("not a number: " + w[4]);
            } else if (what == "set" && (w.size() == 5 || w.size() == 6) && until < 0) {
                e.kind = Event::kSet;
                std::string why;
                if (!physical_value(w[3], {w[4]}, w.size() == 6 ? w[5] : "", &e, &why)) return fail(why);
            } else if (what == "ramp" && (w.size() == 6 || w.size() == 7) && until > 0) {
                e.kind = Event::kRamp;
                e.until = until;
                std::string why;
                if (!physical_value(w[3], {w[4], w[5]}, w.size() == 7 ? w[6] : "", &e, &why)) return fail(why);
            } else if (what == "click" && w.size() == 6 && until < 0) {
                e.kind = Event::kClick;
                e.name = w[3];
                if (!integer(w[4], &e.x) || !integer(w[5], &e.y)) return fail("click GAUGE X Y");
            } else if (what == "named" && w.size() == 5 && until < 0) {
                e.kind = Event::kNamed;
                e.name = w[3];
                if (!number(w[4], &e.value)) return fail("named NAME VALUE");
            } else if (what == "ambient" && w.size() == 4 && until < 0) {
                e.kind = Event::kAmbient;
                if (!number(w[3], &e.value) || e.value < 0 || e.value > 1) return fail("ambient: 0..1");
            } else if (what == "ambient" && w.size() == 5 && until > 0) {
                e.kind = Event::kAmbientRamp;
                e.until = until;
                if (!number(w[3], &e.value) || !number(w[4], &e.to)) return fail("ambient FROM TO");
            } else if (what == "note" && w.size() >= 4 && until < 0) {
                e.kind = Event::kNote;
                for (size_t i = 3; i < w.size(); ++i) e.name += (i > 3 ? " " : "") + w[i];
            } else if (what == "remove" && w.size() == 4 && until < 0) {
                e.kind = Event::kRemove;
                e.name = w[3];
            } else {
                return fail("cannot read this event line");
            }
            s->events.push_back(e);
        } else {
            // The conditions above include the word count, so a known command with too many or too
            // few words ends here too.
            return fail("unknown line \"" + line + "\"");
        }
    }
    if (!flight_path.empty()) {
        // Without a defaults option the file defaults.txt beside the flight file is used.
        if (flight_defaults.empty()) flight_defaults = directory_of(flight_path) + "/defaults.txt";
        auto flight = std::make_shared<FlightReplay>();
        std::string why;
        // Loading needs the rate, which may stand on a line after the flight line; this is why it
        // happens once the whole text is read.
        if (!flight->load_files(flight_path, flight_defaults, s->rate, flight_speed, &why)) {
            n = 0;
            return fail(why);
        }
        s->flight = flight;
        if (!refreshes_given) s->refreshes = flight->refreshes();
    }
    // An included text may hold only events or only gauges, and the refresh count that bounds its
    // events is the including scenario's, so these checks wait for the outermost text.
    if (!top) return true;
    if (s->gauges.empty()) return fail("no gauges");
    // Checks the events merged from included texts as well, and both ends of a ramp.
    for (const Event& e : s->events)
        if (e.refresh > s->refreshes || e.until > s->refreshes) {
            n = 0;
            return fail("an event after the last refresh (" + std::to_string(s->refreshes) + ")");
        }
    return true;
}
}  // namespace

// Adds captures spread over a flight and, where the panel has the gauge for it, one click. Does
// nothing without a flight. It runs on an already parsed scenario, so the events it adds must keep
// within the refresh count themselves; the loop bound sees to that.
void add_flight_captures(Scenario* sc, int frames) {
    if (!sc->flight) return;
    // 3600 refreshes and 20 frames give one capture every 180. The two limits of 1 avoid a
    // division by zero and an interval of zero when more frames than refreshes are asked for.
    sc->capture_every = std::max(1, sc->refreshes / std::max(1, frames));
    // The first refresh and the last (-1) are captured as well; if the interval hits them too, the
    // set in run_scenario() removes the double.
    sc->captures.push_back(1);
    sc->captures.push_back(-1);
    // The auto-land annunciator armed on an ILS approach below 2,400 ft.
    bool has_autoland = false;
    for (const Placement& p : sc->gauges) has_autoland |= p.gauge == "auto_land";
    if (!has_autoland || !sc->flight->has_ils()) return;
    // Refreshes in one second of flight, at least 1: a rate of 18 at speed 2 gives 9. Looking once
    // per flight second is enough to find the moment.
    const int step = std::max(1, static_cast<int>(sc->rate / sc->flight->speed()));
    for (int r = 1; r <= sc->refreshes; r += step) {
        const Truth t = sc->flight->truth(r);
        // The altitude is converted from metres to feet, so the limit is about 731.5 m. The first
        // sampled refresh that is off the ground and below it gets the click, and the break keeps
        // it to one.
        if (t.get("OnGround") == 0 && t.get("RadioAltitude") * 3.28084 < 2400) {
            Event e;
            e.refresh = r;
            e.kind = Event::kClick;
            e.name = "auto_land";
            e.x = e.y = 120;
            sc->events.push_back(e);
            Event note;
            note.refresh = r;
            note.kind = Event::kNote;
            note.name = "auto-land armed below 2,400 ft";
            sc->events.push_back(note);
            break;
        }
    }
}

// Passes the path on as the name, so includes, panel files and flights are found relative to the
// scenario file.
bool parse_scenario(const std::string& path, Scenario* out, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        *error = "cannot read " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse_scenario_text(text.str(), path, out, error);
}

// ------------------------------------------------------------ running

namespace {

// Six significant digits: 123.4567 becomes "123.457". The trace compares values in this form, so a
// smaller change in an element does not count as one.
std::string fmt(double v) {
    char b[48];
    std::snprintf(b, sizeof b, "%.6g", v);
    return b;
}

// Works on one input character at a time, so the ampersands of the entities it adds are not
// escaped again.
std::string html_escape(const std::string& s) {
    std::string o;
    for (char c : s) {
        if (c == '<') o += "&lt;";
        else if (c == '>') o += "&gt;";
        else if (c == '&') o += "&amp;";
        else if (c == '"') o += "&quot;";
        else o += c;
    }
    return o;
}

// Quotes a string for the script inside the page. A newline is kept as \n, other control
// characters become spaces.
std::string json_string(const std::string& s) {
    std::string o = "\"";
    for (char c : s) {
        // The comma joins two appends in one statement: first the backslash, then the character
        // itself.
        if (c == '"' || c == '\\') o += '\\', o += c;
        else if (c == '\n') o += "\\n";
        else if (static_cast<unsigned char>(c) < 0x20) o += ' ';
        else if (c == '<') o += "\\u003c";
        else o += c;
    }
    return o + "\"";
}

// The position in the table is the element's kind number, so the order of the names must follow
// the numbering of the kinds; from 7 on the result is "?".
const char* kind_name(uint32_t kind) {
    static const char* names[] = {"static", "needle", "string", "slider", "icon", "moving", "sprite"};
    return kind < 7 ? names[kind] : "?";
}

// One loaded module with its emulator and decoded bitmaps. Members are destroyed in reverse order,
// so the bitmaps, which hold the module's handle, go before the emulator. The two counters mark
// how far collect() has read the emulator's growing lists.
struct ModuleRun {
    std::string name;
    std::unique_ptr<Emulator> emu;
    std::unique_ptr<ModuleBitmaps> bitmaps;
    size_t keys_seen = 0;
    size_t windows_seen = 0;
};

// One gauge on the panel. The module and gauge pointers are borrowed, and only the renderer is
// owned, so the ModuleRun must keep its address while this is in use.
struct GaugeRun {
    Placement place;
    ModuleRun* module = nullptr;
    Gauge* gauge = nullptr;
    std::unique_ptr<GaugeRenderer> renderer;
    std::vector<std::string> last_state;  // per element, at the last captured frame
};

// One captured picture and what happened since the capture before it. The number counts captures
// from 1, while refresh is the simulator's count. The file name and PNG data stay empty when
// frames are not written.
struct Frame {
    int number;
    int refresh;
    std::string file;
    std::vector<uint8_t> png;
    std::vector<std::string> keys, sounds, named, notes;
};

// A set or ramp's value: raw as it stands, or physical through the catalogue.
void set_value(Emulator& em, const Event& e, double v) {
    if (!e.entry) {
        em.set(e.var, v);
        return;
    }
    // The conversion also decides how the value is stored: as an unsigned integer through
    // set_u32() or as a plain number through set().
    const RawValue raw = to_raw(*e.entry, v);
    if (raw.u32)
        em.set_u32(static_cast<SimVar>(e.var), static_cast<uint32_t>(raw.value));
    else
        em.set(e.var, raw.value);
}

// Makes each leading part in turn: "/a/b" gives "/a/" and then "/a/b/".
bool make_dirs(const std::string& path) {
    std::string p;
    std::stringstream ss(path);
    std::string part;
    // The split yields an empty first part for an absolute path, which the loop skips, so the
    // leading slash has to be put in beforehand.
    if (!path.empty() && path[0] == '/') p = "/";
    while (std::getline(ss, part, '/')) {
        if (part.empty()) continue;
        p += part + "/";
        // The result is ignored because mkdir() also fails for a directory that already exists;
        // the check at the end decides whether the path is usable.
        mkdir(p.c_str(), 0755);
    }
    struct stat st{};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Gives an element's state as one line of text, used both for the trace and, by comparing it with
// the line of the last captured frame, to find out whether anything changed.
std::string element_state(const GaugeRenderer& r, const Element& el) {
    std::string s = el.hidden() ? "hidden" : "shown";
    switch (el.kind()) {
        case gauge::kStaticImage: break;
        case gauge::kString: s += " \"" + el.text + "\""; break;
        case gauge::kNeedle:
            // The angle comes from the renderer, so it includes a needle's turn limit and may
            // trail the value printed before it. It is rounded to a tenth of a degree: 12.34 shows
            // as 12.3.
            s += " " + fmt(el.value[kMain]) + " at " + fmt(std::round(r.needle_angle(el.record) * 10) / 10) + " deg";
            break;
        case gauge::kMovingImage: s += " x=" + fmt(el.value[kX]) + " y=" + fmt(el.value[kY]); break;
        case gauge::kSlider: s += " x=" + fmt(el.value[kX]) + " y=" + fmt(el.value[kY]); break;
        case gauge::kSprite:
            s += " x=" + fmt(el.value[kX]) + " y=" + fmt(el.value[kY]) + " rot=" + fmt(el.value[kRotation]);
            break;
        default: s += " " + fmt(el.value[kMain]); break;
    }
    return s;
}

// Writes one page that needs no other files: the PNG data sits in the script as base64, and a
// slider or the arrow keys choose the frame. The slider's maximum is the last index, with a guard
// for no frames, where size() - 1 would wrap round to a huge number.
void write_page(const std::string& path, const Scenario& sc, const std::string& what, const std::vector<Frame>& frames) {
    std::ofstream out(path);
    out << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" << html_escape(sc.title) << "</title>\n"
        << "<style>body{background:#111;color:#ddd;font:14px sans-serif;margin:16px}"
           "img{image-rendering:pixelated;max-width:100%;border:1px solid #333}"
           "#info{display:flex;gap:24px;flex-wrap:wrap;margin:8px 0}#info div{min-width:220px}"
           "h3{margin:4px 0;font-size:13px;color:#9ab}ul{margin:0;padding-left:18px;font:12px monospace}"
           "input[type=range]{width:100%}</style></head><body>\n"
        << "<h2>" << html_escape(sc.title) << "</h2><p>" << html_escape(what) << "</p>\n"
        << "<input id=\"scrub\" type=\"range\" min=\"0\" max=\"" << (frames.empty() ? 0 : frames.size() - 1)
        << "\" value=\"0\"><div id=\"head\"></div><div id=\"info\"></div><img id=\"frame\" alt=\"frame\">\n<script>\n"
        << "const frames=[\n";
    for (const Frame& f : frames) {
        auto list = [&](const std::vector<std::string>& v) {
            std::string s = "[";
            for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + json_string(v[i]);
            return s + "]";
        };
        // The time shown is the refresh number divided by the rate: refresh 90 at 18 per second is
        // 5 s.
        out << "{n:" << f.number << ",r:" << f.refresh << ",t:" << json_string(fmt(f.refresh / sc.rate))
            << ",keys:" << list(f.keys) << ",sounds:" << list(f.sounds) << ",named:" << list(f.named)
            << ",notes:" << list(f.notes) << ",img:\"data:image/png;base64," << base64(f.png) << "\"},\n";
    }
    // The strings were quoted for the script only; the list function puts them into innerHTML, so
    // esc() escapes them a second time, for HTML. With no frames, show(0) finds nothing and
    // returns.
    out << "];\n"
           "const s=document.getElementById('scrub'),img=document.getElementById('frame'),"
           "head=document.getElementById('head'),info=document.getElementById('info');\n"
           "function esc(t){return t.replace(/[&<>]/g,c=>({'&':'&amp;','<':'&lt;','>':'&gt;'}[c]));}\n"
           "function list(title,v){return '<div><h3>'+title+'</h3><ul>'+(v.length?v.map(x=>'<li>'+esc(x)+'</li>').join(''):'<li>none</li>')+'</ul></div>';}\n"
           "function show(i){const f=frames[i];if(!f)return;img.src=f.img;"
           "head.textContent='frame '+f.n+' of '+frames.length+' - refresh '+f.r+' - simulator time '+f.t+' s';"
           "info.innerHTML=list('notes',f.notes)+list('key events sent',f.keys)+list('sounds',f.sounds)+list('named variables',f.named);}\n"
           "s.addEventListener('input',()=>show(+s.value));\n"
           "document.addEventListener('keydown',e=>{if(e.key==='ArrowRight'){s.value=Math.min(+s.value+1,frames.length-1);show(+s.value);}"
           "if(e.key==='ArrowLeft'){s.value=Math.max(+s.value-1,0);show(+s.value);}});\n"
           "show(0);\n</script></body></html>\n";
}

}  // namespace

// Returns 0 if all went well and 1 otherwise. Only an output directory that cannot be made stops
// the run at once, leaving the out parameters untouched. A module that does not load, a gauge that
// does not install, a missed click, an unwritten frame, a contract breach or a disagreement sets
// the status and the run goes on. The out pointers may be null.
int run_scenario(const Scenario& sc, const ScenarioOptions& opt, std::string* trace_out, long* checked_out,
                 long* disagreements_out) {
    std::ostringstream trace;
    const std::string what = opt.use_gau ? "drawing the real .gau files (" + opt.gau_dir + ") through the emulator's own PE loader"
                                         : "drawing the native modules (" + opt.module_dir + ")";
    trace << "scenario \"" << sc.title << "\": " << what << "\n";
    if (!opt.out_dir.empty() && !make_dirs(opt.out_dir)) {
        std::fprintf(stderr, "scenario: cannot make %s\n", opt.out_dir.c_str());
        return 1;
    }

    // The sound library and the second-ADF module.
    fssound_stand_in_reset();
    // The refusals are set before any module is loaded, so they hold from a gauge's first attempt
    // to load a sound.
    for (const std::string& f : sc.failing_sounds) fssound_stand_in_set_load_result(f.c_str(), 0);
    // "stand-in": the build's second-ADF stand-in with every export (the
    // native library beside the modules, or the Windows DLL of the win32
    // build for the real .gau files).
    std::string adf2_dir = sc.adf2_dir;
    if (adf2_dir == "stand-in")
        adf2_dir = opt.use_gau ? opt.gau_dir + "/../../build/win32/tests/adf2mod/every" : opt.module_dir + "/../adf2mod/every";
    platform_set_library_dir(adf2_dir.empty() ? nullptr : adf2_dir.c_str());
    trace << "sound library: the recording stand-in";
    for (const std::string& f : sc.failing_sounds) trace << "; " << f << " refuses to load";
    trace << "\nsecond ADF module: " << (adf2_dir.empty() ? "none" : sc.adf2_dir) << "\n";

    // One emulator per module.
    std::deque<ModuleRun> modules;
    // Finds a module's run by name or loads it on first use; null means it could not be loaded,
    // and a later call for the same name tries again. The runs live in a deque because push_back()
    // there leaves existing elements where they are, and each GaugeRun keeps a pointer to its
    // module.
    auto module_for = [&](const std::string& name) -> ModuleRun* {
        for (ModuleRun& m : modules)
            if (m.name == name) return &m;
        ModuleRun m;
        m.name = name;
        m.emu = std::make_unique<Emulator>();
        const std::string path = opt.use_gau ? opt.gau_dir + "/" + name + ".gau" : opt.module_dir + "/" + name + ".so";
        if (!m.emu->load(path)) return nullptr;
        m.bitmaps = std::make_unique<ModuleBitmaps>(m.emu->module_handle());
        modules.push_back(std::move(m));
        return &modules.back();
    };
    int status = 0;
    // The storage of named variables set by the scenario. The emulators are given the addresses of
    // these cells, so they must not move; a deque that only grows at its end keeps them in place.
    std::deque<int32_t> named_storage;
    std::map<std::string, int32_t*> scenario_named;
    std::map<std::string, int32_t> named_seen;
    double ambient = 1;
    std::vector<GaugeRun> gauges;
    // Filled at each refresh and emptied only when a frame is captured, so a frame also carries
    // what happened on the refreshes between captures.
    std::vector<std::string> pending_keys, pending_sounds, pending_named, pending_notes;
    int fs_calls_seen = 0;
    std::map<uint32_t, std::string> sound_files;
    std::set<uint32_t> playing;

    // Runs a step on every loaded module, making its emulator the current one first.
    auto for_all = [&](auto fn) {
        for (ModuleRun& m : modules) {
            m.emu->make_current();
            fn(*m.emu);
        }
    };
    // The flight's truth at this refresh and the one before.
    Truth truth_now, truth_before;
    auto apply = [&](int r) {
        if (sc.flight) {
            // Refresh 1 has no earlier reading to compare with, so both truths are the same there.
            // After that the old one is moved along, which relies on apply() being called once per
            // refresh and in order.
            truth_before = r <= 1 ? sc.flight->truth(r) : std::move(truth_now);
            truth_now = sc.flight->truth(r);
            // The flight's values go in before the events, so where both set a variable the
            // scenario's event has the last word for this refresh.
            for_all([&](Emulator& em) { sc.flight->apply(em, truth_now); });
        }
        // Events are taken in the order of the scenario's lines, so of two that set the same thing
        // at one refresh the later line wins.
        for (const Event& e : sc.events) {
            const bool now = e.refresh == r;
            // A ramp acts on each refresh of its range, both ends included; other kinds act only
            // on their own refresh.
            const bool in_ramp = (e.kind == Event::kRamp || e.kind == Event::kAmbientRamp) && r >= e.refresh && r <= e.until;
            if (!now && !in_ramp) continue;
            // Goes from 0 at the start to 1 at the end. A ramp over 10..20 from 0 to 100 gives 50
            // at refresh 15 and exactly 100 at 20.
            const double t = in_ramp ? double(r - e.refresh) / (e.until - e.refresh) : 0;
            switch (e.kind) {
                case Event::kSet:
                    for_all([&](Emulator& em) { set_value(em, e, e.value); });
                    break;
                case Event::kSetU32:
                    for_all([&](Emulator& em) { em.set_u32(static_cast<SimVar>(e.var), static_cast<uint32_t>(e.value)); });
                    break;
                case Event::kRamp:
                    for_all([&](Emulator& em) { set_value(em, e, e.value + (e.to - e.value) * t); });
                    break;
                case Event::kAmbient: ambient = e.value; break;
                case Event::kAmbientRamp: ambient = e.value + (e.to - e.value) * t; break;
                case Event::kNote:
                    pending_notes.push_back(e.name);
                    trace << "refresh " << r << " note: " << e.name << "\n";
                    break;
                case Event::kNamed: {
                    // The first event for a name makes its cell and publishes the address to all
                    // modules; later events only write a new number into that cell. The value is
                    // truncated to a whole number.
                    auto it = scenario_named.find(e.name);
                    if (it == scenario_named.end()) {
                        named_storage.push_back(0);
                        it = scenario_named.emplace(e.name, &named_storage.back()).first;
                        for_all([&](Emulator& em) { em.publish(e.name, it->second); });
                    }
                    *it->second = static_cast<int32_t>(e.value);
                    break;
                }
                case Event::kClick:
                case Event::kRemove: {
                    // Acts on the first gauge of that name that is still installed. While refresh
                    // 0 is applied the gauge list is still empty, so a click or removal there
                    // finds nothing and sets the status to 1.
                    bool found = false;
                    for (GaugeRun& g : gauges)
                        if (g.gauge && g.place.gauge == e.name && g.gauge->installed()) {
                            found = true;
                            g.module->emu->make_current();
                            if (e.kind == Event::kRemove) {
                                g.gauge->remove();
                                trace << "refresh " << r << " removed " << e.name << "\n";
                                // Leaves the loop over the gauges, not the switch, so the test of
                                // found below still runs.
                                break;
                            }
                            const bool hit = g.gauge->click(e.x, e.y);
                            const std::string line = "click " + e.name + " at (" + std::to_string(e.x) + "," +
                                                     std::to_string(e.y) + "): " + (hit ? "hit" : "missed");
                            trace << "refresh " << r << " " << line << "\n";
                            pending_notes.push_back(line);
                            if (!hit) status = 1;
                            break;
                        }
                    if (!found) {
                        std::fprintf(stderr, "scenario: no installed gauge %s for an event at refresh %d\n", e.name.c_str(), r);
                        status = 1;
                    }
                    break;
                }
            }
        }
    };
    // What happened since the last look: key events, panel windows, sounds, named variables.
    auto collect = [&](int r) {
        // Each list is read on from where the last call stopped, so an event is reported once,
        // under the refresh at which it was seen.
        for (ModuleRun& m : modules) {
            // Several gauges send the same event on every refresh: one line
            // per distinct event of the refresh, with its count.
            const auto& keys = m.emu->key_events();
            std::vector<std::pair<std::string, int>> sent;
            for (; m.keys_seen < keys.size(); ++m.keys_seen) {
                const KeyEventSent& k = keys[m.keys_seen];
                const char* nm = key_event_name(k.id);
                char b[160];
                std::snprintf(b, sizeof b, "0x%X %s value %u%s", k.id, nm ? nm : "?", k.value,
                              k.from_mouse_rect ? " (mouse rectangle)" : "");
                // Sendings are the same only if the whole text agrees, so one event with two
                // different values gives two lines.
                auto it = std::find_if(sent.begin(), sent.end(), [&](auto& p) { return p.first == b; });
                if (it == sent.end())
                    sent.emplace_back(b, 1);
                else
                    ++it->second;
            }
            for (auto& [line, times] : sent) {
                const std::string text = times > 1 ? line + " (x" + std::to_string(times) + ")" : line;
                trace << "refresh " << r << " " << m.name << " key " << text << "\n";
                // Goes in once per sending and without the count: three sendings make one trace
                // line ending in (x3) but three entries here, which the frame then counts over all
                // its refreshes.
                pending_keys.insert(pending_keys.end(), times, line);
            }
            const auto& wins = m.emu->window_toggles();
            for (; m.windows_seen < wins.size(); ++m.windows_seen) {
                trace << "refresh " << r << " " << m.name << " panel window " << wins[m.windows_seen] << " toggled\n";
                pending_keys.push_back("panel window " + std::to_string(wins[m.windows_seen]) + " toggled");
            }
        }
        const int calls = fssound_stand_in_call_count();
        for (; fs_calls_seen < calls; ++fs_calls_seen) {
            FsSoundCall c{};
            if (!fssound_stand_in_call(fs_calls_seen, &c)) continue;
            if (std::getenv("BENCH_SOUND_DEBUG")) std::fprintf(stderr, "r%d op %d h %u v %d %s\n", r, c.op, c.handle, c.value, c.file);
            // Stays empty unless a sound changes between playing and not playing, so a gauge that
            // repeats its play or stop call on each refresh adds nothing to the trace.
            std::string line;
            // A load with handle 0 gave no sound. For the others the file name is kept by handle,
            // since the later lines are written from the handle alone.
            if (c.op == kOpLoad && c.handle) {
                sound_files[c.handle] = c.file;
            } else if (c.op == kOpPlay && c.handle && !playing.count(c.handle)) {
                playing.insert(c.handle);
                line = "started " + sound_files[c.handle];
            } else if (c.op == kOpStop && playing.count(c.handle)) {
                playing.erase(c.handle);
                line = "stopped " + sound_files[c.handle];
            } else if (c.op == kOpUnload && playing.count(c.handle)) {
                // An unload ends playing too, so that a later sound with the same handle is
                // reported as started again.
                playing.erase(c.handle);
                line = "unloaded while playing " + sound_files[c.handle];
            }
            if (line.empty()) continue;
            trace << "refresh " << r << " sound " << line << "\n";
            pending_sounds.push_back(line);
        }
        // The stand-in records a few thousand calls: start its record afresh
        // each refresh so that a long scenario's later sounds are seen too.
        fssound_stand_in_clear_calls();
        // Must go with the clearing above: a counter left at its old value would skip the first
        // calls of the next refresh.
        fs_calls_seen = 0;
        // Named variables: share each module's with the others, report new values.
        for (ModuleRun& m : modules)
            for (const std::string& n : m.emu->named_names()) {
                const NamedVar* v = m.emu->named(n);
                if (!v || !v->address) continue;
                for (ModuleRun& o : modules) {
                    const NamedVar* ov = o.emu->named(n);
                    // Gives the other modules the same address, so they read and write one shared
                    // cell. A module that already has this address is left alone, and names set by
                    // the scenario were published to all modules when first used.
                    if (&o != &m && (!ov || ov->address != v->address) && !scenario_named.count(n)) o.emu->publish(n, v->address, v->type);
                }
                int32_t value;
                std::memcpy(&value, v->address, sizeof value);
                // The last value is kept by name, not by module, so modules sharing a cell report
                // a change once. A name seen for the first time is reported even if its value is
                // 0.
                auto seen = named_seen.find(n);
                if (seen == named_seen.end() || seen->second != value) {
                    named_seen[n] = value;
                    trace << "refresh " << r << " named " << n << " = " << value << "\n";
                    pending_named.push_back(n + " = " + std::to_string(value));
                }
            }
    };

    // Load every module, set the variables of refresh 0, then install every
    // gauge with them in place.
    for (const Placement& p : sc.gauges) module_for(p.module);
    // Comes after the loop that loads the modules, because for_all() reaches only emulators that
    // already exist.
    apply(0);
    for (const Placement& p : sc.gauges) {
        ModuleRun* m = module_for(p.module);
        if (!m) {
            status = 1;
            continue;
        }
        m->emu->make_current();
        // A "*" placement becomes one run per gauge name of the module, each with its own copy of
        // the placement; the real positions follow in the packing step below.
        std::vector<std::string> names = p.gauge == "*" ? m->emu->gauge_names() : std::vector<std::string>{p.gauge};
        for (const std::string& name : names) {
            GaugeRun g;
            g.place = p;
            g.place.gauge = name;
            g.module = m;
            g.gauge = m->emu->install(name);
            if (!g.gauge) {
                status = 1;
                continue;
            }
            g.renderer = std::make_unique<GaugeRenderer>(*g.gauge, *m->bitmaps);
            gauges.push_back(std::move(g));
        }
    }
    // "gauges all": packed in rows from the given corner, within the given width.
    {
        // The next free position, the tallest gauge of the current row, the left edge and the
        // right edge, all in panel pixels.
        int cx = 0, cy = 0, row = 0, x0 = 0, right = 0;
        const Placement* packing = nullptr;
        for (GaugeRun& g : gauges) {
            const Placement* src = nullptr;
            for (const Placement& p : sc.gauges)
                if (p.gauge == "*" && p.module == g.module->name) src = &p;
            bool listed = false;
            for (const Placement& p : sc.gauges)
                if (p.gauge == g.place.gauge && p.module == g.module->name) listed = true;
            if (!src || listed) continue;
            // A different "gauges all" line starts its own block from its own corner.
            if (src != packing) {
                packing = src;
                x0 = cx = src->x;
                cy = src->y;
                right = src->x + src->width;
                row = 0;
            }
            const int w = g.renderer->width(), h = g.renderer->height();
            // Starts a new row when the gauge would pass the right edge. The first test lets a
            // gauge wider than the whole row stand alone in it. From x 10 with width 300, gauges
            // 140 wide go to 10 and 156; the third would end at 442, past 310, and wraps.
            if (cx > x0 && cx + w > right) {
                cx = x0;
                cy += row + 6;
                row = 0;
            }
            g.place.x = cx;
            g.place.y = cy;
            // The copied width was that of the row, so it is cleared; zero means the gauge is
            // drawn at its own size.
            g.place.width = g.place.height = 0;
            cx += w + 6;
            row = std::max(row, h);
        }
    }
    int pw = sc.panel_width, ph = sc.panel_height;
    // If either dimension is not given, both grow to hold the gauges with a margin of 8 pixels,
    // and a given one then acts as a minimum. A gauge 200 wide at x 100 needs 308.
    if (pw <= 0 || ph <= 0) {
        for (GaugeRun& g : gauges) {
            pw = std::max(pw, g.place.x + (g.place.width ? g.place.width : g.renderer->width()) + 8);
            ph = std::max(ph, g.place.y + (g.place.height ? g.place.height : g.renderer->height()) + 8);
        }
    }
    trace << "panel " << pw << " x " << ph << ", " << gauges.size() << " gauge(s)\n";
    for (GaugeRun& g : gauges)
        trace << "  " << g.module->name << "!" << g.place.gauge << " at (" << g.place.x << "," << g.place.y << ") size "
              << (g.place.width ? g.place.width : g.renderer->width()) << " x "
              << (g.place.height ? g.place.height : g.renderer->height()) << "\n";
    // Reports what loading and installing caused as refresh 0, so it does not get mixed with the
    // first real refresh.
    collect(0);

    // A set, so refreshes asked for twice are captured once. The -1 of "last" becomes the final
    // refresh here.
    std::set<int> capture_at;
    for (int r : sc.captures) capture_at.insert(r < 0 ? sc.refreshes : r);
    if (sc.capture_every > 0)
        for (int r = sc.capture_every; r <= sc.refreshes; r += sc.capture_every) capture_at.insert(r);
    // A scenario that asks for no capture still gives one frame, that of its last refresh.
    if (capture_at.empty()) capture_at.insert(sc.refreshes);

    // The read-back's view of the panel: the first gauge of each name.
    struct View : PanelView {
        std::vector<GaugeRun>* gauges;
        std::map<std::string, GaugeRun*> by_name;
        // Remembers the answer per name, including a null one, so a name not found at first is not
        // searched for again. The pointers go into the gauges vector, which must not grow from
        // here on.
        GaugeRun* find(const std::string& n) {
            auto it = by_name.find(n);
            if (it != by_name.end()) return it->second;
            GaugeRun* found = nullptr;
            for (GaugeRun& g : *gauges)
                if (g.place.gauge == n && g.gauge && g.gauge->installed()) {
                    found = &g;
                    break;
                }
            return by_name[n] = found;
        }
        Gauge* gauge(const std::string& n) override {
            GaugeRun* g = find(n);
            // Tested again on each call because the remembered gauge may have been removed by an
            // event since.
            return g && g->gauge->installed() ? g->gauge : nullptr;
        }
        const GaugeRenderer* renderer(const std::string& n) override {
            GaugeRun* g = find(n);
            return g ? g->renderer.get() : nullptr;
        }
    } view;
    view.gauges = &gauges;
    ReadBack read_back;

    std::vector<Frame> frames;
    for (int r = 1; r <= sc.refreshes; ++r) {
        apply(r);
        for (GaugeRun& g : gauges) {
            if (!g.gauge->installed()) continue;
            g.module->emu->make_current();
            g.gauge->refresh();
            // Has to follow refresh(): a turn-limited needle moves towards the reading the gauge
            // has just produced, one step per refresh.
            g.renderer->step();
        }
        collect(r);
        // Runs after all gauges are refreshed, on refreshes without a capture too, and gets the
        // truth of the previous refresh as well as the current one.
        if (sc.flight && sc.read_back) read_back.check(r, view, truth_now, truth_before);
        // Writes a line once per minute of flight: a rate of 18 at speed 2 makes that every 540
        // refreshes. Adding 0.5 rounds to the nearest whole number.
        if (sc.flight && r % static_cast<int>(sc.rate * 60 / sc.flight->speed() + 0.5) == 0)
            trace << "refresh " << r << " flight time " << fmt(truth_now.time) << " s phase " << phase_name(truth_now.phase)
                  << "\n";
        // Leaves the pending lists as they are, so they build up until the next capture.
        if (!capture_at.count(r)) continue;
        if (sc.flight)
            pending_notes.push_back("flight time " + fmt(std::round(truth_now.time * 10) / 10) + " s, " +
                                    phase_name(truth_now.phase));

        Frame f;
        f.number = static_cast<int>(frames.size()) + 1;
        f.refresh = r;
        // Since the last frame: each distinct event once, with its count.
        for (const std::string& k : pending_keys) {
            // Finds the entry either as the bare text or with a count already added to it.
            auto it = std::find_if(f.keys.begin(), f.keys.end(), [&](const std::string& x) { return x == k || x.rfind(k + " (x", 0) == 0; });
            if (it == f.keys.end()) {
                f.keys.push_back(k);
                continue;
            }
            // The search starts behind the key's own text, so a bracket inside that is not taken
            // for the count. The number begins three characters further on. Three equal keys go
            // from "K" to "K (x2)" to "K (x3)".
            const size_t at = it->find(" (x", k.size());
            const int times = at == std::string::npos ? 1 : std::atoi(it->c_str() + at + 3);
            *it = k + " (x" + std::to_string(times + 1) + ")";
        }
        pending_keys.clear();
        // The frame's lists are new and empty, so each swap hands over the pending lines and
        // clears the list for the next frame in one go.
        f.sounds.swap(pending_sounds);
        f.named.swap(pending_named);
        f.notes.swap(pending_notes);
        trace << "frame " << f.number << " refresh " << r << " time " << fmt(r / sc.rate) << " s ambient " << fmt(ambient)
              << "\n";
        for (GaugeRun& g : gauges) {
            if (!g.gauge->installed()) continue;
            const auto& els = g.gauge->elements();
            // At a gauge's first capture the states are empty strings, which differ from any real
            // state, so all its elements are traced; after that only those that changed.
            g.last_state.resize(els.size());
            for (size_t i = 0; i < els.size(); ++i) {
                std::string st = element_state(*g.renderer, els[i]);
                if (st == g.last_state[i]) continue;
                g.last_state[i] = st;
                trace << "  " << g.place.gauge << " ";
                // A negative position marks an element that is not in the main chain but stands
                // beside another one.
                if (els[i].chain_position >= 0)
                    trace << els[i].chain_position;
                else
                    trace << "sibling";
                trace << " " << kind_name(els[i].kind()) << " " << st << "\n";
            }
        }
        if (opt.write_frames && !opt.out_dir.empty()) {
            Image panel(pw, ph, Rgb{sc.background[0], sc.background[1], sc.background[2]});
            // Gauges are drawn in the order of the list, so where two overlap the later one lies
            // on top.
            for (GaugeRun& g : gauges) {
                if (!g.gauge->installed()) continue;
                const int w = g.renderer->width(), h = g.renderer->height();
                // A gauge placed at another size is first drawn at its own size and then scaled as
                // a whole; otherwise it is drawn straight onto the panel.
                if (g.place.width && (g.place.width != w || g.place.height != h)) {
                    Image own = g.renderer->draw(ambient);
                    panel.paste_scaled(own, g.place.x, g.place.y, g.place.width, g.place.height);
                } else {
                    g.renderer->draw_into(panel, g.place.x, g.place.y, ambient);
                }
            }
            if (sc.scale_percent != 100) {
                // Whole-number arithmetic, so a fraction of a pixel is dropped: 641 at 50 percent
                // gives 320.
                Image scaled(pw * sc.scale_percent / 100, ph * sc.scale_percent / 100);
                scaled.paste_scaled(panel, 0, 0, scaled.width, scaled.height);
                panel = std::move(scaled);
            }
            char name[32];
            std::snprintf(name, sizeof name, "frame_%04d.png", f.number);
            f.file = name;
            f.png = encode_png(panel);
            // A file that cannot be opened or is written short sets the status, but the run
            // continues and the frame keeps its data for the page.
            std::FILE* out = std::fopen((opt.out_dir + "/" + name).c_str(), "wb");
            if (!out || std::fwrite(f.png.data(), 1, f.png.size(), out) != f.png.size()) status = 1;
            if (out) std::fclose(out);
        }
        frames.push_back(std::move(f));
    }

    // Read before the modules are unloaded further down, so the list covers loading, installing
    // and the refreshes.
    for (ModuleRun& m : modules) {
        m.emu->make_current();
        for (const std::string& v : m.emu->violations()) {
            trace << "host contract breach in " << m.name << ": " << v << "\n";
            status = 1;
        }
    }
    if (sc.flight && sc.read_back) {
        for (const Disagreement& d : read_back.disagreements()) {
            char b[256];
            std::snprintf(b, sizeof b, "disagreement at refresh %d: %s shows %.6g, truth %.6g, tolerance %.6g\n",
                          d.refresh, d.instrument.c_str(), d.shown, d.truth, d.tolerance);
            std::fputs(b, stdout);
            trace << b;
        }
        // The read-back may list fewer disagreements than it counted, so the full number is given
        // when the list is shorter.
        if (read_back.disagreement_count() > static_cast<long>(read_back.disagreements().size()))
            std::printf("(%ld disagreements in all; the first %zu listed)\n", read_back.disagreement_count(),
                        read_back.disagreements().size());
        for (const auto& [instrument, count] : read_back.per_instrument()) {
            std::printf("  %-36s %ld readouts\n", instrument.c_str(), count);
            trace << "  " << instrument << ": " << count << " readouts\n";
        }
        std::printf("readouts checked: %ld, disagreements: %ld\n", read_back.checked(), read_back.disagreement_count());
        trace << "readouts checked: " << read_back.checked() << ", disagreements: " << read_back.disagreement_count() << "\n";
        // Set only when a flight was checked; in other runs the caller's variables keep their
        // values, so they should be initialised beforehand.
        if (checked_out) *checked_out = read_back.checked();
        if (disagreements_out) *disagreements_out = read_back.disagreement_count();
        if (read_back.disagreement_count() > 0) status = 1;
    }
    if (!opt.out_dir.empty()) {
        // The page needs frames to show, while the trace is written whenever there is an output
        // directory.
        if (opt.write_frames) write_page(opt.out_dir + "/index.html", sc, what, frames);
        std::ofstream(opt.out_dir + "/trace.txt") << trace.str();
    }
    // Remove the gauges and unload, each module's emulator serving its own calls.
    for (auto it = modules.rbegin(); it != modules.rend(); ++it) {
        // Unloading goes in reverse order of loading and is finished for all modules before the
        // first emulator is destroyed below.
        it->emu->make_current();
        it->emu->unload();
    }
    // Emulators are destroyed one at a time so that each can be made current first; leaving it to
    // the deque's own destructor would run them all with the wrong one current.
    while (!modules.empty()) {
        modules.back().emu->make_current();
        modules.pop_back();
    }
    if (trace_out) *trace_out = trace.str();
    return status;
}

}  // namespace host
