// Artwork: hsi.
#include "assets/artgen/artgen.h"

namespace art {

void register_hsi() {}

}  // namespace art
