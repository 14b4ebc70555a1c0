/*
 * Loads a gauge module into the process and plays the host for it: it gives the module a table of
 * service functions, installs and refreshes its gauges, and records what they do. Calls into the
 * module go through Lifecycle or a ModuleCall scope; calls back from it land in the service stubs,
 * which pass them to the current Emulator's on_service(). That finds the Gauge by its root element
 * or header and lets it build, update or kill its element list. Variables live in the Emulator and
 * are copied into the module's records by lookup(). Broken rules are collected as violations and
 * the run goes on. A module must be loaded before a gauge is installed, and its gauges are removed
 * before it is unloaded.
 */
#include "emulator.h"

#include "catalogue.h"
#include "raw_value.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "../frame/host_services.h"
#include "allocations.h"
#include "lifecycle.h"
#include "module_call.h"
#include "../platform/win32_api.h"
#if !defined(_WIN32)
#include "../platform/platform_control.h"
#endif

#if defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#elif !defined(_WIN32)
#include <dlfcn.h>
#include <link.h>

#include "pe_loader.h"
#endif

namespace host {

using namespace gauge;

namespace {

// The module calls services through bare function pointers that carry no host argument, so the
// stubs find their emulator here.
Emulator* g_current = nullptr;
// Each string buffer is followed by this many bytes of kGuard. update_element() looks for changes
// in them to notice a callback that wrote too far.
constexpr size_t kGuardBytes = 16;
constexpr char kGuard = static_cast<char>(0xCD);

// ------------------------------------------------------ service functions


// Modules built for Windows keep the stack 4-byte aligned only: realign on entry.
#define SERVICE_CALL GAUGE_CALL __attribute__((force_align_arg_pointer))

// While a service runs, the code is the host's own.
#if defined(_WIN32)
struct HostSide {};
#else
struct HostSide : PlatformContext {
    HostSide() : PlatformContext(kPlatformContextHost) {}
};
#endif

// A stub is not told which slot it was called through, so the offset is baked into the template:
// one function per service. The number after "service" is its argument count.
template <uint32_t Offset>
void SERVICE_CALL service1(uintptr_t a) {
    HostSide host;
    g_current->on_service(Offset, a);
}
template <uint32_t Offset>
void SERVICE_CALL service2(uintptr_t a, uintptr_t b) {
    HostSide host;
    g_current->on_service(Offset, a, b);
}
template <uint32_t Offset>
void SERVICE_CALL service3(uintptr_t a, uintptr_t b, uintptr_t c) {
    HostSide host;
    g_current->on_service(Offset, a, b, c);
}

// Prints the byte offset, not the index: slot 5 is reported as offset 20. The process stops here,
// as nothing is known about the arguments or the result the module expects.
template <uint32_t Slot>
void SERVICE_CALL trap() {
    std::fprintf(stderr, "host emulator: module called the unknown service slot at offset %u\n", Slot * 4);
    std::fflush(stderr);
    std::abort();
}

// Expands to one assignment per slot, each with its own trap instance, which is how the message
// can name the slot.
template <uint32_t... Slots>
void fill_traps(void** table, std::integer_sequence<uint32_t, Slots...>) {
    ((table[Slots] = reinterpret_cast<void*>(&trap<Slots>)), ...);
}

// One table serves every Emulator in the process. Service offsets count in 4-byte steps even where
// pointers are wider, so offset 0x20 is index 8 on any build.
void* g_table[64];

void build_table() {
    // The traps go in first; the known services below then overwrite their own slots. The other
    // way round, the traps would wipe them out.
    fill_traps(g_table, std::make_integer_sequence<uint32_t, 64>{});
    auto put = [](uint32_t offset, void* fn) { g_table[offset / 4] = fn; };
    put(kElementListQuery, reinterpret_cast<void*>(&service1<kElementListQuery>));
    put(kElementListInstall, reinterpret_cast<void*>(&service2<kElementListInstall>));
    put(kElementListInitialize, reinterpret_cast<void*>(&service1<kElementListInitialize>));
    put(kElementListUpdate, reinterpret_cast<void*>(&service1<kElementListUpdate>));
    put(kElementListGenerate, reinterpret_cast<void*>(&service2<kElementListGenerate>));
    put(kElementListPlot, reinterpret_cast<void*>(&service1<kElementListPlot>));
    put(kElementListKill, reinterpret_cast<void*>(&service1<kElementListKill>));
    put(kMouseListInstall, reinterpret_cast<void*>(&service3<kMouseListInstall>));
    put(kMouseListRegister, reinterpret_cast<void*>(&service2<kMouseListRegister>));
    put(kMouseListUnregister, reinterpret_cast<void*>(&service2<kMouseListUnregister>));
    put(kPanelWindowToggle, reinterpret_cast<void*>(&service1<kPanelWindowToggle>));
    put(kTriggerKeyEvent, reinterpret_cast<void*>(&service2<kTriggerKeyEvent>));
    put(kRegisterVarByName, reinterpret_cast<void*>(&service3<kRegisterVarByName>));
    put(kInitializeVar, reinterpret_cast<void*>(&service1<kInitializeVar>));
    put(kInitializeVarByName, reinterpret_cast<void*>(&service2<kInitializeVarByName>));
    put(kLookupVar, reinterpret_cast<void*>(&service1<kLookupVar>));
    put(kUnregisterVarByName, reinterpret_cast<void*>(&service1<kUnregisterVarByName>));
}

}  // namespace

CallObserver* g_observer = nullptr;

int ModuleCall::depth_ = 0;

// Keeps the address of the gauge name, not a copy, so the string must outlive this object. The
// context is switched last, after the observer has run on the host's side.
ModuleCall::ModuleCall(Emulator& host, const std::string& gauge, const char* what, int position)
    : host_(host), gauge_(&gauge), what_(what), position_(position), before_(module_allocations()) {
    ++depth_;
    if (g_observer) g_observer->module_call(true);
#if !defined(_WIN32)
    saved_ = platform_swap_context(kPlatformContextModule);
#endif
}

// Undoes the constructor in reverse: back to the earlier context first, then the observer, then
// the report.
ModuleCall::~ModuleCall() {
#if !defined(_WIN32)
    platform_swap_context(saved_);
#endif
    if (g_observer) g_observer->module_call(false);
    // Module calls can nest, through a service that calls the module again. Only the outermost one
    // reports, and its difference spans the inner calls, so an allocation is not reported twice.
    if (--depth_ != 0) return;
    const uint64_t made = module_allocations() - before_;
    if (made == 0) return;
    std::string where = gauge_->empty() ? std::string("module") : "gauge \"" + *gauge_ + "\"";
    host_.note_allocations(made);
    host_.violation(where + ": " + std::to_string(made) + " heap allocation(s) in " + what_ +
                    (position_ >= 0 ? " of the element at chain position " + std::to_string(position_) : ""));
}

// ModuleCall holds on to the address of the name it is given, so calls that belong to no gauge
// pass this long-lived object instead of a temporary.
const std::string kModuleWide;

void set_call_observer(CallObserver* observer) { g_observer = observer; }

// Gives the half-open range [lo, hi) of the loaded image. Both stay 0 when no module is loaded or
// its range cannot be found, so callers must treat 0, 0 as "unknown".
void Emulator::module_range(uintptr_t* lo, uintptr_t* hi) const {
    *lo = *hi = 0;
    if (!module_) return;
#if defined(_WIN32)
    auto* base = static_cast<const unsigned char*>(module_base_);
    // The value at 0x3C is the offset of the PE header. Below, 24 skips the 4-byte signature and
    // the 20-byte file header, and 56 is the field's place in the optional header, the same for
    // 32-bit and 64-bit images.
    auto* nt = base + *reinterpret_cast<const int32_t*>(base + 0x3C);
    *lo = reinterpret_cast<uintptr_t>(base);
    *hi = *lo + *reinterpret_cast<const uint32_t*>(nt + 24 + 56);  // SizeOfImage
#elif defined(__EMSCRIPTEN__)
    // A side module's data lies wherever its loader put it: no one range.
#else
    if (pe_) {
        *lo = reinterpret_cast<uintptr_t>(pe_->base());
        *hi = *lo + pe_->size();
        return;
    }
    link_map* lm = nullptr;
    if (dlinfo(module_, RTLD_DI_LINKMAP, &lm) != 0 || lm == nullptr) return;
    // The loaded segments of the shared object, from its program headers.
    struct Find {
        // lo starts at the highest address so that the first segment lowers it; hi left at 0 means
        // that no object matched.
        uintptr_t base, lo, hi;
    } find{static_cast<uintptr_t>(lm->l_addr), ~uintptr_t{0}, 0};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* f = static_cast<Find*>(data);
            // Returning 0 makes dl_iterate_phdr go on to the next object; the 1 below ends the
            // search at the match.
            if (info->dlpi_addr != f->base) return 0;
            for (int i = 0; i < info->dlpi_phnum; ++i)
                if (info->dlpi_phdr[i].p_type == PT_LOAD) {
                    uintptr_t a = f->base + info->dlpi_phdr[i].p_vaddr;
                    // Takes the hull of the segments. With base 0x7000 and segments at 0 (size
                    // 0x500) and 0x1000 (size 0x200), the result is 0x7000 to 0x8200, gaps
                    // included.
                    if (a < f->lo) f->lo = a;
                    if (a + info->dlpi_phdr[i].p_memsz > f->hi) f->hi = a + info->dlpi_phdr[i].p_memsz;
                }
            return 1;
        },
        &find);
    if (find.hi != 0) {
        *lo = find.lo;
        *hi = find.hi;
    }
