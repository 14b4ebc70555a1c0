// COM1 radio head: 118.000-136.975 MHz, in 50 kHz steps or, with the host's
// 25 kHz channel spacing on, one 25 kHz channel at the start of each run of
// kilohertz steps.
//
// Reads variables: Com1ActiveFrequencyBcd (23), Com25KhzSpacing (618), PanelLights (10), PanelPower (753).
// Sends key events: Com1ActiveFrequencySet.
// The lists include what `radio_head.h` and `radio_head.cpp` do for it.
#include "jetpanel/radios/radio_head.h"

namespace jetpanel {

extern gauge::GaugeHeaderB700 comm1_header;

namespace {
using namespace gauge;
using namespace radio;

radio::TuningState comm1_state{2655, 0, 0};  // standby 126.55 at module load, no step phase

constexpr RadioHead kComm1{&comm1_header, SimVar::Com1ActiveFrequencyBcd, KeyEvent::Com1ActiveFrequencySet,
                           Band::kComm, false, &comm1_state};
constexpr RadioFailures kFail = failure_list(Failure{21, 3}, Failure{20, 3}, Failure{9, 3});
constexpr RadioHighlights kHighlights = highlight_list(HighlightRecord{4, 0, 2}, HighlightRecord{5, 3, 5});

constinit auto chain = radio_chain<kComm1>(kCommLayout, kFail, kHighlights, channel_mark(kFail));
constinit auto mouse = radio_mouse<kComm1>(kCommLayout);
}  // namespace

constinit GaugeHeaderB700 comm1_header = header700("comm1", chain.element_list(), 100)
    .routines(kSharedRoutines).mouse(mouse.data()).callback(gauge_callback<kComm1>);

}  // namespace jetpanel
