// N1 (fan speed) of each engine, percent, on a 0 to 120 % dial: the needle,
// four rolling drums to a tenth of a percent, a limit light above 106 %, and
// an N1 reference marker with its own readout, set in whole percent (0 to
// 120) by two click areas. The reference is the crew's own and is not sent
// to the simulator. The two gauges differ in the variable they read, their
// background, the N1 needles' turning limit, the order of their failure
// lists and the readout's highlight list.
//
// Reads variables: Engine1N1Percent (624), Engine2N1Percent (643), PanelLights (10), PanelPower (753).
// The lists include what `engine_dial.h` and `engine_dial.cpp` do for it.
#include "jetpanel/engines/engine_dial.h"

namespace jetpanel {
namespace {
using namespace gauge;
using namespace engines;

// Each engine's reference setting, whole percent; kept while the module is loaded.
uint16_t reference_1 = kN1ReferenceInitial;
uint16_t reference_2 = kN1ReferenceInitial;
DialState state_1{};
DialState state_2{};

enum Position : uint32_t {
    kFace,
    kLitFace,
    kLimitLight,
    kReferenceReadout,
    kDrumTenths,
    kDrumUnits,
    kDrumTens,
    kDrumHundreds,
    kDayMarker,
    kDayNeedle,
    kNightMarker,
    kNightNeedle,
};
// Marker and needle switch together: day 8 and 9, night 10 and 11.
constexpr NightSet kNight{kLitFace, kDayMarker, kNightMarker, 2};

template <uint16_t& R>
double GAUGE_CALL marker_value(Needle700*) {
    return R;
}
template <uint16_t& R>
double GAUGE_CALL reference_text(String700* e) {
    format_n1_reference(e->buffer, e->char_count, R);
    return R;
}
template <uint16_t& R>
int32_t GAUGE_CALL reference_up(ClickPoint*, uint32_t) {
    R = n1_reference_up(R);
    return 0;
}
template <uint16_t& R>
int32_t GAUGE_CALL reference_down(ClickPoint*, uint32_t) {
    R = n1_reference_down(R);
    return 0;
}

constexpr uint32_t kReadoutGreen = rgb(35, 255, 17);
constexpr uint32_t kMarkerBitmap = 5670;

template <uint16_t& R>
constexpr StringB700 reference_readout(const LargeDialLook& L, const HighlightRecord* highlights) {
    StringB700 s = string700().at(48, 98).box(55, 23).chars(5).font("Quartz", 400)
                       .colours(kReadoutGreen, rgb(0, 0, 0), kReadoutGreen).align(kTextCentred).flags(kLitFlags)
                       .callback(reference_text<R>);
    s.String700::highlights = highlights;
    return with_failures(s, L.display_failures);
}
template <uint16_t& R>
constexpr NeedleB700 marker(uint32_t flags) {
    return with_scale(needle700(kMarkerBitmap).at(kPivot, kPivot).flags(flags).pivot(-53, 8).callback(marker_value<R>),
                      scale_of(kN1Scale));
}

template <DialState& S, uint16_t& R>
constexpr auto n1_chain(const void* header, const LargeDialLook& L, SimVar n1, const HighlightRecord* highlights) {
    return Chain{header,
        dial_face(L.face),                          //  0 background
        lit_face(L),                                //  1 lit face, night only
        limit_light(L),                             //  2 limit light
        reference_readout<R>(L, highlights),        //  3 reference readout
        drum<S, 0>(L),                              //  4 tenths drum
        drum<S, 1>(L),                              //  5 units drum
        drum<S, 2>(L),                              //  6 tens drum
        drum<S, 3>(L),                              //  7 hundreds drum: a 1 or nothing
        marker<R>(kDayNeedleFlags),                 //  8 day reference marker
        day_needle<S>(L, n1),                       //  9 day N1 needle
        marker<R>(kNightNeedleFlags),               // 10 night reference marker
        night_needle<S>(L, n1),                     // 11 night N1 needle
    };
}

constexpr auto kDisplayFailures1 = failure_list(Failure{2, 0}, Failure{20, 3});
constexpr auto kNeedleFailures1 = failure_list(Failure{20, 2});
constexpr auto kHighlights1 = highlight_list(HighlightRecord{16, 0, 1}, HighlightRecord{16, 0, 2});

constexpr LargeDialLook kLook1{
    .face = 5649,
    .lit_face = 5654,
    .lit_face_at = 5,
    .lit_face_failures = nullptr,
    .limit_x = 92,
    .limit_y = 64,
    .drum_x = {90, 77, 64, 54},
    .display_failures = kDisplayFailures1.data(),
    .day_needle_flags = kDayNeedleFlags,
    .needle_from_gauge = false,
    .scale = scale_of(kN1Scale),
    .needle_max_turn = 0,
    .needle_failures = kNeedleFailures1.data(),
};
constexpr LargeDialLook kLook2{
    .face = 5648,
    .lit_face = 5654,
    .lit_face_at = 5,
    .lit_face_failures = nullptr,
    .limit_x = 92,
    .limit_y = 64,
    .drum_x = {90, 77, 64, 54},
    .display_failures = kDisplayFailures.data(),
    .day_needle_flags = kDayNeedleFlags,
    .needle_from_gauge = false,
    .scale = scale_of(kN1Scale),
    .needle_max_turn = 9,
    .needle_failures = kNeedleFailures.data(),
};

constinit auto chain_1 =
    n1_chain<state_1, reference_1>(&n1_1_header, kLook1, SimVar::Engine1N1Percent, kHighlights1.records);
constinit auto chain_2 = n1_chain<state_2, reference_2>(&n1_2_header, kLook2, SimVar::Engine2N1Percent, nullptr);

constexpr DialRule kRule1{SimVar::Engine1N1Percent, Reading::kPlain, kTenthsDrum, kLimitLight, kN1LimitPercent,
                          kNight, &state_1};
constexpr DialRule kRule2{SimVar::Engine2N1Percent, Reading::kPlain, kTenthsDrum, kLimitLight, kN1LimitPercent,
                          kNight, &state_2};

// Increase on the right, decrease on the left.
constinit MouseRectB mouse_1[] = {
    mouse_parent(),
    mouse_child(136, 119, 16, 32).up_arrow().repeat().call(reference_up<reference_1>),
    mouse_child(119, 119, 16, 32).down_arrow().repeat().call(reference_down<reference_1>),
    mouse_parent_end(),
    mouse_end(),
};
constinit MouseRectB mouse_2[] = {
    mouse_parent(),
    mouse_child(136, 119, 16, 32).up_arrow().repeat().call(reference_up<reference_2>),
    mouse_child(119, 119, 16, 32).down_arrow().repeat().call(reference_down<reference_2>),
    mouse_parent_end(),
    mouse_end(),
};
}  // namespace

constinit GaugeHeaderB700 n1_1_header = header700("n1_1", chain_1.element_list(), 100)
    .routines(kSharedRoutines).mouse(mouse_1).callback(dial_callback<chain_1, kRule1>);
constinit GaugeHeaderB700 n1_2_header = header700("n1_2", chain_2.element_list(), 100)
    .routines(kSharedRoutines).mouse(mouse_2).callback(dial_callback<chain_2, kRule2>);

}  // namespace jetpanel
