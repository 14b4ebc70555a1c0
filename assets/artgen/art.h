// The artwork generator's drawing kit: a canvas over a Cairo image surface
// and the parts instruments are made of (bezels, dial scales laid out from a
// needle's own dial table, needles, digit drums, legend lights, switches,
// knobs, panels with legends). Coordinates are bitmap pixels, y down.
//
// Every canvas starts pure black, the host's transparent colour: whatever a
// drawing leaves untouched lets the panel show through when the element is
// drawn transparent. Paint that must stay opaque uses colours that are never
// pure black.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "frame/dial.h"

namespace art {

struct Rgb {
    double r, g, b;
};
constexpr Rgb rgb(int r, int g, int b) { return Rgb{r / 255.0, g / 255.0, b / 255.0}; }
Rgb mix(Rgb a, Rgb b, double t);
Rgb scale(Rgb a, double k);

// The palette the instruments share.
namespace colour {
inline constexpr Rgb kPanel = rgb(52, 56, 60);          // panel paint
inline constexpr Rgb kPanelDark = rgb(34, 37, 40);
inline constexpr Rgb kPanelEdge = rgb(78, 83, 88);
inline constexpr Rgb kFace = rgb(22, 23, 25);           // instrument face
inline constexpr Rgb kBezel = rgb(44, 46, 49);
inline constexpr Rgb kBezelLight = rgb(96, 100, 106);
inline constexpr Rgb kNearBlack = rgb(8, 8, 9);         // opaque "black"
inline constexpr Rgb kScreen = rgb(6, 8, 10);           // display glass
inline constexpr Rgb kMarkDay = rgb(228, 228, 222);     // dial marks by day
inline constexpr Rgb kMarkLit = rgb(255, 238, 176);     // dial marks lit at night
inline constexpr Rgb kLegendDay = rgb(226, 226, 220);   // panel legends by day
inline constexpr Rgb kLegendLit = rgb(255, 244, 196);   // panel legends lit
inline constexpr Rgb kWhite = rgb(242, 242, 242);
inline constexpr Rgb kGreen = rgb(40, 232, 72);         // engaged
inline constexpr Rgb kArmed = rgb(240, 240, 240);       // armed
inline constexpr Rgb kAmber = rgb(255, 176, 24);        // caution
inline constexpr Rgb kRed = rgb(246, 36, 30);           // warning
inline constexpr Rgb kBlue = rgb(70, 180, 255);         // advisory
inline constexpr Rgb kMagenta = rgb(255, 60, 255);
inline constexpr Rgb kCyan = rgb(40, 230, 240);
inline constexpr Rgb kYellow = rgb(247, 247, 40);
inline constexpr Rgb kSky = rgb(40, 120, 205);
inline constexpr Rgb kGround = rgb(150, 92, 40);
inline constexpr Rgb kNeedle = rgb(240, 240, 236);
inline constexpr Rgb kNeedleLit = rgb(255, 246, 200);
}  // namespace colour

enum class Align { kLeft, kCentre, kRight };
enum class Font { kSans, kSansBold, kCondensed, kCondensedBold, kMono, kMonoBold };

class Canvas {
  public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return w_; }
    int height() const { return h_; }
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }

    // Shapes (filled).
    void fill(Rgb c);
    void rect(double x, double y, double w, double h, Rgb c);
    void round_rect(double x, double y, double w, double h, double r, Rgb c);
    void circle(double cx, double cy, double r, Rgb c);
    void ring(double cx, double cy, double r_outer, double r_inner, Rgb c);
    void polygon(const std::vector<double>& xy, Rgb c);
    // A vertical gradient over a rectangle (top colour to bottom colour).
    void gradient_rect(double x, double y, double w, double h, Rgb top, Rgb bottom, double r = 0);
    void radial_disc(double cx, double cy, double r, Rgb centre, Rgb edge);
    // Strokes.
    void line(double x1, double y1, double x2, double y2, double width, Rgb c, bool round_cap = false);
    void arc(double cx, double cy, double r, double deg_from, double deg_to, double width, Rgb c);
    void frame(double x, double y, double w, double h, double width, Rgb c, double r = 0);

    // Text. (x, y) is the anchor on the baseline's vertical middle: the text
    // is centred vertically on y (cap height) and aligned on x.
    void text(double x, double y, const std::string& s, double size, Rgb c, Align a = Align::kCentre,
              Font f = Font::kSansBold);
    // The largest size up to max_size at which s fits w x h, centred in the box.
    void text_box(double x, double y, double w, double h, const std::string& s, double max_size, Rgb c,
                  Font f = Font::kSansBold, Align a = Align::kCentre);
    // Several lines centred in a box, each at the same size.
    void text_lines(double x, double y, double w, double h, const std::vector<std::string>& lines,
                    double max_size, Rgb c, Font f = Font::kSansBold);
    double text_width(const std::string& s, double size, Font f);
    // A soft halo behind text drawn next (lit legends).
    void glow_text(double x, double y, const std::string& s, double size, Rgb c, Align a = Align::kCentre,
                   Font f = Font::kSansBold);

    // Where text was drawn: the ink's box in bitmap pixels, with the text.
    struct TextInk {
        double x, y, w, h;
        std::string text;
    };
    const std::vector<TextInk>& text_ink() const { return text_ink_; }

    // Pixel access after drawing.
    void put(int x, int y, Rgb c);
    // 24-bit bottom-up BMP file bytes.
    std::string bmp() const;

  private:
    void select(double size, Font f);
    std::vector<TextInk> text_ink_;
    int w_, h_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// ---------------------------------------------------------------- dials

