// The bitmap table (bitmap_table.inc) as an array of rows: the one
// expansion of the table, for the artwork generator and the tests.
#pragma once

#include <cstdint>

namespace art_table {

struct BitmapRow {
    const char* module;
    const char* gauges;  // space-separated, or one gauge name that holds spaces
    uint32_t id, width, height;
    const char* role;
};

inline constexpr BitmapRow kBitmapTable[] = {
#define ART_BITMAP(module, gauges, id, width, height, role) {module, gauges, id, width, height, role},
#include "assets/art/bitmap_table.inc"
#undef ART_BITMAP
};

}  // namespace art_table
