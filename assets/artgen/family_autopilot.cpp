// Artwork: the glare-shield mode control panel, its GPS course switch and
// the avionics master switch.
#include "assets/artgen/artgen.h"

namespace art {

namespace {

using namespace colour;

// Windows, knobs and buttons where the gauge's elements and mouse areas sit.
struct Window {
    // Top left corner and width of the opening. The height is the same for all windows, 31 px, and
    // is set in mcp.
    double x, y, w;
    const char* legend;
};
const Window kWindows[] = {
    {35, 18, 67, "COURSE"}, {188, 18, 88, "IAS/MACH"}, {352, 18, 68, "HEADING"},
    {496, 18, 108, "ALTITUDE"}, {622, 18, 108, "VERT SPEED"},
};
struct Button {
    // Top left corner of the cap. mcp draws each cap 38 by 27 px, and the legend offset of 19
    // there is half that width.
    double x, y;
    const char* legend;
};
const Button kButtons[] = {
    {174, 99, "SPEED"}, {296, 102, "LVL CHG"}, {368, 102, "HDG SEL"}, {439, 102, "APP"},
    {439, 60, "VOR LOC"}, {512, 102, "ALT HLD"}, {623, 102, "V/S"},
};
// Knob seats centred on the knobs' pivots; each legend above its knob, or
// beside it (to the left) where a window sits above.
struct Knob {
    // r is the radius of the knob, not of its seat, which mcp draws 4 px larger.
    double cx, cy, r;
    const char* legend;
    bool beside;
};
// HDG and ALT have their legends beside them because the place above is taken. For HDG it would be
// y = 69 - 18.5 - 9 = 41.5, inside the HEADING window, which runs from 18 to 49. For COURSE it is
// 57.5, clear of its window.
const Knob kKnobs[] = {
    {31, 85, 18.5, "COURSE", false}, {251, 87, 17.5, "IAS", false}, {385, 69, 18.5, "HDG", true},
    {588, 75, 19.5, "ALT", true},
};

// The day pass paints the hardware and then the legends; the lit pass paints the same legends
// alone. Both read their positions from the same tables, so moving an entry keeps the lit text
// over the day text.
void mcp(Canvas& c, bool lit) {
    if (!lit) {
        c.gradient_rect(0, 0, 800, 130, rgb(70, 75, 80), rgb(48, 52, 56), 4);
        c.frame(0, 0, 800, 130, 2, rgb(96, 102, 108), 4);
        for (double x : {8.0, 792.0})
            for (double y : {8.0, 122.0}) screw(c, x, y);
        for (const Window& w : kWindows) {
            // The surround is 3 px wider than the opening at each side and 2 px at top and bottom,
            // hence 35 against 31.
            c.round_rect(w.x - 3, w.y - 2, w.w + 6, 35, 3, rgb(24, 25, 27));
            c.rect(w.x, w.y, w.w, 31, rgb(6, 6, 7));
        }
        for (const Knob& k : kKnobs) c.circle(k.cx, k.cy, k.r + 4, rgb(36, 38, 41));
        // The caps are left blank, since their names are printed above them by the legend loop
        // below. C/O is the exception, with its text on the cap.
        for (const Button& b : kButtons) push_button(c, b.x, b.y, 38, 27, {}, kLegendDay);
        push_button(c, 162, 56, 21, 21, {"C/O"}, kLegendDay);
        c.round_rect(690, 58, 25, 60, 3, rgb(28, 29, 31));  // thumb-wheel slot
        c.round_rect(749, 31, 50, 88, 4, rgb(36, 38, 41));  // engage bar well
        c.round_rect(115, 20, 45, 44, 4, rgb(40, 42, 45));  // A/T arm switch plate
        c.round_rect(68, 78, 30, 48, 3, rgb(40, 42, 45));   // F/D switch plate
    }
    const double sz = 8.5;
    for (const Window& w : kWindows) legend(c, w.x + w.w / 2, w.y - 9, w.legend, sz, lit);
    for (const Button& b : kButtons) legend(c, b.x + 19, b.y - 6, b.legend, 7.5, lit, Align::kCentre, Font::kCondensedBold);
    for (const Knob& k : kKnobs) {
        // The text is right aligned and ends 7 px left of the knob's edge. As the seat reaches out
        // 4 px, that leaves a gap of 3: for HDG the text ends at 359.5 and the seat begins at
        // 362.5.
        if (k.beside) legend(c, k.cx - k.r - 7, k.cy, k.legend, 7.5, lit, Align::kRight);
        else legend(c, k.cx, k.cy - k.r - 9, k.legend, 7.5, lit);
    }
    legend(c, 137, 68, "A/T ARM", 7.5, lit);
    legend(c, 137, 14, "ARM", 7, lit, Align::kRight);
    legend(c, 83, 72, "F/D", 8, lit);
    legend(c, 109, 76, "ON", 6.5, lit);
    legend(c, 702, 52, "UP", 6.5, lit);
    legend(c, 702, 124, "DN", 6.5, lit);
    legend(c, 774, 24, "A/P ENGAGE", 7.5, lit);
    legend(c, 172, 50, "IAS/MACH", 6.5, lit);
    legend(c, 588, 124, "100/1000", 6.5, lit);
    // This title belongs to the day panel alone and has no lit counterpart.
    if (!lit) c.text(400, 124, "MODE CONTROL", 7, rgb(150, 154, 158), Align::kCentre, Font::kSansBold);
}

// A lamp across the top of a mode button: dark, or lit green.
void button_lamp(Canvas& c, bool on, Rgb colour) {
    // The lamp fills whatever canvas it is given, so one routine serves lamps of different sizes.
    // The dark body shows as a 2 px border in both states, which keeps the outline the same when
    // the lamp switches.
    const double w = c.width(), h = c.height();
    c.round_rect(0, 0, w, h, 2, rgb(18, 18, 20));
    if (on) {
        c.gradient_rect(2, 2, w - 4, h - 4, mix(colour, kWhite, 0.35), colour, 1.5);
        c.rect(4, h / 2 - 1, w - 8, 2, mix(colour, kWhite, 0.7));
    } else {
        c.gradient_rect(2, 2, w - 4, h - 4, rgb(58, 60, 62), rgb(40, 42, 44), 1.5);
        c.rect(4, h / 2 - 1, w - 8, 2, rgb(70, 72, 74));
    }
}

void engage_bar(Canvas& c, bool engaged) {
    c.round_rect(0, 0, 46, 80, 4, rgb(30, 31, 33));
    // The bar lies at 6 to 38 when disengaged and at 42 to 74 when engaged. The state word goes
    // into the half of the well that the bar leaves free, at y = 58 or y = 20, so the two
    // positions must move together.
    const double y = engaged ? 42 : 6;
    c.gradient_rect(4, y, 38, 32, rgb(210, 212, 214), rgb(150, 152, 156), 3);
    c.text_box(6, y + 4, 34, 12, "A/P", 10, rgb(30, 30, 32));
    c.rect(8, y + 20, 30, 6, engaged ? kGreen : rgb(70, 72, 74));
    c.text(23, engaged ? 20 : 58, engaged ? "ENGAGED" : "DISENG", 6.5, engaged ? kGreen : kLegendDay);
}

}  // namespace

// The ids mostly come in runs of states of one control, such as a lamp dark and then lit. The two
// bitmaps of such a pair share their size and geometry so that the control does not jump when one
// replaces the other.
void register_autopilot() {
    add("jetpanel", 4608, [](Canvas& c) { mcp(c, false); });
    add("jetpanel", 4611, [](Canvas& c) { mcp(c, true); });
    add("jetpanel", 4614, [](Canvas& c) { engage_bar(c, false); });
    add("jetpanel", 4615, [](Canvas& c) { engage_bar(c, true); });
    add("jetpanel", 4617, [](Canvas& c) { toggle_switch(c, 0, 0, 18, 42, 1); });
    add("jetpanel", 4618, [](Canvas& c) { toggle_switch(c, 0, 0, 18, 42, -1); });
    add("jetpanel", 4620, [](Canvas& c) {
        c.round_rect(0, 0, 10, 7, 1.5, rgb(20, 20, 22));
        c.round_rect(1, 1, 8, 5, 1, rgb(52, 60, 52));
    });
    add("jetpanel", 4621, [](Canvas& c) {
        c.round_rect(0, 0, 10, 7, 1.5, rgb(20, 20, 22));
        c.round_rect(1, 1, 8, 5, 1, kGreen);
    });
    // The knob is centred on (18, 18) with a radius of 17.5, so its rim spans 0.5 to 35.5 and
    // stays half a pixel inside a 36 px square.
    add("jetpanel", 4623, [](Canvas& c) { knob(c, 18, 18, 17.5, 0, rgb(30, 31, 33), true); });
    add("jetpanel", 4626, [](Canvas& c) {
        knob(c, 18, 18, 17.5, 0);
        c.text(18, 23, "HDG", 6, kWhite);
    });
    add("jetpanel", 4629, [](Canvas& c) {
        knob(c, 19, 19, 18.5, 0);
        c.text(19, 24, "1000", 6.5, kWhite, Align::kCentre, Font::kCondensedBold);
    });
    add("jetpanel", 4643, [](Canvas& c) {
        knob(c, 18, 18, 17.5, 0, rgb(46, 40, 30));
        c.text(18, 23, "100", 6.5, kAmber, Align::kCentre, Font::kCondensedBold);
    });
    add("jetpanel", 4630, [](Canvas& c) { knob(c, 17, 17, 16.5, 0); });
    add("jetpanel", 4632, [](Canvas& c) { toggle_switch(c, 0, 0, 37, 36, 1); });
    add("jetpanel", 4633, [](Canvas& c) { toggle_switch(c, 0, 0, 37, 36, -1); });
    add("jetpanel", 4634, [](Canvas& c) { lamp(c, 10, 10, 9.5, kGreen, false); });
    add("jetpanel", 4635, [](Canvas& c) { lamp(c, 10, 10, 9.5, kGreen, true); });
    add("jetpanel", 4636, [](Canvas& c) { button_lamp(c, false, kGreen); });
    add("jetpanel", 4637, [](Canvas& c) { button_lamp(c, true, kGreen); });
    add("jetpanel", 4638, [](Canvas& c) { button_lamp(c, false, kGreen); });
    // The lit state of this pair passes its own, brighter green; its dark state looks the same as
    // 4636, because button_lamp ignores the colour when off.
    add("jetpanel", 4639, [](Canvas& c) { button_lamp(c, true, rgb(60, 240, 110)); });
    // The V/S wheel: ribs every 8 pixels with a white index every 64.
    add("jetpanel", 4640, [](Canvas& c) {
        // The height of 256 is a whole number of rib periods (32 of 8) and of index periods (4 of
        // 64). Copies stacked end to end therefore join without a seam: the rib after y = 250
        // falls at 258, which is 2 in the next copy. Keep this if either period changes.
        c.rect(0, 0, 17, 256, rgb(36, 37, 40));
        for (int y = 2; y < 256; y += 8) {
            c.rect(1, y, 15, 4, rgb(70, 72, 76));
            c.rect(1, y, 15, 1, rgb(110, 112, 116));
        }
        // The index bars lie in the gaps between ribs: one rib ends at y = 30, the bar takes 30 to
        // 33 and the next rib starts at 34.
        for (int y = 30; y < 256; y += 64) c.rect(3, y, 11, 3, kWhite);
    });
    add("jetpanel", 4641, [](Canvas& c) { drum_window(c, rgb(60, 62, 66)); });

    // Avionics master: a slim lever on its base.
    add("jetpanel", 4096, [](Canvas& c) { c.round_rect(0, 0, 6, 22, 2, rgb(60, 62, 66)); });
    // The two lever states differ in where the light grip sits: in the lower half here, from 12 to
    // 21, and in the upper half in 4100, which also shows a green strip at the foot.
    add("jetpanel", 4099, [](Canvas& c) {
        c.round_rect(0, 0, 6, 22, 2, rgb(40, 42, 45));
        c.round_rect(1, 12, 4, 9, 1.5, rgb(220, 220, 222));
    });
    add("jetpanel", 4100, [](Canvas& c) {
        c.round_rect(0, 0, 6, 22, 2, rgb(40, 42, 45));
        c.round_rect(1, 1, 4, 9, 1.5, rgb(220, 220, 222));
        c.rect(1, 19, 4, 2, kGreen);
    });
    // GPS course switch: a plate with its two legends and a slide lever.
    add("jetpanel", 4352, [](Canvas& c) {
        panel(c, 0, 0, 89, 28, kPanel, false);
        c.text(13, 14, "NAV", 8, kLegendDay);
        c.round_rect(26, 1, 62, 26, 3, rgb(30, 31, 33));
    });
    // The grip covers one end and carries the selected word; the other word stands dimmed at the
    // free end. With w = 62 the grip runs from 2 to 20 for NAV and from 42 to 60 for GPS. The
    // lambda captures nothing, so the painters below can keep their own copies.
    auto gps_lever = [](Canvas& c, bool gps) {
        const double w = c.width();
        c.round_rect(0, 0, w, 18, 3, rgb(26, 27, 29));
        c.text(gps ? 10 : w - 10, 9, gps ? "NAV" : "GPS", 6.5, rgb(110, 112, 116));
        c.gradient_rect(gps ? w - 20 : 2, 2, 18, 14, rgb(230, 230, 232), rgb(150, 152, 156), 2);
        c.text(gps ? w - 11 : 11, 9, gps ? "GPS" : "NAV", 6, gps ? rgb(10, 120, 30) : rgb(30, 30, 32));
    };
    add("jetpanel", 4355, [gps_lever](Canvas& c) { gps_lever(c, false); });
    add("jetpanel", 4356, [gps_lever](Canvas& c) { gps_lever(c, true); });
}

}  // namespace art
