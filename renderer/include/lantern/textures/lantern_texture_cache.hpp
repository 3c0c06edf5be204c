// The texture cache as the display-list state uses it while recording and
// closing a frame.
#pragma once

#include "lantern/rdp/lantern_texture_load.hpp"
#include "lantern/textures/lantern_texture.hpp"

#include <gpu/render_interface.hpp>
#include <vector_math/vector_math.hpp>

#include <cstdint>
#include <mutex>
#include <vector>

namespace Lantern {

class TextureCache {
public:
    // The index space the draws' GPU tiles refer to, guarded by mutex:
    // per index the version of the texture there (raised when it changes),
    // the texture and its replacement (either may be null); free indices;
    // the version of the whole table.
    std::mutex mutex;
    std::vector<uint32_t> versions;
    std::vector<Texture*> textures;
    std::vector<Texture*> replacements;
    std::vector<uint32_t> freeIndices;
    uint32_t globalVersion = 0;
    // While off, draws use the decoded textures instead of replacements.
    uint8_t useReplacements = 1;
    // Blank textures for draws whose texture is missing: a 4 x 4 RGBA
    // texture and a one-element TMEM texture.
    gpu::RenderTexture* missTexture2D = nullptr;
    gpu::RenderTexture* missTextureTMEM = nullptr;

    // The index of the texture with this hash and how to sample it: scale
    // and dimensions, whether it is a replacement, has mipmaps, and the
    // third flag kept per index with a replacement. The scale becomes the
    // identity and the last two flags false first; index and replaced stay
    // as given for a hash the cache does not hold.
    bool useTexture(uint64_t hash, uint64_t submissionFrame, uint32_t& index, hlslpp::float2& scale,
                    hlslpp::float3& dimensions, bool& replaced, bool& hasMipmaps, bool& third);
    // The same, also giving the held texture (null for a hash not held).
    bool useTextureHeld(uint64_t hash, uint64_t submissionFrame, uint32_t& index, hlslpp::float2& scale,
                        hlslpp::float3& dimensions, bool& replaced, bool& hasMipmaps, bool& third, Texture*& texture);

    // Whether a loaded texture pack replaces the texture with this hash.
    bool hasReplacement(uint64_t hash);
    // Copies the bytes (none when bytes is null or byteCount 0) and the tile
    // into an upload request and returns at once.
    void queueGPUUploadTMEM(uint64_t hash, uint64_t creationFrame, const uint8_t* bytes, int32_t byteCount,
                            int32_t width, int32_t height, uint32_t tlut, const LoadTile& tile, bool decodeTMEM);
};

} // namespace Lantern
