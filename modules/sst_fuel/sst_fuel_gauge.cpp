// Supersonic fuel gauge "sst_fuel_gauge": one tank's fuel mass in kilograms
// on a five-drum mechanical counter that rolls like an odometer, and a
// low-fuel lamp that flashes below 500 gallons and burns steadily up to 1000.
// Every drum follows the tick counter so the host recomputes it on each
// refresh; the drums look up the tank quantity themselves, and the units drum
// leaves it for the lamp, which the update routine sets before the drums turn.
//
// Reads variables: LeftTankFuelGallons (304), TickCounter (1).
#include "frame/gauge_frame.h"
#include "modules/sst_fuel/sst_fuel.h"

namespace {
using namespace gauge;
using sst_fuel::Drum;

extern GaugeHeaderB610 header;

// Chain positions; the ten-thousands drum is drawn with the lamp, as the
// thousands drum's second child, and is not on the chain.
enum Position : uint32_t { kFace, kUnits, kTens, kHundreds, kThousands, kLowFuelLamp };

VarRecord tank_quantity = var(SimVar::LeftTankFuelGallons);
VarRecord ticks = var(SimVar::TickCounter);
// The tank quantity as the units drum last read it; 0 at load, so the lamp
// flashes until the drums have been drawn once.
double last_quantity_gal = 0;

template <Drum D>
double GAUGE_CALL drum(VarRecord*) {
    lookup_var(&tank_quantity);
    const double quantity_gal = tank_quantity.f64();
    if constexpr (D == Drum::kUnits) last_quantity_gal = quantity_gal;
    return sst_fuel::drum_position(D, quantity_gal);
}

constexpr auto kDrumFailures = failure_list(Failure{6, 2});
constexpr uint32_t kDrumFlags = kTransparent | kErase | kFlag4000;

constexpr MovingImageB610 drum_strip(int32_t x, RecordCallback610 callback) {
    return moving610(16384).at(x, 1).flags(kDrumFlags).y_axis(SimVar::TickCounter, 0, 100).y_callback(callback)
        .failures(kDrumFailures);
}

using M = MovingImageB610;
constinit Chain<StaticImageB610, M, M, M, M, Siblings<StaticImageB610, M>> chain{&header,
    image610(4096).at(0, 0).flags(kTransparent | kFlag4000),
    drum_strip(105, drum<Drum::kUnits>),
    drum_strip(79, drum<Drum::kTens>),
    drum_strip(53, drum<Drum::kHundreds>),
    drum_strip(27, drum<Drum::kThousands>),
    siblings(image610(8192).at(140, 12).flags(kTransparent | kErase | kFlag4000),
             drum_strip(1, drum<Drum::kTenThousands>)),
};

// A parent of zero size, closed at once: nothing to click.
constinit MouseRectB mouse[] = {mouse_parent(), mouse_parent_end(), mouse_end()};

ElementHeader* root() { return chain.root(); }

// The routines with nothing of this module's own around them.
using Forward = StaticForwarding<chain, mouse, header>;
constexpr auto& query = Forward::query;
void GAUGE_CALL install(void* resource_handle) { install_lists(root(), resource_handle, mouse, &header); }
void GAUGE_CALL initialize() {
    initialize_var(&ticks);
    element_list_initialize(root());
}
void GAUGE_CALL update() {
    lookup_var(&ticks);
    set_visible(root(), kLowFuelLamp, sst_fuel::low_fuel_lamp_lit(last_quantity_gal, ticks.f64()));
    element_list_update(root());
}
constexpr auto& generate = Forward::generate;
constexpr auto& draw = Forward::draw;
void GAUGE_CALL kill() { kill_lists(root(), mouse, &header); }

constinit GaugeHeaderB610 header = header610("sst_fuel_gauge", chain.element_list(), 57)
                                       .routines(Routines{query, install, initialize, update, generate, draw, kill});

}  // namespace

extern "C" {
GAUGE_EXPORTED constinit auto Linkage = gauge::module_linkage(gauge::module_nothing, gauge::module_nothing, 0, &header);
}
