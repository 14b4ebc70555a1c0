#include "lifecycle.h"

#include "emulator.h"
#include "module_call.h"

namespace host {

using namespace gauge;

namespace {

// Runs one of the gauge's routines, if it has one, as module code.
template <class Routine, class... Arguments>
void run(Gauge& g, Emulator& host, Routine routine, const char* what, Arguments... arguments) {
    if (!routine) return;
    ModuleCall call(host, g.name(), what);
    routine(arguments...);
}

// Calls an element's value callback, if it has one there, as module code.
template <class Callback, class Argument>
bool call_value(Gauge& g, Emulator& host, const Element& el, Callback callback, Argument argument, double* result) {
    if (!callback) return false;
    ModuleCall call(host, g.name(), "the value callback", el.chain_position);
    *result = callback(argument);
    return true;
}

}  // namespace

// ------------------------------------------------------------ version 610

// The module's seven routines drive the gauge; its install routine registers
// the mouse list through the services. No gauge callback.
class RoutineLifecycle final : public Lifecycle {
  public:
    void install(Gauge& g) const override {
        const Routines& r = routines(g);
        run(g, g.host_, r.query, "the query routine");
        run(g, g.host_, r.install, "the install routine", g.host_.module_handle());
        // A gauge without an install routine still has its elements.
        if (!g.elements_installed_) g.install_elements(g.host_.module_handle());
        run(g, g.host_, r.initialize, "the initialise routine");
    }
    void refresh(Gauge& g) const override {
        const Routines& r = routines(g);
        run(g, g.host_, r.update, "the update routine");  // has the host update the elements
        run(g, g.host_, r.generate, "the generate routine", 1u);
        run(g, g.host_, r.draw, "the draw routine");
    }
    void remove(Gauge& g) const override {
        run(g, g.host_, routines(g).kill, "the kill routine");
        if (g.elements_installed_) g.kill_elements();
    }
    void send(Gauge&, int32_t) const override {}
    // Needles, icons and moving-image axes: the callback in the slot after
    // the variable record, given the record. Strings: the callback at 180,
    // given the first variable's value.
    bool value(Gauge& g, Element& el, int axis, double* result) const override {
        ElementHeader* e = el.record;
        switch (e->kind) {
            case kNeedle: {
                auto* n = as<Needle610>(e);
                return call_value(g, g.host_, el, n->callback, &n->source, result);
            }
            case kString: {
                auto* s = as<String610>(e);
                return call_value(g, g.host_, el, s->callback, s->source[0].f64(), result);
            }
            case kIcon: {
                auto* i = as<Icon610>(e);
                return call_value(g, g.host_, el, i->callback, &i->source, result);
            }
            case kMovingImage: {
                auto* m = as<MovingImage610>(e);
                return axis == kX ? call_value(g, g.host_, el, m->x_callback, &m->x_source, result)
                                  : call_value(g, g.host_, el, m->y_callback, &m->y_source, result);
            }
            default:
                return false;
        }
    }

  private:
    static const Routines& routines(const Gauge& g) { return static_cast<const GaugeHeader610*>(g.header())->routines; }
};

// ------------------------------------------------------- versions 700, 800

// The records of a header version whose gauges the host drives.
struct Records700 {
    using Header = GaugeHeader700;
    using Needle = Needle700;
    using String = String700;
    using Icon = Icon700;
    using MovingImage = MovingImage700;
};
struct Records800 {
    using Header = GaugeHeader800;
    using Needle = Needle800;
    using String = String800;
    using Icon = Icon800;
    using MovingImage = MovingImage700;  // no module of this version has one: read as 700's
};

// The host installs, updates and removes the element list and the header's
// mouse list and tells the gauge callback; value callbacks sit at the end of
// each record and are given the element.
template <class Records>
class CallbackLifecycle final : public Lifecycle {
  public:
    void install(Gauge& g) const override {
        g.install_elements(g.host_.module_handle());
        g.mouse_list_ = header(g)->mouse_list;
        g.mouse_registered_ = g.mouse_list_ != nullptr;
        g.installed_ = true;
        send(g, kServiceInstall);
    }
    void refresh(Gauge& g) const override {
        send(g, kServicePreUpdate);
        send(g, kServiceUpdate);
        g.update_elements();
    }
    void remove(Gauge& g) const override {
        send(g, kServiceDisconnect);
        send(g, kServiceRemove);
        g.kill_elements();
        g.mouse_registered_ = false;
    }
    void send(Gauge& g, int32_t service) const override {
        static const char* const kWhat[] = {"the gauge callback (service 2)", "the gauge callback (service 6)",
                                            "the gauge callback (service 10)", "the gauge callback (service 12)",
                                            "the gauge callback (service 15)", "the gauge callback"};
        const int i = service == 2 ? 0 : service == 6 ? 1 : service == 10 ? 2 : service == 12 ? 3 : service == 15 ? 4 : 5;
        run(g, g.host_, header(g)->callback, kWhat[i], g.header(), service, 0u);
    }
    bool value(Gauge& g, Element& el, int axis, double* result) const override {
        ElementHeader* e = el.record;
        switch (e->kind) {
            case kNeedle: return own_callback(g, el, as<typename Records::Needle>(e), result);
            case kString: return own_callback(g, el, as<typename Records::String>(e), result);
            case kIcon: return own_callback(g, el, as<typename Records::Icon>(e), result);
            case kMovingImage: {
                auto* m = as<typename Records::MovingImage>(e);
                return call_value(g, g.host_, el, axis == kX ? m->x_callback : m->y_callback, m, result);
            }
            default:
                return false;
        }
    }

  private:
    static auto* header(const Gauge& g) { return static_cast<const typename Records::Header*>(g.header()); }
    template <class Record>
    static bool own_callback(Gauge& g, const Element& el, Record* record, double* result) {
        return call_value(g, g.host_, el, record->callback, record, result);
    }
};

const Lifecycle& Lifecycle::of(uint32_t version) {
    static const RoutineLifecycle k610;
    static const CallbackLifecycle<Records700> k700;
    static const CallbackLifecycle<Records800> k800;
    if (version == kVersion610) return k610;
    if (version == kVersion800) return k800;
    return k700;
}

}  // namespace host
