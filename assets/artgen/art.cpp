// The drawing kit of the artwork generator (see art.h).
#include "assets/artgen/art.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace art {

namespace {
constexpr double kPi = 3.14159265358979323846;
double rad(double deg) { return deg * kPi / 180.0; }
void set(cairo_t* cr, Rgb c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }
}  // namespace

// Blends each channel linearly: t = 0 gives a, t = 1 gives b, and 0.25 moves a quarter of the way
// towards b. t is not clamped.
Rgb mix(Rgb a, Rgb b, double t) { return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
// Channels are capped at 1 one by one, so strong brightening also shifts the hue: (0.8, 0.4, 0.2)
// times 2 becomes (1.0, 0.8, 0.4). There is no lower bound, so k must not be negative.
Rgb scale(Rgb a, double k) {
    return Rgb{std::min(1.0, a.r * k), std::min(1.0, a.g * k), std::min(1.0, a.b * k)};
}

Canvas::Canvas(int width, int height) : w_(width), h_(height) {
    // RGB24 keeps each pixel in a 32-bit word with the top byte unused. bmp() reads the pixels
    // back in that layout, so the format and that loop must change together.
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cr_ = cairo_create(surface_);
    cairo_set_source_rgb(cr_, 0, 0, 0);
    cairo_paint(cr_);
    // Fixed font rendering, whatever the machine's font configuration says.
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
    // With hinting off, glyph shapes and advances are not snapped to whole pixels, so measured
    // widths follow the font size closely. The shrink-to-fit loops below depend on such
    // measurements.
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr_, fo);
    // The context has taken its own copy of the options, so this object can be released at once.
    cairo_font_options_destroy(fo);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GRAY);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Canvas::fill(Rgb c) {
    set(cr_, c);
    cairo_paint(cr_);
}

void Canvas::rect(double x, double y, double w, double h, Rgb c) {
    set(cr_, c);
    cairo_rectangle(cr_, x, y, w, h);
    cairo_fill(cr_);
}

static void round_rect_path(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side so that opposite corners cannot overlap: a 10 x 4
    // box asked for radius 3 gets 2 and has fully rounded ends. A radius of zero or less gives
    // plain corners.
    r = std::min(r, std::min(w, h) / 2);
    if (r <= 0) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    // Starts afresh, since cairo_arc otherwise draws a line from the current point to the arc's
    // start. The four quarter arcs then run clockwise from the top right corner, and cairo joins
    // each to the next with the straight side between them.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void Canvas::round_rect(double x, double y, double w, double h, double r, Rgb c) {
    set(cr_, c);
    round_rect_path(cr_, x, y, w, h, r);
    cairo_fill(cr_);
}

void Canvas::circle(double cx, double cy, double r, Rgb c) {
    set(cr_, c);
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr_);
}

void Canvas::ring(double cx, double cy, double ro, double ri, Rgb c) {
    set(cr_, c);
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, cx, cy, ro, 0, 2 * kPi);
    cairo_new_sub_path(cr_);
    // The inner circle runs against the outer one, so under cairo's default winding rule the two
    // cancel inside it and the hole stays unpainted. The new sub-path before it prevents a line
    // bridging the two circles.
    cairo_arc_negative(cr_, cx, cy, ri, 2 * kPi, 0);
    cairo_fill(cr_);
}

void Canvas::polygon(const std::vector<double>& xy, Rgb c) {
    // Takes x, y pairs and needs at least three points; shorter lists draw nothing. The loop's i +
    // 1 test drops an unpaired last number, so seven values still make a triangle.
    if (xy.size() < 6) return;
    set(cr_, c);
    cairo_move_to(cr_, xy[0], xy[1]);
    for (size_t i = 2; i + 1 < xy.size(); i += 2) cairo_line_to(cr_, xy[i], xy[i + 1]);
    cairo_close_path(cr_);
    cairo_fill(cr_);
}

void Canvas::gradient_rect(double x, double y, double w, double h, Rgb top, Rgb bottom, double r) {
    // The gradient line is given in the same coordinates as the shape, from its top edge to its
    // bottom edge. Both ends share one x, so the colour varies with height alone.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr_, p);
    round_rect_path(cr_, x, y, w, h, r);
    cairo_fill(cr_);
    // The context holds its own reference to the pattern while it is the source, so this releases
    // just the reference made here.
    cairo_pattern_destroy(p);
}

