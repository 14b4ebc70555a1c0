// Artwork: the electronic attitude director indicators (two-bar and V-bar
// builds). The bank scale and the radio altitude dial are laid out from the
// tables the bank pointer and the decision-height markers use.
#include <cmath>
#include <string>

#include "assets/artgen/artgen.h"
#include "jetpanel/flight/adi_scales.h"

namespace art {

namespace {

using namespace colour;
using jetpanel::kBankPivotX;
using jetpanel::kBankPivotY;
using jetpanel::kBankScaleDial;
using jetpanel::kDecisionHeightDialPoints;
using jetpanel::kRadioAltDialX;
using jetpanel::kRadioAltDialY;

constexpr double kMaskX = 16, kMaskY = 16;  // where the display mask sits in the gauge
const Rgb kTapeGrey = rgb(58, 64, 72);

// The display mask: opaque display glass with holes where the sphere and the
// tape show, the bank scale, the speed readout box, the radio altitude dial
// and the aircraft symbol.
void mask(Canvas& c, bool vbar) {
    const double ox = kMaskX, oy = kMaskY;
    c.fill(rgb(5, 7, 9));
    cairo_t* cr = c.cr();
    // Holes: the sphere window (72..180 x 42..167) with rounded corners, and the tape window.
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_new_sub_path(cr);
    const double sx = 72 - ox, sy = 42 - oy, sw = 108, sh = 125, r = 14;
    cairo_arc(cr, sx + sw - r, sy + r, r, -M_PI / 2, 0);
    cairo_arc(cr, sx + sw - r, sy + sh - r, r, 0, M_PI / 2);
    cairo_arc(cr, sx + r, sy + sh - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, sx + r, sy + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_rectangle(cr, 17 - ox, 39 - oy, 37, 117);
    cairo_fill(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);

    // Bank scale from the bank pointer's table: the pointer tip rides at the
    // table points, the marks stand just outside them.
    Scale s = scale_of(kBankScaleDial, kBankPivotX, kBankPivotY, ox, oy);
    for (double v : {-60.0, -45.0, -30.0, -20.0, -10.0, 10.0, 20.0, 30.0, 45.0, 60.0}) {
        double x1, y1, x2, y2;
        const double big = std::fabs(v) == 30 || std::fabs(v) == 60;
        scale_point(s, v, 1.04, &x1, &y1);
        scale_point(s, v, big ? 1.16 : 1.11, &x2, &y2);
        c.line(x1, y1, x2, y2, 1.6, kWhite);
    }
    double tx, ty, lx, ly, rx, ry;
    scale_point(s, 0, 1.03, &tx, &ty);
    c.polygon({tx, ty, tx - 4, ty - 7, tx + 4, ty - 7}, kWhite);
    scale_point(s, -45, 0.97, &lx, &ly);
    scale_point(s, 45, 0.97, &rx, &ry);

    // Speed readout box over the tape, pointing at the tape's centre line.
    const double bx = 17 - ox, by = 84 - oy;
    c.polygon({bx, by, bx + 30, by, bx + 30, by + 10, bx + 35, by + 14, bx + 30, by + 18, bx + 30, by + 28, bx, by + 28},
              kWhite);
    c.polygon({bx + 1.2, by + 1.2, bx + 28.8, by + 1.2, bx + 28.8, by + 10.5, bx + 33, by + 14, bx + 28.8, by + 17.5,
               bx + 28.8, by + 26.8, bx + 1.2, by + 26.8},
              rgb(5, 7, 9));

    // Radio altitude dial: a mark at every hundred feet of the decision-height table.
    Scale dh = scale_of(kDecisionHeightDialPoints, kRadioAltDialX, kRadioAltDialY, ox, oy);
    for (int v = 0; v <= 900; v += 100) {
        double x1, y1, x2, y2;
        scale_point(dh, v, 0.72, &x1, &y1);
        scale_point(dh, v, 0.95, &x2, &y2);
        c.line(x1, y1, x2, y2, v % 500 == 0 ? 1.8 : 1.1, kWhite);
    }

    // Aircraft symbol at the sphere's centre (126,105).
    const double cx = 126 - ox, cy = 105 - oy;
    const Rgb edge = rgb(10, 10, 10), fill = kWhite;
    if (!vbar) {
        for (int side : {-1, 1}) {
            const double x0 = cx + side * 18, x1 = cx + side * 42;
            c.rect(std::min(x0, x1) - 1, cy - 2, std::fabs(x1 - x0) + 2, 5, edge);
            c.rect(std::min(x0, x1), cy - 1, std::fabs(x1 - x0), 3, fill);
            c.rect(x0 - (side > 0 ? 1 : 2), cy - 1, 3, 9, edge);
            c.rect(x0 - (side > 0 ? 0 : 1), cy, 1.5, 7, fill);
        }
        c.rect(cx - 3, cy - 3, 6, 6, edge);
        c.rect(cx - 2, cy - 2, 4, 4, fill);
    } else {
        // Delta wing symbol for the V-bar director.
        for (int side : {-1, 1}) {
            c.polygon({cx, cy, cx + side * 34, cy + 14, cx + side * 28, cy + 16, cx, cy + 6}, edge);
            c.polygon({cx, cy + 1.5, cx + side * 31, cy + 13.5, cx + side * 27, cy + 14.5, cx, cy + 5}, kYellow);
        }
        c.rect(cx - 48, cy - 1.5, 12, 3, kYellow);
        c.rect(cx + 36, cy - 1.5, 12, 3, kYellow);
    }
}

void background(Canvas& c) {
    c.gradient_rect(0, 0, 238, 207, rgb(66, 70, 75), rgb(40, 43, 46), 10);
    c.round_rect(4, 4, 230, 199, 8, rgb(28, 30, 32));
    c.round_rect(12, 12, 214, 185, 5, rgb(5, 7, 9));
    for (double x : {7.0, 231.0})
        for (double y : {7.0, 200.0}) screw(c, x, y, 2.5);
    // Inclinometer tube.
    c.round_rect(90, 184, 56, 12, 6, rgb(40, 44, 48));
    c.round_rect(91, 185, 54, 10, 5, rgb(70, 76, 82));
    c.line(112, 185, 112, 195, 1, rgb(10, 10, 10));
    c.line(125, 185, 125, 195, 1, rgb(10, 10, 10));
    c.text(185, 203, "DH", 5.5, kLegendDay, Align::kCentre, Font::kSansBold);
    c.polygon({176, 200, 180, 203, 176, 206}, rgb(120, 124, 128));
    c.polygon({216, 200, 212, 203, 216, 206}, rgb(120, 124, 128));
}

void sphere(Canvas& c) {
    const double w = 286, h = 1374, cx = 143, cy = 687, ppd = 9;  // 9 texture pixels per degree of pitch
    c.gradient_rect(0, 0, w, cy, rgb(20, 70, 150), kSky);
    c.gradient_rect(0, cy, w, h - cy, kGround, rgb(100, 58, 24));
    c.rect(0, cy - 1.5, w, 3, kWhite);
    for (int tenth = -300; tenth <= 300; tenth += 25) {
        if (tenth == 0) continue;
        const double deg = tenth / 10.0, y = cy - deg * ppd;
        const bool ten = tenth % 100 == 0, five = tenth % 50 == 0;
        const double half = ten ? 36 : five ? 20 : 9;
        c.rect(cx - half, y - 1.2, 2 * half, 2.4, kWhite);
        if (ten) {
            const std::string n = std::to_string(std::abs(tenth / 10));
            c.text(cx - half - 14, y, n, 15, kWhite);
            c.text(cx + half + 14, y, n, 15, kWhite);
        }
    }
}

// A flight mode annunciation: blank, or its legend (engaged green, armed white).
void annunciation(Canvas& c, const std::string& text, Rgb colour) {
    if (text.empty()) return;  // image 0: the display shows nothing there
    c.text_box(0, 0, c.width(), c.height(), text, c.height() * 1.0, colour, Font::kCondensedBold);
    if (colour.g > 0.8 && colour.r < 0.5) c.frame(0, 0, c.width(), c.height(), 0.8, scale(colour, 0.8));
}

void radio_arc(Canvas& c, bool second_half, Rgb col) {
    // The arc of the remaining height: the second half is the right-hand
    // semicircle, the first the left; the host turns them as height drops.
    const double cx = 20.5, cy = 20.5, r = 17.5;
    c.arc(cx, cy, r, second_half ? 0 : 180, second_half ? 180 : 360, 2.6, col);
}

void dh_marker(Canvas& c, Rgb col) { c.polygon({4, 0, 0, 2.5, 4, 5}, col); }

}  // namespace

void register_adi() {
    const char* m = "jetpanel";
    add(m, 4864, background);
    add(m, 4867, sphere);
    add(m, 4868, [](Canvas& c) { c.fill(kScreen); });
    add(m, 4870, [](Canvas& c) { mask(c, false); });
    add(m, 5011, [](Canvas& c) { mask(c, true); });
    // Airspeed tape: 1.4 pixels per knot, the centre of the window at the
    // speed shown; marks every 10 kt, numerals every 20 kt.
    add(m, 4873, [](Canvas& c) {
        c.fill(kTapeGrey);
        for (int v = 0; v <= 1000; v += 10) {
            const double y = 58.5 + (1000 - v) * 1.4;
            c.line(29, y, 37, y, 1.4, kWhite);
            if (v % 20 == 0 && v >= 20 && v < 1000) c.text(15, y, std::to_string(v), 8.5, kWhite, Align::kCentre,
                                                           Font::kCondensedBold);
        }
    });
    add(m, 4874, [](Canvas& c) { c.fill(kTapeGrey); });
    Drum units;
    units.min = 10;
    units.max = 0;
    units.window = 24;
    units.fg = kWhite;
    units.bg = rgb(5, 7, 9);
    units.font = Font::kCondensedBold;
    units.size = 10.5;
    add(m, 4876, [units](Canvas& c) { drum_strip(c, units); });
    add(m, 4877, [](Canvas& c) { drum_window(c, rgb(5, 7, 9)); });
    Drum tens = units;
    tens.window = 12;
    add(m, 4879, [tens](Canvas& c) { drum_strip(c, tens); });
    add(m, 4880, [](Canvas& c) { drum_window(c, rgb(5, 7, 9)); });
    add(m, 4882, [](Canvas& c) { c.polygon({9.5, 5.5, 0.5, 0.5, 0.5, 10.5}, kWhite); });
    add(m, 4885, [](Canvas& c) {
        for (int k : {-2, -1, 1, 2}) c.ring(41 + k * 16, 5, 3.2, 1.8, kWhite);
        c.rect(40, 0, 2, 10, kWhite);
    });
    add(m, 4890, [](Canvas& c) {
        for (int k : {-2, -1, 1, 2}) c.ring(6, 36 + k * 14, 3.2, 1.8, kWhite);
        c.rect(0, 35, 12, 2, kWhite);
    });
    add(m, 4891, [](Canvas& c) { c.polygon({5.5, 0.5, 10.5, 5, 5.5, 9.5, 0.5, 5}, kMagenta); });
    add(m, 4888, [](Canvas& c) {
        // The runway symbol rises to meet the aircraft symbol near the ground.
        c.polygon({72, 70, 108, 70, 100, 58, 80, 58}, kGreen);
        c.polygon({75, 68.5, 105, 68.5, 98.5, 59.5, 81.5, 59.5}, rgb(10, 60, 16));
        c.rect(88.5, 70, 3, 36, kGreen);
    });
    add(m, 4889, [](Canvas& c) { c.fill(kScreen); });
    auto bar = [](Canvas& c, bool horizontal) {
        const double cx = 107, cy = c.height() / 2.0;
        if (horizontal) {
            c.rect(cx - 62, cy - 4, 124, 8, rgb(10, 10, 10));
            c.rect(cx - 60, cy - 2.5, 120, 5, kMagenta);
        } else {
            c.rect(cx - 4, cy - 62, 8, 124, rgb(10, 10, 10));
            c.rect(cx - 2.5, cy - 60, 5, 120, kMagenta);
        }
    };
    add(m, 4894, [bar](Canvas& c) { bar(c, true); });
    add(m, 4896, [bar](Canvas& c) { bar(c, false); });
    add(m, 5008, [](Canvas& c) {
        const double cx = 107, cy = 163;
        for (int side : {-1, 1}) {
            c.polygon({cx, cy - 2, cx + side * 70, cy + 26, cx + side * 70, cy + 34, cx, cy + 8}, rgb(10, 10, 10));
            c.polygon({cx, cy, cx + side * 68, cy + 27, cx + side * 68, cy + 32, cx, cy + 6}, kMagenta);
        }
    });
    for (uint32_t id : {4895u, 4897u, 5009u}) add(m, id, [](Canvas& c) { c.fill(kScreen); });

    const Rgb armed = kArmed;
    struct Icon {
        uint32_t id;
        const char* text;
        bool engaged;
    };
    const Icon icons[] = {
        {4899, "", true},        {4900, "FD", true},      {4901, "CMD", true},      {4912, "", true},
        {4913, "HDG SEL", true}, {4914, "VOR/LOC", true}, {4915, "LNAV", true},     {4916, "TO/GA", true},
        {4922, "", false},       {4923, "VOR/LOC", false}, {4928, "", true},        {4929, "ALT HLD", true},
        {4930, "G/S", true},     {4931, "V/S", true},     {4932, "MCP SPD", true},  {4933, "FLARE", true},
        {4938, "", false},       {4939, "G/S", false},    {4940, "V/S", false},     {4941, "FLARE", false},
        {4942, "G/S V/S", false}, {4944, "", true},       {4945, "MCP SPD", true},  {4946, "THR HLD", true},
        {4947, "RETARD", true},  {4948, "N1", true},      {4949, "ARM", true},
    };
    for (const Icon& i : icons) {
        const std::string text = i.text;
        const Rgb col = i.engaged ? kGreen : armed;
        add(m, i.id, [text, col](Canvas& c) { annunciation(c, text, col); });
    }
    add(m, 4960, [](Canvas& c) {
        c.fill(rgb(5, 7, 9));
        c.frame(0, 0, 25, 11, 1, kAmber);
        c.text_box(1, 1, 23, 9, "LOC", 9, kAmber, Font::kCondensedBold);
    });
    // Selected-speed bug: at the window's centre when the speed equals the selection.
    add(m, 4963, [](Canvas& c) {
        const double y = 1517 - 58.5;
        c.polygon({0, y, 4, y - 6, 10, y - 6, 10, y + 6, 4, y + 6}, kMagenta);
        c.polygon({2.5, y, 5, y - 3, 10, y - 3, 10, y + 3, 5, y + 3}, rgb(5, 7, 9));
    });
    add(m, 4964, [](Canvas& c) { c.fill(kScreen); });
    // Maximum-speed barber pole above the limit mark.
    add(m, 4979, [](Canvas& c) {
        const double limit = 1517 - 58.5;
        for (double y = 0; y < limit; y += 14) {
            c.rect(0, y, 5, std::min(7.0, limit - y), kRed);
            if (y + 7 < limit) c.rect(0, y + 7, 5, std::min(7.0, limit - y - 7), rgb(12, 12, 12));
        }
    });
    add(m, 4980, [](Canvas& c) { c.fill(kScreen); });
    add(m, 4969, [](Canvas& c) {
        c.round_rect(0, 0, 56, 12, 6, rgb(90, 96, 104));
        c.round_rect(1, 1, 54, 10, 5, rgb(190, 205, 220));
        c.line(22, 1, 22, 11, 1, rgb(20, 20, 20));
        c.line(35, 1, 35, 11, 1, rgb(20, 20, 20));
    });
    add(m, 4972, [](Canvas& c) { c.radial_disc(6, 6, 5.5, rgb(120, 120, 124), rgb(12, 12, 14)); });
    auto pli = [](Canvas& c) {
        const double cy = 114, cx = 33;
        for (int side : {-1, 1}) {
            const double x0 = cx + side * 14, x1 = cx + side * 30;
            c.line(x0, cy, x1, cy, 2.2, kAmber);
            c.line(x0, cy, x0, cy + 7, 2.2, kAmber);
            for (int k = 0; k < 3; ++k) {
                const double x = x0 + side * (4 + k * 5);
                c.line(x, cy, x + side * 3, cy - 5, 1.6, kAmber);
            }
        }
    };
    add(m, 4976, pli);
    add(m, 5014, pli);
    for (uint32_t id : {4977u, 5015u}) add(m, id, [](Canvas& c) { c.fill(kScreen); });
    add(m, 4982, [](Canvas& c) { radio_arc(c, true, kWhite); });
    add(m, 4985, [](Canvas& c) { radio_arc(c, false, kWhite); });
    add(m, 4991, [](Canvas& c) { radio_arc(c, true, kYellow); });
    add(m, 4994, [](Canvas& c) { radio_arc(c, false, kYellow); });
    for (uint32_t id : {4983u, 4986u, 4992u, 4995u}) add(m, id, [](Canvas& c) { c.fill(kScreen); });
    add(m, 4988, [](Canvas& c) { dh_marker(c, kWhite); });
    add(m, 4998, [](Canvas& c) { dh_marker(c, kYellow); });
}

}  // namespace art
