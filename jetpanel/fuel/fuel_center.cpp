// Fuel quantity gauge of the centre tank (fuel_tank_gauge.h).
//
// Reads variables: CentreTankFuelGallons (305), CentreTankCapacityGallons (290), PanelPower (753), UnitsKilograms
//   (335), FuelWeightPerGallonPounds (306).
// The lists include what `fuel_tank_gauge.h` does for it.
#include "jetpanel/fuel/fuel_tank_gauge.h"

namespace jetpanel {

extern gauge::GaugeHeaderB700 fuel_center_header;

namespace {
constexpr fuel::Tank kTank{gauge::SimVar::CentreTankFuelGallons, gauge::SimVar::CentreTankCapacityGallons};
constinit auto chain = fuel::tank_chain<kTank>(&fuel_center_header);
}  // namespace

constinit gauge::GaugeHeaderB700 fuel_center_header = fuel::tank_header<kTank>("fuel_center", chain);

}  // namespace jetpanel
