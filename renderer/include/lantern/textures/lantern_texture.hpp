// One texture of the texture cache: a TMEM upload decoded on the GPU, or a
// replacement image from a texture pack.
#pragma once

#include "lantern/rdp/lantern_texture_load.hpp"

#include <gpu/render_interface.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace Lantern {

struct Texture {
    uint64_t creationFrame = 0;
    std::unique_ptr<gpu::RenderTexture> texture;
    std::unique_ptr<gpu::RenderTexture> tmem;
    gpu::RenderFormat format = gpu::RenderFormat::UNKNOWN;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t tlut = 0;
    LoadTile loadTile = {};
    uint32_t mipmaps = 0;
    // Bytes charged to the replacement pool.
    uint64_t memorySize = 0;
    std::vector<uint8_t> bytesTMEM;
    bool decodeTMEM = false;
};

} // namespace Lantern
