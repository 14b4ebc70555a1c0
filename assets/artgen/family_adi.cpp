// Artwork: adi.
#include "assets/artgen/artgen.h"

namespace art {

void register_adi() {}

}  // namespace art
