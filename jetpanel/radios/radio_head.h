// The VHF radio control heads of the main panel: nav1, nav2 and comm1 are
// one gauge given three sets of data. Each has an active frequency window
// (the host's frequency), a standby window (the head's own frequency), a
// transfer button that swaps the two and a dual concentric tuning knob
// (outer ring megahertz, inner ring kilohertz) that tunes the standby only.
//
// Inputs: the panel lights and power, the host's active frequency (binary-
// coded decimal), for comm1 the 25 kHz channel spacing. Outputs: the window
// texts, the lit face, the transfer key event carrying the new active
// frequency; nav1 also lifts the glideslope alert inhibit on every transfer
// and tuning click.
#pragma once

#include <array>
#include <cstdint>

#include "jetpanel/jetpanel.h"
#include "jetpanel/radios/radio_logic.h"

namespace jetpanel::radio {

enum class Band { kNav, kComm };

// Everything one head is made of beyond the shared layout.
struct RadioHead {
    gauge::GaugeHeaderB700* header;
    gauge::SimVar active_frequency;  // binary-coded decimal, four digits without the leading 1
    gauge::KeyEvent transfer_event;  // value: the new active frequency, binary-coded decimal
    Band band;
    bool clears_glideslope_inhibit;
    TuningState* state;  // module-wide: standby frequency and the comm step phases
};

// Chain positions.
enum Position : uint32_t { kHead, kLitFace, kActiveWindow, kStandbyWindow, kChannelMark };

// The work behind the callbacks (radio_head.cpp).
void refresh(const RadioHead& head);
void transfer(const RadioHead& head);
void tune(const RadioHead& head, Knob knob);
double GAUGE_CALL active_window_text(gauge::String700* e);
double standby_window_text(const RadioHead& head, gauge::String700* e);

// Per-head entry points the host calls, bound to the head's data.
template <const RadioHead& H>
void GAUGE_CALL gauge_callback(void*, int32_t service, uint32_t) {
    if (service == gauge::kServiceUpdate) refresh(H);
}
template <const RadioHead& H>
double GAUGE_CALL standby_window(gauge::String700* e) {
    return standby_window_text(H, e);
}
template <const RadioHead& H>
int32_t GAUGE_CALL transfer_button(gauge::ClickPoint*, uint32_t) {
    transfer(H);
    return 0;
}
template <const RadioHead& H, Knob K>
int32_t GAUGE_CALL knob(gauge::ClickPoint*, uint32_t) {
    tune(H, K);
    return 0;
}

// ------------------------------------------------------------ element table

inline constexpr uint32_t kDigitColour = gauge::rgb(152, 126, 6);
inline constexpr uint32_t kWindowColour = gauge::rgb(16, 16, 16);
inline constexpr int32_t kWindowChars = 6;  // "117.95"
inline constexpr uint32_t kFlags6 = gauge::kErase | gauge::kBright;
inline constexpr uint32_t kFlags7 = gauge::kTransparent | gauge::kErase | gauge::kBright;

using RadioFailures = gauge::FailureList<3>;
using RadioHighlights = gauge::HighlightList<2>;

// Where the two kinds of head put their face, windows and knob areas.
struct Rect {
    int32_t x, y, w, h;
};
struct Layout {
    uint32_t head_bitmap;
    uint32_t face_bitmap;
    int32_t face_x, face_y;
    Rect active, standby;  // window boxes: position and size
    Rect transfer, mhz_down, khz_down, khz_up, mhz_up;
};
inline constexpr Layout kNavLayout{5392, 5395, 6, 6, {27, 21, 57, 19}, {119, 21, 57, 19},
                                   {89, 22, 25, 24}, {129, 48, 18, 36}, {147, 48, 17, 36}, {164, 48, 17, 36},
                                   {181, 48, 18, 36}};
inline constexpr Layout kCommLayout{5408, 5411, 16, 6, {24, 22, 60, 17}, {116, 22, 60, 17},
                                    {89, 22, 22, 20}, {132, 47, 16, 38}, {148, 47, 16, 38}, {164, 47, 16, 38},
                                    {180, 47, 16, 38}};

// A frequency window: six characters in the radio font, highlighted in its own colour.
constexpr gauge::StringB700 frequency_window(const Rect& r, const RadioFailures& fail) {
    return gauge::string700().at(r.x, r.y).box(r.w, r.h).chars(kWindowChars).flags(kFlags6).failures(fail)
        .font("Quartz", 900).colours(kDigitColour, kWindowColour, kDigitColour).align(gauge::kTextCentred);
}

// The chain of a NAV head; a COMM head adds the channel mark at kChannelMark.
template <const RadioHead& H, class... Extra>
constexpr auto radio_chain(const Layout& L, const RadioFailures& fail, const RadioHighlights& highlights,
                           Extra... extra) {
    using namespace gauge;
    return Chain{H.header,
        image700(L.head_bitmap).at(0, 0).flags(kTransparent),                                        // 0
        image700(L.face_bitmap).at(L.face_x, L.face_y).flags(kFlags7).failures(fail),                // 1
        frequency_window(L.active, fail).sources(H.active_frequency).highlights(highlights)
            .callback(active_window_text),                                                           // 2
        frequency_window(L.standby, fail).callback(standby_window<H>),                               // 3
        extra...,                                                                                    // 4 comm only
    };
}

// COMM: the small mark below the active window, always shown.
constexpr gauge::StaticImageB700 channel_mark(const RadioFailures& fail) {
    return gauge::image700(5414).at(41, 48).flags(kFlags7).failures(fail);
}

// The mouse list: transfer button, then the knob from left to right.
template <const RadioHead& H>
constexpr std::array<gauge::MouseRectB, 8> radio_mouse(const Layout& L) {
    using namespace gauge;
    auto child = [](const Rect& r) { return mouse_child(r.x, r.y, r.w, r.h); };
    return {
        mouse_parent(),
        child(L.transfer).hand().single().call(transfer_button<H>),
        child(L.mhz_down).down_arrow().repeat().call(knob<H, Knob::kMhzDown>),
        child(L.khz_down).down_arrow().repeat().call(knob<H, Knob::kKhzDown>),
        child(L.khz_up).up_arrow().repeat().call(knob<H, Knob::kKhzUp>),
        child(L.mhz_up).up_arrow().repeat().call(knob<H, Knob::kMhzUp>),
        mouse_parent_end(),
        mouse_end(),
    };
}

}  // namespace jetpanel::radio
