// Artwork: the small modules (supersonic fuel gauges, panel window buttons,
// fuel switches, course knob, gear handle, switch panel, master lights,
// sound-effect gauges, single-purpose indicators, engine-data displays).
// The cabin altitude, flap and display dials come from their needles' tables.
#include <cmath>
#include <string>

#include "assets/artgen/artgen.h"
#include "modules/indicators/indicator_scales.h"
#include "modules/mfd/mfd_scales.h"

namespace art {

namespace {

using namespace colour;

// Paints one of a button's three pictures: the surround (face false), the released face or the
// pressed face. With face false it returns before pressed is read, so that flag has no effect on
// the surround.
void panel_button(Canvas& c, int window, bool pressed, bool face) {
    // Surround (face false) or the button face (released / pressed).
    const char* const names[] = {"PANEL 30", "PANEL 31", "PANEL 32", "PANEL 34"};
    // The index picks the entry in both names and accent, so the two arrays must keep the same
    // order. Any window other than 30, 31 or 32 falls through to 3, the entry for PANEL 34.
    const int i = window == 30 ? 0 : window == 31 ? 1 : window == 32 ? 2 : 3;
    const Rgb accent[] = {rgb(70, 180, 255), rgb(255, 190, 60), rgb(60, 220, 110), rgb(230, 90, 230)};
    if (!face) {
        c.round_rect(0, 0, 112, 128, 10, rgb(70, 74, 78));
        c.round_rect(4, 4, 104, 120, 8, rgb(30, 32, 35));
        return;
    }
    // A pressed face moves 3 pixels right and down while its width and height shrink by 3, so its
    // right and bottom edges stay put: 10 + 92 = 102 released, 13 + 89 = 102 pressed. The face
    // therefore never runs over the surround's border.
    const double d = pressed ? 3 : 0;
    c.gradient_rect(10 + d, 10 + d, 92 - d, 106 - d, pressed ? rgb(44, 46, 50) : rgb(96, 100, 106),
                    pressed ? rgb(30, 32, 35) : rgb(54, 57, 61), 6);
    c.text_box(16 + d, 30 + d, 80 - d, 26, names[i], 20, pressed ? accent[i] : kLegendDay);
    // The strip under the name takes the window's accent colour when pressed and is dark grey
    // otherwise; its right edge stays at 82 in both states.
    c.round_rect(30 + d, 72 + d, 52 - d, 10, 3, pressed ? accent[i] : rgb(50, 52, 56));
}

// Both states use the same boxes and text size and differ just in colour, so swapping one picture
// for the other does not make the legend jump.
void fuel_legend(Canvas& c, int engine, bool lit) {
    c.round_rect(0, 0, 140, 20, 2, rgb(18, 18, 20));
    const std::string t = "ENG " + std::to_string(engine) + " FUEL OFF";
    if (lit) {
        c.gradient_rect(2, 2, 136, 16, rgb(90, 56, 10), rgb(70, 42, 6), 1.5);
        c.text_box(4, 2, 132, 16, t, 13, kAmber, Font::kCondensedBold);
    } else {
        c.gradient_rect(2, 2, 136, 16, rgb(44, 44, 42), rgb(32, 32, 31), 1.5);
        c.text_box(4, 2, 132, 16, t, 13, rgb(90, 84, 70), Font::kCondensedBold);
    }
}

// Draws the rod first and the knob over its end, so the joint is hidden.
void gear_lever(Canvas& c, bool up) {
    // The lever hangs in its slot, its wheel-shaped knob up or down.
    const double kx = 28.5, ky = up ? 26 : 122;
    // y 74 is midway between the knob's two heights, 26 and 122. The rod starts at the smaller of
    // ky and 74 and is 48 + 2 = 50 long: 26 to 76 when up, 74 to 124 when down. Changing one knob
    // height alone would make the two rods unequal.
    c.rect(25, std::min(ky, 74.0), 7, std::fabs(ky - 74) + 2, rgb(200, 202, 206));
    c.circle(kx, ky, 17, rgb(236, 236, 238));
    c.circle(kx, ky, 12, rgb(200, 200, 204));
    c.ring(kx, ky, 17, 15.5, rgb(120, 122, 126));
}

// Draws one small arc from a needle's calibration table, so the printed scale follows the same
// points as the table: a thin white band from 0 to max, a major mark at 0 and a minor one at half
// of max.
void mfd_arc(Canvas& c, const gauge::DialPoint* t, size_t n, const mfd::DialPivot& p, double max, double red) {
    Scale s;
    s.table = t;
    s.count = n;
    s.pivot_x = p.x;
    s.pivot_y = p.y;
    s.clockwise = true;
    s.mark = kWhite;
    s.major_len = 3;
    s.minor_len = 2;
    s.major_width = 1.2;
    s.minor_width = 1;
    draw_band(c, s, 0, max, 0, 1.2, kWhite);
    draw_mark(c, s, 0, true);
    draw_mark(c, s, max / 2, false);
    // The red band runs from red up to max. A red of 0, the template's default, means the arc has
    // no red part.
    if (red > 0) draw_band(c, s, red, max, 0, 2, kRed);
}

// Takes the table as an array reference so that N is deduced, then passes the full argument list
// on to the pointer version above; the six arguments match that one, so there is no recursion. The
// last point's value becomes the arc's maximum, which means a table must end with its largest
// value.
template <size_t N>
void mfd_arc(Canvas& c, const gauge::DialPoint (&t)[N], const mfd::DialPivot& p, double red = 0) {
    mfd_arc(c, t, N, p, t[N - 1].value, red);
}

// Paints the fixed background of either display page: shared fill and frame, then the labels and
// arcs of page one (two false) or page two. Arcs are placed by the pivots from mfd_scales.h, while
// the row labels have their own y values here, so moving a pivot means moving its label too.
void mfd_page(Canvas& c, bool two) {
    using namespace mfd;
    c.fill(rgb(3, 4, 6));
    c.frame(0, 0, 200, 225, 1, rgb(50, 54, 60));
    const Rgb label = rgb(120, 220, 255);
    if (!two) {
        c.text(8, 8, "ENG", 7, label, Align::kLeft);
        c.text(148, 11, "TAT", 7, label, Align::kRight);
        c.text(196, 11, "C", 7, label, Align::kRight);
        const char* const rows[] = {"N2", "EGT", "N1", "FF"};
        const double ys[] = {39, 81, 123, 155};
        for (int i = 0; i < 4; ++i) c.text(4, ys[i], rows[i], 8, label, Align::kLeft);
        mfd_arc(c, kN2Scale1, kN2Pivot[0]);
        mfd_arc(c, kN2Scale2, kN2Pivot[1]);
        mfd_arc(c, kN2Scale3, kN2Pivot[2]);
        // The three EGT arcs turn red from 950 to the end of their tables; the N1 and N2 arcs have
        // no red part.
        mfd_arc(c, kEgtScale1, kEgtPivot[0], 950);
        mfd_arc(c, kEgtScale2, kEgtPivot[1], 950);
        mfd_arc(c, kEgtScale3, kEgtPivot[2], 950);
        mfd_arc(c, kN1Scale1, kN1Pivot[0]);
        mfd_arc(c, kN1Scale2, kN1Pivot[1]);
        mfd_arc(c, kN1Scale3, kN1Pivot[2]);
        // The engine numbers 1 to 3 are placed 8 to the right of the N2 pivots, so the column
        // headings move along with the arcs.
        for (int e = 0; e < 3; ++e) c.text(kN2Pivot[e].x + 8, 20, std::to_string(e + 1), 7, label);
        // The FF row has no arc: it gets its label at y 155 and this multiplier ten pixels below.
        c.text(4, 165, "x1000", 6, label, Align::kLeft);
    } else {
        c.text(4, 14, "FUEL", 8, label, Align::kLeft);
        c.text(196, 14, "KG", 7, label, Align::kRight);
        const char* const rows[] = {"OIL P", "OIL T", "OIL Q"};
        const double ys[] = {44, 82, 122};
        for (int i = 0; i < 3; ++i) c.text(4, ys[i], rows[i], 8, label, Align::kLeft);
        mfd_arc(c, kPressScale1, kPressPivot[0]);
        mfd_arc(c, kPressScale2, kPressPivot[1]);
        mfd_arc(c, kPressScale3, kPressPivot[2]);
        // Oil temperature is the one group on this page with a red part, from 160 upwards; the
        // pressure and quantity arcs are plain.
        mfd_arc(c, kTempScale1, kTempPivot[0], 160);
        mfd_arc(c, kTempScale2, kTempPivot[1], 160);
        mfd_arc(c, kTempScale3, kTempPivot[2], 160);
        mfd_arc(c, kQtyScale1, kQtyPivot[0]);
        mfd_arc(c, kQtyScale2, kQtyPivot[1]);
        mfd_arc(c, kQtyScale3, kQtyPivot[2]);
        for (int e = 0; e < 3; ++e) c.text(kPressPivot[e].x + 8, 26, std::to_string(e + 1), 7, label);
    }
}

// Fills its canvas with a framed word. Frame, box and text size come from the canvas, so one
// function serves icons of different sizes. When off, col is ignored and frame and word turn grey;
// an empty text leaves the canvas untouched.
void mfd_icon(Canvas& c, const std::string& text, Rgb col, bool on) {
    if (text.empty()) return;
    c.frame(0, 0, c.width(), c.height(), 1, on ? col : rgb(60, 64, 70));
    c.text_box(2, 1, c.width() - 4, c.height() - 2, text, c.height(), on ? col : rgb(80, 86, 94), Font::kCondensedBold);
}

// Six steps of 60 degrees make a full turn, so steps 0 to 5 give 0 to 300 and a step 6 would
// repeat step 0.
void course_knob(Canvas& c, int step) { knob(c, 19.5, 19.5, 17, step * 60.0, rgb(34, 35, 38), true); }

}  // namespace

// Ties each picture, named by module and id, to a lambda that paints it. The lambdas get a canvas
// whose size is not set here, so their fixed coordinates have to suit the size that picture has
// elsewhere. Ids count within one module: 4096 and 8192 recur in many of them for unrelated
// pictures.
void register_small_modules() {
    // ---- supersonic fuel gauges
    add("sst_fuel_total", 4096, [](Canvas& c) {
        c.round_rect(0, 0, 82, 42, 4, rgb(60, 64, 68));
        c.rect(3, 7, 76, 28, rgb(6, 6, 7));
        c.text(41, 4, "TOTAL FUEL", 5, kLegendDay);
        c.text(79, 39, "KG", 5, kLegendDay, Align::kRight);
    });
    add("sst_fuel_gauge", 4096, [](Canvas& c) {
        c.round_rect(0, 0, 164, 41, 4, rgb(60, 64, 68));
        // The five drum windows are 27 wide but 26 apart, so neighbours share a one-pixel column
        // and no gap shows between them; the last ends at 105 + 27 = 132.
        for (int i = 0; i < 5; ++i) c.rect(1 + i * 26, 1, 27, 31, rgb(10, 10, 11));
        c.text(66, 37, "FUEL KG", 6, kLegendDay);
        c.text(148, 6, "LOW", 5, kLegendDay);
    });
    add("sst_fuel_gauge", 8192, [](Canvas& c) { lamp(c, 8.5, 8.5, 8, kAmber, true); });
    // Drum 0..9 from the top with a repeated 0 at the bottom: value 10 x digit.
    add("sst_fuel_gauge", 16384, [](Canvas& c) {
        Drum d;
        d.min = 0;
        // The range ends at 10 rather than 9 to make room for the repeated 0, which lets the drum
        // roll from 9 into 0 without a jump.
        d.max = 10;
        d.window = 30;
        d.size = 22;
        d.fg = kWhite;
        d.bg = rgb(16, 16, 17);
        drum_strip(c, d);
    });

    // ---- panel window buttons, one artwork per build
    for (int w : {30, 31, 32, 34}) {
        const std::string mod = "panel_toggle_" + std::to_string(w);
        // w is captured by value, so the lambda keeps its own window number after the loop has
        // moved on.
        add(mod, 4096, [w](Canvas& c) { panel_button(c, w, false, false); });
        add(mod, 8192, [w](Canvas& c) { panel_button(c, w, false, true); });
        add(mod, 8195, [w](Canvas& c) { panel_button(c, w, true, true); });
    }

    // ---- fuel switches, one module per engine, named for it
    for (int engine = 1; engine <= 3; ++engine) {
        const std::string mod = "fuel_switch_" + std::to_string(engine);
        add(mod, 255, [](Canvas& c) {
            c.round_rect(0, 0, 40, 70, 4, rgb(60, 64, 68));
            toggle_switch(c, 2, 18, 36, 50, -1);  // the legend strip above carries the words
        });
        // The lower id is the lit legend here and 4099 the dark one, the reverse of the
        // dark-then-lit order used for the master lights and the display icons.
        add(mod, 4096, [engine](Canvas& c) { fuel_legend(c, engine, true); });
        add(mod, 4099, [engine](Canvas& c) { fuel_legend(c, engine, false); });
    }

    // ---- course knob, gear handle, switch panel
    add("course_knob", 4096, [](Canvas& c) {
        // Both circles share the centre 19.5 with the knob, whose radius of 17 leaves a thin dark
        // ring inside the 17.5 circle.
        c.circle(19.5, 19.5, 19, rgb(70, 74, 78));
        c.circle(19.5, 19.5, 17.5, rgb(30, 32, 35));
    });
    // Ids rise by 3 per step: step 0 is 8192, step 1 is 8195 and step 5 is 8207.
    for (int i = 0; i < 6; ++i) add("course_knob", 8192 + 3 * i, [i](Canvas& c) { course_knob(c, i); });
    add("gear_handle", 4096, [](Canvas& c) {
        c.round_rect(0, 0, 57, 149, 5, rgb(60, 64, 68));
        // The slot is centred on x 28.5 like the lever, and spans y 8 to 141. The knob, with
        // radius 17, reaches from 9 to 139 over its two positions, so it stays within the slot's
        // ends.
        c.round_rect(22, 8, 13, 133, 5, rgb(12, 12, 13));
        c.text(46, 14, "UP", 6, kLegendDay);
        c.text(46, 136, "DN", 6, kLegendDay);
    });
    add("gear_handle", 8192, [](Canvas& c) { gear_lever(c, false); });
    add("gear_handle", 8195, [](Canvas& c) { gear_lever(c, true); });
    add("switch_panel", 4096, [](Canvas& c) { c.round_rect(0, 0, 20, 20, 3, rgb(60, 64, 68)); });
    add("switch_panel", 8192, [](Canvas& c) { toggle_switch(c, 0, 0, 20, 20, -1); });
    add("switch_panel", 8195, [](Canvas& c) { toggle_switch(c, 0, 0, 20, 20, 1); });

    // ---- master lights
    add("master_caution", 4096, [](Canvas& c) { legend_light(c, 0, 0, 41, 23, {"MASTER", "CAUTION"}, kAmber, false); });
    add("master_caution", 8192, [](Canvas& c) { legend_light(c, 0, 0, 41, 23, {"MASTER", "CAUTION"}, kAmber, true); });
    add("master_warning", 4096, [](Canvas& c) { legend_light(c, 0, 0, 41, 23, {"MASTER", "WARNING"}, kRed, false); });
    // This box is 22 high where the other three master light pictures use 23.
    add("master_warning", 8192, [](Canvas& c) { legend_light(c, 0, 0, 41, 22, {"MASTER", "WARNING"}, kRed, true); });

    // ---- sound-effect gauges
    add("attendant_chime", 1000, [](Canvas& c) {
        c.round_rect(0, 0, 36, 73, 4, rgb(60, 64, 68));
        c.circle(16.5, 16.5, 14, rgb(20, 20, 22));
        lamp(c, 16.5, 16.5, 13, kBlue, false);
        push_button(c, 6, 38, 24, 24, {"CALL"}, kLegendDay);
        c.text(18, 68, "ATTEND", 5.5, kLegendDay);
    });
    // The lit lamp has its centre at 13.5 in its own small picture and at 16.5 on the panel, with
    // the same radius of 13, so it covers the dark lamp exactly when placed at (3,3).
    add("attendant_chime", 3000, [](Canvas& c) { lamp(c, 13.5, 13.5, 13, kBlue, true); });
    add("turboprop_master", 4096, [](Canvas& c) {
        c.round_rect(0, 0, 128, 67, 5, rgb(60, 64, 68));
        c.round_rect(8, 6, 112, 55, 4, rgb(24, 25, 27));
        c.text(64, 4, "MASTER", 5, kLegendDay);
    });
    auto bar = [](Canvas& c, int pos) {
        // The master bar: centred, up (position 2) or down (position 1).
        const double y = pos == 0 ? 24 : pos == 2 ? 10 : 38;
        c.gradient_rect(12, y, 104, 20, rgb(225, 60, 50), rgb(150, 30, 24), 4);
        c.text(64, y + 10, pos == 0 ? "OFF" : pos == 2 ? "ON" : "GND PWR", 9, kWhite);
    };
    // The lambdas copy bar, a local of this function, so they do not depend on it after the
    // function returns. Ids do not follow the position numbers: 8195 is position 2 and 8198 is
    // position 1.
    add("turboprop_master", 8192, [bar](Canvas& c) { bar(c, 0); });
    add("turboprop_master", 8195, [bar](Canvas& c) { bar(c, 2); });
    add("turboprop_master", 8198, [bar](Canvas& c) { bar(c, 1); });

    // ---- single-purpose indicators
    add("autoland", 1000, [](Canvas& c) {
        c.round_rect(0, 0, 276, 312, 14, rgb(64, 68, 72));
        c.gradient_rect(12, 12, 252, 288, rgb(90, 94, 100), rgb(50, 53, 57), 10);
        c.rect(40, 50, 200, 200, rgb(8, 6, 6));
        // The frame starts 2 pixels outside the dark window and is 4 larger, so its 2-pixel line
        // surrounds the window without covering it.
        c.frame(38, 48, 204, 204, 2, rgb(130, 30, 30));
        c.text(138, 30, "AUTO LAND", 18, kLegendDay);
        c.text(138, 276, "PUSH TO ARM", 12, kLegendDay);
    });
    add("hud_heading", 4096, [](Canvas& c) {
        c.round_rect(0, 0, 56, 20, 2, rgb(20, 40, 24));
        c.frame(0, 0, 56, 20, 1, rgb(40, 160, 60), 2);
    });
    add("cabin_alt", 4096, [](Canvas& c) {
        using namespace indicators;
        round_case(c, kCabinAltitudePivotX, kCabinAltitudePivotY, 73, 69);
        // The scale comes from the needle's own table and pivot, so marks and needle agree. The
        // fields set below adjust its look and must follow this call, which fills the whole
        // struct.
        Scale s = scale_of(kCabinAltitudeDial, kCabinAltitudePivotX, kCabinAltitudePivotY);
        s.radius = 64;
        s.major_len = 8;
        s.minor_len = 4;
        s.numeral_size = 10;
        s.numeral_inset = 6;
        // Marks stand every 500 and are major every 1000, and the loop below puts a numeral at
        // each major one: 3000 prints as 3, to be read with the 1000 FT caption.
        draw_marks(c, s, 0, 8000, 500, 1000);
        for (int v = 0; v <= 8000; v += 1000) draw_numeral(c, s, v, std::to_string(v / 1000));
        c.text(73, 40, "CABIN ALT", 7, kLegendDay);
        c.text(73, 50, "1000 FT", 6, kLegendDay);
        c.text(50, 108, "DIFF PRESS", 5.5, kLegendDay);
    });
    add("cabin_alt", 8192, [](Canvas& c) {
        NeedleStyle st;
        st.width = 3.5;
        st.tail = 6;
        st.hub = 5;
        // The pivot is 7 from the left and top edges, more than the tail of 6 and the hub of 5, so
        // neither is cut off there.
        needle(c, 7, 7, 52, 0, st);
    });
    add("flap_indicator", 4096, [](Canvas& c) {
        using namespace indicators;
        // The face sits at (9,0) in the gauge.
        const double cx = kFlapPivotX - 9, cy = kFlapPivotY;
        c.circle(151, 151, 150, kBezel);
        c.circle(151, 151, 144, kFace);
        Scale s = scale_of(kFlapDial, kFlapPivotX, kFlapPivotY, 9, 0);
        s.major_len = 16;
        s.minor_len = 8;
        s.major_width = 3;
        s.numeral_size = 20;
        s.numeral_inset = 14;
        // From 0 to 45 there is a mark every 5 and a major one every 15; the numerals 0, 15, 30
        // and 45 sit at the major ones.
        draw_marks(c, s, 0, 45, 5, 15);
        for (int v : {0, 15, 30, 45}) draw_numeral(c, s, v, std::to_string(v));
        c.text(cx + 40, cy - 40, "FLAPS", 16, kLegendDay);
        c.circle(cx, cy, 10, rgb(60, 62, 66));
    });
    add("flap_indicator", 8192, [](Canvas& c) {
        NeedleStyle st;
        st.width = 8;
        st.tail = 14;
        st.hub = 14;
        needle(c, 16, 17.5, 102, 0, st);
    });

    // ---- engine-data displays
    add("mfd_one", 256, [](Canvas& c) { mfd_page(c, false); });
    add("mfd_two", 256, [](Canvas& c) { mfd_page(c, true); });
    add("mfd_one", 4352, [](Canvas& c) { c.rect(0, 0, 20, 1, kWhite); });
    // The same 20 by 1 white strip as in mfd_one, under another id: 4608 in mfd_one is the dark
    // PARK BRK icon.
    add("mfd_two", 4608, [](Canvas& c) { c.rect(0, 0, 20, 1, kWhite); });
    add("mfd_one", 4608, [](Canvas& c) { mfd_icon(c, "PARK BRK", kAmber, false); });
    add("mfd_one", 4609, [](Canvas& c) { mfd_icon(c, "PARK BRK", kAmber, true); });
    // Each base starts a group of three pictures: blank, START, RUN. For 4864 these are 4864, 4865
    // and 4866.
    for (uint32_t base : {4864u, 5120u, 5376u}) {
        // The blank state still needs a picture of its own, so it is registered with a lambda that
        // draws nothing.
        add("mfd_one", base, [](Canvas&) {});
        add("mfd_one", base + 1, [](Canvas& c) { mfd_icon(c, "START", kCyan, true); });
        add("mfd_one", base + 2, [](Canvas& c) { mfd_icon(c, "RUN", kGreen, true); });
    }
    add("mfd_one", 5632, [](Canvas& c) { mfd_icon(c, "STATUS", kCyan, false); });
    add("mfd_one", 5633, [](Canvas& c) { mfd_icon(c, "STATUS", kCyan, true); });
    // The STATUS pair has different ids in the two modules; 5376 in mfd_one is the blank picture
    // of the last group above.
    add("mfd_two", 5376, [](Canvas& c) { mfd_icon(c, "STATUS", kCyan, false); });
    add("mfd_two", 5377, [](Canvas& c) { mfd_icon(c, "STATUS", kCyan, true); });
}

}  // namespace art