// Angle (degrees clockwise from the top) and distance from the pivot of the
// point where a needle built on this table points for value v: the two table
// points that bracket v, interpolated in angle and radius by value, as the
// host places a needle through its nonlinearity table.
struct Polar {
    double angle;   // degrees clockwise from 12 o'clock
    double radius;  // pixels
};
// With `clockwise`, a table's angles always increase (a scale of two points
// then runs the long way round when that is clockwise).
Polar dial_polar(const gauge::DialPoint* table, size_t n, double pivot_x, double pivot_y, double v,
                 bool clockwise = false);
template <size_t N>
Polar dial_polar(const gauge::DialPoint (&t)[N], double px, double py, double v) {
    return dial_polar(t, N, px, py, v);
}
// A point at angle a (clockwise from the top) and radius r around (cx, cy).
void polar_xy(double cx, double cy, double angle, double r, double* x, double* y);

// One scale drawn from a needle table. The pivot and the table are in gauge
// coordinates; (ox, oy) is where this bitmap sits in the gauge.
struct Scale {
    const gauge::DialPoint* table = nullptr;
    size_t count = 0;
    double pivot_x = 0, pivot_y = 0;
    double ox = 0, oy = 0;
    // Marks: radius of the outer end relative to the table point's radius.
    double mark_outer = 1.0;
    double major_len = 10, minor_len = 5, major_width = 2.2, minor_width = 1.2;
    double numeral_size = 12;
    double numeral_inset = 12;  // from the outer end of the marks towards the pivot
    Rgb mark = colour::kMarkDay;
    bool glow = false;  // lit faces
    Font font = Font::kSansBold;
    bool clockwise = false;  // the scale runs clockwise from its first point
    double radius = 0;       // the marks' outer end at this radius; 0: at the table point's
};
template <size_t N>
Scale scale_of(const gauge::DialPoint (&t)[N], double px, double py, double ox = 0, double oy = 0) {
    Scale s;
    s.table = t;
    s.count = N;
    s.pivot_x = px;
    s.pivot_y = py;
    s.ox = ox;
    s.oy = oy;
    return s;
}
// Minor marks every `minor` from `from` to `to`, major marks at every
// multiple of `major`; numerals at the values listed (label text given).
void draw_marks(Canvas& c, const Scale& s, double from, double to, double minor, double major);
void draw_mark(Canvas& c, const Scale& s, double v, bool major);
void draw_numeral(Canvas& c, const Scale& s, double v, const std::string& label, double size = 0);
// A coloured arc band along the scale between two values (e.g. a red line).
void draw_band(Canvas& c, const Scale& s, double v1, double v2, double inset, double width, Rgb col);
// Point in bitmap coordinates where value v sits at radius fraction k.
void scale_point(const Scale& s, double v, double k, double* x, double* y);

