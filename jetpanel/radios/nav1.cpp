// NAV1 radio head: 108.00-117.95 MHz on the host's first navigation receiver.
// Its transfers and tuning clicks also lift the glideslope alert inhibit, so
// a newly tuned approach is watched again.
//
// Reads variables: Nav1ActiveFrequencyBcd (24), Com25KhzSpacing (618), PanelLights (10), PanelPower (753).
// Sends key events: Nav1ActiveFrequencySet.
// The lists include what `radio_head.h` and `radio_head.cpp` do for it.
// Writes shared state: gs_inhibit, cleared as its frequency changes.
#include "jetpanel/radios/radio_head.h"

namespace jetpanel {

extern gauge::GaugeHeaderB700 nav1_header;

namespace {
using namespace gauge;
using namespace radio;

radio::TuningState nav1_state{1030, 0, 0};  // standby 110.30 at module load

constexpr RadioHead kNav1{&nav1_header, SimVar::Nav1ActiveFrequencyBcd, KeyEvent::Nav1ActiveFrequencySet,
                          Band::kNav, true, &nav1_state};
constexpr RadioFailures kFail = failure_list(Failure{21, 3}, Failure{20, 3}, Failure{14, 3});
constexpr RadioHighlights kHighlights = highlight_list(HighlightRecord{6, 0, 2}, HighlightRecord{7, 3, 5});

constinit auto chain = radio_chain<kNav1>(kNavLayout, kFail, kHighlights);
constinit auto mouse = radio_mouse<kNav1>(kNavLayout);
}  // namespace

constinit GaugeHeaderB700 nav1_header = header700("nav1", chain.element_list(), 100)
    .routines(kSharedRoutines).mouse(mouse.data()).callback(gauge_callback<kNav1>);

}  // namespace jetpanel
