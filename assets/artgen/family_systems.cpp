// Artwork: systems.
#include "assets/artgen/artgen.h"

namespace art {

void register_systems() {}

}  // namespace art
