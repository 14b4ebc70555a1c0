// Cabin altitude and differential pressure dial. Its one needle shows, on
// the 0 to 8 (thousand feet) scale, the aircraft's height above the ground
// elevation in feet less 6, never below 0; heights above 8000 ft rest on
// the stop just past the 8.
//
// Reads variables: AltitudeMetres (73), GroundElevationRaw (2).
#include "frame/gauge_frame.h"
#include "modules/indicators/indicator_scales.h"
#include "modules/indicators/indicators.h"

namespace {
using namespace gauge;

extern GaugeHeaderB610 header;

// Altitude (the needle's source, metres) and ground elevation (1/256 metre).
VarRecord altitude = var(SimVar::AltitudeMetres);
VarRecord ground_elevation = var(SimVar::GroundElevationRaw);

enum Position : uint32_t { kDial, kNeedle };

double GAUGE_CALL cabin_altitude(VarRecord* altitude_m) {
    lookup_var(&ground_elevation);
    return indicators::cabin_altitude_ft(altitude_m->f64(), ground_elevation.f64());
}

constexpr auto kFailures = failure_list(Failure{1, 2});
constexpr auto kDialScale = nonlinearity(indicators::kCabinAltitudeDial);

constinit Chain<StaticImageB610, NeedleB610> chain{&header,
    image610(4096).at(0, 0).flags(kTransparent | kErase | kFlag4000).failures(kFailures),
    needle610(8192).at(73, 73).pivot(7, 7).flags(kTransparent | kErase | kFlag4000).failures(kFailures)
        .source(SimVar::AltitudeMetres).callback(cabin_altitude).table(kDialScale).max_turn(0)
        .words_104_108(153, 36),
};

constinit MouseRectB mouse[] = {mouse_parent(), mouse_parent_end(), mouse_end()};

using Forward = StaticForwarding<chain, mouse, header>;

void GAUGE_CALL initialize() {
    element_list_initialize(chain.root());
    initialize_var(&altitude);
    initialize_var(&ground_elevation);
}

constinit GaugeHeaderB610 header = header610("cabin_alt", chain.element_list(), 150)
    .routines(Routines{Forward::query, Forward::install, initialize, Forward::update, Forward::generate,
                       Forward::draw, Forward::kill});

}  // namespace

extern "C" {
GAUGE_EXPORTED constinit auto Linkage = gauge::module_linkage(gauge::module_nothing, gauge::module_nothing, 0, &header);
}
