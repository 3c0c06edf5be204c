// Stands in for the texture cache until texture packs and uploads land: no
// texture has a replacement, queued uploads are dropped and no texture is
// held.
#include "lantern/textures/lantern_texture_cache.hpp"

namespace Lantern {

bool TextureCache::hasReplacement(uint64_t) { return false; }

void TextureCache::queueGPUUploadTMEM(uint64_t, uint64_t, const uint8_t*, int32_t, int32_t, int32_t, uint32_t,
                                      const LoadTile&, bool) {}

bool TextureCache::useTexture(uint64_t, uint64_t, uint32_t&, hlslpp::float2& scale, hlslpp::float3&, bool&,
                              bool& hasMipmaps, bool& third) {
    scale = {1.0f, 1.0f};
    hasMipmaps = false;
    third = false;
    return false;
}

bool TextureCache::useTextureHeld(uint64_t hash, uint64_t submissionFrame, uint32_t& index, hlslpp::float2& scale,
                                  hlslpp::float3& dimensions, bool& replaced, bool& hasMipmaps, bool& third,
                                  Texture*& texture) {
    texture = nullptr;
    return useTexture(hash, submissionFrame, index, scale, dimensions, replaced, hasMipmaps, third);
}

} // namespace Lantern
