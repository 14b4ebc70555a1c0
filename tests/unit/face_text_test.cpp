// Faces clear of what is drawn over them: for every gauge of every module,
// no text drawn on a static image (a face's legends, numerals and labels,
// as the artwork generator lists their ink in text_ink.tsv) lies under the
// box of an element placed over that face: an icon, string, slider, moving
// image or sprite window, or a knob (a needle turning a square bitmap about
// its centre). Dial needles sweep over their numerals by design and are not
// counted.
#include <gtest/gtest.h>

#include <algorithm>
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

// Overlap of two boxes by more than a pixel's antialiased edge either way.
bool covers(const Box& a, const Box& b) {
    const double w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const double h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 1 && h > 1;
}

// The box an element covers on its gauge, if it is one the check counts.
bool element_box(const ElementHeader* e, uint32_t version, host::ModuleBitmaps& bitmaps, Box* box) {
    auto bitmap = [&](uint32_t id) { return id <= 0xFFFF ? bitmaps.get(id) : nullptr; };
    switch (e->kind) {
        case kIcon:
        case kSlider:
            if (const host::Image* b = bitmap(e->bitmap_id)) return *box = {double(e->x), double(e->y), double(b->width), double(b->height)}, true;
            return false;
        case kMovingImage:
        case kSprite:
            if (version == kVersion610) return false;
            if (const host::Image* w = bitmap(e->bitmap_id + 1))
                return *box = {double(e->x), double(e->y), double(w->width), double(w->height)}, true;
            return false;
        case kString: {
            const auto* s = reinterpret_cast<const String700*>(e);
            *box = {double(e->x), double(e->y), double(s->box_width), double(s->box_height)};
            return true;
        }
        case kNeedle: {
            const auto* n = reinterpret_cast<const Needle700*>(e);
            const host::Image* b = bitmap(e->bitmap_id);
            if (!b || (n->nonlinearity && n->nonlinearity_count > 0) || b->width != b->height) return false;
            if (std::abs(2 * e->offset_x - b->width) > 2 || std::abs(2 * e->offset_y - b->height) > 2) return false;
            *box = {double(e->x - e->offset_x), double(e->y - e->offset_y), double(b->width), double(b->height)};
            return true;
        }
        default:
            return false;
    }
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
                    Box over;
                    if (!element_box(elements[o].record, gauge->version(), bitmaps, &over)) continue;
                    for (const Text& t : ink.at(face->bitmap_id)) {
                        const Box at{t.box.x + face->x, t.box.y + face->y, t.box.w, t.box.h};
                        if (covers(at, over))
                            faults.push_back(module + "!" + name + ": \"" + t.text + "\" of bitmap " +
                                             std::to_string(face->bitmap_id) + " under element " + std::to_string(o) +
                                             " (" + std::to_string(int(over.x)) + "," + std::to_string(int(over.y)) +
                                             " " + std::to_string(int(over.w)) + "x" + std::to_string(int(over.h)) + ")");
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
