// The texture cache as the display-list state uses it while recording and
// closing a frame.
#pragma once

#include "lantern/rdp/lantern_texture_load.hpp"

#include <cstdint>

namespace Lantern {

class TextureCache {
public:
    // Whether a loaded texture pack replaces the texture with this hash.
    bool hasReplacement(uint64_t hash);
    // Copies the bytes (none when bytes is null or byteCount 0) and the tile
    // into an upload request and returns at once.
    void queueGPUUploadTMEM(uint64_t hash, uint64_t creationFrame, const uint8_t* bytes, int32_t byteCount,
                            int32_t width, int32_t height, uint32_t tlut, const LoadTile& tile, bool decodeTMEM);
};

} // namespace Lantern
