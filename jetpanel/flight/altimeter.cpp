// Altimeter: a hundreds pointer on a 0..1000 ft dial, a four-drum altitude
// counter with a NEG flag, millibar and inch-of-mercury setting windows, an
// OFF flag over the counter, a reference marker set by the right-hand knob
// and the barometric setting knob on the left, whose halves have the host
// send its setting events. Day and lit element sets; the panel lights pick
// one.
//
// Reads variables: IndicatedAltitudeFeet (74), AltimeterSettingMillibars (75), AltimeterSettingInHg (76),
//   PanelPower (753), PanelLights (10), AltimeterUnusedLookup (364).
// Sends key events: BarometricSettingDecrease, BarometricSettingIncrease.
#include "jetpanel/flight/air_data.h"
#include "jetpanel/flight/air_data_scales.h"
#include "jetpanel/jetpanel.h"

namespace jetpanel {

extern gauge::GaugeHeaderB700 altimeter_header;

namespace {
using namespace gauge;

// Counter drum positions, set on every refresh from the indicated altitude.
double alt_drum_tens = 0;
double alt_drum_hundreds = 0;
double alt_drum_thousands = 0;
double alt_drum_tenthousands = 0;
// Setting window digits: millibars units, tens, hundreds, thousands;
// inches of mercury tenths, hundredths, units, tens.
uint8_t baro_digits_mb[4] = {0, 0, 0, 0};
uint8_t baro_digits_inhg[4] = {0, 0, 0, 0};
enum MbDigit { kMbUnits, kMbTens, kMbHundreds, kMbThousands };
enum InHgDigit { kInHgTenths, kInHgHundredths, kInHgUnits, kInHgTens };
// Reference marker on the hundreds dial, feet (0..990).
uint16_t alt_ref_marker = 0;

enum Position : uint32_t {
    kDayFace,
    kLitFace,
    kInHundredthsDigit,  // 2..9: the day setting digits
    kInUnitsDigit,
    kInTensDigit,
    kInTenthsDigit,
    kMbThousandsDigit,
    kMbHundredsDigit,
    kMbTensDigit,
    kMbUnitsDigit,
    kTensDrum,  // 10..13: the day counter drums
    kHundredsDrum,
    kThousandsDrum,
    kTenThousandsDrum,
    kNegFlag,
    kOffFlag,
    kRefMarker,
    kPointer,
    kLitTensDrum,  // 18..21
    kLitTenThousandsDrum = kLitTensDrum + 3,
    kLitInHundredthsDigit,  // 22..29
    kLitMbUnitsDigit = kLitInHundredthsDigit + 7,
    kLitNegFlag,
    kLitRefMarker,
    kLitPointer,
};

// Value callbacks.
template <const uint8_t* Digits, int I>
double GAUGE_CALL digit(MovingImage700*) { return Digits[I]; }
double GAUGE_CALL tens_drum(MovingImage700*) { return alt_drum_tens; }
double GAUGE_CALL hundreds_drum(MovingImage700*) { return alt_drum_hundreds; }
double GAUGE_CALL thousands_drum(MovingImage700*) { return alt_drum_thousands; }
double GAUGE_CALL tenthousands_drum(MovingImage700*) { return alt_drum_tenthousands; }
double GAUGE_CALL ref_marker(Needle700*) { return alt_ref_marker; }
double GAUGE_CALL pointer(Needle700* e) { return hundreds_pointer_feet(e->source.f64()); }

constexpr auto kDialTable = nonlinearity(kAltimeterDial);

constexpr auto kFail = failure_list(Failure{20, 2}, Failure{7, 1});
constexpr uint32_t kDayDrum = kErase;
constexpr uint32_t kLitDrum = kErase | kBright;
constexpr uint32_t kDayNeedle = kTransparent | kErase;
constexpr uint32_t kLitNeedle = kTransparent | kErase | kBright;

// Setting digits: one 0..9 drum picture (5264, window 5265) in eight windows.
constexpr MovingImageB700 setting_digit(int32_t x, uint32_t flags, MovingImage700::Callback value) {
    return moving700(5264).at(x, 174).flags(flags).y_axis(SimVar{}, 0, 9).y_callback(value);
}
// Counter drums; each moving image shows through the window bitmap at the next id.
constexpr MovingImageB700 counter_drum(uint32_t bitmap, int32_t x, double top, uint32_t flags,
                                       MovingImage700::Callback value) {
    return moving700(bitmap).at(x, 79).flags(flags).failures(kFail).y_axis(SimVar{}, top, 0).y_callback(value);
}
constexpr NeedleB700 marker_needle(uint32_t flags) {
    return needle700(5263).at(132, 136).flags(flags).failures(kFail).pivot(-100, 9).table(kDialTable)
        .callback(ref_marker);
}
constexpr NeedleB700 pointer_needle(uint32_t flags) {
    return needle700(5260).at(132, 136).flags(flags).failures(kFail).pivot(10, 11)
        .source(SimVar::IndicatedAltitudeFeet).table(kDialTable).callback(pointer);
}

constinit Chain chain{&altimeter_header,
    image700(5232).at(0, 0).flags(kTransparent),                                     //  0 day face
    image700(5233).at(17, 18).flags(kTransparent | kErase | kBright),                //  1 lit face
    setting_digit(194, kDayDrum, digit<baro_digits_inhg, kInHgHundredths>),          //  2 inHg hundredths
    setting_digit(155, kDayDrum, digit<baro_digits_inhg, kInHgUnits>),               //  3 inHg units
    setting_digit(139, kDayDrum, digit<baro_digits_inhg, kInHgTens>),                //  4 inHg tens
    setting_digit(178, kDayDrum, digit<baro_digits_inhg, kInHgTenths>),              //  5 inHg tenths
    setting_digit(64, kDayDrum, digit<baro_digits_mb, kMbThousands>),                //  6 mb thousands
    setting_digit(80, kDayDrum, digit<baro_digits_mb, kMbHundreds>),                 //  7 mb hundreds
    setting_digit(96, kDayDrum, digit<baro_digits_mb, kMbTens>),                     //  8 mb tens
    setting_digit(112, kDayDrum, digit<baro_digits_mb, kMbUnits>),                   //  9 mb units
    counter_drum(5244, 158, 10, kDayDrum, tens_drum),                                // 10 tens (20-ft steps)
    counter_drum(5241, 132, 10, kDayDrum, hundreds_drum),                            // 11 hundreds
    counter_drum(5235, 91, 10, kDayDrum, thousands_drum),                            // 12 thousands
    counter_drum(5238, 60, 9, kDayDrum, tenthousands_drum),                          // 13 ten-thousands
    image700(5270).at(60, 78).flags(kErase),                                         // 14 NEG flag, day
    image700(5267).at(60, 79).flags(kTransparent | kErase),                          // 15 OFF flag
    marker_needle(kDayNeedle),                                                       // 16 reference marker
    pointer_needle(kDayNeedle),                                                      // 17 hundreds pointer
    counter_drum(5257, 158, 10, kLitDrum, tens_drum),                                // 18 lit counter drums
    counter_drum(5254, 132, 10, kLitDrum, hundreds_drum),                            // 19
    counter_drum(5248, 91, 10, kLitDrum, thousands_drum),                            // 20
    counter_drum(5251, 60, 9, kLitDrum, tenthousands_drum),                          // 21
    setting_digit(194, kLitDrum, digit<baro_digits_inhg, kInHgHundredths>),          // 22 lit setting digits
    setting_digit(155, kLitDrum, digit<baro_digits_inhg, kInHgUnits>),               // 23
    setting_digit(139, kLitDrum, digit<baro_digits_inhg, kInHgTens>),                // 24
    setting_digit(178, kLitDrum, digit<baro_digits_inhg, kInHgTenths>),              // 25
    setting_digit(64, kLitDrum, digit<baro_digits_mb, kMbThousands>),                // 26
    setting_digit(80, kLitDrum, digit<baro_digits_mb, kMbHundreds>),                 // 27
    setting_digit(96, kLitDrum, digit<baro_digits_mb, kMbTens>),                     // 28
    setting_digit(112, kLitDrum, digit<baro_digits_mb, kMbUnits>),                   // 29
    image700(5273).at(60, 78).flags(kErase | kBright),                               // 30 NEG flag, lit
    marker_needle(kLitNeedle),                                                       // 31 lit reference marker
    pointer_needle(kLitNeedle),                                                      // 32 lit hundreds pointer
};
static_assert(decltype(chain)::size == kLitPointer + 1);

int32_t GAUGE_CALL marker_down(ClickPoint*, uint32_t) {
    alt_ref_marker = ref_marker_down(alt_ref_marker);
    return 0;
}
int32_t GAUGE_CALL marker_up(ClickPoint*, uint32_t) {
    alt_ref_marker = ref_marker_up(alt_ref_marker);
    return 0;
}

// The barometric knob's halves carry the host's setting events; the host
// sends them itself.
constinit MouseRectB mouse[] = {
    mouse_parent(),
    mouse_child(0, 225, 36, 45).down_arrow().repeat().key(KeyEvent::BarometricSettingDecrease),
    mouse_child(37, 225, 36, 45).up_arrow().repeat().key(KeyEvent::BarometricSettingIncrease),
    mouse_child(206, 225, 36, 45).down_arrow().repeat().call(marker_down),
    mouse_child(243, 225, 36, 45).up_arrow().repeat().call(marker_up),
    mouse_parent_end(),
    mouse_end(),
};

void GAUGE_CALL callback(void*, int32_t service, uint32_t) {
    if (service != kServiceUpdate) return;
    ElementHeader* root = chain.root();
    const double altitude = read_var(SimVar::IndicatedAltitudeFeet);
    const double millibars = read_var(SimVar::AltimeterSettingMillibars);
    const double inches = read_var(SimVar::AltimeterSettingInHg);
    const double power = read_var(SimVar::PanelPower);
    const double lights = read_var(SimVar::PanelLights);
    read_var(SimVar::AltimeterUnusedLookup);

    millibar_digits(millibars, baro_digits_mb);
    inch_digits(inches, baro_digits_inhg);
    const AltitudeDrums drums = altitude_drums(altitude);
    alt_drum_tens = drums.tens;
    alt_drum_hundreds = drums.hundreds;
    alt_drum_thousands = drums.thousands;
    alt_drum_tenthousands = drums.tenthousands;

    // The lit set replaces the day set, element for element.
    // Lit by panel lights exactly on and panel power non-zero.
    const bool lit = PanelLighting{lights, power}.full_lights_any_power();
    switch_lit_set(root, lit,
                   Elements<kLitFace>{} + Run<kLitTensDrum, kLitMbUnitsDigit>{} +
                       Elements<kLitRefMarker, kLitPointer>{},
                   Run<kInHundredthsDigit, kTenThousandsDrum>{} + Elements<kRefMarker, kPointer>{});

    const bool negative = counter_negative(altitude);
    set_visible(root, kLitNegFlag, negative && lit);
    set_visible(root, kNegFlag, negative && !lit);

    set_visible(root, kOffFlag, power == 0);
}
}  // namespace

constinit GaugeHeaderB700 altimeter_header =
    header700("altimeter", chain.element_list(), 100).routines(kSharedRoutines).mouse(mouse).callback(callback);

}  // namespace jetpanel