void Canvas::radial_disc(double cx, double cy, double r, Rgb centre, Rgb edge) {
    // The gradient starts from a point shifted 0.3 r left and up, which puts the highlight at the
    // upper left as if lit from there. That point lies about 0.42 r from the centre, well inside
    // the disc.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(p, 0, centre.r, centre.g, centre.b);
    cairo_pattern_add_color_stop_rgb(p, 1, edge.r, edge.g, edge.b);
    cairo_set_source(cr_, p);
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr_);
    cairo_pattern_destroy(p);
}

void Canvas::line(double x1, double y1, double x2, double y2, double width, Rgb c, bool round_cap) {
    set(cr_, c);
    cairo_set_line_width(cr_, width);
    cairo_set_line_cap(cr_, round_cap ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    cairo_move_to(cr_, x1, y1);
    cairo_line_to(cr_, x2, y2);
    cairo_stroke(cr_);
}

void Canvas::arc(double cx, double cy, double r, double from, double to, double width, Rgb c) {
    set(cr_, c);
    cairo_set_line_width(cr_, width);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
    // cairo_arc raises the end angle by full turns until it is not below the start, so an arc from
    // 300 to 60 sweeps 120 degrees clockwise over the top.
    cairo_new_sub_path(cr_);
    // Degrees clockwise from the top to cairo's angles (clockwise from +x).
    cairo_arc(cr_, cx, cy, r, rad(from - 90), rad(to - 90));
    cairo_stroke(cr_);
}

void Canvas::frame(double x, double y, double w, double h, double width, Rgb c, double r) {
    set(cr_, c);
    cairo_set_line_width(cr_, width);
    // A stroke lies half on each side of its path, so the path is moved in by half the width to
    // keep the ink inside the box. With x = 10 and width 4 the path is at 12 and the left side
    // covers 10 to 14.
    round_rect_path(cr_, x + width / 2, y + width / 2, w - width, h - width, r);
    cairo_stroke(cr_);
}

// Sets the face and size on the context, where they stay until the next call. Measuring and
// drawing both come through here first, so neither depends on which font was used before.
void Canvas::select(double size, Font f) {
    const char* family = "DejaVu Sans";
    cairo_font_weight_t weight = CAIRO_FONT_WEIGHT_NORMAL;
    switch (f) {
        case Font::kSans: break;
        case Font::kSansBold: weight = CAIRO_FONT_WEIGHT_BOLD; break;
        case Font::kCondensed: family = "DejaVu Sans Condensed"; break;
        case Font::kCondensedBold:
            family = "DejaVu Sans Condensed";
            weight = CAIRO_FONT_WEIGHT_BOLD;
            break;
        case Font::kMono: family = "DejaVu Sans Mono"; break;
        case Font::kMonoBold:
            family = "DejaVu Sans Mono";
            weight = CAIRO_FONT_WEIGHT_BOLD;
            break;
    }
    cairo_select_font_face(cr_, family, CAIRO_FONT_SLANT_NORMAL, weight);
    cairo_set_font_size(cr_, size);
}

double Canvas::text_width(const std::string& s, double size, Font f) {
    select(size, f);
    cairo_text_extents_t e;
    cairo_text_extents(cr_, s.c_str(), &e);
    // This is the advance, not the width of the ink, so spaces count. text() aligns by the same
    // measure, which keeps fitting and placing consistent.
    return e.x_advance;
}

void Canvas::text(double x, double y, const std::string& s, double size, Rgb c, Align a, Font f) {
    if (s.empty()) return;
    select(size, f);
    cairo_text_extents_t e;
    cairo_text_extents(cr_, s.c_str(), &e);
    // The start of the text is worked out from its advance: for a 40 pixel string anchored at 100
    // it is 100 when left-aligned, 80 when centred and 60 when right-aligned.
    double tx = x;
    if (a == Align::kCentre) tx = x - e.x_advance / 2;
    if (a == Align::kRight) tx = x - e.x_advance;
    // Centre on the cap height (0.73 em for the DejaVu faces).
    const double ty = y + size * 0.73 / 2;
    set(cr_, c);
    cairo_move_to(cr_, tx, ty);
    cairo_show_text(cr_, s.c_str());
    // The ink's box on the bitmap, through whatever turn or shift is set.
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    // All four corners are converted because a rotation can make any of them the extreme one. The
    // result is the upright box that encloses the turned text.
    for (double cx : {tx + e.x_bearing, tx + e.x_bearing + e.width})
        for (double cy : {ty + e.y_bearing, ty + e.y_bearing + e.height}) {
            double dx = cx, dy = cy;
            cairo_user_to_device(cr_, &dx, &dy);
            x0 = std::min(x0, dx), y0 = std::min(y0, dy), x1 = std::max(x1, dx), y1 = std::max(y1, dy);
        }
    // Adds one entry per string drawn, in drawing order. glow_text() relies on this when it cuts
    // the list back to its earlier length.
    text_ink_.push_back({x0, y0, x1 - x0, y1 - y0, s});
}

void Canvas::glow_text(double x, double y, const std::string& s, double size, Rgb c, Align a, Font f) {
    // A halo: the text drawn faintly a few times around its place.
    const Rgb halo = scale(c, 0.75);
    // The eight shifted copies are collected on a layer of their own and blended onto the canvas
    // once at 45 percent. Painted one by one at that strength, they would build up where they
    // overlap.
    cairo_push_group(cr_);
    const size_t listed = text_ink_.size();
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dx || dy) text(x + dx, y + dy, s, size, halo, a, f);
    text_ink_.resize(listed);  // the halo is no text of its own
    cairo_pop_group_to_source(cr_);
    cairo_paint_with_alpha(cr_, 0.45);
    // The sharp text comes last so that it lies over the halo, and it leaves the single ink entry
    // for this string.
    text(x, y, s, size, c, a, f);
}

