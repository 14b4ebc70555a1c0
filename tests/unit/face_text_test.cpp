// Faces clear of what is drawn over them: for every gauge of every module,
// no text drawn on a static image (a face's legends, numerals and labels,
// as the artwork generator lists their ink in text_ink.tsv) lies under the
// pixels of an element placed over that face: an icon's images, a slider or
// a knob (a needle turning a square bitmap about its centre) where they are
// not transparent, a string's box, a moving image's or sprite's window. Dial needles sweep over their numerals by design and are not
// counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "frame/records.h"
#include "host/emulator.h"
#include "host/render.h"

namespace {

using namespace gauge;

struct Box {
    double x, y, w, h;
};
struct Text {
    Box box;
    std::string text;
};

std::vector<std::string> split(const std::string& s, char by) {
    std::vector<std::string> out;
    std::stringstream in(s);
    for (std::string part; std::getline(in, part, by);) out.push_back(part);
    return out;
}

// The text ink of a module's bitmaps, by bitmap id.
std::map<uint32_t, std::vector<Text>> text_ink(const std::string& module) {
    std::map<uint32_t, std::vector<Text>> out;
    std::ifstream in(std::string(GAUGE_ART_DIR) + "/" + module + "/text_ink.tsv");
    for (std::string line; std::getline(in, line);) {
        const auto f = split(line, '\t');
        if (f.size() < 6) continue;
        out[uint32_t(std::stoul(f[0]))].push_back({{std::stod(f[1]), std::stod(f[2]), std::stod(f[3]), std::stod(f[4])}, f[5]});
    }
    return out;
}

// What an element covers on its gauge: a box, and within it the bitmaps
// whose pixels cover (pure black ones do not when the element is drawn
// transparent); no bitmaps: the whole box.
struct Cover {
    Box box;
    std::vector<const host::Image*> images;
    bool transparent = false;
};

// Whether a cover hides part of a text box: a covering pixel more than a
// pixel inside it (the antialiased edge of the ink may touch).
bool hides(const Cover& c, const Box& text) {
    const int x0 = int(std::ceil(std::max(text.x + 1, c.box.x))), x1 = int(std::floor(std::min(text.x + text.w - 1, c.box.x + c.box.w)));
    const int y0 = int(std::ceil(std::max(text.y + 1, c.box.y))), y1 = int(std::floor(std::min(text.y + text.h - 1, c.box.y + c.box.h)));
    if (x1 <= x0 || y1 <= y0) return false;
    if (c.images.empty()) return true;
    for (const host::Image* img : c.images)
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const int ix = x - int(c.box.x), iy = y - int(c.box.y);
                if (img->contains(ix, iy) && !(c.transparent && img->at(ix, iy).black())) return true;
            }
    return false;
}

// The cover of an element placed over a face, if it is one the check counts.
bool element_cover(const ElementHeader* e, uint32_t version, host::ModuleBitmaps& bitmaps, Cover* c) {
    auto bitmap = [&](uint32_t id) { return id <= 0xFFFF ? bitmaps.get(id) : nullptr; };
    c->transparent = (e->image_flags & kTransparent) != 0;
    switch (e->kind) {
        case kIcon: {
            const int count = reinterpret_cast<const Icon700*>(e)->image_count;
            for (int i = 0; i < count; ++i)
                if (const host::Image* b = bitmap(e->bitmap_id + uint32_t(i))) c->images.push_back(b);
            if (c->images.empty()) return false;
            c->box = {double(e->x), double(e->y), double(c->images[0]->width), double(c->images[0]->height)};
            return true;
        }
        case kSlider:
            if (const host::Image* b = bitmap(e->bitmap_id)) {
                c->images = {b};
                c->box = {double(e->x), double(e->y), double(b->width), double(b->height)};
                return true;
            }
            return false;
        case kMovingImage:
        case kSprite:
            if (version == kVersion610) return false;
            if (const host::Image* w = bitmap(e->bitmap_id + 1)) {
                c->box = {double(e->x), double(e->y), double(w->width), double(w->height)};
                return true;
            }
            return false;
        case kString: {
            // The text may stand anywhere in the box.
            const auto* s = reinterpret_cast<const String700*>(e);
            c->box = {double(e->x), double(e->y), double(s->box_width), double(s->box_height)};
            return true;
        }
        case kNeedle: {
            const auto* n = reinterpret_cast<const Needle700*>(e);
            const host::Image* b = bitmap(e->bitmap_id);
            if (!b || (n->nonlinearity && n->nonlinearity_count > 0) || b->width != b->height) return false;
            if (std::abs(2 * e->offset_x - b->width) > 2 || std::abs(2 * e->offset_y - b->height) > 2) return false;
            c->images = {b};
            c->box = {double(e->x - e->offset_x), double(e->y - e->offset_y), double(b->width), double(b->height)};
            return true;
        }
        default:
            return false;
    }
}

