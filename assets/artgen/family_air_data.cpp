// Artwork: the airspeed indicator, the altimeter and the altitude alert
// light. Both dials are laid out from the tables their needles use.
#include <string>

#include "assets/artgen/artgen.h"
#include "jetpanel/flight/air_data_scales.h"

namespace art {

namespace {

using namespace colour;
using jetpanel::kAirspeedDial;
using jetpanel::kAirspeedPivotX;
using jetpanel::kAirspeedPivotY;
using jetpanel::kAltimeterDial;
using jetpanel::kAltimeterPivotX;
using jetpanel::kAltimeterPivotY;

// Background and digit colours of the number drums, one set for the day artwork and one for the
// lit. Strips get both through digit_drum and the window tiles take the background directly, so a
// strip and its tile match only while both use these constants.
const Rgb kDrumBgDay = rgb(20, 20, 22), kDrumBgLit = rgb(36, 31, 24);
const Rgb kDrumFgDay = rgb(232, 232, 226), kDrumFgLit = rgb(255, 242, 196);

Rgb mark_colour(bool lit) { return lit ? kMarkLit : kMarkDay; }

// The rectangle passed in is the dark opening itself. The grey surround reaches 2 px beyond it on
// every side and must be drawn first, or it would cover the opening.
void counter_window(Canvas& c, double x, double y, double w, double h) {
    c.round_rect(x - 2, y - 2, w + 4, h + 4, 2, rgb(70, 72, 76));
    c.rect(x, y, w, h, rgb(12, 12, 13));
}

// Airspeed dial; (ox, oy) is where this bitmap sits in the gauge.
void airspeed_face(Canvas& c, double ox, double oy, bool lit) {
    // Moves the pivot from gauge coordinates into those of this bitmap. The marks and legends
    // below are shifted by the same origin, so a face drawn for (11, 8) lines up with the day dial
    // when it is laid at that point.
    const double cx = kAirspeedPivotX - ox, cy = kAirspeedPivotY - oy;
    if (!lit) {
        square_case(c, cx, cy, 128);
        knob(c, 25, 246, 20, 0);
        c.text(25, 218, "SPD", 7, kLegendDay);
    } else {
        c.circle(cx, cy, 124, rgb(30, 27, 22));
    }
    // The scale takes the gauge pivot and the origin separately, so cx and cy, which are already
    // shifted, must not be passed here.
    Scale s = scale_of(kAirspeedDial, kAirspeedPivotX, kAirspeedPivotY, ox, oy);
    s.mark = mark_colour(lit);
    s.glow = lit;
    s.major_len = 13;
    s.minor_len = 7;
    s.numeral_size = 15;
    s.numeral_inset = 13;
    // Marks come every 5 with majors every 20 up to 250, then every 10 with majors every 50. The
    // second run starts at 260 because 250 already has its mark from the first.
    draw_marks(c, s, 60, 250, 5, 20);
    draw_marks(c, s, 260, 450, 10, 50);
    // 180 and 200 lie close together on this scale: 180 has its mark only.
    for (double v : {60, 80, 100, 120, 140, 160, 200, 250, 300, 350, 400, 450})
        draw_numeral(c, s, v, std::to_string(static_cast<int>(v)), v < 100 ? 14 : 15);
    const Rgb leg = lit ? kLegendLit : kLegendDay;
    // Legends left of the pivot, clear of the counter windows and the numerals.
    if (lit) {
        c.glow_text(cx - 62, cy - 8, "KNOTS", 9, leg);
        c.glow_text(cx - 62, cy + 6, "AIRSPEED", 7, leg);
    } else {
        c.text(cx - 62, cy - 8, "KNOTS", 9, leg);
        c.text(cx - 62, cy + 6, "AIRSPEED", 7, leg);
        // Each readout is a 28 px high window joined at its right end by a 46 px high opening for
        // a taller drum. In the lower one the window spans x 96 to 177 and the tall opening takes
        // the last 29 px, 148 to 177. The heights equal the window values of the drum strips
        // registered below, so change them together.
        counter_window(c, 96 - ox, 166 - oy, 81, 28);
        c.rect(148 - ox, 156 - oy, 29, 46, rgb(12, 12, 13));
        counter_window(c, 112 - ox, 73 - oy, 26, 28);
        c.rect(138 - ox, 63 - oy, 29, 46, rgb(12, 12, 13));
        c.text(105 - ox, 86 - oy, ".", 16, leg);
        c.text(182 - ox, 86 - oy, "M", 10, leg);
    }
    c.circle(cx, cy, 7, rgb(60, 62, 66));
}

// The value min stands at the top of the strip and max at the bottom, so min may be the larger:
// (10, 0) runs from 10 down to 0.
Drum digit_drum(double min, double max, double window, bool lit, double size = 0) {
    Drum d;
    d.min = min;
    d.max = max;
    d.window = window;
    d.fg = lit ? kDrumFgLit : kDrumFgDay;
    d.bg = lit ? kDrumBgLit : kDrumBgDay;
    d.size = size;
    return d;
}

void striped_flag(Canvas& c, double x, double y, double w, double h, const std::string& text, Rgb a, Rgb b) {
    c.rect(x, y, w, h, a);
    cairo_t* cr = c.cr();
    // The stripes overrun the flag at both ends, so they are clipped to it. The save and restore
    // keep the clip from cutting off the legend and whatever is drawn on this canvas afterwards.
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    // Each stripe is 5 px wide, leans by the full height of the flag and repeats every 10 px.
    // Starting at -h fills the top left corner: with h = 30 the first stripe has its foot at x -
    // 30 and its top at x.
    for (double k = -h; k < w; k += 10) c.polygon({x + k, y + h, x + k + 5, y + h, x + k + 5 + h, y, x + k + h, y}, b);
    cairo_restore(cr);
    // A legend gets a dark plate 6 px wider than its measured text, over the middle 60% of the
    // height. For h = 22 the plate starts 4.4 px down and is 13.2 px high. An empty text leaves
    // plain stripes.
    if (!text.empty()) {
        const double tw = c.text_width(text, h * 0.55, Font::kSansBold) + 6;
        c.rect(x + (w - tw) / 2, y + h * 0.2, tw, h * 0.6, rgb(16, 16, 16));
        c.text(x + w / 2, y + h / 2, text, h * 0.5, rgb(250, 250, 250));
    }
}

// Altimeter face; (ox, oy) where this bitmap sits in the gauge.
void altimeter_face(Canvas& c, double ox, double oy, bool lit) {
    const double cx = kAltimeterPivotX - ox, cy = kAltimeterPivotY - oy;
    if (!lit) {
        square_case(c, cx, cy, 118);
        knob(c, 30, 240, 24, 0);
        knob(c, 230, 240, 24, 0);
        c.text(30, 208, "BARO", 7, kLegendDay);
        c.text(230, 208, "REF", 7, kLegendDay);
    } else {
        c.circle(cx, cy, 114, rgb(30, 27, 22));
    }
    Scale s = scale_of(kAltimeterDial, kAltimeterPivotX, kAltimeterPivotY, ox, oy);
    s.mark = mark_colour(lit);
    s.glow = lit;
    s.major_len = 14;
    s.minor_len = 7;
    s.numeral_size = 20;
    s.numeral_inset = 14;
    // The dial is numbered in hundreds from 0 to 9, so the marks end at 980 and the numerals at
    // 900; 1000 gets neither.
    draw_marks(c, s, 0, 980, 20, 100);
    for (int v = 0; v <= 900; v += 100) draw_numeral(c, s, v, std::to_string(v / 100));
    const Rgb leg = lit ? kLegendLit : kLegendDay;
    // Takes gauge coordinates and subtracts the origin itself, so callers must not shift them
    // first.
    auto label = [&](double x, double y, const std::string& t, double size) {
        if (lit)
            c.glow_text(x - ox, y - oy, t, size, leg);
        else
            c.text(x - ox, y - oy, t, size, leg);
    };
    label(132, 63, "ALT", 9);
    label(132, 128, "100 FEET", 7);
    label(99, 205, "MB", 7);
    label(171, 205, "IN", 7);
    if (!lit) {
        // The window heights, 40 and 23, are those given to the altitude and pressure drum strips
        // in register_air_data.
        counter_window(c, 60 - ox, 79 - oy, 141, 40);
        counter_window(c, 64 - ox, 174 - oy, 63, 23);
        counter_window(c, 139 - ox, 174 - oy, 70, 23);
        c.text(172 - ox, 190 - oy, ".", 12, leg);
    }
    c.circle(cx, cy, 8, rgb(60, 62, 66));
}

}  // namespace

// Pairs each bitmap id with the painter that draws it. Painters capture what they need by value,
// so they do not depend on this function's locals when they run.
void register_air_data() {
    const char* m = "jetpanel";
    // ---- airspeed
    add(m, 5184, [](Canvas& c) { airspeed_face(c, 0, 0, false); });
    add(m, 5187, [](Canvas& c) { airspeed_face(c, 11, 8, true); });
    // Needles are drawn at angle 0, pointing right from the pivot given as the first two numbers.
    // Here that is (6, 6.5) with the tip 110 px away, at x = 116.
    add(m, 5190, [](Canvas& c) {
        NeedleStyle st;
        st.width = 5;
        st.tail = 5;
        st.hub = 5.5;
        needle(c, 6, 6.5, 110, 0, st);
    });
    add(m, 5196, [](Canvas& c) {
        NeedleStyle st;
        st.width = 5;
        st.tail = 5;
        st.colour = kRed;
        needle(c, 6, 6.5, 110, 0, st);
        // Eight white bars, at x = 20 to 104 in steps of 12, stay short of the tip at x = 116. The
        // cap is drawn last so that it covers the pivot end.
        for (double x = 20; x < 108; x += 12) c.rect(x, 4.5, 6, 4, kWhite);
        c.circle(6, 6.5, 5, rgb(70, 72, 76));
    });
    // Selected-speed marker: a bug on the rim, 100..122 px from the pivot.
    add(m, 5193, [](Canvas& c) {
        // A 20 px square with a notch cut into its left edge, the edge nearer the pivot. The notch
        // is deepest at mid height, y = 11.
        c.polygon({1, 1, 21, 1, 21, 21, 1, 21, 1, 14, 9, 11, 1, 8}, rgb(255, 120, 20));
    });
    add(m, 5225, [](Canvas& c) {
        c.polygon({0, 5, 8, 0.5, 33, 0.5, 33, 9.5, 8, 9.5}, kWhite);
        c.rect(12, 3.5, 18, 3, rgb(40, 40, 42));
    });
    // These strips end at 0 and use the day colours. One that starts at 10 has a place beyond 9
    // for the drum to roll into.
    auto drums = [m](uint32_t id, double min, double window, bool) {
        add(m, id, [min, window](Canvas& c) { drum_strip(c, digit_drum(min, 0, window, false)); });
    };
    drums(5206, 10, 46, false);
    drums(5209, 10, 28, false);
    drums(5212, 9, 28, false);
    drums(5199, 10, 46, false);
    drums(5203, 9, 28, false);
    // Each id here is that of a strip above plus one: the window tile that goes with it.
    for (uint32_t id : {5200u, 5204u, 5207u, 5210u, 5213u}) add(m, id, [](Canvas& c) { drum_window(c, kDrumBgDay); });
    add(m, 5216, [](Canvas& c) { striped_flag(c, 0, 0, 50, 36, "", rgb(230, 230, 230), rgb(24, 24, 24)); });
    add(m, 5219, [](Canvas& c) { striped_flag(c, 0, 0, 21, 30, "", rgb(255, 150, 30), rgb(24, 24, 24)); });
    add(m, 5222, [](Canvas& c) {
        const Rgb red = rgb(220, 30, 24), white = rgb(240, 240, 240);
        striped_flag(c, 41, 0, 55, 30, "", red, white);  // the Mach drums stand over it
        striped_flag(c, 70, 44, 52, 22, "VMO", red, white);
        striped_flag(c, 4, 44, 56, 22, "OFF", red, white);
        striped_flag(c, 25, 86, 80, 26, "", red, white);  // under the airspeed drums
    });

    // ---- altimeter
    add(m, 5232, [](Canvas& c) { altimeter_face(c, 0, 0, false); });
    add(m, 5233, [](Canvas& c) { altimeter_face(c, 17, 18, true); });
    for (bool lit : {false, true}) {
        // Tens drum in 20-ft steps: 00 20 40 60 80 00 over values 0..10.
        add(m, lit ? 5257 : 5244, [lit](Canvas& c) {
            // With a step of 2 the label gets 0, 2, 4 up to 10 and prints ten times that.
            // Unhandled, the two ends would read 0 and 100, so both are written 00.
            Drum d = digit_drum(10, 0, 40, lit, 22);
            d.step = 2;
            d.label = [](int v) { return v == 0 || v == 10 ? std::string("00") : std::to_string(v * 10); };
            drum_strip(c, d);
        });
        add(m, lit ? 5254 : 5241, [lit](Canvas& c) { drum_strip(c, digit_drum(10, 0, 40, lit, 26)); });
        add(m, lit ? 5248 : 5235, [lit](Canvas& c) { drum_strip(c, digit_drum(10, 0, 40, lit, 30)); });
        // Ten-thousands: a green block in place of 0.
        add(m, lit ? 5251 : 5238, [lit](Canvas& c) {
            Drum d = digit_drum(9, 0, 40, lit, 30);
            d.label = [](int v) { return v == 0 ? std::string() : std::to_string(v); };
            drum_strip(c, d);
            // The block is painted after the strip, in the place the empty label left free. The 20
            // is half of the 40 px window and the travel is 360 px, so y is 380 and the block
            // covers 368 to 392.
            const double y = 20 + 9.0 / 9.0 * 360;  // value 0 at the bottom of the travel
            c.rect(5, y - 12, 20, 24, lit ? rgb(60, 230, 90) : rgb(30, 170, 60));
        });
        // The bool picks the row: false is the day set, true the lit one.
        const uint32_t windows[2][4] = {{5236, 5239, 5242, 5245}, {5249, 5252, 5255, 5258}};
        for (uint32_t id : windows[lit]) add(m, id, [lit](Canvas& c) { drum_window(c, lit ? kDrumBgLit : kDrumBgDay); });
    }
    // This strip runs the other way from the altitude drums, with 0 at the top and 9 at the
    // bottom.
    add(m, 5264, [](Canvas& c) { drum_strip(c, digit_drum(0, 9, 23, false, 18)); });
    add(m, 5265, [](Canvas& c) { drum_window(c, kDrumBgDay); });
    add(m, 5260, [](Canvas& c) {
        NeedleStyle st;
        st.width = 7;
        st.tail = 10;
        st.hub = 10;
        needle(c, 10, 11.5, 105, 0, st);
    });
    add(m, 5263, [](Canvas& c) { c.polygon({1, 1, 16, 1, 16, 18, 1, 18, 1, 12, 8, 9.5, 1, 7}, rgb(255, 120, 20)); });
    // The altimeter's flags lie under its drums, which would hide a legend: stripes only.
    add(m, 5267, [](Canvas& c) { striped_flag(c, 0, 0, 139, 38, "", rgb(220, 30, 24), rgb(240, 240, 240)); });
    add(m, 5270, [](Canvas& c) { striped_flag(c, 0, 0, 71, 40, "", rgb(200, 200, 200), rgb(28, 28, 28)); });
    add(m, 5273, [](Canvas& c) { striped_flag(c, 0, 0, 71, 40, "", rgb(255, 246, 210), rgb(60, 52, 40)); });

    // ---- altitude alert
    add(m, 5168, [](Canvas& c) { legend_light(c, 0, 0, 78, 36, {"ALTITUDE", "ALERT"}, kAmber, false); });
    add(m, 5171, [](Canvas& c) { legend_light(c, 0, 0, 78, 36, {"ALTITUDE", "ALERT"}, kAmber, true); });
}

}  // namespace art
