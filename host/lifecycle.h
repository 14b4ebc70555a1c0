// How the host drives a gauge of each header version (inside the emulator only).
//
// The gauge header's version word decides how a gauge lives:
// - 610: the module's own seven routines run it (query, install, initialise;
//   update, generate, draw on every refresh; kill at removal), forwarding to
//   the host's element-list and mouse-list services. There is no gauge
//   callback. A needle's, icon's or moving-image axis's value callback sits
//   in the slot after its variable record and is given that record; a
//   string's sits at 180 and is given its first variable's value.
// - 700 and 800: the host installs the element list and the header's mouse
//   list itself and reports the lifecycle through the gauge callback (2 at
//   install; 6 and 10 on every refresh, before it updates the elements; 15
//   and 12 at removal). Value callbacks sit at the end of each record and are
//   given the element. The two differ only in the sizes of their records.
// What the host does alike for every version (walking the chain, the string
// buffers, the root image's size record, variable lookups, the mouse
// rectangles and clicks, sliders and sprites, which only the main panel's
// records have) stays in the emulator.
#pragma once

#include <cstdint>

namespace host {

class Gauge;
struct Element;

class Lifecycle {
  public:
    // The lifecycle of a header version; 700's for a version the host does not know.
    static const Lifecycle& of(uint32_t version);

    // Install the gauge: its element and mouse lists, and what its module runs for it.
    virtual void install(Gauge& g) const = 0;
    // One refresh: the module's part, and the host's update of the elements.
    virtual void refresh(Gauge& g) const = 0;
    // Remove the gauge: the module is told and the host drops its lists.
    virtual void remove(Gauge& g) const = 0;
    // Send a service id to the gauge callback, where the version has one.
    virtual void send(Gauge& g, int32_t service) const = 0;
    // Call the value callback of a needle, string, icon or moving image for
    // one axis (kMain; kX or kY of a moving image) with what this version
    // gives it, once the element's records are refreshed: true and its
    // result, or false where the element has no callback there.
    virtual bool value(Gauge& g, Element& el, int axis, double* result) const = 0;

  protected:
    ~Lifecycle() = default;
};

// Element records as a kind and header version lay them out.
template <class T, class E>
T* as(E* e) {
    return reinterpret_cast<T*>(e);
}

}  // namespace host