void Canvas::text_box(double x, double y, double w, double h, const std::string& s, double max_size, Rgb c,
                      Font f, Align a) {
    // Starts from the largest size the height allows: a 39 pixel box gives 50, whose capitals are
    // about 36.5 high. The size then drops in quarter steps until the width fits, but not once it
    // is down to 3, so a very long string can still run past the box.
    double size = std::min(max_size, h / 0.78);
    while (size > 3 && text_width(s, size, f) > w) size -= 0.25;
    const double tx = a == Align::kCentre ? x + w / 2 : a == Align::kLeft ? x : x + w;
    text(tx, y + h / 2, s, size, c, a, f);
}

void Canvas::text_lines(double x, double y, double w, double h, const std::vector<std::string>& lines,
                        double max_size, Rgb c, Font f) {
    if (lines.empty()) return;
    const double n = static_cast<double>(lines.size());
    // Lines are 1.12 times the font size apart, so this is the largest size at which n of them fit
    // the height: two lines in 56 pixels give 25.
    double size = std::min(max_size, h / (n * 1.12));
    // The size carries over from one line to the next and can just shrink, so after the loop it
    // suits the widest line and is shared by them all.
    for (const std::string& s : lines)
        while (size > 3 && text_width(s, size, f) > w) size -= 0.25;
    const double pitch = size * 1.12;
    // This is the middle of the first line, placed so that the block is centred. With y = 0, h =
    // 56 and two lines of size 25, the pitch is 28 and the lines sit at 14 and 42.
    const double top = y + h / 2 - pitch * (n - 1) / 2;
    for (size_t i = 0; i < lines.size(); ++i) text(x + w / 2, top + pitch * i, lines[i], size, c, Align::kCentre, f);
}

// Drawn as a unit square through cairo, so any transform set on the context applies here too;
// without one it covers exactly one pixel.
void Canvas::put(int x, int y, Rgb c) { rect(x, y, 1, 1, c); }

std::string Canvas::bmp() const {
    // Cairo may still hold drawing back, so the surface has to be flushed before its memory is
    // read directly.
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    // BMP rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16.
    const uint32_t row = (static_cast<uint32_t>(w_) * 3 + 3) & ~3u;
    const uint32_t image = row * static_cast<uint32_t>(h_);
    std::string s;
    // BMP fields are little-endian. Writing them byte by byte, lowest first, gives the same file
    // on any machine and avoids struct padding.
    auto put16 = [&](uint32_t v) {
        s.push_back(static_cast<char>(v & 0xFF));
        s.push_back(static_cast<char>((v >> 8) & 0xFF));
    };
    auto put32 = [&](uint32_t v) {
        put16(v & 0xFFFF);
        put16(v >> 16);
    };
    s += "BM";
    // The pixels follow 54 bytes of headers: 14 for the file header and 40 for the info header. A
    // 2 x 2 image has 8-byte rows, so 16 bytes of pixels and a file size of 70.
    put32(54 + image);
    put32(0);
    put32(54);
    put32(40);
    put32(static_cast<uint32_t>(w_));
    // A positive height tells readers that the bottom row comes first, which the copy loop below
    // must match.
    put32(static_cast<uint32_t>(h_));
    put16(1);
    put16(24);
    put32(0);
    put32(image);
    put32(2835);
    put32(2835);
    put32(0);
    put32(0);
    // Filled with zeros up front, so the padding at the end of each row needs no separate write.
    std::string px(image, '\0');
    for (int y = 0; y < h_; ++y) {
        const uint32_t* src = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        // Flips the image: with three rows, the canvas's top row goes to row 2 of the file and its
        // bottom row to row 0.
        char* dst = &px[static_cast<size_t>(h_ - 1 - y) * row];
        for (int x = 0; x < w_; ++x) {
            // Reading the pixel as a whole word makes the shifts independent of byte order. Red is
            // in bits 16 to 23 and blue in the lowest eight, while the file wants blue, green,
            // red.
            const uint32_t p = src[x];
            dst[x * 3 + 0] = static_cast<char>(p & 0xFF);
            dst[x * 3 + 1] = static_cast<char>((p >> 8) & 0xFF);
            dst[x * 3 + 2] = static_cast<char>((p >> 16) & 0xFF);
        }
    }
    return s + px;
}

