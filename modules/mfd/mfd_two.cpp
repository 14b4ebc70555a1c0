// Second engine-data display of the tri-jet: fuel quantity at the top, then
// oil pressure, oil temperature and oil quantity for three engines (needle
// and readout each), and one annunciator icon. All three oil-quantity
// columns show the same variable. The gauge callback has nothing to do.
//
// Reads variables: Mfd2FuelQuantity (791), Engine1OilPressure (562), Engine2OilPressure (572), Engine3OilPressure
//   (582), Engine1OilTemperature (561), Engine2OilTemperature (571), Engine3OilTemperature (581), OilQuantity
//   (270), Mfd2IconInput (375).
#include "modules/mfd/mfd_readouts.h"
#include "modules/mfd/mfd_scales.h"

namespace {
using namespace gauge;
using namespace mfd;

// The chain stores this header's address and the header's initializer takes the chain's element
// list, so each needs the other. Declaring the header first breaks the circle, and both can still
// be built as constants because only the address is used here.
extern GaugeHeaderB800 header;

// The variable's value reaches the icon as it stands, with no scaling or range check on the way.
double GAUGE_CALL icon_value(Icon800* e) { return e->source.f64(); }

// Each column has its own table because the arcs differ by pixels: 350 lies at (-10, +14) from the
// first pivot but at (-10, +12) from the second. A table therefore fits only the needle placed at
// its own pivot.
constexpr auto kPressDial1 = nonlinearity(mfd::kPressScale1);
constexpr auto kPressDial2 = nonlinearity(mfd::kPressScale2);
constexpr auto kPressDial3 = nonlinearity(mfd::kPressScale3);
constexpr auto kTempDial1 = nonlinearity(mfd::kTempScale1);
constexpr auto kTempDial2 = nonlinearity(mfd::kTempScale2);
// The one scale here with three points. Seen from the pivot (150, 82), 150 lies at (-10, +14) and
// 250 at (-9, +12), barely a degree apart, so nearly the whole sweep is used up by 150.
constexpr auto kTempDial3 = nonlinearity(mfd::kTempScale3);
constexpr auto kQtyDial1 = nonlinearity(mfd::kQtyScale1);
constexpr auto kQtyDial2 = nonlinearity(mfd::kQtyScale2);
constexpr auto kQtyDial3 = nonlinearity(mfd::kQtyScale3);

constexpr uint32_t kLine = 4608;

using N = NeedleB700;
using S = StringB800;
// The type list and the initializers must agree entry by entry, so adding or moving an element
// means editing both. Needle positions repeat the pivots in mfd_scales.h and have to change with
// them. A needle and its readout share one Scale, which keeps dial and digits in agreement. In
// every readout the x and the last argument add up to 202, as in 149 + 53, so a sideways move
// alters both.
constinit Chain<StaticImageB700, S, N, N, N, S, S, S, N, N, N, S, S, S, N, N, N, S, S, S, IconB800> chain{
    &header,
    image800(256).at(0, 0).flags(kDisplayFlags),
    readout_text(28, 7, SimVar::Mfd2FuelQuantity, 174).callback(readout<Scale::kIdentity, kWide>),
    dial_needle(kLine, 59, 44, SimVar::Engine1OilPressure).table(kPressDial1).callback(needle<Scale::kPer200>),
    dial_needle(kLine, 105, 44, SimVar::Engine2OilPressure).table(kPressDial2).callback(needle<Scale::kPer200>),
    dial_needle(kLine, 150, 44, SimVar::Engine3OilPressure).table(kPressDial3).callback(needle<Scale::kPer200>),
    readout_text(56, 50, SimVar::Engine1OilPressure, 146).callback(readout<Scale::kPer200, kWhole>),
    readout_text(101, 50, SimVar::Engine2OilPressure, 101).callback(readout<Scale::kPer200, kWhole>),
    readout_text(146, 50, SimVar::Engine3OilPressure, 56).callback(readout<Scale::kPer200, kWhole>),
    dial_needle(kLine, 59, 82, SimVar::Engine1OilTemperature).table(kTempDial1).callback(needle<Scale::kTemperature>),
    dial_needle(kLine, 105, 82, SimVar::Engine2OilTemperature).table(kTempDial2).callback(needle<Scale::kTemperature>),
    dial_needle(kLine, 150, 82, SimVar::Engine3OilTemperature).table(kTempDial3).callback(needle<Scale::kTemperature>),
    readout_text(56, 88, SimVar::Engine1OilTemperature, 146).callback(readout<Scale::kTemperature, kWhole>),
    readout_text(101, 89, SimVar::Engine2OilTemperature, 101).callback(readout<Scale::kTemperature, kWhole>),
    readout_text(149, 90, SimVar::Engine3OilTemperature, 53).callback(readout<Scale::kTemperature, kWhole>),
    dial_needle(kLine, 60, 122, SimVar::OilQuantity).table(kQtyDial1).callback(needle<Scale::kPer600>),
    dial_needle(kLine, 106, 121, SimVar::OilQuantity).table(kQtyDial2).callback(needle<Scale::kPer600>),
    dial_needle(kLine, 151, 121, SimVar::OilQuantity).table(kQtyDial3).callback(needle<Scale::kPer600>),
    readout_text(57, 128, SimVar::OilQuantity, 145).callback(readout<Scale::kPer600, kWhole>),
    readout_text(103, 128, SimVar::OilQuantity, 99).callback(readout<Scale::kPer600, kWhole>),
    readout_text(148, 129, SimVar::OilQuantity, 54).callback(readout<Scale::kPer600, kWhole>),
    display_icon(5376, 2, 6, 187, SimVar::Mfd2IconInput).callback(icon_value),
};

// No child area stands between the parent and its end, so no click handler is attached.
constinit MouseRectB mouse[] = {mouse_parent(), mouse_parent_end(), mouse_end()};

// Service 10 has nothing observable to do; every other id is ignored.
void GAUGE_CALL callback(void*, int32_t, uint32_t) {}

constinit GaugeHeaderB800 header = header800("mfd_two", chain.element_list(), 100).mouse(mouse).callback(callback);

}  // namespace

extern "C" {
// The header has internal linkage, so this exported record is what carries its address out of the
// module; extern "C" keeps the symbol's name undecorated by C++.
GAUGE_EXPORTED constinit auto Linkage = gauge::module_linkage(gauge::module_nothing, gauge::module_nothing, 0x800, &header);
}