#endif
}

void** service_table() { return g_table; }

// ================================================================ Gauge

Gauge::Gauge(Emulator& host, void* header) : host_(host), header_(header) {
    // The header is read through this one layout whatever its version, so version, name and
    // element_list must lie at the same places in all of them. The version then picks the
    // Lifecycle that makes the module calls.
    auto* h = static_cast<GaugeHeader610*>(header);
    version_ = h->version;
    lifecycle_ = &Lifecycle::of(version_);
    name_ = h->name ? h->name : "";
    root_ = h->element_list ? h->element_list[0] : nullptr;
}

// Depth-first walk that flattens the element tree into elements_. chain_ maps a chain position to
// an index there; position -1 means "off the chain" and is passed on to all descendants. For a
// root with the list {A, B}, the order is root, B, A, and chain_ becomes {0, 2}.
void Gauge::walk(ElementHeader* e, int position) {
    if (e == nullptr) return;
    Element el;
    el.record = e;
    el.chain_position = position;
    elements_.push_back(std::move(el));
    if (position >= 0) {
        if (chain_.size() <= static_cast<size_t>(position)) chain_.resize(position + 1, -1);
        chain_[position] = static_cast<int>(elements_.size() - 1);
    }
    // A child list ends with a null pointer, so an element has no children if the list is missing
    // or starts with null.
    if (e->next_list == nullptr || e->next_list[0] == nullptr) return;
    // Siblings after the first entry are drawn with it; only the first continues the chain.
    for (int i = 1; e->next_list[i] != nullptr; ++i) walk(e->next_list[i], -1);
    walk(e->next_list[0], position >= 0 ? position + 1 : -1);
}

