// Artwork: air_data.
#include "assets/artgen/artgen.h"

namespace art {

void register_air_data() {}

}  // namespace art
