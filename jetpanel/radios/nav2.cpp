// NAV2 radio head: 108.00-117.95 MHz on the host's second navigation receiver.
//
// Reads variables: Nav2ActiveFrequencyBcd (27), Com25KhzSpacing (618), PanelLights (10), PanelPower (753).
// Sends key events: Nav2ActiveFrequencySet.
// The lists include what `radio_head.h` and `radio_head.cpp` do for it.
#include "jetpanel/radios/radio_head.h"

namespace jetpanel {

extern gauge::GaugeHeaderB700 nav2_header;

namespace {
using namespace gauge;
using namespace radio;

radio::TuningState nav2_state{1700, 0, 0};  // standby 117.00 at module load

constexpr RadioHead kNav2{&nav2_header, SimVar::Nav2ActiveFrequencyBcd, KeyEvent::Nav2ActiveFrequencySet,
                          Band::kNav, false, &nav2_state};
constexpr RadioFailures kFail = failure_list(Failure{21, 3}, Failure{20, 3}, Failure{15, 3});
constexpr RadioHighlights kHighlights = highlight_list(HighlightRecord{8, 0, 2}, HighlightRecord{9, 3, 5});

constinit auto chain = radio_chain<kNav2>(kNavLayout, kFail, kHighlights);
constinit auto mouse = radio_mouse<kNav2>(kNavLayout);
}  // namespace

constinit GaugeHeaderB700 nav2_header = header700("nav2", chain.element_list(), 100)
    .routines(kSharedRoutines).mouse(mouse.data()).callback(gauge_callback<kNav2>);

}  // namespace jetpanel