void Gauge::install_elements(void* resource_handle) {
    (void)resource_handle;
    // A list may be installed again after a kill, so the previous elements and buffers are dropped
    // first. Pointers from find() and at() into them end here.
    elements_.clear();
    chain_.clear();
    // The walk must be finished before buffers are handed out below: the records receive raw
    // pointers into elements_, which may no longer grow by then.
    walk(root_, 0);
    for (Element& el : elements_) {
        ElementHeader* e = el.record;
        if (e->kind == kString) {
            int32_t count = reinterpret_cast<String700*>(e)->char_count;
            // A count outside 0 to 1,048,576 is not used as a size. The element falls back to 0
            // characters, which still leaves room for a terminator.
            if (count < 0 || count > 1 << 20) {
                host_.violation(name_ + ": string element with a character count of " + std::to_string(count));
                count = 0;
            }
            // For 8 characters this makes 8 + 1 + 16 = 25 bytes: text and terminator in 0 to 8,
            // guard in 9 to 24. The text part is filled with the guard value too, so a missing
            // terminator shows up.
            el.buffer.assign(static_cast<size_t>(count) + 1 + kGuardBytes, kGuard);
            el.buffer[0] = 0;
            reinterpret_cast<String700*>(e)->buffer = el.buffer.data();
        }
    }
    if (root_) {
        int32_t w = 0, h = 0;
        host_.bitmap_size(root_->bitmap_id, &w, &h);
        // Width and height sit next to each other from index 1, and that address is what
        // on_service() expects back when the mouse list is installed.
        image_record_[1] = w;
        image_record_[2] = h;
        void* image = image_record_;
        // The root record gets a pointer to the image record at byte 60. As 60 is not a multiple
        // of 8, memcpy is used: it needs no alignment for an 8-byte pointer.
        std::memcpy(reinterpret_cast<char*>(root_) + 60, &image, sizeof image);
    }
    elements_installed_ = true;
}

void Gauge::kill_elements() {
    // The records are the module's and outlive these buffers, so their pointers are cleared.
    // elements_ itself stays, so the last values and texts can still be read after a kill.
    for (Element& el : elements_)
        if (el.record->kind == kString) reinterpret_cast<String700*>(el.record)->buffer = nullptr;
    elements_installed_ = false;
}

// The pointer is good until the next install_elements(), which rebuilds elements_. Null if the
// record is not in this gauge's tree.
Element* Gauge::find(ElementHeader* record) {
    for (Element& el : elements_)
        if (el.record == record) return &el;
    return nullptr;
}

void Gauge::install() {
    // The module calls services while this runs, among them the element list install. installed()
    // still answers false until it returns.
    lifecycle_->install(*this);
    installed_ = true;
}

void Gauge::send(int32_t service) { lifecycle_->send(*this, service); }

