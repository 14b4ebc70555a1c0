// Attitude director with the flight director shown as one V-bar.
// Everything but the director symbol, the aircraft symbol and a few
// bitmaps is shared with adi_efis_dual (adi_common.h).
//
// Reads variables: FlightDirectorPitch (793), FlightDirectorBank (794), PitchAttitude (78), BankAngle (80),
//   IndicatedAirspeedKnots (61), GroundSpeedMetresPerSecond (832), GroundSpeedRaw (551), Nav1GlideslopeDeviation
//   (41), RadioAltitudeMetres (614), MachRaw (64), AutopilotAirspeedHoldKnots (116), MaxOperatingSpeedRaw (63),
//   Nav1LocalizerDeviation (40), SlipBallDeflection (69), PanelLights (10), GlideslopeSignal (44), OnGround (60),
//   VerticalSpeedRaw (65), AutopilotMasterEngaged (103), AutopilotNav1Lock (105), AutopilotHeadingHold (106),
//   AutopilotApproachHold (112), AutopilotThirdLateralHold (113), AutopilotAirspeedHold (115), AutopilotMachHold
//   (117), AutothrottleArmed (123), TogaActive (124), Engine1ThrustLever (128), TrailingEdgeFlaps (329),
//   PanelPower (753), DisplayPower (755), FlightDirectorOn (792), GpsDrivesNav1 (848), Nav1IsLocalizer (858).
// Sends key events: FlightDirectorToggle.
// The lists include what `adi_common.h` and `adi_common.cpp` do for it.
#include "jetpanel/flight/adi_common.h"

namespace jetpanel {
// Also listed in gauge_list.inc; declared here for the chain that names it.
extern gauge::GaugeHeaderB700 adi_efis_single_header;

namespace {
using namespace gauge;
using namespace adi;

constinit auto chain = adi_chain(&adi_efis_single_header, kSingleLayout,
    loc_flag_icon(),
    fd_v_bar());

constinit MouseRectB mouse[] = {
    mouse_parent(),
    mouse_child(197, 157, 23, 19).up_arrow().repeat().call(decision_height_up_click),
    mouse_child(173, 157, 23, 19).down_arrow().repeat().call(decision_height_down_click),
    mouse_parent_end(),
    mouse_end(),
};

void GAUGE_CALL callback(void*, int32_t service, uint32_t) {
    if (service == kServiceUpdate) refresh(chain.root(), kSingleLayout);
}
}  // namespace

constinit GaugeHeaderB700 adi_efis_single_header =
    header700("adi_efis_single", chain.element_list(), 100).routines(kSharedRoutines).mouse(mouse).callback(callback);

}  // namespace jetpanel
