// The bench's drawing: a gauge drawn from its element records, the values
// the host gave its elements on the last refresh and its module's bitmaps,
// by the host's rules.
//
// - Elements are drawn in chain order: an element, then the first entry of
//   its next list with the siblings beside it, then the chain goes on. A
//   hidden element (0x40000000) is skipped; the chain after it is not.
// - Static image: the bitmap at the element's position.
// - Needle: the needle's pivot point (the element's offset, inside the
//   bitmap or beyond it) sits at the element's position on the gauge, and
//   the bitmap turns about it. With a nonlinearity table the bitmap is
//   drawn pointing along +x from its pivot and is turned to point at the
//   dial: the direction is taken from the dial points the table gives for
//   the two entries that bracket the value, interpolated by value (a value
//   outside the table stays at its end); a dial turns clockwise with
//   increasing value, so each step between two points is the clockwise turn
//   from one to the next. Without a table the value is the turn itself: the
//   bitmap is turned clockwise by the value in degrees from the way it is
//   drawn (so a bitmap drawn pointing up points at the top of the dial at 0,
//   and one drawn pointing right, with its value a bearing less 90, points
//   up for a bearing of 0). A needle with a maximum turn per refresh moves
//   at most that far each refresh (step()).
// - Moving image: the picture (element bitmap) seen through its window (the
//   next bitmap id, at the element's position): the value's place in the
//   axis's minimum..maximum range is the picture's place in its travel
//   (picture size less window size); minimum shows the top (left) end. Pure
//   black pixels of the window hide the picture. Without a window bitmap the
//   gauge's edge bounds what shows.
// - Sprite: the picture, shrunk by its texture scales, seen through its
//   window with its centre on the centre of rotation (gauge pixels). The
//   x, y and rotation values move the view over the picture: the view is
//   turned by the rotation (degrees, clockwise) about the centre and shifted
//   by (x, y) pixels along the picture's own axes, so the picture appears to
//   move the other way.
// - Slider: the bitmap moved by its x and y values (variable times axis
//   scale) in pixels, kept inside the gauge (slider_place(), the host's
//   rule, in emulator.h).
// - Icon: bitmap id + the value (truncated) as the image index; nothing for
//   an index outside 0..count-1 (-1 switches it off).
// - String: the box filled with the background colour (not for a transparent
//   element), the text in the text colour in the bench's bitmap font, scaled
//   to the box, aligned by the DrawText flags, at most the character count.
// - Image flags: 0x1 transparent (pure black pixels are not drawn); 0x2
//   erase (the element's previous picture is removed before it is drawn,
//   which a frame drawn afresh does by itself); 0x4 bright (the element keeps
//   full brightness when the panel is dimmed by the ambient light level).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../frame/records.h"
#include "image.h"

namespace host {

struct Element;
class Gauge;

// A module's bitmap resources, decoded once.
class ModuleBitmaps {
  public:
    explicit ModuleBitmaps(void* module_handle) : module_(module_handle) {}
    const Image* get(uint32_t id);

  private:
    void* module_;
    std::map<uint32_t, std::unique_ptr<Image>> cache_;
};

using BitmapSource = std::function<const Image*(uint32_t id)>;
// The host's view of an element (its values and text after the last refresh);
// null when the element has none yet.
using ElementSource = std::function<const Element*(const gauge::ElementHeader*)>;

class GaugeRenderer {
  public:
    GaugeRenderer(gauge::ElementHeader* root, uint32_t header_version, BitmapSource bitmaps, ElementSource elements);
    // An installed gauge of the emulator, its bitmaps from the given cache.
    GaugeRenderer(Gauge& gauge, ModuleBitmaps& bitmaps);

    // The gauge's size: its root image's.
    int width() const;
    int height() const;

    // After every refresh: turn-limited needles move towards their readings.
    void step();
    // The gauge as the host draws it now; ambient is the outside light level
    // (1 by day) that dims every element but the bright ones.
    Image draw(double ambient = 1.0) const;
    void draw_into(Image& target, int x, int y, double ambient = 1.0) const;

    // A needle's angle now, in degrees clockwise and not reduced: with a
    // table, the direction it points in from the top of the dial; without
    // one, its bitmap's turn from the way it is drawn.
    double needle_angle(const gauge::ElementHeader* needle) const;
    // A needle's angle for a value (no turn limit).
    static double needle_target(const gauge::ElementHeader* needle, double value);
    // The turn the host gives the needle's bitmap at an angle: a table
    // needle's bitmap, drawn along +x, turns by the direction less 90.
    static double bitmap_turn(const gauge::ElementHeader* needle, double angle);

  private:
    void draw_element(Image& out, int ox, int oy, const gauge::ElementHeader* e, double ambient) const;

    gauge::ElementHeader* root_;
    uint32_t version_;
    BitmapSource bitmaps_;
    ElementSource elements_;
    std::vector<const gauge::ElementHeader*> order_;
    std::map<const gauge::ElementHeader*, double> shown_angle_;
};

}  // namespace host
