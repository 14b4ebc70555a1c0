// Artwork: the vertical speed display, the standby compass and the pitot
// heat panel. The vertical speed scale comes from the pointer's table.
#include <string>

#include "assets/artgen/artgen.h"
#include "assets/artgen/copies/flight_scales.h"

namespace art {

namespace {

using namespace colour;
using namespace copies;

// The marks and the numerals come from separate loops over one Scale, so 3000 and 5000 get a mark
// but no number. Subtracting (20,19) turns gauge coordinates into this bitmap's own; scale_of gets
// the same offset, which keeps the marks centred on the disc.
void vsi_face(Canvas& c) {
    // The face sits at (20,19); the pointer turns about its pivot.
    const double ox = 20, oy = 19, cx = kVerticalSpeedPivotX - ox, cy = kVerticalSpeedPivotY - oy;
    c.circle(cx, cy, 126, rgb(5, 7, 9));
    Scale s = scale_of(kVerticalSpeedDial, kVerticalSpeedPivotX, kVerticalSpeedPivotY, ox, oy);
    s.radius = 120;
    s.major_len = 12;
    s.minor_len = 6;
    s.numeral_size = 15;
    s.numeral_inset = 12;
    s.mark = kWhite;
    // The step is picked from the current v before it is added: 500 from -2000 up to just below
    // 2000, otherwise 1000. The run therefore goes -3000, -2000, -1500 and later 1500, 2000, 3000.
    for (int v = -6000; v <= 6000; v += v >= -2000 && v < 2000 ? 500 : 1000) {
        const bool major = v % 1000 == 0;
        draw_mark(c, s, v, major);
    }
    for (int v : {-6000, -4000, -2000, -1000, -500, 0, 500, 1000, 2000, 4000, 6000}) {
        const int a = v < 0 ? -v : v;
        // Numerals are in thousands without a sign, since UP and DN give the direction. 500 needs
        // its own case because the integer division 500 / 1000 would print 0.
        draw_numeral(c, s, v, a == 500 ? ".5" : std::to_string(a / 1000));
    }
    c.text(cx - 45, cy - 32, "UP", 10, kWhite);
    c.text(cx - 45, cy + 32, "DN", 10, kWhite);
    c.text(cx + 12, cy + 26, "VERT SPEED", 8, kWhite);
    c.text(cx + 12, cy + 38, "1000 FPM", 8, kWhite);
}

// Heading tape: heading h appears at x = 22.5 + (360 - h) * 367 / 360, so
// the marks run from right to left.
void compass_tape(Canvas& c, bool lit) {
    c.fill(lit ? rgb(60, 54, 40) : rgb(36, 36, 34));
    const Rgb ink = lit ? kMarkLit : kMarkDay;
    const char* const names[] = {"N", "3", "6", "E", "12", "15", "S", "21", "24", "W", "30", "33"};
    // The loop overruns the full turn by 30 degrees at each end so that the tape continues past
    // both N marks, at x = 389.5 for h = 0 and x = 22.5 for h = 360. The test on x then drops
    // marks too far out: h = 385 gives about -3.0 and stays, h = 390 gives about -8.1 and goes.
    for (int h = -30; h <= 390; h += 5) {
        const double x = 22.5 + (360 - h) * 367.0 / 360.0;
        if (x < -5 || x > 417) continue;
        const bool ten = h % 10 == 0, thirty = h % 30 == 0;
        if (thirty) {
            // The remainder keeps the sign of h in C++, so 360 is added and reduced again to hold
            // the index within 0 to 11. For example, h = 360 gives 0 (N) and h = 330 gives 11
            // (33).
            const int i = ((h % 360) + 360) % 360 / 30;
            c.text(x, 11, names[i], 10, ink, Align::kCentre, Font::kCondensedBold);
            c.line(x, 0, x, 3, 1.2, ink);
        } else {
            c.line(x, 0, x, ten ? 7 : 4, 1.2, ink);
        }
    }
}

void compass_case(Canvas& c, bool lit) {
    c.round_rect(0, 0, 59, 31, 4, lit ? rgb(70, 66, 58) : rgb(46, 48, 51));
    c.round_rect(2, 2, 55, 27, 3, lit ? rgb(40, 36, 28) : rgb(20, 20, 22));
}

void pitot_lights(Canvas& c, const std::vector<std::vector<std::string>>& names, bool lit) {
    // Rows share the canvas height evenly, with one unit left between lights. A canvas 117 high
    // and four names gives a pitch of 29.25, the spacing the unlit panel uses for kSideA.
    const double h = c.height() / static_cast<double>(names.size());
    for (size_t i = 0; i < names.size(); ++i) legend_light(c, 0, i * h, c.width(), h - 1, names[i], kAmber, lit);
}

const std::vector<std::vector<std::string>> kSideA = {{"CAPT", "PITOT"}, {"L ELEV", "PITOT"}, {"L ALPHA", "VANE"}, {"TEMP", "PROBE"}};
const std::vector<std::vector<std::string>> kSideB = {{"F/O", "PITOT"}, {"R ELEV", "PITOT"}, {"R ALPHA", "VANE"}};

// Positions are in panel coordinates; ox and oy are the corner of the bitmap being drawn. With
// (73,5), PITOT STATIC moves from (126,14) to (53,9).
void pitot_legends(Canvas& c, double ox, double oy, bool lit) {
    legend(c, 126 - ox, 14 - oy, "PITOT STATIC", 8, lit);
    legend(c, 99 - ox, 30 - oy, "A", 9, lit);
    legend(c, 153 - ox, 30 - oy, "B", 9, lit);
    legend(c, 126 - ox, 44 - oy, "ON", 7, lit);
    legend(c, 126 - ox, 76 - oy, "OFF", 7, lit);
    legend(c, 126 - ox, 96 - oy, "HEAT", 8, lit);
}

}  // namespace

void register_flight_small() {
    const char* m = "jetpanel";
    add(m, 5520, [](Canvas& c) {
        square_case(c, kVerticalSpeedPivotX, kVerticalSpeedPivotY, 132);
        c.circle(kVerticalSpeedPivotX, kVerticalSpeedPivotY, 130, rgb(5, 7, 9));
    });
    add(m, 5523, vsi_face);
    add(m, 5526, [](Canvas& c) {
        NeedleStyle st;
        st.width = 5;
        needle(c, 0, 9.5, 88, 0, st);
        c.circle(2, 9.5, 8, rgb(200, 200, 200));
    });
    add(m, 5529, [](Canvas& c) { c.text_box(0, 0, 72, 14, "TCAS OFF", 12, kAmber, Font::kCondensedBold); });

    add(m, 5968, [](Canvas& c) { compass_case(c, false); });
    add(m, 5971, [](Canvas& c) { compass_case(c, true); });
    add(m, 5974, [](Canvas& c) { compass_tape(c, false); });
    add(m, 5977, [](Canvas& c) { compass_tape(c, true); });
    // The colours passed here repeat the day and lit fills of compass_tape, so a change to one
    // needs the other.
    add(m, 5975, [](Canvas& c) { drum_window(c, rgb(36, 36, 34)); });
    add(m, 5978, [](Canvas& c) { drum_window(c, rgb(60, 54, 40)); });
    add(m, 5980, [](Canvas& c) { c.rect(2, 1, 2, 29, rgb(230, 120, 30)); });
    add(m, 5983, [](Canvas& c) { c.rect(2, 1, 2, 29, rgb(255, 170, 70)); });

    add(m, 5152, [](Canvas& c) {
        panel(c, 0, 0, 252, 121);
        pitot_legends(c, 0, 0, false);
        for (size_t i = 0; i < kSideA.size(); ++i) legend_light(c, 2, 2 + i * 29.25, 65, 28.25, kSideA[i], kAmber, false);
        for (size_t i = 0; i < kSideB.size(); ++i) legend_light(c, 185, 3 + i * 29.33, 65, 28.33, kSideB[i], kAmber, false);
    });
    add(m, 5155, [](Canvas& c) { pitot_legends(c, 73, 5, true); });
    add(m, 5161, [](Canvas& c) { pitot_lights(c, kSideA, true); });
    add(m, 5164, [](Canvas& c) { pitot_lights(c, kSideB, true); });
    add(m, 5158, [](Canvas& c) { toggle_switch(c, 0, 0, 35, 43, 1); });
    add(m, 5159, [](Canvas& c) { toggle_switch(c, 0, 0, 35, 43, -1); });
}

}  // namespace art
