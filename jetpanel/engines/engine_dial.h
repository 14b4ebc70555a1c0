// The engine dial template shared by the main panel's engine instruments.
//
// A large dial (N1, N2, EGT, fuel flow) is a background, a lit face for
// night, a limit light (all but fuel flow), four rolling digit drums and a
// needle in a day and a night version; the N1 dials add a reference marker
// and its readout. A small dial (oil pressure, oil temperature, oil quantity,
// vibration) is a dial, a lit dial and the two needles. The gauges differ only
// in what they read, their scale, their limit and a few bitmaps and failure
// lists, so each is declared as data over the builders and the one refresh
// below (n1.cpp, n2.cpp, egt.cpp, fuel_flow.cpp, oil_*.cpp, vibration.cpp).
//
// Inputs: panel lights and power, the gauge's engine variable. Outputs:
// the lit set by night rule N1, the limit light, the drum positions and the
// needle value when it is computed by the gauge.
#pragma once

#include <cstdint>

#include "jetpanel/engines/engine_logic.h"
#include "jetpanel/engines/engine_scales.h"
#include "jetpanel/jetpanel.h"

namespace jetpanel::engines {

// ------------------------------------------------------------ state

// What a large dial keeps between refreshes (module-wide, one per gauge):
// its drum positions and the value its needles show when the gauge computes
// it (the EGT in degrees Celsius). Recomputed on every refresh.
struct DialState {
    RollingDrums drums;
    double value;
};

// ------------------------------------------------------------ the refresh

inline constexpr uint32_t kNoPosition = 0xFFFFFFFFu;

// The lit face and the needles the panel lights switch: at night the lit
// face and the night needles show and the day needles hide, by day the
// reverse. Day and night needles sit at consecutive chain positions.
struct NightSet {
    uint32_t lit_face;
    uint32_t first_day_needle;
    uint32_t first_night_needle;
    uint32_t needles;
};

// What the dial's value is made of.
enum class Reading : uint8_t {
    kNone,        // small dials: the needles read their own variables
    kPlain,       // the engine variable as it is
    kEgtCelsius,  // the raw exhaust gas temperature in degrees Celsius, 0 without power
};

// Everything a dial's refresh needs to know.
struct DialRule {
    gauge::SimVar source;    // looked up after the panel lights and power; SimVar{} for none
    Reading reading;
    int lowest_place;        // decimal place of the lowest drum (kTenthsDrum ...)
    uint32_t limit_light;    // chain position, or kNoPosition
    double limit;            // the light comes on above it
    NightSet night;
    DialState* state;        // null for the small dials
};

// Service 10 of every engine dial: look up the panel lights, the panel power
// and the engine variable, switch the lit set by night rule N1, then set the
// limit light and the drums from the dial's value.
void refresh_dial(gauge::ElementHeader* root, const DialRule& rule);

template <auto& kChain, const DialRule& kRule>
void GAUGE_CALL dial_callback(void*, int32_t service, uint32_t) {
    if (service == gauge::kServiceUpdate) refresh_dial(kChain.root(), kRule);
}

// Value callbacks of the drums and of needles that show the gauge's value.
template <DialState& S, int K>
double GAUGE_CALL drum_position(gauge::MovingImage700*) {
    return S.drums.d[K];
}
template <DialState& S>
double GAUGE_CALL dial_value(gauge::Needle700*) {
    return S.value;
}

// ------------------------------------------------------------ shared records

inline constexpr uint32_t kFaceFlags = gauge::kTransparent;
inline constexpr uint32_t kLitFlags = gauge::kTransparent | gauge::kErase | gauge::kBright;
inline constexpr uint32_t kDrumFlags = gauge::kErase | gauge::kBright;
inline constexpr uint32_t kDayNeedleFlags = gauge::kTransparent | gauge::kErase;
inline constexpr uint32_t kNightNeedleFlags = kLitFlags | gauge::kFlag80;

// The failure lists most engine elements carry: displays and needles.
inline constexpr auto kDisplayFailures = gauge::failure_list(gauge::Failure{20, 3}, gauge::Failure{2, 0});
inline constexpr auto kNeedleFailures = gauge::failure_list(gauge::Failure{20, 2}, gauge::Failure{2, 0});

inline constexpr auto kN1Scale = gauge::nonlinearity(kN1Dial);
inline constexpr auto kN2Scale = gauge::nonlinearity(kN2Dial);
inline constexpr auto kFuelFlowScale = gauge::nonlinearity(kFuelFlowDial);
inline constexpr auto kEgtScale = gauge::nonlinearity(kEgtDial);
inline constexpr auto kOilPressureScale = gauge::nonlinearity(kOilPressureDial);
inline constexpr auto kOilTemperatureScale = gauge::nonlinearity(kOilTemperatureDial);
inline constexpr auto kOilQuantityScale = gauge::nonlinearity(kOilQuantityDial);
inline constexpr auto kVibrationScale = gauge::nonlinearity(kVibrationDial);

// A needle scale as the records hold it.
struct Scale {
    const gauge::NonlinearityEntry* points;
    int32_t count;
};
template <size_t N>
constexpr Scale scale_of(const gauge::Nonlinearity<N>& n) {
    return Scale{n.entries, n.count};
}

// ------------------------------------------------------------ large dials

// The readout bitmaps every large dial shares.
inline constexpr uint32_t kLimitLightBitmap = 5667;
inline constexpr uint32_t kDayNeedleBitmap = 5651;
inline constexpr uint32_t kNightNeedleBitmap = 5657;
inline constexpr int32_t kPivot = 75;  // needles turn about (75,75)

// The four drum strips, lowest first; each is seen through the window bitmap
// at the next id. The lower three run 0..9 and a second 0 (range 10 to 0),
// the top one holds a 1 above a blank (range 1 to 0).
struct DrumStrip {
    uint32_t bitmap;
    int32_t y;
    double top;
};
inline constexpr DrumStrip kDrumStrips[4] = {{5658, 27, 10}, {5660, 33, 10}, {5660, 33, 10}, {5664, 33, 1}};

// What sets one large dial's records apart.
struct LargeDialLook {
    uint32_t face;
    uint32_t lit_face;
    int32_t lit_face_at;                 // the lit face sits at (n, n)
    const gauge::FailureRecord* lit_face_failures;
    int32_t limit_x, limit_y;
    int32_t drum_x[4];                   // lowest drum first
    const gauge::FailureRecord* display_failures;  // limit light, readout and drums
    uint32_t day_needle_flags;
    bool needle_from_gauge;              // the needles show DialState::value, not a variable
    Scale scale;
    int32_t needle_max_turn;             // degrees per refresh, 0 = no limit
    const gauge::FailureRecord* needle_failures;
};

template <class E>
constexpr E with_failures(E e, const gauge::FailureRecord* list) {
    e.header.failures = list;
    return e;
}
constexpr gauge::NeedleB700 with_scale(gauge::NeedleB700 n, const Scale& s) {
    n.nonlinearity = s.points;
    n.nonlinearity_count = s.count;
    return n;
}

constexpr gauge::StaticImageB700 dial_face(uint32_t bitmap) {
    return gauge::image700(bitmap).at(0, 0).flags(kFaceFlags);
}
constexpr gauge::StaticImageB700 lit_face(const LargeDialLook& L) {
    return with_failures(gauge::image700(L.lit_face).at(L.lit_face_at, L.lit_face_at).flags(kLitFlags),
                         L.lit_face_failures);
}
constexpr gauge::StaticImageB700 limit_light(const LargeDialLook& L) {
    return with_failures(gauge::image700(kLimitLightBitmap).at(L.limit_x, L.limit_y).flags(kLitFlags),
                         L.display_failures);
}
template <DialState& S, int K>
constexpr gauge::MovingImageB700 drum(const LargeDialLook& L) {
    return with_failures(gauge::moving700(kDrumStrips[K].bitmap).at(L.drum_x[K], kDrumStrips[K].y).flags(kDrumFlags)
                             .y_axis(gauge::SimVar{}, kDrumStrips[K].top, 0).y_callback(drum_position<S, K>),
                         L.display_failures);
}
template <DialState& S>
constexpr gauge::NeedleB700 large_needle(const LargeDialLook& L, uint32_t bitmap, uint32_t flags,
                                         gauge::SimVar source) {
    gauge::NeedleB700 n = gauge::needle700(bitmap).at(kPivot, kPivot).flags(flags).pivot(20, 3)
                              .max_turn(L.needle_max_turn);
    if (L.needle_from_gauge)
        n.callback(dial_value<S>);
    else
        n.source(source);
    return with_failures(with_scale(n, L.scale), L.needle_failures);
}
template <DialState& S>
constexpr gauge::NeedleB700 day_needle(const LargeDialLook& L, gauge::SimVar source) {
    return large_needle<S>(L, kDayNeedleBitmap, L.day_needle_flags, source);
}
template <DialState& S>
constexpr gauge::NeedleB700 night_needle(const LargeDialLook& L, gauge::SimVar source) {
    return large_needle<S>(L, kNightNeedleBitmap, kNightNeedleFlags, source);
}

// N2 and EGT: a large dial with a limit light.
namespace limit_dial {
enum Position : uint32_t {
    kFace,
    kLitFace,
    kLimitLight,
    kLowestDrum,
    kDrum1,
    kDrum2,
    kTopDrum,
    kDayNeedle,
    kNightNeedle,
};
inline constexpr NightSet kNight{kLitFace, kDayNeedle, kNightNeedle, 1};
}  // namespace limit_dial

template <DialState& S>
constexpr auto limit_dial_chain(const void* header, const LargeDialLook& L, gauge::SimVar source) {
    return gauge::Chain{header,
        dial_face(L.face),             // background
        lit_face(L),                   // lit face, night only
        limit_light(L),                // limit light
        drum<S, 0>(L),                 // lowest drum
        drum<S, 1>(L),
        drum<S, 2>(L),
        drum<S, 3>(L),                 // top drum: a 1 or nothing
        day_needle<S>(L, source),
        night_needle<S>(L, source),
    };
}

// Fuel flow: a large dial without a limit light.
namespace plain_dial {
enum Position : uint32_t {
    kFace,
    kLitFace,
    kLowestDrum,
    kDrum1,
    kDrum2,
    kTopDrum,
    kDayNeedle,
    kNightNeedle,
};
inline constexpr NightSet kNight{kLitFace, kDayNeedle, kNightNeedle, 1};
}  // namespace plain_dial

template <DialState& S>
constexpr auto plain_dial_chain(const void* header, const LargeDialLook& L, gauge::SimVar source) {
    return gauge::Chain{header,
        dial_face(L.face),             // background
        lit_face(L),                   // lit face, night only
        drum<S, 0>(L),                 // lowest drum
        drum<S, 1>(L),
        drum<S, 2>(L),
        drum<S, 3>(L),                 // top drum: a 1 or nothing
        day_needle<S>(L, source),
        night_needle<S>(L, source),
    };
}

// ------------------------------------------------------------ small dials

// What sets one small dial apart (the layout is common: a 151 x 151 dial, a
// 134 x 134 lit dial at (8,8), the needles turning about (75,75)).
struct SmallDialLook {
    uint32_t face;
    uint32_t lit_face;
    uint32_t day_needle;
    uint32_t night_needle;
    int32_t needle_pivot_x, needle_pivot_y;  // inside the needle bitmap
    Scale scale;
    int32_t needle_max_turn;
    const gauge::FailureRecord* needle_failures;
};

namespace small_dial {
enum Position : uint32_t {
    kFace,
    kLitFace,
    kDayNeedle,
    kNightNeedle,
};
inline constexpr NightSet kNight{kLitFace, kDayNeedle, kNightNeedle, 1};
inline constexpr int32_t kLitFaceAt = 8;
}  // namespace small_dial

constexpr gauge::NeedleB700 small_needle(const SmallDialLook& L, uint32_t bitmap, uint32_t flags,
                                         gauge::SimVar source, gauge::Needle700::Callback value) {
    return with_failures(with_scale(gauge::needle700(bitmap).at(kPivot, kPivot).flags(flags)
                                        .pivot(L.needle_pivot_x, L.needle_pivot_y).source(source)
                                        .max_turn(L.needle_max_turn).callback(value),
                                    L.scale),
                         L.needle_failures);
}

// `source` is the needles' own variable (SimVar{} for none) and `value` their
// value callback (null: the host shows the variable).
constexpr auto small_dial_chain(const void* header, const SmallDialLook& L, gauge::SimVar source,
                                gauge::Needle700::Callback value) {
    using namespace small_dial;
    return gauge::Chain{header,
        dial_face(L.face),                                                           // dial
        gauge::image700(L.lit_face).at(kLitFaceAt, kLitFaceAt).flags(kLitFlags),     // lit dial, night only
        small_needle(L, L.day_needle, kDayNeedleFlags | gauge::kFlag80, source, value),
        small_needle(L, L.night_needle, kNightNeedleFlags, source, value),
    };
}

// The small dials look up only the panel lights and power (and whatever
// their needles need besides), have no drums and no limit light.
constexpr DialRule small_dial_rule(gauge::SimVar also_looked_up = gauge::SimVar{}) {
    return DialRule{also_looked_up, Reading::kNone, 0, kNoPosition, 0, small_dial::kNight, nullptr};
}

// ------------------------------------------------------------ mouse

// The dials without click areas carry a parent rectangle and nothing in it.
struct NoClickAreas {
    gauge::MouseRectB rects[3];
};
constexpr NoClickAreas no_click_areas() {
    return NoClickAreas{{gauge::mouse_parent(), gauge::mouse_parent_end(), gauge::mouse_end()}};
}

}  // namespace jetpanel::engines
