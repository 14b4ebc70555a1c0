// Artwork: the radio heads (NAV, COMM, transponder, ADF), the marker beacon
// lights, the clock and the radio magnetic indicator.
#include <cmath>
#include <string>

#include "assets/artgen/artgen.h"
#include "assets/artgen/copies/flight_scales.h"

namespace art {

namespace {

using namespace colour;
using namespace copies;

const Rgb kHead = rgb(44, 46, 50);

// The arguments give the opening itself; the rim adds 3 units on every side. The NAV active window
// at (27,21), 57 by 19, therefore takes up 63 by 25 from (24,18), and neighbouring artwork has to
// allow for that.
void radio_window(Canvas& c, double x, double y, double w, double h) {
    c.round_rect(x - 3, y - 3, w + 6, h + 6, 3, rgb(22, 23, 25));
    c.rect(x, y, w, h, rgb(16, 16, 16));
}

// A dual concentric knob: outer ring and inner knob.
void dual_knob(Canvas& c, double cx, double cy, double r) {
    // The outer ring must come first, as the inner knob is painted over its middle. For r = 18 the
    // inner radius is 9.9.
    knob(c, cx, cy, r, 0, rgb(30, 31, 33));
    knob(c, cx, cy, r * 0.55, 0, rgb(40, 41, 44));
}

// The screws are placed from the right and bottom edges as well as the left and top, so they stay
// 6 units in from each corner when a head has another height, as with the 77 high transponder.
void head_plate(Canvas& c, double w, double h) {
    c.gradient_rect(0, 0, w, h, rgb(62, 66, 70), kHead, 4);
    c.frame(0, 0, w, h, 1.5, rgb(90, 94, 98), 4);
    screw(c, 6, 6, 2.5);
    screw(c, w - 6, 6, 2.5);
    screw(c, 6, h - 6, 2.5);
    screw(c, w - 6, h - 6, 2.5);
}

// NAV and COMM heads: active and standby windows, transfer button, dual knob.
void vhf_head(Canvas& c, bool comm) {
    // NAV and COMM share the plate but not the window sizes. ACTIVE and STBY are centred over
    // their windows: for COMM 24 + 60 / 2 = 54, for NAV 27 + 57 / 2 = 55.5. Moving a window means
    // moving its caption here and in vhf_lit.
    head_plate(c, 202, 85);
    const double y = comm ? 22 : 21, wh = comm ? 17 : 19, ww = comm ? 60 : 57;
    radio_window(c, comm ? 24 : 27, y, ww, wh);
    radio_window(c, comm ? 116 : 119, y, ww, wh);
    push_button(c, 89, 22, comm ? 22 : 25, comm ? 20 : 24, {"TFR"}, kLegendDay);
    dual_knob(c, 164, 66, 18);
    c.text(comm ? 54 : 55.5, 11, "ACTIVE", 6.5, kLegendDay);
    c.text(comm ? 146 : 147.5, 11, "STBY", 6.5, kLegendDay);
    c.text(20, 60, comm ? "COMM" : "NAV", 11, kLegendDay, Align::kLeft);
    c.text(110, 76, comm ? "MHz  kHz" : "MHz  kHz", 6.5, kLegendDay);
}

void vhf_lit(Canvas& c, bool comm) {
    // The lit face: the same legends glowing (the bitmap sits at (6,6) or (16,6)).
    const double ox = comm ? 16 : 6, oy = 6;
    legend(c, (comm ? 54 : 55.5) - ox, 11 - oy, "ACTIVE", 6.5, true);
    legend(c, (comm ? 146 : 147.5) - ox, 11 - oy, "STBY", 6.5, true);
    // The word is placed by a different anchor from the one in vhf_head, which starts it at x = 20
    // with left alignment, while this call passes no alignment. The two x values can't simply be
    // copied across.
    legend(c, (comm ? 38 : 34) - ox, 60 - oy, comm ? "COMM" : "NAV", 11, true);
    legend(c, 110 - ox, (comm ? 72 : 56) - oy, "MHz  kHz", 6.5, true);
}

// The three knobs are concentric and must be drawn from the largest to the smallest, or the later
// ones would be hidden.
void adf_head(Canvas& c) {
    head_plate(c, 202, 85);
    c.round_rect(64, 10, 72, 22, 3, rgb(22, 23, 25));
    c.rect(67, 12, 66, 18, rgb(16, 16, 16));
    c.circle(118, 27, 1.5, kWhite);
    knob(c, 99, 62, 22, 0, rgb(30, 31, 33));
    knob(c, 99, 62, 14, 0, rgb(38, 39, 42));
    knob(c, 99, 62, 7, 0, rgb(46, 47, 50));
    c.text(30, 24, "ADF", 11, kLegendDay);
    c.text(160, 24, "kHz", 8, kLegendDay);
    c.text(150, 62, "100  10  .5", 6.5, kLegendDay, Align::kLeft);
}

// The offset (8,11) turns the positions of adf_head into those of the lit bitmap, so ADF at
// (30,24) lands at (22,13).
void adf_lit(Canvas& c) {
    const double ox = 8, oy = 11;
    legend(c, 30 - ox, 24 - oy, "ADF", 11, true);
    legend(c, 160 - ox, 24 - oy, "kHz", 8, true);
    legend(c, 150 - ox, 62 - oy, "100 10 .5", 6.5, true, Align::kLeft);
}

// One description serves four strips: day or lit, plain or tenths. The background has to agree
// with the colour given to drum_window in register_radios, rgb(18, 18, 19) by day and rgb(34, 30,
// 24) when lit, or the strip would stand out from its window.
Drum radio_drum(bool lit, bool tenths) {
    Drum d;
    d.min = 0;
    d.max = 9;
    d.window = 16;
    d.fg = lit ? rgb(255, 238, 180) : rgb(232, 232, 226);
    d.bg = lit ? rgb(34, 30, 24) : rgb(18, 18, 19);
    d.font = Font::kCondensedBold;
    d.size = 13;
    // Tenths replace only the digit colour set above, so this has to come after that assignment;
    // size, range and background stay the same.
    if (tenths) d.fg = lit ? rgb(255, 200, 120) : rgb(210, 200, 170);
    return d;
}

// The RMI card: marks every 5 degrees, numerals every 30 (texture scale 2).
void rmi_card(Canvas& c, bool lit) {
    const double cx = 103, cy = 103, r = 100;
    const Rgb ink = lit ? kMarkLit : kMarkDay;
    c.circle(cx, cy, r + 2, lit ? rgb(34, 30, 24) : rgb(22, 23, 25));
    for (int d = 0; d < 360; d += 5) {
        double x1, y1, x2, y2;
        polar_xy(cx, cy, d, r, &x1, &y1);
        // A nonzero remainder means a 5 degree mark, which is short and thin; multiples of 10 get
        // the long, thick one.
        polar_xy(cx, cy, d, r - (d % 10 ? 7 : 13), &x2, &y2);
        c.line(x1, y1, x2, y2, d % 10 ? 1.5 : 2.5, ink);
    }
    const char* const names[] = {"N", "3", "6", "E", "12", "15", "S", "21", "24", "W", "30", "33"};
    for (int i = 0; i < 12; ++i) {
        double x, y;
        polar_xy(cx, cy, i * 30, r - 27, &x, &y);
        // Each numeral is moved to its place first and then turned about its own centre, so that
        // its foot faces the middle of the card and it reads upright when its heading is at the
        // top. cairo_rotate wants radians, hence the conversion. Without the save and restore pair
        // the moves and turns would add up from one numeral to the next.
        cairo_save(c.cr());
        cairo_translate(c.cr(), x, y);
        cairo_rotate(c.cr(), i * 30 * M_PI / 180);
        // Every third name is a cardinal letter (N, E, S, W) and gets the larger size.
        c.text(0, 0, names[i], i % 3 == 0 ? 22 : 18, ink);
        cairo_restore(c.cr());
    }
}

// RMI needles point right (+x) from their pivot at (41,7); the gauge turns them.
void rmi_needle(Canvas& c, bool second, bool lit) {
    // The second needle is told apart by shape as well as colour: two thin bars with a hollow head
    // in place of one solid bar. Both shapes are symmetric about y = 7.5, so they must be moved
    // together with the hub.
    const Rgb col = second ? (lit ? rgb(255, 250, 230) : rgb(230, 230, 226)) : (lit ? rgb(120, 255, 140) : rgb(60, 210, 90));
    if (!second) {
        c.rect(2, 6, 70, 3, col);
        c.polygon({83, 7.5, 70, 1.5, 70, 13.5}, col);
    } else {
        c.rect(2, 4, 68, 2, col);
        c.rect(2, 9, 68, 2, col);
        c.polygon({83, 7.5, 70, 0.5, 70, 14.5}, col);
        // The hollow is an opaque dark triangle laid over the head, not a hole, so the card
        // doesn't show through it.
        c.polygon({78, 7.5, 71, 4, 71, 11}, rgb(12, 12, 12));
    }
    c.circle(41, 7.5, 4, rgb(80, 82, 86));
}

// One flag sets both the highlighted word and the knob angle, so the pointer and the white label
// can't disagree.
void rmi_selector(Canvas& c, bool vor) {
    c.circle(22.5, 22.5, 21, rgb(58, 60, 64));
    c.text(9, 8, "ADF", 6.5, vor ? rgb(130, 130, 130) : kWhite);
    c.text(36, 8, "VOR", 6.5, vor ? kWhite : rgb(130, 130, 130));
    knob(c, 22.5, 26, 13, vor ? 35 : -35, rgb(34, 35, 38), true);
}

void rmi_body(Canvas& c) {
    c.gradient_rect(0, 0, 132, 160, rgb(64, 68, 72), rgb(40, 43, 46), 6);
    c.circle(65, 83, 56, rgb(26, 27, 29));
    c.circle(65, 83, 53, rgb(12, 12, 13));
    // Each recess is 49 wide with a 2 unit rim round a 45 by 16 opening. They span x = 15 to 64
    // and 66 to 115, which leaves 2 units between them.
    for (double x : {15.0, 66.0}) {
        c.round_rect(x, 9, 49, 20, 2, rgb(26, 27, 29));
        c.rect(x + 2, 11, 45, 16, rgb(14, 14, 15));
    }
    c.polygon({65, 27, 61, 33, 69, 33}, kWhite);  // lubber mark
    c.text(40, 5, "DME 1", 5.5, kLegendDay);
    c.text(91, 5, "DME 2", 5.5, kLegendDay);
}

void omi_lamp(Canvas& c, Rgb col, const char* letter, bool lit) {
    // The lamp takes its size from the canvas width, so the bitmap has to be at least as tall as
    // it is wide. A width of 54 gives a centre of (27,27) and a radius of 26.5; the half unit
    // keeps the edge inside the bitmap.
    const double r = c.width() / 2.0;
    lamp(c, r, r, r - 0.5, col, lit, letter);
}

// The day version paints the case, face and ET button; the lit version paints only a slightly
// smaller face. Everything after that is common to both, with ox and oy taken off so that the lit
// bitmap, made for (3,3), lines up with the day one.
void clock_face(Canvas& c, double ox, double oy, bool lit) {
    const double cx = kClockPivotX - ox, cy = kClockPivotY - oy;
    if (!lit) {
        c.gradient_rect(0, 0, 103, 102, rgb(64, 68, 72), rgb(40, 43, 46), 6);
        c.circle(cx, cy, 47, rgb(22, 23, 25));
        push_button(c, 5, 1, 17, 19, {"ET"}, kLegendDay);
    } else {
        c.circle(cx, cy, 46, rgb(32, 28, 22));
    }
    Scale s = scale_of(kClockSecondsDial, kClockPivotX, kClockPivotY, ox, oy);
    s.clockwise = true;
    s.radius = 45;
    s.major_len = 5;
    s.minor_len = 2.5;
    s.mark = lit ? kMarkLit : kMarkDay;
    s.glow = lit;
    s.numeral_size = 8;
    s.numeral_inset = 4;
    // Sixty marks, one a second, with a major mark every fifth; 60 itself is left out because it
    // would fall on 0 again.
    for (int v = 0; v < 60; ++v) draw_mark(c, s, v, v % 5 == 0);
    for (int v : {15, 45}) draw_numeral(c, s, v, std::to_string(v));
    // The two readout windows are painted after the marks, so they cover whatever lies beneath
    // them. The frame starts 1 unit outside the window on each side: 39 by 16 round 37 by 14.
    for (double y : {26.0, 61.0}) {
        c.rect(33 - ox, y - oy, 37, 14, rgb(8, 8, 9));
        c.frame(32 - ox, y - 1 - oy, 39, 16, 1, lit ? rgb(120, 100, 60) : rgb(80, 82, 86));
    }
    if (lit) {
        c.glow_text(51 - ox, 20 - oy, "UTC", 6, kLegendLit);
        c.glow_text(51 - ox, 82 - oy, "ET", 6, kLegendLit);
    } else {
        c.text(51 - ox, 20 - oy, "UTC", 6, kLegendDay);
        c.text(51 - ox, 82 - oy, "ET", 6, kLegendDay);
    }
}

}  // namespace

void register_radios() {
    const char* m = "jetpanel";
    add(m, 5392, [](Canvas& c) { vhf_head(c, false); });
    add(m, 5395, [](Canvas& c) { vhf_lit(c, false); });
    add(m, 5408, [](Canvas& c) { vhf_head(c, true); });
    add(m, 5411, [](Canvas& c) { vhf_lit(c, true); });
    add(m, 5414, [](Canvas& c) {
        c.line(3, 3, 13, 3, 1.4, kWhite);
        // The heads overlap the ends of the shaft by 1 unit, which avoids a gap at the joins.
        c.polygon({0, 3, 4, 0, 4, 6}, kWhite);
        c.polygon({16, 3, 12, 0, 12, 6}, kWhite);
    });
    add(m, 5424, [](Canvas& c) {
        head_plate(c, 202, 77);
        radio_window(c, 71, 19, 57, 18);
        knob(c, 82, 61, 13, 0);
        knob(c, 145, 61, 13, 0);
        c.text(30, 30, "ATC", 11, kLegendDay);
        c.text(170, 30, "XPNDR", 8, kLegendDay);
    });
    add(m, 5427, [](Canvas& c) {
        legend(c, 30 - 22, 30 - 3, "ATC", 11, true, Align::kLeft);
        // (22,3) is taken off the head's coordinates, so XPNDR at (170,30) lands at (148,27).
        legend(c, 170 - 22, 30 - 3, "XPNDR", 8, true);
    });
    add(m, 5430, [](Canvas& c) { c.text_box(0, 0, 28, 8, "CODE", 8, kAmber, Font::kCondensedBold); });

    add(m, 6112, [](Canvas& c) {
        c.gradient_rect(0, 0, 64, 181, rgb(64, 68, 72), rgb(40, 43, 46), 5);
        // This table holds the unlit lamps as part of the panel. The lit ones are separate bitmaps
        // sized by their canvas, so a changed radius or letter here needs the same change there.
        const struct {
            double cx, cy, r;
            Rgb col;
            const char* letter;
        } lamps[] = {{35, 153, 26, kBlue, "O"}, {34, 93, 27, kAmber, "M"}, {34, 31, 27, kWhite, "I"}};
        for (auto& l : lamps) lamp(c, l.cx, l.cy, l.r, l.col, false, l.letter);
    });
    add(m, 6113, [](Canvas& c) { omi_lamp(c, kBlue, "O", true); });
    add(m, 6114, [](Canvas& c) { omi_lamp(c, scale(kBlue, 0.8), "O", true); });
    add(m, 6115, [](Canvas& c) { omi_lamp(c, kAmber, "M", true); });
    add(m, 6116, [](Canvas& c) { omi_lamp(c, kWhite, "I", true); });

    add(m, 5632, [](Canvas& c) { clock_face(c, 0, 0, false); });
    add(m, 5635, [](Canvas& c) { clock_face(c, 3, 3, true); });
    add(m, 5638, [](Canvas& c) {
        NeedleStyle st;
        st.width = 2.5;
        st.tail = 4;
        st.hub = 3.5;
        st.colour = rgb(255, 200, 60);
        // The pivot at x = 5 leaves room on the left for the tail of 4 and the hub of 3.5.
        needle(c, 5, 5, 39, 0, st);
    });

    add(m, 5504, adf_head);
    add(m, 5507, adf_lit);
    add(m, 5466, [](Canvas& c) { drum_strip(c, radio_drum(false, false)); });
    add(m, 5467, [](Canvas& c) { drum_window(c, rgb(18, 18, 19)); });

    add(m, 5440, rmi_body);
    add(m, 5443, [](Canvas& c) { rmi_card(c, false); });
    add(m, 5475, [](Canvas& c) { rmi_card(c, true); });
    for (uint32_t id : {5444u, 5476u}) add(m, id, [](Canvas& c) { c.fill(rgb(12, 12, 13)); });
    add(m, 5446, [](Canvas& c) { rmi_needle(c, false, false); });
    add(m, 5449, [](Canvas& c) { rmi_needle(c, true, false); });
    add(m, 5478, [](Canvas& c) { rmi_needle(c, false, true); });
    add(m, 5481, [](Canvas& c) { rmi_needle(c, true, true); });
    add(m, 5452, [](Canvas& c) { knob(c, 15, 14.5, 13, 35, rgb(34, 35, 38), true); });
    add(m, 5455, [](Canvas& c) { knob(c, 14, 14, 13, 35, rgb(34, 35, 38), true); });
    add(m, 5456, [](Canvas& c) { rmi_selector(c, false); });
    add(m, 5457, [](Canvas& c) { rmi_selector(c, true); });
    // This pair draws the same two pictures as 5456 and 5457, again with ADF first and VOR second.
    add(m, 5459, [](Canvas& c) { rmi_selector(c, false); });
    add(m, 5460, [](Canvas& c) { rmi_selector(c, true); });
    add(m, 5469, [](Canvas& c) { drum_strip(c, radio_drum(false, true)); });
    add(m, 5470, [](Canvas& c) { drum_window(c, rgb(18, 18, 19)); });
    add(m, 5484, [](Canvas& c) { drum_strip(c, radio_drum(true, false)); });
    add(m, 5486, [](Canvas& c) { drum_strip(c, radio_drum(true, true)); });
    for (uint32_t id : {5485u, 5487u}) add(m, id, [](Canvas& c) { drum_window(c, rgb(34, 30, 24)); });
    add(m, 5472, [](Canvas& c) {
        // Lit face at (7,8): the case glows round the card, the legends lit.
        c.ring(58, 75, 57, 53, rgb(90, 78, 50));
        c.polygon({58, 19, 54, 25, 62, 25}, kMarkLit);
    });
    add(m, 5488, [](Canvas& c) {
        c.rect(0, 0, 45, 11, rgb(40, 42, 45));
        c.text_box(1, 1, 43, 9, "- - - -", 9, rgb(120, 122, 126));
    });
    add(m, 5491, [](Canvas& c) {
        c.rect(0, 0, 118, 31, rgb(220, 30, 24));
        // Each stripe is 7 wide in a pitch of 14 and leans 31 units over the height of 31, a 45
        // degree slant. Starting at k = -31 puts the first stripe's top edge at x = 0 to 7, so the
        // upper left corner is covered too.
        for (double k = -31; k < 118; k += 14) c.polygon({k, 31, k + 7, 31, k + 38, 0, k + 31, 0}, rgb(240, 240, 240));
        // The dark box comes after the stripes so that OFF has a plain ground; the text is centred
        // at (59,15.5), the middle of the 118 by 31 flag.
        c.rect(36, 7, 46, 17, rgb(16, 16, 16));
        c.text(59, 15.5, "OFF", 12, kWhite);
    });
}

}  // namespace art
