// The radio heads' refresh, windows, transfer and tuning, shared by nav1,
// nav2 and comm1.
#include "jetpanel/radios/radio_head.h"

namespace jetpanel::radio {

using namespace gauge;

namespace {
ElementHeader* root(const RadioHead& head) { return head.header->element_list[0]; }
}  // namespace

void refresh(const RadioHead& head) {
    const PanelLighting panel = read_panel_lighting();
    // The value is dropped here; the active window formats its text from its own source.
    read_var(head.active_frequency);
    if (head.band == Band::kComm) read_var(SimVar::Com25KhzSpacing);
    // Only the face lights up; the windows show whatever the panel's state.
    set_visible(root(head), kLitFace, panel.n1());
}

double GAUGE_CALL active_window_text(String700* e) {
    const uint32_t bcd = e->source[0].u32();
    format_frequency(e->buffer, e->char_count, bcd_digits(bcd));
    return bcd;
}

// Digits and return value come from the same standby number: 1795 prints as 117.95 and returns
// 0x1795.
double standby_window_text(const RadioHead& head, String700* e) {
    const uint32_t standby = head.state->standby;
    format_frequency(e->buffer, e->char_count, decimal_digits(standby));
    return to_bcd(standby);
}

void transfer(const RadioHead& head) {
    // Both halves of the swap are worked out before the standby is overwritten: active 0x1030 with
    // standby 1795 leaves 1030 and sends 0x1795.
    const Transfer t = radio::transfer(read_var_u32(head.active_frequency), head.state->standby);
    head.state->standby = t.standby;
    trigger_key_event(head.transfer_event, t.active_bcd);
    if (head.clears_glideslope_inhibit) gs_inhibit = 0;
    // With 25 kHz channels on, cleared phases make the next kilohertz click a single channel step,
    // 126.55 up to 126.57, rather than 50 kHz.
    head.state->up_phase = 0;
    head.state->down_phase = 0;
}

void tune(const RadioHead& head, Knob knob) {
    TuningState& s = *head.state;
    if (head.band == Band::kNav) {
        s.standby = nav_tune(s.standby, knob);
    } else {
        // Megahertz clicks skip the spacing lookup, since comm_tune uses the flag only for
        // kilohertz steps.
        const bool channels_25khz = (knob == Knob::kKhzUp || knob == Knob::kKhzDown) &&
                                    read_var(SimVar::Com25KhzSpacing) != 0;
        s = comm_tune(s, knob, channels_25khz);
    }
    if (head.clears_glideslope_inhibit) gs_inhibit = 0;
}

}  // namespace jetpanel::radio
