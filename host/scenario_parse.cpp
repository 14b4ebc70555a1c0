// Scenario files read into a Scenario (scenarios/README.md): the catalogue's
// names, panel definitions, includes, events and a flight's captures.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "catalogue.h"
#include "flight.h"
#include "scenario.h"

namespace host {

// ------------------------------------------------------------ catalogue names

namespace {
struct NamedId {
    const char* name;
    uint32_t id;
};
// Generated at configure time from frame/sim_ids.h.
#include "sim_names.inc"
}  // namespace

// Matches the whole name, case included. On a miss *id keeps the value it had, so callers must
// look at the result before using it.
bool sim_var_by_name(const std::string& name, uint32_t* id) {
    for (const NamedId& v : kSimVarNames)
        if (name == v.name) {
            *id = v.id;
            return true;
        }
    return false;
}

std::vector<std::pair<std::string, uint32_t>> sim_var_names() {
    std::vector<std::pair<std::string, uint32_t>> out;
    for (const NamedId& v : kSimVarNames) out.emplace_back(v.name, v.id);
    return out;
}

const char* sim_var_name(uint32_t id) {
    for (const NamedId& v : kSimVarNames)
        if (v.id == id) return v.name;
    return nullptr;
}

const char* key_event_name(uint32_t id) {
    for (const NamedId& k : kKeyEventNames)
        if (k.id == id) return k.name;
    return nullptr;
}

// ------------------------------------------------------------ parsing

namespace {

// Words are split at white space. A # ends the line only where a word would begin, so a#b stays
// one word, and a quote counts only there too. An empty pair of quotes gives an empty word, which
// still adds to the word count that the commands are matched on.
std::vector<std::string> split_words(const std::string& line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size() || line[i] == '#') break;
        std::string w;
        if (line[i] == '"') {
            ++i;
            while (i < line.size() && line[i] != '"') w += line[i++];
            // Steps over the closing quote. If there is none, the word has run to the end of the
            // line, i ends one past it and the outer test stops the loop.
            ++i;
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) w += line[i++];
        }
        words.push_back(w);
    }
    return words;
}

// The whole word must be used up: 12 and 1e3 pass, 12kt fails because end stops at the k. Except
// for an empty word, *v may be overwritten even when the result is false.
bool number(const std::string& s, double* v) {
    if (s.empty()) return false;
    char* end = nullptr;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
        *v = static_cast<double>(std::strtoul(s.c_str(), &end, 16));
    else
        *v = std::strtod(s.c_str(), &end);
    return end && *end == 0;
}

// Goes by value and not by spelling, so 12.0, 1e3 and 0x10 all count as whole. The 1e9 limit keeps
// the cast within int and turns away infinity; NaN fails the floor comparison because it never
// equals itself. *v is written only on success.
bool integer(const std::string& s, int* v) {
    double d;
    if (!number(s, &d) || d != std::floor(d) || std::fabs(d) > 1e9) return false;
    *v = static_cast<int>(d);
    return true;
}

std::string directory_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

// Relative paths are taken from the folder of the file that names them, not from the working
// directory: inc/b.txt named in scen/a.txt becomes scen/inc/b.txt, and named in plain a.txt it
// becomes ./inc/b.txt. An empty path comes back empty.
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
    // Empty when the caller named no window; the first gauge line inside a window then makes that
    // window the wanted one, and the later ones are skipped.
    std::string wanted = window;
    bool any = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == ';' || line[first] == '/') continue;
        if (line[first] == '[') {
            // For two blanks and [Window00], first is 2 and the closing bracket is at 11, so 11 -
            // 2 - 1 = 8 characters are taken. Without a closing bracket the count becomes huge and
            // substr takes the rest of the line.
            current = line.substr(first + 1, line.find(']') - first - 1);
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = line.substr(first, eq - first);
        while (!key.empty() && std::isspace(static_cast<unsigned char>(key.back()))) key.pop_back();
        std::string lower = key;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower.rfind("gauge", 0) != 0) continue;
        if (wanted.empty()) wanted = current;
        // Lines of other windows are dropped before they are parsed, so a malformed gauge line
        // fails the load only in the wanted window.
        if (current != wanted) continue;
        // With its commas turned to blanks the value can go through split_words(): mod!alt, 10,
        // 20, 64, 64 gives five words. An empty field vanishes instead of holding its place.
        std::string value = line.substr(eq + 1);
        for (char& c : value)
            if (c == ',') c = ' ';
        std::vector<std::string> w = split_words(value);
        const size_t bang = w.empty() ? std::string::npos : w[0].find('!');
        Placement p;
        // Four words, a width without a height, pass with the width ignored and the placement
        // keeps its default size; it takes five or more words to set one.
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
    if (!any) {
        *error = path + ": no gauge lines" + (window.empty() ? "" : " in window [" + window + "]");
        return false;
    }
    return true;
}

}  // namespace

