// Stands in for the texture cache until texture packs and uploads land: no
// texture has a replacement and queued uploads are dropped.
#include "lantern/textures/lantern_texture_cache.hpp"

namespace Lantern {

bool TextureCache::hasReplacement(uint64_t) { return false; }

void TextureCache::queueGPUUploadTMEM(uint64_t, uint64_t, const uint8_t*, int32_t, int32_t, int32_t, uint32_t,
                                      const LoadTile&, bool) {}

} // namespace Lantern
