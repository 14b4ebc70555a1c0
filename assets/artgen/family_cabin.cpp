// Artwork: the caution annunciator, the exterior and landing light switch
// panels, the cabin signs and call panel, and the checklist strip.
#include <string>
#include <vector>

#include "assets/artgen/artgen.h"

namespace art {

namespace {

using namespace colour;
using Lines = std::vector<std::string>;

// One warning light, drawn twice from the same entry: dark in its place on the caution panel, and
// lit as a bitmap of its own under id.
struct Annunciator {
    uint32_t id;
    // Position and size on the panel. The lit bitmap ignores these and fills its canvas, so the
    // canvas must measure w by h for the lit lens to cover the dark one.
    double x, y, w, h;
    const char* text;
};
const Annunciator kAnnunciators[] = {
    {5858, 110, 20, 60, 18, "FLT CONT"}, {5859, 173, 60, 60, 18, "ANTI-ICE"}, {5860, 110, 40, 58, 18, "HYD"},
    {5861, 179, 41, 48, 16, "DOORS"},    {5862, 184, 22, 40, 14, "ELEC"},     {5863, 123, 63, 39, 13, "FUEL"},
};

// Every light is drawn dark here. The lit lenses are separate bitmaps laid over the panel, so each
// lens must keep the size of its twin, such as 42 by 41 for MASTER CAUTION and 5857.
void caution_panel(Canvas& c) {
    c.round_rect(0, 0, 237, 81, 5, kPanelDark);
    // Fire warning and master caution push-lights.
    legend_light(c, 8, 7, 42, 41, {"FIRE", "WARN"}, kRed, false);
    legend_light(c, 60, 7, 42, 41, {"MASTER", "CAUTION"}, kAmber, false);
    for (const Annunciator& a : kAnnunciators) legend_light(c, a.x, a.y, a.w, a.h, {a.text}, kAmber, false);
    c.text(56, 62, "PUSH TO", 6, kLegendDay);
    c.text(56, 71, "RESET", 6, kLegendDay);
}

// Exterior lights: five switches with their legends.
const double kFoX[] = {2, 54, 108, 175, 245};
// Runs parallel to kFoX: the same index gives a switch's left edge and its name. fo_legends loops
// over five entries, so both arrays and that count must change together.
const char* const kFoNames[] = {"LOGO", "STROBE", "POSITION", "ANTI COLL", "WING"};

void fo_legends(Canvas& c, bool lit) {
    if (!lit) panel(c, 0, 0, 290, 109);
    for (int i = 0; i < 5; ++i) {
        // Adding 17.5, half the 35 px width of a switch bitmap, centres the text over it: WING,
        // with its left edge at 245, is centred on 262.5.
        legend(c, kFoX[i] + 17.5, 24, kFoNames[i], 7.5, lit, Align::kCentre, Font::kCondensedBold);
        legend(c, kFoX[i] + 17.5, 34, "ON", 6, lit);
        legend(c, kFoX[i] + 17.5, 90, "OFF", 6, lit);
    }
    legend(c, 145, 102, "EXTERIOR LIGHTS", 7, lit);
}

// Landing, runway turnoff and taxi lights.
void capt_legends(Canvas& c, bool lit) {
    // The lit pass skips the panel and draws the legends alone, at the same positions as by day.
    if (!lit) panel(c, 0, 0, 350, 96);
    legend(c, 100, 12, "LANDING", 8, lit);
    const char* const names[] = {"L OUTBD", "L INBD", "R INBD", "R OUTBD"};
    // The pitch of 43.75 is the one four_switches uses, so each name stays above its switch. The
    // centres run from 35 to 35 + 3 * 43.75 = 166.25.
    for (int i = 0; i < 4; ++i) legend(c, 13 + 22 + i * 43.75, 27, names[i], 6.5, lit, Align::kCentre, Font::kCondensedBold);
    legend(c, 256, 12, "RUNWAY TURNOFF", 7, lit);
    legend(c, 214, 30, "L", 7, lit);
    legend(c, 255, 30, "R", 7, lit);
    legend(c, 324, 12, "TAXI", 8, lit);
    legend(c, 175, 89, "OFF", 6.5, lit);
}

void four_switches(Canvas& c, bool on) {
    for (int i = 0; i < 4; ++i) toggle_switch(c, 4 + i * 43.75, 0, 35, 45, on ? -1 : 1);
}

void attend_legends(Canvas& c, bool lit) {
    if (!lit) {
        panel(c, 0, 0, 360, 138);
        // The dark column behind the guarded emergency exit switch. At 58 by 130 px it leaves room
        // at the sides for the 46 by 130 switch bitmap, and ON, ARMED and OFF are printed to its
        // right.
        c.round_rect(259, 4, 58, 130, 4, kPanelDark);
    }
    legend(c, 40, 16, "NO SMOKING", 7.5, lit);
    legend(c, 140, 16, "FASTEN BELTS", 7.5, lit);
    legend(c, 40, 26, "ON", 6, lit);
    legend(c, 140, 26, "ON", 6, lit);
    legend(c, 40, 94, "ATTEND", 7, lit);
    legend(c, 140, 94, "GRD CALL", 7, lit);
    legend(c, 210, 16, "EMER EXIT", 7.5, lit);
    legend(c, 210, 26, "LIGHTS", 7.5, lit);
    legend(c, 336, 30, "ON", 6, lit);
    legend(c, 336, 70, "ARMED", 6, lit, Align::kCentre, Font::kCondensedBold);
    legend(c, 336, 110, "OFF", 6, lit);
}

}  // namespace

void register_cabin() {
    const char* m = "jetpanel";
    add(m, 5856, caution_panel);
    add(m, 5857, [](Canvas& c) { legend_light(c, 0, 0, 42, 41, {"MASTER", "CAUTION"}, kAmber, true); });
    for (const Annunciator& a : kAnnunciators) {
        // The text is copied into a string that the painter owns. Inside it the canvas gives the
        // lens size, and the position is (0, 0) as the lens is the whole bitmap.
        const std::string t = a.text;
        add(m, a.id, [t](Canvas& c) { legend_light(c, 0, 0, c.width(), c.height(), {t}, kAmber, true); });
    }
    add(m, 6032, [](Canvas& c) { fo_legends(c, false); });
    add(m, 6035, [](Canvas& c) { fo_legends(c, true); });
    // This pair starts with position -1, while 5382 and 6057 start with 1, so the order of the two
    // states has to be checked for each pair.
    add(m, 6038, [](Canvas& c) { toggle_switch(c, 0, 0, 35, 43, -1); });
    add(m, 6039, [](Canvas& c) { toggle_switch(c, 0, 0, 35, 43, 1); });
    add(m, 6048, [](Canvas& c) { capt_legends(c, false); });
    add(m, 6051, [](Canvas& c) { capt_legends(c, true); });
    add(m, 6054, [](Canvas& c) { four_switches(c, false); });
    add(m, 6055, [](Canvas& c) { four_switches(c, true); });
    add(m, 6057, [](Canvas& c) { toggle_switch(c, 0, 0, 35, 39, 1); });
    add(m, 6058, [](Canvas& c) { toggle_switch(c, 0, 0, 35, 39, -1); });
    add(m, 5376, [](Canvas& c) { attend_legends(c, false); });
    add(m, 5379, [](Canvas& c) { attend_legends(c, true); });
    add(m, 5382, [](Canvas& c) { toggle_switch(c, 0, 0, 35, 43, 1); });
    add(m, 5383, [](Canvas& c) { toggle_switch(c, 0, 0, 35, 43, -1); });
    // Emergency exit lights: guard lifted (switch off), guard closed (armed).
    add(m, 5385, [](Canvas& c) { toggle_switch(c, 0, 0, 46, 130, 1, true); });
    add(m, 5386, [](Canvas& c) {
        toggle_switch(c, 0, 0, 46, 130, 0, false);
        // The guard is painted after the switch so that it hides the lever. The inner panel is
        // inset 4 px on every side, which leaves a brighter red rim.
        c.round_rect(5, 20, 36, 90, 5, rgb(190, 30, 26));
        c.round_rect(9, 24, 28, 82, 4, rgb(150, 22, 20));
    });
    // The lens is just 25 px wide, so ARMED is broken over two lines.
    add(m, 5388, [](Canvas& c) { legend_light(c, 0, 0, 25, 55, {"NOT", "ARM", "ED"}, kAmber, true); });
    add(m, 5391, [](Canvas& c) {
        c.circle(17.5, 17.5, 17, rgb(90, 92, 96));
        c.radial_disc(17.5, 17.5, 14, rgb(220, 222, 226), rgb(130, 132, 136));
    });
    add(m, 5792, [](Canvas& c) {
        c.rect(0, 0, 132, 7, rgb(70, 74, 78));
        c.text_box(0, 0, 132, 7, "CHECKLIST", 7, kLegendDay, Font::kCondensedBold);
    });
}

// ---- ground proximity warning
void register_gpws() {
    const char* m = "jetpanel";
    add(m, 5750, [](Canvas& c) {
        // Both lenses are drawn dark, one above the other, in a single 78 by 72 bitmap. The lit
        // ones are separate 78 by 36 bitmaps, so either half can light without the other.
        legend_light(c, 0, 0, 78, 36, {"PULL UP"}, kRed, false);
        legend_light(c, 0, 36, 78, 36, {"BELOW G/S", "P-INHIBIT"}, kAmber, false);
    });
    add(m, 5753, [](Canvas& c) { legend_light(c, 0, 0, 78, 36, {"PULL UP"}, kRed, true); });
    add(m, 5756, [](Canvas& c) { legend_light(c, 0, 0, 78, 36, {"BELOW G/S", "P-INHIBIT"}, kAmber, true); });
    add(m, 5757, [](Canvas& c) {
        // The button pushed in: the lens sits deeper and darker.
        c.round_rect(0, 0, 78, 36, 2, rgb(10, 10, 11));
        c.gradient_rect(4, 4, 70, 28, rgb(30, 30, 29), rgb(22, 22, 21), 1.5);
        // The wording is that of 5756, in a dim amber, so the button reads the same while it is
        // held in.
        c.text_lines(6, 5, 66, 26, {"BELOW G/S", "P-INHIBIT"}, 12, rgb(110, 84, 30), Font::kCondensedBold);
    });
}

}  // namespace art
