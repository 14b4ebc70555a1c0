// The artwork generator's registry: each family file registers one drawing
// per (module, bitmap id) of assets/art/bitmap_table.inc.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "assets/artgen/art.h"

namespace art {

using Drawing = std::function<void(Canvas&)>;

// Registers the drawing of one bitmap; the canvas comes at the table's size.
void add(const std::string& module, uint32_t id, Drawing draw);
// The same drawing for several modules (builds of one source).
void add_each(std::initializer_list<const char*> modules, uint32_t id, const Drawing& draw);

// The families, one registration function each.
void register_autopilot();
void register_adi();
void register_hsi();
void register_air_data();
void register_flight_small();
void register_radios();
void register_engines();
void register_systems();
void register_cabin();
void register_gpws();

void register_fuel();
void register_small_modules();

}  // namespace art
