// Artwork: the three fuel quantity gauges and the fuel boost pump panel.
#include <cmath>
#include <string>
#include <vector>

#include "assets/artgen/artgen.h"
#include "assets/artgen/copies/systems_scales.h"

namespace art {

namespace {

using namespace colour;
using namespace copies;

// Quantity bar: 20 segments along an arc round the readouts; state k lights
// the first k (the bitmap sits at (12,12) over the face).
void quantity_bar(Canvas& c, int lit_segments) {
    // Angles run clockwise from the top, so the bar starts at the lower left by E and ends at the
    // lower right by F. Each segment covers 10.5 degrees of a 12.5 degree pitch, leaving a gap of
    // 2; the last one runs from 112.5 to 123.
    const double cx = 38.5, cy = 37, r = 33;
    for (int i = 0; i < 20; ++i) {
        const double a0 = -125 + i * 12.5, a1 = a0 + 10.5;
        const bool on = i < lit_segments;
        // The first two segments are amber whenever they are lit, however full the bar is. With
        // lit_segments = 5, segments 0 and 1 are amber, 2 to 4 are cyan and the rest are dark; 0
        // leaves the whole bar dark.
        const Rgb col = on ? (i < 2 ? kAmber : rgb(60, 230, 255)) : rgb(40, 48, 52);
        double x0, y0, x1, y1, x2, y2, x3, y3;
        polar_xy(cx, cy, a0, r, &x0, &y0);
        polar_xy(cx, cy, a1, r, &x1, &y1);
        polar_xy(cx, cy, a1, r - 7, &x2, &y2);
        polar_xy(cx, cy, a0, r - 7, &x3, &y3);
        // The corners go out along the outer edge and back along the inner one. Swapping the last
        // two points would make the sides cross.
        c.polygon({x0, y0, x1, y1, x2, y2, x3, y3}, col);
    }
    c.text(7, 64, "E", 6, kWhite);
    c.text(70, 64, "F", 6, kWhite);
}

// The X and Y arrays are read in pairs by index, and the loops below use a literal 6, so entries
// must be added or removed in all of them together.
const double kPumpX[] = {158, 233, 69, 146, 249, 332};
const double kPumpY[] = {380, 380, 549, 549, 549, 549};
const double kLowX[] = {146, 224, 53, 132, 237, 316};
const double kLowY[] = {328, 328, 494, 494, 494, 494};

// The unlit pass paints the whole panel and then the scale and legends; the lit pass draws only
// the scale and legends. Both use the same panel coordinates, so the two bitmaps line up when
// placed at the same origin.
void boost_panel(Canvas& c, bool lit) {
    if (!lit) {
        panel(c, 0, 0, 450, 686);
        c.text(225, 16, "FUEL", 11, kLegendDay);
        // The fuel temperature dial, from its needle's table.
        c.circle(kFuelTemperaturePivotX, kFuelTemperaturePivotY, 66, kBezel);
        c.circle(kFuelTemperaturePivotX, kFuelTemperaturePivotY, 62, kFace);
        // Engine valve lights and the crossfeed valve light, unlit.
        legend_light(c, 66, 10, 78, 36, {"ENG VALVE", "CLOSED"}, kBlue, false);
        legend_light(c, 304, 10, 78, 36, {"ENG VALVE", "CLOSED"}, kBlue, false);
        legend_light(c, 186, 166, 78, 36, {"VALVE", "OPEN"}, kBlue, false);
        for (int i = 0; i < 6; ++i) legend_light(c, kLowX[i], kLowY[i], 78, 36, {"LOW", "PRESSURE"}, kAmber, false);
        // Fuel lines: tanks to engines through the crossfeed valve.
        const Rgb line = rgb(150, 154, 160);
        c.line(105, 60, 105, 470, 3, line);
        c.line(343, 60, 343, 470, 3, line);
        // The two halves stop at x = 179 and 268, a gap of 89, which is twice the 44.5 centre of
        // the crossfeed valve bitmaps.
        c.line(105, 272, 179, 272, 3, line);
        c.line(268, 272, 343, 272, 3, line);
        c.round_rect(40, 470, 180, 200, 6, kPanelDark);
        c.round_rect(230, 470, 180, 200, 6, kPanelDark);
        c.round_rect(130, 300, 190, 160, 6, kPanelDark);
    }
    {
        // The fuel temperature scale, from its needle's table.
        Scale s = scale_of(kFuelTemperatureDial, kFuelTemperaturePivotX, kFuelTemperaturePivotY);
        s.clockwise = true;
        s.mark = lit ? kMarkLit : kMarkDay;
        s.glow = lit;
        // A radius of 58 keeps the marks inside the face disc of radius 62.
        s.radius = 58;
        s.major_len = 8;
        s.minor_len = 4;
        s.numeral_size = 10;
        s.numeral_inset = 6;
        draw_marks(c, s, -50, 50, 5, 25);
        for (int v : {-50, -25, 0, 25, 50}) draw_numeral(c, s, v, std::to_string(v));
        legend(c, kFuelTemperaturePivotX, kFuelTemperaturePivotY + 38, "FUEL TEMP", 7, lit);
    }
    legend(c, 105, 56, "ENG 1", 8, lit);
    legend(c, 343, 56, "ENG 2", 8, lit);
    legend(c, 225, 220, "CROSSFEED", 8, lit);
    legend(c, 225, 470, "CENTER", 8, lit);
    legend(c, 130, 660, "LEFT AFT  FWD", 8, lit);
    legend(c, 320, 660, "RIGHT FWD  AFT", 8, lit);
    for (int i = 0; i < 6; ++i) legend(c, kPumpX[i] + 25, kPumpY[i] - 6, "ON", 6, lit);
}

}  // namespace

void register_fuel() {
    const char* m = "jetpanel";
    add(m, 5680, [](Canvas& c) { round_case(c, 50.5, 50.5, 50, 45); });
    add(m, 5681, [](Canvas& c) {
        c.round_rect(0, 0, 90, 78, 10, rgb(12, 10, 6));
        c.frame(0, 0, 90, 78, 1, rgb(60, 52, 40), 10);
    });
    // The id encodes the level: 5683 has no segment lit, 5688 has five and 5703 has all 20. k is
    // captured by value, so each function keeps its own level after the loop variable has moved
    // on.
    for (int k = 0; k <= 20; ++k) add(m, 5683 + k, [k](Canvas& c) { quantity_bar(c, k); });

    add(m, 6064, [](Canvas& c) { boost_panel(c, false); });
    add(m, 6065, [](Canvas& c) { boost_panel(c, true); });
    add(m, 6066, [](Canvas& c) {
        c.radial_disc(23.5, 23.5, 12, rgb(110, 112, 116), rgb(40, 42, 45));
    });
    // This helper is local to register_fuel, so the functions below capture a copy of it rather
    // than a reference that would end with this call.
    auto crossfeed = [](Canvas& c, bool open) {
        c.circle(44.5, 44.5, 42, rgb(80, 84, 88));
        c.circle(44.5, 44.5, 38, rgb(36, 38, 41));
        // The valve bar: across the line when closed, along it when open.
        const double a = open ? 90 : 0;
        double x1, y1, x2, y2;
        // The second end is the first turned by 180 degrees, which keeps the bar centred on the
        // disc. Closed, it runs upright from (44.5,10.5) to (44.5,78.5); open, it lies level, like
        // the crossfeed line on the panel.
        polar_xy(44.5, 44.5, a, 34, &x1, &y1);
        polar_xy(44.5, 44.5, a + 180, 34, &x2, &y2);
        c.line(x1, y1, x2, y2, 10, rgb(210, 212, 216), true);
        c.line(x1, y1, x2, y2, 3, rgb(60, 62, 66), true);
        c.text(44.5, 80, open ? "OPEN" : "CLOSED", 7, kLegendDay);
    };
    add(m, 6067, [crossfeed](Canvas& c) { crossfeed(c, false); });
    add(m, 6068, [crossfeed](Canvas& c) { crossfeed(c, true); });
    // Both versions of each valve light are drawn lit and differ only in colour, the first at 0.6
    // of the blue. The unlit state is part of boost_panel.
    add(m, 6069, [](Canvas& c) { legend_light(c, 0, 0, 78, 36, {"ENG VALVE", "CLOSED"}, scale(kBlue, 0.6), true); });
    add(m, 6070, [](Canvas& c) { legend_light(c, 0, 0, 78, 36, {"ENG VALVE", "CLOSED"}, kBlue, true); });
    add(m, 6078, [](Canvas& c) { legend_light(c, 0, 0, 78, 36, {"VALVE", "OPEN"}, scale(kBlue, 0.6), true); });
    add(m, 6079, [](Canvas& c) { legend_light(c, 0, 0, 78, 36, {"VALVE", "OPEN"}, kBlue, true); });
    auto temp_needle = [](Canvas& c, bool lit) {
        NeedleStyle st;
        st.width = 4;
        st.colour = lit ? kNeedleLit : kNeedle;
        needle(c, 0, 5.5, 54, 0, st);
    };
    add(m, 6076, [temp_needle](Canvas& c) { temp_needle(c, false); });
    add(m, 6077, [temp_needle](Canvas& c) { temp_needle(c, true); });
}

}  // namespace art