// Brings one element up to date: its variable records first, then its callbacks, which may read
// those records, and last the resulting values in el.
void Gauge::update_element(Element& el) {
    ElementHeader* e = el.record;
    // The records are refreshed by the host (their places are the same in
    // every version); the value callbacks are module code, called as the
    // header version calls them.
    auto refresh = [&](VarRecord& r) {
        // A record with id 0 names no variable; it is not looked up and keeps the value it holds.
        if (r.id != 0) host_.lookup(&r);
    };
    auto set = [&](int axis, double v) {
        el.value[axis] = v;
        // Tells an axis that was set to 0 from one that was never set.
        el.has_value[axis] = true;
    };
    // The callback's value for an axis, or what the element shows without one.
    auto value = [&](int axis, double otherwise) {
        // Only read when the lifecycle reports that a callback supplied a value.
        double v;
        return lifecycle_->value(*this, el, axis, &v) ? v : otherwise;
    };
    // Sliders and sprites have one layout, the main panel's, whatever the
    // header's version: a sprite's callbacks are called here alike.
    auto module = [&](auto callback) {
        // The scope ends after the callback has returned, so its allocations are reported with
        // this element's chain position.
        ModuleCall call(host_, name_, "the value callback", el.chain_position);
        return callback();
    };
    switch (e->kind) {
        case kStaticImage:
            break;
        case kNeedle: {
            auto* n = as<Needle700>(e);
            refresh(n->source);
            set(kMain, value(kMain, n->source.f64()));
            break;
        }
        case kString: {
            auto* s = as<String700>(e);
            // The text does not come through the value: the callback writes it into the buffer
            // given by install_elements(), which is checked and copied below.
            for (VarRecord& r : s->source) refresh(r);
            set(kMain, value(kMain, 0));
            // Works the character count back out of the buffer size: 25 bytes give 25 - 1 - 16 =
            // 8.
            size_t count = el.buffer.size() - 1 - kGuardBytes;
            // Starts after index count, which belongs to the terminator.
            for (size_t i = count + 1; i < el.buffer.size(); ++i)
                if (el.buffer[i] != kGuard) {
                    host_.violation(name_ + ": string element at chain position " + std::to_string(el.chain_position) +
                                    " wrote past its " + std::to_string(count) + "-character buffer");
                    // Restores the guard so that the next update reports a new overrun and not
                    // this one again.
                    std::fill(el.buffer.begin() + count + 1, el.buffer.end(), kGuard);
                    break;
                }
            // Looks at count + 1 bytes at most. With 8 characters a length of 9 means no zero byte
            // in 0 to 8, which the test below reports before cutting the text to 8.
            el.text.assign(el.buffer.data(), strnlen(el.buffer.data(), count + 1));
            if (el.text.size() > count) {
                host_.violation(name_ + ": string element at chain position " + std::to_string(el.chain_position) +
                                " left no terminator within its buffer");
                el.text.resize(count);
            }
            break;
        }
        case kSlider: {
            // A slider takes no callback here: its place is source times scale, so 0.5 with a
            // scale of 120 gives 60.
            auto* s = as<Slider700>(e);
            refresh(s->x_source);
            refresh(s->y_source);
            set(kX, s->x_source.f64() * s->x_scale);
            set(kY, s->y_source.f64() * s->y_scale);
            break;
        }
        case kIcon: {
            auto* i = as<Icon700>(e);
            refresh(i->source);
            set(kMain, value(kMain, i->source.f64()));
            break;
        }
        case kMovingImage: {
            auto* m = as<MovingImage700>(e);
            refresh(m->x_source);
            refresh(m->y_source);
            set(kX, value(kX, m->x_source.f64()));
            set(kY, value(kY, m->y_source.f64()));
            break;
        }
        case kSprite: {
            // The scale applies to a callback's result as well as to the plain source: a callback
            // that returns 2 with a scale of 10 places the sprite at 20.
            auto* s = as<Sprite700>(e);
            refresh(s->x_source);
            refresh(s->y_source);
            refresh(s->rotation_source);
            set(kX, (s->x_callback ? module([&] { return s->x_callback(s); }) : s->x_source.f64()) * s->x_scale);
            set(kY, (s->y_callback ? module([&] { return s->y_callback(s); }) : s->y_source.f64()) * s->y_scale);
            set(kRotation, (s->rotation_callback ? module([&] { return s->rotation_callback(s); }) : s->rotation_source.f64()) *
                               s->rotation_scale);
            break;
        }
        default:
            // An unknown kind gets no values, but the list carries on with the next element.
            host_.violation(name_ + ": element of unknown kind " + std::to_string(e->kind));
    }
    ++el.updates;
}

// Turns a slider value into a whole pixel place. NaN counts as 0, since it can be neither clamped
// nor rounded. With room above 0 the slider stays inside it: value 95.6 at 10, size 20, room 100
// gives 105.6, held at 80. A slider larger than its room is pinned to 0; room 0 or less means no
// limit.
int slider_place(double value, int at, int size, int room) {
    double p = at + (std::isnan(value) ? 0 : value);
    if (room > 0) p = std::clamp(p, 0.0, double(std::max(0, room - size)));
    return static_cast<int>(std::lround(p));
}

void Gauge::update_elements() {
    // Between kill and the next install the string records have no buffer, so a callback that
    // writes text must not run.
    if (!elements_installed_) {
        host_.violation(name_ + ": element list updated before install or after kill");
        return;
    }
    for (Element& el : elements_) update_element(el);
}

void Gauge::refresh(int times) {
    for (int t = 0; t < times; ++t) {
        // Tested on every round, and one violation ends the loop, so a long run does not repeat
        // the message.
        if (!installed_) {
            host_.violation(name_ + ": refreshed after removal");
            return;
        }
        lifecycle_->refresh(*this);
    }
}

// Collects the child rectangles in list order, which decides who takes a click where they overlap.
// The list ends at a kMouseEnd entry; with no list the result is empty.
std::vector<const MouseRect*> Gauge::children() const {
    std::vector<const MouseRect*> out;
    if (!mouse_list_) return out;
    for (const MouseRect* r = mouse_list_; r->type != kMouseEnd; ++r)
        if (r->type == kMouseChild) out.push_back(r);
    return out;
}

static void hit(Emulator& host, Gauge& g, const MouseRect* r, int32_t x, int32_t y, int32_t* result) {
    // A mouse function takes precedence over a key event on the same rectangle. Only the function
    // writes the result; a key event leaves the previous one in place.
    if (r->function) {
        ModuleCall call(host, g.name(), "a mouse function");
        ClickPoint point{x, y};
        *result = r->function(&point, r->mouse_flags);
    } else if (r->key_event) {
        host.send_key(r->key_event, 0, true);
    }
    (void)g;
}

