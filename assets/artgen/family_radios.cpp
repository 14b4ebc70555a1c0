// Artwork: radios.
#include "assets/artgen/artgen.h"

namespace art {

void register_radios() {}

}  // namespace art
