// artgen: draws every bitmap of every module as the instrument looks.
//
//   artgen --out DIR [--sheets SHEETDIR] [--stamp FILE]
//
// For each row of assets/art/bitmap_table.inc it draws the registered
// picture at exactly the listed size and writes DIR/<module>/bmp_<id>.bmp
// (24-bit, bottom-up, as resgen stores bitmaps); files are rewritten only
// when their bytes change. A row without a drawing, or a drawing without a
// row, is an error. --sheets also writes one contact sheet per module,
// SHEETDIR/<module>.png: every bitmap with its id and size under it, pure
// black (the host's transparent colour) shown as panel grey.
#include "assets/artgen/artgen.h"

#include "assets/art/bitmap_table.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace art {

namespace {

using Row = art_table::BitmapRow;
constexpr const auto& kTable = art_table::kBitmapTable;

// The map is a local static, built on the first call, so it exists before whichever registration
// runs first. Its key is the pair of module and bitmap id, so two modules can use the same id.
std::map<std::pair<std::string, uint32_t>, Drawing>& registry() {
    static std::map<std::pair<std::string, uint32_t>, Drawing> r;
    return r;
}

// Returns true when the file already holds exactly these bytes, leaving it and its timestamp
// untouched. Returns false when the write or the rename reports failure; a directory that cannot
// be created throws instead.
bool write_if_changed(const fs::path& path, const std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (in) {
        std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (old == bytes) return true;
    }
    fs::create_directories(path.parent_path());
    // The bytes go to a sibling file first and are renamed over the target, so an interrupted
    // write leaves the old file in place. The inner block closes the stream before the rename.
    const fs::path tmp = path.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    return !ec;
}

// One contact sheet: the module's bitmaps grouped by gauge, left to right.
bool write_sheet(const std::string& module, const std::vector<std::pair<const Row*, Canvas*>>& items,
                 const fs::path& file) {
    // Works in two passes: the first assigns every cell a position and so finds the page height,
    // the second draws on a canvas of that size. Items must arrive sorted by gauge, because a
    // heading starts wherever the gauge text changes.
    const double margin = 16, gap = 14, label_h = 30, heading_h = 26;
    double page_w = 1280;
    // A wide bitmap stretches the page. One 1400 pixels wide gives 1436, enough for both margins,
    // its one-pixel border on each side and two spare pixels.
    for (auto& it : items) page_w = std::max(page_w, it.first->width + 2 * margin + 4);
    // Lay out: a heading per gauge group, then cells in rows.
    struct Place {
        double x, y;
    };
    std::vector<Place> places(items.size());
    std::vector<std::pair<double, std::string>> headings;
    double y = 54, x = margin, row_h = 0;
    std::string group;
    // Text has to be measured before the page size is known, so a one-pixel canvas stands in for
    // the page.
    Canvas probe(1, 1);
    for (size_t i = 0; i < items.size(); ++i) {
        const Row& r = *items[i].first;
        const std::string g = r.gauges;
        // The cell must be wide enough for the id and size line, while the role text counts for at
        // most 220 pixels, so a long role cannot push the neighbouring cells far apart.
        const double label_w = std::max(probe.text_width(std::to_string(r.id) + "  " + std::to_string(r.width) + " x " +
                                                             std::to_string(r.height), 11, Font::kSansBold),
                                        std::min(220.0, probe.text_width(r.role, 9, Font::kSans)));
        const double cell_w = std::max<double>(r.width + 2, label_w);
        const double cell_h = r.height + 2 + label_h;
        if (g != group) {
            // Moves below the tallest cell of the previous row. If the first bitmap is 50 high,
            // its heading is at 54, its cell at 80 and is 82 high, so the next heading lands at 80
            // + 82 + 14 = 176.
            y += row_h + (group.empty() ? 0 : gap);
            row_h = 0;
            x = margin;
            headings.emplace_back(y, g);
            y += heading_h;
            group = g;
        }
        // The second condition keeps a cell that is too wide for the row from wrapping when it is
        // already first in it, which would only add an empty gap.
        if (x + cell_w > page_w - margin && x > margin) {
            y += row_h + gap;
            row_h = 0;
            x = margin;
        }
        places[i] = Place{x, y};
        x += cell_w + gap;
        row_h = std::max(row_h, cell_h);
    }
    const double page_h = y + row_h + margin;
    Canvas page(static_cast<int>(page_w), static_cast<int>(page_h));
    page.fill(rgb(40, 43, 46));
    page.text(margin, 24, module, 20, rgb(240, 240, 240), Align::kLeft, Font::kSansBold);
    page.text(page_w - margin, 24, std::to_string(items.size()) + " bitmaps; pure black shown as panel grey", 12,
              rgb(190, 190, 190), Align::kRight, Font::kSans);
    for (auto& h : headings) page.text(margin, h.first + 12, h.second, 13, rgb(255, 210, 120), Align::kLeft, Font::kSansBold);
    const Rgb panel_grey = rgb(88, 92, 96);
    for (size_t i = 0; i < items.size(); ++i) {
        const Row& r = *items[i].first;
        Canvas& src = *items[i].second;
        const double px = places[i].x, py = places[i].y;
        // This rectangle is one pixel larger on each side than the bitmap, which is painted at an
        // offset of one, leaving a thin grey border.
        page.rect(px, py, r.width + 2, r.height + 2, rgb(150, 150, 150));
        // Copy the pixels, showing the transparent colour as the panel would.
        cairo_surface_flush(src.surface());
        // Reads the canvas memory directly. The source is only read and the recolouring goes into
        // a separate surface, so the canvas itself keeps its black pixels.
        const unsigned char* data = cairo_image_surface_get_data(src.surface());
        const int stride = cairo_image_surface_get_stride(src.surface());
        cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(r.width),
                                                           static_cast<int>(r.height));
        unsigned char* dst = cairo_image_surface_get_data(copy);
        const int dstride = cairo_image_surface_get_stride(copy);
        const uint32_t grey = (88u << 16) | (92u << 8) | 96u;
        for (uint32_t yy = 0; yy < r.height; ++yy) {
            // Strides are in bytes, so the row offset is added to the byte pointer before the cast
            // to 32-bit pixels.
            const uint32_t* s = reinterpret_cast<const uint32_t*>(data + yy * stride);
            uint32_t* d = reinterpret_cast<uint32_t*>(dst + yy * dstride);
            // The top byte of an RGB24 pixel is unused, so it is masked off before the comparison
            // with black.
            for (uint32_t xx = 0; xx < r.width; ++xx) d[xx] = (s[xx] & 0xFFFFFF) == 0 ? grey : s[xx];
        }
        // Cairo must be told that the pixels were changed behind its back before the surface is
        // used as a source.
        cairo_surface_mark_dirty(copy);
        cairo_set_source_surface(page.cr(), copy, px + 1, py + 1);
        cairo_paint(page.cr());
        // Drops only this function's reference; the page's context holds its own for as long as
        // the surface is its source.
        cairo_surface_destroy(copy);
        (void)panel_grey;
        page.text(px, py + r.height + 12, std::to_string(r.id) + "  " + std::to_string(r.width) + " x " +
                                              std::to_string(r.height),
                  11, rgb(235, 235, 235), Align::kLeft, Font::kSansBold);
        page.text(px, py + r.height + 25, r.role, 9, rgb(175, 175, 175), Align::kLeft, Font::kSans);
    }
    fs::create_directories(file.parent_path());
    cairo_surface_flush(page.surface());
    return cairo_surface_write_to_png(page.surface(), file.string().c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace

// A second drawing for the same key ends the program at once instead of silently replacing the
// first.
void add(const std::string& module, uint32_t id, Drawing draw) {
    auto key = std::make_pair(module, id);
    if (registry().count(key)) {
        std::cerr << "artgen: two drawings for " << module << " bitmap " << id << "\n";
        std::exit(1);
    }
    registry()[key] = std::move(draw);
}

// Each module receives its own copy of the drawing, and a duplicate in any of them ends the
// program as in add.
void add_each(std::initializer_list<const char*> modules, uint32_t id, const Drawing& draw) {
    for (const char* m : modules) add(m, id, draw);
}

}  // namespace art

// Registers all drawings, checks them against the table, and only then renders and writes. Bitmaps
// come first, then the text lists, the contact sheets and last the stamp; any failure on the way
// returns 1.
int main(int argc, char** argv) {
    using namespace art;
    std::string out, sheets, stamp;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option given last without a value fails this test and gets the usage message. When an
        // option is repeated, the last value wins.
        if ((a == "--out" || a == "--sheets" || a == "--stamp") && i + 1 < argc) {
            (a == "--out" ? out : a == "--sheets" ? sheets : stamp) = argv[++i];
        } else {
            std::cerr << "usage: artgen --out DIR [--sheets SHEETDIR] [--stamp FILE]\n";
            return 1;
        }
    }
    if (out.empty()) {
        std::cerr << "artgen: --out is required\n";
        return 1;
    }
    register_autopilot();
    register_adi();
    register_hsi();
    register_air_data();
    register_flight_small();
    register_radios();
    register_engines();
    register_systems();
    register_cabin();
    register_gpws();

