// Stands in for the texture cache until texture packs land: no texture has a
// replacement.
#include "lantern/textures/lantern_texture_cache.hpp"

namespace Lantern {

bool TextureCache::hasReplacement(uint64_t) { return false; }

} // namespace Lantern
