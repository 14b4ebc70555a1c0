// Artwork: the hydraulic and anti-ice panels and their window buttons, the
// flight-control, brake and gear indicators, and the yaw damper panel.
#include <string>
#include <vector>

#include "assets/artgen/artgen.h"
#include "assets/artgen/copies/systems_scales.h"

namespace art {

namespace {

using namespace colour;
using namespace copies;
using Lines = std::vector<std::string>;

// A lever switch seen from the front in a 50 x 90 box (or any box): up or down.
void lever(Canvas& c, bool down) { toggle_switch(c, 0, 0, c.width(), c.height(), down ? 1 : -1); }

// ---- hydraulic panel
const double kPumpX[] = {66, 147, 251, 330};
// Left edges of the low pressure lights, in the same order as kPumpX and kPumpNames. Each light is
// 78 wide, so the pairs sit one pixel apart: 51 + 78 = 129, and the next starts at 130.
const double kPumpLightX[] = {51, 130, 238, 317};
// Listed by position from left to right, not by number; index i must mean the same pump in all
// three arrays.
const char* const kPumpNames[] = {"ENG 1", "ELEC 2", "ELEC 1", "ENG 2"};

// Paints the panel with every light dark and no levers. Lit lights and levers are separate
// pictures registered below, drawn to the same sizes so that they can cover these places.
void hydraulic_panel(Canvas& c) {
    panel(c, 0, 0, 450, 314);
    c.text(225, 16, "HYDRAULIC PUMPS", 10, kLegendDay);
    c.text(130, 30, "A", 10, kLegendDay);
    c.text(317, 30, "B", 10, kLegendDay);
    c.line(80, 30, 110, 30, 1, kLegendDay);
    c.line(150, 30, 180, 30, 1, kLegendDay);
    c.line(268, 30, 298, 30, 1, kLegendDay);
    c.line(337, 30, 367, 30, 1, kLegendDay);
    for (int i = 0; i < 4; ++i) {
        legend_light(c, kPumpLightX[i], 37, 78, 36, {"LOW", "PRESSURE"}, kAmber, false);
        // Adding 25 gives the middle of a 50-wide lever whose left edge is kPumpX, so the words
        // are centred on it. The lit overlay 6083 repeats the heights 89 and 170 and must be
        // changed along with these.
        c.text(kPumpX[i] + 25, 184, kPumpNames[i], 8, kLegendDay);
        c.text(kPumpX[i] + 25, 89, "OFF", 6.5, kLegendDay);
        c.text(kPumpX[i] + 25, 170, "ON", 6.5, kLegendDay);
    }
    // The door annunciator block.
    c.round_rect(40, 200, 370, 106, 4, kPanelDark);
    c.text(225, 212, "DOORS", 8, kLegendDay);
    // Two rows of four lights. Columns are 80 apart for lights 78 wide, rows 37 apart for lights
    // 36 high, which leaves gaps of two pixels and one. A single line of text is allowed, as for
    // EQUIP.
    const struct {
        double x, y;
        Lines text;
    } doors[] = {{59, 239, {"FWD", "ENTRY"}}, {139, 239, {"FWD", "SERVICE"}}, {219, 239, {"FWD", "CARGO"}},
                 {299, 239, {"EQUIP"}},        {59, 276, {"AFT", "ENTRY"}},    {139, 276, {"AFT", "CARGO"}},
                 {219, 276, {"OVERWING"}},     {299, 276, {"AFT", "SERVICE"}}};
    for (auto& d : doors) legend_light(c, d.x, d.y, 78, 36, d.text, kAmber, false);
}

// ---- anti-ice panel
void anti_ice_panel(Canvas& c, bool lit) {
    // The dark version is the full panel with its unlit valve lights. The lit version skips all of
    // this and draws just the glowing legends, for an overlay.
    if (!lit) {
        panel(c, 0, 0, 450, 217);
        c.text(225, 16, "ANTI-ICE", 10, kLegendDay);
        legend_light(c, 57, 58, 78, 36, {"L VALVE", "OPEN"}, kBlue, false);
        legend_light(c, 136, 58, 78, 36, {"R VALVE", "OPEN"}, kBlue, false);
        legend_light(c, 237, 58, 78, 36, {"COWL VALVE", "OPEN"}, kBlue, false);
        legend_light(c, 316, 58, 78, 36, {"COWL VALVE", "OPEN"}, kBlue, false);
    }
    // The lit overlay's origin is the panel point (65,101). Subtracting it keeps one set of panel
    // coordinates for both versions: WING ANTI-ICE at (122,112) lands at (57,11) in the overlay.
    const double ox = lit ? 65 : 0, oy = lit ? 101 : 0;
    legend(c, 122 - ox, 112 - oy, "WING ANTI-ICE", 8, lit);
    legend(c, 263 - ox, 112 - oy, "ENG 1", 8, lit);
    legend(c, 345 - ox, 112 - oy, "ENG 2", 8, lit);
    legend(c, 122 - ox, 186 - oy, "OFF / ON", 7, lit);
    legend(c, 304 - ox, 203 - oy, "ENGINE ANTI-ICE", 8, lit);
}

// ---- flaps
void flap_face(Canvas& c, double ox, double oy, bool lit) {
    // ox and oy are where this picture's corner lies in gauge coordinates: (0,0) for the day face
    // and (12,13) for the lit one. The same offset goes to scale_of below, so disc, marks and
    // captions stay aligned.
    const double cx = kFlapPivotX - ox, cy = kFlapPivotY - oy;
    if (!lit) {
        c.gradient_rect(0, 0, 200, 254, rgb(62, 66, 70), rgb(44, 47, 50), 6);
        c.circle(cx, cy, 90, kBezel);
        c.circle(cx, cy, 86, kFace);
        legend_light(c, 5, 211, 87, 38, {"LE FLAPS", "TRANSIT"}, kAmber, false);
        legend_light(c, 108, 211, 86, 36, {"LE FLAPS", "EXT"}, kGreen, false);
    } else {
        // The lit disc has the radius of the day face's inner disc, so it covers the day marks and
        // leaves the bezel visible.
        c.circle(cx, cy, 86, rgb(30, 27, 22));
    }
    Scale s = scale_of(kFlapDial, kFlapPivotX, kFlapPivotY, ox, oy);
    s.radius = 82;
    s.mark = lit ? kMarkLit : kMarkDay;
    s.glow = lit;
    s.major_len = 10;
    s.numeral_size = 13;
    s.numeral_inset = 10;
    // One label per point of kFlapDial, in table order. The loop takes the position from the table
    // and the word from here, so adding or reordering a dial point means changing this list and
    // the count of 9.
    const char* const marks[] = {"UP", "1", "2", "5", "10", "15", "25", "30", "40"};
    for (int i = 0; i < 9; ++i) {
        draw_mark(c, s, kFlapDial[i].value, true);
        draw_numeral(c, s, kFlapDial[i].value, marks[i]);
    }
    const Rgb leg = lit ? kLegendLit : kLegendDay;
    c.text(cx, cy + 34, "FLAPS", 10, leg);
    c.circle(cx, cy, 6, rgb(60, 62, 66));
}

// ---- autobrake
const double kAutobrakeAngles[] = {-100, -60, -20, 20, 60, 100};
// Runs parallel to kAutobrakeAngles: RTO stands at -100, OFF at -60 and so on in steps of 40 up to
// MAX at 100.
const char* const kAutobrakeNames[] = {"RTO", "OFF", "1", "2", "3", "MAX"};

// Both versions use the same coordinates without an offset, so the lit legends fall exactly on the
// day ones. The lit one leaves out panel and disc.
void autobrake_face(Canvas& c, bool lit) {
    const double cx = 99, cy = 101;
    if (!lit) {
        panel(c, 0, 0, 188, 167);
        c.circle(cx, cy, 60, rgb(36, 38, 41));
    }
    for (int i = 0; i < 6; ++i) {
        double x, y;
        // Radius 74 puts the names 14 outside the disc of radius 60, at the same angles as the
        // knob pictures, so the knob points at the chosen name.
        polar_xy(cx, cy, kAutobrakeAngles[i], 74, &x, &y);
        legend(c, x, y, kAutobrakeNames[i], 9, lit);
    }
    legend(c, cx, 12, "AUTO BRAKE", 9, lit);
}

// ---- yaw damper, battery and panel lights
void yaw_panel(Canvas& c, bool lit) {
    // The lit version again holds legends alone, at the day positions; the dark YAW DAMPER light
    // is added by the caller of the day version.
    if (!lit) {
        panel(c, 0, 0, 330, 140);
        c.round_rect(119, 23, 52, 93, 4, kPanelDark);
    }
    legend(c, 73, 70, "YAW DAMPER", 8, lit);
    legend(c, 73, 126, "OFF / ON", 7, lit);
    legend(c, 145, 14, "BATTERY", 8, lit);
    legend(c, 145, 126, "OFF / ON", 7, lit);
    legend(c, 271, 36, "PANEL LIGHTS", 8, lit);
    legend(c, 246, 122, "OFF", 7, lit);
    legend(c, 296, 122, "ON", 7, lit);
}

// ---- gear lights
void gear_block(Canvas& c) {
    // Each gear has a red light above a green one. Widths and heights differ by a pixel or more
    // between the six boxes, so they are written out rather than computed from a grid.
    c.round_rect(0, 0, 200, 195, 6, kPanelDark);
    legend_light(c, 52, 0, 98, 49, {"NOSE", "GEAR"}, kRed, false);
    legend_light(c, 52, 49, 96, 49, {"NOSE", "GEAR"}, kGreen, false);
    legend_light(c, 1, 99, 97, 47, {"LEFT", "GEAR"}, kRed, false);
    legend_light(c, 0, 146, 97, 49, {"LEFT", "GEAR"}, kGreen, false);
    legend_light(c, 104, 100, 96, 46, {"RIGHT", "GEAR"}, kRed, false);
    legend_light(c, 102, 147, 98, 48, {"RIGHT", "GEAR"}, kGreen, false);
}

// One light that fills its canvas. Because the size comes from the canvas, the same call serves
// the 78 by 36 lights and the larger gear lights.
void light(Canvas& c, const Lines& text, Rgb col, bool lit) { legend_light(c, 0, 0, c.width(), c.height(), text, col, lit); }

}  // namespace

void register_systems() {
    // Every picture below belongs to this one module, so an id may not be used twice in this
    // function.
    const char* m = "jetpanel";
    // Hydraulic panel.
    add(m, 6080, hydraulic_panel);
    add(m, 6083, [](Canvas& c) {
        // Over the switches (the overlay sits at (76,81)): OFF above, ON below each lever.
        for (int i = 0; i < 4; ++i) {
            // The panel position less the overlay's left edge: for the first pump 66 + 25 - 76 =
            // 15, and 96, 200 and 279 for the others.
            const double x = kPumpX[i] + 25 - 76;
            legend(c, x, 89 - 81, "OFF", 6.5, true);
            legend(c, x, 170 - 81, "ON", 6.5, true);
        }
    });
    add(m, 6073, [](Canvas& c) { light(c, {"LOW", "PRESSURE"}, kAmber, true); });
    add(m, 6074, [](Canvas& c) { lever(c, false); });
    add(m, 6075, [](Canvas& c) { lever(c, true); });
    add(m, 6086, [](Canvas& c) { light(c, {"FWD", "ENTRY"}, kAmber, true); });
    add(m, 6089, [](Canvas& c) { light(c, {"AFT", "SERVICE"}, kAmber, true); });
    // Anti-ice panel.
    add(m, 6128, [](Canvas& c) { anti_ice_panel(c, false); });
    add(m, 6129, [](Canvas& c) { anti_ice_panel(c, true); });
    // Here the lower id has position 1 and the next -1, while the pair 6132 and 6133 below goes
    // from -1 to 1.
    add(m, 6130, [](Canvas& c) { toggle_switch(c, 0, 0, 50, 56, 1); });
    add(m, 6131, [](Canvas& c) { toggle_switch(c, 0, 0, 50, 56, -1); });
    add(m, 6132, [](Canvas& c) { lever(c, false); });
    add(m, 6133, [](Canvas& c) { lever(c, true); });
    // Both wing valve lights share one picture, 79 apart as on the panel (57 and 136). level
    // scales the blue, so 0.55 gives a dim light and 1.0 the full colour.
    auto wing = [](Canvas& c, double level) {
        legend_light(c, 0, 0, 78, 36, {"L VALVE", "OPEN"}, scale(kBlue, level), true);
        legend_light(c, 79, 0, 78, 36, {"R VALVE", "OPEN"}, scale(kBlue, level), true);
    };
    add(m, 6134, [wing](Canvas& c) { wing(c, 0.55); });
    add(m, 6135, [wing](Canvas& c) { wing(c, 1.0); });
    // The cowl lights have the same two levels, 0.55 and full, but one picture serves both
    // engines' lights as their text is the same.
    add(m, 6136, [](Canvas& c) { light(c, {"COWL VALVE", "OPEN"}, scale(kBlue, 0.55), true); });
    add(m, 6137, [](Canvas& c) { light(c, {"COWL VALVE", "OPEN"}, kBlue, true); });
    // Window buttons.
    const struct {
        uint32_t id;
        const char* text;
    } buttons[] = {{6000, "OH"}, {6001, "FU"}, {6002, "HY"}, {6003, "AI"}};
    for (auto& b : buttons) {
        // A copy of the text goes into the lambda, which then does not refer to the local buttons
        // array.
        const std::string t = b.text;
        add(m, b.id, [t](Canvas& c) { push_button(c, 0, 0, 19, 19, {t}, kLegendDay); });
    }
    // Flaps.
    add(m, 5808, [](Canvas& c) { flap_face(c, 0, 0, false); });
    add(m, 5814, [](Canvas& c) { flap_face(c, 12, 13, true); });
    // Day and lit needles share one shape and differ in colour alone. The pivot is 57 from the
    // left edge and the needle 56 long, so it fits.
    auto flap_needle = [](Canvas& c, bool lit) {
        NeedleStyle st;
        st.width = 6;
        st.tail = 14;
        st.hub = 8;
        st.colour = lit ? kNeedleLit : kNeedle;
        needle(c, 57, 57.5, 56, 0, st);
    };
    add(m, 5811, [flap_needle](Canvas& c) { flap_needle(c, false); });
    add(m, 5817, [flap_needle](Canvas& c) { flap_needle(c, true); });
    add(m, 5818, [](Canvas& c) { light(c, {"LE FLAPS", "EXT"}, kGreen, true); });
    add(m, 5820, [](Canvas& c) { light(c, {"LE FLAPS", "TRANSIT"}, kAmber, true); });
    // Stabiliser trim scale and pointer (the pointer rests at y 43..53).
    add(m, 5728, [](Canvas& c) {
        c.rect(0, 0, 12, 98, rgb(36, 38, 41));
        c.rect(8, 30, 4, 30, kGreen);
        // Seventeen ticks, 6 apart, from y 1 to y 97 on a strip 98 high. Odd ticks are short, even
        // ones start further left, and every fourth is thicker. They come after the green band so
        // that they show on top of it.
        for (int k = 0; k <= 16; ++k) {
            const double y = 1 + k * 6;
            c.line(k % 2 ? 6 : 3, y, 12, y, k % 4 == 0 ? 1.4 : 0.9, kMarkDay);
        }
    });
    // A triangle with its tip on the right at y 5, the middle of its height, so at rest with its
    // top at 43 it points to y 48.
    add(m, 5731, [](Canvas& c) { c.polygon({0.5, 0.5, 8.5, 5, 0.5, 9.5}, kWhite); });
    add(m, 5984, [](Canvas& c) { light(c, {"STAB OUT", "OF TRIM"}, kAmber, false); });
    add(m, 5987, [](Canvas& c) { light(c, {"STAB OUT", "OF TRIM"}, kAmber, true); });
    add(m, 5840, [](Canvas& c) {
        // Two dark lights stacked 36 apart with no gap; picture 5843 is the lit form of the lower
        // one.
        legend_light(c, 0, 0, 78, 36, {"SPEED BRAKE", "DO NOT ARM"}, kAmber, false);
        legend_light(c, 0, 36, 78, 36, {"SPEED BRAKE", "ARMED"}, kGreen, false);
    });
    add(m, 5843, [](Canvas& c) { light(c, {"SPEED BRAKE", "ARMED"}, kGreen, true); });
    add(m, 5824, [](Canvas& c) {
        legend_light(c, 0, 0, 78, 36, {"REVERSER", "UNLOCKED"}, kAmber, false);
        legend_light(c, 78, 0, 78, 36, {"AUTO BRAKE", "DISARM"}, kAmber, false);
        legend_light(c, 156, 0, 78, 36, {"REVERSER", "UNLOCKED"}, kAmber, false);
    });
    // This id and the next carry the same picture, one for each of the two REVERSER lights in the
    // row above.
    add(m, 5827, [](Canvas& c) { light(c, {"REVERSER", "UNLOCKED"}, kAmber, true); });
    add(m, 5830, [](Canvas& c) { light(c, {"REVERSER", "UNLOCKED"}, kAmber, true); });
    // Autobrake selector.
    add(m, 5872, [](Canvas& c) { autobrake_face(c, false); });
    add(m, 5875, [](Canvas& c) { autobrake_face(c, true); });
    // One knob picture per setting, with ids following the index: 5878 points to RTO at -100 and
    // 5883 to MAX at 100. The angles come from the table that also places the names.
    for (int i = 0; i < 6; ++i)
        add(m, 5878 + i, [i](Canvas& c) { knob(c, 65, 65, 52, kAutobrakeAngles[i], rgb(34, 35, 38), true); });
    // Gear lights.
    add(m, 5952, gear_block);
    // Ids run in pairs, red then green, for nose, left and right, the same order in which
    // gear_block draws the dark lights.
    add(m, 5953, [](Canvas& c) { light(c, {"NOSE", "GEAR"}, kRed, true); });
    add(m, 5954, [](Canvas& c) { light(c, {"NOSE", "GEAR"}, kGreen, true); });
    add(m, 5955, [](Canvas& c) { light(c, {"LEFT", "GEAR"}, kRed, true); });
    add(m, 5956, [](Canvas& c) { light(c, {"LEFT", "GEAR"}, kGreen, true); });
    add(m, 5957, [](Canvas& c) { light(c, {"RIGHT", "GEAR"}, kRed, true); });
    add(m, 5958, [](Canvas& c) { light(c, {"RIGHT", "GEAR"}, kGreen, true); });
    // Yaw damper panel.
    add(m, 5712, [](Canvas& c) {
        yaw_panel(c, false);
        legend_light(c, 5, 34, 55, 25, {"YAW", "DAMPER"}, kAmber, false);
    });
    add(m, 5713, [](Canvas& c) { yaw_panel(c, true); });
    // The two knob pictures point 50 degrees to either side of zero, towards the OFF and ON
    // legends of the panel lights.
    add(m, 5715, [](Canvas& c) { knob(c, 35, 32, 26, -50, rgb(34, 35, 38), true); });
    add(m, 5716, [](Canvas& c) { knob(c, 35, 32, 26, 50, rgb(34, 35, 38), true); });
    add(m, 5718, [](Canvas& c) { toggle_switch(c, 0, 0, 35, 43, 1); });
    add(m, 5719, [](Canvas& c) { toggle_switch(c, 0, 0, 35, 43, -1); });
    // This pair also sets the last argument, true with position 1 and false with -1; the other
    // switches in this function leave it at its default.
    add(m, 5721, [](Canvas& c) { toggle_switch(c, 0, 0, 44, 85, 1, true); });
    add(m, 5722, [](Canvas& c) { toggle_switch(c, 0, 0, 44, 85, -1, false); });
    add(m, 5724, [](Canvas& c) { light(c, {"YAW", "DAMPER"}, kAmber, true); });
}

}  // namespace art