// ---------------------------------------------------------------- parts

// Round instrument case: a bezel ring and a dark face out to r_face.
void round_case(Canvas& c, double cx, double cy, double r_outer, double r_face, Rgb face = colour::kFace);
// Square instrument case with a round face cut-out.
void square_case(Canvas& c, double cx, double cy, double r_face, Rgb face = colour::kFace);
// Rectangular panel with screws in the corners.
void panel(Canvas& c, double x, double y, double w, double h, Rgb paint = colour::kPanel, bool screws = true);
void screw(Canvas& c, double x, double y, double r = 3);

// A needle in its bitmap: from the pivot (px, py) towards +x (or the given
// direction in degrees clockwise from +x), tip at distance `length`, with a
// tail of `tail` and a hub of radius `hub` (0: none).
struct NeedleStyle {
    double width = 4;
    double tail = 0;
    double hub = 0;
    Rgb colour = colour::kNeedle;
    Rgb hub_colour = rgb(70, 72, 76);
    bool pointed = true;
};
void needle(Canvas& c, double px, double py, double length, double direction_deg, const NeedleStyle& st);

// Digit strip of a moving-image drum: the label of drum value d is centred
// at y = window/2 + (d - min) / (max - min) * (height - window); labels for
// every whole value between min and max (the repeated 0 where a drum rolls
// over is value 10, shown as its digit mod 10 unless `label` says otherwise).
struct Drum {
    double min = 10, max = 0;  // drum values at the top and the bottom of the travel
    double window = 20;
    double size = 0;  // font size, 0: from the pitch
    Rgb fg = colour::kWhite;
    Rgb bg = rgb(22, 22, 24);
    Font font = Font::kSansBold;
    double step = 1;  // value step between labels
    std::function<std::string(int)> label;  // text of value d; default d mod 10
};
void drum_strip(Canvas& c, const Drum& d);
// The window bitmap of a drum: the drum's face, shaded like a cylinder.
void drum_window(Canvas& c, Rgb bg = rgb(22, 22, 24));

// A legend light (annunciator): a lens with its legend, lit or unlit.
void legend_light(Canvas& c, double x, double y, double w, double h, const std::vector<std::string>& lines,
                  Rgb colour, bool lit, bool filled = false);
// A two- or three-position bat-handle toggle switch seen from the front,
// centred in the box; position: -1 up, 0 centre, 1 down; `guard`: a red
// guard, lifted, above it.
void toggle_switch(Canvas& c, double x, double y, double w, double h, int position, bool guard = false);
// A round rotary knob with its index line at `angle` (clockwise from the top).
void knob(Canvas& c, double cx, double cy, double r, double angle, Rgb body = rgb(30, 31, 33),
          bool pointer_knob = false);
// A square push-button with a legend.
void push_button(Canvas& c, double x, double y, double w, double h, const std::vector<std::string>& lines,
                 Rgb legend, bool pressed = false, Rgb body = rgb(40, 42, 45));
// A round lamp lens.
void lamp(Canvas& c, double cx, double cy, double r, Rgb colour, bool lit, const std::string& legend = "");
// Legend text engraved on a panel (day) or lit (night).
void legend(Canvas& c, double x, double y, const std::string& s, double size, bool lit,
            Align a = Align::kCentre, Font f = Font::kSansBold);
// A screen (display glass) with a thin frame.
void screen(Canvas& c, double x, double y, double w, double h, double r = 3);

}  // namespace art