// ---------------------------------------------------------------- dials

void polar_xy(double cx, double cy, double angle, double r, double* x, double* y) {
    *x = cx + r * std::sin(rad(angle));
    *y = cy - r * std::cos(rad(angle));
}

// Table values must ascend for the bracket search to work. The returned angle is not reduced to
// one turn, so compare positions through polar_xy() rather than raw angles. An empty table gives
// angle 0 at radius 0, which is the pivot itself.
Polar dial_polar(const gauge::DialPoint* t, size_t n, double px, double py, double v, bool clockwise) {
    auto polar = [&](size_t i) {
        const double dx = t[i].x - px, dy = t[i].y - py;
        // The swapped arguments and the negated dy turn atan2 into degrees clockwise from the top
        // with y pointing down: a point straight above the pivot gives 0, one to its right gives
        // 90.
        return Polar{std::atan2(dx, -dy) * 180 / kPi, std::hypot(dx, dy)};
    };
    if (n == 0) return Polar{0, 0};
    // Values beyond either end of the table stay at the end point; nothing is extrapolated.
    if (n == 1 || v <= t[0].value) return polar(0);
    if (v >= t[n - 1].value) return polar(n - 1);
    // Unwrap the angles along the table so that the scale turns one way.
    std::vector<Polar> p(n);
    p[0] = polar(0);
    for (size_t i = 1; i < n; ++i) {
        p[i] = polar(i);
        // atan2 jumps at the bottom of the dial, so the step is brought into -180 to 180 before it
        // is added. Going from 170 to -170 is a raw step of -340, which becomes +20, and the point
        // is stored as 190.
        double d = p[i].angle - p[i - 1].angle;
        while (d > 180) d -= 360;
        while (d < -180) d += 360;
        // Forces a forward turn where the short way would go back. From -135 to 135 the short step
        // is -90, and this makes it 270. Two points at the same angle end up a full turn apart.
        if (clockwise && d <= 0) d += 360;
        p[i].angle = p[i - 1].angle + d;
    }
    for (size_t i = 1; i < n; ++i)
        if (v <= t[i].value) {
            // Reaching this entry means v is above the previous entry's value, so the divisor is
            // positive even if the table repeats a value.
            const double k = (v - t[i - 1].value) / (t[i].value - t[i - 1].value);
            return Polar{p[i - 1].angle + (p[i].angle - p[i - 1].angle) * k,
                         p[i - 1].radius + (p[i].radius - p[i - 1].radius) * k};
        }
    // An ordinary v is caught by the last table entry at the latest, since larger ones returned
    // earlier. A NaN fails every comparison and ends here.
    return p[n - 1];
}

void scale_point(const Scale& s, double v, double k, double* x, double* y) {
    const Polar p = dial_polar(s.table, s.count, s.pivot_x, s.pivot_y, v, s.clockwise);
    // Subtracting the bitmap's origin turns gauge coordinates into bitmap ones: a pivot at 100 in
    // a bitmap placed at 60 is drawn at 40. A fixed scale radius, when given, replaces the table's
    // own.
    polar_xy(s.pivot_x - s.ox, s.pivot_y - s.oy, p.angle, (s.radius > 0 ? s.radius : p.radius) * k, x, y);
}