namespace {
bool parse_body(const std::string& text, const std::string& name, Scenario* s, std::string* error, bool top);

// A simulator variable by its catalogue name or its number.
bool sim_var_id(const std::string& w, uint32_t* id) {
    double d;
    if (number(w, &d) && d >= 0 && d == std::floor(d)) {
        *id = static_cast<uint32_t>(d);
        return true;
    }
    return sim_var_by_name(w, id);
}

// A set or ramp's variable and values. A catalogue short name ("Tat",
// "IndicatedAirspeed", "Flaps", "Nav1") takes physical values in its own
// unit or in UNIT; an id's catalogue name or number takes raw values, or
// physical ones when a UNIT follows; the unit "raw" always means raw.
bool physical_value(const std::string& var, const std::vector<std::string>& values, const std::string& unit, Event* e,
                    std::string* why) {
    // Room for two values, and callers must not pass more: a set passes one and leaves the second
    // at zero, a ramp passes its start and end.
    double v[2] = {0, 0};
    for (size_t i = 0; i < values.size(); ++i)
        if (!number(values[i], &v[i])) {
            *why = "not a number: " + values[i];
            return false;
        }
    const CatalogueEntry* entry = catalogue_by_name(var);
    bool physical = entry != nullptr;
    if (entry) {
        e->var = entry->id;
    } else {
        if (!sim_var_id(var, &e->var)) {
            *why = "unknown simulator variable " + var;
            return false;
        }
        entry = catalogue_by_id(e->var);
        physical = !unit.empty();
    }
    // Comes after both branches so that raw also overrides the physical default of a short name.
    if (unit == "raw") physical = false;
    if (physical) {
        if (!entry || entry->conversion == Conversion::kText) {
            *why = "no physical unit for " + var;
            return false;
        }
        for (double& x : v)
            if (!unit.empty() && !convert_unit(x, unit, entry->unit, &x)) {
                *why = var + " is given in " + entry->unit + ", not " + unit;
                return false;
            }
        // Set only for physical values, which are by now in the entry's own unit; for raw ones
        // e->entry stays as the caller left it.
        e->entry = entry;
    }
    e->value = v[0];
    e->to = v[1];
    return true;
}
}

// The name need not be a real file, but relative paths in the text are resolved against its
// folder, or the working directory if it has no slash.
bool parse_scenario_text(const std::string& text, const std::string& name, Scenario* s, std::string* error) {
    return parse_body(text, name, s, error, true);
}

