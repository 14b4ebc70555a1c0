// Artwork: small_modules.
#include "assets/artgen/artgen.h"

namespace art {

void register_small_modules() {}

}  // namespace art
