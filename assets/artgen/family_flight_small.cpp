// Artwork: flight_small.
#include "assets/artgen/artgen.h"

namespace art {

void register_flight_small() {}

}  // namespace art
