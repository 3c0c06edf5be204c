// Descriptor-set layouts of a framebuffer change: the pixels the CPU wrote
// into a framebuffer, as textures. The read set receives them from console
// memory; the draw set draws them into a render target. Slots 0 and 1 are
// both the change's pixel texture (its colour and its depth view of the
// shaders), slot 2 the texture that marks the changed pixels.
#pragma once

#include <gpu/render_builders.hpp>

#include <cstdint>

namespace Lantern {

struct FramebufferDrawChangesDescriptorSet : gpu::RenderDescriptorSetBase {
    uint32_t gColor = 0;
    uint32_t gDepth = 0;
    uint32_t gBoolean = 0;

    explicit FramebufferDrawChangesDescriptorSet(gpu::RenderDevice* device) {
        builder.begin();
        gColor = builder.addTexture(1);
        gDepth = builder.addTexture(2);
        gBoolean = builder.addTexture(3);
        end(device);
    }
};

struct FramebufferReadChangesDescriptorChangesSet : gpu::RenderDescriptorSetBase {
    uint32_t gOutputChangeColor = 0;
    uint32_t gOutputChangeDepth = 0;
    uint32_t gOutputChangeBoolean = 0;

    explicit FramebufferReadChangesDescriptorChangesSet(gpu::RenderDevice* device) {
        builder.begin();
        gOutputChangeColor = builder.addReadWriteTexture(0);
        gOutputChangeDepth = builder.addReadWriteTexture(1);
        gOutputChangeBoolean = builder.addReadWriteTexture(2);
        end(device);
    }
};

} // namespace Lantern
