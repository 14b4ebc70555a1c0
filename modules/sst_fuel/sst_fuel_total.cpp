// Supersonic total fuel gauge "Fuel Totalizer/0": a five-digit window with
// the fuel on board in kilograms, the sum of the left, centre and right tanks.
// The left tank is the readout's own source; the callback looks up the centre
// and right tanks itself. No clickable areas, no key events.
//
// Reads variables: RightTankFuelGallons (303), CentreTankFuelGallons (305), LeftTankFuelGallons (304).
#include "frame/gauge_frame.h"
#include "modules/sst_fuel/sst_fuel.h"

namespace {
using namespace gauge;

extern GaugeHeaderB610 header;

enum Position : uint32_t { kFace, kReadout };

// Module records of the two tanks the readout adds to its own source.
VarRecord right_tank = var(SimVar::RightTankFuelGallons);
VarRecord centre_tank = var(SimVar::CentreTankFuelGallons);

double GAUGE_CALL total_readout(double left_gal);

constexpr auto kReadoutFailures = failure_list(Failure{1, 3});

constinit Chain<StaticImageB610, StringB610> chain{&header,
    image610(4096).at(0, 0).flags(kTransparent),
    string610().at(4, 8).flags(kErase | kBright).sources(SimVar::LeftTankFuelGallons).box(74, 26).chars(5)
        .font("Courier New", 400, 1).align(kTextCentred).colours(rgb(200, 200, 200), rgb(0, 0, 0), rgb(92, 92, 92))
        .failures(kReadoutFailures).callback(total_readout),
};

// A parent of zero size, closed at once: nothing to click.
constinit MouseRectB mouse[] = {mouse_parent(), mouse_parent_end(), mouse_end()};

double GAUGE_CALL total_readout(double left_gal) {
    lookup_var(&right_tank);
    lookup_var(&centre_tank);
    const double total_kg = sst_fuel::total_fuel_kg(left_gal, centre_tank.f64(), right_tank.f64());
    // Five characters hold at most 99999 kg; a supersonic fuel load can exceed it.
    write_text(&chain.at<kReadout>(), "%5d", static_cast<int>(sst_fuel::readout_kg(total_kg)));
    return total_kg;
}

ElementHeader* root() { return chain.root(); }

// The routines with nothing of this module's own around them.
using Forward = StaticForwarding<chain, mouse, header>;
constexpr auto& query = Forward::query;
void GAUGE_CALL install(void* resource_handle) {
    element_list_install(root(), resource_handle);
    initialize_var(&right_tank);
    initialize_var(&centre_tank);
    mouse_list_install(mouse, &header, root_image_size(root()));
    mouse_list_register(mouse, &header);
}
constexpr auto& initialize = Forward::initialize;
constexpr auto& update = Forward::update;
constexpr auto& generate = Forward::generate;
constexpr auto& draw = Forward::draw;
void GAUGE_CALL kill() { kill_lists(root(), mouse, &header); }

constinit GaugeHeaderB610 header = header610("Fuel Totalizer/0", chain.element_list(), 40)
                                       .routines(Routines{query, install, initialize, update, generate, draw, kill});

}  // namespace

extern "C" {
GAUGE_EXPORTED constinit auto Linkage = gauge::module_linkage(gauge::module_nothing, gauge::module_nothing, 0, &header);
}
