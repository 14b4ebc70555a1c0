// Fuel quantity gauge of the left tank (fuel_tank_gauge.h).
#include "jetpanel/fuel/fuel_tank_gauge.h"

namespace jetpanel {

extern gauge::GaugeHeaderB700 fuel_left_header;

namespace {
constexpr fuel::Tank kTank{gauge::SimVar::LeftTankFuelGallons, gauge::SimVar::LeftMainTankCapacityGallons};
constinit auto chain = fuel::tank_chain<kTank>(&fuel_left_header);
}  // namespace

constinit gauge::GaugeHeaderB700 fuel_left_header = fuel::tank_header<kTank>("fuel_left", chain);

}  // namespace jetpanel