void draw_mark(Canvas& c, const Scale& s, double v, bool major) {
    const Polar p = dial_polar(s.table, s.count, s.pivot_x, s.pivot_y, v, s.clockwise);
    // The outer end is fixed and the length runs inwards from it, so major and minor marks line up
    // along their outer ends.
    const double ro = (s.radius > 0 ? s.radius : p.radius) * s.mark_outer;
    const double len = major ? s.major_len : s.minor_len;
    double x1, y1, x2, y2;
    polar_xy(s.pivot_x - s.ox, s.pivot_y - s.oy, p.angle, ro, &x1, &y1);
    polar_xy(s.pivot_x - s.ox, s.pivot_y - s.oy, p.angle, ro - len, &x2, &y2);
    if (s.glow) c.line(x1, y1, x2, y2, (major ? s.major_width : s.minor_width) + 2, scale(s.mark, 0.3));
    c.line(x1, y1, x2, y2, major ? s.major_width : s.minor_width, s.mark);
}

void draw_marks(Canvas& c, const Scale& s, double from, double to, double minor, double major) {
    // The small allowance keeps the last mark when division falls just short: 0.3 / 0.1 comes out
    // slightly under 3 and would lose the mark at 0.3. minor must not be zero.
    const int n = static_cast<int>(std::floor((to - from) / minor + 1e-6));
    for (int i = 0; i <= n; ++i) {
        // Each value is computed from its index, so rounding errors do not add up along the scale.
        const double v = from + i * minor;
        const double q = v / major;
        // Major marks are counted from zero, not from the start of the range: from 5 in steps of 5
        // with major 20, the first long mark is at 20. The tolerance absorbs rounding in the
        // quotient.
        const bool is_major = std::fabs(q - std::round(q)) < 1e-6;
        draw_mark(c, s, v, is_major);
    }
}

void draw_numeral(Canvas& c, const Scale& s, double v, const std::string& label, double size) {
    const Polar p = dial_polar(s.table, s.count, s.pivot_x, s.pivot_y, v, s.clockwise);
    // Numerals are centred inside the major marks: an outer radius of 100, marks of 10 and an
    // inset of 12 put them at 78.
    const double r = (s.radius > 0 ? s.radius : p.radius) * s.mark_outer - s.major_len - s.numeral_inset;
    double x, y;
    polar_xy(s.pivot_x - s.ox, s.pivot_y - s.oy, p.angle, r, &x, &y);
    const double sz = size > 0 ? size : s.numeral_size;
    if (s.glow)
        c.glow_text(x, y, label, sz, s.mark, Align::kCentre, s.font);
    else
        c.text(x, y, label, sz, s.mark, Align::kCentre, s.font);
}

void draw_band(Canvas& c, const Scale& s, double v1, double v2, double inset, double width, Rgb col) {
    // The band is made of 40 short straight strokes, each end placed through the table, so it
    // follows scales whose radius or spacing changes. Round caps close the joints and also carry
    // the band half its width past both ends.
    const int steps = 40;
    for (int i = 0; i < steps; ++i) {
        const double a = v1 + (v2 - v1) * i / steps, b = v1 + (v2 - v1) * (i + 1) / steps;
        const Polar pa = dial_polar(s.table, s.count, s.pivot_x, s.pivot_y, a, s.clockwise);
        const Polar pb = dial_polar(s.table, s.count, s.pivot_x, s.pivot_y, b, s.clockwise);
        double x1, y1, x2, y2;
        const double ra = s.radius > 0 ? s.radius : pa.radius, rb = s.radius > 0 ? s.radius : pb.radius;
        polar_xy(s.pivot_x - s.ox, s.pivot_y - s.oy, pa.angle, ra * s.mark_outer - inset, &x1, &y1);
        polar_xy(s.pivot_x - s.ox, s.pivot_y - s.oy, pb.angle, rb * s.mark_outer - inset, &x2, &y2);
        c.line(x1, y1, x2, y2, width, col, true);
    }
}

// ---------------------------------------------------------------- parts

void round_case(Canvas& c, double cx, double cy, double ro, double rf, Rgb face) {
    // Painted from the outside in, each disc covering the middle of the one before. What stays
    // visible is a 2 pixel light rim, the bezel, a dark 2 pixel step and the face.
    c.radial_disc(cx, cy, ro, colour::kBezelLight, colour::kBezel);
    c.circle(cx, cy, ro - 2, colour::kBezel);
    c.ring(cx, cy, rf + 2, rf, rgb(14, 14, 15));
    c.circle(cx, cy, rf, face);
}