// Returns true if some rectangle took the click. The right and bottom edges are outside: x 10 with
// width 20 covers 10 to 29.
bool Gauge::click(int32_t x, int32_t y) {
    if (!installed_ || !mouse_registered_) {
        host_.violation(name_ + ": click while no mouse list is registered");
        return false;
    }
    for (const MouseRect* r : children())
        if (x >= r->x && x < r->x + r->width && y >= r->y && y < r->y + r->height) {
            hit(host_, *this, r, x, y, &last_mouse_result_);
            return true;
        }
    // A parent rectangle that carries its own mouse function or key event is
    // clickable too, where no child takes the click.
    for (const MouseRect* r = mouse_list_; r && r->type != kMouseEnd; ++r)
        if (r->type == kMouseParent && (r->function || r->key_event) && x >= r->x && x < r->x + r->width &&
            y >= r->y && y < r->y + r->height) {
            hit(host_, *this, r, x, y, &last_mouse_result_);
            return true;
        }
    return false;
}

// n counts child rectangles only, not entries of the mouse list. The chosen child is hit directly
// at its centre, even where an earlier one overlaps it, unlike in click(). For x 10 and width 25
// the centre is 22.
void Gauge::click_child(int n) {
    auto list = children();
    if (n < 0 || static_cast<size_t>(n) >= list.size()) {
        host_.violation(name_ + ": no child rectangle " + std::to_string(n));
        return;
    }
    const MouseRect* r = list[n];
    if (!installed_ || !mouse_registered_) {
        host_.violation(name_ + ": click while no mouse list is registered");
        return;
    }
    hit(host_, *this, r, r->x + r->width / 2, r->y + r->height / 2, &last_mouse_result_);
}

void Gauge::disconnect() { send(kServiceDisconnect); }

void Gauge::remove() {
    // Makes a second removal harmless, so unload() and a caller may both ask for it.
    if (!installed_) return;
    lifecycle_->remove(*this);
    installed_ = false;
}

// Always returns a usable reference. For a missing position that is one shared blank element,
// reset on each such call, so whatever was stored in it before is lost.
Element& Gauge::at(uint32_t position) {
    if (position >= chain_.size() || chain_[position] < 0) {
        host_.violation(name_ + ": no element at chain position " + std::to_string(position));
        static Element empty;
        static ElementHeader empty_record{};
        empty = Element{};
        empty.record = &empty_record;
        return empty;
    }
    return elements_[chain_[position]];
}

size_t Gauge::chain_length() const { return chain_.size(); }

// ============================================================== Emulator

Emulator::Emulator() {
    start_counting_allocations();
    build_table();
    // Emulators nest: each remembers the one before it, and the destructor puts that one back.
    // This works out when they are destroyed in reverse order of creation.
    previous_ = g_current;
    g_current = this;
}

Emulator::~Emulator() {
    // Unloading comes before g_current is given back, because the module's removal and
    // de-initialise code may still call services, which need that pointer.
    unload();
    g_current = previous_;
}

Emulator* Emulator::current() { return g_current; }
// All modules share g_table, so services reach whichever emulator is current. With several alive,
// call this before driving another one's module.
void Emulator::make_current() { g_current = this; }

void Emulator::violation(const std::string& what) {
    std::fprintf(stderr, "host emulator: %s\n", what.c_str());
    violations_.push_back(what);
}

bool Emulator::load(const std::string& path) {
    unload();
    // Stored before anything can fail, so reload() can try the same path again.
    path_ = path;
    looked_up_.clear();
#if defined(_WIN32)
    HMODULE m = LoadLibraryA(path.c_str());
    if (!m) {
        violation("cannot load " + path + " (error " + std::to_string(GetLastError()) + ")");
        return false;
    }
    module_ = m;
    module_base_ = m;
    linkage_ = reinterpret_cast<ModuleLinkage<1>*>(GetProcAddress(m, "Linkage"));
    import_table_ = reinterpret_cast<ImportTableRecord*>(GetProcAddress(m, "ImportTable"));
#elif defined(__EMSCRIPTEN__)
    // A side module: its handle stands for it, and it hands over its
    // resource table by name (it has no load base to be found by).
    void* m = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m) {
        violation("cannot load " + path + ": " + dlerror());
        return false;
    }
    module_ = m;
    module_base_ = m;
    using ResourceTable = const ResourceEntry* (*)(uint32_t*);
    // This export is optional: a side module without it loads all the same, but has no resources
    // registered.
    if (auto table = reinterpret_cast<ResourceTable>(dlsym(m, "gauge_resource_table"))) {
        uint32_t count = 0;
        const ResourceEntry* entries = table(&count);
        platform_register_module_resources(static_cast<HMODULE>(m), entries, count);
    }
    linkage_ = static_cast<ModuleLinkage<1>*>(dlsym(m, "Linkage"));
    import_table_ = static_cast<ImportTableRecord*>(dlsym(m, "ImportTable"));
