// The host emulator: plays the simulator host against a gauge module.
//
// It loads a module (dlopen natively, LoadLibrary in the Win32 build that runs
// under Wine), writes its panel-service table into the module's ImportTable,
// serves every panel service at its byte offset and traps any other slot,
// installs gauges by exact name through each header version's lifecycle,
// refreshes, clicks, removes, unloads and reloads. Simulator variables are
// raw 8-byte values; key events, panel-window toggles and every service call
// are logged for tests to read.
//
// One emulator is active at a time (the host is single-threaded and the
// service functions are plain functions); constructing one makes it current.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../frame/records.h"
#include "../frame/sim_ids.h"

namespace host {

using gauge::KeyEvent;
using gauge::SimVar;

// Element value axes: single-valued kinds (needle, icon, string) use kMain.
enum Axis { kMain = 0, kX = 0, kY = 1, kRotation = 2 };

struct KeyEventSent {
    uint32_t id;
    uint32_t value;
    bool from_mouse_rect;  // the host sent it for a child that carries only a key event
};

struct ServiceCall {
    uint32_t offset;  // the slot's byte offset
    uintptr_t args[3];
};

struct NamedVar {
    void* address;
    uint32_t type;
};

class Emulator;
class Lifecycle;
class RoutineLifecycle;
template <class Records>
class CallbackLifecycle;

// Told when the host calls into module code and when that call returns (the
// benchmark counts instructions by it).
struct CallObserver {
    virtual void module_call(bool entering) = 0;
};
void set_call_observer(CallObserver* observer);

// The host's slider rule: an axis's value is the variable times the axis
// scale, and the slider's bitmap moves that many pixels from the element's
// position along the axis (`at`); the host keeps the bitmap (`size` pixels
// along the axis) inside its gauge (`room` pixels; 0 or less: no bound). A
// value that is not a number leaves the slider at its position.
int slider_place(double value, int at, int size, int room);

// The host's view of one element of an installed gauge.
struct Element {
    gauge::ElementHeader* record = nullptr;
    int chain_position = -1;  // -1 for siblings, which no code addresses
    double value[3] = {0, 0, 0};
    bool has_value[3] = {false, false, false};
    std::string text;            // string elements: the text as last drawn
    std::vector<char> buffer;    // string elements: characters + terminator + guard bytes
    int updates = 0;

    bool hidden() const { return (record->image_flags & gauge::kHidden) != 0; }
    uint32_t kind() const { return record->kind; }
};

class Gauge {
  public:
    Gauge(Emulator& host, void* header);

    const std::string& name() const { return name_; }
    uint32_t version() const { return version_; }
    void* header() const { return header_; }
    gauge::ElementHeader* root() const { return root_; }
    bool installed() const { return installed_; }

    // Elements by chain position (0 = root). Fails the test on a bad position.
    Element& at(uint32_t position);
    size_t chain_length() const;
    const std::vector<Element>& elements() const { return elements_; }
    bool hidden(uint32_t position) { return at(position).hidden(); }
    bool visible(uint32_t position) { return !at(position).hidden(); }
    double value(uint32_t position, Axis axis = kMain) { return at(position).value[axis]; }
    const std::string& text(uint32_t position) { return at(position).text; }

    // One host refresh (700/800: services 6 and 10, then every element's
    // records and callbacks; 610: update, generate, draw).
    void refresh(int times = 1);
    // Click at a gauge point: the first child rectangle containing it is hit;
    // failing that, the first parent rectangle with its own mouse function or
    // key event. Returns false when no such rectangle contains the point.
    bool click(int32_t x, int32_t y);
    // Click the n-th child rectangle (0-based, children only) at its centre.
    void click_child(int n);
    int32_t last_mouse_result() const { return last_mouse_result_; }
    const gauge::MouseRect* mouse_list() const { return mouse_list_; }
    std::vector<const gauge::MouseRect*> children() const;
    // Service 15 alone (the gauge's pop-up window closed).
    void disconnect();
    // 700/800: 15 then 12, lists removed; 610: kill.
    void remove();
    // Send any service id to the gauge callback.
    void send(int32_t service);

  private:
    friend class Emulator;
    // Each header version's lifecycle (host/lifecycle.cpp) drives the host's steps below.
    friend class RoutineLifecycle;
    template <class Records>
    friend class CallbackLifecycle;
    void install();
    void install_elements(void* resource_handle);
    void update_elements();
    void kill_elements();
    void walk(gauge::ElementHeader* e, int position);
    void update_element(Element& el);
    Element* find(gauge::ElementHeader* record);

    Emulator& host_;
    void* header_;
    std::string name_;
    uint32_t version_ = 0;
    const Lifecycle* lifecycle_;
    gauge::ElementHeader* root_ = nullptr;
    std::vector<Element> elements_;
    std::vector<int> chain_;  // chain position -> index in elements_
    const gauge::MouseRect* mouse_list_ = nullptr;
    bool mouse_registered_ = false;
    bool installed_ = false;
    bool elements_installed_ = false;
    int32_t last_mouse_result_ = 0;
    int32_t image_record_[8] = {0};  // the root image record: size at bytes 4..11
};

class Emulator {
  public:
    Emulator();
    ~Emulator();
    Emulator(const Emulator&) = delete;
    Emulator& operator=(const Emulator&) = delete;

    static Emulator* current();
    // Makes this emulator the one the service table serves (a panel of
    // several modules keeps one emulator per module and switches between them).
    void make_current();