void square_case(Canvas& c, double cx, double cy, double rf, Rgb face) {
    const double w = c.width(), h = c.height();
    c.gradient_rect(1, 1, w - 2, h - 2, colour::kBezelLight, colour::kBezel, 8);
    c.round_rect(3, 3, w - 6, h - 6, 7, colour::kBezel);
    for (double sx : {9.0, w - 9}) {
        screw(c, sx, 9);
        screw(c, sx, h - 9);
    }
    c.circle(cx, cy, rf + 2, rgb(14, 14, 15));
    c.circle(cx, cy, rf, face);
}

void screw(Canvas& c, double x, double y, double r) {
    c.radial_disc(x, y, r, rgb(150, 152, 156), rgb(70, 72, 76));
    // The slot reaches 0.7 r along each axis, about 0.99 r from the centre, so its ends stop just
    // inside the rim. Tiny screws still get a slot 0.8 pixels wide.
    c.line(x - r * 0.7, y - r * 0.7, x + r * 0.7, y + r * 0.7, std::max(0.8, r * 0.3), rgb(40, 40, 42));
}

void panel(Canvas& c, double x, double y, double w, double h, Rgb paint, bool screws) {
    c.round_rect(x, y, w, h, 3, colour::kPanelEdge);
    c.round_rect(x + 1, y + 1, w - 2, h - 2, 3, paint);
    // Screws sit 6 pixels in from each side, so panels of 30 pixels or less in either direction go
    // without them to avoid crowding.
    if (screws && w > 30 && h > 30) {
        screw(c, x + 6, y + 6);
        screw(c, x + w - 6, y + 6);
        screw(c, x + 6, y + h - 6);
        screw(c, x + w - 6, y + h - 6);
    }
}

void needle(Canvas& c, double px, double py, double length, double dir, const NeedleStyle& st) {
    cairo_t* cr = c.cr();
    // Saved and restored around the drawing so that the turn does not affect later shapes. In
    // between, the pivot is the origin and the needle lies along +x.
    cairo_save(cr);
    cairo_translate(cr, px, py);
    cairo_rotate(cr, rad(dir));
    const double hw = st.width / 2;
    // A pointed tip starts to taper 1.6 widths before the end: a needle 60 long and 5 wide has its
    // shoulders at 52.
    std::vector<double> xy;
    if (st.pointed)
        xy = {-st.tail, -hw, length - st.width * 1.6, -hw, length, 0, length - st.width * 1.6, hw, -st.tail, hw};
    else
        xy = {-st.tail, -hw, length, -hw, length, hw, -st.tail, hw};
    c.polygon(xy, st.colour);
    if (st.hub > 0) {
        c.circle(0, 0, st.hub, st.hub_colour);
        c.circle(0, 0, st.hub * 0.45, rgb(20, 20, 22));
    }
    cairo_restore(cr);
}

void drum_strip(Canvas& c, const Drum& d) {
    const double h = c.height(), w = c.width();
    c.rect(0, 0, w, h, d.bg);
    const double travel = h - d.window;
    const double span = d.max - d.min;
    // The defaults count down from 10 to 0, making the span negative, hence the absolute value. A
    // strip 220 high with a window of 20 has a travel of 200, a pitch of 20 and, if wide enough, a
    // font size of 15.6.
    const double pitch = std::fabs(travel / span * d.step);
    double size = d.size > 0 ? d.size : std::min(pitch * 0.78, d.window * 0.82);
    size = std::min(size, w * 1.25);
    const double lo = std::min(d.min, d.max), hi = std::max(d.min, d.max);
    // Runs upwards whichever way the drum is numbered; the line below sets the place. The
    // allowance keeps the last label when fractional steps round slightly high, and the step must
    // be positive for the loop to end.
    for (double v = lo; v <= hi + 1e-9; v += d.step) {
        const double y = d.window / 2 + (v - d.min) / span * travel;
        const int iv = static_cast<int>(std::lround(v));
        // The double remainder keeps negative values within 0 to 9: -3 shows as 7, and 10 shows as
        // 0.
        const std::string s = d.label ? d.label(iv) : std::to_string(((iv % 10) + 10) % 10);
        if (s.empty()) continue;
        if (s == "#") {  // a solid block in place of a digit
            c.rect(w * 0.18, y - size * 0.4, w * 0.64, size * 0.8, d.fg);
            continue;
        }
        // Each label starts again from the common size, so one wide label shrinks without
        // affecting the others.
        double sz = size;
        while (sz > 3 && c.text_width(s, sz, d.font) > w - 1) sz -= 0.25;
        c.text(w / 2, y, s, sz, d.fg, Align::kCentre, d.font);
    }
}

