// First engine-data display of the tri-jet: N2, EGT, N1 and fuel flow for
// three engines (a needle over a dial arc and a readout each), total air
// temperature, and four annunciator icons. Values come from the elements'
// own source variables; the gauge callback refreshes six records on
// service 6 for the engine-start icons.
//
// Reads variables: Engine1StartStateIcon (895), Engine2StartStateIcon (896), Engine3StartStateIcon (897),
//   Engine1N1Percent (624), Engine2N1Percent (643), Engine3N1Percent (662), Engine1N2Percent (625),
//   Engine2N2Percent (644), Engine3N2Percent (663), Engine1Egt (567), Engine2Egt (577), Engine3Egt (587),
//   Engine1FuelFlow (638), Engine2FuelFlow (657), Engine3FuelFlow (676), Mfd1TotalAirTemperature (800),
//   ParkingBrake (323), Engine1StarterEngaged (563), Engine2StarterEngaged (573), Engine3StarterEngaged (583),
//   Mfd1IconInput (324).
#include "modules/mfd/mfd_readouts.h"
#include "modules/mfd/mfd_scales.h"

namespace {
using namespace gauge;
using namespace mfd;

extern GaugeHeaderB800 header;

// Module records read by the engine-start icons: flags 895-897 and N1 of each engine.
VarRecord start_flag[3] = {var(SimVar::Engine1StartStateIcon), var(SimVar::Engine2StartStateIcon),
                           var(SimVar::Engine3StartStateIcon)};
VarRecord n1[3] = {var(SimVar::Engine1N1Percent), var(SimVar::Engine2N1Percent), var(SimVar::Engine3N1Percent)};

// Engine-start state: 2 once the engine is flagged (exactly 1.0) and above
// 20 % N1, otherwise the starter variable itself.
template <int Engine>
double GAUGE_CALL start_state(Icon800* e) {
    if (start_flag[Engine].f64() == 1.0 && n1[Engine].f64() > 20) return 2;
    return e->source.f64();
}
double GAUGE_CALL parking_brake(Icon800* e) { return e->source.f64() / 32000; }
double GAUGE_CALL icon_value(Icon800* e) { return e->source.f64(); }

constexpr auto kN2Dial1 = nonlinearity(mfd::kN2Scale1);
constexpr auto kN2Dial2 = nonlinearity(mfd::kN2Scale2);
constexpr auto kN2Dial3 = nonlinearity(mfd::kN2Scale3);
constexpr auto kEgtDial1 = nonlinearity(mfd::kEgtScale1);
constexpr auto kEgtDial2 = nonlinearity(mfd::kEgtScale2);
constexpr auto kEgtDial3 = nonlinearity(mfd::kEgtScale3);
constexpr auto kN1Dial1 = nonlinearity(mfd::kN1Scale1);
constexpr auto kN1Dial2 = nonlinearity(mfd::kN1Scale2);
constexpr auto kN1Dial3 = nonlinearity(mfd::kN1Scale3);

constexpr uint32_t kLine = 4352;

using N = NeedleB700;
using S = StringB800;
using I = IconB800;
constinit Chain<StaticImageB700, N, S, N, S, N, S, N, S, N, S, N, S, N, S, N, S, N, S, S, S, S, S, I, I, I, I, I> chain{
    &header,
    image800(256).at(0, 0).flags(kDisplayFlags),
    dial_needle(kLine, 44, 39, SimVar::Engine1N2Percent).table(kN2Dial1).callback(needle<Scale::kIdentity>),
    readout_text(40, 44, SimVar::Engine1N2Percent, 162, rgb(2, 2, 2)).callback(readout<Scale::kIdentity, kWhole>),
    dial_needle(kLine, 105, 39, SimVar::Engine2N2Percent).table(kN2Dial2).callback(needle<Scale::kIdentity>),
    readout_text(101, 44, SimVar::Engine2N2Percent, 101).callback(readout<Scale::kIdentity, kWhole>),
    dial_needle(kLine, 165, 39, SimVar::Engine3N2Percent).table(kN2Dial3).callback(needle<Scale::kIdentity>),
    readout_text(161, 45, SimVar::Engine3N2Percent, 41).callback(readout<Scale::kIdentity, kWhole>),
    dial_needle(kLine, 44, 81, SimVar::Engine1Egt).table(kEgtDial1).callback(needle<Scale::kTemperature>),
    readout_text(40, 86, SimVar::Engine1Egt, 162).callback(readout<Scale::kTemperature, kWhole>),
    dial_needle(kLine, 105, 81, SimVar::Engine2Egt).table(kEgtDial2).callback(needle<Scale::kTemperature>),
    readout_text(101, 88, SimVar::Engine2Egt, 101).callback(readout<Scale::kTemperature, kWhole>),
    dial_needle(kLine, 165, 81, SimVar::Engine3Egt).table(kEgtDial3).callback(needle<Scale::kTemperature>),
    readout_text(162, 87, SimVar::Engine3Egt, 40).callback(readout<Scale::kTemperature, kWhole>),
    dial_needle(kLine, 45, 123, SimVar::Engine1N1Percent).table(kN1Dial1).callback(needle<Scale::kIdentity>),
    readout_text(41, 129, SimVar::Engine1N1Percent, 161).callback(readout<Scale::kIdentity, kWhole>),
    dial_needle(kLine, 106, 123, SimVar::Engine2N1Percent).table(kN1Dial2).callback(needle<Scale::kIdentity>),
    readout_text(102, 130, SimVar::Engine2N1Percent, 100).callback(readout<Scale::kIdentity, kWhole>),
    dial_needle(kLine, 166, 122, SimVar::Engine3N1Percent).table(kN1Dial3).callback(needle<Scale::kIdentity>),
    readout_text(163, 129, SimVar::Engine3N1Percent, 39).callback(readout<Scale::kIdentity, kWhole>),
    readout_text(35, 148, SimVar::Engine1FuelFlow, 167).callback(readout<Scale::kPer1000, kTenths>),
    readout_text(96, 147, SimVar::Engine2FuelFlow, 106).callback(readout<Scale::kPer1000, kTenths>),
    readout_text(156, 148, SimVar::Engine3FuelFlow, 46).callback(readout<Scale::kPer1000, kTenths>),
    readout_text(158, 4, SimVar::Mfd1TotalAirTemperature, 44).callback(readout<Scale::kIdentity, kWhole>),
    display_icon(4608, 2, 4, 170, SimVar::ParkingBrake).callback(parking_brake),
    display_icon(4864, 3, 72, 174, SimVar::Engine1StarterEngaged).callback(start_state<0>),
    display_icon(5120, 3, 72, 189, SimVar::Engine2StarterEngaged).callback(start_state<1>),
    display_icon(5376, 3, 72, 205, SimVar::Engine3StarterEngaged).callback(start_state<2>),
    display_icon(5632, 2, 7, 182, SimVar::Mfd1IconInput).callback(icon_value),
};

// A parent of zero size, closed at once: no clickable areas.
constinit MouseRectB mouse[] = {mouse_parent(), mouse_parent_end(), mouse_end()};

void GAUGE_CALL callback(void*, int32_t service, uint32_t) {
    if (service != kServicePreUpdate) return;
    VarRecord* order[] = {&start_flag[0], &n1[0], &n1[1], &n1[2], &start_flag[1], &start_flag[2]};
    for (VarRecord* r : order) lookup_var(r);
}

constinit GaugeHeaderB800 header = header800("mfd_one", chain.element_list(), 100).mouse(mouse).callback(callback);

}  // namespace

extern "C" {
GAUGE_EXPORTED constinit auto Linkage = gauge::module_linkage(gauge::module_nothing, gauge::module_nothing, 0x800, &header);
}
