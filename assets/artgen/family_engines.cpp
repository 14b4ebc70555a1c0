// Artwork: engines.
#include "assets/artgen/artgen.h"

namespace art {

void register_engines() {}

}  // namespace art
