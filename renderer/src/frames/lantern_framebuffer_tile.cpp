/*
 * Hashes the tile's whole object representation, so every field counts.
 */
#include "lantern/frames/lantern_framebuffer_operation.hpp"

#include <xxhash.h>

namespace Lantern {

uint64_t FramebufferTile::hash() const { return XXH3_64bits(this, sizeof(*this)); }

} // namespace Lantern
