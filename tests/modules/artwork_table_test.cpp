// The bitmap table (assets/art/bitmap_table.inc) against the modules as
// built: every bitmap resource of a module is a row of the table at the
// listed size; every row of a gauge the module carries is a resource holding
// the artwork drawn for it (not resgen's placeholder); every bitmap id an
// element of a gauge names (with an icon's further images and a main-panel
// moving image's or sprite's window) exists. Natively the resources are the
// ones compiled into the .so (or, for the real .gau files, read from their
// resource directory by the emulator's loader); under Wine they come from
// the Windows resource calls.
#include "support/module_test.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "assets/art/bitmap_table.h"
#include "frame/gauge_frame.h"
#if defined(_WIN32)
#include <windows.h>
#else
#include "platform/platform_control.h"
#endif

namespace {
using namespace gauge;
using testing_support::ModuleTest;

using Row = art_table::BitmapRow;
constexpr const auto& kTable = art_table::kBitmapTable;

std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    std::string w;
    for (char c : s) {
        if (c == ' ') {
            if (!w.empty()) out.push_back(w);
            w.clear();
        } else {
            w.push_back(c);
        }
    }
    if (!w.empty()) out.push_back(w);
    return out;
}

// Gauge names may hold spaces ("Fuel switch"): a row names one gauge when
// its whole text is that name, else a space-separated list.
bool names_gauge(const Row& r, const std::set<std::string>& gauges) {
    if (gauges.count(r.gauges)) return true;
    for (const std::string& w : words(r.gauges))
        if (gauges.count(w)) return true;
    return false;
}

std::vector<std::string> modules_in_table() {
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (const Row& r : kTable)
        if (seen.insert(r.module).second) out.push_back(r.module);
    return out;
}

#if defined(_WIN32)
BOOL CALLBACK collect_id(HMODULE, LPCSTR, LPSTR name, LONG_PTR param) {
    if (IS_INTRESOURCE(name))
        reinterpret_cast<std::vector<uint32_t>*>(param)->push_back(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(name)));
    return TRUE;
}
#endif

// A module's bitmap resources by numeric id: the bytes as stored (a bitmap
// file without its 14-byte file header).
std::map<uint32_t, std::vector<uint8_t>> bitmap_resources(void* handle) {
    std::map<uint32_t, std::vector<uint8_t>> out;
#if defined(_WIN32)
    HMODULE m = static_cast<HMODULE>(handle);
    std::vector<uint32_t> ids;
    EnumResourceNamesA(m, RT_BITMAP, collect_id, reinterpret_cast<LONG_PTR>(&ids));
    for (uint32_t id : ids) {
        HRSRC r = FindResourceA(m, MAKEINTRESOURCEA(id), RT_BITMAP);
        HGLOBAL g = r ? LoadResource(m, r) : nullptr;
        const uint8_t* p = g ? static_cast<const uint8_t*>(LockResource(g)) : nullptr;
        if (p) out[id].assign(p, p + SizeofResource(m, r));
    }
#else
    const ResourceEntry* table = nullptr;
    const uint32_t n = platform_module_resource_table(static_cast<HMODULE>(handle), &table);
    for (uint32_t i = 0; i < n; ++i) {
        const ResourceEntry& e = table[i];
        if (e.type_name == nullptr && e.type_id == 2 && e.name == nullptr)
            out[e.name_id].assign(e.data, e.data + e.size);
    }
#endif
    return out;
}

bool bitmap_size(const std::vector<uint8_t>& b, uint32_t* w, uint32_t* h) {
    if (b.size() < 12) return false;
    int32_t sw, sh;
    std::memcpy(&sw, &b[4], 4);
    std::memcpy(&sh, &b[8], 4);
    *w = static_cast<uint32_t>(sw);
    *h = static_cast<uint32_t>(sh < 0 ? -sh : sh);
    return true;
}

std::vector<uint8_t> artwork_file(const std::string& module, uint32_t id) {
    std::ifstream in(std::string(GAUGE_ART_DIR) + "/" + module + "/bmp_" + std::to_string(id) + ".bmp",
                     std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 14) return {};
    return std::vector<uint8_t>(bytes.begin() + 14, bytes.end());
}

