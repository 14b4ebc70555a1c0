// Artwork: autopilot.
#include "assets/artgen/artgen.h"

namespace art {

void register_autopilot() {}

}  // namespace art