namespace {
// An event line: "at REFRESH WHAT ..." or "at FROM..TO WHAT ...".
bool parse_event(const std::vector<std::string>& w, Event* out, std::string* why) {
    Event& e = *out;
    auto fail = [&](const std::string& reason) {
        *why = reason;
        return false;
    };
    // -1 marks a single refresh. A range that passes the checks below ends above zero, since FROM
    // is at least 0 and TO comes after it, so testing until < 0 or until > 0 tells the two forms
    // apart. For 10..40, dots is 2 and the parts are 10 and 40.
    int until = -1;
    const size_t dots = w[1].find("..");
    if (dots != std::string::npos) {
        if (!integer(w[1].substr(0, dots), &e.refresh) || !integer(w[1].substr(dots + 2), &until) ||
            until <= e.refresh)
            return fail("a range of refreshes reads FROM..TO with TO after FROM");
    } else if (!integer(w[1], &e.refresh)) {
        return fail("at: a refresh number");
    }
    if (e.refresh < 0) return fail("at: refresh numbers from 0");
    // Needs at least three words, which the caller has checked. Each branch below tests its own
    // word count and whether a range was given, so a ramp at a single refresh or a click over a
    // range ends in the last else.
    const std::string& what = w[2];
    if (what == "setu" && w.size() == 5 && until < 0) {
        e.kind = Event::kSetU32;
        if (!sim_var_id(w[3], &e.var)) return fail("unknown simulator variable " + w[3]);
        if (!number(w[4], &e.value)) return fail("not a number: " + w[4]);
    } else if (what == "set" && (w.size() == 5 || w.size() == 6) && until < 0) {
        e.kind = Event::kSet;
        if (!physical_value(w[3], {w[4]}, w.size() == 6 ? w[5] : "", &e, why)) return false;
    } else if (what == "ramp" && (w.size() == 6 || w.size() == 7) && until > 0) {
        e.kind = Event::kRamp;
        e.until = until;
        if (!physical_value(w[3], {w[4], w[5]}, w.size() == 7 ? w[6] : "", &e, why)) return false;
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
        // Words are joined by single blanks, so wider spacing survives only within quotes, and a
        // word starting with # cuts the note short.
        for (size_t i = 3; i < w.size(); ++i) e.name += (i > 3 ? " " : "") + w[i];
    } else if (what == "remove" && w.size() == 4 && until < 0) {
        e.kind = Event::kRemove;
        e.name = w[3];
    } else {
        return fail("cannot read this event line");
    }
    return true;
}

// Fills a fresh Scenario line by line and stops at the first line it can't read, leaving s partly
// filled. Includes call it again with top false, which skips the checks that make sense only for
// the complete scenario.
bool parse_body(const std::string& text, const std::string& name, Scenario* s, std::string* error, bool top) {
    *s = Scenario{};
    s->source = name;
    std::istringstream in(text);
    std::string line, module;
    std::string flight_path, flight_defaults;
    double flight_speed = 1;
    bool refreshes_given = false;
    int n = 0;
    // Errors read NAME:LINE: reason. n is captured by reference, so setting it to 0 beforehand
    // marks an error that belongs to no single line.
    auto fail = [&](const std::string& why) {
        *error = name + ":" + std::to_string(n) + ": " + why;
        return false;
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
            // The inner parse puts its own file name and line in here, so the text is passed on as
            // it is and not through fail().
            std::string why;
            // The module in force reaches the included file as an extra first line. Nothing comes
            // back the other way: a module line inside the include ends with it and the outer
            // module stays.
            std::string with_module = (module.empty() ? "" : "module " + module + "\n") + body.str();
            if (!parse_body(with_module, resolve(name, w[1]), &part, &why, false)) {
                *error = why;
                return false;
            }
            // Gauges and events join in line order, after those already read. An included panel
            // can be replaced by a later panel line, while a flight line in this file wins
            // wherever it stands, because it is loaded after the loop.
            s->gauges.insert(s->gauges.end(), part.gauges.begin(), part.gauges.end());
            s->events.insert(s->events.end(), part.events.begin(), part.events.end());
            if (part.flight) s->flight = part.flight;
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
            p.module = bang == std::string::npos ? module : w[1].substr(0, bang);
            p.gauge = bang == std::string::npos ? w[1] : w[1].substr(bang + 1);
            if (p.module.empty()) return fail("a gauge before any module line");
            if (!integer(w[2], &p.x) || !integer(w[3], &p.y)) return fail("gauge position must be whole numbers");
            if (w.size() == 6 && (!integer(w[4], &p.width) || !integer(w[5], &p.height) || p.width <= 0 || p.height <= 0))
                return fail("gauge size must be positive whole numbers");
            s->gauges.push_back(p);
        } else if (cmd == "gauges" && w.size() == 5 && w[1] == "all") {
            Placement p;
            p.module = module;
            p.gauge = "*";
            if (module.empty()) return fail("gauges all before any module line");
            if (!integer(w[2], &p.x) || !integer(w[3], &p.y) || !integer(w[4], &p.width) || p.width <= 0)
                return fail("gauges all X Y WIDTH");
            s->gauges.push_back(p);
        } else if (cmd == "panel_file" && (w.size() == 2 || w.size() == 3 || w.size() == 5)) {
            // An empty quoted window allows an offset while read_panel_file() still picks the
            // window: panel_file p.cfg "" 100 50 has five words and moves the gauges by 100, 50.
            int dx = 0, dy = 0;
            if (w.size() == 5 && (!integer(w[3], &dx) || !integer(w[4], &dy))) return fail("panel_file PATH [WINDOW [X Y]]");
            std::string why;
            if (!read_panel_file(resolve(name, w[1]), w.size() >= 3 ? w[2] : "", dx, dy, &s->gauges, &why)) return fail(why);
        } else if (cmd == "panel" && (w.size() == 3 || w.size() == 6)) {
            if (!integer(w[1], &s->panel_width) || !integer(w[2], &s->panel_height)) return fail("panel W H [R G B]");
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
            // Options come in pairs. With an odd word count the loop stops before the leftover
            // word and the size test after it refuses the line, as for the three words of flight
            // f.txt speed.
            for (size_t i = 2; i + 1 < w.size(); i += 2) {
                if (w[i] == "defaults") {
                    flight_defaults = resolve(name, w[i + 1]);
                } else if (w[i] != "speed" || !number(w[i + 1], &flight_speed) || flight_speed <= 0) {
                    return fail("flight FILE [defaults FILE] [speed N]");
                }
            }
            if (w.size() % 2 != 0) return fail("flight FILE [defaults FILE] [speed N]");
        } else if (cmd == "rate" && w.size() == 2) {
            if (!number(w[1], &s->rate) || s->rate <= 0) return fail("rate: refreshes per second, above 0");
        } else if (cmd == "refreshes" && w.size() == 2) {
            if (!integer(w[1], &s->refreshes) || s->refreshes < 1) return fail("refreshes: at least 1");
            // A count given by hand wins over the flight's own length, whichever line comes first.
            refreshes_given = true;
        } else if (cmd == "capture" && w.size() == 3 && w[1] == "every") {
            // This branch stands before the list form, which would refuse the word every as a
            // refresh number.
            if (!integer(w[2], &s->capture_every) || s->capture_every < 1) return fail("capture every N: N at least 1");
        } else if (cmd == "capture" && w.size() >= 2) {
            for (size_t i = 1; i < w.size(); ++i) {
                int r;
                if (w[i] == "last") {
                    // -1 stands for the last refresh because the count can still change, by a
                    // later refreshes line or by the flight loaded after the loop. The report
                    // turns it into a number.
                    r = -1;
                } else if (!integer(w[i], &r) || r < 1) {
                    return fail("capture: refresh numbers from 1, or 'last'");
                }
                s->captures.push_back(r);
            }
        } else if (cmd == "at" && w.size() >= 3) {
            Event e;
            std::string why;
            if (!parse_event(w, &e, &why)) return fail(why);
            s->events.push_back(e);
        } else {
            return fail("unknown line \"" + line + "\"");
        }
    }
    // Loading waits until here so that a rate line below the flight line still counts.
    if (!flight_path.empty()) {
        if (flight_defaults.empty()) flight_defaults = directory_of(flight_path) + "/defaults.txt";
        auto flight = std::make_shared<FlightReplay>();
        std::string why;
        if (!flight->load_files(flight_path, flight_defaults, s->rate, flight_speed, &why)) {
            n = 0;
            return fail(why);
        }
        s->flight = flight;
        if (!refreshes_given) s->refreshes = flight->refreshes();
    }
    // An include may hold just a panel or some events, and its events are measured against the
    // outer file's refresh count, so these checks wait for the merged scenario.
    if (!top) return true;
    if (s->gauges.empty()) return fail("no gauges");
    for (const Event& e : s->events)
        if (e.refresh > s->refreshes || e.until > s->refreshes) {
            n = 0;
            return fail("an event after the last refresh (" + std::to_string(s->refreshes) + ")");
        }
    return true;
}
}  // namespace

