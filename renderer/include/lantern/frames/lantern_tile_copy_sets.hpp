// Descriptor-set layouts of tile copies: the texture a copy or a resolve
// reads, and the reinterpretation of a tile copy into another pixel format.
#pragma once

#include <gpu/render_builders.hpp>

#include <cstdint>

namespace Lantern {

struct TextureCopyDescriptorSet : gpu::RenderDescriptorSetBase {
    uint32_t gInput = 0;

    explicit TextureCopyDescriptorSet(gpu::RenderDevice* device) {
        builder.begin();
        gInput = builder.addTexture(1);
        end(device);
    }
};

struct ReinterpretDescriptorSet : gpu::RenderDescriptorSetBase {
    uint32_t gInputColor = 0;
    // One-dimensional: the palette's TMEM bytes.
    uint32_t gInputTLUT = 0;
    uint32_t gOutput = 0;

    explicit ReinterpretDescriptorSet(gpu::RenderDevice* device) {
        builder.begin();
        gInputColor = builder.addTexture(1);
        gInputTLUT = builder.addTexture(2);
        gOutput = builder.addReadWriteTexture(3);
        end(device);
    }
};

} // namespace Lantern
