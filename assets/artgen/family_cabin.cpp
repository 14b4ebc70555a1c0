// Artwork: cabin.
#include "assets/artgen/artgen.h"

namespace art {

void register_cabin() {}

}  // namespace art
