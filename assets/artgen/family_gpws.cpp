// Artwork: gpws.
#include "assets/artgen/artgen.h"

namespace art {

void register_gpws() {}

}  // namespace art
