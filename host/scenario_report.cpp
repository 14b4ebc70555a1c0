// The bench's report of a scenario flown by the runner: a text trace, PNG
// frames at the captured refreshes and one HTML page with a scrubber, and a
// flight's read-back summary.
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "image.h"
#include "scenario.h"
#include "scenario_run.h"

namespace host {

namespace {

// Six significant digits: 1234567 prints as 1.23457e+06. element_changes() compares texts made
// with this, so a smaller change does not count as one.
std::string fmt(double v) {
    char b[48];
    std::snprintf(b, sizeof b, "%.6g", v);
    return b;
}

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

// Makes a string literal for the page's script. The < is written as an escape because a closing
// script tag inside a note would end the script early. Control characters other than a newline
// become blanks.
std::string json_string(const std::string& s) {
    std::string o = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') o += '\\', o += c;
        else if (c == '\n') o += "\\n";
        else if (static_cast<unsigned char>(c) < 0x20) o += ' ';
        else if (c == '<') o += "\\u003c";
        else o += c;
    }
    return o + "\"";
}

// Indexed by the kind's number, so the order must follow the gauge kinds 0 to 6; a higher number
// gives a question mark.
const char* kind_name(uint32_t kind) {
    static const char* names[] = {"static", "needle", "string", "slider", "icon", "moving", "sprite"};
    return kind < 7 ? names[kind] : "?";
}

// One captured frame. png keeps the encoded picture in memory after its file is written, because
// write_page() puts it into the page itself; it stays empty when no pictures are drawn.
struct Frame {
    int number;
    int refresh;
    std::string file;
    std::vector<uint8_t> png;
    std::vector<std::string> keys, sounds, named, notes;
};

// Makes each missing folder on the way: /tmp/out tries /tmp/ and then /tmp/out/. The result of
// mkdir is ignored because it also fails for folders that exist, so the final stat decides. An
// empty path gives false.
bool make_dirs(const std::string& path) {
    std::string p;
    std::stringstream ss(path);
    std::string part;
    if (!path.empty() && path[0] == '/') p = "/";
    while (std::getline(ss, part, '/')) {
        if (part.empty()) continue;
        p += part + "/";
        mkdir(p.c_str(), 0755);
    }
    struct stat st{};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Serves both as trace text and as the test for a change, so anything left out of this string can
// change without a trace line. A static image, for one, is listed only when it is shown or hidden.
std::string element_state(const GaugeRenderer& r, const Element& el) {
    std::string s = el.hidden() ? "hidden" : "shown";
    switch (el.kind()) {
        case gauge::kStaticImage: break;
        case gauge::kString: s += " \"" + el.text + "\""; break;
        // The angle is rounded to a tenth of a degree: 12.345 becomes 123 / 10 = 12.3.
        case gauge::kNeedle:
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

// Writes one page that needs no other files: the frames become a script array with their pictures
// as base64 data, and the script shows the one picked by the slider or the arrow keys.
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
    // Texts pass two layers of escaping. json_string() makes them valid script here, and the
    // page's esc() escapes them again when they are put into innerHTML.
    for (const Frame& f : frames) {
        auto list = [&](const std::vector<std::string>& v) {
            std::string s = "[";
            for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + json_string(v[i]);
            return s + "]";
        };
        out << "{n:" << f.number << ",r:" << f.refresh << ",t:" << json_string(fmt(f.refresh / sc.rate))
            << ",keys:" << list(f.keys) << ",sounds:" << list(f.sounds) << ",named:" << list(f.named)
            << ",notes:" << list(f.notes) << ",img:\"data:image/png;base64," << base64(f.png) << "\"},\n";
    }
    // With no frames the slider's maximum is 0 and show(0) returns at once, because frames[0] is
    // undefined.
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


// What a run tells the bench, written into the trace as it happens and
// gathered for the next captured frame.
class Report : public RunObserver {
  public:
    // Keeps references to both arguments, so they must outlive the report. what_ goes into the
    // trace's first line and again under the page's title.
    Report(const Scenario& sc, const ScenarioOptions& opt) : sc_(sc), opt_(opt) {
        what_ = opt.use_gau ? "drawing the real .gau files (" + opt.gau_dir + ") through the emulator's own PE loader"
                            : "drawing the native modules (" + opt.module_dir + ")";
        trace_ << "scenario \"" << sc.title << "\": " << what_ << "\n";
    }

    int status() const { return status_; }
    // The status goes from 0 to 1 and is not reset. A missed click, a missing gauge, a failed
    // picture write, a contract breach or a read-back disagreement sets it too, and the run
    // carries on.
    void fail() { status_ = 1; }
    std::string trace() const { return trace_.str(); }

    void libraries();
    void panel(const ScenarioRun& run);
    void flight_time(const ScenarioRun& run);
    void capture(ScenarioRun& run);
    void breaches(ScenarioRun& run);
    void read_back(const ScenarioRun& run, long* checked_out, long* disagreements_out);
    void write_files();

    void note(int r, const std::string& text) override;
    void clicked(int r, const Event& click, bool hit) override;
    void removed(int r, const std::string& gauge) override;
    void no_gauge(int r, const std::string& gauge) override;
    void keys(int r, ModuleRun& m, const std::vector<KeyEventSent>& keys, size_t from) override;
    void window_toggled(int r, const ModuleRun& m, uint32_t window) override;
    void sound(int r, const SoundHeard& s) override;
    void named(int r, const std::string& name, int32_t value) override;

  private:
    void take_pending(Frame* f);
    void element_changes(ScenarioRun& run);
    void draw_frame(ScenarioRun& run, Frame* f);

    const Scenario& sc_;
    const ScenarioOptions& opt_;
    std::string what_;
    std::ostringstream trace_;
    int status_ = 0;
    // Filled by the observer calls and emptied into the next frame by take_pending(). What happens
    // after the last capture is in the trace alone.
    std::vector<std::string> pending_keys_, pending_sounds_, pending_named_, pending_notes_;
    std::vector<Frame> frames_;
    std::vector<std::vector<std::string>> last_state_;  // per gauge and element, at the last captured frame
};

void Report::libraries() {
    trace_ << "sound library: the recording stand-in";
    for (const std::string& f : sc_.failing_sounds) trace_ << "; " << f << " refuses to load";
    trace_ << "\nsecond ADF module: " << (sc_.adf2_dir.empty() ? "none" : sc_.adf2_dir) << "\n";
}

void Report::panel(const ScenarioRun& run) {
    trace_ << "panel " << run.panel_width() << " x " << run.panel_height() << ", " << run.gauges().size() << " gauge(s)\n";
    for (const GaugeRun& g : run.gauges())
        trace_ << "  " << g.module->name << "!" << g.place.gauge << " at (" << g.place.x << "," << g.place.y << ") size "
               << g.width() << " x " << g.height() << "\n";
}

void Report::note(int r, const std::string& text) {
    pending_notes_.push_back(text);
    trace_ << "refresh " << r << " note: " << text << "\n";
}

void Report::clicked(int r, const Event& e, bool hit) {
    const std::string line =
        "click " + e.name + " at (" + std::to_string(e.x) + "," + std::to_string(e.y) + "): " + (hit ? "hit" : "missed");
    trace_ << "refresh " << r << " " << line << "\n";
    pending_notes_.push_back(line);
    if (!hit) status_ = 1;
}

void Report::removed(int r, const std::string& gauge) { trace_ << "refresh " << r << " removed " << gauge << "\n"; }

// Goes to stderr and the status, not into the trace or a frame's notes.
void Report::no_gauge(int r, const std::string& gauge) {
    std::fprintf(stderr, "scenario: no installed gauge %s for an event at refresh %d\n", gauge.c_str(), r);
    status_ = 1;
}

// Several gauges send the same event on every refresh: one line per distinct
// event of the refresh, with its count.
void Report::keys(int r, ModuleRun& m, const std::vector<KeyEventSent>& keys, size_t from) {
    // Lines in order of first appearance, with their counts. Entries before from are left out, so
    // a caller can pass a growing list and point at its new part.
    std::vector<std::pair<std::string, int>> sent;
    for (size_t i = from; i < keys.size(); ++i) {
        const KeyEventSent& k = keys[i];
        const char* nm = key_event_name(k.id);
        char b[160];
        std::snprintf(b, sizeof b, "0x%X %s value %u%s", k.id, nm ? nm : "?", k.value,
                      k.from_mouse_rect ? " (mouse rectangle)" : "");
        // Compares the finished text, so the id, value and mouse flag must all match for two
        // events to be counted together.
        auto it = std::find_if(sent.begin(), sent.end(), [&](auto& p) { return p.first == b; });
        if (it == sent.end())
            sent.emplace_back(b, 1);
        else
            ++it->second;
    }
    for (auto& [line, times] : sent) {
        const std::string text = times > 1 ? line + " (x" + std::to_string(times) + ")" : line;
        trace_ << "refresh " << r << " " << m.name << " key " << text << "\n";
        // Adds the bare line once per occurrence and not the counted text, so that take_pending()
        // can total over several refreshes: x3 in one and x2 in the next show as x5 on the frame.
        pending_keys_.insert(pending_keys_.end(), times, line);
    }
}

void Report::window_toggled(int r, const ModuleRun& m, uint32_t window) {
    trace_ << "refresh " << r << " " << m.name << " panel window " << window << " toggled\n";
    // Listed with the key events, and so counted like them by take_pending().
    pending_keys_.push_back("panel window " + std::to_string(window) + " toggled");
}

void Report::sound(int r, const SoundHeard& s) {
    std::string line;
    // A repeated play returns from here, before the trace and the frame's list.
    switch (s.kind) {
        case SoundHeard::kStarted: line = "started " + s.file; break;
        case SoundHeard::kPlayedAgain: return;
        case SoundHeard::kStopped: line = "stopped " + s.file; break;
        case SoundHeard::kUnloadedWhilePlaying: line = "unloaded while playing " + s.file; break;
    }
    trace_ << "refresh " << r << " sound " << line << "\n";
    pending_sounds_.push_back(line);
}

void Report::named(int r, const std::string& name, int32_t value) {
    trace_ << "refresh " << r << " named " << name << " = " << value << "\n";
    pending_named_.push_back(name + " = " + std::to_string(value));
}

// A flight's time and phase once a simulated minute.
void Report::flight_time(const ScenarioRun& run) {
    // A simulated minute is rate * 60 / speed refreshes, rounded to the nearest: rate 18 at speed
    // 4 gives 270, so the first line comes at refresh 270 and not at the start.
    const int r = run.refresh_number();
    if (sc_.flight && r % static_cast<int>(sc_.rate * 60 / sc_.flight->speed() + 0.5) == 0)
        trace_ << "refresh " << r << " flight time " << fmt(run.truth().time) << " s phase "
               << phase_name(run.truth().phase) << "\n";
}

// A frame: what happened since the last one, every element that changed, the picture.
void Report::capture(ScenarioRun& run) {
    // Must follow the refresh's step, as it records the state the step left. The flight note is
    // added before take_pending() so that it belongs to this frame and not the next.
    const int r = run.refresh_number();
    if (sc_.flight)
        pending_notes_.push_back("flight time " + fmt(std::round(run.truth().time * 10) / 10) + " s, " +
                                 phase_name(run.truth().phase));
    Frame f;
    f.number = static_cast<int>(frames_.size()) + 1;
    f.refresh = r;
    take_pending(&f);
    trace_ << "frame " << f.number << " refresh " << r << " time " << fmt(r / sc_.rate) << " s ambient "
           << fmt(run.ambient()) << "\n";
    element_changes(run);
    if (opt_.write_frames && !opt_.out_dir.empty()) draw_frame(run, &f);
    frames_.push_back(std::move(f));
}

// Since the last frame: each distinct event once, with its count.
void Report::take_pending(Frame* f) {
    // A key's first sighting is stored bare and a repeat gets a count, so the search has to accept
    // both forms.
    for (const std::string& k : pending_keys_) {
        auto it = std::find_if(f->keys.begin(), f->keys.end(),
                               [&](const std::string& x) { return x == k || x.rfind(k + " (x", 0) == 0; });
        if (it == f->keys.end()) {
            f->keys.push_back(k);
            continue;
        }
        // For K (x2) and k of length 1, at is 1 and at + 3 is the digit, so the entry becomes K
        // (x3). With no count yet, times is 1 and the result is K (x2).
        const size_t at = it->find(" (x", k.size());
        const int times = at == std::string::npos ? 1 : std::atoi(it->c_str() + at + 3);
        *it = k + " (x" + std::to_string(times + 1) + ")";
    }
    pending_keys_.clear();
    // The new frame's lists are still empty, so the swaps both hand over and clear. These three
    // keep each entry in order, without counts.
    f->sounds.swap(pending_sounds_);
    f->named.swap(pending_named_);
    f->notes.swap(pending_notes_);
}

// Every element whose state differs from the last frame's.
void Report::element_changes(ScenarioRun& run) {
    // States are matched by position, so gauges and elements have to keep their places from frame
    // to frame for the comparison to mean anything.
    last_state_.resize(run.gauges().size());
    for (size_t gi = 0; gi < run.gauges().size(); ++gi) {
        GaugeRun& g = run.gauges()[gi];
        // A gauge that isn't installed is passed over, and its last texts stay as they were.
        if (!g.gauge->installed()) continue;
        const auto& els = g.gauge->elements();
        std::vector<std::string>& last = last_state_[gi];
        // New slots are empty strings, which no state text equals, so the first capture of an
        // installed gauge lists all its elements.
        last.resize(els.size());
        for (size_t i = 0; i < els.size(); ++i) {
            std::string st = element_state(*g.renderer, els[i]);
            if (st == last[i]) continue;
            last[i] = st;
            trace_ << "  " << g.place.gauge << " ";
            if (els[i].chain_position >= 0)
                trace_ << els[i].chain_position;
            else
                trace_ << "sibling";
            trace_ << " " << kind_name(els[i].kind()) << " " << st << "\n";
        }
    }
}

// The panel as the host draws it, written as the frame's PNG file.
void Report::draw_frame(ScenarioRun& run, Frame* f) {
    const int pw = run.panel_width(), ph = run.panel_height();
    Image panel(pw, ph, Rgb{sc_.background[0], sc_.background[1], sc_.background[2]});
    for (const GaugeRun& g : run.gauges())
        if (g.gauge->installed()) g.draw_into(panel, run.ambient());
    if (sc_.scale_percent != 100) {
        // Whole-number division rounds down: a width of 333 at 50 percent gives 166.
        Image scaled(pw * sc_.scale_percent / 100, ph * sc_.scale_percent / 100);
        scaled.paste_scaled(panel, 0, 0, scaled.width, scaled.height);
        panel = std::move(scaled);
    }
    char name[32];
    std::snprintf(name, sizeof name, "frame_%04d.png", f->number);
    f->file = name;
    f->png = encode_png(panel);
    std::FILE* out = std::fopen((opt_.out_dir + "/" + name).c_str(), "wb");
    // A file that can't be opened or written in full sets the status but doesn't stop the run; the
    // picture is still in f->png for the page.
    if (!out || std::fwrite(f->png.data(), 1, f->png.size(), out) != f->png.size()) status_ = 1;
    if (out) std::fclose(out);
}

// Every breach of the host's contract a module's emulator saw.
void Report::breaches(ScenarioRun& run) {
    for (ModuleRun& m : run.modules()) {
        m.emu->make_current();
        for (const std::string& v : m.emu->violations()) {
            trace_ << "host contract breach in " << m.name << ": " << v << "\n";
            status_ = 1;
        }
    }
}

// A flight's read-back: each disagreement, the readouts per instrument and the totals.
void Report::read_back(const ScenarioRun& run, long* checked_out, long* disagreements_out) {
    // Without a flight, or with read-back off, the two outputs aren't touched, so the caller must
    // set them beforehand.
    if (!sc_.flight || !sc_.read_back) return;
    const ReadBack& rb = run.read_back();
    for (const Disagreement& d : rb.disagreements()) {
        char b[256];
        std::snprintf(b, sizeof b, "disagreement at refresh %d: %s shows %.6g, truth %.6g, tolerance %.6g\n", d.refresh,
                      d.instrument.c_str(), d.shown, d.truth, d.tolerance);
        std::fputs(b, stdout);
        trace_ << b;
    }
    // The list may hold fewer entries than were counted, so the totals and the status go by
    // disagreement_count() and not by the list's size.
    if (rb.disagreement_count() > static_cast<long>(rb.disagreements().size()))
        std::printf("(%ld disagreements in all; the first %zu listed)\n", rb.disagreement_count(),
                    rb.disagreements().size());
    for (const auto& [instrument, count] : rb.per_instrument()) {
        std::printf("  %-36s %ld readouts\n", instrument.c_str(), count);
        trace_ << "  " << instrument << ": " << count << " readouts\n";
    }
    std::printf("readouts checked: %ld, disagreements: %ld\n", rb.checked(), rb.disagreement_count());
    trace_ << "readouts checked: " << rb.checked() << ", disagreements: " << rb.disagreement_count() << "\n";
    if (checked_out) *checked_out = rb.checked();
    if (disagreements_out) *disagreements_out = rb.disagreement_count();
    if (rb.disagreement_count() > 0) status_ = 1;
}

void Report::write_files() {
    // The page depends on write_frames, but the trace is saved whenever there is a folder.
    if (opt_.out_dir.empty()) return;
    if (opt_.write_frames) write_page(opt_.out_dir + "/index.html", sc_, what_, frames_);
    std::ofstream(opt_.out_dir + "/trace.txt") << trace_.str();
}

// The refreshes after which a frame is captured: those listed ("last" for
// the last), every Nth, or else the last.
std::set<int> capture_refreshes(const Scenario& sc) {
    // A set puts the refreshes in order and merges repeats: 100 refreshes, every 40, with 1 and
    // last listed, gives 1, 40, 80 and 100. A listed number beyond the last refresh is kept here
    // but the run never reaches it.
    std::set<int> at;
    for (int r : sc.captures) at.insert(r < 0 ? sc.refreshes : r);
    if (sc.capture_every > 0)
        for (int r = sc.capture_every; r <= sc.refreshes; r += sc.capture_every) at.insert(r);
    if (at.empty()) at.insert(sc.refreshes);
    return at;
}

}  // namespace

int run_scenario(const Scenario& sc, const ScenarioOptions& opt, std::string* trace_out, long* checked_out,
                 long* disagreements_out) {
    // Made before the run and so destroyed after it; the run is given a pointer to it as its
    // observer.
    Report report(sc, opt);
    // Checked first so that no scenario is flown without a place for its files. This return leaves
    // *trace_out and both counters unset.
    if (!opt.out_dir.empty() && !make_dirs(opt.out_dir)) {
        std::fprintf(stderr, "scenario: cannot make %s\n", opt.out_dir.c_str());
        return 1;
    }
    report.libraries();
    ScenarioRun run(&report);
    run.open(sc, opt);
    // Errors while opening fail the run but don't end it; the refreshes are still played.
    if (!run.errors().empty()) report.fail();
    report.panel(run);
    run.collect();
    const std::set<int> capture_at = capture_refreshes(sc);
    for (int r = 1; r <= sc.refreshes; ++r) {
        // The step comes first, so a capture at refresh 10 shows the panel after the tenth step.
        run.step();
        report.flight_time(run);
        if (capture_at.count(r)) report.capture(run);
    }
    // The breaches and the read-back are taken from the run itself, so they are reported before
    // close().
    report.breaches(run);
    report.read_back(run, checked_out, disagreements_out);
    report.write_files();
    run.close();
    if (trace_out) *trace_out = report.trace();
    return report.status();
}

}  // namespace host
