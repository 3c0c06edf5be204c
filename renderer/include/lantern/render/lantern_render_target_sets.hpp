// Descriptor-set layouts of the render targets: the source of a copy
// between colour and depth, and the box filter that downsamples a target.
#pragma once

#include <gpu/render_builders.hpp>

#include <cstdint>

namespace Lantern {

struct RenderTargetCopyDescriptorSet : gpu::RenderDescriptorSetBase {
    uint32_t gInput = 0;

    explicit RenderTargetCopyDescriptorSet(gpu::RenderDevice* device) {
        builder.begin();
        gInput = builder.addTexture(1);
        end(device);
    }
};

struct BoxFilterDescriptorSet : gpu::RenderDescriptorSetBase {
    uint32_t gInput = 0;
    uint32_t gOutput = 0;

    explicit BoxFilterDescriptorSet(gpu::RenderDevice* device) {
        builder.begin();
        gInput = builder.addTexture(1);
        gOutput = builder.addReadWriteTexture(2);
        end(device);
    }
};

} // namespace Lantern
