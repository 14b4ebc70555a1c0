// ADF 1 receiver head: tunes the host's own ADF. It keeps no frequency of
// its own: the drums read the host's two binary-coded ADF words, and every
// knob click reads them, steps the frequency and sends it whole back to the
// host, with the rotary click.
//
// Reads variables: AdfFrequencyBcd (16), AdfExtendedFrequencyBcd (18), PanelLights (10), PanelPower (753).
// Sends key events: AdfFrequencySet, AdfFrequencySetAlt, AdfExtendedFrequencySet.
// Plays: Jetpanel_rotary_click.wav.
// The lists include what `adf_common.h` does for it.
#include "jetpanel/radios/adf_common.h"

namespace jetpanel {
namespace {
using namespace gauge;
using namespace adf;

// Each drum reads the host word its record names.
template <int Place>
double GAUGE_CALL word_digit(MovingImage700* e) { return adf1_drum(e->y_source.u32(), Place); }

constexpr auto kFail = failure_list(Failure{20, 3}, Failure{21, 3}, Failure{5, 3});

constinit AdfChain chain = adf_chain(&adf1_header, kFail, DrumCallbacks{
    .tenths = word_digit<0>,     // extended word: tenths in its units place
    .units = word_digit<0>,
    .tens = word_digit<1>,
    .hundreds = word_digit<2>,
    .thousands = word_digit<2>,  // extended word: thousands in its hundreds place
});

// A click: split the host's frequency, step it, send it back, click.
template <HostFrequency (*Step)(HostFrequency)>
int32_t GAUGE_CALL turn(ClickPoint*, uint32_t) {
    const uint32_t word = read_var_u32(SimVar::AdfFrequencyBcd);
    const uint32_t extended = read_var_u32(SimVar::AdfExtendedFrequencyBcd);
    const HostWords sent = host_words(Step(split(word, extended)));
    trigger_key_event(KeyEvent::AdfFrequencySet, sent.adf);
    trigger_key_event(KeyEvent::AdfFrequencySetAlt, sent.adf);
    trigger_key_event(KeyEvent::AdfExtendedFrequencySet, sent.extended);
    sound::play_sound(rotary_click_sound);
    return 0;
}

constinit AdfMouseList mouse = adf_mouse(KnobFunctions{
    .hundreds_down = turn<hundreds_down>,
    .tens_down = turn<tens_down>,
    .fine_down = turn<fine_down>,
    .fine_up = turn<fine_up>,
    .tens_up = turn<tens_up>,
    .hundreds_up = turn<hundreds_up>,
});

void GAUGE_CALL callback(void*, int32_t service, uint32_t) {
    switch (service) {
        case kServiceInstall:
            sound::load_sound(rotary_click_sound);
            read_var(SimVar::AdfFrequencyBcd);
            read_var(SimVar::AdfExtendedFrequencyBcd);
            break;
        case kServiceUpdate: {
            const PanelLighting panel = read_panel_lighting();
            read_var(SimVar::AdfFrequencyBcd);
            read_var(SimVar::AdfExtendedFrequencyBcd);
            switch_adf_lit_set(chain.root(), panel.n1());
            break;
        }
        case kServiceRemove:
            sound::unload_sound(rotary_click_sound);
            break;
        default:
            break;
    }
}
}  // namespace

constinit GaugeHeaderB700 adf1_header =
    header700("adf1", chain.element_list(), 100).routines(kSharedRoutines).mouse(mouse.rects).callback(callback);

}  // namespace jetpanel