// A light (icon) that carries the same legend at the same place: its lit
// picture over the unlit one on the face.
bool repeats(const ElementHeader* e, const std::map<uint32_t, std::vector<Text>>& ink, const Text& t) {
    if (e->kind != kIcon) return false;
    const int count = reinterpret_cast<const Icon700*>(e)->image_count;
    for (int i = 0; i < count; ++i) {
        auto it = ink.find(e->bitmap_id + uint32_t(i));
        if (it == ink.end()) continue;
        for (const Text& own : it->second)
            if (own.text == t.text) return true;
    }
    return false;
}

// The display pages' unit labels stand at the right end of a left-aligned
// readout's box, which its digits never reach (three to six characters).
bool readout_before(const std::string& module, const std::string& text) {
    return (module == "mfd_one" && text == "C") || (module == "mfd_two" && text == "KG");
}

TEST(FaceText, NoLegendLiesUnderAnElementPlacedOverItsFace) {
    std::vector<std::string> faults;
    for (const std::string& module : split(GAUGE_MODULE_NAMES, ',')) {
        const auto ink = text_ink(module);
        host::Emulator emu;
        ASSERT_TRUE(emu.load(std::string(GAUGE_MODULE_DIR) + "/" + module + GAUGE_MODULE_SUFFIX)) << module;
        host::ModuleBitmaps bitmaps(emu.module_handle());
        for (const std::string& name : emu.gauge_names()) {
            host::Gauge* gauge = emu.install(name);
            ASSERT_NE(gauge, nullptr) << module << "!" << name;
            const auto& elements = gauge->elements();
            for (size_t f = 0; f < elements.size(); ++f) {
                const ElementHeader* face = elements[f].record;
                if (face->kind != kStaticImage || !ink.count(face->bitmap_id)) continue;
                for (size_t o = f + 1; o < elements.size(); ++o) {
                    Cover over;
                    if (!element_cover(elements[o].record, gauge->version(), bitmaps, &over)) continue;
                    for (const Text& t : ink.at(face->bitmap_id)) {
                        const Box at{t.box.x + face->x, t.box.y + face->y, t.box.w, t.box.h};
                        if (!hides(over, at) || repeats(elements[o].record, ink, t) || readout_before(module, t.text))
                            continue;
                        const std::string fault =
                            module + "!" + name + ": \"" + t.text + "\" of bitmap " + std::to_string(face->bitmap_id) +
                            " under element " + std::to_string(o) + " (" + std::to_string(int(over.box.x)) + "," +
                            std::to_string(int(over.box.y)) + " " + std::to_string(int(over.box.w)) + "x" +
                            std::to_string(int(over.box.h)) + ")";
                        if (std::find(faults.begin(), faults.end(), fault) == faults.end()) faults.push_back(fault);
                    }
                }
            }
            gauge->remove();
        }
    }
    std::string all;
    for (const std::string& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " legends hidden:\n" << all;
}

}  // namespace