#else
    // The test is case-sensitive and wants at least one character before the extension; other
    // names go to dlopen.
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".gau") == 0) {
        // A real Windows module: map it with the emulator's own loader.
        std::string error;
        pe_ = PeModule::load(path, &error);
        if (!pe_) {
            violation("cannot load " + error);
            return false;
        }
        module_ = pe_;
        module_base_ = pe_->base();
        linkage_ = static_cast<ModuleLinkage<1>*>(pe_->export_address("Linkage"));
        import_table_ = static_cast<ImportTableRecord*>(pe_->export_address("ImportTable"));
        // An unbound import is only printed. It is no violation, and the load goes on.
        for (const std::string& u : pe_->unbound_imports()) std::fprintf(stderr, "host emulator: %s: import %s has no stand-in\n", path.c_str(), u.c_str());
    } else {
    void* m = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m) {
        violation("cannot load " + path + ": " + dlerror());
        return false;
    }
    module_ = m;
    link_map* lm = nullptr;
    dlinfo(m, RTLD_DI_LINKMAP, &lm);
    // bitmap_size() passes this on as the module handle for resource lookups, so the load address
    // is wanted here; the dlopen handle is the fallback.
    module_base_ = lm ? reinterpret_cast<void*>(lm->l_addr) : m;
    linkage_ = static_cast<ModuleLinkage<1>*>(dlsym(m, "Linkage"));
    import_table_ = static_cast<ImportTableRecord*>(dlsym(m, "ImportTable"));
    }
#endif
    if (!linkage_ || !import_table_) {
        violation(path + " does not export both Linkage and ImportTable");
        // module_ is already set at this point, so unload() releases the mapping; it copes with a
        // missing linkage.
        unload();
        return false;
    }
    if (import_table_->entries[0].id != kPanelServicesId) violation(path + ": ImportTable's first entry is not 0x0F");
    // Must come before initialize(), which may already call services. It is done even if the id
    // above did not match.
    import_table_->entries[0].table = g_table;
    if (linkage_->initialize) {
        ModuleCall call(*this, kModuleWide, "the module initialise routine");
        linkage_->initialize();
    }
    return true;
}

// The order matters: gauges are removed while the module's code is still mapped, then the module
// de-initialises, and only then is it released. vars_ is not touched, so values set earlier are
// there after a reload.
void Emulator::unload() {
    if (!module_) return;
    for (auto& g : gauges_)
        if (g->installed()) g->remove();
    gauges_.clear();
    if (linkage_ && linkage_->deinitialize) {
        ModuleCall call(*this, kModuleWide, "the module de-initialise routine");
        linkage_->deinitialize();
    }
    // Both are keyed by the addresses of records in the module, which mean nothing once it is
    // gone.
    bound_by_name_.clear();
    initialized_.clear();
#if defined(_WIN32)
    FreeLibrary(static_cast<HMODULE>(module_));
#elif defined(__EMSCRIPTEN__)
    // The loader keeps a side module's memory and state: a reload finds the
    // module as it was left.
    platform_unregister_module_resources(static_cast<HMODULE>(module_));
    dlclose(module_);
#else
    if (pe_) {
        PeModule::unload(pe_);
        pe_ = nullptr;
    } else {
        dlclose(module_);
    }
#endif
    module_ = nullptr;
    module_base_ = nullptr;
    linkage_ = nullptr;
    import_table_ = nullptr;
}

// Gauges do not come back by themselves: unload() destroys them, so pointers from install() are
// dead and the gauges must be installed again.
bool Emulator::reload() {
    std::string p = path_;
    unload();
    return load(p);
}

std::vector<std::string> Emulator::gauge_names() const {
    std::vector<std::string> names;
    if (!linkage_) return names;
    for (const void* const* h = linkage_->gauges; *h; ++h)
        names.push_back(static_cast<const GaugeHeader610*>(*h)->name);
    return names;
}

// Hands out the module's own header, not a copy, because gauge_by_header() compares addresses. The
// first match wins; null if there is none.
void* Emulator::find_header(const std::string& name) const {
    if (!linkage_) return nullptr;
    for (const void* const* h = linkage_->gauges; *h; ++h) {
        const char* n = static_cast<const GaugeHeader610*>(*h)->name;
        if (n && name == n) return const_cast<void*>(*h);
    }
    return nullptr;
}

Gauge* Emulator::install(const std::string& name) {
    void* header = find_header(name);
    if (!header) {
        violation("module " + path_ + " has no gauge named \"" + name + "\"");
        return nullptr;
    }
    // The gauge has to be in gauges_ before install() runs, since the services called meanwhile
    // look it up there. It is held by pointer, so the result stays good when the vector grows.
    gauges_.push_back(std::make_unique<Gauge>(*this, header));
    Gauge* g = gauges_.back().get();
    g->install();
    return g;
}

void Emulator::refresh_all(int times) {
    // Each round takes every gauge once, so gauges that share variables advance together instead
    // of one running ahead.
    for (int t = 0; t < times; ++t)
        for (auto& g : gauges_)
            if (g->installed()) g->refresh();
}

