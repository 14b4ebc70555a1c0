// The gauge frame: everything a gauge module is built from.
//   records.h        byte-exact records shared with the host
//   sim_ids.h        simulator variable and key event ids
//   host_services.h  the host's panel services
//   builders.h       declarative element chains, mouse lists, tables, headers
//   panel_helpers.h  show/hide by chain position, digit-base conversion
//   convert.h        defined truncations toward zero
//   decimal.h        the one decimal conversion behind every digit readout
//   text.h           bounded text for string elements
//   routines.h       forwarding sets of the seven lifecycle routines
#pragma once

#include "builders.h"
#include "convert.h"
#include "decimal.h"
#include "host_services.h"
#include "panel_helpers.h"
#include "records.h"
#include "routines.h"
#include "sim_ids.h"
#include "text.h"