    // Whether the loaded module is a real Windows image mapped by the emulator's own loader.
    bool is_windows_image() const { return pe_ != nullptr; }
    // Module lifecycle. load() fails the test and returns false on error.
    bool load(const std::string& path);
    void unload();
    bool reload();
    bool loaded() const { return module_ != nullptr; }
    // The module handle as the module sees it (its load base natively, as on Windows).
    void* module_handle() const { return module_base_; }
    const std::string& path() const { return path_; }
    // The addresses the loaded module's image occupies: [*lo, *hi).
    void module_range(uintptr_t* lo, uintptr_t* hi) const;
    // The module's Linkage record and the gauge names it lists.
    const gauge::ModuleLinkage<1>* linkage() const { return linkage_; }
    std::vector<std::string> gauge_names() const;
    void* find_header(const std::string& name) const;

    // Install a gauge by its exact name; null (and a test failure) if the module has none.
    Gauge* install(const std::string& name);
    void refresh_all(int times = 1);

    // Simulator variables.
    void set(SimVar id, double value);
    void set(uint32_t id, double value);
    void set_u32(SimVar id, uint32_t value);
    void set_text(SimVar id, const std::string& text);
    // A variable by its catalogue name in physical units (host/catalogue.h):
    // set_physical("Tat", 15) or ("IndicatedAltitude", 3000, "m"). False for
    // an unknown name, a unit of another quantity or a text variable.
    bool set_physical(const std::string& name, double value, const std::string& unit = "");
    // All 8 bytes of a variable's value as they are.
    void set_raw(uint32_t id, uint64_t raw) { vars_[id] = raw; }
    double get(SimVar id) const;
    uint64_t raw(uint32_t id) const;

    // Named variables published with register_var_by_name (or by a test
    // standing in for another gauge).
    void publish(const std::string& name, void* address, uint32_t type = 0x13);
    bool has_named(const std::string& name) const { return named_.count(name) != 0; }
    // Publish (or change) a whole-number variable under a name, held by the
    // emulator as another gauge would hold it; a name the module itself
    // published is left alone.
    void publish_value(const std::string& name, int32_t value);
    const NamedVar* named(const std::string& name) const;
    std::vector<std::string> named_names() const;

    // Logs.
    const std::vector<KeyEventSent>& key_events() const { return key_events_; }
    int count(KeyEvent id) const;
    std::vector<uint32_t> values_of(KeyEvent id) const;
    std::vector<uint32_t> key_ids() const;
    const std::vector<uint32_t>& window_toggles() const { return window_toggles_; }
    const std::vector<ServiceCall>& service_calls() const { return service_calls_; }
    std::vector<uint32_t> service_offsets() const;
    void clear_logs();
    // Simulator variable ids looked up since track_lookups(true): what the
    // module reads, for tests that vary every input.
    void track_lookups(bool on) { track_lookups_ = on; }
    const std::set<uint32_t>& looked_up_ids() const { return looked_up_; }
    void clear_lookups() { looked_up_.clear(); }
    // Names bound with initialize_var_by_name.
    std::vector<std::string> bound_names() const;
    // Records passed to initialize_var, and lookups made (record pointer order).
    const std::set<gauge::VarRecord*>& initialized_records() const { return initialized_; }
    // Contract breaches seen (text written past its buffer, a callback after kill, ...).
    const std::vector<std::string>& violations() const { return violations_; }
    void violation(const std::string& what);
    // Heap allocations module code made inside callbacks of this emulator
    // (each is also a violation); allocations_counted() says whether this
    // build can count them (host/allocations.h).
    uint64_t callback_allocations() const { return callback_allocations_; }
    void note_allocations(uint64_t n) { callback_allocations_ += n; }

    // Service implementations (called through the table).
    void on_service(uint32_t offset, uintptr_t a0 = 0, uintptr_t a1 = 0, uintptr_t a2 = 0);
    Gauge* gauge_by_root(gauge::ElementHeader* root);
    Gauge* gauge_by_header(const void* header);
    void lookup(gauge::VarRecord* record);
    void bind_by_name(gauge::VarRecord* record, const char* name);
    void send_key(uint32_t id, uint32_t value, bool from_mouse);
    void toggle_window(uint32_t id) { window_toggles_.push_back(id); }
    void register_named(void* address, uint32_t type, const char* name);
    void unregister_named(const char* name);
    // Bitmap size from the module's resources, {0,0} when absent.
    void bitmap_size(uint32_t id, int32_t* width, int32_t* height) const;

  private:
    void* module_ = nullptr;  // native: dlopen handle (or the mapped Windows image)
    class PeModule* pe_ = nullptr;
    void* module_base_ = nullptr;
    std::string path_;
    gauge::ModuleLinkage<1>* linkage_ = nullptr;
    gauge::ImportTableRecord* import_table_ = nullptr;
    std::vector<std::unique_ptr<Gauge>> gauges_;
    std::map<uint32_t, uint64_t> vars_;
    std::map<uint32_t, std::string> texts_;
    std::map<std::string, NamedVar> named_;
    std::map<std::string, int32_t> held_named_;
    std::map<gauge::VarRecord*, std::string> bound_by_name_;
    std::set<gauge::VarRecord*> initialized_;
    std::vector<KeyEventSent> key_events_;
    std::vector<uint32_t> window_toggles_;
    std::vector<ServiceCall> service_calls_;
    std::vector<std::string> violations_;
    uint64_t callback_allocations_ = 0;
    bool track_lookups_ = false;
    std::set<uint32_t> looked_up_;
    Emulator* previous_ = nullptr;
};

// The service table the emulator hands to modules (64 slots; unknown ones trap).
void** service_table();

}  // namespace host