Gauge* Emulator::gauge_by_root(ElementHeader* root) {
    // Searches from the newest: if one gauge was installed twice, both share the root and the
    // later instance gets the calls.
    for (auto it = gauges_.rbegin(); it != gauges_.rend(); ++it)
        if ((*it)->root() == root) return it->get();
    return nullptr;
}

Gauge* Emulator::gauge_by_header(const void* header) {
    for (auto it = gauges_.rbegin(); it != gauges_.rend(); ++it)
        if ((*it)->header() == header) return it->get();
    return nullptr;
}

// ------------------------------------------------------------ variables

void Emulator::set(SimVar id, double value) { set(static_cast<uint32_t>(id), value); }
void Emulator::set(uint32_t id, double value) { vars_[id] = raw_of(value); }
// Stores the integer as it is, without the conversion that set() makes with raw_of().
void Emulator::set_u32(SimVar id, uint32_t value) { vars_[static_cast<uint32_t>(id)] = value; }
void Emulator::set_text(SimVar id, const std::string& text) {
    auto key = static_cast<uint32_t>(id);
    // The text is copied here so that it does not depend on the caller's string.
    texts_[key] = text;
    vars_[key] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(texts_[key].c_str()));
}

// Converts a value in the given unit to the form the variable is stored in. Returns false, with
// nothing changed, if the conversion finds no catalogue entry.
bool Emulator::set_physical(const std::string& name, double value, const std::string& unit) {
    RawValue raw;
    const CatalogueEntry* e = physical_to_raw(name, value, unit, &raw);
    if (!e) return false;
    if (raw.u32)
        set_u32(static_cast<SimVar>(e->id), static_cast<uint32_t>(raw.value));
    else
        set(e->id, raw.value);
    return true;
}

double Emulator::get(SimVar id) const { return double_of(raw(static_cast<uint32_t>(id))); }
// A variable that was never set reads as 0.
uint64_t Emulator::raw(uint32_t id) const {
    auto it = vars_.find(id);
    return it == vars_.end() ? 0 : it->second;
}

void Emulator::lookup(VarRecord* record) {
    // The old value is saved before the new one is written, so the record holds the values of its
    // last two lookups.
    std::memcpy(record->previous, record->value, 8);
    if (track_lookups_) looked_up_.insert(record->id);
    auto bound = bound_by_name_.find(record);
    if (bound != bound_by_name_.end()) {
        // The name is resolved on every lookup, not once at binding. A variable published later is
        // therefore picked up, and one that was unregistered reads as 0.
        auto it = named_.find(bound->second);
        double v = 0;
        if (it != named_.end() && it->second.address) {
            int32_t i;
            // The storage is read as a 32-bit integer whatever type was registered, and passed on
            // as a double: 7 becomes 7.0.
            std::memcpy(&i, it->second.address, sizeof i);
            v = i;
        }
        record->set_f64(v);
        return;
    }
    uint64_t r = raw(record->id);
    std::memcpy(record->value, &r, 8);
}

std::vector<std::string> Emulator::bound_names() const {
    // Several records may be bound to one name; the set lists it once and in sorted order.
    std::set<std::string> names;
    for (auto& b : bound_by_name_) names.insert(b.second);
    return std::vector<std::string>(names.begin(), names.end());
}

void Emulator::bind_by_name(VarRecord* record, const char* name) {
    auto it = named_.find(name ? name : "");
    // Holds the address known at this moment, or null. lookup() does not use it but goes by the
    // name stored below.
    record->host_data = it == named_.end() ? nullptr : it->second.address;
    bound_by_name_[record] = name ? name : "";
}

void Emulator::publish(const std::string& name, void* address, uint32_t type) { named_[name] = NamedVar{address, type}; }
void Emulator::publish_value(const std::string& name, int32_t value) {
    auto it = named_.find(name);
    auto held = held_named_.find(name);
    // A variable published at some other address takes precedence, and the host's value is then
    // dropped. The host's own entry is recognised by its address in held_named_ and may be
    // updated.
    if (it != named_.end() && (held == held_named_.end() || it->second.address != &held->second)) return;
    int32_t& storage = held_named_[name];
    storage = value;
    named_[name] = NamedVar{&storage, 0x13};
}
const NamedVar* Emulator::named(const std::string& name) const {
    auto it = named_.find(name);
    return it == named_.end() ? nullptr : &it->second;
}
std::vector<std::string> Emulator::named_names() const {
    std::vector<std::string> names;
    for (auto& n : named_) names.push_back(n.first);
    return names;
}
void Emulator::register_named(void* address, uint32_t type, const char* name) {
    if (name) publish(name, address, type);
}
void Emulator::unregister_named(const char* name) {
    if (name) named_.erase(name);
}