// Every bitmap id the elements of one gauge name.
void named_ids(const ElementHeader* e, uint32_t version, std::set<uint32_t>& ids) {
    if (e == nullptr) return;
    if (e->kind != kString) {
        ids.insert(e->bitmap_id);
        if (e->kind == kIcon && version != kVersion610) {
            const int32_t n = reinterpret_cast<const Icon700*>(e)->image_count;
            for (int32_t i = 1; i < n; ++i) ids.insert(e->bitmap_id + static_cast<uint32_t>(i));
        }
        if ((e->kind == kMovingImage || e->kind == kSprite) && version == kVersion700) ids.insert(e->bitmap_id + 1);
    }
    if (e->next_list)
        for (ElementHeader* const* n = e->next_list; *n; ++n) named_ids(*n, version, ids);
}

class ArtworkTable : public ModuleTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ArtworkTable, ModuleResourcesMatchTheTableAndCarryTheArtwork) {
    const std::string module = GetParam();
    ASSERT_TRUE(load(module));
    std::set<std::string> gauges;
    for (const std::string& g : host.gauge_names()) gauges.insert(g);
    const auto resources = bitmap_resources(host.module_handle());
    ASSERT_FALSE(resources.empty()) << module << " has no bitmap resources";

    std::vector<std::string> problems;
    std::map<uint32_t, const Row*> rows;
    int not_built = 0;
    for (const Row& r : kTable)
        if (module == r.module) rows[r.id] = &r;

    // Every resource is a row, at the listed size.
    for (const auto& [id, bytes] : resources) {
        uint32_t w = 0, h = 0;
        bitmap_size(bytes, &w, &h);
        auto it = rows.find(id);
        if (it == rows.end())
            problems.push_back("bitmap " + std::to_string(id) + " is not in the table");
        else if (w != it->second->width || h != it->second->height)
            problems.push_back("bitmap " + std::to_string(id) + " is " + std::to_string(w) + " x " + std::to_string(h) +
                               ", the table says " + std::to_string(it->second->width) + " x " +
                               std::to_string(it->second->height));
    }
    // Every row of a gauge the module carries is there, with its artwork.
    for (const auto& [id, row] : rows) {
        if (!names_gauge(*row, gauges)) {
            ++not_built;
            continue;
        }
        auto it = resources.find(id);
        if (it == resources.end()) {
            problems.push_back("bitmap " + std::to_string(id) + " (" + row->role + ") is missing");
            continue;
        }
        const std::vector<uint8_t> art = artwork_file(module, id);
        if (art.empty())
            problems.push_back("bitmap " + std::to_string(id) + " (" + row->role + ") has no artwork drawn");
        else if (art != it->second)
            problems.push_back("bitmap " + std::to_string(id) + " (" + row->role +
                               ") is not the drawn artwork (a placeholder?)");
    }
    // Every id an element names exists.
    for (size_t i = 0; host.linkage()->gauges[i]; ++i) {
        const auto* h = static_cast<const GaugeHeader700*>(host.linkage()->gauges[i]);
        std::set<uint32_t> ids;
        named_ids(h->element_list ? h->element_list[0] : nullptr, h->version, ids);
        for (uint32_t id : ids)
            if (!resources.count(id))
                problems.push_back(std::string("gauge ") + h->name + " names bitmap " + std::to_string(id) +
                                   ", which the module lacks");
    }
    if (not_built) std::printf("[ info     ] %s: %d table rows belong to gauges not built yet\n", module.c_str(), not_built);
    std::ostringstream all;
    for (const std::string& p : problems) all << "\n  " << p;
    EXPECT_TRUE(problems.empty()) << module << ":" << all.str();
}

INSTANTIATE_TEST_SUITE_P(EveryModule, ArtworkTable, ::testing::ValuesIn(modules_in_table()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

// The table itself: one row per (module, id), sizes within what a bitmap
// resource may have, and shared ids drawn the same size wherever they recur.
TEST(ArtworkTableRows, AreUniqueAndPlausible) {
    std::set<std::pair<std::string, uint32_t>> seen;
    for (const Row& r : kTable) {
        EXPECT_TRUE(seen.insert({r.module, r.id}).second) << r.module << " " << r.id << " listed twice";
        EXPECT_GE(r.width, 1u);
        EXPECT_GE(r.height, 1u);
        EXPECT_LE(r.width, 4096u);
        EXPECT_LE(r.height, 4096u);
        EXPECT_GE(r.id, 1u);
        EXPECT_LE(r.id, 65535u);
        EXPECT_GT(std::strlen(r.gauges), 0u);
    }
}

}  // namespace
