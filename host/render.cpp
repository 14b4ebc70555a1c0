/*
 * Turns a gauge's chain of element records into a picture. The first constructor flattens the
 * linked records into one draw order, and both stepping and drawing walk that order. step() is
 * meant to run once per refresh: it moves the stored needle angles towards their targets, while
 * drawing only reads them, so redrawing never advances a needle. Pictures come through a bitmap
 * source, which ModuleBitmaps can serve from a module's resources, and live values through an
 * element source that may return null. Pure black in a bitmap doubles as the transparent colour
 * and as the closed part of a window mask.
 */
#include "render.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "../platform/win32_api.h"
#include "emulator.h"
#include "font.h"

namespace host {

using namespace gauge;

namespace {

constexpr double kPi = 3.14159265358979323846;

template <class T>
const T* as(const ElementHeader* e) {
    // The cast checks nothing: the caller must know from the record's kind that e really heads a
    // T.
    return reinterpret_cast<const T*>(e);
}

// A Windows COLORREF keeps red in its lowest byte, so 0x000000FF becomes {255, 0, 0}.
Rgb colorref(uint32_t c) { return Rgb{uint8_t(c & 0xFF), uint8_t((c >> 8) & 0xFF), uint8_t((c >> 16) & 0xFF)}; }

// Factors of 1 or more leave the colour as it is and negative ones give black; at 0.5 a channel of
// 255 becomes 128. Dimming can turn a dark pixel black, which is why the drawing code tests for
// transparency before it calls this.
Rgb dim(Rgb c, double k) {
    if (k >= 1) return c;
    auto ch = [k](uint8_t v) { return static_cast<uint8_t>(std::lround(v * std::max(k, 0.0))); };
    return Rgb{ch(c.r), ch(c.g), ch(c.b)};
}

// Degrees clockwise from the top, from the pivot towards (x, y).
double bearing(double px, double py, double x, double y) { return std::atan2(x - px, -(y - py)) * 180 / kPi; }

// Draws src turned by `turn` degrees clockwise about its point (sx, sy),
// which lands on the target point (tx, ty).
void draw_rotated(Image& out, const Image& src, double sx, double sy, double tx, double ty, double turn, bool transparent,
                  double k) {
    // With y growing downwards this matrix turns clockwise: at 90 degrees a point 10 above the
    // pivot lands 10 to its right.
    const double a = turn * kPi / 180, c = std::cos(a), s = std::sin(a);
    // Bounding box of the turned bitmap on the target.
    double minx = 1e9, miny = 1e9, maxx = -1e9, maxy = -1e9;
    for (double cx : {0.0, double(src.width)})
        for (double cy : {0.0, double(src.height)}) {
            const double dx = cx - sx, dy = cy - sy;
            const double x = tx + dx * c - dy * s, y = ty + dx * s + dy * c;
            minx = std::min(minx, x), maxx = std::max(maxx, x), miny = std::min(miny, y), maxy = std::max(maxy, y);
        }
    // Clipping the box to the target here is what lets the loop below write without a bounds
    // check.
    const int x0 = std::max(0, int(std::floor(minx))), x1 = std::min(out.width, int(std::ceil(maxx)));
    const int y0 = std::max(0, int(std::floor(miny))), y1 = std::min(out.height, int(std::ceil(maxy)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Working from each target pixel's centre back to the source fills every covered pixel
            // once; mapping source pixels forwards would leave holes in a turned bitmap.
            const double dx = x + 0.5 - tx, dy = y + 0.5 - ty;
            // Back from the target into the bitmap: turn the other way.
            const double bx = sx + dx * c + dy * s, by = sy - dx * s + dy * c;
            const int ix = int(std::floor(bx)), iy = int(std::floor(by));
            // The box is upright, so its corners reach outside the turned bitmap.
            if (!src.contains(ix, iy)) continue;
            const Rgb p = src.at(ix, iy);
            if (transparent && p.black()) continue;
            out.put(x, y, dim(p, k));
        }
}

void draw_plain(Image& out, const Image& src, int x, int y, bool transparent, double k) {
    for (int sy = 0; sy < src.height; ++sy)
        for (int sx = 0; sx < src.width; ++sx) {
            if (!out.contains(x + sx, y + sy)) continue;
            const Rgb p = src.at(sx, sy);
            if (transparent && p.black()) continue;
            out.put(x + sx, y + sy, dim(p, k));
        }
}

void draw_text(Image& out, int x, int y, int w, int h, const std::string& text, Rgb colour, uint32_t flags, bool bold) {
    const int n = static_cast<int>(text.size());
    if (n == 0 || w <= 0 || h <= 0) return;
    // Starts from the largest whole scale that fits four fifths of the box height, at least 1,
    // then shrinks until the line fits. The last cell's final column is not counted in the width,
    // hence the extra `scale` in the test. At scale 1 the text may still be too wide and is then
    // clipped.
    int scale = std::max(1, (h * 4 / 5) / kGlyphHeight);
    while (scale > 1 && n * kCellWidth * scale > w + scale) --scale;
    const int tw = n * kCellWidth * scale - scale, th = kGlyphHeight * scale;
    int left = x;
    // The flag bits have the values of DrawText's DT_CENTER, DT_RIGHT and DT_VCENTER. For a box
    // 100 wide and text 60 wide, centring starts 20 in and right alignment 40 in.
    switch (flags & 0x3) {
        case 1: left = x + (w - tw) / 2; break;
        case 2: left = x + w - tw; break;
        default: break;
    }
    const int top = (flags & 0x4) ? y + (h - th) / 2 : y;
    for (int i = 0; i < n; ++i) {
        const uint8_t* g = glyph(text[i]);
        for (int col = 0; col < kGlyphWidth; ++col)
            for (int row = 0; row < kGlyphHeight; ++row) {
                // Glyphs are stored by column, with bit 0 as the top row.
                if (!(g[col] >> row & 1)) continue;
                // Each font dot becomes a square of scale by scale pixels; bold makes it one pixel
                // wider to the right.
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale + (bold ? 1 : 0); ++dx) {
                        const int px = left + (i * kCellWidth + col) * scale + dx, py = top + row * scale + dy;
                        // Clipped to the text box as well as to the image, so long text cannot
                        // spill over neighbouring elements.
                        if (px >= x && px < x + w && py >= y && py < y + h && out.contains(px, py)) out.put(px, py, colour);
                    }
            }
    }
}

}  // namespace

// ------------------------------------------------------------ bitmaps

const Image* ModuleBitmaps::get(uint32_t id) {
    // Failures are cached too, as null, so an id without a usable bitmap is looked up only once.
    // The cache keeps ownership of the image; callers get a borrowed pointer.
    auto it = cache_.find(id);
    if (it != cache_.end()) return it->second.get();
    std::unique_ptr<Image> img;
    // Integer resource ids are 16 bits wide; a larger one must not be cut down to some other
    // bitmap's id.
    if (module_ && id <= 0xFFFF) {
        HMODULE m = static_cast<HMODULE>(module_);
        if (HRSRC r = FindResourceA(m, MAKEINTRESOURCEA(id), RT_BITMAP)) {
            HGLOBAL g = LoadResource(m, r);
            const auto* p = g ? static_cast<const unsigned char*>(LockResource(g)) : nullptr;
            Image decoded = decode_dib(p, SizeofResource(m, r));
            if (!decoded.empty()) img = std::make_unique<Image>(std::move(decoded));
        }
    }
    // Taken before the move, which leaves img null.
    const Image* out = img.get();
    cache_[id] = std::move(img);
    return out;
}

// ------------------------------------------------------------ renderer

GaugeRenderer::GaugeRenderer(ElementHeader* root, uint32_t header_version, BitmapSource bitmaps, ElementSource elements)
    : root_(root), version_(header_version), bitmaps_(std::move(bitmaps)), elements_(std::move(elements)) {
    // Draw order: an element, then its next list's first entry with that
    // entry's siblings (each with whatever hangs below it), then on along the
    // chain from the first entry.
    std::function<void(const ElementHeader*)> chain = [&](const ElementHeader* e) {
        // Lists end with a null entry. If the root lists A and B, and A lists C, the order is
        // root, A, B, C: siblings recurse with all that hangs below them, and only then does the
        // loop go down from A. The order is fixed here, so later changes to the lists are not
        // seen.
        order_.push_back(e);
        while (e->next_list && e->next_list[0]) {
            ElementHeader* const* list = e->next_list;
            order_.push_back(list[0]);
            for (int i = 1; list[i]; ++i) chain(list[i]);
            e = list[0];
        }
    };
    if (root_) chain(root_);
}

// Both arguments are captured by reference and must outlive the renderer.
GaugeRenderer::GaugeRenderer(Gauge& gauge, ModuleBitmaps& bitmaps)
    : GaugeRenderer(
          gauge.root(), gauge.version(), [&bitmaps](uint32_t id) { return bitmaps.get(id); },
          [&gauge](const ElementHeader* e) -> const Element* {
              // An element that has had no update yet counts as having no value: step() passes
              // over it and drawing falls back to zero or empty text.
              for (const Element& el : gauge.elements())
                  if (el.record == e) return el.updates > 0 ? &el : nullptr;
              return nullptr;
          }) {}

// The root element's bitmap sets the gauge's size; without one the size is 0.
int GaugeRenderer::width() const {
    const Image* r = root_ ? bitmaps_(root_->bitmap_id) : nullptr;
    return r ? r->width : 0;
}
int GaugeRenderer::height() const {
    const Image* r = root_ ? bitmaps_(root_->bitmap_id) : nullptr;
    return r ? r->height : 0;
}

double GaugeRenderer::needle_target(const ElementHeader* e, double value) {
    const auto* n = as<Needle700>(e);
    const int count = n->nonlinearity_count;
    // Without a table the value is itself the angle, so a NaN value passes through and callers
    // must test for it.
    if (!n->nonlinearity || count <= 0) return value;
    const NonlinearityEntry* t = n->nonlinearity;
    const double px = e->x, py = e->y;
    double angle = bearing(px, py, t[0].x, t[0].y);
    // NaN and values below the scale rest at the first point.
    if (std::isnan(value) || value <= t[0].value) return angle;
    for (int i = 0; i + 1 < count; ++i) {
        // For points at bearings 170 and -170 the difference is -340, which becomes a 20 degree
        // clockwise sweep. With values 0 and 10 there, a value of 5 gives 180. The angle adds up
        // along the dial and is not wrapped, so it keeps growing with the value.
        double sweep = bearing(px, py, t[i + 1].x, t[i + 1].y) - bearing(px, py, t[i].x, t[i].y);
        // Dials turn clockwise with increasing value: each step is the
        // clockwise turn from one point to the next (a step from a point to
        // one just "behind" it is nearly a full turn).
        sweep = std::fmod(sweep, 360.0);
        if (sweep < 0) sweep += 360;
        if (value <= t[i + 1].value) {
            const double span = t[i + 1].value - t[i].value;
            // Two points with equal values would otherwise divide by zero.
            return span > 0 ? angle + sweep * (value - t[i].value) / span : angle;
        }
        angle += sweep;
    }
    // Values beyond the last point stop at the end of the scale.
    return angle;
}

// Table angles count clockwise from the top, while the bitmap of such a needle points right when
// unturned: a target of 90 needs a turn of 0.
double GaugeRenderer::bitmap_turn(const ElementHeader* e, double angle) {
    const auto* n = as<Needle700>(e);
    return n->nonlinearity && n->nonlinearity_count > 0 ? angle - 90 : angle;
}

void GaugeRenderer::step() {
    for (const ElementHeader* e : order_) {
        if (e->kind != kNeedle) continue;
        const Element* el = elements_(e);
        if (!el) continue;
        const double target = needle_target(e, el->value[kMain]);
        // A NaN target leaves the needle where it last stood.
        if (std::isnan(target)) continue;
        auto it = shown_angle_.find(e);
        const int limit = as<Needle700>(e)->max_degrees_per_refresh;
        // The first value seen is taken at once, so a needle does not creep up from zero; a limit
        // of 0 or less means no limit at all.
        if (it == shown_angle_.end() || limit <= 0) {
            shown_angle_[e] = target;
            continue;
        }
        // With a limit of 6, a needle at 10 heading for 40 moves to 16 in this step.
        const double d = target - it->second;
        it->second += std::clamp(d, -double(limit), double(limit));
    }
}

// Before step() has stored an angle this gives the unlimited target, and stores nothing.
double GaugeRenderer::needle_angle(const ElementHeader* e) const {
    auto it = shown_angle_.find(e);
    if (it != shown_angle_.end()) return it->second;
    const Element* el = elements_(e);
    return needle_target(e, el ? el->value[kMain] : 0);
}

Image GaugeRenderer::draw(double ambient) const {
    Image out(width(), height());
    draw_into(out, 0, 0, ambient);
    return out;
}

void GaugeRenderer::draw_into(Image& target, int x, int y, double ambient) const {
    for (const ElementHeader* e : order_) {
        // The flag is tested per element, so hiding one does not hide those below it in the chain.
        // Later elements paint over earlier ones.
        if (e->image_flags & kHidden) continue;
        draw_element(target, x, y, e, ambient);
    }
}

void GaugeRenderer::draw_element(Image& out, int ox, int oy, const ElementHeader* e, double ambient) const {
    const bool transparent = (e->image_flags & kTransparent) != 0;
    // Bright elements ignore the ambient light.
    const double k = (e->image_flags & kBright) ? 1.0 : ambient;
    const Element* el = elements_(e);
    // An axis that has not been given a value reads as 0.
    auto value = [&](int axis) { return el && el->has_value[axis] ? el->value[axis] : 0.0; };
    const int gw = width(), gh = height();
    switch (e->kind) {
        case kStaticImage:
            if (const Image* b = bitmaps_(e->bitmap_id)) draw_plain(out, *b, ox + e->x, oy + e->y, transparent, k);
            break;
        case kNeedle: {
            const Image* b = bitmaps_(e->bitmap_id);
            if (!b) break;
            const double angle = needle_angle(e);
            if (std::isnan(angle)) break;
            // The bitmap's point (offset_x, offset_y) is the pivot and lands on the element's
            // position.
            draw_rotated(out, *b, e->offset_x, e->offset_y, ox + e->x, oy + e->y, bitmap_turn(e, angle), transparent, k);
            break;
        }
        case kIcon: {
            const double v = value(kMain);
            // Checked as a double before the cast: with three images 2.9 picks index 2, while 3,
            // -0.5 and NaN draw nothing. The images have consecutive bitmap ids.
            if (std::isnan(v) || v < 0 || v >= as<Icon700>(e)->image_count) break;
            const uint32_t index = static_cast<uint32_t>(v);
            if (const Image* b = bitmaps_(e->bitmap_id + index)) draw_plain(out, *b, ox + e->x, oy + e->y, transparent, k);
            break;
        }
        case kSlider: {
            const Image* b = bitmaps_(e->bitmap_id);
            if (!b) break;
            draw_plain(out, *b, ox + slider_place(value(kX), e->x, b->width, gw),
                       oy + slider_place(value(kY), e->y, b->height, gh), transparent, k);
            break;
        }
        case kMovingImage: {
            const Image* pic = bitmaps_(e->bitmap_id);
            if (!pic) break;
            const auto* m = as<MovingImage700>(e);
            // Outside version 610 the bitmap with the next id is the window: its size bounds the
            // view and its black pixels stay uncovered. Without it the view is the picture, cut at
            // the gauge's edge.
            const Image* window = version_ == kVersion610 ? nullptr : bitmaps_(e->bitmap_id + 1);
            const int ww = window ? window->width : std::min(pic->width, std::max(0, gw - e->x));
            const int wh = window ? window->height : std::min(pic->height, std::max(0, gh - e->y));
            auto place = [](double v, double lo, double hi, int travel) {
                // No range or no room to move means no shift. A reversed range works too: from 100
                // to 0, a value of 25 over a travel of 40 gives 30.
                if (hi == lo || travel <= 0 || std::isnan(v)) return 0;
                const double t = std::clamp((v - lo) / (hi - lo), 0.0, 1.0);
                return static_cast<int>(std::lround(t * travel));
            };
            const int sx = place(value(kX), m->x_min, m->x_max, pic->width - ww);
            const int sy = place(value(kY), m->y_min, m->y_max, pic->height - wh);
            for (int y = 0; y < wh; ++y)
                for (int x = 0; x < ww; ++x) {
                    if (window && window->at(x, y).black()) continue;
                    if (!pic->contains(sx + x, sy + y) || !out.contains(ox + e->x + x, oy + e->y + y)) continue;
                    const Rgb p = pic->at(sx + x, sy + y);
                    if (transparent && p.black()) continue;
                    out.put(ox + e->x + x, oy + e->y + y, dim(p, k));
                }
            break;
        }
        case kSprite: {
            const Image* pic = bitmaps_(e->bitmap_id);
            if (!pic) break;
            const auto* s = as<Sprite700>(e);
            const Image* window = bitmaps_(e->bitmap_id + 1);
            // Without a window bitmap the sprite may cover the whole gauge.
            const int wx = window ? e->x : 0, wy = window ? e->y : 0;
            const int ww = window ? window->width : gw, wh = window ? window->height : gh;
            const double tsx = s->texture_scale_x > 0 ? s->texture_scale_x : 1.0;
            const double tsy = s->texture_scale_y > 0 ? s->texture_scale_y : 1.0;
            double vx = value(kX), vy = value(kY), rot = value(kRotation);
            // NaN becomes 0 because converting a NaN to int below would be undefined.
            if (std::isnan(vx)) vx = 0;
            if (std::isnan(vy)) vy = 0;
            if (std::isnan(rot)) rot = 0;
            const double a = rot * kPi / 180, c = std::cos(a), sn = std::sin(a);
            for (int y = 0; y < wh; ++y)
                for (int x = 0; x < ww; ++x) {
                    if (window && window->at(x, y).black()) continue;
                    const int gx = wx + x, gy = wy + y;
                    if (!out.contains(ox + gx, oy + gy)) continue;
                    // The view, turned about the centre and shifted along the picture's axes.
                    const double dx = gx + 0.5 - e->offset_x, dy = gy + 0.5 - e->offset_y;
                    // Here the sampling point turns clockwise, so the picture appears turned the
                    // other way: at 90 the picture's right-hand side shows at the top.
                    const double qx = dx * c - dy * sn + vx, qy = dx * sn + dy * c + vy;
                    // A zero shift puts the picture's middle at the centre point. The scale
                    // multiplies the sampling distance, so 2 shows the picture at half size.
                    const int px = int(std::floor(qx * tsx + pic->width / 2.0));
                    const int py = int(std::floor(qy * tsy + pic->height / 2.0));
                    if (!pic->contains(px, py)) continue;
                    const Rgb p = pic->at(px, py);
                    if (transparent && p.black()) continue;
                    out.put(ox + gx, oy + gy, dim(p, k));
                }
            break;
        }
        case kString: {
            const auto* s = as<String700>(e);
            const int x = ox + e->x, y = oy + e->y;
            if (!transparent) out.fill_rect(x, y, s->box_width, s->box_height, dim(colorref(s->background_colour), k));
            std::string text = el ? el->text : std::string();
            // A negative count means no cut; 0 leaves no text.
            if (s->char_count >= 0 && text.size() > static_cast<size_t>(s->char_count)) text.resize(s->char_count);
            draw_text(out, x, y, s->box_width, s->box_height, text, dim(colorref(s->text_colour), k), s->draw_flags,
                      s->font_weight >= 700);
            break;
        }
        default:
            break;
    }
}

}  // namespace host