void add_flight_captures(Scenario* sc, int frames) {
    if (!sc->flight) return;
    // 3600 refreshes and 24 frames give an interval of 150. The inner max guards the division when
    // frames is 0; the outer one keeps the interval at 1 when frames exceeds the refreshes.
    sc->capture_every = std::max(1, sc->refreshes / std::max(1, frames));
    // The first and last refresh are wanted even where the interval misses them.
    // capture_refreshes() gathers them in a set, so a repeat gives no second frame.
    sc->captures.push_back(1);
    sc->captures.push_back(-1);
    // The auto-land annunciator armed on an ILS approach below 2,400 ft.
    bool has_autoland = false;
    for (const Placement& p : sc->gauges) has_autoland |= p.gauge == "auto_land";
    if (!has_autoland || !sc->flight->has_ils()) return;
    // Refreshes in one simulated second, rounded down: rate 18 at speed 4 gives 4. It is at least
    // 1, or the loop below would stand still when the speed exceeds the rate.
    const int step = std::max(1, static_cast<int>(sc->rate / sc->flight->speed()));
    for (int r = 1; r <= sc->refreshes; r += step) {
        const Truth t = sc->flight->truth(r);
        // RadioAltitude is in metres; 3.28084 turns it into feet, so the limit lies near 731.5 m.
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

// The path doubles as the scenario's name: it heads the error messages and is the base for
// relative paths in the file.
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

}  // namespace host