// Reads width and height from the bitmap header in the module's resources. Both are 0 if the
// bitmap is missing or too short.
void Emulator::bitmap_size(uint32_t id, int32_t* width, int32_t* height) const {
    *width = *height = 0;
    // Integer resource ids have 16 bits; a larger number would be taken for a pointer to a name.
    if (!module_base_ || id > 0xFFFF) return;
    HMODULE m = static_cast<HMODULE>(module_base_);
    HRSRC r = FindResourceA(m, MAKEINTRESOURCEA(id), RT_BITMAP);
    if (!r) return;
    HGLOBAL g = LoadResource(m, r);
    const unsigned char* p = g ? static_cast<const unsigned char*>(LockResource(g)) : nullptr;
    // Width is at byte 4 and height at byte 8, four bytes each, so 12 bytes must be there.
    if (!p || SizeofResource(m, r) < 12) return;
    int32_t w, h;
    std::memcpy(&w, p + 4, 4);
    // A negative height marks a bitmap stored top row first; -64 is returned as 64.
    std::memcpy(&h, p + 8, 4);
    *width = w;
    *height = h < 0 ? -h : h;
}

// ------------------------------------------------------------ logs

void Emulator::send_key(uint32_t id, uint32_t value, bool from_mouse) {
    // Only logged, nothing is acted on. from_mouse tells a click on a rectangle with a key event
    // from a key event the module triggered itself.
    key_events_.push_back(KeyEventSent{id, value, from_mouse});
}

int Emulator::count(KeyEvent id) const {
    int n = 0;
    for (auto& k : key_events_)
        if (k.id == static_cast<uint32_t>(id)) ++n;
    return n;
}

std::vector<uint32_t> Emulator::values_of(KeyEvent id) const {
    std::vector<uint32_t> v;
    for (auto& k : key_events_)
        if (k.id == static_cast<uint32_t>(id)) v.push_back(k.value);
    return v;
}

std::vector<uint32_t> Emulator::key_ids() const {
    std::vector<uint32_t> v;
    for (auto& k : key_events_) v.push_back(k.id);
    return v;
}

std::vector<uint32_t> Emulator::service_offsets() const {
    std::vector<uint32_t> v;
    for (auto& c : service_calls_) v.push_back(c.offset);
    return v;
}

// Empties the call logs only; violations_ is kept.
void Emulator::clear_logs() {
    key_events_.clear();
    window_toggles_.clear();
    service_calls_.clear();
}

// ------------------------------------------------------------ services

void Emulator::on_service(uint32_t offset, uintptr_t a0, uintptr_t a1, uintptr_t a2) {
    // Logged before it is carried out, so calls without any effect appear too, and nested calls
    // come after the one that caused them.
    service_calls_.push_back(ServiceCall{offset, {a0, a1, a2}});
    // Means something for the element list services only; in the other cases a0 is something else
    // and root is not used.
    auto* root = reinterpret_cast<ElementHeader*>(a0);
    switch (offset) {
        // Accepted and logged, with nothing further to do.
        case kElementListQuery:
        case kElementListInitialize:
        case kElementListGenerate:
        case kElementListPlot:
            break;
        case kElementListInstall:
            // A root that belongs to no installed gauge is passed over without a violation.
            if (Gauge* g = gauge_by_root(root)) g->install_elements(reinterpret_cast<void*>(a1));
            break;
        case kElementListUpdate:
            if (Gauge* g = gauge_by_root(root)) g->update_elements();
            break;
        case kElementListKill:
            if (Gauge* g = gauge_by_root(root)) g->kill_elements();
            break;
        case kMouseListInstall:
            if (Gauge* g = gauge_by_header(reinterpret_cast<void*>(a1))) {
                g->mouse_list_ = reinterpret_cast<const MouseRect*>(a0);
                auto* size = reinterpret_cast<const int32_t*>(a2);
                // install_elements() put a pointer to image_record_ into the root record, and the
                // module is expected to pass the address of the width in it. Equal numbers at
                // another address do not count.
                if (size != &g->image_record_[1])
                    violation(g->name() + ": mouse_list_install was not given the root image's size record");
            }
            break;
        case kMouseListRegister:
            if (Gauge* g = gauge_by_header(reinterpret_cast<void*>(a1))) {
                g->mouse_list_ = reinterpret_cast<const MouseRect*>(a0);
                // Registering is what enables clicks; installing the list alone does not.
                g->mouse_registered_ = true;
            }
            break;
        case kMouseListUnregister:
            // The list pointer stays, so children() still works; clicks are refused.
            if (Gauge* g = gauge_by_header(reinterpret_cast<void*>(a1))) g->mouse_registered_ = false;
            break;
        case kPanelWindowToggle:
            toggle_window(static_cast<uint32_t>(a0));
            break;
        case kTriggerKeyEvent:
            send_key(static_cast<uint32_t>(a0), static_cast<uint32_t>(a1), false);
            break;
        case kRegisterVarByName:
            register_named(reinterpret_cast<void*>(a0), static_cast<uint32_t>(a1), reinterpret_cast<const char*>(a2));
            break;
        case kInitializeVar: {
            auto* r = reinterpret_cast<VarRecord*>(a0);
            initialized_.insert(r);
            r->value_type = 1;
            break;
        }
        case kInitializeVarByName:
            bind_by_name(reinterpret_cast<VarRecord*>(a0), reinterpret_cast<const char*>(a1));
            break;
        case kLookupVar:
            lookup(reinterpret_cast<VarRecord*>(a0));
            break;
        case kUnregisterVarByName:
            unregister_named(reinterpret_cast<const char*>(a0));
            break;
        default:
            break;
    }
}

}  // namespace host
