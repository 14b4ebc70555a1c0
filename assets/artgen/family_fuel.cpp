// Artwork: fuel.
#include "assets/artgen/artgen.h"

namespace art {

void register_fuel() {}

}  // namespace art
