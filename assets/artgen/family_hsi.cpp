// Artwork: the electronic horizontal situation indicator. Its needles are
// angle needles (no table): each bitmap is drawn as it points at angle 0.
#include <cmath>
#include <string>

#include "assets/artgen/artgen.h"

namespace art {

namespace {

using namespace colour;

// The rose: marks every 5 degrees, numerals every 30, N at the top; the
// host turns it with the heading. Texture scale 2: drawn at twice size.
void rose(Canvas& c) {
    const double cx = 149.5, cy = 149.5, r = 146;
    for (int d = 0; d < 360; d += 5) {
        double x1, y1, x2, y2;
        const double len = d % 10 == 0 ? 16 : 9;
        polar_xy(cx, cy, d, r, &x1, &y1);
        polar_xy(cx, cy, d, r - len, &x2, &y2);
        c.line(x1, y1, x2, y2, d % 10 == 0 ? 3 : 2, kWhite);
    }
    const char* const names[] = {"N", "3", "6", "E", "12", "15", "S", "21", "24", "W", "30", "33"};
    for (int i = 0; i < 12; ++i) {
        double x, y;
        polar_xy(cx, cy, i * 30, r - 34, &x, &y);
        cairo_save(c.cr());
        cairo_translate(c.cr(), x, y);
        cairo_rotate(c.cr(), i * 30 * M_PI / 180);
        c.text(0, 0, names[i], i % 3 == 0 ? 30 : 24, kWhite);
        cairo_restore(c.cr());
    }
}

void hsi_background(Canvas& c) {
    c.gradient_rect(0, 0, 238, 239, rgb(66, 70, 75), rgb(40, 43, 46), 10);
    c.round_rect(4, 4, 230, 231, 8, rgb(28, 30, 32));
    c.round_rect(11, 12, 216, 216, 5, rgb(5, 7, 9));
    for (double x : {7.0, 231.0})
        for (double y : {7.0, 232.0}) screw(c, x, y, 2.5);
}

// Mask: lubber line, the fixed marks every 45 degrees and the aircraft symbol.
void hsi_mask(Canvas& c) {
    const double cx = 118 - 13, cy = 126 - 15;
    c.polygon({cx, cy - 76, cx - 5, cy - 86, cx + 5, cy - 86}, kWhite);
    for (int d = 45; d < 360; d += 45) {
        if (d == 180) continue;
        double x1, y1, x2, y2;
        polar_xy(cx, cy, d, 78, &x1, &y1);
        polar_xy(cx, cy, d, 86, &x2, &y2);
        c.line(x1, y1, x2, y2, 2, kWhite);
    }
    // Aircraft symbol.
    c.rect(cx - 1.5, cy - 12, 3, 26, kWhite);
    c.rect(cx - 12, cy - 4, 24, 3, kWhite);
    c.rect(cx - 6, cy + 10, 12, 2.5, kWhite);
}

// A bearing pointer drawn pointing up: a head wider than anything behind it.
void pointer(Canvas& c, double cx, double half_len, Rgb col, bool double_line) {
    const double h = c.height(), top = h / 2 - half_len, bottom = h / 2 + half_len, head = cx - 0.5;
    c.polygon({cx, top, cx - head, top + 10, cx + head, top + 10}, col);
    if (double_line) {
        c.line(cx - 4, top + 10, cx - 4, bottom, 1.6, col);
        c.line(cx + 4, top + 10, cx + 4, bottom, 1.6, col);
        c.line(cx - 4, bottom, cx + 4, bottom, 1.6, col);
    } else {
        c.line(cx, top + 8, cx, bottom, 2, col);
        c.line(cx - 3.5, bottom - 8, cx, bottom - 2, 1.6, col);
        c.line(cx + 3.5, bottom - 8, cx, bottom - 2, 1.6, col);
    }
}

}  // namespace

void register_hsi() {
    const char* m = "jetpanel";
    add(m, 5120, hsi_background);
    add(m, 5123, rose);
    add(m, 5124, [](Canvas& c) { c.fill(kScreen); });
    add(m, 5126, hsi_mask);
    add(m, 5129, [](Canvas& c) { pointer(c, 6.5, 72, kCyan, false); });
    add(m, 5122, [](Canvas& c) { pointer(c, 8.5, 72, kGreen, true); });
    // Selected-heading bug: drawn below the pivot (the gauge adds 180 degrees).
    add(m, 5130, [](Canvas& c) {
        c.polygon({0.5, 7.5, 0.5, 0.5, 5, 0.5, 7.5, 4, 10, 0.5, 14.5, 0.5, 14.5, 7.5}, kMagenta);
    });
    // Course pointer with its deviation dots.
    add(m, 5132, [](Canvas& c) {
        const double cx = 37.5, cy = 66;
        for (int k : {-2, -1, 1, 2}) c.ring(cx + k * 16, cy, 3.6, 2.2, kWhite);
        c.polygon({cx, 1, cx - 7, 15, cx + 7, 15}, kMagenta);
        c.rect(cx - 2, 15, 4, 28, kMagenta);
        c.rect(cx - 2, 92, 4, 38, kMagenta);
    });
    // TO/FROM arrow: drawn below the pivot pointing down, the FROM arrow as
    // it stands; the TO arrow is the same bitmap turned 180 degrees, above
    // the pivot pointing along the course.
    add(m, 5135, [](Canvas& c) { c.polygon({0.5, 0.5, 16.5, 0.5, 8.5, 8.5}, kWhite); });
    auto bar = [](Canvas& c, Rgb col) { c.rect(73, 38, 4, 74, col); };
    add(m, 5138, [bar](Canvas& c) { bar(c, kWhite); });
    add(m, 5141, [bar](Canvas& c) { bar(c, kMagenta); });
    for (uint32_t id : {5139u, 5142u}) add(m, id, [](Canvas& c) { c.fill(kScreen); });
    add(m, 5147, [](Canvas& c) {
        for (int k : {-2, -1, 1, 2}) c.ring(6, 36 + k * 14, 3.2, 1.8, kWhite);
        c.rect(0, 35, 12, 2, kWhite);
    });
    add(m, 5144, [](Canvas& c) { c.polygon({5.5, 0.5, 10.5, 5, 5.5, 9.5, 0.5, 5}, kMagenta); });
    // Wind arrow: points the way the wind blows, its tail at the pivot.
    add(m, 5150, [](Canvas& c) {
        c.rect(1.5, 0, 2, 24, kWhite);
        c.polygon({0, 21, 5, 21, 2.5, 28}, kWhite);
    });
}

}  // namespace art
