// Draws one rectangle over a small render target through the raster
// pipelines' descriptor sets, with one tile read from raw texture memory,
// and reads the pixels back.
#pragma once

#include "rdp_reference.hpp"

#include <gpu/render_interface.hpp>
#include <lantern/interop/interop_constant_blocks.hpp>
#include <lantern/interop/interop_types.hpp>
#include <lantern/shaders/lantern_shader_library.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace lantern_test {

// Everything one draw reads.
struct RasterDrawInput {
    interop::RenderParams renderParams;
    interop::RDPParams rdpParams;
    // The draw's tiles in order: texel 0 and texel 1, or the levels of
    // detail.
    std::vector<interop::RDPTile> tiles;
    std::array<uint8_t, 4096> textureMemory;
    // Shade colour of every vertex.
    Rgba shade;
    // Texture coordinates: texel s of pixel x is (x + uvOrigin) × uvScale.
    float uvOrigin;
    float uvScale = 1.0f;
    // The framebuffer colour before the draw.
    Rgba clearColor;
};

class RasterDraw {
public:
    static constexpr uint32_t Size = 8;

    RasterDraw(gpu::RenderDevice* device, const Lantern::ShaderLibrary& library,
               const gpu::RenderPipelineLayout* layout);
    ~RasterDraw();

    // RGBA8 pixels, red in the low byte, row by row.
    std::vector<uint32_t> draw(const gpu::RenderPipeline* pipeline, const RasterDrawInput& input);

private:
    struct Resources;
    std::unique_ptr<Resources> resources;
    gpu::RenderDevice* device;
    const gpu::RenderPipelineLayout* layout;
};

} // namespace lantern_test
