// Fuel quantity gauge of the left tank (fuel_tank_gauge.h).
//
// Reads variables: LeftTankFuelGallons (304), LeftMainTankCapacityGallons (292), PanelPower (753), UnitsKilograms
//   (335), FuelWeightPerGallonPounds (306).
// The lists include what `fuel_tank_gauge.h` does for it.
#include "jetpanel/fuel/fuel_tank_gauge.h"

namespace jetpanel {

extern gauge::GaugeHeaderB700 fuel_left_header;

namespace {
constexpr fuel::Tank kTank{gauge::SimVar::LeftTankFuelGallons, gauge::SimVar::LeftMainTankCapacityGallons};
constinit auto chain = fuel::tank_chain<kTank>(&fuel_left_header);
}  // namespace

constinit gauge::GaugeHeaderB700 fuel_left_header = fuel::tank_header<kTank>("fuel_left", chain);

}  // namespace jetpanel
