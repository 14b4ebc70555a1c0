// Fuel quantity gauge of the right tank (fuel_tank_gauge.h).
//
// Reads variables: RightTankFuelGallons (303), RightMainTankCapacityGallons (298), PanelPower (753),
//   UnitsKilograms (335), FuelWeightPerGallonPounds (306).
// The lists include what `fuel_tank_gauge.h` does for it.
#include "jetpanel/fuel/fuel_tank_gauge.h"

namespace jetpanel {

extern gauge::GaugeHeaderB700 fuel_right_header;

namespace {
constexpr fuel::Tank kTank{gauge::SimVar::RightTankFuelGallons, gauge::SimVar::RightMainTankCapacityGallons};
constinit auto chain = fuel::tank_chain<kTank>(&fuel_right_header);
}  // namespace

constinit gauge::GaugeHeaderB700 fuel_right_header = fuel::tank_header<kTank>("fuel_right", chain);

}  // namespace jetpanel
