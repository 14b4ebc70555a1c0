// ADF 2 receiver head: tunes the second ADF receiver of the outside library
// (adf2_binding.h). The frequency is kept here in three parts and handed to
// the library with every click; the drums show the frequency the library
// reports (0 0 0 0 . 0 without the library).
//
// Reads variables: AdfFrequencyBcd (16), AdfExtendedFrequencyBcd (18), PanelLights (10), PanelPower (753).
// Plays: Jetpanel_rotary_click.wav.
// The lists include what `adf2_binding.h` and `adf2_binding.cpp` and `adf_common.h` do for it.
#include "jetpanel/radios/adf2_binding.h"
#include "jetpanel/radios/adf_common.h"

namespace jetpanel {
namespace {
using namespace gauge;
using namespace adf;

// Tenths of a kilohertz: the parts the knob tunes, and the frequency the
// library last reported (0 until the first refresh).
Adf2Parts adf2_parts = kAdf2Start;
uint32_t adf2_shown = 0;

// The drums ignore their source records and show the library's frequency.
template <Drum D>
double GAUGE_CALL shown_digit(MovingImage700*) { return adf2_drum(adf2_shown, D); }

constexpr auto kFail = failure_list(Failure{20, 3}, Failure{21, 3});

constinit AdfChain chain = adf_chain(&adf2_header, kFail, DrumCallbacks{
    .tenths = shown_digit<kTenthsDrum>,
    .units = shown_digit<kUnitsDrum>,
    .tens = shown_digit<kTensDrum>,
    .hundreds = shown_digit<kHundredsDrum>,
    .thousands = shown_digit<kThousandsDrum>,
});

void hand_over() { Adf2SetFrequency(static_cast<int32_t>(tenths_khz(adf2_parts))); }

template <Adf2Parts (*Step)(Adf2Parts)>
int32_t GAUGE_CALL turn(ClickPoint*, uint32_t) {
    adf2_parts = Step(adf2_parts);
    hand_over();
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
            adf2_user_install();
            hand_over();
            sound::load_sound(rotary_click_sound);
            break;
        case kServiceUpdate: {
            const PanelLighting panel = read_panel_lighting();
            switch_adf_lit_set(chain.root(), panel.n1());
            adf2_shown = static_cast<uint32_t>(Adf2Frequency());
            break;
        }
        case kServiceRemove:
            adf2_user_remove();
            sound::unload_sound(rotary_click_sound);
            break;
        default:
            break;
    }
}
}  // namespace

constinit GaugeHeaderB700 adf2_header =
    header700("adf2", chain.element_list(), 100).routines(kSharedRoutines).mouse(mouse.rects).callback(callback);

}  // namespace jetpanel
