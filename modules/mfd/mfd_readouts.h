// Value scalings and readout formats shared by the two engine-data displays.
//
// Readouts narrow the source to a 32-bit float and scale it there; the
// division by 1.8 is done in double precision and, for temperatures, the
// quotient is narrowed to float again before printing. Needles do the same
// arithmetic in doubles throughout.
#pragma once

#include "frame/gauge_frame.h"

namespace mfd {

enum class Scale { kIdentity, kTemperature, kPer1000, kPer200, kPer600 };

constexpr double needle_value(Scale s, double v) {
    switch (s) {
        case Scale::kIdentity: return v;
        case Scale::kTemperature: return (v - 516) / 1.8;
        case Scale::kPer1000: return v / 1000;
        case Scale::kPer200: return v / 200;
        case Scale::kPer600: return v / 600;
    }
    return v;
}

inline double readout_value(Scale s, double v) {
    const float f = static_cast<float>(v);
    switch (s) {
        case Scale::kIdentity: return f;
        case Scale::kTemperature: return static_cast<float>(static_cast<double>(f - 516.0f) / 1.8);
        case Scale::kPer1000: return f / 1000.0f;
        case Scale::kPer200: return f / 200.0f;
        case Scale::kPer600: return f / 600.0f;
    }
    return f;
}

template <Scale S>
double GAUGE_CALL needle(gauge::Needle800* e) {
    return needle_value(S, e->source.f64());
}

// Format is one of "%3.0f", "%3.1f", "%6.0f", read once here at compile time.
template <Scale S, const char* Format>
double GAUGE_CALL readout(gauge::String800* e) {
    const double shown = readout_value(S, e->source[0].f64());
    gauge::write_fixed<gauge::fixed_format(Format)>(e, shown);
    return shown;
}

inline constexpr char kWhole[] = "%3.0f";
inline constexpr char kTenths[] = "%3.1f";
inline constexpr char kWide[] = "%6.0f";

// Common settings of every display element.
constexpr uint32_t kDisplayFlags = gauge::kTransparent | gauge::kErase | gauge::kFlag80;
constexpr int32_t kReadoutChars = 16960;
constexpr uint32_t kWhite = gauge::rgb(255, 255, 255);
constexpr uint32_t kBlack = gauge::rgb(0, 0, 0);

constexpr gauge::NeedleB700 dial_needle(uint32_t bitmap, int32_t x, int32_t y, gauge::SimVar source) {
    return gauge::needle800(bitmap).at(x, y).pivot(19, 0).flags(kDisplayFlags).source(source).max_turn(0);
}
constexpr gauge::StringB800 readout_text(int32_t x, int32_t y, gauge::SimVar source, int32_t width,
                                         uint32_t background = kBlack) {
    return gauge::string800()
        .at(x, y)
        .flags(kDisplayFlags)
        .sources(source)
        .box(width, 14)
        .colours(kWhite, background, background)
        .font("Arial", 300, 1)
        .align(gauge::kTextTopLeft)
        .chars(kReadoutChars);
}
constexpr gauge::IconB800 display_icon(uint32_t bitmap, int32_t images, int32_t x, int32_t y, gauge::SimVar source) {
    return gauge::icon800(bitmap, images).at(x, y).flags(kDisplayFlags).source(source).word_92_value(3);
}

}  // namespace mfd
