// Artwork: the engine instruments (N1, N2, EGT, fuel flow, oil, vibration,
// total air temperature, the start switches and the engine lights). Every
// dial is laid out from its needle's table.
#include <cmath>
#include <string>

#include "assets/artgen/artgen.h"
#include "assets/artgen/copies/engine_scales.h"

namespace art {

namespace {

using namespace colour;
using namespace copies;

// Everything engine_dial needs to know about one instrument. The functions below each build one of
// these, and the same layout then serves the day and the lit bitmap, which keeps the two in step.
struct DialLayout {
    // Points at the needle's own table and does not own it, so the table must outlive the layout.
    const gauge::DialPoint* table;
    size_t count;
    double from, to, minor, major;  // marks
    // The value at which a numeral stands, and the text printed there; the two often differ by a
    // scale factor.
    std::vector<std::pair<double, std::string>> numerals;
    double red = -1;  // red line value, -1 none
    const char* title;
    // Use an empty string for no unit. It must not stay null, because engine_dial reads its first
    // character.
    const char* unit;
    // Goes both to the scale and to dial_polar, so the marks and the numeral spacing are worked
    // out for the same sense of rotation.
    bool clockwise = false;
    bool counter = false;  // the four-drum readout sits in the upper half
    // Puts a boxed readout in the lower half. The title then moves up to make room and the unit is
    // not printed.
    bool reference = false;
};

// The array size is deduced from the argument, so count cannot drift from the table. The braces
// zero the fields without a default, and red stays at -1.
template <size_t N>
DialLayout layout_of(const gauge::DialPoint (&t)[N]) {
    DialLayout d{};
    d.table = t;
    d.count = N;
    return d;
}

// A round engine dial; (ox, oy) where this bitmap sits in the gauge. The
// day dial is the whole instrument case; the lit face only the face.
void engine_dial(Canvas& c, const DialLayout& d, double ox, double oy, bool lit) {
    const double cx = kEnginePivotX - ox, cy = kEnginePivotY - oy;
    // The face takes half the smaller side of the canvas, less 5 px by day for the rim of the case
    // and 1 px when lit. A 150 px canvas gives 70 by day.
    const double rf = std::min(c.width(), c.height()) / 2.0 - (lit ? 1 : 5);
    if (!lit)
        round_case(c, cx, cy, c.width() / 2.0 - 0.5, rf);
    else
        c.circle(cx, cy, rf, rgb(30, 27, 22));
    Scale s;
    s.table = d.table;
    s.count = d.count;
    // The pivot stays in gauge coordinates here and the origin is handed over beside it; cx and cy
    // are for the shapes drawn directly.
    s.pivot_x = kEnginePivotX;
    s.pivot_y = kEnginePivotY;
    s.ox = ox;
    s.oy = oy;
    s.clockwise = d.clockwise;
    s.mark = lit ? kMarkLit : kMarkDay;
    s.glow = lit;
    s.mark_outer = 0.99;
    s.major_len = 8;
    s.minor_len = 4;
    s.major_width = 2;
    s.numeral_size = 11;
    s.numeral_inset = 7;
    draw_marks(c, s, d.from, d.to, d.minor, d.major);
    // Each numeral stands clear of its mark: its half extent towards the mark
    // (half its width at 3 and 9 o'clock, half its height at 12 and 6) plus
    // a gap, so a mark never reads as a sign.
    for (auto& n : d.numerals) {
        const double a = dial_polar(s.table, s.count, s.pivot_x, s.pivot_y, n.first, s.clockwise).angle * M_PI / 180;
        // The height of a digit is taken as 0.73 of the text size, so at size 11 half of it is
        // about 4.
        const double half_w = c.text_width(n.second, s.numeral_size, s.font) / 2, half_h = s.numeral_size * 0.73 / 2;
        // At 12 o'clock the sine is 0 and the inset is 3 + 4 = 7. At 3 o'clock a text 12 px wide
        // gets 3 + 6 = 9. In between both extents count in part.
        s.numeral_inset = 3 + std::fabs(std::sin(a)) * half_w + std::fabs(std::cos(a)) * half_h;
        draw_numeral(c, s, n.first, n.second);
    }
    // A negative value means no red line, so one at 0 would still be drawn. It runs from the scale
    // radius in to 80% of it.
    if (d.red >= 0) {
        double x1, y1, x2, y2;
        scale_point(s, d.red, 1.0, &x1, &y1);
        scale_point(s, d.red, 0.80, &x2, &y2);
        c.line(x1, y1, x2, y2, 3, kRed);
    }
    const Rgb leg = lit ? kLegendLit : kLegendDay;
    auto text = [&](double x, double y, const std::string& t, double size) {
        if (lit)
            c.glow_text(x - ox, y - oy, t, size, leg);
        else
            c.text(x - ox, y - oy, t, size, leg);
    };
    if (d.counter) {
        // The drum readout: hundreds, tens, units and the lowest drum.
        c.round_rect(51 - ox, 25 - oy, 55, 38, 3, lit ? rgb(90, 80, 60) : rgb(80, 82, 86));
        // The opening is 34 px high to match the window of the lowest drum, the tallest of the
        // set; the others use 21.
        c.rect(53 - ox, 27 - oy, 51, 34, rgb(12, 12, 13));
    }
    // The reference case has to be tested first, because N1 sets both flags. Taken as a plain
    // counter dial, its title would land at y = 112, inside the reference box, which covers 98 to
    // 121.
    if (d.reference) {
        text(75, 90, d.title, 9);  // the reference readout sits below
    } else if (d.counter) {
        text(75, 112, d.title, 12);
        // An empty unit is skipped, as for EGT.
        if (d.unit[0]) text(75, 126, d.unit, 7);
    } else {
        text(75, 100, d.title, 10);
        if (d.unit[0]) text(75, 112, d.unit, 7);
    }
    if (d.reference) {
        c.rect(48 - ox, 98 - oy, 55, 23, rgb(8, 8, 9));
        c.frame(47 - ox, 97 - oy, 57, 25, 1, lit ? rgb(90, 80, 60) : rgb(80, 82, 86));
    }
    c.circle(cx, cy, 5, rgb(60, 62, 66));
}

DialLayout n1_layout() {
    DialLayout d = layout_of(kN1Dial);
    d.from = 0, d.to = 120, d.minor = 5, d.major = 10;
    // The numerals are tens of percent: 20 is printed as 2 and 120 as 12.
    for (int v = 0; v <= 120; v += 20) d.numerals.push_back({v, std::to_string(v / 10)});
    d.red = kN1RedLine;
    d.title = "N1";
    d.unit = "%RPM";
    d.counter = true;
    d.reference = true;
    return d;
}
DialLayout n2_layout() {
    DialLayout d = layout_of(kN2Dial);
    d.from = 0, d.to = 120, d.minor = 5, d.major = 10;
    for (int v = 0; v <= 120; v += 20) d.numerals.push_back({v, std::to_string(v / 10)});
    d.red = kN2RedLine;
    d.title = "N2";
    d.unit = "%RPM";
    d.counter = true;
    return d;
}
DialLayout egt_layout() {
    DialLayout d = layout_of(kEgtDial);
    d.from = 0, d.to = 1100, d.minor = 50, d.major = 100;
    // The numerals are hundreds of degrees and stop at 1000, though the marks go on to 1100.
    for (int v = 0; v <= 1000; v += 200) d.numerals.push_back({v, std::to_string(v / 100)});
    d.red = kEgtRedLine;
    d.title = "EGT";
    d.unit = "";
    d.counter = true;
    return d;
}
DialLayout ff_layout() {
    DialLayout d = layout_of(kFuelFlowDial);
    d.from = 0, d.to = 12000, d.minor = 500, d.major = 1000;
    // Printed in thousands, which the x1000 unit tells the reader. No red line is set, so the
    // default of -1 leaves it out.
    for (int v = 0; v <= 12000; v += 2000) d.numerals.push_back({v, std::to_string(v / 1000)});
    d.title = "FF";
    d.unit = "x1000";
    d.counter = true;
    return d;
}
DialLayout oil_press_layout() {
    DialLayout d = layout_of(kOilPressureDial);
    // The table counts 145 units to one PSI: the range of 14500 is 100 PSI, a minor mark is 5 PSI
    // and a major one 20.
    d.from = 0, d.to = 14500, d.minor = 725, d.major = 2900;
    for (int k = 0; k <= 100; k += 20) d.numerals.push_back({k * 145.0, std::to_string(k)});
    d.clockwise = true;
    d.title = "OIL PRESS";
    d.unit = "PSI";
    return d;
}
DialLayout oil_temp_layout() {
    DialLayout d = layout_of(kOilTemperatureDial);
    // The scale is in degrees Rankine, so a minor step of 18 is 10 degrees Celsius and a major
    // step of 90 is 50.
    d.from = 398, d.to = 849, d.minor = 18, d.major = 90;
    // 90 degrees Rankine make 50 degrees Celsius; 489 is 0.
    const int labels[] = {-50, 0, 50, 100, 150, 200};
    // A step of 90.2 makes the six numerals span the whole scale: 398 + 5 * 90.2 = 849, the end of
    // the dial and the value of the red line.
    for (int i = 0; i < 6; ++i) d.numerals.push_back({398.0 + 90.2 * i, std::to_string(labels[i])});
    d.red = 849;
    d.title = "OIL TEMP";
    d.unit = "C";
    return d;
}
DialLayout oil_qty_layout() {
    DialLayout d = layout_of(kOilQuantityDial);
    // The scale goes on three quarters past the last numeral, with marks at 4.25, 4.5 and 4.75.
    d.from = 0, d.to = 4.75, d.minor = 0.25, d.major = 1;
    for (int v = 0; v <= 4; ++v) d.numerals.push_back({static_cast<double>(v), std::to_string(v)});
    d.clockwise = true;
    d.title = "OIL QTY";
    d.unit = "GAL";
    return d;
}
DialLayout vib_layout() {
    DialLayout d = layout_of(kVibrationDial);
    d.from = 0, d.to = 5, d.minor = 0.25, d.major = 1;
    for (int v = 0; v <= 5; ++v) d.numerals.push_back({static_cast<double>(v), std::to_string(v)});
    d.clockwise = true;
    d.title = "VIB";
    d.unit = "";
    return d;
}

// The length follows from the canvas: the tip stops 1 px short of the right edge. With the default
// pivot at x = 20, a 100 px wide canvas gives a needle of 79 px. The pivot must be the point about
// which the bitmap is turned.
void engine_needle(Canvas& c, bool lit, double px = 20, double py = 3.5, double tail = 8) {
    NeedleStyle st;
    st.width = 4;
    st.tail = tail;
    st.colour = lit ? kNeedleLit : kNeedle;
    needle(c, px, py, c.width() - px - 1, 0, st);
}

// Strips end at 0 at the bottom, and min is the value at the top. The background is the same
// colour as the window tiles, so a strip blends into its tile.
Drum engine_drum(double min, double window) {
    Drum d;
    d.min = min;
    d.max = 0;
    d.window = window;
    d.fg = kWhite;
    d.bg = rgb(14, 14, 15);
    d.font = Font::kCondensedBold;
    d.size = 16;
    return d;
}

// Start switch face: the rotary knob with its pointer at one of four positions.
const double kStartAngles[] = {-75, -25, 25, 75};
// Runs parallel to kStartAngles. The same index also selects the knob bitmap, 6022 + p, so
// reordering one list means reordering the other and the ids.
const char* const kStartLegends[] = {"GRD", "OFF", "LOW IGN", "FLT"};

void start_panel(Canvas& c, bool lit) {
    if (!lit) {
        panel(c, 0, 0, 280, 120);
        c.text(140, 12, "ENGINE START", 8, kLegendDay);
    }
    for (int e = 0; e < 2; ++e) {
        // The centre is the top left corner of a knob bitmap, at x = 26 or 168 and y = 38, plus
        // the knob's pivot of (35, 35.5) inside it. For engine 1 that gives (61, 73.5).
        const double cx = (e ? 168 : 26) + 35, cy = 38 + 35.5;
        for (int p = 0; p < 4; ++p) {
            double x, y;
            // A radius of 42 keeps the legends 12 px outside the knob, whose radius is 30.
            polar_xy(cx, cy, kStartAngles[p], 42, &x, &y);
            legend(c, x, y - 4, kStartLegends[p], 7, lit, Align::kCentre, Font::kCondensedBold);
        }
        legend(c, cx, 114, e ? "ENGINE 2" : "ENGINE 1", 7, lit);
    }
}

}  // namespace

void register_engines() {
    const char* m = "jetpanel";
    // N1, N2, EGT, fuel flow: the day dial is the gauge background, the lit face sits at (5,5) or (6,6).
    add(m, 5649, [](Canvas& c) { engine_dial(c, n1_layout(), 0, 0, false); });
    // Draws the same day dial as 5649.
    add(m, 5648, [](Canvas& c) { engine_dial(c, n1_layout(), 0, 0, false); });
    add(m, 5654, [](Canvas& c) { engine_dial(c, n1_layout(), 5, 5, true); });
    add(m, 5744, [](Canvas& c) { engine_dial(c, n2_layout(), 0, 0, false); });
    add(m, 5747, [](Canvas& c) { engine_dial(c, n2_layout(), 5, 5, true); });
    add(m, 5766, [](Canvas& c) { engine_dial(c, egt_layout(), 0, 0, false); });
    // EGT is the one whose lit face is drawn for (6, 6); the offset must equal the point where the
    // bitmap is laid, or its marks shift against the day dial.
    add(m, 5769, [](Canvas& c) { engine_dial(c, egt_layout(), 6, 6, true); });
    add(m, 5776, [](Canvas& c) { engine_dial(c, ff_layout(), 0, 0, false); });
    add(m, 5779, [](Canvas& c) { engine_dial(c, ff_layout(), 5, 5, true); });
    add(m, 5651, [](Canvas& c) { engine_needle(c, false); });
    add(m, 5657, [](Canvas& c) { engine_needle(c, true); });
    // Drums: the lowest shows about two digits in its taller window.
    add(m, 5658, [](Canvas& c) { drum_strip(c, engine_drum(10, 34)); });
    add(m, 5659, [](Canvas& c) { drum_window(c, rgb(14, 14, 15)); });
    add(m, 5660, [](Canvas& c) { drum_strip(c, engine_drum(10, 21)); });
    add(m, 5661, [](Canvas& c) { drum_window(c, rgb(14, 14, 15)); });
    add(m, 5664, [](Canvas& c) {
        Drum d = engine_drum(1, 21);
        // The hundreds drum has two places, 1 and a blank in place of 0, so readings below 100
        // show no leading zero.
        d.label = [](int v) { return v == 1 ? std::string("1") : std::string(); };
        drum_strip(c, d);
    });
    add(m, 5665, [](Canvas& c) { drum_window(c, rgb(14, 14, 15)); });
    add(m, 5667, [](Canvas& c) { lamp(c, 12.5, 12.5, 12, kRed, true); });
    add(m, 5670, [](Canvas& c) { c.polygon({0.5, 8.5, 14.5, 0.5, 14.5, 16.5}, rgb(40, 240, 30)); });

    // The small dials: day dial, lit dial at (8,8), needles.
    struct Small {
        uint32_t day, lit, needle_day, needle_lit;
        // Builds the layout each time a painter runs, so no finished layout has to be kept.
        DialLayout (*make)();
    };
    const Small smalls[] = {
        {5888, 5891, 5894, 5897, oil_press_layout},
        {5904, 5907, 5910, 5913, oil_temp_layout},
        {5920, 5923, 5926, 5929, oil_qty_layout},
        {5936, 5939, 5942, 5945, vib_layout},
    };
    for (const Small& s : smalls) {
        // Copies the function pointer, because s refers to an entry of a local array that is gone
        // once this function returns.
        auto make = s.make;
        add(m, s.day, [make](Canvas& c) { engine_dial(c, make(), 0, 0, false); });
        add(m, s.lit, [make](Canvas& c) { engine_dial(c, make(), 8, 8, true); });
        // The oil temperature needle is told apart by its id. It turns about (9, 9.5) with a 6 px
        // tail, while the others keep the default pivot; changing 5910 in the table means changing
        // it here too.
        if (s.needle_day == 5910) {
            add(m, s.needle_day, [](Canvas& c) { engine_needle(c, false, 9, 9.5, 6); });
            add(m, s.needle_lit, [](Canvas& c) { engine_needle(c, true, 9, 9.5, 6); });
        } else {
            add(m, s.needle_day, [](Canvas& c) { engine_needle(c, false); });
            add(m, s.needle_lit, [](Canvas& c) { engine_needle(c, true); });
        }
    }
    add(m, 5937, [](Canvas& c) {
        // The second vibration dial takes the layout of the first and changes the title on its own
        // copy. It has a day bitmap here and no lit one.
        DialLayout d = vib_layout();
        d.title = "VIB 2";
        engine_dial(c, d, 0, 0, false);
    });

    // Total air temperature.
    add(m, 5760, [](Canvas& c) {
        round_case(c, 75.5, 75.5, 75, 68);
        c.text(75, 40, "TOTAL AIR TEMP", 8, kLegendDay);
        c.text(75, 112, "DEG C", 7, kLegendDay);
    });
    add(m, 5763, [](Canvas& c) { screen(c, 0, 0, 108, 48, 4); });

    // Start switches.
    add(m, 6016, [](Canvas& c) { start_panel(c, false); });
    add(m, 6019, [](Canvas& c) { start_panel(c, true); });
    // One bitmap for each switch position, with ids 6022 to 6025 in the order GRD, OFF, LOW IGN,
    // FLT.
    for (int p = 0; p < 4; ++p)
        add(m, 6022 + p, [p](Canvas& c) { knob(c, 35, 35.5, 30, kStartAngles[p], rgb(34, 35, 38), true); });

    // Engine lights: low oil pressure (amber) and start valve open (blue).
    add(m, 6096, [](Canvas& c) {
        // Four dark lights side by side, 312 px in all: even places are amber for low oil
        // pressure, odd ones blue for the start valve. The vectors are spelled out because a
        // conditional expression cannot take bare braced lists.
        for (int i = 0; i < 4; ++i)
            legend_light(c, i * 78, 0, 78, 36, i % 2 ? std::vector<std::string>{"START", "VALVE OPEN"}
                                                     : std::vector<std::string>{"LOW OIL", "PRESSURE"},
                         i % 2 ? kBlue : kAmber, false);
    });
    // One lit lens of each kind is enough for both engines, since the lights of a kind share size
    // and text.
    add(m, 6099, [](Canvas& c) { legend_light(c, 0, 0, 78, 36, {"START", "VALVE OPEN"}, kBlue, true); });
    add(m, 6102, [](Canvas& c) { legend_light(c, 0, 0, 78, 36, {"LOW OIL", "PRESSURE"}, kAmber, true); });
}

}  // namespace art