    register_fuel();
    register_small_modules();

    int errors = 0;
    std::set<std::pair<std::string, uint32_t>> rows;
    // A row listed twice counts as an error, but a row with no drawing only prints a warning and
    // lets the run go on.
    for (const Row& r : kTable) {
        if (!rows.insert({r.module, r.id}).second) {
            std::cerr << "artgen: " << r.module << " bitmap " << r.id << " listed twice\n";
            ++errors;
        }
        if (!registry().count({r.module, r.id}))
            std::cerr << "artgen: warning: no drawing for " << r.module << " bitmap " << r.id << " (" << r.role
                      << "); the module keeps its placeholder\n";
    }
    // The check in the other direction: a drawing whose id is in no row would never be rendered,
    // so it counts as an error.
    for (auto& kv : registry())
        if (!rows.count(kv.first)) {
            std::cerr << "artgen: drawing for " << kv.first.first << " bitmap " << kv.first.second
                      << " that the table does not list\n";
            ++errors;
        }
    // Stops only after both loops, so one run reports every mismatch, and before any output has
    // been touched.
    if (errors) return 1;

    std::map<std::string, std::vector<std::pair<const Row*, Canvas*>>> by_module;
    // Owning the canvases through pointers keeps each Canvas at a fixed address while the vector
    // grows, which the raw pointers in by_module rely on.
    std::vector<std::unique_ptr<Canvas>> canvases;
    std::map<std::string, std::string> text_ink;
    for (const Row& r : kTable) {
        if (!registry().count({r.module, r.id})) {
            std::error_code ec;
            // Removes a bitmap left by an earlier run, so that no outdated picture stays for a row
            // without a drawing. The error code is ignored because the file is usually absent.
            fs::remove(fs::path(out) / r.module / ("bmp_" + std::to_string(r.id) + ".bmp"), ec);
            continue;
        }
        canvases.push_back(std::make_unique<Canvas>(static_cast<int>(r.width), static_cast<int>(r.height)));
        Canvas& c = *canvases.back();
        registry()[{r.module, r.id}](c);
        const fs::path file = fs::path(out) / r.module / ("bmp_" + std::to_string(r.id) + ".bmp");
        if (!write_if_changed(file, c.bmp())) {
            std::cerr << "artgen: cannot write " << file << "\n";
            return 1;
        }
        // One line per piece of text: id, x, y, width and height with one decimal, then the text,
        // separated by tabs. This has to happen before the canvas may be released below.
        for (const Canvas::TextInk& t : c.text_ink()) {
            char line[96];
            std::snprintf(line, sizeof line, "%u\t%.1f\t%.1f\t%.1f\t%.1f\t", r.id, t.x, t.y, t.w, t.h);
            text_ink[r.module] += line + t.text + "\n";
        }
        // Without sheets each canvas is freed as soon as its file is written; with sheets all of
        // them stay in memory until the end.
        if (!sheets.empty()) by_module[r.module].emplace_back(&r, &c);
        else canvases.pop_back();
    }
    // Where each bitmap carries text, for the check that nothing placed over
    // a face hides its legends.
    for (const auto& [module, lines] : text_ink)
        if (!write_if_changed(fs::path(out) / module / "text_ink.tsv", lines)) {
            std::cerr << "artgen: cannot write the text of " << module << "\n";
            return 1;
        }
    for (auto& kv : by_module) {
        // Group each module's bitmaps by the gauge that names them first.
        auto items = kv.second;
        // emplace keeps the first index for each gauge, and the stable sort keeps table order
        // within a gauge. Gauges A, B, A become A, A, B, so A gets one heading instead of two.
        std::map<std::string, size_t> first_seen;
        for (size_t i = 0; i < items.size(); ++i) first_seen.emplace(items[i].first->gauges, i);
        std::stable_sort(items.begin(), items.end(), [&](const auto& a, const auto& b) {
            return first_seen[a.first->gauges] < first_seen[b.first->gauges];
        });
        if (!write_sheet(kv.first, items, fs::path(sheets) / (kv.first + ".png"))) {
            std::cerr << "artgen: cannot write the contact sheet of " << kv.first << "\n";
            return 1;
        }
    }
    // Reached only when everything before succeeded, and rewritten each time, so its timestamp
    // advances even if no bitmap changed.
    if (!stamp.empty()) {
        // Making the path absolute gives a bare file name a parent directory; otherwise the parent
        // would be an empty path.
        fs::create_directories(fs::absolute(fs::path(stamp)).parent_path());
        std::ofstream touch(stamp, std::ios::binary | std::ios::trunc);
        touch << "artwork\n";
    }
    return 0;
}
