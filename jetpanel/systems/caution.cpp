// Caution annunciator: the master caution light and six system annunciators
// (flight controls, anti-ice, hydraulics, doors, electrical, fuel). It has no
// click area: the master caution stays lit for as long as any condition
// holds. Here the caution flags of the other panels meet: hyd_caution and
// door_caution from the hydraulic panel, fuel_low_pressure_caution from the
// fuel boost panel and exit_lights_unarmed from the cabin panel; a writer
// that is not installed leaves its flag as it last wrote it.
//
// Reads variables: FlightControlsAnnunciatorInput (824), PitotHeat (13), PanelPower (753), YawDamper (114),
//   ElectricalSupply1 (761), ElectricalSupply2 (763).
// Writes shared state: hyd_caution, door_caution, fuel_low_pressure_caution, exit_lights_unarmed.
#include "jetpanel/jetpanel.h"
#include "jetpanel/systems/cabin_logic.h"

namespace jetpanel {

extern gauge::GaugeHeaderB700 caution_header;

namespace {
using namespace gauge;

constexpr auto kLitFail = failure_list(Failure{20, 3});
constexpr uint32_t kLit = kErase | kBright;

enum Position : uint32_t {
    kBackground,
    kMasterCaution,
    kFlightControls,
    kAntiIce,
    kHydraulics,
    kDoors,
    kElectrical,
    kFuel,
};

constinit Chain chain{&caution_header,
    image700(5856).at(0, 0).flags(kTransparent),                           // 0 unlit lights and annunciator block
    image700(5857).at(60, 7).flags(kLit).failures(kLitFail),               // 1 master caution
    image700(5858).at(110, 20).flags(kLit).failures(kLitFail),             // 2 flight controls
    image700(5859).at(173, 60).flags(kLit).failures(kLitFail),             // 3 anti-ice
    image700(5860).at(110, 40).flags(kLit).failures(kLitFail),             // 4 hydraulics
    image700(5861).at(179, 41).flags(kLit).failures(kLitFail),             // 5 doors
    image700(5862).at(184, 22).flags(kLit).failures(kLitFail),             // 6 electrical
    image700(5863).at(123, 63).flags(kLit).failures(kLitFail),             // 7 fuel
};

constinit MouseRectB mouse[] = {mouse_parent(), mouse_parent_end(), mouse_end()};

void refresh() {
    cabin::CautionInputs in;
    in.flight_controls_input = read_var(SimVar::FlightControlsAnnunciatorInput);
    in.pitot_heat = read_var(SimVar::PitotHeat);
    in.panel_power = read_var(SimVar::PanelPower);
    in.yaw_damper = read_var(SimVar::YawDamper);
    in.supply_1 = read_var(SimVar::ElectricalSupply1);
    in.supply_2 = read_var(SimVar::ElectricalSupply2);
    in.hyd_caution = hyd_caution;
    in.door_caution = door_caution;
    in.fuel_low_pressure_caution = fuel_low_pressure_caution;
    in.exit_lights_unarmed = exit_lights_unarmed;
    const cabin::CautionLights lit = cabin::caution_lights(in);

    ElementHeader* root = chain.root();
    set_visible(root, kMasterCaution, lit.master);
    set_visible(root, kFlightControls, lit.flight_controls);
    set_visible(root, kAntiIce, lit.anti_ice);
    set_visible(root, kHydraulics, lit.hydraulics);
    set_visible(root, kDoors, lit.doors);
    set_visible(root, kElectrical, lit.electrical);
    set_visible(root, kFuel, lit.fuel);
}

void GAUGE_CALL callback(void*, int32_t service, uint32_t) {
    if (service == kServiceUpdate) refresh();
}
}  // namespace

constinit GaugeHeaderB700 caution_header =
    header700("caution", chain.element_list(), 100).routines(kSharedRoutines).mouse(mouse).callback(callback);

}  // namespace jetpanel