void drum_window(Canvas& c, Rgb bg) {
    const double w = c.width(), h = c.height();
    // Darker towards the top and bottom edges, as a drum turns away.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    const Rgb edge = scale(bg, 0.45);
    cairo_pattern_add_color_stop_rgb(p, 0, edge.r, edge.g, edge.b);
    // Equal colours at 0.3 and 0.7 leave the middle of the window evenly lit, with the shading
    // confined to the outer parts.
    cairo_pattern_add_color_stop_rgb(p, 0.3, bg.r, bg.g, bg.b);
    cairo_pattern_add_color_stop_rgb(p, 0.7, bg.r, bg.g, bg.b);
    cairo_pattern_add_color_stop_rgb(p, 1, edge.r, edge.g, edge.b);
    cairo_set_source(c.cr(), p);
    cairo_rectangle(c.cr(), 0, 0, w, h);
    cairo_fill(c.cr());
    cairo_pattern_destroy(p);
}

void legend_light(Canvas& c, double x, double y, double w, double h, const std::vector<std::string>& lines,
                  Rgb col, bool lit, bool filled) {
    c.round_rect(x, y, w, h, 2, rgb(18, 18, 20));
    const double m = std::max(1.0, std::min(w, h) * 0.08);
    // Three looks: lit and filled has dark text on a bright lens, lit and unfilled has bright text
    // on a dim tinted lens, and unlit has a grey lens whose legend keeps a trace of its colour.
    if (lit) {
        if (filled) {
            c.gradient_rect(x + m, y + m, w - 2 * m, h - 2 * m, scale(col, 1.0), scale(col, 0.82), 1.5);
            c.text_lines(x + m + 1, y + m, w - 2 * m - 2, h - 2 * m, lines, h * 0.36, rgb(16, 12, 6),
                         Font::kCondensedBold);
        } else {
            c.gradient_rect(x + m, y + m, w - 2 * m, h - 2 * m, scale(col, 0.30), scale(col, 0.20), 1.5);
            c.text_lines(x + m + 1, y + m, w - 2 * m - 2, h - 2 * m, lines, h * 0.36, mix(col, colour::kWhite, 0.25),
                         Font::kCondensedBold);
        }
    } else {
        c.gradient_rect(x + m, y + m, w - 2 * m, h - 2 * m, rgb(44, 44, 42), rgb(32, 32, 31), 1.5);
        c.text_lines(x + m + 1, y + m, w - 2 * m - 2, h - 2 * m, lines, h * 0.36, mix(col, rgb(60, 60, 58), 0.78),
                     Font::kCondensedBold);
    }
}

void toggle_switch(Canvas& c, double x, double y, double w, double h, int position, bool guard) {
    const double cx = x + w / 2, cy = y + h / 2;
    const double r = std::min(w, h) * 0.26;
    // Mounting nut.
    c.radial_disc(cx, cy, r * 1.15, rgb(170, 172, 176), rgb(80, 82, 86));
    c.circle(cx, cy, r * 0.7, rgb(36, 36, 38));
    // The bat handle, seen end-on when centred; thrown, its tip stops a tenth
    // of the box short of the end, where a legend may stand.
    const double bw = std::max(3.0, w * 0.16);
    // In a 30 x 60 box bw is 4.8 and the length 18.96, so the tip's disc of radius 5.04 ends at
    // 54, leaving 6 pixels. The lower limit keeps the handle visible in flat boxes.
    const double len = std::max(h * 0.2, h * 0.4 - bw * 1.05);
    const double tipx = cx, tipy = cy + position * len;
    if (position != 0) {
        cairo_pattern_t* p = cairo_pattern_create_linear(cx - bw, 0, cx + bw, 0);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.45, 0.46, 0.48);
        cairo_pattern_add_color_stop_rgb(p, 0.5, 0.92, 0.92, 0.94);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.40, 0.41, 0.43);
        cairo_set_source(c.cr(), p);
        // The handle widens from the nut towards the tip, and the disc drawn afterwards rounds off
        // its square end.
        cairo_move_to(c.cr(), cx - bw * 0.55, cy);
        cairo_line_to(c.cr(), tipx - bw, tipy);
        cairo_line_to(c.cr(), tipx + bw, tipy);
        cairo_line_to(c.cr(), cx + bw * 0.55, cy);
        cairo_close_path(c.cr());
        cairo_fill(c.cr());
        cairo_pattern_destroy(p);
        c.radial_disc(tipx, tipy, bw * 1.05, rgb(240, 240, 242), rgb(120, 122, 126));
    } else {
        c.radial_disc(cx, cy, r * 0.62, rgb(240, 240, 242), rgb(120, 122, 126));
    }
    if (guard) {
        // The red guard lifted: seen edge-on above the switch.
        const Rgb red = rgb(190, 30, 26);
        c.round_rect(x + w * 0.12, y + 1, w * 0.76, h * 0.12, 3, red);
        c.rect(x + w * 0.12, y + 1 + h * 0.12 - 2, w * 0.76, 2, rgb(120, 18, 16));
    }
}

void knob(Canvas& c, double cx, double cy, double r, double angle, Rgb body, bool pointer_knob) {
    // Grip ridges round the rim, then the cap and its index line.
    for (int i = 0; i < 24; ++i) {
        double x1, y1, x2, y2;
        polar_xy(cx, cy, angle + i * 15, r, &x1, &y1);
        polar_xy(cx, cy, angle + i * 15 + 7.5, r, &x2, &y2);
        c.polygon({cx, cy, x1, y1, x2, y2}, rgb(62, 64, 68));
    }
    // Covers all but the outer 7 percent of the wedges, which meet at the centre, so they show as
    // ridges 7.5 degrees wide with equal gaps.
    c.circle(cx, cy, r * 0.93, rgb(22, 22, 24));
    c.radial_disc(cx, cy, r * 0.86, scale(body, 2.2), body);
    double x1, y1, x2, y2;
    if (pointer_knob) {
        // The pointer is a triangle with its tip near the rim and its two rear corners 150 degrees
        // to either side. It is drawn before the index line, which would otherwise be hidden.
        polar_xy(cx, cy, angle, r * 0.95, &x1, &y1);
        double xl, yl, xr, yr;
        polar_xy(cx, cy, angle + 150, r * 0.45, &xl, &yl);
        polar_xy(cx, cy, angle - 150, r * 0.45, &xr, &yr);
        c.polygon({x1, y1, xl, yl, xr, yr}, rgb(58, 60, 64));
    }
    polar_xy(cx, cy, angle, r * 0.88, &x1, &y1);
    polar_xy(cx, cy, angle, r * 0.35, &x2, &y2);
    c.line(x1, y1, x2, y2, std::max(1.2, r * 0.12), colour::kWhite);
}

void push_button(Canvas& c, double x, double y, double w, double h, const std::vector<std::string>& lines,
                 Rgb legend_colour, bool pressed, Rgb body) {
    c.round_rect(x, y, w, h, 3, rgb(16, 16, 18));
    // A pressed button looks sunken: its cap shrinks by one more pixel on each side and darkens,
    // and the legend moves down a pixel.
    const double d = pressed ? 2 : 1;
    c.gradient_rect(x + d, y + d, w - 2 * d, h - 2 * d, scale(body, pressed ? 0.8 : 1.5), scale(body, pressed ? 0.6 : 0.9), 2);
    if (!lines.empty())
        c.text_lines(x + 2, y + 2 + (pressed ? 1 : 0), w - 4, h - 4, lines, h * 0.34, legend_colour, Font::kCondensedBold);
}

void lamp(Canvas& c, double cx, double cy, double r, Rgb col, bool lit, const std::string& legend_text) {
    c.circle(cx, cy, r, rgb(90, 92, 96));
    c.circle(cx, cy, r * 0.86, rgb(20, 20, 22));
    if (lit) {
        c.radial_disc(cx, cy, r * 0.8, mix(col, colour::kWhite, 0.55), col);
    } else {
        // An unlit lens keeps a dark shade of its own colour, so the lamp can still be told apart
        // when off.
        c.radial_disc(cx, cy, r * 0.8, scale(col, 0.38), scale(col, 0.18));
    }
    if (!legend_text.empty())
        c.text(cx, cy, legend_text, r * 0.7, lit ? rgb(20, 16, 8) : scale(col, 0.55), Align::kCentre,
               Font::kSansBold);
}

void legend(Canvas& c, double x, double y, const std::string& s, double size, bool lit, Align a, Font f) {
    if (lit)
        c.glow_text(x, y, s, size, colour::kLegendLit, a, f);
    else
        c.text(x, y, s, size, colour::kLegendDay, a, f);
}

void screen(Canvas& c, double x, double y, double w, double h, double r) {
    c.round_rect(x, y, w, h, r, rgb(70, 72, 76));
    c.round_rect(x + 1.5, y + 1.5, w - 3, h - 3, r, colour::kScreen);
}

}  // namespace art
